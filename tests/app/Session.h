// Runs majlis as a person's launches would: each launch a scripted session in an
// offscreen window, all of them on one device's data directory.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace app_test {

// Script steps of a first launch from the privacy question to the main menu as a guest.
inline constexpr const char* kFirstLaunchAsGuest = R"(wait-for AcceptPrivacyPolicyMenu/Panel 10
wait 0.5
tap-text Accept
wait-for LoginMenu/Panel 5
wait 0.5
tap-text Play as guest
wait-for MainMenu/Panel 5
wait 0.5
)";

struct Launch {
  int exit = -1;       // the process's exit code, or -1 when it did not exit by itself
  std::string output;  // what it printed on stdout and stderr
};

class Device {
 public:
  // A fresh data directory under the test's temporary folder.
  explicit Device(const std::string& name);
  ~Device();

  // Settings every launch gets, as NAME=VALUE.
  std::vector<std::string> environment;

  // Runs `majlis --seed 7 --script <script>` (plus `extra` arguments) to its end.
  Launch Run(const std::string& script, const std::vector<std::string>& extra = {});
  const std::filesystem::path& DataDir() const { return data_; }

 private:
  std::filesystem::path dir_, data_;
  int launches_ = 0;
};

// A program started in the background with its output in a file, stopped when destroyed.
class Server {
 public:
  Server(const std::string& executable, const std::vector<std::string>& arguments,
         const std::filesystem::path& output);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Waits for a line "listening 127.0.0.1:PORT" in the output; 0 when none came.
  int WaitForPort();
  // Waits for the program to end by itself: its exit code, or -1 (and it is killed) after `limit`.
  int Wait(std::chrono::seconds limit);
  void Stop();

 private:
  int pid_ = -1;
  std::filesystem::path output_;
};

}  // namespace app_test
