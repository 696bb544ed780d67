/*
 * Lets the player double the contract or pass. A San or Ashkal contract is doubled at once, while
 * a Hokom one first gets its open or locked state, either asked for in a second menu or set to
 * Open directly. Each accepted double ends in OnDoubleSelected, which hands it to the current
 * player; a pass goes through ChooseGameType as Bas.
 */
#include "table_view/SelectDoubleMenu.h"

#include <cmath>

#include "foundation/localization/LocalizationKeys.h"
#include "match/GameManager.h"
#include "match/MatchTexts.h"
#include "players/Player.h"
#include "table_view/DecisionSupport.h"
#include "table_view/SelectHokomOpenLockedMenu.h"
#include "table_view/UI_Manager.h"

namespace {
// From the second double on, a person's double makes the contract open without asking.
constexpr float kFactorAfterFirstDouble = 2;
}  // namespace

const char* SelectDoubleMenu::DoubleKey(float doubleFactor) {
  // Rounding lets a float slightly off a whole number still match its case: 2.99 gives Triple.
  // Anything that does not round to 3, 4 or 5 is named Double.
  switch (static_cast<int>(std::lround(doubleFactor))) {
    case 3:
      return LocalizationKeys::Triple;
    case 4:
      return LocalizationKeys::Four;
    case 5:
      return LocalizationKeys::Coffee;
    default:
      return LocalizationKeys::Double;
  }
}

void SelectDoubleMenu::OnMenuOpened() {
  auto* gm = GameManager::manager;
  if (!gm) return;
  // The label names the level after this double, hence the + 1: a factor of 2 now shows the key
  // for 3, Triple.
  ShowLocalized(Double_Text, DoubleKey(gm->DoubleFactor() + 1));
  OnDecisionMenuOpened();
}

void SelectDoubleMenu::SelectDouble() {
  auto* gm = GameManager::manager;
  if (!gm || !IsOpen()) return;
  switch (gm->GameType()) {
    case GameType::San:
    case GameType::Ashkal:
      OnDoubleSelected();
      return;
    case GameType::Bas:
      return;
    case GameType::Hokom:
      break;
  }
  // A factor of 1 goes on to the question below; 2 or more skips it.
  if (gm->DoubleFactor() >= kFactorAfterFirstDouble) {
    gm->SetHokomOpenLockedState(HokomOpenLockedState::Open);
    OnDoubleSelected();
    return;
  }
  auto* hub = UI_Manager::manager;
  if (!hub || !hub->SelectHokomOpenLockedMenu) return;
  hub->SelectHokomOpenLockedMenu->Open([this](HokomOpenLockedState state) {
    // The controller is looked up again because this runs when the choice is made, not when the
    // menu opens. The state is set before the double is passed on.
    if (GameManager::manager) GameManager::manager->SetHokomOpenLockedState(state);
    OnDoubleSelected();
  });
}

void SelectDoubleMenu::SelectBas() {
  if (IsOpen()) ChooseGameType(*this, GameType::Bas);
}

void SelectDoubleMenu::OnDoubleSelected() {
  auto* gm = GameManager::manager;
  if (!gm) return;
  if (Player* current = gm->CurrentPlayer()) current->OnDoubleSelected();
}
