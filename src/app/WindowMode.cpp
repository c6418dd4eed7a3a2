#include "app/WindowMode.h"

#include <SDL.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/AutomationServer.h"
#include "app/StopSignals.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/WindowFrontEnd.h"
#include "state/Language.h"

namespace app {

namespace {
// Under automation the window's events are handled at the start of every frame
// the automation asks for.
class EventPump : public eng::Subsystem {
 public:
  explicit EventPump(eng::WindowFrontEnd& fe) : fe_(fe) {}
  void onInput() override { fe_.pumpEvents(); }

 private:
  eng::WindowFrontEnd& fe_;
};
}  // namespace

int runWindowed(GameApp& game, bool automation) {
  eng::WindowFrontEnd fe;
  // Driven by automation, the game's time follows the commands alone: focus
  // moving to another window (tests side by side on one display) must not
  // pause it.
  fe.focusEvents = !automation;
  fe.openURLs = !automation;  // under automation addresses are only recorded
  const Options& o = game.options();
  eng::GlApi::parse(o.gl, fe.gl);  // main() let only es and desktop through
  if (!game.dataDir().empty()) fe.programCache = game.dataDir() / "shaders";
  if (!fe.open(o.width, o.height, "City Bus")) {
    eng::Log::error("no window could be opened; run with --headless");
    return 1;
  }
  // A first start follows the system's language, which the window knows best.
  std::vector<std::string> locales;
  if (SDL_Locale* l = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* p = l; p->language; ++p)
      locales.push_back(std::string(p->language) + (p->country ? std::string("-") + p->country : std::string()));
    SDL_free(l);
  }
  state::lang::setSystemLocales(locales);
  state::lang::apply();
  eng::Runtime& rt = game.runtime();
  rt.addSubsystem(&fe);
  eng::registerRenderCommands(fe);
  int rc = 0;
  if (automation) {
    EventPump pump(fe);
    rt.addSubsystem(&pump);
    fe.draw();
    rc = serveAutomation(std::cin, std::cout);
    rt.removeSubsystem(&pump);
  } else {
    while (!StopSignals::requested() && fe.pumpEvents()) {
      // In the background the game waits for the system's events, as a phone
      // holds a paused application; the store was written on the way out.
      if (fe.drawingStopped()) {
        SDL_WaitEventTimeout(nullptr, 200);
        continue;
      }
      rt.frame(fe.pace());
    }
  }
  rt.removeSubsystem(&fe);
  game.shutdown();
  return rc;
}

}  // namespace app
