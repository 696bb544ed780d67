/*
 * Shows a panel of picture files and turns the chosen one into PNG bytes for whoever asked. Create
 * builds the widgets once and leaves them hidden; PickImage stores the two callbacks, lists the
 * files afresh and shows the panel. A tapped row, a finished edit of the path field and the Open
 * button all lead to Choose, which hides the panel, loads the file and reports the picture or the
 * reason it failed. The stored callbacks double as the mark of a pick in progress: Choose and
 * Cancel both empty them.
 */
#include "platform/gallery/GalleryPanel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <variant>

#include "platform/engine/GameObject.h"
#include "platform/gallery/PictureFile.h"
#include "platform/http/DownloadedPictures.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace gallery {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vec2;

// Under the quick error box (100), over every screen.
constexpr int kOrder = 90;
constexpr Vec2 kPanelSize{1300, 900};
constexpr Vec2 kTitleAt{0, 370};
constexpr Vec2 kTitleSize{1100, 80};
constexpr Vec2 kListAt{0, 50};
constexpr Vec2 kListSize{1160, 520};
constexpr float kRowHeight = 70;
constexpr float kFontSize = 34;
constexpr Vec2 kPathAt{-140, -280};
constexpr Vec2 kPathSize{880, 80};
constexpr Vec2 kOpenAt{450, -280};
constexpr Vec2 kCancelAt{0, -380};
constexpr Vec2 kButtonSize{300, 80};
constexpr engine::Color kFieldColour{0, 0, 0, 0.45f};
constexpr engine::Color kRowColour{1, 1, 1, 0.08f};
constexpr engine::Color kBackingColour{0.06f, 0.19f, 0.13f, 1};
// Taken off the whole width and height, so the backing is 1250 x 850 behind a 1300 x 900 panel.
constexpr float kPanelInset = 50;
constexpr float kRowPadding = 30;
// The gallery picture's sprite is named after its file, so the renderer can find its bytes.
constexpr const char* kSpritePrefix = "gallery:";

// Judges by the extension alone, in either case, so "A.JPG" passes; the content is checked only
// when the file is loaded.
bool IsPictureName(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// An unset variable reads as an empty string, so callers treat unset and empty alike.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

ui::Text& Label(engine::Runtime& rt, const std::string& name, GameObject* parent, Vec2 at,
                Vec2 size) {
  return ui::MakeText(rt, name, parent, at, size, kFontSize, kOrder + 1);
}

}  // namespace

std::vector<fs::path> PictureFolders() {
  std::vector<fs::path> folders;
  if (const std::string xdg = Env("XDG_PICTURES_DIR"); !xdg.empty())
    folders.emplace_back(xdg);
  else if (const std::string home = Env("HOME"); !home.empty())
    folders.push_back(fs::path(home) / "Pictures");
  // Added whatever the environment holds, so the result has at least one folder.
  folders.emplace_back(prefs::DataDir());
  return folders;
}

std::vector<fs::path> ListPictureFiles(const std::vector<fs::path>& folders) {
  std::vector<fs::path> files;
  for (const fs::path& folder : folders) {
    std::error_code ec;
    std::vector<fs::path> here;
    // A folder that cannot be opened sets ec and is passed over without failing the listing. The
    // increment overwrites whatever is_regular_file left in ec, so one unreadable entry does not
    // end the folder.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec) && IsPictureName(it->path())) here.push_back(it->path());
    // Directory order is unspecified, so each folder is sorted on its own, which keeps earlier
    // folders ahead of later ones.
    std::sort(here.begin(), here.end());
    for (fs::path& file : here) {
      // The limit covers all folders together: with 150 pictures in the first and 100 in the
      // second, only the first 50 of the second are listed.
      if (static_cast<int>(files.size()) == kMaxListedFiles) return files;
      files.push_back(std::move(file));
    }
  }
  return files;
}

void GalleryPanel::PickImage(int maxSize, const PickerTexts& texts, OnPicked onPicked,
                             OnFailed onFailed) {
  maxSize_ = maxSize;
  onPicked_ = std::move(onPicked);
  onFailed_ = std::move(onFailed);
  Title->text = texts.title;
  EmptyText->text = texts.empty;
  PathInputField->placeholder->text = texts.pathPlaceholder;
  OpenLabel->text = texts.open;
  CancelLabel->text = texts.cancel;
  PathInputField->SetTextWithoutNotify("");
  // Reads the folders at each pick, so files added since the last one show up.
  FillFiles();
  gameObject().SetActive(true);
}

void GalleryPanel::FillFiles() {
  Files->Clear();
  const std::vector<fs::path> files = ListPictureFiles(PictureFolders());
  for (const fs::path& file : files) {
    GameObject& row = Files->AddRow("File");
    engine::Runtime& rt = gameObject().runtime();
    auto& background =
        ui::MakeImage(rt, "FileButton", &row, {}, {kListSize.x, kRowHeight}, "", kOrder + 1);
    background.color = kRowColour;
    background.raycastTarget = true;
    auto& button = background.gameObject().AddComponent<ui::Button>();
    button.size = background.size;
    button.order = kOrder + 1;
    // The path is captured by value because `files` is gone by the time the row is tapped.
    button.OnClick.Subscribe([this, path = file.string()] { Choose(path); });
    ui::Text& name = Label(rt, "Label", &background.gameObject(), {},
                           {kListSize.x - 2 * kRowPadding, kRowHeight});
    // Only the name is shown, so files of the same name from two folders look alike here, though
    // each row opens its own.
    name.text = file.filename().string();
    name.align = ui::Text::Align::Left;
  }
  EmptyText->gameObject().SetActive(files.empty());
}

