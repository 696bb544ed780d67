// Arbitrary bytes as one frame of the room protocol: the text rules and the
// argument reader must hold for anything, and what they let through must
// write back as JSON of the protocol's types.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/room/RoomJson.h"
#include "platform/room/RoomProtocol.h"

namespace protocol = room::protocol;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // What is quoted back to a peer or into the log is whole characters and holds no control.
  const std::string quoted = protocol::Printable(text, 64);
  if (protocol::CodePointCount(quoted) < 0) __builtin_trap();
  for (const char c : quoted)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) __builtin_trap();
  if (protocol::IsNameText(text) && protocol::CodePointCount(text) > protocol::kMaxNameLength)
    __builtin_trap();

  const auto frame = nlohmann::json::parse(text, nullptr, false);
  if (frame.is_discarded() || !frame.is_object()) return 0;
  int value = 0;
  if (auto it = frame.find("view"); it != frame.end() && protocol::Int32FromJson(*it, value))
    if (nlohmann::json(value) != *it) __builtin_trap();  // a number read is the number sent
  room::Args args;
  if (auto it = frame.find("args"); it != frame.end() && protocol::ArgsFromJson(*it, args)) {
    const auto again = protocol::ArgsToJson(args);
    room::Args reread;
    if (!protocol::ArgsFromJson(nlohmann::json::parse(again.dump()), reread) || reread != args)
      __builtin_trap();
  }
  return 0;
}
