/*
 * Turns the text of a script into a list of steps, or into an error that names the first bad line.
 * ParseScript goes line by line: Word takes the verb off the front of rest, and the branch for
 * that verb takes its arguments off the same view with Word, TextArgument and Number. What is
 * still in rest at the end is refused, apart from two verbs. The view points into the current
 * line's buffer, so whatever a step keeps is copied into it before the next line is read.
 */
#include "app/Script.h"

#include <charconv>
#include <sstream>

namespace app {
namespace {

constexpr float kDefaultWaitForSeconds = 30;
constexpr float kDefaultTurnWaitSeconds = 60;
constexpr float kDefaultRoundSeconds = 300;
constexpr float kDefaultMatchSeconds = 1800;
constexpr int kMinWindowSide = 160;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // In a script with CRLF line ends, getline leaves the \r on the line, where it would become part
  // of the last word.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The next space-separated word of `rest`, which loses it; "a b" is one word.
std::string_view Word(std::string_view& rest) {
  rest = Trim(rest);
  // The closing quote ends the word even with no space after it: "a b"c gives a b, then c. Without
  // a closing quote the mark is an ordinary character, so "a b gives "a, then b.
  if (!rest.empty() && rest.front() == '"') {
    const size_t close = rest.find('"', 1);
    if (close != std::string_view::npos) {
      std::string_view w = rest.substr(1, close - 1);
      rest = rest.substr(close + 1);
      return w;
    }
  }
  const size_t end = rest.find_first_of(" \t");
  std::string_view w = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  return w;
}

// TEXT: a quoted word, or else the rest of the line.
std::string_view TextArgument(std::string_view& rest) {
  rest = Trim(rest);
  if (!rest.empty() && rest.front() == '"') return Word(rest);
  std::string_view all = rest;
  rest = {};
  return all;
}

// The whole word must be a number: 5s stops from_chars at the s and is refused, and so is an empty
// word. Callers therefore need no separate check for a missing argument.
std::optional<float> Number(std::string_view s) {
  float v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

ParsedScript ParseScript(std::string_view source) {
  ParsedScript out;
  std::istringstream in{std::string(source)};
  int lineNo = 0;
  // Its result is returned at once, so parsing stops at the first bad line and no half-read script
  // gets out.
  auto fail = [&](const std::string& why) {
    out.steps.clear();
    out.error = "line " + std::to_string(lineNo) + ": " + why;
    return out;
  };
  for (std::string raw; std::getline(in, raw);) {
    // Counted before the skip below, so that blank and comment lines keep the numbers in step with
    // an editor's.
    ++lineNo;
    std::string_view rest = Trim(raw);
    if (rest.empty() || rest.front() == '#') continue;
    const std::string verb(Word(rest));
    Step step;
    step.line = lineNo;
    if (verb == "wait") {
      auto s = Number(Word(rest));
      if (!s || *s < 0) return fail("wait needs a number of seconds");
      step.seconds = *s;
    } else if (verb == "wait-for") {
      step.kind = Step::Kind::WaitFor;
      step.target = Word(rest);
      if (step.target.empty()) return fail("wait-for needs an object name");
      step.seconds = kDefaultWaitForSeconds;
      // Only a word that is present is checked; without one the default above stands.
      if (auto w = Word(rest); !w.empty()) {
        auto s = Number(w);
        if (!s || *s < 0) return fail("wait-for: bad number of seconds '" + std::string(w) + "'");
        step.seconds = *s;
      }
    } else if (verb == "tap") {
      step.kind = Step::Kind::Tap;
      step.target = Word(rest);
      if (step.target.empty()) return fail("tap needs an object name");
    } else if (verb == "drag") {
      step.kind = Step::Kind::Drag;
      step.target = Word(rest);
      // The two initialisers run left to right, so DX comes off rest before DY; a missing one is
      // an empty word and gives no number.
      auto dx = Number(Word(rest)), dy = Number(Word(rest));
      if (step.target.empty() || !dx || !dy) return fail("drag needs an object name, DX and DY");
      step.dx = *dx;
      step.dy = *dy;
    } else if (verb == "play-card" || verb == "drag-card") {
      step.kind = verb == "play-card" ? Step::Kind::PlayCard : Step::Kind::DragCard;
      step.seconds = kDefaultTurnWaitSeconds;
      if (auto w = Word(rest); !w.empty()) {
        auto s = Number(w);
        if (!s || *s < 0) return fail(verb + ": bad number of seconds '" + std::string(w) + "'");
        step.seconds = *s;
      }
    } else if (verb == "play-round" || verb == "play-match") {
      step.kind = verb == "play-round" ? Step::Kind::PlayRound : Step::Kind::PlayMatch;
      step.seconds = verb == "play-round" ? kDefaultRoundSeconds : kDefaultMatchSeconds;
      if (auto w = Word(rest); !w.empty()) {
        auto s = Number(w);
        if (!s || *s < 0) return fail(verb + ": bad number of seconds '" + std::string(w) + "'");
        step.seconds = *s;
      }
    } else if (verb == "press") {
      step.kind = Step::Kind::Press;
      step.target = Word(rest);
      bool known = false;
      for (const char* key : kScriptKeys) known = known || step.target == key;
      if (!known)
        return fail(
            "press knows tab, shift-tab, enter, escape, backspace, delete, left, right, "
            "home, end and paste");
    } else if (verb == "show-ad") {
      step.kind = Step::Kind::ShowAd;
      step.target = Word(rest);
      if (step.target != "rewarded" && step.target != "interstitial")
        return fail("show-ad is rewarded or interstitial");
    } else if (verb == "type" || verb == "tap-text") {
      step.kind = verb == "type" ? Step::Kind::Type : Step::Kind::TapText;
      step.target = TextArgument(rest);
      if (step.target.empty()) return fail(verb + " needs a text");
    } else if (verb == "wait-for-text") {
      step.kind = Step::Kind::WaitForText;
      step.seconds = kDefaultWaitForSeconds;
      // Asked first, because TextArgument takes the quotes away along with the text.
      const bool quoted = !Trim(rest).empty() && Trim(rest).front() == '"';
      std::string text(TextArgument(rest));
      if (quoted) {
        if (auto w = Word(rest); !w.empty()) {
          auto s = Number(w);
          if (!s || *s < 0)
            return fail("wait-for-text: bad number of seconds '" + std::string(w) + "'");
          step.seconds = *s;
        }
      } else if (const size_t space = text.rfind(' '); space != std::string::npos) {
        // An unquoted text may end with its seconds.
        if (auto s = Number(std::string_view(text).substr(space + 1)); s && *s >= 0) {
          // "wait-for-text Your turn 5" waits 5 s for "Your turn", while "wait-for-text 5" has no
          // space in its text and waits for "5". A text that itself ends in a number needs quotes.
          step.seconds = *s;
          text = Trim(std::string_view(text).substr(0, space));
        }
      }
      step.target = std::move(text);
      if (step.target.empty()) return fail("wait-for-text needs a text");
    } else if (verb == "expect-hidden") {
      step.kind = Step::Kind::ExpectHidden;
      step.target = Word(rest);
      if (step.target.empty()) return fail("expect-hidden needs an object name");
    } else if (verb == "expect-scene") {
      step.kind = Step::Kind::ExpectScene;
      auto n = Number(Word(rest));
      // The cast to int and back refuses fractions: 2.5 becomes 2 and differs, 2.0 passes.
      if (!n || *n < 0 || *n != static_cast<float>(static_cast<int>(*n)))
        return fail("expect-scene needs a scene number");
      step.scene = static_cast<int>(*n);
    } else if (verb == "expect-text") {
      step.kind = Step::Kind::ExpectText;
      step.target = Word(rest);
      if (step.target.empty()) return fail("expect-text needs an object name");
      // May be empty, which asks for an object whose text is empty.
      step.text = Trim(rest);
    } else if (verb == "language") {
      step.kind = Step::Kind::Language;
      step.target = Word(rest);
      if (step.target != "ar" && step.target != "en") return fail("language is ar or en");
    } else if (verb == "screenshot") {
      step.kind = Step::Kind::Screenshot;
      step.target = Trim(rest);
      if (step.target.empty()) return fail("screenshot needs a file path");
    } else if (verb == "window") {
      step.kind = Step::Kind::Window;
      const std::string_view size = Word(rest);
      const size_t x = size.find('x');
      // With no x in the word, x + 1 would wrap to 0 and 800 would be read as 800 by 800; the
      // empty string makes the height fail instead.
      const auto w = Number(size.substr(0, x)),
                 h = Number(x == std::string_view::npos ? "" : size.substr(x + 1));
      if (!w || !h || *w < kMinWindowSide || *h < kMinWindowSide)
        return fail("window needs WIDTHxHEIGHT, each at least " + std::to_string(kMinWindowSide));
      // A fraction is cut off: 800.7 becomes 800.
      step.width = static_cast<int>(*w);
      step.height = static_cast<int>(*h);
    } else if (verb == "quit") {
      step.kind = Step::Kind::Quit;
    } else {
      return fail("unknown step '" + verb + "'");
    }
    // These two read rest without taking it, so their own argument is still there. For the others
    // anything left is a stray word, such as the "now" in "tap Play now".
    if (step.kind != Step::Kind::ExpectText && step.kind != Step::Kind::Screenshot &&
        !Trim(rest).empty())
      return fail("unexpected '" + std::string(Trim(rest)) + "' after " + verb);
    out.steps.push_back(std::move(step));
  }
  return out;
}

}  // namespace app
