// Lays its object's children out mirrored (each at minus its designed x) while the
// language is Arabic, so rows read from the right as Arabic does; the children's own
// texts and pictures are not turned.
#pragma once

#include <map>

#include "foundation/localization/PrefsListener.h"

class MirroredInArabic : public Orvane::Localization::PrefsListener {
 public:
  void OnPrefChange() override;

 private:
  std::map<long, float> designedX_;  // by child object id
};
