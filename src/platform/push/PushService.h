// The push-messaging service: it checks its own dependencies, then hands over the device's
// registration token (at once to a new token handler, and whenever it changes) and the
// data messages that arrive. Handlers may be called on any thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace push {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableMissing,
  UnavailableOther
};
std::string DependencyStatusName(DependencyStatus status);

struct PushMessage {
  std::optional<std::map<std::string, std::string>> data;  // absent for a message without data
};

class PushService {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const PushMessage& message)>;
  using HandlerId = int;

  virtual ~PushService() = default;

  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual HandlerId AddTokenHandler(TokenHandler handler) = 0;
  virtual HandlerId AddMessageHandler(MessageHandler handler) = 0;
  virtual void RemoveHandler(HandlerId id) = 0;

  static PushService& Get();  // installed service, else the local one
  static void Install(std::unique_ptr<PushService> service);
};

}  // namespace push
