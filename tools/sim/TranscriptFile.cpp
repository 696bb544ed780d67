/*
 * Opens a match's transcript; an empty directory counts as success and leaves the file handle
 * untouched, so a caller can't take true to mean that a file is open.
 */
#include "tools/sim/TranscriptFile.h"

namespace {
constexpr size_t kFileBuffer = 1 << 16;
}  // namespace

bool OpenTranscript(const std::string& dir, uint64_t seed, TranscriptFile& file,
                    MatchResult& result) {
  if (dir.empty()) return true;
  const std::string path = dir + "/match-" + std::to_string(seed) + ".jsonl";
  file.reset(std::fopen(path.c_str(), "w"));
  if (!file) {
    result.failed = true;
    result.failure = "cannot write " + path;
    return false;
  }
  // Must come before the first write to the stream.
  std::setvbuf(file.get(), nullptr, _IOFBF, kFileBuffer);
  return true;
}
