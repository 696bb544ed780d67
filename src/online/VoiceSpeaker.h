// The voice service's speaker on a remote speaker object: linked while a
// remote voice stream plays through it. Capture, transport and playback are
// the voice service's; the application only reads the link.
#pragma once

#include "platform/engine/Component.h"

class VoiceSpeaker : public engine::Component {
 public:
  bool IsLinked() const { return linked_; }
  void Link(bool linked) { linked_ = linked; }

 private:
  bool linked_ = false;
};
