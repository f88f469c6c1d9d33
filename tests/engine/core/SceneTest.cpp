// Scene loads at the end of the frame, kept objects, the singleton pattern and templates.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// The pattern the game's managers follow.
struct Singleton : Component {
  // Static, so the copies made by different scenes all see the same one, and it outlives a test's
  // World.
  static inline Ref<Singleton> instance;
  static inline int awakeWork = 0;
  int updates = 0;
  void awake() override {
    // A later copy finds the first one here, gives up its own object and returns before touching
    // instance or awakeWork, so the first copy stays the one in use.
    if (instance) {
      world().destroy(gameObject());
      return;
    }
    instance = this;
    world().dontDestroyOnLoad(gameObject());
    ++awakeWork;
  }
  void update() override { ++updates; }
};

struct SceneFixture : testing::Test {
  World w;
  // Statics carry over between tests in one process; an old awakeWork would break the check that
  // it equals 1.
  void SetUp() override {
    Singleton::instance.reset();
    Singleton::awakeWork = 0;
    w.registerScene("Main", [](World& world) {
      world.createObject("manager").addComponent<Singleton>();
      world.createObject("menu");
    });
    w.registerScene("Map", [](World& world) {
      world.createObject("manager").addComponent<Singleton>();
      world.createObject("map");
    });
  }
  std::vector<std::string> rootNames() {
    std::vector<std::string> names;
    for (auto* r : w.roots()) names.push_back(r->name());
    return names;
  }
};

TEST_F(SceneFixture, LoadTakesEffectAtTheEndOfTheFrame) {
  w.loadScene("Main");
  // loadScene() has only noted the request, so the name is still empty until a frame has run.
  EXPECT_EQ(w.activeSceneName(), "");
  w.advanceFrames(1);
  EXPECT_EQ(w.activeSceneName(), "Main");
  // The manager was created first yet comes last: kept objects are listed after the scene's own.
  // Other tests rely on this when they take roots()[0] as the menu.
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"menu", "manager"}));
}

TEST_F(SceneFixture, KeptSingletonSurvivesAndTheNextScenesCopyDestroysItself) {
  w.loadScene("Main");
  w.advanceFrames(2);
  Singleton* first = Singleton::instance.get();
  ASSERT_NE(first, nullptr);
  // A Ref and not a pointer, because it is tested after the load has destroyed the menu.
  Ref<GameObject> menu(w.roots()[0]);

  w.loadScene("Map");
  w.advanceFrames(1);
  EXPECT_EQ(w.activeSceneName(), "Map");
  EXPECT_FALSE(menu) << "the old scene's objects are gone";
  EXPECT_EQ(Singleton::instance.get(), first);
  EXPECT_EQ(Singleton::awakeWork, 1) << "the second copy did nothing";
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"map", "manager"})) << "its object is gone already";
  // Counted from here, one more frame must add exactly one update, which shows the kept copy still
  // runs.
  const int updates = first->updates;
  w.advanceFrames(1);
  EXPECT_EQ(first->updates, updates + 1);
  EXPECT_EQ(w.findObjectsOfType<Singleton>().size(), 1u);
}

TEST_F(SceneFixture, RefToASceneObjectReadsNullOnceItsSceneIsGone) {
  struct Holder : Component {
    Ref<GameObject> sceneObject;
  };
  w.loadScene("Main");
  w.advanceFrames(1);
  // The holder sits on the kept manager, so it survives the load and only the object it refers to
  // goes.
  auto* holder = &Singleton::instance->gameObject().addComponent<Holder>();
  holder->sceneObject = w.roots()[0];
  EXPECT_TRUE(holder->sceneObject);
  w.loadScene("Map");
  w.advanceFrames(1);
  EXPECT_FALSE(holder->sceneObject);
}

TEST_F(SceneFixture, FindObjectOfTypeSeesSceneAndKeptObjects) {
  struct Marker : Component {};
  w.loadScene("Main");
  w.advanceFrames(1);
  EXPECT_EQ(w.findObjectOfType<Marker>(), nullptr);
  auto& m = w.roots()[0]->addComponent<Marker>();
  EXPECT_EQ(w.findObjectOfType<Marker>(), &m);
  EXPECT_EQ(w.findObjectOfType<Singleton>(), Singleton::instance.get());
}

TEST_F(SceneFixture, UnknownSceneIsLoggedAndIgnored) {
  LogCapture capture;
  w.loadScene("Main");
  w.advanceFrames(1);
  w.loadScene("Nowhere");
  w.advanceFrames(1);
  // A failed load leaves the current scene in place.
  EXPECT_EQ(w.activeSceneName(), "Main");
  EXPECT_TRUE(capture.containsError("Nowhere"));
}

TEST_F(SceneFixture, TemplateMakesFreshCopiesUnderAParent) {
  struct Counter : Component {
    int* awakes;
    explicit Counter(int* a) : awakes(a) {}
    void awake() override { ++*awakes; }
  };
  int awakes = 0;
  w.registerTemplate("card", [&awakes](World& world, GameObject* parent) -> GameObject& {
    auto& card = world.createObject("card", parent);
    card.addChild("label");
    card.addComponent<Counter>(&awakes);
    return card;
  });
  auto& list = w.createObject("list");
  GameObject* a = w.instantiate("card", &list);
  GameObject* b = w.instantiate("card", &list);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(list.childCount(), 2u);
  EXPECT_EQ(a->childCount(), 1u);
  // One awake per copy, and no frame has been advanced: instantiate() itself wakes the components.
  EXPECT_EQ(awakes, 2);
  EXPECT_EQ(w.instantiate("nothing", &list), nullptr);
}

}  // namespace
