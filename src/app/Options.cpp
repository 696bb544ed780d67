/*
 * Turns the command line into an Options value in one pass from left to right, and builds the help
 * text from a table of flags. Parsing stops at the first argument it cannot take and returns with
 * an error text. A repeated option overwrites the earlier value.
 */
#include "app/Options.h"

#include <charconv>
#include <string_view>

namespace app {
namespace {
constexpr int kMinSide = 160;
constexpr int kMaxSide = 8192;

struct OptionHelp {
  const char* flag;
  const char* what;
};
// The one list of options: --help prints it and a refusal points to it.
constexpr OptionHelp kOptionHelp[] = {
    {"--help", "show this list and exit"},
    {"--verbose", "print the debug log on the terminal as well"},
    {"--size WxH", "the window's size at start (default 1280x720)"},
    {"--seed N", "shuffle from this seed, so a table can be played again"},
    {"--script FILE", "play a scripted session, one step a line, and exit"},
    {"--stats", "print start-up and frame times at exit"},
    {"--table", "start straight at an offline table, past the start scene and the menus"},
};

// Succeeds when the whole text is a number: "12a" stops before the end and is refused, as are
// empty text, a leading space and a value too large for T. The output may have changed even on
// refusal, as "12a" leaves 12 in it.
template <typename T>
bool ToNumber(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}
}  // namespace

std::string Usage() {
  std::string out =
      "Usage: majlis [OPTION]...\nThe card table in a window, against three computer seats.\n\n";
  for (const OptionHelp& o : kOptionHelp) {
    std::string flag = o.flag;
    // Pads to 16 columns so the descriptions line up; a longer flag would be cut, and "--script
    // FILE" takes 13.
    flag.resize(16, ' ');
    out += "  " + flag + o.what + "\n";
  }
  out +=
      "\nPlay a card by dragging it up or by tapping it twice; Escape opens the in-game menu.\n"
      "The debug log is written to majlis.log in the data directory (MAJLIS_DATA_DIR, else\n"
      "$XDG_DATA_HOME/majlis, else ~/.local/share/majlis).\n";
  return out;
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  ParsedOptions out;
  Options& o = out.options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option that needs a value but stands last matches no branch and ends in the final error.
    // The next argument is taken whatever it looks like, so "--script --stats" names a script
    // "--stats".
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--stats") {
      o.stats = true;
    } else if (arg == "--table") {
      o.atTable = true;
    } else if (arg == "--script" && hasValue) {
      o.script = argv[++i];
    } else if (arg == "--size" && hasValue) {
      const std::string_view v = argv[++i];
      const size_t x = v.find('x');
      // "1280x720" splits into 1280 and 720, while "1280x720x2" fails because "720x2" is not a
      // whole number. Both limits are themselves allowed.
      if (x == std::string_view::npos || !ToNumber(v.substr(0, x), o.width) ||
          !ToNumber(v.substr(x + 1), o.height) || o.width < kMinSide || o.height < kMinSide ||
          o.width > kMaxSide || o.height > kMaxSide) {
        // The options may be half filled by now, so a caller has to look at the error first.
        out.error = "--size wants WIDTHxHEIGHT, each " + std::to_string(kMinSide) + " to " +
                    std::to_string(kMaxSide);
        return out;
      }
    } else if (arg == "--seed" && hasValue) {
      uint64_t seed = 0;
      if (!ToNumber(std::string_view(argv[++i]), seed)) {
        out.error = "--seed wants a whole number";
        return out;
      }
      // Zero is a seed like any other, since the optional tells whether one was given.
      o.seed = seed;
    } else {
      out.error =
          "unknown or incomplete option '" + std::string(arg) + "' (majlis --help lists them)";
      return out;
    }
  }
  return out;
}

}  // namespace app
