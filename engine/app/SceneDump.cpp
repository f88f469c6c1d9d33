/*
 * Turns live game objects into nested JSON, depth first: the world's dump visits the roots, and
 * each object's dump calls itself for its children. Roots and children marked for destruction are
 * left out with everything below them. Keys that describe a particular component appear only when
 * the object has it, so a reader must test for them.
 */
#include "engine/app/SceneDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"

namespace engine {
namespace {

Json colorJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

Json rectJson(const Rect& r) { return Json{{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}}; }

}  // namespace

// Falls back on the raw mangled name when demangling fails. For "engine::Button" the last "::" is
// at 6, so the text from 8 on, "Button", is kept.
std::string componentTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangler allocates with malloc, hence free; name already holds its own copy, and freeing
  // null does nothing.
  std::free(demangled);
  // Keep the class's own name; namespaces only add noise to a dump.
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

Json dumpObject(const GameObject& object) {
  Json out;
  out["name"] = object.name();
  out["active"] = object.activeSelf();
  out["activeInHierarchy"] = object.activeInHierarchy();
  out["rect"] = rectJson(object.worldRect());
  Json components = Json::array();
  for (const auto& c : object.components()) {
    // Through a reference, typeid gives the object's real class, provided Component has a virtual
    // function.
    const Component& component = *c;
    components.push_back(componentTypeName(typeid(component)));
  }
  out["components"] = components;

  // Must run before the Text block, which adds "visual" only if "arabic" exists.
  if (auto* arabic = object.getComponent<ArabicText>()) {
    out["arabic"] = {{"logical", arabic->text()}};
  }
  if (auto* text = object.getComponent<Text>()) {
    out["text"] = text->text;
    if (out.contains("arabic")) out["arabic"]["visual"] = text->text;
  }
  if (auto* graphic = object.getComponent<Graphic>()) {
    out["color"] = colorJson(graphic->color);
    out["enabled"] = graphic->enabled();
  }
  if (auto* image = object.getComponent<Image>(); image && image->sprite) out["sprite"] = image->sprite->name;
  if (auto* raw = object.getComponent<RawImage>(); raw && raw->texture) out["texture"] = raw->texture->name();
  if (auto* button = object.getComponent<Button>()) out["interactable"] = button->interactable;
  if (auto* field = object.getComponent<InputField>()) {
    out["inputText"] = field->text();
    // Replaces a Button's value when the object has both.
    out["interactable"] = field->interactable;
  }

  // Starts as an array so that a leaf gives [] and not null.
  Json children = Json::array();
  for (size_t i = 0; i < object.childCount(); ++i)
    if (!object.child(i).destroying()) children.push_back(dumpObject(object.child(i)));
  out["children"] = children;
  return out;
}

Json dumpWorld(World& world) {
  Json out;
  out["scene"] = world.activeSceneName();
  out["frame"] = world.time().frameCount;
  Json roots = Json::array();
  for (auto* root : world.roots())
    if (!root->destroying()) {
      Json entry = dumpObject(*root);
      // Only roots carry this key.
      entry["kept"] = world.isKept(*root);
      roots.push_back(entry);
    }
  out["roots"] = roots;
  return out;
}

}  // namespace engine
