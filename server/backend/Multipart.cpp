/*
 * Splits a multipart/form-data body into parts held in memory. Parse takes the boundary from the
 * content type, walks the body from delimiter to delimiter and hands each section between two of
 * them to ParsePart, which cuts the headers from the data and reads them with Parameter. One bad
 * section fails the whole parse, so a caller gets a complete form or nothing.
 */
#include "backend/Multipart.h"

#include <algorithm>
#include <cctype>

namespace backend {
namespace {

constexpr size_t kMaxBoundary = 70;

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view Trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// The value of `key` among ";"-separated parameters, quotes removed.
std::optional<std::string> Parameter(std::string_view header, std::string_view key) {
  // Starting at the first ";" skips the leading value, such as "form-data".
  size_t pos = header.find(';');
  while (pos != std::string_view::npos) {
    std::string_view rest = header.substr(pos + 1);
    const size_t next = rest.find(';');
    std::string_view item = Trim(rest.substr(0, next));
    const size_t eq = item.find('=');
    if (eq != std::string_view::npos && Lower(Trim(item.substr(0, eq))) == key) {
      std::string_view value = Trim(item.substr(eq + 1));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      return std::string(value);
    }
    // next counts from pos + 1, where rest begins. In form-data; name="a"; filename="b" the first
    // ";" is at 9 and next is 9, so pos moves to 19, the second ";".
    pos = next == std::string_view::npos ? next : pos + 1 + next;
  }
  return std::nullopt;
}

std::optional<MultipartPart> ParsePart(std::string_view section) {
  const size_t headerEnd = section.find("\r\n\r\n");
  if (headerEnd == std::string_view::npos) return std::nullopt;
  MultipartPart part;
  std::string_view headers = section.substr(0, headerEnd);
  part.data = std::string(section.substr(headerEnd + 4));
  // Kept apart from part.name because an empty name, name="", is accepted while a missing one is
  // not.
  bool named = false;
  while (!headers.empty()) {
    const size_t eol = headers.find("\r\n");
    const std::string_view line = headers.substr(0, eol);
    headers = eol == std::string_view::npos ? std::string_view{} : headers.substr(eol + 2);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string key = Lower(Trim(line.substr(0, colon)));
    const std::string_view value = Trim(line.substr(colon + 1));
    if (key == "content-disposition") {
      if (auto name = Parameter(value, "name")) {
        part.name = *name;
        named = true;
      }
      if (auto file = Parameter(value, "filename")) part.fileName = *file;
    } else if (key == "content-type") {
      part.contentType = std::string(value);
    }
  }
  if (!named) return std::nullopt;
  return part;
}

}  // namespace

std::optional<Multipart> Multipart::Parse(std::string_view contentType, std::string_view body) {
  // Only this comparison ignores case. The boundary is read from the original text, since it must
  // match the body exactly.
  if (Lower(contentType).rfind("multipart/form-data", 0) != 0) return std::nullopt;
  const auto boundary = Parameter(contentType, "boundary");
  if (!boundary || boundary->empty() || boundary->size() > kMaxBoundary) return std::nullopt;
  const std::string delimiter = "--" + *boundary;
  size_t pos = body.find(delimiter);
  if (pos == std::string_view::npos) return std::nullopt;
  Multipart result;
  while (true) {
    // The delimiter was found whole, so pos is at most body.size() and the substr calls below
    // cannot throw.
    pos += delimiter.size();
    if (body.substr(pos, 2) == "--") return result;  // closing delimiter
    if (body.substr(pos, 2) != "\r\n") return std::nullopt;
    pos += 2;
    // The line break before a delimiter belongs to the delimiter, so the data keeps any line
    // breaks of its own but not this one.
    const size_t next = body.find("\r\n" + delimiter, pos);
    if (next == std::string_view::npos) return std::nullopt;
    auto part = ParsePart(body.substr(pos, next - pos));
    if (!part) return std::nullopt;
    result.parts_.push_back(std::move(*part));
    // Skips just the line break, leaving pos on the "--" where the next round expects it.
    pos = next + 2;
  }
}

// The first part wins when a name repeats. The pointer leads into parts_, so it is good only while
// this Multipart lives.
const MultipartPart* Multipart::Find(std::string_view name) const {
  for (const auto& part : parts_)
    if (part.name == name) return &part;
  return nullptr;
}

}  // namespace backend
