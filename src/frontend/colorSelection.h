// colorSelection: a plain colour picker that tints mat[0]'s "_Color".
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/graphics/Material.h"

namespace frontend {

class colorSelection : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::vector<eng::MaterialRef> mat;
  eng::Handle<eng::GameObject> sond;

  void colRed();
  void colgren();
  void colpurpal();
  void colyellow();
  void colblue();
  // Shows sond, and hides it again 2 s of scaled time later.
  void sondONff();
  void sondOff();
  eng::Routine hideSond();

 private:
  void tint(const eng::Color& c);
};

}  // namespace frontend
