/*
 * Runs each kind's own registration once on the given world. A new kind needs its include and its
 * call here, or steps of its type find no entry in the registry.
 */
#include "game/puzzles/PuzzleKindList.h"

#include "game/puzzles/connect_letters/ConnectLettersKind.h"
#include "game/puzzles/crossword/CrosswordKind.h"
#include "game/puzzles/four_pictures/FourPicturesKind.h"
#include "game/puzzles/question_segments/QuestionSegmentsKind.h"
#include "game/puzzles/quick_question/QuickQuestionKind.h"
#include "game/puzzles/scattered_letters/ScatteredLettersKind.h"

void registerPuzzleKinds(engine::World& world) {
  registerCrossword(world);
  registerScatteredLetters(world);
  registerConnectLetters(world);
  registerFourPictures(world);
  registerQuestionSegments(world);
  registerQuickQuestion(world);
}
