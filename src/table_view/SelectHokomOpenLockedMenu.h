// The open-or-locked choice of a person's first Hokom double; a closed dialog takes no choice.
#pragma once

#include "foundation/ui/Dialogue.h"
#include "match/MatchEnums.h"

class SelectHokomOpenLockedMenu : public Dialogue<HokomOpenLockedState> {
 public:
  void OnMenuOpened() override;
  void SelectOpen();
  void SelectLocked();
};
