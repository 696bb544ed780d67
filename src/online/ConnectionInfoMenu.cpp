/*
 * Shows the state of the room connection in a message box. The component registers with the room
 * service in Awake, and the service's callbacks then replace the text. Some also open the box or
 * close it after a delay, while plain Show leaves it open or closed as it was.
 */
#include "online/ConnectionInfoMenu.h"

#include "foundation/helper/Helper.h"
#include "foundation/ui/MessageBox.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kDisconnectedSeconds = 2;
constexpr float kFailureSeconds = 1;
constexpr int kFullTable = 4;
room::RoomService& Rooms() {
  return room::RoomService::Get();
}
std::string Count() {
  return std::to_string(Rooms().PlayerCount());
}
}  // namespace

ConnectionInfoMenu& ConnectionInfoMenu::Create(engine::Runtime& runtime,
                                               engine::GameObject* parent) {
  MessageBox& box = MessageBox::Create(runtime, parent);
  auto& menu = box.gameObject().AddComponent<ConnectionInfoMenu>();
  menu.messageBox = &box;
  return menu;
}

void ConnectionInfoMenu::Awake() {
  // Covers a menu whose pointer has not been set when Awake runs; Create puts both components on
  // the same game object.
  if (!messageBox) messageBox = gameObject().GetComponent<MessageBox>();
  Rooms().AddCallbacks(this);
  registered_ = true;
}

void ConnectionInfoMenu::OnDestroy() {
  // Undoes the registration only if Awake made it, and clears the flag so it is not undone twice.
  if (registered_) Rooms().RemoveCallbacks(this);
  registered_ = false;
}

void ConnectionInfoMenu::Start() {
  Show("Connecting ...");
}

// Does nothing when the box or its text is absent, so callbacks need no check of their own.
void ConnectionInfoMenu::Show(const std::string& text) {
  if (messageBox && messageBox->Message) messageBox->Message->text = text;
}

// The text is set first, so the box opens with the new message already in it.
void ConnectionInfoMenu::ShowOpen(const std::string& text) {
  if (!messageBox) return;
  Show(text);
  if (!messageBox->IsOpen()) messageBox->Open();
}

// The box is tested when the delay ends, not when it starts, since it may have been closed in
// between.
void ConnectionInfoMenu::CloseAfter(float seconds) {
  Helper::InvokeAfter(*this, seconds, [this] {
    if (messageBox && messageBox->IsOpen()) messageBox->Close();
  });
}

void ConnectionInfoMenu::OnConnectedToMaster() {
  Show("Connected to Server...");
}

void ConnectionInfoMenu::OnDisconnected(const std::string& cause) {
  ShowOpen("Disconnected from Server :( \n " + cause);
  CloseAfter(kDisconnectedSeconds);
}

void ConnectionInfoMenu::OnCreatedRoom() {
  // An offline room is not announced, and the box stays as it is.
  if (Rooms().OfflineMode()) return;
  ShowOpen("Region : " + Rooms().Region() + "\nRoom " + Rooms().RoomName() +
           " have been Created Successfully !! :)");
}

// Uses Show, so the reason is seen only if the box is already open.
void ConnectionInfoMenu::OnCreateRoomFailed(int, const std::string& message) {
  Show("Room Creation Failed :( >>> reason : " + message);
  CloseAfter(kFailureSeconds);
}

void ConnectionInfoMenu::OnJoinedRoom() {
  if (Rooms().OfflineMode()) return;
  ShowOpen("Region : " + Rooms().Region() + "\nRoom " + Rooms().RoomName() +
           " have been Joined Successfully !! :)\n\nCurrent Players : " + Count());
}

void ConnectionInfoMenu::OnJoinRoomFailed(int, const std::string& message) {
  Show("Joining Room Failed :( \n>>> reason : " + message);
  CloseAfter(kFailureSeconds);
}

// Like the failures, this changes an open box and closes it after a second, but does not open a
// closed one.
void ConnectionInfoMenu::OnLeftRoom() {
  Show("You Left the Room");
  CloseAfter(kFailureSeconds);
}

// The count shown is read from the service at the time of the call. When it reaches 4 the table is
// full and the box closes at once; below that it stays up with the new count.
void ConnectionInfoMenu::OnPlayerEnteredRoom(const room::Member& member) {
  Show("New Player " + member.nickname + " Joined the Room !\n\nCurrent Players : " + Count());
  if (Rooms().PlayerCount() == kFullTable && messageBox && messageBox->IsOpen())
    messageBox->Close();
}

// Does not reopen the box, so a departure after it has closed only changes the hidden text.
void ConnectionInfoMenu::OnPlayerLeftRoom(const room::Member& member) {
  Show(member.nickname + " Left the Room !\n\nCurrent Players : " + Count());
}
