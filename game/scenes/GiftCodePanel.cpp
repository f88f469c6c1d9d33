/*
 * Builds the gift-code card and the waiting cover under the wallet's root, and puts the CoinsCode
 * that drives them on the root itself. The builder hands that component references to the panel,
 * both notices, the field and the cover, then makes the opener reset the notices and show the
 * panel. Button handlers hold checked references, since they run long after this function has
 * returned.
 */
#include "game/scenes/GiftCodePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/CoinsCode.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

constexpr Color kRefusal{0.84f, 0.26f, 0.30f, 1};

// Wraps a call on the CoinsCode as a click handler. The reference is captured by value and tested
// at each click, so a click after the component is gone does nothing.
template <class F>
std::function<void()> onCode(Ref<CoinsCode> code, F call) {
  return [code, call] {
    if (code) call(*code);
  };
}

}  // namespace

CoinsCode& buildGiftCodePanel(World& world, GameObject& walletRoot, Button& opener) {
  auto& code = walletRoot.addComponent<CoinsCode>();
  Ref<CoinsCode> ref(&code);

  GameObject& panel = modal(world, "coins_code_panel", walletRoot, "رمز الهدية",
                            "اكتب رمز الهدية\nالمكوّن من خمسة أحرف", {380, 520});
  GameObject& card = cardOf(panel);

  GameObject& field = node(world, "inputField", &card, {0, 30}, {280, 64});
  image(field, panelSprite(), kQuiet);
  auto& input = field.addComponent<InputField>();
  auto& typed = label(world, "Text", field, {}, {256, 56}, "", kLetterText.withSize(32));
  auto& hint = label(world, "Placeholder", field, {}, {256, 56}, "_ _ _ _ _", TextStyle{.fontSize = 28, .color = kMutedInk});
  // The field works on the plain Text inside each ArabicText, so it is given label() and not the
  // component itself.
  input.textComponent = Ref<Text>(&typed.label());
  input.placeholder = Ref<Text>(&hint.label());
  // One more than a code, so that a pasted longer text stays visible (and sends nothing).
  input.characterLimit = 12;

  // This notice and the connection one below share the same spot, so only one should be active at
  // a time. Both start hidden.
  GameObject& err = node(world, "err", &card, {0, -32}, {340, 40});
  label(world, "text", err, {}, {340, 40}, "الرمز غير صحيح أو مستعمل من قبل", TextStyle{.fontSize = 22, .color = kRefusal});
  err.setActive(false);
  GameObject& noConnection = node(world, "err_connection", &card, {0, -32}, {340, 40});
  label(world, "text", noConnection, {}, {340, 40}, "تعذّر الاتصال، تحقّق من الإنترنت وأعد المحاولة", TextStyle{.fontSize = 20, .color = kRefusal});
  noConnection.setActive(false);

  label(world, "follow", card, {0, -82}, {340, 36}, "تابعنا لتصلك رموز جديدة", TextStyle{.fontSize = 20, .color = kMutedInk});
  // Centres at 86 and -86 with a width of 160 leave a gap of 12 between the two buttons.
  button(world, "btn_instagram", card, {86, -136}, {160, 52}, "إنستغرام", kAccent,
         onCode(ref, [](CoinsCode& c) { c.goToInstagram(); }), 22);
  button(world, "btn_facebook", card, {-86, -136}, {160, 52}, "فيسبوك", kPrimary,
         onCode(ref, [](CoinsCode& c) { c.goToFacebook(); }), 22);
  button(world, "btn_close", card, {0, -206}, {160, 48}, "إغلاق", kQuiet, [panel = Ref<GameObject>(&panel)] {
    if (panel) panel->setActive(false);
  }, 24);

  GameObject& loading = modal(world, "panel_loading", walletRoot, "جارٍ التحقق…", "", {300, 160});

  code.coins_code_panel = Ref<GameObject>(&panel);
  code.err = Ref<GameObject>(&err);
  code.err_connection = Ref<GameObject>(&noConnection);
  code.inputField = Ref<InputField>(&input);
  code.panel_loading = Ref<GameObject>(&loading);

  // Hides both notices first, so that a refusal from an earlier try does not greet the player
  // again. The panel is activated before its field takes the focus. Text typed earlier is not
  // cleared here.
  opener.onClick.addListener([ref, field = Ref<InputField>(&input)] {
    if (!ref || !ref->coins_code_panel) return;
    if (ref->err) ref->err->setActive(false);
    if (ref->err_connection) ref->err_connection->setActive(false);
    ref->coins_code_panel->setActive(true);
    if (field) field->setFocused(true);
  });
  return code;
}
