/*
 * Fills the level banner and times how long it stays up. The first frame calls show(), which has
 * write() compose the title, body and facts once and then adds the clock; later calls reuse the
 * stored facts and refresh only the clock. From there onFrame() counts `left` down and hides the
 * banner when it runs out. Whether a route or a parking level is described depends on which
 * controller object the scene holds.
 */
#include "missions/Objective.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "missions/GameControl.h"
#include "missions/RouteTally.h"
#include "missions/uiButtons.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/ModalPanel.h"
#include "state/LevelChain.h"
#include "state/SharedStatics.h"
#include "world/LevelDefs.h"

namespace mission {

namespace {

// A missing root, child or text component gives an empty string, which write() takes as nothing to
// tell.
std::string textOf(eng::GameObject* root, const char* path) {
  eng::GameObject* g = root ? root->findChild(path) : nullptr;
  auto* t = g ? g->getComponent<eng::Text>() : nullptr;
  return t ? t->text : std::string();
}

}  // namespace

void Objective::show() {
  // Read before write() sets the flag: it picks "on the clock" for the first showing and "left"
  // for later ones.
  const bool first = !written;
  if (first) write();
  if (!any_) return;  // no level in play (a scene opened without a level number): nothing to tell
  // The clock as it stands: the level's time at its start, what is left later.
  float timer = 0.f;
  if (GameControl* route = eng::World::findObjectOfType<GameControl>()) timer = route->timer;
  else if (uiButtons* parking = eng::World::findObjectOfType<uiButtons>()) timer = parking->timer;
  // A clock below zero reads 0; otherwise it rounds to the nearest second, so 89.6 reads 90.
  const int whole = static_cast<int>(std::lround(std::max(0.f, timer)));
  if (eng::Text* t = factsText.get()) {
    // A copy, so the stored arguments don't gain another "seconds" entry with each showing.
    eng::TextArgs args = factsArgs_;
    args.emplace_back("seconds", std::to_string(whole));
    t->setText(facts_ + (first ? "{seconds} s on the clock" : "{seconds} s left"), std::move(args));
  }
  left = seconds;
  overDialog_ = eng::ModalPanel::top() != nullptr;
  eng::setActive(banner, true);
}

void Objective::hide() {
  left = 0.f;
  eng::setActive(banner, false);
}

void Objective::onFrame() {
  // The first frame: every start step has run (the countdown holds its bonus).
  if (!written) show();
  // This also covers a scene with no level: show() returned before setting `left`, so it is still
  // 0.
  if (left <= 0.f) return;
  if (!overDialog_ && eng::ModalPanel::top()) {
    hide();  // a dialog came up over the driving screen: it has the player's attention
    return;
  }
  left -= eng::Time::unscaledDeltaTime();  // real time: it also reads over a paused game
  if (left <= 0.f) hide();
}

void Objective::write() {
  // Set before the early return below, or a scene without a level would be written again every
  // frame.
  written = true;
  std::string title, body, facts;
  eng::TextArgs titleArgs, factsArgs;
  if (GameControl* route = eng::World::findObjectOfType<GameControl>()) {
    const int n = state::shared::levelPlay::LevelNo1;
    // Level numbers start at 1 and the lists at 0, so level 3 reads job[2]; a number outside the
    // list gives null and thus empty texts.
    eng::GameObject* job =
        n >= 1 && n <= static_cast<int>(route->job.size()) ? route->job[static_cast<size_t>(n - 1)].get() : nullptr;
    eng::GameObject* root = n >= 1 && n <= static_cast<int>(route->Levels.size())
                                ? route->Levels[static_cast<size_t>(n - 1)].get()
                                : nullptr;
    title = textOf(job, "Dialog/Title");
    body = textOf(job, "Dialog/Text");
    const int stops = RouteTally::stopsOf(root);
    facts = stops == 1 ? "{stops} stop  \xC2\xB7  " : "{stops} stops  \xC2\xB7  ";
    factsArgs = {{"stops", std::to_string(stops)}};
  } else if (eng::World::findObjectOfType<uiButtons>()) {
    const int n = state::shared::LevelSelection::LevelNo;
    bool dock = false;
    std::string name;
    if (!state::LevelChain::isParking(n)) return;  // no parking level in play
    // A level file that fails to load is logged and leaves `name` empty and `dock` false, so level
    // 7 reads "Parking level 7" with the green bay text.
    try {
      const world::ParkingLevelDef level = world::loadParkingLevel(n);
      name = level.title;
      dock = level.finish;
    } catch (const std::exception& e) {
      eng::Log::error(std::string("Objective: ") + e.what());
    }
    title = name.empty() ? "Parking level {n}" : "Parking level {n}: {name}";
    titleArgs = {{"n", std::to_string(n)}, {"name", name}};
    body = dock ? "Drive up to the striped buffer at the loading dock. Follow the dashed yellow line and keep clear of "
                  "cars, cones and walls."
                : "Bring the bus into the green bay. Follow the dashed yellow line and keep clear of cars, cones and "
                  "walls.";
    facts = "3 hits and the level is lost  \xC2\xB7  ";
  }
  any_ = !(title.empty() && body.empty());
  if (eng::Text* t = titleText.get()) t->setText(title, titleArgs);
  if (eng::Text* t = bodyText.get()) t->setText(body);
  // Kept without the clock part, which show() appends afresh each time.
  facts_ = facts;
  factsArgs_ = factsArgs;
}

void Objective::bind(eng::Registry& reg) {
  reg.type<Objective>("Objective")
      .field("banner", &Objective::banner)
      .field("titleText", &Objective::titleText)
      .field("bodyText", &Objective::bodyText)
      .field("factsText", &Objective::factsText)
      .field("seconds", &Objective::seconds)
      .field("left", &Objective::left)
      .method("show", &Objective::show)
      .method("hide", &Objective::hide);
}

}  // namespace mission
