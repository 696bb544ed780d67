// Pictures players upload, kept as files under one directory with names the
// server draws (never the client's), and served back by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace backend {

struct StoredPicture {
  std::string bytes;
  std::string contentType;
};

class PictureStore {
 public:
  // Creates `directory` when missing; `publicUrl` has no trailing slash.
  PictureStore(std::string directory, std::string publicUrl);

  // "image/png" or "image/jpeg" from the leading bytes; nullopt for anything else.
  static std::optional<std::string> SniffType(std::string_view bytes);

  // Writes the picture durably; the new file name, or nullopt on a disk error.
  std::optional<std::string> Save(std::string_view bytes);
  void Remove(const std::string& fileName);

  // nullopt for names the server could not have given, or missing files.
  std::optional<StoredPicture> Load(std::string_view fileName) const;

  std::string Url(const std::string& fileName) const;

 private:
  std::string directory_;
  std::string publicUrl_;
};

}  // namespace backend
