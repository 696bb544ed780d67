/*
 * Plays a match by looping over rounds until the match says it is over. In each round the computer
 * is asked for one action at a time, and the round applies it and reports what happened to an
 * observer that writes transcript lines. The deck, the deal stream and one random stream per seat
 * live as long as the match, so each round depends on those before it, and a change in the order
 * of draws changes everything that follows.
 */
#include "tools/sim/FastMatch.h"

#include "tools/sim/TranscriptFile.h"

#include <cstdio>
#include <memory>

#include "match/transcript/MatchTranscript.h"
#include "rules/Match.h"
#include "rules/Round.h"

namespace {

constexpr int kGameManagerView = 1;
// Messages that belong to a seat go out under this number plus the seat, so seat 3 writes as view
// 13. The transcripts are compared with the table's line for line, so these ids have to agree with
// it.
constexpr int kFirstSeatView = 10;
constexpr int kOfflineActor = 1;
constexpr int kMaxDecisionsPerRound = 256;  // a round that asks more has gone wrong

TranscriptCard CardOf(rules::CardId card) {
  return {rules::SuitOf(card), rules::RankOf(card)};
}

// The table's room messages that carry the match's content, in the table's line format
// without the time: the fast simulator has no clock.
class TranscriptWriter final : public rules::RoundObserver {
 public:
  // The file is borrowed: the caller keeps it open for as long as the writer is in use and closes
  // it afterwards.
  explicit TranscriptWriter(FILE* file) : file_(file) {}

  void Dealt(int position, int seat, rules::CardId card) override {
    Write(kGameManagerView, "GiveCard", room::RpcTarget::All, {position, seat}, card);
  }
  void Shown(int position, rules::CardId card) override {
    Write(kGameManagerView, "RPC_SetShownCard", room::RpcTarget::All, {position}, card);
  }
  // The seat is dropped, as the message carries only the bid. Doubles, projects and played cards
  // show their seat through the view id instead.
  void Bid(int, rules::GameType bid) override {
    Write(kGameManagerView, "RPC_OnSelectGameType", room::RpcTarget::AllViaServer,
          {static_cast<int>(bid)});
  }
  void LockChosen(int, rules::HokomOpenLockedState lock) override {
    Write(kGameManagerView, "RPC_SetHokomOpenLockedState", room::RpcTarget::AllViaServer,
          {static_cast<int>(lock)});
  }
  void Doubled(int seat) override {
    Write(kFirstSeatView + seat, "RPC_OnDoubleSelected", room::RpcTarget::AllViaServer, {});
  }
  void TrumpNamed(int, rules::CardType suit) override {
    Write(kGameManagerView, "RPC_SetHokomThaniType", room::RpcTarget::AllViaServer,
          {static_cast<int>(suit)});
  }
  // Only the fact of declaring is written here; the project types appear later in the round line.
  void ProjectsDeclared(int seat, const rules::SeatProjects&) override {
    Write(kFirstSeatView + seat, "RPC_SelectProjects", room::RpcTarget::All, {});
  }
  void Played(int seat, int position, rules::CardId card) override {
    Write(kFirstSeatView + seat, "RPC_PlayCard", room::RpcTarget::AllViaServer, {position}, card);
  }
  void ThrownIn() override {
    Write(kGameManagerView, "RPC_RestartDrawingCards", room::RpcTarget::All, {});
  }
  void Line(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
  }

 private:
  void Write(int view, const char* name, room::RpcTarget target, room::Args args,
             rules::CardId card = rules::kNoCard) {
    // The message and the line buffer are reused from call to call, so every field set here must
    // be set each time or the previous message would show through.
    message_.viewId = view;
    message_.name = name;
    message_.target = target;
    message_.args = std::move(args);
    message_.sender = kOfflineActor;
    std::optional<TranscriptCard> named;
    // Messages without a card leave this empty; kNoCard must not reach CardOf, which would take a
    // suit and rank from it.
    if (card != rules::kNoCard) named = CardOf(card);
    line_.clear();
    MatchTranscript::FormatMessage(message_, std::nullopt, named, line_);
    Line(line_);
  }

