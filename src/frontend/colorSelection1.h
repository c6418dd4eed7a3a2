// colorSelection1: the paint screen. Five paint buttons each save their key
// as 1 and the other four as 0 ("red", "green", "yellow", "cray", "blu");
// every frame the keys are read in the order "red", "blu", "green", "cray",
// "yellow" and the last one found at 1 puts its texture on the bus body
// material (mat[0]), sets selectedVehicleNo and shows its check mark. Every
// third paint click of a visit asks for an interstitial.
// Sits on the paint screen's canvas.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Material.h"
#include "state/SharedStatics.h"

namespace frontend {

// selectedVehicleNo (the paint scheme) lives in state/SharedStatics.h.
class colorSelection1 : public eng::Behaviour, public state::shared::colorSelection1 {
 public:
  static void bind(eng::Registry& reg);

  std::vector<eng::MaterialRef> mat;  // 0: the bus body
  eng::Handle<eng::GameObject> sond;
  eng::Handle<eng::GameObject> bTick, rTick, gTick, yTick, cTick;
  std::string texVehicle1 = "texVehicle1", texVehicle2 = "texVehicle2", texVehicle3 = "texVehicle3",
              texVehicle4 = "texVehicle4", texVehicle5 = "texVehicle5";
  int numInters = 0;

  void onStart() override;
  void onFrame() override;
  void colRed() { paint(0); }
  void colgren() { paint(1); }
  void colpurpal() { paint(2); }
  void colyellow() { paint(3); }
  void colblue() { paint(4); }
  // The screen's back button: the bus selection.
  void back();

  // The scheme the saved keys choose, read in the screen's order; `none` when
  // no key is 1.
  static int savedScheme(int none);
  // The key each scheme saves: "red", "green", "yellow", "cray", "blu".
  static const char* schemeKey(int scheme);

 private:
  void paint(int scheme);
};

}  // namespace frontend
