// buttonset: the layout editor's placement of the ten controls. At start it
// puts them where the saved layout says (the captured defaults in default
// mode, the custom positions with their flag set in custom mode); every frame
// of a drag it saves the selected control's position.
//
// One per editor screen, made by its scene file; `buttons` lists the ten
// controls in layout order (left empty, the screen's controls,
// buttonIndex::controlsOnScreen, as the screen is made). `move` is true while any control is dragged (set
// by mousedrag); the selected control is buttonIndex::i.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ctl {

class buttonset : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::vector<eng::Handle<eng::GameObject>> buttons;  // the controls, index order
  static bool move;                                   // a control is being dragged

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
};

}  // namespace ctl
