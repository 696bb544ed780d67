// The daily-gift panel: one gift button per day of the player's first days; the selected
// gift pays, after a rewarded advertisement, 150 money on the first day rising by 25 a day
// to 275 on the sixth, and 350 from the seventh day on. Only today's gift pays.
#pragma once

#include <vector>

#include "foundation/ui/Menu.h"
#include "platform/engine/Handles.h"

namespace ui {
class Button;
}

class DailyGifts : public Menu {
 public:
  static constexpr const char* kNotCollected = "Prize haven't bee collected !";
  static constexpr const char* kRetry = "Error Occureed !\nPlease, Retry again !";
  static constexpr int kFirstPrize = 150;
  static constexpr int kDailyStep = 25;
  static constexpr int kLastGrowingDay = 5;
  static constexpr int kLaterPrize = 350;

  std::vector<ui::Button*> GiftButtons;
  engine::Sprite GiftActive_Sprite;
  engine::Sprite GiftUnActive_Sprite;
  int currentDay = 0;

  int CurrentGiftIndex() const { return _currentGiftIndex; }
  // Selects the gift: its button looks active, every other one not.
  void CurrentGiftIndex(int index);

  // Whole days since the first time (saved as StartDate, which the first call writes).
  int CalculateDayCount();
  int CalculatePrize(int day) const;
  void GivePrize(int prize);
  // Bound to the collect button: an advertisement first, the prize when it was watched.
  void OnClick_CollectGift();

 protected:
  void Start() override;

 private:
  int _currentGiftIndex = 0;
};
