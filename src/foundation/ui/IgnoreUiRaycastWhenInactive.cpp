/*
 * Copies the component's enabled state into the widget's raycastTarget; without a widget nothing
 * happens.
 */
#include "foundation/ui/IgnoreUiRaycastWhenInactive.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Widget.h"

void IgnoreUiRaycastWhenInactive::Apply(bool active) {
  if (auto* widget = gameObject().GetComponent<ui::Widget>()) widget->raycastTarget = active;
}
