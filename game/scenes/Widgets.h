// The game's look in code: the shared sprites, colours and the few building blocks every scene is made of
// (labels, rounded buttons, modal panels), so that every screen has the same spacing, type and feel.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Animation;
struct AnimationClip;
class ArabicText;
class Button;
class GameObject;
class Image;
struct Sprite;
class World;
}  // namespace engine

namespace widgets {

// Attention animations (the play button's breath, the map's pin, the tutorial's hand) play this many
// cycles, then rest until the player's next input: a still screen costs nothing.
inline constexpr int kAttentionLoops = 3;

// The palette. Each key colour carries a white caption of 24 units at 3:1 or more, and each ink reads at
// 4.5:1 or more on the card and on the quiet key.
inline constexpr engine::Color kInk{0.13f, 0.15f, 0.26f, 1};
inline constexpr engine::Color kMutedInk{0.33f, 0.36f, 0.47f, 1};
inline constexpr engine::Color kCard{1, 1, 1, 1};
inline constexpr engine::Color kAccent{0.88f, 0.42f, 0.06f, 1};
inline constexpr engine::Color kPrimary{0.30f, 0.45f, 0.93f, 1};
inline constexpr engine::Color kGood{0.16f, 0.58f, 0.32f, 1};
// The third tile of the logo.
inline constexpr engine::Color kLogoPink{0.85f, 0.38f, 0.62f, 1};
// Green words on a light face, small ones too.
inline constexpr engine::Color kGoodText{0.08f, 0.45f, 0.22f, 1};
inline constexpr engine::Color kQuiet{0.86f, 0.88f, 0.94f, 1};
inline constexpr engine::Color kCoin{1.0f, 0.80f, 0.20f, 1};
inline constexpr engine::Color kDim{0.05f, 0.06f, 0.12f, 0.62f};
// Behind a white caption that stands on the background.
inline constexpr engine::Color kCaptionPill{0.10f, 0.12f, 0.24f, 0.55f};
// Under a board's cells: deep, so that the slate empty cells, the frame's green and red (white letters on
// all three) and the light chosen cells each stand out from it (3:1); in high contrast it goes black and
// they go light under dark letters (4.5:1).
inline constexpr engine::Color kDeepBoard{0.04f, 0.045f, 0.10f, 1};
// A connect-letters cell whose letter a hint revealed, under dark letters.
inline constexpr engine::Color kRevealedCell{1.0f, 0.78f, 0.38f, 1};
// The tray under a puzzle's letter keys, white keys on it.
inline constexpr engine::Color kKeyTray{0.23f, 0.25f, 0.45f, 1};
// The line and discs of a path traced over a grid's tiles, and of one refused: deep enough for the discs'
// white letters (4.5:1).
inline constexpr engine::Color kTraceLine{0.20f, 0.38f, 0.85f, 1};
inline constexpr engine::Color kTraceLineRefused{0.80f, 0.16f, 0.16f, 1};
// The word being traced above a grid or a wheel, its white letters, and the pill of a refused word: dark on
// the light background; in high contrast, where the background goes deep, light pills under dark letters.
inline constexpr engine::Color kTracePill{0.16f, 0.18f, 0.36f, 1};
inline constexpr engine::Color kTracePillRefused{0.45f, 0.04f, 0.06f, 1};
inline constexpr engine::Color kTracePillBonus{0.32f, 0.21f, 0.0f, 1};
inline constexpr engine::Color kOnTracePill{0.99f, 0.99f, 1.0f, 1};

// The type. Titles and captions wrap at their box; body text is broken by hand ('\n'), line by line.
inline constexpr engine::TextStyle kTitleText{
    .fontSize = 34, .fontStyle = engine::FontStyle::Bold, .color = kInk};
inline constexpr engine::TextStyle kBodyText{.fontSize = 24, .color = kMutedInk, .wrap = false};
// On a key; the key picks the colour (see button).
inline constexpr engine::TextStyle kCaptionText{.fontSize = 28, .fontStyle = engine::FontStyle::Bold};
// White over the themed background.
inline constexpr engine::TextStyle kBannerText{.fontSize = 28, .fontStyle = engine::FontStyle::Bold};
// A letter on a tile or a key.
inline constexpr engine::TextStyle kLetterText{
    .fontSize = 40, .fontStyle = engine::FontStyle::Bold, .color = kInk, .wrap = false};

// Flat rounded card, raised key (with a darker lip), and a round dot.
std::shared_ptr<const engine::Sprite> panelSprite();
std::shared_ptr<const engine::Sprite> keySprite();
std::shared_ptr<const engine::Sprite> dotSprite();
// A soft white glow, bright in the middle and fading to nothing at its rim.
std::shared_ptr<const engine::Sprite> glowSprite();

engine::GameObject& node(engine::World& world, const std::string& name, engine::GameObject* parent,
                         engine::Vec2 position = {}, engine::Vec2 size = {100, 100});
// Fills the parent.
engine::GameObject& fill(engine::World& world, const std::string& name, engine::GameObject* parent);
engine::Image& image(engine::GameObject& object, std::shared_ptr<const engine::Sprite> sprite,
                     engine::Color color, bool sliced = true);
// A picture of the shared emoji folder by its code point(s), e.g. "1f4a1" (assets/emoji/).
std::shared_ptr<const engine::Sprite> emoji(engine::World& world, const char* codePoints);
// A picture that keeps its shape and lets presses through to what is under it.
engine::Image& picture(engine::GameObject& object, std::shared_ptr<const engine::Sprite> sprite);
// Adds a clip to the object's Animation (added when missing).
engine::Animation& addClip(engine::GameObject& object, engine::AnimationClip clip,
                           bool playAutomatically = false);
engine::ArabicText& label(engine::World& world, const std::string& name, engine::GameObject& parent,
                          engine::Vec2 position, engine::Vec2 size, const std::string& text,
                          const engine::TextStyle& style);
// The same with the style's size, colour and weight spelled out.
engine::ArabicText& label(engine::World& world, const std::string& name, engine::GameObject& parent,
                          engine::Vec2 position, engine::Vec2 size, const std::string& text, int fontSize,
                          engine::Color color, engine::FontStyle style = engine::FontStyle::Normal);
// The smallest side a touch target may have, in canvas units: 44 of the real screen's points (the camera
// shows the design's whole 896 units of height, so a small phone gives each unit fewer points), and never
// less than 44 units.
inline constexpr float kSmallestTarget = 44;
float minTarget(engine::World& world);
// The size grown, each way, to at least minTarget.
engine::Vec2 reachable(engine::World& world, engine::Vec2 size);

// Relative luminance (0 black .. 1 white), the measure contrast is taken in.
float relativeLuminance(engine::Color c);
// White where it reads on a key of that colour at that size (3:1 from 24 units, else 4.5:1), else the ink.
engine::Color captionInkOn(engine::Color key, int fontSize);
// A raised, rounded button with an Arabic caption.
engine::Button& button(engine::World& world, const std::string& name, engine::GameObject& parent,
                       engine::Vec2 position, engine::Vec2 size, const std::string& caption,
                       engine::Color color, std::function<void()> onClick, int fontSize = 28);
// A full-screen dimmer (it takes the presses meant for what is behind it) with a centred card holding a
// title and a message. Returns the panel (inactive); the card is its child "card" for the buttons.
engine::GameObject& modal(engine::World& world, const std::string& name, engine::GameObject& parent,
                          const std::string& title, const std::string& message,
                          engine::Vec2 cardSize = {360, 300});
engine::GameObject& cardOf(engine::GameObject& modalPanel);
// Moves `lower` down until it stands `gap` units clear of `upper` (two keys on a card, grown for a thumb
// on a small phone), and grows the card downward as much, its top and everything else on it staying put.
// Nothing when they are clear already.
void keepApart(engine::GameObject& card, engine::GameObject& upper, engine::GameObject& lower, float gap = 8);
// A round, raised icon button (a picture on a disc) with a short caption under it, for the secondary
// actions of a screen.
engine::Button& roundButton(engine::World& world, const std::string& name, engine::GameObject& parent,
                            engine::Vec2 position, float diameter, std::shared_ptr<const engine::Sprite> icon,
                            const std::string& caption, std::function<void()> onClick,
                            engine::Color disc = kCard, engine::Color captionColor = engine::Color::white());

}  // namespace widgets
