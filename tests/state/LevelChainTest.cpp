/*
 * Checks the order in which levels follow one another and the saved keys that open them. Route and
 * parking levels alternate from route 1 to parking 15, then routes 16 to 20 follow alone. The
 * first test walks the chain through next, the second compares single steps and key names and ties
 * the key written on completion to the key the next level needs. The last goes through eng::Prefs,
 * where isOpen reads and open writes; that store is shared, so the test clears it before and
 * after.
 */
#include <gtest/gtest.h>

#include "platform/store/PrefStore.h"
#include "platform/store/Prefs.h"
#include "state/LevelChain.h"

namespace {

// Turns a level into text such as "parking 4", and a missing level into "end", so that one string
// comparison covers both.
std::string name(std::optional<state::LevelRef> l) {
  if (!l) return "end";
  return (l->kind == state::LevelKind::Route ? "route " : "parking ") + std::to_string(l->number);
}

}  // namespace

TEST(LevelChain, WalkingTheChainFromRouteOnePlaysEveryLevelOnceInOrder) {
  std::vector<std::string> order;
  std::optional<state::LevelRef> l = state::LevelChain::route(1);
  // The cap of 100 stops the walk if next ever ran in a circle; the size check below would then
  // fail instead of the test hanging.
  for (; l && order.size() < 100; l = state::LevelChain::next(*l)) order.push_back(name(l));
  ASSERT_EQ(order.size(), 35u);  // twenty route and fifteen parking levels
  EXPECT_EQ(order[0], "route 1");
  EXPECT_EQ(order[1], "parking 1");
  EXPECT_EQ(order[2], "route 2");
  // While the kinds alternate, route n sits at index 2(n - 1), so route 15 is at 28. From index 30
  // on there are only routes, which puts route 20 at 34.
  EXPECT_EQ(order[28], "route 15");
  EXPECT_EQ(order[29], "parking 15");
  EXPECT_EQ(order[30], "route 16");
  EXPECT_EQ(order[34], "route 20");
}

TEST(LevelChain, NextUnlockAndCompletionKeys) {
  struct Case {
    state::LevelRef level;
    const char* next;
    const char* unlock;
  };
  // A level's unlock key carries its number less one: route 16 needs "level15", parking 4 needs
  // "NewLevel3", and the first of each kind needs none. Numbers outside the chain end it, though
  // route 21 and parking 16 still yield a key.
  const Case cases[] = {
      {state::LevelChain::route(1), "parking 1", ""},
      {state::LevelChain::route(2), "parking 2", "level1"},
      {state::LevelChain::route(15), "parking 15", "level14"},
      {state::LevelChain::route(16), "route 17", "level15"},
      {state::LevelChain::route(19), "route 20", "level18"},
      {state::LevelChain::route(20), "end", "level19"},
      {state::LevelChain::parking(1), "route 2", ""},
      {state::LevelChain::parking(4), "route 5", "NewLevel3"},
      {state::LevelChain::parking(15), "route 16", "NewLevel14"},
      {state::LevelChain::route(0), "end", ""},
      {state::LevelChain::route(21), "end", "level20"},
      {state::LevelChain::parking(16), "end", "NewLevel15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(name(c.level));
    EXPECT_EQ(name(state::LevelChain::next(c.level)), c.next);
    EXPECT_EQ(state::LevelChain::unlockKey(c.level), c.unlock);
  }
  // Completing a level writes the key of the one after it.
  EXPECT_EQ(state::LevelChain::routeCompletedKey(1), "NewLevel0");
  // Route 15 leads to parking 15 and so writes a parking key; route 16 leads to route 17 and so
  // writes a route key.
  EXPECT_EQ(state::LevelChain::routeCompletedKey(15), "NewLevel14");
  EXPECT_EQ(state::LevelChain::routeCompletedKey(16), "level16");
  EXPECT_EQ(state::LevelChain::routeCompletedKey(20), "level20");
  EXPECT_EQ(state::LevelChain::parkingParkedKey(4), "level4");
  EXPECT_EQ(state::LevelChain::parkingFinishedKey(4), "NewLevel4");
  // With true the finished key comes first and the parked key second; with false only the parked
  // key remains. "level4" opens route 5 and "NewLevel4" opens parking 5.
  EXPECT_EQ(state::LevelChain::parkingCompletedKeys(4, true), (std::vector<std::string>{"NewLevel4", "level4"}));
  EXPECT_EQ(state::LevelChain::parkingCompletedKeys(4, false), (std::vector<std::string>{"level4"}));
  // Starts at 2 because route 1 writes "NewLevel0" while parking 1 needs no key, and stops before
  // the last route, which has no next level.
  for (int n = 2; n < state::LevelChain::RouteLevels; ++n) {
    const auto after = state::LevelChain::next(state::LevelChain::route(n));
    ASSERT_TRUE(after);
    EXPECT_EQ(state::LevelChain::routeCompletedKey(n), state::LevelChain::unlockKey(*after)) << n;
  }
}

TEST(LevelChain, LevelsOpenThroughTheirOwnKeyOnly) {
  eng::Prefs::store().deleteAll();
  EXPECT_TRUE(state::LevelChain::isOpen(state::LevelChain::route(1)));
  EXPECT_TRUE(state::LevelChain::isOpen(state::LevelChain::parking(1)));
  EXPECT_FALSE(state::LevelChain::isOpen(state::LevelChain::route(2)));
  eng::Prefs::setInt("level1", 1);
  // Opens route 6 while route 3 stays closed: a level looks at its own key and not at the levels
  // before it.
  eng::Prefs::setInt("level5", 1);
  eng::Prefs::setInt("NewLevel2", 2);  // only 1 opens
  EXPECT_TRUE(state::LevelChain::isOpen(state::LevelChain::route(2)));
  EXPECT_FALSE(state::LevelChain::isOpen(state::LevelChain::route(3)));
  EXPECT_TRUE(state::LevelChain::isOpen(state::LevelChain::route(6)));
  EXPECT_FALSE(state::LevelChain::isOpen(state::LevelChain::parking(3)));
  // Route 0 has an empty unlock key just as route 1 does, so an empty key alone must not count as
  // open.
  EXPECT_FALSE(state::LevelChain::isOpen(state::LevelChain::route(0)));
  // Overwrites the 2 stored above with 1, the one value that opens the level.
  state::LevelChain::open(state::LevelChain::parking(3));
  EXPECT_EQ(eng::Prefs::getInt("NewLevel2"), 1);
  EXPECT_TRUE(state::LevelChain::isOpen(state::LevelChain::parking(3)));
  state::LevelChain::setCurrentRoute(12);
  EXPECT_EQ(eng::Prefs::getInt("CurrentLevels"), 12);
  EXPECT_EQ(state::LevelChain::currentRoute(), 12);
  eng::Prefs::store().deleteAll();
}
