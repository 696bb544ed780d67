/*
 * Runs a four-seat card match from seating through bidding, tricks and scoring to the prize. The
 * master client makes the moves that belong to no single player (dealing, passing the turn, ending
 * a round) and sends them as RPCs; the handlers run on the receiving devices and change their own
 * deck, hands and rules::Round. Bids, doubles and played cards go through Decide, where the round
 * may refuse them. A round runs from OnRoundStart through the dealt batches to
 * RPC_OnFinishDrawCards, then turn by turn through RPC_OnPlayerTurnFinish, until RPC_FinishRound
 * scores it.
 */
#include "match/GameManager.h"

#include <algorithm>
#include <optional>
#include <random>

#include "backend/BackendManager.h"
#include "backend/Error.h"
#include "backend/PlayerProfile.h"
#include "economy/Bundle.h"
#include "foundation/helper/Helper.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "match/Bait.h"
#include "match/Card.h"
#include "match/Deck.h"
#include "match/MatchTexts.h"
#include "match/SeatNames.h"
#include "match/TableRules.h"
#include "online/NetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Tween.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomService.h"
#include "platform/ui/InputField.h"
#include "players/Player.h"
#include "table_view/MiniMenu.h"
#include "table_view/PlayerUI.h"
#include "table_view/ScoreMenu.h"
#include "table_view/SoundManager.h"
#include "table_view/UI_Manager.h"

using room::RpcTarget;

// The live instance: set by the first Awake, cleared by that same object's OnDestroy, and null
// outside a match.
GameManager* GameManager::manager = nullptr;

namespace {
// Empty means that the next match draws a random seed. Kept outside the manager because it has to
// be set before the manager that uses it exists.
std::optional<uint64_t>& NextMatchSeed() {
  static std::optional<uint64_t> seed;
  return seed;
}
}  // namespace

// Takes effect in the next manager's Awake; a match already running keeps the streams it has.
void GameManager::SeedNextMatch(uint64_t seed) {
  NextMatchSeed() = seed;
}

void GameManager::SeedStreams() {
  auto& next = NextMatchSeed();
  uint64_t seed;
  if (next) {
    // A preset seed is used up and moved on by one: after SeedNextMatch(100) the next match runs
    // on 100 and the one after it on 101. A series of matches can so be repeated without each
    // being the same deal.
    seed = *next;
    next = seed + 1;
  } else {
    std::random_device device;
    // One call of the device gives 32 bits, so the first fills the upper half of the seed and the
    // second the lower half.
    seed = (static_cast<uint64_t>(device()) << 32) ^ device();
  }
  // The deal and each computer seat draw from streams of their own. A computer player that takes
  // more numbers than before therefore leaves the deal and the other seats unchanged for the same
  // seed.
  _dealStream.Seed(rules::StreamSeed(seed, rules::kDealStream));
  for (int seat = 0; seat < kSeatCount; ++seat)
    _computerStreams[seat].Seed(rules::StreamSeed(seed, rules::kComputerStream + seat));
}

rules::RandomStream& GameManager::ComputerStream(int seat) {
  return _computerStreams[Helper::Wrap(seat, kSeatCount)];
}

namespace {
constexpr float kStepDelay = 1;  // the pace of dealing and of the circuits
// 3 + 2 = 5 cards before the bidding and 3 more after it make the hand of 8. CheckFinishDrawCards
// recognises the end of a draw by these hand sizes, so a changed batch must still add up to
// kFirstDrawCards and kFullHand.
constexpr int kFirstBatch = 3;
constexpr int kSecondBatch = 2;
constexpr int kFinalBatch = 3;
constexpr int kHokomThaniDraw = rules::kHokomThaniDraw;
constexpr float kProjectLift = 500;
constexpr float kProjectHold = 1;
constexpr float kProjectLiftSeconds = 1.5f;

// Text and integers as one line, built only when somebody reads the log.
template <typename... Parts>
void Log(const Parts&... parts) {
  engine::Log::Write(parts...);
}

MiniMenu* Panel() {
  return UI_Manager::manager ? UI_Manager::manager->MiniMenu : nullptr;
}
ScoreMenu* Scores() {
  return UI_Manager::manager ? UI_Manager::manager->ScoreMenu : nullptr;
}

void PlayHere(Sounds sound) {
  if (SoundManager::manager) SoundManager::manager->Play(sound, false);
}

using rules::NoTrump;
}  // namespace

// ---- lifecycle ----

void GameManager::Awake() {
  // A second manager removes itself and returns before it seeds streams or registers handlers, or
  // messages would be handled twice.
  if (manager && manager != this) {
    gameObject().runtime().Destroy(gameObject());
    return;
  }
  manager = this;
  SeedStreams();
  networkView = gameObject().GetComponent<room::NetworkView>();
  RegisterHandlers();
}

void GameManager::OnDestroy() {
  // A duplicate turned away in Awake is destroyed too, and must not clear the pointer to the live
  // manager.
  if (manager == this) manager = nullptr;
}

void GameManager::Start() {
  if (manager != this) return;
  if (!networkView) networkView = gameObject().GetComponent<room::NetworkView>();
  if (IsMaster() && networkView) {
    // The table wears the master's looks on each device. Without a Bundle the index is -1, which
    // the two handlers ignore, so the present look stays.
    int back = Bundle::S ? Bundle::S->CardBackgroundIndex() : -1;
    int table = Bundle::S ? Bundle::S->TableBackgroundIndex() : -1;
    networkView->RPC("SetCardBackground", RpcTarget::All, back);
    networkView->RPC("SetTableBackground", RpcTarget::All, table);
  }
  RemoveChallengeTax();
  AkaRule = std::make_unique<::AkaRule>(*this, Players);
  // Last, because offline this goes straight into the first round.
  OnGameStart();
}

