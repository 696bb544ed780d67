// The process-wide clock of the rewarded-video and treasure periods: each frame it checks
// how long ago the last period began and, once that is longer than the period, counts one
// more, starts the next from now and announces the count. Dates and counts are saved, so
// the periods run on while the game is closed.
#pragma once

#include <cstdint>

#include "foundation/timers/Duration.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class GameTimer : public engine::Component {
 public:
  static GameTimer* Timer;

  int64_t LastRewardedVideoDate = 0;
  Orvane::Timers::Duration RewaredVideoDuration{0, 0, 30, 0};
  int64_t RewardedVideoSpan = 0;
  engine::Event<int> OnRewardedVideoReady;
  int64_t LastTreasureDate = 0;
  Orvane::Timers::Duration TreasureDuration{0, 4, 0, 0};
  int64_t TreasureSpan = 0;
  engine::Event<int> OnTreasureReady;

  // The period starts again now, and the date is saved.
  void UpdateLastRewardedVideoDate();
  void UpdateLastTreasureDate();

  void Update() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
