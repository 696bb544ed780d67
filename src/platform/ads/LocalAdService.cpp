/*
 * Plays house advertisements with the game's own widgets. Requests are queued and run from the
 * driver component's Update, so their events come after the requesting call has returned. Each
 * advertisement registers for an id; once it unregisters, its queued calls are skipped, and it
 * leaves the screen if it was showing. Tick also pays the reward, refreshes the countdown and asks
 * for the next wake-up. Driver and service point at each other, so whichever goes first clears the
 * other's pointer.
 */
#include "platform/ads/LocalAdService.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetFactory.h"

namespace ads {

// Pumps the advertisements' events and draws the one on screen.
class HouseAdDriver : public engine::Component {
 public:
  // Null once the service has been destroyed before the driver, hence the test in both handlers.
  LocalAdService* service = nullptr;

  void Update() override {
    if (service) service->Tick();
  }

 protected:
  // Lets the service forget the objects that go with this one; its next use can then build a new
  // set.
  void OnDestroy() override {
    if (service) service->DriverGone(this);
  }
};

namespace {

using Kind = LocalAdService::Kind;

constexpr int kOrder = 950;  // above the game and its store panel
constexpr const char* kPicture = "ui/ads/house_ad.png";
constexpr engine::Vec2 kPictureSize{1000, 560};
constexpr engine::Vec2 kLineSize{1400, 90};
constexpr engine::Vec2 kCloseSize{320, 100};
constexpr engine::Vec2 kBannerSize{ui::kCanvasWidth, 90};
constexpr float kTitleY = 430, kMessageY = -340, kCountdownY = -430, kCloseX = 720;
constexpr float kTitleFont = 64, kMessageFont = 46, kBannerFont = 40;

// Calls a copy of the hook: a handler may destroy the advertisement that holds it.
template <typename Hook, typename... Args>
void Raise(const Hook& hook, Args&&... args) {
  if (!hook) return;
  Hook call = hook;
  call(std::forward<Args>(args)...);
}

// Replaces only the first mark, which is three characters long: "{0} s" with 7 gives "7 s". A text
// without the mark comes back unchanged.
std::string Fill(std::string format, int seconds) {
  const auto at = format.find("{0}");
  if (at != std::string::npos) format.replace(at, 3, std::to_string(seconds));
  return format;
}

// Nothing is checked here, so the name must be a text child that EnsureDriver created under this
// root.
ui::Text& TextAt(engine::GameObject* root, const char* name) {
  return *root->Find(name)->GetComponent<ui::Text>();
}

// Serves interstitials and rewarded advertisements alike; the kind selects the failures to
// simulate and the service's rules for closing and reward. Queued calls capture the bare pointer,
// which works because Tick skips them once the destructor has given up the id.
class LocalFullScreenAd : public FullScreenAd {
 public:
  LocalFullScreenAd(LocalAdService& service, Kind kind)
      : service_(service), kind_(kind), id_(service.Register()) {}
  ~LocalFullScreenAd() override { service_.Unregister(id_); }

  void LoadAd() override {
    service_.Later(id_, [this] {
      if (service_.Fails(service_.options().failLoad, kind_)) {
        Raise(events.OnAdFailedToLoad, "No fill");
        return;
      }
      // Set before the event, so a handler that calls Show at once finds the advertisement loaded.
      loaded_ = true;
      Raise(events.OnAdLoaded);
    });
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    // The outcome is settled now, while loaded_ still tells the truth, and the queued part only
    // reports it. A second Show without another load therefore fails with the not-loaded text.
    const bool fails = !loaded_ || service_.Fails(service_.options().failShow, kind_);
    const std::string error =
        loaded_ ? "The advertisement could not be shown" : "The advertisement is not loaded";
    loaded_ = false;  // shown once
    service_.Later(id_, [this, fails, error] {
      if (fails) {
        Raise(events.OnAdFailedToShow, error);
        return;
      }
      // Put on screen before OnAdOpening is raised: if that handler destroys the advertisement,
      // Unregister recognises it as the one showing and takes it down.
      service_.ShowFullScreen(
          id_, kind_, [this] { Raise(events.OnUserEarnedReward); },
          [this] { Raise(events.OnAdClosed); });
      Raise(events.OnAdOpening);
    });
  }

