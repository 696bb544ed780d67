/*
 * Builds the map screen and pins the backend's markers on its picture. BuildMapScene creates the
 * picture and an empty "Markers" object at the same centre; MapView::Start then requests the
 * markers with the account's token, and the reply goes to ShowMarkers. MapProjection decides which
 * markers fit and turns degrees into canvas offsets from the picture's centre. The picture's size
 * is read from the same projection, so the two stay in step.
 */
#include "foundation/front/MapScene.h"

#include "backend/BackendManager.h"
#include "economy/Bundle.h"
#include "foundation/front/SceneIndex.h"
#include "foundation/helper/WhileAlive.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "foundation/ui/ScreenKit.h"
#include "platform/engine/GameObject.h"

namespace {
constexpr const char* kMapSprite = "ui/front/map.png";
constexpr const char* kMarkerSprite = "ui/front/marker.png";
constexpr const char* kTitleKey = "Map";
constexpr const char* kBackKey = "Back";
constexpr engine::Vec2 kCanvas{1920, 1080};
constexpr engine::Color kBackground{0.04f, 0.1f, 0.16f, 1};
constexpr engine::Vec3 kMap{0, -50, 0};
constexpr engine::Vec3 kTitle{0, 480, 0};
constexpr engine::Vec2 kTitleSize{600, 90};
constexpr engine::Vec3 kBack{-800, 480, 0};
constexpr engine::Vec2 kBackSize{260, 90};
constexpr engine::Vec2 kMarkerSize{40, 56};
constexpr engine::Vec2 kMarkerLabelSize{320, 44};
constexpr float kMarkerLabelFontSize = 28;
// One above the background. Pins, their labels and the title with the Back button follow at +1, +2
// and +3, so the controls stay on top of markers near the edge.
constexpr int kMapOrder = kit::kOrderScreen + 1;
}  // namespace

// Places exactly on the border count as inside.
bool MapProjection::Contains(const MapMarker& m) const {
  return m.x >= west && m.x <= east && m.y >= south && m.y <= north;
}

// Scales linearly on each axis, then shifts by half the size because the origin is the centre.
// With the default extent, longitude 37 gives 9 / 36 * 1400 - 700 = -350, and latitude 26.5 gives
// 16.5 / 22 * 920 - 460 = 230. East must differ from west and north from south, or this divides by
// zero.
engine::Vec2 MapProjection::Place(const MapMarker& m) const {
  return {(m.x - west) / (east - west) * size.x - size.x / 2,
          (m.y - south) / (north - south) * size.y - size.y / 2};
}

void MapView::ShowMarkers(const std::vector<MapMarker>& markers) {
  if (!Markers) return;
  auto& rt = gameObject().runtime();
  // The earlier pins go first, so repeated calls replace the markers; an empty list clears the
  // map.
  for (engine::GameObject* old : Markers->Children()) rt.Destroy(*old);
  for (const MapMarker& marker : markers) {
    if (!projection.Contains(marker)) continue;
    const engine::Vec2 at = projection.Place(marker);
    engine::GameObject& pin = kit::Object(rt, "Marker", Markers, {at.x, at.y, 0});
    // The pin's point is its lower end.
    kit::Picture(rt, "Pin", &pin, {0, kMarkerSize.y / 2, 0}, kMarkerSize, kMarkerSprite,
                 kMapOrder + 1);
    // Centred 56 + 44 / 2 = 78 units above the place, so the label's box begins where the pin's
    // picture ends.
    kit::Label(rt, "Label", &pin, {0, kMarkerSize.y + kMarkerLabelSize.y / 2, 0}, kMarkerLabelSize,
               marker.label, kMapOrder + 2, kMarkerLabelFontSize);
  }
}

void MapView::Start() {
  // Markers belong to an account; a guest has none to ask for.
  auto profile = Bundle::S ? Bundle::S->PlayerProfile() : nullptr;
  // An empty access token is how a guest is told apart here; the map then simply stays without
  // markers.
  if (!BackendManager::S || !profile || profile->access_token.empty()) return;
  // The reply may come after the player has gone back, so the success callback is wrapped in
  // WhileAlive. The error callback needs no wrapper, as it does not use the view.
  BackendManager::S->GetMarkers(
      profile->access_token,
      WhileAlive(*this,
                 [](MapView& view, std::vector<MapMarker> markers) { view.ShowMarkers(markers); }),
      [](const Error& error) {
        if (QuickErrorDialogue::S) QuickErrorDialogue::S->ShowMessage(error.message);
      });
}

void BuildMapScene(engine::Runtime& rt) {
  engine::GameObject& root = rt.CreateObject("MapView");
  kit::Fill(rt, "Background", &root, {}, kCanvas, kBackground, kit::kOrderScreen).raycastTarget =
      true;
  auto& view = root.AddComponent<MapView>();
  kit::Picture(rt, "Map", &root, kMap, view.projection.size, kMapSprite, kMapOrder);
  // Shares the picture's centre, which is the origin of the offsets that Place returns; moving one
  // without the other would shift every marker.
  view.Markers = &kit::Object(rt, "Markers", &root, kMap);

  engine::GameObject& menu = rt.CreateObject("MapMenu");
  kit::KeyedLabel(rt, "Title", &menu, kTitle, kTitleSize, kTitleKey, kMapOrder + 3).bold = true;
  kit::Button(rt, "BackButton", &menu, kBack, kBackSize, kBackKey, kMapOrder + 3,
              [&rt] { rt.LoadScene(kMainMenuSceneIndex); });
}
