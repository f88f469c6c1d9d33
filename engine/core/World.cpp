/*
 * Owns the object tree and drives it frame by frame: activation, updates, timers, routines,
 * destruction and scene changes. Enabling and disabling go through refresh(), which queues newly
 * enabled components in toStart_ and marks the per-frame lists stale. step() runs the passes in a
 * fixed order and leaves queued destruction and the scene switch to its end. While a build is
 * open, activation is held back until the outermost one ends. Other threads hand work in through
 * post(), whose queue has its own lock.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Per thread, so worlds on different threads (tests run in parallel) never see each other.
thread_local World* currentWorld = nullptr;
}  // namespace

namespace detail {
double routineNow() {
  return currentWorld ? currentWorld->time().time : 0;
}
int64_t routineFrame() {
  return currentWorld ? currentWorld->time().frameCount : 0;
}
}  // namespace detail

// Worlds on one thread nest like a stack: each remembers the one before it and its destructor puts
// that one back. They must therefore be destroyed in reverse order of creation, on the thread that
// made them.
World::World() : previous_(currentWorld) {
  currentWorld = this;
}

World::~World() {
  // Everything goes through the normal end of life, so singletons clear their instance fields.
  for (auto* list : {&sceneRoots_, &keptRoots_}) {
    // The last root is looked up afresh each round, because the callbacks destroyNow() runs may
    // add or remove roots.
    while (!list->empty()) {
      GameObject& last = *list->back();
      destroyNow(last);
    }
  }
  currentWorld = previous_;
}

// Needs a world on this thread, since the pointer is dereferenced unchecked; currentOrNull() is
// for callers that may have none.
World& World::current() {
  return *currentWorld;
}
World* World::currentOrNull() {
  return currentWorld;
}

// --- Objects

GameObject& World::createObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *owned;
  o.parent_ = parent;
  // A child added to a dying parent is marked as dying too, so refresh() neither wakes nor enables
  // its components.
  o.destroying_ = parent && parent->destroying_;
  (parent ? parent->children_ : sceneRoots_).push_back(std::move(owned));
  return o;
}

std::vector<std::unique_ptr<GameObject>>& World::rootsOf(const GameObject& root) {
  for (auto& k : keptRoots_)
    if (k.get() == &root) return keptRoots_;
  return sceneRoots_;
}

// Marks now and frees later: the object stays in memory until flushDestroys(), and a repeated call
// returns at once.
void World::destroy(GameObject& object) {
  if (object.destroying_) return;
  // The whole subtree at once, so that destroying() needs no walk up the tree.
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroying_ = true;
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  pendingDestroy_.emplace_back(object);
}

// The component is not marked here, so it can be queued twice; flushDestroys() skips an entry
// whose component is already gone.
void World::destroy(Component& component) {
  if (component.destroyed_) return;
  pendingComponentDestroy_.emplace_back(component);
}

void World::dontDestroyOnLoad(GameObject& object) {
  if (isKept(object)) return;
  // Only whole root trees are kept, so a child leaves its parent before it is looked up among the
  // scene's roots.
  if (object.parent_) object.setParent(nullptr);
  auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](auto& p) { return p.get() == &object; });
  if (it == sceneRoots_.end()) return;
  keptRoots_.push_back(std::move(*it));
  sceneRoots_.erase(it);
  frameListsChanged();
}

bool World::isKept(const GameObject& object) const {
  const GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  return std::any_of(keptRoots_.begin(), keptRoots_.end(), [&](auto& k) { return k.get() == root; });
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto& r : sceneRoots_) out.push_back(r.get());
  for (auto& r : keptRoots_) out.push_back(r.get());
  return out;
}

// --- Lifecycle

void World::queueActivation(GameObject& object) {
  pendingActivation_.emplace_back(object);
}

// Builds can nest, and only the outermost end activates anything. With a depth of 2 the first call
// returns early and the second does the work. The list is moved out first, because callbacks may
// start builds that queue more objects.
void World::endBuild() {
  if (--buildDepth_ > 0) return;
  auto pending = std::move(pendingActivation_);
  pendingActivation_.clear();
  for (auto& ref : pending)
    if (ref) refreshTree(*ref);
}

void World::refresh(Component& c) {
  if (c.destroyed_) return;
  GameObject& o = *c.owner_;
  if (!c.awoken_ && o.activeInHierarchy() && !o.destroying()) {
    c.awoken_ = true;
    c.awake();
  }
  // Worked out after awake(), which may have disabled the component, deactivated its object or
  // destroyed either.
  const bool want = c.enabled_ && !c.destroyed_ && o.activeInHierarchy() && !o.destroying();
  if (want && !c.on_) {
    // Set before onEnable(), so a callback that leads back into refresh() does not enable the
    // component twice.
    c.on_ = true;
    frameListsChanged();
    if (!c.started_) toStart_.emplace_back(c);
    c.onEnable();
  } else if (!want && c.on_) {
    callDisable(c);
  }
}

void World::refreshTree(GameObject& object) {
  if (buildDepth_ > 0) {
    queueActivation(object);
    return;
  }
  // A callback may destroy the object itself; the weak reference ends both loops when that
  // happens.
  Ref<GameObject> keep(object);
  // By index: a callback may add components or children.
  for (size_t i = 0; i < object.components_.size() && keep; ++i) refresh(*object.components_[i]);
  for (size_t i = 0; keep && i < object.children_.size(); ++i) refreshTree(*object.children_[i]);
}

void World::callDisable(Component& c) {
  // Cleared before onDisable(), so a nested refresh() does not disable the component again.
  c.on_ = false;
  frameListsChanged();
  routines_.stopAll(c);
  c.onDisable();
}

void World::destroyNow(GameObject& object) {
  // Callbacks first, over the whole subtree, then the objects go.
  std::vector<Ref<Component>> all;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroying_ = true;
    for (auto& c : o->components_) all.emplace_back(c.get());
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  // Each component in the subtree gets its disable callback before the first onDestroy() runs, so
  // onDestroy() finds its neighbours already switched off but still in memory.
  for (auto& c : all)
    if (c && c->on_) callDisable(*c);
  for (auto& c : all)
    if (c && !c->destroyed_) {
      // Set before the callback, so a nested destroy of this component has no effect. A component
      // that never woke gets no onDestroy().
      c->destroyed_ = true;
      routines_.stopAll(*c);
      timers_.cancelAll(*c);
      if (c->awoken_) c->onDestroy();
    }
  auto& list = object.parent_ ? object.parent_->children_ : rootsOf(object);
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
  if (it == list.end()) return;
  // Ownership leaves the list first, so the list is already consistent when the object is freed on
  // return.
  auto owned = std::move(*it);
  list.erase(it);
}

void World::flushDestroys() {
  // onDestroy may destroy more: repeat until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    // Each batch is moved out before it is walked, so callbacks can queue more without disturbing
    // the loop.
    auto components = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c || c->destroyed_) continue;
      if (c->on_) callDisable(*c);
      c->destroyed_ = true;
      routines_.stopAll(*c);
      timers_.cancelAll(*c);
      if (c->awoken_) c->onDestroy();
      auto& list = c->owner_->components_;
      std::erase_if(list, [&](auto& p) { return p.get() == c; });
    }
    auto objects = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& ref : objects)
      if (ref) destroyNow(*ref);
  }
}

// --- Scenes

void World::registerScene(const std::string& name, SceneBuilder builder) {
  scenes_[name] = std::move(builder);
}

bool World::hasScene(const std::string& name) const {
  return scenes_.count(name) > 0;
}

std::vector<std::string> World::sceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : scenes_) names.push_back(name);
  return names;
}

void World::loadScene(const std::string& name) {
  if (!hasScene(name)) {
    log::error("No scene is registered as \"" + name +
               "\"; register it with registerScene before loading it.");
    return;
  }
  // The load waits for switchScene(); a later request before then replaces this one.
  pendingScene_ = name;
}

void World::switchScene() {
  if (pendingScene_.empty()) return;
  // Emptied before any callback or builder runs, so a scene requested during the switch stays
  // pending for a later step. Kept roots are left alone.
  const std::string name = std::exchange(pendingScene_, {});
  while (!sceneRoots_.empty()) destroyNow(*sceneRoots_.back());
  activeScene_ = name;
  ++sceneLoads_;
  {
    BuildScope scope(*this);
    scenes_[name](*this);
  }
  // Objects that destroyed themselves while waking up (a second singleton) go before the first frame.
  flushDestroys();
}

// --- Templates

void World::registerTemplate(const std::string& name, TemplateBuilder builder) {
  templates_[name] = std::move(builder);
}

bool World::hasTemplate(const std::string& name) const {
  return templates_.count(name) > 0;
}

GameObject* World::instantiate(const std::string& name, GameObject* parent) {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    log::error("No template is registered as \"" + name + "\"; register it with registerTemplate.");
    return nullptr;
  }
  BuildScope scope(*this);
  return &it->second(*this, parent);
}

// --- Time

void World::step(double dt) {
  // Cleared at the start, so a request made during this frame still counts when idleFor() is
  // asked.
  frameRequested_ = false;
  time_.deltaTime = dt;
  time_.time += dt;
  ++time_.frameCount;
  const double now = time_.time;
  // After a long still spell the fixed steps missed are skipped, not run all at once.
  if (now - time_.fixedTime > kMaxFixedCatchUp) time_.fixedTime = now - Time::fixedDeltaTime;
  const int64_t frame = time_.frameCount;

  // Swapped out under the lock and run without it, so a call may itself post(); what it posts
  // waits for the next step.
  std::vector<std::function<void()>> calls;
  {
    std::lock_guard lock(queueMutex_);
    calls.swap(queue_);
  }
  for (auto& call : calls) call();

  runHooks(Phase::Input);

  // The same components for every pass of this frame, from lists kept across frames: a frame's cost
  // follows what has a per-frame pass, not how many objects exist.
  if (frameListsDirty_) rebuildFrameLists();
  const std::vector<Ref<Component>> fixedUpdaters = fixedUpdaters_, updaters = updaters_,
                                    lateUpdaters = lateUpdaters_;
  // Components enabled from here on land in the emptied toStart_ and start in the next step.
  std::vector<Ref<Component>> starting = std::move(toStart_);
  toStart_.clear();
  auto usable = [](const Ref<Component>& r) { return r && r->on_ && !r->gameObject().destroying(); };

  // The small tolerance absorbs rounding: with fixedTime at 0.08 and now at 0.1, a sum a hair
  // above 0.1 still gets its step.
  while (time_.fixedTime + Time::fixedDeltaTime <= now + 1e-9) {
    time_.fixedTime += Time::fixedDeltaTime;
    for (auto& c : fixedUpdaters)
      if (usable(c) && c->started_ && c->hasFixedUpdate_) c->fixedUpdate();
    routines_.resume(WaitKind::FixedStep, now, frame);
  }

  // Starts come after the fixed steps, so a component gets its first fixedUpdate() in the frame
  // after start() at the earliest, but its first update() can follow in the same frame.
  for (auto& c : starting)
    if (usable(c) && !c->started_) {
      c->started_ = true;
      c->start();
    }
  for (auto& c : updaters)
    if (usable(c) && c->started_ && c->hasUpdate_) c->update();

  timers_.runDue(now);
  routines_.resume(WaitKind::NextFrame, now, frame);
  for (auto& c : lateUpdaters)
    if (usable(c) && c->started_ && c->hasLateUpdate_) c->lateUpdate();
  runHooks(Phase::Late);
  runHooks(Phase::Render);
  routines_.resume(WaitKind::EndOfFrame, now, frame);
  // Destruction comes after the last pass, and the scene changes only once the old scene's queue
  // is empty.
  flushDestroys();
  switchScene();
}

void World::rebuildFrameLists() {
  frameListsDirty_ = false;
  fixedUpdaters_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  for (auto* root : roots()) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      // Skipping an inactive or dying object also skips its whole subtree, as its children are
      // never pushed.
      if (!o->active_ || o->destroying_) continue;
      for (auto& c : o->components_) {
        if (!c->on_) continue;
        if (c->hasFixedUpdate_) fixedUpdaters_.emplace_back(c.get());
        if (c->hasUpdate_) updaters_.emplace_back(c.get());
        if (c->hasLateUpdate_) lateUpdaters_.emplace_back(c.get());
      }
      // Pushed in reverse so the first child is popped first: for children A and B, A's whole
      // subtree is listed before B.
      for (auto ch = o->children_.rbegin(); ch != o->children_.rend(); ++ch) stack.push_back(ch->get());
    }
  }
}

void World::advanceFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    ++simulatedFrames_;
    // The step is the gap to an exact target time, so rounding does not build up: from a fresh
    // world, frame 60 lands on 1 second.
    step(static_cast<double>(simulatedFrames_) / Time::simulatedFrameRate - time_.time);
  }
}

void World::advanceSeconds(double seconds) {
  // Rounds up to whole frames: 0.51 s is 30.6 frames and runs 31. The small subtraction keeps a
  // product just above 30 from costing an extra frame.
  advanceFrames(static_cast<int>(std::ceil(seconds * Time::simulatedFrameRate - 1e-6)));
}

int World::addHook(Phase phase, std::function<void()> hook) {
  hooks_.push_back({nextHookId_, phase, std::move(hook)});
  return nextHookId_++;
}

void World::removeHook(int id) {
  std::erase_if(hooks_, [&](const Hook& h) { return h.id == id; });
}

void World::runHooks(Phase phase) {
  // Works on a copy, so hooks may add or remove hooks; one removed during the phase can still run
  // this time.
  auto copy = hooks_;
  for (auto& h : copy)
    if (h.phase == phase) h.run();
}

void World::post(std::function<void()> call) {
  std::function<void()> wake;
  {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(call));
    // Copied under the lock but called after it is released, so the wake hook can call post() or
    // setWakeHook() without deadlock.
    wake = wakeHook_;
  }
  if (wake) wake();
}

void World::setWakeHook(std::function<void()> wake) {
  std::lock_guard lock(queueMutex_);
  wakeHook_ = std::move(wake);
}

double World::idleFor() {
  {
    std::lock_guard lock(queueMutex_);
    if (!queue_.empty()) return 0;
  }
  if (frameRequested_ || !pendingScene_.empty() || !toStart_.empty() || !pendingDestroy_.empty() ||
      !pendingComponentDestroy_.empty())
    return 0;
  // With the clock at 10 and the next timer due at 10.5 the answer is 0.5. A routine that needs
  // every frame gives minus infinity, which is raised to 0; with nothing waiting the result is
  // infinity.
  const double wake = std::min(routines_.nextWake(), timers_.nextDue());
  return std::max(0.0, wake - time_.time);
}

}  // namespace engine
