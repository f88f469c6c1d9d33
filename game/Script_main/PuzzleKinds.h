// The registry of puzzle kinds, a per-world service. Each puzzle folder registers one PuzzleKind: its type
// number, scene, title, how its level record is read, checked and handed over, its scene, the hints it gives
// for coins and for a rewarded video, and the type its tutorial overlay knows. The launcher, the level
// validation, the hint dispatch and the tests go through it, so adding a kind is one folder and one line
// in registerPuzzleKinds (PuzzleKindList.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "game/Script_main/LevelValidation.h"

namespace engine {
class Resources;
}

// The step being opened, as a kind's hand-over sees it.
struct LevelLaunch {
  engine::World& world;
  int step = 0;
  // The step's picture set, written in decimal into the picture paths.
  int pictureSet = 0;

  // "Step 12": names the step in log lines and in the JSON reader's messages.
  std::string stepName() const;
  // "part1" for steps up to 100, "part2" up to 200, "part3" from 201 on.
  std::string partFolder() const;
  engine::Resources& resources() const;
};

// A step read and checked, not handed over yet.
struct PreparedLevel {
  // Why the step cannot be opened; empty when it can.
  std::string fault;
  // Puts the record and its pictures into the controller's class-wide fields. Null for a kind with nothing
  // to hand over.
  std::function<void()> handOver;

  explicit operator bool() const { return fault.empty(); }
};

struct PuzzleKind {
  int type = 0;
  std::string scene;
  // Appended to the step number in the level title: " - الكلمات المتقاطعة".
  std::string title;
  // The type the puzzle reports to the tutorial overlay; 0 when it has no tutorial.
  int tutorialType = 0;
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
};

class PuzzleKinds {
 public:
  // A kind of the same type is replaced.
  void add(PuzzleKind kind);
  const PuzzleKind* byType(int type) const;
  const PuzzleKind* byScene(std::string_view scene) const;
  const std::vector<PuzzleKind>& all() const { return kinds_; }

 private:
  std::vector<PuzzleKind> kinds_;
};

// Puts the kind in the world's registry and registers its scene and templates.
void registerPuzzleKind(engine::World& world, PuzzleKind kind);

// Reads and checks the level text of a step of `type`: an unknown type, a kind with a record given none, and
// whatever the kind's prepare finds each give a fault. Never throws.
PreparedLevel prepareLevel(const LevelLaunch& launch, int type, std::string_view json);

// The prepare of a kind with a JSON record: reads the text as Record (members it lacks keep their
// defaults), checks it with levelFault and then with `stepFault` when given (what the step needs beyond its
// record), and hands it over with `handOver` when the launcher says so.
// Parses the level text and has `read` fill a record from it; the fault, empty when the record was read:
// "its level record is not valid JSON: ..." or "its level record does not fit <recordName>: ...".
std::string readLevelRecord(
    const LevelLaunch& launch, std::string_view json, const char* recordName,
    const std::function<std::string(const engine::Json& parsed, const std::string& source)>& read);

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
