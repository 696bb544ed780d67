// What the queries of both database connections offer on top of their own
// Bind for 64-bit integers, doubles, text and NULL: ints, strings, C strings
// and optional values. A query derives from SqlBindings<itself> and says
// `using SqlBindings<Query>::Bind;`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

template <typename Query>
class SqlBindings {
 public:
  void Bind(int index, int value) { Self().Bind(index, static_cast<std::int64_t>(value)); }
  void Bind(int index, const std::string& value) { Self().Bind(index, std::string_view(value)); }
  void Bind(int index, const char* value) { Self().Bind(index, std::string_view(value)); }
  template <typename T>
  void Bind(int index, const std::optional<T>& value) {
    if (value) {
      Self().Bind(index, *value);
    } else {
      Self().Bind(index, std::nullopt);
    }
  }

 private:
  Query& Self() { return static_cast<Query&>(*this); }
};

}  // namespace backend
