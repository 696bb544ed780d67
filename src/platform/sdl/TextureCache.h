// Pictures by asset name (or downloaded pictures by their sprite name), loaded on first
// use and kept for the run.
#pragma once

#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

struct Picture {
  SDL_Texture* texture = nullptr;  // nullptr when the file is missing or unreadable
  int width = 0, height = 0;
};

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The picture of `name` below the assets folder; a failure is logged once.
  const Picture& Get(const std::string& name);

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Picture> pictures_;
};

}  // namespace sdl
