/*
 * Builds the match scene in a runtime that advances in fixed frames when a test runs it, with the
 * room service in offline mode. Tests step it until a condition holds, rearrange cards directly,
 * or act through taps, bids and buttons. Applied room messages are counted by name, and the round
 * marks wait for those counts to rise. The preference store, random generator, log, room service
 * and game manager are reached through process-wide access, so two tables alive at once would
 * disturb each other.
 */
#include "tests/support/MatchTable.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <variant>

#include "match/Bait.h"
#include "match/Card.h"
#include "match/Deck.h"
#include "match/MatchScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/room/RoomService.h"
#include "platform/ui/Button.h"
#include "players/Player.h"

namespace test_support {

namespace {
// The table's preferences live in memory, so tests never touch the device's files.
class MemoryPreferenceStore : public prefs::PreferenceStore {
 public:
  void SetInt(const std::string& key, int value) override { values_[key] = value; }
  void SetFloat(const std::string& key, float value) override { values_[key] = value; }
  void SetString(const std::string& key, const std::string& value) override {
    values_[key] = value;
  }
  int GetInt(const std::string& key, int defaultValue) const override {
    return Get(key, defaultValue);
  }
  float GetFloat(const std::string& key, float defaultValue) const override {
    return Get(key, defaultValue);
  }
  std::string GetString(const std::string& key, const std::string& defaultValue) const override {
    return Get(key, defaultValue);
  }
  bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void DeleteAll() override { values_.clear(); }