 private:
  LocalAdService& service_;
  Kind kind_;
  long id_;
  bool loaded_ = false;
};

// Has no load step of its own, because it is created only after LoadRewardedInterstitial has
// succeeded. Only a failure to show can still be simulated.
class LocalRewardedInterstitial : public RewardedInterstitialAd {
 public:
  explicit LocalRewardedInterstitial(LocalAdService& service)
      : service_(service), id_(service.Register()) {}
  ~LocalRewardedInterstitial() override { service_.Unregister(id_); }

  void Show(std::function<void()> onUserEarnedReward) override {
    service_.Later(id_, [this, onUserEarnedReward] {
      if (service_.Fails(service_.options().failShow, Kind::RewardedInterstitial)) {
        Raise(OnAdFailedToPresentFullScreenContent, "The advertisement could not be shown");
        return;
      }
      service_.ShowFullScreen(id_, Kind::RewardedInterstitial, onUserEarnedReward,
                              [this] { Raise(OnAdDidDismissFullScreenContent); });
      Raise(OnAdDidPresentFullScreenContent);
    });
  }

 private:
  LocalAdService& service_;
  long id_;
};

class LocalBanner : public BannerView {
 public:
  explicit LocalBanner(LocalAdService& service) : service_(service), id_(service.Register()) {}
  ~LocalBanner() override {
    Destroy();
    service_.Unregister(id_);
  }
  void LoadAd() override {
    service_.Later(id_, [this] {
      if (service_.Fails(service_.options().failLoad, Kind::Banner)) {
        Raise(events.OnAdFailedToLoad, "No fill");
        return;
      }
      shown_ = true;
      service_.ShowBanner(true);
      Raise(events.OnAdLoaded);
    });
  }
  void Destroy() override {
    // Only a banner whose load went through hides the strip. Clearing the flag makes a second
    // Destroy, such as the destructor's, do nothing.
    if (shown_) service_.ShowBanner(false);
    shown_ = false;
  }

 private:
  LocalAdService& service_;
  long id_;
  bool shown_ = false;
};

}  // namespace

// Turns a comma-separated list into the two failure sets: "load,banner-show" makes all four kinds
// fail to load and banners fail to show as well. Items must match exactly, so "rewarded-load"
// leaves rewarded interstitials alone and a space after a comma spoils the match. Unknown items
// are ignored.
LocalAdService::Options LocalAdService::Options::FromText(const std::string& text) {
  Options o;
  const std::pair<const char*, Kind> kinds[] = {
      {"interstitial", Kind::Interstitial},
      {"rewarded", Kind::Rewarded},
      {"rewarded-interstitial", Kind::RewardedInterstitial},
      {"banner", Kind::Banner}};
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) {
    for (const auto& [name, kind] : kinds) {
      if (item == "load" || item == std::string(name) + "-load") o.failLoad.insert(kind);
      if (item == "show" || item == std::string(name) + "-show") o.failShow.insert(kind);
    }
  }
  return o;
}

LocalAdService::Options LocalAdService::Options::FromEnvironment() {
  const char* text = std::getenv(kFailureVariable);
  // An unset variable gives a null pointer, from which no string may be built, so it is read as
  // empty text: no failures.
  return FromText(text ? text : "");
}

LocalAdService::LocalAdService(Options options) : options_(std::move(options)) {}

LocalAdService::~LocalAdService() {
  // The driver's object can outlive the service; without this its next Update would call into a
  // destroyed one.
  if (driver_) driver_->service = nullptr;
}

void LocalAdService::Initialize(std::function<void()> onComplete) {
  EnsureDriver();
  // Id 0 marks the service's own calls, which Tick runs without looking for a living
  // advertisement.
  Later(0, std::move(onComplete));
}

std::unique_ptr<FullScreenAd> LocalAdService::CreateInterstitial(const std::string&) {
  return std::make_unique<LocalFullScreenAd>(*this, Kind::Interstitial);
}

std::unique_ptr<FullScreenAd> LocalAdService::CreateRewarded(const std::string&) {
  return std::make_unique<LocalFullScreenAd>(*this, Kind::Rewarded);
}

void LocalAdService::LoadRewardedInterstitial(const std::string&, RewardedInterstitialLoaded done) {
  // Failure is decided when the queued call runs, not when the request is made. On success the
  // callback becomes the owner of the advertisement.
  Later(0, [this, done] {
    if (Fails(options_.failLoad, Kind::RewardedInterstitial))
      done(nullptr, "No fill");
    else
      done(std::make_unique<LocalRewardedInterstitial>(*this), "");
  });
}

