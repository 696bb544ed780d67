#include "economy/RewardTimerItem.h"

#include <algorithm>

#include "platform/engine/Clock.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr int64_t kTicksPerSecond = engine::Clock::kTicksPerSecond;
}

void RewardTimerItem::SliderFillRate(float rate) {
  _sliderFillRate = rate;
  if (Slider_Image) Slider_Image->fillAmount = rate;
}

std::string RewardTimerItem::TimeLeftText(int64_t ticks) {
  // Rounded up, so the text reads 0:00 only when the wait is over.
  const int64_t seconds = std::max<int64_t>(0, (ticks + kTicksPerSecond - 1) / kTicksPerSecond);
  const int64_t s = seconds % 60;
  return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

void RewardTimerItem::Start() {
  auto& timer = TimerSlot();
  if (!timer)
    timer = Orvane::Timers::Timer::GetTimer(TimerName(), {0, 0, kWaitMinutes, 0});
  else
    timer->GetSavedStartDate();
  if (timer->CompletionRate() != 1) {
    timer->StartTimer();
    SliderFillRate(1 - timer->CompletionRate());
    ShowTimeLeft(timer->CompletionRate());
  } else {
    AvailableAtStart();
    MakeAvailable();
    SliderFillRate(0);
    ShowTimeLeft(1);
  }
  // The timer outlives the menu scene: these go when the entry does. The game's event lives
  // and dies with the entry's scene.
  rateToken_ = timer->OnCompletionRateUpdated.Subscribe([this](float rate) {
    SliderFillRate(1 - rate);
    ShowTimeLeft(rate);
  });
  finishToken_ = timer->OnTimeFinish.Subscribe([this] { MakeAvailable(); });
  if (auto* finished = GameFinished()) finished->Subscribe([this] { RestartTimer(); });
}

void RewardTimerItem::OnDestroy() {
  if (auto& timer = TimerSlot()) {
    timer->OnCompletionRateUpdated.Unsubscribe(rateToken_);
    timer->OnTimeFinish.Unsubscribe(finishToken_);
  }
}

void RewardTimerItem::RestartTimer() {
  TimerSlot()->ReStart();
  SliderFillRate(1);
  MakeUnavailable();
  ShowTimeLeft(0);
}

void RewardTimerItem::ShowTimeLeft(float rate) {
  if (!TimeLeft_Text) return;
  auto& timer = TimerSlot();
  if (rate >= 1 || !timer) {
    TimeLeft_Text->text.clear();
    return;
  }
  // A clock set back before the start does not make the wait look longer than it is.
  const int64_t whole = timer->Duration.ToTimeSpan();
  TimeLeft_Text->text = TimeLeftText(std::min(whole, whole - timer->ElapsedTime()));
}
