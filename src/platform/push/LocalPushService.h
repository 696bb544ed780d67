// The push service of this machine: a device token kept in a file of the data directory
// (made once, random), and data messages handed in by the application or a test. A
// chosen dependency status lets tests play an unavailable service.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "platform/push/PushService.h"

namespace push {

class LocalPushService : public PushService {
 public:
  static constexpr const char* kTokenFileName = "push-token";
  static constexpr int kTokenBytes = 16;

  // The token is read from (or first written to) `tokenFile`; "" keeps it in memory only.
  explicit LocalPushService(std::string tokenFile = "",
                            DependencyStatus status = DependencyStatus::Available);

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  HandlerId AddTokenHandler(TokenHandler handler) override;
  HandlerId AddMessageHandler(MessageHandler handler) override;
  void RemoveHandler(HandlerId id) override;

  const std::string& Token() const { return token_; }
  // A new registration token, raised to every token handler.
  void ChangeToken(const std::string& token);
  void Deliver(const PushMessage& message);

 private:
  std::string token_;
  DependencyStatus status_;
  std::mutex mutex_;
  HandlerId lastId_ = 0;
  std::map<HandlerId, TokenHandler> tokenHandlers_;
  std::map<HandlerId, MessageHandler> messageHandlers_;
};

}  // namespace push
