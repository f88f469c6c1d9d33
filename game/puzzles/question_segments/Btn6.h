// Btn6: one segment button of the question segments. A tap puts it in or out of the selection; a
// segment used in a solved answer leaves the board for good.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class ArabicText;
class Image;
class Text;
}  // namespace engine

class Manger6;

class Btn6 : public engine::Component {
 public:
  bool isBtnClicked = false;
  engine::Ref<Manger6> manger;
  // Index of the segment in the record's "chars".
  int id = 0;
  // The segment as the record writes it; it drives `text`, the form on the screen.
  engine::Ref<engine::ArabicText> artext;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> background;
  // A copy of the key that fades away where the key stood when its segment is used; may be null.
  engine::Ref<engine::Animation> fade_off;

  // Bound to the button's press: in or out of the selection.
  void click();

  // Shows the segment and makes the key as wide as its text (an empty segment takes no room).
  void setSegment(int segment, const std::string& segmentText);
  // The segment leaves the board: no press, no background, no text; `fade` plays the fade-off.
  void leaveBoard(bool fade);
  // Used in an answer, or an empty place: there is no key to press.
  bool isGone() const;

 protected:
  void start() override;
};
