// The pointer: which object a press lands on, clicks, tracing across tiles, drags, the back key, SDL's
// touch events, typing into the focused field, and objects that die under a held pointer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PointerTestUtil.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

// Writes "down:name", "enter:name", "up:name" and the drag calls it hears.
struct Recorder : Component, PointerDownHandler, PointerEnterHandler, PointerUpHandler {
  // Points at a list owned by the test. Several recorders can share one list, which makes the
  // order of calls across different objects visible.
  Names* log;
  explicit Recorder(Names* l) : log(l) {}
  // Asks the object at the moment of the call, so the recorder must be attached to one by then.
  std::string name() const { return gameObject().name(); }
  void onPointerDown(const PointerEvent&) override { log->push_back("down:" + name()); }
  void onPointerEnter(const PointerEvent&) override { log->push_back("enter:" + name()); }
  void onPointerUp(const PointerEvent&) override { log->push_back("up:" + name()); }
};

// Logs the drag calls without a name, so it suits tests with a single drag target.
struct DragRecorder : Component, DragHandler {
  Names* log;
  // Running sum of the deltas, for checking that no movement is lost or counted twice.
  Vec2 dragged{};
  explicit DragRecorder(Names* l) : log(l) {}
  void onBeginDrag(const PointerEvent&) override { log->push_back("begin"); }
  // Adds one entry per call, so the number of "drag" entries tells how many moves were delivered.
  void onDrag(const PointerEvent& e) override {
    log->push_back("drag");
    dragged = dragged + e.delta;
  }
  void onEndDrag(const PointerEvent&) override { log->push_back("end"); }
};

