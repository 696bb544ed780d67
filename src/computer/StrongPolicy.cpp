#include "computer/StrongPolicy.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

#include "rules/Scoring.h"

#include "computer/DealSampler.h"
#include "computer/DoubleDummy.h"
#include "computer/StandardPolicy.h"

namespace computer {
using namespace rules;

namespace {
// From this many cards in hand on the play is solved exactly; before, each card is asked
// whether it makes (or breaks) the contract, and by a margin, which is many times cheaper.
constexpr int kExactCards = 5;
// Points above (or below) the contract's need that count a round as made (failed) by a margin.
constexpr int kMargin = 30;
// The worth a bid or a double must have above passing.
constexpr double kBidMargin = 0;
// Standard errors either side of a sampled mean that count as its likely range, and the
// samples taken before the first look at it.
constexpr double kSpreadErrors = 2;
constexpr int kFirstLook = 8;
// The price of a round's variance, in bonts per squared bont.
constexpr double kRisk = 0.02;
// A bid weighs whole rounds and comes a few times a round: it may use more work than a card.
constexpr int kBidWork = 6;

using Clock = std::chrono::steady_clock;

// One solver per thread, kept between decisions: its table is large.
DoubleDummy& Solver() {
  thread_local DoubleDummy solver;
  return solver;
}

// The work left of one decision.
class Work {
 public:
  Work(const Budget& budget, DoubleDummy& dd, int times = 1)
      : budget_(budget), start_(Clock::now()) {
    dd.SetNodeLimit(dd.Nodes() + budget.nodes * times);
  }
  bool TimeUp() const {
    return std::chrono::duration<double>(Clock::now() - start_).count() > budget_.seconds;
  }

