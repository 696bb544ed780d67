/*
 * Turns the room's messages into transcript lines in two steps. Applying formats a line before the
 * message's handler runs and puts it on the open_ stack; Applied marks it once the handler is
 * done, and Flush sends the marked lines when no handler is open. A message whose handler never
 * completes thus leaves no line. The match controller's own messages also drive the round count,
 * the totals and the final match line, which are followed even without a sink.
 */
#include "match/transcript/MatchTranscript.h"

#include <algorithm>
#include <string_view>

#include "match/transcript/TranscriptJson.h"
#include "platform/engine/Runtime.h"

// Names compare by length first: most messages are none of the few looked for.
using namespace std::string_view_literals;

namespace {

// Fixed view ids of the match scene's networked objects.
constexpr int kGameManagerView = 1;
// Seat n has view 10 + n, so views 10 to 13 are seats 0 to 3.
constexpr int kFirstSeatView = 10;
constexpr int kSeatCount = 4;
constexpr int kMiniMenuView = 20;
constexpr int kSoundManagerView = 21;
constexpr int kLastTrickPoints = 10;
// The match controller's messages that end a round, throw a deal in and end the match.
constexpr std::string_view kRoundEnd = "RPC_FinishRound";
constexpr std::string_view kThrownIn = "RPC_RestartDrawingCards";
constexpr std::string_view kGameFinished = "RPC_SetGameFinished";

const char* const kSeatViews[kSeatCount] = {"Player0", "Player1", "Player2", "Player3"};
const char* const kRankNames[kDeckRankCount] = {"Ace", "King", "Queen", "Jack",
                                                "10",  "9",    "8",     "7"};

// The view names of the scene's networked objects; nullptr for others.
const char* KnownViewName(int viewId) {
  if (viewId == kGameManagerView) return "GameManager";
  if (viewId >= kFirstSeatView && viewId < kFirstSeatView + kSeatCount)
    return kSeatViews[viewId - kFirstSeatView];
  if (viewId == kMiniMenuView) return "MiniMenu";
  if (viewId == kSoundManagerView) return "SoundManager";
  return nullptr;
}

std::string CardName(const TranscriptCard& card) {
  const int rank = static_cast<int>(card.rank);
  std::string name = Name(card.suit);
  name += ' ';
  // A rank outside the deck's names falls back to the enum's name instead of reading past the
  // array.
  name += rank >= 0 && rank < kDeckRankCount ? kRankNames[rank] : Name(card.rank);
  return name;
}

// Returns false and leaves `out` untouched when there are no arguments or the first is not an int.
bool FirstIntArg(const room::RoomMessage& message, int& out) {
  if (message.args.empty()) return false;
  const int* value = std::get_if<int>(&message.args.front());
  if (!value) return false;
  out = *value;
  return true;
}

void WriteArg(TranscriptJson& json, const room::Arg& arg) {
  std::visit(
      [&json](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // The tests are for exact types; what is not int, float or bool is written as text, so a
        // new kind of argument needs its own branch unless it converts to a string view.
        if constexpr (std::is_same_v<T, int>)
          json.Int(v);
        else if constexpr (std::is_same_v<T, float>)
          json.Float(v);
        else if constexpr (std::is_same_v<T, bool>)
          json.Bool(v);
        else
          json.String(v);
      },
      arg);
}

void WriteProjects(TranscriptJson& json, const std::vector<ProjectType>& projects) {
  json.BeginArray();
  for (ProjectType p : projects) json.String(Name(p));
  json.EndArray();
}

bool IsRoundEnd(const room::RoomMessage& m) {
  return m.viewId == kGameManagerView && m.name == kRoundEnd;
}

// The match controller's messages Applied acts on; without a sink the others change nothing.
bool IsFollowed(const room::RoomMessage& m) {
  return IsRoundEnd(m) ||
         (m.viewId == kGameManagerView && (m.name == kThrownIn || m.name == kGameFinished));
}

// Seats 0 and 2 form team 0, seats 1 and 3 team 1. The seat must not be negative: -1 % 2 is -1,
// which is no array index.
int TeamOf(int seat) {
  return seat % 2;
}

}  // namespace

