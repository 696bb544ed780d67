// The main menu's economy panels: the store, the daily gift, the lucky wheel and the scratch
// card, each built under the scene's panel root. The store's builder also makes the scene's
// StoreManager and Purchaser; the wheel's and the card's make their menu entries' timers,
// which draw their wait on the entry's button (named `entryButton`) once it exists.
#pragma once

#include "foundation/ui/Menu.h"
#include "platform/engine/Runtime.h"

namespace economy_screens {

inline constexpr const char* kStoreButton = "StoreButton";
inline constexpr const char* kDailyGiftButton = "DailyGiftButton";
inline constexpr const char* kLuckyWheelButton = "LuckyWheelButton";
inline constexpr const char* kScratchCardButton = "ScratchCardButton";

Menu& BuildStoreMenu(engine::Runtime& rt, engine::GameObject& parent);
Menu& BuildDailyGifts(engine::Runtime& rt, engine::GameObject& parent);
Menu& BuildLuckyWheel(engine::Runtime& rt, engine::GameObject& parent);
Menu& BuildScratchCard(engine::Runtime& rt, engine::GameObject& parent);

}  // namespace economy_screens
