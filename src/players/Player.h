// One seat of the table: its hand, won tricks, round points and projects, who
// controls it and which device acts for it; the seat's turns, decisions and
// spoken calls, and the seat's room messages.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/BlotActivatedRule.h"
#include "match/ProjectFinder.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/room/RoomService.h"
#include "players/IBlotPlayer.h"

class Ai;
class Bait;
class Card;
class PlayerProfile;
class PlayerUI;

namespace room {
class NetworkView;
}

class Player : public engine::Component, public IBlotPlayer {
 public:
  room::NetworkView* networkView = nullptr;
  std::optional<room::Member> networkPlayer;
  ::PlayerUI* PlayerUI = nullptr;
  std::string Name;
  bool HasPlayed = false;
  std::vector<Card*> Cards;
  std::vector<Bait*> CollectedBaits;
  ProjectMap Projects;
  std::vector<ProjectType> RegisteredProjects;
  bool AiEnabled = false;
  ::Ai* Ai = nullptr;
  engine::Event<Card*> OnCardPlayed;
  std::unique_ptr<::BlotActivatedRule> BlotActivatedRule;
  float autoPlayTimer = -1;  // seconds left of the countdown, as of the last frame
  bool AutoPlay = false;
  bool turnFinished = false;
  // A play turn of this seat has started here and not ended. A contract that ends the
  // bidding leaves the bidder's turn open into the play phase; the card input must not
  // take that for the seat's turn to lead.
  bool InPlayTurn() const { return _inPlayTurn; }

  int Index() const { return _index; }
  std::shared_ptr<::PlayerProfile> PlayerProfile() const { return _playerProfile; }
  void PlayerProfile(std::shared_ptr<::PlayerProfile> profile);
  Card* SelectedCard() const { return _selectedCard; }
  void SelectedCard(Card* card);

  // Setup and identity.
  void Init(int index, ::PlayerUI* playerUI);
  void SetPlayerID(int playerId);
  void SetOnlinePlayer(int networkPlayerKey, int playerIndexInGame);
  void RPC_SetOnlinePlayer(int networkPlayerKey, int playerInGameIndex);
  void UpdateCards();
  void RPC_UpdateCards();
  void SetDrawerIcon(bool show);
  void RPC_SetDrawerIcon(bool show);
  void AddBait(Bait* addedBait);
  Player* GetTeamMate() const;
  // This device acts for the seat.
  bool IsMine() const;

  // IBlotPlayer
  void OnTurnStart() override;
  void OnTurnEnd(bool send) override;
  void OnSelectCard() override {}
  void OnPlayCard() override;
  void OnProjectComplete() override {}
  void OnRoundStart() override;
  void OnRoundFinish() override;

  // Turns.
  void RPC_OnTurnStart();
  void StartAutoPlayTimer();
  void DisableAutoPlay();
  void RPC_PlayCard(int selectedCardIndex);
  void RPC_OnTurnEnd();
  void CheckAvailableCards();

  // Projects.
  void SelectProject_400() { SelectProject(ProjectType::P_400); }
  void SelectProject_100() { SelectProject(ProjectType::P_100); }
  void SelectProject_50() { SelectProject(ProjectType::P_50); }
  void SelectProject_Sara() { SelectProject(ProjectType::Sara); }
  void SelectProject_Blot() { SelectProject(ProjectType::Blot); }
  void RPC_SelectProject(int projectTypeInt);
  void RPC_SelectProjects();
  CardList GetCardsOfType(const CardList& cards, CardType type) const;
  CardList GetCardsOfType(CardType type) const { return GetCardsOfType(Cards, type); }
  CardType GetCardTypeOfDomination() const;
  std::vector<CardList> GetCardSeries(const CardList& cards, int minCardsInSeries) const;
  CardList GetProjectCards(const CardList& cards, ProjectType type) const;
  ProjectMap GetAvailableProjects(const CardList& baseCards) const;
  ProjectMap GetAvailableProjects() const { return GetAvailableProjects(Cards); }
  // Whether projects may be declared now: in play, before this seat's first card.
  bool MayDeclareProjects() const;

  // Decisions.
  void SelectGameType();
  void MakeDoubleDecision();
  void SelectHokomType();
  void OnDoubleSelected();
  void RPC_OnDoubleSelected();
  void SayDoubleMessages();

  // Spoken calls.
  void Say(const std::string& message, bool send, float displayDuration);
  void RPC_Say(const std::string& message, float displayDuration);
  void Say(GameType gameType, bool send);
  void Say(CardType cardType, bool send);

  // The auto-play countdown.
  void Update() override;

 protected:
  void Awake() override;

 private:
  void RegisterHandlers();
  void SelectProject(ProjectType type);
  void OnAutoPlayTimeout();
  // The computer's trump choice of a second-round Hokom, for this seat's turn.
  void ComputerSelectsHokomType();
  int Position() const;

  int _index = 0;
  std::shared_ptr<::PlayerProfile> _playerProfile;
  Card* _selectedCard = nullptr;
  bool _inPlayTurn = false;
  double autoPlayDeadline_ = 0;  // game time the countdown runs out
};