// The strings are the names under which calls travel: each must match the name given to RPC at the
// sending end, and the argument types must match too. Contracts, suits and lock states travel as
// int and are range-checked in their handlers before the cast back to an enum.
void GameManager::RegisterHandlers() {
  if (!networkView) return;
  auto& v = *networkView;
  v.On<int>("SetCardBackground", [this](int i) { SetCardBackground(i); });
  v.On<int>("SetTableBackground", [this](int i) { SetTableBackground(i); });
  v.On<int>("ConfirmPlayerReady", [this](int i) { ConfirmPlayerReady(i); });
  v.On<>("OnRoundStart", [this] { OnRoundStart(); });
  v.On<int, int>("GiveCard", [this](int c, int p) { GiveCard(c, p); });
  v.On<int>("RPC_SetShownCard", [this](int i) { RPC_SetShownCard(i); });
  v.On<>("RPC_OnFinishDrawCards", [this] { RPC_OnFinishDrawCards(); });
  v.On<>("RPC_MasterFinishDraw", [this] { RPC_MasterFinishDraw(); });
  v.On<>("RPC_FinishDraw", [this] { RPC_FinishDraw(); });
  v.On<>("RPC_RestartDrawingCards", [this] { RPC_RestartDrawingCards(); });
  v.On<int>("RPC_SetDrawMaker", [this](int i) { RPC_SetDrawMaker(i); });
  v.On<int>("RPC_StartPlayerTurn", [this](int i) { RPC_StartPlayerTurn(i); });
  v.On<int>("RPC_SetCurrentPlayer", [this](int i) { RPC_SetCurrentPlayer(i); });
  v.On<int>("RPC_OnPlayerTurnFinish", [this](int i) { RPC_OnPlayerTurnFinish(i); });
  v.On<int>("RPC_SetTurnCounter", [this](int i) { RPC_SetTurnCounter(i); });
  v.On<int>("RPC_SetCurrentDraw", [this](int i) { RPC_SetCurrentDraw(i); });
  v.On<int>("RPC_OnSelectGameType", [this](int i) { RPC_OnSelectGameType(i); });
  v.On<int>("RPC_SetHokomThaniType", [this](int i) { RPC_SetHokomThaniType(i); });
  v.On<int>("RPC_SetHokomOpenLockedState", [this](int i) { RPC_SetHokomOpenLockedState(i); });
  v.On<float>("RPC_SetDoubleFactor", [this](float f) { RPC_SetDoubleFactor(f); });
  v.On<int>("RPC_SetSheriaPlayer", [this](int i) { RPC_SetSheriaPlayer(i); });
  v.On<>("RPC_CompareProjects", [this] { RPC_CompareProjects(); });
  v.On<>("RPC_FinishRound", [this] { RPC_FinishRound(); });
  v.On<>("RPC_StartNewRound", [this] { RPC_StartNewRound(); });
  v.On<>("RPC_SetGameFinished", [this] { RPC_SetGameFinished(); });
}

bool GameManager::IsOnline() const {
  return !room::RoomService::Get().OfflineMode();
}
// The dealing and turn methods return at once where this is false, so an offline match depends on
// its being true there as well.
bool GameManager::IsMaster() const {
  return room::RoomService::Get().IsMasterClient();
}

// ---- properties and queries ----

Player* GameManager::DrawMaker() const {
  return SeatAt(_drawMakerIndex);
}

// Setting the phase already in force does nothing, so the work tied to entering play, such as
// creating the first trick, is done once a round. It also means that a deal restarted during the
// bidding sees no phase change.
void GameManager::GamePhase(::GamePhase phase) {
  if (_gamePhase == phase) return;
  _gamePhase = phase;
  OnGamePhaseChanged(phase);
}

bool GameManager::IsOurTeam(const Player* player) const {
  return player && LocalPlayer && (player == LocalPlayer || player == LocalPlayer->GetTeamMate());
}

int GameManager::LocalTeam() const {
  // A local player not yet seated has index -1, which is raised to 0 and so read as seat 0's team.
  return rules::TeamOf(std::max(0, GetPlayerIndex(LocalPlayer)));
}

Player* GameManager::SheriaPlayer() const {
  // The round's contract is the one record of who holds it; until somebody does, the holder is
  // negative and the result is null.
  const int holder = _round.GetContract().holder;
  return holder < 0 ? nullptr : SeatAt(holder);
}

bool GameManager::IsSheriaTeam(const Player* player) const {
  const int seat = GetPlayerIndex(player);
  return seat >= 0 && _round.GetContract().HolderTeam(seat);
}

bool GameManager::ValidSeat(int index, const char* what) const {
  if (index >= 0 && index < static_cast<int>(Players.size())) return true;
  Log("GameManager : ", what, " refused, no seat ", index);
  return false;
}

// Tells whether the sender of the current message may act for a seat. Sender 0, also assumed when
// there is no view, passes unchecked. Otherwise the seat must exist and its view must belong to
// the sender; a seat without a view counts as the master's. If actor 2 owns seat 1, a bid for seat
// 1 sent by actor 3 is logged and refused.
bool GameManager::SenderOwnsSeat(int seat, const char* call) const {
  const int sender = networkView ? networkView->CurrentSender() : 0;
  if (sender == 0) return true;
  if (seat < 0 || seat >= static_cast<int>(Players.size())) {
    Log("GameManager : ", call, " refused, actor ", sender, " acts for no seat (", seat, ")");
    return false;
  }
  const room::NetworkView* seatView = Players[seat]->networkView;
  const int owner = seatView ? seatView->OwnerActor() : room::RoomService::Get().MasterActor();
  if (sender == owner) return true;
  Log("GameManager : ", call, " refused, actor ", sender, " does not own seat ", seat, " (actor ",
      owner, " does)");
  return false;
}

// ---- match start and seating ----

void GameManager::OnGameStart() {
  if (!Deck->initialized) Deck->Init();
  if (auto* panel = Panel()) panel->Reset(true);
  // Each seat needs its entry before ownership is handed out: ConfirmPlayerReady ignores a seat
  // missing from the map, and starts the round as soon as no entry is false.
  PlayersReadyness.clear();
  for (int i = 0; i < static_cast<int>(Players.size()); ++i) PlayersReadyness[i] = false;
  // Online the method ends here, and the round begins in ConfirmPlayerReady once the last seat has
  // reported.
  if (IsOnline()) {
    if (IsMaster()) TransmitOwnershipToOnlinePlayers();
    return;
  }
  LocalPlayer = Players[0];
  for (auto* p : Players)
    if (p != LocalPlayer) p->AiEnabled = true;
  // The seats get their views before the deck is placed, since PlaceDeckAt does nothing for a seat
  // without one.
  SetPlayerUIs();
  DrawMaker()->SetDrawerIcon(true);
  PlaceDeckAt(DrawMaker());
  OnRoundStart();
}

