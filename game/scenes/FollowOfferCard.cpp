/*
 * Builds the follow offer as one card laid out from right to left: picture, caption, button. The
 * picture and button are placed from the card's edges, and the caption takes the width left
 * between them. The card carries its own FollowOffer component, and a click goes to whichever
 * Manger_base is the instance at that moment.
 */
#include "game/scenes/FollowOfferCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ArabicText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Script_main/FollowOffer.h"
#include "game/Script_main/Manger_base.h"
#include "game/scenes/Widgets.h"

using namespace engine;
using namespace widgets;

namespace {

constexpr Vec2 kButtonSize{112, 56};
constexpr float kIconSide = 52;
constexpr float kMargin = 16;

}  // namespace

GameObject& buildFollowOffer(World& world, const std::string& name, GameObject& parent, Vec2 position) {
  GameObject& card = node(world, name, &parent, position, kFollowOfferSize);
  image(card, panelSprite(), kCard);
  card.addComponent<FollowOffer>();
  const float half = kFollowOfferSize.x / 2;

  // Right to left: the profile's picture, what the reward is, then the button.
  const float iconX = half - kMargin - kIconSide / 2;
  pictureOf(node(world, "icon", &card, {iconX, 0}, {kIconSide, kIconSide}), "emoji/1f4f7");
  const float buttonX = -half + kMargin + kButtonSize.x / 2;
  button(world, "btn_follow", card, {buttonX, 0}, kButtonSize, "تابع", kAccent, [] {
    if (Manger_base::instance) Manger_base::instance->follow();
  }, 24);
  // With the 372-wide card, the icon's centre is 144 and the button's -114, so the caption runs
  // from -50 to 110: 160 wide, centred on 30.
  const float captionLeft = buttonX + kButtonSize.x / 2 + 8, captionRight = iconX - kIconSide / 2 - 8;
  label(world, "text", card, {(captionLeft + captionRight) / 2, 0},
        {captionRight - captionLeft, kFollowOfferSize.y - 12}, "تابعنا واحصل على 50 عملة",
        kTitleText.withSize(22).withBestFit(18));
  return card;
}
