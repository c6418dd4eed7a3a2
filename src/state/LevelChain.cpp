/*
 * Turns level references into preference keys and reads or writes the unlock marks through them. A
 * level's key carries the number before its own, so the completion keys are built by naming the
 * level to open and asking for its key. Nothing is cached here, so isOpen and currentRoute ask the
 * store at each call.
 */
#include "state/LevelChain.h"

#include "platform/store/Prefs.h"
#include "state/SaveKeys.h"

namespace state {

const char* LevelChain::unlockPrefix(LevelKind kind) {
  return kind == LevelKind::Route ? state::keys::RouteUnlock : state::keys::ParkingUnlock;
}

std::string LevelChain::unlockKey(LevelRef l) {
  if (l.number <= 1) return {};
  return state::keys::numbered(unlockPrefix(l.kind), l.number - 1);
}

bool LevelChain::isOpen(LevelRef l) {
  if (!exists(l)) return false;
  if (l.number == 1) return true;
  // The checks above leave numbers from 2 up, so the key is never empty here.
  return eng::Prefs::getInt(unlockKey(l)) == 1;
}

void LevelChain::open(LevelRef l) {
  const std::string key = unlockKey(l);
  if (!key.empty()) eng::Prefs::setInt(key, 1);
}

namespace {
// The key of level n of a list without the exception of level 1: completing
// route level 1 still writes "NewLevel0".
std::string keyOf(LevelRef l) { return state::keys::numbered(LevelChain::unlockPrefix(l.kind), l.number - 1); }
}  // namespace

std::string LevelChain::routeCompletedKey(int n) {
  // n = 15 names parking level 15 and gives "NewLevel14"; n = 16 names route level 17 and gives
  // "level16".
  return n <= ParkingLevels ? keyOf(parking(n)) : keyOf(route(n + 1));
}

std::string LevelChain::parkingParkedKey(int p) { return keyOf(route(p + 1)); }
std::string LevelChain::parkingFinishedKey(int p) { return keyOf(parking(p + 1)); }

std::vector<std::string> LevelChain::parkingCompletedKeys(int p, bool finish) {
  if (finish) return {parkingFinishedKey(p), parkingParkedKey(p)};
  return {parkingParkedKey(p)};
}

const char* LevelChain::currentLevelsKey() { return state::keys::CurrentLevels; }
int LevelChain::currentRoute() { return eng::Prefs::getInt(state::keys::CurrentLevels); }
void LevelChain::setCurrentRoute(int n) { eng::Prefs::setInt(state::keys::CurrentLevels, n); }

}  // namespace state
