// The lucky wheel: a free spin every two minutes. The entry's wait runs on a persistent
// timer; once it is over the wheel opens and spins once, turning for six seconds to a
// division drawn uniformly, and the result menu shows and grants that division's gift.
// Division i is drawn i eighths of a turn counter-clockwise from the pointer at the top,
// so turning the wheel clockwise by i eighths brings it under the pointer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/RewardTimerItem.h"
#include "foundation/localization/LocalizedTMP.h"
#include "foundation/ui/Menu.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handles.h"

namespace engine {
class Transform;
}
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

namespace Orvane::LuckyWheel {

enum class GiftType { Money = 0, Jewelry = 1 };

struct Gift {
  ::Orvane::LuckyWheel::GiftType GiftType = GiftType::Money;
  int Amount = 0;
  engine::Sprite Sprite;
};

struct LuckyWheelGiftsData {
  std::vector<Gift> Gifts;  // entry i: the gift of division i
  // assets/wheel_gifts.json; a bad entry is left out with a log line.
  static const LuckyWheelGiftsData& Default();
  static LuckyWheelGiftsData Load(const std::string& path);
};

class LuckyWheelResultMenu : public Menu {
 public:
  static constexpr const char* kWonKey = "You won";
  static constexpr const char* kGuestKey = "Log in to win prizes";
  // "You won", or for a guest, who is granted nothing, why.
  Localization::LocalizedTMP* Title = nullptr;
  ui::Image* GiftIcon = nullptr;
  ui::Text* GiftAmount_RTL = nullptr;

  // Opens, grants and shows the gift.
  void SetResult(const Gift& gift);
  // Shows the gift; a guest sees it but is granted nothing.
  void GivePrize(const Gift& gift);
};

class LuckyWheelMenu : public Menu {
 public:
  engine::Transform* Wheel = nullptr;
  ui::Button* Spin_Btn = nullptr;
  LuckyWheelGiftsData GiftsData;
  ::Orvane::LuckyWheel::LuckyWheelResultMenu* LuckyWheelResultMenu = nullptr;
  int SpinLoops = 30;
  float SpinDuration = 6;
  int DivisionsCount = 8;
  int SelectedIndex = 0;
  engine::Event<> OnGameFinished;
  bool Available = false;

  // Opens only while the wheel is available (so does Open, which the menu's entry calls).
  void OpenMenu();
  void Open() override;
  void Spin();
  void OnSpinCompleted(int selectedIndex);

  // The wheel's final angle for a draw: whole loops plus the draw's divisions, clockwise.
  static float StopAngle(int selectedIndex, int divisionsCount, int spinLoops);
  // The division under the pointer with the wheel turned to `angleDegrees`.
  static int DivisionUnderPointer(float angleDegrees, int divisionsCount);

 protected:
  void Start() override;
};

class LuckyWheelItem : public RewardTimerItem {
 public:
  static constexpr const char* kTimerName = "LuckyWheelTimer";

  ::Orvane::LuckyWheel::LuckyWheelMenu* LuckyWheelMenu = nullptr;
  std::shared_ptr<Timers::Timer> LuckyWheelTimer;

 protected:
  std::shared_ptr<Timers::Timer>& TimerSlot() override { return LuckyWheelTimer; }
  const char* TimerName() const override { return kTimerName; }
  void MakeAvailable() override;
  void MakeUnavailable() override;
  engine::Event<>* GameFinished() override;
};

}  // namespace Orvane::LuckyWheel
