// The advertisement manager over the house advertisements: a request ends in one callback,
// the reward only when the rewarded advertisement was watched to its end, and the
// interstitial stands in when no rewarded advertisement can load.
#include "economy/AdManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ads/LocalAdService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace {

using Kind = ads::LocalAdService::Kind;

class AdManagerTest : public ::testing::Test {
 protected:
  void Start(ads::LocalAdService::Options options = {}) {
    auto service = std::make_unique<ads::LocalAdService>(options);
    house = service.get();
    ads::AdsService::Install(std::move(service));
    manager = &runtime->CreateObject("AdManager").AddComponent<AdManager>();
    manager->OnAdFailedToLoadEvent.Subscribe([this] { ++loadFailures; });
    runtime->RunFor(0.2);
  }
  // The advertisements go with the runtime, before their service.
  void TearDown() override {
    runtime.reset();
    ads::AdsService::Install(nullptr);
  }
  void Request() {
    manager->ShowRewardedAd([this] { ++rewards; }, [this] { ++failures; });
    runtime->RunFor(0.1);
  }

  std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
  ads::LocalAdService* house = nullptr;
  AdManager* manager = nullptr;
  int rewards = 0, failures = 0, loadFailures = 0;
};

TEST_F(AdManagerTest, ARewardedAdvertisementWatchedToTheEndPaysOnce) {
  Start();
  Request();
  ASSERT_TRUE(house->Showing());
  runtime->RunFor(ads::LocalAdService::Options{}.rewardSeconds + 0.5);
  EXPECT_EQ(rewards, 1);
  house->CloseShown();
  runtime->RunFor(0.5);
  EXPECT_FALSE(house->Showing());
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(manager->rewardedAd->IsLoaded()) << "a new one is loaded for the next request";
}

TEST_F(AdManagerTest, ARewardedAdvertisementClosedEarlyPaysNothing) {
  Start();
  Request();
  runtime->RunFor(2);
  house->CloseShown();
  runtime->RunFor(ads::LocalAdService::Options{}.rewardSeconds);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(failures, 1);
}

TEST_F(AdManagerTest, AfterThreeFailedLoadsTheInterstitialStandsInAndItsClosePays) {
  ads::LocalAdService::Options options;
  options.failLoad = {Kind::Rewarded};
  Start(options);
  runtime->RunFor(1);
  EXPECT_EQ(loadFailures, 3) << "loading stops after three failures";
  EXPECT_EQ(manager->currentTry, 3);

  Request();  // starts loading again and shows the interstitial meanwhile
  ASSERT_TRUE(house->Showing());
  runtime->RunFor(1);
  EXPECT_GT(loadFailures, 3);
  house->CloseShown();  // too early: the interstitial's close wakes after a few seconds
  EXPECT_TRUE(house->Showing());
  runtime->RunFor(options.closeAfterSeconds);
  house->CloseShown();
  runtime->RunFor(0.1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(failures, 0)
      << "the rewarded load failures do not fail a request the interstitial answers";
}

TEST_F(AdManagerTest, WithNothingToShowTheNextLoadFailureEndsTheRequest) {
  ads::LocalAdService::Options options;
  options.failLoad = {Kind::Rewarded, Kind::Interstitial};
  Start(options);
  runtime->RunFor(1);
  Request();
  runtime->RunFor(0.5);
  EXPECT_FALSE(house->Showing());
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdManagerTest, ARewardedAdvertisementThatCannotShowFailsTheRequest) {
  ads::LocalAdService::Options options;
  options.failShow = {Kind::Rewarded};
  Start(options);
  Request();
  runtime->RunFor(0.5);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(manager->currentTry, 1);
}

}  // namespace
