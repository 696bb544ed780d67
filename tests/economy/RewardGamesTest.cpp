// The free games around the store: the reward clocks, the daily gift, the lucky wheel and the
// scratch card, on a manual clock, for a session without a server (grants stay in memory).
#include <gtest/gtest.h>

#include <memory>

#include "ClientStorage.h"
#include "economy/AdManager.h"
#include "economy/Bundle.h"
#include "economy/DailyGifts.h"
#include "economy/GameTimer.h"
#include "economy/LuckyWheel.h"
#include "economy/ScratchCard.h"
#include "foundation/save/SavedDate.h"
#include "foundation/timers/Timer.h"
#include "platform/ads/LocalAdService.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using engine::Clock;
using Orvane::Save::Prefs;
using Orvane::Save::SavedDate;
// All periods below are in ticks of the engine's clock, the unit in which saved dates are stored.
constexpr int64_t kSecond = Clock::kTicksPerSecond;
constexpr int64_t kMinute = 60 * kSecond, kHour = 60 * kMinute, kDay = 24 * kHour;
// The profile of a run starts from these amounts, so the checks can state a prize as a difference.
constexpr int kMoney = 1000, kJewelry = 10;

// One run of the game: a runtime and a session holding an account's or a guest's profile.
struct GameRun {
  // The guest flag is set last, after an account's profile is in place. Tests for a guest read the
  // starting amounts from Profile() and do not assume kMoney.
  explicit GameRun(bool guest = false) {
    bundle = &runtime.CreateObject("Bundle").AddComponent<Bundle>();
    profile = std::make_shared<PlayerProfile>();
    profile->money = profile->totalMoney = kMoney;
    profile->jewelery = kJewelry;
    bundle->PlayerProfile(profile);
    if (guest) bundle->IsGuest(true);
  }
  // Asks the session each time, so it follows the profile in use even if that is no longer the one
  // created by the constructor.
  PlayerProfile& Profile() { return *bundle->PlayerProfile(); }
  engine::Runtime runtime;
  Bundle* bundle = nullptr;
  PlayerProfilePtr profile;
};

// A fixed time makes day counts and waits repeatable. Saved dates live in the storage of the test
// and pass from one GameRun to the next, while running timers sit in a static list that has to be
// emptied by hand.
class RewardGamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::UseManual(Clock::TicksFromDate(2026, 12, 24, 12));
    // The list is static and could still hold timers of an earlier test, whose targets are gone.
    Orvane::Timers::Timer::CurrentTimers.clear();
  }
  void TearDown() override {
    Orvane::Timers::Timer::CurrentTimers.clear();
    Clock::UseReal();
  }
  // Quitting the game: the timers of this run are gone with it.
  static void Quit(std::unique_ptr<GameRun>& run) {
    // The saved start dates stay in the preferences, and from them the next run works out how much
    // of a wait is left.
    run.reset();
    Orvane::Timers::Timer::CurrentTimers.clear();
  }
  testing_backend::ClientStorage storage;
};

// ---------------------------------------------------------------- reward clocks

TEST_F(RewardGamesTest, AnElapsedRewardedVideoPeriodIsCountedOnceThenRunsAgain) {
  GameRun run;
  // The last video was 90 minutes ago and the period is one hour, so it has elapsed when the game
  // starts.
  SavedDate::Write(Orvane::Save::ToString(Prefs::LastRewardedVideoDate),
                   Clock::NowTicks() - 90 * kMinute);
  auto& timer = run.runtime.CreateObject("GameTimer").AddComponent<GameTimer>();
  timer.RewaredVideoDuration = {0, 1, 0, 0};
  std::vector<int> ready;
  timer.OnRewardedVideoReady.Subscribe([&](int count) { ready.push_back(count); });
  run.runtime.Tick(1.0 / 60);
  // One hour and a half counts as one video; the extra 30 minutes are not carried over.
  EXPECT_EQ(ready, std::vector<int>{1});
  EXPECT_EQ(prefs::PreferenceStore::Get().GetInt("RewardedVideoCount", 0), 1);
  // The new period starts now and not at the moment the old one ended. That is why 59 further
  // minutes bring nothing, while two more, 61 in total, bring the second video.
  EXPECT_EQ(SavedDate::Read(Prefs::LastRewardedVideoDate, 0), Clock::NowTicks());
  run.runtime.RunFor(59 * 60);
  EXPECT_EQ(ready.size(), 1u);
  run.runtime.RunFor(2 * 60);
  // The event carries the number of videos collected so far, not the number added.
  EXPECT_EQ(ready, (std::vector<int>{1, 2}));
}

