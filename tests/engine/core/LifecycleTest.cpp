// The order of lifecycle calls, deferred destroy, deactivation and weak references.
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

// Records every lifecycle call as "name:event".
struct Recorder : Component {
  // Borrowed from the test, which must declare the vector before its World: locals are destroyed
  // in reverse order.
  std::vector<std::string>* log;
  std::string tag;
  Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
  void awake() override { log->push_back(tag + ":awake"); }
  void onEnable() override { log->push_back(tag + ":enable"); }
  void start() override { log->push_back(tag + ":start"); }
  void update() override { log->push_back(tag + ":update"); }
  void onDisable() override { log->push_back(tag + ":disable"); }
  void onDestroy() override { log->push_back(tag + ":destroy"); }
};

using Log = std::vector<std::string>;

TEST(Lifecycle, AwakeEnableThenStartBeforeTheFirstUpdate) {
  Log log;  // outlives the world, which still calls back while it closes
  World w;
  w.createObject("a").addComponent<Recorder>(&log, "a");
  // awake and enable run inside addComponent, before any frame; start waits for the first frame.
  EXPECT_EQ(log, (Log{"a:awake", "a:enable"}));
  w.advanceFrames(2);
  EXPECT_EQ(log, (Log{"a:awake", "a:enable", "a:start", "a:update", "a:update"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
  Log log;  // outlives the world, which still calls back while it closes
  World w;
  struct Spawner : Component {
    Log* log;
    bool done = false;
    explicit Spawner(Log* l) : log(l) {}
    void update() override {
      // Without this guard each frame's update would add another Recorder and the expected log
      // would keep growing.
      if (done) return;
      done = true;
      gameObject().addComponent<Recorder>(log, "b");
    }
  };
  w.createObject("a").addComponent<Spawner>(&log);
  w.advanceFrames(1);
  // The new component wakes inside the addComponent call, but the frame already under way neither
  // starts nor updates it.
  EXPECT_EQ(log, (Log{"b:awake", "b:enable"}));
  w.advanceFrames(1);
  EXPECT_EQ(log, (Log{"b:awake", "b:enable", "b:start", "b:update"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndStopsUpdatesAtOnce) {
  Log log;  // outlives the world, which still calls back while it closes
  World w;
  auto& o = w.createObject("a");
  o.addComponent<Recorder>(&log, "a");
  // The Ref turns false when the object goes, so it can still be tested after the last frame, when
  // o itself must not be touched.
  Ref<GameObject> ref(o);
  w.advanceFrames(1);
  log.clear();
  // This only marks the object: nothing is logged until the next frame runs.
  w.destroy(o);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  EXPECT_TRUE(log.empty());
  w.advanceFrames(1);
  EXPECT_EQ(log, (Log{"a:disable", "a:destroy"})) << "no update after destroy was asked";
  EXPECT_FALSE(ref);
}

// Updates run in tree order, also after the tree changes between frames (the world keeps its per-frame
// lists and must notice), and a child made under an object on its way out goes with it.
TEST(Lifecycle, UpdatesFollowTheTreeAsItChanges) {
  Log log;  // outlives the world, which still calls back while it closes
  World w;
  auto& a = w.createObject("a");
  auto& b = w.createObject("b");
  a.addComponent<Recorder>(&log, "a");
  b.addComponent<Recorder>(&log, "b");
  auto& c = b.addChild("c");
  c.addComponent<Recorder>(&log, "c");
  w.advanceFrames(1);
  // Clears the log first, so enable and disable lines from the tree changes between calls are
  // dropped and the result holds one frame only.
  const auto updates = [&] {
    log.clear();
    w.advanceFrames(1);
    return log;
  };
  EXPECT_EQ(updates(), (Log{"a:update", "b:update", "c:update"}));
  // b moves ahead of a and takes its child c along, since a parent's update is followed by those
  // of its children.
  b.setSiblingIndex(0);
  EXPECT_EQ(updates(), (Log{"b:update", "c:update", "a:update"}));
  c.setParent(&a);
  EXPECT_EQ(updates(), (Log{"b:update", "a:update", "c:update"}));
  // c now sits under a, so switching a off silences both.
  a.setActive(false);
  EXPECT_EQ(updates(), (Log{"b:update"}));
  a.setActive(true);
  EXPECT_EQ(updates(), (Log{"b:update", "a:update", "c:update"}));

  w.destroy(b);
  auto& late = b.addChild("late");
  late.addComponent<Recorder>(&log, "late");
  EXPECT_TRUE(late.destroying()) << "made under an object on its way out: it never wakes";
  // b gets no update in its last frame, and its disable and destroy follow the updates of the
  // others. c survives because it was moved under a earlier. late leaves no line at all, not even
  // a destroy.
  EXPECT_EQ(updates(), (Log{"a:update", "c:update", "b:disable", "b:destroy"}));
}

TEST(Lifecycle, DeactivatingDisablesChildrenAndStopsTheirRoutines) {
  Log log;  // outlives the world, which still calls back while it closes
  World w;
  auto& parent = w.createObject("p");
  auto& child = parent.addChild("c");
  struct Looper : Recorder {
    using Recorder::Recorder;
    int ticks = 0;
    // Has no end of its own, so only the disable can bring the routine count to 0.
    Routine loop() {
      for (;;) {
        ++ticks;
        co_await nextFrame();
      }
    }
  };
  auto& looper = child.addComponent<Looper>(&log, "c");
  looper.startRoutine(looper.loop());
  w.advanceFrames(3);
  // Kept to show that the loop does not advance once the parent is inactive.
  const int ticks = looper.ticks;
  EXPECT_EQ(w.routines().count(), 1u);

  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // Only the parent's flag changed. The child's own flag stays set, which is why it comes back
  // when the parent does.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(log.back(), "c:disable");
  EXPECT_EQ(w.routines().count(), 0u) << "the routine ends with the disable";
  log.clear();
  w.advanceFrames(3);
  EXPECT_EQ(looper.ticks, ticks);
  EXPECT_TRUE(log.empty()) << "no updates while inactive";

  parent.setActive(true);
  w.advanceFrames(1);
  EXPECT_EQ(log, (Log{"c:enable", "c:update"})) << "re-enabled, not restarted";
}

TEST(Lifecycle, ObjectCreatedInactiveAwakesOnFirstActivation) {
  Log log;  // outlives the world, which still calls back while it closes
  World w;
  auto& o = w.createObject("a");
  // Switched off before the component is added; on an active object addComponent would call awake
  // straight away.
  o.setActive(false);
  o.addComponent<Recorder>(&log, "a");
  w.advanceFrames(1);
  EXPECT_TRUE(log.empty());
  o.setActive(true);
  EXPECT_EQ(log, (Log{"a:awake", "a:enable"}));
}

TEST(Lifecycle, BuildScopeWakesComponentsOnlyOnceTheTreeIsWired) {
  World w;
  struct NeedsPeer : Component {
    Ref<GameObject> peer;
    bool sawPeer = false;
    // Notes whether peer was set at the moment of waking, which cannot be told afterwards.
    void awake() override { sawPeer = static_cast<bool>(peer); }
  };
  NeedsPeer* c = nullptr;
  {
    // Holds back awake until the inner block closes. Without the scope, addComponent would wake
    // the component before the next line sets peer.
    World::BuildScope scope(w);
    c = &w.createObject("a").addComponent<NeedsPeer>();
    c->peer = w.createObject("b");
  }
  EXPECT_TRUE(c->sawPeer);
}

TEST(Tree, ChildrenSiblingOrderAndLookups) {
  World w;
  auto& root = w.createObject("root");
  for (auto n : {"a", "b", "c"}) root.addChild(n);
  // The order goes from a, b, c to c, a, b here, and back to a, b, c when child 0 is made last
  // below.
  root.child(2).setSiblingIndex(0);
  EXPECT_EQ(root.child(0).name(), "c");
  EXPECT_EQ(root.child(1).siblingIndex(), 1);
  root.child(0).setAsLastSibling();
  EXPECT_EQ(root.child(2).name(), "c");

  struct Marker : Component {};
  root.child(1).addComponent<Marker>();
  EXPECT_EQ(root.getComponentInChildren<Marker>(), root.child(1).getComponent<Marker>());
  root.child(1).setActive(false);
  // Inactive objects are skipped unless true is passed, as in the next check.
  EXPECT_EQ(root.getComponentInChildren<Marker>(), nullptr);
  EXPECT_NE(root.getComponentInChildren<Marker>(true), nullptr);

  auto& moved = root.child(0);
  // root.child(1) is evaluated before the move, so it is still b; afterwards root holds b and c.
  moved.setParent(&root.child(1));
  EXPECT_EQ(root.childCount(), 2u);
  EXPECT_EQ(moved.path(), "root/b/a");
  EXPECT_FALSE(moved.activeInHierarchy()) << "now under an inactive parent";
}

TEST(Tree, WorldRectFollowsAnchorsPivotAndScale) {
  World w;
  w.setCanvasSize({400, 800});
  auto& panel = w.createObject("panel");
  panel.rect().setSize({200, 100});
  panel.rect().anchoredPosition = {50, -100};
  // The anchor is the canvas centre and the pivot the panel's middle: 50 - 200/2 = -50 and -100 -
  // 100/2 = -150.
  EXPECT_EQ(panel.worldRect(), (Rect{-50, -150, 200, 100}));

  auto& corner = panel.addChild("corner");
  corner.rect().anchorMin = corner.rect().anchorMax = {1, 1};
  corner.rect().pivot = {1, 1};
  corner.rect().setSize({20, 10});
  // The panel's upper right corner is (150, -50). With its pivot at its own upper right, the child
  // starts at 150 - 20 = 130 and -50 - 10 = -60.
  EXPECT_EQ(corner.worldRect(), (Rect{130, -60, 20, 10}));

  auto& fill = panel.addChild("fill");
  fill.rect().stretch();
  EXPECT_EQ(fill.worldRect(), panel.worldRect());

  panel.rect().localScale = {2, 2};
  EXPECT_EQ(panel.worldRect(), (Rect{-150, -200, 400, 200}));
  // Scaling about the panel's pivot moves its upper right corner to (250, 0). The child doubles as
  // well, giving 250 - 40 = 210 and 0 - 20 = -20.
  EXPECT_EQ(corner.worldRect(), (Rect{210, -20, 40, 20}));
}

}  // namespace
