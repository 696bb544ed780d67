// Turns purchases into changes of the session's profile: every grant changes the profile in
// memory first, then stores it on the device and/or sends it to the backend. A guest has no
// account on the server, so a guest's grants are stored on the device only. A backend that
// refuses an update is said so in the quick error dialog, and nothing bought is lost: money,
// jewelry and VIP time stay granted and are sent once more; a jewelry purchase the backend
// refused is undone whole, the item and the charge. While a coupon is saved, each real-money
// grant reports its discounted sale.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/PlayerProfile.h"
#include "economy/ProductData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class Purchaser;
class StoreMenu;

class StoreManager : public engine::Component {
 public:
  static constexpr const char* kNotEnoughJewelry = "You don't have enough Jewelry !";
  static constexpr float kDefaultDiscountRate = 0.3f;

  static StoreManager* S;

  // Raised after every grant changed the profile on the device: the main menu listens and
  // shows the new money and jewelry (its UpdatePlayerData).
  engine::Event<PlayerProfilePtr> OnPlayerDataChanged;
  // Raised when a jewelry purchase is kept: store rows grey out what is owned.
  engine::Event<Product> OnNonConsumableProuductPurchased;
  std::vector<ConsumableProductData> MoneyProducts;
  std::vector<ConsumableProductData> JewelryProducts;
  std::vector<SubscriptionProductData> VIP_Products;
  ::Purchaser* Purchaser = nullptr;
  ::StoreMenu* StoreMenu = nullptr;
  std::string CouponCode;
  float DiscountRate = kDefaultDiscountRate;

  // A real-money purchase through the store service.
  void BuyProduct(Product product);
  // Refused with a message when the jewelry does not reach the price; an item owned
  // already is not bought twice.
  void BuyProductWithGameCurrency(Product product, int price);
  void GiveProductWithGameCurrency(Product product, int price);
  void GiveMoney(int amount);
  void GiveJewelry(int amount);
  // Adds days from now, or from the current expiry while VIP has not lapsed a whole day.
  void GiveVIP(int days);
  // The grant of a real-money product; other products grant nothing.
  void OnProductPurchased(Product product);

  const ConsumableProductData* GetMoneyProductData(int amount) const;
  const ConsumableProductData* GetJewelryProductData(int amount) const;
  const SubscriptionProductData* GetVIP_ProductData(int days) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Sends the profile; a failure is shown and the update sent once more without callbacks.
  void SendKeepingGrant(const PlayerProfilePtr& profile, std::function<void()> onSuccess = {});
  void ReportDiscount(Product product, float price);
};
