/*
 * Holds the process's one push service and turns dependency statuses into text. Get builds a local
 * service on first use; Install destroys the service held before, which ends the references
 * earlier Get calls returned. Installing null makes the next Get build a local one again.
 */
#include "platform/push/PushService.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/push/LocalPushService.h"

namespace push {

std::string DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "Unknown";
}

namespace {
std::unique_ptr<PushService>& Instance() {
  static std::unique_ptr<PushService> instance;
  return instance;
}
}  // namespace

PushService& PushService::Get() {
  auto& instance = Instance();
  if (!instance)
    instance = std::make_unique<LocalPushService>(prefs::DataDir() + "/" +
                                                  LocalPushService::kTokenFileName);
  return *instance;
}

void PushService::Install(std::unique_ptr<PushService> service) {
  Instance() = std::move(service);
}

}  // namespace push
