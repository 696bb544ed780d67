#include "app/MainMenuEntries.h"

namespace app {

// One line per feature: {label key, button name, the panel's builder}.
std::vector<MainMenuEntry> MainMenuEntries() {
  return {};
}

}  // namespace app
