// A headless offline table in virtual time for tests: seeds the random
// generator, builds the match scene, runs it to a point and drives the
// person's seat (seat 0) or leaves it to the countdown's auto-play.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "match/GameManager.h"
#include "platform/engine/Runtime.h"
#include "platform/room/RoomMessage.h"

class Card;
class Player;

namespace test_support {

class MatchTable {
 public:
  struct Options {
    uint64_t seed = 1;
    bool captureLog = true;
    // Game time given to one round before a run gives up.
    double roundLimitSeconds = 600;
  };

  MatchTable();
  explicit MatchTable(Options options);
  ~MatchTable();
  MatchTable(const MatchTable&) = delete;
  MatchTable& operator=(const MatchTable&) = delete;

  engine::Runtime& Runtime() { return runtime_; }
  GameManager& Game() const;
  Player& Seat(int index) const;
  Player& Person() const { return Seat(0); }

  // How often a room message of this name was applied on the table so far.
  int Applied(const std::string& messageName) const;
  // Called for every applied message (after its handler ran).
  std::function<void(const room::RoomMessage&)> OnMessage;

  // Runs until `done` holds; false when the game-time limit passed first.
  bool RunUntil(const std::function<bool()>& done, double limitSeconds = 600);
  bool RunFor(double seconds);
  // Road marks.
  bool RunToPersonTurn(GamePhase phase, double limitSeconds = 600);
  bool RunToFirstTrickClosed();
  bool RunToRoundScored();
  bool RunToMatchFinished(double limitSeconds = 60000);

  // The person's input: a tap on a card of the own hand (twice plays it).
  void TapCard(Card& card);
  void PlayCard(Card& card);
  // Table set-up for rule tests (no time is run): a card taken out of the deck,
  // a seat's hand, a card put into the open trick for a seat.
  Card& TakeCard(CardType type, CardValue value);
  // Short names: suit B, C, S or D and rank A K Q J T 9 8 7 ("DJ" is the Denari Jack);
  // several separated by spaces.
  Card& Take(const std::string& code);
  std::vector<Card*> TakeAll(const std::string& codes);
  void SetHand(int seat, const std::vector<Card*>& cards);
  void PutInTrick(int seat, Card& card);

  // Seats 1..3 decide nothing by themselves (their countdown still runs): the
  // test bids for them. Seat 0 stays the person's.
  void ScriptComputerSeats();
  // Runs until `seat`'s turn has started on this device and waits for a decision.
  bool RunToTurnOf(int seat, double limitSeconds = 60);
  // The seat whose turn it is bids (a pass is Bas).
  void Bid(GameType type);

  // The last `count` log lines, one a line, for failure messages.
  static std::string LogTail(int count = 40);

  // Presses a button of the open menus by object name ("Hokom_Button", "Spade", ...).
  bool PressButton(const std::string& objectName);

 private:
  // Gives the table an in-memory preference store for its whole life, runtime included.
  struct PrefsScope {
    PrefsScope();
    ~PrefsScope();
  };
  PrefsScope prefs_;
  Options options_;
  engine::Runtime runtime_;
  std::map<std::string, int> applied_;
  int messageToken_ = 0;
};

}  // namespace test_support
