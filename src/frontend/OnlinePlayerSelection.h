// OnlinePlayerSelection: the lobby panel that pretends to find an online
// opponent. It shows the player's saved name ("player"), and SelectRandomAi
// flashes through the eight portraits for about 1.35 s of scaled time before
// it settles on one picked at random and shows that opponent's name.
// Sits on the lobby panel of the mode list.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace frontend {

class OnlinePlayerSelection : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::vector<eng::Handle<eng::GameObject>> AiPlayers;  // 8 portraits; k belongs to name k
  eng::Handle<eng::Text> PlayerName, AiName;
  std::vector<std::string> AiNames;
  int pick = 1;

  void onStart() override;
  void onPhysicsStep() override;
  void SelectRandomAi();
  eng::Routine cycle();

 private:
  void show(int k, bool on);
  void showName();
};

}  // namespace frontend
