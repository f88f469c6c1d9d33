/*
 * Joins the rows of the table of kinds with the code that describes each kind, matched by name.
 * Registration walks the rows first, logging and skipping those it cannot use, then checks the
 * other way round for code that no row names. The script commands come from the same code list
 * without reading the table.
 */
#include "game/puzzles/PuzzleKindList.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/Script_main/PuzzleKinds.h"
#include "game/puzzles/connect_letters/ConnectLettersKind.h"
#include "game/puzzles/crossword/CrosswordKind.h"
#include "game/puzzles/four_pictures/FourPicturesKind.h"
#include "game/puzzles/question_segments/QuestionSegmentsKind.h"
#include "game/puzzles/quick_question/QuickQuestionKind.h"
#include "game/puzzles/scattered_letters/ScatteredLettersKind.h"

const std::vector<PuzzleKindCode>& puzzleKindCode() {
  // Built on the first call and kept for the rest of the run, so callers may hold the reference.
  static const std::vector<PuzzleKindCode> list = {
      {"crossword", describeCrossword},
      {"scattered_letters", describeScatteredLetters},
      {"connect_letters", describeConnectLetters},
      {"four_pictures", describeFourPictures},
      {"question_segments", describeQuestionSegments},
      {"quick_question", describeQuickQuestion},
  };
  return list;
}

void registerPuzzleKinds(engine::World& world) {
  const std::vector<PuzzleKindRow> rows = readPuzzleKindTable(world);
  const std::vector<PuzzleKindCode>& code = puzzleKindCode();
  for (const PuzzleKindRow& row : rows) {
    auto own =
        std::find_if(code.begin(), code.end(), [&](const PuzzleKindCode& c) { return row.kind == c.kind; });
    // A bad row is skipped on its own; the rows after it are still registered.
    if (own == code.end()) {
      engine::log::error("Puzzle kind '" + row.kind +
                         "' of the table of kinds has no code in game/puzzles/; " +
                         "its steps cannot be opened");
      continue;
    }
    const PuzzleKinds& registered = world.service<PuzzleKinds>();
    // Checked against what earlier passes of this loop registered, so of two rows sharing a type
    // or a scene the first one wins.
    if (registered.byType(row.type) || registered.byScene(row.scene)) {
      engine::log::error("Puzzle kind '" + row.kind + "' of the table of kinds repeats type " +
                         std::to_string(row.type) + " or scene '" + row.scene + "'; it is left out");
      continue;
    }
    registerPuzzleKind(world, puzzleKindOf(row, own->describe));
  }
  // An unreadable table has been logged once already.
  if (rows.empty()) return;
  for (const PuzzleKindCode& c : code)
    if (std::none_of(rows.begin(), rows.end(), [&](const PuzzleKindRow& row) { return row.kind == c.kind; }))
      engine::log::error(
          std::string("Puzzle kind '") + c.kind +
          "' has no row in the table of kinds (game_data/puzzle_kinds); its steps cannot be opened");
}

engine::GameScriptCommands puzzleKindScriptCommands() {
  engine::GameScriptCommands commands;
  for (const PuzzleKindCode& c : puzzleKindCode()) {
    // A row with only its name filled in is enough here, since just the script commands are taken
    // from the resulting kind and nothing is registered.
    PuzzleKindRow row;
    row.kind = c.kind;
    const PuzzleKind kind = puzzleKindOf(row, c.describe);
    commands.insert(commands.end(), kind.scriptCommands.begin(), kind.scriptCommands.end());
  }
  return commands;
}
