/*
 * Turns failure reasons into text and holds the one store service that callers share. Get returns
 * the service in the slot, first filling an empty slot with a LocalStoreService built from the
 * environment; Install replaces whatever the slot holds. Replacing destroys the previous service,
 * so references obtained earlier from Get must not be used after Install.
 */
#include "platform/store/StoreService.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/store/LocalStoreService.h"

namespace store {

std::string ReasonName(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
      return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
      return "AppNotKnown";
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return "Unknown";
}

std::string ReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      break;
  }
  return "Unknown";
}

namespace {
std::unique_ptr<StoreService>& Instance() {
  static std::unique_ptr<StoreService> instance;
  return instance;
}
}  // namespace

StoreService& StoreService::Get() {
  auto& instance = Instance();
  if (!instance)
    instance = std::make_unique<LocalStoreService>(LocalStoreService::Options::FromEnvironment());
  return *instance;
}

// A null service empties the slot, so the next Get builds the sandbox store again.
void StoreService::Install(std::unique_ptr<StoreService> service) {
  Instance() = std::move(service);
}

}  // namespace store
