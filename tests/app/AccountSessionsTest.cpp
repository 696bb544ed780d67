// The account roads of the start scene against a real majlis-backend, launch after
// launch on one device: registration through the form, the automatic login of the
// next launch, a wrong password's message in the error box (closing after three
// seconds, the inputs kept), and the transport error once the backend is gone,
// with guest play still open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Session.h"

namespace app_test {
namespace {

// A starting balance unlike a guest's 4000, so the menu shows the account's own.
constexpr const char* kConfig = R"({"starting_money": 2500, "password_ops": 1,
                                    "password_mem_kib": 8})";

constexpr const char* kToLogin = R"(language en
wait-for LoginMenu/Panel 10
wait 0.5
)";

std::string LogTail(const std::filesystem::path& log) {
  constexpr size_t kTail = 3000;
  std::ifstream in(log);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  return text.size() > kTail ? text.substr(text.size() - kTail) : text;
}

struct AccountSessionsTest : ::testing::Test {
  Device device{"accounts"};
  std::unique_ptr<Server> backend;

  void SetUp() override {
    const auto dir = device.DataDir().parent_path();
    std::ofstream(dir / "backend.json") << kConfig;
    backend = std::make_unique<Server>(
        MAJLIS_BACKEND_EXE,
        std::vector<std::string>{"--port", "0", "--db", (dir / "backend.sqlite").string(),
                                 "--config", (dir / "backend.json").string()},
        dir / "backend.out");
    const int port = backend->WaitForPort();
    ASSERT_GT(port, 0) << "majlis-backend did not start";
    device.environment.push_back("MAJLIS_BACKEND_URL=http://127.0.0.1:" + std::to_string(port));
    // Nothing listens there: online play is refused at once and the game goes on offline.
    device.environment.push_back("MAJLIS_ROOM_SERVER=ws://127.0.0.1:9");
  }

  // Runs one launch; a failure shows the script's complaint and the end of the game's log.
  void Expect(const std::string& script) {
    const Launch launch = device.Run(script);
    EXPECT_EQ(launch.exit, 0) << launch.output << "\n--- end of majlis.log ---\n"
                              << LogTail(device.DataDir() / "majlis.log");
  }
};

TEST_F(AccountSessionsTest, RegisterThenLogInAgainThenAWrongPasswordThenNoServer) {
  SCOPED_TRACE("first launch: registration through the form");
  Expect(R"(language en
wait-for AcceptPrivacyPolicyMenu/Panel 10
wait 0.5
tap-text Accept
wait-for LoginMenu/Panel 5
wait 0.5
tap-text Sign in with e-mail
wait-for RegiterByEmailMenu/Panel 5
wait 0.5
type Sara
press tab
type sara@mail.com
press tab
type secret12
press enter
wait-for MainMenu/Panel 10
expect-scene 1
expect-text PlayerName_RTL Sara
expect-text Money_RTL 2500
expect-text Jewelry_RTL 0
quit
)");

  SCOPED_TRACE("second launch: the e-mail road logs in without a form");
  Expect(std::string(kToLogin) + R"(tap-text Sign in with e-mail
wait 0.1
expect-hidden RegiterByEmailMenu/Panel
expect-hidden LoginByEmailMenu/Panel
wait-for MainMenu/Panel 10
expect-text PlayerName_RTL Sara
expect-text Money_RTL 2500
quit
)");

  SCOPED_TRACE("third launch: a wrong password on the login form");
  Expect(std::string(kToLogin) + R"(tap-text Forget saved account
tap-text Sign in with e-mail
wait-for LoginByEmailMenu/Panel 5
wait 0.5
type sara@mail.com
press tab
type wrong-one
press enter
wait-for-text Wrong e-mail or password 10
wait 2.5
expect-hidden LoadingMenu/Panel
expect-text ErrorMenu/Panel/Message Wrong e-mail or password
wait 1
expect-hidden ErrorMenu/Panel
expect-text LoginByEmailMenu/Panel/Email_RTL/Text sara@mail.com
expect-text LoginByEmailMenu/Panel/Password_RTL/Text *********
tap Password_RTL
press backspace
press backspace
press backspace
press backspace
press backspace
press backspace
press backspace
press backspace
press backspace
type secret12
tap-text Log in
wait-for MainMenu/Panel 10
expect-text PlayerName_RTL Sara
quit
)");

  SCOPED_TRACE("fourth launch: the backend is gone");
  backend->Stop();
  Expect(std::string(kToLogin) + R"(tap-text Sign in with e-mail
wait-for-text onnect 10
expect-scene 0
wait 3.5
tap-text Play as guest
wait-for MainMenu/Panel 10
expect-scene 1
quit
)");
}

}  // namespace
}  // namespace app_test
