/*
 * Runs a scene frame by frame: Tick advances the clocks, starts and updates components, resumes
 * routines, moves tweens, frees what was destroyed and last loads a requested scene. Destruction
 * is queued, and so are scene loads asked for inside a frame or an input dispatch, because
 * callbacks run while the lists are being walked. Routines and tweens live in separately allocated
 * slots that are marked dead, swept after their pass and used again. RunFor and RunUntil call Tick
 * with frame lengths chosen from the next work due.
 */
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/engine/Clock.h"

namespace engine {
namespace {
Runtime* gCurrent = nullptr;
// Slack for rounding: a sum of many frame times may land just short of a deadline that it should
// meet.
constexpr double kEpsilon = 1e-9;
constexpr double kNever = std::numeric_limits<double>::infinity();

// A finished slot from `spare`, or a new one.
template <typename Slot>
std::unique_ptr<Slot> Reuse(std::vector<std::unique_ptr<Slot>>& spare) {
  if (spare.empty()) return std::make_unique<Slot>();
  std::unique_ptr<Slot> slot = std::move(spare.back());
  spare.pop_back();
  return slot;
}

// Moves the dead slots to `spare` as new (what a stopped one captured goes now), keeping
// the others in order.
template <typename Slot>
void Sweep(std::vector<std::unique_ptr<Slot>>& slots, std::vector<std::unique_ptr<Slot>>& spare) {
  size_t kept = 0;
  for (auto& slot : slots) {
    if (slot->dead) {
      slot->Clear();
      spare.push_back(std::move(slot));
    } else {
      // Also moves a slot onto itself while nothing has died yet, which a unique_ptr survives.
      // With A, dead B and C, C moves to index 1 and resize drops the emptied tail.
      slots[kept++] = std::move(slot);
    }
  }
  slots.resize(kept);
}
}  // namespace

// Owns the coroutine frame from StartRoutine on. `running` is true while the routine's own code is
// on the stack.
struct Runtime::RoutineSlot {
  RoutineId id = 0;
  Component* owner = nullptr;
  Routine::Handle handle;
  bool running = false;
  bool dead = false;
  void Clear() { *this = RoutineSlot{}; }
  // A routine may stop itself or destroy its owner. Its frame is then still executing and cannot
  // be freed here, so it is only marked and Resume frees it once control returns.
  void Kill() {
    dead = true;
    if (!running && handle) {
      handle.destroy();
      handle = {};
    }
  }
};

// `from` holds the starting position, rotation or scale, whichever the property needs; a Value
// tween starts from spec.from instead.
struct Runtime::TweenSlot {
  TweenId id = 0;
  TweenSpec spec;
  std::function<void()> onComplete;
  std::function<void(float)> setter;
  Vec3 from{};
  Vec3 fromRotation{}, fromScale{};  // Property::Place
  double start = 0;
  long startFrame = 0;
  bool dead = false;
  // What a start sets anew is left as it is: a slot is large, and tweens end often.
  void Clear() {
    // The old id may stay, because spare slots are outside tweens_, the list in which ids are
    // looked up.
    spec.target = nullptr;
    onComplete = nullptr;
    setter = nullptr;
    dead = false;
  }
};

Runtime::Runtime() {
  assert(!gCurrent && "one Runtime at a time");
  gCurrent = this;
}

Runtime::~Runtime() {
  // Tear down like a scene unload, then free everything.
  for (auto* root : Roots()) Destroy(*root);
  FlushDestroyed();
  for (auto& slot : routines_) slot->Kill();
  routines_.clear();
  tweens_.clear();
  objects_.clear();
  // Cleared last, since the callbacks and destructors run above may still ask for Current().
  gCurrent = nullptr;
}

Runtime& Runtime::Current() {
  assert(gCurrent && "no Runtime");
  return *gCurrent;
}
bool Runtime::HasCurrent() {
  return gCurrent != nullptr;
}

// ---------------------------------------------------------------- objects

GameObject& Runtime::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject& o = *objects_.back();
  byId_[o.id_] = &o;
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
  }
  return o;
}

// Marks and queues only. Alive, Find and Roots skip the object from now on, but its callbacks run
// in FlushDestroyed, and its children are not marked before then.
void Runtime::Destroy(GameObject& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  pendingDestroyObjects_.push_back(&object);
}

