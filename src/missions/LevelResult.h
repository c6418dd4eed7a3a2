// LevelResult: the reward of a completed level and the lines of the complete
// panel that show it. The scene files put it on the complete panel of both
// mission scenes; the panel owns it. When the panel opens the first time in a
// scene, it takes the facts the mission counted (time left on the
// controller's countdown, counted hits of the bus's damage count), pays the
// coins into the garage's balance ("coins") and shows time, hits, stars and
// coins. Opening the panel again in the same scene (a second completion)
// shows the same result and pays nothing more.
//
// The rule: stars = 3 - hits, at least 1; coins = 100 per star + 5 per whole
// second left on the countdown. So a clean drive with 30 s to spare pays
// 300 + 150 = 450 coins, a drive with two hits and 5 s left 100 + 25 = 125.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace mission {

struct Reward {
  int hits = 0;
  int secondsLeft = 0;
  int stars = 1;
  int coins = 0;
};

// The reward for a level completed with `hits` counted hits and `timeLeft`
// seconds on its countdown (negative counts as 0).
Reward rewardFor(int hits, float timeLeft);

}  // namespace mission

class LevelResult : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // --- scene-set fields ---
  eng::Handle<eng::Text> timeText;                  // "Time left 28 s"
  eng::Handle<eng::Text> hitsText;                  // "Hits 1"
  eng::Handle<eng::Text> coinsText;                 // "+450 coins"
  std::vector<eng::Handle<eng::GameObject>> stars;  // three star images, lit from the left

  // The result shown (and paid), once the panel has opened.
  bool paid = false;
  int hits = 0, secondsLeft = 0, starCount = 0, coins = 0;

  void onEnable() override;
};
