// The object tree: a GameObject has a name, an own active flag, a parent, ordered children, a
// RectTransform and components. Objects are created through the World (or a parent) and destroyed
// at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"

namespace engine {

class World;

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  World& world() const { return *world_; }

  // Active flags: the own flag, and whether it and every ancestor are active.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);
  // Destroy was called on it or an ancestor; it goes at the end of the frame.
  bool destroying() const;

  // Tree.
  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject& child(size_t index) const { return *children_.at(index); }
  GameObject* childNamed(std::string_view name) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling() { setSiblingIndex(-1); }
  // Moves this object under another parent (null: a root of the active scene), keeping its rect values.
  void setParent(GameObject* parent);
  // Creates a child at the end of the child list.
  GameObject& addChild(std::string name);
  // Path of names from the root, "a/b/c", for messages.
  std::string path() const;

  RectTransform& rect() { return rect_; }
  const RectTransform& rect() const { return rect_; }
  // The object's rectangle in canvas units (after the scales of it and its ancestors).
  Rect worldRect() const;
  // Combined scale of this object and its ancestors.
  Vec2 worldScale() const;
  // Size of the object's own rectangle before scaling.
  Vec2 size() const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    attach(std::move(owned));
    return c;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  // Self first, then the children depth first; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collect<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Component;

  template <class T>
  void collect(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (auto& ch : children_) ch->collect<T>(out, includeInactive);
  }
  void attach(std::unique_ptr<Component> component);
  std::unique_ptr<GameObject> detach(GameObject& child);
  void refreshSubtree();

  World* world_;
  std::string name_;
  bool active_ = true;
  bool destroying_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform rect_;
};

}  // namespace engine
