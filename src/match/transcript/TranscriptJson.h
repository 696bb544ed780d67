// Builds one JSON object on a reused string: keys in the order written, numbers
// in a locale-free form, strings escaped. Small on purpose: transcripts write
// thousands of lines a match.
#pragma once

#include <string>
#include <string_view>

class TranscriptJson {
 public:
  explicit TranscriptJson(std::string& out);
  TranscriptJson& Key(std::string_view key);
  TranscriptJson& Int(long value);
  TranscriptJson& Float(float value);
  // Seconds with at most three decimals, trailing zeros dropped.
  TranscriptJson& Seconds(double value);
  TranscriptJson& Bool(bool value);
  TranscriptJson& Null();
  TranscriptJson& String(std::string_view value);
  TranscriptJson& BeginArray();
  TranscriptJson& EndArray();
  TranscriptJson& BeginObject();
  TranscriptJson& EndObject();
  // Closes the top-level object.
  void End();

 private:
  void Separate();
  std::string& out_;
  bool first_ = true;
};
