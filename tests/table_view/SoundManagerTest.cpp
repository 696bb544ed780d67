/*
 * Drives a SoundManager built without the rest of the table and checks what the audio output
 * recorded and what was logged. RPC_Play takes an integer value and plays on this device, while
 * Play takes the enum and a flag that decides whether the sound goes through the room or stays
 * local. The log, the recorded sounds and the room service are reached through static calls, so
 * each test resets them before the manager is built.
 */
#include <gtest/gtest.h>

#include <memory>

#include "economy/Bundle.h"
#include "foundation/support/PrefsSandbox.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/room/NetworkView.h"
#include "platform/room/OfflineRoomService.h"
#include "table_view/SoundManager.h"
#include "table_view/TableViewScene.h"

namespace {

// Has to equal the view id that BuildSoundManager gives the manager: the tests filter room
// messages by it, move its ownership by it and address a message to it.
constexpr int kSoundManagerView = 21;
// An actor other than this device, so that a transfer to it takes the ownership away from here.
constexpr int kOtherActor = 2;

class SoundManagerTest : public ::testing::Test {
 protected:
  PrefsSandbox prefs;
  engine::Runtime rt;
  SoundManager* sounds = nullptr;

  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Log::Clear();
    engine::AudioOutput::ClearRecorded();
    room::RoomService::Install(std::make_unique<room::OfflineRoomService>());
    room::RoomService::Get().OfflineMode(true);
    sounds = &BuildSoundManager(rt);
    rt.Tick(0);
  }
  const std::vector<engine::AudioOutput::Heard>& Heard() { return engine::AudioOutput::Recorded(); }
};

TEST_F(SoundManagerTest, EachValuePlaysItsClipOnceOnItsChannel) {
  struct Case {
    Sounds sound;
    const char* channel;
    const char* clip;
  };
  const Case cases[] = {
      {Sounds::Hokom, "voice", "sounds/voice/Hokom.wav"},
      {Sounds::Wala, "voice", "sounds/voice/Wala.wav"},
      {Sounds::DoubleLocked, "voice", "sounds/voice/DoubleLocked.wav"},
      {Sounds::DrawCards, "effects", "sounds/effects/DrawCards.wav"},
      {Sounds::PlayCard, "effects", "sounds/effects/PlayCard.wav"},
      {Sounds::ScoreMenuOpen, "effects", "sounds/effects/ScoreMenuOpen.wav"},
  };
  // Clearing before each case keeps index 0 the sound of this case and lets the size check catch a
  // clip played twice.
  for (const Case& c : cases) {
    engine::AudioOutput::ClearRecorded();
    sounds->RPC_Play(static_cast<int>(c.sound));
    ASSERT_EQ(Heard().size(), 1u) << c.clip;
    EXPECT_EQ(Heard()[0].channel, c.channel);
    EXPECT_EQ(Heard()[0].clip.name, c.clip);
  }
  EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(SoundManagerTest, MissingClipOrUnknownValueIsLoggedAndSilent) {
  // Two ways to have no clip: a known value whose clip is emptied is logged by its name, while a
  // value outside the enum (kSoundCount, which is 22, or -1) is logged as its number.
  sounds->Sheria = {};
  sounds->RPC_Play(static_cast<int>(Sounds::Sheria));
  sounds->RPC_Play(kSoundCount);
  sounds->RPC_Play(-1);
  EXPECT_TRUE(Heard().empty());
  EXPECT_TRUE(engine::Log::Contains("Sound Sheria isn't added to the SoundManager"));
  EXPECT_TRUE(engine::Log::Contains("Sound 22 isn't added to the SoundManager"));
  EXPECT_TRUE(engine::Log::Contains("Sound -1 isn't added to the SoundManager"));
}

TEST_F(SoundManagerTest, SoundSwitchedOffPlaysAndLogsNothing) {
  auto& bundle = rt.CreateObject("Bundle").AddComponent<Bundle>();
  rt.Tick(0);
  bundle.SoundEnabled = false;
  sounds->RPC_Play(static_cast<int>(Sounds::PlayCard));
  sounds->Play(Sounds::Hokom, true);
  EXPECT_TRUE(Heard().empty());
  EXPECT_TRUE(engine::Log::Lines().empty());
  bundle.SoundEnabled = true;  // takes effect on the next sound
  sounds->RPC_Play(static_cast<int>(Sounds::PlayCard));
  EXPECT_EQ(Heard().size(), 1u);
}

// The handler counts only this manager's RPC_Play messages, so a sound that is heard while the
// count stands still was played locally.
TEST_F(SoundManagerTest, SentSoundsGoOutOnlyFromTheOwnerLocalOnesPlayEverywhere) {
  int sent = 0;
  room::RoomService::Get().OnMessageApplied.Subscribe([&](const room::RoomMessage& m) {
    if (m.name == "RPC_Play" && m.viewId == kSoundManagerView) {
      EXPECT_EQ(m.target, room::RpcTarget::AllViaServer);
      ++sent;
    }
  });
  // Offline this device owns the player: a sent call plays here once.
  sounds->Play(Sounds::Hokom, true);
  EXPECT_EQ(sent, 1);
  EXPECT_EQ(Heard().size(), 1u);

  // Another device is the master: its own call is heard nowhere, a local one still here.
  room::RoomService::Get().TransferOwnership(kSoundManagerView, kOtherActor);
  // Neither count moves: without ownership a sent sound is dropped before the room, and it isn't
  // played locally instead.
  sounds->Play(Sounds::San, true);
  EXPECT_EQ(sent, 1);
  EXPECT_EQ(Heard().size(), 1u);
  sounds->Play(Sounds::PlayCard, false);
  EXPECT_EQ(sent, 1);
  ASSERT_EQ(Heard().size(), 2u);
  EXPECT_EQ(Heard()[1].clip.name, "sounds/effects/PlayCard.wav");
}

TEST_F(SoundManagerTest, ReceivedMessagePlaysAndALaterPlayerDestroysItself) {
  room::RoomMessage m;
  m.viewId = kSoundManagerView;
  m.name = "RPC_Play";
  m.args = {static_cast<int>(Sounds::BaitTake)};
  EXPECT_TRUE(sounds->gameObject().GetComponent<room::NetworkView>()->Apply(m));
  ASSERT_EQ(Heard().size(), 1u);
  EXPECT_EQ(Heard()[0].clip.name, "sounds/effects/BaitTake.wav");

  // The static pointer stays with the first manager, and the second one's whole object is gone
  // after one frame.
  rt.CreateObject("Second").AddComponent<SoundManager>();
  rt.Tick(0);
  EXPECT_EQ(SoundManager::manager, sounds);
  EXPECT_EQ(rt.Find("Second"), nullptr);
}

}  // namespace
