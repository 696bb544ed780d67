/*
 * Connects the store screen's buttons to StoreManager and keeps the shown balance and the player's
 * look current. Real-money buttons pass a fixed product to BuyProduct; jewelry buttons pass a
 * catalogue position, which BuyEntry turns into a product and price. Results come back as events:
 * Start subscribes to them, ShowBalance and UseBoughtLook react, and OnDestroy unsubscribes.
 * RowSlot is the single mapping from real-money products to their rows, used for both reading and
 * setting.
 */
#include "economy/StoreMenu.h"

#include "backend/BackendManager.h"
#include "economy/Bundle.h"
#include "economy/Purchaser.h"
#include "economy/StoreItem.h"
#include "economy/StoreManager.h"
#include "foundation/save/Prefs.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

void BuyForJewelry(Product product, float price) {
  // Jewelry prices are whole: the fraction is dropped.
  if (StoreManager::S)
    StoreManager::S->BuyProductWithGameCurrency(product, static_cast<int>(price));
}

// Works for any catalogue whose entries have Product and Price. A position outside the list, such
// as 5 in a list of 5, buys nothing.
template <typename List>
void BuyEntry(const List& list, int id) {
  if (id >= 0 && id < static_cast<int>(list.size()))
    BuyForJewelry(list[id].Product, list[id].Price);
}

}  // namespace

void StoreMenu::Start() {
  Menu::Start();
  if (StoreManager::S) {
    // This event comes only once a jewelry purchase is kept, so a refused item never becomes the
    // player's look.
    bought_ = StoreManager::S->OnNonConsumableProuductPurchased.Subscribe(
        [this](::Product p) { UseBoughtLook(p); });
    // Shows a grant, a charge or its undoing as soon as the profile in memory changes.
    changed_ =
        StoreManager::S->OnPlayerDataChanged.Subscribe([this](PlayerProfilePtr) { ShowBalance(); });
  }
  if (BackendManager::S)
    accepted_ = BackendManager::S->OnUpdatePlayerProfile.Subscribe(
        [this](PlayerProfilePtr) { ShowBalance(); });
  // Puts the saved coupon back in the field without raising its change event, so filling it does
  // not count as typing.
  if (CouponCode_Input)
    CouponCode_Input->SetTextWithoutNotify(prefs::PreferenceStore::Get().GetString(
        Orvane::Save::ToString(Orvane::Save::Prefs::CouponCode), ""));
}

void StoreMenu::CurrentTabIndex(int index) {
  // Buttons and tabs are checked separately, so the two lists may differ in length or hold null
  // entries.
  auto show = [this](int i, bool shown) {
    if (i < 0) return;
    if (i < static_cast<int>(TabButtons.size()) && TabButtons[i])
      if (auto* picture = TabButtons[i]->gameObject().GetComponent<ui::Image>())
        picture->sprite = shown ? EnabledButtonSprite : DisabledButtonSprite;
    if (i < static_cast<int>(Tabs.size()) && Tabs[i]) Tabs[i]->SetActive(shown);
  };
  // Hiding comes before showing, so choosing the tab that is already current leaves it visible. An
  // index beyond both lists hides the old tab and shows none.
  show(_currentTabIndex, false);
  _currentTabIndex = index;
  show(_currentTabIndex, true);
}

// The balance is not touched here; it changes when the grant reaches StoreManager.
void StoreMenu::BuyProduct(::Product product) {
  if (StoreManager::S) StoreManager::S->BuyProduct(product);
}

void StoreMenu::BuyMoney_960() {
  BuyProduct(Product::Money_960);
}
void StoreMenu::BuyMoney_2000() {
  BuyProduct(Product::Money_2000);
}
void StoreMenu::BuyMoney_4200() {
  BuyProduct(Product::Money_4200);
}
void StoreMenu::BuyMoney_11400() {
  BuyProduct(Product::Money_11400);
}
void StoreMenu::BuyMoney_25000() {
  BuyProduct(Product::Money_25000);
}
void StoreMenu::BuyMoney_48000() {
  BuyProduct(Product::Money_48000);
}
void StoreMenu::BuyJewelry_41() {
  BuyProduct(Product::Jewelry_41);
}
void StoreMenu::BuyJewelry_105() {
  BuyProduct(Product::Jewelry_105);
}
void StoreMenu::BuyJewelry_220() {
  BuyProduct(Product::Jewelry_220);
}
void StoreMenu::BuyJewelry_570() {
  BuyProduct(Product::Jewelry_570);
}
void StoreMenu::BuyJewelry_1200() {
  BuyProduct(Product::Jewelry_1200);
}
void StoreMenu::BuyVIP_7_Days() {
  BuyProduct(Product::VIP_7_Days);
}
void StoreMenu::BuyVIP_30_Days() {
  BuyProduct(Product::VIP_30_Days);
}
void StoreMenu::BuyVIP_180_Days() {
  BuyProduct(Product::VIP_180_Days);
}
void StoreMenu::BuyVIP_365_Days() {
  BuyProduct(Product::VIP_365_Days);
}

