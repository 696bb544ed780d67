#include "table_view/DialogeAnimController.h"

void DialogeAnimController::Awake() {
  animator = gameObject().GetComponent<engine::Animator>();
}

void DialogeAnimController::OnEnable() {
  // An animator added after this component is still found on the first enable.
  if (!animator) animator = gameObject().GetComponent<engine::Animator>();
  if (animator) animator->Play(kAppearState);
}

void DialogeAnimController::HideScreen() {
  if (DialogeScreen) DialogeScreen->SetActive(false);
}
