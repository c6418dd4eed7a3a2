// The automation commands of the windowed front end.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include <SDL.h>

#include "platform/core/Application.h"
#include "platform/core/Commands.h"
#include "platform/core/Gamepad.h"
#include "platform/core/Log.h"
#include "platform/core/PadCommands.h"
#include "platform/core/Screen.h"
#include "platform/render/GlApi.h"
#include "platform/render/WindowFrontEnd.h"

namespace eng {

namespace {

// The automation's virtual game controller: a virtual joystick plugged into
// SDL, which the window's event pump then meets as any plugged-in pad.
struct VirtualPad {
  SDL_Joystick* joy = nullptr;  // our handle on it, to set its state
  int rumbles = 0;              // rumbles it was sent
};
VirtualPad g_vpad;

int SDLCALL virtualRumble(void* userdata, Uint16 low, Uint16 high) {
  auto* pad = static_cast<VirtualPad*>(userdata);
  if (low || high) {
    ++pad->rumbles;
    Log::info("gamepad: the virtual pad rumbles " + std::to_string(low) + " " + std::to_string(high));
  }
  return 0;
}

void detachVirtualPad() {
  if (!g_vpad.joy) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(g_vpad.joy);
  SDL_JoystickClose(g_vpad.joy);
  g_vpad.joy = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
}

void attachVirtualPad(bool rumble) {
  detachVirtualPad();
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.button_mask = (1u << (SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1)) - 1;
  desc.name = "Virtual pad";
  desc.userdata = &g_vpad;
  if (rumble) desc.Rumble = virtualRumble;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) throw CommandError("unavailable", std::string("no virtual pad can be plugged in: ") + SDL_GetError());
  g_vpad.joy = SDL_JoystickOpen(index);
  if (!g_vpad.joy) {
    SDL_JoystickDetachVirtual(index);
    throw CommandError("unavailable", std::string("the virtual pad cannot be opened: ") + SDL_GetError());
  }
  // A trigger at rest is the bottom of its joystick axis.
  SDL_JoystickSetVirtualAxis(g_vpad.joy, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
  SDL_JoystickSetVirtualAxis(g_vpad.joy, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
}

}  // namespace

void releaseVirtualPad() { detachVirtualPad(); }

void registerRenderCommands(WindowFrontEnd& fe) {
  WindowFrontEnd* frontEnd = &fe;
  // `screen` with a size resizes the window too; the screen is then the
  // picture in what the window really got.
  if (const CommandHandler* headless = Commands::find("screen")) {
    CommandHandler setScreen = *headless;
    Commands::add("screen", [frontEnd, setScreen](const nlohmann::json& req) -> nlohmann::json {
      nlohmann::json answer = setScreen(req);
      if (!(req.contains("width") || req.contains("height")) || !frontEnd->isOpen()) return answer;
      SDL_Window* win = frontEnd->window().sdlWindow();
      const int w = Screen::width(), h = Screen::height();
      SDL_SetWindowSize(win, w, h);
      int dw = 0, dh = 0;
      for (int i = 0; i < 50; ++i) {  // the window system takes a moment
        SDL_PumpEvents();
        frontEnd->window().drawableSize(dw, dh);
        if (dw == w && dh == h) break;
        SDL_Delay(4);
      }
      // The screen is the game's picture in the window (landscape in a portrait window).
      if (dw > 0 && dh > 0) frontEnd->refreshGeometry();
      return {{"width", Screen::width()}, {"height", Screen::height()}};
    });
  }
  Commands::add("stats", [frontEnd](const nlohmann::json&) -> nlohmann::json {
    if (!frontEnd->isOpen()) throw CommandError("unavailable", "no window is open");
    const GlCounters::Frame f = GlCounters::lastFrame();
    return {{"draws3d", f.draws3d},
            {"drawsUi", f.drawsUi},
            {"triangles", f.triangles},
            {"textureBytes", GlCounters::textureBytes()},
            {"textures", GlCounters::textureCount()},
            {"gl", GlApi::name()},
            {"fps", frontEnd->fps()},
            {"framesShown", frontEnd->framesShown()},
            {"contextRebuilds", frontEnd->rebuilds()}};
  });
  // The events are pushed as the system's own and handled by the window's
  // pump at once, so the answer comes after the game has seen them.
  Commands::add("app", [frontEnd](const nlohmann::json& req) -> nlohmann::json {
    const std::string event = Commands::str(req, "event");
    if (req.contains("loseContext") && !req["loseContext"].is_boolean())
      throw CommandError("badArgument", "\"loseContext\" must be true or false");
    const bool lose = req.value("loseContext", false);
    if (lose && event != "background") throw CommandError("badArgument", "\"loseContext\" goes with background");
    auto push = [](Uint32 type) {
      SDL_Event e{};
      e.type = type;
      SDL_PushEvent(&e);
    };
    if (event == "background") {
      push(SDL_APP_WILLENTERBACKGROUND);
      push(SDL_APP_DIDENTERBACKGROUND);
    } else if (event == "foreground") {
      push(SDL_APP_WILLENTERFOREGROUND);
      push(SDL_APP_DIDENTERFOREGROUND);
    } else if (event == "lowMemory") {
      push(SDL_APP_LOWMEMORY);
    } else if (event == "back") {
      // The phone's back key as SDL gives it.
      for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        e.key.keysym.sym = SDLK_AC_BACK;
        e.key.windowID = SDL_GetWindowID(frontEnd->window().sdlWindow());
        SDL_PushEvent(&e);
      }
    } else {
      throw CommandError("badArgument",
                         "\"event\" must be background, foreground, lowMemory or back, got \"" + event + "\"");
    }
    frontEnd->pumpEvents();
    if (lose) frontEnd->loseContext();
    return {{"background", Application::inBackground()}, {"contextLost", frontEnd->contextLost()}};
  });
  // `gamepad` plugs a virtual joystick into SDL and sets its state; the
  // answer comes after the window's pump has handed the events to the game.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    Commands::add("gamepad", [frontEnd](const nlohmann::json& req) -> nlohmann::json {
      const PadRequest r = parsePadRequest(req);
      if (r.action == "attach") {
        attachVirtualPad(r.rumble);
      } else if (r.action == "detach") {
        detachVirtualPad();
      } else if (!g_vpad.joy) {
        throw CommandError("unavailable", "no pad is plugged in; attach one first");
      } else if (r.action == "axis") {
        const bool trigger = r.index == SDL_CONTROLLER_AXIS_TRIGGERLEFT || r.index == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        // A trigger's 0..1 spans its joystick axis from the bottom to the top.
        const int raw = trigger ? std::clamp(r.raw * 2 - 32767, -32768, 32767) : r.raw;
        SDL_JoystickSetVirtualAxis(g_vpad.joy, r.index, static_cast<Sint16>(raw));
      } else {
        SDL_JoystickSetVirtualButton(g_vpad.joy, r.index, r.down ? SDL_PRESSED : SDL_RELEASED);
      }
      frontEnd->pumpEvents();
      nlohmann::json a = padAnswer();
      a["rumbles"] = g_vpad.rumbles;
      return a;
    });
  }
  Commands::add("screenshot", [frontEnd](const nlohmann::json& req) -> nlohmann::json {
    const std::string name = Commands::str(req, "file");
    std::filesystem::path file(name);
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    // Only PNG files are written, so a request cannot overwrite anything else.
    if (name.empty() || ext != ".png" || file.filename() == ".png")
      throw CommandError("badArgument", "screenshot file must be a .png file name, got \"" + name + "\"");
    std::error_code ec;
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(dir, ec))
      throw CommandError("badArgument", "screenshot folder " + dir.string() + " does not exist");
    if (std::filesystem::is_directory(file, ec))
      throw CommandError("badArgument", "screenshot file " + name + " is a folder");
    if (!frontEnd->isOpen()) throw CommandError("unavailable", "no window to take a screenshot of");
    if (!frontEnd->screenshot(file))
      throw CommandError("unavailable", "the screenshot could not be written to " + name);
    return {{"file", std::filesystem::absolute(file, ec).string()},
            {"width", frontEnd->width()},
            {"height", frontEnd->height()}};
  });
}

}  // namespace eng
