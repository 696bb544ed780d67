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
  // True when somebody reads the log; hot paths may skip building lines otherwise.
  static bool Enabled();

  static void SetEcho(bool toStderr);
  static void SetCapture(bool capture);
  static void SetSink(std::function<void(std::string_view)> sink);  // extra reader, may be empty
  static const std::vector<std::string>& Lines();
  static bool Contains(std::string_view fragment);
  static int Count(std::string_view fragment);
  static void Clear();
};

}  // namespace engine
