// A left/right item chooser. While enabled it listens to its own OnChange to
// redraw; when it starts it reports the initial choice to every listener.
#pragma once

#include <vector>

#include "foundation/helper/Helper.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Orvane::UI {

template <typename T>
class Slider : public engine::Component {
 public:
  std::vector<T> Items;
  engine::Event<T> OnChange;

  int CurrentItemIndex() const { return currentItemIndex_; }
  void CurrentItemIndex(int index) { currentItemIndex_ = index; }

  virtual void UpdateUI(T currentItem) = 0;

  // Reports the current item when there are items.
  void Init() {
    if (!Items.empty()) OnChange.Invoke(Current());
  }
  // One step forward or back, wrapping around; nothing without items.
  void Next() { Step(1); }
  void Previous() { Step(-1); }

 protected:
  void OnEnable() override {
    updateSubscription_ = OnChange.Subscribe([this](T item) { UpdateUI(item); });
  }
  void OnDisable() override { OnChange.Unsubscribe(updateSubscription_); }
  void Start() override { Init(); }

 private:
  T& Current() { return Helper::LoopIndex(Items, currentItemIndex_); }
  void Step(int delta) {
    if (Items.empty()) return;
    currentItemIndex_ = Helper::Wrap(currentItemIndex_ + delta, static_cast<int>(Items.size()));
    OnChange.Invoke(Current());
  }

  int currentItemIndex_ = 0;
  typename engine::Event<T>::Token updateSubscription_ = 0;
};

}  // namespace Orvane::UI
