// buttonAlpha: the opacity slider of one control in the layout editor. At
// start it shows the saved opacity (custom mode) or full opacity (default
// mode); every frame in custom mode it applies the slider's value to the
// control's image and saves it with its flag.
//
// Sits on the slider's own object, one per control, made by the editor's
// scene file; since only shown sliders run, only the selected control's
// values are written each frame.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Slider.h"

namespace ctl {

class buttonAlpha : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float alpha = 1.f;                 // the opacity last applied; fallback when none is saved
  eng::Handle<eng::Slider> volume;   // the slider
  eng::Handle<eng::GameObject> btn;  // the control it fades (none: control j of the screen)
  int j = 0;                         // the control's index

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
};

}  // namespace ctl
