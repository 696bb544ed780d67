// Command line of the majlis executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  std::string script;    // --script FILE: run this session and exit
  bool stats = false;    // --stats: print start-up and frame times at exit
  bool verbose = false;  // --verbose: the debug log on stdout too
  bool help = false;     // --help: list the options and exit
  int width = 1280;      // --size WxH: the window at start
  int height = 720;
  std::optional<uint64_t> seed;  // --seed N: a repeatable table
  bool atTable = false;          // --table: straight to an offline match, past the menus
};

struct ParsedOptions {
  Options options;
  std::string error;  // set when the command line is refused
};

ParsedOptions ParseOptions(int argc, const char* const* argv);

// What --help prints: the options, one a line, and where the debug log goes.
std::string Usage();

}  // namespace app