void Runtime::Destroy(Component& component) {
  if (component.destroyed_) return;
  // destroyed_ is not set until the flush, so a component can be queued twice; the flush skips the
  // second entry.
  pendingDestroyComponents_.push_back(&component);
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  // The mark goes on the root because DoLoadScene looks at roots only, so the whole tree stays.
  root->dontDestroyOnLoad_ = true;
}

std::vector<GameObject*> Runtime::Roots() const {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->parent_ && !o->destroyPending_) roots.push_back(o.get());
  return roots;
}

GameObject* Runtime::Alive(long id) const {
  auto it = byId_.find(id);
  return it == byId_.end() || it->second->destroyPending_ ? nullptr : it->second;
}

GameObject* Runtime::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto& o : objects_) {
    if (o->parent_ || o->destroyPending_ || o->name_ != head) continue;
    if (slash == std::string_view::npos) return o.get();
    // Roots may share a name: for "Table/Card", a Table without a Card does not end the search,
    // and the next Table is tried.
    if (auto* found = o->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Runtime::RegisterComponent(Component& c) {
  if (c.hasUpdate_) updatables_.push_back(&c);
}

void Runtime::QueueStart(Component& c) {
  pendingStart_.push_back(&c);
}

void Runtime::DestroyNow(GameObject& object) {
  // Children go before their parent. The list is copied because callbacks may change it during the
  // walk.
  for (auto* child : std::vector<GameObject*>(object.children_)) DestroyNow(*child);
  object.destroyPending_ = true;
  for (auto& c : object.components_) {
    if (c->live_) {
      // Cleared before OnDisable, so StartRoutine refuses a routine that the callback tries to
      // start.
      c->live_ = false;
      StopRoutinesOf(*c);
      c->OnDisable();
    }
    // Reached also by components that were not live and so skipped the block above.
    StopRoutinesOf(*c);
    if (!c->destroyed_) {
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
    }
  }
  // Tweens hold a plain pointer to their target, so they must be dead before the object is freed.
  KillTweensOf(object);
}

void Runtime::FlushDestroyed() {
  if (!DestroyPending()) return;
  destroyedOwners_.clear();
  bool objectsGone = false;
  // OnDisable and OnDestroy may destroy more, so this repeats until both queues are empty. Each
  // batch is moved out first, which lets new requests go into an empty list.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    auto comps = std::move(pendingDestroyComponents_);
    pendingDestroyComponents_.clear();
    for (Component* c : comps) {
      if (c->destroyed_) continue;
      if (c->live_) {
        c->live_ = false;
        StopRoutinesOf(*c);
        c->OnDisable();
      }
      StopRoutinesOf(*c);
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
      // Objects are freed at the very end, so this pointer still holds in the clean-up below.
      destroyedOwners_.push_back(c->gameObject_);
    }
    auto objs = std::move(pendingDestroyObjects_);
    pendingDestroyObjects_.clear();
    objectsGone = objectsGone || !objs.empty();
    for (GameObject* o : objs) DestroyNow(*o);
  }
  // Free what is gone: components first, then objects (children before parents). Only
  // components destroyed on their own leave objects that stay; the others go with theirs.
  auto isGone = [](Component* c) { return c == nullptr || c->destroyed_; };
  // These lists hold plain pointers and must be purged while the components can still be read.
  std::erase_if(updatables_, isGone);
  std::erase_if(pendingStart_, isGone);
  for (GameObject* o : destroyedOwners_) {
    if (o->destroyPending_) continue;
    std::erase_if(o->components_,
                  [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
  }
  if (!objectsGone) return;
  for (auto& o : objects_) {
    if (!o->destroyPending_) continue;
    // Only the top of a destroyed tree needs unlinking; below it, the parent's list goes with the
    // parent.
    if (o->parent_ && !o->parent_->destroyPending_) std::erase(o->parent_->children_, o.get());
  }
  // Needs its own pass before the erase, which frees the objects whose ids are read here.
  for (auto& o : objects_)
    if (o->destroyPending_) byId_.erase(o->id_);
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
}

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(int index, std::function<void(Runtime&)> build) {
  scenes_[index] = std::move(build);
}

// Counts instead of setting a flag, so the end of a nested dispatch does not lift the delay for
// the outer one. A scene asked for meanwhile loads at the end of the next Tick.
void Runtime::DispatchInput(const std::function<void()>& dispatch) {
  ++dispatching_;
  dispatch();
  --dispatching_;
}

void Runtime::LoadScene(int index) {
  if (inFrame_ || dispatching_ > 0) {
    // A later request replaces an earlier one. Loading at once would free objects whose callbacks
    // may still be running.
    pendingScene_ = index;
  } else {
    DoLoadScene(index);
  }
}

void Runtime::DoLoadScene(int index) {
  // Reset before any callback runs, so a LoadScene made by them or by the build inside a frame is
  // kept for the next Tick.
  pendingScene_ = -1;
  for (GameObject* root : Roots())
    if (!root->dontDestroyOnLoad_) Destroy(*root);
  FlushDestroyed();
  activeScene_ = index;
  auto it = scenes_.find(index);
  // An index without a registered build leaves just the roots marked to survive.
  if (it != scenes_.end()) it->second(*this);
}

// ---------------------------------------------------------------- frame loop

void Runtime::Tick(double dt) {
  inFrame_ = true;
  // Counted up first, so waits begun in the last frame may now end while those begun in this one
  // may not.
  ++frame_;
  deltaTime_ = static_cast<float>(dt * timeScale);
  time_ += dt * timeScale;
  unscaledTime_ += dt;
  Clock::Advance(dt);
  OnBeginFrame.Invoke();
  // Most frames start and destroy nothing.
  if (!pendingStart_.empty()) StartPending();
  UpdateComponents();
  ResumeRoutines();
  AdvanceTweens();
  if (DestroyPending()) FlushDestroyed();
  if (pendingScene_ >= 0) DoLoadScene(pendingScene_);
  inFrame_ = false;
}

void Runtime::StartPending() {
  // The two lists swap, so both keep their storage for the next components.
  while (!pendingStart_.empty()) {
    startBatch_.swap(pendingStart_);
    for (Component* c : startBatch_) {
      if (c->destroyed_ || !c->live_ || c->started_) continue;
      c->started_ = true;
      c->Start();
    }
    startBatch_.clear();
  }
}

void Runtime::UpdateComponents() {
  // The count is fixed first: components registered by an Update wait for the next frame. Indexing
  // stays valid if the vector grows.
  const size_t n = updatables_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updatables_[i];
    if (c->live_ && c->started_ && !c->destroyed_) c->Update();
  }
}

void Runtime::Resume(RoutineSlot& slot) {
  slot.running = true;
  slot.handle.resume();
  slot.running = false;
  // A finished coroutine stays suspended at its end and does not free itself, so its frame is
  // destroyed here, as is that of one stopped while it ran.
  if (slot.handle.done() || slot.dead) {
    slot.handle.destroy();
    slot.handle = {};
    slot.dead = true;
  }
}

void Runtime::ResumeRoutines() {
  // Routines started during the walk land beyond n; StartRoutine has already run them to their
  // first wait.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineSlot& slot = *routines_[i];
    if (slot.dead) continue;
    WakeCondition& w = slot.handle.promise().wake;
    if (frame_ <= w.suspendedFrame) continue;
    bool due = false;
    switch (w.kind) {
      case WakeCondition::Kind::NextFrame:
        due = true;
        break;
      case WakeCondition::Kind::Time:
        due = time_ + kEpsilon >= w.time;
        break;
      case WakeCondition::Kind::Until:
        // An empty condition counts as met, since calling an empty std::function would throw.
        due = !w.until || w.until();
        break;
    }
    if (due) Resume(*routines_[i]);
  }
  // Slots are removed only after the walk, so the indices above hold however many routines stop.
  Sweep(routines_, spareRoutines_);
}

void Runtime::AdvanceTweens() {
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // The reference survives a callback that starts tweens: the vector may reallocate, but each
    // slot stays where it is.
    TweenSlot& t = *tweens_[i];
    // A tween first moves in the frame after its start, even with duration 0.
    if (t.dead || t.startFrame >= frame_) continue;
    const float d = t.spec.duration;
    // A duration of 2 begun at 5.0 gives 0.25 at time 5.5. Zero or less counts as finished and
    // avoids the division.
    const float raw =
        d <= 0 ? 1.0f : static_cast<float>(std::min(1.0, (time_ - t.start + kEpsilon) / d));
    // The end uses exactly 1 and not the ease's own last value, so the tween arrives at its
    // target.
    const float k = raw >= 1.0f ? 1.0f : Evaluate(t.spec.ease, raw);
    Transform& tr = t.spec.target->transform();
    const bool world = t.spec.space == Space::World;
    switch (t.spec.property) {
      case TweenSpec::Property::Position: {
        const Vec3 p = Lerp(t.from, t.spec.to, k);
        world ? tr.Position(p) : tr.LocalPosition(p);
        break;
      }
      case TweenSpec::Property::Rotation: {
        const Vec3 r = Lerp(t.from, t.spec.to, k);
        world ? tr.Rotation(r) : tr.LocalRotation(r);
        break;
      }
      case TweenSpec::Property::Scale:
        tr.LocalScale(Lerp(t.from, t.spec.to, k));
        break;
      case TweenSpec::Property::Value:
        if (t.setter) t.setter(t.spec.from + (t.spec.toValue - t.spec.from) * k);
        break;
      case TweenSpec::Property::Place:
        tr.LocalPosition(Lerp(t.from, t.spec.to, k));
        tr.LocalRotation(Lerp(t.fromRotation, t.spec.toRotation, k));
        tr.LocalScale(Lerp(t.fromScale, t.spec.toScale, k));
        break;
    }
    if (raw >= 1.0f) {
      // Marked before the callback, which therefore sees this tween as no longer active.
      t.dead = true;
      tweenEnded_ = true;
      if (t.onComplete) {
        auto done = std::move(t.onComplete);
        done();
      }
    }
  }
  // KillTween and KillTweensOf set the flag too; without it the sweep is skipped.
  if (!tweenEnded_) return;
  tweenEnded_ = false;
  Sweep(tweens_, spareTweens_);
}

