// Two majlis-sim devices at one table of a real majlis-roomd on loopback: both
// play the match to its end and their transcripts agree on every round.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr auto kLimit = std::chrono::minutes(20);  // generous for a small machine

// A child process with its stdout on a pipe.
struct Child {
  pid_t pid = -1;
  FILE* out = nullptr;
};

Child Spawn(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  return {pid, fdopen(fds[0], "r")};
}

// Exit status, or -1 when the child had to be killed at the deadline.
int Wait(const Child& child, std::chrono::steady_clock::time_point deadline) {
  int status = 0;
  while (waitpid(child.pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child.pid, SIGKILL);
      waitpid(child.pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> ScoreLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(R"({"kind": "round")", 0) == 0 || line.rfind(R"({"kind": "match")", 0) == 0)
      lines.push_back(line);
  return lines;
}

// A majlis-roomd on a free port of loopback; the url of its WebSocket, or "" when it did not start.
std::string StartServer(Child& server) {
  server = Spawn({MAJLIS_ROOMD_PATH, "--bind", "127.0.0.1", "--port", "0"});
  if (server.pid <= 0) return "";
  char line[256] = {};
  int port = 0;
  while (port == 0 && std::fgets(line, sizeof line, server.out))
    std::sscanf(line, "listening 127.0.0.1:%d", &port);
  return port > 0 ? "ws://127.0.0.1:" + std::to_string(port) : "";
}

void StopServer(Child& server) {
  kill(server.pid, SIGTERM);
  Wait(server, std::chrono::steady_clock::now() + std::chrono::seconds(5));
  std::fclose(server.out);
}

TEST(OnlineDevice, ARefusedJoinEndsTheDeviceAtOnceWithTheReason) {
  Child server;
  const std::string url = StartServer(server);
  ASSERT_NE(url, "") << "majlis-roomd did not start";
  const fs::path dir = fs::temp_directory_path() / ("majlis-refused-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The first device waits no time for others: its match starts and the room closes.
  Child first = Spawn({MAJLIS_SIM_PATH, "--online", url, "--room", "busy", "--wait-for-players",
                       "0.1", "--log", (dir / "first.log").string()});
  const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < started) {
    std::ifstream in(dir / "first.log");
    const std::string log{std::istreambuf_iterator<char>(in), {}};
    if (log.find("Offline = False") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  Child late = Spawn({"/bin/sh", "-c",
                      std::string(MAJLIS_SIM_PATH) + " --online " + url + " --room busy 2>" +
                          (dir / "late.err").string()});
  EXPECT_EQ(Wait(late, std::chrono::steady_clock::now() + std::chrono::seconds(30)), 1);
  kill(first.pid, SIGTERM);
  Wait(first, std::chrono::steady_clock::now() + std::chrono::seconds(5));
  for (const Child* c : {&first, &late}) std::fclose(c->out);
  StopServer(server);
  std::ifstream in(dir / "late.err");
  const std::string said{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(said.find("joining room failed: "), std::string::npos) << said;
  fs::remove_all(dir);
}

TEST(OnlineDevice, TwoDevicesPlayOneMatchAndAgreeOnEveryRound) {
  const fs::path dir = fs::temp_directory_path() / ("majlis-online-" + std::to_string(getpid()));
  fs::create_directories(dir);
  Child server;
  const std::string url = StartServer(server);
  ASSERT_NE(url, "") << "majlis-roomd did not start";

  // The creator waits a real second (300 game seconds) for the second device. Time
  // scaled much further would stretch the server's round trips into game minutes.
  std::vector<Child> devices;
  for (int d = 0; d < 2; ++d)
    devices.push_back(Spawn({MAJLIS_SIM_PATH, "--online", url, "--room", "sim-test", "--timescale",
                             "300", "--wait-for-players", "300", "--transcript",
                             (dir / ("device-" + std::to_string(d) + ".jsonl")).string()}));
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  for (const Child& device : devices) EXPECT_EQ(Wait(device, deadline), 0);
  StopServer(server);
  for (const Child& device : devices) std::fclose(device.out);

  const auto first = ScoreLines(dir / "device-0.jsonl");
  const auto second = ScoreLines(dir / "device-1.jsonl");
  ASSERT_GE(first.size(), 2u);
  EXPECT_EQ(first.back().rfind(R"({"kind": "match")", 0), 0u);
  EXPECT_EQ(first, second);
  fs::remove_all(dir);
}

}  // namespace
