#include "match/transcript/GameManagerTable.h"

#include "match/Card.h"
#include "match/Deck.h"
#include "match/GameManager.h"
#include "players/Player.h"

namespace {

std::optional<TranscriptCard> CardAt(const std::vector<Card*>& cards, int position) {
  if (position < 0 || position >= static_cast<int>(cards.size()) || !cards[position])
    return std::nullopt;
  const CardData& data = cards[position]->CardData;
  return TranscriptCard{data.CardType, data.CardValue};
}

std::vector<ProjectType> Types(const ProjectMap& projects) {
  std::vector<ProjectType> types;
  for (const auto& [type, cards] : projects)
    if (!cards.empty()) types.push_back(type);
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
  if (!gm || gm->Players.size() != r.points.size()) return r;
  r.dealer = gm->DrawMakerIndex();
  r.contract = gm->GameType();
  r.trump = gm->HokomType();
  r.sheria = gm->SheriaPlayer() ? gm->GetPlayerIndex(gm->SheriaPlayer()) : -1;
  r.doubleFactor = static_cast<int>(gm->DoubleFactor());
  r.locked = gm->HokomOpenLockedState() == HokomOpenLockedState::Locked;
  r.sheriaProjects = Types(gm->SheriaTeamProjects);
  r.otherProjects = Types(gm->OtherTeamProjects);
  for (size_t seat = 0; seat < r.points.size(); ++seat)
    r.points[seat] = gm->Players[seat]->RoundPoints;
  r.totals = {gm->GetTeamScore(gm->Players[0]), gm->GetTeamScore(gm->Players[1])};
  r.lastWinner = gm->LastWinner ? gm->GetPlayerIndex(gm->LastWinner) : -1;
  return r;
}