void GalleryPanel::Choose(const std::string& path) {
  // Several widgets can report the same choice, such as the end of an edit followed by the Open
  // button; the second finds the callbacks emptied and stops here.
  if (!onPicked_ && !onFailed_) return;  // no pick in progress
  gameObject().SetActive(false);
  // The callbacks are taken out and the members emptied before either one runs, so a callback may
  // start another pick on this panel without its new callbacks being wiped. The panel is hidden
  // first for the same reason: hiding it afterwards would close the new pick. The explicit reset
  // is needed because a moved-from std::function need not be empty.
  OnPicked picked = std::move(onPicked_);
  OnFailed failed = std::move(onFailed_);
  onPicked_ = {};
  onFailed_ = {};
  auto result = LoadPictureAsPng(path, maxSize_);
  if (auto* error = std::get_if<std::string>(&result)) {
    if (failed) failed(*error);
    return;
  }
  auto& encoded = std::get<EncodedPicture>(result);
  // The bytes are needed twice, once in the result and once for the renderer under the prefixed
  // path, hence the copy.
  PickedPicture picture{encoded.png, encoded.width, encoded.height,
                        http::DownloadedPictures::Put(kSpritePrefix + path, encoded.png)};
  if (picked) picked(std::move(picture));
}

// Neither callback runs. They are emptied before hiding, so an edit that ends as the panel goes
// away cannot choose a file.
void GalleryPanel::Cancel() {
  onPicked_ = {};
  onFailed_ = {};
  gameObject().SetActive(false);
}

GalleryPanel& GalleryPanel::Create(engine::Runtime& rt) {
  GameObject& root = rt.CreateObject(kObjectName);
  rt.DontDestroyOnLoad(root);
  auto& panel = root.AddComponent<GalleryPanel>();
  // The shade takes every tap aimed at the screens behind.
  auto& shade =
      ui::MakeImage(rt, "Shade", &root, {}, {ui::kCanvasWidth, ui::kCanvasHeight}, "", kOrder);
  shade.color = {0, 0, 0, 0.5f};
  shade.raycastTarget = true;
  // Under the panel's see-through picture, so the screen behind does not show through.
  ui::MakeImage(rt, "Backing", &root, {}, {kPanelSize.x - kPanelInset, kPanelSize.y - kPanelInset},
                "", kOrder)
      .color = kBackingColour;
  ui::MakeImage(rt, "Background", &root, {}, kPanelSize, ui::kPanelSprite, kOrder);
  panel.Title = &Label(rt, "Title", &root, kTitleAt, kTitleSize);
  panel.Title->bold = true;
  panel.Files = &ui::ScrollList::Create(rt, "Files", kListSize, &root);
  panel.Files->gameObject().transform().LocalPosition({kListAt.x, kListAt.y, 0});
  panel.Files->rowHeight = kRowHeight;
  panel.Files->order = kOrder + 1;
  panel.EmptyText = &Label(rt, "EmptyText", &root, kListAt, kTitleSize);

  auto& field = ui::InputField::Create(rt, "PathInputField", &root);
  field.gameObject().transform().LocalPosition({kPathAt.x, kPathAt.y, 0});
  field.size = kPathSize;
  field.order = kOrder + 1;
  // One order above the field's own background, so the typed text and the placeholder are not
  // covered by it.
  for (ui::Text* text : {field.textComponent, field.placeholder}) {
    text->size = kPathSize;
    text->fontSize = kFontSize;
    text->order = kOrder + 2;
  }
  auto& fieldBack = field.gameObject().AddComponent<ui::Image>();
  fieldBack.size = kPathSize;
  fieldBack.color = kFieldColour;
  fieldBack.order = kOrder + 1;
  // Leaving the field empty is not a choice, and neither is an edit that ends once the panel is
  // hidden.
  field.OnEndEdit.Subscribe([&panel](const std::string& path) {
    if (!path.empty() && panel.IsOpen()) panel.Choose(path);
  });
  panel.PathInputField = &field;
  // Both buttons start with empty labels that PickImage fills in. Unlike the end of an edit, Open
  // passes on an empty path too, which ends the pick with a failure.
  panel.OpenLabel =
      ui::ButtonLabel(ui::MakeButton(rt, "OpenButton", &root, kOpenAt, kButtonSize, kOrder + 1, "",
                                     [&panel] { panel.Choose(panel.PathInputField->text()); }));
  panel.CancelLabel =
      ui::ButtonLabel(ui::MakeButton(rt, "CancelButton", &root, kCancelAt, kButtonSize, kOrder + 1,
                                     "", [&panel] { panel.Cancel(); }));
  // Hidden only after everything is built; PickImage shows it.
  root.SetActive(false);
  return panel;
}

}  // namespace gallery
