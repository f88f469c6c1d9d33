/*
 * Keeps the registry of puzzle kinds and turns a step's JSON text into a prepared level. Rows read
 * from the kind table become PuzzleKind values through puzzleKindOf, and registerPuzzleKind adds a
 * kind to the world's registry. prepareLevel later finds the kind by its type and hands the text
 * to that kind's own prepare function. Problems with a level travel back as text, with an empty
 * string meaning success.
 */
#include "game/Script_main/PuzzleKinds.h"

#include <algorithm>
#include <cctype>

#include "engine/app/Resources.h"
#include "engine/core/JsonRecords.h"
#include "engine/core/Log.h"

std::string LevelLaunch::stepName() const {
  return "Step " + std::to_string(step);
}

// Steps 1 to 100 give part1, 101 to 200 part2, and 201 onwards part3.
std::string LevelLaunch::partFolder() const {
  if (step < 101) return "part1";
  if (step <= 200) return "part2";
  return "part3";
}

// Fills the placeholders in a copy, so `pictures` keeps its pattern. With step 150 and picture set
// 3, "a/{part}/{set}" becomes "a/part2/3". Only the first occurrence of each placeholder is
// replaced, and a pattern without one comes back unchanged.
std::string LevelLaunch::pictureFolder() const {
  std::string folder = pictures;
  const auto put = [&folder](std::string_view field, const std::string& value) {
    if (std::size_t at = folder.find(field); at != std::string::npos) folder.replace(at, field.size(), value);
  };
  put("{part}", partFolder());
  put("{set}", std::to_string(pictureSet));
  return folder;
}

engine::Resources& LevelLaunch::resources() const {
  return world.service<engine::Resources>();
}

// The type is the key: adding a type again overwrites the earlier kind in its place, so byType has
// one candidate at most.
void PuzzleKinds::add(PuzzleKind kind) {
  auto same =
      std::find_if(kinds_.begin(), kinds_.end(), [&](const PuzzleKind& k) { return k.type == kind.type; });
  if (same != kinds_.end())
    *same = std::move(kind);
  else
    kinds_.push_back(std::move(kind));
}

// The pointer leads into the registry itself, so adding the same type again changes what it points
// at. Null means the type is not registered.
const PuzzleKind* PuzzleKinds::byType(int type) const {
  for (const PuzzleKind& kind : kinds_)
    if (kind.type == type) return &kind;
  return nullptr;
}

// Scenes are not kept unique as types are; if two kinds name the same scene, the one registered
// first is found.
const PuzzleKind* PuzzleKinds::byScene(std::string_view scene) const {
  for (const PuzzleKind& kind : kinds_)
    if (kind.scene == scene) return &kind;
  return nullptr;
}

engine::GameScriptCommands PuzzleKinds::scriptCommands() const {
  engine::GameScriptCommands commands;
  for (const PuzzleKind& kind : kinds_)
    commands.insert(commands.end(), kind.scriptCommands.begin(), kind.scriptCommands.end());
  return commands;
}

void registerPuzzleKind(engine::World& world, PuzzleKind kind) {
  if (kind.registerTemplates) kind.registerTemplates(world);
  if (kind.buildScene) world.registerScene(kind.scene, kind.buildScene);
  // The move comes last because the lines above still read the kind's scene and callbacks.
  world.service<PuzzleKinds>().add(std::move(kind));
}

namespace {

struct KindTable {
  std::vector<PuzzleKindRow> kinds;
  HURUF_JSON_MEMBERS(KindTable, kinds)
};

}  // namespace

std::vector<PuzzleKindRow> readPuzzleKindTable(engine::World& world) {
  constexpr const char* path = "game_data/puzzle_kinds";
  auto json = world.service<engine::Resources>().json(path);
  if (!json) {
    engine::log::error("The table of puzzle kinds '" + std::string(path) + "' is missing (" + json.error +
                       "); no step can be opened");
    return {};
  }
  auto table = engine::fromJsonValue<KindTable>(*json, path);
  if (!table) {
    engine::log::error("The table of puzzle kinds '" + std::string(path) + "' is unusable (" + table.error +
                       "); no step can be opened");
    return {};
  }
  return std::move(table->kinds);
}

// `describe` runs after the row's fields are copied, so it can read them and anything it sets
// wins. It may be null.
PuzzleKind puzzleKindOf(const PuzzleKindRow& row, void (*describe)(PuzzleKind&)) {
  PuzzleKind kind;
  kind.name = row.kind;
  kind.type = row.type;
  kind.scene = row.scene;
  kind.title = row.title;
  kind.pictures = row.pictures;
  if (describe) describe(kind);
  return kind;
}

namespace {

// Empty text counts as blank too. The cast matters because isspace is undefined for negative
// values, which bytes above 127 become where char is signed.
bool isBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

// `read` runs only on text that parsed, and its own message is wrapped with the record's name. The
// texts start with "its" so that a caller can put the step in front.
std::string readLevelRecord(
    const LevelLaunch& launch, std::string_view json, const char* recordName,
    const std::function<std::string(const engine::Json& parsed, const std::string& source)>& read) {
  const std::string source = launch.stepName();
  engine::JsonResult<engine::Json> parsed = engine::parseJson(json, source);
  if (!parsed) return "its level record is not valid JSON: " + parsed.error;
  std::string error = read(*parsed, source);
  if (!error.empty()) return std::string("its level record does not fit ") + recordName + ": " + error;
  return {};
}

PreparedLevel prepareLevel(const LevelLaunch& launch, int type, std::string_view json) {
  PreparedLevel out;
  const PuzzleKind* kind = launch.world.service<PuzzleKinds>().byType(type);
  if (!kind) {
    out.fault = "type " + std::to_string(type) + " is not a puzzle type";
    return out;
  }
  // A kind without a record succeeds here with no fault, whatever the text holds.
  if (!kind->hasRecord) return out;
  if (isBlank(json)) {
    out.fault = "it has no level record";
    return out;
  }
  if (!kind->prepare) {
    out.fault = "its puzzle kind cannot read a level record";
    return out;
  }
  // The folder pattern belongs to the kind, so it is set on a copy of the launch before prepare
  // can ask for pictureFolder().
  LevelLaunch withPictures = launch;
  withPictures.pictures = kind->pictures;
  return kind->prepare(withPictures, json);
}
