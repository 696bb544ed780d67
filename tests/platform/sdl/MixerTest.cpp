// Sounds reach the mixer channel group of their channel; a missing file plays
// nothing; without the mixer the engine records again.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/sdl/Mixer.h"

namespace sdl {
namespace {

TEST(MixerTest, VoiceAndEffectsPlayOnTheirOwnChannels) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Log::SetCapture(true);
  engine::AudioOutput::ClearRecorded();
  {
    auto mixer = Mixer::Open();
    ASSERT_NE(mixer, nullptr);
    engine::AudioOutput::Play("voice", {"sounds/voice/Hokom.wav"}, 1);
    EXPECT_EQ(mixer->Playing("voice"), 1);
    EXPECT_EQ(mixer->Playing("effects"), 0);
    for (int i = 0; i < 6; ++i)  // more than the group has channels: the oldest gives way
      engine::AudioOutput::Play("effects", {"sounds/effects/PlayCard.wav"}, 0.5f);
    EXPECT_EQ(mixer->Playing("effects"), 4);
    EXPECT_EQ(mixer->Playing("voice"), 1);

    engine::AudioOutput::Play("voice", {"sounds/voice/Nothing.wav"}, 1);
    EXPECT_TRUE(engine::Log::Contains("sound sounds/voice/Nothing.wav could not be loaded"));
    EXPECT_EQ(mixer->Playing("voice"), 1);
    EXPECT_TRUE(engine::AudioOutput::Recorded().empty());  // the mixer took them all
  }
  engine::AudioOutput::Play("effects", {"sounds/effects/BaitTake.wav"}, 1);
  EXPECT_EQ(engine::AudioOutput::Recorded().size(), 1u);
  engine::Log::SetCapture(false);
}

}  // namespace
}  // namespace sdl
