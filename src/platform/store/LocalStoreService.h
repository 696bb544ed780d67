// The sandbox store of a desktop, which has no phone store: products and their prices come
// from a catalogue file, a purchase asks the person in a confirmation panel drawn by our
// renderer (product, price, "Buy" / "Cancel"), and every bought transaction is recorded in
// the data directory. A purchase the game has not finished (a quit or a crash between the
// tap and the grant) is delivered again when the store next initialises and when purchases
// are restored; a restore also delivers the non-consumables again. A finished consumable or
// subscription period is never delivered twice: the game adds its amount when it arrives.
// A failure mode, chosen by a setting, lets a person or a test walk the failure roads.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/StoreService.h"

namespace engine {
class GameObject;
}

namespace store {

class LocalStoreDriver;

class LocalStoreService : public StoreService,
                          public StoreController,
                          public ExtensionProvider,
                          public TransactionRestorer {
 public:
  static constexpr const char* kStoreName = "LocalStore";
  static constexpr const char* kPurchasesFileName = "store-purchases.json";
  static constexpr const char* kFailureVariable = "MAJLIS_STORE_FAILURE";
  static constexpr const char* kPanelName = "LocalStore";
  static constexpr const char* kBuyLabel = "Buy";
  static constexpr const char* kCancelLabel = "Cancel";

  enum class Failure { None, Initialization, Declined, Failed };
  // "initialization", "declined", "failed"; anything else is None.
  static Failure FailureFromName(const std::string& name);

  struct Options {
    std::string cataloguePath;  // JSON: {"products": [{"id", "title", "price"}]}
    std::string dataDir;        // where the purchases are recorded
    Failure failure = Failure::None;
    // The catalogue in the assets, the data directory, the failure from MAJLIS_STORE_FAILURE.
    static Options FromEnvironment();
  };

  explicit LocalStoreService(Options options);
  ~LocalStoreService() override;

  // StoreService
  void Initialize(StoreListener& listener, std::vector<ProductDefinition> products) override;
  void Listener(StoreListener* listener) override { listener_ = listener; }
  std::string StoreName() const override { return kStoreName; }
  // StoreController
  const Product* WithID(const std::string& id) const override;
  void InitiatePurchase(const Product& product) override;
  // ExtensionProvider
  TransactionRestorer* Restorer() override { return this; }
  // TransactionRestorer
  void RestoreTransactions(std::function<void(bool)> done) override;

  // The confirmation panel's answers (its buttons call these).
  void ConfirmPurchase();
  void CancelPurchase();
  // The product the panel asks about, or nullptr when it is closed.
  const Product* Confirming() const;

  // Runs the callbacks that are due; the driver object calls it every frame.
  void Deliver();
  void DriverGone(LocalStoreDriver* driver);

 private:
  struct Transaction {
    std::string id;
    std::string productId;
    bool finished = false;
  };
  void EnsureDriver();
  void ShowPanel(const Product& product);
  void HidePanel();
  void Later(std::function<void(StoreListener&)> call);
  void DeliverTransaction(const std::string& transactionId);
  void DeliverAgain(bool withNonConsumables);
  std::vector<Product> Catalogue(const std::vector<ProductDefinition>& products) const;
  void LoadTransactions();
  void SaveTransactions() const;
  std::string PurchasesPath() const;

  Options options_;
  StoreListener* listener_ = nullptr;
  bool initialized_ = false;
  std::vector<Product> products_;
  std::vector<Transaction> transactions_;
  std::deque<std::function<void(StoreListener&)>> due_;
  std::string confirming_;  // product id on the panel, "" when closed
  LocalStoreDriver* driver_ = nullptr;
  engine::GameObject* panel_ = nullptr;
};

}  // namespace store
