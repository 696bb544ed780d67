/*
 * Decodes a URL-encoded form body into name and value pairs and looks them up by name. Parse cuts
 * the body at & and = before PercentDecode runs, so an encoded %26 or %3D stays part of its value;
 * one bad escape refuses the whole body.
 */
#include "backend/Form.h"

namespace backend {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      // An escape needs two more characters: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65,
      // the letter A.
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<Form> Form::Parse(std::string_view body) {
  Form form;
  while (!body.empty()) {
    const size_t amp = body.find('&');
    const std::string_view pair = body.substr(0, amp);
    body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
    // Empty stretches are skipped: "a=1&&b" gives a the value "1" and b an empty value.
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    auto name = PercentDecode(pair.substr(0, eq));
    auto value =
        PercentDecode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
    if (!name || !value) return std::nullopt;
    form.fields_.emplace_back(std::move(*name), std::move(*value));
  }
  return form;
}

const std::string* Form::Find(std::string_view name) const {
  // A repeated name yields its first value; the pointer is good only while the Form lives.
  for (const auto& [key, value] : fields_)
    if (key == name) return &value;
  return nullptr;
}

}  // namespace backend
