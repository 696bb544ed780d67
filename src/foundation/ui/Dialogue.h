// A menu opened with a completion action that receives the value the player
// picks. Subclasses call onComplete(value) on a pick; the base never does.
// The last stored action stays until the next Open.
#pragma once

#include <functional>
#include <utility>

#include "foundation/ui/Menu.h"

template <typename T>
class Dialogue : public Menu {
 public:
  std::function<void(T)> onComplete = [](T) {};

  // Drops any earlier action, then opens.
  void Open() override {
    onComplete = [](T) {};
    Menu::Open();
  }
  virtual void Open(std::function<void(T)> action) {
    onComplete = action ? std::move(action) : [](T) {};
    Menu::Open();
  }
};
