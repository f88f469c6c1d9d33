#include "engine/app/FrameTurn.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/Session.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/IdleWork.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawList.h"

namespace engine {
namespace {

// Seconds of idle work after a drawn frame, and in a turn of the loop with nothing to draw.
constexpr double kSliceAfterFrame = 0.002;
constexpr double kSliceWhenStill = 0.004;

double clockSeconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

// Hands the memory the last screen freed back to the system. glibc keeps freed pages in its heaps, and a
// screen's many small allocations leave them scattered between live ones, where they stay resident, so
// each screen visited would add to the game's footprint for the rest of the run.
void returnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

FrameTurn::FrameTurn(World& world, Renderer& renderer, SDL_Renderer* sdl, const AppOptions& options)
    : world_(world),
      renderer_(renderer),
      sdl_(sdl),
      idleWork_(world.service<IdleWork>()),
      showRedraws_(options.showRedraws) {}

FrameTurn::Result FrameTurn::run(double now, double dt, bool mayPresent) {
  if (secondStart_ < 0) secondStart_ = now;
  const double turnStart = clockSeconds();
  world_.step(dt);

  Result result;
  const ViewMapping mapping = ViewMapping::of(world_);
  // Built once: the signature reads it, and the renderer draws it when it changed.
  const std::vector<DrawItem> items = buildDrawList(world_, mapping);
  const std::uint64_t signature = frameSignature(world_, mapping, items);
  result.changed = signature != shown_ || mustPresent_;
  if (result.changed && mayPresent) {
    renderer_.render(world_, mapping, items);
    SDL_RenderPresent(sdl_);
    shown_ = signature;
    mustPresent_ = false;
    result.presented = true;
    ++presented_;
    ++presentedThisSecond_;
    // From the turn's start (the events that opened a scene are handled in it) to its present.
    const double took = clockSeconds() - turnStart;
    longestThisSecond_ = std::max(longestThisSecond_, took);
    if (showRedraws_ && world_.activeSceneName() != shownScene_) {
      shownScene_ = world_.activeSceneName();
      log::info("redraws: the scene '" + shownScene_ + "' is presented " + milliseconds(took) +
                " after its frame began");
    }
    if (showRedraws_ && presented_ == 1) log::info("redraws: the first frame is presented");
    // A new screen's first frame has let go of what the last one drew; what its scene freed goes back
    // right after the present, so the frame never waits for it.
    if (world_.sceneLoads() != sceneLoadsShown_) {
      if (sceneLoadsShown_ >= 0) returnFreedMemory();
      sceneLoadsShown_ = world_.sceneLoads();
    }
  }
  if (showRedraws_ && now - secondStart_ >= 1) {
    if (presentedThisSecond_ > 0)
      log::info("redraws: " + std::to_string(presentedThisSecond_) + " frames presented in the last second, the longest " +
                milliseconds(longestThisSecond_));
    presentedThisSecond_ = 0;
    longestThisSecond_ = 0;
    secondStart_ = now;
  }
  // Work that waits for spare time gets a little after each frame; the loop does not sleep while any is
  // left, and keeps to the frame rate by itself meanwhile. The very first frame goes out with none: a
  // browser shows a frame only once the turn that drew it has returned.
  const bool firstFrame = result.presented && presented_ == 1;
  result.working = idleWork_.pending() &&
                   (firstFrame || idleWork_.run(renderer_, mapping, result.presented ? kSliceAfterFrame : kSliceWhenStill));
  return result;
}

double FrameTurn::idleFor(const Result& result, bool hadEvent) const {
  if (result.changed || result.working || hadEvent) return 0;
  return world_.idleFor();
}

void FrameTurn::logTotal() const {
  if (showRedraws_) log::info("redraws: " + std::to_string(presented_) + " frames presented in all");
}

}  // namespace engine
