// The store screen built as the main menu builds it: tabs, rows that grey out once owned, a
// bought look picked for the next table, prices from the store (the discount ones after a
// coupon), and the look choosers with their locks.
#include <gtest/gtest.h>

#include <memory>

#include "ClientStorage.h"
#include "economy/Bundle.h"
#include "economy/EconomyScreens.h"
#include "economy/LookSliders.h"
#include "economy/Purchaser.h"
#include "economy/StoreItem.h"
#include "economy/StoreManager.h"
#include "economy/StoreMenu.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/save/Prefs.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "match/MatchCatalogues.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/store/LocalStoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Every test starts from a menu already opened and ticked, with a local store service reading the
// JSON catalogue and a guest profile holding 100 jewelry. The bundle and the menu belong to the
// runtime; the fixture keeps plain pointers to them.
class StoreMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store::StoreService::Install(
        std::make_unique<store::LocalStoreService>(store::LocalStoreService::Options{
            engine::AssetPath("store_catalogue.json"), storage.Dir().string(), {}}));
    // Called before the menu is built and again in TearDown, because the purchaser's store is
    // reached through a static call and is not tied to the life of one fixture.
    Purchaser::ForgetStore();
    LocalizationManager::Create(*runtime);
    QuickErrorDialogue::Create(*runtime);
    bundle = &runtime->CreateObject("Bundle").AddComponent<Bundle>();
    const auto& looks = MatchCatalogues::Default();
    // The card back and table lists go into the bundle before the menu is built; the purchase and
    // slider tests read their looks from the bundle.
    bundle->CardBackgroundStore = looks.CardBackgrounds;
    bundle->TableBackgroundsStore = looks.TableBackgrounds;
    bundle->IsGuest(true);
    // The balance that the purchase test counts from: a card back at 60 leaves 40.
    bundle->PlayerProfile()->jewelery = 100;
    auto& panels = runtime->CreateObject("Panels");
    menu = static_cast<StoreMenu*>(&economy_screens::BuildStoreMenu(*runtime, panels));
    menu->Open();
    Frames();
  }
  void TearDown() override {
    // The runtime goes first, while the store service and the storage folder still exist. After
    // this the bundle and menu pointers dangle.
    runtime.reset();
    Purchaser::ForgetStore();
  }
  // Runs whole frames of a sixtieth of a second, so that what components do on their first or next
  // frame has happened before a test looks.
  void Frames(int n = 3) {
    for (int i = 0; i < n; ++i) runtime->Tick(1.0 / 60);
  }
  // Finds a row by its object path, so Item("CardBacks", "Card_3") looks up
  // Panel/CardBacksPanel/Card_3. Gives null when the object is not there or carries no StoreItem.
  StoreItem* Item(const std::string& tab, const std::string& product) {
    auto* o = menu->gameObject().Find("Panel/" + tab + "Panel/" + product);
    return o ? o->GetComponent<StoreItem>() : nullptr;
  }

  // Declared before the runtime so that it is destroyed after it.
  testing_backend::ClientStorage storage;
  std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
  Bundle* bundle = nullptr;
  StoreMenu* menu = nullptr;
};

TEST_F(StoreMenuTest, ATabShowsItsPanelAndMarksItsButton) {
  ASSERT_EQ(menu->CurrentTabIndex(), StoreMenu::kMoneyTab);
  EXPECT_TRUE(menu->Tabs[0]->ActiveSelf());
  menu->TabButtons[1]->Click();
  EXPECT_FALSE(menu->Tabs[0]->ActiveSelf());
  EXPECT_TRUE(menu->Tabs[1]->ActiveSelf());
  // Reads the sprite from the button's own object at the time of the call, so it shows the state
  // after the click.
  auto picture = [&](int i) {
    return menu->TabButtons[i]->gameObject().GetComponent<ui::Image>()->sprite;
  };
  EXPECT_EQ(picture(1), menu->EnabledButtonSprite);
  EXPECT_EQ(picture(0), menu->DisabledButtonSprite);
}

