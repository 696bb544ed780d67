// The account screens against a real majlis-backend on loopback.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BackendServer.h"
#include "ScreensFixture.h"
#include "economy/ProductCatalogue.h"
#include "economy/StoreManager.h"
#include "economy/StoreMenu.h"
#include "foundation/front/MainMenu.h"
#include "platform/gallery/GalleryPanel.h"
#include "platform/http/DownloadedPictures.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollList.h"

using namespace testing_accounts;
using testing_backend::BackendServer;
using testing_backend::DoneOutcome;
using testing_backend::Outcome;

namespace {

// Shared by Register and Login, so an account made by one test helper can be logged in again by
// another.
const std::string kPassword = "correct-horse-42";

// One server process serves the whole suite, while the client and screens are built anew for each
// test. Accounts from earlier tests therefore stay on the server, which is why emails must be
// unique and why the leaderboard tests use very high scores.
class AccountsBackendTest : public ScreensFixture {
 protected:
  static void SetUpTestSuite() { server = std::make_unique<BackendServer>(MAJLIS_BACKEND_EXE); }
  static void TearDownTestSuite() { server.reset(); }

  void SetUp() override {
    // A fatal failure here ends SetUp and skips the test body, so no test runs against a server
    // that is not there. The client needs the server's address, so it starts only after this
    // check.
    ASSERT_TRUE(server->Running()) << "majlis-backend did not start";
    StartClient(server->Url());
    BuildScreens();
  }

  static std::string FreshEmail() {
    // The counter separates accounts within one run and the process id separates runs. The first
    // call in process 4242 gives social1-4242 as the part before the at sign.
    static int n = 0;
    return "social" + std::to_string(++n) + "-" + std::to_string(::getpid()) + "@example.org";
  }
  PlayerProfilePtr Login(const std::string& email) {
    Outcome<PlayerProfilePtr> r;
    backend->LoginByEmail(email, kPassword, r.OnSuccess(), r.OnError());
    Wait(r);
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. A failed login is reported here and gives the caller null.
    EXPECT_TRUE(r.value) << (r.error ? r.error->message : "");
    return r.value.value_or(nullptr);
  }
  // A registered account, logged in; `session` makes it the session's.
  PlayerProfilePtr Account(const std::string& name, bool session = true) {
    const std::string email = FreshEmail();
    Outcome<PlayerProfilePtr> r;
    backend->Register(name, email, kPassword, r.OnSuccess(), r.OnError());
    // The outcome of the registration is not examined; if it failed, the login below reports it.
    Wait(r);
    auto p = Login(email);
    // Kept so a test can log in again later with only the profile at hand. A failed login files
    // its email under id 0.
    emails[p ? p->id : 0] = email;
    // With `session` false the account exists on the server but the current player stays who it
    // was, which is how tests create other players.
    if (p && session) bundle->PlayerProfile(p);
    return p;
  }
  void Update(PlayerProfilePtr p) {
    DoneOutcome o;
    backend->UpdatePlayerProfile(p->access_token, p, o.OnSuccess(), o.OnError());
    Wait(o);
    // A fatal failure leaves only this helper; the calling test is marked failed but carries on
    // with its next line.
    ASSERT_TRUE(o.value) << (o.error ? o.error->message : "");
  }
  PlayerProfilePtr Fetch(int id) {
    Outcome<PlayerProfilePtr> r;
    // Asks by id without an access token, so the result is what any other player would see. An
    // error gives null with no failure recorded, leaving the check to the caller.
    backend->GetPlayerProfile(id, r.OnSuccess(), r.OnError());
    Wait(r);
    return r.value.value_or(nullptr);
  }
  std::vector<int> ServerFriends(const PlayerProfilePtr& p) {
    Outcome<std::vector<PlayerProfilePtr>> r;
    backend->GetFriends(p->access_token, r.OnSuccess(), r.OnError());
    Wait(r);
    std::vector<int> ids;
    // Ids keep the server's order. An error yields an empty list, the same as having no friends.
    for (auto& f : r.value.value_or(std::vector<PlayerProfilePtr>{})) ids.push_back(f->id);
    return ids;
  }
  bool PumpUntil(const std::function<bool()>& done) {
    return testing_http::PumpUntil(runtime, done);
  }
  // Writes a w x h PNG into the data directory the gallery lists.
  std::string SavePicture(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 30, 90, 200, 255));
    const std::string path = (storage.Dir() / name).string();
    // Does nothing when the directory is already there, but the save below would fail without it.
    std::filesystem::create_directories(storage.Dir());
    // IMG_SavePNG returns 0 on success.
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
  }
  // Adds or removes the shown player and waits for that press's answer, which swaps the
  // controls: both are hidden first, so an earlier answer cannot pass for it.
  bool PressFriendControl(bool add) {
    profileMenu->AddFriendButton->gameObject().SetActive(false);
    profileMenu->RemoveFriendButton->gameObject().SetActive(false);
    if (add)
      profileMenu->AddFriend();
    else
      profileMenu->RemoveFriend();
    // A successful add brings up the remove button and a successful removal the add button, so the
    // wait is for the opposite control. False means it did not appear in time.
    ui::Button* shownAfter = add ? profileMenu->RemoveFriendButton : profileMenu->AddFriendButton;
    return PumpUntil([shownAfter] { return Shown(shownAfter); });
  }
  gallery::GalleryPanel* Gallery() {
    // The panel is looked up by object name and is null until such an object exists.
    auto* o = runtime.Find(gallery::GalleryPanel::kObjectName);
    return o ? o->GetComponent<gallery::GalleryPanel>() : nullptr;
  }

  // Email by account id, filled by Account and read when a test logs in again.
  std::map<int, std::string> emails;
  static std::unique_ptr<BackendServer> server;
};