MatchTranscript::MatchTranscript(room::RoomService& service, const TranscriptTable& table,
                                 engine::Runtime& runtime, Sink sink)
    : service_(service),
      table_(table),
      runtime_(runtime),
      sink_(std::move(sink)),
      start_(runtime.Time()) {
  // Without a sink only the few messages that end a round, throw a deal in or end the match
  // change anything (no line is ever pending): the others are not even raised here.
  auto applying = [this](const room::RoomMessage& m) {
    // The subscription without a sink selects by name alone, so the view is still checked here.
    if (sink_ || IsRoundEnd(m)) Applying(m);
  };
  auto applied = [this](const room::RoomMessage& m) {
    // While a line is pending every message has to come through, since it may be the one that
    // closes an open entry.
    if (!Settled() || IsFollowed(m)) Applied(m);
  };
  if (sink_) {
    applyingToken_ = service_.OnMessageApplying.Subscribe(applying);
    appliedToken_ = service_.OnMessageApplied.Subscribe(applied);
  } else {
    applyingToken_ = service_.OnMessageApplying.Subscribe({std::string(kRoundEnd)}, applying);
    appliedToken_ = service_.OnMessageApplied.Subscribe(
        {std::string(kRoundEnd), std::string(kThrownIn), std::string(kGameFinished)}, applied);
  }
  // Outside any handler nothing is open any more: what is still open was refused.
  frameToken_ = runtime_.OnBeginFrame.Subscribe([this] {
    if (!open_.empty()) {
      // Entries dropped from the stack stay unapplied, so Flush skips their lines and sends the
      // finished ones that were waiting behind them.
      open_.clear();
      Flush();
    }
  });
}

// The listeners capture `this`, so they go first. The last Flush may still call the sink, which
// must therefore outlive the transcript.
MatchTranscript::~MatchTranscript() {
  service_.OnMessageApplying.Unsubscribe(applyingToken_);
  service_.OnMessageApplied.Unsubscribe(appliedToken_);
  runtime_.OnBeginFrame.Unsubscribe(frameToken_);
  open_.clear();
  Flush();
}

// Has to run before the message's handler: the position refers to the deck or hand as it is before
// the card leaves it.
std::optional<TranscriptCard> MatchTranscript::MovedCard(const room::RoomMessage& message) const {
  int position = 0;
  if (!FirstIntArg(message, position)) return std::nullopt;
  if (message.viewId == kGameManagerView) {
    if (message.name == "GiveCard"sv) return table_.DeckCard(position);
    if (message.name == "RPC_SetShownCard"sv && position >= 0) return table_.DeckCard(position);
    return std::nullopt;
  }
  const int seat = message.viewId - kFirstSeatView;
  if (seat >= 0 && seat < kSeatCount && message.name == "RPC_PlayCard"sv)
    return table_.HandCard(seat, position);
  return std::nullopt;
}

// Appends to `line`, so the caller passes it empty. Time and card are left out when not given, not
// written as null, and an unknown view 7 becomes "View7".
void MatchTranscript::FormatMessage(const room::RoomMessage& message, std::optional<double> t,
                                    const std::optional<TranscriptCard>& card, std::string& line) {
  TranscriptJson json(line);
  if (t) json.Key("t").Seconds(*t);
  json.Key("kind").String("rpc");
  if (const char* view = KnownViewName(message.viewId))
    json.Key("view").String(view);
  else
    json.Key("view").String("View" + std::to_string(message.viewId));
  json.Key("name").String(message.name);
  json.Key("target").String(room::TargetName(message.target));
  json.Key("sender").Int(message.sender);
  json.Key("args").BeginArray();
  for (const room::Arg& arg : message.args) WriteArg(json, arg);
  json.EndArray();
  if (card) json.Key("card").String(CardName(*card));
  json.End();
}

void MatchTranscript::Applying(const room::RoomMessage& message) {
  // Kept for WriteRound, which runs after the handler, when the deal may already have passed on.
  if (IsRoundEnd(message)) roundDealer_ = table_.Dealer();
  if (!sink_) return;
  // Stored before NextPending raises the count, so it is the new entry's own position. A position
  // stays valid when pending_ grows, where a pointer would not.
  open_.push_back(static_cast<int>(pendingCount_));
  Pending& entry = NextPending();
  // The address identifies the message: Applied finds the entry by comparing it, so both events
  // must pass the same object.
  entry.message = &message;
  FormatMessage(message, runtime_.Time() - start_, MovedCard(message), entry.line);
}

// Reuses old entries before growing: with a count of 2 and three stored, the third is reset and
// handed out. The reference holds only until the next call, which may move the vector's storage.
MatchTranscript::Pending& MatchTranscript::NextPending() {
  if (pendingCount_ == pending_.size()) pending_.push_back({});
  Pending& entry = pending_[pendingCount_++];
  entry.message = nullptr;
  entry.applied = false;
  entry.line.clear();
  return entry;
}

// The last condition keeps messages coming after the match has finished until its closing line is
// written.
bool MatchTranscript::Settled() const {
  return open_.empty() && pendingCount_ == 0 && (!gameFinished_ || matchWritten_);
}

