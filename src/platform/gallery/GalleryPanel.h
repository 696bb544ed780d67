// The desktop's gallery: a panel over everything that lists the PNG and JPEG files of
// the person's pictures folder and of the data directory, with a typed path as a
// fallback. A chosen file is turned into PNG bytes (PictureFile); a file that cannot
// be used fails the pick with the reason.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Runtime.h"
#include "platform/gallery/GalleryPicker.h"

namespace ui {
class InputField;
class ScrollList;
class Text;
}  // namespace ui

namespace gallery {

inline constexpr int kMaxListedFiles = 200;

// The folders listed: $XDG_PICTURES_DIR, else ~/Pictures; then the data directory.
std::vector<std::filesystem::path> PictureFolders();
// The PNG and JPEG files directly in `folders`, by folder then name, at most kMaxListedFiles.
std::vector<std::filesystem::path> ListPictureFiles(
    const std::vector<std::filesystem::path>& folders);

class GalleryPanel : public engine::Component, public GalleryPicker {
 public:
  static constexpr const char* kObjectName = "GalleryPicker";

  ui::Text* Title = nullptr;
  ui::Text* EmptyText = nullptr;
  ui::ScrollList* Files = nullptr;
  ui::InputField* PathInputField = nullptr;
  ui::Text* OpenLabel = nullptr;
  ui::Text* CancelLabel = nullptr;

  void PickImage(int maxSize, const PickerTexts& texts, OnPicked onPicked,
                 OnFailed onFailed) override;
  bool IsOpen() const { return gameObject().ActiveSelf(); }
  // Uses the file at `path`: ends the pick with the picture or with the reason.
  void Choose(const std::string& path);
  void Cancel();

  // The hidden root "GalleryPicker" with its widgets, kept across scene loads.
  static GalleryPanel& Create(engine::Runtime& runtime);

 private:
  void FillFiles();
  int maxSize_ = 0;
  OnPicked onPicked_;
  OnFailed onFailed_;
};

}  // namespace gallery
