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
  return {(view.x + half.x) * ppu, (half.y - (view.y + view.h)) * ppu, view.w * ppu, view.h * ppu};
}

Vec2 ViewMapping::toView(Vec2 pixel) const {
  const float ppu = pixelsPerUnit();
  const Vec2 half = visibleSize() * 0.5f;
  return {pixel.x / ppu - half.x, half.y - pixel.y / ppu};
}

namespace {

std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Walker {
  std::vector<DrawItem>& out;
  Vec2 shift;

  void visit(GameObject& o, DrawItem inherited) {
    if (!o.activeSelf() || o.destroying()) return;
    DrawItem item = inherited;
    item.object = &o;
    Rect r = o.worldRect();
    item.rect = {r.x + shift.x, r.y + shift.y, r.w, r.h};
    item.rotation += o.rect().rotation;
    if (auto* g = o.getComponent<CanvasGroup>(); g && g->enabled()) {
      item.alpha *= g->alpha;
      item.blocksRaycasts = item.blocksRaycasts && g->blocksRaycasts;
      item.interactable = item.interactable && g->interactable;
    }
    out.push_back(item);
    DrawItem forChildren = item;
    if (auto* m = o.getComponent<RectMask>(); m && m->enabled()) forChildren.clip = intersect(item.clip, item.rect);
    for (size_t i = 0; i < o.childCount(); ++i) visit(o.child(i), forChildren);
  }
};

}  // namespace

std::vector<DrawItem> buildDrawList(World& world) { return buildDrawList(world, ViewMapping::of(world)); }

std::vector<DrawItem> buildDrawList(World& world, const ViewMapping& mapping) {
  struct Layer {
    GameObject* root;
    bool canvas;
    int order;
    size_t index;
  };
  std::vector<Layer> layers;
  auto roots = world.roots();
  for (size_t i = 0; i < roots.size(); ++i) {
    auto* c = roots[i]->getComponent<Canvas>();
    layers.push_back({roots[i], c != nullptr, c ? c->sortingOrder : 0, i});
  }
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
    if (a.canvas != b.canvas) return !a.canvas;
    return a.order < b.order;
  });
  std::vector<DrawItem> out;
  for (auto& layer : layers) {
    // The plane moves under the camera; canvases are fixed to the screen.
    Walker walker{out, layer.canvas ? Vec2{} : Vec2{} - mapping.cameraPosition};
    walker.visit(*layer.root, DrawItem{});
  }
  return out;
}

}  // namespace engine
