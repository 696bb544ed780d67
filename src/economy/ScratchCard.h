// The scratch card: a free game every two minutes. Nine covered boxes, three small, three
// normal and three big in shuffled places; the player opens three and their sizes (1, 2, 3
// each) decide the prize: 100 money for three small ones, 100 money a point up to 6, then
// 10 jewelry a point up to 90 for three big ones. The entry's wait is a persistent timer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/RewardGrant.h"
#include "economy/RewardTimerItem.h"
#include "foundation/localization/LocalizedTMP.h"
#include "foundation/ui/Menu.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handles.h"
#include "platform/engine/Math.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

namespace Orvane::ScratchCard {

enum class BoxType { Small = 0, Normal = 1, Big = 2 };

struct BoxData {
  ::Orvane::ScratchCard::BoxType BoxType = BoxType::Small;
  engine::Sprite Sprite;  // shown when the box is opened
  // assets/scratch_boxes.json: the three kinds in type order.
  static std::vector<BoxData> LoadDefault();
};

// The prize of a card whose three opened boxes add up to `result`.
struct Prize {
  Currency currency = Currency::Money;
  int amount = 0;
  BoxType icon = BoxType::Small;  // whose picture shows the prize
};
Prize PrizeFor(int result);

class ScratchCardButton : public engine::Component {
 public:
  ::Orvane::ScratchCard::BoxData BoxData;
  ui::Image* Background = nullptr;
  ui::Image* Icon = nullptr;
  engine::Sprite DefaultSprite;
  engine::Color DefaultColor;
  engine::Color OpenedColor;
  engine::Event<::Orvane::ScratchCard::BoxData> OnBoxOpened;

  // Shows the dealt box; the box takes no more taps.
  void OpenBox();
  // Covered again and tappable.
  void Reset();
};

class ScratchCardResultMenu : public Menu {
 public:
  static constexpr const char* kWonKey = "You won";
  static constexpr const char* kGuestKey = "Log in to win prizes";
  // "You won", or for a guest, who is granted nothing, why.
  Localization::LocalizedTMP* Title = nullptr;
  ui::Text* PrizeAmount_RTL = nullptr;
  ui::Image* PrizeIcon = nullptr;
  std::vector<ui::Image*> OpenedTypesIcons;
  ::Orvane::ScratchCard::BoxData SmallBox, NormalBox, BigBox;

  void SetResult(int result, const std::vector<::Orvane::ScratchCard::BoxData>& openedBoxes);
  // A guest is granted nothing and shown no prize.
  void GivePrize(int result);
};

class ScratchCardManager : public Menu {
 public:
  static constexpr int kBoxesToOpen = 3;

  ::Orvane::ScratchCard::ScratchCardResultMenu* ScratchCardResultMenu = nullptr;
  ::Orvane::ScratchCard::BoxData SmallBox, NormalBox, BigBox;
  std::vector<ScratchCardButton*> Buttons;
  std::vector<::Orvane::ScratchCard::BoxData> OpenedBoxes;
  bool Available = false;
  engine::Event<> OnGameFinished;
  int result = 0;
  int openedBoxesCount = 0;

  bool GameFinshed() const { return openedBoxesCount == kBoxesToOpen; }
  // Opens only while the card is available (so does Open, which the menu's entry calls).
  void OpenMenu();
  void Open() override;
  void Reset();
  static int CalculateBoxResult(BoxType boxType);

 protected:
  void Start() override;

 private:
  void Deal();
  void Collect();
  void OnBoxOpened(const ::Orvane::ScratchCard::BoxData& box);
  std::vector<engine::Event<::Orvane::ScratchCard::BoxData>::Token> subscriptions_;
};

class ScratchCardItem : public RewardTimerItem {
 public:
  static constexpr const char* kTimerName = "ScratchCardTimer";

  ::Orvane::ScratchCard::ScratchCardManager* ScratchCardManager = nullptr;
  std::shared_ptr<Timers::Timer> ScratchCardTimer;

 protected:
  std::shared_ptr<Timers::Timer>& TimerSlot() override { return ScratchCardTimer; }
  const char* TimerName() const override { return kTimerName; }
  void MakeAvailable() override;
  void MakeUnavailable() override;
  engine::Event<>* GameFinished() override;
  void AvailableAtStart() override;
};

}  // namespace Orvane::ScratchCard
