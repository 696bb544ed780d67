// A remote speaker of voice chat in a room: its sound output, its speaker and
// whether a remote voice stream is linked, refreshed every frame.
#pragma once

#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"

class VoiceSpeaker;

class VoicePlayer : public engine::Component {
 public:
  engine::AudioSource* audioSource = nullptr;
  VoiceSpeaker* speaker = nullptr;
  bool IsLinked = false;

 protected:
  void Awake() override;
  void Update() override;
};
