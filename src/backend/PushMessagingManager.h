// Registers with the push service: once its dependencies are ready, the device token goes
// to the session (which sends it with the profile) and data messages go to the log. The
// service may call from any thread, so the handlers queue their work for the next frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/push/PushService.h"

class PushMessagingManager : public engine::Component {
 public:
  // The service once it reported itself ready; null before, or when it is not.
  push::PushService* app = nullptr;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const push::PushMessage& message);
  void OnMainThread(std::function<void()> work);

  std::mutex mutex_;
  std::vector<std::function<void()>> queued_;
  std::vector<push::PushService::HandlerId> handlers_;
};
