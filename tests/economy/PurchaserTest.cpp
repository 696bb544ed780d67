// Real-money purchases through the sandbox store, for a guest (whose grants stay on the
// device, so no server is needed): the confirmation panel, consumables, subscriptions from
// the right base date, declines, failures, coupons and a purchase delivered after a restart.
#include "economy/Purchaser.h"

#include <gtest/gtest.h>

#include <memory>

#include "ClientStorage.h"
#include "backend/LocalProfileStore.h"
#include "economy/Bundle.h"
#include "economy/ProductCatalogue.h"
#include "economy/StoreManager.h"
#include "foundation/save/Prefs.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/store/LocalStoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using Failure = store::LocalStoreService::Failure;
constexpr int64_t kDay = engine::Clock::kTicksPerSecond * 60 * 60 * 24;
// What a new guest starts with; the expected amounts below are built on it.
constexpr int kGuestMoney = 4000;

// One run of the game on the device: a store service on the data directory, a guest
// session, and the store's StoreManager and Purchaser.
struct Device {
  // The order matters: the store service is installed before the Purchaser that uses it exists,
  // and the guest session and product lists are in place before the first frame. An unfinished
  // purchase can be delivered during initialisation, and its grant needs all of them. `failure`
  // selects how the service will misbehave.
  explicit Device(const std::string& dataDir, Failure failure = Failure::None) {
    store::StoreService::Install(
        std::make_unique<store::LocalStoreService>(store::LocalStoreService::Options{
            engine::AssetPath("store_catalogue.json"), dataDir, failure}));
    Purchaser::ForgetStore();
    bundle = &runtime.CreateObject("Bundle").AddComponent<Bundle>();
    bundle->IsGuest(true);
    QuickErrorDialogue::Create(runtime);
    auto& object = runtime.CreateObject("StoreManager");
    manager = &object.AddComponent<StoreManager>();
    const auto& catalogue = ProductCatalogue::Default();
    manager->MoneyProducts = catalogue.MoneyProducts;
    manager->JewelryProducts = catalogue.JewelryProducts;
    manager->VIP_Products = catalogue.VIP_Products;
    purchaser = &object.AddComponent<Purchaser>();
    // Initialisation is finished after these frames, so a test can buy right after construction.
    Frames();
  }
  // The call is static, so it concerns state that would outlive this run. It is made on both ends
  // to let the next Device begin with its own service.
  ~Device() { Purchaser::ForgetStore(); }
  // Three frames of a sixtieth of a second are enough for the store to deliver a result to the
  // Purchaser.
  void Frames(int n = 3) {
    for (int i = 0; i < n; ++i) runtime.Tick(1.0 / 60);
  }
  store::LocalStoreService& Store() {
    // The cast holds because the constructor installed exactly this type of service.
    return static_cast<store::LocalStoreService&>(store::StoreService::Get());
  }
  engine::GameObject* PanelPart(const std::string& name) {
    return runtime.Find(std::string(store::LocalStoreService::kPanelName) + "/Panel/" + name);
  }
  std::string PanelText(const std::string& name) {
    return PanelPart(name)->GetComponent<ui::Text>()->text;
  }
  bool PanelShown() { return runtime.Find("LocalStore/Panel")->ActiveSelf(); }
  // The buttons of the panel are objects named after their labels, so the label constants serve as
  // names here. The frames afterwards let the outcome of the click reach the Purchaser before the
  // test looks at the profile.
  void Tap(const std::string& button) {
    ASSERT_TRUE(PanelShown());
    ASSERT_TRUE(PanelPart(button)->GetComponent<ui::Button>()->Click());
    Frames();
  }
  PlayerProfile& Profile() { return *bundle->PlayerProfile(); }

  // Owns the objects and components the pointers below refer to, so those are valid as long as the
  // Device is.
  engine::Runtime runtime;
  Bundle* bundle = nullptr;
  StoreManager* manager = nullptr;
  Purchaser* purchaser = nullptr;
};

class PurchaserTest : public ::testing::Test {
 protected:
  // Writes the preference directly, without the check by a server that entering a coupon in the
  // store menu involves.
  void SetCoupon(const std::string& code) {
    prefs::PreferenceStore::Get().SetString(Orvane::Save::ToString(Orvane::Save::Prefs::CouponCode),
                                            code);
  }
  // Belongs to the test and not to a Device, so several Devices made in one test share a data
  // directory, as runs on the same phone do.
  testing_backend::ClientStorage storage;
  std::string Dir() const { return storage.Dir().string(); }
};

