// The world: every live object (the active scene's and the kept ones), the registered scenes and
// templates, the clock, routines, timers, the main-thread queue and the platform settings. One world is
// current at a time; the game, each test and each headless run makes its own.
//
// A frame (step) runs in this order:
//   main-thread queue -> input hooks -> fixed steps (fixedUpdate, fixed-step routines) -> start of new
//   components -> update -> timers -> routines waiting for frames, seconds or results -> lateUpdate
//   (animation, layout) -> late hooks -> render hooks -> end-of-frame routines -> deferred destroys -> scene
//   load.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"

namespace engine {

class World {
 public:
  using SceneBuilder = std::function<void(World&)>;
  // Builds a fresh copy of a template under the given parent (null: a root of the active scene).
  using TemplateBuilder = std::function<GameObject&(World&, GameObject* parent)>;
  enum class Phase { Input, Late, Render };

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& current();
  static World* currentOrNull();

  // --- Objects
  // A new object at the end of the parent's children, or a root of the active scene.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Deferred to the end of the frame; the object stops getting start and update at once.
  void destroy(GameObject& object);
  void destroy(Component& component);
  // Keeps a root object (moved to the root if it has a parent) alive across scene loads.
  void dontDestroyOnLoad(GameObject& object);
  bool isKept(const GameObject& object) const;
  // Roots of the active scene, then kept roots.
  std::vector<GameObject*> roots() const;
  // The one live, active component of a type in the active scene or the kept objects.
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (auto* r : roots())
      if (auto* t = r->getComponentInChildren<T>(includeInactive); t && !t->gameObject().destroying())
        return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto* r : roots())
      for (auto* t : r->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }

  // --- Scenes
  void registerScene(const std::string& name, SceneBuilder builder);
  bool hasScene(const std::string& name) const;
  // The registered scenes' names, in alphabetical order.
  std::vector<std::string> sceneNames() const;
  // Takes effect at the end of the frame. An unknown name is logged and ignored.
  void loadScene(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  // Scenes built so far in this run: a new number means a new screen (the same scene loaded again too).
  int sceneLoads() const { return sceneLoads_; }
  const std::string& pendingSceneName() const { return pendingScene_; }

  // --- Templates
  void registerTemplate(const std::string& name, TemplateBuilder builder);
  bool hasTemplate(const std::string& name) const;
  // A fresh copy, created and enabled (awake/onEnable) once it is complete. Null for an unknown name.
  GameObject* instantiate(const std::string& name, GameObject* parent = nullptr);

  // While a build scope is open, new components wait; when the outermost scope closes they are
  // awoken and enabled in tree order, so fields wired after creation are set before awake runs.
  class BuildScope {
   public:
    explicit BuildScope(World& w) : world_(w) { ++world_.buildDepth_; }
    ~BuildScope() { world_.endBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };

  // --- Time
  const Time& time() const { return time_; }
  // One frame of dt seconds.
  void step(double dt);
  // Simulated clock: frames at 60 per second, the time counted exactly in whole frames.
  void advanceFrames(int frames);
  // Simulated clock: enough frames to cover the seconds (rounded up to whole frames).
  void advanceSeconds(double seconds);

  RoutineScheduler& routines() { return routines_; }
  Timers& timers() { return timers_; }

  // --- Hooks for engine systems (input, animation, layout, rendering), run every frame.
  int addHook(Phase phase, std::function<void()> hook);
  void removeHook(int id);

  // --- Main-thread queue: any thread may post; everything runs at the start of the next frame.
  void post(std::function<void()> call);
  // Called (from the posting thread) after each post, so that a loop asleep between frames wakes up.
  void setWakeHook(std::function<void()> wake);

  // --- Frames on demand. A still screen needs no frames: the loop asks how long the world can wait.
  // Something that moves on its own (an animation, particles, a scroll fling) asks for the next frame.
  void requestFrame() { frameRequested_ = true; }
  // Seconds of world time until the world needs its next step: 0 when a frame was asked for, a routine
  // waits for a frame, or work is queued; the time to the next timer or routine wake otherwise; infinity
  // when only input can change anything.
  double idleFor();
  // The player's last input, in world time; attention animations rest until the next one.
  void noteInput() { lastInput_ = time_.time; }
  double lastInputTime() const { return lastInput_; }

  // --- Services: one shared instance of a type per world (the mixer, the resource loader), made on
  // first use and destroyed with the world, after its objects.
  template <class T>
  T& service() {
    auto& slot = services_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *std::static_pointer_cast<T>(slot);
  }
  // Puts a ready-made service in place (a test's or the app's own), replacing the current one.
  template <class T>
  void setService(std::shared_ptr<T> service) {
    services_[std::type_index(typeid(T))] = std::move(service);
  }

  // --- Random seeds: every generator made without a seed while this world is current draws the next
  // seed of the world's sequence, so a world (a run, a test) with the same seed repeats exactly.
  void setRandomSeed(uint64_t seed) {
    randomSeed_ = seed;
    seedsHandedOut_ = 0;
  }
  uint64_t randomSeed() const { return randomSeed_; }
  uint64_t nextRandomSeed() { return randomSeed_ + ++seedsHandedOut_; }

  Platform& platform() { return platform_; }
  const Platform& platform() const { return platform_; }
  // The visible area in canvas units (origin at the screen centre); the camera keeps it up to date.
  Vec2 canvasSize() const { return canvasSize_; }
  void setCanvasSize(Vec2 size) { canvasSize_ = size; }

 private:
  friend class GameObject;
  friend class Component;

  void endBuild();
  // The per-frame lists are rebuilt, in tree order, before the next frame uses them.
  void frameListsChanged() { frameListsDirty_ = true; }
  void rebuildFrameLists();
  void queueActivation(GameObject& object);
  void refresh(Component& c);
  void refreshTree(GameObject& object);
  void destroyNow(GameObject& object);
  void callDisable(Component& c);
  void flushDestroys();
  void switchScene();
  void runHooks(Phase phase);
  std::vector<std::unique_ptr<GameObject>>& rootsOf(const GameObject& root);

  std::vector<std::unique_ptr<GameObject>> sceneRoots_;
  std::vector<std::unique_ptr<GameObject>> keptRoots_;
  std::map<std::string, SceneBuilder> scenes_;
  std::map<std::string, TemplateBuilder> templates_;
  std::string activeScene_;
  int sceneLoads_ = 0;
  std::string pendingScene_;
  std::vector<Ref<GameObject>> pendingActivation_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  int buildDepth_ = 0;
  // The components each per-frame pass calls, in tree order, kept while the tree and the components' states
  // stay as they are, so that a frame does not walk every object.
  bool frameListsDirty_ = true;
  std::vector<Ref<Component>> fixedUpdaters_, updaters_, lateUpdaters_;
  // Enabled, not started yet: started at the next frame's start pass.
  std::vector<Ref<Component>> toStart_;

  Time time_;
  int64_t simulatedFrames_ = 0;
  RoutineScheduler routines_;
  Timers timers_;
  struct Hook {
    int id;
    Phase phase;
    std::function<void()> run;
  };
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;
  std::function<void()> wakeHook_;
  bool frameRequested_ = false;
  double lastInput_ = 0;
  Platform platform_;
  // Destroyed after the objects (the destructor's body ends their lives first).
  std::map<std::type_index, std::shared_ptr<void>> services_;
  Vec2 canvasSize_{414, 896};
  uint64_t randomSeed_ = 20261223;
  uint64_t seedsHandedOut_ = 0;
  World* previous_ = nullptr;
  static constexpr double kMaxFixedCatchUp = 0.25;
};

}  // namespace engine
