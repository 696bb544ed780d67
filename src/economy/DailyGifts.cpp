/*
 * Turns the time since a saved start date into a day number, selects that day's gift and pays it
 * after a rewarded advertisement. Start sets currentDay, and CalculatePrize compares the selected
 * index with that value rather than with the clock, so a panel left open past a day's end keeps
 * its day.
 */
#include "economy/DailyGifts.h"

#include "economy/AdManager.h"
#include "economy/Bundle.h"
#include "economy/RewardGrant.h"
#include "foundation/save/SavedDate.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

using Orvane::Save::Prefs;
constexpr int64_t kTicksPerDay = engine::Clock::kTicksPerSecond * 60 * 60 * 24;

}  // namespace

void DailyGifts::Start() {
  Menu::Start();
  currentDay = CalculateDayCount();
  // Days past the last button select the last one: with seven buttons, day 9 selects index 6.
  if (!GiftButtons.empty())
    CurrentGiftIndex(std::min(currentDay, static_cast<int>(GiftButtons.size()) - 1));
}

void DailyGifts::CurrentGiftIndex(int index) {
  _currentGiftIndex = index;
  for (size_t i = 0; i < GiftButtons.size(); ++i)
    if (auto* picture =
            GiftButtons[i] ? GiftButtons[i]->gameObject().GetComponent<ui::Image>() : nullptr)
      picture->sprite = static_cast<int>(i) == index ? GiftActive_Sprite : GiftUnActive_Sprite;
}

int DailyGifts::CalculateDayCount() {
  const std::string key = Orvane::Save::ToString(Prefs::StartDate);
  if (!prefs::PreferenceStore::Get().HasKey(key)) {
    Orvane::Save::SavedDate::WriteNow(Prefs::StartDate);
    return 0;
  }
  const int64_t start = Orvane::Save::SavedDate::Read(Prefs::StartDate, engine::Clock::NowTicks());
  // Integer division drops the part day: 47 hours give 1, 48 hours give 2.
  return static_cast<int>((engine::Clock::NowTicks() - start) / kTicksPerDay);
}

// On day 3, index 3 gives 150 + 25 * 3 = 225 and other indexes give 0. Once currentDay passes 5
// the result no longer depends on `day`. Guests get 0, which OnClick_CollectGift takes as a reason
// to show no advertisement.
int DailyGifts::CalculatePrize(int day) const {
  if (!Bundle::S || !Bundle::S->PlayerProfile() || Bundle::S->IsGuest()) return 0;
  if (currentDay > kLastGrowingDay) return kLaterPrize;
  return day == currentDay ? kFirstPrize + kDailyStep * day : 0;
}

void DailyGifts::GivePrize(int prize) {
  GrantReward(Currency::Money, prize, kRetry);
}

void DailyGifts::OnClick_CollectGift() {
  const int prize = CalculatePrize(CurrentGiftIndex());
  if (prize <= 0 || !AdManager::S) return;
  // The panel may be gone when the advertisement ends: the prize needs nothing of it.
  AdManager::S->ShowRewardedAd([prize] { GrantReward(Currency::Money, prize, kRetry); },
                               [] {
                                 if (QuickErrorDialogue::S)
                                   QuickErrorDialogue::S->ShowMessage(kNotCollected);
                               });
}