TEST_F(RewardGamesTest, AZeroLengthPeriodIsReadyOnEveryFrameThatFollowsTime) {
  GameRun run;
  auto& timer = run.runtime.CreateObject("GameTimer").AddComponent<GameTimer>();
  // An empty duration is over as soon as time passes, so it must neither hang nor divide the
  // frames into longer waits.
  timer.TreasureDuration = {};
  int ready = 0;
  timer.OnTreasureReady.Subscribe([&](int) { ++ready; });
  for (int i = 0; i < 5; ++i) run.runtime.Tick(0.1);
  // One of the five frames may pass without a signal, since the clock needs a frame to start from.
  EXPECT_GE(ready, 4);
}

// ---------------------------------------------------------------- daily gift

struct GiftPanel {
  // Builds the panel with a button for each of the seven days. The tick at the end passes no time
  // but lets the components start, after which currentDay can be read; sprites and buttons have to
  // be assigned before it.
  explicit GiftPanel(GameRun& run) {
    gifts = &Menu::Build<DailyGifts>(run.runtime, "DailyGifts");
    for (int i = 0; i < 7; ++i) {
      auto& b = run.runtime.CreateObject("Gift" + std::to_string(i), &gifts->gameObject());
      b.AddComponent<ui::Image>();
      gifts->GiftButtons.push_back(&b.AddComponent<ui::Button>());
    }
    gifts->GiftActive_Sprite = {"active"};
    gifts->GiftUnActive_Sprite = {"inactive"};
    run.runtime.Tick(0);
  }
  DailyGifts* gifts = nullptr;
};

TEST_F(RewardGamesTest, OnlyTodaysGiftPaysAndItGrowsToTheSixthDay) {
  struct Case {
    const char* name;
    int daysSinceStart;  // -1: the first run ever
    int selected;
    bool guest;
    int prize;
  };
  // Up to the sixth day the prize is 150 plus 25 per day passed: day 3 gives 150 + 75 = 225 and
  // day 5 gives 150 + 125 = 275. Another day's gift pays 0. From day 6 on the prize is 350
  // whichever gift is selected, and a guest gets 0.
  const Case cases[] = {
      {"first run, gift 0", -1, 0, false, 150},
      {"day 3, gift 2", 3, 2, false, 0},
      {"day 3, gift 3", 3, 3, false, 225},
      {"day 5, gift 5", 5, 5, false, 275},
      {"day 6, any gift", 6, 1, false, 350},
      {"day 40, any gift", 40, 0, false, 350},
      {"a guest", -1, 0, true, 0},
  };
  for (const auto& c : cases) {
    // Cases share the preferences, so the start date of the previous one has to go. With -1 it
    // stays missing, as on a new device.
    prefs::PreferenceStore::Get().DeleteKey(Orvane::Save::ToString(Prefs::StartDate));
    // The extra hour puts the start clearly inside the day: 3 days and 1 hour count as 3, with no
    // risk of landing on the border between two days.
    if (c.daysSinceStart >= 0)
      SavedDate::Write(Orvane::Save::ToString(Prefs::StartDate),
                       Clock::NowTicks() - c.daysSinceStart * kDay - kHour);
    GameRun run(c.guest);
    GiftPanel panel(run);
    // A first run counts as day 0, hence the lower limit on -1.
    EXPECT_EQ(panel.gifts->currentDay, std::max(c.daysSinceStart, 0)) << c.name;
    panel.gifts->GiftButtons[c.selected]->Click();
    // Sets the selection directly as well, so the prize is computed for this gift whether or not
    // the click was accepted.
    panel.gifts->CurrentGiftIndex(c.selected);
    EXPECT_EQ(panel.gifts->CalculatePrize(panel.gifts->CurrentGiftIndex()), c.prize) << c.name;
    // Opening the panel has to leave a start date behind, or each run would be a first run again.
    EXPECT_TRUE(prefs::PreferenceStore::Get().HasKey("StartDate")) << c.name;
  }
}

