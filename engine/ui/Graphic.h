// Graphic: the base of everything drawn on a canvas (Image, RawImage, Text). It carries the colour, an
// optional material, and whether the pointer's hit test can land on it. While enabled on an active
// object it is listed in its world's EnabledGraphics, where the hit test finds it.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Material.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::white();
  // Whether a press can land on this graphic; text is see-through by default so that a button's label
  // does not swallow the button's press.
  bool raycastTarget = true;
  // A material with "_ColorA", "_ColorB" and "_ColorC" paints a soft three-colour gradient instead.
  std::shared_ptr<Material> material;
  // The face this graphic is drawn on (a tile's letter, the mark in its corner). In high contrast it is
  // drawn in whichever of the dark and the light ink stands out more from the face as shown, since the
  // palette may turn a deep face light; none: its own colour, swapped as any other.
  Ref<Graphic> readsOn;

 protected:
  void onEnable() final;
  void onDisable() final;

 private:
  friend class EnabledGraphics;
  static constexpr size_t kNoSlot = size_t(-1);
  // Its place in EnabledGraphics while it is listed there.
  size_t slot_ = kNoSlot;
};

}  // namespace engine
