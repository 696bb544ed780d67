// The table scene's one sound player: one clip per value of Sounds, played once on the
// voice channel (calls) or the effects channel, here only or, from the owner of its
// networked object (the master), on every device of the room.
#pragma once

#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handles.h"
#include "table_view/Sounds.h"

namespace room {
class NetworkView;
}

class SoundManager : public engine::Component {
 public:
  static SoundManager* manager;

  engine::AudioClip Hokom, San, Ashkal, Bas, HokomThani, Wala, Bastoni, Coppe, Spade, Denari, Warag,
      Awal, Thani, Sheria, Akah, Sawa, DoubleOpen, DoubleLocked;
  engine::AudioClip DrawCards, PlayCard, BaitTake, ScoreMenuOpen;
  engine::AudioSource* VoicesAudio = nullptr;
  engine::AudioSource* SoundsAudio = nullptr;
  room::NetworkView* networkView = nullptr;

  // send false: plays here only. send true: the owner broadcasts it; elsewhere nothing.
  void Play(Sounds sound, bool send);
  void RPC_Play(int soundEnum);

  // The clip field of a value; nullptr for a value outside the enumeration.
  engine::AudioClip* ClipField(int soundEnum);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Takes the networked object and registers the handler once, whichever comes first
  // (checked at every sound: the binding itself is out of line).
  void BindNetworkView() {
    if (!VoicesAudio || !networkView || !handlersBound_) Bind();
  }
  void Bind();
  bool handlersBound_ = false;
};