TEST_F(RewardGamesTest, ACollectedGiftPaysAfterTheAdvertisementAndNotBefore) {
  ads::LocalAdService::Options options;
  // The advertisement lasts two seconds: one second after the click the money is unchanged, and
  // after two and a half it has been paid.
  options.rewardSeconds = 2;
  ads::AdsService::Install(std::make_unique<ads::LocalAdService>(options));
  {
    GameRun run;
    run.runtime.CreateObject("AdManager").AddComponent<AdManager>();
    GiftPanel panel(run);
    run.runtime.RunFor(0.5);
    panel.gifts->OnClick_CollectGift();
    run.runtime.RunFor(1);
    EXPECT_EQ(run.Profile().money, kMoney);
    run.runtime.RunFor(1.5);
    EXPECT_EQ(run.Profile().money, kMoney + 150);
    EXPECT_EQ(run.Profile().totalMoney, kMoney + 150);
  }
  // The service is shared by the process, so it is removed for later tests. The block above ends
  // first, so the game that uses the service is already gone.
  ads::AdsService::Install(nullptr);
}

// ---------------------------------------------------------------- lucky wheel

struct Wheel {
  // Wires the three parts together: the item shows the wait, the menu turns the wheel, and the
  // result menu shows what was won. All links are set before the tick that starts the components.
  explicit Wheel(GameRun& run) {
    auto& rt = run.runtime;
    result = &Menu::Build<Orvane::LuckyWheel::LuckyWheelResultMenu>(rt, "Result");
    result->GiftIcon = &rt.CreateObject("Icon").AddComponent<ui::Image>();
    result->GiftAmount_RTL = &rt.CreateObject("Amount").AddComponent<ui::Text>();
    menu = &Menu::Build<Orvane::LuckyWheel::LuckyWheelMenu>(rt, "LuckyWheelMenu");
    menu->Wheel = &rt.CreateObject("Wheel").transform();
    menu->Spin_Btn = &rt.CreateObject("Spin").AddComponent<ui::Button>();
    // The handler holds the address of this Wheel, so the object must stay where it is for as long
    // as the button can be clicked.
    menu->Spin_Btn->OnClick.Subscribe([this] { menu->Spin(); });
    menu->GiftsData = Orvane::LuckyWheel::LuckyWheelGiftsData::Default();
    menu->LuckyWheelResultMenu = result;
    auto& entry = rt.CreateObject("LuckyWheelItem");
    item = &entry.AddComponent<Orvane::LuckyWheel::LuckyWheelItem>();
    item->LuckyWheelMenu = menu;
    item->Slider_Image = &entry.AddComponent<ui::Image>();
    item->TimeLeft_Text = &rt.CreateObject("TimeLeft").AddComponent<ui::Text>();
    rt.Tick(0);
  }
  // The share of the wait still left: 1 at its start, 0 when the wheel may be spun.
  float Fill() const { return item->Slider_Image->fillAmount; }
  Orvane::LuckyWheel::LuckyWheelResultMenu* result = nullptr;
  Orvane::LuckyWheel::LuckyWheelMenu* menu = nullptr;
  Orvane::LuckyWheel::LuckyWheelItem* item = nullptr;
};

TEST_F(RewardGamesTest, TheWheelStopsAfterWholeLoopsPlusTheDrawnDivisions) {
  using Orvane::LuckyWheel::LuckyWheelMenu;
  // 30 whole loops are 10800 degrees, and 3 of 8 divisions add 3 * 45 = 135. The wheel turns in
  // the negative direction, which gives -10935.
  EXPECT_FLOAT_EQ(LuckyWheelMenu::StopAngle(3, 8, 30), -10935);
  // Reading the division back from the angle has to return the one that was drawn, for all eight.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(LuckyWheelMenu::DivisionUnderPointer(LuckyWheelMenu::StopAngle(i, 8, 30), 8), i);
}

