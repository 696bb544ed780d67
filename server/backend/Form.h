// application/x-www-form-urlencoded bodies as the client sends them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backend {

class Form {
 public:
  // nullopt when the body is not valid form encoding (a bad "%" escape).
  static std::optional<Form> Parse(std::string_view body);

  // The first value of `name`, if present.
  const std::string* Find(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

// Percent-decoding with "+" as space; nullopt on a malformed escape.
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace backend
