/*
 * Runs one seat of the match: its hand, turns, declarations and spoken calls. Actions such as
 * OnPlayCard check that the seat belongs to this device and send an RPC; the RPC_ method
 * registered for it then changes the state wherever it arrives. A turn goes from OnTurnStart to a
 * bid, a double or a card and closes in RPC_OnTurnEnd, which reports to GameManager. AiEnabled
 * decides whether menus or the Ai component answer, and a countdown that runs out switches it on.
 * Awake and then Init must come first.
 */
#include "players/Player.h"

#include <algorithm>

#include "backend/BackendManager.h"
#include "backend/Error.h"
#include "backend/PlayerProfile.h"
#include "economy/Bundle.h"
#include "foundation/helper/Helper.h"
#include "foundation/localization/LocalizationKeys.h"
#include "match/Bait.h"
#include "match/Card.h"
#include "match/GameManager.h"
#include "match/MatchTexts.h"
#include "match/TableRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/room/NetworkView.h"
#include "players/Ai.h"
#include "table_view/MiniMenu.h"
#include "table_view/PlayerUI.h"
#include "table_view/SelectDoubleMenu.h"
#include "table_view/SelectGameTypeMenu.h"
#include "table_view/SelectHokomTypeMenu.h"
#include "table_view/SoundManager.h"
#include "table_view/UI_Manager.h"

using room::RpcTarget;

namespace {
constexpr float kCallSeconds = 0.5f;
constexpr float kAiTurnEndDelay = 1;
constexpr float kDoubleTurnEndDelay = 1;
constexpr float kProjectAnnounceStep = 0.5f;
constexpr float kProjectAnnounceOffset = 1;

GameManager& Gm() {
  return *GameManager::manager;
}

void PlaySound(Sounds sound, bool send) {
  if (SoundManager::manager) SoundManager::manager->Play(sound, send);
}

MiniMenu* Panel() {
  return UI_Manager::manager ? UI_Manager::manager->MiniMenu : nullptr;
}

const char* ProjectKey(ProjectType type) {
  switch (type) {
    case ProjectType::P_400:
      return LocalizationKeys::P_400;
    case ProjectType::P_100:
      return LocalizationKeys::P_100;
    case ProjectType::P_50:
      return LocalizationKeys::P_50;
    case ProjectType::Sara:
      return LocalizationKeys::Sara;
    default:
      return LocalizationKeys::Blot;
  }
}

ui::Text* ProjectCounter(ProjectType type) {
  auto* views = UI_Manager::manager;
  if (!views) return nullptr;
  switch (type) {
    case ProjectType::P_400:
      return views->P_400_RTL;
    case ProjectType::P_100:
      return views->P_100_RTL;
    case ProjectType::P_50:
      return views->P_50_RTL;
    case ProjectType::Sara:
      return views->P_Sara_RTL;
    // Blot has no counter on the table, so callers must expect null.
    default:
      return nullptr;
  }
}

Contract MatchContract() {
  return {Gm().GameType(), Gm().HokomType()};
}
}  // namespace

// ---- setup and identity ----

void Player::Awake() {
  // Looked up before the handlers are registered, since they hang on it. Without a view none are
  // registered and IsMine() is false.
  networkView = gameObject().GetComponent<room::NetworkView>();
  RegisterHandlers();
}

void Player::RegisterHandlers() {
  if (!networkView) return;
  auto& v = *networkView;
  // The names and argument types must match the RPC calls in this class; the compiler does not
  // compare them.
  v.On<int>("SetPlayerID", [this](int id) { SetPlayerID(id); });
  v.On<int, int>("RPC_SetOnlinePlayer",
                 [this](int key, int seat) { RPC_SetOnlinePlayer(key, seat); });
  v.On<bool>("RPC_SetDrawerIcon", [this](bool show) { RPC_SetDrawerIcon(show); });
  v.On<>("RPC_UpdateCards", [this] { RPC_UpdateCards(); });
  v.On<>("RPC_OnDoubleSelected", [this] { RPC_OnDoubleSelected(); });
  v.On<>("RPC_SelectProjects", [this] { RPC_SelectProjects(); });
  v.On<int>("RPC_SelectProject", [this](int t) { RPC_SelectProject(t); });
  v.On<int>("RPC_PlayCard", [this](int i) { RPC_PlayCard(i); });
  v.On<>("RPC_OnTurnEnd", [this] { RPC_OnTurnEnd(); });
  v.On<std::string, float>("RPC_Say", [this](const std::string& m, float d) { RPC_Say(m, d); });
}