std::unique_ptr<BackendServer> AccountsBackendTest::server;

TEST_F(AccountsBackendTest, OwnProfileAfterGamesShowsTheServersCounts) {
  auto me = Account("Layla");
  me->winCount = 2;
  me->loseCount = 1;
  me->money = 5230;
  me->totalMoney = 9000;
  // The counts are set on the local profile and sent, then a second login returns a new profile
  // object. The expectations below therefore read values that went through the server, not the
  // ones assigned here.
  Update(me);
  // What the next login brings.
  auto fresh = Login(emails[me->id]);
  bundle->PlayerProfile(fresh);
  profileMenu->PlayerProfile(fresh);
  profileMenu->Open();
  EXPECT_EQ(profileMenu->UserName_RTL->text, "Layla");
  EXPECT_EQ(profileMenu->MoneyAmount_TMP->text, "5230");
  EXPECT_EQ(profileMenu->TotalMoney_RTL->text, "9000");
  // Two wins and one loss make three games: 2/3 and 1/3 as percentages. The texts are compared
  // exactly, down to the last rounded digit.
  EXPECT_EQ(profileMenu->WinRate_RTL->text, "66.66667%");
  EXPECT_EQ(profileMenu->LoseRate_RTL->text, "33.33334%");
  EXPECT_FALSE(profileMenu->RegisteredFrom_RTL->text.empty());
  EXPECT_FALSE(profileMenu->LastLogin_RTL->text.empty());
  // One's own profile offers neither adding nor removing.
  EXPECT_FALSE(Shown(profileMenu->AddFriendButton));
  EXPECT_FALSE(Shown(profileMenu->RemoveFriendButton));
}

