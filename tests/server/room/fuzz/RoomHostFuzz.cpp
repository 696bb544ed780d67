// RoomHost fed a script of frames from four connections that said hello and
// joined one room: every reply must be a JSON object with a type, every log
// line one line, and no frame may make a handler throw.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "RoomHost.h"

namespace {

constexpr int kConnections = 4;
constexpr char kFrameEnd = '\xff';  // never in UTF-8 text, so frames may hold anything else

struct CheckingOutbox : roomd::Outbox {
  void Send(roomd::ConnectionId, std::shared_ptr<const std::string> frame) override {
    const auto j = nlohmann::json::parse(*frame);  // throws, and so fails, on a bad reply
    if (!j.is_object() || !j.contains("type")) __builtin_trap();
  }
  void Log(const std::string& line) override {
    if (line.find_first_of("\r\n") != std::string::npos) __builtin_trap();
    if (line.rfind("frame of connection", 0) == 0) __builtin_trap();  // a handler threw
  }
};

}  // namespace

// Each frame of the script is [op][payload] up to kFrameEnd. op % 4 picks the
// connection; op / 4 % 4: 0-1 a text frame, 2 a binary frame, 3 a drop and a reconnect.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckingOutbox out;
  roomd::RoomHost host(out, "fuzz");
  roomd::ConnectionId ids[kConnections];
  roomd::ConnectionId next = 0;
  auto connect = [&](int c) {
    ids[c] = ++next;
    host.Opened(ids[c]);
    host.Received(ids[c], R"({"type":"hello","version":1})");
    host.Received(ids[c], R"({"type":"join","room":"fuzz"})");
  };
  for (int c = 0; c < kConnections; ++c) connect(c);

  std::string_view script(reinterpret_cast<const char*>(data), size);
  while (!script.empty()) {
    const size_t end = script.find(kFrameEnd);
    const std::string_view frame = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
    if (frame.empty()) continue;
    const auto op = static_cast<unsigned char>(frame[0]);
    const int c = op % kConnections;
    switch (op / kConnections % 4) {
      case 2:
        host.ReceivedBinary(ids[c]);
        break;
      case 3:
        host.Closed(ids[c]);
        connect(c);
        break;
      default:
        host.Received(ids[c], frame.substr(1));
    }
  }
  for (auto id : ids) host.Closed(id);
  if (host.RoomCount() != 0) __builtin_trap();  // an empty room is removed
  return 0;
}
