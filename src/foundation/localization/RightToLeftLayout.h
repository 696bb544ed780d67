// Lays a row of widgets out right to left while the interface is in Arabic: each direct
// child's x is mirrored about this object's origin, and a child's own text aligned to one
// side is aligned to the other. The place a child has when this first sees it is its
// left-to-right place, so it is added once the children are placed.
#pragma once

#include <unordered_map>
#include <vector>

#include "foundation/localization/PrefsListener.h"
#include "platform/ui/Text.h"

namespace Orvane::Localization {

class RightToLeftLayout : public PrefsListener {
 public:
  // Whether the stored interface language reads right to left.
  static bool Arabic();

  void OnPrefChange() override;

 private:
  struct Designed {
    float x = 0;
    ui::Text::Align align = ui::Text::Align::Center;
  };
  bool SameLayout(bool arabic) const;

  std::unordered_map<long, Designed> leftToRight_;  // by child object id
  // What the last layout was for: showing the row again moves nothing unless these changed.
  bool laidOutArabic_ = false;
  std::vector<long> laidOutChildren_;
};

}  // namespace Orvane::Localization