void GameManager::SetPlayerUIs(int localPlayerIndex) {
  if (!ValidSeat(localPlayerIndex, "SetPlayerUIs")) return;
  auto* views = UI_Manager::manager;
  LocalPlayer = Players[localPlayerIndex];
  struct Place {
    int offset;
    ::PlayerUI* view;
    const char* name;
  };
  // Places are relative to the local seat, so each player sees the own hand in the same spot. For
  // local seat 2 the opposite seat is 2 + 2 = 4, wrapped to 0, the right one is 3 and the left one
  // is 1.
  const Place places[] = {{0, views ? views->PlayerUI : nullptr, seat_names::kLocal},
                          {2, views ? views->PlayerUI_Up : nullptr, seat_names::kOpposite},
                          {1, views ? views->PlayerUI_Right : nullptr, seat_names::kNext},
                          {-1, views ? views->PlayerUI_Left : nullptr, seat_names::kPrevious}};
  for (auto& place : places) {
    auto* seat = SeatAt(localPlayerIndex + place.offset);
    seat->Name = place.name;
    seat->Init(localPlayerIndex + place.offset, place.view);
  }
  // Sent only after the views are set, because the last confirmation lets the master start the
  // round.
  if (IsOnline() && networkView)
    networkView->RPC("ConfirmPlayerReady", RpcTarget::MasterClient, localPlayerIndex);
}

void GameManager::SetPlayerUIs() {
  for (int i = 0; i < static_cast<int>(Players.size()); ++i) {
    Log("Local Player Index >>> i = ", i);
    if (Players[i] == LocalPlayer) {
      Log("Local Player Index = ", i);
      SetPlayerUIs(i);
      return;
    }
  }
  // No seat is the local player's yet: the table is shown from seat 0.
  SetPlayerUIs(0);
}

// Members take the seats in list order and the rest go to the computer. With two members, seats 0
// and 1 are theirs, and seats 2 and 3 are confirmed here because no device will report for them.
// Members beyond the fourth get no seat. Ownership is transferred first, as a member's later
// confirmation is checked against the owner of the seat.
void GameManager::TransmitOwnershipToOnlinePlayers() {
  if (!IsMaster()) return;
  auto members = room::RoomService::Get().Members();
  int seat = 0;
  for (auto& member : members) {
    if (seat >= kSeatCount) break;
    Log("i = ", seat, ", ", member.nickname);
    if (Players[seat]->networkView)
      Players[seat]->networkView->TransferOwnership(member.actorNumber);
    Players[seat]->SetOnlinePlayer(member.actorNumber, seat);
    ++seat;
  }
  for (int i = static_cast<int>(members.size()); i < kSeatCount; ++i) {
    Players[i]->AiEnabled = true;
    ConfirmPlayerReady(i);
  }
}

void GameManager::ConfirmPlayerReady(int playerIndex) {
  if (!SenderOwnsSeat(playerIndex, "ConfirmPlayerReady")) return;
  Log("Player ", playerIndex, " is READY !");
  // The count test also keeps the assignment below from adding an entry for an unknown seat.
  if (!IsMaster() || !PlayersReadyness.count(playerIndex)) return;
  PlayersReadyness[playerIndex] = true;
  for (auto& [seat, ready] : PlayersReadyness)
    if (!ready) return;
  DrawMaker()->SetDrawerIcon(true);
  networkView->RPC("OnRoundStart", RpcTarget::AllViaServer);
}

void GameManager::ShowDrawMaker() {
  for (auto* p : Players)
    if (p->PlayerUI && p->PlayerUI->DrawerIcon)
      p->PlayerUI->DrawerIcon->SetActive(p == DrawMaker());
}

// GiveCard starts each card at the deck's position, so moving the deck to the dealer's seat makes
// the cards come from there.
void GameManager::PlaceDeckAt(const Player* seat) {
  if (!seat || !seat->PlayerUI || !seat->PlayerUI->DeckPosition) return;
  auto& place = seat->PlayerUI->DeckPosition->transform();
  Deck->transform().Position(place.Position());
  Deck->transform().Rotation(place.Rotation());
}

// ---- rounds and dealing ----

void GameManager::OnRoundStart() {
  if (GameOver) return;
  _turnRunning = false;
  // restartRound is still set when the previous deal was thrown in; OnRoundFinish clears it after
  // a round played out.
  PlayHere(restartRound ? Sounds::Warag : Sounds::Awal);
  if (auto* panel = Panel()) panel->Reset(false);
  if (UI_Manager::manager) UI_Manager::manager->ClearProjectsUI();
  // Cleared here as well as on a phase change, because after a thrown-in deal the phase is already
  // DrawCards and the call below does nothing.
  TurnCounter = 0;
  GamePhase(::GamePhase::DrawCards);
  NewRound();
  LastWinner = nullptr;
  Deck->Reset();
  _currentDraw = 1;
  // The seat after the dealer opens the bidding: dealer 1 gives seat 2, dealer 3 wraps to seat 0.
  _currentPlayerIndex = _drawMakerIndex >= kSeatCount - 1 ? 0 : _drawMakerIndex + 1;
  for (auto* p : Players) p->OnRoundStart();
  E_OnRoundStart.Invoke();
  Log(">>> On Round Start : ", room::RoomService::Get().LocalNickname());
  Helper::InvokeAfter(*this, kStepDelay, [this] { MakeFirstDraw(); });
}

void GameManager::NewRound() {
  // The round's announcements have always carried the last named trump until a Hokom
  // names one (it means nothing under no-trump); the new round keeps it.
  const CardType lastTrump = HokomType();
  // The dealer and the match totals are fixed as the round is built, so a dealer named later needs
  // a new Round, not a change to this one.
  _round = rules::Round(_drawMakerIndex, Match.Totals());
  _round.MutableContract().trump = lastTrump;
  _chosenLock = ::HokomOpenLockedState::Open;
}

// The common gate for bids, trump choices, doubles and played cards. The seat is compared first,
// so a decision made out of turn never reaches Apply, and callers go on to the visible effects
// only after true.
bool GameManager::Decide(int seat, const rules::Action& action, const char* call) {
  if (_round.CurrentSeat() == seat && _round.Apply(action)) return true;
  Log("GameManager : ", call, " refused, not a decision the rules allow seat ", seat, " now");
  return false;
}

