// The game's side of the platform store: registers every store id when the store screen
// starts (once a run), starts real-money purchases, shows the store's prices on the store
// rows and hands completed purchases to StoreManager. While a coupon is saved, purchases
// and prices use the discount ids.
#pragma once

#include <string>

#include "economy/Product.h"
#include "platform/engine/Component.h"
#include "platform/store/StoreService.h"

class StoreItem;

class Purchaser : public engine::Component, public store::StoreListener {
 public:
  static store::StoreController* m_StoreController;
  static store::ExtensionProvider* m_StoreExtensionProvider;

  static constexpr const char* kProductIDConsumable = "consumable";
  static constexpr const char* kProductIDNonConsumable = "nonconsumable";
  static constexpr const char* kProductIDSubscription = "subscription";
  static constexpr const char* kProductID_Money_48000 = "money_48000";
  static constexpr const char* kProductID_Money_25000 = "money_25000";
  static constexpr const char* kProductID_Money_11400 = "money_11400";
  static constexpr const char* kProductID_Money_4200 = "money_4200";
  static constexpr const char* kProductID_Money_2000 = "money_2000";
  static constexpr const char* kProductID_Money_960 = "money_960";
  static constexpr const char* kProductID_Discount_Money_48000 = "discount_money_48000";
  static constexpr const char* kProductID_Discount_Money_25000 = "discount_money_25000";
  static constexpr const char* kProductID_Discount_Money_11400 = "discount_money_11400";
  static constexpr const char* kProductID_Discount_Money_4200 = "discount_money_4200";
  static constexpr const char* kProductID_Discount_Money_2000 = "discount_money_2000";
  static constexpr const char* kProductID_Discount_Money_960 = "discount_money_960";
  static constexpr const char* kProductID_Jewelry_1200 = "jewel_1200";
  static constexpr const char* kProductID_Jewelry_570 = "jewel_570";
  static constexpr const char* kProductID_Jewelry_220 = "jewel_220";
  static constexpr const char* kProductID_Jewelry_105 = "jewel_105";
  static constexpr const char* kProductID_Jewelry_41 = "jewel_41";
  static constexpr const char* kProductID_Discount_Jewelry_1200 = "discount_jewel_1200";
  static constexpr const char* kProductID_Discount_Jewelry_570 = "discount_jewel_570";
  static constexpr const char* kProductID_Discount_Jewelry_220 = "discount_jewel_220";
  static constexpr const char* kProductID_Discount_Jewelry_105 = "discount_jewel_105";
  static constexpr const char* kProductID_Discount_Jewelry_41 = "discount_jewel_41";
  static constexpr const char* kProductID_VIP_365_Days = "vip360";  // sic: the store's id
  static constexpr const char* kProductID_VIP_180_Days = "vip180";
  static constexpr const char* kProductID_VIP_30_Days = "vip30";
  static constexpr const char* kProductID_VIP_7_Days = "vip7";
  static constexpr const char* kProductID_Discount_VIP_365_Days = "discount_vip365";
  static constexpr const char* kProductID_Discount_VIP_180_Days = "discount_vip180";
  static constexpr const char* kProductID_Discount_VIP_30_Days = "discount_vip30";
  static constexpr const char* kProductID_Discount_VIP_7_Days = "discount_vip7";
  // The generic subscription's ids in the two phone stores (settings of the build).
  static constexpr const char* kProductNameAppleSubscription = "com.majlis.subscription.auto";
  static constexpr const char* kProductNameGooglePlaySubscription = "com.majlis.subscription.auto";

  std::string CouponCode;

  // Registers every product with the store service, unless it is initialised already.
  void InitializePurchasing();
  bool IsInitialized() const;
  void BuyProduct(Product product);
  void BuyProductID(const std::string& productId);
  void RestorePurchases();
  // Every real-money row of the store screen shows the price of the id it would buy.
  void SetLocalPrices();
  static void SetLocalizedPrice(StoreItem& storeItem, const std::string& productKey);
  // The store id BuyProduct buys for `product` now ("" for products sold for jewelry).
  std::string StoreId(Product product);
  // Forgets the initialised store (another store service was installed).
  static void ForgetStore();

  // store::StoreListener
  void OnInitialized(store::StoreController& controller,
                     store::ExtensionProvider& extensions) override;
  void OnInitializeFailed(store::InitializationFailureReason reason) override;
  store::PurchaseProcessingResult ProcessPurchase(const store::Product& product) override;
  void OnPurchaseFailed(const store::Product& product,
                        store::PurchaseFailureReason reason) override;

 protected:
  void Start() override;
  void OnDestroy() override;
};
