// A remote procedure call of the room service: networked object, method name,
// delivery target, arguments and the actor that sent it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace room {

enum class RpcTarget { All, Others, AllViaServer, MasterClient };
const char* TargetName(RpcTarget target);

// int is 32-bit signed, float 32-bit, as the table's messages are specified.
using Arg = std::variant<int, float, bool, std::string>;
using Args = std::vector<Arg>;

// The key a view finds a message's handler by (FNV-1a of the name): the same whether worked
// out while compiling, for a name written at a call site, or for a name read from a frame.
constexpr std::uint32_t NameKey(std::string_view name) {
  std::uint32_t key = 2166136261u;
  for (char c : name) key = (key ^ static_cast<unsigned char>(c)) * 16777619u;
  return key;
}

// A message name written in the code, its key worked out while compiling. Two words, so
// that it is passed in registers.
struct MessageName {
  consteval MessageName(const char* name)
      : data(name),
        size(static_cast<std::uint32_t>(std::string_view(name).size())),
        key(NameKey(name)) {}
  std::string_view Text() const { return {data, size}; }
  const char* data;
  std::uint32_t size;
  std::uint32_t key;
};

struct RoomMessage {
  int viewId = 0;
  std::string name;
  RpcTarget target = RpcTarget::All;
  Args args;
  int sender = 0;  // actor number of the sending member
  // NameKey(name) when the sender knows it, else 0: only a hint, the name decides.
  std::uint32_t nameKey = 0;
};

}  // namespace room