  FILE* file_;
  room::RoomMessage message_;
  std::string line_;
};

// Bit t of the mask stands for the project type with value t, so a mask of 2 yields just type 1.
// The types come out in ascending order, each at most once.
std::vector<ProjectType> TypesOf(rules::ProjectTypes types) {
  std::vector<ProjectType> out;
  for (int t = 0; t < rules::kProjectTypeCount; ++t)
    if (types & (1u << t)) out.push_back(static_cast<ProjectType>(t));
  return out;
}

// Call it after the round has been added to the match, because the totals it copies are meant to
// include this round.
ScoredRound Scored(const rules::Round& round, const rules::Match& match, int number) {
  const rules::Contract& c = round.GetContract();
  const rules::RoundScore& s = round.Score();
  ScoredRound scored;
  scored.round = number;
  TranscriptRound& r = scored.facts;
  r.dealer = round.Dealer();
  r.contract = c.type;
  r.trump = c.trump;
  r.sheria = c.holder;
  r.doubleFactor = c.doubleFactor;
  r.locked = c.lock == rules::HokomOpenLockedState::Locked;
  r.sheriaProjects = TypesOf(round.Projects().sheriaTypes);
  r.otherProjects = TypesOf(round.Projects().otherTypes);
  r.points = round.SeatPoints();
  r.totals = match.Totals();
  r.lastWinner = round.LastWinner();
  scored.sheriaScore = s.score[s.sheriaTeam];
  scored.otherScore = s.score[1 - s.sheriaTeam];
  // True when either team ended the round with no baits at all.
  scored.kappoot = s.baits[0] == 0 || s.baits[1] == 0;
  return scored;
}

}  // namespace

MatchResult PlayFastMatch(uint64_t seed, const FastSettings& settings) {
  MatchResult result;
  result.seed = seed;
  TranscriptFile file;
  if (!OpenTranscript(settings.transcriptDir, seed, file, result)) return result;
  std::unique_ptr<TranscriptWriter> writer;
  // Without a transcript file the writer stays null, and the round is then given a null observer.
  if (file) writer = std::make_unique<TranscriptWriter>(file.get());

  // Dealing and each seat draw from streams of their own, all derived from the match seed. A
  // computer that draws more numbers for a decision therefore doesn't shift the cards dealt or the
  // draws of the other seats.
  rules::SeededStream deal(rules::StreamSeed(seed, rules::kDealStream));
  std::array<rules::SeededStream, rules::kSeatCount> computers;
  for (int seat = 0; seat < rules::kSeatCount; ++seat)
    computers[seat].Seed(rules::StreamSeed(seed, rules::kComputerStream + seat));

  rules::Match match;
  rules::Deck deck = rules::Deck::Full();
  std::string line;
  while (!match.Over()) {
    rules::Round round(match.Dealer(), match.Totals(), deck, deal, writer.get());
    round.DealFirst();
    int decisions = 0;
    while (round.Pending() != rules::Decision::None) {
      const int seat = round.CurrentSeat();
      // Worked out afresh for each decision from the partner's actual hand, and passed beside the
      // seat's own view.
      const auto partnerSuit = rules::DominantSuit(round.HandOf(rules::PartnerOf(seat)));
      const rules::Action action = computer::DecideAt(
          settings.levels[seat], round.ViewOf(seat), computers[seat], partnerSuit, settings.budget);
      // Stops the match on a refused action or on the 257th accepted one in a round; otherwise a
      // round that never reaches None would loop forever. The transcript then ends without a match
      // line.
      if (!round.Apply(action) || ++decisions > kMaxDecisionsPerRound) {
        result.failed = true;
        result.failure =
            "the computer's decision was refused in round " + std::to_string(match.Rounds() + 1);
        return result;
      }
    }
    // The deck is refilled and the deal passed on before the thrown-in check, so both also happen
    // for a round that is thrown in. Such a round adds no score and no number: after four scored
    // rounds, the next one scored is still round 5.
    deck.Refill();
    match.NextDealer();
    if (round.Phase() == rules::RoundPhase::ThrownIn) {
      ++result.thrownIn;
      continue;
    }
    // Has to come before Scored, which reads the new totals and takes the round count as this
    // round's number, so the first scored round is number 1.
    match.AddRound(round.Score().score);
    const ScoredRound scored = Scored(round, match, match.Rounds());
    CountRound(result, scored);
    if (writer) {
      line.clear();
      MatchTranscript::FormatRound(scored, line);
      writer->Line(line);
    }
  }
  if (writer) {
    line.clear();
    MatchTranscript::FormatMatch(match.Rounds(), match.Totals(), line);
    writer->Line(line);
  }
  return result;
}
