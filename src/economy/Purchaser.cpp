/*
 * Connects the store screen to the platform store. Start either registers the products or, when an
 * earlier screen has done so, just becomes the listener. Initialisation delivers the controller
 * and the extensions, which are kept in static pointers so they outlast this component. A purchase
 * then goes from product to store id to the controller, and its outcome comes back through
 * ProcessPurchase or OnPurchaseFailed. The saved coupon is read again for each price update and
 * each purchase, so both pick the same kind of id.
 */
#include "economy/Purchaser.h"

#include "economy/RealMoneyProducts.h"
#include "economy/StoreItem.h"
#include "economy/StoreManager.h"
#include "economy/StoreMenu.h"
#include "foundation/save/Prefs.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

store::StoreController* Purchaser::m_StoreController = nullptr;
store::ExtensionProvider* Purchaser::m_StoreExtensionProvider = nullptr;

namespace {

using store::ProductType;

std::string SavedCoupon() {
  return prefs::PreferenceStore::Get().GetString(
      Orvane::Save::ToString(Orvane::Save::Prefs::CouponCode), "");
}

const char* PlatformName() {
#if defined(__linux__)
  return "LinuxPlayer";
#elif defined(_WIN32)
  return "WindowsPlayer";
#else
  return "Unknown";
#endif
}

}  // namespace

void Purchaser::Start() {
  // A store screen built again takes the callbacks over from the one before.
  if (IsInitialized())
    store::StoreService::Get().Listener(this);
  else
    InitializePurchasing();
}

// Only the listener is dropped. The static pointers stay set, so the next Purchaser finds the
// store initialised and does not register again.
void Purchaser::OnDestroy() {
  store::StoreService::Get().Listener(nullptr);
}

void Purchaser::InitializePurchasing() {
  if (IsInitialized()) return;
  std::vector<store::ProductDefinition> products{
      {kProductIDConsumable, ProductType::Consumable, {}},
      {kProductIDNonConsumable, ProductType::NonConsumable, {}},
      {kProductIDSubscription,
       ProductType::Subscription,
       {{"AppleAppStore", kProductNameAppleSubscription},
        {"GooglePlay", kProductNameGooglePlaySubscription}}}};
  auto kind = [](const RealMoneyProduct& p) {
    return p.grant == Grant::VIP ? ProductType::Subscription : ProductType::Consumable;
  };
  // Both ids of each product are registered whether or not a coupon is saved, because registration
  // does not repeat in a run and a coupon may be saved later. Money_960 adds "money_960" here and
  // "discount_money_960" in the next loop.
  for (const auto& p : RealMoneyProducts()) products.push_back({p.id, kind(p), {}});
  for (const auto& p : RealMoneyProducts()) products.push_back({p.discountId, kind(p), {}});
  store::StoreService::Get().Initialize(*this, std::move(products));
}

// The two pointers are set together in OnInitialized and cleared together in ForgetStore; code
// that uses either one checks here first or tests the pointer itself.
bool Purchaser::IsInitialized() const {
  return m_StoreController && m_StoreExtensionProvider;
}

// Also refreshes the CouponCode member. With a coupon saved Money_960 gives "discount_money_960",
// without one "money_960"; Card_1 has no row in the table and gives "".
std::string Purchaser::StoreId(Product product) {
  CouponCode = SavedCoupon();
  const RealMoneyProduct* p = FindRealMoneyProduct(product);
  if (!p) return "";
  return CouponCode.empty() ? p->id : p->discountId;
}

void Purchaser::BuyProduct(Product product) {
  BuyProductID(StoreId(product));
}

// Returns nothing to the caller: a purchase that cannot start is only logged, and one that starts
// reports later through the listener methods.
void Purchaser::BuyProductID(const std::string& productId) {
  engine::Log::Write("Orvane IAP Test >> " + productId);
  if (!IsInitialized()) {
    engine::Log::Write("BuyProductID FAIL. Not initialized.");
    return;
  }
  const store::Product* product = m_StoreController->WithID(productId);
  if (!product || !product->availableToPurchase) {
    engine::Log::Write(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
        "purchase");
    return;
  }
  engine::Log::Write("Purchasing product asychronously: '" + product->id + "'");
  m_StoreController->InitiatePurchase(*product);
}

