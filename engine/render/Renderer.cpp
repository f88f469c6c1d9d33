/*
 * Turns a draw list into SDL_Renderer calls, one frame at a time. For an item, render sets the
 * clip and then draws the object's graphics, either piece by piece through drawGraphics or, for a
 * baked sprite batch, by copying tiles kept in baked_. Tiles are painted by running the same
 * drawGraphics under a tile-sized mapping: during the frame, between frames as idle work, or ahead
 * of time. The drawing methods share appearance_, which must be set before they run, and clip_,
 * which has to mirror SDL's own clip rectangle. The caches are told that the frame has ended only
 * after the last item is drawn.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/BakedLayer.h"
#include "engine/render/FontChain.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/GradientCache.h"
#include "engine/render/IdleWork.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Shapes.h"
#include "engine/render/SliceCache.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Appearance.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteBatch.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Floor for a sprite's pixels per unit and the limit below which a label's scale counts as
// nothing; both values are divided by.
constexpr float kTinyScale = 1e-4f;

Color faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

// The tint stays on the texture until the next call, and cached textures are shared between items,
// so it is set again before each use.
void tint(SDL_Texture* texture, Color c) {
  const SDL_Color s = toSdlColor(c);
  SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
  SDL_SetTextureAlphaMod(texture, s.a);
}

Vec2 centreOf(const Rect& r) {
  return {r.x + r.w / 2, r.y + r.h / 2};
}

// Whole-pixel copy when upright; otherwise turned clockwise about pivot (screen pixels).
void copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target,
          float clockwiseDegrees, Vec2 pivot) {
  if (clockwiseDegrees == 0) {
    SDL_RenderCopy(renderer, texture, &source, &target);
    return;
  }
  // SDL wants the turning point relative to the target's top-left corner: a target at (100, 50)
  // with its pivot at (130, 70) gives (30, 20).
  const SDL_FRect dst{float(target.x), float(target.y), float(target.w), float(target.h)};
  const SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
  SDL_RenderCopyExF(renderer, texture, &source, &dst, clockwiseDegrees, &centre, SDL_FLIP_NONE);
}

// A region without width or height stands for the whole texture. The sprite's texture must not be
// null.
SDL_Rect wholeRegion(const Sprite& sprite) {
  if (sprite.region.w > 0 && sprite.region.h > 0) return snapToPixels(sprite.region);
  return {0, 0, sprite.texture->width(), sprite.texture->height()};
}

// The largest rectangle of the given width/height ratio centred inside r.
Rect fitAspect(const Rect& r, float aspect) {
  // Both values are divisors below, so a ratio or height of zero gives the rectangle back
  // unchanged.
  if (aspect <= 0 || r.h <= 0) return r;
  // Too wide for the ratio keeps the height, otherwise the width is kept. In 200 x 100, a ratio of
  // 1 gives 100 x 100 moved 50 right, and a ratio of 4 gives 200 x 50 moved 25 down.
  if (r.w / r.h > aspect) {
    const float w = r.h * aspect;
    return {r.x + (r.w - w) / 2, r.y, w, r.h};
  }
  const float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

bool paintsGradient(const Material* m) {
  return m && m->hasProperty("_ColorA") && m->hasProperty("_ColorB") && m->hasProperty("_ColorC");
}

// Strict comparisons: rectangles that merely touch along an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

// The text cache is handed the font chain, so fonts_ has to stay declared before texts_ in the
// class: members are built in the order of declaration.
Renderer::Renderer(SDL_Renderer* renderer, std::string fontsDir)
    : renderer_(renderer),
      fonts_(std::make_unique<FontChain>(std::move(fontsDir))),
      texts_(std::make_unique<TextCache>(renderer, *fonts_)),
      textures_(std::make_unique<TextureCache>(renderer)),
      gradients_(std::make_unique<GradientCache>(renderer)),
      slices_(std::make_unique<SliceCache>(renderer)) {}

// The caches hold SDL textures and fonts; they go before the font chain quits SDL2_ttf.
Renderer::~Renderer() {
  baked_.clear();
  gradients_.reset();
  slices_.reset();
  texts_.reset();
  textures_.reset();
  fonts_.reset();
}

void Renderer::setTextEvictionFrames(int frames) {
  texts_->evictAfterFrames = std::max(0, frames);
}

void Renderer::render(World& world, const ViewMapping& mapping) {
  render(world, mapping, buildDrawList(world, mapping));
}

void Renderer::render(World& world, const ViewMapping& mapping, const std::vector<DrawItem>& items) {
  // Cleared before the renderer check, so that a call that draws nothing reports zeros and not the
  // previous frame's counts.
  stats_ = {};
  if (!renderer_) {
    if (!reportedNoRenderer_)
      log::error("renderer has no SDL renderer; nothing is drawn (pass a valid SDL_Renderer)");
    reportedNoRenderer_ = true;
    return;
  }
  // The counters are read again at the end of the frame. Starting from zero here leaves out the
  // work done for tiles painted between frames.
  texts_->resetCounters();
  textures_->resetCounters();
  // The pointer stays set after the frame, because tiles painted later by paintMissingTile look up
  // their colours through it.
  appearance_ = &world.service<Appearance>();

  const Camera* camera = world.findObjectOfType<Camera>();
  const SDL_Color background = toSdlColor(camera ? camera->backgroundColor : Color::black());
  // Both sides are reset together: setClip compares with clip_ alone and would skip the SDL call
  // if the two had drifted apart.
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
  SDL_RenderClear(renderer_);

  // drawBaked sets the flag again for the layers this frame uses; those left false can be dropped
  // below.
  for (auto& [key, entry] : baked_) entry.drawn = false;
  for (const DrawItem& item : items)
    if (drawItem(item, mapping)) ++stats_.itemsDrawn;
  // Leaves the renderer unclipped for whatever is drawn on it after the world.
  setClip(std::nullopt);
  // What was drawn piece by piece gets its tiles between the next frames.
  if (std::any_of(baked_.begin(), baked_.end(), [](const auto& e) { return e.second.missing.has_value(); }))
    world.service<IdleWork>().add(
        "baked tiles", [](Renderer& renderer, const ViewMapping&) { return renderer.paintMissingTile(); });
  // A baked layer keeps its tiles while it is drawn, frame after frame; tiles painted ahead wait.
  for (auto it = baked_.begin(); it != baked_.end();) {
    BakedLayer& layer = *it->second.layer;
    // Collected before the layer can be erased, and only from tiles painted in this frame: the
    // other painters empty the count themselves.
    stats_.bakedTilesPainted += layer.takePaintedTiles();
    if (!it->second.drawn && layer.keptTiles() == 0) {
      // erase returns the entry after the removed one, so this branch must not advance the
      // iterator too.
      it = baked_.erase(it);
      continue;
    }
    layer.endFrame();
    ++it;
  }

  // A screen left behind lets go of its labels and put-together panels with the new screen's first frame:
  // counted in frames, they would stay as long as the new screen stood still, which draws no frames.
  const bool newScreen = world.sceneLoads() != sceneLoadsDrawn_;
  sceneLoadsDrawn_ = world.sceneLoads();
  texts_->endFrame(newScreen);
  fonts_->endFrame();
  gradients_->endFrame(newScreen);
  slices_->endFrame(newScreen);
  textures_->sweep();
  stats_.glyphRasterisations = texts_->renderCalls();
  stats_.textureUploads = texts_->uploads() + textures_->uploads();
  // Read after endFrame, so that labels released by it are not counted.
  stats_.cachedLabels = static_cast<int>(texts_->size());
  stats_.keptSlices = slices_->size();
}

// Passes a clip on to SDL only when it differs from the last one. Code that changes SDL's clip by
// another way, as painting a tile does, must put clip_ back with a direct SDL call, since this
// method would see no change and do nothing.
void Renderer::setClip(const std::optional<SDL_Rect>& clip) {
  if (clip.has_value() == clip_.has_value() && (!clip || sameRect(*clip, *clip_))) return;
  clip_ = clip;
  SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
}

bool Renderer::drawItem(const DrawItem& item, const ViewMapping& mapping) {
  // An item faded out completely is skipped before its clip is set, and its particles are skipped
  // with it.
  if (!item.object || item.alpha <= 0) return false;
  if (item.clip) {
    const SDL_Rect clip = snapToPixels(mapping.toPixels(*item.clip));
    // Wholly masked away: an empty SDL clip rectangle would mean "no clipping".
    if (clip.w <= 0 || clip.h <= 0) return false;
    setClip(clip);
  } else {
    setClip(std::nullopt);
  }
  const Rect pixels = mapping.toPixels(item.rect);
  // The key of a baked layer takes nothing from the item's rotation or alpha, so only an upright,
  // fully opaque item may use tiles. While it turns or fades it is drawn piece by piece.
  const auto* batch = item.object->getComponent<SpriteBatch>();
  bool drew = batch && batch->bake && batch->isActiveAndEnabled() && item.rotation == 0 && item.alpha >= 1
                  ? drawBaked(item, mapping, pixels)
                  : drawGraphics(item, mapping, pixels);
  // Particles fly over the object's own graphics.
  if (auto* particles = item.object->getComponent<ParticleSystem>();
      particles && particles->isActiveAndEnabled())
    drew |= drawParticles(*particles, item, mapping);
  return drew;
}

// Draws the components in their stored order, so a later one covers an earlier one. Kinds not
// listed here are passed over; particles are among them, which keeps them out of the baked tiles,
// and drawItem adds them on top.
bool Renderer::drawGraphics(const DrawItem& item, const ViewMapping& mapping, const Rect& pixels,
                            bool evenInactive) {
  bool drew = false;
  for (const auto& component : item.object->components()) {
    if (!(evenInactive ? component->enabled() : component->isActiveAndEnabled())) continue;
    if (auto* image = dynamic_cast<const Image*>(component.get()))
      drew |= drawImage(*image, item, mapping, pixels);
    else if (auto* raw = dynamic_cast<const RawImage*>(component.get()))
      drew |= drawRawImage(*raw, item, pixels);
    else if (auto* text = dynamic_cast<const Text*>(component.get()))
      drew |= drawText(*text, item, mapping, pixels);
    else if (auto* batch = dynamic_cast<const SpriteBatch*>(component.get()))
      drew |= drawBatch(*batch, item, mapping);
  }
  return drew;
}

// Sizes are rounded for the key, so widths of 199.6 and 200.4 share the entry for 200. The
// returned reference survives later insertions, as std::map does not move its entries, but not the
// erasing of this entry.
Renderer::BakedEntry& Renderer::bakedEntry(std::uint64_t look, const Rect& pixels) {
  BakedEntry& entry = baked_[{look, std::lround(pixels.w), std::lround(pixels.h)}];
  if (!entry.layer) entry.layer = std::make_unique<BakedLayer>(renderer_);
  return entry;
}

// The returned function holds copies of the item and the mapping, so it can run after the caller's
// own are gone. It still needs this renderer and the item's object to be alive.
std::function<void(SDL_Point)> Renderer::tilePainter(const DrawItem& item, const ViewMapping& mapping,
                                                     bool evenInactive) {
  return [this, item, mapping, evenInactive](SDL_Point corner) {
    // A screen the size of a tile at the same scale, with the object's top-left corner at `corner`.
    const float ppu = mapping.pixelsPerUnit();
    // With the tile as its screen, drawBatch finds the tile's area as the visible one and skips
    // the pieces that lie outside it.
    ViewMapping tile = mapping;
    tile.screenWidth = tile.screenHeight = BakedLayer::kTileSize;
    tile.orthographicSize = BakedLayer::kTileSize / (2 * ppu);
    const float half = tile.orthographicSize;
    DrawItem moved = item;
    // The clip belongs to the object's place on the screen. Left in, it would cut holes into tiles
    // that are copied again when the object has moved.
    moved.clip.reset();
    // View y points up and a rectangle's y is its lower edge, hence the height taken off. With ppu
    // 2, half 64, a corner of (-256, 0) and a height of 300, the rectangle starts at x = -128 - 64
    // = -192 and y = 64 - 0 - 300 = -236.
    moved.rect.x = float(corner.x) / ppu - half;
    moved.rect.y = half - float(corner.y) / ppu - item.rect.h;
    drawGraphics(moved, tile, tile.toPixels(moved.rect), evenInactive);
  };
}

// Copies the object from its tiles, or draws it piece by piece and notes what is missing when too
// many tiles would have to be painted at once. Relies on drawItem having set the item's clip.
bool Renderer::drawBaked(const DrawItem& item, const ViewMapping& mapping, const Rect& pixels) {
  const std::uint64_t look = lookSignature(*item.object);
  BakedEntry& entry = bakedEntry(look, pixels);
  entry.drawn = true;
  SDL_Rect visible{0, 0, mapping.screenWidth, mapping.screenHeight};
  if (clip_) SDL_IntersectRect(&visible, &*clip_, &visible);
  if (entry.layer->lacksMoreThanARow(look, pixels, visible)) {
    // Everything is copied, since the draw list may be gone by the time paintMissingTile uses it.
    entry.missing = BakedEntry::Missing{Ref<GameObject>(item.object), item, mapping, visible, look};
    // Cut at the rectangle's edge, as the tiles are.
    const SDL_Rect own = snapToPixels(pixels);
    SDL_Rect cut;
    if (!SDL_IntersectRect(&visible, &own, &cut)) return false;
    // Kept by value, because setClip overwrites clip_. The outer clip has to be back before
    // drawItem draws the particles, which may fly beyond the object's rectangle.
    const std::optional<SDL_Rect> outer = clip_;
    setClip(cut);
    const bool drew = drawGraphics(item, mapping, pixels);
    setClip(outer);
    return drew;
  }
  // The few tiles still lacking are painted by the draw call below, so nothing is left for idle
  // time. The clip is then restored straight through SDL: clip_ itself has not changed, so setClip
  // would skip the call.
  entry.missing.reset();
  const bool drew = entry.layer->draw(look, pixels, visible, tilePainter(item, mapping, false));
  // Back on the screen: its clip again.
  SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
  return drew;
}

// Paints at most one tile a call. An entry whose object is gone or whose tiles are complete is
// struck off and the search goes on to the next, so false means that no entry has work left.
bool Renderer::paintMissingTile() {
  for (auto& [key, entry] : baked_) {
    if (!entry.missing) continue;
    BakedEntry::Missing& m = *entry.missing;
    // The object is tested first, so the painter never runs for one that no longer exists.
    const bool painted =
        m.object && entry.layer->paintMissing(m.look, m.mapping.toPixels(m.item.rect), m.visible,
                                              tilePainter(m.item, m.mapping, false));
    // Empties the count, so the next frame does not report this tile as its own.
    entry.layer->takePaintedTiles();
    SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
    if (painted) return true;
    entry.missing.reset();
  }
  return false;
}

// Builds the draw item that a later frame would have, upright and unclipped, and paints one tile
// of it. The key is made as in drawBaked, from the look and the size in pixels, which is how that
// frame finds the tiles.
bool Renderer::bakeAhead(GameObject& object, const Rect& rect, const ViewMapping& mapping) {
  const auto* batch = object.getComponent<SpriteBatch>();
  // Asks for enabled only, where drawItem asks for active too, because the object may still be
  // hidden.
  if (!renderer_ || !batch || !batch->bake || !batch->enabled()) return false;
  DrawItem item;
  item.object = &object;
  item.rect = rect;
  const Rect pixels = mapping.toPixels(rect);
  // Set here as well, because this can run before the first frame has been rendered.
  appearance_ = &object.world().service<Appearance>();
  const std::uint64_t look = lookSignature(object, true);
  const SDL_Rect screen{0, 0, mapping.screenWidth, mapping.screenHeight};
  BakedLayer& layer = *bakedEntry(look, pixels).layer;
  const bool painted = layer.paintAhead(look, pixels, screen, tilePainter(item, mapping, true));
  // Not part of any frame's count.
  layer.takePaintedTiles();
  SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
  return painted;
}

bool Renderer::drawImage(const Image& image, const DrawItem& item, const ViewMapping& mapping,
                         const Rect& pixels) {
  const Color color = faded(appearance_->shown(image.color, image.readsOn.get()), item.alpha);
  if (color.a <= 0) return false;
  // Canvas angles turn counter-clockwise, SDL's clockwise.
  const float angle = -item.rotation;
  const Vec2 pivot = centreOf(pixels);
  // A gradient material wins over the sprite, which is then not looked at. The image's own colour
  // multiplies all three stops, so its tint and the group's alpha still count.
  if (const Material* m = image.material.get(); paintsGradient(m)) {
    const Color top = appearance_->shown(m->getColor("_ColorA")),
                middle = appearance_->shown(m->getColor("_ColorB")),
                bottom = appearance_->shown(m->getColor("_ColorC"));
    // Upright, it is copied from a texture made once; turned, it is drawn in strips.
    if (angle != 0 || !gradients_->draw(pixels, top, middle, bottom, color))
      fillGradient(renderer_, pixels, top * color, middle * color, bottom * color, angle, pivot);
    return true;
  }
  // A missing sprite goes to drawSprite too, which fills the rectangle with the plain colour.
  const Sprite* sprite = image.sprite.get();
  if (!sprite || !sprite->texture || image.type != Image::Type::Sliced || !sprite->border.any())
    return drawSprite(sprite, color, image.preserveAspect, pixels, angle, pivot);
  SDL_Texture* texture = textures_->get(sprite->texture);
  if (!texture) return false;
  const SDL_Rect region = wholeRegion(*sprite);
  // Borders are in texture pixels; pixelsPerUnit turns them into canvas units, the mapping (and the
  // object's scale, so a popping panel scales as a whole) into screen pixels.
  const Vec2 scale = item.object->worldScale();
  // At 2 screen pixels a unit and a sprite of 4 texture pixels a unit, k is 0.5: a border of 20
  // texture pixels takes 10 on the screen at scale 1, and 5 at scale 0.5.
  const float k = mapping.pixelsPerUnit() / std::max(kTinyScale, sprite->pixelsPerUnit);
  const Rect source{float(region.x), float(region.y), float(region.w), float(region.h)};
  const std::vector<SlicePiece> pieces =
      nineSlice(source, sprite->border, pixels, {k * std::fabs(scale.x), k * std::fabs(scale.y)});
  // Only an upright image can come from the slice cache. Otherwise the pieces are copied one by
  // one, all turned about the same pivot so that they stay joined.
  if (angle == 0 && slices_->draw(sprite->texture, texture, pieces, color)) return true;
  tint(texture, color);
  for (const SlicePiece& piece : pieces) copy(renderer_, texture, piece.source, piece.target, angle, pivot);
  return true;
}

bool Renderer::drawSprite(const Sprite* sprite, Color color, bool preserveAspect, const Rect& pixels,
                          float angle, Vec2 pivot) {
  // No sprite means a filled rectangle, but a texture that the cache cannot deliver means nothing
  // is drawn.
  if (!sprite || !sprite->texture) {
    fillQuad(renderer_, pixels, color, angle, pivot);
    return true;
  }
  SDL_Texture* texture = textures_->get(sprite->texture);
  if (!texture) return false;
  tint(texture, color);
  const SDL_Rect region = wholeRegion(*sprite);
  const Rect target = preserveAspect ? fitAspect(pixels, float(region.w) / float(region.h)) : pixels;
  copy(renderer_, texture, region, snapToPixels(target), angle, pivot);
  return true;
}

bool Renderer::drawBatch(const SpriteBatch& batch, const DrawItem& item, const ViewMapping& mapping) {
  if (batch.pieces().empty()) return false;
  // What can show: the screen, inside the clip.
  const Vec2 half = mapping.visibleSize() * 0.5f;
  // The view is centred on the origin, so it reaches half its size to each side. Everything up to
  // the overlap test stays in view units.
  Rect seen{-half.x, -half.y, 2 * half.x, 2 * half.y};
  if (item.clip) {
    const Rect& c = *item.clip;
    const float x0 = std::max(seen.x, c.x), y0 = std::max(seen.y, c.y);
    const float x1 = std::min(seen.x + seen.w, c.x + c.w), y1 = std::min(seen.y + seen.h, c.y + c.h);
    if (x1 <= x0 || y1 <= y0) return false;
    seen = {x0, y0, x1 - x0, y1 - y0};
  }
  const Vec2 scale = item.object->worldScale();
  const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
  // The batch's origin is a fraction of the rectangle: 0.5 and 0.5 put it in the centre.
  const Vec2 origin{item.rect.x + item.rect.w * batch.origin.x, item.rect.y + item.rect.h * batch.origin.y};
  bool drew = false;
  for (const SpriteBatch::Piece& piece : batch.pieces()) {
    // Positions and sizes both grow with the object's scale: a piece centred at x = 10 with width
    // 4 and scale 2 covers 16 to 24 from the origin.
    const Rect view{origin.x + (piece.centre.x - piece.size.x / 2) * sx,
                    origin.y + (piece.centre.y - piece.size.y / 2) * sy, piece.size.x * sx,
                    piece.size.y * sy};
    if (!overlaps(view, seen)) continue;
    const Color color = faded(piece.color, item.alpha);
    if (color.a <= 0) continue;
    const Rect pixels = mapping.toPixels(view);
    drew |= drawSprite(piece.sprite.get(), color, piece.preserveAspect, pixels, 0, centreOf(pixels));
  }
  return drew;
}

bool Renderer::drawRawImage(const RawImage& image, const DrawItem& item, const Rect& pixels) {
  const Color color = faded(appearance_->shown(image.color), item.alpha);
  // An invisible image does not ask for its texture, which spares the upload.
  SDL_Texture* texture = color.a > 0 ? textures_->get(image.texture) : nullptr;
  if (!texture) return false;
  tint(texture, color);
  const SDL_Rect source{0, 0, image.texture->width(), image.texture->height()};
  copy(renderer_, texture, source, snapToPixels(pixels), -item.rotation, centreOf(pixels));
  return true;
}

bool Renderer::drawText(const Text& text, const DrawItem& item, const ViewMapping& mapping,
                        const Rect& pixels) {
  const Color color = faded(appearance_->shownText(text.color, text.readsOn.get()), item.alpha);
  if (text.text.empty() || color.a <= 0) return false;
  // Lay out at the unscaled size and scale the result, so a label in a popping panel is rasterised once.
  const Vec2 worldScale = item.object->worldScale();
  const float sx = std::fabs(worldScale.x), sy = std::fabs(worldScale.y);
  // The scale divides the rectangle on the next lines, so a label shrunk to almost nothing is
  // dropped here.
  if (sx < kTinyScale || sy < kTinyScale) return false;
  const float ppu = mapping.pixelsPerUnit();
  // A rectangle 300 pixels wide at scale 1.5 is laid out as 200, and the finished label is
  // multiplied by 1.5 again when placed.
  const float width = pixels.w / sx, height = pixels.h / sy;
  // The alignment counts through a grid of three columns and three rows: 5 gives column 2 and row
  // 1, which is right and halfway down.
  const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;

  TextRequest request;
  request.text = text.text;
  request.font = text.font;
  const float scale = appearance_->textScale();
  // The object's scale is left out on purpose of the request: it would ask for a new label at each
  // step of a scaling animation.
  request.pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize * scale * ppu)));
  request.minPixelSize = request.pixelSize;
  const bool fits = text.bestFit || scale > 1;
  if (fits) {
    // A label made larger for reading fits its rectangle's width, but never below its own size. Its line
    // box may grow past the rectangle's height by the same scale: the font's line leaves room above and
    // below the letters, which is where the larger letters go.
    const int smallest = text.bestFit ? text.minFontSize : text.fontSize;
    // With font size 20, a text scale of 1.5, ppu 1 and no best fit, the label may shrink from 30
    // pixels to 20 but no further. The upper bound also holds when the minimum font size exceeds
    // the wanted size.
    request.minPixelSize = std::clamp(static_cast<int>(std::lround(smallest * ppu)), 1, request.pixelSize);
    request.fitWidth = std::max(1, static_cast<int>(std::lround(width)));
    request.fitHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
  }
  request.style = text.fontStyle;
  request.wrapWidth = text.wrap ? std::max(1, static_cast<int>(std::lround(width))) : 0;
  request.lineSpacing = text.lineSpacing;
  request.horizontal = column;

  const TextCache::Entry* label = texts_->get(request);
  if (!label) return false;
  tint(label->texture, color);
  const float w = label->width * sx, h = label->height * sy;
  // A label wider than its rectangle is not cut here: centred, 140 pixels in a rectangle of 100 at
  // x = 10 start at x = -10.
  const float x = column == 0   ? pixels.x
                  : column == 2 ? pixels.x + pixels.w - w
                                : pixels.x + (pixels.w - w) / 2;
  const float y = row == 0 ? pixels.y : row == 2 ? pixels.y + pixels.h - h : pixels.y + (pixels.h - h) / 2;
  const float angle = -item.rotation;
  if (angle == 0 && sx == 1 && sy == 1) {
    // One texel a pixel, on whole pixels: the sharpest the glyphs can be.
    const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), label->width,
                       label->height};
    SDL_RenderCopy(renderer_, label->texture, nullptr, &dst);
  } else {
    const SDL_FRect dst{x, y, w, h};
    const Vec2 pivot = centreOf(pixels);
    // The label turns about the centre of its rectangle, not its own, so a label aligned to one
    // side swings with the object.
    const SDL_FPoint centre{pivot.x - x, pivot.y - y};
    SDL_RenderCopyExF(renderer_, label->texture, nullptr, &dst, angle, &centre, SDL_FLIP_NONE);
  }
  return true;
}

bool Renderer::drawParticles(const ParticleSystem& system, const DrawItem& item, const ViewMapping& mapping) {
  const auto& particles = system.particles();
  if (particles.empty()) return false;
  const Sprite* sprite = system.sprite.get();
  // Without a sprite or its texture, the particles become plain squares.
  SDL_Texture* texture = sprite && sprite->texture ? textures_->get(sprite->texture) : nullptr;
  const Vec2 origin = item.rect.center();
  for (const auto& p : particles) {
    const Color color = faded(system.colorOf(p), item.alpha);
    const float size = system.sizeOf(p);
    // Particle positions count from the centre of the object's rectangle and mark the middle of
    // the particle, hence the half size taken off.
    const Rect view{origin.x + p.position.x - size / 2, origin.y + p.position.y - size / 2, size, size};
    const Rect pixels = mapping.toPixels(view);
    if (texture) {
      tint(texture, color);
      const SDL_Rect source = wholeRegion(*sprite);
      const SDL_FRect dst{pixels.x, pixels.y, pixels.w, pixels.h};
      // With no centre given SDL turns about the middle of the target, which matches the pivot
      // passed to fillQuad below.
      SDL_RenderCopyExF(renderer_, texture, &source, &dst, -p.rotation, nullptr, SDL_FLIP_NONE);
    } else {
      fillQuad(renderer_, pixels, color, -p.rotation, centreOf(pixels));
    }
  }
  return true;
}

}  // namespace engine
