// Renderer: draws a world's draw list with SDL_Renderer — images (tinted, sliced, aspect-kept, or the
// three-colour gradient of a material), raw images, sprite batches, text through SDL2_ttf with the bundled
// font chain, particles — honouring clip rectangles, group alpha and rotation. Labels and textures are
// cached, so an unchanged frame rasterises no glyph and uploads no texture; baked sprite batches are
// copied from tiles, which can be painted ahead of the frame that first shows them (bakeAhead).
//
// It does not own the SDL_Renderer and never presents; destroy it before the SDL_Renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/DrawList.h"

namespace engine {

class Appearance;
class BakedLayer;
class FontChain;
class GradientCache;
class SliceCache;
class TextCache;
class TextureCache;
class GameObject;
class World;
class Image;
class RawImage;
class Text;
class ParticleSystem;
class SpriteBatch;
struct Sprite;

// Counters of the last render() call.
struct RenderStats {
  // TTF render calls (one per run of glyphs of one font).
  int glyphRasterisations = 0;
  // Draw-list items that put at least one graphic on the screen.
  int itemsDrawn = 0;
  // Textures created from engine textures or rasterised labels.
  int textureUploads = 0;
  // Labels held by the text cache after the frame.
  int cachedLabels = 0;
  // Sliced images held put together after the frame.
  int keptSlices = 0;
  // Tiles of baked sprite batches painted in the frame.
  int bakedTilesPainted = 0;
};

class Renderer {
 public:
  // fontsDir holds the bundled fonts (assets/fonts); a Text's own font is looked up there too.
  Renderer(SDL_Renderer* renderer, std::string fontsDir);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears with the main camera's background colour (black without a camera) and draws the world.
  void render(World& world, const ViewMapping& mapping);
  // The same with the world's draw list already built (buildDrawList) for this frame.
  void render(World& world, const ViewMapping& mapping, const std::vector<DrawItem>& items);
  RenderStats stats() const { return stats_; }
  // Paints ahead one missing tile of a baked sprite batch's object as it will show at `rect` (view
  // units), so that the frame that first draws it copies tiles only; tiles painted so are kept across
  // frames that do not draw the object. The object may be inactive: its enabled graphics count. Touches
  // nothing on the screen. False when nothing is left to paint.
  bool bakeAhead(GameObject& object, const Rect& rect, const ViewMapping& mapping);
  // A baked batch whose tiles were missing by more than a row (its first view, a jump) is drawn piece
  // by piece in that frame, which costs less than painting a screenful of tiles; its tiles are then
  // painted one at a time between frames (render() queues this as idle work). Paints one such tile;
  // false when none is left.
  bool paintMissingTile();
  // A label that goes undrawn this many frames in a row has its texture released (120 by default).
  void setTextEvictionFrames(int frames);
  SDL_Renderer* sdlRenderer() const { return renderer_; }

 private:
  bool drawItem(const DrawItem& item, const ViewMapping& mapping);
  // The object's own graphics and sprite batch, in draw order.
  // evenInactive: the enabled graphics of an inactive object too (painting ahead).
  bool drawGraphics(const DrawItem& item, const ViewMapping& mapping, const Rect& pixels,
                    bool evenInactive = false);
  // The same from the batch's baked tiles.
  bool drawBaked(const DrawItem& item, const ViewMapping& mapping, const Rect& pixels);
  // Paints the item into a tile of its baked layer.
  std::function<void(SDL_Point)> tilePainter(const DrawItem& item, const ViewMapping& mapping,
                                             bool evenInactive);
  bool drawImage(const Image& image, const DrawItem& item, const ViewMapping& mapping, const Rect& pixels);
  // A sprite stretched over the pixels, or fitted inside them; a plain rectangle when there is none.
  bool drawSprite(const Sprite* sprite, Color color, bool preserveAspect, const Rect& pixels, float angle,
                  Vec2 pivot);
  bool drawBatch(const SpriteBatch& batch, const DrawItem& item, const ViewMapping& mapping);
  bool drawRawImage(const RawImage& image, const DrawItem& item, const Rect& pixels);
  bool drawText(const Text& text, const DrawItem& item, const ViewMapping& mapping, const Rect& pixels);
  bool drawParticles(const ParticleSystem& particles, const DrawItem& item, const ViewMapping& mapping);
  void setClip(const std::optional<SDL_Rect>& clip);

  SDL_Renderer* renderer_;
  std::unique_ptr<FontChain> fonts_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<GradientCache> gradients_;
  std::unique_ptr<SliceCache> slices_;
  // Baked layers by look and size in pixels: any object that shows the same look at the same size
  // copies the same tiles. A layer goes when a frame does not draw it, unless it holds tiles painted
  // ahead.
  struct BakedEntry {
    std::unique_ptr<BakedLayer> layer;
    bool drawn = false;
    // Drawn piece by piece in the last frame: what painting its missing tiles needs.
    struct Missing {
      Ref<GameObject> object;
      DrawItem item;
      ViewMapping mapping;
      SDL_Rect visible;
      std::uint64_t look;
    };
    std::optional<Missing> missing;
  };
  std::map<std::tuple<std::uint64_t, long, long>, BakedEntry> baked_;
  // The entry of a look at a size in pixels, with a layer made when there is none.
  BakedEntry& bakedEntry(std::uint64_t look, const Rect& pixels);
  RenderStats stats_;
  // The world's reading choices for the frame being drawn.
  const Appearance* appearance_ = nullptr;
  std::optional<SDL_Rect> clip_;
  bool reportedNoRenderer_ = false;
  // The world's scene count at the last frame drawn, to tell a new screen's first frame.
  int sceneLoadsDrawn_ = -1;
};

}  // namespace engine
