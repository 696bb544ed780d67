// One round as a plain value: the deal, the bidding circuits, the final draw, eight tricks
// and the score. The caller answers the decision the round asks of its current seat with
// Apply; everything the rules decide by themselves (a holder ending the bidding, a
// partner's pass under doubling, the last card, the project comparison) happens inside.
// The turn order, circuits and deal follow the table exactly, so a round played here and
// one played on the table from the same streams are the same round.
#pragma once

#include <array>

#include "rules/Contract.h"
#include "rules/Deal.h"
#include "rules/LegalCards.h"
#include "rules/Projects.h"
#include "rules/Random.h"
#include "rules/Scoring.h"
#include "rules/Trick.h"

namespace rules {

enum class RoundPhase { Bidding, Play, Finished, ThrownIn };
enum class Decision { None, Contract, Double, HokomType, Card };

struct Action {
  Decision kind = Decision::None;
  GameType bid = GameType::Bas;  // a contract, or Bas to pass (also on a double decision)
  bool doubles = false;
  HokomOpenLockedState lock = HokomOpenLockedState::Open;  // sent with a Hokom double
  CardType suit = CardType::Bastoni;                       // the trump of a second-round Hokom
  CardId card = kNoCard;

  static Action Bid(GameType bid) { return {Decision::Contract, bid}; }
  static Action Pass(Decision on) { return {on, GameType::Bas}; }
  static Action Double(HokomOpenLockedState lock) {
    Action a{Decision::Double};
    a.doubles = true;
    a.lock = lock;
    return a;
  }
  static Action Trump(CardType suit) {
    Action a{Decision::HokomType};
    a.suit = suit;
    return a;
  }
  static Action Play(CardId card) {
    Action a{Decision::Card};
    a.card = card;
    return a;
  }
};

// What happens in a round, in the order the table announces it. All optional.
class RoundObserver {
 public:
  virtual ~RoundObserver() = default;
  virtual void Dealt(int deckPosition, int seat, CardId card) {}
  virtual void Shown(int deckPosition, CardId card) {}  // -1 and kNoCard: taken off the deck
  virtual void Bid(int seat, GameType bid) {}
  virtual void LockChosen(int seat, HokomOpenLockedState lock) {}
  virtual void Doubled(int seat) {}
  virtual void TrumpNamed(int seat, CardType suit) {}
  virtual void ProjectsDeclared(int seat, const SeatProjects& projects) {}
  virtual void Played(int seat, int handPosition, CardId card) {}
  virtual void ThrownIn() {}
};

// What one seat knows at its decision: its own hand and the open table, nothing hidden.
struct SeatView {
  int seat = 0;
  int dealer = 0;
  int currentDraw = 1;
  Decision decision = Decision::None;
  Hand hand;
  Hand legal;  // the cards the rules allow now (play decisions)
  Contract contract;
  CardId shownCard = kNoCard;  // while it lies on the deck
  CardType shownSuit = CardType::Bastoni;
  Trick trick;
  std::array<int, 2> totals{};
  Hand played;                                      // every card played this round
  std::array<Hand, kSeatCount> lacks{};             // suits each seat has shown it lacks
  std::array<SeatProjects, kSeatCount> declared{};  // the table's declared projects
  CardId dealtShown = kNoCard;  // the card shown at this deal, also once dealt out
  int shownTo = -1;             // the seat the shown card was dealt to, face up; -1 before
  std::array<int, 2> taken{};   // card points each team has won in tricks this round
  bool operator==(const SeatView&) const = default;
};

class Round {
 public:
  // `deck` is the table's deck, kept between rounds; `deal` draws the cards.
  Round(int dealer, const std::array<int, 2>& totals, Deck& deck, RandomStream& deal,
        RoundObserver* observer = nullptr);
  // A round a table drives: the caller deals every card (Deal, Show), each seat declares
  // the projects it chooses (Declare) and plays every card, its last one too.
  Round(int dealer, const std::array<int, 2>& totals);