TEST_F(PurchaserTest, AConsumableIsConfirmedInThePanelAndGrantedOnce) {
  Device d(Dir());
  ASSERT_TRUE(engine::Log::Contains("OnInitialized: PASS"));
  ASSERT_TRUE(d.purchaser->IsInitialized());
  d.manager->BuyProduct(Product::Money_960);
  EXPECT_TRUE(engine::Log::Contains("Orvane IAP Test >> money_960"));
  EXPECT_TRUE(engine::Log::Contains("Purchasing product asychronously: 'money_960'"));
  EXPECT_EQ(d.PanelText("Title"), "960 Money");
  EXPECT_EQ(d.PanelText("Price"), "$0.99");
  EXPECT_EQ(d.Profile().money, kGuestMoney) << "nothing before the person says Buy";
  d.Tap(store::LocalStoreService::kBuyLabel);
  EXPECT_FALSE(d.PanelShown());
  EXPECT_TRUE(engine::Log::Contains("ProcessPurchase: PASS. Product: 'money_960'"));
  EXPECT_EQ(d.Profile().money, kGuestMoney + 960);
  EXPECT_EQ(d.Profile().totalMoney, kGuestMoney + 960);
  // More frames without a click: a purchase delivered a second time would show up as another 960.
  d.Frames(10);
  EXPECT_EQ(d.Profile().money, kGuestMoney + 960);
}

TEST_F(PurchaserTest, WithASavedCouponTheDiscountIdIsBoughtAndItsPriceShown) {
  SetCoupon("SAVE30");
  Device d(Dir());
  // The caller asks for the ordinary product; the saved coupon alone turns it into the discount
  // id. The amount granted stays the full 220, and just the price differs.
  d.manager->BuyProduct(Product::Jewelry_220);
  EXPECT_TRUE(engine::Log::Contains("Purchasing product asychronously: 'discount_jewel_220'"));
  EXPECT_EQ(d.PanelText("Price"), "$2.79");
  d.Tap(store::LocalStoreService::kBuyLabel);
  EXPECT_EQ(d.Profile().jewelery, 220);
}

TEST_F(PurchaserTest, AVipPeriodStartsFromTheExpiryUntilItLapsedAWholeDay) {
  struct Case {
    const char* name;
    int64_t expiryFromNow;  // 0: never VIP
    int64_t expectedFromNow;
  };
  // With 10 days left, the 30 new days are added to the expiry and give 40. An expiry twelve hours
  // ago is still the base, so 30 - 0.5 = 29.5 days remain. After three days, or with no expiry at
  // all, the period counts from now and gives 30.
  const Case cases[] = {
      {"10 days left", 10 * kDay, 40 * kDay},
      {"expired three days ago", -3 * kDay, 30 * kDay},
      {"expired twelve hours ago", -kDay / 2, 29 * kDay + kDay / 2},
      {"never VIP", 0, 30 * kDay},
  };
  Device d(Dir());
  for (const auto& c : cases) {
    // Taken before the purchase, so the result may differ by the time the purchase needs; the
    // comparison allows a minute.
    const int64_t now = engine::Clock::NowTicks();
    // 0 has to stay 0, because it marks a profile without VIP and is not an offset from now.
    d.Profile().vipExpirayDateTicks = c.expiryFromNow ? now + c.expiryFromNow : 0;
    d.manager->BuyProduct(Product::VIP_30_Days);
    d.Tap(store::LocalStoreService::kBuyLabel);
    EXPECT_NEAR(static_cast<double>(d.Profile().vipExpirayDateTicks - now),
                static_cast<double>(c.expectedFromNow), engine::Clock::kTicksPerSecond * 60.0)
        << c.name;
  }
}

TEST_F(PurchaserTest, TheYearIdsOfBothKindsGiveAYear) {
  // The numbers in the two ids differ, yet both must grant 365 days. The purchase is handed to
  // ProcessPurchase directly, so neither the panel nor a saved coupon plays a part.
  for (const char* id : {"vip360", "discount_vip365"}) {
    Device d(Dir());
    // Both runs share a data directory and a guest's VIP time is kept there, so the year of the
    // first id would otherwise be the base of the second.
    d.Profile().vipExpirayDateTicks = 0;
    const int64_t now = engine::Clock::NowTicks();
    store::Product product{id, id, store::ProductType::Subscription, true, "", ""};
    EXPECT_EQ(d.purchaser->ProcessPurchase(product), store::PurchaseProcessingResult::Complete);
    EXPECT_NEAR(static_cast<double>(d.Profile().vipExpirayDateTicks - now), 365.0 * kDay,
                engine::Clock::kTicksPerSecond * 60.0)
        << id;
  }
}

