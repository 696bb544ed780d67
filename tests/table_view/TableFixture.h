// A seated offline table (the match scene, English texts, a fresh room service and
// preference store) whose round flow is held still, so that each test sets the match
// state it needs and drives the views in virtual time. Room messages are recorded in the
// order their handlers start, with the game time they ran at.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/localization/LocalizationManager.h"
#include "foundation/save/SavedPrefs.h"
#include "foundation/support/PrefsSandbox.h"
#include "match/Card.h"
#include "match/Deck.h"
#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/room/OfflineRoomService.h"
#include "players/Player.h"
#include "table_view/UI_Manager.h"
#include "tests/support/RoundPosition.h"

// A fresh offline room service for each test, so ownership changes do not leak.
inline void InstallOfflineRoom() {
  room::RoomService::Install(std::make_unique<room::OfflineRoomService>());
  room::RoomService::Get().OfflineMode(true);
}

struct AppliedMessage {
  std::string name;
  room::Args args;
  double time;
};

class TableFixture : public ::testing::Test {
 protected:
  static constexpr int kEnglish = 1;
  static constexpr uint64_t kSeed = 1;

  PrefsSandbox prefs;
  engine::Runtime rt;
  GameManager* gm = nullptr;
  UI_Manager* hub = nullptr;
  std::vector<AppliedMessage> applied;

  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Log::Clear();
    engine::AudioOutput::ClearRecorded();
    InstallOfflineRoom();
    room::RoomService::Get().OnMessageApplying.Subscribe([this](const room::RoomMessage& m) {
      applied.push_back({m.name, m.args, rt.Time()});
    });
    Orvane::Save::SavedPrefs::UpdatePrefs(Orvane::Save::Prefs::Language, kEnglish);
    LocalizationManager::Create(rt);
    BeforeScene();
    // A fixed seed: a test's deal and computer never depend on the tests run before it.
    GameManager::SeedNextMatch(kSeed);
    rt.RegisterScene(kMatchSceneIndex, BuildMatchScene);
    rt.LoadScene(kMatchSceneIndex);
    gm = GameManager::manager;
    hub = UI_Manager::manager;
    // A finished match seats the table without starting a round.
    gm->GameOver = true;
    rt.Tick(0);
    gm->GameOver = false;
    applied.clear();
  }

  // Runs before the scene is built (a session to create, say).
  virtual void BeforeScene() {}

  Player& Seat(int index) { return *gm->Players[index]; }
  Player& Local() { return *gm->LocalPlayer; }

  // The deck's card with this suit and rank, dealt into a seat's hand.
  Card& Deal(int seat, CardType suit, CardValue rank) {
    auto& deck = gm->Deck->Cards;
    auto it = std::find_if(deck.begin(), deck.end(), [&](Card* c) {
      return c->CardData.CardType == suit && c->CardData.CardValue == rank;
    });
    EXPECT_NE(it, deck.end());
    Card& card = **it;
    gm->GiveCard(static_cast<int>(it - deck.begin()), seat);
    return card;
  }

  // The round goes on to the play from the hands as they are, `leader` to play.
  void StartPlay(int leader) { test_support::StartPlay(*gm, leader); }

  // The match state a decision menu reads.
  void SetBidding(int currentDraw, int dealer, int current, GameType gameType, int sheria) {
    gm->RPC_SetCurrentDraw(currentDraw);
    gm->RPC_SetDrawMaker(dealer);
    gm->RPC_SetCurrentPlayer(current);
    gm->RoundForTests().MutableContract().type = gameType;
    gm->RoundForTests().MutableContract().holder = sheria;
  }

  int Count(const std::string& message) const {
    return static_cast<int>(
        std::count_if(applied.begin(), applied.end(),
                      [&](const AppliedMessage& m) { return m.name == message; }));
  }
  const AppliedMessage* First(const std::string& message) const {
    for (const auto& m : applied)
      if (m.name == message) return &m;
    return nullptr;
  }
  std::vector<std::string> Heard(const std::string& channel) const {
    std::vector<std::string> clips;
    for (const auto& s : engine::AudioOutput::Recorded())
      if (s.channel == channel) clips.push_back(s.clip.name);
    return clips;
  }
};
