/*
 * Turns the state of the finished mission into a reward, pays it once and shows it. onEnable()
 * reads the countdown and damage count from whichever controller the scene holds, passes them
 * through rewardFor(), stores the result in the fields and adds the coins to the saved balance.
 * The texts and stars are then drawn from those fields alone.
 */
#include "missions/LevelResult.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "missions/GameControl.h"
#include "missions/Player.h"
#include "missions/uiButtons.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "state/SaveKeys.h"
#include "world/trigger.h"

namespace mission {

Reward rewardFor(int hits, float timeLeft) {
  Reward r;
  // A count above 4 makes the caller's difference negative; that is taken as no hits.
  r.hits = std::max(0, hits);
  // A started second earns nothing: 28.9 s counts as 28, and a countdown that ended just below
  // zero counts as 0.
  r.secondsLeft = timeLeft > 0.f ? static_cast<int>(std::floor(timeLeft)) : 0;
  // Five hits would give -2, which is raised to 1, so completing the level still earns a star.
  r.stars = std::clamp(3 - r.hits, 1, 3);
  // One hit with 28.9 s left gives 2 stars and 200 + 140 = 340 coins.
  r.coins = 100 * r.stars + 5 * r.secondsLeft;
  return r;
}

}  // namespace mission

void LevelResult::onEnable() {
  // The fields are filled only in here, so a reopened panel repeats the first result even if the
  // timer or count has changed since.
  if (!paid) {
    // The facts of the mission in this scene: its countdown and its bus's count.
    float left = 0.f;
    int counted = 0;
    if (mission::GameControl* route = eng::World::findObjectOfType<mission::GameControl>()) {
      left = route->timer;
      // A count of 2 therefore means two hits.
      counted = 4 - world::trigger::count;  // 4 unhurt, one less for each counted hit
    } else if (mission::uiButtons* parking = eng::World::findObjectOfType<mission::uiButtons>()) {
      left = parking->timer;
      counted = 4 - mission::Player::count;
    } else {
      eng::Log::error("LevelResult on " + gameObject()->path() + ": no mission controller in this scene; nothing paid");
    }
    const mission::Reward r = mission::rewardFor(counted, left);
    hits = r.hits;
    secondsLeft = r.secondsLeft;
    starCount = r.stars;
    coins = r.coins;
    paid = true;
    eng::Prefs::setInt(state::keys::Coins, eng::Prefs::getInt(state::keys::Coins) + coins);
    eng::Log::info("level complete: " + std::to_string(hits) + " hits, " + std::to_string(secondsLeft) + " s left, " +
                   std::to_string(starCount) + " stars, " + std::to_string(coins) + " coins");
  }
  if (eng::Text* t = timeText.get()) t->setText("Time left  {seconds} s", {{"seconds", std::to_string(secondsLeft)}});
  if (eng::Text* t = hitsText.get()) t->setText("Hits  {hits}", {{"hits", std::to_string(hits)}});
  if (eng::Text* t = coinsText.get()) t->setText("+{coins} coins", {{"coins", std::to_string(coins)}});
  // Unearned stars are dimmed rather than hidden: with starCount 2, indices 0 and 1 turn gold and
  // index 2 grey.
  for (size_t k = 0; k < stars.size(); ++k)
    if (eng::GameObject* s = stars[k].get())
      if (auto* img = s->getComponent<eng::Image>())
        img->color =
            static_cast<int>(k) < starCount ? eng::Color{1.f, 0.78f, 0.15f, 1.f} : eng::Color{0.3f, 0.33f, 0.42f, 1.f};
}

void LevelResult::bind(eng::Registry& reg) {
  reg.type<LevelResult>("LevelResult")
      .field("timeText", &LevelResult::timeText)
      .field("hitsText", &LevelResult::hitsText)
      .field("coinsText", &LevelResult::coinsText)
      .field("stars", &LevelResult::stars)
      .field("paid", &LevelResult::paid)
      .field("hits", &LevelResult::hits)
      .field("secondsLeft", &LevelResult::secondsLeft)
      .field("starCount", &LevelResult::starCount)
      .field("coins", &LevelResult::coins);
}
