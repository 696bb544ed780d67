// A plain blocking WebSocket client that speaks raw frames to majlis-roomd,
// so tests can send what a well-behaved client never would.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace roomd_test {

class WsClient {
 public:
  explicit WsClient(int port);  // connects; throws when it cannot
  ~WsClient();

  void SendText(const std::string& text);
  void SendBinary(const std::string& bytes);
  void Send(const nlohmann::json& frame) { SendText(frame.dump()); }
  // The next frame; throws after a few seconds without one or when the connection closed.
  nlohmann::json Read();
  // The next frame whose "type" is `type`, skipping others.
  nlohmann::json ReadType(const std::string& type);
  // Says hello and joins `room`; returns the joined frame.
  nlohmann::json Join(const std::string& room, const std::string& nickname = "");
  nlohmann::json Rpc(int view, const std::string& name, const std::string& target,
                     nlohmann::json args = nlohmann::json::array());
  void Kill();  // drops the connection without a word

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace roomd_test