std::unique_ptr<BannerView> LocalAdService::CreateBanner(const std::string&) {
  return std::make_unique<LocalBanner>(*this);
}

long LocalAdService::Register() {
  EnsureDriver();
  // Numbers only go up, so a late call queued for an old advertisement can't reach a newer one.
  live_.insert(++lastId_);
  return lastId_;
}

// Calls still queued under this id stay in the queue until Tick drops them. An advertisement on
// screen is hidden without its closed event, since its hooks point into the object being
// destroyed.
void LocalAdService::Unregister(long id) {
  live_.erase(id);
  if (shown_.id == id) {
    shown_ = {};
    onReward_ = onClosed_ = nullptr;
    if (fullScreen_) fullScreen_->SetActive(false);
  }
}

void LocalAdService::Later(long id, std::function<void()> call) {
  EnsureDriver();
  // Empty calls are left out, so Tick can invoke whatever it takes from the queue.
  if (call) due_.emplace_back(id, std::move(call));
}

void LocalAdService::ShowFullScreen(long id, Kind kind, std::function<void()> onReward,
                                    std::function<void()> onClosed) {
  const double now = driver_ ? driver_->gameObject().runtime().Time() : 0;
  // Reward and closing times are both measured from this start time; the last value says that the
  // reward is still unpaid.
  shown_ = {id, kind, now, false};
  onReward_ = std::move(onReward);
  onClosed_ = std::move(onClosed);
  if (fullScreen_) fullScreen_->SetActive(true);
  Refresh();
}

bool LocalAdService::Closable() const {
  if (!Showing()) return false;
  if (shown_.kind != Kind::Interstitial) return true;  // early, it just pays nothing
  const double now = driver_ ? driver_->gameObject().runtime().Time() : 0;
  // With closeAfterSeconds at 5, an interstitial started at 20.0 can be closed from 25.0 on.
  return now - shown_.since >= options_.closeAfterSeconds;
}

void LocalAdService::CloseShown() {
  if (!Closable()) return;
  // The hook is moved out and the state cleared before it is called. The handler may then destroy
  // the advertisement, and nothing after the call touches the state again.
  auto closed = std::move(onClosed_);
  shown_ = {};
  onReward_ = onClosed_ = nullptr;
  if (fullScreen_) fullScreen_->SetActive(false);
  if (closed) closed();
}

void LocalAdService::ShowBanner(bool shown) {
  EnsureDriver();
  // Without a running runtime no strip could be built, so there is nothing to switch.
  if (!banner_) return;
  banner_->SetActive(shown);
  TextAt(banner_, "Text").text = texts ? texts().banner : Texts{}.banner;
}

void LocalAdService::Tick() {
  // Calls queued while these run wait for the next frame.
  for (size_t n = due_.size(); n > 0; --n) {
    // Taken off the queue before it runs, because the call may append new entries.
    auto [id, call] = std::move(due_.front());
    due_.pop_front();
    // Tested just before the call, since an earlier call in this loop may have destroyed the
    // advertisement.
    if (id == 0 || Alive(id)) call();
  }
  if (!Showing() || !driver_) return;
  auto& runtime = driver_->gameObject().runtime();
  const double elapsed = runtime.Time() - shown_.since;
  if (shown_.kind != Kind::Interstitial && !shown_.rewarded && elapsed >= options_.rewardSeconds) {
    // Marked before the hook runs, so one showing pays once.
    shown_.rewarded = true;
    if (onReward_) onReward_();
  }
  // Refresh tests Showing() again, which matters here because the reward hook may have taken the
  // advertisement down.
  Refresh();
  const double deadline =
      shown_.kind == Kind::Interstitial ? options_.closeAfterSeconds : options_.rewardSeconds;
  // Wakes just after the next whole second of the showing: started at 20.0 and 2.3 seconds in,
  // ceil gives 3 and the wake-up is at 23.001. The extra millisecond carries the time past the
  // boundary, so the rounded-up count has really dropped. After the deadline the countdown is over
  // and no more wake-ups are asked for.
  if (elapsed < deadline) runtime.WakeAt(shown_.since + std::ceil(elapsed) + 1e-3);
}

