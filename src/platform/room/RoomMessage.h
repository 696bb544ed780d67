// A remote procedure call of the room service: networked object, method name,
// delivery target, arguments and the actor that sent it.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace room {

enum class RpcTarget { All, Others, AllViaServer, MasterClient };
const char* TargetName(RpcTarget target);

// int is 32-bit signed, float 32-bit, as the table's messages are specified.
using Arg = std::variant<int, float, bool, std::string>;
using Args = std::vector<Arg>;

struct RoomMessage {
  int viewId = 0;
  std::string name;
  RpcTarget target = RpcTarget::All;
  Args args;
  int sender = 0;  // actor number of the sending member
};

}  // namespace room
