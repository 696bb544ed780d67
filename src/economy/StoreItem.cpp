/*
 * Keeps a row's buy button in step with what the profile owns: the button is set when the row is
 * enabled and again on purchase events until it is disabled. The controllers write the row's texts
 * once, in Start.
 */
#include "economy/StoreItem.h"

#include <fmt/format.h>

#include "economy/Bundle.h"
#include "economy/Purchaser.h"
#include "economy/StoreManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void StoreItem::UpdateBuyButtonAvailable() {
  auto profile = Bundle::S ? Bundle::S->PlayerProfile() : nullptr;
  if (profile && Buy_Btn) Buy_Btn->interactable = !profile->HasProduct(Product);
}

void StoreItem::OnEnable() {
  UpdateBuyButtonAvailable();
  if (StoreManager::S)
    purchased_ = StoreManager::S->OnNonConsumableProuductPurchased.Subscribe(
        [this](::Product) { UpdateBuyButtonAvailable(); });
}

void StoreItem::OnDisable() {
  if (StoreManager::S && purchased_)
    StoreManager::S->OnNonConsumableProuductPurchased.Unsubscribe(purchased_);
  // Zero stands for no subscription, so a later OnDisable skips the unsubscribe.
  purchased_ = 0;
}

void MoneyProductController::Start() {
  if (!storeItem) storeItem = gameObject().GetComponent<StoreItem>();
  if (storeItem && storeItem->Amount_Text)
    storeItem->Amount_Text->text = std::to_string(ProductData.Amount);
}

void JewelryProductController::Start() {
  // The base Start runs first because it finds storeItem, which the price lines below need.
  MoneyProductController::Start();
  if (!storeItem || !storeItem->Price_Text) return;
  storeItem->Price_Text->text = fmt::format("{}", ProductData.Price);
  // A row that starts after the store's prices arrived (its tab was hidden) takes them now.
  auto* purchaser = StoreManager::S ? StoreManager::S->Purchaser : nullptr;
  if (purchaser && purchaser->IsInitialized())
    Purchaser::SetLocalizedPrice(*storeItem, purchaser->StoreId(ProductData.Product));
}