bool Player::IsMine() const {
  return networkView && networkView->IsMine();
}

int Player::Position() const {
  // Gives -1 while there is no match.
  return GameManager::manager ? Gm().GetPlayerIndex(this) : -1;
}

void Player::PlayerProfile(std::shared_ptr<::PlayerProfile> profile) {
  _playerProfile = std::move(profile);
  if (PlayerUI && _playerProfile) PlayerUI->SetPlayerProfile(_playerProfile);
}

void Player::Init(int index, ::PlayerUI* playerUI) {
  _index = index;
  PlayerUI = playerUI;
  if (PlayerUI) PlayerUI->Init(this);
  Ai = gameObject().GetComponent<::Ai>();
  if (Ai) Ai->Init(this);
  auto* bundle = Bundle::S;
  // Only a person who is not a guest, at their own seat, announces a profile. The others receive
  // just the id and load the rest in SetPlayerID; this device uses the profile it already has.
  if (bundle && !bundle->IsGuest() && IsMine() && !AiEnabled && bundle->PlayerProfile()) {
    networkView->RPC("SetPlayerID", RpcTarget::Others, bundle->PlayerProfile()->id);
    PlayerProfile(bundle->PlayerProfile());
  }
  BlotActivatedRule = std::make_unique<::BlotActivatedRule>(Gm(), *this);
}

void Player::SetPlayerID(int playerId) {
  if (!BackendManager::S) return;
  BackendManager::S->GetPlayerProfile(
      playerId,
      [this](std::shared_ptr<::PlayerProfile> profile) { PlayerProfile(std::move(profile)); },
      [](const Error& error) {
        engine::Log::Write("Couldn't import Player Profile : " + error.message);
      });
}

void Player::SetOnlinePlayer(int networkPlayerKey, int playerIndexInGame) {
  networkView->RPC("RPC_SetOnlinePlayer", RpcTarget::AllViaServer, networkPlayerKey,
                   playerIndexInGame);
}

void Player::RPC_SetOnlinePlayer(int networkPlayerKey, int playerInGameIndex) {
  // Cleared first, so a key that matches no room member leaves the seat without a person. Online,
  // DisableAutoPlay then leaves such a seat to the computer.
  networkPlayer.reset();
  for (auto& member : room::RoomService::Get().Members())
    if (member.actorNumber == networkPlayerKey) networkPlayer = member;
  engine::Log::Write("SetOnlinePlayer : networkPlayerKey = ", networkPlayerKey,
                     ", playerInGameIndex = ", playerInGameIndex);
  // Every receiving device records the member above, but only the seat's owner passes the index on
  // to the views.
  if (!IsMine()) return;
  engine::Log::Write("SetOnlinePlayer : Mine : networkPlayerKey = ", networkPlayerKey,
                     ", playerInGameIndex = ", playerInGameIndex);
  Gm().SetPlayerUIs(playerInGameIndex);
}

void Player::UpdateCards() {
  networkView->RPC("RPC_UpdateCards", RpcTarget::AllViaServer);
}

void Player::RPC_UpdateCards() {
  // The order depends on game type and trump. RPC_PlayCard receives an index into Cards, so the
  // devices must sort under the same contract or that index would point at different cards.
  auto contract = MatchContract();
  // No two cards tie in the hand's order, so any sort lays them out the same; this one
  // needs no buffer.
  std::sort(Cards.begin(), Cards.end(), [contract](const Card* x, const Card* y) {
    return rules::HandOrderBefore(IdOf(x), IdOf(y), contract.GameType, contract.HokomType);
  });
  if (PlayerUI) PlayerUI->UpdateCards();
}

void Player::SetDrawerIcon(bool show) {
  networkView->RPC("RPC_SetDrawerIcon", RpcTarget::AllViaServer, show);
}

