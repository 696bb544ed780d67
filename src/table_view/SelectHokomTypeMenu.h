// The trump-suit menu of a confirmed second-round Hokom: every suit but the shown card's.
#pragma once

#include <vector>

#include "foundation/ui/Menu.h"
#include "match/MatchEnums.h"
#include "platform/ui/Button.h"

class SelectHokomTypeMenu : public Menu {
 public:
  ui::Button* Bastoni = nullptr;
  ui::Button* Coppe = nullptr;
  ui::Button* Spade = nullptr;
  ui::Button* Denari = nullptr;

  void OnMenuOpened() override;
  void SelectBastoni();
  void SelectCoppe();
  void SelectSpade();
  void SelectDenari();

  // The suits the open menu offers, in CardType order; any other choice is refused.
  std::vector<CardType> AllowedSuits() const;

 private:
  void Select(CardType suit);
  ui::Button* ButtonOf(CardType suit) const;
};
