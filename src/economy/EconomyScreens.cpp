/*
 * Builds the store, the daily gift, the lucky wheel and the scratch card in code: each Build
 * function creates a panel, fills it with pictures, labels and buttons, and hands the pointers to
 * the menu component that runs it. Data comes from the product catalogue, from Bundle and from the
 * wheel's and card's defaults, and has to be in the menu before the rows or gifts drawn from it
 * are made. Button handlers hold references to their menu, so a menu must live as long as its
 * buttons. The wheel and the card also get an entry item, which ties the wait on a main-menu
 * button to the panel.
 */
#include "economy/EconomyScreens.h"

#include <cmath>
#include <numbers>
#include <string>

#include "economy/Bundle.h"
#include "economy/DailyGifts.h"
#include "economy/LuckyWheel.h"
#include "economy/ProductCatalogue.h"
#include "economy/Purchaser.h"
#include "economy/RealMoneyProducts.h"
#include "economy/ScratchCard.h"
#include "economy/StoreItem.h"
#include "economy/StoreManager.h"
#include "economy/StoreMenu.h"
#include "foundation/localization/LocalizedTMP.h"
#include "foundation/localization/RightToLeftLayout.h"
#include "foundation/ui/ScreenKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace economy_screens {
namespace {

using engine::GameObject;
using engine::Runtime;
using engine::Vec2;
using engine::Vec3;

// Base drawing order of these screens. A panel's backing uses it as it is, the contents go up to 3
// above it, and the result panels start 10 above it, so a result with its own contents stays over
// the panel it belongs to. The waits on the main-menu buttons use one less, below an open panel.
constexpr int kOrder = kit::kOrderPanel;
constexpr const char* kTabOnSprite = "ui/table/button.png";
constexpr const char* kTabOffSprite = "ui/economy/tab_off.png";
constexpr const char* kMoneyIcon = "ui/economy/money.png";
constexpr const char* kJewelryIcon = "ui/economy/jewelry.png";
constexpr const char* kVipIcon = "ui/economy/vip.png";
constexpr const char* kMessagesIcon = "ui/table/chat.png";
constexpr const char* kGiftIcon = "ui/economy/gift.png";
constexpr const char* kWheelPicture = "ui/economy/wheel.png";
constexpr const char* kPointerPicture = "ui/economy/wheel_pointer.png";
constexpr const char* kCoveredBox = "ui/economy/box_covered.png";
constexpr const char* kEntryBar = "ui/table/timer_bar.png";
// Start of the path by which EntryWait finds a main-menu button; it has to match the object names
// of the main menu, or no wait is drawn.
constexpr const char* kMainMenuPanel = "MainMenu/Panel/";

// The store: tabs along the top, four rows a line, the coupon along the bottom.
constexpr Vec2 kStoreSize{1760, 980};
constexpr Vec3 kStoreTitle{-560, 420, 0};
constexpr float kBalanceY = 420, kMoneyIconX = -160, kJewelryIconX = 190, kBalanceGap = 120;
constexpr Vec2 kBalanceIconSize{64, 64};
constexpr Vec2 kBalanceSize{200, 60};
// Tab i is centred at -650 + 260 * i, so six tabs run from -650 to 650 and sit evenly about the
// middle. At 250 wide they leave a gap of 10; a seventh would need new numbers.
constexpr float kTabY = 320, kTabFirstX = -650, kTabGap = 260;
constexpr Vec2 kTabSize{250, 84};
// Column centres are 410 apart for rows 390 wide, and the lines below are 310 apart for a height
// of 300. Four columns by two lines make eight places in a tab, the limit that Slot relies on.
constexpr float kRowX[] = {-615, -205, 205, 615};
constexpr float kRowY[] = {105, -205};
constexpr Vec2 kRowSize{390, 300};
constexpr Vec3 kRowIcon{0, 60, 0};
constexpr Vec2 kIconSize{130, 130};
constexpr Vec3 kRowTitle{0, -40, 0};
constexpr Vec2 kRowTitleSize{370, 50};
constexpr Vec3 kRowBuy{0, -105, 0};
constexpr Vec2 kRowBuySize{300, 76};
constexpr Vec3 kPriceGem{-110, 0, 0};
constexpr Vec2 kPriceGemSize{48, 48};
constexpr Vec3 kCouponField{-160, -405, 0};
constexpr Vec2 kCouponFieldSize{560, 84};
constexpr Vec3 kCouponButton{270, -405, 0};
constexpr Vec2 kCouponButtonSize{240, 84};
constexpr engine::Color kRowColour{0, 0, 0, 0.35f};
constexpr float kTitleFont = 56, kRowFont = 34;

// The daily gift: a row of seven days and the collect button.
constexpr Vec2 kGiftsSize{1560, 720};
// Seven gifts 190 apart end at -570 + 6 * 190 = 570, which centres the line; a width of 170 leaves
// 20 between them.
constexpr float kGiftFirstX = -570, kGiftGap = 190, kGiftY = 40;
constexpr Vec2 kGiftSize{170, 230};
// Covers day indexes 0 to 5, whose prizes grow, and index 6, the first with the later prize. Any
// further button would show that same later prize.
constexpr int kGiftDays = 7;

// The wheel, its pointer and the spin button.
constexpr Vec2 kWheelPanelSize{1100, 1000};
constexpr Vec3 kWheelAt{0, 20, 0};
constexpr Vec2 kWheelSize{640, 640};
// Distances from the wheel's centre. Both lie inside its radius of 320, with the amount nearer the
// rim and the icon nearer the centre.
constexpr float kGiftLabelRadius = 225, kGiftIconRadius = 125;
constexpr Vec3 kPointerAt{0, 350, 0};
constexpr Vec2 kPointerSize{72, 90};
constexpr Vec3 kSpinAt{0, -400, 0};
constexpr Vec2 kResultSize{720, 520};

// The scratch card: three by three boxes.
constexpr Vec2 kCardSize{1100, 960};
// Steps of 240 across and 230 down for boxes of 210, which leaves gaps of 30 and 20.
constexpr float kBoxX[] = {-240, 0, 240};
constexpr float kBoxY[] = {170, -60, -290};
constexpr Vec2 kBoxSize{210, 210};
constexpr engine::Color kBoxCovered{0.25f, 0.2f, 0.12f, 1};
constexpr engine::Color kBoxOpened{0.85f, 0.78f, 0.55f, 1};
constexpr Vec2 kScratchResultSize{800, 560};

// An entry's wait on its main-menu button: a bar along its foot, the time in its corner.
constexpr Vec3 kEntryBarAt{0, -38, 0};
constexpr Vec2 kEntryBarSize{250, 10};
constexpr Vec3 kEntryTimeAt{95, 28, 0};
constexpr Vec2 kEntryTimeSize{90, 36};
constexpr float kEntryTimeFont = 24;

// The panel's picture once more over its own, so the screen behind no longer shows through.
void Backing(Runtime& rt, GameObject& content, Vec2 panelSize, int order) {
  kit::Picture(rt, "Backing", &content, {}, panelSize, kit::kPanelSprite, order);
}

// A panel of the economy: the kit's panel, opaque, with its title.
template <typename T>
T& TitledPanel(Runtime& rt, const char* name, GameObject& parent, Vec2 size, const char* titleKey,
               Vec3 titleAt, Vec2 titleSize) {
  auto& menu = kit::Panel<T>(rt, name, &parent, size);
  GameObject& content = kit::Content(menu);
  Backing(rt, content, size, kOrder);
  kit::KeyedLabel(rt, "Title", &content, titleAt, titleSize, titleKey, kOrder + 1, kTitleFont)
      .bold = true;
  return menu;
}

// A picture that shows nothing until it is given one.
ui::Image& Slot(Runtime& rt, const std::string& name, GameObject& parent, Vec3 at, Vec2 size,
                int order) {
  auto& picture = kit::Picture(rt, name, &parent, at, size, "", order);
  // The clear colour is what hides the empty picture, so giving it a sprite is not enough: the
  // colour has to be set as well.
  picture.color = engine::Color::Clear();
  return picture;
}

Vec3 Slot(int i) {
  const int columns = static_cast<int>(std::size(kRowX));
  return {kRowX[i % columns], kRowY[i / columns], 0};
}

// One store row: background, picture, title and the buy button labelled with the price. A
// money or jewelry row's title is its amount, which its controller writes; other rows' title
// is the translation of `titleKey`.
StoreItem& Row(Runtime& rt, GameObject& tab, int slot, Product product, const std::string& titleKey,
               const std::string& picture, Vec2 pictureSize, bool inJewelry,
               std::function<void()> buy) {
  // An empty key is the mark of an amount row: it gets a plain label in bold, to be filled with a
  // number, where other rows get a label tied to their key.
  const bool amountRow = titleKey.empty();
  auto& row = kit::Object(rt, ProductName(product), &tab, Slot(slot));
  kit::Fill(rt, "Background", &row, {}, kRowSize, kRowColour, kOrder + 1);
  kit::Picture(rt, "Picture", &row, kRowIcon, pictureSize, picture, kOrder + 2).preserveAspect =
      true;
  auto& item = row.AddComponent<StoreItem>();
  item.Product = product;
  item.Amount_Text =
      amountRow ? &kit::Label(rt, "Title", &row, kRowTitle, kRowTitleSize, "", kOrder + 2, kRowFont)
                : &kit::KeyedLabel(rt, "Title", &row, kRowTitle, kRowTitleSize, titleKey,
                                   kOrder + 2, kRowFont);
  item.Amount_Text->bold = amountRow;
  // The ellipsis stands in for the price until one is written. BuildJewelryTabs overwrites it as
  // soon as the row is returned; rows sold for real money keep it when they are built.
  item.Buy_Btn =
      &kit::TextButton(rt, "Buy_Btn", &row, kRowBuy, kRowBuySize, "…", kOrder + 2, std::move(buy));
  // The price is the button's own label, so writing Price_Text changes what the button says.
  item.Price_Text = item.Buy_Btn->gameObject().GetComponentInChildren<ui::Text>();
  if (inJewelry)
    kit::Picture(rt, "Jewelry", &item.Buy_Btn->gameObject(), kPriceGem, kPriceGemSize, kJewelryIcon,
                 kOrder + 3);
  return item;
}

void BuildCoupon(Runtime& rt, GameObject& content, StoreMenu& menu) {
  menu.CouponCode_Input = &kit::Input(rt, "CouponCode_Input", &content, kCouponField,
                                      kCouponFieldSize, "Coupon", kOrder + 1);
  // Checking happens on this button's press; the handler passes no text, as the menu has the field
  // through CouponCode_Input.
  kit::Button(rt, "CheckCoupon", &content, kCouponButton, kCouponButtonSize, "Check", kOrder + 1,
              [&menu] { menu.CheckCouponCode(); });
}

void BuildRealMoneyTabs(Runtime& rt, StoreMenu& menu, GameObject& money, GameObject& jewelry,
                        GameObject& vip) {
  const ProductCatalogue& c = ProductCatalogue::Default();
  int slot = 0;
  for (const auto& data : c.MoneyProducts) {
    // The handler takes its own copy of the product, so it does not depend on the loop's `data`
    // once this function has returned.
    auto& item = Row(rt, money, slot++, data.Product, "", kMoneyIcon, kIconSize, false,
                     [&menu, p = data.Product] { menu.BuyProduct(p); });
    // The controller gets the whole catalogue entry, because the row was made with an empty title.
    // VIP rows below have a translated title and need no controller.
    item.gameObject().AddComponent<MoneyProductController>().ProductData = data;
  }
  slot = 0;
  for (const auto& data : c.JewelryProducts) {
    auto& item = Row(rt, jewelry, slot++, data.Product, "", kJewelryIcon, kIconSize, false,
                     [&menu, p = data.Product] { menu.BuyProduct(p); });
    item.gameObject().AddComponent<JewelryProductController>().ProductData = data;
  }
  slot = 0;
  for (const auto& data : c.VIP_Products)
    Row(rt, vip, slot++, data.Product, data.NameLocalizationKey, kVipIcon, kIconSize, false,
        [&menu, p = data.Product] { menu.BuyProduct(p); });
  // Registers the finished rows with the menu under their products, so that it can find the row of
  // a given product. Jewelry-priced rows are not registered here, as their prices are already
  // known when they are built.
  for (auto* tab : {&money, &jewelry, &vip})
    for (auto* item : tab->GetComponentsInChildren<StoreItem>()) menu.SetRow(item->Product, item);
}

void BuildJewelryTabs(Runtime& rt, StoreMenu& menu, GameObject& backs, GameObject& tables,
                      GameObject& messages) {
  // The cast cuts off any fraction: a price of 12.5 is shown as 12, so catalogue prices in jewelry
  // should be whole numbers.
  const auto jewelryPrice = [](float price) { return std::to_string(static_cast<int>(price)); };
  const auto& cards = menu.CardBackgroundStore.CardBackgrounds;
  // The row's place and the index passed to the menu are both the entry's position in the
  // catalogue. Sorting or skipping entries here would make a button buy something other than what
  // it shows, unless the index is kept apart from the place. The tables and message packs below
  // follow the same rule.
  for (int i = 0; i < static_cast<int>(cards.size()); ++i)
    Row(rt, backs, i, cards[i].Product, cards[i].NameLocalizationKey, cards[i].CardBackground.name,
        {90, 132}, true, [&menu, i] { menu.BuyCardCover(i); })
        .Price_Text->text = jewelryPrice(cards[i].Price);
  const auto& looks = menu.TableBackgroundsStore.TableBackgrounds;
  for (int i = 0; i < static_cast<int>(looks.size()); ++i)
    Row(rt, tables, i, looks[i].Product, looks[i].NameLocalizationKey,
        looks[i].TableBackground.name, {230, 130}, true, [&menu, i] { menu.BuyTableCover(i); })
        .Price_Text->text = jewelryPrice(looks[i].Price);
  const auto& packs = menu.MessagesStore.MessagesPackages;
  for (int i = 0; i < static_cast<int>(packs.size()); ++i)
    Row(rt, messages, i, packs[i].Product, packs[i].NameLocalizationKey, kMessagesIcon, kIconSize,
        true, [&menu, i] { menu.BuyMessages(i); })
        .Price_Text->text = jewelryPrice(packs[i].Price);
  // The name change takes the place after the last pack: with three packs it is place 3, the end
  // of the first line. It uses up one of the tab's eight places, so at most seven packs fit.
  Row(rt, messages, static_cast<int>(packs.size()), menu.ChangeNameData.Product,
      menu.ChangeNameData.NameLocatizationKey, kMessagesIcon, kIconSize, true,
      [&menu] { menu.BuyChangeName(); })
      .Price_Text->text = jewelryPrice(menu.ChangeNameData.Price);
}

// Draws the entry's wait on its main-menu button once the grid has made it.
class EntryWait : public engine::Component {
 public:
  // Name of the button object, added to kMainMenuPanel to form the path.
  std::string button;
  RewardTimerItem* item = nullptr;

