// CardRows: the rows at the foot of a card (buttons one under the other) close up over the ones hidden, and
// the card's height follows the rows shown, so that a button shown only sometimes leaves no empty gap. The
// card stays centred where it was built; everything else on it stands above the rows and keeps its distance
// from the card's top edge.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class CardRows : public engine::Component {
 public:
  // Top to bottom. A null row is one this card has not got (on this platform).
  std::vector<engine::Ref<engine::GameObject>> rows;
  // On the card as built: the first row's top edge, the room between rows and under the last one.
  float top = 0;
  float spacing = 12;
  float bottomMargin = 32;

  // Places the rows and sizes the card now (also done after each frame's updates).
  void applyLayout();

 protected:
  void lateUpdate() override { applyLayout(); }

 private:
  struct Built {
    engine::Ref<engine::GameObject> object;
    float y = 0;
  };
  void measure();

  // The card's other children where they were built, and the card's built top edge.
  std::vector<Built> others_;
  float builtTop_ = 0;
  bool measured_ = false;
  // Which rows showed at the last layout: it is only redone when one comes or goes.
  std::vector<bool> laidOut_;
};