// ---------------------------------------------------------------- virtual time

void Runtime::WakeAt(double time) {
  wakeups_.push(time);
}

void Runtime::DropPastWakeups() {
  while (!wakeups_.empty() && wakeups_.top() <= time_ + kEpsilon) wakeups_.pop();
}

// Gives the absolute game time of the earliest timed work, or infinity. needFrame reports work
// that must be looked at every frame, such as an Until condition. Component updates ask for
// nothing here; idleStep in RunUntil bounds the gap between them.
double Runtime::NextDue(bool& needFrame) const {
  needFrame = !pendingStart_.empty() || pendingScene_ >= 0;
  double due = kNever;
  for (auto& slot : routines_) {
    if (slot->dead) continue;
    const WakeCondition& w = slot->handle.promise().wake;
    if (w.kind == WakeCondition::Kind::Time) {
      if (!w.looksOnly) due = std::min(due, w.time);
    } else {
      needFrame = true;
    }
  }
  // A tween that only moves, turns or scales and runs nothing at its end asks for no frame
  // of its own: it lands at the next frame, and a window draws every frame anyway.
  for (auto& t : tweens_)
    if (!t->dead && (t->onComplete || t->spec.property == TweenSpec::Property::Value))
      due = std::min(due, t->start + std::max(0.0f, t->spec.duration));
  // Past wake-ups are dropped before each look (DropPastWakeups).
  if (!wakeups_.empty() && wakeups_.top() > time_ + kEpsilon) due = std::min(due, wakeups_.top());
  return due;
}

