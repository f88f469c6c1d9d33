// The windowed run of the game on the real clock: a desktop window (WindowRun.cpp), or the page's canvas
// in a browser (web/WindowRun.cpp), where the browser owns the loop.
#pragma once

namespace engine {

struct AppOptions;
struct GameSetup;

// Returns the exit status (0; 2 when there is no display to open a window on, 1 when none could be opened).
int runWindow(const AppOptions& options, const GameSetup& setup);

}  // namespace engine