TEST_F(RewardGamesTest, TheGiftShownAndGrantedIsTheOneThePointerStopsOn) {
  const auto& gifts = Orvane::LuckyWheel::LuckyWheelGiftsData::Default().Gifts;
  // The wheel has eight divisions, and the division under the pointer is used below as an index
  // into the gifts.
  ASSERT_GE(gifts.size(), 8u);
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    // Fixes the draw before the spin, so a failing seed fails again on the next run.
    engine::Random::Seed(seed);
    GameRun run;
    Wheel wheel(run);
    ASSERT_TRUE(wheel.menu->Available) << "a fresh install may spin at once";
    wheel.menu->OpenMenu();
    ASSERT_TRUE(wheel.menu->Spin_Btn->Click());
    // The button is locked while the wheel turns, which prevents a second spin on the same wait.
    EXPECT_FALSE(wheel.menu->Spin_Btn->interactable);
    run.runtime.RunFor(3);
    EXPECT_FALSE(wheel.result->IsOpen()) << "still turning";
    run.runtime.RunFor(3.5);
    ASSERT_TRUE(wheel.result->IsOpen());
    // The index is taken from the final rotation, as the player would see it, and then compared
    // with the drawn one. The checks on icon, amount and profile use this index, so the picture
    // and the grant cannot drift apart.
    const int under = Orvane::LuckyWheel::LuckyWheelMenu::DivisionUnderPointer(
        wheel.menu->Wheel->LocalRotation().z, 8);
    EXPECT_EQ(under, wheel.menu->SelectedIndex);
    const auto& gift = gifts[under];
    EXPECT_EQ(wheel.result->GiftAmount_RTL->text, std::to_string(gift.Amount));
    EXPECT_EQ(wheel.result->GiftIcon->sprite, gift.Sprite);
    const bool money = gift.GiftType == Orvane::LuckyWheel::GiftType::Money;
    // A gift is either money or jewelry: one balance grows by the amount and the other must stay
    // as it was. Money also counts towards the total.
    EXPECT_EQ(run.Profile().money, kMoney + (money ? gift.Amount : 0));
    EXPECT_EQ(run.Profile().totalMoney, kMoney + (money ? gift.Amount : 0));
    EXPECT_EQ(run.Profile().jewelery, kJewelry + (money ? 0 : gift.Amount));
    EXPECT_FALSE(wheel.menu->Available) << "the wait starts again";
    // The wait of this spin would block the next seed, so both its running timer and its saved
    // start are removed.
    Orvane::Timers::Timer::CurrentTimers.clear();
    prefs::PreferenceStore::Get().DeleteKey("LuckyWheelTimer_StartDate");
  }
}

TEST_F(RewardGamesTest, AGuestSeesTheWheelsGiftButKeepsTheSameMoneyAndJewelry) {
  GameRun run(true);
  // Read after the session became a guest's, since these are the amounts that must not change.
  const int money = run.Profile().money, jewelry = run.Profile().jewelery;
  Wheel wheel(run);
  wheel.menu->Spin();
  run.runtime.RunFor(7);
  EXPECT_TRUE(wheel.result->IsOpen());
  EXPECT_FALSE(wheel.result->GiftAmount_RTL->text.empty());
  EXPECT_EQ(run.Profile().money, money);
  EXPECT_EQ(run.Profile().jewelery, jewelry);
}

TEST_F(RewardGamesTest, TheWheelsWaitRunsOnWhileTheGameIsClosedAndNotWhenTheClockGoesBack) {
  auto run = std::make_unique<GameRun>();
  {
    Wheel wheel(*run);
    wheel.menu->Spin();
    run->runtime.RunFor(6.5);  // spun: a new two-minute wait from here
    EXPECT_FALSE(wheel.menu->Available);
    // The wheel stops about six seconds after the spin, so half a second of the wait has passed
    // already; this brings it to a full minute.
    run->runtime.RunFor(60 - 0.5);
  }
  // The Wheel has left its block by now. It points into the runtime, so it may not be used after
  // the run is gone.
  Quit(run);
  // Moves the clock with no runtime to tick, so just the saved date can account for this time.
  Clock::Advance(30);  // closed for half a minute

  run = std::make_unique<GameRun>();
  {
    Wheel wheel(*run);
    // 60 seconds in the game and 30 while closed leave 120 - 90 = 30, a quarter of the wait.
    EXPECT_NEAR(wheel.Fill(), 0.25, 0.02) << "about a quarter of the wait is left";
    EXPECT_EQ(wheel.item->TimeLeft_Text->text, "0:30");
    EXPECT_FALSE(wheel.menu->Available);
    // About two seconds remain after this, and the three that follow take the wait past its end.
    run->runtime.RunFor(28);
    EXPECT_FALSE(wheel.menu->Available);
    run->runtime.RunFor(3);
    EXPECT_TRUE(wheel.menu->Available);
    EXPECT_TRUE(wheel.menu->Spin_Btn->interactable);
    EXPECT_FLOAT_EQ(wheel.Fill(), 0);
    // A new spin saves a new start date, which the next run finds lying in the future.
    wheel.menu->Spin();
    run->runtime.RunFor(6.5);
  }
  Quit(run);
  Clock::Advance(-10 * 60);  // the clock is set back before the wait began

  run = std::make_unique<GameRun>();
  Wheel wheel(*run);
  run->runtime.RunFor(1.5);
  // The saved start is now almost ten minutes ahead. Taken literally, about twelve minutes would
  // be left, but the wait is limited to its full two minutes, so the bar is full and the text says
  // 2:00.
  EXPECT_FLOAT_EQ(wheel.Fill(), 1);
  EXPECT_FALSE(wheel.menu->Available);
  EXPECT_EQ(wheel.item->TimeLeft_Text->text, "2:00") << "never more than the whole wait";
}