void Player::RPC_SetDrawerIcon(bool show) {
  if (PlayerUI && PlayerUI->DrawerIcon) PlayerUI->DrawerIcon->SetActive(show);
}

void Player::SelectedCard(Card* card) {
  if (!card) {
    // Null forgets the card without calling Selected(false) on it; choosing another card does
    // deselect the previous one.
    _selectedCard = nullptr;
    return;
  }
  if (card == _selectedCard) return;
  if (_selectedCard) _selectedCard->Selected(false);
  _selectedCard = card;
  card->Selected(true);
}

void Player::AddBait(Bait* addedBait) {
  // The trick is already counted for this seat; this only shows it going to the pile.
  if (PlayerUI) {
    PlayerUI->MoveToCollectedBaits(addedBait, {});
    return;
  }
  // A seat without a view still finishes the turn.
  Gm().CurrentPlayer()->OnTurnEnd(true);
}

Player* Player::GetTeamMate() const {
  return Gm().SeatAt(Position() + 2);
}

void Player::OnRoundStart() {
  _inPlayTurn = false;
  // Every device starts the round with no declarations, so later declarations
  // (sent to every device) find the same lists everywhere.
  Projects.clear();
  RegisteredProjects.clear();
}

void Player::OnRoundFinish() {
  CollectedBaits.clear();
  if (PlayerUI) PlayerUI->ClearCollectedBaits();
}

// ---- turns ----

void Player::OnTurnStart() {
  // Reopened on each device that is told of the turn, because RPC_OnTurnEnd ignores a turn already
  // marked finished. Only the owner's device goes on to run the turn.
  turnFinished = false;
  if (IsMine()) RPC_OnTurnStart();
}

// Not registered as an RPC in spite of its name: OnTurnStart calls it directly, for a seat this
// device owns.
void Player::RPC_OnTurnStart() {
  auto& gm = Gm();
  engine::Log::Write("START : Player Index = ", Position());
  turnFinished = false;
  // A seat the computer already plays gets no countdown.
  if (!AiEnabled) StartAutoPlayTimer();
  if (gm.GamePhase() == GamePhase::DrawCards) {
    // Outside the doubling branch the seat bids. Inside it, the sheria player's turn finishes the
    // draw, the partner's turn ends without a question, and an opponent is asked about a double.
    if (!rules::InDoublingBranch(ContractOf(gm), gm.Match.Totals())) {
      SelectGameType();
    } else if (this == gm.SheriaPlayer()) {
      DisableAutoPlay();
      gm.FinishDraw_Master();
    } else if (gm.IsSheriaTeam(this)) {
      DisableAutoPlay();
      OnTurnEnd(false);
    } else {
      MakeDoubleDecision();
    }
    return;
  }
  _inPlayTurn = true;
  // A full hand means the seat has not played a card yet, which is the moment to declare. The
  // computer declares everything it holds; for a person only the Blot goes out by itself, and
  // other projects wait for SelectProject.
  if (static_cast<int>(Cards.size()) == GameManager::kFullHand) {
    if (AiEnabled) {
      networkView->RPC("RPC_SelectProjects", RpcTarget::All);
    } else if (!GetAvailableProjects()[ProjectType::Blot].empty()) {
      // Sent like a declared project so that every device registers the Blot.
      networkView->RPC("RPC_SelectProject", RpcTarget::All, static_cast<int>(ProjectType::Blot));
    }
  } else if (Cards.size() == 1) {
    // The last card leaves nothing to choose, so it is played at once for a person too.
    SelectedCard(Cards.front());
    OnPlayCard();
    return;
  }
  // Runs before the computer plays, so the cards are marked for either kind of player. A person's
  // turn then stays open until a card is played or the countdown ends.
  CheckAvailableCards();
  if (AiEnabled && Ai) Ai->PlayCard();
}

void Player::StartAutoPlayTimer() {
  AutoPlay = true;
  autoPlayTimer = Gm().AutoPlayDuration;
  // A deadline in game time: virtual time lands on it, and a pause (time scale 0) holds it.
  auto& runtime = gameObject().runtime();
  autoPlayDeadline_ = runtime.Time() + autoPlayTimer;
  runtime.WakeAt(autoPlayDeadline_);
}

