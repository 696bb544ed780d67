/*
 * Checks saved preferences against a real store: the key names, the order of write and event,
 * dates kept as text, and listeners that render again when their key changes. The fixture's
 * sandbox supplies the store, while its subscription collects the raised keys in `changes`. Tests
 * write through SavedPrefs or SavedDate and then compare the store with what was raised. Where a
 * value has to outlive the process, the test restarts the sandbox and reads it back from the
 * reopened file.
 */
#include "foundation/save/SavedPrefs.h"

#include <gtest/gtest.h>

#include "foundation/localization/PrefsListener.h"
#include "foundation/save/Language.h"
#include "foundation/save/SavedDate.h"
#include "foundation/support/PrefsSandbox.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

using namespace Orvane::Save;

namespace {

class SavedPrefsTest : public ::testing::Test {
 protected:
  PrefsSandbox sandbox;
  std::vector<std::string> changes;
  // The event is static and outlives the fixture, and the callback captures `this`, so the
  // destructor has to unsubscribe the token. Otherwise a write in a later test would push into a
  // destroyed vector.
  engine::Event<const std::string&>::Token token = SavedPrefs::OnChangePrefernces.Subscribe(
      [this](const std::string& k) { changes.push_back(k); });
  ~SavedPrefsTest() override { SavedPrefs::OnChangePrefernces.Unsubscribe(token); }
};

TEST_F(SavedPrefsTest, KeysAreTheMemberNames) {
  const std::pair<int, const char*> kKeys[] = {
      {0, "AcceptPrivacyPolicy"},
      {1, "PlayerProfileJson"},
      {2, "Language"},
      {3, "IsLoggedInToFacebook"},
      {4, "HasGuestAccount"},
      {5, "HasFacebookAccount"},
      {6, "FacebookAccessToken"},
      {7, "PlayFab_ID"},
      {8, "RewardedVideoCount"},
      {9, "LastRewardedVideoDate"},
      {10, "LuckyDiceDay"},
      {11, "LuckyDiceResults"},
      {12, "TreasureCount"},
      {13, "LastTreasureDate"},
      {14, "StartDate"},
      {15, "Sound"},
      {16, "Vibration"},
      {17, "WinnerNotification"},
      {18, "GameChat"},
      {19, "MapMarkers"},
      {20, "CouponCode"},
      {21, "AlreadyRegistered"},
  };
  // A new preference without a row here stops the build, which makes its number and key text a
  // deliberate choice. Renaming a key would orphan values already saved under the old one.
  static_assert(std::size(kKeys) == kPrefsCount);
  for (auto [value, name] : kKeys) EXPECT_EQ(ToString(static_cast<Prefs>(value)), name);
  EXPECT_EQ(SavedPrefs::Language(), "Language");
  EXPECT_EQ(SavedPrefs::Sound(), "Sound");
  EXPECT_EQ(SavedPrefs::IsLoggedInToFacebook(), "IsLoggedInToFacebook");
  EXPECT_EQ(static_cast<int>(Language::Not_SET), 2);
}

TEST_F(SavedPrefsTest, EachWriteStoresItsTypeThenRaisesTheKey) {
  std::vector<std::string> seenOnRaise;
  // Reading the store inside the handler proves that the value is written before the event is
  // raised. The three defaults (-1, "-", -1) show which type was stored: 0.5f under Vibration
  // gives "Vibration=-1/-/0.500000", so neither the int nor the text read finds it.
  auto t = SavedPrefs::OnChangePrefernces.Subscribe([&](const std::string& key) {
    auto& s = sandbox.store();
    seenOnRaise.push_back(key + "=" + std::to_string(s.GetInt(key, -1)) + "/" +
                          s.GetString(key, "-") + "/" + std::to_string(s.GetFloat(key, -1)));
  });
  SavedPrefs::UpdatePrefs("Sound", 0);
  SavedPrefs::UpdatePrefs(Prefs::CouponCode, std::string("EID50"));
  SavedPrefs::UpdatePrefs(Prefs::TreasureCount, 3);
  SavedPrefs::UpdatePrefs(Prefs::Vibration, 0.5f);
  SavedPrefs::OnChangePrefernces.Unsubscribe(t);
  EXPECT_EQ(changes,
            (std::vector<std::string>{"Sound", "CouponCode", "TreasureCount", "Vibration"}));
  EXPECT_EQ(seenOnRaise,
            (std::vector<std::string>{"Sound=0/-/-1.000000", "CouponCode=-1/EID50/-1.000000",
                                      "TreasureCount=3/-/-1.000000", "Vibration=-1/-/0.500000"}));
  sandbox.Restart();
  // The default 1 differs from the stored 0, so a 0 here can only have come from the reopened
  // file.
  EXPECT_EQ(sandbox.store().GetInt("Sound", 1), 0);
  EXPECT_EQ(sandbox.store().GetString("CouponCode"), "EID50");
}

TEST_F(SavedPrefsTest, DatesAreDecimalTicksOfTheLocalClock) {
  const int64_t now = engine::Clock::TicksFromDate(2026, 12, 22, 21, 30, 15);
  // The manual clock stands still, so WriteNow must save exactly `now`. It is process-wide, hence
  // the return to the real clock at the end.
  engine::Clock::UseManual(now);
  SavedDate::WriteNow(Prefs::StartDate);
  EXPECT_EQ(sandbox.store().GetString("StartDate"), std::to_string(now));
  EXPECT_EQ(changes, std::vector<std::string>{"StartDate"});
  sandbox.Restart();
  EXPECT_EQ(SavedDate::Read(Prefs::StartDate, 0), now);
  // This key was never written, so the caller's fallback comes back.
  EXPECT_EQ(SavedDate::Read(Prefs::LastTreasureDate, 42), 42);
  engine::Clock::UseReal();
}

TEST_F(SavedPrefsTest, ATextThatIsNoDateReadsLikeAMissingKey) {
  engine::Log::SetCapture(true);
  // A text counts as a date only if the whole of it is a decimal int64. These fail on being empty,
  // a trailing letter, a leading space, a fraction, twenty digits that overflow, and a hex prefix.
  const char* kBad[] = {"", "12a", " 12", "1.5", "99999999999999999999", "0x10"};
  for (const char* text : kBad) {
    // Clearing per case ties the single expected log line to the text under test.
    engine::Log::Clear();
    sandbox.store().SetString("LastTreasureDate", text);
    EXPECT_EQ(SavedDate::Read(Prefs::LastTreasureDate, 7), 7) << text;
    EXPECT_EQ(engine::Log::Lines().size(), 1u);
  }
  // A leading minus is part of a valid number, so -5 is returned instead of the fallback 7.
  sandbox.store().SetString("LastTreasureDate", "-5");
  EXPECT_EQ(SavedDate::Read(Prefs::LastTreasureDate, 7), -5);
  engine::Log::SetCapture(false);
}

struct CountingListener : Orvane::Localization::PrefsListener {
  int renders = 0;
  void OnPrefChange() override { ++renders; }
};

TEST_F(SavedPrefsTest, ListenersFollowTheirKeyOnlyEvenWhenDisabled) {
  engine::Runtime rt;
  // Adding the component enables it, which renders once; the subscription to the event comes only
  // when the first tick starts it.
  auto& listener = rt.CreateObject("label").AddComponent<CountingListener>();
  EXPECT_EQ(listener.renders, 1);  // enabled
  rt.Tick(0.01);
  EXPECT_EQ(listener.renders, 2);  // started: subscribed and rendered
  SavedPrefs::UpdatePrefs("Sound", 0);
  EXPECT_EQ(listener.renders, 2);
  SavedPrefs::UpdatePrefs(Prefs::Language, 1);
  EXPECT_EQ(listener.renders, 3);
  // Disabling does not unsubscribe: the write below still renders (4), and enabling again renders
  // once more (5).
  listener.Enabled(false);
  SavedPrefs::UpdatePrefs(Prefs::Language, 0);
  EXPECT_EQ(listener.renders, 4);
  listener.Enabled(true);
  EXPECT_EQ(listener.renders, 5);
  // Writes that bypass SavedPrefs raise nothing.
  sandbox.store().SetInt("Language", 1);
  EXPECT_EQ(listener.renders, 5);

  // Counted relative to the current number, because the fixture's own subscription is among the
  // subscribers.
  const int subscribers = SavedPrefs::OnChangePrefernces.Count();
  rt.Destroy(listener.gameObject());
  rt.Tick(0.01);
  EXPECT_EQ(SavedPrefs::OnChangePrefernces.Count(), subscribers - 1);
  SavedPrefs::UpdatePrefs(Prefs::Language, 1);  // reaches no destroyed listener
}

}  // namespace
