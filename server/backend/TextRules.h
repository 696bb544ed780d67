// Checks on the text fields players send: valid UTF-8, no control characters,
// a length in characters (not bytes, so Arabic names get the same room).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace backend {

struct TextLimit {
  size_t minChars;
  size_t maxChars;
};

// nullopt when `text` is acceptable; otherwise the reason, naming `field`.
std::optional<std::string> CheckText(std::string_view field, std::string_view text,
                                     TextLimit limit);

// A practical e-mail shape: one "@", a non-empty local part, a dotted domain,
// no spaces. Unicode is allowed on both sides.
bool LooksLikeEmail(std::string_view email);

// What makes two e-mails the same account: ASCII letter case is ignored.
std::string EmailKey(std::string_view email);

}  // namespace backend
