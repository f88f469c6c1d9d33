#pragma once

struct PuzzleKind;

// What the four pictures folder gives its kind (type 4, scene "Game4" in the table of kinds).
void describeFourPictures(PuzzleKind& kind);