void Runtime::RunFor(double seconds, double maxFrame) {
  // The condition never holds, so the run ends at the limit or when quit_ is set.
  RunUntil([] { return false; }, seconds, maxFrame);
}

// Tests `done` before each frame, so a condition that already holds runs none. Returns false when
// the time is up or quit_ is set.
bool Runtime::RunUntil(const std::function<bool()>& done, double limitSeconds, double maxFrame) {
  const double limit = time_ + limitSeconds;
  // A paused game (timeScale 0) still ends the run, after the same span of real time.
  const double realLimit = unscaledTime_ + limitSeconds;
  constexpr double kMinStep = 1e-4;
  while (!done()) {
    if (time_ + kEpsilon >= limit || quit_) return false;
    // Looked at again every round, because callbacks may pause or resume the game.
    if (timeScale <= 0) {
      if (unscaledTime_ + kEpsilon >= realLimit) return false;
      Tick(maxFrame);
      continue;
    }
    bool needFrame = false;
    DropPastWakeups();
    const double due = NextDue(needFrame);
    // The step is in game time: a maxFrame of 0.02 at timeScale 2 makes 0.04, and the division
    // below gives Tick its 0.02 back. With nothing due, idleStep decides.
    double step = needFrame ? maxFrame * timeScale : std::min(due - time_, idleStep);
    // The lower bound moves time on even when the due time has passed. The inner max keeps the
    // bounds in order when less than kMinStep is left, so the run may pass its limit by less than
    // that.
    step = std::clamp(step, kMinStep, std::max(kMinStep, limit - time_));
    Tick(step / timeScale);
  }
  return true;
}

