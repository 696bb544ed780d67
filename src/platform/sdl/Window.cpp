/*
 * Owns the SDL session, its window and its renderer, from Open to the destructor. Open builds the
 * object step by step and returns early on failure, leaving the destructor to release whatever
 * exists so far. Sizes are read from SDL on demand, so the boxes follow a resize without stored
 * state.
 */
#include "platform/sdl/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/Log.h"

namespace sdl {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    engine::Log::Write(std::string("window: SDL did not start: ") + SDL_GetError());
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);
  // SDL reads this hint when a texture is created, so it has to be set before the first one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  std::unique_ptr<Window> w(new Window);
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    engine::Log::Write(std::string("window: cannot open: ") + SDL_GetError());
    return nullptr;
  }
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
  // Falls back to software drawing where no accelerated renderer is available.
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    engine::Log::Write(std::string("window: no renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(w->renderer_, &info) == 0)
    engine::Log::Write(std::string("window: ") + SDL_GetCurrentVideoDriver() + " video, " +
                       info.name + " renderer");
  SDL_StartTextInput();
  return w;
}

// The renderer goes before its window and SDL last. Destroying the renderer also frees its
// textures, so caches that destroy their own must go first.
Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  IMG_Quit();
  SDL_Quit();
}

// On a high-DPI screen this can be 2560 by 1440 while PointBox sees 1280 by 720.
Letterbox Window::PixelBox() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return Letterbox(w, h);
}

Letterbox Window::PointBox() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Letterbox(w, h);
}

bool Window::Resize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // The system may refuse or limit the size, so the result compares what was really set.
  return w == width && h == height;
}

void Window::Present() {
  SDL_RenderPresent(renderer_);
}

// Call it after drawing and before Present, since SDL does not promise the back buffer's contents
// afterwards.
bool Window::SaveScreenshot(const std::string& path) const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  bool ok = surface &&
            SDL_RenderReadPixels(renderer_, nullptr, surface->format->format, surface->pixels,
                                 surface->pitch) == 0 &&
            IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) engine::Log::Write("screenshot " + path + " failed: " + SDL_GetError());
  if (surface) SDL_FreeSurface(surface);
  return ok;
}

}  // namespace sdl
