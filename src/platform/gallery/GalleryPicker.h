// The platform's "pick a picture from the gallery and turn it into PNG bytes". A pick
// ends in exactly one callback on the main thread, or in none when the person cancels.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Handles.h"

namespace engine {
class Runtime;
}

namespace gallery {

struct PickedPicture {
  std::string png;  // the picture encoded as PNG
  int width = 0, height = 0;
  engine::Sprite sprite;  // shows the picture (its bytes are kept for the renderer)
};

// Texts of a picker that draws its own panel, in the interface language.
struct PickerTexts {
  std::string title = "Choose a picture";
  std::string pathPlaceholder = "Or type the path of a picture";
  std::string open = "Open";
  std::string cancel = "Cancel";
  std::string empty = "No pictures found";
};

class GalleryPicker {
 public:
  using OnPicked = std::function<void(PickedPicture)>;
  using OnFailed = std::function<void(const std::string& error)>;

  virtual ~GalleryPicker() = default;
  // The picture is scaled down to fit `maxSize` pixels on its longer side.
  virtual void PickImage(int maxSize, const PickerTexts& texts, OnPicked onPicked,
                         OnFailed onFailed) = 0;

  // The installed picker, else the desktop panel drawn in `runtime`.
  static GalleryPicker& Get(engine::Runtime& runtime);
  // Null goes back to the desktop panel.
  static void Install(GalleryPicker* picker);
};

}  // namespace gallery
