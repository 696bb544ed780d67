// The transcript of one match as this device applies it: one JSON line per room
// message (in the order their handlers start), a line per scored round and one
// for the end of the match. Lines go to a sink; the transcript never blocks play.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/transcript/TranscriptTable.h"
#include "platform/room/RoomService.h"

namespace engine {
class Runtime;
}

struct ScoredRound {
  int round = 0;  // counts scored rounds from 1
  TranscriptRound facts;
  int sheriaScore = 0;  // bonts of the contract team after contract check, doubling and Kappoot
  int otherScore = 0;
  bool kappoot = false;  // a team took no trick points (the last trick's 10 aside)
};

class MatchTranscript {
 public:
  using Sink = std::function<void(std::string_view line)>;

  // Starts recording now: `t` counts virtual seconds from this moment. Without a
  // sink no line is built; rounds, deals thrown in and the match end are still followed.
  MatchTranscript(room::RoomService& service, const TranscriptTable& table,
                  engine::Runtime& runtime, Sink sink);
  ~MatchTranscript();
  MatchTranscript(const MatchTranscript&) = delete;
  MatchTranscript& operator=(const MatchTranscript&) = delete;

  // Raised after each scored round's line is written.
  std::function<void(const ScoredRound&)> OnRound;

  // The line of one message at `t` seconds (no time without one), naming `card` when given.
  static void FormatMessage(const room::RoomMessage& message, std::optional<double> t,
                            const std::optional<TranscriptCard>& card, std::string& line);
  // The line of a scored round, and of the match's end.
  static void FormatRound(const ScoredRound& scored, std::string& line);
  static void FormatMatch(int rounds, const std::array<int, 2>& totals, std::string& line);

  bool MatchFinished() const { return matchWritten_; }
  int Rounds() const { return rounds_; }
  int ThrownIn() const { return thrownIn_; }  // deals thrown in and dealt again

 private:
  struct Pending {
    const room::RoomMessage* message;
    std::string line;
    bool applied;
  };
  // Out of line, so that the listeners' tests in front of them stay a few instructions.
  [[gnu::noinline]] void Applying(const room::RoomMessage& message);
  [[gnu::noinline]] void Applied(const room::RoomMessage& message);
  // Nothing open, nothing to write: a message outside the match controller's changes nothing.
  bool Settled() const;
  void WriteRound();
  void WriteMatch();
  void Flush();
  // The next entry of pending_, its line emptied but its storage kept.
  Pending& NextPending();
  std::optional<TranscriptCard> MovedCard(const room::RoomMessage& message) const;

  room::RoomService& service_;
  const TranscriptTable& table_;
  engine::Runtime& runtime_;
  Sink sink_;
  double start_;
  int applyingToken_ = 0;
  int appliedToken_ = 0;
  // Lines of messages whose handlers are still running, nested in start order.
  std::vector<Pending> pending_;  // the first pendingCount_ are in use; the rest keep storage
  size_t pendingCount_ = 0;
  std::vector<int> open_;  // positions in pending_ of the handlers still running
  int frameToken_ = 0;
  int rounds_ = 0;
  int thrownIn_ = 0;
  std::array<int, 2> totals_{};
  int roundDealer_ = 0;
  bool gameFinished_ = false;
  bool matchWritten_ = false;
};