// The inherited PointerWorld gives each test its own world, canvas and input. Tests that loop over
// cases build a further PointerWorld per case, so objects and pointer state do not carry over.
struct Pointer : testing::Test, test::PointerWorld {
  // Adds a button to an existing object and counts its clicks. The listener keeps the pointer, so
  // the counter must live as long as clicks can arrive.
  Button& button(GameObject& o, int* clicks) {
    auto& b = o.addComponent<Button>();
    b.onClick.addListener([clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(Pointer, ClickNeedsPressAndReleaseOnTheSameButton) {
  int a = 0, b = 0;
  button(box("a", {-100, 0}, {80, 80}), &a);
  button(box("b", {100, 0}, {80, 80}), &b);
  tap({-100, 0});
  EXPECT_EQ(a, 1);

  // Pressed on a and released on b: neither may count a click, so the sum stays at the 1 from the
  // tap above.
  press({-100, 0});
  moveTo({100, 0});
  input.release();
  world.advanceFrames(1);
  EXPECT_EQ(a + b, 1) << "released on another button";

  // Leaving and coming back before the release still clicks.
  press({-100, 0});
  moveTo({100, 0});
  // Not the point of the press, but still inside a, which reaches from -140 to -60 across and from
  // -40 to 40 upwards. The release has to be on the button, not on the same spot.
  moveTo({-90, 10});
  input.release();
  world.advanceFrames(1);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 0);
}

// Each case switches the button off in another way, and a second button underneath shows whether
// the press was swallowed or fell through.
TEST_F(Pointer, ButtonsThatCannotBeClickedGetNoClick) {
  struct Case {
    const char* name;
    // Gets the button's object, the button and the group above it, and changes just the one its
    // case is about.
    std::function<void(GameObject& buttonObject, Button&, GameObject& group)> setup;
  };
  const Case cases[] = {
      {"not interactable", [](GameObject&, Button& b, GameObject&) { b.interactable = false; }},
      {"button disabled", [](GameObject&, Button& b, GameObject&) { b.setEnabled(false); }},
      {"object inactive", [](GameObject& o, Button&, GameObject&) { o.setActive(false); }},
      {"group not interactable",
       [](GameObject&, Button&, GameObject& g) { g.addComponent<CanvasGroup>().interactable = false; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::PointerWorld t;
    int under = 0, clicks = 0;
    // Covers the whole area of the tested button and is created before it, so it can receive the
    // press only when the upper one lets it through.
    t.box("under", {0, 0}, {200, 200}).addComponent<Button>().onClick.addListener([&] { ++under; });
    auto& group = t.world.createObject("group", &t.canvas);
    group.rect().stretch();
    auto& o = t.box("btn", {0, 0}, {80, 80}, &group);
    auto& b = o.addComponent<Button>();
    b.onClick.addListener([&] { ++clicks; });
    // Runs before the frame and the tap, so the button is already switched off when the press
    // comes.
    c.setup(o, b, group);
    t.world.advanceFrames(1);
    t.tap({0, 0});
    EXPECT_EQ(clicks, 0);
    // An inactive button is not there at all; the others still take the press.
    EXPECT_EQ(under, std::string(c.name) == "object inactive" ? 1 : 0);
  }
}

// Each case builds a small scene around the origin and names the object that must be hit there.
// The expected name comes from the same lambda as the scene, which keeps the two together.
TEST_F(Pointer, TheTopmostTargetTakesThePress) {
  struct Case {
    const char* name;
    // Builds the scene and returns the name the press at the origin must land on ("" for none).
    std::function<std::string(test::PointerWorld&)> build;
  };
  const Case cases[] = {
      {"later sibling is drawn on top",
       [](test::PointerWorld& t) {
         // The second box is shifted by 10 yet still covers the origin, so both are candidates and
         // only the order decides.
         t.box("first", {0, 0}, {100, 100});
         t.box("second", {10, 10}, {100, 100});
         return "second";
       }},
      {"higher sorting order wins over tree order",
       [](test::PointerWorld& t) {
         // The canvas with the higher order is created first; going by creation order alone would
         // wrongly pick "onLow".
         auto& high = t.makeCanvas("high", 5);
         auto& low = t.makeCanvas("low", 1);
         t.box("onHigh", {0, 0}, {100, 100}, &high);
         t.box("onLow", {0, 0}, {100, 100}, &low);
         return "onHigh";
       }},
      {"canvas over the plane",
       [](test::PointerWorld& t) {
         // The canvas box exists before the plane, so this case fails if the later object simply
         // wins.
         t.box("onCanvas", {0, 0}, {100, 100});
         auto& plane = t.world.createObject("plane");
         plane.rect().setSize({100, 100});
         plane.addComponent<Image>();
         return "onCanvas";
       }},
      {"see-through graphic lets the press through",
       [](test::PointerWorld& t) {
         t.box("below", {0, 0}, {100, 100});
         t.box("glass", {0, 0}, {100, 100}).getComponent<Image>()->raycastTarget = false;
         auto& label = t.world.createObject("label", &t.canvas);
         label.rect().setSize({100, 100});
         label.addComponent<Text>();  // text is see-through by default
         return "below";
       }},
      {"disabled graphic lets the press through",
       [](test::PointerWorld& t) {
         t.box("below", {0, 0}, {100, 100});
         t.box("off", {0, 0}, {100, 100}).getComponent<Image>()->setEnabled(false);
         return "below";
       }},
      {"group that does not block lets the press through",
       [](test::PointerWorld& t) {
         // The setting on the group also holds for what is inside it: "ghostChild" is a plain box
         // at the origin and must not be hit either.
         t.box("below", {0, 0}, {100, 100});
         auto& ghost = t.box("ghost", {0, 0}, {100, 100});
         ghost.addComponent<CanvasGroup>().blocksRaycasts = false;
         t.box("ghostChild", {0, 0}, {50, 50}, &ghost);
         return "below";
       }},
      {"clipped part of a child is not there",
       [](test::PointerWorld& t) {
         t.box("below", {0, 0}, {100, 100});
         // The mask spans -150 to -50 across. Its child is centred on the origin and spans -60 to
         // 60, so only the strip from -60 to -50 is left to hit.
         auto& mask = t.box("mask", {-100, 0}, {100, 100});
         mask.addComponent<RectMask>();
         t.box("overflow", {100, 0}, {120, 40}, &mask);  // reaches the origin, outside the mask
         return "below";
       }},
      {"nothing there",
       [](test::PointerWorld& t) {
         t.box("away", {150, 300}, {40, 40});
         return "";
       }},
      {"a child is drawn over its parent",
       [](test::PointerWorld& t) {
         t.box("child", {0, 0}, {50, 50}, &t.box("parent", {0, 0}, {100, 100}));
         return "child";
       }},
      {"a later sibling is over the deep children of an earlier one",
       [](test::PointerWorld& t) {
         // The grandchild sits deeper in the tree than "later", but a sibling's whole subtree is
         // drawn before the next sibling, so depth does not win.
         auto& earlier = t.box("earlier", {0, 0}, {100, 100});
         t.box("grandchild", {0, 0}, {40, 40}, &t.box("child", {0, 0}, {80, 80}, &earlier));
         t.box("later", {0, 0}, {60, 60});
         return "later";
       }},
      {"a graphic enabled again takes presses again",
       [](test::PointerWorld& t) {
         t.box("below", {0, 0}, {100, 100});
         auto* image = t.box("back", {0, 0}, {100, 100}).getComponent<Image>();
         // Switched off and on again with no frame between; the graphic must be back among the
         // targets all the same.
         image->setEnabled(false);
         image->setEnabled(true);
         return "back";
       }},
      {"an object built inactive takes presses once shown",
       [](test::PointerWorld& t) {
         auto& hidden = t.world.createObject("hidden", &t.canvas);
         hidden.rect().stretch();
         // The child is added while its parent is inactive, so it has to become a target when the
         // parent is shown and not only when it is created.
         hidden.setActive(false);
         t.box("shown", {0, 0}, {100, 100}, &hidden);
         hidden.setActive(true);
         return "shown";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::PointerWorld t;
    const std::string expected = c.build(t);
    t.world.advanceFrames(1);
    // hitTest takes screen pixels while the scenes are laid out in canvas units, hence the
    // conversion. It returns null when nothing is hit, which is matched to the empty name.
    GameObject* hit = t.input.hitTest(t.pixel({0, 0}));
    EXPECT_EQ(hit ? hit->name() : "", expected);
  }
}

// Finding the object under the pointer must not cost a draw list, however many moves come in; the
// world's build counter is compared before and after.
TEST_F(Pointer, PressesAndMovesBuildNoDrawList) {
  // A screen full of scenery that takes no presses, and two targets on top of each other.
  for (int i = 0; i < 500; ++i)
    box("scenery", {float(i % 20) * 20 - 200, float(i / 20) * 20 - 250}, {18, 18})
        .getComponent<Image>()
        ->raycastTarget = false;
  Names log;
  box("lower", {0, 0}, {120, 120}).addComponent<Recorder>(&log);
  box("upper", {0, 0}, {60, 60}).addComponent<Recorder>(&log);
  world.advanceFrames(1);
  // Taken after the first frame, so building the scene does not count towards the comparison.
  const long before = world.service<DrawListStats>().builds;

  // Inside the lower box, which reaches up to 60, but above the upper one, which ends at 30. The
  // moves below then cross into the upper box.
  press({0, 50});
  for (float y = 45; y >= 0; y -= 5) moveTo({0, y});
  input.release();
  world.advanceFrames(2);
  // The release goes to the object that was pressed, although the pointer is over "upper" by then.
  EXPECT_EQ(log, (Names{"down:lower", "enter:upper", "up:lower"}));
  EXPECT_EQ(input.hitTest(pixel({20, 20}))->name(), "upper");
  // Covers the frames as well as the presses, moves and hit tests since the count was taken.
  EXPECT_EQ(world.service<DrawListStats>().builds, before);

  buildDrawList(world);  // the counter does count
  EXPECT_EQ(world.service<DrawListStats>().builds, before + 1);
}

// Entering is counted per visit: moving about inside a tile adds nothing, while coming back to a
// tile that was left adds a new entry.
TEST_F(Pointer, TracingARowEntersEachTileOnceInOrder) {
  Names log;
  // Tiles 60 wide with gaps of 10; each has a raycast child, which must not count as another entry.
  for (int i = 0; i < 4; ++i) {
    // The centres are -105, -35, 35 and 105, so t0 covers -135 to -75 and t1 covers -65 to -5,
    // with a gap of 10 between them.
    auto& tile = box(std::string("t").append(std::to_string(i)), {-105.0f + 70 * i, 0}, {60, 60});
    tile.addComponent<Recorder>(&log);
    // The icon has no recorder of its own, so a hit on it belongs to the tile around it. Going
    // from tile to icon and back must not look like leaving and entering.
    box("icon", {0, 0}, {30, 30}, &tile);
  }
  world.advanceFrames(1);
  moveTo({-105, 0});  // hovering is not tracing
  world.advanceFrames(1);
  EXPECT_TRUE(log.empty());

  press({-120, 0});
  // Small steps, a few a frame: many moves land inside each tile and in the gaps.
  for (float x = -118; x <= 110; x += 3) {
    moveTo({x, 0});
    // True for every fourth step, for example at -112 and -100, so four moves fall into one frame
    // and entries must be found per move, not per frame.
    if (int(x) % 4 == 0) world.advanceFrames(1);
  }
  world.advanceFrames(1);
  moveTo({35, 5});  // back onto t2
  input.release();
  world.advanceFrames(1);
  // The pressed tile gets "down" and no "enter" of its own, and it also gets the "up" although the
  // pointer ends over t2.
  EXPECT_EQ(log, (Names{"down:t0", "enter:t1", "enter:t2", "enter:t3", "enter:t2", "up:t0"}));
}

// Frame state belongs to the frame that advanceFrames runs: an event sent now is seen in the next
// frame and is cleared again in the one after.
TEST_F(Pointer, FrameStateAndMouseYAxis) {
  box("pad", {0, 0}, {100, 100});
  press({0, 0});
  world.advanceFrames(1);
  EXPECT_TRUE(input.held());
  EXPECT_TRUE(input.pressedThisFrame());
  EXPECT_EQ(input.axis("Mouse Y"), 0) << "a press jumps, it does not move";

  moveTo({0, 30});
  // A second move in the same frame. The axis sums them, 30 + 10 = 40 upwards and 0 + 4 = 4
  // across, instead of reporting only the last step.
  moveTo({4, 40});
  world.advanceFrames(1);
  EXPECT_FALSE(input.pressedThisFrame());
  EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 40);
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 4);
  EXPECT_EQ(input.position(), (Vec2{4, 40}));
  // A frame without moves must bring the axis back to 0, or a still pointer would keep scrolling.
  world.advanceFrames(1);
  EXPECT_EQ(input.axis("Mouse Y"), 0);

  input.release();
  world.advanceFrames(1);
  EXPECT_TRUE(input.releasedThisFrame());
  EXPECT_FALSE(input.held());
  world.advanceFrames(1);
  EXPECT_FALSE(input.releasedThisFrame());

  LogCapture capture;
  EXPECT_EQ(input.axis("Horizontal"), 0);
  // Asked twice on purpose: an unknown axis gives 0 each time but is logged once, so code that
  // asks every frame does not flood the log.
  EXPECT_EQ(input.axis("Horizontal"), 0);
  EXPECT_EQ(capture.count("no axis \"Horizontal\""), 1);
}

// The press lands on the button, but the drag handler is on the list around it. A short movement
// stays a click; a longer one goes to the list, and the button loses its click.
TEST_F(Pointer, DragPastTheThresholdBeginsADragAndCancelsTheClick) {
  Names log;
  auto& list = box("list", {0, 0}, {300, 300});
  auto& drag = list.addComponent<DragRecorder>(&log);
  int clicks = 0;
  button(box("item", {0, 0}, {100, 40}, &list), &clicks);
  world.advanceFrames(1);

  // A wobble under the threshold (2 units = 4 px) is still a click.
  press({0, 0});
  moveTo({2, 0});
  input.release();
  world.advanceFrames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.empty());

  press({0, 0});
  // Twenty units are well past the threshold, so this move both begins the drag and delivers its
  // first delta.
  moveTo({0, 20});
  world.advanceFrames(1);
  moveTo({0, 35});
  moveTo({3, 5});  // back over the button before the release
  input.release();
  world.advanceFrames(1);
  // Still 1 from the first press: the release is over the button again, but a drag that has begun
  // does not turn back into a click.
  EXPECT_EQ(clicks, 1);
  // Three moves give three "drag" entries; the move that began the drag is not swallowed.
  EXPECT_EQ(log, (Names{"begin", "drag", "drag", "drag", "end"}));
  // The deltas add up to the whole movement since the press.
  EXPECT_EQ(drag.dragged, (Vec2{3, 5}));
}

// Sends real SDL key events, because the choice by platform is made while an event is handled.
TEST_F(Pointer, BackKeyOnlyOnAndroid) {
  struct Case {
    RuntimePlatform platform;
    SDL_Keycode key;
    bool back;
  };
  const Case cases[] = {
      {RuntimePlatform::Android, SDLK_ESCAPE, true},      {RuntimePlatform::Android, SDLK_AC_BACK, true},
      {RuntimePlatform::LinuxPlayer, SDLK_ESCAPE, false}, {RuntimePlatform::LinuxPlayer, SDLK_AC_BACK, false},
      {RuntimePlatform::Android, SDLK_RETURN, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(platformName(c.platform)) + " key " + std::to_string(c.key));
    test::PointerWorld t;
    // Set before the event is sent, since the same key means back on one platform and nothing on
    // another.
    t.world.platform().platform = c.platform;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = c.key;
    t.input.handleEvent(e);
    t.world.advanceFrames(1);
    EXPECT_EQ(t.input.backPressedThisFrame(), c.back);
    // The back press lasts for one frame, so a screen that closes on it does not pass it on to the
    // screen below in the next frame.
    t.world.advanceFrames(1);
    EXPECT_FALSE(t.input.backPressedThisFrame());
  }
  input.pressBack();
  world.advanceFrames(1);
  EXPECT_TRUE(input.backPressedThisFrame());
}

// SDL gives finger positions as fractions of the window from 0 to 1, counted from the top left
// with y downwards, unlike the canvas units of the tests.
SDL_Event finger(Uint32 type, SDL_FingerID id, Vec2 normalised) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = normalised.x;
  e.tfinger.y = normalised.y;
  return e;
}

// Mouse positions are whole pixels, so fractions are cut off. The which field tells a real mouse
// from the events SDL derives from touches.
SDL_Event mouseButton(Uint32 type, Uint32 which, Vec2 pixel) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = int(pixel.x);
  e.button.y = int(pixel.y);
  return e;
}

TEST_F(Pointer, TouchDrivesThePointerOnceWithTheFirstFingerOnly) {
  int clicks = 0, other = 0;
  Names log;
  // Top-right quarter of the screen: 3/4 across, 1/4 down.
  auto& corner = box("corner", {103.5f, 224}, {40, 40});
  button(corner, &clicks);
  corner.addComponent<Recorder>(&log);
  button(box("centre", {0, 0}, {40, 40}), &other);
  world.advanceFrames(1);

  const Vec2 at{0.75f, 0.25f};
  // SDL sends its made-up mouse event just before the finger's own.
  input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, pixel({103.5f, 224})));
  // This event presses the pointer; the mouse event before it carries SDL_TOUCH_MOUSEID and must
  // be ignored, or one touch would press twice.
  input.handleEvent(finger(SDL_FINGERDOWN, 7, at));
  input.handleEvent(finger(SDL_FINGERDOWN, 8, {0.5f, 0.5f}));  // a second finger
  // Lifting the second finger must not release the pointer, which belongs to finger 7; the held
  // check below depends on it.
  input.handleEvent(finger(SDL_FINGERUP, 8, {0.5f, 0.5f}));
  world.advanceFrames(1);
  EXPECT_TRUE(input.held());
  input.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, pixel({103.5f, 224})));
  input.handleEvent(finger(SDL_FINGERUP, 7, at));
  world.advanceFrames(1);
  EXPECT_FALSE(input.held());
  // One touch gives one click, although SDL reports it both as a mouse and as a finger.
  EXPECT_EQ(clicks, 1);
  // The second finger went down and up right on this button and must leave no click.
  EXPECT_EQ(other, 0);
  EXPECT_EQ(log, (Names{"down:corner", "up:corner"}));

  // The real mouse works the same way.
  input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 0, pixel({0, 0})));
  input.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 0, pixel({0, 0})));
  world.advanceFrames(1);
  EXPECT_EQ(other, 1);
}

