/*
 * Starts programs as child processes with their output sent to a file, and reads that file back to
 * learn what they did. A Device runs the game to its end for each launch, with new script and
 * output files but one shared data directory. A Server stays in the background: its output is
 * polled for the port, and it is then waited for or stopped. Both go through the same fork and
 * exec helper, and a Server's pid is -1 once its child has been reaped.
 */
#include "Session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>
#include <thread>

namespace app_test {
namespace {
constexpr auto kStartWait = std::chrono::seconds(10);
constexpr auto kPoll = std::chrono::milliseconds(20);

// A file that cannot be opened reads as empty, which lets WaitForPort poll before the child has
// created it.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Forks `argv` with its output in `output` and `environment` added; returns its pid.
int Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
          const std::filesystem::path& output) {
  const int pid = ::fork();
  // A failed fork also returns here with -1, which the Server methods treat as no process.
  if (pid != 0) return pid;
  const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(fd, STDOUT_FILENO);
  ::dup2(fd, STDERR_FILENO);
  ::close(fd);
  // putenv keeps the pointer instead of copying, so the strings must live until execv; they belong
  // to the caller's vector.
  for (const std::string& e : environment) ::putenv(const_cast<char*>(e.c_str()));
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // execv needs the closing null and returns only on failure; the child then exits with 127.
  args.push_back(nullptr);
  ::execv(args[0], args.data());
  ::_exit(127);
}
}  // namespace

Device::Device(const std::string& name) {
  dir_ = std::filesystem::temp_directory_path() /
         ("majlis-session-" + std::to_string(::getpid()) + "-" + name);
  // Removes what an earlier process with the same pid may have left.
  std::filesystem::remove_all(dir_);
  data_ = dir_ / "data";
  std::filesystem::create_directories(data_);
  environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                 "ASAN_OPTIONS=detect_leaks=0", "MAJLIS_DATA_DIR=" + data_.string()};
}

Device::~Device() {
  std::filesystem::remove_all(dir_);
}

Launch Device::Run(const std::string& script, const std::vector<std::string>& extra) {
  const std::string n = std::to_string(++launches_);
  const auto scriptPath = dir_ / ("launch" + n + ".txt");
  const auto outputPath = dir_ / ("launch" + n + ".out");
  std::ofstream(scriptPath) << script;
  std::vector<std::string> argv = {MAJLIS_EXE, "--seed", "7", "--script", scriptPath.string()};
  argv.insert(argv.end(), extra.begin(), extra.end());
  const int pid = Spawn(argv, environment, outputPath);
  int status = 0;
  ::waitpid(pid, &status, 0);
  Launch launch;
  // A launch ended by a signal has no exit code and gives -1.
  launch.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  launch.output = ReadAll(outputPath);
  return launch;
}

Server::Server(const std::string& executable, const std::vector<std::string>& arguments,
               const std::filesystem::path& output)
    : output_(output) {
  std::vector<std::string> argv = {executable};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  pid_ = Spawn(argv, {}, output);
}

Server::~Server() {
  Stop();
}

int Server::WaitForPort() {
  const std::regex listening(R"(listening 127\.0\.0\.1:(\d+))");
  const auto deadline = std::chrono::steady_clock::now() + kStartWait;
  while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
    const std::string text = ReadAll(output_);
    std::smatch m;
    if (std::regex_search(text, m, listening)) return std::stoi(m[1].str());
    // This call has reaped the child, so the pid is dropped; Stop could otherwise signal an
    // unrelated process that reused it.
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      break;
    }
    std::this_thread::sleep_for(kPoll);
  }
  return 0;
}

int Server::Wait(std::chrono::seconds limit) {
  if (pid_ <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  // Zero means the child is still running.
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      Stop();
      return -1;
    }
    std::this_thread::sleep_for(kPoll);
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Server::Stop() {
  // Makes a second Stop harmless, as when the destructor follows an explicit one.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace app_test
