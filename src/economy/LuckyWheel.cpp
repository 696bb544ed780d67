/*
 * Draws the gift's index first and then turns the wheel to match, so the animation does not decide
 * the prize. MakeAvailable unlocks the menu and its button, Spin picks the division and starts the
 * turn, and the end of the turn hands the gift to the result menu, which grants it. OnGameFinished
 * is raised last, after the result is shown.
 */
#include "economy/LuckyWheel.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "economy/RewardGrant.h"
#include "foundation/timers/TimeManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orvane::LuckyWheel {

using nlohmann::json;

namespace {
constexpr float kTurn = 360;
constexpr const char* kGiftsFile = "wheel_gifts.json";
}  // namespace

LuckyWheelGiftsData LuckyWheelGiftsData::Load(const std::string& path) {
  LuckyWheelGiftsData data;
  std::ifstream in(path, std::ios::binary);
  // With exceptions off, a missing or malformed file gives a discarded value, which fails the
  // object test below, so the gift list comes back empty.
  const json file =
      json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
  if (!file.is_object() || !file.contains("Gifts") || !file["Gifts"].is_array()) {
    engine::Log::Write("wheel_gifts.json : cannot read " + path);
    return data;
  }
  for (const auto& e : file["Gifts"]) {
    const std::string type = e.is_object() ? e.value("GiftType", "") : "";
    const bool known = type == "Money" || type == "Jewelry";
    if (!known || !e.contains("Amount") || !e["Amount"].is_number_integer()) {
      engine::Log::Write("wheel_gifts.json : a gift is not a gift; left out");
      continue;
    }
    data.Gifts.push_back({type == "Money" ? GiftType::Money : GiftType::Jewelry,
                          e["Amount"].get<int>(),
                          {e.value("Sprite", "")}});
  }
  return data;
}

const LuckyWheelGiftsData& LuckyWheelGiftsData::Default() {
  // Read once, on the first call; later changes to the file are not seen until a restart.
  static const LuckyWheelGiftsData data = Load(engine::AssetPath(kGiftsFile));
  return data;
}

void LuckyWheelResultMenu::SetResult(const Gift& gift) {
  Open();
  GivePrize(gift);
}

void LuckyWheelResultMenu::GivePrize(const Gift& gift) {
  if (GiftAmount_RTL) GiftAmount_RTL->text = std::to_string(gift.Amount);
  if (GiftIcon) {
    GiftIcon->sprite = gift.Sprite;
    GiftIcon->color = engine::Color::White();
  }
  const bool granted = GrantReward(
      gift.GiftType == GiftType::Money ? Currency::Money : Currency::Jewelry, gift.Amount);
  if (Title) Title->setKey(granted ? kWonKey : kGuestKey);
}

// Division 3 of 8 with 30 loops gives -(45 * 3 + 30 * 360) = -10935 degrees.
float LuckyWheelMenu::StopAngle(int selectedIndex, int divisionsCount, int spinLoops) {
  return -(kTurn / divisionsCount * selectedIndex + spinLoops * kTurn);
}

int LuckyWheelMenu::DivisionUnderPointer(float angleDegrees, int divisionsCount) {
  // A clockwise turn (a negative angle) of i divisions brings division i to the top.
  const float turned = std::fmod(-angleDegrees, kTurn);
  const float division = (turned < 0 ? turned + kTurn : turned) / (kTurn / divisionsCount);
  // Rounds to the nearest division, and the remainder wraps the top end: 350 degrees turned is
  // 7.78 divisions, which rounds to 8 and becomes 0.
  return static_cast<int>(std::lround(division)) % divisionsCount;
}

void LuckyWheelMenu::Start() {
  Menu::Start();
  Timers::TimeManager::S()->Enabled(true);
}

void LuckyWheelMenu::OpenMenu() {
  Open();
}

void LuckyWheelMenu::Open() {
  if (Available) Menu::Open();
}

void LuckyWheelMenu::Spin() {
  // Blocks a second spin during the turn; MakeAvailable enables the button again.
  if (Spin_Btn) Spin_Btn->interactable = false;
  SelectedIndex = engine::Random::Range(0, DivisionsCount);
  if (!Wheel) return OnSpinCompleted(SelectedIndex);
  // StopAngle counts from an unturned wheel, so the last spin's angle is cleared first.
  Wheel->LocalRotation({0, 0, 0});
  // The callback keeps its own copy, so a later change to SelectedIndex cannot alter this spin's
  // prize.
  const int selected = SelectedIndex;
  engine::tween::Rotate(
      Wheel->gameObject(), {0, 0, StopAngle(selected, DivisionsCount, SpinLoops)}, SpinDuration,
      [this, selected] { OnSpinCompleted(selected); }, engine::Space::Local);
}

void LuckyWheelMenu::OnSpinCompleted(int selectedIndex) {
  // With 7 gifts on 8 divisions, a draw of 7 shows no result, yet the game still finishes.
  if (LuckyWheelResultMenu && selectedIndex >= 0 &&
      selectedIndex < static_cast<int>(GiftsData.Gifts.size()))
    LuckyWheelResultMenu->SetResult(GiftsData.Gifts[selectedIndex]);
  OnGameFinished.Invoke();
}

void LuckyWheelItem::MakeAvailable() {
  if (!LuckyWheelMenu) return;
  LuckyWheelMenu->Available = true;
  if (LuckyWheelMenu->Spin_Btn) LuckyWheelMenu->Spin_Btn->interactable = true;
}

// Only bars the next opening; a wheel already open stays open.
void LuckyWheelItem::MakeUnavailable() {
  if (LuckyWheelMenu) LuckyWheelMenu->Available = false;
}

// Points into the menu, so it is valid only while the menu lives, and is null without one.
engine::Event<>* LuckyWheelItem::GameFinished() {
  return LuckyWheelMenu ? &LuckyWheelMenu->OnGameFinished : nullptr;
}

}  // namespace Orvane::LuckyWheel
