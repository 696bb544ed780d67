/*
 * Reads the match through the global GameManager::manager and copies out plain values, so the
 * transcript keeps no pointers into the table. The manager is fetched anew on each call, and
 * without one the answer is neutral: no card, dealer 0 or a default round.
 */
#include "match/transcript/GameManagerTable.h"

#include "match/Card.h"
#include "match/Deck.h"
#include "match/GameManager.h"
#include "players/Player.h"

namespace {

// Positions come from message arguments, so a negative one, one past the end and an empty slot all
// give no card.
std::optional<TranscriptCard> CardAt(const std::vector<Card*>& cards, int position) {
  if (position < 0 || position >= static_cast<int>(cards.size()) || !cards[position])
    return std::nullopt;
  const CardData& data = cards[position]->CardData;
  return TranscriptCard{data.CardType, data.CardValue};
}

// Unpacks the bit set in ascending enum order.
std::vector<ProjectType> Types(rules::ProjectTypes set) {
  std::vector<ProjectType> types;
  for (int t = 0; t < kProjectTypeCount; ++t)
    if (set & rules::TypeBit(static_cast<ProjectType>(t)))
      types.push_back(static_cast<ProjectType>(t));
  return types;
}

}  // namespace

std::optional<TranscriptCard> GameManagerTable::DeckCard(int position) const {
  const GameManager* gm = GameManager::manager;
  if (!gm || !gm->Deck) return std::nullopt;
  return CardAt(gm->Deck->Cards, position);
}

std::optional<TranscriptCard> GameManagerTable::HandCard(int seat, int position) const {
  const GameManager* gm = GameManager::manager;
  if (!gm || seat < 0 || seat >= static_cast<int>(gm->Players.size())) return std::nullopt;
  return CardAt(gm->Players[seat]->Cards, position);
}

int GameManagerTable::Dealer() const {
  const GameManager* gm = GameManager::manager;
  return gm ? gm->DrawMakerIndex() : 0;
}

TranscriptRound GameManagerTable::Round() const {
  TranscriptRound r;
  const GameManager* gm = GameManager::manager;
  // The seat arrays hold four entries and seats 0 and 1 are indexed below, so a table of another
  // size gives the default round.
  if (!gm || gm->Players.size() != r.points.size()) return r;
  r.dealer = gm->DrawMakerIndex();
  r.contract = gm->GameType();
  r.trump = gm->HokomType();
  r.sheria = gm->SheriaPlayer() ? gm->GetPlayerIndex(gm->SheriaPlayer()) : -1;
  r.doubleFactor = static_cast<int>(gm->DoubleFactor());
  r.locked = gm->HokomOpenLockedState() == HokomOpenLockedState::Locked;
  const rules::Round& round = gm->Round();
  r.sheriaProjects = Types(round.Projects().sheriaTypes);
  r.otherProjects = Types(round.Projects().otherTypes);
  r.points = round.SeatPoints();
  // Seats 0 and 1 are on different teams, so asking for one of each yields both totals in team
  // order.
  r.totals = {gm->GetTeamScore(gm->Players[0]), gm->GetTeamScore(gm->Players[1])};
  r.lastWinner = round.LastWinner();
  return r;
}
