// The speakers: SDL_mixer behind engine::AudioOutput. Voice calls and effects
// have their own group of mixer channels, so a call never cuts an effect short;
// within a group a new sound takes a free channel, or the oldest one.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/AudioSource.h"

struct Mix_Chunk;

namespace sdl {

class Mixer {
 public:
  // Opens the audio device and installs itself as the audio sink; nullptr
  // (sounds stay recorded only) when there is no device.
  static std::unique_ptr<Mixer> Open();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  void Play(const std::string& channelName, const engine::AudioClip& clip, float volume);
  // How many sounds of a channel ("voice" or "effects") are playing now.
  int Playing(const std::string& channel) const;

 private:
  Mixer() = default;
  Mix_Chunk* Clip(const std::string& name);
  std::unordered_map<std::string, Mix_Chunk*> clips_;
};

}  // namespace sdl
