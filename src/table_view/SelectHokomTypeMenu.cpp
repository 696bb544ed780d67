/*
 * Lets the holder of a second-round Hokom pick the trump suit. OnMenuOpened disables the shown
 * card's suit, AllowedSuits reads the choice back from the buttons, and the four suit methods all
 * go through Select, which checks the suit, closes the menu and gives the suit to the match
 * controller.
 */
#include "table_view/SelectHokomTypeMenu.h"

#include <algorithm>

#include "match/Card.h"
#include "match/GameManager.h"
#include "players/Player.h"
#include "table_view/DecisionSupport.h"

namespace {
// This order is also the order of the list AllowedSuits returns.
constexpr CardType kSuits[kSuitCount] = {CardType::Bastoni, CardType::Coppe, CardType::Spade,
                                         CardType::Denari};
}

// Gives nullptr for a button that is not set as well as for a value outside the four suits, so
// callers test the result.
ui::Button* SelectHokomTypeMenu::ButtonOf(CardType suit) const {
  switch (suit) {
    case CardType::Bastoni:
      return Bastoni;
    case CardType::Coppe:
      return Coppe;
    case CardType::Spade:
      return Spade;
    case CardType::Denari:
      return Denari;
  }
  return nullptr;
}

void SelectHokomTypeMenu::OnMenuOpened() {
  auto* gm = GameManager::manager;
  if (!gm) return;
  const CardType shown = gm->ShownCardType();
  // Each set button is written, not just the disabled one, so the suit blocked at an earlier
  // opening becomes available again.
  for (CardType suit : kSuits)
    if (ui::Button* button = ButtonOf(suit)) button->interactable = suit != shown;
  OnDecisionMenuOpened();
}

std::vector<CardType> SelectHokomTypeMenu::AllowedSuits() const {
  std::vector<CardType> allowed;
  if (!IsOpen()) return allowed;
  for (CardType suit : kSuits)
    if (const ui::Button* button = ButtonOf(suit); button && button->interactable)
      allowed.push_back(suit);
  return allowed;
}

void SelectHokomTypeMenu::SelectBastoni() {
  Select(CardType::Bastoni);
}
void SelectHokomTypeMenu::SelectCoppe() {
  Select(CardType::Coppe);
}
void SelectHokomTypeMenu::SelectSpade() {
  Select(CardType::Spade);
}
void SelectHokomTypeMenu::SelectDenari() {
  Select(CardType::Denari);
}

void SelectHokomTypeMenu::Select(CardType suit) {
  // The list has to be taken before Close, because a closed menu offers nothing and every suit
  // would be refused.
  const auto allowed = AllowedSuits();
  if (std::find(allowed.begin(), allowed.end(), suit) == allowed.end()) return;
  Close();
  auto* gm = GameManager::manager;
  if (!gm) return;
  if (Player* current = gm->CurrentPlayer()) current->DisableAutoPlay();
  gm->SetHokomThaniType(suit);
}
