// One entry of the main menu's panel grid: a button labelled with a translation
// key that opens a panel built with the scene. Features add theirs to the list
// the application hands to BuildMainMenuScene.
#pragma once

#include <functional>
#include <string>

#include "foundation/ui/Menu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

struct MainMenuEntry {
  std::string key;   // translation key of the button's label (scripts tap the label's text)
  std::string name;  // the button's object name, e.g. "StoreButton"
  // Builds the entry's panel under `parent` (the scene's "Panels" root); the button opens it.
  std::function<Menu&(engine::Runtime& runtime, engine::GameObject& parent)> buildPanel;
};