// ---------------------------------------------------------------- scratch card

using Orvane::ScratchCard::BoxData;
using Orvane::ScratchCard::BoxType;

struct Card {
  // Sets up a card with nine boxes. The manager and the result menu both need the box data,
  // because one deals the boxes and the other shows their pictures.
  explicit Card(GameRun& run) {
    auto& rt = run.runtime;
    const auto boxes = BoxData::LoadDefault();
    result = &Menu::Build<Orvane::ScratchCard::ScratchCardResultMenu>(rt, "Result");
    result->PrizeAmount_RTL = &rt.CreateObject("Prize").AddComponent<ui::Text>();
    result->PrizeIcon = &rt.CreateObject("PrizeIcon").AddComponent<ui::Image>();
    for (int i = 0; i < 3; ++i)
      result->OpenedTypesIcons.push_back(&rt.CreateObject("Opened").AddComponent<ui::Image>());
    manager = &Menu::Build<Orvane::ScratchCard::ScratchCardManager>(rt, "ScratchCard");
    manager->ScratchCardResultMenu = result;
    // The default data is ordered small, normal, big, and the assignments depend on that order.
    manager->SmallBox = result->SmallBox = boxes[0];
    manager->NormalBox = result->NormalBox = boxes[1];
    manager->BigBox = result->BigBox = boxes[2];
    for (int i = 0; i < 9; ++i) {
      auto& o = rt.CreateObject("Box" + std::to_string(i), &manager->gameObject());
      auto& b = o.AddComponent<Orvane::ScratchCard::ScratchCardButton>();
      // A box is opened through its button, as a player would do it, so a button that is no longer
      // interactable also keeps its box from being opened again.
      o.AddComponent<ui::Button>().OnClick.Subscribe([&b] { b.OpenBox(); });
      b.Icon = &o.AddComponent<ui::Image>();
      b.DefaultSprite = {"covered"};
      manager->Buttons.push_back(&b);
    }
    auto& entry = rt.CreateObject("ScratchCardItem");
    item = &entry.AddComponent<Orvane::ScratchCard::ScratchCardItem>();
    item->ScratchCardManager = manager;
    item->Slider_Image = &entry.AddComponent<ui::Image>();
    // Starts the components once the nine buttons are registered; the tests open the card after
    // this.
    rt.Tick(0);
  }
  // Opens the first covered box dealt as `type`.
  void Open(BoxType type) {
    // Click() tells whether the button took the click. A box opened before refuses it and the
    // search moves on, so asking for Small three times opens three different boxes.
    for (auto* b : manager->Buttons)
      if (b->BoxData.BoxType == type && b->gameObject().GetComponent<ui::Button>()->Click()) return;
    FAIL() << "no covered box of that type";
  }
  Orvane::ScratchCard::ScratchCardResultMenu* result = nullptr;
  Orvane::ScratchCard::ScratchCardManager* manager = nullptr;
  Orvane::ScratchCard::ScratchCardItem* item = nullptr;
};