// With A, B and C open and B applied, C is popped unmarked, B is popped and marked, and A stays
// open, so nothing is sent yet. A message that has no entry empties the whole stack.
void MatchTranscript::Applied(const room::RoomMessage& message) {
  // Handlers nest; an open entry above this message's own was refused.
  while (!open_.empty()) {
    Pending& top = pending_[open_.back()];
    open_.pop_back();
    if (top.message == &message) {
      top.applied = true;
      break;
    }
  }
  // Runs after the message's own entry was added, so a round's line follows the line of the
  // message that ended it.
  if (message.viewId == kGameManagerView) {
    if (message.name == kRoundEnd)
      WriteRound();
    else if (message.name == kThrownIn)
      ++thrownIn_;
    else if (message.name == kGameFinished)
      gameFinished_ = true;
  }
  // Inner handlers finish before outer ones; waiting for the outermost keeps the lines in the
  // order the handlers started.
  if (open_.empty()) Flush();
}

void MatchTranscript::WriteRound() {
  ScoredRound scored;
  scored.round = ++rounds_;
  scored.facts = table_.Round();
  scored.facts.dealer = roundDealer_;
  const TranscriptRound& r = scored.facts;
  // With no contract seat, team 0 takes the sheria side of the scores.
  const int sheriaTeam = r.sheria >= 0 ? TeamOf(r.sheria) : 0;
  // Totals are cumulative, so a round's score is the difference. From 30 and 12 to 46 and 22 with
  // seat 1 holding the contract, sheria gets 10 and the other team 16. totals_ may be replaced
  // only after both differences are taken.
  scored.sheriaScore = r.totals[sheriaTeam] - totals_[sheriaTeam];
  scored.otherScore = r.totals[1 - sheriaTeam] - totals_[1 - sheriaTeam];
  totals_ = r.totals;
  for (int team = 0; team < 2; ++team) {
    // Partners sit two seats apart. A team with 10 points that won the last trick comes down to 0
    // and sets kappoot.
    int points = r.points[team] + r.points[team + 2];
    if (r.lastWinner >= 0 && TeamOf(r.lastWinner) == team) points -= kLastTrickPoints;
    if (points == 0) scored.kappoot = true;
  }
  // Called with or without a sink, and before the round's line is queued.
  if (OnRound) OnRound(scored);
  if (!sink_) return;

  Pending& entry = NextPending();
  // No handler stands behind this entry, so it is marked at once; otherwise Flush would drop it.
  entry.applied = true;
  FormatRound(scored, entry.line);
}

void MatchTranscript::FormatRound(const ScoredRound& scored, std::string& line) {
  const TranscriptRound& r = scored.facts;
  TranscriptJson json(line);
  json.Key("kind").String("round");
  json.Key("round").Int(scored.round);
  json.Key("dealer").Int(r.dealer);
  json.Key("contract").String(Name(r.contract));
  if (r.contract == GameType::Hokom) json.Key("trump").String(Name(r.trump));
  json.Key("sheria").Int(r.sheria);
  json.Key("double").Int(r.doubleFactor);
  json.Key("locked").Bool(r.locked);
  json.Key("projects").BeginObject();
  json.Key("sheria");
  WriteProjects(json, r.sheriaProjects);
  json.Key("other");
  WriteProjects(json, r.otherProjects);
  json.EndObject();
  json.Key("points").BeginArray();
  for (int p : r.points) json.Int(p);
  json.EndArray();
  json.Key("score").BeginObject();
  json.Key("sheria").Int(scored.sheriaScore);
  json.Key("other").Int(scored.otherScore);
  json.EndObject();
  json.Key("totals").BeginArray().Int(r.totals[0]).Int(r.totals[1]).EndArray();
  json.End();
}

void MatchTranscript::WriteMatch() {
  // Set even without a sink, because MatchFinished reports it and Flush uses it to end the match
  // only once.
  matchWritten_ = true;
  if (!sink_) return;
  std::string line;
  FormatMatch(rounds_, totals_, line);
  sink_(line);
}

// The winner is a team index, 0 or 1, and null when the totals are equal.
void MatchTranscript::FormatMatch(int rounds, const std::array<int, 2>& totals, std::string& line) {
  TranscriptJson json(line);
  json.Key("kind").String("match");
  json.Key("rounds").Int(rounds);
  json.Key("totals").BeginArray().Int(totals[0]).Int(totals[1]).EndArray();
  json.Key("winner");
  if (totals[0] == totals[1])
    json.Null();
  else
    json.Int(totals[0] > totals[1] ? 0 : 1);
  json.End();
}

// Without a sink nothing is ever pending, so the empty function is not called. Resetting the count
// instead of clearing the vector keeps the strings' storage, and the match line goes last, behind
// all pending lines.
void MatchTranscript::Flush() {
  for (size_t i = 0; i < pendingCount_; ++i)
    if (pending_[i].applied) sink_(pending_[i].line);
  pendingCount_ = 0;
  if (gameFinished_ && !matchWritten_) WriteMatch();
}