// Deals the first five cards in two steps, one and two seconds from now. The shown card is picked
// between them, from the 32 - 4 * 3 = 20 cards left; the second batch then brings the deck down to
// 12, enough for the final three each.
void GameManager::MakeFirstDraw() {
  _currentDraw = 1;
  IsDrawing = true;
  Helper::InvokeAfter(*this, kStepDelay, [this] {
    DrawCards(kFirstBatch);
    SetShownCard();
  });
  Helper::InvokeAfter(*this, 2 * kStepDelay, [this] { DrawCards(kSecondBatch); });
}

// Gives -1 for null and for a card that has left the deck. Cards are sent between devices as these
// positions, so they mean the same card only while the decks keep the same order.
int GameManager::DeckPositionOf(const Card* card) const {
  if (!card) return -1;
  auto it = std::find(Deck->Cards.begin(), Deck->Cards.end(), card);
  return it == Deck->Cards.end() ? -1 : static_cast<int>(it - Deck->Cards.begin());
}

// Picks the deck position of the next card to deal. The shown card's position and whether it is
// due for this seat go into the rules' choice. When that choice is the shown card, its mark is
// cleared on the devices before the caller sends GiveCard; clearing takes nothing out of the deck,
// so the position stays valid.
int GameManager::DrawPosition(int seat, int cardInBatch) {
  const int shown = DeckPositionOf(ShownCard);
  const bool due =
      rules::ShownCardDue(GameType(), HokomConfirmed(), seat, CurrentPlayerIndex(), cardInBatch);
  const rules::Draw draw =
      rules::DrawPosition(static_cast<int>(Deck->Cards.size()), shown, due, _dealStream);
  if (draw.shownCard) ResetShownCard();
  return draw.position;
}

// Deals a whole batch to one seat before the next. Positions are drawn against the current deck
// size, so the loop relies on each GiveCard having run on this device before the next position is
// drawn, and the hand check after the loop relies on it too.
void GameManager::DrawCards(int count) {
  if (!IsMaster()) return;
  for (int seat = 0; seat < static_cast<int>(Players.size()); ++seat) {
    for (int j = 0; j < count && !Deck->Cards.empty(); ++j)
      networkView->RPC("GiveCard", RpcTarget::All, DrawPosition(seat, j), seat);
    Players[seat]->UpdateCards();
  }
  CheckFinishDrawCards();
  PlayHere(Sounds::DrawCards);
}

void GameManager::GiveCard(int cardIndex, int playerIndex) {
  if (cardIndex < 0 || cardIndex >= static_cast<int>(Deck->Cards.size()) ||
      !ValidSeat(playerIndex, "GiveCard")) {
    Log("GameManager : GiveCard refused, no card ", cardIndex);
    return;
  }
  auto* card = Deck->Cards[cardIndex];
  // The round takes its dealer and totals with its first card: after a thrown-in deal the
  // new dealer's announcement reaches the other devices after the restart.
  if (_round.CardsDue() == rules::kFirstDrawCards * kSeatCount) NewRound();
  // A deal the round refuses is logged but still carried out on the table. Leaving the card in the
  // deck would shift the later positions against those of the other devices.
  if (!_round.Deal(playerIndex, IdOf(card)))
    Log("GameManager : GiveCard outside the round's deal, seat ", playerIndex);
  card->Flip();
  card->transform().WorldPlace({Deck->transform().Position(), {0, 0, 0}});
  Players[playerIndex]->Cards.push_back(card);
  // The cards behind move down one place: once card 5 has left, the former card 6 answers to
  // position 5. A position is therefore good only until the next removal.
  Deck->Cards.erase(Deck->Cards.begin() + cardIndex);
}

void GameManager::SetShownCard() {
  if (!IsMaster()) return;
  // Drawn from the deal stream, like the dealt cards, so a repeated seed shows the same card.
  networkView->RPC("RPC_SetShownCard", RpcTarget::All, Deck->GetRandomCardIndex(_dealStream));
}

void GameManager::ResetShownCard() {
  if (!IsMaster()) return;
  networkView->RPC("RPC_SetShownCard", RpcTarget::All, -1);
}

// A negative position clears the shown card, in the view and in the round. One past the end is
// refused and leaves the previous card standing.
void GameManager::RPC_SetShownCard(int shownCardIndex) {
  if (shownCardIndex < 0) {
    ShownCard = nullptr;
    _round.Show(rules::kNoCard);
    return;
  }
  if (shownCardIndex >= static_cast<int>(Deck->Cards.size())) {
    Log("GameManager : RPC_SetShownCard refused, no card ", shownCardIndex);
    return;
  }
  ShownCard = Deck->Cards[shownCardIndex];
  _round.Show(IdOf(ShownCard));
  ShownCard->Show();
  ShownCard->gameObject().SetAsLastSibling();
}

void GameManager::CheckFinishDrawCards() {
  if (!IsMaster()) return;
  // Seat 0 stands for the table, as a batch gives the seats equal numbers. Its hand goes from 3
  // cards, which triggers nothing, to 5, which opens the bidding, and to 8, which opens play.
  auto held = Players[0]->Cards.size();
  if (held == kFirstDrawCards || held == kFullHand)
    Helper::InvokeAfter(*this, kStepDelay, [this] { OnFinishDrawCards(); });
}

void GameManager::OnFinishDrawCards() {
  networkView->RPC("RPC_OnFinishDrawCards", RpcTarget::All);
}

void GameManager::RPC_OnFinishDrawCards() {
  IsDrawing = false;
  // With five cards in hand the bidding starts at the current seat; with eight, play starts at the
  // seat after the dealer. This runs on each device, but the turn calls below act on the master
  // alone.
  if (CurrentPlayer()->Cards.size() != kFullHand) {
    StartPlayerTurn(CurrentPlayerIndex());
    return;
  }
  GamePhase(::GamePhase::GamePlay);
  Helper::InvokeAfter(*this, kStepDelay, [this] {
    SetCurrentPlayer(_drawMakerIndex + 1);
    StartPlayerTurn(CurrentPlayerIndex());
  });
}

// The way to end the bidding from a device that may not be the master: it asks, and the master
// tells the rest. Code already running on the master uses FinishDraw_Local and skips the request.
void GameManager::FinishDraw_Master() {
  networkView->RPC("RPC_MasterFinishDraw", RpcTarget::MasterClient);
}

