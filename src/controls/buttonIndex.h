// buttonIndex: selection of a control in the layout editor. Pressing a
// control (brakedown with its index) selects it, switches to custom mode and
// shows only its opacity and size sliders; releasing it (brakeUp) shows its
// selection marker, the control's first child. At start it hides every
// slider; one second later the sliders of control 8 are shown (DummySliders).
//
// One per control of the editor screen, made by its scene file on the
// control; the scene binds the control's pointer down to brakedown(index) and
// its pointer up to brakeUp. The scene lists the sliders before the controls,
// so that the sliders start (and show every saved size and opacity) before
// they are hidden. `i` (the selected control) lasts the whole run.
//
// A buttonIndex also marks its object as one of the editor's controls: the
// lists the scene leaves empty are taken from the screen as it is made
// (onCreate, after the whole scene is built). The controls are the objects carrying a buttonIndex, in the order of the
// scene tree (the index of the saved layout's keys); the sliders of control k
// are the objects whose buttonAlpha or buttonScale has j == k. buttonReset,
// buttonset and the sliders' `btn` take the same list.
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ctl {

class buttonIndex : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::vector<eng::Handle<eng::GameObject>> Buttons;       // the ten controls; first child: marker
  std::vector<eng::Handle<eng::GameObject>> AlphaSliders;  // entry k: opacity slider of control k
  std::vector<eng::Handle<eng::GameObject>> ScaleSliders;  // entry k: size slider of control k
  static int i;  // control selected in the layout editor, kept for the whole run

  // The controls of the screen `near` is on (every loaded screen without
  // one), in tree order; control k, or none with an error line.
  static std::vector<eng::Handle<eng::GameObject>> controlsOnScreen(const eng::GameObject* near);
  static eng::Handle<eng::GameObject> controlOnScreen(const eng::GameObject* near, int k);

  void onCreate() override;
  void onStart() override;
  void brakedown(int number);
  void brakeUp();
  void DummySliders();

 private:
  void hideSliders();
  void showSliders(int k);
};

}  // namespace ctl
