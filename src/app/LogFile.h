// The debug log of a run: every line goes to majlis.log in the data directory (the
// previous run's log is kept as majlis.log.1), and to stdout as well when asked.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace app {

class LogFile {
 public:
  // Takes the process's log sink until destroyed. A file that cannot be opened
  // leaves only the stdout copy, if asked for; Path() is empty then.
  static std::unique_ptr<LogFile> Open(const std::string& directory, bool echoToStdout);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  LogFile() = default;
  std::FILE* file_ = nullptr;
  std::string path_;
};

}  // namespace app
