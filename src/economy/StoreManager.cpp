/*
 * Applies purchases and grants to the profile that Bundle holds, then saves it on the device or
 * sends it to the backend. OnProductPurchased turns a real-money product into a money, jewelry or
 * VIP grant, while items priced in jewelry go through BuyProductWithGameCurrency. Grants raise
 * OnPlayerDataChanged before the backend has answered, so listeners see the new balance at once.
 * Without a profile, neither grants nor jewelry purchases change anything.
 */
#include "economy/StoreManager.h"

#include <algorithm>

#include "backend/BackendManager.h"
#include "economy/Bundle.h"
#include "economy/Purchaser.h"
#include "economy/RealMoneyProducts.h"
#include "foundation/save/Prefs.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"

StoreManager* StoreManager::S = nullptr;

namespace {

constexpr int64_t kTicksPerDay = engine::Clock::kTicksPerSecond * 60 * 60 * 24;
constexpr int kLogIndent = 4;

PlayerProfilePtr Profile() {
  return Bundle::S ? Bundle::S->PlayerProfile() : nullptr;
}

bool Guest() {
  return Bundle::S && Bundle::S->IsGuest();
}

void ShowError(const std::string& message) {
  if (QuickErrorDialogue::S) QuickErrorDialogue::S->ShowMessage(message);
}

std::string SavedCoupon() {
  return prefs::PreferenceStore::Get().GetString(
      Orvane::Save::ToString(Orvane::Save::Prefs::CouponCode), "");
}

std::string Logged(const PlayerProfile& profile) {
  return profile.ToJson(PlayerProfile::JsonForm::Logged, kLogIndent);
}

// Changes both forms of the owned list, the array and the comma-joined text, so that they stay
// equal. Taking B out of A, B, C leaves the text "A,C"; taking out the last item leaves it empty.
void RemoveProduct(PlayerProfile& profile, Product product) {
  std::erase(profile.productsArray, ProductName(product));
  std::string joined;
  for (const auto& name : profile.productsArray) joined += (joined.empty() ? "" : ",") + name;
  profile.products = joined;
}

// The result points into the list itself, so it holds only until that list is changed. With
// several matches the first one wins.
template <typename Data, typename Key>
const Data* FirstWith(const std::vector<Data>& list, Key key, int value) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Data& d) { return d.*key == value; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

void StoreManager::Awake() {
  // A second instance removes itself and leaves S with the first one.
  if (S && S != this) {
    gameObject().runtime().Destroy(gameObject());
    return;
  }
  S = this;
}

void StoreManager::Start() {
  if (!Purchaser) Purchaser = gameObject().GetComponent<::Purchaser>();
}

void StoreManager::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here and must not clear the S of the live
  // instance.
  if (S == this) S = nullptr;
}

void StoreManager::BuyProduct(Product product) {
  if (Purchaser) Purchaser->BuyProduct(product);
}

void StoreManager::BuyProductWithGameCurrency(Product product, int price) {
  auto profile = Profile();
  if (!profile) return;
  // A balance equal to the price is enough: 50 jewelry buys an item for 50 and leaves 0.
  if (profile->jewelery < price) {
    ShowError(kNotEnoughJewelry);
    return;
  }
  // A second tap while the first purchase is on its way would pay twice for one item.
  if (profile->HasProduct(product)) {
    engine::Log::Write("StoreManager : " + ProductName(product) + " is owned already");
    return;
  }
  GiveProductWithGameCurrency(product, price);
}

// Does not check the balance; BuyProductWithGameCurrency does that before calling. The item and
// the charge are applied first and taken back if the backend refuses.
void StoreManager::GiveProductWithGameCurrency(Product product, int price) {
  auto profile = Profile();
  if (!profile) return;
  // Remembered for the undo below: an item owned before this call must survive a refusal.
  const bool ownedBefore = profile->HasProduct(product);
  profile->jewelery -= price;
  profile->AddProduct(product);
  OnPlayerDataChanged.Invoke(profile);
  // Runs once the purchase stands: at once for a guest or without a backend, otherwise only after
  // the backend accepts. A refused purchase therefore never raises the purchased event.
  auto keep = [this, profile, product] {
    profile->SaveAdditionalData();
    OnNonConsumableProuductPurchased.Invoke(product);
  };
  if (Guest() || !BackendManager::S) {
    if (!Guest()) engine::Log::Write("StoreManager : no backend client; kept on the device");
    keep();
    return;
  }
  BackendManager::S->UpdatePlayerProfile(
      profile->access_token, profile, keep,
      [this, profile, product, price, ownedBefore](const Error& error) {
        ShowError(error.message);
        // The server has neither the item nor the charge: the device drops both.
        profile->jewelery += price;
        // The price is added back instead of restoring an old balance, so changes made while
        // waiting survive. With 100 jewelry, a price of 30 and a grant of 41 meanwhile, the
        // balance goes 70, 111, 141.
        if (!ownedBefore) RemoveProduct(*profile, product);
        OnPlayerDataChanged.Invoke(profile);
      });
}