 protected:
  void Start() override {
    // Looked up in Start and not while the screens are built, since the button may not exist at
    // that time. If it is not found, the item is given no bar or time label.
    GameObject* entry = gameObject().runtime().Find(kMainMenuPanel + button);
    if (!entry || !item) return;
    auto& bar = kit::Picture(gameObject().runtime(), "Wait", entry, kEntryBarAt, kEntryBarSize,
                             kEntryBar, kOrder - 1);
    // A horizontal fill lets the item show the remaining wait by changing how much of the bar is
    // drawn.
    bar.fillMethod = ui::Image::FillMethod::Horizontal;
    item->Slider_Image = &bar;
    item->TimeLeft_Text = &kit::Label(gameObject().runtime(), "TimeLeft", entry, kEntryTimeAt,
                                      kEntryTimeSize, "", kOrder - 1, kEntryTimeFont);
  }
};

template <typename Item>
Item& EntryItem(Runtime& rt, GameObject& parent, const char* name, const char* button) {
  auto& object = rt.CreateObject(name, &parent);
  // Added first, so that it starts before the item reads its bar.
  auto& wait = object.AddComponent<EntryWait>();
  auto& item = object.AddComponent<Item>();
  // Set after both components are added, which relies on Start running later than AddComponent.
  // Were Start to run inside it, `item` would still be null and EntryWait would return without
  // drawing.
  wait.button = button;
  wait.item = &item;
  return item;
}

}  // namespace

