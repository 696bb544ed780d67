/*
 * Drives the contract, double and trump menus and checks what each choice says, plays and sends. A
 * test puts the bidding in a position with SetBidding, opens a menu the way a turn does, then
 * picks a choice or lets the countdown run out. What reached the match is read back from the
 * applied log through Count and First, so a test with two scenarios clears that log in between.
 * Running rt moves the time, which lets a test look just before and just after a delay.
 */
#include <gtest/gtest.h>

#include "table_view/MiniMenu.h"
#include "table_view/PlayerUI.h"
#include "table_view/SelectDoubleMenu.h"
#include "table_view/SelectGameTypeMenu.h"
#include "table_view/SelectHokomOpenLockedMenu.h"
#include "table_view/SelectHokomTypeMenu.h"
#include "tests/table_view/TableFixture.h"

namespace {

constexpr int kNobody = -1;

class DecisionMenuTest : public TableFixture {
 protected:
  SelectGameTypeMenu& Contract() { return *hub->SelectGameTypeDialogue; }
  SelectDoubleMenu& Doubling() { return *hub->SelectDoubleMenu; }

  // The shown card, as the deal turns it up.
  void Show(CardType suit, CardValue rank) {
    // RPC_SetShownCard takes a place in the deck, not a card, so the card is looked up first. If
    // it is no longer in the deck, nothing matches and the shown card stays as it was.
    auto& deck = gm->Deck->Cards;
    for (int i = 0; i < static_cast<int>(deck.size()); ++i)
      if (deck[i]->CardData.CardType == suit && deck[i]->CardData.CardValue == rank)
        gm->RPC_SetShownCard(i);
  }
  // The local seat's turn has started: its countdown runs and the menu opens.
  void OpenForLocalTurn(Menu& menu) {
    // The countdown starts before the menu opens, because Open on a stopped countdown starts one
    // itself; that case has a test of its own.
    Local().StartAutoPlayTimer();
    menu.Open();
  }
  // Both at and std::get throw on a missing argument or another type, but a null message is not
  // caught, so callers assert the count first.
  static int IntArg(const AppliedMessage* m) { return std::get<int>(m->args.at(0)); }
};

TEST_F(DecisionMenuTest, ContractMenuEnablesWhatTheRulesAllow) {
  struct Case {
    const char* what;
    int draw, dealer, current;
    GameType held;
    int holder;
    const char* title;
    const char* hokomLabel;
    bool hokom, ashkal, bas;
  };
  // Seat 0 is the one bidding in each row. Ashkal is open to it as the dealer (dealer 0) or just
  // before the dealer (dealer 1), but not with dealer 3, where it bids first. Bas is off only when
  // its own Hokom waits to be confirmed.
  const Case cases[] = {
      {"dealer, first draw", 1, 0, 0, GameType::Bas, kNobody, "First Draw", "Hokom", true, true,
       true},
      {"first to bid", 1, 3, 0, GameType::Bas, kNobody, "First Draw", "Hokom", true, false, true},
      {"before the dealer", 1, 1, 0, GameType::Bas, kNobody, "First Draw", "Hokom", true, true,
       true},
      {"opponent holds Hokom", 2, 3, 0, GameType::Hokom, 1, "Second Draw", "Second Hokom", false,
       false, true},
      {"own Hokom to confirm", 2, 3, 0, GameType::Hokom, 0, "Second Draw", "Confirm Hokom", true,
       false, false},
      {"nobody bid", 2, 1, 0, GameType::Bas, kNobody, "Second Draw", "Second Hokom", true, true,
       true},
      {"own San", 2, 0, 0, GameType::San, 0, "Second Draw", "Second Hokom", true, true, true},
  };
  Show(CardType::Spade, CardValue::_9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetBidding(c.draw, c.dealer, c.current, c.held, c.holder);
    Contract().Open();
    EXPECT_EQ(Contract().Title->text, c.title);
    EXPECT_EQ(Contract().Hokom_Text->text, c.hokomLabel);
    EXPECT_EQ(Contract().Hokom_Button->interactable, c.hokom);
    EXPECT_EQ(Contract().Ashkal_Button->interactable, c.ashkal);
    EXPECT_EQ(Contract().Bas_Button->interactable, c.bas);
    EXPECT_EQ(Contract().ShownCard_Image->sprite.name, "cards/faces/spade_9.png");
    // San needs no column because every row offers it. The comparison includes the order Hokom,
    // San, Ashkal, Bas: with an own Hokom to confirm the list is {Hokom, San}.
    std::vector<GameType> allowed = {GameType::San};
    if (c.hokom) allowed.insert(allowed.begin(), GameType::Hokom);
    if (c.ashkal) allowed.push_back(GameType::Ashkal);
    if (c.bas) allowed.push_back(GameType::Bas);
    EXPECT_EQ(Contract().AllowedGameTypes(), allowed);
    Contract().Close();
  }
}

TEST_F(DecisionMenuTest, AContractIsSpokenAtOnceAndReachesTheMatchOneSecondLater) {
  SetBidding(1, 3, 0, GameType::Bas, kNobody);
  OpenForLocalTurn(Contract());
  auto* ashkal = Contract().Ashkal_Button;
  EXPECT_FALSE(ashkal->Click());  // not the dealer's side: the tap does nothing

  const double tapped = rt.Time();
  // The San button is found by name beside the Hokom button and clicked, so the tap takes the
  // button's own route instead of a direct call to SelectSan.
  ASSERT_TRUE(Contract()
                  .Hokom_Button->gameObject()
                  .Parent()
                  ->Find("San_Button")
                  ->GetComponent<ui::Button>()
                  ->Click());
  EXPECT_EQ(Local().PlayerUI->MessageText->text, "San");
  EXPECT_TRUE(Local().PlayerUI->MessageBox->ActiveSelf());
  EXPECT_EQ(Heard("voice"), std::vector<std::string>{"sounds/voice/San.wav"});
  EXPECT_FALSE(Local().AutoPlay);
  EXPECT_FALSE(Contract().IsOpen());
  // Nothing may be sent at 0.9 s and exactly one message by 1.1 s; the check on its time narrows
  // that to 0.95 to 1.05 s.
  rt.RunFor(0.9);
  EXPECT_EQ(Count("RPC_OnSelectGameType"), 0);
  rt.RunFor(0.2);
  ASSERT_EQ(Count("RPC_OnSelectGameType"), 1);
  EXPECT_EQ(IntArg(First("RPC_OnSelectGameType")), static_cast<int>(GameType::San));
  EXPECT_NEAR(First("RPC_OnSelectGameType")->time - tapped, 1, 0.05);
}

TEST_F(DecisionMenuTest, HokomIsCalledBySuitSecondDrawOrConfirmation) {
  struct Case {
    const char* what;
    int draw;
    GameType held;
    int holder;
    const char* said;
    const char* heard;
    bool panelUpdated;
  };
  // The bubble and the voice can differ: on the first draw the text names the shown suit while the
  // voice file is the one for Hokom. Only confirming puts the holder on the panel at once.
  const Case cases[] = {
      {"first draw", 1, GameType::Bas, kNobody, "Spades", "sounds/voice/Hokom.wav", false},
      {"second draw, first contract", 2, GameType::Bas, kNobody, "Second Hokom",
       "sounds/voice/HokomThani.wav", false},
      {"confirming one's own Hokom", 2, GameType::Hokom, 0, "Spades", "sounds/voice/Spade.wav",
       true},
  };
  Show(CardType::Spade, CardValue::_9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one table, so sounds recorded and a name left on the panel by the row before
    // would otherwise count for this one.
    engine::AudioOutput::ClearRecorded();
    hub->MiniMenu->Reset(false);
    SetBidding(c.draw, 3, 0, c.held, c.holder);
    OpenForLocalTurn(Contract());
    Contract().SelectHokom();
    EXPECT_EQ(Local().PlayerUI->MessageText->text, c.said);
    EXPECT_EQ(Heard("voice"), std::vector<std::string>{c.heard});
    // The seat keeps its name; the panel shows it in the interface's language.
    EXPECT_EQ(hub->MiniMenu->SheriaName->text, c.panelUpdated ? "You" : "");
    EXPECT_FALSE(Contract().IsOpen());
  }
}

TEST_F(DecisionMenuTest, TrumpMenuOffersEverySuitButTheShownOne) {
  Show(CardType::Spade, CardValue::_9);
  SetBidding(3, 3, 0, GameType::Hokom, 0);
  OpenForLocalTurn(*hub->SelectHokomTypeMenu);
  auto& menu = *hub->SelectHokomTypeMenu;
  EXPECT_FALSE(menu.Spade->interactable);
  EXPECT_TRUE(menu.Bastoni->interactable && menu.Coppe->interactable && menu.Denari->interactable);
  EXPECT_EQ(menu.AllowedSuits(),
            (std::vector<CardType>{CardType::Bastoni, CardType::Coppe, CardType::Denari}));
  EXPECT_FALSE(menu.Spade->Click());
  ASSERT_TRUE(menu.Coppe->Click());
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_FALSE(Local().AutoPlay);
  // Unlike a contract, the trump goes out with the tap itself: no time runs before this check.
  ASSERT_EQ(Count("RPC_SetHokomThaniType"), 1);
  EXPECT_EQ(IntArg(First("RPC_SetHokomThaniType")), static_cast<int>(CardType::Coppe));
}

TEST_F(DecisionMenuTest, AClosedMenuOrAChoiceItDoesNotOfferSendsNothing) {
  Show(CardType::Spade, CardValue::_9);
  SetBidding(1, 3, 0, GameType::Bas, kNobody);
  // The Select methods are called directly, past the buttons, so the refusal has to come from the
  // menus themselves and not from a disabled button.
  Contract().SelectSan();  // never opened
  Doubling().SelectDouble();
  Doubling().SelectBas();
  int lockChoices = 0;
  // This dialog answers through a callback, so a wrongly accepted choice is caught by counting
  // calls as well as by the message log.
  hub->SelectHokomOpenLockedMenu->onComplete = [&](HokomOpenLockedState) { ++lockChoices; };
  hub->SelectHokomOpenLockedMenu->SelectLocked();

  OpenForLocalTurn(Contract());
  Contract().SelectAshkal();  // the first bidder may not take Ashkal
  EXPECT_TRUE(Contract().IsOpen());
  Contract().Close();
  SetBidding(3, 3, 0, GameType::Hokom, 0);
  OpenForLocalTurn(*hub->SelectHokomTypeMenu);
  hub->SelectHokomTypeMenu->SelectSpade();  // the shown suit
  EXPECT_TRUE(hub->SelectHokomTypeMenu->IsOpen());

  // Longer than the one second a contract call waits, so a choice accepted by mistake would have
  // been sent by now.
  rt.RunFor(1.5);
  EXPECT_EQ(lockChoices, 0);
  EXPECT_TRUE(applied.empty());
  EXPECT_TRUE(Local().AutoPlay);
}

TEST_F(DecisionMenuTest, DoubleButtonNamesTheLevelItWouldMake) {
  // The label names the next level up from the current factor: 1 gives Double, 4 gives Gahwa. At 5
  // the label is Double again.
  const struct {
    float factor;
    const char* label;
  } cases[] = {{1, "Double"}, {2, "Triple"}, {3, "Quadruple"}, {4, "Gahwa"}, {5, "Double"}};
  for (const auto& c : cases) {
    gm->RoundForTests().MutableContract().doubleFactor = static_cast<int>(c.factor);
    Doubling().Open();
    EXPECT_EQ(Doubling().Double_Text->text, c.label) << c.factor;
    Doubling().Close();
  }
}

TEST_F(DecisionMenuTest, OnlyAPersonsFirstHokomDoubleAsksOpenOrLocked) {
  auto& dialog = *hub->SelectHokomOpenLockedMenu;
  SetBidding(2, 3, 0, GameType::Hokom, 1);
  gm->RoundForTests().MutableContract().confirmed = true;
  OpenForLocalTurn(Doubling());
  Doubling().SelectDouble();
  EXPECT_TRUE(dialog.IsOpen());
  EXPECT_EQ(hub->OpenDecision(), DecisionKind::HokomOpenLocked);
  // The double waits for the answer; it is not sent while the dialog is open.
  EXPECT_EQ(Count("RPC_OnDoubleSelected"), 0);
  dialog.SelectLocked();
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_FALSE(Doubling().IsOpen());
  ASSERT_EQ(Count("RPC_SetHokomOpenLockedState"), 1);
  ASSERT_EQ(Count("RPC_OnDoubleSelected"), 1);
  EXPECT_EQ(IntArg(First("RPC_SetHokomOpenLockedState")), 1);
  // The applied log is contiguous, so subtracting its start from a message's address gives its
  // position. The lock state has to come before the double.
  EXPECT_LT(&*First("RPC_SetHokomOpenLockedState") - applied.data(),
            &*First("RPC_OnDoubleSelected") - applied.data());

  // A later double makes the contract open without asking.
  applied.clear();
  SetBidding(2, 3, 0, GameType::Hokom, 1);
  // Factor 2 means the contract is doubled already, so this call would make it triple; the state
  // sent is then 0, open, against 1 for locked above.
  gm->RoundForTests().MutableContract().doubleFactor = 2;
  OpenForLocalTurn(Doubling());
  Doubling().SelectDouble();
  EXPECT_FALSE(dialog.IsOpen());
  ASSERT_EQ(Count("RPC_SetHokomOpenLockedState"), 1);
  EXPECT_EQ(IntArg(First("RPC_SetHokomOpenLockedState")), 0);
  EXPECT_EQ(Count("RPC_OnDoubleSelected"), 1);
}

TEST_F(DecisionMenuTest, NoTrumpDoublesAtOnceAndNothingIsDoubledWithoutAContract) {
  SetBidding(2, 3, 0, GameType::San, 1);
  OpenForLocalTurn(Doubling());
  Doubling().SelectDouble();
  EXPECT_EQ(Count("RPC_OnDoubleSelected"), 1);
  EXPECT_EQ(Count("RPC_SetHokomOpenLockedState"), 0);

  applied.clear();
  SetBidding(2, 3, 0, GameType::Bas, kNobody);
  OpenForLocalTurn(Doubling());
  Doubling().SelectDouble();
  // Without a contract the choice is refused: nothing is sent and the menu stays open.
  EXPECT_TRUE(applied.empty());
  EXPECT_TRUE(Doubling().IsOpen());
}

TEST_F(DecisionMenuTest, PassingADoubleSaysWalaAndPassesOneSecondLater) {
  SetBidding(2, 3, 0, GameType::Hokom, 1);
  OpenForLocalTurn(Doubling());
  const double tapped = rt.Time();
  Doubling().SelectBas();
  EXPECT_EQ(Local().PlayerUI->MessageText->text, "Wala");
  EXPECT_FALSE(Doubling().IsOpen());
  rt.RunFor(1.05);
  // The computer seats' bids follow at once; the person's pass comes first.
  ASSERT_GE(Count("RPC_OnSelectGameType"), 1);
  // A pass on doubling travels as a Bas in the same message the contract menu uses.
  EXPECT_EQ(IntArg(First("RPC_OnSelectGameType")), static_cast<int>(GameType::Bas));
  EXPECT_NEAR(First("RPC_OnSelectGameType")->time - tapped, 1, 0.05);
}

// The trump choice follows the person's confirmation, which stopped the countdown: the menu
// starts it again, and when it runs out the computer picks a suit the menu offers.
TEST_F(DecisionMenuTest, AMenuOpenedWithTheCountdownStoppedStartsItAgain) {
  Show(CardType::Spade, CardValue::_9);
  SetBidding(3, 3, 0, GameType::Hokom, 0);
  ASSERT_FALSE(Local().AutoPlay);
  auto& menu = *hub->SelectHokomTypeMenu;
  menu.Open();
  EXPECT_TRUE(Local().AutoPlay);
  EXPECT_FLOAT_EQ(Local().autoPlayTimer, gm->AutoPlayDuration);
  // Half a second before the end the menu is still open and the bar almost empty, so the bar
  // drains as time passes.
  rt.RunFor(gm->AutoPlayDuration - 0.5);
  EXPECT_TRUE(menu.IsOpen());
  EXPECT_LT(Local().PlayerUI->TimerBar->fillAmount, 0.1f);
  rt.RunUntil([&] { return Count("RPC_SetHokomThaniType") > 0; }, 2);
  ASSERT_EQ(Count("RPC_SetHokomThaniType"), 1);
  EXPECT_NE(IntArg(First("RPC_SetHokomThaniType")), static_cast<int>(CardType::Spade));
  EXPECT_FALSE(menu.IsOpen());
}

TEST_F(DecisionMenuTest, TheCountdownRunningOutWithTheContractMenuOpenLetsTheComputerDecide) {
  for (CardValue rank :
       {CardValue::Ace, CardValue::King, CardValue::_7, CardValue::_8, CardValue::Jack})
    Deal(0, CardType::Coppe, rank);
  Show(CardType::Spade, CardValue::_9);
  SetBidding(1, 3, 0, GameType::Bas, kNobody);
  OpenForLocalTurn(Contract());
  rt.RunFor(gm->AutoPlayDuration - 0.5);
  EXPECT_TRUE(Contract().IsOpen());
  EXPECT_EQ(Count("RPC_OnSelectGameType"), 0);
  rt.RunUntil([&] { return Count("RPC_OnSelectGameType") > 0; }, 3);
  // The time is compared with the bare duration, which works because the clock has not run before
  // the menu opens. It also shows that the computer's choice goes out without the one-second wait
  // of a tap.
  EXPECT_NEAR(First("RPC_OnSelectGameType")->time, gm->AutoPlayDuration, 0.1);
  EXPECT_FALSE(Contract().IsOpen());
  EXPECT_FLOAT_EQ(Local().PlayerUI->TimerBar->fillAmount, 1);
  EXPECT_FALSE(Local().AiEnabled);  // the next turn is the person's again
}

}  // namespace

