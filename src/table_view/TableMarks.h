// Marks what the table's state means for a person looking at it, every frame: the seat
// whose turn it is (its ring and bar), the card that led the open trick (a glow behind
// it), and the project buttons the local hand could declare now (lit; the others dark
// and untappable). It reads the match and decides nothing.
#pragma once

#include <vector>

#include "match/MatchEnums.h"
#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class TableMarks : public engine::Component {
 public:
  struct ProjectButton {
    ProjectType type;
    ui::Button* button;
  };
  ui::Image* LedCardGlow = nullptr;
  std::vector<ProjectButton> ProjectButtons;

  void Update() override;

 private:
  void MarkTurn();
  void MarkLedCard();
  void LightProjects();
};