Menu& BuildStoreMenu(Runtime& rt, GameObject& parent) {
  auto& managerObject = rt.CreateObject("StoreManager", &parent);
  auto& manager = managerObject.AddComponent<StoreManager>();
  const ProductCatalogue& catalogue = ProductCatalogue::Default();
  manager.MoneyProducts = catalogue.MoneyProducts;
  manager.JewelryProducts = catalogue.JewelryProducts;
  manager.VIP_Products = catalogue.VIP_Products;
  // The purchaser sits on the manager's object and not on the menu's, so it belongs to the manager
  // and not to the panel that is shown and hidden.
  manager.Purchaser = &managerObject.AddComponent<Purchaser>();

  auto& menu =
      TitledPanel<StoreMenu>(rt, "StoreMenu", parent, kStoreSize, "Store", kStoreTitle, {500, 90});
  manager.StoreMenu = &menu;
  // Filled before BuildJewelryTabs, which makes one row per entry. Entries added to Bundle's
  // catalogues after this get no row, and without a Bundle the two stores stay as the menu was
  // created with them.
  if (Bundle::S) {
    menu.CardBackgroundStore = Bundle::S->CardBackgroundStore;
    menu.TableBackgroundsStore = Bundle::S->TableBackgroundsStore;
  }
  menu.MessagesStore = catalogue.MessagesStore;
  menu.ChangeNameData = catalogue.ChangeNameData;
  menu.EnabledButtonSprite = {kTabOnSprite};
  menu.DisabledButtonSprite = {kTabOffSprite};

  GameObject& content = kit::Content(menu);
  // Places an icon at `x` and its amount 120 to the right: the money icon at -160 has its label
  // centred at -40. The label starts empty and is returned for the menu to write.
  auto balance = [&](const char* name, const char* icon, float x) {
    kit::Picture(rt, std::string(name) + "Icon", &content, {x, kBalanceY, 0}, kBalanceIconSize,
                 icon, kOrder + 1);
    auto& text = kit::Label(rt, name, &content, {x + kBalanceGap, kBalanceY, 0}, kBalanceSize, "",
                            kOrder + 1);
    text.bold = true;
    return &text;
  };
  menu.Money_Text = balance("Money_Text", kMoneyIcon, kMoneyIconX);
  menu.Jewelry_Text = balance("Jewelry_Text", kJewelryIcon, kJewelryIconX);
  // The order fixes the tab numbers: the name at position i labels button i, opens panel i and is
  // matched by the Tabs[0] to Tabs[5] arguments below. Moving a name means moving its argument
  // too, and checking the menu's own tab constants such as kMoneyTab.
  const char* tabs[] = {"Money", "Jewelry", "VIP", "Card Backs", "Tables", "Messages"};
  for (int i = 0; i < static_cast<int>(std::size(tabs)); ++i) {
    std::string name = tabs[i];
    // Only the object names lose the space, giving CardBacksTab and CardBacksPanel; the button is
    // still labelled from tabs[i], spaces included.
    std::erase(name, ' ');  // scripts name objects in one word
    menu.TabButtons.push_back(&kit::Button(rt, name + "Tab", &content,
                                           {kTabFirstX + i * kTabGap, kTabY, 0}, kTabSize, tabs[i],
                                           kOrder + 1, [&menu, i] { menu.CurrentTabIndex(i); }));
    menu.Tabs.push_back(&kit::Object(rt, name + "Panel", &content));
  }
  BuildRealMoneyTabs(rt, menu, *menu.Tabs[0], *menu.Tabs[1], *menu.Tabs[2]);
  BuildJewelryTabs(rt, menu, *menu.Tabs[3], *menu.Tabs[4], *menu.Tabs[5]);
  BuildCoupon(rt, content, menu);
  content.AddComponent<Orvane::Localization::RightToLeftLayout>();
  // Every tab starts hidden with its button in the off picture, so that the selection after the
  // loop begins from one known state. That call comes last because the tabs, buttons and rows it
  // may touch all exist by then.
  for (size_t i = 0; i < menu.Tabs.size(); ++i) {
    menu.Tabs[i]->AddComponent<Orvane::Localization::RightToLeftLayout>();
    menu.Tabs[i]->SetActive(false);
    menu.TabButtons[i]->gameObject().GetComponent<ui::Image>()->sprite = menu.DisabledButtonSprite;
  }
  menu.CurrentTabIndex(StoreMenu::kMoneyTab);
  return menu;
}

