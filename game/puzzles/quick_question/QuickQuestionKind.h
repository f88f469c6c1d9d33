#pragma once

struct PuzzleKind;

// What the quick question folder gives its kind (type 19, scene "Game19" in the table of kinds).
void describeQuickQuestion(PuzzleKind& kind);