// The position is the item's index in the catalogue, the same index UseBoughtLook later hands to
// Bundle.
void StoreMenu::BuyCardCover(int id) {
  BuyEntry(CardBackgroundStore.CardBackgrounds, id);
}
void StoreMenu::BuyTableCover(int id) {
  BuyEntry(TableBackgroundsStore.TableBackgrounds, id);
}
void StoreMenu::BuyMessages(int id) {
  BuyEntry(MessagesStore.MessagesPackages, id);
}
void StoreMenu::BuyChangeName() {
  BuyForJewelry(ChangeNameData.Product, ChangeNameData.Price);
}

// Does nothing for a guest or without a profile, a backend or the input field. The callbacks
// capture nothing of this menu, so a late answer does not depend on it still existing.
void StoreMenu::CheckCouponCode() {
  auto profile = Bundle::S ? Bundle::S->PlayerProfile() : nullptr;
  if (!profile || Bundle::S->IsGuest() || !BackendManager::S || !CouponCode_Input) return;
  BackendManager::S->CheckCoupon(
      profile->access_token, CouponCode_Input->text(),
      [] {
        // Prices are refreshed only after the backend accepts the coupon; a refusal shows its
        // message and leaves them alone.
        if (StoreManager::S && StoreManager::S->Purchaser)
          StoreManager::S->Purchaser->SetLocalPrices();
      },
      [](const Error& error) {
        if (QuickErrorDialogue::S) QuickErrorDialogue::S->ShowMessage(error.message);
      });
}

// Returns the address of the member, not the row, so that SetRow can replace it. A real-money
// product added later needs a case here, or Row returns nullptr and SetRow ignores it.
StoreItem** StoreMenu::RowSlot(::Product product) {
  switch (product) {
    case Product::Money_960:
      return &Money_960;
    case Product::Money_2000:
      return &Money_2000;
    case Product::Money_4200:
      return &Money_4200;
    case Product::Money_11400:
      return &Money_11400;
    case Product::Money_25000:
      return &Money_25000;
    case Product::Money_48000:
      return &Money_48000;
    case Product::Jewelry_41:
      return &Jewelry_41;
    case Product::Jewelry_105:
      return &Jewelry_105;
    case Product::Jewelry_220:
      return &Jewelry_220;
    case Product::Jewelry_570:
      return &Jewelry_570;
    case Product::Jewelry_1200:
      return &Jewelry_1200;
    case Product::VIP_7_Days:
      return &VIP_7;
    case Product::VIP_30_Days:
      return &VIP_30;
    case Product::VIP_180_Days:
      return &VIP_180;
    case Product::VIP_365_Days:
      return &VIP_365;
    default:
      return nullptr;
  }
}

StoreItem* StoreMenu::Row(::Product product) const {
  // The cast only lets this const method share RowSlot; the slot is read, not written.
  StoreItem** slot = const_cast<StoreMenu*>(this)->RowSlot(product);
  return slot ? *slot : nullptr;
}

void StoreMenu::SetRow(::Product product, StoreItem* row) {
  if (StoreItem** slot = RowSlot(product)) *slot = row;
}

void StoreMenu::OnMenuOpened() {
  ShowBalance();
}

// Reads the profile anew each time, so every event handler can call it without passing data.
// Without a profile the old texts stay.
void StoreMenu::ShowBalance() {
  auto profile = Bundle::S ? Bundle::S->PlayerProfile() : nullptr;
  if (!profile) return;
  if (Money_Text) Money_Text->text = std::to_string(profile->money);
  if (Jewelry_Text) Jewelry_Text->text = std::to_string(profile->jewelery);
}

// Looks through the card backs first, then the tables, and chooses the first match by its
// position. Products in neither list, such as message packages, leave the look unchanged.
void StoreMenu::UseBoughtLook(::Product product) {
  if (!Bundle::S) return;
  const auto& backs = CardBackgroundStore.CardBackgrounds;
  for (size_t i = 0; i < backs.size(); ++i)
    if (backs[i].Product == product) return Bundle::S->ChooseCardBackground(static_cast<int>(i));
  const auto& tables = TableBackgroundsStore.TableBackgrounds;
  for (size_t i = 0; i < tables.size(); ++i)
    if (tables[i].Product == product) return Bundle::S->ChooseTableBackground(static_cast<int>(i));
}

void StoreMenu::OnDestroy() {
  // The handlers capture this menu, so they have to be removed before it goes away.
  if (StoreManager::S) {
    StoreManager::S->OnNonConsumableProuductPurchased.Unsubscribe(bought_);
    StoreManager::S->OnPlayerDataChanged.Unsubscribe(changed_);
  }
  if (BackendManager::S) BackendManager::S->OnUpdatePlayerProfile.Unsubscribe(accepted_);
}
