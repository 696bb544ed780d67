/*
 * Checks text fields and e-mail addresses, and builds the key under which e-mails compare equal.
 * CheckText has CountChars decode the UTF-8 and count code points, then compares that count with
 * the limits. LooksLikeEmail and EmailKey work on plain bytes and do not validate the encoding.
 */
#include "backend/TextRules.h"

namespace backend {
namespace {

constexpr size_t kMaxEmailBytes = 254;

// C0, DEL and C1: the control characters of Unicode's general category Cc.
bool IsControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

// Number of code points in valid UTF-8 without control characters, or nullopt.
std::optional<size_t> CountChars(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      // The lead byte's high bits tell how many bytes follow, and its low bits begin the code
      // point. For C3 A9, extra is 1 and cp starts at 3; the loop makes it (3 << 6) | 0x29 = 0xE9.
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      return std::nullopt;
    }
    // i + extra is the sequence's last byte, so a text cut off mid-character is refused before the
    // loop reads past the end.
    if (i + extra >= text.size() && extra > 0) return std::nullopt;
    for (size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Refuses characters written in more bytes than needed: C0 AF decodes to 0x2F, below the 0x80
    // minimum for two bytes. Surrogates and values beyond Unicode's range are refused too.
    constexpr char32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return std::nullopt;
    if (IsControl(cp)) return std::nullopt;
    i += extra + 1;
    ++count;
  }
  return count;
}

}  // namespace

std::optional<std::string> CheckText(std::string_view field, std::string_view text,
                                     TextLimit limit) {
  const auto chars = CountChars(text);
  if (!chars) return std::string(field) + " must be valid UTF-8 text without control characters";
  if (*chars < limit.minChars) {
    if (limit.minChars == 1) return std::string(field) + " must not be empty";
    return std::string(field) + " must be at least " + std::to_string(limit.minChars) +
           " characters";
  }
  if (*chars > limit.maxChars)
    return std::string(field) + " must be at most " + std::to_string(limit.maxChars) +
           " characters";
  return std::nullopt;
}

bool LooksLikeEmail(std::string_view email) {
  if (email.size() > kMaxEmailBytes) return false;
  const size_t at = email.find('@');
  if (at == std::string_view::npos || at == 0 || email.find('@', at + 1) != std::string_view::npos)
    return false;
  if (email.find(' ') != std::string_view::npos) return false;
  const std::string_view domain = email.substr(at + 1);
  const size_t dot = domain.rfind('.');
  // Only the domain's last dot counts, with text on both sides: "b.c" passes, ".c" and "b." do
  // not.
  return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size();
}

std::string EmailKey(std::string_view email) {
  std::string key(email);
  // Bytes of non-ASCII characters lie outside A to Z and stay as they are, whatever the locale.
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

}  // namespace backend
