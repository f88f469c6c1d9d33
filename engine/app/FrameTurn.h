// FrameTurn: one turn of a windowed loop once its events are read, shared by the desktop window and the
// browser page. It steps the world, draws and presents a frame only when what it would show changed (or
// the screen's pixels were lost), logs redraws when asked, and gives work waiting for spare time its
// slice. How the loop waits between turns is the loop's own business (the desktop sleeps on SDL's event
// queue, the browser hands the loop back to the page).
#pragma once

#include <cstdint>
#include <string>

struct SDL_Renderer;

namespace engine {

struct AppOptions;
class IdleWork;
class Renderer;
class World;

class FrameTurn {
 public:
  struct Result {
    // What the screen would show changed (presented, unless presenting was held).
    bool changed = false;
    bool presented = false;
    // Work waiting for spare time is left.
    bool working = false;
  };

  FrameTurn(World& world, Renderer& renderer, SDL_Renderer* sdl, const AppOptions& options);

  // now: the loop's clock in seconds when the turn began; dt: world time to step. With mayPresent false
  // a changed frame is drawn by a later turn instead.
  Result run(double now, double dt, bool mayPresent = true);
  // The screen's pixels are not ours to trust (uncovered, resized): the next turn presents.
  void mustPresent() { mustPresent_ = true; }
  int presented() const { return presented_; }
  // Seconds the loop may wait for an event after a turn: 0 when the next frame is due at once (something
  // moves, works or just happened), else until the next timer, wait or posted call (infinite: none).
  double idleFor(const Result& result, bool hadEvent) const;
  // Writes the closing redraw line when asked for redraws.
  void logTotal() const;

 private:
  World& world_;
  Renderer& renderer_;
  SDL_Renderer* sdl_;
  IdleWork& idleWork_;
  bool showRedraws_;
  // The signature of the frame on the screen: a frame that would draw the same is not drawn.
  std::uint64_t shown_ = 0;
  bool mustPresent_ = true;
  int presented_ = 0;
  int presentedThisSecond_ = 0;
  double secondStart_ = -1;
  // For the redraw log: the scene last shown, and the longest presented frame of this second.
  std::string shownScene_;
  double longestThisSecond_ = 0;
  // The world's scene count at the last frame presented, to tell a new screen's first frame.
  int sceneLoadsShown_ = -1;
};

}  // namespace engine
