/*
 * Checks the UI_Manager and what hangs from it: objects found by path, chat and emoji by room
 * mode, lines said by the local seat, the closing of decision menus, and the project labels. These
 * tests run on the full match table, offline or online. The message packages need only the table
 * view, so their fixture builds it without a match, from a store and a profile that each test
 * chooses. The last test runs a dialog's controller by itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/Bundle.h"
#include "economy/MessagesStore.h"
#include "foundation/support/PrefsSandbox.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/room/OfflineRoomService.h"
#include "platform/ui/InputField.h"
#include "table_view/DialogeAnimController.h"
#include "table_view/PlayerUI.h"
#include "table_view/SelectDoubleMenu.h"
#include "table_view/SelectGameTypeMenu.h"
#include "table_view/SelectHokomOpenLockedMenu.h"
#include "table_view/SelectHokomTypeMenu.h"
#include "table_view/TableViewScene.h"
#include "tests/table_view/TableFixture.h"

namespace {

class UI_ManagerTest : public TableFixture {};

// Paths are matched letter by letter, so odd spellings such as Thiers have to stay the same here
// and in the scene. Hidden objects are found too: ChatButton is inactive at an offline table and
// still has to turn up.
TEST_F(UI_ManagerTest, ObjectsAreFoundByTheNamesOfTheirFields) {
  const char* paths[] = {
      "UI_Manager/PlayerUI/Info/TimerBar",
      "UI_Manager/PlayerUI/MessageBox/MessageText",
      "UI_Manager/PlayerUI_Up/DrawerIcon",
      "UI_Manager/PlayerUI_Right/CollectedBaitsContainer",
      "UI_Manager/PlayerUI_Left/DeckPosition",
      "UI_Manager/SelectGameTypeDialogue/Panel/Bas_Button",
      "UI_Manager/SelectGameTypeDialogue/Panel/Hokom_Button/Hokom_Text",
      "UI_Manager/SelectHokomTypeMenu/Panel/Spade",
      "UI_Manager/SelectDoubleMenu/Panel/Double_Button/Double_Text",
      "UI_Manager/SelectHokomOpenLockedMenu/Panel/Locked_Button",
      "UI_Manager/ScoreMenu/Panel/ScoreLine/Thiers",
      "UI_Manager/ScoreMenu/Panel/OK_Button/OK_ButtonText",
      "UI_Manager/MiniMenu/DoubleValueText",
      "UI_Manager/ProjectButtons/P_Blot_Button/P_Blot_RTL",
      "UI_Manager/EmojiPanel",
      "UI_Manager/ChatButton",
      "SoundManager/SoundsAudio",
  };
  for (const char* path : paths) EXPECT_NE(rt.Find(path), nullptr) << path;
}

TEST_F(UI_ManagerTest, ChatAndEmojiAreHiddenOffline) {
  // The line is written while the fixture builds the scene; the fixture clears the log before that
  // and not after, so it can still be read here.
  EXPECT_TRUE(engine::Log::Contains("Offline = True"));
  EXPECT_FALSE(hub->ChatButton->gameObject().ActiveSelf());
  EXPECT_FALSE(hub->EmojiButton->gameObject().ActiveSelf());
}

TEST_F(UI_ManagerTest, AnEmojiIsSaidByTheLocalSeatAndClosesThePanel) {
  hub->EmojiPanel->SetActive(true);
  auto* emoji = hub->EmojiPanel->Find("Emoji")->GetComponent<ui::Button>();
  // The button's own label is the message, so the seat's bubble must show exactly this text.
  const std::string label = emoji->gameObject().GetComponentInChildren<ui::Text>()->text;
  ASSERT_TRUE(emoji->Click());
  EXPECT_FALSE(hub->EmojiPanel->ActiveSelf());
  EXPECT_EQ(Local().PlayerUI->MessageText->text, label);
  EXPECT_TRUE(Local().PlayerUI->MessageBox->ActiveSelf());
}

TEST_F(UI_ManagerTest, TheChatLineIsSaidByTheLocalSeatForTwoSeconds) {
  engine::GameObject* chat = rt.Find("UI_Manager/ChatPanel");
  ASSERT_NE(chat, nullptr);
  // The panel is shown directly, because the button for it is hidden offline.
  chat->SetActive(true);
  hub->ChatMessageInputField->text("Salam");
  ASSERT_TRUE(chat->Find("SendChatButton")->GetComponent<ui::Button>()->Click());
  EXPECT_FALSE(chat->ActiveSelf());
  EXPECT_EQ(hub->ChatMessageInputField->text(), "");
  EXPECT_EQ(Local().PlayerUI->MessageText->text, "Salam");
  // The two checks close in on the two seconds from both sides: at 1.9 the bubble is still up, at
  // 2.1 it is gone.
  rt.RunFor(1.9);
  EXPECT_TRUE(Local().PlayerUI->MessageBox->ActiveSelf());
  rt.RunFor(0.2);
  EXPECT_FALSE(Local().PlayerUI->MessageBox->ActiveSelf());
}

TEST_F(UI_ManagerTest, ClosingTheDecisionMenusClosesOnlyTheOpenOnes) {
  int closes[4] = {};
  Menu* menus[] = {hub->SelectGameTypeDialogue, hub->SelectHokomTypeMenu, hub->SelectDoubleMenu,
                   hub->SelectHokomOpenLockedMenu};
  // The index is captured by value, since each handler runs after the loop has moved on; the
  // counters are captured by reference so that the test sees them change.
  for (int i = 0; i < 4; ++i) menus[i]->OnCloseMenu.Subscribe([&closes, i] { ++closes[i]; });
  hub->SelectDoubleMenu->Open();
  hub->SelectHokomOpenLockedMenu->Open();
  EXPECT_EQ(hub->OpenDecision(), DecisionKind::HokomOpenLocked);
  hub->CloseAllSelectGameMenues();
  // A menu that was not open must not raise OnCloseMenu, or its listeners would react to a
  // decision that was never asked for.
  EXPECT_EQ(closes[0], 0);
  EXPECT_EQ(closes[1], 0);
  EXPECT_EQ(closes[2], 1);
  EXPECT_EQ(closes[3], 1);
  EXPECT_EQ(hub->OpenDecision(), DecisionKind::None);
}

TEST_F(UI_ManagerTest, RoundStartClearsEveryProjectLabelButBlot) {
  // Every label starts at a value other than the cleared one, so a label that was left alone can
  // be told from one that was reset.
  for (ui::Text* label :
       {hub->P_400_RTL, hub->P_100_RTL, hub->P_50_RTL, hub->P_Sara_RTL, hub->P_Blot_RTL})
    label->text = "1";
  hub->ClearProjectsUI();
  for (ui::Text* label : {hub->P_400_RTL, hub->P_100_RTL, hub->P_50_RTL, hub->P_Sara_RTL})
    EXPECT_EQ(label->text, "0");
  EXPECT_EQ(hub->P_Blot_RTL->text, "1");
}

class OnlineTableTest : public TableFixture {
  // Runs after the offline room is installed and before the scene is built, so the table already
  // finds itself online when it decides what to show.
  void BeforeScene() override { room::RoomService::Get().OfflineMode(false); }
};

TEST_F(OnlineTableTest, ChatAndEmojiAreShownOnline) {
  EXPECT_TRUE(engine::Log::Contains("Offline = False"));
  EXPECT_TRUE(hub->ChatButton->gameObject().ActiveSelf());
  EXPECT_TRUE(hub->EmojiButton->gameObject().ActiveSelf());
}

// The ready-made messages of package n show only to an account that owns it.
class MessagePackagesTest : public ::testing::Test {
 protected:
  PrefsSandbox prefs;
  engine::Runtime rt;
  MessagesStore store;

  // Makes six packages of one message each. The product is counted up from Messages_1, which
  // relies on the six products having consecutive values: i = 2 gives Messages_3 with the text
  // Hello 3.
  void SetUp() override {
    InstallOfflineRoom();
    for (int i = 0; i < 6; ++i)
      store.MessagesPackages.push_back(
          {"Package",
           static_cast<Product>(static_cast<int>(Product::Messages_1) + i),
           {"Hello " + std::to_string(i + 1)},
           10});
  }
  // The profile is handed to the Bundle before the table view is built and its first frame runs,
  // so that ownership is known when the messages are shown or hidden. A null profile stands for
  // having no account.
  UI_Manager& Build(std::shared_ptr<PlayerProfile> profile) {
    auto& bundle = rt.CreateObject("Bundle").AddComponent<Bundle>();
    bundle.PlayerProfile(profile);
    auto& hub = BuildTableView(rt, &store);
    rt.Tick(0);
    return hub;
  }
  // One flag for each package, in package order. Each list must hold exactly one entry, as the
  // store has one message in each package, and so the front entry speaks for the whole package.
  static std::vector<bool> Shown(const UI_Manager& hub) {
    std::vector<bool> shown;
    for (auto* list : {&hub.Messages_1_PredefinedText, &hub.Messages_2_PredefinedText,
                       &hub.Messages_3_PredefinedText, &hub.Messages_4_PredefinedText,
                       &hub.Messages_5_PredefinedText, &hub.Messages_6_PredefinedText}) {
      EXPECT_EQ(list->size(), 1u);
      shown.push_back(list->front()->ActiveSelf());
    }
    return shown;
  }
};

TEST_F(MessagePackagesTest, NoAccountSeesNoPackage) {
  EXPECT_EQ(Shown(Build(nullptr)), std::vector<bool>(6, false));
}

TEST_F(MessagePackagesTest, AnOwnedPackageIsTheOnlyOneShown) {
  auto profile = std::make_shared<PlayerProfile>();
  profile->AddProduct(Product::Messages_3);
  // Messages_3 is the third package, so only the flag at index 2 is set.
  EXPECT_EQ(Shown(Build(profile)), (std::vector<bool>{false, false, true, false, false, false}));
}

TEST(DialogeAnimControllerTest, AppearsWhenEnabledAndHidesItsScreen) {
  engine::Runtime rt;
  auto& dialog = rt.CreateObject("Dialog");
  // The object is inactive while its parts are added, so that switching it on is the moment of
  // appearing, with the animator's state and the controller's screen already in place.
  dialog.SetActive(false);
  auto& animator = dialog.AddComponent<engine::Animator>();
  animator.AddState(DialogeAnimController::kAppearState, {0.2f, ""});
  auto& controller = dialog.AddComponent<DialogeAnimController>();
  controller.DialogeScreen = &dialog;
  dialog.SetActive(true);
  // ScaleOut is the state registered under kAppearState: it is the one that plays when the dialog
  // appears, whatever its name suggests.
  EXPECT_EQ(animator.CurrentState(), "ScaleOut");
  // The screen is the dialog's own object here, so hiding the screen switches off the controller's
  // object as well.
  controller.HideScreen();
  EXPECT_FALSE(dialog.ActiveSelf());
}

}  // namespace
