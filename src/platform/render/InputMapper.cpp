#include "platform/render/InputMapper.h"

#include <SDL.h>

#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Screen.h"
#include "platform/host/Host.h"
#include "platform/ui/EventSystem.h"

namespace eng {

namespace {
constexpr float kAxisPerPixel = 0.1f;
}

void InputMapper::setGeometry(float px, float py, int drawableWidth, int drawableHeight, int pictureX,
                              int pictureBottom) {
  sx_ = px;
  sy_ = py;
  drawW_ = drawableWidth;
  drawH_ = drawableHeight;
  pictureX_ = pictureX;
  pictureBottom_ = pictureBottom;
}

void InputMapper::releaseFingers() {
  EventSystem* es = EventSystem::current();
  for (auto& [_, f] : fingers_)
    if (es) es->queueUp(f.pointer, Vec2(f.x, f.y));
  fingers_.clear();
}

const char* InputMapper::keyName(int k) {
  switch (k) {
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_w: return "W";
    case SDLK_a: return "A";
    case SDLK_s: return "S";
    case SDLK_d: return "D";
    case SDLK_SPACE: return "Space";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_AC_BACK: return "Escape";
    case SDLK_HOME: return "Home";
    default: return nullptr;
  }
}

int InputMapper::fingerPointer(int64_t id) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) return it->second.pointer;
  // The lowest pointer number no held finger has.
  int next = 1;
  for (bool taken = true; taken;) {
    taken = false;
    for (auto& [_, f] : fingers_)
      if (f.pointer == next) {
        taken = true;
        ++next;
        break;
      }
  }
  fingers_[id].pointer = next;
  return next;
}

bool InputMapper::handle(const SDL_Event& e) {
  EventSystem* es = EventSystem::current();
  // Window units to the game's screen: y up from the picture's bottom edge.
  auto mousePos = [&](int x, int y) {
    return Vec2(float(x) * sx_ - float(pictureX_), float(drawH_ - pictureBottom_) - float(y) * sy_);
  };
  switch (e.type) {
    case SDL_QUIT:
      Application::quit();
      return false;
    case SDL_KEYDOWN:
      if (!e.key.repeat)
        if (const char* k = keyName(e.key.keysym.sym)) Input::pressKey(k);
      break;
    case SDL_KEYUP:
      if (const char* k = keyName(e.key.keysym.sym)) Input::releaseKey(k);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      {
        const Vec2 p = mousePos(e.button.x, e.button.y);
        if (Host::pointerDown(p.x, p.y)) break;  // the host's own buttons (the simulated ads) come first
        mouseDown_ = true;
        if (es) es->queueDown(0, p);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      if (es) es->queueUp(0, mousePos(e.button.x, e.button.y));
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      if (es) {
        Vec2 at;
        if (es->mousePosition(at)) es->scroll(at, Vec2(float(e.wheel.x), float(e.wheel.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Input::addAxis("Mouse X", float(e.motion.xrel) * sx_ * kAxisPerPixel);
      if (es) es->setMousePosition(mousePos(e.motion.x, e.motion.y));
      if (mouseDown_ && es) es->queueMove(0, mousePos(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, already handled as the mouse
      const int64_t fid = e.tfinger.fingerId;
      // Fractions of the window to drawable pixels, then to the picture.
      const Vec2 p(e.tfinger.x * float(drawW_) - float(pictureX_),
                   float(drawH_ - pictureBottom_) - e.tfinger.y * float(drawH_));
      const bool inside = e.tfinger.x >= 0.f && e.tfinger.x <= 1.f && e.tfinger.y >= 0.f && e.tfinger.y <= 1.f;
      auto held = fingers_.find(fid);
      if (e.type == SDL_FINGERDOWN) {
        if (held != fingers_.end()) {  // a down for a finger never seen up: let the old press go first
          if (es) es->queueUp(held->second.pointer, Vec2(held->second.x, held->second.y));
          fingers_.erase(held);
        }
        if (!inside || Host::pointerDown(p.x, p.y)) break;
        const int id = fingerPointer(fid);
        fingers_[fid].x = p.x;
        fingers_[fid].y = p.y;
        if (es) es->queueDown(id, p);
      } else if (held == fingers_.end()) {
        break;  // a finger that went to the ad buttons, or was already let go
      } else if (e.type == SDL_FINGERMOTION && inside) {
        Input::addAxis("Mouse X", e.tfinger.dx * float(drawW_) * kAxisPerPixel);
        held->second.x = p.x;
        held->second.y = p.y;
        if (es) es->queueMove(held->second.pointer, p);
      } else {
        // Lifted, cancelled (SDL reports a cancelled touch as lifted), or gone
        // out of the window: what it held is let go where it was last inside.
        const Vec2 at = inside ? p : Vec2(held->second.x, held->second.y);
        if (es) es->queueUp(held->second.pointer, at);
        fingers_.erase(held);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (!Application::hasFocus()) Application::setFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          releaseFingers();
          if (Application::hasFocus()) Application::setFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!minimised_) {
            minimised_ = true;
            Application::setPaused(true);
          }
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          if (minimised_) {
            minimised_ = false;
            Application::setPaused(false);
          }
          break;
        case SDL_WINDOWEVENT_CLOSE:
          Application::quit();
          return false;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      releaseFingers();
      break;
    default: break;
  }
  return true;
}

}  // namespace eng
