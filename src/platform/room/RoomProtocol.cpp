/*
 * Holds the rules for view ownership, text and message arguments. The text functions all walk
 * UTF-8 through NextCodePoint, which moves at least one byte each time, so their loops end on
 * malformed input as well. Arguments travel as one-key JSON objects: ArgsToJson writes them, and
 * ArgsFromJson checks count, type and range before it hands a list over.
 */
#include "platform/room/RoomProtocol.h"

#include <cmath>
#include <limits>

#include "platform/room/RoomJson.h"

namespace room::protocol {

int DefaultOwner(int viewId, int masterActor, const std::function<bool(int)>& inRoom) {
  // Id 2003 gives creator 2, who owns it while in the room; scene id 17 gives 0 and falls to the
  // master.
  const int creator = viewId / kRunTimeIdBlock;
  if (creator > 0 && inRoom(creator)) return creator;
  return masterActor;
}

const char* JoinFailedMessage(ErrorCode code) {
  switch (code) {
    case ErrorCode::GameClosed:
      return "Game closed";
    case ErrorCode::GameFull:
      return "Game full";
    // Every other code, Unavailable included, gets this text.
    default:
      return "Room directory unavailable";
  }
}

namespace {

// Lies above 0x10FFFF, so no decoded character can equal it.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes the code point at `at` and moves past it; kInvalid (and one byte on)
// for a malformed, overlong or surrogate sequence.
char32_t NextCodePoint(std::string_view s, size_t& at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  int length = 0;
  char32_t cp = 0;
  if (lead < 0x80) return ++at, lead;
  // Leads C0 and C1 could only start overlong forms, and those from F5 up would pass 0x10FFFF, so
  // neither is accepted.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2, cp = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3, cp = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4, cp = lead & 0x07;
  else
    return ++at, kInvalid;
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (at + length > s.size()) return ++at, kInvalid;
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(s[at + i]);
    if ((next & 0xC0) != 0x80) return ++at, kInvalid;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (next & 0x3F);
  }
  // The smallest value that needs each length, indexed by length: E0 80 80 decodes to 0, under
  // 0x800, and is refused as overlong.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return ++at, kInvalid;
  at += length;
  return cp;
}

// Covers the ASCII controls, DEL with the C1 range, and the Unicode line and paragraph separators,
// which can also break a line.
bool IsControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

}  // namespace

int CodePointCount(std::string_view text) {
  int count = 0;
  for (size_t at = 0; at < text.size(); ++count)
    if (NextCodePoint(text, at) == kInvalid) return -1;
  return count;
}

bool IsNameText(std::string_view text, bool mayBeEmpty) {
  if (text.empty()) return mayBeEmpty;
  int count = 0;
  for (size_t at = 0; at < text.size(); ++count) {
    const char32_t cp = NextCodePoint(text, at);
    // The count is tested before it rises, so 64 code points pass and the 65th fails.
    if (cp == kInvalid || IsControl(cp) || count == kMaxNameLength) return false;
  }
  return true;
}

std::string Printable(std::string_view text, size_t maxCodePoints) {
  std::string out;
  size_t count = 0;
  size_t at = 0;
  // The limit counts code points read, not characters written: U+0085 counts once yet comes out as
  // \xc2\x85. A malformed byte also counts as one.
  for (; at < text.size() && count < maxCodePoints; ++count) {
    const size_t start = at;
    const char32_t cp = NextCodePoint(text, at);
    if (cp != kInvalid && !IsControl(cp)) {
      out.append(text.substr(start, at - start));
      continue;
    }
    for (size_t i = start; i < at; ++i) {  // an escaped control may be several bytes
      static constexpr char kHex[] = "0123456789abcdef";
      const auto byte = static_cast<unsigned char>(text[i]);
      out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
    }
  }
  if (at < text.size()) out += "...";
  return out;
}

nlohmann::json ArgsToJson(const Args& args) {
  auto out = nlohmann::json::array();
  // JSON has no infinity or NaN. The library would write null, which ArgFromJson refuses, so such
  // a float is sent as 0.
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

bool Int32FromJson(const nlohmann::json& j, int& out) {
  // Checked by kind: an unsigned number past 2^63 would read as a negative one.
  if (j.is_number_unsigned()) {
    if (j.get<unsigned long long>() >
        static_cast<unsigned long long>(std::numeric_limits<int>::max()))
      return false;
  } else if (j.is_number_integer()) {
    // The library's is_number_integer is true of unsigned numbers too, so this branch relies on
    // the unsigned test coming first.
    const auto n = j.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
  } else {
    return false;
  }
  out = j.get<int>();
  return true;
}

namespace {
bool ArgFromJson(const nlohmann::json& j, Arg& out) {
  if (!j.is_object() || j.size() != 1) return false;
  const auto it = j.begin();
  const std::string& key = it.key();
  const nlohmann::json& v = it.value();
  if (key == "i") {
    int n = 0;
    if (!Int32FromJson(v, n)) return false;
    out = n;
    return true;
  }
  if (key == "f" && v.is_number()) {
    // Whole numbers are accepted, so {"f":2} stays a float. The range is checked as a double,
    // before narrowing: 1e39 is finite here but too large for a float.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (key == "b" && v.is_boolean()) return out = v.get<bool>(), true;
  // The text limit is in bytes, unlike the name limit, which is in code points.
  if (key == "s" && v.is_string() && v.get_ref<const std::string&>().size() <= kMaxTextArgLength)
    return out = v.get<std::string>(), true;
  return false;
}
}  // namespace

bool ArgsFromJson(const nlohmann::json& j, Args& out) {
  if (!j.is_array() || j.size() > kMaxArgs) return false;
  // Built aside and moved out at the end, so a bad item late in the list leaves the caller's
  // arguments as they were.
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
