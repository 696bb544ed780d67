/*
 * Runs the push messaging component inside an engine runtime against a local push service, and
 * checks what comes out at the other end. A token goes from the service through the component to
 * the recording session, and only while the runtime is being run. Start has to come first in each
 * test, since it installs the service and the session the component works with. Log capture stands
 * in for an output where messages and errors have no other visible effect.
 */
#include "backend/PushMessagingManager.h"

#include <gtest/gtest.h>

#include <thread>

#include "backend/BackendManager.h"
#include "backend/BackendSession.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/push/LocalPushService.h"

namespace {

// Records what reaches the session, and on which thread.
struct RecordingSession : BackendSession {
  std::vector<std::string> tokens;
  std::vector<std::thread::id> threads;
  PlayerProfilePtr SessionProfile() const override { return nullptr; }
  void SessionAdminLeague(bool) override {}
  void SessionAdminLeagueInfo(const AdminLeagueInfo&) override {}
  void SessionPushToken(const std::string& token) override {
    tokens.push_back(token);
    threads.push_back(std::this_thread::get_id());
  }
};

struct PushMessagingManagerTest : ::testing::Test {
  RecordingSession session;
  std::unique_ptr<engine::Runtime> owner = std::make_unique<engine::Runtime>();
  engine::Runtime& runtime = *owner;
  // Not owned: Start hands the service to PushService and keeps this pointer to drive it. It is
  // null until Start has run.
  push::LocalPushService* service = nullptr;

  // The service and session are in place before the component is added, and the log is cleared
  // just before, so that counts start at zero. The short run then lets the component do its
  // start-up work.
  void Start(push::DependencyStatus status) {
    auto owned = std::make_unique<push::LocalPushService>("", status);
    service = owned.get();
    push::PushService::Install(std::move(owned));
    BackendManager::Session = &session;
    engine::Log::SetCapture(true);
    engine::Log::Clear();
    runtime.CreateObject("Push").AddComponent<PushMessagingManager>();
    runtime.RunFor(0.1);
  }
  void TearDown() override {
    owner.reset();  // the manager lets go of the service before the service goes
    BackendManager::Session = nullptr;
    push::PushService::Install(nullptr);
    engine::Log::SetCapture(false);
  }
};

TEST_F(PushMessagingManagerTest, TokensReachTheSessionOnTheMainThread) {
  Start(push::DependencyStatus::Available);
  ASSERT_EQ(session.tokens, std::vector<std::string>{service->Token()});
  EXPECT_EQ(service->Token().size(), 2u * push::LocalPushService::kTokenBytes);

  // The join means ChangeToken has returned before the next check, so a count still at one shows
  // the token is waiting for the runtime and was not passed on from the foreign thread.
  std::thread([&] { service->ChangeToken("renewed"); }).join();
  EXPECT_EQ(session.tokens.size(), 1u);  // handed over, not yet applied
  runtime.RunFor(0.1);
  EXPECT_EQ(session.tokens.back(), "renewed");
  EXPECT_EQ(session.threads.back(), std::this_thread::get_id());
}

TEST_F(PushMessagingManagerTest, DataMessagesAreLoggedOneLinePerEntry) {
  Start(push::DependencyStatus::Available);
  service->Deliver(
      push::PushMessage{std::map<std::string, std::string>{{"title", "Win"}, {"body", "You won"}}});
  // A message without entries adds no line, so the count stays at the two from the first message.
  service->Deliver(push::PushMessage{});
  runtime.RunFor(0.1);
  EXPECT_EQ(engine::Log::Count("PushMessagingManager : message data "), 2);
  EXPECT_TRUE(engine::Log::Contains("title = Win"));
  EXPECT_TRUE(engine::Log::Contains("body = You won"));
}

TEST_F(PushMessagingManagerTest, AServiceThatIsNotReadyLogsOnceAndNeverHandsOverAToken) {
  Start(push::DependencyStatus::UnavailableMissing);
  EXPECT_EQ(engine::Log::Count("UnavailableMissing"), 1);
  // A token change after the failed check must not get through either, so the list stays empty
  // even after another run.
  service->ChangeToken("never");
  runtime.RunFor(0.1);
  EXPECT_TRUE(session.tokens.empty());
  EXPECT_EQ(runtime.FindComponent<PushMessagingManager>()->app, nullptr);
}

}  // namespace
