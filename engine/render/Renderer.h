// Renderer: draws a world's draw list with SDL_Renderer — images (tinted, sliced, aspect-kept, or the
// three-colour gradient of a material), raw images, sprite batches, text through SDL2_ttf with the bundled
// font chain, particles — honouring clip rectangles, group alpha and rotation. Labels and textures are
// cached, so an unchanged frame rasterises no glyph and uploads no texture.
//
// It does not own the SDL_Renderer and never presents; destroy it before the SDL_Renderer.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/DrawList.h"

namespace engine {

class BakedLayer;
class FontChain;
class TextCache;
class TextureCache;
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
  // A label that goes undrawn this many frames in a row has its texture released (120 by default).
  void setTextEvictionFrames(int frames);
  SDL_Renderer* sdlRenderer() const { return renderer_; }

 private:
  bool drawItem(const DrawItem& item, const ViewMapping& mapping);
  // The object's own graphics and sprite batch, in draw order.
  bool drawGraphics(const DrawItem& item, const ViewMapping& mapping, const Rect& pixels);
  // The same from the batch's baked tiles.
  bool drawBaked(const SpriteBatch& batch, const DrawItem& item, const ViewMapping& mapping, const Rect& pixels);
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
  // Baked batches drawn in this frame, and those of the frame before until they are drawn again.
  std::map<const SpriteBatch*, std::unique_ptr<BakedLayer>> baked_, bakedLastFrame_;
  RenderStats stats_;
  std::optional<SDL_Rect> clip_;
  bool reportedNoRenderer_ = false;
};

}  // namespace engine
