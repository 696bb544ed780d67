// What the four decision menus share: the road of a chosen contract, and the hook that
// keeps a person's decision from stalling the table.
#pragma once

#include <string>

#include "match/MatchEnums.h"

class Menu;
namespace ui {
class Text;
}
namespace Orvane::Localization {
class LocalizedTMP;
}

// The decision a person is being asked for, by the menu that asks it.
enum class DecisionKind { None, Contract, HokomType, Double, HokomOpenLocked };

// The local seat says `type` (sent), its countdown stops, and after 1 s the choice goes to
// the match controller. The wait runs on `menu`.
void ChooseGameType(Menu& menu, GameType type);

// Called by every decision menu as it opens: when the local seat's auto-play countdown is
// not running (a decision that follows one the person already made, such as the trump of
// a confirmed second-round Hokom), it starts again, so that the computer decides for the
// person when it runs out instead of the table waiting for ever.
void OnDecisionMenuOpened();

// Shows the text of `key` in `text`; a text with a localized key takes the key, so that
// it follows later language changes.
void ShowLocalized(ui::Text* text, const std::string& key);
// The same for a text shown at every opening of its menu: its localized key is looked up
// once and kept in `localized`.
void ShowLocalized(ui::Text* text, Orvane::Localization::LocalizedTMP*& localized,
                   const std::string& key);

inline constexpr float kChoiceDelay = 1.0f;  // a person's choice reaches the match 1 s later
inline constexpr float kCallDisplayDuration = 0.5f;  // how long a call stays in the bubble
