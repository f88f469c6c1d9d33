// Resources: the game's files under the assets root, by relative path: textures (PNG, WebP), sprites,
// sound clips (WAV), texts and JSON. A path may leave out its extension ("part1/3/img1" finds
// "part1/3/img1.png" or ".webp"). Loaded files are cached. A missing or unreadable file gives an empty
// result and one log line, never a crash; a path that would leave the assets root is refused.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

class Texture;
struct Sprite;
class AudioClip;

class Resources {
 public:
  struct RootLookup {
    std::string root;
    bool found = false;
    std::vector<std::string> tried;
    // Empty when found; else one line naming the places looked in and how to name the folder.
    std::string error;
  };
  // The assets folder: `given` (--assets) when it is not empty, else the HURUF_ASSETS environment
  // variable, else the first of rootCandidates() that is a folder.
  static RootLookup findRoot(const std::string& given);

  Resources();
  void setRoot(std::string root);
  const std::string& root() const { return root_; }

  // Pictures under these folders (paths starting with one of them, "part1/") are cached only while
  // something holds them: a level's pictures are read for that level, and leaving it frees them (and the
  // renderer's copies) instead of piling each level's onto the last. Others stay for the whole run.
  void cacheWhileUsed(std::vector<std::string> folders) { whileUsed_ = std::move(folders); }

  std::shared_ptr<const Texture> texture(std::string_view path);
  // Takes the pictures `other` has read (from the same assets folder), a miss as well; those read here
  // already stay, and none under the folders cached only while used (nothing here holds them yet).
  void adoptTextures(const Resources& other);
  // The whole texture as a sprite, named after the path.
  std::shared_ptr<const Sprite> sprite(std::string_view path);
  std::shared_ptr<const AudioClip> audioClip(std::string_view path);
  std::optional<std::string> text(std::string_view path);
  JsonResult<Json> json(std::string_view path);

  // The full file name a relative path resolves to (trying the extensions given when it has none), or
  // empty when there is none or the path is not allowed. `quiet` skips the log line.
  std::string resolve(std::string_view path, std::initializer_list<const char*> extensions,
                      bool quiet = false) const;

 private:
  // Where the root is looked for: "assets" beside the binary (a build tree links it there), then the
  // installed data folder (<prefix>/share/huruf/assets from <prefix>/bin).
  static std::vector<std::string> rootCandidates();
  std::optional<std::string> readFile(const std::string& file) const;

  std::string root_;
  bool cachedWhileUsed(std::string_view path) const;

  std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
  std::vector<std::string> whileUsed_;
  std::map<std::string, std::weak_ptr<const Texture>, std::less<>> usedTextures_;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace engine
