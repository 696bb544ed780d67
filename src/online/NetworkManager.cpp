#include "online/NetworkManager.h"

#include "economy/Bundle.h"
#include "foundation/helper/Helper.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "match/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/room/NetworkView.h"
#include "players/Player.h"

NetworkManager* NetworkManager::S = nullptr;

namespace {
constexpr int kFullTable = 4;
room::RoomService& Rooms() {
  return room::RoomService::Get();
}
void ShowError(const std::string& message) {
  if (QuickErrorDialogue::S)
    QuickErrorDialogue::S->ShowMessage(message, QuickErrorDialogue::kDefaultSeconds);
}
}  // namespace

NetworkManager& NetworkManager::Create(engine::Runtime& runtime) {
  return runtime.CreateObject("NetworkManager").AddComponent<NetworkManager>();
}

void NetworkManager::Awake() {
  if (S && S != this) {
    engine::Runtime::Current().Destroy(gameObject());
    return;
  }
  S = this;
  engine::Runtime::Current().DontDestroyOnLoad(gameObject());
  Rooms().AddCallbacks(this);
  registered_ = true;
}

void NetworkManager::Start() {
  if (S == this) ConnectToMaster(nullptr);
}

void NetworkManager::OnDestroy() {
  if (registered_) Rooms().RemoveCallbacks(this);
  registered_ = false;
  if (S == this) S = nullptr;
}

void NetworkManager::ConnectToMaster(std::function<void()> onConnectedToMasterServer) {
  OnConnectedToMasterServer = std::move(onConnectedToMasterServer);
  Rooms().AutomaticallySyncScene(true);
  Rooms().Connect();
  engine::Log::Write("Connecting to Masster ...");
}

std::string NetworkManager::QuickRoomFamily(int challengeTax, int prizeAmount) {
  if (challengeTax == 0 && prizeAmount == 0) return kQuickRoomName;
  return std::string(kQuickRoomName) + "-" + std::to_string(challengeTax) + "-" +
         std::to_string(prizeAmount);
}

void NetworkManager::JoinRoom(bool onlineMode, bool joinAiIfNotEnoughPlayers,
                              const std::optional<std::string>& room_id, bool random) {
  JoinAiIfNoRealPlayers = joinAiIfNotEnoughPlayers;
  RoomChoice choice{room_id.value_or(kQuickRoomName)};
  if (random) choice.name += std::to_string(engine::Random::Range(0, kRoomRandomLimit));
  // One room "1234" for every quick match would turn away everyone while a table
  // plays: quick matches go to any waiting room of their stake's family instead.
  if (onlineMode && !room_id && !random) {
    const Bundle* session = Bundle::S;
    choice = {
        QuickRoomFamily(session ? session->ChallengeTax : 0, session ? session->PrizeAmount : 0),
        true};
  }
  stopCountDown = false;
  OnDisconnectedFormMasterServer = nullptr;
  room::RoomService& rooms = Rooms();

  if (!onlineMode) {
    // An online join waiting for its connection must not fire when offline mode reports one.
    OnConnectedToMasterServer = nullptr;
    if (rooms.IsConnected() && !rooms.OfflineMode()) {
      OnDisconnectedFormMasterServer = [this, choice] {
        Rooms().OfflineMode(true);
        JoinOrCreate(choice);
      };
      rooms.Disconnect();
      return;
    }
    rooms.OfflineMode(true);
    return JoinOrCreate(choice);
  }
  if (rooms.OfflineMode()) {
    rooms.OfflineMode(false);
    ConnectToMaster([this, choice] { JoinOrCreate(choice); });
    return;
  }
  // Not connected yet: connect first and join when the connection is reported.
  if (!rooms.IsConnected()) {
    ConnectToMaster([this, choice] { JoinOrCreate(choice); });
    return;
  }
  JoinOrCreate(choice);
}

void NetworkManager::JoinOrCreate(const RoomChoice& choice) {
  room::RoomOptions options;
  options.maxPlayers = kFullTable;
  if (choice.family)
    Rooms().JoinOrCreateRoomOfFamily(choice.name, options);
  else
    Rooms().JoinOrCreateRoom(choice.name, options);
}

