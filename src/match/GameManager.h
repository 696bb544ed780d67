// The match controller: the table (seats, deck, open trick), the round's
// contract, doubling and projects, and the flow of a match. The master
// decides and announces every step as a room message; every device applies it.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/CardBackgroundStore.h"
#include "economy/TableBackgroundsStore.h"
#include "match/AkaRule.h"
#include "match/IBlotManager.h"
#include "match/ProjectFinder.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/Image.h"
#include "rules/Match.h"
#include "rules/Random.h"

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
  CardType ShownCardType = CardType::Bastoni;
  std::map<int, bool> PlayersReadyness;
  std::vector<Player*> Players;
  Player* LocalPlayer = nullptr;
  Player* SheriaPlayer = nullptr;
  Player* LastWinner = nullptr;
  ProjectMap SheriaTeamProjects;
  ProjectMap OtherTeamProjects;
  bool restartRound = false;
  float AutoPlayDuration = 10;
  float AutoStartRoundDuration = 3;
  int TurnCounter = 0;
  ::GameType GameType = ::GameType::Bas;
  CardType HokomType = CardType::Bastoni;
  bool hokomConfirmed = false;
  float DoubleFactor = 1;
  ::HokomOpenLockedState HokomOpenLockedState = ::HokomOpenLockedState::Open;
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
  Player* CurrentPlayer() const;
  int CurrentPlayerIndex() const;
  Player* DrawMaker() const;
  int DrawMakerIndex() const { return _drawMakerIndex; }
  ::GamePhase GamePhase() const { return _gamePhase; }
  void GamePhase(::GamePhase phase);
  int CurrentDraw() const { return _currentDraw; }
  bool HokomConfirmed() const { return hokomConfirmed; }
  bool HokomThani() const { return _hokomThani; }

  int GetPlayerIndex(const Player* player) const;
  bool IsOurTeam(const Player* player) const;
  // The local seat's team (0 for seats 0 and 2, 1 for seats 1 and 3).
  int LocalTeam() const;
  bool IsSheriaTeam(const Player* player) const;
  Player* SeatAt(int index) const;  // wraps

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
  void OnHokomConfirmed();
  void SetHokomThaniType(CardType hokomType);
  void RPC_SetHokomThaniType(int hokomType);
  void SetSheriaPlayer(Player* player);
  void RPC_SetSheriaPlayer(int sheriaPlayerIndex);
  void SetDoubleFactor(float doubleFactor);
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
  void RPC_CompareProjects();
  CardList CompareProjectsByCards(const CardList& p1, const CardList& p2);
  void ShowWinnerProjectCards(Player* winner, const CardList& winnerProject);
  int CalculateProjectsValue(const std::vector<ProjectType>& projects) const;
  static ProjectType GetStrongestProject(const ProjectMap& projects);

  // Round end and match end.
  void RPC_FinishRound();
  void SetRoundPoints();
  // The round's figures from the seats' points, without touching the table.
  RoundScore CalculateRoundScore() const;
  int GetKappootBonts() const { return GetKappootBonts(GameType); }
  static int GetKappootBonts(::GameType gameType);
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
  Player* OwnerOfProject(const CardList& project) const;
  // Logs one comparison of projects and shows the winner's cards.
  void ReportComparison(bool equalTops, Player* winner, const CardList& cards);
  bool ValidSeat(int index, const char* what) const;
  // Whether the member who sent the call being applied owns `seat`, the seat the call acts
  // for; a refusal is logged. Calls any member may send (a bid, a turn's end, readiness)
  // check it first: it is judged on the seats' owners, which every device holds alike when
  // a call arrives, so every device takes or refuses the same calls. Direct calls pass.
  bool SenderOwnsSeat(int seat, const char* call) const;

  void SeedStreams();

  rules::SeededStream _dealStream;
  std::array<rules::SeededStream, kSeatCount> _computerStreams;
  int _currentPlayerIndex = 0;

  bool _turnRunning = false;
  int _drawMakerIndex = 0;
  ::GamePhase _gamePhase = ::GamePhase::DrawCards;
  bool _hokomThani = false;
  int _currentDraw = 0;
};
