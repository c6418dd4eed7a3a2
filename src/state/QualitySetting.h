// QualitySetting: the player's graphics quality choice, 0 (lowest) to 5
// (highest) or -1 for "auto" (the game picks what the machine draws smoothly).
// Kept in the int key "GraphicsQuality" (missing means auto) and applied at
// once. Settings buttons bind to SetQuality with the level as argument;
// `buttons` (optional, seven images: auto, then levels 0 to 5) show the choice
// by their colour.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

namespace state {

class QualitySetting : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  static constexpr const char* kKey = "GraphicsQuality";
  static constexpr int kAuto = -1;

  std::vector<eng::Handle<eng::Image>> buttons;
  eng::Color chosenColor{0.95f, 0.7f, 0.15f, 1.f};
  eng::Color otherColor{0.2f, 0.5f, 0.9f, 1.f};

  // -1..5; anything else is refused with an error line and changes nothing.
  void SetQuality(int quality);
  // The saved choice: -1 (auto) or 0..5. A damaged value reads as auto.
  int GetQuality();
  void onEnable() override { showChoice(); }

  // Draws at a choice (-1: auto) without saving it.
  static void apply(int quality);
  // The saved choice, applied: the start of the game.
  static void applySaved();
  static int saved();

 private:
  void showChoice();
};

}  // namespace state
