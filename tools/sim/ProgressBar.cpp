/*
 * Redraws one line in place: Update starts with a carriage return and no newline, so Finish must
 * come last to end the line.
 */
#include "tools/sim/ProgressBar.h"

#include <string>

namespace {
constexpr int kWidth = 40;
}

ProgressBar::ProgressBar(FILE* out, int total) : out_(out), total_(total) {}

void ProgressBar::Update(int done, int failed) {
  // A total of 0 gives a full bar; 10 of 80 fills 5 cells.
  const int filled = total_ ? done * kWidth / total_ : kWidth;
  std::string bar(filled, '#');
  bar.resize(kWidth, '.');
  std::fprintf(out_, "\r[%s] %d/%d matches, %d failed", bar.c_str(), done, total_, failed);
  std::fflush(out_);
}

void ProgressBar::Finish() {
  std::fputc('\n', out_);
  std::fflush(out_);
}
