/*
 * Turns paths relative to one root folder into textures, sprites, sounds, text and JSON. A picture
 * or sound is looked up in its cache first, then resolved to a file, loaded and remembered,
 * failures included; text and JSON are read again at each call. Textures under the whileUsed_
 * folders are held weakly, so they go when their last user does. Cache keys are the paths as asked
 * for, without the root, which is why changing the root empties the caches.
 */
#include "engine/app/Resources.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Level data names pictures by path; such a path must stay inside the assets root.
bool isSafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  // Whole path parts are compared, so "a/../b" is refused while "a..b/c" passes.
  for (const auto& part : fs::path(path))
    if (part == "..") return false;
  // An embedded NUL would end the name early once it reaches a C file call.
  return path.find('\0') == std::string_view::npos;
}

bool hasExtension(std::string_view path) {
  return fs::path(path).has_extension();
}

// Far above any picture, sound or record the game ships; a file past it is not one of ours.
constexpr std::size_t kMaxResourceBytes = 64 * 1024 * 1024;

}  // namespace

std::vector<std::string> Resources::rootCandidates() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  const fs::path binaryFolder = base;
  // SDL hands over ownership of the string, so it is freed here, after the path has copied it.
  SDL_free(base);
  // A build tree links the source's assets beside the binary; an installed game keeps them in its data
  // folder, found from the binary's own folder so the installed tree can move.
  return {(binaryFolder / "assets").string(),
          (binaryFolder / HURUF_INSTALLED_ASSETS).lexically_normal().string()};
}

// `given` wins over HURUF_ASSETS, which wins over the candidates; a variable set to nothing counts
// as unset.
Resources::RootLookup Resources::findRoot(const std::string& given) {
  std::error_code ec;
  const char* env = std::getenv("HURUF_ASSETS");
  const bool fromEnv = given.empty() && env && *env;
  RootLookup lookup;
  if (!given.empty() || fromEnv) {
    const std::string root = fromEnv ? env : given;
    // A folder named outright is the sole place tried. When it does not exist the root still names
    // it, with no fallback to the candidates.
    lookup = {root, fs::is_directory(root, ec), {root}, {}};
  } else {
    lookup.tried = rootCandidates();
    for (const std::string& candidate : lookup.tried)
      if (fs::is_directory(candidate, ec)) return {candidate, true, lookup.tried, {}};
    // Later misses then name a place the player can put the assets in.
    lookup.root = lookup.tried.empty() ? "assets" : lookup.tried.front();
  }
  if (!lookup.found) {
    std::string places;
    for (const std::string& place : lookup.tried) places += (places.empty() ? "" : ", ") + log::echo(place);
    if (places.empty()) places = "no place (the binary's folder is unknown)";
    const char* from = !given.empty() ? " (given by --assets)" : fromEnv ? " (given by HURUF_ASSETS)" : "";
    lookup.error = "no assets folder found: looked in " + places + from +
                   "; start the game with --assets DIR (or set HURUF_ASSETS=DIR)";
  }
  return lookup;
}

// Keeps the root alone; the lookup's found flag and error text are dropped here.
Resources::Resources() : root_(findRoot({}).root) {}

void Resources::setRoot(std::string root) {
  root_ = std::move(root);
  textures_.clear();
  usedTextures_.clear();
  sprites_.clear();
  clips_.clear();
}

