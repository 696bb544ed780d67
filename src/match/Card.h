// One card object on the table: its data, face or back, availability, the
// hand's selection look, and the person's tap and drag input.
#pragma once

#include "match/CardData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widget.h"

class Card : public engine::Component, public ui::PointerHandler {
 public:
  ::CardData CardData;
  engine::Sprite FlippedSprite;
  ui::Image* Image = nullptr;
  float SelectedScalar = 0.2f;
  float SelectedUpDistance = 0.3f;
  bool Initialized = false;
  bool IsFlipped = true;
  engine::Vec3 startPosition{};
  engine::Vec3 startLocalPosition{};
  engine::Vec3 currentPos{};
  engine::Vec3 startMousePosition{};

  void Init();
  void Flip();
  void Show();
  // Back to how the deck makes a card: face down with `back`, available, not selected, white.
  void ResetLook(const engine::Sprite& back);

  bool Available() const { return _available; }
  // Inline: every card of a hand is made available again at each turn's end.
  void Available(bool available) {
    _available = available;
    // A face-down card keeps its tint so the back never shows which cards are legal.
    if (Image && !IsFlipped)
      Image->color = available ? engine::Color::White() : engine::Color::Grey();
  }
  bool Selected() const { return _selected; }
  void Selected(bool selected);
  // The local seat may play this card now by dragging it.
  bool Draggable() const;

  void OnClicked();
  void OnBeginDrag(const ui::PointerEvent& pointer) override;
  void OnDrag(const ui::PointerEvent& pointer) override;
  void OnEndDrag(const ui::PointerEvent& pointer) override;
  void OnPointerClick(const ui::PointerEvent&) override { OnClicked(); }
  void CancelDrag();

  // Points under a contract; also the card's strength in a trick.
  int CalculateValue(::GameType gameType, CardType hokomType) const;
  static int CalculateValue(const ::CardData& card, ::GameType gameType, CardType hokomType);

 protected:
  void Start() override;

 private:
  static bool InPlay();
  bool _available = true;
  bool _selected = false;
};
