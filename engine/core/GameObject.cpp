/*
 * Keeps the object tree in order and works out where each object lands on the canvas. A parent's
 * child list, or the world's root list, owns each object, so moves transfer the owning pointer
 * between lists and then notify the world. Sizes and placements are not cached here: each query
 * recurses up to the root, which is measured against the canvas.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

bool GameObject::destroying() const {
  return destroying_;
}

void GameObject::setActive(bool active) {
  // Compares only the own flag, so a change under an inactive ancestor still reaches the world.
  if (active_ == active) return;
  active_ = active;
  world_->refreshTree(*this);
}

GameObject* GameObject::childNamed(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world_->rootsOf(*this);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::setSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : world_->rootsOf(*this);
  const int from = siblingIndex();
  if (from < 0) return;
  const int last = static_cast<int>(list.size()) - 1;
  // Negative or too large means last. With four siblings, moving 1 to -1 gives 3, which is the end
  // of the list once the object is taken out.
  const int to = (index < 0 || index > last) ? last : index;
  auto owned = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(owned));
  world_->frameListsChanged();
}

void GameObject::setParent(GameObject* parent) {
  if (parent == parent_) return;
  // Starts at the new parent itself, so parenting an object to itself is refused too; a cycle
  // would make the upward walks endless.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) {
      log::error("Cannot move '" + path() + "' under its own descendant; the parent was kept.");
      return;
    }
  auto& from = parent_ ? parent_->children_ : world_->rootsOf(*this);
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  // Ownership leaves the slot before the erase, which would otherwise delete this object mid-call.
  auto owned = std::move(*it);
  from.erase(it);
  parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(owned));
  else
    world_->sceneRoots_.push_back(std::move(owned));
  // Under an object on its way out, it goes with it.
  if (parent && parent->destroying_ && !destroying_) world_->destroy(*this);
  world_->frameListsChanged();
  world_->refreshTree(*this);
}

GameObject& GameObject::addChild(std::string name) {
  return world_->createObject(std::move(name), this);
}

std::string GameObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  // Outside a build the refresh runs before addComponent returns its reference, so values the
  // caller sets through it come later.
  if (world_->buildDepth_ > 0)
    world_->queueActivation(*this);
  else
    world_->refresh(c);
}

Vec2 GameObject::size() const {
  const Vec2 parentSize = parent_ ? parent_->size() : world_->canvasSize();
  return rect_.sizeIn(parentSize);
}

namespace {
// world point = local point * scale + offset
struct Placement {
  Vec2 scale{1, 1};
  Vec2 offset{0, 0};
};

Placement placementOf(const GameObject& o) {
  Placement parent;
  Vec2 parentMin, parentSize;
  if (const GameObject* p = o.parent()) {
    parent = placementOf(*p);
    parentSize = p->size();
    // The parent's lower corner measured from its pivot, the origin of its local space: width 200
    // with pivot 0.25 gives -50.
    parentMin = Vec2{-p->rect().pivot.x * parentSize.x, -p->rect().pivot.y * parentSize.y};
  } else {
    parentSize = o.world().canvasSize();
    parentMin = parentSize * -0.5f;
  }
  const RectTransform& r = o.rect();
  const Vec2 aMin = parentMin + parentSize * r.anchorMin;
  const Vec2 aMax = parentMin + parentSize * r.anchorMax;
  const Vec2 pivotPos = aMin + (aMax - aMin) * r.pivot + r.anchoredPosition;
  return {parent.scale * r.localScale, pivotPos * parent.scale + parent.offset};
}
}  // namespace

Vec2 GameObject::worldScale() const {
  return placementOf(*this).scale;
}

Rect GameObject::worldRect() const {
  const Placement p = placementOf(*this);
  const Vec2 s = size();
  const Vec2 localMin{-rect_.pivot.x * s.x, -rect_.pivot.y * s.y};
  Rect r{localMin.x * p.scale.x + p.offset.x, localMin.y * p.scale.y + p.offset.y, s.x * p.scale.x,
         s.y * p.scale.y};
  // A negative scale mirrors the rectangle: x 0, width -100 becomes x -100, width 100.
  if (r.w < 0) r.x += r.w, r.w = -r.w;
  if (r.h < 0) r.y += r.h, r.h = -r.h;
  return r;
}

}  // namespace engine