std::string Resources::resolve(std::string_view path, std::initializer_list<const char*> extensions,
                               bool quiet) const {
  if (!isSafeRelative(path)) {
    if (!quiet)
      log::error("Resource path " + log::echo(path) +
                 " refused: it must be relative to the assets folder, without '..'");
    return {};
  }
  std::error_code ec;
  const std::string base = (fs::path(root_) / std::string(path)).string();
  // The name as given wins over the added endings, which are tried in the caller's order: for a
  // texture, "ui/star" tries ui/star, then ui/star.png, ui/star.webp and ui/star.jpg.
  if (fs::is_regular_file(base, ec)) return base;
  std::string tried = log::echo(path);
  // Anything after a dot in the last part counts as an extension, so "level.1" is tried as it
  // stands and gets no ending.
  if (!hasExtension(path)) {
    for (const char* ext : extensions) {
      std::string candidate = base + ext;
      if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    tried += " (also with";
    for (const char* ext : extensions) tried += std::string(" ") + ext;
    tried += ")";
  }
  if (!quiet)
    log::error("Resource " + tried + " not found under " + log::echo(root_) +
               "; check the path and the assets folder");
  return {};
}

std::optional<std::string> Resources::readFile(const std::string& file) const {
  FileBytes read = FileBytes::read(file, kMaxResourceBytes);
  if (!read) {
    log::error("Resource file " + log::echo(file) + " could not be read: " + read.error +
               "; check the file under the assets folder");
    return std::nullopt;
  }
  // The move is spelled out because returning a member of a local does not move by itself, and the
  // whole file would be copied.
  return std::move(read.bytes);
}

bool Resources::cachedWhileUsed(std::string_view path) const {
  // The match is by characters, not path parts: an entry "big" also covers "bigger/x.png", while
  // "big/" does not.
  return std::any_of(whileUsed_.begin(), whileUsed_.end(),
                     [path](const std::string& folder) { return path.starts_with(folder); });
}

std::shared_ptr<const Texture> Resources::texture(std::string_view path) {
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  const bool whileUsed = cachedWhileUsed(path);
  // Once the last user has let go, lock() gives null and the picture is loaded again, replacing
  // the expired entry.
  if (whileUsed)
    if (auto it = usedTextures_.find(path); it != usedTextures_.end())
      if (auto held = it->second.lock()) return held;
  std::shared_ptr<const Texture> result;
  std::string file = resolve(path, {".png", ".webp", ".jpg"});
  if (!file.empty()) {
    if (auto bytes = readFile(file)) {
      const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
      result = Texture::fromEncoded({data, bytes->size()}, std::string(path));
    }
  }
  // A miss is remembered too, so a missing picture logs once, not every frame.
  if (result && whileUsed)
    usedTextures_[std::string(path)] = result;
  else
    textures_.emplace(std::string(path), result);
  return result;
}

void Resources::adoptTextures(const Resources& other) {
  // emplace leaves a texture already cached here in place. The other's remembered misses come
  // along as null entries, and paths this object holds weakly are skipped, since adopting them
  // would keep them in memory.
  for (const auto& [path, texture] : other.textures_)
    if (!cachedWhileUsed(path)) textures_.emplace(path, texture);
}

std::shared_ptr<const Sprite> Resources::sprite(std::string_view path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  // The sprite would hold its texture for the whole run.
  if (cachedWhileUsed(path)) return Sprite::fromTexture(texture(path));
  auto result = Sprite::fromTexture(texture(path));
  sprites_.emplace(std::string(path), result);
  return result;
}

std::shared_ptr<const AudioClip> Resources::audioClip(std::string_view path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  std::shared_ptr<const AudioClip> result;
  std::string file = resolve(path, {".wav"});
  if (!file.empty()) result = AudioClip::loadWav(file);
  // A null clip is stored as well, so a sound that failed to load is not tried again until
  // setRoot().
  clips_.emplace(std::string(path), result);
  return result;
}

std::optional<std::string> Resources::text(std::string_view path) {
  // With both words.json and words.txt present, "words" gives the .json file.
  std::string file = resolve(path, {".json", ".txt"});
  if (file.empty()) return std::nullopt;
  return readFile(file);
}

JsonResult<Json> Resources::json(std::string_view path) {
  auto content = text(path);
  if (!content) {
    JsonResult<Json> missing;
    missing.error = "resource " + log::echo(path) + " is missing or could not be read";
    return missing;
  }
  return parseJson(*content, path);
}

}  // namespace engine
