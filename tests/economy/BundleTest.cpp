/*
 * Exercises the shared Bundle object that carries room settings, league context, the player
 * profile and the push token between scenes. The fixture connects the client to a local responder,
 * so tests can read back the requests a change of profile or token caused. Saved state goes
 * through the preference and credential stores, which the tests fill or inspect directly. Sending
 * is asynchronous: a test has to pump the runtime before it looks at the requests, both to see one
 * arrive and to show that none does.
 */
#include "economy/Bundle.h"

#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "LocalResponder.h"
#include "foundation/save/SavedPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/secure/CredentialStore.h"

using namespace testing_backend;
using testing_http::LocalResponder;
using testing_http::Reply;

namespace {

CardBackgroundStore CardBacks() {
  CardBackgroundStore store;
  // Card_2 appears twice on purpose, at indices 1 and 3, so that a lookup by product has two
  // candidates.
  for (auto product : {Product::Card_1, Product::Card_2, Product::Card_3, Product::Card_2})
    store.CardBackgrounds.push_back({"key", product, engine::Sprite{ProductName(product)}, 10});
  return store;
}

class BundleTest : public BackendFixture {
 protected:
  void SetUp() override {
    StartClient(responder.Url());
    bundle->CardBackgroundStore = CardBacks();
    bundle->TableBackgroundsStore.TableBackgrounds = {{"t", Product::Table_1, {}, 5},
                                                      {"t", Product::Table_2, {}, 5}};
  }
  // The fcm_token of every profile update the server received.
  std::vector<std::string> SentTokens() const {
    // Updates without an fcm_token field add nothing, so the size counts tokens sent and not
    // requests. Order of arrival is kept.
    std::vector<std::string> tokens;
    for (const auto& r : responder.Requests())
      if (r.target == "/api/updateProfileInfo")
        for (const auto& [name, value] : r.FormFields())
          if (name == "fcm_token") tokens.push_back(value);
    return tokens;
  }
  // Gives a request that should not exist the time to arrive.
  void Settle() {
    // The condition is never met, so the runtime is pumped for the full 0.3 seconds. Checks that
    // nothing was sent rest on this wait.
    testing_http::PumpUntil(
        runtime, [] { return false; }, kQuietSeconds);
  }
  bool AwaitTokens(size_t count) {
    // Returns as soon as enough tokens are in, so it can't show that no further one follows; that
    // takes a Settle afterwards.
    return testing_http::PumpUntil(runtime, [&] { return SentTokens().size() >= count; });
  }
  static constexpr double kQuietSeconds = 0.3;

