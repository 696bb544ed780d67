// Delayed actions on a component and wrap-around indexing.
#pragma once

#include <cassert>
#include <functional>
#include <iterator>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class Helper {
 public:
  // Runs `action` once after `duration` seconds of game time, as a routine of
  // `caller`: it does not run when the caller is disabled or destroyed first.
  // The id lets the caller stop it early (caller.StopRoutine(id)).
  static engine::RoutineId InvokeAfter(engine::Component& caller, float duration,
                                       std::function<void()> action);

  // The element at `index` wrapped into range: at or above the count it is
  // reduced by the count, below zero increased by it, until it fits.
  // The container must not be empty.
  template <typename Container>
  static auto& LoopIndex(Container& items, int index) {
    return items[Wrap(index, static_cast<int>(std::size(items)))];
  }

  // `index` wrapped into [0, count); count must be positive.
  static int Wrap(int index, int count) {
    assert(count > 0 && "LoopIndex of an empty list");
    const int r = index % count;
    return r < 0 ? r + count : r;
  }
};
