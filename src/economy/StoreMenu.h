// The store screen: tabs (0 money, 1 jewelry, 2 VIP, then card backs, tables, messages),
// the real-money rows whose prices the purchaser fills, the jewelry purchases by catalogue
// position, and the coupon field. Every purchase goes through StoreManager.
#pragma once

#include <vector>

#include "backend/PlayerProfile.h"
#include "economy/CardBackgroundStore.h"
#include "economy/MessagesStore.h"
#include "economy/ProductData.h"
#include "economy/TableBackgroundsStore.h"
#include "foundation/ui/Menu.h"
#include "platform/engine/Handles.h"

class StoreItem;
namespace ui {
class Button;
class InputField;
class Text;
}  // namespace ui

class StoreMenu : public Menu {
 public:
  static constexpr int kMoneyTab = 0;
  static constexpr int kJewelryTab = 1;
  static constexpr int kVipTab = 2;

  ::CardBackgroundStore CardBackgroundStore;
  ::TableBackgroundsStore TableBackgroundsStore;
  ::MessagesStore MessagesStore;
  ConsumableProductData ChangeNameData;
  std::vector<ui::Button*> TabButtons;
  std::vector<engine::GameObject*> Tabs;
  engine::Sprite EnabledButtonSprite;
  engine::Sprite DisabledButtonSprite;

  StoreItem* Money_960 = nullptr;
  StoreItem* Money_2000 = nullptr;
  StoreItem* Money_4200 = nullptr;
  StoreItem* Money_11400 = nullptr;
  StoreItem* Money_25000 = nullptr;
  StoreItem* Money_48000 = nullptr;
  StoreItem* Jewelry_41 = nullptr;
  StoreItem* Jewelry_105 = nullptr;
  StoreItem* Jewelry_220 = nullptr;
  StoreItem* Jewelry_570 = nullptr;
  StoreItem* Jewelry_1200 = nullptr;
  StoreItem* VIP_7 = nullptr;
  StoreItem* VIP_30 = nullptr;
  StoreItem* VIP_180 = nullptr;
  StoreItem* VIP_365 = nullptr;
  ui::InputField* CouponCode_Input = nullptr;
  ui::Text* Money_Text = nullptr;  // the player's money and jewelry
  ui::Text* Jewelry_Text = nullptr;

  int CurrentTabIndex() const { return _currentTabIndex; }
  // Hides the current tab and greys its button, then shows tab `index`.
  void CurrentTabIndex(int index);

  // The real-money buy operations, one per row.
  void BuyMoney_960();
  void BuyMoney_2000();
  void BuyMoney_4200();
  void BuyMoney_11400();
  void BuyMoney_25000();
  void BuyMoney_48000();
  void BuyJewelry_41();
  void BuyJewelry_105();
  void BuyJewelry_220();
  void BuyJewelry_570();
  void BuyJewelry_1200();
  void BuyVIP_7_Days();
  void BuyVIP_30_Days();
  void BuyVIP_180_Days();
  void BuyVIP_365_Days();
  // Jewelry purchases by position in their catalogue.
  void BuyCardCover(int id);
  void BuyTableCover(int id);
  void BuyMessages(int id);
  void BuyChangeName();
  // Checks the typed coupon with the backend (accounts only); accepted, prices turn to the
  // discount ones.
  void CheckCouponCode();

  // A real-money purchase of `product` (what each named buy operation does).
  void BuyProduct(::Product product);

  // The real-money row of `product`, or nullptr; SetRow makes `row` that row.
  StoreItem* Row(::Product product) const;
  void SetRow(::Product product, StoreItem* row);

  void OnMenuOpened() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowBalance();
  // A bought card back or table becomes the player's look.
  void UseBoughtLook(::Product product);
  StoreItem** RowSlot(::Product product);
  int _currentTabIndex = 0;
  engine::Event<::Product>::Token bought_ = 0;
  engine::Event<PlayerProfilePtr>::Token changed_ = 0, accepted_ = 0;
};
