// Pictures and sounds of the table views, as paths below assets/.
#pragma once

#include <string>

#include "table_view/Sounds.h"

namespace table_assets {

inline constexpr const char* kPanel = "ui/table/panel.png";
inline constexpr const char* kButton = "ui/table/button.png";
inline constexpr const char* kBubble = "ui/table/bubble.png";
inline constexpr const char* kTimerBar = "ui/table/timer_bar.png";
inline constexpr const char* kDrawerIcon = "ui/table/dealer.png";
inline constexpr const char* kDefaultPhoto = "ui/table/default_photo.png";
inline constexpr const char* kLock = "ui/table/lock.png";
inline constexpr const char* kChat = "ui/table/chat.png";
inline constexpr const char* kEmoji = "ui/table/emoji.png";
inline constexpr const char* kSettings = "ui/table/settings.png";
inline constexpr const char* kTurnRing = "ui/table/turn_ring.png";
inline constexpr const char* kLedGlow = "ui/table/led_glow.png";
inline constexpr const char* kShade = "ui/table/shade.png";
// Small suit symbols of the summary panel, by CardType.
inline constexpr const char* kSuitSymbols[] = {"ui/suits/bastoni.png", "ui/suits/coppe.png",
                                               "ui/suits/spade.png", "ui/suits/denari.png"};
// Large trump logos of the score screen, by CardType.
inline constexpr const char* kSuitLogos[] = {"ui/logos/bastoni.png", "ui/logos/coppe.png",
                                             "ui/logos/spade.png", "ui/logos/denari.png"};

// "sounds/voice/Hokom.wav" for calls, "sounds/effects/PlayCard.wav" for effects.
inline std::string SoundClip(Sounds sound) {
  const int value = static_cast<int>(sound);
  return std::string(IsVoice(sound) ? "sounds/voice/" : "sounds/effects/") + SoundName(value) +
         ".wav";
}

}  // namespace table_assets
