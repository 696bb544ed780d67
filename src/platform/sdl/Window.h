// The desktop window in the shape of a phone held in landscape: resizable, the
// canvas letterboxed inside it. Runs headless with SDL_VIDEODRIVER=offscreen.
#pragma once

#include <memory>
#include <string>

#include "platform/sdl/Letterbox.h"

struct SDL_Window;
struct SDL_Renderer;

namespace sdl {

class Window {
 public:
  // Starts SDL video and opens the window; nullptr (and a log line) on failure.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  Letterbox PixelBox() const;  // for drawing, in renderer pixels
  Letterbox PointBox() const;  // for input, in window points
  void Present();
  // Resizes the window; its renderer follows from the next frame.
  bool Resize(int width, int height);
  // Writes what the renderer holds now as a PNG; false (and a log line) on failure.
  bool SaveScreenshot(const std::string& path) const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace sdl