void NetworkManager::StartGame() {
  stopCountDown = true;
  Rooms().SetRoomOpen(false);
  Rooms().LoadLevel(OnlineGameSceneIndex);
}

void NetworkManager::LeaveRoom(bool leaveScene) {
  Rooms().LeaveRoom();
  if (leaveScene) engine::Runtime::Current().LoadScene(MainMenuSceneIndex);
}

void NetworkManager::OnConnectedToMaster() {
  engine::Log::Write("Connected to Master Server :)");
  if (OnConnectedToMasterServer) OnConnectedToMasterServer();
}

void NetworkManager::OnDisconnected(const std::string& cause) {
  engine::Log::Write("Disconnected from Server :( >>> " + cause);
  if (OnDisconnectedFormMasterServer) OnDisconnectedFormMasterServer();
}

void NetworkManager::OnCreatedRoom() {
  engine::Log::Write("Room " + Rooms().RoomName() + " have been Created Successfully !! :)");
  if (Rooms().OfflineMode() || !JoinAiIfNoRealPlayers) return;
  Helper::InvokeAfter(*this, WaitForPlayersDuration, [this] {
    if (!stopCountDown) StartGame();
  });
}

void NetworkManager::OnCreateRoomFailed(int, const std::string& message) {
  engine::Log::Write("Room Creation Failed :( >>> reason : " + message);
  ShowError("Room Creation Failed !\n reason :\n" + message);
}

void NetworkManager::OnJoinedRoom() {
  Rooms().LocalNickname(kNicknamePrefix + std::to_string(Rooms().PlayerCount()));
  engine::Log::Write("Room " + Rooms().RoomName() + " have been Joined Successfully !! :)");
  if (Rooms().OfflineMode()) StartGame();
}

void NetworkManager::OnJoinRoomFailed(int, const std::string& message) {
  engine::Log::Write("Joining Room Failed :( >>> reason : " + message);
  ShowError("Joining Room Failed !\n reason :\n" + message);
}

void NetworkManager::OnLeftRoom() {
  engine::Log::Write(Rooms().LocalNickname() + " Left the Room");
}

void NetworkManager::OnPlayerEnteredRoom(const room::Member& member) {
  engine::Log::Write(member.nickname + " Joined the Room !");
  // A member joining a table already at play (a room reopened by one of its members)
  // must not start the match again for everybody.
  if (Rooms().PlayerCount() == kFullTable && !GameManager::manager) StartGame();
}

void NetworkManager::OnPlayerLeftRoom(const room::Member& member) {
  engine::Log::Write(member.nickname + " Left the Room !");
  HandSeatToMaster(member);
}

void NetworkManager::HandSeatToMaster(const room::Member& member) {
  GameManager* match = GameManager::manager;
  if (!match) return;
  for (Player* seat : match->Players) {
    if (!seat || !seat->networkPlayer || seat->networkPlayer->actorNumber != member.actorNumber)
      continue;
    seat->networkPlayer.reset();
    seat->AiEnabled = true;
    if (seat->networkView) seat->networkView->TransferOwnership(Rooms().MasterActor());
    if (Rooms().IsMasterClient()) ResumeTurnOf(*seat);
  }
}

// A member who leaves during its own turn would keep the table waiting for ever: the
// master, the seat's new owner, takes the turn up with the computer. A bid that already
// stands, or a card already played, only needs its turn ended (the card once its flight
// into the trick is over): deciding again would be refused.
void NetworkManager::ResumeTurnOf(Player& seat) {
  GameManager* match = GameManager::manager;
  if (!match || match->GameOver || match->IsDrawing || !match->TurnRunning() ||
      match->CurrentPlayer() != &seat)
    return;
  const rules::Round& round = match->Round();
  if (round.Phase() == rules::RoundPhase::Bidding &&
      round.CurrentSeat() != match->CurrentPlayerIndex()) {
    seat.OnTurnEnd(false);
    return;
  }
  if (!seat.HasPlayed) {
    seat.OnTurnStart();
    return;
  }
  Helper::InvokeAfter(*this, kPlayedCardLandingSeconds, [&seat] {
    GameManager* gm = GameManager::manager;
    if (gm && gm->TurnRunning() && gm->CurrentPlayer() == &seat) seat.OnTurnEnd(true);
  });
}
