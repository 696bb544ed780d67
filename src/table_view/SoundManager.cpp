/*
 * Plays the table's sounds, locally or across the room. Play either calls RPC_Play directly or
 * broadcasts it under the same name, so both routes end in the same clip lookup, sound setting
 * check and choice of channel. One instance registers itself as the shared manager in Awake. Its
 * audio source and network view are looked up in Start and again at later sounds as long as
 * something is missing.
 */
#include "table_view/SoundManager.h"

#include <string>

#include "economy/Bundle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/room/NetworkView.h"

SoundManager* SoundManager::manager = nullptr;

void SoundManager::Awake() {
  // A second instance destroys its own object and leaves the registered one in place.
  if (manager && manager != this) {
    gameObject().runtime().Destroy(gameObject());
    return;
  }
  manager = this;
}

void SoundManager::OnDestroy() {
  // The test matters for such a duplicate, whose destruction must not clear the pointer to the
  // live instance.
  if (manager == this) manager = nullptr;
}

void SoundManager::Start() {
  BindNetworkView();
}

// Each part is fetched only if still missing, so this can run again until all are found. The flag
// keeps the handler from being registered twice, which repeated calls would otherwise do.
void SoundManager::Bind() {
  if (!VoicesAudio) VoicesAudio = gameObject().GetComponent<engine::AudioSource>();
  if (!networkView) networkView = gameObject().GetComponent<room::NetworkView>();
  if (networkView && !handlersBound_) {
    networkView->On<int>("RPC_Play", [this](int soundEnum) { RPC_Play(soundEnum); });
    handlersBound_ = true;
  }
}

void SoundManager::Play(Sounds sound, bool send) {
  BindNetworkView();
  const int value = static_cast<int>(sound);
  if (!send) {
    RPC_Play(value);
    return;
  }
  // The owner does not play the sound directly here as well, because the broadcast reaches its own
  // device too. A device that does not own the view drops the request.
  if (networkView && networkView->IsMine())
    networkView->RPC("RPC_Play", room::RpcTarget::AllViaServer, value);
}

// The value indexes a table of member pointers: 19 picks PlayCard. A sound added to Sounds needs
// its entry at the same position here, or other clips are played in its place.
engine::AudioClip* SoundManager::ClipField(int soundEnum) {
  // In the order of the enumeration.
  static constexpr engine::AudioClip SoundManager::*kFields[kSoundCount] = {
      &SoundManager::Hokom,        &SoundManager::San,        &SoundManager::Ashkal,
      &SoundManager::Bas,          &SoundManager::HokomThani, &SoundManager::Wala,
      &SoundManager::Bastoni,      &SoundManager::Coppe,      &SoundManager::Spade,
      &SoundManager::Denari,       &SoundManager::Warag,      &SoundManager::Awal,
      &SoundManager::Thani,        &SoundManager::Sheria,     &SoundManager::Akah,
      &SoundManager::Sawa,         &SoundManager::DoubleOpen, &SoundManager::DoubleLocked,
      &SoundManager::DrawCards,    &SoundManager::PlayCard,   &SoundManager::BaitTake,
      &SoundManager::ScoreMenuOpen};
  if (soundEnum < 0 || soundEnum >= kSoundCount) return nullptr;
  return &(this->*kFields[soundEnum]);
}

void SoundManager::RPC_Play(int soundEnum) {
  BindNetworkView();
  const engine::AudioClip* clip = ClipField(soundEnum);
  // Tested before the sound setting, so a missing clip is logged even while sounds are off.
  if (!clip || clip->IsNone()) {
    engine::Log::Write("Sound " + SoundName(soundEnum) + " isn't added to the SoundManager");
    return;
  }
  if (Bundle::S && !Bundle::S->SoundEnabled) return;
  // Value 17, DoubleLocked, is the last to use the voice channel; 18, DrawCards, is the first
  // effect.
  const bool voice = soundEnum < kFirstEffect;
  engine::AudioSource* channel = voice ? VoicesAudio : SoundsAudio;
  if (channel) channel->PlayOneShot(*clip);
}
