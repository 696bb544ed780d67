// Pictures players upload, kept as files under one directory with names the
// server draws (never the client's), and served back by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/PictureHeader.h"

namespace backend {

struct StoredPicture {
  std::string path;
  std::string contentType;
};

class PictureStore {
 public:
  // Creates `directory` when missing; `publicUrl` has no trailing slash.
  PictureStore(std::string directory, std::string publicUrl);

  // Writes the picture durably under a name ending as its type does; the new
  // file name, or nullopt on a disk error.
  std::optional<std::string> Save(std::string_view bytes, PictureType type);
  void Remove(const std::string& fileName);

  // Where a stored picture is, and its type; nullopt for names the server
  // could not have given, or missing files.
  std::optional<StoredPicture> Find(std::string_view fileName) const;

  std::string Url(const std::string& fileName) const;

 private:
  std::string directory_;
  std::string publicUrl_;
};

}  // namespace backend
