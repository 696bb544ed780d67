// majlis: the card table in a desktop window.
#include <cstdio>

#include "app/App.h"

int main(int argc, char** argv) {
  // Taken before the options are read, so the start time handed to RunApp also covers the work of
  // parsing them.
  const auto start = app::FrameStats::Clock::now();
  const app::ParsedOptions parsed = app::ParseOptions(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "majlis: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  return app::RunApp(parsed.options, start);
}
