#include "app/Options.h"

#include <charconv>
#include <string_view>

namespace app {
namespace {
constexpr int kMinSide = 160;
constexpr int kMaxSide = 8192;

template <typename T>
bool ToNumber(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}
}  // namespace

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  ParsedOptions out;
  Options& o = out.options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--stats") {
      o.stats = true;
    } else if (arg == "--script" && hasValue) {
      o.script = argv[++i];
    } else if (arg == "--size" && hasValue) {
      const std::string_view v = argv[++i];
      const size_t x = v.find('x');
      if (x == std::string_view::npos || !ToNumber(v.substr(0, x), o.width) ||
          !ToNumber(v.substr(x + 1), o.height) || o.width < kMinSide || o.height < kMinSide ||
          o.width > kMaxSide || o.height > kMaxSide) {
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
      o.seed = seed;
    } else {
      out.error = "unknown or incomplete option '" + std::string(arg) +
                  "' (use --script FILE, --stats, --size WxH, --seed N)";
      return out;
    }
  }
  return out;
}

}  // namespace app