 private:
  const Budget& budget_;
  Clock::time_point start_;
};

int RoundPoints(GameType type, CardType trump) {
  int sum = kLastTrickBonus;
  for (int c = 0; c < kCardCount; ++c) sum += CardPoints(static_cast<CardId>(c), type, trump);
  return sum;
}

// The round's score when it ends with these card points by team.
RoundScore Scored(const Contract& c, const std::array<int, 2>& points,
                  const ProjectOutcome& projects) {
  RoundInput in;
  in.contract = c.type;
  in.sheria = c.holder;
  in.doubleFactor = c.doubleFactor;
  in.seatPoints = {points[0], points[1], 0, 0};  // seat 0 stands for team 0, seat 1 for team 1
  in.lastWinner = points[0] >= points[1] ? 0 : 1;
  in.sheriaProjects = projects.sheriaTypes;
  in.otherProjects = projects.otherTypes;
  return ScoreRound(in);
}

// `team`'s bonts less the other team's.
int Net(const Contract& c, const std::array<int, 2>& points, const ProjectOutcome& projects,
        int team) {
  const RoundScore s = Scored(c, points, projects);
  return s.score[team] - s.score[1 - team];
}

// The fewest card points the holder's team must end with to make the contract.
int MadeFrom(const Contract& c, const ProjectOutcome& projects) {
  const int total = RoundPoints(c.type, c.trump);
  const int team = TeamOf(c.holder);
  int low = 0, high = total + 1;  // made from `high` on; unknown below it down to `low`
  while (low < high) {
    const int mid = (low + high) / 2;
    std::array<int, 2> points{};
    points[team] = mid;
    points[1 - team] = total - mid;
    if (Scored(c, points, projects).made)
      high = mid;
    else
      low = mid + 1;
  }
  return high;
}

// The projects that count, seats that have not played yet declaring all their hand holds.
ProjectOutcome Projects(std::array<SeatProjects, kSeatCount> declared, const Hands& hands,
                        const Contract& c, int dealer) {
  for (int s = 0; s < kSeatCount; ++s)
    if (hands[s].Count() == kHandSize)
      declared[s].DeclareAll(FindProjects(hands[s], c.type, c.trump));
  return CompareProjects(declared, c.holder, dealer);
}

bool Matches(const Hands& hands, const std::array<int, kSeatCount>& held) {
  for (int s = 0; s < kSeatCount; ++s)
    if (hands[s].Count() != held[s]) return false;
  return true;
}

// The score of each legal card in one sampled deal, for the seat's team: solved exactly
// near the end; earlier, whether the card lets the holder's team reach the points that
// decide the round (making the contract, or else a Kappoot), scored as just reaching them
// or just missing them.
void ScoreCards(const SeatView& v, const Hands& hands, DoubleDummy& dd,
                std::array<long, kCardCount>& total) {
  const Contract& c = v.contract;
  const int team = TeamOf(v.seat);
  const int rest = RoundPoints(c.type, c.trump) - v.taken[0] - v.taken[1];
  const ProjectOutcome projects = Projects(v.declared, hands, c, v.dealer);
  const OpenDeal deal{hands, v.trick, v.seat, c};
  std::array<int, kCardCount> values{};
  int scoring = team;  // the team whose points `values` holds
  if (v.hand.Count() <= kExactCards) {
    dd.SolveEach(deal, team, values);
  } else {
    scoring = TeamOf(c.holder);
    const int need = MadeFrom(c, projects) - v.taken[scoring];
    const int target = need <= 0 ? rest : need > rest ? 1 : need;
    dd.ReachesEach(deal, scoring, target, values);
    bool all = true, none = true;
    for (CardId card : v.legal) (values[card] ? none : all) = false;
    // Every card does as well: they are told apart by a margin above or below.
    const int second = all ? std::min(rest, target + kMargin) : std::max(1, target - kMargin);
    std::array<int, kCardCount> further{};
    if ((all || none) && second != target) dd.ReachesEach(deal, scoring, second, further);
    for (CardId card : v.legal) {
      if (all)
        values[card] = further[card] ? second : target;
      else if (none)
        values[card] = further[card] ? target - 1 : second - 1;
      else
        values[card] = values[card] ? target : target - 1;
    }
  }
  if (dd.Aborted()) return;
  for (CardId card : v.legal) {
    std::array<int, 2> points = v.taken;
    points[scoring] += values[card];
    points[1 - scoring] += rest - values[card];
    total[card] += Net(c, points, projects, team);
  }
}

CardId BestCard(SeatView v, RandomStream& stream, const Budget& budget) {
  if (v.legal.Empty()) v.legal = LegalCards(v.hand, v.trick, v.seat, v.contract);
  if (v.legal.Count() <= 1) return v.legal.First();
  const auto held = CardsHeld(v);
  const DealSampler sampler = DealSampler::ForPlay(v);
  DoubleDummy& dd = Solver();
  const Work work(budget, dd);
  std::array<long, kCardCount> total{};
  int solved = 0;
  for (int i = 0; i < budget.samples && !work.TimeUp(); ++i) {
    const Hands hands = sampler.Draw(stream);
    if (!Matches(hands, held)) continue;
    ScoreCards(v, hands, dd, total);
    if (dd.Aborted()) break;
    ++solved;
  }
  if (solved == 0) return computer::ChooseCard(v, DominantSuit(v.hand));
  CardId best = v.legal.First();
  for (CardId card : v.legal)
    if (total[card] > total[best]) best = card;
  return best;
}

// A way the round may go on: the contract at the final draw and who takes the shown card.
struct Option {
  Contract contract;
  int shownTo = 0;
};

Option Taking(const SeatView& v, GameType type, CardType trump, int holder) {
  Option o;
  o.contract = v.contract;
  o.contract.type = type;
  o.contract.trump = trump;
  o.contract.holder = holder;
  o.contract.confirmed = type == GameType::Hokom;
  o.shownTo = type == GameType::Ashkal ? PartnerOf(holder) : holder;
  return o;
}

// The bonts the seat's team wins (less the other team's) over the sampled rounds of one way
// the round may go on.
struct Outlook {
  double sum = 0, squares = 0;
  int samples = 0;

