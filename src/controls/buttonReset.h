// buttonReset: the layout editor's defaults. On the first start of the editor
// screen ever ("Reset" still 0) it captures where the screen's design puts
// the ten controls as the default positions; the reset button switches to
// default mode and shows every control at its default place, size and
// opacity. Custom entries are never removed, so the next touch on a control
// (custom mode again) brings them back.
//
// One per editor screen, made by its scene file; `buttons` lists the same ten
// controls as buttonset, in the same order (left empty, the screen's
// controls, buttonIndex::controlsOnScreen, as the screen is made). It must start before
// buttonset moves anything (the scene puts it first).
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ctl {

class buttonReset : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::vector<eng::Handle<eng::GameObject>> buttons;  // the controls, index order

  void onCreate() override;
  void onStart() override;
  void resetButton();  // bound to the reset button
};

}  // namespace ctl