void LocalAdService::Refresh() {
  if (!fullScreen_ || !Showing()) return;
  // Asked for at each refresh, so a change in what the provider returns appears the next time;
  // without a provider the defaults are used.
  const Texts t = texts ? texts() : Texts{};
  const double now = driver_ ? driver_->gameObject().runtime().Time() : shown_.since;
  const double elapsed = now - shown_.since;
  // Rounded up, so the count shows 1 until the time is over: of 5 seconds with 2.3 gone, 2.7
  // remain and 3 is shown.
  auto left = [&](float total) { return static_cast<int>(std::ceil(total - elapsed)); };
  for (const char* name : {"Title", "Message", "Countdown"})
    TextAt(fullScreen_, name).rightToLeft = t.rightToLeft;
  TextAt(fullScreen_, "Title").text = t.title;
  TextAt(fullScreen_, "Message").text = t.message;
  std::string countdown;
  // An interstitial counts down to its close button and then leaves the line empty. The other
  // kinds count down to the reward and then say that it was earned.
  if (shown_.kind == Kind::Interstitial) {
    if (!Closable()) countdown = Fill(t.closeIn, left(options_.closeAfterSeconds));
  } else {
    countdown = shown_.rewarded ? t.rewardEarned : Fill(t.rewardIn, left(options_.rewardSeconds));
  }
  TextAt(fullScreen_, "Countdown").text = countdown;
  auto* close = fullScreen_->Find("Close")->GetComponent<ui::Button>();
  close->interactable = Closable();
  if (auto* label = ui::ButtonLabel(*close)) {
    label->text = t.close;
    label->rightToLeft = t.rightToLeft;
  }
}

void LocalAdService::DriverGone(HouseAdDriver* driver) {
  if (driver_ != driver) return;
  driver_ = nullptr;
  // Both panels are children of the driver's root and go with it. Queued calls and registered ids
  // are kept, and wait for the next driver.
  fullScreen_ = banner_ = nullptr;
  shown_ = {};
}

void LocalAdService::EnsureDriver() {
  // Builds the objects once, on the first use that finds a running runtime. Until then requests
  // stay queued, and later uses of the service try again.
  if (driver_ || !engine::Runtime::HasCurrent()) return;
  auto& rt = engine::Runtime::Current();
  auto& root = rt.CreateObject(kRootName);
  // Kept across scene loads, so the panels and the pump for queued calls outlast the scene that
  // first needed them.
  rt.DontDestroyOnLoad(root);
  driver_ = &root.AddComponent<HouseAdDriver>();
  driver_->service = this;

  fullScreen_ = &rt.CreateObject("FullScreen", &root);
  auto& shade = ui::MakeImage(rt, "Shade", fullScreen_, {0, 0},
                              {ui::kCanvasWidth, ui::kCanvasHeight}, "", kOrder);
  shade.color = {0.05f, 0.08f, 0.12f, 1};
  shade.raycastTarget = true;  // nothing behind takes taps
  ui::MakeImage(rt, "Picture", fullScreen_, {0, 20}, kPictureSize, kPicture, kOrder)
      .preserveAspect = true;
  ui::MakeText(rt, "Title", fullScreen_, {0, kTitleY}, kLineSize, kTitleFont, kOrder).bold = true;
  ui::MakeText(rt, "Message", fullScreen_, {0, kMessageY}, kLineSize, kMessageFont, kOrder);
  ui::MakeText(rt, "Countdown", fullScreen_, {0, kCountdownY}, kLineSize, kMessageFont, kOrder);
  // A press goes through CloseShown, which tests Closable() itself and doesn't rely on the
  // button's state.
  ui::MakeButton(rt, "Close", fullScreen_, {kCloseX, kTitleY}, kCloseSize, kOrder, "Close",
                 [this] { CloseShown(); });
  fullScreen_->SetActive(false);

  banner_ = &rt.CreateObject("Banner", &root);
  // Puts the strip's upper edge on the canvas edge, measured from the centre: at a canvas height
  // of 1080, (1080 - 90) / 2 = 495, and half the strip's height brings that to 540.
  banner_->transform().LocalPosition({0, (ui::kCanvasHeight - kBannerSize.y) / 2, 0});
  auto& strip = ui::MakeImage(rt, "Strip", banner_, {0, 0}, kBannerSize, "", kOrder);
  strip.color = {0.83f, 0.69f, 0.22f, 1};
  ui::MakeText(rt, "Text", banner_, {0, 0}, kBannerSize, kBannerFont, kOrder).color =
      engine::Color::Black();
  banner_->SetActive(false);
}

}  // namespace ads
