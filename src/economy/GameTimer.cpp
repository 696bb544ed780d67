/*
 * Runs two independent clocks, one for rewarded videos and one for treasures, through one shared
 * check. Start has to load the saved dates before the first Update, since the initial date of 0
 * would look like a period long over. After that the dates in memory decide, and each change to
 * them is also saved.
 */
#include "economy/GameTimer.h"

#include "foundation/save/SavedDate.h"
#include "foundation/save/SavedPrefs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"

GameTimer* GameTimer::Timer = nullptr;

namespace {

using Orvane::Save::Prefs;
using Orvane::Save::SavedDate;

// One clock: when its period has passed, the saved count grows, the period starts again and
// the new count is announced.
void Check(int64_t& last, int64_t& span, Orvane::Timers::Duration& duration, Prefs countKey,
           Prefs dateKey, engine::Event<int>& ready) {
  const int64_t now = engine::Clock::NowTicks();
  span = now - last;
  if (span <= duration.ToTimeSpan()) return;
  const int count = prefs::PreferenceStore::Get().GetInt(Orvane::Save::ToString(countKey), 0) + 1;
  Orvane::Save::SavedPrefs::UpdatePrefs(countKey, count);
  // The next period starts from now, not from the end of the last one, so a return after three and
  // a half periods adds one to the count and drops the rest.
  last = now;
  Orvane::Save::SavedPrefs::UpdatePrefs(dateKey, SavedDate::Format(now));
  ready.Invoke(count);
}

}  // namespace

void GameTimer::Awake() {
  if (Timer && Timer != this) {
    gameObject().runtime().Destroy(gameObject());
    return;
  }
  Timer = this;
  if (!gameObject().Parent()) gameObject().runtime().DontDestroyOnLoad(gameObject());
}

void GameTimer::Start() {
  const int64_t now = engine::Clock::NowTicks();
  LastRewardedVideoDate = SavedDate::Read(Prefs::LastRewardedVideoDate, now);
  LastTreasureDate = SavedDate::Read(Prefs::LastTreasureDate, now);
}

void GameTimer::OnDestroy() {
  // A duplicate destroyed by Awake must not clear the pointer to the instance that stays.
  if (Timer == this) Timer = nullptr;
}

void GameTimer::Update() {
  // Otherwise a duplicate still being updated would count the same periods again.
  if (Timer != this) return;
  Check(LastRewardedVideoDate, RewardedVideoSpan, RewaredVideoDuration, Prefs::RewardedVideoCount,
        Prefs::LastRewardedVideoDate, OnRewardedVideoReady);
  Check(LastTreasureDate, TreasureSpan, TreasureDuration, Prefs::TreasureCount,
        Prefs::LastTreasureDate, OnTreasureReady);
}

// Restarts the period without touching the saved count or announcing anything.
void GameTimer::UpdateLastRewardedVideoDate() {
  LastRewardedVideoDate = engine::Clock::NowTicks();
  Orvane::Save::SavedPrefs::UpdatePrefs(Prefs::LastRewardedVideoDate,
                                        SavedDate::Format(LastRewardedVideoDate));
}

void GameTimer::UpdateLastTreasureDate() {
  LastTreasureDate = engine::Clock::NowTicks();
  Orvane::Save::SavedPrefs::UpdatePrefs(Prefs::LastTreasureDate,
                                        SavedDate::Format(LastTreasureDate));
}
