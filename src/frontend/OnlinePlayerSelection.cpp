/*
 * Keeps the player's saved name on the panel and plays a scripted highlight over the portraits
 * that ends on a random opponent. SelectRandomAi starts the cycle routine, which draws pick first,
 * flashes through a fixed table and then shows the portrait and name that pick stands for. pick
 * counts from 1, while AiPlayers and AiNames are indexed from 0.
 */
#include "frontend/OnlinePlayerSelection.h"

#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/store/Prefs.h"
#include "state/SaveKeys.h"

namespace frontend {

void OnlinePlayerSelection::onStart() {
  // Replaces whatever list the scene set. The order has to match AiPlayers, since one index serves
  // both.
  AiNames = {"Bellemy", "Arya", "Kethrine", "Alice", "Arslan", "Ali", "Scott", "Lilly"};
  showName();
}

// Rereads the saved name each step, so a name changed while the panel is open shows up without a
// signal.
void OnlinePlayerSelection::onPhysicsStep() { showName(); }

void OnlinePlayerSelection::showName() {
  if (eng::Text* t = PlayerName.get()) {
    t->text = eng::Prefs::getString(state::keys::PlayerName);
    t->localize = false;  // a name reads the same in every language
  }
}

void OnlinePlayerSelection::show(int k, bool on) {
  // An index beyond the list is ignored, so the fixed table also works with fewer portraits.
  if (k >= 0 && k < static_cast<int>(AiPlayers.size())) eng::setActive(AiPlayers[static_cast<size_t>(k)], on);
}

void OnlinePlayerSelection::SelectRandomAi() { startRoutine(cycle()); }

eng::Routine OnlinePlayerSelection::cycle() {
  // The highlight runs 0, 2, 1, 3, 2, 4, 5, 6, 7 and stops on the pick.
  struct Step {
    std::vector<int> hide1;
    int show;
    std::vector<int> hide2;
  };
  // Each step leaves one portrait lit, but the hide lists rely on the steps before: step 6 hides
  // 4, 6 and 7 and counts on step 5 having hidden 0..3. Reordering the steps can leave two
  // portraits lit.
  static const Step steps[9] = {
      {{4, 5, 6, 7}, 0, {1, 2, 3}}, {{0, 1}, 2, {3}}, {{0}, 1, {2, 3}}, {{0, 1, 2}, 3, {}}, {{0, 1}, 2, {3}},
      {{0, 1, 2, 3}, 4, {5, 6, 7}}, {{4}, 5, {6, 7}}, {{4, 5}, 6, {7}}, {{4, 5, 6}, 7, {}},
  };
  for (int s = 0; s < 9; ++s) {
    if (s == 0) pick = eng::Random::range(1, 9);
    for (int k : steps[s].hide1) show(k, false);
    show(steps[s].show, true);
    for (int k : steps[s].hide2) show(k, false);
    co_await eng::WaitSeconds(0.15f);
  }
  // Portraits 0..3 have been dark since step 5, so clearing 4..7 is enough before the pick is lit;
  // pick = 3 lights portrait 2 and shows AiNames[2].
  for (int k : {4, 5, 6, 7}) show(k, false);
  show(pick - 1, true);
  if (eng::Text* t = AiName.get())
    if (pick >= 1 && pick <= static_cast<int>(AiNames.size())) {
      t->text = AiNames[static_cast<size_t>(pick - 1)];
      t->localize = false;
    }
}

void OnlinePlayerSelection::bind(eng::Registry& reg) {
  reg.type<OnlinePlayerSelection>("OnlinePlayerSelection")
      .field("AiPlayers", &OnlinePlayerSelection::AiPlayers)
      .field("PlayerName", &OnlinePlayerSelection::PlayerName)
      .field("AiName", &OnlinePlayerSelection::AiName)
      .field("AiNames", &OnlinePlayerSelection::AiNames)
      .field("pick", &OnlinePlayerSelection::pick)
      .method("SelectRandomAi", &OnlinePlayerSelection::SelectRandomAi)
      .routine("cycle", &OnlinePlayerSelection::cycle);
}

}  // namespace frontend