Menu& BuildDailyGifts(Runtime& rt, GameObject& parent) {
  auto& gifts = TitledPanel<DailyGifts>(rt, "DailyGifts", parent, kGiftsSize, "Daily gift",
                                        {0, 270, 0}, {700, 90});
  GameObject& content = kit::Content(gifts);
  gifts.GiftActive_Sprite = {kTabOnSprite};
  gifts.GiftUnActive_Sprite = {kTabOffSprite};
  // Days count from 0 in the code and from 1 on the buttons: the button showing 1 selects index 0.
  for (int day = 0; day < kGiftDays; ++day) {
    auto& b = kit::TextButton(rt, "Gift" + std::to_string(day), &content,
                              {kGiftFirstX + day * kGiftGap, kGiftY, 0}, kGiftSize,
                              std::to_string(day + 1), kOrder + 1,
                              [&gifts, day] { gifts.CurrentGiftIndex(day); });
    // Taken before the prize label is added, while the number is the text the button was made
    // with. It is then moved to the top and made smaller to leave room for the picture and the
    // prize.
    auto* number = b.gameObject().GetComponentInChildren<ui::Text>();
    number->transform().LocalPosition({0, 80, 0});
    number->size = {150, 50};
    kit::Picture(rt, "Picture", &b.gameObject(), {0, 0, 0}, {110, 110}, kGiftIcon, kOrder + 2);
    // Repeats the amounts of DailyGifts::CalculatePrize for display: index 2 shows 150 + 25 * 2 =
    // 200 and index 6 shows 350. A change to the formula there has to be made here too, or the
    // button promises a different sum from the one paid.
    const int prize = day > DailyGifts::kLastGrowingDay
                          ? DailyGifts::kLaterPrize
                          : DailyGifts::kFirstPrize + DailyGifts::kDailyStep * day;
    kit::Label(rt, "Prize", &b.gameObject(), {0, -80, 0}, {150, 44}, std::to_string(prize),
               kOrder + 2, 32);
    // The position in GiftButtons is the day index, which CurrentGiftIndex uses to pick the active
    // button.
    gifts.GiftButtons.push_back(&b);
  }
  kit::Button(rt, "CollectButton", &content, {0, -230, 0}, kit::kButtonSize, "Collect", kOrder + 1,
              [&gifts] { gifts.OnClick_CollectGift(); });
  return gifts;
}

