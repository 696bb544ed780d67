#include "match/transcript/TranscriptJson.h"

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

TranscriptJson& TranscriptJson::Key(std::string_view key) {
  Separate();
  out_ += '"';
  out_ += key;
  out_ += "\": ";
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
  if (!std::isfinite(value)) return Null();
  Separate();
  char buffer[kNumberBuffer];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out_.append(buffer, end);
  return *this;
}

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
  for (char c : value) {
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < kFirstPrintable) {
          out_ += "\\u00";
          out_ += kHex[(c >> 4) & 0xF];
          out_ += kHex[c & 0xF];
        } else {
          out_ += c;  // UTF-8 passes through
        }
    }
  }
  out_ += '"';
  return *this;
}

TranscriptJson& TranscriptJson::BeginArray() {
  Separate();
  out_ += '[';
  first_ = true;
  return *this;
}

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
