// A real majlis-roomd on a free loopback port for the length of a test, with
// its output lines kept for reading. Its I/O threads: as asked, else the
// environment's MAJLIS_ROOMD_THREADS, else one per core.
#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace roomd_test {

class RoomdProcess {
 public:
  // Starts it (with `extra` arguments) and waits for its "listening" line.
  explicit RoomdProcess(int threads = -1, std::vector<std::string> extra = {});
  ~RoomdProcess();  // stops it
  void Stop();
  void Kill();  // SIGKILL: the node dies without a word
  RoomdProcess(const RoomdProcess&) = delete;
  RoomdProcess& operator=(const RoomdProcess&) = delete;

  int Port() const { return port_; }
  int Threads() const { return threads_; }
  std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port_); }
  // True once a line of the server's output contains `fragment` (waits up to a few seconds,
  // less when the server ends first).
  bool WaitForLine(const std::string& fragment);
  std::vector<std::string> Lines();

 private:
  void ReadLines();

  pid_t pid_ = -1;
  int out_ = -1;
  int port_ = 0;
  int threads_ = 0;
  std::thread reader_;
  std::mutex mutex_;
  std::vector<std::string> lines_;
  bool ended_ = false;  // its output closed: it will print no more
};

}  // namespace roomd_test
