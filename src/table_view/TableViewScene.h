// Builders of the table's views, each object named after the field that holds it so that
// automation finds it by name. Placements come from TableLayout.h.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "table_view/TableLayout.h"

class MiniMenu;
class PlayerUI;
class ScoreMenu;
class SelectDoubleMenu;
class SelectGameTypeMenu;
class SelectHokomOpenLockedMenu;
class SelectHokomTypeMenu;
class InGameMenu;
class SoundManager;
class UI_Manager;
struct MessagesStore;

PlayerUI& BuildPlayerUI(engine::Runtime& runtime, engine::GameObject* parent,
                        const std::string& name, const table_layout::SeatLayout& layout);
SelectGameTypeMenu& BuildSelectGameTypeMenu(engine::Runtime& runtime, engine::GameObject* parent);
SelectHokomTypeMenu& BuildSelectHokomTypeMenu(engine::Runtime& runtime, engine::GameObject* parent);
SelectDoubleMenu& BuildSelectDoubleMenu(engine::Runtime& runtime, engine::GameObject* parent);
SelectHokomOpenLockedMenu& BuildSelectHokomOpenLockedMenu(engine::Runtime& runtime,
                                                          engine::GameObject* parent);
// With the panel's networked object (view 20, "MiniMenu").
MiniMenu& BuildMiniMenu(engine::Runtime& runtime, engine::GameObject* parent);
ScoreMenu& BuildScoreMenu(engine::Runtime& runtime, engine::GameObject* parent);
// The in-game menu: sounds, language and back to the table.
InGameMenu& BuildInGameMenu(engine::Runtime& runtime, engine::GameObject* parent);
// A root object "SoundManager" with its networked object (view 21), the voice channel on
// itself and the effects channel on a child, and one clip per sound.
SoundManager& BuildSoundManager(engine::Runtime& runtime);
// The root "UI_Manager" with the four seat views, the menus, the summary panel, the score
// screen, the profile screen the seats' photos open and the table's buttons, plus the
// sound player. The message packages' buttons
// come from `messages` (none without it); the catalogue must outlive the scene.
UI_Manager& BuildTableView(engine::Runtime& runtime, const MessagesStore* messages = nullptr);
