// Animates a dialog's appearance: plays "ScaleOut" whenever it is enabled. HideScreen is
// left to the dialog's animation to call.
#pragma once

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class DialogeAnimController : public engine::Component {
 public:
  static constexpr const char* kAppearState = "ScaleOut";

  engine::GameObject* DialogeScreen = nullptr;
  engine::Animator* animator = nullptr;

  void HideScreen();

 protected:
  void Awake() override;
  void OnEnable() override;
};
