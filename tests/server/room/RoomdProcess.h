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
  explicit RoomdProcess(int threads = -1);  // starts it and waits for its "listening" line
  ~RoomdProcess();                          // stops it
  void Stop();
  RoomdProcess(const RoomdProcess&) = delete;
  RoomdProcess& operator=(const RoomdProcess&) = delete;

  int Port() const { return port_; }
  int Threads() const { return threads_; }
  std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port_); }
  // True once a line of the server's output contains `fragment` (waits up to a few seconds).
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
};

}  // namespace roomd_test
