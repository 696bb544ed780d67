// A one-line progress bar redrawn in place on a terminal.
#pragma once

#include <cstdio>

class ProgressBar {
 public:
  ProgressBar(FILE* out, int total);
  void Update(int done, int failed);
  void Finish();

 private:
  FILE* out_;
  int total_;
};
