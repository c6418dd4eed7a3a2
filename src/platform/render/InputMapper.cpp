/*
 * Translates SDL events one at a time into calls on the engine's input, pointer, gamepad, sensor
 * and application state. Positions go through the geometry given by setGeometry(), so that has to
 * be up to date before events are handled. A held finger lives in a map from SDL's finger id to a
 * pointer number and last position; it enters on a press and leaves on a lift, on leaving the
 * window or on a general release. One pad and one accelerometer are open at a time, and events
 * carrying another device's id are passed over.
 */
#include "platform/render/InputMapper.h"

#include <SDL.h>

#include "platform/core/Application.h"
#include "platform/core/Gamepad.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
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

// The ups are sent from the last stored positions. The map is emptied even when there is no
// EventSystem, so later motion or lift events of these fingers find no entry and are ignored.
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

// Gives a finger the number it already holds, or else the lowest free one. The map is ordered by
// SDL's id and not by pointer number, so the scan starts over after each clash: with 1 and 3 held,
// 1 is taken, 2 is free, and the new finger gets 2. The entry is added only after the scan, so its
// default pointer of 1 can't clash with itself.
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

// A subsystem that fails to start is only logged, and the game goes on without it. SDL counts
// subsystem starts, so the SDL_WasInit() checks keep a second call from adding a start that
// closeDevices(), which quits each once, would not undo.
void InputMapper::openDevices(bool padsInBackground) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, padsInBackground ? "1" : "0");
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::info(std::string("gamepad: no game controller support: ") + SDL_GetError());
  if (!SDL_WasInit(SDL_INIT_SENSOR) && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
    Log::info(std::string("sensor: no sensor support: ") + SDL_GetError());
  if (SDL_WasInit(SDL_INIT_SENSOR) && !sensor_) {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
      if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
      // The first accelerometer that opens is used; one that fails to open is passed over for the
      // next.
      if (SDL_Sensor* s = SDL_SensorOpen(i)) {
        sensor_ = s;
        sensorId_ = SDL_SensorGetInstanceID(s);
        Log::info(std::string("sensor: accelerometer ") + (SDL_SensorGetName(s) ? SDL_SensorGetName(s) : "") +
                  " opened");
        if (!Sensor::overridden()) {
          Sensor::setAvailable(true);
          // Reads the sensor once now, so that there is a value before the first update event
          // comes.
          float v[3] = {0, 0, 0};
          if (SDL_SensorGetData(s, v, 3) == 0) Sensor::setAccelerometer(Vec3(v[0], v[1], v[2]));
        }
        break;
      }
    }
  }
  // The pads plugged in before the window opened arrive as device-added events.
}

// The pad and the sensor are closed before their subsystems quit, because their handles belong to
// those subsystems.
void InputMapper::closeDevices() {
  closePad();
  if (sensor_) {
    SDL_SensorClose(static_cast<SDL_Sensor*>(sensor_));
    sensor_ = nullptr;
    sensorId_ = -1;
    if (!Sensor::overridden()) Sensor::setAvailable(false);
  }
  Gamepad::setRumbleHandler(nullptr);
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (SDL_WasInit(SDL_INIT_SENSOR)) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

// Takes a device index, as the added event carries it; from then on the pad is known by its
// joystick instance id, which the other controller events carry.
void InputMapper::openPad(int index) {
  if (!SDL_IsGameController(index)) return;
  SDL_GameController* c = SDL_GameControllerOpen(index);
  if (!c) {
    Log::error(std::string("gamepad: cannot open a game controller: ") + SDL_GetError());
    return;
  }
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (id == padId_) {  // already ours (SDL counts the opens)
    // Drops only the extra open made above; the first one keeps the pad usable.
    SDL_GameControllerClose(c);
    return;
  }
  closePad();  // the pad plugged in last is the one that plays
  pad_ = c;
  padId_ = id;
  const char* name = SDL_GameControllerName(c);
  Gamepad::attach(name ? name : "game controller", SDL_GameControllerHasRumble(c) == SDL_TRUE);
  // The handler holds the raw controller pointer, so it must not outlive the open pad: closePad()
  // removes it before closing. Strengths are scaled to SDL's 16 bits, so 1.0 becomes 65535, and
  // are expected within 0 to 1.
  Gamepad::setRumbleHandler([c](float low, float high, int ms) {
    return SDL_GameControllerRumble(c, static_cast<Uint16>(low * 65535.f), static_cast<Uint16>(high * 65535.f),
                                    static_cast<Uint32>(ms)) == 0;
  });
}

void InputMapper::closePad() {
  if (!pad_) return;
  Gamepad::setRumbleHandler(nullptr);
  SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
  pad_ = nullptr;
  padId_ = -1;
  Gamepad::detach();
}

bool InputMapper::handle(const SDL_Event& e) {
  EventSystem* es = EventSystem::current();
  // Window units to the game's screen: y up from the picture's bottom edge.
  auto mousePos = [&](int x, int y) {
    // With a scale of 2, a drawable height of 1440 and a picture starting at 40 from the left and
    // 100 from the bottom, the window point (100, 50) becomes (200 - 40, 1340 - 100) = (160,
    // 1240).
    return Vec2(float(x) * sx_ - float(pictureX_), float(drawH_ - pictureBottom_) - float(y) * sy_);
  };
  switch (e.type) {
    case SDL_QUIT: Application::quit(); return false;
    case SDL_KEYDOWN:
      // Key repeats are dropped, so a key held down counts as one press.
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
      // An up counts only after a down that was queued here, so the release of a press the host
      // took does not reach the EventSystem.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      if (es) es->queueUp(0, mousePos(e.button.x, e.button.y));
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      if (es) {
        Vec2 at;
        // Scrolls at the last known mouse position; until there is one, the wheel does nothing.
        if (es->mousePosition(at)) es->scroll(at, Vec2(float(e.wheel.x), float(e.wheel.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Window units become drawable pixels first: 30 units at a scale of 2 are 60 pixels, which
      // add 6 to the axis. The axis moves whether or not the button is held, while the pointer
      // move below needs a held button.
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
        // A press outside the window or on the host's buttons gets no entry, so the rest of that
        // touch is ignored.
        if (!inside || Host::pointerDown(p.x, p.y)) break;
        const int id = fingerPointer(fid);
        fingers_[fid].x = p.x;
        fingers_[fid].y = p.y;
        if (es) es->queueDown(id, p);
      } else if (held == fingers_.end()) {
        break;  // a finger that went to the ad buttons, or was already let go
      } else if (e.type == SDL_FINGERMOTION && inside) {
        // SDL gives the movement as a fraction of the window: 0.05 of a 1280 pixel width is 64
        // pixels, which add 6.4.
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
    case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // padId_ is -1 while no pad is open, which matches no real instance id.
      if (e.cdevice.which == padId_) closePad();
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.which == padId_) Gamepad::feedAxis(e.caxis.axis, e.caxis.value);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.which == padId_) Gamepad::feedButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_SENSORUPDATE:
      if (e.sensor.which == sensorId_ && !Sensor::overridden())
        Sensor::setAccelerometer(Vec3(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]));
      break;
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
          // The flag pairs each pause with one resume. Restored, maximised and shown events can
          // also come without a minimise before them, and must not then lift a pause set
          // elsewhere.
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
        case SDL_WINDOWEVENT_CLOSE: Application::quit(); return false;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    // Touches still held are ended here, so that no pointer stays down while the application is
    // away.
    case SDL_APP_DIDENTERBACKGROUND: releaseFingers(); break;
    default: break;
  }
  return true;
}

}  // namespace eng