TEST_F(StoreMenuTest, RowsShowTheStoresPricesAndAfterACouponTheDiscountOnes) {
  ASSERT_TRUE(menu->Money_960);
  EXPECT_EQ(menu->Money_960->Amount_Text->text, "960");
  EXPECT_EQ(menu->Money_960->Price_Text->text, "$0.99");
  EXPECT_EQ(menu->VIP_365->Price_Text->text, "$34.99");
  // The coupon goes straight into the preference store. The rows are read again only after
  // SetLocalPrices has run, which takes the same row from $0.99 to $0.69.
  prefs::PreferenceStore::Get().SetString(Orvane::Save::ToString(Orvane::Save::Prefs::CouponCode),
                                          "SAVE30");
  StoreManager::S->Purchaser->SetLocalPrices();
  EXPECT_EQ(menu->Money_960->Price_Text->text, "$0.69");
}

TEST_F(StoreMenuTest, ABoughtCardBackGreysItsRowAndIsTheNextTablesBack) {
  StoreItem* row = Item("CardBacks", "Card_3");
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->Buy_Btn->interactable);
  // The tab is switched and given frames before the click, so the purchase is made from the tab a
  // player would have open.
  menu->CurrentTabIndex(3);
  Frames();
  ASSERT_TRUE(row->Buy_Btn->Click());
  Frames();
  EXPECT_FALSE(row->Buy_Btn->interactable);
  // The price of 60 is taken from the 100 set up by the fixture.
  EXPECT_EQ(bundle->PlayerProfile()->jewelery, 100 - 60);
  ASSERT_TRUE(bundle->CardBackgroundData);
  EXPECT_EQ(bundle->CardBackgroundData->Product, Product::Card_3);
  bundle->ResetRoomInfo();  // back from a match: the look stays picked
  // The index counts from zero, so Card_3 sits at 2.
  EXPECT_EQ(bundle->CardBackgroundIndex(), 2);
  // A greyed button refuses the click and returns false, so no second 60 is taken and the balance
  // stays at 40.
  EXPECT_FALSE(row->Buy_Btn->Click()) << "not bought twice";
  EXPECT_EQ(bundle->PlayerProfile()->jewelery, 40);
}

TEST_F(StoreMenuTest, TooLittleJewelryIsSaidAndChangesNothing) {
  bundle->PlayerProfile()->jewelery = 10;
  // The argument is an index from zero: 5 means Card_6, the product checked below.
  menu->BuyCardCover(5);
  EXPECT_EQ(QuickErrorDialogue::S->messageBox->Message->text, "You don't have enough Jewelry !");
  EXPECT_EQ(bundle->PlayerProfile()->jewelery, 10);
  EXPECT_FALSE(bundle->PlayerProfile()->HasProduct(Product::Card_6));
}

TEST_F(StoreMenuTest, TheLookChooserShowsALockOverALookNotOwnedAndStillReportsIt) {
  auto& object = runtime->CreateObject("CardBackgroundSlider");
  auto& slider = object.AddComponent<CardBackgroundSlider>();
  slider.CurrentValue = &runtime->CreateObject("CurrentValue", &object).AddComponent<ui::Image>();
  slider.Lock = &runtime->CreateObject("Lock", &object);
  slider.Items = bundle->CardBackgroundStore.CardBackgrounds;
  std::vector<Product> reported;
  // Subscribed before the first frame, because the slider reports its starting look then. A later
  // subscription would miss Card_1.
  slider.OnChange.Subscribe([&](CardBackgroundData d) { reported.push_back(d.Product); });
  // Card_2 is the one look given to the profile here, so the lock should be on, off and on again
  // over the first three looks.
  bundle->PlayerProfile()->AddProduct(Product::Card_2);
  Frames();
  EXPECT_TRUE(slider.Lock->ActiveSelf()) << "Card_1 is not owned";
  slider.Next();
  EXPECT_FALSE(slider.Lock->ActiveSelf());
  EXPECT_EQ(slider.CurrentValue->sprite, slider.Items[1].CardBackground);
  slider.Next();
  EXPECT_TRUE(slider.Lock->ActiveSelf());
  // One report comes from the start and one from each Next. Card_1 and Card_3 are in the list
  // although locked, so a listener has to check ownership itself.
  EXPECT_EQ(reported, (std::vector<Product>{Product::Card_1, Product::Card_2, Product::Card_3}));
}

}  // namespace