void Purchaser::RestorePurchases() {
  if (!IsInitialized()) {
    engine::Log::Write("RestorePurchases FAIL. Not initialized.");
    return;
  }
  // The provider may have no restorer on this platform, so null is an expected answer and not an
  // error of initialisation.
  store::TransactionRestorer* restorer = m_StoreExtensionProvider->Restorer();
  if (!restorer) {
    engine::Log::Write(
        std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") +
        PlatformName());
    return;
  }
  engine::Log::Write("RestorePurchases started ...");
  restorer->RestoreTransactions([](bool result) {
    engine::Log::Write(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                       ". If no further messages, no purchases available to restore.");
  });
}

void Purchaser::SetLocalPrices() {
  // Must be read before the loop, as SetLocalizedPrice gets the finished id and knows nothing of
  // coupons. Products without a row on the menu are skipped.
  CouponCode = SavedCoupon();
  ::StoreMenu* menu = StoreManager::S ? StoreManager::S->StoreMenu : nullptr;
  if (!menu) return;
  for (const auto& p : RealMoneyProducts())
    if (StoreItem* row = menu->Row(p.product))
      SetLocalizedPrice(*row, CouponCode.empty() ? p.id : p.discountId);
}

void Purchaser::SetLocalizedPrice(StoreItem& storeItem, const std::string& productKey) {
  const store::Product* product =
      m_StoreController ? m_StoreController->WithID(productKey) : nullptr;
  // Without a controller, or for an id the store does not know, the text already on the row stays.
  if (product && storeItem.Price_Text) storeItem.Price_Text->text = product->localizedPriceString;
}

void Purchaser::ForgetStore() {
  m_StoreController = nullptr;
  m_StoreExtensionProvider = nullptr;
}

void Purchaser::OnInitialized(store::StoreController& controller,
                              store::ExtensionProvider& extensions) {
  engine::Log::Write("OnInitialized: PASS");
  // Both pointers must be set before SetLocalPrices, which looks prices up through the controller
  // and would otherwise leave every row unchanged. They do not own their objects, which have to
  // live until ForgetStore or the next initialisation.
  m_StoreController = &controller;
  m_StoreExtensionProvider = &extensions;
  SetLocalPrices();
}

// The pointers are not touched, so after a first failure IsInitialized stays false and the next
// Start tries to register again.
void Purchaser::OnInitializeFailed(store::InitializationFailureReason reason) {
  const std::string name = store::ReasonName(reason);
  engine::Log::Write("OnInitializeFailed InitializationFailureReason:" + name);
  if (QuickErrorDialogue::S) QuickErrorDialogue::S->ShowMessage(name);
}

store::PurchaseProcessingResult Purchaser::ProcessPurchase(const store::Product& product) {
  const std::string& id = product.id;
  const auto pass = [&] { engine::Log::Write("ProcessPurchase: PASS. Product: '" + id + "'"); };
  // The three generic ids are accepted but grant nothing. Other ids are looked up by regular or
  // discount id, so "vip30" and "discount_vip30" both hand VIP_30_Days to StoreManager.
  if (id == kProductIDConsumable || id == kProductIDNonConsumable || id == kProductIDSubscription) {
    pass();
  } else if (const RealMoneyProduct* p = FindRealMoneyProduct(id)) {
    pass();
    if (StoreManager::S) StoreManager::S->OnProductPurchased(p->product);
  } else {
    engine::Log::Write("ProcessPurchase: FAIL. Unrecognized product: '" + id + "'");
  }
  return store::PurchaseProcessingResult::Complete;
}

void Purchaser::OnPurchaseFailed(const store::Product& product,
                                 store::PurchaseFailureReason reason) {
  engine::Log::Write("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
                     "', PurchaseFailureReason: " + store::ReasonName(reason));
}
