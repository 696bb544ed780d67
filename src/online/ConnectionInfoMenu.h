// A small status box that tells the connection and room events in words.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/room/RoomService.h"

class MessageBox;

class ConnectionInfoMenu : public engine::Component, public room::RoomCallbacks {
 public:
  MessageBox* messageBox = nullptr;  // on the same object

  void OnConnectedToMaster() override;
  void OnDisconnected(const std::string& cause) override;
  void OnCreatedRoom() override;
  void OnCreateRoomFailed(int code, const std::string& message) override;
  void OnJoinedRoom() override;
  void OnJoinRoomFailed(int code, const std::string& message) override;
  void OnLeftRoom() override;
  void OnPlayerEnteredRoom(const room::Member& member) override;
  void OnPlayerLeftRoom(const room::Member& member) override;

  // A "ConnectionInfoMenu" object carrying its MessageBox tree.
  static ConnectionInfoMenu& Create(engine::Runtime& runtime, engine::GameObject* parent = nullptr);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Show(const std::string& text);  // replaces the text, leaves the box as it is
  void ShowOpen(const std::string& text);
  void CloseAfter(float seconds);
  bool registered_ = false;
};
