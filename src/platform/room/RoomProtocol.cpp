#include "platform/room/RoomProtocol.h"

#include <cmath>
#include <limits>

#include "platform/room/RoomJson.h"

namespace room::protocol {

int DefaultOwner(int viewId, int masterActor, const std::function<bool(int)>& inRoom) {
  const int creator = viewId / kRunTimeIdBlock;
  if (creator > 0 && inRoom(creator)) return creator;
  return masterActor;
}

nlohmann::json ArgsToJson(const Args& args) {
  auto out = nlohmann::json::array();
  for (const Arg& a : args) {
    if (auto* i = std::get_if<int>(&a))
      out.push_back({{"i", *i}});
    else if (auto* f = std::get_if<float>(&a))
      out.push_back({{"f", std::isfinite(*f) ? *f : 0.0f}});
    else if (auto* b = std::get_if<bool>(&a))
      out.push_back({{"b", *b}});
    else
      out.push_back({{"s", std::get<std::string>(a)}});
  }
  return out;
}

namespace {
bool ArgFromJson(const nlohmann::json& j, Arg& out) {
  if (!j.is_object() || j.size() != 1) return false;
  const auto it = j.begin();
  const std::string& key = it.key();
  const nlohmann::json& v = it.value();
  if (key == "i" && v.is_number_integer()) {
    const auto n = v.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(n);
    return true;
  }
  if (key == "f" && v.is_number()) {
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (key == "b" && v.is_boolean()) return out = v.get<bool>(), true;
  if (key == "s" && v.is_string() && v.get_ref<const std::string&>().size() <= kMaxTextArgLength)
    return out = v.get<std::string>(), true;
  return false;
}
}  // namespace

bool ArgsFromJson(const nlohmann::json& j, Args& out) {
  if (!j.is_array() || j.size() > kMaxArgs) return false;
  Args args;
  for (const auto& item : j) {
    Arg a;
    if (!ArgFromJson(item, a)) return false;
    args.push_back(std::move(a));
  }
  out = std::move(args);
  return true;
}

}  // namespace room::protocol
