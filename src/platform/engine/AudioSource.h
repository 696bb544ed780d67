// An audio channel on an object. Playing goes to the process's audio output:
// the SDL mixer in the game, a record of what would be heard when headless.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handles.h"

namespace engine {

class AudioSource : public Component {
 public:
  float volume = 1;
  bool mute = false;
  std::string channel = "effects";  // "voice" or "effects": which mixer channel plays it

  // Plays the clip once; a missing clip or a muted channel plays nothing.
  void PlayOneShot(const AudioClip& clip);
};

// What reaches the speakers. The default output records; the SDL layer installs its own.
class AudioOutput {
 public:
  struct Heard {
    std::string channel;
    AudioClip clip;
    float volume;
  };
  // Hears each sound as it starts; what it keeps of the pieces, it copies.
  using Sink = std::function<void(const std::string& channel, const AudioClip& clip, float volume)>;
  static void SetSink(Sink sink);  // empty: record only
  static void Play(const std::string& channel, const AudioClip& clip, float volume);
  static const std::vector<Heard>& Recorded();
  static void ClearRecorded();
};

}  // namespace engine
