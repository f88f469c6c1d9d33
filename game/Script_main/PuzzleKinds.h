// The registry of puzzle kinds, a per-world service. A kind's row in the table of kinds
// (assets/game_data/puzzle_kinds.json, which the content tool reads too) gives its type number, scene,
// title and folder of pictures; its folder under game/puzzles/ gives the rest: how its level record is
// read, checked and handed over, its scene, its tutorial panels, the hints it gives for coins and for a
// rewarded video, and its automation script commands. The launcher, the level validation, the frame's
// tutorial overlay, the hint dispatch, the script commands and the tests go through it, so adding a kind is
// one folder, its row in the table and its line in PuzzleKindList.cpp.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/AutomationScript.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

// The step being opened, as a kind's hand-over sees it.
struct LevelLaunch {
  engine::World& world;
  int step = 0;
  // The step's picture set, written in decimal into the picture paths.
  int pictureSet = 0;
  // The kind's folder of pictures as its row writes it ("{part}/type4/web{set}"); prepareLevel sets it.
  std::string pictures = {};

  // "Step 12": names the step in log lines and in the JSON reader's messages.
  std::string stepName() const;
  // "part1" for steps up to 100, "part2" up to 200, "part3" from 201 on.
  std::string partFolder() const;
  // The folder of pictures with the step's part folder and picture set put in: "part2/type4/web7".
  std::string pictureFolder() const;
  engine::Resources& resources() const;
};

// A step read and checked, not handed over yet.
struct PreparedLevel {
  // Why the step cannot be opened; empty when it can.
  std::string fault;
  // Puts the record and its pictures into the world's hand-over (HandOver.h) for the kind's scene. Null for a
  // kind with nothing to hand over.
  std::function<void()> handOver;

  explicit operator bool() const { return fault.empty(); }
};

struct PuzzleKind {
  // From the kind's row in the table of kinds. `name` is its folder (game/puzzles/<name>/, and
  // tools/content/<name>.py for its levels).
  std::string name;
  int type = 0;
  std::string scene;
  // Appended to the step number in the level title: " - الكلمات المتقاطعة".
  std::string title;
  // Where the step's pictures are (LevelLaunch::pictureFolder); empty for a kind without pictures.
  std::string pictures;

  // From the kind's folder.
  // Whether a step of the kind carries a level record; a step that lacks one is refused.
  bool hasRecord = true;
  // Reads and checks the level text (and whatever else the step needs, such as a picture that must exist).
  std::function<PreparedLevel(const LevelLaunch& launch, std::string_view json)> prepare;
  std::function<void(engine::World&)> buildScene;
  // Templates the scene instantiates; may be null.
  std::function<void(engine::World&)> registerTemplates;
  // The hint a paid hint gives (`amount` is what was paid), and the one a watched video gives. Null: none.
  std::function<void(engine::World&, int amount)> coinHint;
  std::function<void(engine::World&)> videoHint;
  // The tutorial panels, built into the overlay (the frame's LearnMangerPref) in the order they show; the
  // puzzle reports its events with its type. Null: no tutorial.
  std::function<std::vector<engine::GameObject*>(engine::World&, engine::GameObject& overlay)> buildTutorial;
  // Commands the kind adds to the automation script (for its level authors).
  engine::GameScriptCommands scriptCommands;
};

// Both hints of a kind call `give` on the scene's controller, with what was paid, or with `videoAmount`
// for a watched video; nothing happens in a scene without the controller.
template <class Controller>
void giveHintsOn(PuzzleKind& kind, void (*give)(Controller&, int amount), int videoAmount = 0) {
  kind.coinHint = [give](engine::World& world, int amount) {
    if (auto* controller = world.findObjectOfType<Controller>()) give(*controller, amount);
  };
  kind.videoHint = [give, videoAmount](engine::World& world) {
    if (auto* controller = world.findObjectOfType<Controller>()) give(*controller, videoAmount);
  };
}

class PuzzleKinds {
 public:
  // A kind of the same type is replaced.
  void add(PuzzleKind kind);
  const PuzzleKind* byType(int type) const;
  const PuzzleKind* byScene(std::string_view scene) const;
  const std::vector<PuzzleKind>& all() const { return kinds_; }
  // Every kind's script commands, in the registry's order.
  engine::GameScriptCommands scriptCommands() const;

 private:
  std::vector<PuzzleKind> kinds_;
};

// Puts the kind in the world's registry and registers its scene and templates.
void registerPuzzleKind(engine::World& world, PuzzleKind kind);

// A row of the table of kinds.
struct PuzzleKindRow {
  std::string kind;
  int type = 0;
  std::string scene;
  std::string title;
  std::string pictures;
  HURUF_JSON_MEMBERS(PuzzleKindRow, kind, type, scene, title, pictures)
};

// The table of kinds from the resources ("game_data/puzzle_kinds"); empty, with the cause logged, when it
// cannot be read.
std::vector<PuzzleKindRow> readPuzzleKindTable(engine::World& world);

// The kind of the row, with the code of its folder (`describe` fills in what the folder gives).
PuzzleKind puzzleKindOf(const PuzzleKindRow& row, void (*describe)(PuzzleKind&));

// Reads and checks the level text of a step of `type`: an unknown type, a kind with a record given none, and
// whatever the kind's prepare finds each give a fault. Never throws.
PreparedLevel prepareLevel(const LevelLaunch& launch, int type, std::string_view json);

// Parses the level text and has `read` fill a record from it; the fault, empty when the record was read:
// "its level record is not valid JSON: ..." or "its level record does not fit <recordName>: ...".
std::string readLevelRecord(
    const LevelLaunch& launch, std::string_view json, const char* recordName,
    const std::function<std::string(const engine::Json& parsed, const std::string& source)>& read);

// The prepare of a kind with a JSON record: reads the text as Record (members it lacks keep their
// defaults), checks it with the levelFault its folder declares beside Record (found through the record's
// type), then with `stepFault` when given (what the step needs beyond its record), and hands it over with
// `handOver` when the launcher says so.
template <class Record>
PreparedLevel prepareRecord(
    const LevelLaunch& launch, std::string_view json, const char* recordName,
    std::function<void(Record&, const LevelLaunch&)> handOver,
    std::function<std::string(const Record&, const LevelLaunch&)> stepFault = nullptr) {
  PreparedLevel out;
  std::optional<Record> record;
  // fromJsonValue is defined in engine/core/JsonRecords.h, which the kind's file includes.
  out.fault =
      readLevelRecord(launch, json, recordName, [&](const engine::Json& parsed, const std::string& source) {
        auto read = engine::fromJsonValue<Record>(parsed, source);
        if (read) record = std::move(*read);
        return read.error;
      });
  if (!out.fault.empty()) return out;
  out.fault = levelFault(*record);
  if (out.fault.empty() && stepFault) out.fault = stepFault(*record, launch);
  if (!out.fault.empty()) return out;
  out.handOver = [record = std::move(*record), launch, handOver = std::move(handOver)]() mutable {
    handOver(record, launch);
  };
  return out;
}