 private:
  // A value stored under another type counts as absent: after SetInt("k", 3), GetFloat("k", 0.5f)
  // returns 0.5, although HasKey is true.
  template <typename T>
  T Get(const std::string& key, T fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
  }
  std::map<std::string, std::variant<int, float, std::string>> values_;
};

// Frames of a thirtieth of a second, as the game runs them.
constexpr double kFrame = 1.0 / 30;

// Depth first, a parent before its children. An inactive object hides its whole subtree, so a
// closed menu's buttons are not found.
engine::GameObject* FindActive(engine::GameObject& root, const std::string& name) {
  if (!root.ActiveInHierarchy()) return nullptr;
  if (root.Name() == name) return &root;
  for (auto* child : root.Children())
    if (auto* found = FindActive(*child, name)) return found;
  return nullptr;
}
}  // namespace

MatchTable::MatchTable() : MatchTable(Options{}) {}

// prefs_ is the first member, so the store is installed before runtime_ is constructed and removed
// after it is destroyed.
MatchTable::PrefsScope::PrefsScope() {
  prefs::PreferenceStore::Install(std::make_unique<MemoryPreferenceStore>());
}
MatchTable::PrefsScope::~PrefsScope() {
  prefs::PreferenceStore::Install(nullptr);
}

MatchTable::MatchTable(Options options) : options_(options) {
  // Seeding precedes the scene load, so draws from engine::Random while the scene is built already
  // follow the seed.
  engine::Random::Seed(options_.seed);
  GameManager::SeedNextMatch(options_.seed);
  if (options_.captureLog) {
    engine::Log::SetCapture(true);
    engine::Log::Clear();
  }
  auto& rooms = room::RoomService::Get();
  rooms.OfflineMode(true);
  // The service outlives the table and this callback holds `this`, hence the token that the
  // destructor unsubscribes. The count rises first, so OnMessage already sees its own message in
  // Applied.
  messageToken_ = rooms.OnMessageApplied.Subscribe([this](const room::RoomMessage& m) {
    ++applied_[m.name];
    if (OnMessage) OnMessage(m);
  });
  // Room messages are polled as each frame begins. This subscription captures nothing and belongs
  // to runtime_, so it needs no token.
  runtime_.OnBeginFrame.Subscribe([] { room::RoomService::Get().Poll(); });
  runtime_.RegisterScene(kMatchSceneIndex, BuildMatchScene);
  runtime_.LoadScene(kMatchSceneIndex);
  // A zero-length tick gives the loaded scene its first frame without using up game time.
  runtime_.Tick(0);
}

MatchTable::~MatchTable() {
  room::RoomService::Get().OnMessageApplied.Unsubscribe(messageToken_);
}

GameManager& MatchTable::Game() const {
  return *GameManager::manager;
}
// An index outside the seats throws std::out_of_range.
Player& MatchTable::Seat(int index) const {
  return *Game().Players.at(index);
}

int MatchTable::Applied(const std::string& messageName) const {
  auto it = applied_.find(messageName);
  return it == applied_.end() ? 0 : it->second;
}

bool MatchTable::RunUntil(const std::function<bool()>& done, double limitSeconds) {
  return runtime_.RunUntil(done, limitSeconds, kFrame);
}

// The result tells whether a game manager still exists afterwards, not whether the time ran out.
bool MatchTable::RunFor(double seconds) {
  runtime_.RunFor(seconds, kFrame);
  return GameManager::manager != nullptr;
}

// Being the current player is not enough: AutoPlay must also be set and AiEnabled clear on the
// person's seat.
bool MatchTable::RunToPersonTurn(GamePhase phase, double limitSeconds) {
  return RunUntil(
      [this, phase] {
        auto& gm = Game();
        return gm.GamePhase() == phase && gm.CurrentPlayer() == &Person() && Person().AutoPlay &&
               !Person().AiEnabled;
      },
      limitSeconds);
}

bool MatchTable::RunToFirstTrickClosed() {
  // Counting from the present value makes only a new message end the run: with 2 applied already,
  // it waits for the third. Repeated calls therefore step from round to round.
  int before = Applied("RPC_CompareProjects");
  return RunUntil([this, before] { return Applied("RPC_CompareProjects") > before; },
                  options_.roundLimitSeconds);
}

bool MatchTable::RunToRoundScored() {
  int before = Applied("RPC_FinishRound");
  return RunUntil([this, before] { return Applied("RPC_FinishRound") > before; },
                  options_.roundLimitSeconds);
}

bool MatchTable::RunToMatchFinished(double limitSeconds) {
  return RunUntil([this] { return Game().GameOver; }, limitSeconds);
}

void MatchTable::TapCard(Card& card) {
  card.OnClicked();
}

void MatchTable::PlayCard(Card& card) {
  // A card that is already selected gets one tap, any other gets two.
  if (Person().SelectedCard() != &card) TapCard(card);
  TapCard(card);
}

// Searches the deck first, then the hands; cards in the open trick are not searched. The card
// leaves the place where it was found and is in neither until the test puts it somewhere.
Card& MatchTable::TakeCard(CardType type, CardValue value) {
  auto& deck = Game().Deck->Cards;
  for (auto it = deck.begin(); it != deck.end(); ++it) {
    if ((*it)->CardData.CardType == type && (*it)->CardData.CardValue == value) {
      Card* card = *it;
      deck.erase(it);
      return *card;
    }
  }
  for (auto* seat : Game().Players)
    for (auto* card : seat->Cards)
      if (card->CardData.CardType == type && card->CardData.CardValue == value) {
        // Erasing invalidates the iterators of the loop around it, so the return must follow
        // directly.
        std::erase(seat->Cards, card);
        return *card;
      }
  throw std::runtime_error("card not on the table");
}

Card& MatchTable::Take(const std::string& code) {
  // A letter's position is cast straight to the enum value, so both strings must keep the order of
  // CardType and CardValue. "DJ" gives suit 3 and rank 3.
  static const std::string suits = "BCSD", ranks = "AKQJT987";
  // A code shorter than two characters already throws std::out_of_range here; longer ones and
  // unknown letters reach the invalid_argument below.
  auto suit = suits.find(code.at(0));
  auto rank = ranks.find(code.at(1));
  if (code.size() != 2 || suit == std::string::npos || rank == std::string::npos)
    throw std::invalid_argument("bad card code " + code);
  return TakeCard(static_cast<CardType>(suit), static_cast<CardValue>(rank));
}

std::vector<Card*> MatchTable::TakeAll(const std::string& codes) {
  std::vector<Card*> cards;
  size_t start = 0;
  while (start < codes.size()) {
    auto end = codes.find(' ', start);
    if (end == std::string::npos) end = codes.size();
    // Runs of spaces give empty pieces, which are skipped. "DJ SA" yields the pieces 0-2 and 3-5,
    // then start is 6 and the loop ends.
    if (end > start) cards.push_back(&Take(codes.substr(start, end - start)));
    start = end + 1;
  }
  return cards;
}

// The former hand is dropped, not returned to the deck, so TakeCard no longer finds those cards
// unless they were placed elsewhere.
void MatchTable::SetHand(int seat, const std::vector<Card*>& cards) {
  Seat(seat).Cards = cards;
}

void MatchTable::PutInTrick(int seat, Card& card) {
  auto& gm = Game();
  // The first card opens a trick when none is open; later ones join it in call order.
  if (!gm.CurrentBait) gm.CurrentBait = gm.CreateNewBait();
  gm.CurrentBait->AddCard(&card, &Seat(seat), {});
}

void MatchTable::ScriptComputerSeats() {
  for (int i = 1; i < GameManager::kSeatCount; ++i) Seat(i).AiEnabled = false;
}

bool MatchTable::RunToTurnOf(int seat, double limitSeconds) {
  return RunUntil(
      [this, seat] {
        auto& gm = Game();
        // AiEnabled is not checked, unlike in RunToPersonTurn, so this works for computer seats
        // too, scripted or not; IsDrawing must be over.
        return gm.CurrentPlayer() == &Seat(seat) && Seat(seat).AutoPlay && !gm.IsDrawing;
      },
      limitSeconds);
}

void MatchTable::Bid(GameType type) {
  Game().OnSelectGameType(type);
}

std::string MatchTable::LogTail(int count) {
  auto& lines = engine::Log::Lines();
  std::string out;
  // The comparison keeps the unsigned subtraction from wrapping: 100 lines with count 40 start at
  // 60, 10 lines start at 0.
  for (size_t i = lines.size() > static_cast<size_t>(count) ? lines.size() - count : 0;
       i < lines.size(); ++i)
    out += lines[i] + "\n";
  return out;
}

bool MatchTable::PressButton(const std::string& objectName) {
  for (auto* root : runtime_.Roots()) {
    if (auto* object = FindActive(*root, objectName)) {
      // Only the first active match under each root is tried; if it has no button, the search goes
      // on with the next root. The result is whatever Click reports.
      if (auto* button = object->GetComponent<ui::Button>()) return button->Click();
    }
  }
  return false;
}

}  // namespace test_support
