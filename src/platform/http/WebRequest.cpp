/*
 * Builds request descriptions and encodes form fields; nothing is sent here. A factory sets the
 * URL and method, then the chained calls append headers, fields or sections to the same object in
 * call order. EncodeForm later turns the collected fields into the text of a form body.
 */
#include "platform/http/WebRequest.h"

namespace http {

MultipartSection MultipartSection::Data(std::string name, std::string value) {
  MultipartSection s;
  s.name = std::move(name);
  s.value = std::move(value);
  return s;
}

MultipartSection MultipartSection::File(std::string name, std::string bytes, std::string fileName,
                                        std::string contentType) {
  MultipartSection s;
  s.name = std::move(name);
  s.value = std::move(bytes);
  s.isFile = true;
  s.fileName = std::move(fileName);
  s.contentType = std::move(contentType);
  return s;
}

WebRequest WebRequest::Get(std::string url) {
  WebRequest r;
  r.url = std::move(url);
  return r;
}

WebRequest WebRequest::PostForm(std::string url) {
  WebRequest r = Get(std::move(url));
  r.method = Method::PostForm;
  return r;
}

WebRequest WebRequest::PostMultipart(std::string url) {
  WebRequest r = Get(std::move(url));
  r.method = Method::PostMultipart;
  return r;
}

WebRequest& WebRequest::Header(std::string name, std::string value) {
  headers.emplace_back(std::move(name), std::move(value));
  return *this;
}

WebRequest& WebRequest::Field(std::string name, std::string value) {
  form.emplace_back(std::move(name), std::move(value));
  return *this;
}

WebRequest& WebRequest::Section(MultipartSection section) {
  sections.push_back(std::move(section));
  return *this;
}

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes: the bytes C3 A9
// give "%C3%A9". The loop variable must be unsigned, or bytes from 0x80 up could be negative and
// index outside kHex.
void AppendEncoded(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xf]);
    }
  }
}

}  // namespace

std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // The first field leaves at least "=" in the output, so this test adds a separator before each
    // later field even when names and values are empty.
    if (!out.empty()) out.push_back('&');
    AppendEncoded(out, name);
    out.push_back('=');
    AppendEncoded(out, value);
  }
  return out;
}

}  // namespace http