  void Add(double worth) {
    sum += worth;
    squares += worth * worth;
    ++samples;
  }
  double Mean() const { return samples ? sum / samples : 0; }
  // The likely range of the mean, about two standard errors either side.
  double Spread() const {
    if (samples < 2) return 1e9;
    return kSpreadErrors * std::sqrt(Variance() / samples);
  }
  double Variance() const {
    if (samples < 2) return 0;
    const double mean = Mean();
    return std::max(0.0, (squares - samples * mean * mean) / (samples - 1));
  }
  // The mean less a price on the spread of the outcomes: a match is a race that passed deals
  // do not move, so a steady gain is worth more than a gamble of the same mean.
  double Worth() const { return Mean() - kRisk * Variance(); }
  // The likely range of the worth, by the mean's.
  double Low() const { return Worth() - Spread(); }
  double High() const { return Worth() + Spread(); }
};

// The card points the holder's team takes with best play on both sides, told to within a
// margin by a few null-window searches (an exact value costs many more): whether it makes the
// contract, then by one margin, by two, then every trick. A failed contract scores the same
// whatever it took; between two bounds the middle stands in.
int LikelyPoints(DoubleDummy& dd, const OpenDeal& deal, int holder, int need, int total) {
  if (need > total) return need - 1;
  // Every trick is one more step when the margins do not reach it first.
  const int once = std::min(need + kMargin, total), twice = std::min(need + 2 * kMargin, total);
  const int bounds[] = {need, once, twice, total};
  const int reached = dd.ReachesHowMany(deal, holder, {need, once, twice, total});
  if (reached == 0) return std::max(0, need - 1);
  if (reached == 4) return total;
  // Between the last bound reached and the first one missed.
  return (bounds[reached - 1] + bounds[reached]) / 2;
}

// The best choice is clear once no other choice, nor passing, can still be better.
bool Settled(const std::vector<Outlook>& outlooks, const std::vector<bool>& live, size_t choices,
             std::optional<double> pass) {
  size_t best = choices;
  for (size_t k = 0; k < choices; ++k)
    if (live[k] && (best == choices || outlooks[k].Worth() > outlooks[best].Worth())) best = k;
  if (best == choices) return true;
  for (size_t k = 0; k < outlooks.size(); ++k)
    if (k != best && (k >= choices || live[k]) && outlooks[k].High() > outlooks[best].Low())
      return false;
  // Against a known value of passing: clearly above it, or clearly below.
  return !pass || outlooks[best].Low() > *pass + kBidMargin ||
         outlooks[best].High() < *pass + kBidMargin;
}

// Each option over sampled final deals, whole rounds solved with every hand open. The first
// `choices` options are the computer's own; the rest (what passing leaves) go on beside
// them, and `pass` is the value of passing when it is known without sampling. Options that
// hand the shown card to the same seat are weighed on the same deals, so that they are told
// apart by their merits rather than by luck. A choice the samples show to be worse than
// another (or than passing) gets no more work, and the work stops once the best is clear.
std::vector<Outlook> Outlooks(const SeatView& v, const std::vector<Option>& options, size_t choices,
                              std::optional<double> pass, RandomStream& stream,
                              const Budget& budget) {
  constexpr int kBlock = 4;  // samples between two looks at the choices
  const int leader = SeatWrap(v.dealer + 1);
  const int team = TeamOf(v.seat);
  std::array<std::optional<DealSampler>, kSeatCount> samplers;
  for (const Option& o : options)
    if (!samplers[o.shownTo]) samplers[o.shownTo] = DealSampler::ForFinalDraw(v, o.shownTo);
  std::vector<Outlook> outlooks(options.size());
  std::vector<bool> live(options.size(), true);
  DoubleDummy& dd = Solver();
  const Work work(budget, dd, kBidWork);
  for (int i = 0; i < budget.samples * kBidWork && !work.TimeUp(); ++i) {
    if (i >= kFirstLook && i % kBlock == 0) {
      for (size_t k = 0; k < choices; ++k)
        for (size_t j = 0; j < outlooks.size() && live[k]; ++j)
          if (j != k && (j >= choices || live[j]) && outlooks[k].High() < outlooks[j].Low())
            live[k] = false;
      for (size_t k = 0; k < choices; ++k)
        if (live[k] && pass && outlooks[k].High() < *pass + kBidMargin) live[k] = false;
      if (Settled(outlooks, live, choices, pass)) break;
    }
    std::array<std::optional<Hands>, kSeatCount> deals;
    std::vector<double> worth(options.size(), 0);
    for (size_t k = 0; k < options.size() && !dd.Aborted(); ++k) {
      if (!live[k]) continue;
      const Option& o = options[k];
      if (!deals[o.shownTo]) deals[o.shownTo] = samplers[o.shownTo]->Draw(stream);
      const Hands& hands = *deals[o.shownTo];
      const Contract& c = o.contract;
      const int holder = TeamOf(c.holder);
      const ProjectOutcome projects = Projects({}, hands, c, v.dealer);
      const int points = LikelyPoints(dd, OpenDeal{hands, Trick(), leader, c}, holder,
                                      MadeFrom(c, projects), RoundPoints(c.type, c.trump));
      std::array<int, 2> split{};
      split[holder] = points;
      split[1 - holder] = RoundPoints(c.type, c.trump) - points;
      worth[k] = Net(c, split, projects, team);
    }
    if (dd.Aborted()) break;
    for (size_t k = 0; k < options.size(); ++k)
      if (live[k]) outlooks[k].Add(worth[k]);
  }
  return outlooks;
}

// The trumps a second-round Hokom may name.
std::vector<CardType> ThaniSuits(const SeatView& v) {
  std::vector<CardType> suits;
  for (int s = 0; s < kSuitCount; ++s)
    if (static_cast<CardType>(s) != v.shownSuit) suits.push_back(static_cast<CardType>(s));
  return suits;
}

// The second-round trumps worth weighing for a bid: a suit of which the hand holds at most one
// card never makes a contract worth taking (unless no suit is better).
std::vector<CardType> LikelyTrumps(const SeatView& v) {
  constexpr int kFewest = 2;
  std::vector<CardType> suits;
  for (CardType suit : ThaniSuits(v))
    if ((v.hand & Hand::Suit(suit)).Count() >= kFewest) suits.push_back(suit);
  return suits.empty() ? ThaniSuits(v) : suits;
}

// The choice among the first `choices` outlooks with the best worth.
size_t BestOf(const std::vector<Outlook>& outlooks, size_t choices) {
  size_t best = 0;
  for (size_t k = 1; k < choices; ++k)
    if (outlooks[k].Worth() > outlooks[best].Worth()) best = k;
  return best;
}

GameType BestBid(const SeatView& v, RandomStream& stream, const Budget& budget) {
  const Contract& c = v.contract;
  std::vector<Option> options;
  std::vector<GameType> bids;
  if (MayBid(GameType::Hokom, v.seat, v.dealer, v.currentDraw, c)) {
    const bool thani = c.holder == v.seat ? c.thani : v.currentDraw >= 2;
    for (CardType suit : thani ? LikelyTrumps(v) : std::vector<CardType>{v.shownSuit}) {
      options.push_back(Taking(v, GameType::Hokom, suit, v.seat));
      bids.push_back(GameType::Hokom);
    }
  }
  for (GameType bid : {GameType::San, GameType::Ashkal}) {
    if (!MayBid(bid, v.seat, v.dealer, v.currentDraw, c)) continue;
    options.push_back(Taking(v, bid, c.trump, v.seat));
    bids.push_back(bid);
  }
  if (bids.empty()) return GameType::Bas;
  const bool mayPass = MayBid(GameType::Bas, v.seat, v.dealer, v.currentDraw, c);
  // Passing leaves the contract standing, or no contract at all: mostly a new deal, which
  // is worth nothing to either team.
  const bool standing = mayPass && c.holder >= 0;
  if (standing) options.push_back(Taking(v, c.type, c.trump, c.holder));
  std::optional<double> pass;
  if (mayPass && !standing) pass = 0;
  const std::vector<Outlook> outlooks = Outlooks(v, options, bids.size(), pass, stream, budget);
  const size_t best = BestOf(outlooks, bids.size());
  if (!mayPass) return bids[best];
  const double passing = standing ? outlooks.back().Worth() : *pass;
  return outlooks[best].Worth() > passing + kBidMargin ? bids[best] : GameType::Bas;
}

Action BestDouble(const SeatView& v, RandomStream& stream, const Budget& budget) {
  const Contract& c = v.contract;
  std::vector<Option> options;
  const bool hokom = c.type == GameType::Hokom;
  for (auto lock : {HokomOpenLockedState::Open, HokomOpenLockedState::Locked}) {
    if (!hokom && lock == HokomOpenLockedState::Locked) break;
    Option doubled = Taking(v, c.type, c.trump, v.seat);
    doubled.contract.doubleFactor = c.doubleFactor + 1;
    doubled.contract.lock = hokom ? lock : c.lock;
    options.push_back(doubled);
  }
  const size_t doubles = options.size();
  options.push_back(Taking(v, c.type, c.trump, c.holder));  // no double
  const std::vector<Outlook> outlooks = Outlooks(v, options, doubles, std::nullopt, stream, budget);
  const size_t best = BestOf(outlooks, doubles);
  if (outlooks[best].Worth() <= outlooks.back().Worth() + kBidMargin)
    return Action::Pass(Decision::Double);
  return Action::Double(options[best].contract.lock);
}

CardType BestTrump(const SeatView& v, RandomStream& stream, const Budget& budget) {
  const std::vector<CardType> suits = ThaniSuits(v);
  std::vector<Option> options;
  for (CardType suit : suits) options.push_back(Taking(v, GameType::Hokom, suit, v.seat));
  const std::vector<Outlook> outlooks =
      Outlooks(v, options, options.size(), std::nullopt, stream, budget);
  return suits[BestOf(outlooks, options.size())];
}
}  // namespace

Budget ThinkBudget(double think) {
  Budget b;
  b.samples = std::max(1, static_cast<int>(std::lround(b.samples * think)));
  b.nodes = static_cast<uint64_t>(std::max(1.0, static_cast<double>(b.nodes) * think));
  return b;
}

Action DecideStrong(const SeatView& v, RandomStream& stream, const Budget& budget) {
  switch (v.decision) {
    case Decision::Contract:
      return Action::Bid(BestBid(v, stream, budget));
    case Decision::Double:
      return BestDouble(v, stream, budget);
    case Decision::HokomType:
      return Action::Trump(BestTrump(v, stream, budget));
    case Decision::Card:
      return Action::Play(BestCard(v, stream, budget));
    case Decision::None:
      break;
  }
  return {};
}

}  // namespace computer
