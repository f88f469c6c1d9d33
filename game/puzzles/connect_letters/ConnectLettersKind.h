#pragma once

struct PuzzleKind;

// What the connect letters folder gives its kind (type 3, scene "Game3" in the table of kinds): a step of it
// carries no level record; its scene says the puzzle is on its way.
void describeConnectLetters(PuzzleKind& kind);
