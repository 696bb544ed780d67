/*
 * Runs the scratch-card game. Opening the menu deals shuffled boxes to the buttons, and each
 * opened box reports to the manager, which adds up its points. When enough are open, the result
 * menu turns the sum into a prize through PrizeFor and GrantReward, and OnGameFinished then lets
 * the menu entry restart its wait. That wait clears Available, which keeps the menu from opening
 * until the timer ends. Closing the menu removes the subscriptions and resets the card.
 */
#include "economy/ScratchCard.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "economy/Bundle.h"
#include "foundation/helper/ListHelper.h"
#include "foundation/timers/TimeManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orvane::ScratchCard {

namespace {

constexpr const char* kBoxesFile = "scratch_boxes.json";
constexpr int kAllSmall = 3, kMostMoney = 6;
constexpr int kMoneyPerPoint = 100, kJewelryPerPoint = 10;

}  // namespace

std::vector<BoxData> BoxData::LoadDefault() {
  // The order Small, Normal, Big must match the names array below, since one index serves both. A
  // box without a picture in the file is still returned, with an empty sprite.
  std::vector<BoxData> boxes{{BoxType::Small, {}}, {BoxType::Normal, {}}, {BoxType::Big, {}}};
  std::ifstream in(engine::AssetPath(kBoxesFile), std::ios::binary);
  const auto file =
      nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
  const char* names[] = {"Small", "Normal", "Big"};
  for (int i = 0; i < 3; ++i) {
    if (file.is_object() && file.contains(names[i]) && file[names[i]].is_string())
      boxes[i].Sprite = {file[names[i]].get<std::string>()};
    else
      engine::Log::Write(std::string("scratch_boxes.json : no picture of the box ") + names[i]);
  }
  return boxes;
}

// The sum of the opened boxes picks the prize. Three small boxes make 3 and give a flat 100 money;
// one of each makes 1 + 2 + 3 = 6 and gives 600 money; three big ones make 9 and give 90 jewelry.
// So 7 is the first sum that pays jewelry, 70 of it.
Prize PrizeFor(int result) {
  if (result <= kAllSmall) return {Currency::Money, kMoneyPerPoint, BoxType::Small};
  if (result <= kMostMoney) return {Currency::Money, kMoneyPerPoint * result, BoxType::Normal};
  return {Currency::Jewelry, kJewelryPerPoint * result, BoxType::Big};
}

void ScratchCardButton::OpenBox() {
  if (Icon) Icon->sprite = BoxData.Sprite;
  if (Background) Background->color = OpenedColor;
  // The button is switched off before the event goes out, so a second click cannot count the same
  // box again.
  if (auto* button = gameObject().GetComponent<ui::Button>()) button->interactable = false;
  OnBoxOpened.Invoke(BoxData);
}

void ScratchCardButton::Reset() {
  if (Icon) Icon->sprite = DefaultSprite;
  if (Background) Background->color = DefaultColor;
  if (auto* button = gameObject().GetComponent<ui::Button>()) button->interactable = true;
}

void ScratchCardResultMenu::SetResult(int result, const std::vector<BoxData>& openedBoxes) {
  Open();
  // Nothing of an earlier card's prize stays on show.
  if (PrizeIcon) PrizeIcon->color = engine::Color::Clear();
  if (PrizeAmount_RTL) PrizeAmount_RTL->text.clear();
  // For a guest or without a profile this returns before it sets the icon and amount, which is why
  // both were blanked above.
  GivePrize(result);
  for (size_t i = 0; i < OpenedTypesIcons.size() && i < openedBoxes.size(); ++i)
    if (auto* icon = OpenedTypesIcons[i]) {
      icon->sprite = openedBoxes[i].Sprite;
      icon->color = engine::Color::White();
    }
}

