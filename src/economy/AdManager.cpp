/*
 * Loads and shows advertisements through ads::AdsService and turns the service's events into two
 * pending callbacks, one for the reward and one for the failure. Start initialises the service,
 * whose completion loads the full-screen kinds; from then on the handlers wired in the Load
 * methods decide what is loaded again and which callback runs. A rewarded request that finds
 * nothing loaded goes to the interstitial, and standIn_ marks that case for the rewarded handlers.
 * onScreen_ names the advertisement being shown, so that Retire can tell it from one that may be
 * destroyed at once.
 */
#include "economy/AdManager.h"

#include "foundation/localization/LocalizationManager.h"
#include "platform/ads/LocalAdService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

AdManager* AdManager::S = nullptr;

namespace {

// Runs a pending callback after clearing it, so that a callback may place a new request.
void RunAndClear(std::function<void()>& pending) {
  auto call = std::move(pending);
  // A moved-from std::function is left in an unspecified state, so this assignment is what makes
  // it surely empty.
  pending = nullptr;
  if (call) call();
}

// The house advertisements in the game's language.
ads::LocalAdService::Texts HouseAdTexts() {
  ads::LocalAdService::Texts t;
  const LocalizationManager* l = LocalizationManager::current;
  if (!l) return t;
  auto text = [l](const char* key, std::string& into) {
    // An empty translation leaves the default of Texts in place.
    if (auto found = l->getLocalizedText(key); !found.empty()) into = found;
  };
  text("House Ad Title", t.title);
  text("House Ad Message", t.message);
  text("House Ad Banner", t.banner);
  text("Close", t.close);
  text("Close in {0}", t.closeIn);
  text("Reward in {0}", t.rewardIn);
  text("Reward earned", t.rewardEarned);
  t.rightToLeft = l->currentLanguage() == 0;
  return t;
}

}  // namespace

void AdManager::Awake() {
  // A second instance destroys itself and leaves S with the first; Start and OnDestroy test S
  // again, so the duplicate neither initialises the service nor clears the pointer.
  if (S && S != this) {
    gameObject().runtime().Destroy(gameObject());
    return;
  }
  S = this;
  if (!gameObject().Parent()) gameObject().runtime().DontDestroyOnLoad(gameObject());
}

void AdManager::Start() {
  if (S != this) return;
  auto& service = ads::AdsService::Get();
  if (auto* house = dynamic_cast<ads::LocalAdService*>(&service)) house->texts = HouseAdTexts;
  service.SetRequestConfiguration({});
  // The local service completes on the main thread, inside a frame.
  service.Initialize([this] {
    LoadInterstitial();
    LoadRewarded();
    LoadRewardedInterstitial();
  });
}

void AdManager::OnDestroy() {
  if (S == this) S = nullptr;
}

void AdManager::ShowRewardedAd(std::function<void()> displayed, std::function<void()> failed) {
  if (displayed) onAdDisplayed = std::move(displayed);
  if (failed) onAdFailed = std::move(failed);
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    return;
  }
  // The count is full once LoadRewarded has given up; this request resets it and starts loading
  // again. A finished load shows nothing by itself, so the request still goes on to the
  // interstitial.
  if (currentTry >= MaxTryCount) {
    currentTry = 0;
    LoadRewarded();
  }
  // Set before the show, because the interstitial's events clear it. With no interstitial loaded
  // it is false, and the next rewarded failure runs onAdFailed. The callbacks stored above survive
  // the call below, which passes empty ones.
  standIn_ = interstitialAd && interstitialAd->IsLoaded();
  ShowInterstitialAd();
}

void AdManager::ShowInterstitialAd(std::function<void()> displayed, std::function<void()> failed) {
  if (displayed) onAdDisplayed = std::move(displayed);
  if (failed) onAdFailed = std::move(failed);
  if (interstitialAd && interstitialAd->IsLoaded()) interstitialAd->Show();
}

void AdManager::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd) {
    ShowInterstitialAd();
    return;
  }
  rewardedInterstitialAd->Show([] {});
}

void AdManager::RequestBannerAd() {
  DestroyBannerAd();
  bannerView = ads::AdsService::Get().CreateBanner(kBannerUnitId);
  auto& e = bannerView->events;
  e.OnAdLoaded = [this] { OnAdLoadedEvent.Invoke(); };
  e.OnAdFailedToLoad = [this](const std::string&) { OnAdFailedToLoadEvent.Invoke(); };
  e.OnAdOpening = [this] { OnAdOpeningEvent.Invoke(); };
  e.OnAdClosed = [this] { OnAdClosedEvent.Invoke(); };
  e.OnAdLeavingApplication = [this] { OnAdLeavingApplicationEvent.Invoke(); };
  // Loading comes last, when every handler is in place to receive its events.
  bannerView->LoadAd();
}

void AdManager::DestroyBannerAd() {
  if (bannerView) bannerView->Destroy();
  bannerView.reset();
}

