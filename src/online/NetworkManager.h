// The one component that talks to the room service for the application:
// connects at launch, names and joins rooms (offline rooms too), starts the
// match scene when the table is full or the creator's wait for people ends,
// leaves rooms, and hands the seat of a member who left to the master as a
// computer seat. Needs no window: the simulator drives it in virtual time.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Runtime.h"
#include "platform/room/RoomService.h"

class Player;

class NetworkManager : public engine::Component, public room::RoomCallbacks {
 public:
  static NetworkManager* S;

  std::function<void()> OnConnectedToMasterServer;
  std::function<void()> OnDisconnectedFormMasterServer;
  int MainMenuSceneIndex = 1;
  int OnlineGameSceneIndex = 2;
  bool JoinAiIfNoRealPlayers = true;
  float WaitForPlayersDuration = 60;
  bool stopCountDown = false;

  static constexpr const char* kQuickRoomName = "1234";
  static constexpr int kRoomRandomLimit = 99999;  // the appended number is below this
  static constexpr const char* kNicknamePrefix = "Online_Player_";

  // The family of quick rooms a match at this stake joins: "1234" without a stake,
  // else "1234-<fee>-<prize>", so that players who pay and win differently never
  // share a table.
  static std::string QuickRoomFamily(int challengeTax, int prizeAmount);

  void ConnectToMaster(std::function<void()> onConnectedToMasterServer);
  void JoinRoom(bool onlineMode, bool joinAiIfNotEnoughPlayers,
                const std::optional<std::string>& room_id = std::nullopt, bool random = false);
  void StartGame();
  void LeaveRoom(bool leaveScene);

  // Room service callbacks.
  void OnConnectedToMaster() override;
  void OnDisconnected(const std::string& cause) override;
  void OnCreatedRoom() override;
  void OnCreateRoomFailed(int code, const std::string& message) override;
  void OnJoinedRoom() override;
  void OnJoinRoomFailed(int code, const std::string& message) override;
  void OnLeftRoom() override;
  void OnPlayerEnteredRoom(const room::Member& member) override;
  void OnPlayerLeftRoom(const room::Member& member) override;

  // A root "NetworkManager" kept across scene loads.
  static NetworkManager& Create(engine::Runtime& runtime);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The room to join: by name, or (quick matches online) any waiting room of a family.
  struct RoomChoice {
    std::string name;
    bool family = false;
  };
  void JoinOrCreate(const RoomChoice& choice);
  // The seat a departed member played becomes a computer seat of the master.
  void HandSeatToMaster(const room::Member& member);
  void ResumeTurnOf(Player& seat);
  static constexpr float kPlayedCardLandingSeconds = 1.0f;
  bool registered_ = false;
};
