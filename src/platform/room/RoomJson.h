// JSON form of remote-call arguments, for the .cpp files of the room client
// and server only (keeps nlohmann::json out of public headers). Each argument
// is an object with one key naming its type: {"i":5} {"f":1.5} {"b":true} {"s":"x"}.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/room/RoomMessage.h"

namespace room::protocol {

nlohmann::json ArgsToJson(const Args& args);
// True when `j` is an integer that fits 32 bits signed, written to `out`.
bool Int32FromJson(const nlohmann::json& j, int& out);
// False when `j` is not a well-formed argument list (nothing is written to `out` then).
bool ArgsFromJson(const nlohmann::json& j, Args& out);

}  // namespace room::protocol
