// The online screens in a real window without a display: a scripted session
// signs in by e-mail against a real majlis-backend and majlis-roomd and walks
// the stakes screen, the VIP room list and a league's waiting screen, taking a
// screenshot of each, in English and in Arabic.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "BackendProcess.h"
#include "RoomdProcess.h"
#include "TestAccounts.h"
#include "TestHttpClient.h"

namespace {

namespace fs = std::filesystem;
constexpr auto kLimit = std::chrono::seconds(300);

// Runs majlis on `script` in `dir` with the servers' addresses; its exit code, -1 on time-out.
int RunSession(const fs::path& dir, const std::string& script, const std::string& backendUrl,
               const std::string& roomUrl) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    setenv("MAJLIS_BACKEND_URL", backendUrl.c_str(), 1);
    setenv("MAJLIS_ROOM_SERVER", roomUrl.c_str(), 1);
    execl(MAJLIS, MAJLIS, "--seed", "7", "--script", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

class OnlineScreensSession : public ::testing::TestWithParam<const char*> {
 protected:
  backend_test::TestAccount Vip(const std::string& name, const std::string& email = "") {
    auto a = backend_test::RegisterAccount(http, name, email);
    const auto p = http.Get("/api/profileInfo", a.token).Json();
    EXPECT_EQ(
        http.PostForm("/api/updateProfileInfo", backend_test::ProfileFields(p, "1-1-2040"), a.token)
            .status,
        200);
    return a;
  }

  roomd_test::RoomdProcess rooms;
  backend_test::BackendProcess backend;
  backend_test::TestHttpClient http{backend.Port()};
};

TEST_P(OnlineScreensSession, WalksTheStakesVipAndLeagueScreens) {
  const std::string language = GetParam();
  Vip("Amira", "session@example.com");
  // A VIP room waiting for people, and two players already waiting in the fast league.
  const auto host = Vip("Nour");
  ASSERT_EQ(http.PostForm("/api/createVipLeague",
                          {{"room_code", "Nour4821"},
                           {"table_cover", "1"},
                           {"card_cover", "2"},
                           {"tax", "5000"},
                           {"prize_amount", "17000"}},
                          host.token)
                .status,
            201);
  for (const char* name : {"Sami", "Huda"}) {
    const auto waiting = backend_test::RegisterAccount(http, name);
    ASSERT_EQ(http.PostForm("/api/joinLeague", {{"type", "FAST"}}, waiting.token).status, 200);
  }
  const fs::path dir = fs::path(SESSION_DIR) / language;
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string script = std::string(SCRIPTS_DIR) + "/online_screens_" + language + ".txt";
  ASSERT_EQ(RunSession(dir, script, backend.BaseUrl(), rooms.Url()), 0) << script;
  for (const char* shot : {"stakes", "vip", "league"})
    EXPECT_TRUE(fs::exists(dir / (std::string(shot) + "_" + language + ".png"))) << shot;
}

INSTANTIATE_TEST_SUITE_P(Languages, OnlineScreensSession, ::testing::Values("en", "ar"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
