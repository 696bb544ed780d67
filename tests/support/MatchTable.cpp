#include "tests/support/MatchTable.h"

#include "match/Card.h"
#include "match/MatchScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/room/RoomService.h"
#include "platform/ui/Button.h"
#include "players/Player.h"

namespace test_support {

namespace {
// Frames of a thirtieth of a second, as the game runs them.
constexpr double kFrame = 1.0 / 30;

engine::GameObject* FindActive(engine::GameObject& root, const std::string& name) {
  if (!root.ActiveInHierarchy()) return nullptr;
  if (root.Name() == name) return &root;
  for (auto* child : root.Children())
    if (auto* found = FindActive(*child, name)) return found;
  return nullptr;
}
}  // namespace

MatchTable::MatchTable() : MatchTable(Options{}) {}

MatchTable::MatchTable(Options options) : options_(options) {
  engine::Random::Seed(options_.seed);
  if (options_.captureLog) {
    engine::Log::SetCapture(true);
    engine::Log::Clear();
  }
  auto& rooms = room::RoomService::Get();
  rooms.OfflineMode(true);
  messageToken_ = rooms.OnMessageApplied.Subscribe([this](const room::RoomMessage& m) {
    ++applied_[m.name];
    if (OnMessage) OnMessage(m);
  });
  runtime_.OnBeginFrame.Subscribe([] { room::RoomService::Get().Poll(); });
  runtime_.RegisterScene(kMatchSceneIndex, BuildMatchScene);
  runtime_.LoadScene(kMatchSceneIndex);
  runtime_.Tick(0);
}

MatchTable::~MatchTable() {
  room::RoomService::Get().OnMessageApplied.Unsubscribe(messageToken_);
}

GameManager& MatchTable::Game() const {
  return *GameManager::manager;
}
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

bool MatchTable::RunFor(double seconds) {
  runtime_.RunFor(seconds, kFrame);
  return GameManager::manager != nullptr;
}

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
  if (Person().SelectedCard() != &card) TapCard(card);
  TapCard(card);
}

std::string MatchTable::LogTail(int count) {
  auto& lines = engine::Log::Lines();
  std::string out;
  for (size_t i = lines.size() > static_cast<size_t>(count) ? lines.size() - count : 0;
       i < lines.size(); ++i)
    out += lines[i] + "\n";
  return out;
}

bool MatchTable::PressButton(const std::string& objectName) {
  for (auto* root : runtime_.Roots()) {
    if (auto* object = FindActive(*root, objectName)) {
      if (auto* button = object->GetComponent<ui::Button>()) return button->Click();
    }
  }
  return false;
}

}  // namespace test_support