// ---------------------------------------------------------------- routines

RoutineId Runtime::StartRoutine(Component& owner, Routine routine) {
  // Takes the frame from the Routine, whose destructor would otherwise free it; from here each
  // path must destroy it or give it to a slot.
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  if (!owner.live_) {
    h.destroy();  // an inactive component starts nothing
    return 0;
  }
  owner.hadRoutine_ = true;
  std::unique_ptr<RoutineSlot> slot = Reuse(spareRoutines_);
  slot->id = ++lastRoutine_;
  slot->owner = &owner;
  slot->handle = h;
  RoutineSlot& ref = *slot;
  routines_.push_back(std::move(slot));
  const RoutineId id = ref.id;
  // A routine without a wait ends inside this call. Its id is still returned, and its dead slot
  // stays until the next ResumeRoutines.
  Resume(ref);
  return id;
}

void Runtime::StopRoutine(RoutineId id) {
  // Ids count up from 1, so 0 or the id of a swept routine matches nothing.
  for (auto& slot : routines_)
    if (slot->id == id) slot->Kill();
}

void Runtime::StopRoutinesOf(const Component& owner) {
  if (!owner.hadRoutine_) return;  // most components never start one
  for (auto& slot : routines_)
    if (slot->owner == &owner && !slot->dead) slot->Kill();
}

namespace {
template <typename Slots>
bool IsLive(const Slots& slots, long id) {
  for (auto& slot : slots)
    if (slot->id == id) return !slot->dead;
  // A swept slot is no longer in the list, so an old id reads as not live.
  return false;
}
template <typename Slots>
int LiveCount(const Slots& slots) {
  int n = 0;
  for (auto& slot : slots) n += !slot->dead;
  return n;
}
}  // namespace

bool Runtime::IsRoutineRunning(RoutineId id) const {
  return IsLive(routines_, id);
}
int Runtime::RoutineCount() const {
  return LiveCount(routines_);
}

// ---------------------------------------------------------------- tweens

Runtime::TweenSlot& Runtime::AddTween(const TweenSpec& spec) {
  std::unique_ptr<TweenSlot> slot = Reuse(spareTweens_);
  slot->id = ++lastTween_;
  // Value tweens need a target too: it is read here and at every advance, and its destruction ends
  // the tween.
  Transform& tr = spec.target->transform();
  const bool world = spec.space == Space::World;
  switch (spec.property) {
    case TweenSpec::Property::Position:
      // The start is read once, now. Each advance writes a position computed from it, so changes
      // made to the same property in between are overwritten.
      slot->from = world ? tr.Position() : tr.LocalPosition();
      break;
    case TweenSpec::Property::Rotation:
      slot->from = world ? tr.Rotation() : tr.LocalRotation();
      break;
    case TweenSpec::Property::Scale:
      slot->from = tr.LocalScale();
      break;
    case TweenSpec::Property::Value:
      break;
    case TweenSpec::Property::Place:
      slot->from = tr.LocalPosition();
      slot->fromRotation = tr.LocalRotation();
      slot->fromScale = tr.LocalScale();
      break;
  }
  slot->spec = spec;
  slot->start = time_;
  slot->startFrame = frame_;
  tweens_.push_back(std::move(slot));
  return *tweens_.back();
}

// A reused slot's callbacks are empty, and most tweens have none.
TweenId Runtime::StartTween(const TweenSpec& spec) {
  return AddTween(spec).id;
}

TweenId Runtime::StartTween(const TweenSpec& spec, std::function<void()> onComplete,
                            std::function<void(float)> setter) {
  TweenSlot& slot = AddTween(spec);
  if (onComplete) slot.onComplete = std::move(onComplete);
  if (setter) slot.setter = std::move(setter);
  return slot.id;
}

void Runtime::KillTweensOf(const GameObject& object) {
  // Marks only, since callbacks may call this while AdvanceTweens walks the list. The object keeps
  // the place it has reached, and onComplete is not called from here.
  for (auto& t : tweens_)
    if (t->spec.target == &object && !t->dead) t->dead = tweenEnded_ = true;
}

void Runtime::KillTween(TweenId id) {
  for (auto& t : tweens_)
    if (t->id == id && !t->dead) t->dead = tweenEnded_ = true;
}

bool Runtime::IsTweenActive(TweenId id) const {
  return IsLive(tweens_, id);
}
int Runtime::TweenCount() const {
  return LiveCount(tweens_);
}

}  // namespace engine
