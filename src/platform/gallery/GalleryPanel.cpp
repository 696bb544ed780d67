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

namespace gallery {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Under the quick error box (100), over every screen.
constexpr int kOrder = 90;
constexpr const char* kPanelPicture = "ui/table/panel.png";
constexpr const char* kButtonPicture = "ui/table/button.png";
constexpr Vec2 kPanelSize{1300, 900};
constexpr Vec3 kTitleAt{0, 370, 0};
constexpr Vec2 kTitleSize{1100, 80};
constexpr Vec3 kListAt{0, 50, 0};
constexpr Vec2 kListSize{1160, 520};
constexpr float kRowHeight = 70;
constexpr float kFontSize = 34;
constexpr Vec3 kPathAt{-140, -280, 0};
constexpr Vec2 kPathSize{880, 80};
constexpr Vec3 kOpenAt{450, -280, 0};
constexpr Vec3 kCancelAt{0, -380, 0};
constexpr Vec2 kButtonSize{300, 80};
constexpr engine::Color kFieldColour{0, 0, 0, 0.45f};
// The gallery picture's sprite is named after its file, so the renderer can find its bytes.
constexpr const char* kSpritePrefix = "gallery:";

bool IsPictureName(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

GameObject& At(engine::Runtime& rt, const std::string& name, GameObject* parent, Vec3 at) {
  GameObject& o = rt.CreateObject(name, parent);
  o.transform().LocalPosition(at);
  return o;
}

ui::Text& Label(engine::Runtime& rt, const std::string& name, GameObject* parent, Vec3 at,
                Vec2 size, ui::Text::Align align = ui::Text::Align::Center) {
  auto& text = At(rt, name, parent, at).AddComponent<ui::Text>();
  text.size = size;
  text.fontSize = kFontSize;
  text.order = kOrder + 1;
  text.align = align;
  return text;
}

ui::Button& MakeButton(engine::Runtime& rt, const std::string& name, GameObject* parent, Vec3 at,
                       Vec2 size, ui::Text** label = nullptr) {
  GameObject& o = At(rt, name, parent, at);
  auto& picture = o.AddComponent<ui::Image>();
  picture.sprite = {kButtonPicture};
  picture.size = size;
  picture.order = kOrder + 1;
  auto& button = o.AddComponent<ui::Button>();
  button.size = size;
  button.order = kOrder + 1;
  ui::Text& text = Label(rt, name + "_Text", &o, {}, size);
  if (label) *label = &text;
  return button;
}

}  // namespace

std::vector<fs::path> PictureFolders() {
  std::vector<fs::path> folders;
  if (const std::string xdg = Env("XDG_PICTURES_DIR"); !xdg.empty())
    folders.emplace_back(xdg);
  else if (const std::string home = Env("HOME"); !home.empty())
    folders.push_back(fs::path(home) / "Pictures");
  folders.emplace_back(prefs::DataDir());
  return folders;
}

std::vector<fs::path> ListPictureFiles(const std::vector<fs::path>& folders) {
  std::vector<fs::path> files;
  for (const fs::path& folder : folders) {
    std::error_code ec;
    std::vector<fs::path> here;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec) && IsPictureName(it->path())) here.push_back(it->path());
    std::sort(here.begin(), here.end());
    for (fs::path& file : here) {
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
  FillFiles();
  gameObject().SetActive(true);
}

void GalleryPanel::FillFiles() {
  Files->Clear();
  const std::vector<fs::path> files = ListPictureFiles(PictureFolders());
  for (const fs::path& file : files) {
    GameObject& row = Files->AddRow("File");
    ui::Button& button =
        MakeButton(gameObject().runtime(), "FileButton", &row, {}, {kListSize.x, kRowHeight});
    auto* label = button.gameObject().GetComponentInChildren<ui::Text>();
    label->text = file.filename().string();
    label->align = ui::Text::Align::Left;
    button.OnClick.Subscribe([this, path = file.string()] { Choose(path); });
  }
  EmptyText->gameObject().SetActive(files.empty());
}

void GalleryPanel::Choose(const std::string& path) {
  if (!onPicked_ && !onFailed_) return;  // no pick in progress
  gameObject().SetActive(false);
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
  PickedPicture picture{encoded.png, encoded.width, encoded.height,
                        http::DownloadedPictures::Put(kSpritePrefix + path, encoded.png)};
  if (picked) picked(std::move(picture));
}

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
  auto& shade = At(rt, "Shade", &root, {}).AddComponent<ui::Image>();
  shade.size = {ui::kCanvasWidth, ui::kCanvasHeight};
  shade.color = {0, 0, 0, 0.5f};
  shade.order = kOrder;
  auto& background = At(rt, "Background", &root, {}).AddComponent<ui::Image>();
  background.sprite = {kPanelPicture};
  background.size = kPanelSize;
  background.order = kOrder;
  panel.Title = &Label(rt, "Title", &root, kTitleAt, kTitleSize);
  panel.Title->bold = true;
  panel.Files = &ui::ScrollList::Create(rt, "Files", kListSize, &root);
  panel.Files->gameObject().transform().LocalPosition(kListAt);
  panel.Files->rowHeight = kRowHeight;
  panel.Files->order = kOrder + 1;
  panel.EmptyText = &Label(rt, "EmptyText", &root, kListAt, kTitleSize);

  auto& field = ui::InputField::Create(rt, "PathInputField", &root);
  field.gameObject().transform().LocalPosition(kPathAt);
  field.size = kPathSize;
  field.order = kOrder + 1;
  for (ui::Text* text : {field.textComponent, field.placeholder}) {
    text->size = kPathSize;
    text->fontSize = kFontSize;
    text->order = kOrder + 2;
  }
  auto& fieldBack = field.gameObject().AddComponent<ui::Image>();
  fieldBack.size = kPathSize;
  fieldBack.color = kFieldColour;
  fieldBack.order = kOrder + 1;
  field.OnEndEdit.Subscribe([&panel](const std::string& path) {
    if (!path.empty() && panel.IsOpen()) panel.Choose(path);
  });
  panel.PathInputField = &field;
  MakeButton(rt, "OpenButton", &root, kOpenAt, kButtonSize, &panel.OpenLabel)
      .OnClick.Subscribe([&panel] { panel.Choose(panel.PathInputField->text()); });
  MakeButton(rt, "CancelButton", &root, kCancelAt, kButtonSize, &panel.CancelLabel)
      .OnClick.Subscribe([&panel] { panel.Cancel(); });
  root.SetActive(false);
  return panel;
}

}  // namespace gallery