void AdManager::DestroyInterstitialAd() {
  Retire(interstitialAd);
}

void AdManager::GivePrize() {
  RunAndClear(onAdDisplayed);
}

void AdManager::CleanFailedAd() {
  RunAndClear(onAdFailed);
}

// Both branches leave `ad` null. Whatever retired_ held before is destroyed when the next one
// moves in, so at most one is kept.
void AdManager::Retire(std::unique_ptr<ads::FullScreenAd>& ad) {
  if (ad && ad.get() == onScreen_)
    retired_ = std::move(ad);
  else
    ad.reset();
}

void AdManager::LoadInterstitial() {
  Retire(interstitialAd);
  interstitialAd = ads::AdsService::Get().CreateInterstitial(kInterstitialUnitId);
  // Used for comparison only: Retire matches onScreen_ against the current pointer and nothing
  // dereferences it.
  const ads::FullScreenAd* self = interstitialAd.get();
  auto& e = interstitialAd->events;
  e.OnAdLoaded = [this] { OnAdLoadedEvent.Invoke(); };
  e.OnAdFailedToLoad = [this](const std::string&) {
    OnAdFailedToLoadEvent.Invoke();
    CleanFailedAd();
    LoadInterstitial();
  };
  e.OnAdOpening = [this, self] {
    onScreen_ = self;
    OnAdOpeningEvent.Invoke();
  };
  e.OnAdFailedToShow = [this](const std::string&) {
    standIn_ = false;
    OnAdFailedToShowEvent.Invoke();
  };
  // Not reloaded after a close: the next one comes with a failure, a leave or a new start.
  e.OnAdClosed = [this] {
    onScreen_ = nullptr;
    standIn_ = false;
    OnAdClosedEvent.Invoke();
    // No reward event is wired for an interstitial, so its close is what pays a pending reward.
    GivePrize();
  };
  e.OnAdLeavingApplication = [this] {
    standIn_ = false;
    OnAdLeavingApplicationEvent.Invoke();
    // Clears the callback as it pays, so a later close of this advertisement does not pay the same
    // request twice.
    GivePrize();
    LoadInterstitial();
  };
  interstitialAd->LoadAd();
}

void AdManager::LoadRewarded() {
  Retire(rewardedAd);
  rewardedAd = ads::AdsService::Get().CreateRewarded(kRewardedUnitId);
  const ads::FullScreenAd* self = rewardedAd.get();
  auto& e = rewardedAd->events;
  auto failed = [this] {
    // While the interstitial stands in for this request, its close pays: the request has not
    // failed.
    if (!standIn_) CleanFailedAd();
    // With MaxTryCount at 3, the first two failures (counts 1 and 2) load again and the third
    // stops.
    if (++currentTry < MaxTryCount) LoadRewarded();
  };
  e.OnAdLoaded = [this] { OnAdLoadedEvent.Invoke(); };
  e.OnAdFailedToLoad = [this, failed](const std::string&) {
    OnAdFailedToLoadEvent.Invoke();
    failed();
  };
  e.OnAdOpening = [this, self] {
    onScreen_ = self;
    OnAdOpeningEvent.Invoke();
  };
  e.OnAdFailedToShow = [this, failed](const std::string&) {
    OnAdFailedToShowEvent.Invoke();
    failed();
  };
  e.OnUserEarnedReward = [this] {
    OnUserEarnedRewardEvent.Invoke();
    GivePrize();
    // The close that follows the reward would otherwise run the failure callback of a request
    // already paid.
    onAdFailed = nullptr;
    currentTry = 0;
    LoadRewarded();
  };
  e.OnAdClosed = [this] {
    onScreen_ = nullptr;
    OnAdClosedEvent.Invoke();
    CleanFailedAd();
    currentTry = 0;
    LoadRewarded();
  };
  rewardedAd->LoadAd();
}

void AdManager::LoadRewardedInterstitial() {
  ads::AdsService::Get().LoadRewardedInterstitial(
      kRewardedInterstitialUnitId,
      [this](std::unique_ptr<ads::RewardedInterstitialAd> ad, const std::string& error) {
        // A failed load is not retried: the pointer stays null and ShowRewardedInterstitialAd
        // falls back to the interstitial.
        if (!ad) return;
        rewardedInterstitialAd = std::move(ad);
        rewardedInterstitialAd->OnAdDidPresentFullScreenContent = [] {};
        // Not reloaded: forgotten once dismissed or failed.
        rewardedInterstitialAd->OnAdDidDismissFullScreenContent = [this] {
          retiredRewardedInterstitial_ = std::move(rewardedInterstitialAd);
        };
        rewardedInterstitialAd->OnAdFailedToPresentFullScreenContent = [this](const std::string&) {
          retiredRewardedInterstitial_ = std::move(rewardedInterstitialAd);
        };
      });
}
