// A scripted session, one step a line: wait SECONDS, wait-for NAME [SECONDS],
// tap NAME, drag NAME DX DY, play-card [SECONDS], drag-card [SECONDS],
// play-round [SECONDS] (answers every decision menu and plays every turn until the
// score screen shows), press escape (the key, through the window's event queue),
// expect-text NAME TEXT,
// language ar|en, screenshot PATH, quit. A NAME with spaces is written in
// double quotes. Blank lines and lines starting with # are skipped.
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
    PressEscape,
    ExpectText,
    Language,
    Screenshot,
    Quit
  };
  Kind kind = Kind::Wait;
  std::string target;    // object name or path; the text, language or path for the others
  std::string text;      // expect-text
  float seconds = 0;     // wait, wait-for
  float dx = 0, dy = 0;  // drag, canvas units, y up
  int line = 0;
};

struct ParsedScript {
  std::vector<Step> steps;
  std::string error;  // "line N: ..." when the script is refused; then steps is empty
};

ParsedScript ParseScript(std::string_view source);

}  // namespace app
