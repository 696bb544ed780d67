// A seat's name on the screen: a name the match gave a seat in the interface's language,
// any other (an account's) as it is; shown again whenever the language changes.
#pragma once

#include <string>

#include "foundation/localization/PrefsListener.h"

// What the screen shows for a seat called `seatName`.
std::string ShownSeatName(const std::string& seatName);

// On an object with a ui::Text.
class SeatNameLabel : public Orvane::Localization::PrefsListener {
 public:
  void Show(const std::string& seatName);
  const std::string& SeatName() const { return seatName_; }
  void OnPrefChange() override;

 private:
  std::string seatName_;
};
