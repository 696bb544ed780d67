// The match controller: the table (seats, deck, open trick) over the round's rules
// state, and the flow of a match. The master decides and announces every step as a room
// message; every device applies each decision to its `rules::Round` and shows the result.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/CardBackgroundStore.h"
#include "economy/TableBackgroundsStore.h"
#include "foundation/helper/Helper.h"
#include "match/AkaRule.h"
#include "match/IBlotManager.h"
#include "match/ProjectFinder.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/Image.h"
#include "rules/Match.h"
#include "rules/Random.h"
#include "rules/Round.h"

class Bait;
class Card;
class Deck;
class Player;
class PlayerUI;

namespace room {
class NetworkView;
}

// Scores of one finished round, as the score screen receives them (ours = the local team).
struct RoundScore {
  int ourBaits = 0, thierBaits = 0;
  bool isGroundOurs = false;
  int ourProjects = 0, thierProjects = 0;
  int ourPoints = 0, thierPoints = 0;
  int ourScore = 0, theirScore = 0;
};
// The rules' score of a round as the device of `localTeam` shows it.
RoundScore ScoreSeenBy(const rules::RoundScore& score, int localTeam, bool groundOurs);

class GameManager : public engine::Component, public IBlotManager {
 public:
  static constexpr int kSeatCount = 4;
  static constexpr int kFirstDrawCards = 5;
  static constexpr int kFullHand = 8;

  static GameManager* manager;

  room::NetworkView* networkView = nullptr;
  ::CardBackgroundStore CardBackgroundStore;
  ::TableBackgroundsStore TableBackgroundsStore;
  std::unique_ptr<::AkaRule> AkaRule;
  engine::Event<> E_OnRoundStart;
  ::Deck* Deck = nullptr;
  Card* ShownCard = nullptr;
  std::map<int, bool> PlayersReadyness;
  std::vector<Player*> Players;
  Player* LocalPlayer = nullptr;
  Player* LastWinner = nullptr;
  bool restartRound = false;
  float AutoPlayDuration = 10;
  float AutoStartRoundDuration = 3;
  int TurnCounter = 0;
  engine::GameObject* Ground = nullptr;
  ui::Image* TableBackground = nullptr;
  Bait* CurrentBait = nullptr;
  bool IsDrawing = false;
  // The current seat's turn has started and its end has not been reported.
  bool TurnRunning() const { return _turnRunning; }
  bool GameOver = false;
  // The match's totals (by team: seats 0 and 2, then 1 and 3) and its end.
  rules::Match Match;
  float TransitionDuration = 0.4f;

  // The seed of the next match scene's streams (then of the one after it, plus one); without
  // one a match draws its seed from the system.
  static void SeedNextMatch(uint64_t seed);
  // The numbers of the deal, and of one seat's computer: each purpose its own stream, so
  // that the looks (landing angles and the like) never change a seeded match.
  rules::RandomStream& DealStream() { return _dealStream; }
  rules::RandomStream& ComputerStream(int seat);

  // Properties.
  Player* CurrentPlayer() const { return SeatAt(_currentPlayerIndex); }
  int CurrentPlayerIndex() const { return Helper::Wrap(_currentPlayerIndex, kSeatCount); }
  Player* DrawMaker() const;
  int DrawMakerIndex() const { return _drawMakerIndex; }
  ::GamePhase GamePhase() const { return _gamePhase; }
  void GamePhase(::GamePhase phase);
  int CurrentDraw() const { return _currentDraw; }

  // The round as the rules hold it: every decision that arrives by message is applied to
  // it, and the contract below is read from it.
  const rules::Round& Round() const { return _round; }
  ::GameType GameType() const { return _round.GetContract().type; }
  CardType HokomType() const { return _round.GetContract().trump; }
  Player* SheriaPlayer() const;
  int DoubleFactor() const { return _round.GetContract().doubleFactor; }
  ::HokomOpenLockedState HokomOpenLockedState() const { return _round.GetContract().lock; }
  bool HokomConfirmed() const { return _round.GetContract().confirmed; }
  bool HokomThani() const { return _round.GetContract().thani; }
  CardType ShownCardType() const { return _round.ShownSuit(); }
  // For tests that set a position directly.
  rules::Round& RoundForTests() { return _round; }

  // The seat of `player`, -1 for none (asked at every turn: inline).
  int GetPlayerIndex(const Player* player) const {
    for (size_t i = 0; i < Players.size(); ++i)
      if (Players[i] == player) return static_cast<int>(i);
    return -1;
  }
  bool IsOurTeam(const Player* player) const;
  // The local seat's team (0 for seats 0 and 2, 1 for seats 1 and 3).
  int LocalTeam() const;
  bool IsSheriaTeam(const Player* player) const;
  Player* SeatAt(int index) const {  // wraps
    return Players.empty() ? nullptr : Helper::LoopIndex(Players, index);
  }

  // IBlotManager
  void OnGameStart() override;
  void OnGameFinish() override;
  void OnRoundStart() override;
  void OnRoundFinish() override;
  void OnBaitFinish(Bait* finishedBait) override;
  void OnSelectGameType(::GameType gameType) override;
  void OnPlayerTurnFinish() override;
  void OnAllPlayersFinishTurn() override;
  void OnFinishDrawCards() override;
  void OnGamePhaseChanged(::GamePhase gamePhase) override;

