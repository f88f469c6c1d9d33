#pragma once

struct PuzzleKind;

// What the scattered letters folder gives its kind (type 2, scene "Game2" in the table of kinds).
void describeScatteredLetters(PuzzleKind& kind);