  // Every request gets the same default reply, since the tests only look at what was sent.
  LocalResponder responder{[](auto&) { return Reply{}; }};
};

TEST_F(BundleTest, CardBackIndexFollowsTheChosenProductInTheCatalogue) {
  EXPECT_EQ(bundle->CardBackgroundIndex(), -1);
  RoomInfo room;
  // Covers are zero-based catalogue positions: 2 selects Card_3, and table cover 1 selects
  // Table_2.
  room.card_cover = 2;
  room.table_cover = 1;
  room.tax = 500;
  room.prize_amount = 1500;
  bundle->SetRoomInfo(room);
  ASSERT_TRUE(bundle->CardBackgroundData);
  EXPECT_EQ(bundle->CardBackgroundData->Product, Product::Card_3);
  EXPECT_EQ(bundle->CardBackgroundIndex(), 2);
  EXPECT_EQ(bundle->TableBackgroundIndex(), 1);
  EXPECT_EQ(bundle->ChallengeTax, 500);
  EXPECT_EQ(bundle->PrizeAmount, 1500);

  bundle->CardBackgroundIndex(3);  // the same product as entry 1: the first is reported
  EXPECT_EQ(bundle->CardBackgroundIndex(), 1);
  // With four entries, 4 is the first index past the end. An index outside the catalogue clears
  // the earlier choice instead of keeping or clamping it.
  for (int outside : {-1, 4, 99}) {
    bundle->CardBackgroundIndex(outside);
    EXPECT_FALSE(bundle->CardBackgroundData) << outside;
    EXPECT_EQ(bundle->CardBackgroundIndex(), -1);
  }
  bundle->CardBackgroundData = CardBackgroundData{"x", Product::Card_6, {}, 1};
  EXPECT_EQ(bundle->CardBackgroundIndex(), -1);  // not in the catalogue
}

TEST_F(BundleTest, ResetsClearTheMatchContextButKeepTheVipRoomAndAdminLeague) {
  bundle->SetLeagueInfo(LeagueType::NORMAL, "league-7", 3);
  EXPECT_TRUE(bundle->IsLeague);
  EXPECT_EQ(bundle->LeagueType, LeagueType::NORMAL);
  EXPECT_EQ(bundle->LeagueRoomId, "league-7");
  EXPECT_EQ(bundle->CurrentLeagueMatch, 3);
  bundle->CardBackgroundIndex(0);
  bundle->TableBackgroundIndex(0);
  bundle->ChallengeTax = 100;
  bundle->PrizeAmount = 200;
  bundle->PrivateRoomId = "Ali123";
  bundle->AdminLeague = true;
  bundle->AdminLeagueInfo.code = "CUP";

  bundle->ResetRoomInfo();
  EXPECT_FALSE(bundle->IsLeague);
  // The cleared type is FAST, itself a real league type, so IsLeague is what tells whether a
  // league is being played.
  EXPECT_EQ(bundle->LeagueType, LeagueType::FAST);
  EXPECT_EQ(bundle->CurrentLeagueMatch, 0);
  EXPECT_TRUE(bundle->LeagueRoomId.empty());
  EXPECT_FALSE(bundle->CardBackgroundData);
  EXPECT_FALSE(bundle->TableBackgroundData);
  EXPECT_EQ(bundle->ChallengeTax, 0);
  EXPECT_EQ(bundle->PrizeAmount, 0);
  EXPECT_EQ(bundle->PrivateRoomId, "Ali123");
  EXPECT_TRUE(bundle->AdminLeague);
  EXPECT_EQ(bundle->AdminLeagueInfo.code, "CUP");
}

TEST_F(BundleTest, OneInstanceSurvivesSceneLoadsAndReadsTheSoundSwitch) {
  EXPECT_EQ(Bundle::S, bundle);
  runtime.CreateObject("Second").AddComponent<Bundle>();
  runtime.RegisterScene(1, [](engine::Runtime& rt) { rt.CreateObject("Menu"); });
  runtime.LoadScene(1);
  runtime.RunFor(0.1);
  // The first instance has to stay registered although a second component was added and the scene
  // changed.
  EXPECT_EQ(Bundle::S, bundle);
  EXPECT_EQ(runtime.Find("Second"), nullptr);
  EXPECT_NE(runtime.Find("Bundle"), nullptr);
  EXPECT_TRUE(bundle->SoundEnabled);  // no saved Sound: on

  // Stored before the new Bundle is created, because that one must pick the value up as it starts.
  prefs::PreferenceStore::Get().SetInt("Sound", 0);
  auto& later = runtime.CreateObject("Later");
  // The old instance must be gone and S null before another is added, or the new one would count
  // as a second. `bundle` must not be used after this.
  runtime.Destroy(*runtime.Find("Bundle"));
  runtime.RunFor(0.1);
  EXPECT_EQ(Bundle::S, nullptr);
  auto& fresh = later.AddComponent<Bundle>();
  runtime.RunFor(0.1);
  EXPECT_EQ(Bundle::S, &fresh);
  EXPECT_FALSE(fresh.SoundEnabled);
}

TEST_F(BundleTest, BecomingAGuestLoadsTheStoredProfileOrANewGuest) {
  bundle->IsGuest(true);
  ASSERT_TRUE(bundle->PlayerProfile());
  EXPECT_EQ(bundle->PlayerProfile()->name, "Guest");
  // With nothing stored, a new guest starts with 4000, which tells it apart from the stored
  // profile with 17 below.
  EXPECT_EQ(bundle->PlayerProfile()->money, 4000);

  PlayerProfile stored;
  stored.name = "Kept";
  stored.money = 17;
  stored.SaveLocalPlayerProfile();
  // Leaving guest mode and entering it again repeats the load, which now has to find the saved
  // profile instead of making a new guest.
  bundle->IsGuest(false);
  EXPECT_FALSE(bundle->IsGuest());
  bundle->IsGuest(true);
  EXPECT_EQ(bundle->PlayerProfile()->name, "Kept");
}

TEST_F(BundleTest, ThePushTokenTravelsWithTheProfileOnlyWhenItDiffers) {
  bundle->FCM_Token("token-A");  // no profile yet: only kept
  Settle();
  EXPECT_TRUE(SentTokens().empty());

  auto profile = std::make_shared<PlayerProfile>();
  profile->access_token = "acc";
  profile->fcm_token = "token-A";
  bundle->PlayerProfile(profile);  // already equal: nothing to send
  Settle();
  EXPECT_TRUE(SentTokens().empty());

  auto other = std::make_shared<PlayerProfile>();
  other->access_token = "acc2";
  bundle->PlayerProfile(other);  // its token is missing: sent with the first login
  ASSERT_TRUE(AwaitTokens(1));
  EXPECT_EQ(other->fcm_token, "token-A");
  EXPECT_EQ(SentTokens(), std::vector<std::string>{"token-A"});
  // The update must be authorised with the new profile's access token, not the one of the profile
  // it replaced.
  EXPECT_EQ(responder.Requests().back().Header("Authorization"), "Bearer acc2");

  bundle->FCM_Token("token-B");  // a change after login: one update with the new token
  bundle->FCM_Token("token-B");
  ASSERT_TRUE(AwaitTokens(2));
  // AwaitTokens stops at the second token. The extra wait gives a third, caused by the repeated
  // call, time to show up before the exact list is compared.
  Settle();
  EXPECT_EQ(SentTokens(), (std::vector<std::string>{"token-A", "token-B"}));
  EXPECT_EQ(other->fcm_token, "token-B");
}

TEST_F(BundleTest, DeleteAllPrefsTakesTheStoredCredentialsWithIt) {
  PlayerProfile stored;
  // Saving splits the profile: the JSON goes under a preference key, while the password is looked
  // up in the credential store. Clearing preferences alone would therefore leave the password
  // behind.
  stored.password = "pw-123";
  stored.access_token = "tok-456";
  stored.SaveLocalPlayerProfile();
  prefs::PreferenceStore::Get().SetInt("Sound", 0);
  bundle->DeleteAllPrefs();
  EXPECT_FALSE(prefs::PreferenceStore::Get().HasKey("Sound"));
  EXPECT_FALSE(prefs::PreferenceStore::Get().HasKey("PlayerProfileJson"));
  EXPECT_EQ(secure::CredentialStore::Get().GetSecret("PlayerProfile.password"), std::nullopt);
}

}  // namespace