void ScratchCardResultMenu::GivePrize(int result) {
  const Prize prize = PrizeFor(result);
  // No failure text is passed, so a refusal by the backend shows the backend's own message. False
  // means nothing was granted, and the title then uses the guest key.
  const bool granted = GrantReward(prize.currency, prize.amount);
  if (Title) Title->setKey(granted ? kWonKey : kGuestKey);
  if (!granted) return;
  const BoxData& icon = prize.icon == BoxType::Small    ? SmallBox
                        : prize.icon == BoxType::Normal ? NormalBox
                                                        : BigBox;
  if (PrizeIcon) {
    PrizeIcon->sprite = icon.Sprite;
    PrizeIcon->color = engine::Color::White();
  }
  if (PrizeAmount_RTL) PrizeAmount_RTL->text = std::to_string(prize.amount);
}

void ScratchCardManager::Start() {
  Menu::Start();
  Timers::TimeManager::S()->Enabled(true);
  OnOpenMenu.Subscribe([this] { Deal(); });
  OnCloseMenu.Subscribe([this] { Collect(); });
}

void ScratchCardManager::OpenMenu() {
  Open();
}

// While the wait runs this does nothing, so no cards are dealt either.
void ScratchCardManager::Open() {
  if (Available) Menu::Open();
}

void ScratchCardManager::Reset() {
  result = 0;
  openedBoxesCount = 0;
  for (auto* b : Buttons) b->Reset();
  OpenedBoxes.clear();
}

int ScratchCardManager::CalculateBoxResult(BoxType boxType) {
  switch (boxType) {
    case BoxType::Small:
      return 1;
    case BoxType::Normal:
      return 2;
    case BoxType::Big:
      return 3;
  }
  return 0;
}

void ScratchCardManager::Deal() {
  Reset();
  std::vector<BoxData> boxes;
  // Each type goes in kBoxesToOpen times, so a player can open nothing but one type, which makes
  // the lowest and highest sums possible.
  for (int i = 0; i < kBoxesToOpen; ++i) boxes.insert(boxes.end(), {SmallBox, NormalBox, BigBox});
  Helper::ListHelper::Shuffle(boxes, -1);
  // Subscription i belongs to button i. Collect relies on this pairing, so Buttons must keep its
  // order while the menu is open.
  subscriptions_.clear();
  for (size_t i = 0; i < Buttons.size() && i < boxes.size(); ++i) {
    Buttons[i]->BoxData = boxes[i];
    subscriptions_.push_back(
        Buttons[i]->OnBoxOpened.Subscribe([this](const BoxData& box) { OnBoxOpened(box); }));
  }
}

void ScratchCardManager::Collect() {
  for (size_t i = 0; i < Buttons.size() && i < subscriptions_.size(); ++i)
    Buttons[i]->OnBoxOpened.Unsubscribe(subscriptions_[i]);
  subscriptions_.clear();
  Reset();
}

// The count and the sum are updated before the second check, so the box that completes the game is
// part of the result. The prize is given before OnGameFinished makes the game unavailable.
void ScratchCardManager::OnBoxOpened(const BoxData& box) {
  if (GameFinshed()) return;  // a box opened after the third changes nothing
  OpenedBoxes.push_back(box);
  ++openedBoxesCount;
  result += CalculateBoxResult(box.BoxType);
  if (!GameFinshed()) return;
  if (ScratchCardResultMenu) ScratchCardResultMenu->SetResult(result, OpenedBoxes);
  OnGameFinished.Invoke();
}

void ScratchCardItem::MakeAvailable() {
  if (ScratchCardManager) ScratchCardManager->Available = true;
}

void ScratchCardItem::MakeUnavailable() {
  if (ScratchCardManager) ScratchCardManager->Available = false;
}

// Null without a manager; RewardTimerItem::Start then skips its subscription.
engine::Event<>* ScratchCardItem::GameFinished() {
  return ScratchCardManager ? &ScratchCardManager->OnGameFinished : nullptr;
}

void ScratchCardItem::AvailableAtStart() {
  // The factor 3600.0 makes this a double, so two minutes are logged as about 0.033 hours and not
  // cut to 0.
  constexpr double kTicksPerHour = engine::Clock::kTicksPerSecond * 3600.0;
  engine::Log::Write(std::to_string(ScratchCardTimer->ElapsedTime() / kTicksPerHour));
}

}  // namespace Orvane::ScratchCard
