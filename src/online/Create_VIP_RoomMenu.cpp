/*
 * Lets a player choose a room's fee and looks, then opens that room. Slider changes land in the
 * Update methods, which store the choice in the menu; StartGame copies the choices into the shared
 * Bundle, joins a room under a newly made name and asks the backend to list that name. joinedRoom
 * turns true only once the backend accepts, and LeaveRoom does nothing before that. Subscriptions
 * last from OnEnable to OnDisable, so Create has to switch the menu off and on after making the
 * sliders.
 */
#include "online/Create_VIP_RoomMenu.h"

#include <map>
#include <string>

#include "backend/BackendManager.h"
#include "economy/Bundle.h"
#include "foundation/helper/WhileAlive.h"
#include "foundation/ui/ImageSlider.h"
#include "foundation/ui/NumberSlider.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "foundation/ui/ScreenKit.h"
#include "online/NetworkManager.h"
#include "online/PlayOnlineLevelItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/room/RoomService.h"
#include "platform/ui/Text.h"

namespace {

// Keyed by entry fee. A fee added to kFees needs an entry here too, or its room is announced with
// a prize of 0.
const std::map<int, int> kPrizes = {
    {600, 1000},     {2500, 8500},     {5000, 17000},    {10000, 42000},    {25000, 89000},
    {50000, 180000}, {100000, 455000}, {250000, 920000}, {500000, 1860000}, {1000000, 1860000},
};
const std::vector<int> kFees = {600,   2500,   5000,   10000,  25000,
                                50000, 100000, 250000, 500000, 1000000};
const std::vector<int> kPlayTimes = {10, 15, 20, 30};

void Show(const std::string& message) {
  if (QuickErrorDialogue::S) QuickErrorDialogue::S->ShowMessage(message);
}

// Gives null for an index outside the list: with three entries, -1 and 3 both give null, so the
// caller keeps its earlier choice. The pointer leads into the list itself and holds only while the
// list is unchanged.
template <typename Entry>
const Entry* EntryAt(const std::vector<Entry>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

}  // namespace

// Only exact fees match: 2500 gives 8500, while 3000 gives 0 rather than the prize of the nearest
// fee.
int Create_VIP_RoomMenu::GetPrizeAmount(int challengeTax) {
  const auto it = kPrizes.find(challengeTax);
  return it == kPrizes.end() ? 0 : it->second;
}

// The handlers capture this, so each token is kept for OnDisable to end its subscription. An
// enabling that comes before Create has made the sliders finds null pointers and subscribes
// nothing.
void Create_VIP_RoomMenu::OnEnable() {
  Menu::OnEnable();
  if (ChallengeTaxSlider)
    taxToken_ =
        ChallengeTaxSlider->OnChange.Subscribe([this](int tax) { UpdateChallengeTax(tax); });
  if (PlayTimeSlider)
    timeToken_ = PlayTimeSlider->OnChange.Subscribe([this](int s) { UpdatePlayTime(s); });
  // The look sliders show pictures; the catalogue entry is the one at the slider's place.
  if (CardBackgroundSlider && Bundle::S)
    backToken_ = CardBackgroundSlider->OnChange.Subscribe([this](engine::Sprite) {
      // The sprite handed in is ignored, since the whole catalogue entry is wanted. The lookup by
      // place works because Create fills the slider in catalogue order.
      if (auto* e = EntryAt(Bundle::S->CardBackgroundStore.CardBackgrounds,
                            CardBackgroundSlider->CurrentItemIndex()))
        UpdateCardBackground(*e);
    });
  if (TableBackgroundSlider && Bundle::S)
    tableToken_ = TableBackgroundSlider->OnChange.Subscribe([this](engine::Sprite) {
      if (auto* e = EntryAt(Bundle::S->TableBackgroundsStore.TableBackgrounds,
                            TableBackgroundSlider->CurrentItemIndex()))
        UpdateTableBackground(*e);
    });
}

// Undoes OnEnable in reverse: the menu's own subscriptions end first, the base class comes last.
void Create_VIP_RoomMenu::OnDisable() {
  if (ChallengeTaxSlider) ChallengeTaxSlider->OnChange.Unsubscribe(taxToken_);
  if (PlayTimeSlider) PlayTimeSlider->OnChange.Unsubscribe(timeToken_);
  if (CardBackgroundSlider) CardBackgroundSlider->OnChange.Unsubscribe(backToken_);
  if (TableBackgroundSlider) TableBackgroundSlider->OnChange.Unsubscribe(tableToken_);
  Menu::OnDisable();
}

// Fee and prize change together, so the label and the room sent to the backend agree: a fee of
// 10000 sets the prize to 42000.
void Create_VIP_RoomMenu::UpdateChallengeTax(int tax) {
  ChallengeTax = tax;
  PrizeAmount = GetPrizeAmount(tax);
  if (PriceAmount_RTL) PriceAmount_RTL->text = std::to_string(PrizeAmount);
}

void Create_VIP_RoomMenu::UpdatePlayTime(int seconds) {
  PlayTime = seconds;
}

// Keeps a copy of the entry. Until the slider reports a change the optional stays empty, and
// StartGame passes it on like that.
void Create_VIP_RoomMenu::UpdateCardBackground(const ::CardBackgroundData& data) {
  CardBackgroundData = data;
}

void Create_VIP_RoomMenu::UpdateTableBackground(const ::TableBackgroundData& data) {
  TableBackgroundData = data;
}

// A missing session or profile gets the same message as too little money. Having exactly the fee
// is enough: 600 passes for a fee of 600. The money is only compared here, not taken.
void Create_VIP_RoomMenu::StartGame() {
  Bundle* session = Bundle::S;
  if (!session || !session->PlayerProfile() || session->PlayerProfile()->money < ChallengeTax)
    return Show(PlayOnlineLevelItem::kNotEnoughMoney);
  const PlayerProfilePtr profile = session->PlayerProfile();
  session->ChallengeTax = ChallengeTax;
  session->PrizeAmount = PrizeAmount;
  // The looks must be in the session before its CardBackgroundIndex and TableBackgroundIndex are
  // asked for the listing below.
  session->CardBackgroundData = CardBackgroundData;
  session->TableBackgroundData = TableBackgroundData;
  // A player called Sam who draws 57 gets the room "Sam57". The draw keeps one player's rooms
  // apart in most cases, but the same number can come up twice.
  session->PrivateRoomId =
      profile->name + std::to_string(engine::Random::Range(0, NetworkManager::kRoomRandomLimit));
  // Passing a room id makes NetworkManager join by that exact name instead of looking for a quick
  // match of the same stake. The listing below does not wait for the join to finish.
  if (NetworkManager::S) NetworkManager::S->JoinRoom(true, false, session->PrivateRoomId);
  if (!BackendManager::S) return;
  RoomInfo room;
  room.room_code = session->PrivateRoomId;
  room.tax = ChallengeTax;
  room.prize_amount = PrizeAmount;
  room.card_cover = session->CardBackgroundIndex();
  room.table_cover = session->TableBackgroundIndex();
  // The success handler writes to the menu and is therefore bound to its lifetime. The error
  // handler uses only the singletons, so a refused room is still left after the menu has gone.
  BackendManager::S->CreateVIPRoom(
      profile->access_token, room,
      WhileAlive(*this, [](Create_VIP_RoomMenu& menu) { menu.joinedRoom = true; }),
      [](const Error& error) {
        Show(error.message);
        if (NetworkManager::S) NetworkManager::S->LeaveRoom(false);
      });
}

// The room service is left first, even when there is no backend or profile to tell. joinedRoom
// falls only when the backend confirms, so after a failed request the next closing tries again.
void Create_VIP_RoomMenu::LeaveRoom() {
  if (!joinedRoom) return;
  if (NetworkManager::S) NetworkManager::S->LeaveRoom(false);
  Bundle* session = Bundle::S;
  if (!BackendManager::S || !session || !session->PlayerProfile()) return;
  BackendManager::S->LeaveLeague(
      LeagueType::FAST, session->PlayerProfile()->access_token,
      WhileAlive(*this, [](Create_VIP_RoomMenu& menu) { menu.joinedRoom = false; }), {});
}

Create_VIP_RoomMenu& Create_VIP_RoomMenu::Create(engine::Runtime& runtime,
                                                 engine::GameObject* parent) {
  constexpr int kOrder = kit::kOrderPanel + 11;  // over the list it opens from
  constexpr engine::Vec2 kLine{460, 70};
  auto& menu = kit::Panel<Create_VIP_RoomMenu>(runtime, "Create_VIP_RoomMenu", parent, {1500, 900},
                                               kit::kOrderPanel + 10);
  engine::GameObject& panel = kit::Content(menu);
  // Returns the slider it was given, so its address can go straight into the menu's pointer.
  auto slider = [&](auto& s, const char* name, float x, float y) -> auto& {
    s.gameObject().Name(name);
    s.gameObject().transform().LocalPosition({x, y, 0});
    return s;
  };
  kit::KeyedLabel(runtime, "Title", &panel, {0, 360, 0}, kLine, "Create room", kOrder, 56);
  kit::KeyedLabel(runtime, "FeeCaption", &panel, {-380, 250, 0}, kLine, "Entry fee", kOrder);
  menu.ChallengeTaxSlider =
      &slider(Orvane::UI::NumberSlider::Create(runtime, &panel), "ChallengeTaxSlider", -380, 170);
  menu.ChallengeTaxSlider->Items = kFees;
  kit::KeyedLabel(runtime, "PrizeCaption", &panel, {380, 250, 0}, kLine, "Prize", kOrder);
  menu.PriceAmount_RTL =
      &kit::Label(runtime, "PriceAmount_RTL", &panel, {380, 170, 0}, kLine, "", kOrder, 48);
  kit::KeyedLabel(runtime, "TimeCaption", &panel, {-380, 70, 0}, kLine, "Play time", kOrder);
  menu.PlayTimeSlider =
      &slider(Orvane::UI::NumberSlider::Create(runtime, &panel), "PlayTimeSlider", -380, -10);
  menu.PlayTimeSlider->Items = kPlayTimes;
  menu.CardBackgroundSlider =
      &slider(Orvane::UI::ImageSlider::Create(runtime, &panel), "CardBackgroundSlider", -380, -180);
  menu.TableBackgroundSlider =
      &slider(Orvane::UI::ImageSlider::Create(runtime, &panel), "TableBackgroundSlider", 380, -180);
  // Catalogue order must be kept here, because the change handlers use the slider's place as the
  // catalogue index. Without a session both picture sliders stay empty.
  if (Bundle* session = Bundle::S) {
    for (const auto& back : session->CardBackgroundStore.CardBackgrounds)
      menu.CardBackgroundSlider->Items.push_back(back.CardBackground);
    for (const auto& table : session->TableBackgroundsStore.TableBackgrounds)
      menu.TableBackgroundSlider->Items.push_back(table.TableBackground);
  }
  // The sliders exist only now: enabling again subscribes the screen to them.
  menu.Enabled(false);
  menu.Enabled(true);
  kit::Button(runtime, "StartGameButton", &panel, {0, -370, 0}, kit::kButtonSize, "Create", kOrder,
              [&menu] { menu.StartGame(); });
  return menu;
}
