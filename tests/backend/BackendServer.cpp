/*
 * Starts a server process in its own temporary directory and finds out which port it got. The
 * constructor writes the config, forks, runs the executable with port 0 and reads the redirected
 * output until a line names the port. If that fails or takes too long, port_ stays 0 and Running()
 * is false, so callers check it before using Url(). The destructor stops and reaps the child
 * before it deletes the directory.
 */
#include "BackendServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

namespace testing_backend {

namespace {

constexpr int kStartWaitMs = 10000;
constexpr int kPollMs = 20;

const char* kConfig = R"({
  "admin_leagues": [
    {"title": "Winter Cup", "code": "CUP1", "image": "http://127.0.0.1/cup.png",
     "start_date": "2020-01-01", "end_date": "2099-01-01"},
    {"title": "Later Cup", "code": "CUP2", "start_date": "2020-01-01", "end_date": "2099-01-01"}
  ],
  "coupons": [{"code": "SAVE30"}],
  "password_ops": 1,
  "password_mem_kib": 8
})";

}  // namespace

BackendServer::BackendServer(const std::string& executable) {
  static int counter = 0;
  dir_ = std::filesystem::temp_directory_path() /
         ("majlis-backend-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  std::ofstream(dir_ / "config.json") << kConfig;

  // The server's output goes to a file, so that it can never block on a full pipe.
  const std::string outPath = (dir_ / "stdout.txt").string();
  // Read before the fork. If the parent dies before prctl takes effect, no signal comes, but the
  // child sees a different parent id and exits.
  const pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ == 0) {
    // A test killed before its destructor runs takes its server with it.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(0);
    const int fd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
    const std::string db = (dir_ / "db.sqlite").string();
    const std::string config = (dir_ / "config.json").string();
    ::execl(executable.c_str(), executable.c_str(), "--bind", "127.0.0.1", "--port", "0", "--db",
            db.c_str(), "--config", config.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const std::regex listening(R"(listening 127\.0\.0\.1:(\d+))");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartWaitMs);
  while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(outPath);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::smatch m;
    if (std::regex_search(text, m, listening)) {
      port_ = std::stoi(m[1].str());
      break;
    }
    // Catches an early exit, such as 127 after a failed exec, without waiting for the deadline.
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;  // it stopped: nothing to wait for
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
}

BackendServer::~BackendServer() {
  // A pid_ of -1 must never reach kill, which would then signal every process it is allowed to.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  std::filesystem::remove_all(dir_);
}

}  // namespace testing_backend
