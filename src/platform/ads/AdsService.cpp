/*
 * Holds the one advertisement service of the process, building the local one on the first Get()
 * without an installed service; Install() destroys the service it replaces, which ends references
 * taken earlier.
 */
#include "platform/ads/AdsService.h"

#include "platform/ads/LocalAdService.h"

namespace ads {

namespace {
std::unique_ptr<AdsService>& Instance() {
  static std::unique_ptr<AdsService> instance;
  return instance;
}
}  // namespace

AdsService& AdsService::Get() {
  auto& instance = Instance();
  if (!instance)
    instance = std::make_unique<LocalAdService>(LocalAdService::Options::FromEnvironment());
  return *instance;
}

void AdsService::Install(std::unique_ptr<AdsService> service) {
  Instance() = std::move(service);
}

}  // namespace ads
