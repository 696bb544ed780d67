#include "table_view/SelectHokomOpenLockedMenu.h"

#include "table_view/DecisionSupport.h"

void SelectHokomOpenLockedMenu::OnMenuOpened() {
  OnDecisionMenuOpened();
}

void SelectHokomOpenLockedMenu::SelectOpen() {
  if (!IsOpen()) return;
  onComplete(HokomOpenLockedState::Open);
  // The action's double may already have closed every decision menu.
  if (IsOpen()) Close();
}

void SelectHokomOpenLockedMenu::SelectLocked() {
  if (!IsOpen()) return;
  onComplete(HokomOpenLockedState::Locked);
  if (IsOpen()) Close();
}
