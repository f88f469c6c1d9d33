/*
 * Puts a texture into the view, activates its own object and plays the card's clip; closing
 * deactivates the object, whose active flag is the sole record of being open.
 */
#include "game/puzzles/four_pictures/PictureZoom.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/RawImage.h"
#include "game/Script_main/SoundsManger.h"
#include "game/puzzles/PuzzleController.h"

void PictureZoom::open(std::shared_ptr<const engine::Texture> texture) {
  if (!texture || !picture) return;
  picture->texture = std::move(texture);
  gameObject().setActive(true);
  if (card) card->play("show");
  puzzle::withSounds([](SoundsManger& s) { s.clickSquare(); });
}

void PictureZoom::close() {
  // A repeated close stays silent.
  if (!isOpen()) return;
  gameObject().setActive(false);
  puzzle::withSounds([](SoundsManger& s) { s.clickSquare(); });
}

bool PictureZoom::isOpen() const {
  return gameObject().activeSelf();
}
