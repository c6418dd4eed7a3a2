// ChainPlay: the bot plays the whole level chain in one run of the game, as a
// player following it would: route level 1 started from the route list, then
// after each completed level the complete panel's next button, which loads the
// level that follows (route k, parking k, route k + 1, ... route 15, parking
// 15, route 16 ... route 20). Parking level 15 has no next button: the player
// goes back to the route list and starts route level 16 there (the list opens
// it once "level15" is saved). After each level it checks that the unlock key
// of the next level in its list was saved and that a parking level left
// "CurrentLevels" as it found it, and reports one line per level with the
// process's resident memory. Main thread, with a current Runtime.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace bot {

struct ChainLine {
  int step = 0;  // 1..35 in chain order
  bool parking = false;
  int level = 0;
  bool completed = false;
  std::string result;  // the bot's summary of the level
  std::string key;     // the unlock key the level had to save ("NewLevel3")
  bool keySaved = false;
  bool currentLevelsKept = true;  // parking: "CurrentLevels" untouched
  std::string via;                // how the level was reached ("next", "route list")
  long residentKb = 0;            // resident memory after the level
};

struct ChainReport {
  std::vector<ChainLine> lines;
  bool completed = false;  // all 35 levels, every key saved, every next led on
  std::string result;
  long residentAfterThird = 0, residentAtEnd = 0;
};

// The chain in order: {parking?, level} for the 35 levels.
std::vector<std::pair<bool, int>> chainOrder();

// Plays it; `onLine` is told each line as it is made.
ChainReport playChain(const std::function<void(const ChainLine&)>& onLine = {});

std::string describe(const ChainLine& l);

// The process's resident memory in kB (0 where it cannot be read).
long residentKb();

}  // namespace bot