namespace {

TEST_F(DecisionMenuTest, AnotherDevicesHokomCallIsShownButNotHeard) {
  // View number of the sound manager. Handing that view to actor 2 makes this device a non-owner,
  // which still shows the text but plays no voice.
  constexpr int kSoundManagerView = 21;
  room::RoomService::Get().TransferOwnership(kSoundManagerView, 2);
  Show(CardType::Spade, CardValue::_9);
  SetBidding(1, 3, 0, GameType::Bas, kNobody);
  OpenForLocalTurn(Contract());
  Contract().SelectHokom();
  EXPECT_EQ(Local().PlayerUI->MessageText->text, "Spades");
  EXPECT_TRUE(Heard("voice").empty());
}

// A person who never touches the table: every decision and card is the computer's after
// the countdown, and the match runs to its end and starts again. Waiting out every
// countdown, an idle match takes two to four hours of table time.
class IdlePersonTest : public TableFixture {};

TEST_F(IdlePersonTest, AnIdleOfflineMatchPlaysToItsEnd) {
  gm->OnRoundStart();
  // The id is kept instead of the pointer because the table is destroyed when the match starts
  // again; Alive then returns null for it.
  const long firstTable = gm->gameObject().Id();
  // A day of table time is only a limit against a match that never ends; the run stops as soon as
  // the first table is gone, so a second match cannot add to the finished count.
  const bool ended = rt.RunUntil([&] { return rt.Alive(firstTable) == nullptr; }, 24 * 3600);
  EXPECT_TRUE(ended);
  EXPECT_GE(Count("RPC_FinishRound"), 1);
  EXPECT_EQ(Count("RPC_SetGameFinished"), 1);
}

}  // namespace
