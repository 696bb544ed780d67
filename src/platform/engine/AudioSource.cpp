/*
 * Passes a source's clip, unless it is missing, muted or at zero volume, to one process-wide
 * output, which hands it to the installed sink or else appends it to a bounded record.
 */
#include "platform/engine/AudioSource.h"

#include <utility>

namespace engine {
namespace {
struct State {
  AudioOutput::Sink sink;
  std::vector<AudioOutput::Heard> recorded;
};
State& S() {
  static State s;
  return s;
}
constexpr size_t kMaxRecorded = 4096;  // headless runs are long; keep the recent past
}  // namespace

void AudioSource::PlayOneShot(const AudioClip& clip) {
  if (clip.IsNone() || mute || volume <= 0) return;
  AudioOutput::Play(channel, clip, volume);
}

void AudioOutput::SetSink(Sink sink) { S().sink = std::move(sink); }

void AudioOutput::Play(const std::string& channel, const AudioClip& clip, float volume) {
  State& s = S();
  if (s.sink) {
    s.sink(channel, clip, volume);
    return;
  }
  // Dropping the oldest 2048 entries at 4096 keeps the record bounded, so indexes into Recorded()
  // shift here.
  if (s.recorded.size() >= kMaxRecorded)
    s.recorded.erase(s.recorded.begin(), s.recorded.begin() + kMaxRecorded / 2);
  s.recorded.push_back({channel, clip, volume});
}

const std::vector<AudioOutput::Heard>& AudioOutput::Recorded() { return S().recorded; }
void AudioOutput::ClearRecorded() { S().recorded.clear(); }

}  // namespace engine
