/*
 * Passes each line to up to three readers held in one shared state: stderr, a captured list and a
 * callback. The setters also refresh the cached flag that the multi-part Write asks before it
 * builds a line.
 */
#include "platform/engine/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct State {
  bool echo = false;
  bool capture = false;
  std::function<void(std::string_view)> sink;
  std::vector<std::string> lines;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Log::Write(std::string_view line) {
  State& s = S();
  // A string_view need not end in a null byte, so its length goes along as the precision.
  if (s.echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (s.capture) s.lines.emplace_back(line);
  if (s.sink) s.sink(line);
}
void Log::Listened() {
  const State& s = S();
  listened_ = s.echo || s.capture || s.sink;
}
void Log::SetEcho(bool toStderr) {
  S().echo = toStderr;
  Listened();
}
void Log::SetCapture(bool capture) {
  S().capture = capture;
  Listened();
}
void Log::SetSink(std::function<void(std::string_view)> sink) {
  S().sink = std::move(sink);
  Listened();
}
const std::vector<std::string>& Log::Lines() {
  return S().lines;
}
bool Log::Contains(std::string_view fragment) {
  return Count(fragment) > 0;
}
// Counts lines, not occurrences: a line holding the fragment twice adds one.
int Log::Count(std::string_view fragment) {
  int n = 0;
  for (const auto& l : S().lines)
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}
void Log::Clear() {
  S().lines.clear();
}

}  // namespace engine
