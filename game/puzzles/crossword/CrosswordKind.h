#pragma once

struct PuzzleKind;

// What the crossword folder gives its kind (type 1, scene "Game1" in the table of kinds).
void describeCrossword(PuzzleKind& kind);
