/*
 * Plays the 35 levels in one run of the game, checks the saved state after each one and moves on
 * to the next. One ordered list decides which bot plays and what scene and level number the next
 * button has to lead to. Both bots run with loadScene off, because the scene is already there:
 * loaded by this code for route levels 1 and 16, by a button press for the others. The run ends at
 * the first failed level, missing key or wrong next step, and the lines gathered so far are still
 * returned.
 */
#include "bot/ChainPlay.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "bot/ParkingBot.h"
#include "bot/RouteBot.h"
#include "bot/Tap.h"
#include "frontend/LevelSelection.h"
#include "frontend/levelPlay.h"
#include "missions/GameControl.h"
#include "missions/uiButtons.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "state/SaveKeys.h"

namespace bot {

namespace chainplay {

constexpr int kRouteLevels = 20;
constexpr int kParkingLevels = 15;
constexpr double kDt = 1.0 / 60.0;

// The key a completed level saves to open the next level of its list.
std::string unlockKey(bool parking, int level, const std::string& finishedBy) {
  if (parking)
    return state::keys::numbered(finishedBy == "Finish" ? state::keys::ParkingUnlock : state::keys::RouteUnlock, level);
  // Below route level 16 the number is one less than the level, so route 1 is checked under number
  // 0 and route 15 under 14. From 16 on, the level's own number goes with the route key.
  return level < 16 ? state::keys::numbered(state::keys::ParkingUnlock, level - 1)
                    : state::keys::numbered(state::keys::RouteUnlock, level);
}

// Presses the complete panel's next button and waits for the scene it loads.
bool pressNext(eng::GameObject* panel, const char* method, std::string* why) {
  eng::Button* b = buttonFor(panel, method);
  if (!b) {
    *why = "the complete panel shows no next button";
    return false;
  }
  // The scene may change only some frames after the click, so up to 360 frames of 1/60 s, six
  // seconds of game time, are run until the current scene differs from this one.
  eng::Scene* before = eng::World::scene();
  click(b);
  eng::Runtime* rt = eng::Runtime::current();
  for (int i = 0; i < 60 * 6 && eng::World::scene() == before; ++i) rt->frame(kDt);
  if (eng::World::scene() == before) {
    *why = "next did not load another scene";
    return false;
  }
  rt->frame(kDt);  // the new scene's first frame
  return true;
}

}  // namespace chainplay

std::vector<std::pair<bool, int>> chainOrder() {
  std::vector<std::pair<bool, int>> order;
  // Route k comes before parking k up to 15, then routes 16 to 20 follow alone. Parking 15
  // therefore sits at index 29 and route 16 at index 30.
  for (int k = 1; k <= chainplay::kRouteLevels; ++k) {
    order.push_back({false, k});
    if (k <= chainplay::kParkingLevels) order.push_back({true, k});
  }
  return order;
}

long residentKb() {
  std::ifstream in("/proc/self/statm");
  long size = 0, resident = 0;
  if (!(in >> size >> resident)) return 0;
  // statm counts pages, so the figure is multiplied by the page size in kB: 5000 pages of 4096
  // bytes give 20000 kB.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::string describe(const ChainLine& l) {
  char buf[400];
  // snprintf cuts a line at 399 characters instead of overrunning the buffer. The bot's summary
  // comes last, so it is the part that gets cut first.
  std::snprintf(buf, sizeof buf, "%2d. %-7s %2d  %-9s via %-10s  %s=%s%s  %ld kB  | %s", l.step,
                l.parking ? "parking" : "route", l.level, l.completed ? "completed" : "FAILED", l.via.c_str(),
                l.key.c_str(), l.keySaved ? "1" : "missing",
                l.parking ? (l.currentLevelsKept ? ", CurrentLevels kept" : ", CurrentLevels CHANGED") : "",
                l.residentKb, l.result.c_str());
  return buf;
}

ChainReport playChain(const std::function<void(const ChainLine&)>& onLine) {
  ChainReport rep;
  eng::Runtime* rt = eng::Runtime::current();
  if (!rt) {
    rep.result = "no game running";
    return rep;
  }
  // As the route list starts route level 1.
  frontend::levelPlay::LevelNo1 = 1;
  eng::Prefs::setInt(state::keys::CurrentLevels, 1);
  eng::World::loadScene("GamePlayScene");
  rt->frame(chainplay::kDt);
  std::string via = "route list";
  const auto order = chainOrder();
  for (size_t i = 0; i < order.size(); ++i) {
    const auto [parking, level] = order[i];
    ChainLine line;
    line.step = static_cast<int>(i) + 1;
    line.parking = parking;
    line.level = level;
    line.via = via;
    // Read before the level is played, so that the check afterwards can tell whether a parking
    // level altered it.
    const int currentBefore = eng::Prefs::getInt(state::keys::CurrentLevels);
    std::string finishedBy;
    if (parking) {
      ParkingOptions o;
      o.loadScene = false;
      const ParkingReport r = playParking(level, o);
      line.completed = r.completed;
      line.result = summary(r);
      finishedBy = r.finishedBy;
      line.currentLevelsKept = eng::Prefs::getInt(state::keys::CurrentLevels) == currentBefore &&
                               eng::Prefs::getInt(state::keys::CurrentLevels2) == level;
    } else {
      BotOptions o;
      o.loadScene = false;
      const RouteReport r = playRoute(level, o);
      line.completed = r.completed;
      line.result = summary(r);
    }
    line.key = chainplay::unlockKey(parking, level, finishedBy);
    line.keySaved = eng::Prefs::getInt(line.key) == 1;
    // A parking level finished at its buffer also opens the route level the
    // chain goes on to.
    if (parking && finishedBy == "Finish") {
      const std::string routeKey = state::keys::numbered(state::keys::RouteUnlock, level);
      // Both keys must hold 1. They are joined with a plus sign only after the lookups, because
      // the joined text is not itself a key.
      line.keySaved = line.keySaved && eng::Prefs::getInt(routeKey) == 1;
      line.key += "+" + routeKey;
    }
    line.residentKb = residentKb();
    // The line is stored and reported before the checks below, so a level that stops the chain
    // still shows up in the report.
    rep.lines.push_back(line);
    if (onLine) onLine(line);
    if (line.step == 3) rep.residentAfterThird = line.residentKb;
    rep.residentAtEnd = line.residentKb;
    if (!line.completed || !line.keySaved || !line.currentLevelsKept) {
      rep.result = "stopped at " + std::string(parking ? "parking " : "route ") + std::to_string(level);
      return rep;
    }
    // After the last level there is nothing to press, and order[i + 1] further down would lie past
    // the end.
    if (i + 1 == order.size()) break;
    std::string why;
    if (parking && level == chainplay::kParkingLevels) {
      // Its complete panel has no next button: back to the route list, which
      // "level15" now opens at route level 16, and start it there.
      frontend::levelPlay::LevelNo1 = level + 1;
      eng::Prefs::setInt(state::keys::CurrentLevels, level + 1);
      eng::World::loadScene("GamePlayScene");
      rt->frame(chainplay::kDt);
      via = "route list";
      continue;
    }
    eng::GameObject* panel = nullptr;
    if (parking) {
      if (auto* c = eng::World::findObjectOfType<mission::uiButtons>()) panel = c->compDia.get();
    } else if (auto* c = eng::World::findObjectOfType<mission::GameControl>()) {
      panel = c->btnNext ? c->btnNext->parent() : nullptr;
    }
    if (!chainplay::pressNext(panel, "next", &why)) {
      rep.result = "after " + std::string(parking ? "parking " : "route ") + std::to_string(level) + ": " + why;
      return rep;
    }
    via = "next";
    const auto [nextParking, nextLevel] = order[i + 1];
    const std::string want = nextParking ? "GameParking" : "GamePlayScene";
    const int got = nextParking ? frontend::LevelSelection::LevelNo : frontend::levelPlay::LevelNo1;
    // A scene change alone is not enough: after route 3 this must be "GameParking" with LevelNo 3,
    // and after parking 3 "GamePlayScene" with LevelNo1 4.
    if (eng::World::sceneName() != want || got != nextLevel) {
      rep.result = "after " + std::string(parking ? "parking " : "route ") + std::to_string(level) + " next loaded " +
                   eng::World::sceneName() + " level " + std::to_string(got) + ", not " + want + " level " +
                   std::to_string(nextLevel);
      return rep;
    }
  }
  rep.completed = true;
  rep.result = "all " + std::to_string(rep.lines.size()) + " levels completed in chain order";
  return rep;
}

}  // namespace bot
