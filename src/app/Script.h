// A scripted session, one step a line: wait SECONDS, wait-for NAME [SECONDS],
// tap NAME, drag NAME DX DY, play-card [SECONDS], drag-card [SECONDS],
// play-round [SECONDS] (answers every decision menu and plays every turn until the
// score screen shows), play-match [SECONDS] (the same, round after round, until the
// match is over; it waits for the table first), press KEY (tab, shift-tab, enter, escape,
// backspace, delete, left, right, home, end, paste: through the window's event queue), type TEXT
// (into the focused input, as typed keys), tap-text TEXT (the visible, enabled button whose label
// shows TEXT), wait-for-text TEXT [SECONDS] (until a shown text contains TEXT), expect-text NAME
// TEXT, expect-hidden NAME (missing or not shown), expect-scene N, language ar|en, screenshot PATH,
// window WxH (resizes the window, as a person dragging its corner would), show-ad
// rewarded|interstitial (a house advertisement, as a request of the game would show it), quit. A
// NAME with spaces is written in double quotes; TEXT is the rest of the line, or a quoted word
// (then a wait-for-text may end with its seconds). Blank lines and lines starting with # are
// skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Step {
  enum class Kind {
    Wait,
    WaitFor,
    Tap,
    Drag,
    PlayCard,
    DragCard,
    PlayRound,
    PlayMatch,
    Press,
    ShowAd,
    Type,
    TapText,
    WaitForText,
    ExpectText,
    ExpectScene,
    ExpectHidden,
    Language,
    Screenshot,
    Window,
    Quit
  };
  Kind kind = Kind::Wait;
  std::string target;         // object name or path; the text, key, language or path for the others
  std::string text;           // expect-text
  float seconds = 0;          // wait, wait-for
  float dx = 0, dy = 0;       // drag, canvas units, y up
  int scene = 0;              // expect-scene
  int width = 0, height = 0;  // window, pixels
  int line = 0;
};

struct ParsedScript {
  std::vector<Step> steps;
  std::string error;  // "line N: ..." when the script is refused; then steps is empty
};

ParsedScript ParseScript(std::string_view source);

// The keys a script may press.
inline constexpr const char* kScriptKeys[] = {"tab",       "shift-tab", "enter", "escape",
                                              "backspace", "delete",    "left",  "right",
                                              "home",      "end",       "paste"};

}  // namespace app
