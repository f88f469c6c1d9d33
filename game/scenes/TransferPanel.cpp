/*
 * Builds the object that carries CloudSync, its transfer and revoked panels, and the settings
 * card's button that opens the first. The component is added before its panels exist and gets them
 * through Refs once they are built. After that the panels are closed by their own buttons, while
 * opening the transfer panel goes through CloudSync::openTransfer.
 */
#include "game/scenes/TransferPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/Script_main/CloudSync.h"
#include "game/Script_main/SoundsManger.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

// Over the frame's panels (the settings panel opens it), under the wallet's.
constexpr int kTransferCanvasOrder = 12;
// As the gift-code panel says a refusal; a success in a green that reads on the white card.
constexpr Color kRefusal{0.84f, 0.26f, 0.30f, 1};
constexpr Color kGoodInk{0.16f, 0.52f, 0.30f, 1};

// Hides the panel instead of destroying it, so the Refs held by CloudSync stay good for the next
// opening. The listener keeps a Ref, tested at each press, not a bare reference to the panel.
void closeOnClick(Button& button, GameObject& panel) {
  button.onClick.addListener([ref = Ref<GameObject>(&panel)] {
    if (ref) ref->setActive(false);
  });
}

}  // namespace

void buildCloudSync(World& world, GameObject& settingsCard, Vec2 buttonPosition) {
  // With no parent it stands outside the settings card, so hiding that card does not hide these
  // panels.
  GameObject& root = fill(world, "CloudSync", nullptr);
  root.addComponent<Canvas>().sortingOrder = kTransferCanvasOrder;
  auto& sync = root.addComponent<CloudSync>();
  Ref<CloudSync> ref(&sync);

  GameObject& panel = modal(world, "panel_transfer", root, "نقل التقدم",
                            "لمتابعة اللعب على جهاز آخر اكتب فيه\nهذا الرمز خلال 24 ساعة", {380, 560});
  GameObject& card = cardOf(panel);
  GameObject& codeBox = node(world, "code", &card, {0, 70}, {300, 72});
  image(codeBox, panelSprite(), kQuiet);
  GameObject& codeText = node(world, "txt_code", &codeBox, {}, {280, 64});
  auto& code = codeText.addComponent<Text>();
  code.setStyle(kLetterText.withSize(36));

  label(world, "join", card, {0, -6}, {340, 40}, "أو اكتب هنا رمز جهازك الآخر", kBodyText.withSize(22));
  GameObject& field = node(world, "input_transfer", &card, {0, -66}, {300, 64});
  image(field, panelSprite(), kQuiet);
  auto& input = field.addComponent<InputField>();
  auto& typed = label(world, "Text", field, {}, {276, 56}, "", kLetterText.withSize(30));
  auto& hint = label(world, "Placeholder", field, {}, {276, 56}, "_ _ _ _ _ _ _ _",
                     TextStyle{.fontSize = 26, .color = kMutedInk});
  // The field is given both labels' Text: one for what is typed, one for the hint.
  input.textComponent = Ref<Text>(&typed.label());
  input.placeholder = Ref<Text>(&hint.label());
  // Room for the space or dashes a player may type between the halves.
  input.characterLimit = 12;

  auto& status = label(world, "txt_transfer_status", card, {0, -136}, {350, 64}, "",
                       TextStyle{.fontSize = 21, .color = kMutedInk});
  // The key is built without an action because closeOnClick adds it, needing both the finished
  // button and its panel.
  closeOnClick(button(world, "btn_close", card, {0, -224}, {160, 48}, "إغلاق", kQuiet, nullptr, 24), panel);

  GameObject& revoked = modal(world, "panel_revoked", root, "المزامنة متوقفة",
                              "أُوقف حساب هذا الجهاز على الخدمة،\nوتقدّمك باقٍ عليه كما هو", {360, 320});
  closeOnClick(button(world, "btn_ok", cardOf(revoked), {0, -100}, {180, 64}, "حسناً", kPrimary, nullptr),
               revoked);

  // Everything CloudSync shows or reads is handed over here; a widget added to the panels for its
  // use needs its own Ref in this list.
  sync.panel_transfer = Ref<GameObject>(&panel);
  sync.txt_code = Ref<Text>(&code);
  sync.txt_transfer_status = Ref<ArabicText>(&status);
  sync.status_ink = kMutedInk;
  sync.good_ink = kGoodInk;
  sync.refusal_ink = kRefusal;
  sync.input_transfer = Ref<InputField>(&input);
  sync.panel_revoked = Ref<GameObject>(&revoked);

  // This button sits on the settings card, outside the CloudSync object, so it reaches the
  // component through a tested Ref.
  button(
      world, "btn_transfer", settingsCard, buttonPosition, {300, 64}, "نقل التقدم", kPrimary,
      [ref] {
        if (SoundsManger::instance) SoundsManger::instance->clickBtn();
        if (ref) ref->openTransfer();
      },
      24);
}
