#pragma once

struct PuzzleKind;

// What the connect letters folder gives its kind (type 3, scene "Game3" in the table of kinds): its record
// (web_item3) read and checked, its scene, its letter hint for coins and for a video, its tutorial panel,
// and the daily puzzle's script command.
void describeConnectLetters(PuzzleKind& kind);
