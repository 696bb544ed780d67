// The one entry to the advertisement SDK. It keeps one interstitial and one rewarded
// advertisement loaded and shows a rewarded one on request, falling back to the
// interstitial (whose close also pays) when none is ready. A request ends in one callback:
// the reward when it was earned, the failure when the advertisement was closed early or
// could not load or show. After three rewarded failures in a row loading stops until the
// next request.
#pragma once

#include <functional>
#include <memory>

#include "platform/ads/AdsService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class AdManager : public engine::Component {
 public:
  // Ad-unit ids and test devices: settings of the build.
  static constexpr const char* kInterstitialUnitId = "majlis-interstitial";
  static constexpr const char* kRewardedUnitId = "majlis-rewarded";
  static constexpr const char* kRewardedInterstitialUnitId = "majlis-rewarded-interstitial";
  static constexpr const char* kBannerUnitId = "majlis-banner";
  static constexpr int kMaxTryCount = 3;

  static AdManager* S;

  std::unique_ptr<ads::BannerView> bannerView;
  std::unique_ptr<ads::FullScreenAd> interstitialAd;
  std::unique_ptr<ads::FullScreenAd> rewardedAd;
  std::unique_ptr<ads::RewardedInterstitialAd> rewardedInterstitialAd;
  engine::Event<> OnAdLoadedEvent;
  engine::Event<> OnAdFailedToLoadEvent;
  engine::Event<> OnAdOpeningEvent;
  engine::Event<> OnAdFailedToShowEvent;
  engine::Event<> OnUserEarnedRewardEvent;
  engine::Event<> OnAdClosedEvent;
  engine::Event<> OnAdLeavingApplicationEvent;
  std::function<void()> onAdDisplayed;
  std::function<void()> onAdFailed;
  int currentTry = 0;
  int MaxTryCount = kMaxTryCount;

  // An empty callback keeps the pending one of its kind.
  void ShowRewardedAd(std::function<void()> onAdDisplayed, std::function<void()> onAdFailed);
  // Shows the interstitial when one is loaded; the callbacks stay pending either way.
  void ShowInterstitialAd(std::function<void()> onAdDisplayed = {},
                          std::function<void()> onAdFailed = {});
  void ShowRewardedInterstitialAd();
  void RequestBannerAd();
  void DestroyBannerAd();
  void DestroyInterstitialAd();
  // Runs and clears the pending reward callback.
  void GivePrize();
  // Runs and clears the pending failure callback.
  void CleanFailedAd();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LoadInterstitial();
  void LoadRewarded();
  void LoadRewardedInterstitial();
  // An advertisement on screen is kept until it closes, even when a new one replaces it.
  void Retire(std::unique_ptr<ads::FullScreenAd>& ad);

  // Kept alive past their last event, whose handler is still running when they go.
  std::unique_ptr<ads::FullScreenAd> retired_;
  std::unique_ptr<ads::RewardedInterstitialAd> retiredRewardedInterstitial_;
  const ads::FullScreenAd* onScreen_ = nullptr;
  bool standIn_ = false;  // the interstitial answers the pending rewarded request
};
