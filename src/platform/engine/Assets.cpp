/*
 * Builds data file paths, reading the environment on every call; an empty variable counts as
 * unset.
 */
#include "platform/engine/Assets.h"

#include <cstdlib>

namespace engine {

std::string AssetsDir() {
  if (const char* env = std::getenv("MAJLIS_ASSETS"); env && *env) return env;
  return MAJLIS_DEFAULT_ASSETS_DIR;
}

std::string AssetPath(const std::string& relative) { return AssetsDir() + "/" + relative; }

}  // namespace engine
