// One HTTP request to send: method, absolute URL, headers and a form or multipart body.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace http {

// A multipart section: a data section (name, text value) or a file section
// (name, bytes, file name, content type).
struct MultipartSection {
  std::string name;
  std::string value;  // text, or the file's bytes
  bool isFile = false;
  std::string fileName;
  std::string contentType;

  static MultipartSection Data(std::string name, std::string value);
  static MultipartSection File(std::string name, std::string bytes, std::string fileName,
                               std::string contentType);
};

struct WebRequest {
  enum class Method { Get, PostForm, PostMultipart };

  Method method = Method::Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;  // sent unchanged, in order
  std::vector<std::pair<std::string, std::string>> form;     // urlencoded in this order
  std::vector<MultipartSection> sections;

  static WebRequest Get(std::string url);
  static WebRequest PostForm(std::string url);  // an empty form until fields are added
  static WebRequest PostMultipart(std::string url);

  WebRequest& Header(std::string name, std::string value);
  WebRequest& Field(std::string name, std::string value);
  WebRequest& Section(MultipartSection section);
};

// "a=1&b=x%20y": names and values percent-encoded, in the given order.
std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace http
