// LevelChain: the game's levels and the order they are played in. There are
// twenty route levels ("GamePlayScene") and fifteen parking levels
// ("GameParking"). Route level k up to 15 is followed by parking level k,
// parking level P by route level P + 1, route levels 16 to 19 by the next route
// level, and route level 20 ends the chain. The parking levels stand in five
// car parks (bay sets), each used by every fifth level: parking level n in car
// park ((n - 1) mod 5) + 1.
//
// Each list opens its levels one by one through keys in the preference store:
// "level" + n set to 1 opens route level n + 1 and "NewLevel" + n opens parking
// level n + 1; level 1 of each list is always open and has no key. Completing a
// level writes the key of the level after it. "CurrentLevels" holds the route
// level whose passengers the stops use.
//
// Every script and builder that counts levels or car parks, picks the next
// level or builds one of these keys asks this class.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace state {

enum class LevelKind { Route, Parking };

struct LevelRef {
  LevelKind kind = LevelKind::Route;
  int number = 0;
  bool operator==(const LevelRef&) const = default;
};

class LevelChain {
 public:
  static constexpr int RouteLevels = 20;
  static constexpr int ParkingLevels = 15;
  static constexpr int BaySets = 5;

  static constexpr LevelRef route(int n) { return {LevelKind::Route, n}; }
  static constexpr LevelRef parking(int n) { return {LevelKind::Parking, n}; }

  static constexpr int count(LevelKind kind) { return kind == LevelKind::Route ? RouteLevels : ParkingLevels; }
  static constexpr bool exists(LevelRef l) { return l.number >= 1 && l.number <= count(l.kind); }
  static constexpr bool isRoute(int n) { return exists(route(n)); }
  static constexpr bool isParking(int n) { return exists(parking(n)); }
  // The car park (bay set, 1 to BaySets) parking level n stands in; 0 for no parking level.
  static constexpr int carParkOf(int n) { return isParking(n) ? (n - 1) % BaySets + 1 : 0; }

  // The level played after l, or nullopt after the last route level and for a
  // level that does not exist.
  static constexpr std::optional<LevelRef> next(LevelRef l) {
    if (!exists(l)) return std::nullopt;
    if (l.kind == LevelKind::Parking) return route(l.number + 1);
    if (l.number <= ParkingLevels) return parking(l.number);
    if (l.number < RouteLevels) return route(l.number + 1);
    return std::nullopt;
  }

  // "level" for route levels, "NewLevel" for parking levels.
  static const char* unlockPrefix(LevelKind kind);
  // The key whose value 1 opens level l ("level" + (n - 1) for route level n,
  // "NewLevel" + (n - 1) for parking level n); empty for level 1 of a list,
  // which is always open, and for a number below 1.
  static std::string unlockKey(LevelRef l);
  // Whether the player may start level l: level 1 of a list always, any other
  // existing level once its key holds 1.
  static bool isOpen(LevelRef l);
  // Opens level l (writes 1 to its key; level 1 needs none).
  static void open(LevelRef l);

  // The key completing route level n writes: the one of the level after it,
  // parking level n up to 15 ("NewLevel0" after route level 1, which the
  // parking list never reads), route level n + 1 from 16 on ("level20" after
  // the last, which opens nothing).
  static std::string routeCompletedKey(int n);
  // The keys completing parking level P writes: reaching its parking bay opens
  // route level P + 1 ("level" + P); touching its finish opens parking level
  // P + 1 ("NewLevel" + P) and, as the chain goes on to route level P + 1
  // after it, that route level too ("level" + P).
  static std::string parkingParkedKey(int p);
  static std::string parkingFinishedKey(int p);
  // Every key completing parking level P writes, parked in its bay or
  // finished at its buffer.
  static std::vector<std::string> parkingCompletedKeys(int p, bool finish);

  // "CurrentLevels": the route level whose passenger sets the stops use.
  static const char* currentLevelsKey();
  static int currentRoute();
  static void setCurrentRoute(int n);
};

}  // namespace state
