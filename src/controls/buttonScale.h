// buttonScale: the size slider of one control in the layout editor. At start
// it shows the saved size (custom mode) or the default size (default mode);
// every frame in custom mode it applies the slider's value to the control's
// scale (x and y; z stays the default) and saves it with its flag.
//
// Sits on the slider's own object, one per control, made by the editor's
// scene file.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Slider.h"

namespace ctl {

class buttonScale : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float alpha = 0.4166667f;          // the size last applied; fallback when none is saved
  eng::Handle<eng::Slider> volume;   // the slider
  eng::Handle<eng::GameObject> btn;  // the control it scales (none: control j of the screen)
  int j = 0;                         // the control's index

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
};

}  // namespace ctl
