// A person's first launches of the game on one device, with no servers reachable:
// the privacy question, guest play, an offline round and the way back to the main
// menu; the next launch without the question; and a decline that ends the game.
#include <gtest/gtest.h>

#include <string>

#include "Session.h"

namespace app_test {
namespace {

struct LaunchesTest : ::testing::Test {
  Device device{"launches"};
  void SetUp() override {
    // Nothing listens on port 9 of loopback: every server is out of reach.
    device.environment.push_back("MAJLIS_ROOM_SERVER=ws://127.0.0.1:9");
    device.environment.push_back("MAJLIS_BACKEND_URL=http://127.0.0.1:9");
  }
  void Expect(const std::string& script) {
    const Launch launch = device.Run(script);
    EXPECT_EQ(launch.exit, 0) << launch.output;
  }
};

TEST_F(LaunchesTest, FirstLaunchPlaysARoundAsAGuestAndTheNextSkipsThePrivacyQuestion) {
  SCOPED_TRACE("first launch");
  Expect(std::string(R"(language en
wait-for LoadingMenu/Panel/ProgressBar 2
expect-hidden AcceptPrivacyPolicyMenu/Panel
)") + kFirstLaunchAsGuest +
         R"(expect-scene 1
expect-text PlayerName_RTL Guest
expect-text Money_RTL 4000
tap-text Play offline
wait-for SelectGameTypeDialogue/Panel 30
expect-scene 2
play-round
wait 1
press escape
wait-for SettingsMenu/Panel 5
wait 0.5
tap-text Main menu
wait-for MainMenu/Panel 10
expect-scene 1
expect-text PlayerName_RTL Guest
expect-text Money_RTL 4000
quit
)");

  SCOPED_TRACE("second launch");
  Expect(R"(language en
wait-for LoginMenu/Panel 10
expect-hidden AcceptPrivacyPolicyMenu/Panel
expect-scene 0
quit
)");
}

TEST_F(LaunchesTest, DecliningThePrivacyPolicyEndsTheGameAtOnce) {
  // Were the game to go on, the last step would fail the run (exit 1) a minute of game later.
  const Launch launch = device.Run(R"(language en
wait-for AcceptPrivacyPolicyMenu/Panel 10
wait 0.5
tap-text Decline
wait-for-text "never shown" 60
)");
  EXPECT_EQ(launch.exit, 0) << launch.output;
  SCOPED_TRACE("the next launch asks again");
  Expect(R"(language en
wait-for AcceptPrivacyPolicyMenu/Panel 10
quit
)");
}

}  // namespace
}  // namespace app_test
