// Scene 3, the map: a region map picture with the backend's markers on it (a
// marker's x is its longitude and y its latitude, east and north positive) and
// a way back to the main menu. Roots: "MapView" (the picture, markers under
// "Markers") and "MapMenu" (the title and the Back button).
#pragma once

#include <vector>

#include "backend/MapMarker.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Runtime.h"

namespace ui {
class Image;
}

// The map's extent in degrees and where a place falls on the picture.
struct MapProjection {
  float west = 28, east = 64, south = 10, north = 32;
  engine::Vec2 size{1400, 920};  // the picture in canvas units, centred on the origin

  bool Contains(const MapMarker& marker) const;
  engine::Vec2 Place(const MapMarker& marker) const;
};

class MapView : public engine::Component {
 public:
  MapProjection projection;
  engine::GameObject* Markers = nullptr;  // the markers' parent

  // Replaces the markers shown; those outside the map are left out.
  void ShowMarkers(const std::vector<MapMarker>& markers);

 protected:
  // Asks the backend for the account's markers (a guest has none).
  void Start() override;
};

void BuildMapScene(engine::Runtime& runtime);
