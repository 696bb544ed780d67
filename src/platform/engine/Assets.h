// Where the data files are: $MAJLIS_ASSETS when set, else the folder the build was made from.
#pragma once

#include <string>

namespace engine {

std::string AssetsDir();
// AssetsDir() + "/" + relative.
std::string AssetPath(const std::string& relative);

}  // namespace engine