TEST_F(AccountsBackendTest, AnotherPlayersProfileLeavesOutPrivateFieldsAndTakesFriendsOnce) {
  // Omar is created outside the session, so Layla is the one looking at his profile.
  auto omar = Account("Omar", false);
  auto me = Account("Layla");
  auto shown = Fetch(omar->id);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->name, "Omar");
  EXPECT_TRUE(shown->email.empty());
  EXPECT_TRUE(shown->fcm_token.empty());
  EXPECT_TRUE(shown->friends_ids.empty());

  profileMenu->PlayerProfile(shown);
  profileMenu->Open();
  ASSERT_TRUE(Shown(profileMenu->AddFriendButton));
  // The helper calls AddFriend directly, so the second round repeats the request although the add
  // button is hidden by then. The friend must still be listed once, both locally and on the
  // server.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(PressFriendControl(true));
    EXPECT_FALSE(Shown(profileMenu->AddFriendButton));
  }
  EXPECT_EQ(me->friends_ids, std::vector<int>{omar->id});
  EXPECT_EQ(ServerFriends(me), std::vector<int>{omar->id});

  // Removing twice must also succeed and leave both lists empty.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(PressFriendControl(false));
  EXPECT_TRUE(me->friends_ids.empty());
  EXPECT_TRUE(ServerFriends(me).empty());
}

TEST_F(AccountsBackendTest, FriendListComesFromTheServerAndDropsARemovedFriendAtOnce) {
  auto omar = Account("Omar", false);
  auto sara = Account("Sara", false);
  auto me = Account("Layla");
  friends->Open();
  EXPECT_TRUE(friends->NoFriendsMenu->ActiveInHierarchy()) << "no friends: nothing to ask";

  // These friendships are made through the backend rather than the profile screen, so the list has
  // to pick them up when it is reopened.
  for (auto& f : {omar, sara}) {
    DoneOutcome o;
    backend->AddFriend(me->access_token, f->id, o.OnSuccess(), o.OnError());
    Wait(o);
  }
  friends->Close();
  friends->Open();
  ASSERT_TRUE(PumpUntil([&] { return friends->Rows().size() == 2; }));
  EXPECT_EQ(friends->Rows()[0]->Name_Text->text, "Omar");
  EXPECT_EQ(friends->Rows()[1]->Name_Text->text, "Sara");

  // Omar's row opens his profile, where he is removed.
  friends->Rows()[0]->gameObject().GetComponent<ui::Button>()->Click();
  ASSERT_TRUE(Shown(profileMenu->RemoveFriendButton));
  profileMenu->RemoveFriend();
  ASSERT_TRUE(PumpUntil([&] { return Shown(profileMenu->AddFriendButton); }));
  profileMenu->Close();
  friends->Open();
  ASSERT_EQ(friends->Rows().size(), 1u) << "pruned before the server answers";
  EXPECT_EQ(friends->Rows()[0]->Name_Text->text, "Sara");
  // Gives the request made by reopening a chance to be answered, so the count is checked again
  // after the refresh and not only on the locally pruned list.
  runtime.RunFor(0.5);
  ASSERT_TRUE(PumpUntil([&] { return friends->Rows().size() == 1; }));
}