TEST_F(PurchaserTest, RefusedPurchasesGrantNothingAndSayWhyInTheLog) {
  struct Case {
    const char* name;
    Failure failure;
    const char* tap;
    const char* line;
  };
  // Cancelling needs a healthy store and the other button; the two other cases press Buy and let
  // the service refuse. The reason at the end of the line is what tells them apart.
  const Case cases[] = {
      {"cancelled", Failure::None, store::LocalStoreService::kCancelLabel,
       "OnPurchaseFailed: FAIL. Product: 'money_2000', PurchaseFailureReason: UserCancelled"},
      {"declined", Failure::Declined, store::LocalStoreService::kBuyLabel,
       "OnPurchaseFailed: FAIL. Product: 'money_2000', PurchaseFailureReason: PaymentDeclined"},
      {"failed", Failure::Failed, store::LocalStoreService::kBuyLabel,
       "OnPurchaseFailed: FAIL. Product: 'money_2000', PurchaseFailureReason: Unknown"},
  };
  for (const auto& c : cases) {
    // The log is shared by all cases, so old lines are removed before they can satisfy or spoil
    // the checks of this one.
    engine::Log::Clear();
    Device d(Dir(), c.failure);
    d.manager->BuyProduct(Product::Money_2000);
    d.Tap(c.tap);
    EXPECT_TRUE(engine::Log::Contains(c.line)) << c.name;
    EXPECT_FALSE(engine::Log::Contains("ProcessPurchase")) << c.name;
    EXPECT_EQ(d.Profile().money, kGuestMoney) << c.name;
  }
}

TEST_F(PurchaserTest, AFailedInitialisationIsShownAndRefusesPurchases) {
  Device d(Dir(), Failure::Initialization);
  EXPECT_TRUE(engine::Log::Contains(
      "OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
  // The dialog created by the Device, reached through its static pointer.
  auto* box = QuickErrorDialogue::S->messageBox;
  EXPECT_TRUE(box->IsOpen());
  EXPECT_EQ(box->Message->text, "PurchasingUnavailable");
  d.manager->BuyProduct(Product::Money_960);
  EXPECT_TRUE(engine::Log::Contains("BuyProductID FAIL. Not initialized."));
  EXPECT_FALSE(d.PanelShown());
}

TEST_F(PurchaserTest, ProductsSoldForJewelryAndUnknownIdsAreNotBoughtWithMoney) {
  Device d(Dir());
  // Card_1 is sold for jewelry and is not found among the store's products, so the request ends in
  // the log before any panel opens.
  d.manager->BuyProduct(Product::Card_1);
  EXPECT_TRUE(engine::Log::Contains(
      "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
      "purchase"));
  EXPECT_FALSE(d.PanelShown());
  store::Product unknown{"gems_9", "gems_9", store::ProductType::Consumable, true, "", ""};
  // An unknown id is still answered with Complete: nothing is granted, and the log line is the
  // sole trace of it.
  EXPECT_EQ(d.purchaser->ProcessPurchase(unknown), store::PurchaseProcessingResult::Complete);
  EXPECT_TRUE(engine::Log::Contains("ProcessPurchase: FAIL. Unrecognized product: 'gems_9'"));
  EXPECT_EQ(d.Profile().money, kGuestMoney);
}

TEST_F(PurchaserTest, APurchaseCutOffBeforeItsGrantArrivesAfterARestartOnlyOnce) {
  {
    Device d(Dir());
    d.manager->BuyProduct(Product::Money_4200);
    // No frames follow, and the Device is destroyed at the end of this block, so the payment is
    // recorded in the data directory while the grant is still due.
    d.Store().ConfirmPurchase();  // the game quits before the store delivers it
  }
  {
    Device d(Dir());  // restart: the unfinished purchase comes with the initialisation
    d.Frames();
    EXPECT_EQ(d.Profile().money, kGuestMoney + 4200);
    // Makes sure the lines checked next come from RestorePurchases and not from the
    // initialisation.
    engine::Log::Clear();
    d.purchaser->RestorePurchases();
    d.Frames();
    EXPECT_TRUE(engine::Log::Contains("RestorePurchases started ..."));
    EXPECT_TRUE(engine::Log::Contains(
        "RestorePurchases continuing: True. If no further messages, no purchases available to "
        "restore."));
    EXPECT_EQ(d.Profile().money, kGuestMoney + 4200) << "a finished consumable is not restored";
  }
  // A third run shows that the delivery was recorded as finished: the guest still has 4000 + 4200
  // = 8200, where a repeated grant would make it 12400.
  Device again(Dir());
  again.Frames();
  EXPECT_EQ(again.Profile().money, kGuestMoney + 4200);
}

}  // namespace