  // Deals the first five cards each around the shown card; the bidding begins.
  void DealFirst();
  // False, changing nothing, when the action is not the one asked or not allowed.
  bool Apply(const Action& action);

  // A table's deal: `card` goes to `seat`. Once five cards each are out the bidding
  // begins, once the hands are full the play. False when the round deals itself, the
  // card is held already or no card is due.
  bool Deal(int seat, CardId card);
  // The card shown on the deck (kNoCard when it is taken off).
  void Show(CardId card);
  // A table seat declares one project type its hand holds, before its first card. False
  // when it may not (not in play, a card played, none of that type, declared already).
  bool Declare(int seat, ProjectType type);
  // A table seat declares everything its hand holds (a computer seat), in place of what it
  // declared before; false when it may not declare now.
  bool DeclareAll(int seat);
  // What a seat has declared (after the first trick: what survived the comparison).
  const SeatProjects& Declared(int seat) const { return declared_[seat]; }
  bool TableDriven() const { return deck_ == nullptr; }
  // Cards still to deal before the round goes on (a table's deal).
  int CardsDue() const { return due_; }
  // For tables that set a position directly (a test's) or carry a value over.
  Contract& MutableContract() { return contract_; }
  // For tables that set a position directly (a test's): the play goes on from these hands,
  // `leader` to play the next trick's first card.
  void SetPlay(const std::array<Hand, kSeatCount>& hands, int leader);

  RoundPhase Phase() const { return phase_; }
  Decision Pending() const { return pending_; }
  int CurrentSeat() const { return current_; }
  int Dealer() const { return dealer_; }
  int CurrentDraw() const { return currentDraw_; }
  const Contract& GetContract() const { return contract_; }
  Hand HandOf(int seat) const { return hands_[seat]; }
  const Trick& CurrentTrick() const { return trick_; }
  CardId ShownCard() const { return shown_; }
  CardType ShownSuit() const { return shownSuit_; }
  Hand LegalCards() const;
  // The cards `seat` may play now: none while another seat is to move or no card is asked.
  Hand LegalCardsOf(int seat) const;
  SeatView ViewOf(int seat) const;
  const std::array<int, kSeatCount>& SeatPoints() const { return points_; }
  int LastWinner() const { return lastWinner_; }
  // The last full trick (empty before the first).
  const Trick& LastTrick() const { return lastTrick_; }
  const ProjectOutcome& Projects() const { return projects_; }
  // Valid once the phase is Finished.
  const RoundScore& Score() const { return score_; }

 private:
  void DrawBatch(int count);
  void StartTurn();
  void EndTurn();
  void CircuitDone();
  void FinalDraw();
  void PlayCard(CardId card);
  void FinishRound();
  void BeginPlay();
  bool MayDeclare(int seat) const;
  bool ApplyContract(GameType bid);
  bool ApplyDouble(const Action& action);
  bool ApplyTrump(CardType suit);

  int dealer_;
  std::array<int, 2> totals_;
  Deck* deck_ = nullptr;  // none: the caller deals
  RandomStream* deal_ = nullptr;
  RoundObserver* observer_ = nullptr;
  int due_ = 0;
  RoundPhase phase_ = RoundPhase::Bidding;
  Decision pending_ = Decision::None;
  int current_;
  int turnCounter_ = 0;
  int currentDraw_ = 1;
  Contract contract_;
  CardId shown_ = kNoCard;
  CardId dealtShown_ = kNoCard;
  int shownTo_ = -1;
  CardType shownSuit_ = CardType::Bastoni;
  std::array<Hand, kSeatCount> hands_{};
  Trick trick_;
  Hand played_;
  std::array<Hand, kSeatCount> lacks_{};
  std::array<int, kSeatCount> points_{};
  int lastWinner_ = -1;
  Trick lastTrick_;
  std::array<SeatProjects, kSeatCount> declared_{};
  ProjectOutcome projects_;
  RoundScore score_;
};

}  // namespace rules
