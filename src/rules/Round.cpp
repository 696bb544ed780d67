/*
 * Runs a round as a state machine that stops whenever `pending_` asks the current seat for a
 * decision. Apply checks the answer and hands it to a handler, which ends the turn. EndTurn then
 * starts the next seat's turn or closes the circuit, and these calls chain until another decision
 * is needed, cards are due or the round is over. Bidding circuits and tricks share `turnCounter_`
 * and `currentDraw_`. With a deck the round deals for itself; without one it waits until the
 * caller has dealt `due_` cards.
 */
#include "rules/Round.h"

namespace rules {

// The deck, stream and observer are kept as pointers, so they must outlive their use by the round.
Round::Round(int dealer, const std::array<int, 2>& totals, Deck& deck, RandomStream& deal,
             RoundObserver* observer)
    : dealer_(SeatWrap(dealer)),
      totals_(totals),
      deck_(&deck),
      deal_(&deal),
      observer_(observer),
      current_(SeatWrap(dealer + 1)) {}

Round::Round(int dealer, const std::array<int, 2>& totals)
    : dealer_(SeatWrap(dealer)),
      totals_(totals),
      due_(kFirstDrawCards * kSeatCount),
      current_(SeatWrap(dealer + 1)) {}

void Round::DealFirst() {
  currentDraw_ = 1;
  DrawBatch(kFirstBatch);
  // The position is drawn from what is left after the first batch. The card stays in the deck
  // while it is shown.
  const int shownPosition = deal_->Range(0, deck_->Size());
  shown_ = deck_->At(shownPosition);
  dealtShown_ = shown_;
  shownSuit_ = SuitOf(shown_);
  if (observer_) observer_->Shown(shownPosition, shown_);
  DrawBatch(kSecondBatch);
  StartTurn();
}

void Round::DrawBatch(int count) {
  for (int seat = 0; seat < kSeatCount; ++seat) {
    for (int j = 0; j < count && !deck_->Empty(); ++j) {
      // Looked up again for every card, because taking a card can shift the positions of the rest.
      const int shownPosition = shown_ == kNoCard ? -1 : deck_->PositionOf(shown_);
      const bool due = ShownCardDue(contract_.type, contract_.confirmed, seat, current_, j);
      const Draw draw = DrawPosition(deck_->Size(), shownPosition, due, *deal_);
      if (draw.shownCard) {
        // Cleared at once, so the following draws see no shown card. The observer hears that it
        // left the deck before it hears of the deal.
        shown_ = kNoCard;
        shownTo_ = seat;
        if (observer_) observer_->Shown(-1, kNoCard);
      }
      const CardId card = deck_->TakeAt(draw.position);
      hands_[seat].Add(card);
      if (observer_) observer_->Dealt(draw.position, seat, card);
    }
  }
}

bool Round::Deal(int seat, CardId card) {
  if (!TableDriven() || due_ == 0 || seat < 0 || seat >= kSeatCount || card < 0 ||
      card >= kCardCount)
    return false;
  for (const Hand& hand : hands_)
    if (hand.Has(card)) return false;
  if (card == shown_) shown_ = kNoCard;
  // The table takes the shown card off the deck before it deals it.
  if (card == dealtShown_) shownTo_ = seat;
  hands_[seat].Add(card);
  // The last due card moves the round on. The phase tells which deal it was: FinalDraw has already
  // set Play before the second one.
  if (--due_ > 0) return true;
  if (phase_ == RoundPhase::Play)
    BeginPlay();
  else
    StartTurn();
  return true;
}

void Round::Show(CardId card) {
  shown_ = card;
  // Taking the card off keeps its suit and `dealtShown_`, which the bidding and Deal still need.
  if (card == kNoCard) return;
  shownSuit_ = SuitOf(card);
  dealtShown_ = card;
}

bool Round::MayDeclare(int seat) const {
  // A full hand shows that the seat has not yet played a card.
  return TableDriven() && phase_ == RoundPhase::Play && due_ == 0 && seat >= 0 &&
         seat < kSeatCount && hands_[seat].Count() == kHandSize;
}

bool Round::DeclareAll(int seat) {
  if (!MayDeclare(seat)) return false;
  declared_[seat].DeclareAll(FindProjects(hands_[seat], contract_.type, contract_.trump));
  if (observer_) observer_->ProjectsDeclared(seat, declared_[seat]);
  return true;
}

bool Round::Declare(int seat, ProjectType type) {
  if (!MayDeclare(seat) || declared_[seat].Registered(type)) return false;
  // The full search is run even for one type, so cards are shared out as in DeclareAll: a Sara
  // that lies inside a P_100 is not found.
  const Hand found =
      FindProjects(hands_[seat], contract_.type, contract_.trump)[static_cast<int>(type)];
  if (found.Empty()) return false;
  declared_[seat].cards[static_cast<int>(type)] = found;
  declared_[seat].Register(type);
  if (observer_) observer_->ProjectsDeclared(seat, declared_[seat]);
  return true;
}

// The decision is set directly instead of through StartTurn, so nothing is declared or played
// automatically here. Contract, points and played cards stay as they were.
void Round::SetPlay(const std::array<Hand, kSeatCount>& hands, int leader) {
  hands_ = hands;
  phase_ = RoundPhase::Play;
  due_ = 0;
  turnCounter_ = 0;
  trick_ = Trick();
  current_ = SeatWrap(leader);
  pending_ = Decision::Card;
}

Hand Round::LegalCards() const {
  if (phase_ != RoundPhase::Play) return {};
  return rules::LegalCards(hands_[current_], trick_, current_, contract_);
}

Hand Round::LegalCardsOf(int seat) const {
  return seat == current_ && pending_ == Decision::Card ? LegalCards() : Hand{};
}

SeatView Round::ViewOf(int seat) const {
  // Points are kept per seat and summed per team here.
  std::array<int, 2> taken{};
  for (int s = 0; s < kSeatCount; ++s) taken[TeamOf(s)] += points_[s];
  // Built in place, each field written once (the computer asks for a view at every turn).
  return SeatView{.seat = seat,
                  .dealer = dealer_,
                  .currentDraw = currentDraw_,
                  .decision = seat == current_ ? pending_ : Decision::None,
                  .hand = hands_[seat],
                  .legal = LegalCardsOf(seat),
                  .contract = contract_,
                  .shownCard = shown_,
                  .shownSuit = shownSuit_,
                  .trick = trick_,
                  .totals = totals_,
                  .played = played_,
                  .lacks = lacks_,
                  .declared = declared_,
                  .dealtShown = dealtShown_,
                  .shownTo = shownTo_,
                  .taken = taken};
}

bool Round::Apply(const Action& action) {
  // The second test is needed because a default Action has kind None and would otherwise match a
  // round that asks nothing.
  if (action.kind != pending_ || pending_ == Decision::None) return false;
  switch (pending_) {
    case Decision::Contract:
      return ApplyContract(action.bid);
    case Decision::Double:
      return ApplyDouble(action);
    case Decision::HokomType:
      return ApplyTrump(action.suit);
    case Decision::Card:
      // Playing does not test legality again: the table's computer may lead a trump under
      // a locked double, and the table lets it.
      if (!hands_[current_].Has(action.card)) return false;
      PlayCard(action.card);
      return true;
    case Decision::None:
      break;
  }
  return false;
}

void Round::StartTurn() {
  pending_ = Decision::None;
  if (phase_ == RoundPhase::Bidding) {
    if (InDoublingBranch(contract_, totals_)) {
      // Once the turn reaches the holder, nobody has answered the last bid or double, so the
      // bidding closes. The holder's partner is passed over, leaving the double decision to the
      // opponents.
      if (current_ == contract_.holder) return FinalDraw();
      if (contract_.HolderTeam(current_)) return EndTurn();
      pending_ = Decision::Double;
      return;
    }
    pending_ = Decision::Contract;
    return;
  }
  Hand& hand = hands_[current_];
  // A table's seats declare and play their last cards themselves.
  if (!TableDriven()) {
    // A full hand means the seat's first turn in play, so its projects are declared before it can
    // lose a card.
    if (hand.Count() == kHandSize) {
      declared_[current_].DeclareAll(FindProjects(hand, contract_.type, contract_.trump));
      if (observer_) observer_->ProjectsDeclared(current_, declared_[current_]);
    } else if (hand.Count() == 1) {
      // A single card leaves no choice. PlayCard leads back here for the next seat, so the last
      // trick plays itself out within one call.
      return PlayCard(hand.First());
    }
  }
  pending_ = Decision::Card;
}

bool Round::ApplyContract(GameType bid) {
  if (!MayBid(bid, current_, dealer_, currentDraw_, contract_)) return false;
  pending_ = Decision::None;
  if (observer_) observer_->Bid(current_, bid);
  if (NoTrump(bid)) {
    contract_.type = bid;
    contract_.holder = current_;
    // Without the doubling condition the bid ends the bidding; its turn is not ended.
    if (!SanDoubleOpen(contract_, totals_)) {
      FinalDraw();
      return true;
    }
  } else if (bid == GameType::Hokom) {
    // Must be read before the type is overwritten: it marks a Hokom bid from the second circuit on
    // while no contract stood.
    if (currentDraw_ >= 2 && contract_.type == GameType::Bas) contract_.thani = true;
    contract_.type = GameType::Hokom;
    // Until it is confirmed, a Hokom takes the shown card's suit as trump.
    if (!contract_.confirmed) contract_.trump = shownSuit_;
    // A Hokom bid by the seat that already holds the contract confirms it. A bid by another seat
    // takes the contract over and has to be confirmed in turn.
    if (contract_.holder == current_) {
      contract_.confirmed = true;
      if (contract_.thani && currentDraw_ == kHokomThaniDraw)
        pending_ = Decision::HokomType;
      else
        EndTurn();
      return true;
    }
    contract_.holder = current_;
    contract_.confirmed = false;
  }
  EndTurn();
  return true;
}

bool Round::ApplyDouble(const Action& action) {
  if (!action.doubles) {
    // An answer that does not double must be a pass, and it is refused before any state changes.
    if (action.bid != GameType::Bas) return false;
    pending_ = Decision::None;
    if (observer_) observer_->Bid(current_, GameType::Bas);
    EndTurn();
    return true;
  }
  pending_ = Decision::None;
  if (contract_.type == GameType::Hokom) {
    contract_.lock = action.lock;
    if (observer_) observer_->LockChosen(current_, action.lock);
  }
  if (observer_) observer_->Doubled(current_);
  ++contract_.doubleFactor;
  // The doubler becomes the holder, so under Hokom the next decision falls to the other team.
  // Under no-trump one double ends the bidding.
  contract_.holder = current_;
  if (NoTrump(contract_.type))
    FinalDraw();
  else
    EndTurn();
  return true;
}

bool Round::ApplyTrump(CardType suit) {
  // A trump named at this point must differ from the shown suit.
  if (suit == shownSuit_ || static_cast<int>(suit) < 0 || static_cast<int>(suit) >= kSuitCount)
    return false;
  pending_ = Decision::None;
  contract_.trump = suit;
  if (observer_) observer_->TrumpNamed(current_, suit);
  EndTurn();
  return true;
}

void Round::EndTurn() {
  // Once the factor is at its maximum no further double is possible, so the bidding ends in the
  // middle of the circuit.
  if (phase_ == RoundPhase::Bidding && contract_.doubleFactor >= kMaxDoubleFactor)
    return FinalDraw();
  if (++turnCounter_ < kSeatCount) {
    current_ = SeatWrap(current_ + 1);
    return StartTurn();
  }
  CircuitDone();
}

void Round::CircuitDone() {
  ++currentDraw_;
  turnCounter_ = 0;
  if (phase_ == RoundPhase::Bidding) {
    // The counter is already raised, so 2 means the first circuit has just ended and a second one
    // follows. After later circuits a settled no-trump goes to the final draw, and a contract
    // still at Bas throws the round in.
    if (currentDraw_ != 2) {
      if (NoTrump(contract_.type) && !SanDoubleOpen(contract_, totals_)) return FinalDraw();
      if (contract_.type == GameType::Bas) {
        phase_ = RoundPhase::ThrownIn;
        pending_ = Decision::None;
        if (observer_) observer_->ThrownIn();
        return;
      }
    }
    // `current_` is still the circuit's last seat, so the next one is the seat that opened it.
    current_ = SeatWrap(current_ + 1);
    return StartTurn();
  }
  // The last player of a trick having no cards means the round is over.
  if (hands_[current_].Empty()) return FinishRound();
  current_ = lastWinner_;
  trick_ = Trick();
  // The winner is one card short of a full hand just after the first trick, so the projects are
  // compared at that point.
  if (hands_[current_].Count() == kHandSize - 1)
    projects_ = CompareProjects(declared_, contract_.holder, dealer_);
  StartTurn();
}

void Round::FinalDraw() {
  pending_ = Decision::None;
  phase_ = RoundPhase::Play;
  if (TableDriven()) {
    // `pending_` stays None while the table deals. Deal calls BeginPlay after the last due card.
    due_ = kFinalBatch * kSeatCount;
    return;
  }
  DrawBatch(kFinalBatch);
  BeginPlay();
}

void Round::BeginPlay() {
  // The bidding can end in the middle of a circuit, so the count is reset for the first trick. The
  // seat after the dealer leads, whoever holds the contract.
  turnCounter_ = 0;
  current_ = SeatWrap(dealer_ + 1);
  StartTurn();
}

void Round::PlayCard(CardId card) {
  pending_ = Decision::None;
  Hand& hand = hands_[current_];
  // Reported before the card is removed, because its position in the hand is looked up now.
  if (observer_)
    observer_->Played(current_, HandPosition(hand, card, contract_.type, contract_.trump), card);
  // Must come before the card joins the trick: failing to follow the led suit shows that the seat
  // has none of it, while a leader shows nothing.
  if (!trick_.Empty() && SuitOf(card) != trick_.Led())
    lacks_[current_] = lacks_[current_] | Hand::Suit(trick_.Led());
  hand.Remove(card);
  played_.Add(card);
  trick_.Add(card, current_, contract_.type, contract_.trump);
  if (trick_.Full()) {
    // Saved here because CircuitDone replaces `trick_` for the next lead.
    lastTrick_ = trick_;
    lastWinner_ = trick_.Winner(contract_.type, contract_.trump);
    points_[lastWinner_] += trick_.Points(contract_.type, contract_.trump);
  }
  EndTurn();
}

void Round::FinishRound() {
  pending_ = Decision::None;
  phase_ = RoundPhase::Finished;
  // Added before the points are copied into the scoring input, so the score includes the bonus.
  points_[lastWinner_] += kLastTrickBonus;
  RoundInput in;
  in.contract = contract_.type;
  in.sheria = contract_.holder;
  in.doubleFactor = contract_.doubleFactor;
  in.seatPoints = points_;
  in.lastWinner = lastWinner_;
  in.sheriaProjects = projects_.sheriaTypes;
  in.otherProjects = projects_.otherTypes;
  score_ = ScoreRound(in);
}

}  // namespace rules
