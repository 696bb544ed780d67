// A text rendered with Arabic shaping and right-to-left layout by the text
// component itself; it only sets the looked-up text. A missing manager or an
// unknown key leaves the design-time text.
#pragma once

#include <string>

#include "foundation/localization/PrefsListener.h"

namespace Orvane::Localization {

class LocalizedRTL : public PrefsListener {
 public:
  std::string key;

  // Stores the key and re-renders at once.
  void setKey(const std::string& newKey);
  void Init() override;
  void OnPrefChange() override;
};

}  // namespace Orvane::Localization
