/*
 * Recolours one shared material: each colour button hands a fixed RGBA value to a common setter,
 * which writes it to the first entry of the material list. Apart from that, one handler shows an
 * object and starts a timed routine that hides it again.
 */
#include "frontend/colorSelection.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace frontend {

void colorSelection::tint(const eng::Color& c) {
  // An empty list or an unset first entry makes the click do nothing. The emptiness test has to
  // come first, since mat[0] on an empty vector is undefined behaviour.
  if (!mat.empty() && mat[0]) mat[0]->setColor("_Color", c);
}

void colorSelection::colRed() { tint({1, 0, 0, 1}); }

void colorSelection::colgren() { tint({0, 1, 0, 1}); }

void colorSelection::colpurpal() { tint({1, 0.92156863f, 0.015686275f, 1}); }

void colorSelection::colyellow() { tint({0, 1, 1, 1}); }

void colorSelection::colblue() { tint({0, 0, 1, 1}); }

void colorSelection::sondONff() {
  eng::setActive(sond, true);
  startRoutine(hideSond());
}

void colorSelection::sondOff() { eng::setActive(sond, true); }

eng::Routine colorSelection::hideSond() {
  co_await eng::WaitSeconds(2.f);
  eng::setActive(sond, false);
}

void colorSelection::bind(eng::Registry& reg) {
  reg.type<colorSelection>("colorSelection")
      .field("mat", &colorSelection::mat)
      .field("sond", &colorSelection::sond)
      .method("colRed", &colorSelection::colRed)
      .method("colgren", &colorSelection::colgren)
      .method("colpurpal", &colorSelection::colpurpal)
      .method("colyellow", &colorSelection::colyellow)
      .method("colblue", &colorSelection::colblue)
      .method("sondONff", &colorSelection::sondONff)
      .method("sondOff", &colorSelection::sondOff);
}

}  // namespace frontend
