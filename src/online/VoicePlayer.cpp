/*
 * Looks up whichever components are unset on its own object at Awake, then polls the speaker each
 * frame; no speaker counts as unlinked.
 */
#include "online/VoicePlayer.h"

#include "online/VoiceSpeaker.h"
#include "platform/engine/GameObject.h"

void VoicePlayer::Awake() {
  if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
  if (!speaker) speaker = gameObject().GetComponent<VoiceSpeaker>();
}

void VoicePlayer::Update() {
  IsLinked = speaker && speaker->IsLinked();
}
