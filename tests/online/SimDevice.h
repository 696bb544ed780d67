// One simulator device in a test: a majlis-sim process that plays its seat of an
// online table, writing its transcript and its standard output to files.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace online_test {

class SimDevice {
 public:
  // Runs majlis-sim with `args` and "--transcript <transcript>"; its stdout goes to
  // `transcript` with the extension ".out".
  SimDevice(std::vector<std::string> args, std::filesystem::path transcript)
      : transcript_(std::move(transcript)), output_(transcript_) {
    output_.replace_extension(".out");
    args.insert(args.begin(), MAJLIS_SIM);
    args.push_back("--transcript");
    args.push_back(transcript_.string());
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      const int out = open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out >= 0) dup2(out, STDOUT_FILENO);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(MAJLIS_SIM, argv.data());
      _exit(127);
    }
  }
  ~SimDevice() { Kill(); }
  SimDevice(const SimDevice&) = delete;
  SimDevice& operator=(const SimDevice&) = delete;

  // The exit code, or -1 when the process did not end in time (it is killed then).
  int Wait(std::chrono::steady_clock::time_point deadline) {
    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Kill();
    return -1;
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // The transcript's round and match lines. Seat points are summed per team: the
  // devices agree on them, while which partner collected a trick may differ.
  std::vector<nlohmann::json> Outcome() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(transcript_);
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object() && (j.value("kind", "") == "round" || j.value("kind", "") == "match")) {
        j.erase("t");
        if (j.contains("points")) {
          const auto p = j["points"];
          j["points"] = {p[0].get<int>() + p[2].get<int>(), p[1].get<int>() + p[3].get<int>()};
        }
        out.push_back(j);
      }
    }
    return out;
  }
  int RoundsSoFar() const {
    int n = 0;
    for (const auto& j : Outcome()) n += j["kind"] == "round";
    return n;
  }
  // Every line of the transcript.
  std::vector<nlohmann::json> Transcript() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(transcript_);
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object()) out.push_back(std::move(j));
    }
    return out;
  }
  // The lines of a text file the device wrote (its --log), one a line.
  static std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The lines of standard output that start with `prefix`, without it.
  std::vector<std::string> Printed(const std::string& prefix) const {
    std::vector<std::string> lines;
    std::ifstream in(output_);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
    return lines;
  }

 private:
  std::filesystem::path transcript_, output_;
  pid_t pid_ = -1;
};

// A fixture whose test has a directory of its own for the devices' files; a failed
// run keeps it for reading.
class DevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("majlis-online-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

}  // namespace online_test