void GameManager::RPC_MasterFinishDraw() {
  // The request is honoured only from the owner of the seat whose turn it is.
  if (!SenderOwnsSeat(CurrentPlayerIndex(), "RPC_MasterFinishDraw")) return;
  if (!IsMaster()) return;
  networkView->RPC("RPC_FinishDraw", RpcTarget::All);
}

void GameManager::FinishDraw_Local() {
  if (!IsMaster()) return;
  networkView->RPC("RPC_FinishDraw", RpcTarget::All);
}

void GameManager::RPC_FinishDraw() {
  // Keeps NextTurn from starting a turn during the final batch; RPC_OnFinishDrawCards clears it
  // again.
  IsDrawing = true;
  _turnRunning = false;  // a no-trump bid ends the bidding without ending its turn
  Helper::InvokeAfter(*this, kStepDelay, [this] { DrawCards(kFinalBatch); });
}

// Arrives as a message on each device, so OnRoundStart is called directly here, not sent again.
// The hands go back to the deck first. The master has the next dealer at once, while the others
// get it from RPC_SetDrawMaker.
void GameManager::RPC_RestartDrawingCards() {
  restartRound = true;
  ResetCards();
  NextDrawMaker();
  OnRoundStart();
}

void GameManager::ResetCards() {
  for (auto* p : Players) {
    for (auto* card : p->Cards) Deck->Recycle(card);
    p->Cards.clear();
    // Drops the seat's selection, which could otherwise still point at a card now back in the
    // deck.
    p->SelectedCard(nullptr);
    p->UpdateCards();
  }
  // A thrown-in deal never hands out its shown card: it goes back face down, or the next
  // deal would show two cards and keep the old one out of its first batch.
  if (ShownCard) ShownCard->Flip();
  ShownCard = nullptr;
  Deck->Reset();
}

void GameManager::NextDrawMaker() {
  if (!IsMaster()) return;
  int next = _drawMakerIndex + 1 >= static_cast<int>(Players.size()) ? 0 : _drawMakerIndex + 1;
  // Set before the message goes out, as a restart calls OnRoundStart right after this and reads
  // the index there.
  _drawMakerIndex = next;
  networkView->RPC("RPC_SetDrawMaker", RpcTarget::All, next);
}

void GameManager::RPC_SetDrawMaker(int playerIndex) {
  if (!ValidSeat(playerIndex, "RPC_SetDrawMaker")) return;
  _drawMakerIndex = playerIndex;
  ShowDrawMaker();
  PlaceDeckAt(DrawMaker());
}

// ---- turns ----

void GameManager::NextTurn() {
  if (!IsMaster()) return;
  _currentPlayerIndex = CurrentPlayerIndex() + 1 >= kSeatCount ? 0 : CurrentPlayerIndex() + 1;
  Log("NextTurn() : Current Player = ", _currentPlayerIndex);
  // While cards are being dealt only the index moves on; the next turn is started when the deal
  // ends.
  if (!IsDrawing) StartPlayerTurn(_currentPlayerIndex);
}

void GameManager::StartPlayerTurn(int playerIndex) {
  if (!IsMaster()) return;
  networkView->RPC("RPC_StartPlayerTurn", RpcTarget::All, playerIndex);
}

void GameManager::RPC_StartPlayerTurn(int playerIndex) {
  if (!ValidSeat(playerIndex, "RPC_StartPlayerTurn")) return;
  // The index changes before OnTurnStart, because the sender checks and CurrentPlayer() depend on
  // it.
  _currentPlayerIndex = playerIndex;
  _turnRunning = true;
  Log("GameManager : Cyrrent Player Index = ", playerIndex);
  CurrentPlayer()->OnTurnStart();
}

// Moves the marker without starting a turn. Callers may pass a plain sum: dealer 3 plus 1 arrives
// as 4 and becomes seat 0.
void GameManager::SetCurrentPlayer(int playerIndex) {
  if (!IsMaster()) return;
  while (playerIndex >= kSeatCount) playerIndex -= kSeatCount;
  while (playerIndex < 0) playerIndex += kSeatCount;
  networkView->RPC("RPC_SetCurrentPlayer", RpcTarget::All, playerIndex);
}

void GameManager::RPC_SetCurrentPlayer(int playerIndex) {
  if (!ValidSeat(playerIndex, "RPC_SetCurrentPlayer")) return;
  _currentPlayerIndex = playerIndex;
}

void GameManager::OnPlayerTurnFinish() {
  networkView->RPC("RPC_OnPlayerTurnFinish", RpcTarget::All, CurrentPlayerIndex());
}

// The seat in the message is ignored: the sender is checked against this device's own current
// seat. Each device then marks the turn as over, but what follows is decided by the master alone.
void GameManager::RPC_OnPlayerTurnFinish(int) {
  if (!SenderOwnsSeat(CurrentPlayerIndex(), "RPC_OnPlayerTurnFinish")) return;
  _turnRunning = false;
  if (!IsMaster()) return;
  // At the highest factor no further double is possible, so the bidding ends without waiting for
  // the rest of the circuit.
  if (DoubleFactor() >= rules::kMaxDoubleFactor && _gamePhase == ::GamePhase::DrawCards) {
    FinishDraw_Local();
    return;
  }
  // The lines below read TurnCounter back, so the new value must have been set on this device by
  // then. Counts 1 to 3 pass the turn to the next seat; 4 closes the circuit or the trick.
  SetTurnCounter(TurnCounter + 1);
  if (TurnCounter < kSeatCount) {
    Log("OnPlayerTurnFinish >> NextPlayer()");
    NextTurn();
  } else if (_currentDraw == 1 && _gamePhase == ::GamePhase::DrawCards) {
    PlayHere(Sounds::Thani);
    Helper::InvokeAfter(*this, kStepDelay, [this] { OnAllPlayersFinishTurn(); });
  } else {
    OnAllPlayersFinishTurn();
  }
}

