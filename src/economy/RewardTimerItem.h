// A main-menu entry of a free game offered every so often (the lucky wheel, the scratch
// card): a persistent timer spaces the games, a fill bar empties and a text counts down
// while the wait runs, and the game becomes available when it is over. The timer keeps its
// start date in the preferences, so the wait runs on while the game is closed; a fresh
// install has the game available at once.
#pragma once

#include <memory>
#include <string>

#include "foundation/timers/Timer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

class RewardTimerItem : public engine::Component {
 public:
  static constexpr int kWaitMinutes = 2;

  ui::Image* Slider_Image = nullptr;
  ui::Text* TimeLeft_Text = nullptr;  // "1:23" while waiting, the ready text after

  float SliderFillRate() const { return _sliderFillRate; }
  void SliderFillRate(float rate);
  // A new wait from now; the game is not available meanwhile.
  void RestartTimer();

  // "m:ss" of a wait with `ticks` left (never negative).
  static std::string TimeLeftText(int64_t ticks);

 protected:
  virtual std::shared_ptr<Orvane::Timers::Timer>& TimerSlot() = 0;
  virtual const char* TimerName() const = 0;
  virtual void MakeAvailable() = 0;
  virtual void MakeUnavailable() = 0;
  // The game's event of a finished game.
  virtual engine::Event<>* GameFinished() = 0;
  // Called when the wait turns out to be over already as the entry starts.
  virtual void AvailableAtStart() {}

  void Start() override;
  void OnDestroy() override;

 private:
  void ShowTimeLeft(float rate);

  float _sliderFillRate = 1;
  engine::Event<float>::Token rateToken_ = 0;
  engine::Event<>::Token finishToken_ = 0;
};