  // Seating.
  void SetPlayerUIs(int localPlayerIndex);
  void SetPlayerUIs();
  void TransmitOwnershipToOnlinePlayers();
  void ConfirmPlayerReady(int playerIndex);

  // Dealing.
  void MakeFirstDraw();
  void DrawCards(int count);
  void GiveCard(int cardIndex, int playerIndex);
  void SetShownCard();
  void ResetShownCard();
  void RPC_SetShownCard(int shownCardIndex);
  void CheckFinishDrawCards();
  void RPC_OnFinishDrawCards();
  void FinishDraw_Master();
  void RPC_MasterFinishDraw();
  void FinishDraw_Local();
  void RPC_FinishDraw();
  void RPC_RestartDrawingCards();
  void ResetCards();
  void NextDrawMaker();
  void RPC_SetDrawMaker(int playerIndex);

  // Turns.
  void NextTurn();
  void StartPlayerTurn(int playerIndex);
  void RPC_StartPlayerTurn(int playerIndex);
  void SetCurrentPlayer(int playerIndex);
  void RPC_SetCurrentPlayer(int playerIndex);
  void RPC_OnPlayerTurnFinish(int playerIndex);
  void SetTurnCounter(int turnCounter);
  void RPC_SetTurnCounter(int turnCounter);
  void SetCurrentDraw(int currentDraw);
  void RPC_SetCurrentDraw(int currentDraw);

  // Contracts and doubling.
  void RPC_OnSelectGameType(int gameTypeEnum);
  void SetHokomThaniType(CardType hokomType);
  void RPC_SetHokomThaniType(int hokomType);
  // The seat's double, applied to the round; false (logged) when the rules refuse it. The
  // master announces the new factor and holder.
  bool ApplyDouble(int seat);
  void RPC_SetSheriaPlayer(int sheriaPlayerIndex);
  void RPC_SetDoubleFactor(float doubleFactor);
  void SetHokomOpenLockedState(::HokomOpenLockedState state);
  void RPC_SetHokomOpenLockedState(int hokomOpenLockedState);
  bool CheckSanDouble() const;
  int GetTeamScore(const Player* player) const;

  // Tricks and projects.
  Bait* CreateNewBait();
  // The trick the next played card goes into: a new one when there is none or the current
  // one is full (a device running behind gets the next lead before its full trick closed).
  Bait* TrickForNextCard();
  // A seat's card, applied to the round; false (logged) when the rules refuse it.
  bool PlayCard(int seat, const Card& card);
  // The round has scored the trick its fourth card closed: the trick shows the result.
  void OnTrickFull(Bait& trick);
  // A seat's declarations, applied to the round; false (logged) when the rules refuse them.
  bool DeclareProject(int seat, ProjectType type);
  bool DeclareAllProjects(int seat);
  void RPC_CompareProjects();
  void ShowWinnerProjectCards(Player* winner, const CardList& winnerProject);

  // Round end and match end.
  void RPC_FinishRound();
  void SetRoundPoints();
  void StartNewRound();
  void RPC_StartNewRound();
  void RPC_SetGameFinished();

  // Settlement.
  void RemoveChallengeTax();
  void SetPrize();
  void GoToMainMenu();

  // Looks and chat.
  void SetCardBackground(int cardBackgroundIndex);
  void SetTableBackground(int tableBackgroundIndex);
  void SendChatMessage();
  void SendEmojiMessage(const std::string& message);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RegisterHandlers();
  bool IsMaster() const;
  bool IsOnline() const;
  void ShowDrawMaker();
  void PlaceDeckAt(const Player* seat);
  // The deck position a seat is dealt as its next card (the shown card when due).
  int DrawPosition(int seat, int cardInBatch);
  int DeckPositionOf(const Card* card) const;
  // Logs one comparison of projects and shows the winner's cards.
  void ReportComparison(bool equalTops, Player* winner, const CardList& cards);
  bool ValidSeat(int index, const char* what) const;
  // Whether the member who sent the call being applied owns `seat`, the seat the call acts
  // for; a refusal is logged. Calls any member may send (a bid, a turn's end, readiness)
  // check it first: it is judged on the seats' owners, which every device holds alike when
  // a call arrives, so every device takes or refuses the same calls. Direct calls pass.
  bool SenderOwnsSeat(int seat, const char* call) const;

  void SeedStreams();
  // A fresh round for the dealer and the totals of now, before its first card.
  void NewRound();
  // Applies `seat`'s decision to the round; a refusal is logged and changes nothing.
  bool Decide(int seat, const rules::Action& action, const char* call);

  rules::SeededStream _dealStream;
  std::array<rules::SeededStream, kSeatCount> _computerStreams;
  int _currentPlayerIndex = 0;
  rules::Round _round{0, {}};
  // The lock a Hokom double carries: chosen in its own message just before the double.
  ::HokomOpenLockedState _chosenLock = ::HokomOpenLockedState::Open;

  bool _turnRunning = false;
  int _drawMakerIndex = 0;
  ::GamePhase _gamePhase = ::GamePhase::DrawCards;
  int _currentDraw = 0;
};
