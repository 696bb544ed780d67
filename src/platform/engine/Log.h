// The one log sink of the process. Tests capture lines and read them back.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  // Writes one plain line.
  static void Write(std::string_view line);
  // Writes the parts (text and integers) as one line, built only when somebody reads the
  // log: the turn logs of the table run at every turn.
  template <typename... Parts>
  requires(sizeof...(Parts) > 1) static void Write(const Parts&... parts) {
    if (!Enabled()) return;
    std::string line;
    (Append(line, parts), ...);
    Write(line);
  }
  // True when somebody reads the log; hot paths may skip building lines otherwise.
  static bool Enabled() { return listened_; }

  static void SetEcho(bool toStderr);
  static void SetCapture(bool capture);
  static void SetSink(std::function<void(std::string_view)> sink);  // extra reader, may be empty
  static const std::vector<std::string>& Lines();
  static bool Contains(std::string_view fragment);
  static int Count(std::string_view fragment);
  static void Clear();

 private:
  // Kept by the setters: asked before every turn log line, so read inline.
  static inline bool listened_ = false;
  static void Listened();
  static void Append(std::string& line, std::string_view text) { line += text; }
  static void Append(std::string& line, int value) { line += std::to_string(value); }
};

}  // namespace engine
