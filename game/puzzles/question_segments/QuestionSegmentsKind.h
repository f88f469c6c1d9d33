#pragma once

struct PuzzleKind;

// What the question segments folder gives its kind (type 6, scene "Game6" in the table of kinds).
void describeQuestionSegments(PuzzleKind& kind);
