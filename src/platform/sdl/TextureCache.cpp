/*
 * Loads pictures by name into SDL textures and keeps the outcome, good or bad, in a map that the
 * destructor empties of textures. Bytes held by DownloadedPictures win over an asset file of the
 * same name.
 */
#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/http/DownloadedPictures.h"

namespace sdl {

TextureCache::~TextureCache() {
  for (auto& [name, picture] : pictures_)
    if (picture.texture) SDL_DestroyTexture(picture.texture);
}

const Picture& TextureCache::Get(const std::string& name) {
  if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
  Picture picture;
  // Downloaded and picked pictures are decoded from the bytes kept for them.
  const auto bytes = http::DownloadedPictures::Bytes({name});
  // The final 1 makes SDL_image close the stream; the bytes are not copied by it and must live
  // until decoding ends.
  SDL_Surface* surface =
      bytes ? IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1)
            : IMG_Load(engine::AssetPath(name).c_str());
  if (surface) {
    picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    picture.width = surface->w;
    picture.height = surface->h;
    SDL_FreeSurface(surface);
    if (picture.texture) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
  }
  if (!picture.texture)
    engine::Log::Write("picture " + name + " could not be loaded: " + IMG_GetError());
  // Failures are stored as well, so a missing picture is neither reloaded nor logged again on the
  // next request.
  return pictures_.emplace(name, picture).first->second;
}

}  // namespace sdl
