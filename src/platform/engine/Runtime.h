// One per process: the object tree, scenes by index, the frame loop, game time
// and timeScale, routines, tweens. Tests build one per test; virtual time
// (RunFor / RunUntil) jumps straight to the next due routine, end of a tween that
// runs something at its end, or wake-up when no frame is needed in between, so a
// match plays in milliseconds.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"

namespace engine {

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  // Objects.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  void Destroy(GameObject& object);    // at the end of the frame, children included
  void Destroy(Component& component);  // at the end of the frame
  void DontDestroyOnLoad(GameObject& root);
  // A root object by name, or a path "Root/Child/..." (active or not).
  GameObject* Find(std::string_view path) const;
  std::vector<GameObject*> Roots() const;
  // The object with this Id() when it exists and is not being destroyed.
  GameObject* Alive(long id) const;
  template <typename T>
  T* FindComponent() const {
    for (auto* root : Roots())
      if (auto* t = root->GetComponentInChildren<T>()) return t;
    return nullptr;
  }

  // Scenes. LoadScene takes effect at the end of the current frame (or at once
  // between frames): every root not kept by DontDestroyOnLoad is destroyed and
  // the scene's builder runs.
  void RegisterScene(int index, std::function<void(Runtime&)> build);
  void LoadScene(int index);
  int ActiveScene() const { return activeScene_; }
  // Runs `dispatch` (input handled between frames) with scene loads held back to
  // the end of the next frame, so a tapped button is not destroyed inside its own tap.
  void DispatchInput(const std::function<void()>& dispatch);

  // Frame loop. dt is real seconds; game time advances dt * timeScale.
  void Tick(double dt);
  // Virtual time: advances game time by `seconds` in frames of at most
  // `maxFrame` real seconds, jumping over idle stretches.
  void RunFor(double seconds, double maxFrame = 1.0 / 30);
  // Runs until `done` holds (checked after each frame) or `limitSeconds` of game time pass.
  bool RunUntil(const std::function<bool()>& done, double limitSeconds, double maxFrame = 1.0 / 30);
  // A frame-driven countdown asks for a frame at game time `time`, so virtual time lands there.
  void WakeAt(double time);

  // Virtual time visits idle stretches in frames at most this long (game seconds), so work
  // that polls without asking for a wake-up (sockets pumped at frame start, an Update that
  // watches a clock) is at most this late. A scene whose every wait asks for its wake-up
  // may set it to infinity and jump straight to the next thing that happens.
  double idleStep = 0.25;

  double Time() const { return time_; }
  double UnscaledTime() const { return unscaledTime_; }
  float DeltaTime() const { return deltaTime_; }
  long FrameCount() const { return frame_; }
  float timeScale = 1;

  // Raised at the start of every frame: services that pump (rooms, web requests) listen.
  Event<> OnBeginFrame;

  void Quit() { quit_ = true; }
  bool QuitRequested() const { return quit_; }

  // Routines and tweens (used through Component and engine::tween).
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Component& owner);
  bool IsRoutineRunning(RoutineId id) const;
  int RoutineCount() const;
  struct TweenSpec;
  TweenId StartTween(const TweenSpec& spec);
  // `onComplete` runs at the tween's end; `setter` takes the values of a Property::Value.
  TweenId StartTween(const TweenSpec& spec, std::function<void()> onComplete,
                     std::function<void(float)> setter = {});
  void KillTween(TweenId id);
  // Stops every tween that moves `object`; their completion actions do not run.
  void KillTweensOf(const GameObject& object);
  bool IsTweenActive(TweenId id) const;
  int TweenCount() const;

  // Internal bookkeeping of GameObject.
  void RegisterComponent(Component& c);
  void QueueStart(Component& c);

  struct TweenSpec {
    GameObject* target = nullptr;
    // Place: local position `to`, rotation `toRotation` and scale `toScale` together.
    enum class Property { Position, Rotation, Scale, Value, Place } property = Property::Position;
    Space space = Space::World;
    Vec3 to{};
    Vec3 toRotation{}, toScale{};  // Property::Place
    float from = 0, toValue = 0;   // Property::Value
    float duration = 0;
    Ease ease = Ease::OutQuad;
  };

 private:
  struct RoutineSlot;
  struct TweenSlot;
  void StartPending();
  void UpdateComponents();
  void ResumeRoutines();
  void AdvanceTweens();
  void FlushDestroyed();
  bool DestroyPending() const {
    return !pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty();
  }
  void DoLoadScene(int index);
  void DestroyNow(GameObject& object);
  // Next game time something is due, or a large value; `needFrame` is set when
  // something must be looked at every frame.
  double NextDue(bool& needFrame) const;
  void Resume(RoutineSlot& slot);
  // A slot for a new tween of `spec`, from the target's values now.
  TweenSlot& AddTween(const TweenSpec& spec);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unordered_map<long, GameObject*> byId_;
  std::vector<Component*> updatables_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_;  // the ones StartPending is starting
  std::vector<GameObject*> pendingDestroyObjects_;
  std::vector<Component*> pendingDestroyComponents_;
  std::vector<GameObject*> destroyedOwners_;  // of components destroyed on their own (a flush's)
  std::map<int, std::function<void(Runtime&)>> scenes_;
  int activeScene_ = -1;
  int pendingScene_ = -1;
  bool inFrame_ = false;
  int dispatching_ = 0;

  // Finished routine and tween slots are kept for the next ones: a frame loop that animates
  // and waits allocates nothing.
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  std::vector<std::unique_ptr<RoutineSlot>> spareRoutines_;
  RoutineId lastRoutine_ = 0;
  std::vector<std::unique_ptr<TweenSlot>> tweens_;
  std::vector<std::unique_ptr<TweenSlot>> spareTweens_;
  bool tweenEnded_ = false;  // a slot of tweens_ is dead and waits for the sweep
  TweenId lastTween_ = 0;
  // Requested wake-up times, earliest on top (a countdown asks again every frame).
  std::priority_queue<double, std::vector<double>, std::greater<>> wakeups_;
  void DropPastWakeups();

  double time_ = 0;
  double unscaledTime_ = 0;
  float deltaTime_ = 0;
  long frame_ = 0;
  bool quit_ = false;
};

}  // namespace engine
