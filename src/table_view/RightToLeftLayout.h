// Lays a row of widgets out right to left while the interface is in Arabic: each direct
// child's x is mirrored about this object's origin. The x a child has when this first
// sees it is its left-to-right place, so it is added once the children are placed.
#pragma once

#include <unordered_map>

#include "foundation/localization/PrefsListener.h"

class RightToLeftLayout : public Orvane::Localization::PrefsListener {
 public:
  // Whether the stored interface language reads right to left.
  static bool Arabic();

  void OnPrefChange() override;

 private:
  std::unordered_map<long, float> leftToRightX_;  // by child object id
};
