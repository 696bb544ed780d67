/*
 * Moves an earlier log aside, starts an empty one and points the engine's log sink at it until the
 * object is destroyed.
 */
#include "app/LogFile.h"

#include <filesystem>
#include <string_view>

#include "platform/engine/Log.h"

namespace app {
namespace {
constexpr const char* kFileName = "majlis.log";

void WriteLine(std::FILE* to, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), to);
  std::fputc('\n', to);
}
}  // namespace

std::unique_ptr<LogFile> LogFile::Open(const std::string& directory, bool echoToStdout) {
  std::unique_ptr<LogFile> log(new LogFile);
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  const std::string path = directory + "/" + kFileName;
  // Failures land in ec and are passed over; if the rename fails, opening with "w" empties the old
  // log.
  if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, path + ".1", ec);
  log->file_ = std::fopen(path.c_str(), "w");
  if (log->file_) {
    log->path_ = path;
    // Line by line, so the log of a run that crashes ends where it stopped.
    std::setvbuf(log->file_, nullptr, _IOLBF, BUFSIZ);
  }
  std::FILE* file = log->file_;
  // Captures the file pointer by value, which stays valid until the destructor closes the file.
  engine::Log::SetSink([file, echoToStdout](std::string_view line) {
    if (file) WriteLine(file, line);
    if (echoToStdout) WriteLine(stdout, line);
  });
  return log;
}

LogFile::~LogFile() {
  // The sink goes first, so no line can reach a closed file.
  engine::Log::SetSink({});
  if (file_) std::fclose(file_);
}

}  // namespace app