// Called after the fourth turn, both in the bidding and in play. A bidding circuit leads to
// another one, to the final draw or to a new deal; a trick leads to the next lead or to the end of
// the round.
void GameManager::OnAllPlayersFinishTurn() {
  if (!IsMaster()) return;
  SetCurrentDraw(_currentDraw + 1);
  SetTurnCounter(0);
  if (_gamePhase == ::GamePhase::DrawCards) {
    // The counter already names the coming circuit. At 2 only the first is over, and the bidding
    // goes on whatever was bid; the tests for ending it apply from the second circuit on.
    if (_currentDraw != 2) {
      // A no-trump contract ends the bidding here unless the rules still leave it open to a
      // double, in which case the next seat gets its turn.
      if (NoTrump(GameType()) && !CheckSanDouble()) {
        FinishDraw_Local();
        return;
      }
      if (_round.Phase() == rules::RoundPhase::ThrownIn) {
        networkView->RPC("RPC_RestartDrawingCards", RpcTarget::All);
        return;
      }
    }
    Log("OnAllPlayerFinishTurn >> NextPlayer()");
    NextTurn();
    return;
  }
  // The rules have the last trick's winner lead, or have ended the round.
  if (_round.Phase() == rules::RoundPhase::Play) {
    SetCurrentPlayer(_round.CurrentSeat());
    // Seven cards left in the leader's hand means that the first trick has just closed. The
    // projects are compared at this point, before the second trick is led.
    if (_round.HandOf(_round.CurrentSeat()).Count() == kFullHand - 1)
      networkView->RPC("RPC_CompareProjects", RpcTarget::All);
    StartPlayerTurn(CurrentPlayerIndex());
  } else {
    networkView->RPC("RPC_FinishRound", RpcTarget::All);
  }
}

void GameManager::SetTurnCounter(int turnCounter) {
  if (!IsMaster()) return;
  networkView->RPC("RPC_SetTurnCounter", RpcTarget::All, turnCounter);
}
void GameManager::RPC_SetTurnCounter(int turnCounter) {
  TurnCounter = turnCounter;
}

// The master counts the circuits, but the number is needed on each device: RPC_SetHokomThaniType
// reads it to tell whether the naming turn is still running.
void GameManager::SetCurrentDraw(int currentDraw) {
  if (!IsMaster()) return;
  networkView->RPC("RPC_SetCurrentDraw", RpcTarget::All, currentDraw);
}
void GameManager::RPC_SetCurrentDraw(int currentDraw) {
  _currentDraw = currentDraw;
}

void GameManager::OnGamePhaseChanged(::GamePhase gamePhase) {
  Log("GamePhase Changes = ", Name(gamePhase));
  // Turns counted in the bidding must not count toward the first trick: left at 2, the counter
  // would reach 4 after two cards.
  TurnCounter = 0;
  if (gamePhase != ::GamePhase::GamePlay) return;
  if (auto* panel = Panel())
    panel->SetRoundInfo(SheriaPlayer() ? SheriaPlayer()->Name : "", GameType(), HokomType(),
                        DoubleFactor(), HokomOpenLockedState(), true);
  CurrentBait = CreateNewBait();
}

// ---- contracts and doubling ----

void GameManager::OnSelectGameType(::GameType gameType) {
  CurrentPlayer()->DisableAutoPlay();
  // Nothing is applied yet. The bid takes effect when the handler runs, for the sender too, and
  // may be refused there.
  networkView->RPC("RPC_OnSelectGameType", RpcTarget::AllViaServer, static_cast<int>(gameType));
}

// The message carries the bid but no seat, so the bid is taken as the current seat's and the
// sender must own that seat. Range and phase are checked before the round is asked.
void GameManager::RPC_OnSelectGameType(int gameTypeEnum) {
  if (!SenderOwnsSeat(CurrentPlayerIndex(), "RPC_OnSelectGameType")) return;
  if (gameTypeEnum < 0 || gameTypeEnum > static_cast<int>(::GameType::Bas)) {
    Log("GameManager : RPC_OnSelectGameType refused, no contract ", gameTypeEnum);
    return;
  }
  if (_gamePhase != ::GamePhase::DrawCards) {
    Log("GameManager : RPC_OnSelectGameType refused during play");
    return;
  }
  auto bid = static_cast<::GameType>(gameTypeEnum);
  const int seat = CurrentPlayerIndex();
  // A pass on a doubling turn declines the double.
  const bool doubling = _round.Pending() == rules::Decision::Double;
  const auto action = doubling && bid == ::GameType::Bas
                          ? rules::Action::Pass(rules::Decision::Double)
                          : rules::Action::Bid(bid);
  if (!Decide(seat, action, "RPC_OnSelectGameType")) return;
  auto* bidder = CurrentPlayer();
  // A no-trump bid that ends the bidding does not end its turn: the final draw follows.
  if (NoTrump(bid) && _round.Phase() == rules::RoundPhase::Play) {
    // Acts on the master only; the other devices have applied the bid and now wait for its
    // message.
    FinishDraw_Local();
    return;
  }
  // The holder confirming a second-round Hokom in the third circuit names the trump.
  if (_round.Pending() == rules::Decision::HokomType && _round.CurrentSeat() == seat) {
    // The turn stays open while the suit is chosen; RPC_SetHokomThaniType ends it.
    bidder->SelectHokomType();
    return;
  }
  bidder->OnTurnEnd(false);
}

void GameManager::SetHokomThaniType(CardType hokomType) {
  networkView->RPC("RPC_SetHokomThaniType", RpcTarget::AllViaServer, static_cast<int>(hokomType));
}

void GameManager::RPC_SetHokomThaniType(int hokomType) {
  // The contract holder names the suit; relayed late, the call may find the next seat's turn.
  const int holder = _round.GetContract().holder;
  if (!SenderOwnsSeat(holder, "RPC_SetHokomThaniType")) return;
  if (hokomType < 0 || hokomType >= kSuitCount) {
    Log("GameManager : RPC_SetHokomThaniType refused, no suit ", hokomType);
    return;
  }
  auto* seat = SheriaPlayer();  // the seat naming the suit, whoever's turn it is now
  // With no contract holder, a call from sender 0 passes the ownership check above with seat -1,
  // and the null seat stops it here.
  if (!seat || !Decide(holder, rules::Action::Trump(static_cast<CardType>(hokomType)),
                       "RPC_SetHokomThaniType"))
    return;
  if (auto* panel = Panel())
    panel->SetRoundInfo(seat->Name, ::GameType::Hokom, HokomType(), DoubleFactor(),
                        HokomOpenLockedState(), false);
  seat->Say(HokomType(), false);
  // The suit is named in the confirming turn of the third circuit; relayed late, the
  // message finds a later turn (or the play) and must not end it.
  auto inNamingTurn = [this, seat] {
    return _gamePhase == ::GamePhase::DrawCards && _currentDraw == kHokomThaniDraw &&
           CurrentPlayer() == seat;
  };
  if (!inNamingTurn()) return;
  // Tested again after the pause, since the turn may have moved on in that second and a later one
  // must not be ended.
  Helper::InvokeAfter(*this, kStepDelay, [seat, inNamingTurn] {
    if (inNamingTurn()) seat->OnTurnEnd(false);
  });
}

