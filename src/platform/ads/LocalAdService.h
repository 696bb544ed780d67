// House advertisements, drawn by our renderer, for a desktop without an ads network: a
// full-screen interstitial whose close button wakes after a few seconds, a rewarded
// advertisement that pays only when its countdown runs out (closing it earlier pays
// nothing), the rewarded interstitial, and a banner strip at the top. Loading answers on
// the next frame. Load and show failures are chosen per kind by a setting, for tests and
// for a person who wants to walk those roads. Advertisements must not outlive the service.
#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>

#include "platform/ads/AdsService.h"

namespace engine {
class GameObject;
}

namespace ads {

class HouseAdDriver;

class LocalAdService : public AdsService {
 public:
  enum class Kind { Interstitial, Rewarded, RewardedInterstitial, Banner };
  static constexpr const char* kFailureVariable = "MAJLIS_ADS_FAILURE";
  static constexpr const char* kRootName = "HouseAds";

  struct Options {
    std::set<Kind> failLoad;
    std::set<Kind> failShow;
    float closeAfterSeconds = 3;  // interstitial
    float rewardSeconds = 5;      // rewarded countdown
    // MAJLIS_ADS_FAILURE: comma-separated "load", "show" (every kind) or
    // "<kind>-load" / "<kind>-show" with kind interstitial, rewarded, rewarded-interstitial,
    // banner.
    static Options FromEnvironment();
    static Options FromText(const std::string& text);
  };

  // What the advertisements say, in the language of the game; "{0}" is the seconds left.
  struct Texts {
    std::string title = "Majlis";
    std::string message = "Spin the lucky wheel every two minutes!";
    std::string banner = "Majlis: the store has new card backs";
    std::string close = "Close";
    std::string closeIn = "Close in {0}";
    std::string rewardIn = "Reward in {0}";
    std::string rewardEarned = "Reward earned";
    bool rightToLeft = false;
  };

  LocalAdService() : LocalAdService(Options{}) {}
  explicit LocalAdService(Options options);
  ~LocalAdService() override;

  // Asked each time an advertisement is shown; English when not set.
  std::function<Texts()> texts;

  void SetRequestConfiguration(const std::vector<std::string>& testDeviceIds) override {}
  void Initialize(std::function<void()> onComplete) override;
  std::unique_ptr<FullScreenAd> CreateInterstitial(const std::string& adUnitId) override;
  std::unique_ptr<FullScreenAd> CreateRewarded(const std::string& adUnitId) override;
  void LoadRewardedInterstitial(const std::string& adUnitId,
                                RewardedInterstitialLoaded done) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId) override;

  // The full-screen advertisement on screen.
  bool Showing() const { return shown_.id != 0; }
  // Its close button: closes it when it may be closed.
  void CloseShown();

  // Internal: the advertisements and the driver object call these.
  struct Shown {
    long id = 0;
    Kind kind = Kind::Interstitial;
    double since = 0;
    bool rewarded = false;
  };
  long Register();
  void Unregister(long id);
  bool Alive(long id) const { return live_.count(id) > 0; }
  bool Fails(const std::set<Kind>& kinds, Kind kind) const { return kinds.count(kind) > 0; }
  const Options& options() const { return options_; }
  // Queues `call` for the next frame; dropped when advertisement `id` is gone by then.
  void Later(long id, std::function<void()> call);
  // Puts advertisement `id` on screen; `onReward` and `onClosed` run as it earns and closes.
  void ShowFullScreen(long id, Kind kind, std::function<void()> onReward,
                      std::function<void()> onClosed);
  void ShowBanner(bool shown);
  void Tick();
  void DriverGone(HouseAdDriver* driver);

 private:
  void EnsureDriver();
  void Refresh();
  bool Closable() const;

  Options options_;
  std::set<long> live_;
  long lastId_ = 0;
  std::deque<std::pair<long, std::function<void()>>> due_;
  Shown shown_;
  std::function<void()> onReward_, onClosed_;
  HouseAdDriver* driver_ = nullptr;
  engine::GameObject* fullScreen_ = nullptr;
  engine::GameObject* banner_ = nullptr;
};

}  // namespace ads