TEST_F(AccountsBackendTest, NameChangeCostsTheProductAndShowsEverywhere) {
  auto me = Account("Layla");
  me->jewelery = 100;
  Update(me);
  auto& mainMenu = runtime.CreateObject("MainMenu").AddComponent<MainMenu>();
  mainMenu.PlayerName_RTL = &runtime.CreateObject("PlayerName_RTL").AddComponent<ui::Text>();
  runtime.CreateObject("StoreManager").AddComponent<StoreManager>();
  auto& store = Menu::Build<StoreMenu>(runtime, "StoreMenu");
  store.ChangeNameData = ProductCatalogue::Default().ChangeNameData;
  const int price = static_cast<int>(store.ChangeNameData.Price);
  // A price of zero would make the later check of 100 - price pass without anything being charged.
  ASSERT_GT(price, 0);
  runtime.Tick(0);
  profileMenu->PlayerProfile(me);
  profileMenu->Open();
  // Tried before the purchase, when the name field must stay hidden.
  profileMenu->ChangePlayerName();
  EXPECT_FALSE(profileMenu->UserName_InputField->gameObject().ActiveSelf()) << "not bought yet";

  store.BuyChangeName();
  // Each poll fetches the profile again, so this waits until the server itself has recorded the
  // purchase.
  ASSERT_TRUE(PumpUntil([&] { return Fetch(me->id)->HasProduct(Product::ChangeName); }));
  EXPECT_EQ(me->jewelery, 100 - price);
  profileMenu->Close();
  profileMenu->Open();
  ASSERT_TRUE(profileMenu->EditPlayerNameButton->interactable);
  // The same button has two roles: this click opens the input field, and the next one, after the
  // text is set, submits the new name.
  profileMenu->EditPlayerNameButton->Click();
  ASSERT_TRUE(profileMenu->UserName_InputField->gameObject().ActiveSelf());
  profileMenu->UserName_InputField->text("Layla the Second");
  profileMenu->EditPlayerNameButton->Click();
  EXPECT_EQ(me->name, "Layla the Second") << "changed before the server answers";
  // The profile object changes at once, but the label is waited for, since it may follow only with
  // the server's answer.
  ASSERT_TRUE(PumpUntil([&] { return profileMenu->UserName_RTL->text == "Layla the Second"; }));
  EXPECT_FALSE(profileMenu->UserName_InputField->gameObject().ActiveSelf());
  EXPECT_EQ(mainMenu.PlayerName_RTL->text, "Layla the Second");

  auto onServer = Fetch(me->id);
  ASSERT_TRUE(onServer);
  EXPECT_EQ(onServer->name, "Layla the Second");
  EXPECT_EQ(onServer->jewelery, 100 - price);
  EXPECT_TRUE(onServer->HasProduct(Product::ChangeName)) << "kept for good";
  EXPECT_EQ(Login(emails[me->id])->name, "Layla the Second");

  // The leaderboard shows it too; other players fetch it by id, as above.
  me->league_points = 700000;
  Update(me);
  leaderboard->Open();
  ASSERT_TRUE(PumpUntil(
      [&] { return leaderboard->WinnerItems[0]->Name_Text->text == "Layla the Second"; }));
}

TEST_F(AccountsBackendTest, EqualScoresRankByWinsThenByAge) {
  // Far above every other account of this server.
  const int points = 900000;
  // Registration order stands for age, so the names are created from oldest to newest. Winner
  // comes third, which means only its wins can lift it to the top.
  std::vector<PlayerProfilePtr> players;
  for (const char* name : {"Older", "Younger", "Winner", "Newest"})
    players.push_back(Account(name, false));
  for (auto& p : players) {
    p->league_points = points;
    // Five wins against one puts Winner first; the other three tie on points and wins and fall
    // back to age: Older, Younger, Newest.
    p->winCount = p->name == "Winner" ? 5 : 1;
    Update(p);
  }
  bundle->PlayerProfile(players[0]);
  leaderboard->Open();
  ASSERT_TRUE(PumpUntil([&] { return leaderboard->WinnerItems[0]->Name_Text->text == "Winner"; }));
  EXPECT_EQ(leaderboard->WinnerItems[1]->Name_Text->text, "Older");
  EXPECT_EQ(leaderboard->WinnerItems[2]->Name_Text->text, "Younger");
  // The top three have their own WinnerItems, so fourth place is the first entry of
  // LeaderboardItems.
  EXPECT_EQ(leaderboard->LeaderboardItems[0]->Name_Text->text, "Newest");
}