// Adds helpers that send the SDL events of a keyboard, so typing is tested both from SDL and
// through the input's own typeText.
struct Fields : Pointer {
  InputField& field(const std::string& name, Vec2 at) {
    auto& o = box(name, at, {200, 50});
    auto& f = o.addComponent<InputField>();
    return f;
  }
  // Sends the key press without a release. The modifiers travel inside the event, so no real
  // keyboard state is needed for Ctrl+V.
  void key(SDL_Keycode k, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    input.handleEvent(e);
  }
  // SDL keeps the text in a fixed array inside the event; SDL_strlcpy cuts what does not fit and
  // ends it with a zero byte, so test strings must be short.
  void text(const char* s) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, s, sizeof e.text.text);
    input.handleEvent(e);
  }
};

TEST_F(Fields, TypingReachesOnlyTheFocusedField) {
  auto& a = field("a", {0, 100});
  auto& b = field("b", {0, -100});
  box("elsewhere", {0, 300}, {100, 50});
  world.advanceFrames(1);

  input.typeText("lost");  // nothing focused yet
  tap({0, 100});
  text("كود");
  input.typeText("12");
  // Removes the 2 typed just before and leaves the Arabic letters and the 1.
  key(SDLK_BACKSPACE);
  world.advanceFrames(1);
  EXPECT_TRUE(a.focused());
  EXPECT_EQ(a.text(), "كود1");

  // Pressing another field moves the focus; typing then reaches b, and a keeps its text.
  tap({0, -100});
  input.typeText("x");
  world.advanceFrames(1);
  EXPECT_FALSE(a.focused());
  EXPECT_EQ(b.text(), "x");
  EXPECT_EQ(input.focusedField(), &b);

  // The box here is no input field, so pressing it clears the focus. The text and the backspace
  // that follow must change neither field.
  tap({0, 300});
  input.typeText("z");
  input.backspace();
  world.advanceFrames(1);
  EXPECT_EQ(input.focusedField(), nullptr);
  EXPECT_EQ(a.text(), "كود1");
  EXPECT_EQ(b.text(), "x");
}

