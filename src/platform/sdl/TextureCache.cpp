#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace sdl {

TextureCache::~TextureCache() {
  for (auto& [name, picture] : pictures_)
    if (picture.texture) SDL_DestroyTexture(picture.texture);
}

const Picture& TextureCache::Get(const std::string& name) {
  if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
  Picture picture;
  if (SDL_Surface* surface = IMG_Load(engine::AssetPath(name).c_str())) {
    picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    picture.width = surface->w;
    picture.height = surface->h;
    SDL_FreeSurface(surface);
    if (picture.texture) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
  }
  if (!picture.texture)
    engine::Log::Write("picture " + name + " could not be loaded: " + IMG_GetError());
  return pictures_.emplace(name, picture).first->second;
}

}  // namespace sdl
