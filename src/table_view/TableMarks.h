// Marks what the table's state means for a person looking at it, every frame: the seat
// whose turn it is (its ring and bar), the card that led the open trick (a glow behind
// it), and the project buttons the local hand could declare now (lit; the others dark
// and untappable). It reads the match and decides nothing. It runs every frame, so it
// touches the views only when what they show has changed.
#pragma once

#include <array>
#include <vector>

#include "match/MatchEnums.h"
#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class Player;

class TableMarks : public engine::Component {
 public:
  struct ProjectButton {
    ProjectType type;
    ui::Button* button;
    ui::Image* face;  // the button's own image, tinted while lit
  };
  ui::Image* LedCardGlow = nullptr;
  std::vector<ProjectButton> ProjectButtons;

  void Update() override;

 private:
  void MarkTurn();
  void MarkLedCard();
  void LightProjects();

  // What the views show now: whether each seat view is marked, and the lit project types.
  static constexpr int kViews = 4;
  std::array<bool, kViews> marked_{};
  bool markedOnce_ = false;
  int lit_ = -1;  // a set of rules::TypeBit, -1 before the first frame
};