void Player::Update() {
  // A countdown that has reached 0 is skipped, so later frames do not raise the timeout again.
  if (!AutoPlay || autoPlayTimer <= 0 || !GameManager::manager) return;
  // Landing on the deadline can leave a rounding error of time either side.
  constexpr double kDue = 1e-6;
  const double left = autoPlayDeadline_ - gameObject().runtime().Time();
  // Anything within a microsecond of the deadline becomes exactly 0, so the test below fires in
  // this frame.
  autoPlayTimer = left <= kDue ? 0 : static_cast<float>(left);
  // The bar shows the share of time left: 5 of 20 seconds fill a quarter of it.
  if (PlayerUI && PlayerUI->TimerBar)
    PlayerUI->TimerBar->fillAmount = std::max(0.f, autoPlayTimer / Gm().AutoPlayDuration);
  // With one card left the timeout does not wait for the deadline.
  if (autoPlayTimer <= 0 || Cards.size() == 1) OnAutoPlayTimeout();
}

void Player::OnAutoPlayTimeout() {
  // Hands the seat to the computer; DisableAutoPlay can give it back once the decision is made.
  AiEnabled = true;
  auto* views = UI_Manager::manager;
  // The trump choice follows a decision already made: only that choice is left to the
  // computer, re-running the turn would skip it.
  if (views && views->OpenDecision() == DecisionKind::HokomType) {
    ComputerSelectsHokomType();
    return;
  }
  // Runs the turn again with AiEnabled set, so the same branches now ask Ai instead of opening a
  // menu. No new countdown starts.
  OnTurnStart();
}

void Player::DisableAutoPlay() {
  // A computer seat normally has no countdown and leaves here, which keeps its AiEnabled as it is.
  if (!AutoPlay) return;
  AutoPlay = false;
  // Returns the seat to its person after a timeout. In an online room a seat without a network
  // player stays with the computer.
  if (room::RoomService::Get().OfflineMode() || networkPlayer) AiEnabled = false;
  if (UI_Manager::manager) UI_Manager::manager->CloseAllSelectGameMenues();
  if (PlayerUI && PlayerUI->TimerBar) PlayerUI->TimerBar->fillAmount = 1;
}

void Player::OnPlayCard() {
  DisableAutoPlay();
  if (!IsMine()) return;
  // The selection may be empty or no longer in the hand, so it is looked up before anything is
  // sent.
  auto it = std::find(Cards.begin(), Cards.end(), _selectedCard);
  if (it == Cards.end()) {
    engine::Log::Write("Player : no selected card to play, player [", Position(), "]");
    return;
  }
  // Sends the card's place in the hand, not the card; RPC_PlayCard checks the range again on
  // arrival.
  networkView->RPC("RPC_PlayCard", RpcTarget::AllViaServer, static_cast<int>(it - Cards.begin()));
}

void Player::RPC_PlayCard(int selectedCardIndex) {
  // A second play in the same turn is dropped; RPC_OnTurnEnd clears the flag.
  if (HasPlayed) return;
  if (selectedCardIndex < 0 || selectedCardIndex >= static_cast<int>(Cards.size())) {
    engine::Log::Write("Player : RPC_PlayCard refused, no card ", selectedCardIndex,
                       " in the hand of player [", Position(), "]");
    return;
  }
  auto& gm = Gm();
  auto* card = Cards[selectedCardIndex];
  // The match judges the card first, so a refused one leaves the hand, the trick and HasPlayed
  // untouched.
  if (!gm.PlayCard(Position(), *card)) return;
  SelectedCard(card);
  auto* trick = gm.TrickForNextCard();
  card->Show();
  Cards.erase(Cards.begin() + selectedCardIndex);
  trick->AddCard(card, this, {});
  HasPlayed = true;
  PlaySound(Sounds::PlayCard, false);
  OnCardPlayed.Invoke(card);
}

void Player::OnTurnEnd(bool send) {
  if (!IsMine()) return;
  // A trick shown late on this device reports the seat to move now; a seat that has not
  // played yet must not have its turn ended by it.
  if (send && !HasPlayed) return;
  // A turn ended by a played trick closes on all devices. The draw's decisions pass false and
  // close it on this device only.
  if (send)
    networkView->RPC("RPC_OnTurnEnd", RpcTarget::AllViaServer);
  else
    RPC_OnTurnEnd();
}

