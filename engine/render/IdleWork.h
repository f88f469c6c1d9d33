// IdleWork: jobs that can wait for spare time (decoding the pictures of a screen the player is likely
// to open next, painting its baked tiles), run in slices well under a frame between the frames, so that
// the screen they prepare opens without that work in its first frame. The window loop runs a few
// slices after each frame and does not sleep while any job is left; a job that is done is dropped, and
// with none left the loop rests as before. One per world: world.service<IdleWork>().
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Renderer;
struct ViewMapping;

class IdleWork {
 public:
  // One slice of a job: a little work, then true while the job has more to do. The renderer draws
  // nothing on the screen in it; the mapping is the screen's as it stands.
  using Job = std::function<bool(Renderer& renderer, const ViewMapping& mapping)>;

  // Queues a job under a name; a job of that name already waiting is left as it is.
  void add(const std::string& name, Job job);
  bool pending() const { return !jobs_.empty(); }
  bool has(const std::string& name) const;
  // Runs slices, the oldest job first, until `seconds` have passed (at least one slice runs) or no job
  // is left. True while work remains.
  bool run(Renderer& renderer, const ViewMapping& mapping, double seconds);

 private:
  struct Entry {
    std::string name;
    Job job;
  };
  std::vector<Entry> jobs_;
};

}  // namespace engine
