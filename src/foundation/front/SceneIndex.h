// The scenes of the application by build index (the match scene, 2, is the match library's).
#pragma once

inline constexpr int kStartSceneIndex = 0;     // loading, privacy policy, login
inline constexpr int kMainMenuSceneIndex = 1;  // main menu and its panels
inline constexpr int kMapSceneIndex = 3;       // the map of markers
