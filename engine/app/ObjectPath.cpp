/*
 * Finds an object from a slash-separated path. The first segment picks a starting object, among
 * the roots first and then by a search of the whole tree, and the later segments step down one
 * child at a time. A segment that cannot be matched ends the search with null and a reason.
 */
#include "engine/app/ObjectPath.h"

#include <charconv>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // `<=` lets a trailing slash yield a last empty segment: "a/" gives "a" and "". An empty path
  // gives one empty segment, so parts[0] exists.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

void collectNamed(GameObject& object, std::string_view name, std::vector<GameObject*>& out) {
  // Returning here leaves out the object's whole subtree as well.
  if (object.destroying()) return;
  if (object.name() == name) out.push_back(&object);
  for (size_t i = 0; i < object.childCount(); ++i) collectNamed(object.child(i), name, out);
}

// The whole segment must be digits: "2" is an index, while "2nd" and "-1" are taken as names.
std::optional<size_t> asIndex(std::string_view segment) {
  size_t index = 0;
  auto [end, ec] = std::from_chars(segment.data(), segment.data() + segment.size(), index);
  if (ec != std::errc() || end != segment.data() + segment.size() || segment.empty()) return std::nullopt;
  return index;
}

}  // namespace

GameObject* findObjectByPath(World& world, std::string_view path, std::string& error) {
  auto parts = splitPath(path);
  for (auto part : parts)
    if (part.empty()) {
      error = "the path '" + std::string(path) + "' has an empty segment";
      return nullptr;
    }

  GameObject* current = nullptr;
  // A root wins over deeper objects of the same name, and the first of several equally named roots
  // is taken. The uniqueness rule applies just to the search below.
  for (auto* root : world.roots())
    if (!root->destroying() && root->name() == parts[0]) {
      current = root;
      break;
    }
  if (!current) {
    std::vector<GameObject*> named;
    for (auto* root : world.roots()) collectNamed(*root, parts[0], named);
    if (named.empty()) {
      error = "no object named '" + std::string(parts[0]) + "' in scene '" + world.activeSceneName() + "'";
      return nullptr;
    }
    if (named.size() > 1) {
      error = std::to_string(named.size()) + " objects are named '" + std::string(parts[0]) +
              "'; start the path at a root or a uniquely named object";
      return nullptr;
    }
    current = named.front();
  }

  for (size_t i = 1; i < parts.size(); ++i) {
    GameObject* next = nullptr;
    // A numeric segment is an index and nothing else, so a child named "3" is not found by that
    // name. An index past the end leaves `next` null and reports the missing child.
    if (auto index = asIndex(parts[i])) {
      if (*index < current->childCount()) next = &current->child(*index);
    } else {
      for (size_t c = 0; c < current->childCount() && !next; ++c)
        if (current->child(c).name() == parts[i] && !current->child(c).destroying()) next = &current->child(c);
    }
    if (!next) {
      error = "'" + current->path() + "' has no child '" + std::string(parts[i]) + "' (it has " +
              std::to_string(current->childCount()) + " children)";
      return nullptr;
    }
    current = next;
  }
  return current;
}

}  // namespace engine