void StoreManager::GiveMoney(int amount) {
  auto profile = Profile();
  if (!profile) return;
  profile->money += amount;
  profile->totalMoney += amount;
  OnPlayerDataChanged.Invoke(profile);
  if (Guest()) {
    profile->SaveAdditionalData();
    return;
  }
  SendKeepingGrant(profile);
  // The catalogue row is found by amount alone; an amount without a row reports no sale.
  if (auto* data = GetMoneyProductData(amount)) ReportDiscount(data->Product, data->Price);
}

void StoreManager::GiveJewelry(int amount) {
  auto profile = Profile();
  if (!profile) return;
  profile->jewelery += amount;
  engine::Log::Write(">> " + Logged(*profile));
  OnPlayerDataChanged.Invoke(profile);
  // A guest's jewelry is kept on the device, as a guest's money is: the server has no account
  // to store it in.
  if (Guest()) {
    profile->SaveAdditionalData();
    return;
  }
  // Paid for with real money: a refused update keeps it, like money.
  SendKeepingGrant(profile, [profile] { engine::Log::Write("Success >> " + Logged(*profile)); });
  if (auto* data = GetJewelryProductData(amount)) ReportDiscount(data->Product, data->Price);
}

void StoreManager::GiveVIP(int days) {
  auto profile = Profile();
  if (!profile) return;
  const int64_t now = engine::Clock::NowTicks();
  // Time left is extended, not replaced: 7 days bought with 3 remaining end 10 days from now. A
  // negative remainder means VIP has lapsed, and counting then starts from now.
  const int64_t base = profile->GetVipRemainingDays() < 0 ? now : profile->vipExpirayDateTicks;
  profile->vipExpirayDateTicks = base + days * kTicksPerDay;
  // Unlike money and jewelry, VIP time is saved on the device for accounts too, before the update
  // is sent.
  profile->SaveAdditionalData();
  OnPlayerDataChanged.Invoke(profile);
  if (Guest()) return;
  SendKeepingGrant(profile);
  if (auto* data = GetVIP_ProductData(days)) ReportDiscount(data->Product, data->Price);
}

void StoreManager::OnProductPurchased(Product product) {
  const RealMoneyProduct* entry = FindRealMoneyProduct(product);
  if (!entry) return;
  // The entry's amount counts money, jewelry or days, depending on the grant.
  switch (entry->grant) {
    case Grant::Money:
      return GiveMoney(entry->amount);
    case Grant::Jewelry:
      return GiveJewelry(entry->amount);
    case Grant::VIP:
      return GiveVIP(entry->amount);
  }
}

const ConsumableProductData* StoreManager::GetMoneyProductData(int amount) const {
  return FirstWith(MoneyProducts, &ConsumableProductData::Amount, amount);
}

const ConsumableProductData* StoreManager::GetJewelryProductData(int amount) const {
  return FirstWith(JewelryProducts, &ConsumableProductData::Amount, amount);
}

const SubscriptionProductData* StoreManager::GetVIP_ProductData(int days) const {
  return FirstWith(VIP_Products, &SubscriptionProductData::DurationDays, days);
}

void StoreManager::SendKeepingGrant(const PlayerProfilePtr& profile,
                                    std::function<void()> onSuccess) {
  if (!BackendManager::S) {
    engine::Log::Write("StoreManager : no backend client; the grant stays on the device");
    return;
  }
  BackendManager::S->UpdatePlayerProfile(
      profile->access_token, profile, std::move(onSuccess), [profile](const Error& error) {
        ShowError(error.message);
        // The manager is looked up again because this runs later, when it may be gone. The second
        // try has no callbacks, so a second failure is silent and cannot start an endless round of
        // retries.
        if (BackendManager::S)
          BackendManager::S->UpdatePlayerProfile(profile->access_token, profile, nullptr, nullptr);
      });
}

void StoreManager::ReportDiscount(Product product, float price) {
  // Read again from the preferences for each sale, so a coupon saved since the last one counts.
  CouponCode = SavedCoupon();
  auto profile = Profile();
  if (CouponCode.empty() || !profile || !BackendManager::S) return;
  // The cast drops the fraction: at a rate of 0.3, a price of 4.99 gives 1.497 and is sent as 1.
  BackendManager::S->AddDiscountProduct(profile->access_token, product,
                                        static_cast<int>(DiscountRate * price), CouponCode, nullptr,
                                        nullptr);
}
