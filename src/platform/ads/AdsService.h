// The platform's advertisement SDK: initialisation, full-screen interstitial and rewarded
// advertisements with their events, rewarded interstitials loaded through a callback, and
// banners. Events may arrive on any thread in a real SDK; callers move them to the main
// thread themselves when they need to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ads {

// The events of one advertisement; each hook may be left empty.
struct AdEvents {
  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& error)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void(const std::string& error)> OnAdFailedToShow;
  std::function<void()> OnUserEarnedReward;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;
};

// An interstitial or a rewarded advertisement: loaded once, shown once.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  AdEvents events;
  // Loads with an empty ad request.
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class RewardedInterstitialAd {
 public:
  virtual ~RewardedInterstitialAd() = default;
  std::function<void()> OnAdDidPresentFullScreenContent;
  std::function<void()> OnAdDidDismissFullScreenContent;
  std::function<void(const std::string& error)> OnAdFailedToPresentFullScreenContent;
  virtual void Show(std::function<void()> onUserEarnedReward) = 0;
};

// A smart-size banner at the top of the screen.
class BannerView {
 public:
  virtual ~BannerView() = default;
  AdEvents events;
  virtual void LoadAd() = 0;
  virtual void Destroy() = 0;
};

class AdsService {
 public:
  using RewardedInterstitialLoaded =
      std::function<void(std::unique_ptr<RewardedInterstitialAd> ad, const std::string& error)>;

  virtual ~AdsService() = default;

  virtual void SetRequestConfiguration(const std::vector<std::string>& testDeviceIds) = 0;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::unique_ptr<FullScreenAd> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual std::unique_ptr<FullScreenAd> CreateRewarded(const std::string& adUnitId) = 0;
  // `done` gets the advertisement, or nullptr and the error text.
  virtual void LoadRewardedInterstitial(const std::string& adUnitId,
                                        RewardedInterstitialLoaded done) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId) = 0;

  static AdsService& Get();  // installed service, else the house advertisements
  static void Install(std::unique_ptr<AdsService> service);
};

}  // namespace ads
