/*
 * Sorts each SDL event by type and passes it on as key presses, axis movement, UI pointer events
 * or application state. Pointer positions are first converted to screen pixels with y up, using
 * the values of setGeometry(), which must therefore follow the window's size. A press is offered
 * to the host before the UI sees it. The mapper itself remembers only whether the mouse is held,
 * which finger has which pointer number, and whether the window is minimised.
 */
#include "platform/host/HostSetup.h"
#include "platform/render/InputMapper.h"

#include <SDL.h>

#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Screen.h"
#include "platform/ui/EventSystem.h"

namespace eng {

namespace {
constexpr float kAxisPerPixel = 0.1f;
}

void InputMapper::setGeometry(float px, float py, int screenHeight) {
  sx_ = px;
  sy_ = py;
  height_ = screenHeight;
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

// Gives a new finger the lowest free number from 1 up, since 0 is the mouse. With fingers 1 and 2
// down, lifting the first makes the next touch 1 again.
int InputMapper::fingerPointer(int64_t id) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) return it->second;
  int next = 1;
  for (bool taken = true; taken; ++next) {
    taken = false;
    for (auto& [_, p] : fingers_)
      if (p == next) taken = true;
    if (!taken) break;
  }
  fingers_[id] = next;
  return next;
}

bool InputMapper::handle(const SDL_Event& e) {
  EventSystem* es = EventSystem::current();
  // SDL counts y down from the top in window units: with sy_ = 2 and height_ = 1440, y = 100
  // becomes 1440 - 200 = 1240.
  auto mousePos = [&](int x, int y) { return Vec2(float(x) * sx_, float(height_) - float(y) * sy_); };
  switch (e.type) {
    case SDL_QUIT:
      Application::quit();
      return false;
    case SDL_KEYDOWN:
      // A held key makes SDL repeat the event; only the first one counts as a press.
      if (!e.key.repeat)
        if (const char* k = keyName(e.key.keysym.sym)) Input::pressKey(k);
      break;
    case SDL_KEYUP:
      if (const char* k = keyName(e.key.keysym.sym)) Input::releaseKey(k);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches; taking them would count each touch twice, as
      // the mouse and as a finger.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      {
        const Vec2 p = mousePos(e.button.x, e.button.y);
        if (hostPointerDown(p.x, p.y)) break;  // the simulated SDK's ad buttons come first
        // Set only when the host did not take the press, so the release of a press it took is
        // dropped below as well.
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
      if (es) {
        Vec2 at;
        // The scroll goes to the position last given by mouse motion; without a known position it
        // is dropped.
        if (es->mousePosition(at)) es->scroll(at, Vec2(float(e.wheel.x), float(e.wheel.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Movement is scaled to pixels first: 30 units at sx_ = 2 are 60 pixels and add 6 to the
      // axis.
      Input::addAxis("Mouse X", float(e.motion.xrel) * sx_ * kAxisPerPixel);
      if (es) es->setMousePosition(mousePos(e.motion.x, e.motion.y));
      if (mouseDown_ && es) es->queueMove(0, mousePos(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch coordinates are fractions of the window, so sx_ and sy_ play no part: y = 0.25 at
      // height 720 gives 540 from the bottom.
      const Vec2 p(e.tfinger.x * float(Screen::width()), float(height_) - e.tfinger.y * float(height_));
      const int id = fingerPointer(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        if (hostPointerDown(p.x, p.y)) {
          // The host took this touch, so its pointer number is given back at once.
          fingers_.erase(e.tfinger.fingerId);
          break;
        }
        if (es) es->queueDown(id, p);
      } else if (e.type == SDL_FINGERMOTION) {
        Input::addAxis("Mouse X", e.tfinger.dx * float(Screen::width()) * kAxisPerPixel);
        if (es) es->queueMove(id, p);
      } else {
        if (es) es->queueUp(id, p);
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (!Application::hasFocus()) Application::setFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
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
          // These events also come without a minimise before them, such as when the window first
          // shows; the flag keeps them from lifting a pause that minimising did not cause.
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
    default: break;
  }
  return true;
}

}  // namespace eng
