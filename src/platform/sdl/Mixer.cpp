/*
 * Plays clips by name on two groups of SDL_mixer channels. Open starts the device, divides the
 * channels and registers a sink that forwards sounds to Play, which takes the clip from a cache
 * and picks a channel in the right group. The mixer owns the loaded chunks and keeps the device
 * open until it is destroyed.
 */
#include "platform/sdl/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#ifdef MAJLIS_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace sdl {
namespace {
constexpr int kFrequency = 22050;  // the clips are recorded at this rate
constexpr int kChunkSize = 1024;
constexpr int kChannelsPerGroup = 4;
constexpr int kVoiceGroup = 0;
constexpr int kEffectsGroup = 1;

#ifdef MAJLIS_HAVE_ALSA
// ALSA prints its complaints (a machine without a sound card gives a dozen) straight to
// stderr; they belong in the debug log, behind our one line.
void AlsaToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  (void)err;
  engine::Log::Write(std::string("sound: ALSA ") + file + ":" + std::to_string(line) + " (" +
                     function + ") " + text);
}
#endif
}  // namespace

std::unique_ptr<Mixer> Mixer::Open() {
#ifdef MAJLIS_HAVE_ALSA
  snd_lib_error_set_handler(AlsaToLog);
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSize) != 0) {
    engine::Log::Write(std::string("sound: no audio device (") + SDL_GetError() + ")");
    return nullptr;
  }
  // Eight channels: 0 to 3 for voice, 4 to 7 for effects. Playing relies on this layout, where the
  // group number times four is the group's first channel.
  Mix_AllocateChannels(2 * kChannelsPerGroup);
  Mix_GroupChannels(0, kChannelsPerGroup - 1, kVoiceGroup);
  Mix_GroupChannels(kChannelsPerGroup, 2 * kChannelsPerGroup - 1, kEffectsGroup);
  std::unique_ptr<Mixer> mixer(new Mixer);
  Mixer* self = mixer.get();
  engine::AudioOutput::SetSink(
      [self](const std::string& channel, const engine::AudioClip& clip, float volume) {
        self->Play(channel, clip, volume);
      });
  return mixer;
}

Mixer::~Mixer() {
  // The sink holds a bare pointer to this mixer, so it goes first; channels are halted before
  // their chunks are freed, and the device closes after that.
  engine::AudioOutput::SetSink({});
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : clips_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Mixer::Clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(engine::AssetPath(name).c_str());
  if (!chunk) engine::Log::Write("sound " + name + " could not be loaded: " + Mix_GetError());
  // A failed load is kept as null, so it is logged once and Play skips the clip from then on.
  return clips_.emplace(name, chunk).first->second;
}

namespace {
int Group(const std::string& channel) {
  // Names other than "voice" all land in the effects group.
  return channel == "voice" ? kVoiceGroup : kEffectsGroup;
}
}  // namespace

int Mixer::Playing(const std::string& channel) const {
  const int first = Group(channel) * kChannelsPerGroup;
  int playing = 0;
  for (int c = first; c < first + kChannelsPerGroup; ++c) playing += Mix_Playing(c) ? 1 : 0;
  return playing;
}

void Mixer::Play(const std::string& channelName, const engine::AudioClip& clip, float volume) {
  Mix_Chunk* chunk = Clip(clip.name);
  if (!chunk) return;
  const int group = Group(channelName);
  int channel = Mix_GroupAvailable(group);
  if (channel < 0) channel = Mix_GroupOldest(group);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  // A volume of 0.5 becomes 64 of SDL_mixer's 128; values outside 0 to 1 are clamped.
  Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  Mix_PlayChannel(channel, chunk, 0);
}

}  // namespace sdl
