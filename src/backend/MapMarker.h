// A labelled point of the map view.
#pragma once

#include <string>

struct MapMarker {
  float x = 0;
  float y = 0;
  std::string label;
};