void Player::RPC_OnTurnEnd() {
  // Makes a repeated end harmless: the match gets one report for each turn that was started.
  if (turnFinished) return;
  turnFinished = true;
  _inPlayTurn = false;
  int position = Position();
  engine::Log::Write("Finish : Player Index = ", position);
  if (position == 0) engine::Log::Write("AiEnabled = ", AiEnabled ? "True" : "False");
  for (auto* card : Cards) card->Available(true);
  SelectedCard(nullptr);
  HasPlayed = false;
  // Worked out before DisableAutoPlay, which may clear AiEnabled. A person's bid made by the
  // computer after a timeout therefore still counts as the computer's and is reported with the
  // delay.
  bool reportNow = !AiEnabled || Gm().GamePhase() == GamePhase::GamePlay;
  // Stopped before the report: offline the report can start this seat's next turn at
  // once (a trick's winner leads), and that turn's countdown must survive.
  DisableAutoPlay();
  if (IsMine()) {
    if (reportNow) {
      engine::Log::Write("NOT Ai >>> EndTurn >>> Player Index = ", position);
      Gm().OnPlayerTurnFinish();
    } else {
      // In the draw a computer's decision stays on show for a second before the match moves on.
      // The manager is looked up again when the delay ends, as the match may be gone by then.
      Helper::InvokeAfter(*this, kAiTurnEndDelay, [position] {
        engine::Log::Write("Ai >>> EndTurn >>> Player Index = ", position);
        if (GameManager::manager) GameManager::manager->OnPlayerTurnFinish();
      });
    }
  }
}

void Player::CheckAvailableCards() {
  auto& gm = Gm();
  if (gm.GamePhase() != GamePhase::GamePlay) return;
  int position = Position();
  engine::Log::Write("Orvane : CheckAvailableCards >>> :) START : Current Player Index = ",
                     position);
  gm.TrickForNextCard();  // the led card's trick is open on the table
  const rules::Round& round = gm.Round();
  const rules::Trick& trick = round.CurrentTrick();
  // Empty() is tested first because an empty trick has no led suit to ask for. The result only
  // affects the log.
  if (trick.Empty() || round.HandOf(position).OfSuit(trick.Led()).Empty())
    engine::Log::Write("Orvane : BaitEmpty or NO Bait Cards >>> :) START : Current Player Index = ",
                       position);
  // What the rules allow this seat now (nothing while another seat is to play).
  const rules::Hand legal = round.LegalCardsOf(position);
  for (auto* c : Cards) c->Available(legal.Has(IdOf(c)));
}

// ---- projects ----

CardList Player::GetCardsOfType(const CardList& cards, CardType type) const {
  return ProjectFinder::GetCardsOfType(cards, type);
}

CardType Player::GetCardTypeOfDomination() const {
  return ProjectFinder::GetCardTypeOfDomination(Cards);
}

std::vector<CardList> Player::GetCardSeries(const CardList& cards, int minCardsInSeries) const {
  return ProjectFinder::GetCardSeries(cards, minCardsInSeries);
}

CardList Player::GetProjectCards(const CardList& cards, ProjectType type) const {
  return ProjectFinder::GetProjectCards(cards, type, MatchContract(), Cards);
}

ProjectMap Player::GetAvailableProjects(const CardList& baseCards) const {
  return ProjectFinder::GetAvailableProjects(baseCards, MatchContract());
}

bool Player::MayDeclareProjects() const {
  // Declaring is open only during play, while the hand is still full.
  return GameManager::manager && Gm().GamePhase() == GamePhase::GamePlay &&
         static_cast<int>(Cards.size()) == GameManager::kFullHand && !HasPlayed;
}

void Player::SelectProject(ProjectType type) {
  if (!IsMine()) return;
  networkView->RPC("RPC_SelectProject", RpcTarget::All, static_cast<int>(type));
}

