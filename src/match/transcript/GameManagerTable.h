// The transcript's view of the live match controller (GameManager::manager).
#pragma once

#include "match/transcript/TranscriptTable.h"

class GameManagerTable : public TranscriptTable {
 public:
  std::optional<TranscriptCard> DeckCard(int position) const override;
  std::optional<TranscriptCard> HandCard(int seat, int position) const override;
  int Dealer() const override;
  TranscriptRound Round() const override;
};