// Each device applies the double to its own round, with the open or locked state last chosen. That
// choice must therefore arrive before the double does. False means that the round refused and
// nothing was announced.
bool GameManager::ApplyDouble(int seat) {
  if (!Decide(seat, rules::Action::Double(_chosenLock), "RPC_OnDoubleSelected")) return false;
  if (IsMaster() && networkView) {
    networkView->RPC("RPC_SetDoubleFactor", RpcTarget::All, static_cast<float>(DoubleFactor()));
    networkView->RPC("RPC_SetSheriaPlayer", RpcTarget::All, seat);
  }
  return true;
}

// The master's announcements of a double: every device has applied the double itself, so
// they only confirm it.
void GameManager::RPC_SetSheriaPlayer(int sheriaPlayerIndex) {
  if (sheriaPlayerIndex != _round.GetContract().holder)
    Log("GameManager : RPC_SetSheriaPlayer ", sheriaPlayerIndex, " differs from the holder ",
        _round.GetContract().holder);
}

void GameManager::RPC_SetDoubleFactor(float doubleFactor) {
  if (static_cast<int>(doubleFactor) != DoubleFactor())
    Log("GameManager : RPC_SetDoubleFactor ", static_cast<int>(doubleFactor),
        " differs from the factor ", DoubleFactor());
}

void GameManager::SetHokomOpenLockedState(::HokomOpenLockedState state) {
  networkView->RPC("RPC_SetHokomOpenLockedState", RpcTarget::AllViaServer, static_cast<int>(state));
}

void GameManager::RPC_SetHokomOpenLockedState(int hokomOpenLockedState) {
  if (!SenderOwnsSeat(CurrentPlayerIndex(), "RPC_SetHokomOpenLockedState")) return;
  if (hokomOpenLockedState != static_cast<int>(::HokomOpenLockedState::Open) &&
      hokomOpenLockedState != static_cast<int>(::HokomOpenLockedState::Locked)) {
    Log("GameManager : RPC_SetHokomOpenLockedState refused, ", hokomOpenLockedState);
    return;
  }
  // Only remembered for now: it goes into the round with the next double, and NewRound sets it
  // back to Open.
  _chosenLock = static_cast<::HokomOpenLockedState>(hokomOpenLockedState);
}

bool GameManager::CheckSanDouble() const {
  return rules::SanDoubleOpen(_round.GetContract(), Match.Totals());
}

int GameManager::GetTeamScore(const Player* player) const {
  const int seat = GetPlayerIndex(player);
  // Scores are kept by team, so partners get the same number; a player without a seat gets 0.
  return seat < 0 ? 0 : Match.Total(rules::TeamOf(seat));
}

// ---- tricks and projects ----

Bait* GameManager::CreateNewBait() {
  // The trick hangs under Ground, or under the manager's own object when no Ground is set.
  auto& object = gameObject().runtime().CreateObject("Bait", Ground ? Ground : &gameObject());
  return &object.AddComponent<Bait>();
}

// A full trick is replaced when the next card needs a place, not when it fills. Until then
// CurrentBait still names the finished trick.
Bait* GameManager::TrickForNextCard() {
  if (!CurrentBait || CurrentBait->CardsDic.size() >= Bait::kCardsPerBait)
    CurrentBait = CreateNewBait();
  return CurrentBait;
}

// The rules' half of playing a card: the round accepts or refuses it, and nothing on the table
// moves here.
bool GameManager::PlayCard(int seat, const Card& card) {
  return Decide(seat, rules::Action::Play(IdOf(&card)), "RPC_PlayCard");
}

// The round has taken the fourth card by now, so winner and points are read from it instead of
// being worked out from the view. The points depend on the contract and the trump. Without a
// winner the result is stored, but nothing is collected or shown.
void GameManager::OnTrickFull(Bait& trick) {
  const rules::Contract& contract = _round.GetContract();
  Player* winner = _round.LastWinner() < 0 ? nullptr : SeatAt(_round.LastWinner());
  trick.SetResult(winner, _round.LastTrick().Points(contract.type, contract.trump));
  if (!winner) return;
  winner->CollectedBaits.push_back(&trick);
  OnBaitFinish(&trick);
}

void GameManager::OnBaitFinish(Bait* finishedBait) {
  // The view reports the trick again once its cards reach the pile: too late to count.
  if (finishedBait->FinishReported()) return;
  finishedBait->MarkFinishReported();
  // Stays set after the round's last trick, where SetRoundPoints reads it to tell which side has
  // the ground.
  LastWinner = finishedBait->Winner();
  int value = finishedBait->Value();
  if (auto* panel = Panel()) {
    if (IsOurTeam(LastWinner))
      panel->SetResult(0, 0, value, 0);
    else
      panel->SetResult(0, 0, 0, value);
  }
}

void GameManager::ReportComparison(bool equalTops, Player* winner, const CardList& cards) {
  if (!equalTops) {
    Log("Projects are NOT equal !!!");
  } else {
    Log("Projects are equal !!!");
    Log("Projects : Winner : ", GetPlayerIndex(winner));
  }
  if (winner) ShowWinnerProjectCards(winner, cards);
}

// Turns the winning project's cards face up and moves each in three steps of 1.5 seconds, each
// started by the end of the one before. The loop walks the hand, so a project card no longer held
// is skipped.
void GameManager::ShowWinnerProjectCards(Player* winner, const CardList& winnerProject) {
  for (auto* card : winner->Cards) {
    if (std::find(winnerProject.begin(), winnerProject.end(), card) == winnerProject.end())
      continue;
    Log("Projects : Winner Cards : ", Name(card->CardData.CardType), " >>> ",
        Name(card->CardData.CardValue));
    card->Show();
    auto& object = card->gameObject();
    auto start = object.transform().LocalPosition();
    // A card at height 20 rises to 520, creeps to 521 and returns to 20. The one-unit step is
    // barely visible and serves as the pause at the top.
    auto lifted = start, held = start;
    lifted.y += kProjectLift;
    held.y += kProjectLift + kProjectHold;
    engine::tween::Move(
        object, lifted, kProjectLiftSeconds,
        [this, card, winner, &object, held, start] {
          engine::tween::Move(
              object, held, kProjectLiftSeconds,
              [this, card, winner, &object, start] {
                engine::tween::Move(
                    object, start, kProjectLiftSeconds,
                    [this, card, winner] {
                      // Several seconds have passed, and the card may have been played meanwhile.
                      // A card in the trick stays face up, as do the local player's own; the
                      // others are turned back.
                      bool inTrick = CurrentBait && CurrentBait->PlayerOf(card);
                      if (winner != LocalPlayer && !inTrick) card->Flip();
                    },
                    engine::Space::Local);
              },
              engine::Space::Local);
        },
        engine::Space::Local);
  }
}

