/*
 * Runs opening and closing around an optional animator: the flag changes first, then the content
 * and the animation, and last come the virtual hook and the event. A close with an animation
 * leaves the content visible until the animator reports that state finished.
 */
#include "foundation/ui/Menu.h"

#include "platform/engine/GameObject.h"

void Menu::Open() {
  isOpen = true;
  Activate(1);
  Play(OpenAnimation);
  OnMenuOpened();
  OnOpenMenu.Invoke();
}

void Menu::Close() {
  isOpen = false;
  Play(CloseAnimation);
  // Without a close clip to run out, the content hides at once.
  if (!dialogeAnimator || !dialogeAnimator->HasState(CloseAnimation)) Activate(0);
  OnMenuClosed();
  OnCloseMenu.Invoke();
}

void Menu::Init() {
  if (!dialogeAnimator) dialogeAnimator = gameObject().GetComponent<engine::Animator>();
  // Start and each Play come through here, so an animator already watched is skipped to avoid
  // subscribing twice.
  if (!dialogeAnimator || dialogeAnimator == watchedAnimator_) return;
  watchedAnimator_ = dialogeAnimator;
  // The animator lives on this object, so the subscription ends with it.
  dialogeAnimator->OnStateFinished.Subscribe([this](const std::string& s) {
    // A menu reopened before its close animation ended has isOpen set again and keeps its content.
    if (s == CloseAnimation && !isOpen) Activate(0);
  });
}

void Menu::Activate(float active) {
  const auto& children = gameObject().Children();
  if (!children.empty()) children.front()->SetActive(active > 0);
}

engine::Animator& Menu::AddAnimator(engine::GameObject& object) {
  auto& animator = object.AddComponent<engine::Animator>();
  animator.AddState(kOpenState, {kAnimationSeconds, ""});
  animator.AddState(kCloseState, {kAnimationSeconds, ""});
  return animator;
}

void Menu::Play(const std::string& state) {
  Init();
  if (dialogeAnimator) dialogeAnimator->Play(state);
}
