// Lets the widget on its object take taps only while the object is shown.
#pragma once

#include "platform/engine/Component.h"

class IgnoreUiRaycastWhenInactive : public engine::Component {
 protected:
  void OnEnable() override { Apply(true); }
  void OnDisable() override { Apply(false); }

 private:
  void Apply(bool active);
};