// Declarations go to the round directly, not through Decide, so being the current seat is not
// tested here; the round alone judges whether this seat may declare now.
bool GameManager::DeclareProject(int seat, ProjectType type) {
  if (_round.Declare(seat, type)) return true;
  Log("GameManager : RPC_SelectProject refused, seat ", seat, " may not declare ", Name(type),
      " now");
  return false;
}

bool GameManager::DeclareAllProjects(int seat) {
  if (_round.DeclareAll(seat)) return true;
  Log("GameManager : RPC_SelectProjects refused, seat ", seat, " may not declare now");
  return false;
}

void GameManager::RPC_CompareProjects() {
  Log("Projects >>> Compare Projects");
  // The round compared the declarations as the first trick closed; the table shows it.
  for (auto& shown : _round.Projects().comparisons) {
    auto* winner = Players[shown.winner];
    ReportComparison(shown.equalTops, winner, CardsIn(shown.cards, winner->Cards));
  }
  // Drops from each seat's list the projects that its round entry no longer registers, so the view
  // keeps what the comparison left standing.
  for (int i = 0; i < kSeatCount; ++i) {
    auto& registered = Players[i]->RegisteredProjects;
    std::erase_if(registered, [&](ProjectType t) { return !_round.Declared(i).Registered(t); });
  }
}

// ---- round end, scoring and match end ----

void GameManager::RPC_FinishRound() {
  OnRoundFinish();
}

// Runs on each device. Scoring comes before the deal moves on, and the next round waits for
// RPC_StartNewRound.
void GameManager::OnRoundFinish() {
  restartRound = false;
  for (auto* p : Players) p->OnRoundFinish();
  SetRoundPoints();
  CurrentBait = nullptr;
  NextDrawMaker();
}

// Turns the per-team arrays into ours and theirs. A score of {16, 10} reads as 10 for us and 16
// for them on a device of team 1, and the other way round on one of team 0.
RoundScore ScoreSeenBy(const rules::RoundScore& r, int localTeam, bool groundOurs) {
  const int ours = localTeam, theirs = 1 - localTeam;
  RoundScore s;
  s.ourBaits = r.baits[ours];
  s.thierBaits = r.baits[theirs];
  s.isGroundOurs = groundOurs;
  s.ourProjects = r.projects[ours];
  s.thierProjects = r.projects[theirs];
  s.ourPoints = r.points[ours];
  s.thierPoints = r.points[theirs];
  s.ourScore = r.score[ours];
  s.theirScore = r.score[theirs];
  return s;
}

void GameManager::SetRoundPoints() {
  // The round scored itself as its last card was played.
  const rules::RoundScore& score = _round.Score();
  const auto s = ScoreSeenBy(score, LocalTeam(), IsOurTeam(LastWinner));
  // Added by team number, not as ours and theirs, so the totals agree between devices. It must
  // come before the Over test, which has to see this round's points.
  Match.AddRound(score.score);
  auto* scores = Scores();
  if (scores)
    scores->AddScore(s.ourBaits, s.thierBaits, s.isGroundOurs, s.ourProjects, s.thierProjects,
                     s.ourPoints, s.thierPoints, s.ourScore, s.theirScore);
  if (Match.Over()) OnGameFinish();
  if (scores) scores->Open();
  if (auto* panel = Panel()) panel->SetResult(s.ourScore, s.theirScore, 0, 0);
}

// Only the owner of the manager's view sends the message; a call elsewhere does nothing.
void GameManager::StartNewRound() {
  if (networkView && networkView->IsMine())
    networkView->RPC("RPC_StartNewRound", RpcTarget::AllViaServer);
}

void GameManager::RPC_StartNewRound() {
  auto* scores = Scores();
  // The open score menu doubles as the guard: the first message closes it and starts the round,
  // and a repeated one finds it closed and is dropped.
  if (!scores || !scores->IsOpen()) return;
  scores->Close();
  OnRoundStart();
}

void GameManager::OnGameFinish() {
  // Each device finds the match over by itself, but one announcement from the master is enough.
  if (!IsMaster()) return;
  networkView->RPC("RPC_SetGameFinished", RpcTarget::All);
}

void GameManager::RPC_SetGameFinished() {
  if (GameOver) return;  // a repeated end must not pay the prize twice
  GameOver = true;
  CurrentBait = nullptr;
  SetPrize();
}

// Settlement (the entry fee, the prize, leaving) lives in MatchSettlement.cpp.

// ---- looks and chat ----

void GameManager::SetCardBackground(int cardBackgroundIndex) {
  auto& list = CardBackgroundStore.CardBackgrounds;
  // An index this device's list does not have leaves the present card back in place.
  if (cardBackgroundIndex < 0 || cardBackgroundIndex >= static_cast<int>(list.size())) return;
  Deck->SetCardBack(list[cardBackgroundIndex].CardBackground);
}

void GameManager::SetTableBackground(int tableBackgroundIndex) {
  auto& list = TableBackgroundsStore.TableBackgrounds;
  if (tableBackgroundIndex < 0 || tableBackgroundIndex >= static_cast<int>(list.size())) return;
  if (TableBackground) TableBackground->sprite = list[tableBackgroundIndex].TableBackground;
}

// Typed text takes the same path as an emoji: the local seat says it, with a duration of two
// seconds.
void GameManager::SendChatMessage() {
  auto* views = UI_Manager::manager;
  if (views && views->ChatMessageInputField) SendEmojiMessage(views->ChatMessageInputField->text());
}

void GameManager::SendEmojiMessage(const std::string& message) {
  constexpr float kChatSeconds = 2;
  if (LocalPlayer) LocalPlayer->Say(message, true, kChatSeconds);
}