Menu& BuildLuckyWheel(Runtime& rt, GameObject& parent) {
  using namespace Orvane::LuckyWheel;
  auto& menu = kit::Panel<LuckyWheelMenu>(rt, "LuckyWheelMenu", &parent, kWheelPanelSize);
  GameObject& content = kit::Content(menu);
  Backing(rt, content, kWheelPanelSize, kOrder);
  menu.GiftsData = LuckyWheelGiftsData::Default();
  // The amounts and icons are made children of this picture, so they turn with it, while the
  // pointer is a child of the panel's content and stays still.
  auto& wheel =
      kit::Picture(rt, "Wheel", &content, kWheelAt, kWheelSize, kWheelPicture, kOrder + 1);
  menu.Wheel = &wheel.transform();
  // Division k sits k divisions counter-clockwise from the pointer: its gift is drawn there.
  for (int k = 0; k < static_cast<int>(menu.GiftsData.Gifts.size()) && k < menu.DivisionsCount;
       ++k) {
    const auto& gift = menu.GiftsData.Gifts[k];
    // With eight divisions, for example, k = 2 gives 90 degrees: sine 1 and cosine 0 put the
    // amount at (-225, 0), a quarter turn to the left of the top. Division 0 lands at (0, 225),
    // under the pointer. The minus on the sine is what makes the order counter-clockwise.
    const float degrees = 360.0f / menu.DivisionsCount * k;
    const float a = degrees * std::numbers::pi_v<float> / 180;
    auto& label = kit::Label(rt, "Gift" + std::to_string(k), &wheel.gameObject(),
                             {-std::sin(a) * kGiftLabelRadius, std::cos(a) * kGiftLabelRadius, 0},
                             {150, 56}, std::to_string(gift.Amount), kOrder + 2, 44);
    label.bold = true;
    label.color = engine::Color::Black();
    // Turned by the same angle as its place, so the amount stands upright when the wheel brings
    // its division to the top.
    label.transform().LocalRotation({0, 0, degrees});
    auto& icon = kit::Picture(rt, "Icon" + std::to_string(k), &wheel.gameObject(),
                              {-std::sin(a) * kGiftIconRadius, std::cos(a) * kGiftIconRadius, 0},
                              {70, 70}, gift.Sprite.name, kOrder + 2);
    icon.transform().LocalRotation({0, 0, degrees});
  }
  kit::Picture(rt, "Pointer", &content, kPointerAt, kPointerSize, kPointerPicture, kOrder + 3);
  menu.Spin_Btn = &kit::Button(rt, "Spin_Btn", &content, kSpinAt, kit::kButtonSize, "Spin",
                               kOrder + 1, [&menu] { menu.Spin(); });

  // Made under the same parent as the wheel panel and not inside it, so that it does not depend on
  // the wheel panel being shown.
  auto& result = kit::Panel<LuckyWheelResultMenu>(rt, "LuckyWheelResultMenu", &parent, kResultSize,
                                                  kOrder + 10);
  GameObject& shown = kit::Content(result);
  Backing(rt, shown, kResultSize, kOrder + 10);
  // The menu gets the translating component and not the text itself, so the title can be changed
  // by key; the winning key is only the first one.
  result.Title = kit::KeyedLabel(rt, "Title", &shown, {0, 95, 0}, {620, 80},
                                 LuckyWheelResultMenu::kWonKey, kOrder + 11, kTitleFont)
                     .gameObject()
                     .GetComponent<Orvane::Localization::LocalizedTMP>();
  result.GiftIcon = &Slot(rt, "GiftIcon", shown, {-110, -60, 0}, {150, 150}, kOrder + 11);
  result.GiftAmount_RTL =
      &kit::Label(rt, "GiftAmount_RTL", &shown, {90, -60, 0}, {240, 100}, "", kOrder + 11, 72);
  menu.LuckyWheelResultMenu = &result;

  EntryItem<LuckyWheelItem>(rt, parent, "LuckyWheelItem", kLuckyWheelButton).LuckyWheelMenu = &menu;
  return menu;
}

