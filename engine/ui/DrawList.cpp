/*
 * Flattens the world's object trees into a list of items in drawing order, each with its final
 * rectangle, rotation, alpha, clip and press flags. Every root is walked parent first, and each
 * object's item is built from what its parent hands down. The same helpers also work out the item
 * of a single object from its ancestors alone, and an object's place in the order. The view
 * mapping converts between view units, centred with y upwards, and screen pixels, from the top
 * left with y downwards.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"

namespace engine {

ViewMapping ViewMapping::of(World& world) {
  ViewMapping m;
  m.screenWidth = world.platform().screenWidth;
  m.screenHeight = world.platform().screenHeight;
  // Without a camera the mapping keeps its default size and position.
  if (auto* cam = world.findObjectOfType<Camera>()) {
    m.orthographicSize = cam->orthographicSize;
    m.cameraPosition = cam->position();
  }
  return m;
}

Vec2 ViewMapping::visibleSize() const {
  float h = 2 * orthographicSize;
  float aspect = screenHeight > 0 ? float(screenWidth) / float(screenHeight) : 1.0f;
  return {h * aspect, h};
}

Rect ViewMapping::toPixels(const Rect& view) const {
  const float ppu = pixelsPerUnit();
  const Vec2 half = visibleSize() * 0.5f;
  // A rect's y is its lower edge, while pixels count from the top, so the upper edge is what gets
  // converted: with a half height of 448, a rect at y 100 that is 50 high starts 448 - 150 = 298
  // units below the top.
  return {(view.x + half.x) * ppu, (half.y - (view.y + view.h)) * ppu, view.w * ppu, view.h * ppu};
}

Vec2 ViewMapping::toView(Vec2 pixel) const {
  const float ppu = pixelsPerUnit();
  const Vec2 half = visibleSize() * 0.5f;
  return {pixel.x / ppu - half.x, half.y - pixel.y / ppu};
}

namespace {

std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
  // No clip means unbounded, so the first mask sets the area by itself.
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  // Areas that don't meet give an empty rect rather than no clip, which would show everything.
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The item of an object drawn under a parent whose item (as its children inherit it) is `inherited`.
DrawItem itemOf(GameObject& o, const DrawItem& inherited, Vec2 shift) {
  DrawItem item = inherited;
  item.object = &o;
  Rect r = o.worldRect();
  item.rect = {r.x + shift.x, r.y + shift.y, r.w, r.h};
  item.rotation += o.rect().rotation;
  if (auto* g = o.getComponent<CanvasGroup>(); g && g->enabled()) {
    // Alpha multiplies down the tree, 0.5 under 0.5 giving 0.25, while a press flag turned off by
    // one enabled group stays off for everything below it.
    item.alpha *= g->alpha;
    item.blocksRaycasts = item.blocksRaycasts && g->blocksRaycasts;
    item.interactable = item.interactable && g->interactable;
  }
  return item;
}

// What the object's children inherit from its item: its mask clips them.
DrawItem forChildrenOf(GameObject& o, const DrawItem& item) {
  DrawItem forChildren = item;
  if (auto* m = o.getComponent<RectMask>(); m && m->enabled())
    forChildren.clip = intersect(item.clip, item.rect);
  return forChildren;
}

// The plane moves under the camera; canvases are fixed to the screen.
Vec2 shiftOf(const GameObject& root, const ViewMapping& mapping) {
  // Only a Canvas on the root itself counts; one deeper in the tree does not change the shift.
  return root.getComponent<Canvas>() ? Vec2{} : Vec2{} - mapping.cameraPosition;
}

struct Walker {
  std::vector<DrawItem>& out;
  Vec2 shift;

  void visit(GameObject& o, const DrawItem& inherited) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!o.activeSelf() || o.destroying()) return;
    const DrawItem item = itemOf(o, inherited, shift);
    // The item is added before its children, so they draw over it, and before its own mask is
    // applied, which clips only the children.
    out.push_back(item);
    const DrawItem forChildren = forChildrenOf(o, item);
    for (size_t i = 0; i < o.childCount(); ++i) visit(o.child(i), forChildren);
  }
};

// Root objects without a canvas first, then canvases by sorting order; ties keep the roots' order.
std::vector<GameObject*> rootsInDrawOrder(const World& world) {
  struct Layer {
    GameObject* root;
    bool canvas;
    int order;
  };
  std::vector<Layer> layers;
  for (GameObject* root : world.roots()) {
    auto* c = root->getComponent<Canvas>();
    layers.push_back({root, c != nullptr, c ? c->sortingOrder : 0});
  }
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
    // Roots without a canvas all have order 0, so among themselves they keep the world's order.
    if (a.canvas != b.canvas) return !a.canvas;
    return a.order < b.order;
  });
  std::vector<GameObject*> out;
  for (const Layer& layer : layers) out.push_back(layer.root);
  return out;
}

}  // namespace

std::vector<DrawItem> buildDrawList(World& world) {
  return buildDrawList(world, ViewMapping::of(world));
}

std::vector<DrawItem> buildDrawList(World& world, const ViewMapping& mapping) {
  // Counts full builds only; asking for a single item does not add to it.
  ++world.service<DrawListStats>().builds;
  std::vector<DrawItem> out;
  for (GameObject* root : rootsInDrawOrder(world)) {
    Walker walker{out, shiftOf(*root, mapping)};
    walker.visit(*root, DrawItem{});
  }
  return out;
}

// Collects the chain from the object up to its root, then goes back down it, handing on what each
// ancestor passes to its children. Siblings are never visited. An inactive object or ancestor
// gives no item.
std::optional<DrawItem> drawItemOf(GameObject& object, const ViewMapping& mapping) {
  if (object.destroying()) return std::nullopt;
  std::vector<GameObject*> chain;
  for (GameObject* o = &object; o; o = o->parent()) {
    if (!o->activeSelf()) return std::nullopt;
    chain.push_back(o);
  }
  const Vec2 shift = shiftOf(*chain.back(), mapping);
  DrawItem inherited;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const DrawItem item = itemOf(**it, inherited, shift);
    // Returned before the object's own mask is applied, as in the full walk.
    if (*it == &object) return item;
    inherited = forChildrenOf(**it, item);
  }
  return std::nullopt;
}

// The path from the root down: the root's place among the sorted roots, then a sibling index for
// each level. The third child of the first child of the first root gives 0, 0, 2. Compared element
// by element, a parent's path is a prefix of its children's and so comes before them, as in the
// walk.
DrawOrder drawOrderOf(const GameObject& object) {
  DrawOrder order;
  const GameObject* root = &object;
  for (; root->parent(); root = root->parent()) order.push_back(root->siblingIndex());
  const auto roots = rootsInDrawOrder(object.world());
  order.push_back(int(std::find(roots.begin(), roots.end(), root) - roots.begin()));
  // The indices were gathered from the object upwards, but the root's must be compared first.
  std::reverse(order.begin(), order.end());
  return order;
}

}  // namespace engine
