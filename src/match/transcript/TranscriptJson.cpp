/*
 * Appends one JSON object to the caller's string, from the brace the constructor writes to the one
 * End writes. Separators hang on the single flag first_: each value or key calls Separate, which
 * puts a comma unless the flag is set. Opening a container or writing a key sets it, and closing a
 * container clears it, so no stack of nesting levels is needed. Nothing checks the nesting;
 * callers must pair Begin with End and follow each key with a value.
 */
#include "match/transcript/TranscriptJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
constexpr int kSecondsDecimals = 3;
constexpr int kNumberBuffer = 64;
constexpr unsigned char kFirstPrintable = 0x20;
}  // namespace

TranscriptJson::TranscriptJson(std::string& out) : out_(out) {
  out_ += '{';
}

void TranscriptJson::Separate() {
  if (!first_) out_ += ", ";
  first_ = false;
}

// The 4 extra bytes are two quotes, the colon and the space, so "t" adds 5. Keys are copied
// unescaped and must hold no quotes, backslashes or control characters.
TranscriptJson& TranscriptJson::Key(std::string_view key) {
  Separate();
  const size_t at = out_.size();
  out_.resize(at + key.size() + 4);
  char* p = out_.data() + at;
  *p++ = '"';
  p = std::copy(key.begin(), key.end(), p);
  *p++ = '"';
  *p++ = ':';
  *p = ' ';
  first_ = true;  // the value follows without a separator
  return *this;
}

TranscriptJson& TranscriptJson::Int(long value) {
  Separate();
  char buffer[kNumberBuffer];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out_.append(buffer, end);
  return *this;
}

TranscriptJson& TranscriptJson::Float(float value) {
  // JSON has no infinity or NaN. The test comes before Separate because Null separates for itself;
  // the other order would write a stray comma.
  if (!std::isfinite(value)) return Null();
  Separate();
  char buffer[kNumberBuffer];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out_.append(buffer, end);
  return *this;
}

// Writes three decimals and then trims: 12.340 becomes 12.34, and 5.000 becomes 5. The trimming
// stops at the point, so the zeros of 100 survive.
TranscriptJson& TranscriptJson::Seconds(double value) {
  Separate();
  char buffer[kNumberBuffer];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                            kSecondsDecimals)
                  .ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  out_.append(buffer, end);
  return *this;
}

TranscriptJson& TranscriptJson::Bool(bool value) {
  Separate();
  out_ += value ? "true" : "false";
  return *this;
}

TranscriptJson& TranscriptJson::Null() {
  Separate();
  out_ += "null";
  return *this;
}

TranscriptJson& TranscriptJson::String(std::string_view value) {
  Separate();
  out_ += '"';
  static constexpr char kHex[] = "0123456789abcdef";
  // Plain stretches are copied whole. In a"b the quote at 1 first flushes the a, then writes its
  // escape, and the next stretch starts at 2.
  size_t run = 0;  // start of the stretch that needs no escaping
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    const char* escape = nullptr;
    switch (c) {
      case '"':
        escape = "\\\"";
        break;
      case '\\':
        escape = "\\\\";
        break;
      case '\n':
        escape = "\\n";
        break;
      case '\r':
        escape = "\\r";
        break;
      case '\t':
        escape = "\\t";
        break;
      default:
        // Without the cast, a signed char would make UTF-8 bytes negative and send them to the
        // escapes.
        if (static_cast<unsigned char>(c) >= kFirstPrintable) continue;  // UTF-8 passes through
    }
    out_.append(value.data() + run, i - run);
    run = i + 1;
    if (escape) {
      out_ += escape;
    } else {
      const char hex[] = {'\\', 'u', '0', '0', kHex[(c >> 4) & 0xF], kHex[c & 0xF]};
      out_.append(hex, sizeof hex);
    }
  }
  out_.append(value.data() + run, value.size() - run);
  out_ += '"';
  return *this;
}

TranscriptJson& TranscriptJson::BeginArray() {
  Separate();
  out_ += '[';
  first_ = true;
  return *this;
}

// The closed array is itself an element, so whatever follows it needs a comma, even if the array
// was empty.
TranscriptJson& TranscriptJson::EndArray() {
  out_ += ']';
  first_ = false;
  return *this;
}

TranscriptJson& TranscriptJson::BeginObject() {
  Separate();
  out_ += '{';
  first_ = true;
  return *this;
}

TranscriptJson& TranscriptJson::EndObject() {
  out_ += '}';
  first_ = false;
  return *this;
}

void TranscriptJson::End() {
  out_ += '}';
}
