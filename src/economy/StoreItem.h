// One row of the store screen: amount, price and a buy button that is greyed out once the
// profile owns the row's product (money, jewelry and VIP are never owned, so they stay
// buyable). The money and jewelry controllers fill a row from its data record.
#pragma once

#include "economy/Product.h"
#include "economy/ProductData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {
class GameObject;
}
namespace ui {
class Button;
class Text;
}  // namespace ui

class StoreItem : public engine::Component {
 public:
  ::Product Product = Product::Money_960;
  ui::Text* Amount_Text = nullptr;
  ui::Text* Price_Text = nullptr;
  engine::GameObject* BestSellerNotification = nullptr;
  ui::Button* Buy_Btn = nullptr;

  // With a profile held: buyable exactly when the profile does not own the product.
  void UpdateBuyButtonAvailable();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Event<::Product>::Token purchased_ = 0;
};

class MoneyProductController : public engine::Component {
 public:
  ConsumableProductData ProductData;
  StoreItem* storeItem = nullptr;

 protected:
  // The row's amount text shows the data's amount.
  void Start() override;
};

class JewelryProductController : public MoneyProductController {
 protected:
  // Also the data's price, until the store's own price arrives.
  void Start() override;
};
