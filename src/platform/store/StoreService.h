// The platform's in-app store: products registered by id and kind, initialisation with a
// listener, purchases started by the game and reported back through the listener, and
// transaction restore where the store offers it. Every callback arrives on the main thread,
// inside a frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace store {

enum class ProductType { Consumable, NonConsumable, Subscription };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
std::string ReasonName(InitializationFailureReason reason);

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};
std::string ReasonName(PurchaseFailureReason reason);

// Complete: the game has granted the purchase. Pending: the store keeps it and delivers it again.
enum class PurchaseProcessingResult { Complete, Pending };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
  std::map<std::string, std::string> storeSpecificIds;  // by store name ("GooglePlay", ...)
};

// A product as the initialised store knows it.
struct Product {
  std::string id;
  std::string storeSpecificId;
  ProductType type = ProductType::Consumable;
  bool availableToPurchase = false;
  std::string localizedTitle;
  std::string localizedPriceString;
};

class StoreController {
 public:
  virtual ~StoreController() = default;
  // The product with this id, or nullptr.
  virtual const Product* WithID(const std::string& id) const = 0;
  virtual void InitiatePurchase(const Product& product) = 0;
};

// Asks the store to deliver again the purchases it holds for this account.
class TransactionRestorer {
 public:
  virtual ~TransactionRestorer() = default;
  virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

class ExtensionProvider {
 public:
  virtual ~ExtensionProvider() = default;
  // The restore extension, or nullptr where the store restores by itself.
  virtual TransactionRestorer* Restorer() = 0;
};

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(StoreController& controller, ExtensionProvider& extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class StoreService {
 public:
  virtual ~StoreService() = default;

  // Registers the products and starts initialising; the outcome reaches the listener.
  virtual void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) = 0;
  // Hands the callbacks to another listener (the store screen was built again); nullptr
  // holds them until one is set.
  virtual void Listener(StoreListener* listener) = 0;
  // The key of this store in ProductDefinition::storeSpecificIds.
  virtual std::string StoreName() const = 0;

  static StoreService& Get();  // installed service, else the sandbox store
  static void Install(std::unique_ptr<StoreService> service);
};

}  // namespace store
