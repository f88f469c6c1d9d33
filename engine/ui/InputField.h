// InputField: a one-line text entry (the gift-code box). It shows its text, or the placeholder while
// empty, through a child Text; typing and pasting reach it while it has the focus.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Text;

class InputField : public Component {
 public:
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  // In characters (code points); 0: no limit.
  int characterLimit = 0;
  bool interactable = true;
  // Called with the new text after every change, typed or set by code.
  Event<const std::string&> onValueChanged;

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit; invalid UTF-8 dropped) and calls onValueChanged when it changed.
  void setText(std::string text);
  // Typed or pasted text at the end; line breaks become nothing (a one-line field).
  void insert(const std::string& typed);
  // Removes the last character (backspace).
  void deleteBackward();

  bool focused() const { return focused_; }
  void setFocused(bool focused);

 protected:
  void start() override { refresh(); }
  void onDisable() override;

 private:
  void refresh();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
