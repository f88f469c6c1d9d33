/*
 * Keeps jobs in the order they were queued and gives slices to the front one until it reports that
 * it is done.
 */
#include "engine/render/IdleWork.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

void IdleWork::add(const std::string& name, Job job) {
  if (!job || has(name)) return;
  jobs_.push_back({name, std::move(job)});
}

bool IdleWork::has(const std::string& name) const {
  return std::any_of(jobs_.begin(), jobs_.end(), [&](const Entry& e) { return e.name == name; });
}

bool IdleWork::run(Renderer& renderer, const ViewMapping& mapping, double seconds) {
  const double frequency = double(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  do {
    if (jobs_.empty()) break;
    // Moved out while it runs: a slice may queue another job.
    Job job = std::move(jobs_.front().job);
    const bool more = job(renderer, mapping);
    // During the slice the entry stayed in front with its job moved out, so has() still found its
    // name and jobs added meanwhile went behind it; front() is therefore still the job that just
    // ran.
    if (more)
      jobs_.front().job = std::move(job);
    else
      jobs_.erase(jobs_.begin());
  } while (double(SDL_GetPerformanceCounter() - start) / frequency < seconds);
  return !jobs_.empty();
}

}  // namespace engine
