// multipart/form-data bodies (RFC 7578): data sections and file sections.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

struct MultipartPart {
  std::string name;
  std::string fileName;  // empty for a data section
  std::string contentType;
  std::string data;
};

class Multipart {
 public:
  // nullopt when the content type has no boundary or the body is malformed.
  static std::optional<Multipart> Parse(std::string_view contentType, std::string_view body);

  const MultipartPart* Find(std::string_view name) const;

 private:
  std::vector<MultipartPart> parts_;
};

}  // namespace backend