void Player::RPC_SelectProject(int projectTypeInt) {
  // The number arrives by RPC, so its range is checked before it is cast and used as a key.
  if (projectTypeInt < 0 || projectTypeInt >= kProjectTypeCount) {
    engine::Log::Write("Projects : RPC_SelectProject refused, no type ", projectTypeInt);
    return;
  }
  // Checked on arrival rather than when sending, since a declaration can come in after the seat's
  // first card.
  if (!MayDeclareProjects()) return;
  auto type = static_cast<ProjectType>(projectTypeInt);
  auto found = GetAvailableProjects()[type];
  int position = Position();
  engine::Log::Write("Projects : Player [", position, "] >>> ", ::Name(type), " : ",
                     static_cast<int>(found.size()));
  // A project needs cards to back it, and each type is registered once; a repeated message ends
  // here.
  if (found.empty() || std::find(RegisteredProjects.begin(), RegisteredProjects.end(), type) !=
                           RegisteredProjects.end())
    return;
  // The match decides before the lists change, so a refused declaration leaves no trace in them.
  if (!Gm().DeclareProject(position, type)) return;
  engine::Log::Write("Projects : Add new Project ", ::Name(type), " >>> ",
                     ::Name(found.front()->CardData.CardType),
                     ", registered project count = ", static_cast<int>(RegisteredProjects.size()),
                     ", player [", position, "]");
  RegisteredProjects.push_back(type);
  Projects[type] = found;
  // The Blot is registered silently: no counter and no spoken call.
  if (type == ProjectType::Blot) return;
  if (auto* counter = ProjectCounter(type); counter && this == Gm().LocalPlayer)
    counter->text = "1";
  Say(MatchText(ProjectKey(type)), false, kCallSeconds);
}

void Player::RPC_SelectProjects() {
  if (!Gm().DeclareAllProjects(Position())) return;
  // Both lists are rebuilt from the hand, so an earlier declaration is not entered twice.
  RegisteredProjects.clear();
  Projects = GetAvailableProjects();
  for (auto& [type, cards] : Projects) {
    if (cards.empty()) continue;
    RegisteredProjects.push_back(type);
    // Spreads the calls half a second apart. The size is read after the push, so the first four
    // waits come out as -0.5, 0, 0.5 and 1.
    float wait = RegisteredProjects.size() * kProjectAnnounceStep - kProjectAnnounceOffset;
    std::string text = MatchText(ProjectKey(type));
    Helper::InvokeAfter(*this, wait, [this, text] { Say(text, false, kCallSeconds); });
  }
}

// ---- decisions ----

void Player::SelectGameType() {
  if (AiEnabled && IsMine()) {
    if (Ai) Ai->SelectGameType();
    return;
  }
  // The turn may belong to another seat, whose menu must not open on this device.
  if (this == Gm().LocalPlayer && UI_Manager::manager &&
      UI_Manager::manager->SelectGameTypeDialogue)
    UI_Manager::manager->SelectGameTypeDialogue->Open();
}

void Player::MakeDoubleDecision() {
  if (!IsMine()) return;
  if (AiEnabled) {
    if (Ai) Ai->MakeDoubleDecision();
    return;
  }
  if (this == Gm().LocalPlayer && UI_Manager::manager && UI_Manager::manager->SelectDoubleMenu)
    UI_Manager::manager->SelectDoubleMenu->Open();
}

void Player::SelectHokomType() {
  if (!IsMine()) return;
  if (this == Gm().LocalPlayer && !AiEnabled) {
    if (UI_Manager::manager && UI_Manager::manager->SelectHokomTypeMenu)
      UI_Manager::manager->SelectHokomTypeMenu->Open();
    // The person already spent the turn's countdown on the confirmation: the trump
    // choice gets a countdown of its own, or the table would wait for ever.
    if (!AutoPlay) StartAutoPlayTimer();
    return;
  }
  // Reached by a seat that is not the local player's or is run by the computer; only the latter
  // has an answer to give.
  if (!AiEnabled) return;
  ComputerSelectsHokomType();
}

void Player::ComputerSelectsHokomType() {
  if (!Ai) return;
  auto& gm = Gm();
  // Ai has already given the trump to the match, so what remains is to show it, say it to everyone
  // and end the turn here.
  auto suit = Ai->SelectHokomType();
  if (auto* panel = Panel())
    panel->SetRoundInfo(Name, GameType::Hokom, suit, gm.DoubleFactor(), gm.HokomOpenLockedState(),
                        true);
  Say(suit, true);
  OnTurnEnd(false);
}