TEST_F(AccountsBackendTest, AnUploadedPictureIsShownAgainAfterARestart) {
  auto me = Account("Layla");
  // Larger than the stored size, so the check at the end also covers the scaling.
  const std::string path = SavePicture("holiday.png", 1600, 1200);
  profileMenu->PlayerProfile(me);
  profileMenu->Open();
  // Clicking a picture slot of one's own profile opens the gallery.
  profileMenu->Images[0]->gameObject().GetComponent<ui::Button>()->Click();
  gallery::GalleryPanel* panel = Gallery();
  ASSERT_TRUE(panel && panel->IsOpen());
  ui::Button* file = nullptr;
  for (engine::GameObject* row : panel->Files->Rows())
    if (row->GetComponentInChildren<ui::Text>()->text == "holiday.png")
      file = row->GetComponentInChildren<ui::Button>();
  ASSERT_TRUE(file) << "the data directory's picture is listed";
  file->Click();
  EXPECT_FALSE(panel->IsOpen());
  // The local picture is filled in some time after the click, so it is polled; an error text is
  // printed if it never arrives.
  ASSERT_TRUE(PumpUntil([&] { return !me->Images[0].IsNone(); })) << ErrorText();
  EXPECT_EQ(profileMenu->Images[0]->sprite, me->Images[0]);

  // A new session from the server: the picture comes back by its URL.
  Destroy();
  // Without emptying this cache the picture could be served from memory, and the test would not
  // show that it comes back from the server.
  http::DownloadedPictures::Clear();
  auto fresh = Login(emails[me->id]);
  ASSERT_EQ(fresh->images_urls.size(), 1u);
  bundle->PlayerProfile(fresh);
  // The session profile is set before the screens are rebuilt, and the profile screen is then
  // opened without being handed a profile, as after a real start.
  BuildScreens();
  profileMenu->Open();
  ASSERT_TRUE(PumpUntil(
      [&] { return profileMenu->Images[0]->sprite.name == "download:" + fresh->images_urls[0]; }));
  auto bytes = http::DownloadedPictures::Bytes(profileMenu->Images[0]->sprite);
  ASSERT_TRUE(bytes);
  SDL_Surface* s =
      IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
  ASSERT_TRUE(s);
  // 1600 x 1200 is scaled by 512/1600 = 0.32, giving 512 x 384 with the proportions kept.
  EXPECT_EQ(s->w, 512);
  EXPECT_EQ(s->h, 384);
  SDL_FreeSurface(s);
  // The photo is a download of its own.
  EXPECT_TRUE(PumpUntil([&] {
    return profileMenu->ProfilePhoto->sprite.name == "download:" + fresh->images_urls[0];
  })) << "the last picture is the photo";
}

TEST_F(AccountsBackendTest, AFileThatIsNoPictureIsRefusedAndNothingIsSent) {
  auto me = Account("Layla");
  const std::string path = (storage.Dir() / "notes.png").string();
  // The name ends in .png but the content is plain text, so only a look at the content can refuse
  // it. The temporary stream closes at the end of this statement, so the file is complete before
  // the gallery reads it.
  std::ofstream(path) << "not a picture at all";
  profileMenu->PlayerProfile(me);
  profileMenu->Open();
  // Uses slot 1 of an account without pictures; the same slot is checked to be empty at the end.
  profileMenu->UploadImage(1);
  gallery::GalleryPanel* panel = Gallery();
  ASSERT_TRUE(panel && panel->IsOpen());
  panel->PathInputField->ActivateInputField();
  // The path is typed into the panel instead of being picked from its list.
  panel->PathInputField->text(path);
  panel->PathInputField->Submit();
  // The whole text is compared, so its spelling and line break must match what the screen shows
  // exactly.
  EXPECT_EQ(ErrorText(),
            "Can not pick the image fronm Gallery !\nThe file is not a PNG or JPEG picture");
  // Leaves time for an upload sent by mistake to arrive. The new login then shows the server's own
  // list of pictures, independent of the local profile.
  runtime.RunFor(0.5);
  EXPECT_TRUE(me->Images[1].IsNone());
  EXPECT_TRUE(Login(emails[me->id])->images_urls.empty()) << "nothing reached the server";
}

}  // namespace
