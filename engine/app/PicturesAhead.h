// PicturesAhead: the pictures the first screen shows, read and decoded on a thread of their own while the
// window makes its renderer (tens of milliseconds in the display driver), so that building the first
// screen finds them ready instead of decoding each in turn. handTo() gives them to the session's
// resources; from then on they are used on that thread only.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Resources.h"

namespace engine {

class PicturesAhead {
 public:
  PicturesAhead(std::string assetsRoot, std::vector<std::string> paths);
  // Waits for the thread; what no one took is dropped.
  ~PicturesAhead();
  PicturesAhead(const PicturesAhead&) = delete;
  PicturesAhead& operator=(const PicturesAhead&) = delete;

  // Waits for the pictures and adds them to `resources` (same assets folder), once.
  void handTo(Resources& resources);

 private:
  std::future<std::unique_ptr<Resources>> reading_;
};

}  // namespace engine
