/*
 * Turns SDL window events into pointer gestures and editing callbacks. Handle converts mouse
 * positions to canvas units for Press, Move and Release, which share the state of a single press,
 * while Key sorts key presses into escape, paste and edit keys. A callback that is not set drops
 * its event.
 */
#include "platform/sdl/Input.h"

#include <SDL.h>

#include <cmath>
#include <optional>

#include "platform/ui/Pointer.h"

namespace sdl {
namespace {
constexpr float kDragThreshold = 12;  // canvas units a press may wander and still be a tap
}  // namespace

void Input::Handle(const SDL_Event& e, const Letterbox& box) {
  switch (e.type) {
    case SDL_QUIT:
      runtime_.Quit();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) Press(box.ToCanvas(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (pressed_) Move(box.ToCanvas(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) Release(box.ToCanvas(e.button.x, e.button.y));
      break;
    case SDL_TEXTINPUT:
      if (onText) onText(e.text.text);
      break;
    case SDL_KEYDOWN:
      Key(e.key.keysym.sym, e.key.keysym.mod);
      break;
    case SDL_WINDOWEVENT:
      // A press that leaves with the focus must not stay half-done.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pressed_) {
        // The drag ends where it began, as a lost focus brings no release point; a press that had
        // not become a drag is dropped without a tap.
        if (dragging_) ui::Pointer::EndDrag(pressAt_);
        pressed_ = dragging_ = false;
      }
      break;
    default:
      break;
  }
}

void Input::Key(int sym, int mod) {
  if (sym == SDLK_ESCAPE) {
    if (onEscape) onEscape();
    return;
  }
  if (sym == SDLK_v && (mod & KMOD_CTRL)) {
    if (!onText || !SDL_HasClipboardText()) return;
    char* pasted = SDL_GetClipboardText();
    if (pasted) onText(pasted);
    // SDL hands over a copy of the clipboard text that the caller must free.
    SDL_free(pasted);
    return;
  }
  std::optional<ui::EditKey> edit;
  switch (sym) {
    case SDLK_BACKSPACE:
      edit = ui::EditKey::Backspace;
      break;
    case SDLK_DELETE:
      edit = ui::EditKey::Delete;
      break;
    case SDLK_LEFT:
      edit = ui::EditKey::Left;
      break;
    case SDLK_RIGHT:
      edit = ui::EditKey::Right;
      break;
    case SDLK_HOME:
      edit = ui::EditKey::Home;
      break;
    case SDLK_END:
      edit = ui::EditKey::End;
      break;
    case SDLK_TAB:
      edit = (mod & KMOD_SHIFT) ? ui::EditKey::Previous : ui::EditKey::Next;
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      edit = ui::EditKey::Submit;
      break;
    default:
      break;
  }
  if (edit && onEdit) onEdit(*edit);
}

void Input::Press(engine::Vec2 p) {
  pressed_ = true;
  dragging_ = false;
  pressAt_ = p;
}

void Input::Move(engine::Vec2 p) {
  if (!pressed_) return;
  if (!dragging_) {
    // Straight-line distance from the press: 6 across and 8 up is 10 and still a tap, 9 and 12 is
    // 15 and starts a drag. Once started, coming back near the press does not undo it.
    if (std::hypot(p.x - pressAt_.x, p.y - pressAt_.y) < kDragThreshold) return;
    dragging_ = true;
    ui::Pointer::BeginDrag(runtime_, pressAt_);
  }
  ui::Pointer::Drag(p);
}

void Input::Release(engine::Vec2 p) {
  if (!pressed_) return;
  // Counts the last stretch of movement too, so a release far from the press ends as a drag even
  // when no motion event came before it.
  Move(p);
  if (dragging_)
    ui::Pointer::EndDrag(p);
  else
    ui::Pointer::Tap(runtime_, pressAt_);
  pressed_ = dragging_ = false;
}

}  // namespace sdl