void Player::OnDoubleSelected() {
  DisableAutoPlay();
  if (IsMine()) networkView->RPC("RPC_OnDoubleSelected", RpcTarget::AllViaServer);
}

void Player::RPC_OnDoubleSelected() {
  auto& gm = Gm();
  // The match applies the double first, because the messages below read the factor and the lock
  // state from it.
  if (!gm.ApplyDouble(Position())) return;
  SayDoubleMessages();
  // San and Ashkal allow no further answer here, so the draw finishes at once. In Hokom only this
  // seat's turn ends, a second later, and the match carries on from there.
  switch (gm.GameType()) {
    case GameType::San:
    case GameType::Ashkal:
      gm.FinishDraw_Local();
      break;
    case GameType::Hokom:
      Helper::InvokeAfter(*this, kDoubleTurnEndDelay, [this] { OnTurnEnd(false); });
      break;
    case GameType::Bas:
      break;
  }
}

void Player::SayDoubleMessages() {
  auto& gm = Gm();
  const char* text = LocalizationKeys::DoubleOpen;
  Sounds sound = Sounds::DoubleOpen;
  if (gm.GameType() == GameType::Hokom) {
    constexpr float kPlainDoubleAbove = 2;
    // In Hokom a factor up to 2 is called open or locked. Above 2 the text is the plain double,
    // while the sound stays DoubleOpen.
    if (gm.DoubleFactor() > kPlainDoubleAbove) {
      text = LocalizationKeys::Double;
    } else if (gm.HokomOpenLockedState() == HokomOpenLockedState::Locked) {
      text = LocalizationKeys::DoubleLocked;
      sound = Sounds::DoubleLocked;
    }
  }
  if (auto* panel = Panel())
    panel->SetRoundInfo(Name, gm.GameType(), gm.HokomType(), gm.DoubleFactor(),
                        gm.HokomOpenLockedState(), false);
  Say(MatchText(text), false, kCallSeconds);
  PlaySound(sound, false);
}

// ---- spoken calls ----

void Player::Say(const std::string& message, bool send, float displayDuration) {
  // Without sending, the call shows on this device only. That suits methods already running on
  // every device through an RPC, such as RPC_SelectProject.
  if (!send) {
    RPC_Say(message, displayDuration);
    return;
  }
  // Only the owner sends; otherwise each device making the call would show it again everywhere.
  if (IsMine()) networkView->RPC("RPC_Say", RpcTarget::AllViaServer, message, displayDuration);
}

void Player::RPC_Say(const std::string& message, float displayDuration) {
  if (PlayerUI) PlayerUI->ShowMessage(message, displayDuration);
}

void Player::Say(GameType gameType, bool send) {
  auto& gm = Gm();
  bool firstDraw = gm.CurrentDraw() == 1;
  std::optional<Sounds> sound;
  const char* key = nullptr;
  switch (gameType) {
    case GameType::Hokom:
      key = LocalizationKeys::Hokom;
      // Draw 1 plays Hokom and draw 2 at factor 1 plays HokomThani. In other cases the call is
      // text without a sound.
      if (firstDraw)
        sound = Sounds::Hokom;
      else if (gm.CurrentDraw() == 2 && gm.DoubleFactor() == 1)
        sound = Sounds::HokomThani;
      break;
    case GameType::San:
      key = LocalizationKeys::San, sound = Sounds::San;
      break;
    case GameType::Ashkal:
      key = LocalizationKeys::Ashkal, sound = Sounds::Ashkal;
      break;
    case GameType::Bas:
      // A pass is called Bas on the first draw and Wala on later ones.
      key = firstDraw ? LocalizationKeys::Bas : LocalizationKeys::Wala;
      sound = firstDraw ? Sounds::Bas : Sounds::Wala;
      break;
  }
  if (sound) PlaySound(*sound, send);
  // A game type outside the switch has no key and sends an empty message.
  Say(key ? MatchText(key) : std::string(), send, kCallSeconds);
}

void Player::Say(CardType cardType, bool send) {
  PlaySound(SuitSound(cardType), send);
  Say(MatchText(SuitKey(cardType)), send, kCallSeconds);
}
