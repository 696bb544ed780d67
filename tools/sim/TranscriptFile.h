// The transcript file of one simulated match: match-<seed>.jsonl in the transcript
// directory, fully buffered.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "tools/sim/MatchResult.h"

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using TranscriptFile = std::unique_ptr<FILE, FileCloser>;

// Opens the file for `seed` in `dir` (none without a directory). False, with the match
// marked failed and the reason in `result`, when the file cannot be written.
bool OpenTranscript(const std::string& dir, uint64_t seed, TranscriptFile& file,
                    MatchResult& result);