Menu& BuildScratchCard(Runtime& rt, GameObject& parent) {
  using namespace Orvane::ScratchCard;
  const auto boxes = BoxData::LoadDefault();
  auto& card = TitledPanel<ScratchCardManager>(rt, "ScratchCardManager", parent, kCardSize,
                                               "Scratch card", {0, 400, 0}, {700, 80});
  GameObject& content = kit::Content(card);
  kit::KeyedLabel(rt, "Hint", &content, {0, 320, 0}, {700, 60}, "Open three boxes", kOrder + 1);
  // The three kinds are told apart by position alone: LoadDefault must give at least three, in the
  // order small, normal, big.
  card.SmallBox = boxes[0];
  card.NormalBox = boxes[1];
  card.BigBox = boxes[2];
  // Box i goes to column i % 3 and line i / 3: box 5 lies at x 240, y -60.
  for (int i = 0; i < 9; ++i) {
    // No handler is given yet, because the box component it would call is added to this very
    // button; it is subscribed below, once the box is set up.
    auto& b = kit::TextButton(rt, "Box" + std::to_string(i), &content,
                              {kBoxX[i % 3], kBoxY[i / 3], 0}, kBoxSize, "", kOrder + 1, nullptr);
    auto& box = b.gameObject().AddComponent<ScratchCardButton>();
    box.Background = b.gameObject().GetComponent<ui::Image>();
    // Without the button's picture the background is a flat area, coloured by the covered and
    // opened colours.
    box.Background->sprite = {};
    box.Icon = &kit::Picture(rt, "Icon", &b.gameObject(), {}, {170, 170}, kCoveredBox, kOrder + 2);
    box.DefaultSprite = {kCoveredBox};
    box.DefaultColor = kBoxCovered;
    box.OpenedColor = kBoxOpened;
    // Comes after the pictures and default colours are set, so that the reset has them to work
    // with.
    box.Reset();
    b.OnClick.Subscribe([&box] { box.OpenBox(); });
    card.Buttons.push_back(&box);
  }

  auto& result = kit::Panel<ScratchCardResultMenu>(rt, "ScratchCardResultMenu", &parent,
                                                   kScratchResultSize, kOrder + 10);
  GameObject& shown = kit::Content(result);
  Backing(rt, shown, kScratchResultSize, kOrder + 10);
  result.Title = kit::KeyedLabel(rt, "Title", &shown, {0, 125, 0}, {700, 80},
                                 ScratchCardResultMenu::kWonKey, kOrder + 11, kTitleFont)
                     .gameObject()
                     .GetComponent<Orvane::Localization::LocalizedTMP>();
  result.PrizeIcon = &Slot(rt, "PrizeIcon", shown, {-120, 0, 0}, {150, 150}, kOrder + 11);
  result.PrizeAmount_RTL =
      &kit::Label(rt, "PrizeAmount_RTL", &shown, {100, 0, 0}, {240, 100}, "", kOrder + 11, 72);
  // Icons stand 160 apart from x -160, so three lie at -160, 0 and 160; another number of boxes to
  // open would need a new starting point to stay centred.
  for (int i = 0; i < ScratchCardManager::kBoxesToOpen; ++i)
    result.OpenedTypesIcons.push_back(&Slot(rt, "Opened" + std::to_string(i), shown,
                                            {-160.0f + 160 * i, -150, 0}, {120, 120}, kOrder + 11));
  // The result gets the same three kinds in the same order as the card, so both agree on what a
  // box holds.
  result.SmallBox = boxes[0];
  result.NormalBox = boxes[1];
  result.BigBox = boxes[2];
  card.ScratchCardResultMenu = &result;

  EntryItem<ScratchCardItem>(rt, parent, "ScratchCardItem", kScratchCardButton).ScratchCardManager =
      &card;
  return card;
}

}  // namespace economy_screens