TEST_F(Fields, CtrlVPastesTheClipboardIntoTheFocusedField) {
  // The clipboard belongs to SDL's video part, and the dummy driver lets it start without a
  // display. The hint has to be set before the start to have an effect.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
  auto& a = field("a", {0, 0});
  world.advanceFrames(1);
  tap({0, 0});
  // The line break at the end must not reach the field, which is expected to hold just GIFT-42.
  ASSERT_EQ(SDL_SetClipboardText("GIFT-42\n"), 0);
  key(SDLK_v, KMOD_LCTRL);
  key(SDLK_v);  // a plain v types through text input, not here
  world.advanceFrames(1);
  EXPECT_EQ(a.text(), "GIFT-42");
  // Pairs with the start above, so video does not stay on for the tests that follow.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The input remembers the pressed, dragged and entered objects between events. Once one of them is
// destroyed, later moves and releases must not call it.
TEST_F(Pointer, ObjectsDestroyedUnderAHeldPointerAreForgotten) {
  Names log;
  auto& list = box("list", {0, 0}, {300, 300});
  list.addComponent<DragRecorder>(&log);
  int clicks = 0;
  auto& item = box("item", {0, 0}, {100, 40}, &list);
  item.addComponent<Recorder>(&log);
  button(item, &clicks);
  auto& next = box("next", {0, 100}, {100, 40});
  next.addComponent<Recorder>(&log);
  world.advanceFrames(1);

  // The pressed button goes before the release.
  press({0, 0});
  world.advanceFrames(1);
  // The frame after this lets the destruction take effect while the pointer is still held, so the
  // release finds its pressed object gone.
  world.destroy(item);
  world.advanceFrames(1);
  input.release();
  world.advanceFrames(1);
  EXPECT_EQ(clicks, 0);

  // The drag target and the entered tile go mid-drag.
  press({0, -100});
  // The press was on the list, and this move begins its drag and enters "next" in one step, so the
  // input now remembers both objects.
  moveTo({0, 100});
  world.advanceFrames(1);
  world.destroy(list);
  world.destroy(next);
  world.advanceFrames(1);
  // Would give another "drag" and then an "end" if the list were still remembered.
  moveTo({0, 0});
  input.release();
  world.advanceFrames(1);
  // There is no "up:item", no second "drag" and no "end": what was destroyed hears nothing more.
  EXPECT_EQ(log, (Names{"down:item", "begin", "drag", "enter:next"}));
}

// Covers an input that is created apart from a world: attached twice, destroyed before its world,
// and not attached at all.
TEST(PointerLifetime, DetachingStopsTheHookAndTheWorldOutlivesAStandaloneInput) {
  World w;
  {
    // Lives only in this inner block, so it is destroyed while the world goes on and must take its
    // frame hook with it.
    PointerInput own;
    own.attach(w);
    own.attach(w);  // again: still one hook
    own.pressBack();
    w.advanceFrames(1);
    EXPECT_TRUE(own.backPressedThisFrame());
  }
  w.advanceFrames(1);  // the destroyed input left no hook behind

  // Has no world, so events are dropped and a hit test finds nothing. Of the two events and the
  // hit test, only one message is logged.
  PointerInput loose;
  LogCapture log;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  loose.handleEvent(e);
  loose.handleEvent(e);
  EXPECT_EQ(loose.hitTest({0, 0}), nullptr);
  EXPECT_EQ(log.count("before it was attached"), 1);
}

}  // namespace
