// Base of every panel: opens and closes with animations played by name and
// announces both. The menu's first child holds its visible content: the open
// animation shows it as it begins, the close animation hides it as it ends
// (at once when the menu has no animator or no such state).
#pragma once

#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Runtime.h"

class Menu : public engine::Component {
 public:
  static constexpr const char* kOpenState = "Open";
  static constexpr const char* kCloseState = "Close";
  static constexpr float kAnimationSeconds = 0.25f;
  static constexpr const char* kPanelName = "Panel";

  std::string OpenAnimation = kOpenState;
  std::string CloseAnimation = kCloseState;
  engine::Animator* dialogeAnimator = nullptr;
  engine::Event<> OnOpenMenu;
  engine::Event<> OnCloseMenu;

  bool IsOpen() const { return isOpen; }

  virtual void Open();
  virtual void Close();
  virtual void OnMenuOpened() {}
  virtual void OnMenuClosed() {}

  // Finds the animator on this object; runs when the menu starts.
  void Init();
  // Shows the first child object when `active` > 0, hides it otherwise.
  void Activate(float active);

  // Adds the animator with the open and close states a factory-built menu uses.
  static engine::Animator& AddAnimator(engine::GameObject& object);

  // The factories' common start: an object `name` with the animator, the menu
  // T and its hidden first child "Panel", where the menu's widgets go.
  template <typename T>
  static T& Build(engine::Runtime& runtime, const std::string& name,
                  engine::GameObject* parent = nullptr) {
    auto& root = runtime.CreateObject(name, parent);
    AddAnimator(root);
    runtime.CreateObject(kPanelName, &root).SetActive(false);
    return root.AddComponent<T>();
  }

 protected:
  void Start() override { Init(); }

  bool isOpen = false;

 private:
  void Play(const std::string& state);
  engine::Animator* watchedAnimator_ = nullptr;  // the one whose close end hides the content
};
