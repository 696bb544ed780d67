/*
 * Runs a private redis-server for the tests, on a loopback port and in a scratch folder of its
 * own. The constructor returns only once the server accepts connections, trying up to five
 * launches with a newly picked port each. The destructor stops the process before deleting the
 * folder it works in.
 */
#include "RedisProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace roomd_test {
namespace {

// A port nobody listens on now (the kernel's pick; another process may take it
// before redis-server does, so a failed start is tried again).
int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  int port = 0;
  // Binding with port 0 makes the kernel choose, and getsockname reads the choice back.
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

// A successful connect is the sign of readiness; nothing is sent.
bool Accepts(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

}  // namespace

RedisProcess::RedisProcess() {
  // An array, because mkdtemp writes the final name over the X characters.
  char pattern[] = "/tmp/majlis-redis-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("no scratch folder for redis-server");
  dir_ = pattern;
  for (int attempt = 0; attempt < 5; ++attempt)
    if (Launch()) return;
  // The destructor does not run when a constructor throws, so the folder is removed here.
  std::filesystem::remove_all(dir_);
  throw std::runtime_error("redis-server did not start");
}

bool RedisProcess::Launch() {
  port_ = FreePort();
  std::vector<std::string> args = {MAJLIS_REDIS_SERVER,
                                   "--port",
                                   std::to_string(port_),
                                   "--bind",
                                   "127.0.0.1",
                                   "--dir",
                                   dir_.string(),
                                   "--save",
                                   "",
                                   "--appendonly",
                                   "no",
                                   "--logfile",
                                   (dir_ / "redis.log").string()};
  // These pointers lead into `args`, which must not change or go away before execv.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // a crashed test leaves no server behind
    execv(MAJLIS_REDIS_SERVER, argv.data());
    // Reached only if execv failed. `_exit` skips the exit handlers and buffered output copied
    // from the test program.
    _exit(127);
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {  // the port was taken after all
      // The child is already reaped, so its pid must not be signalled later.
      pid_ = -1;
      return false;
    }
    if (Accepts(port_)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Still running after ten seconds without accepting: end it before the next attempt overwrites
  // `pid_`.
  Stop();
  return false;
}

RedisProcess::~RedisProcess() {
  Stop();
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void RedisProcess::Stop() {
  // Makes a second call harmless, and keeps -1 from reaching `kill`, where it would address all
  // processes the user may signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Waits until the server is gone, so no zombie remains and the folder is no longer in use.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace roomd_test
