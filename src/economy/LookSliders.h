// The choosers of card backs and table backgrounds (the VIP-room screen picks its looks
// with them): the look's picture, with a lock over it while the profile does not own it.
// The lock is only shown: a locked look is still reported as the current choice.
#pragma once

#include "economy/CardBackgroundStore.h"
#include "economy/TableBackgroundsStore.h"
#include "foundation/ui/Slider.h"

namespace engine {
class GameObject;
}
namespace ui {
class Image;
}

template <typename Look>
class LookSlider : public Orvane::UI::Slider<Look> {
 public:
  ui::Image* CurrentValue = nullptr;
  engine::GameObject* Lock = nullptr;

  void UpdateUI(Look item) override;

 protected:
  virtual engine::Sprite Picture(const Look& item) const = 0;
};

class CardBackgroundSlider : public LookSlider<CardBackgroundData> {
 protected:
  engine::Sprite Picture(const CardBackgroundData& item) const override {
    return item.CardBackground;
  }
};

class TableBackgroundSlider : public LookSlider<TableBackgroundData> {
 protected:
  engine::Sprite Picture(const TableBackgroundData& item) const override {
    return item.TableBackground;
  }
};