TEST_F(RewardGamesTest, TheThreeOpenedBoxesDecideThePrize) {
  struct Case {
    const char* name;
    BoxType boxes[3];
    int money, jewelry;
    BoxType icon;
  };
  // In these rows the prize is jewelry when big boxes are among the three and money otherwise, and
  // the icon is that of the largest box opened. For example, two small and one normal give 400
  // money with the normal icon. The rows of three alike need a deal with three boxes of that type.
  const Case cases[] = {
      {"small small small",
       {BoxType::Small, BoxType::Small, BoxType::Small},
       100,
       0,
       BoxType::Small},
      {"small small normal",
       {BoxType::Small, BoxType::Small, BoxType::Normal},
       400,
       0,
       BoxType::Normal},
      {"small normal normal",
       {BoxType::Small, BoxType::Normal, BoxType::Normal},
       500,
       0,
       BoxType::Normal},
      {"normal normal normal",
       {BoxType::Normal, BoxType::Normal, BoxType::Normal},
       600,
       0,
       BoxType::Normal},
      {"small big big", {BoxType::Small, BoxType::Big, BoxType::Big}, 0, 70, BoxType::Big},
      {"normal big big", {BoxType::Normal, BoxType::Big, BoxType::Big}, 0, 80, BoxType::Big},
      {"big big big", {BoxType::Big, BoxType::Big, BoxType::Big}, 0, 90, BoxType::Big},
  };
  for (const auto& c : cases) {
    GameRun run;
    Card card(run);
    ASSERT_TRUE(card.manager->Available) << c.name;
    card.manager->OpenMenu();
    // The third box settles the card at once: the result is checked without running another frame.
    for (BoxType t : c.boxes) card.Open(t);
    ASSERT_TRUE(card.result->IsOpen()) << c.name;
    EXPECT_EQ(run.Profile().money, kMoney + c.money) << c.name;
    EXPECT_EQ(run.Profile().totalMoney, kMoney + c.money) << c.name;
    EXPECT_EQ(run.Profile().jewelery, kJewelry + c.jewelry) << c.name;
    // One of the two amounts is 0 in each row, so the sum is simply the prize shown.
    EXPECT_EQ(card.result->PrizeAmount_RTL->text, std::to_string(c.money + c.jewelry)) << c.name;
    const BoxData& icon = c.icon == BoxType::Small    ? card.manager->SmallBox
                          : c.icon == BoxType::Normal ? card.manager->NormalBox
                                                      : card.manager->BigBox;
    EXPECT_EQ(card.result->PrizeIcon->sprite, icon.Sprite) << c.name;
    EXPECT_FALSE(card.manager->Available) << c.name << ": the wait starts again";
    // Removes the wait this card began, in the list and in the preferences, so the next case finds
    // a card available.
    Orvane::Timers::Timer::CurrentTimers.clear();
    prefs::PreferenceStore::Get().DeleteKey("ScratchCardTimer_StartDate");
  }
}

TEST_F(RewardGamesTest, AGuestSeesTheOpenedBoxesWinsNothingAndWaitsAgain) {
  GameRun run(true);
  Card card(run);
  const int money = run.Profile().money;
  card.manager->OpenMenu();
  for (BoxType t : {BoxType::Big, BoxType::Small, BoxType::Normal}) card.Open(t);
  ASSERT_TRUE(card.result->IsOpen());
  // The icons follow the order of opening: the big box was first and the normal one third.
  EXPECT_EQ(card.result->OpenedTypesIcons[0]->sprite, card.manager->BigBox.Sprite);
  EXPECT_EQ(card.result->OpenedTypesIcons[2]->sprite, card.manager->NormalBox.Sprite);
  // The amount stays blank for a guest, while the opened boxes are still shown and the card is
  // used up.
  EXPECT_EQ(card.result->PrizeAmount_RTL->text, "");
  EXPECT_EQ(run.Profile().money, money);
  EXPECT_FALSE(card.manager->Available);
}

TEST_F(RewardGamesTest, AFourthBoxChangesNothingAndACardClosedEarlyDealsAFreshOne) {
  GameRun run;
  Card card(run);
  card.manager->OpenMenu();
  for (BoxType t : {BoxType::Small, BoxType::Small, BoxType::Small}) card.Open(t);
  // The button still takes this click, or Open() would report a failure. It is the manager that
  // ignores a box after the third, so the result, the money and the shown prize keep the values of
  // three small boxes.
  card.Open(BoxType::Big);
  EXPECT_EQ(card.manager->result, 3);
  EXPECT_EQ(run.Profile().money, kMoney + 100);
  EXPECT_EQ(card.result->PrizeAmount_RTL->text, "100");
  card.manager->Close();
  EXPECT_EQ(card.manager->openedBoxesCount, 0);

  // The finished card started a wait; setting the flag by hand skips it so the menu can be opened
  // again.
  card.manager->Available = true;
  card.manager->OpenMenu();
  card.Open(BoxType::Normal);
  // Closed after one box, so there is no prize, and the next opening must not remember the normal
  // box.
  card.manager->Close();
  card.manager->OpenMenu();
  EXPECT_EQ(card.manager->result, 0);
  EXPECT_TRUE(card.manager->OpenedBoxes.empty());
  int covered = 0;
  for (auto* b : card.manager->Buttons)
    covered += b->gameObject().GetComponent<ui::Button>()->interactable;
  EXPECT_EQ(covered, 9);
}

}  // namespace
