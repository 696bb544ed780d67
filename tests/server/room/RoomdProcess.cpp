/*
 * Runs the server binary as a child process with its stdout on a pipe, while a reader thread cuts
 * that pipe into lines. The constructor blocks until the child has printed its address, so the
 * port is known once construction succeeds. The reader and the test share the stored lines and the
 * end flag under one mutex. Ending the child brings the reader to end of file, which is why
 * teardown stops the process, then joins the thread, then closes the descriptor.
 */
#include "RoomdProcess.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace roomd_test {
namespace {
constexpr auto kWait = std::chrono::seconds(10);
}

RoomdProcess::RoomdProcess(int threads, std::vector<std::string> extra) {
  const char* fromEnvironment = std::getenv("MAJLIS_ROOMD_THREADS");
  // With -1 and the variable set to "4" this gives 4; an explicit 0 skips the environment and
  // takes the core count.
  if (threads < 0) threads = fromEnvironment ? std::atoi(fromEnvironment) : 0;
  threads_ = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
  std::vector<std::string> args = {MAJLIS_ROOMD, "--bind",    "127.0.0.1",
                                   "--port",     "0",         "--region",
                                   "test",       "--threads", std::to_string(threads_)};
  args.insert(args.end(), extra.begin(), extra.end());
  // These pointers borrow the strings in args, so args must stay unchanged until execv, which
  // needs the closing null.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // a crashed test leaves no server behind
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execv(MAJLIS_ROOMD, argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied from
    // the test process.
    _exit(127);
  }
  // While the parent held this write end, the reader would never see end of file and joining it
  // would hang.
  close(pipeFds[1]);
  out_ = pipeFds[0];
  reader_ = std::thread([this] { ReadLines(); });
  if (!WaitForLine("listening 127.0.0.1:")) {
    // A throwing constructor gets no destructor call, and destroying a joinable thread would
    // terminate the test, so cleanup happens here.
    Stop();
    if (reader_.joinable()) reader_.join();
    close(out_);
    throw std::runtime_error("majlis-roomd did not start");
  }
  std::lock_guard lock(mutex_);
  for (const auto& l : lines_)
    if (l.rfind("listening 127.0.0.1:", 0) == 0) port_ = std::stoi(l.substr(l.rfind(':') + 1));
}

RoomdProcess::~RoomdProcess() {
  Stop();
  if (reader_.joinable()) reader_.join();
  if (out_ >= 0) close(out_);
}

void RoomdProcess::Stop() {
  // After the first stop pid_ is -1, and kill(-1) would signal every process the user may reach.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void RoomdProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void RoomdProcess::ReadLines() {
  std::string line;
  char c;
  while (read(out_, &c, 1) == 1) {
    if (c != '\n') {
      line += c;
      continue;
    }
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
    line.clear();
  }
  std::lock_guard lock(mutex_);
  ended_ = true;
}

bool RoomdProcess::WaitForLine(const std::string& fragment) {
  const auto end = std::chrono::steady_clock::now() + kWait;
  while (std::chrono::steady_clock::now() < end) {
    {
      std::lock_guard lock(mutex_);
      for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
      // Checked after the lines and under the same lock, so a line printed just before exit is
      // still found.
      if (ended_) return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

std::vector<std::string> RoomdProcess::Lines() {
  std::lock_guard lock(mutex_);
  return lines_;
}

}  // namespace roomd_test
