// The automation commands of the windowed front end.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include <SDL.h>

#include "platform/core/Application.h"
#include "platform/core/Commands.h"
#include "platform/core/Screen.h"
#include "platform/render/GlApi.h"
#include "platform/render/WindowFrontEnd.h"

namespace eng {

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
    if (!frontEnd->screenshot(file)) throw CommandError("unavailable", "the screenshot could not be written to " + name);
    return {{"file", std::filesystem::absolute(file, ec).string()},
            {"width", frontEnd->width()},
            {"height", frontEnd->height()}};
  });
}

}  // namespace eng
