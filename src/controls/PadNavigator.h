// PadNavigator: walks a screen's buttons and sliders with a game controller.
// While a pad is plugged in, one of them holds the focus (drawn with the
// focus ring): the d-pad or the left stick moves it to the nearest one in
// that direction, A presses a focused button (as a tap would), left and right
// move a focused slider by a tenth of its range (a whole step for a slider of
// whole numbers), and B is the screen's back key (BackKey). A touch or a
// click hides the focus; the next input from the pad shows it again, and only
// shows it (that input does nothing else), so A never presses a button the
// player has not seen focused.
//
// The buttons walked are those a tap could press now: shown, interactable,
// not under a dialog (while a dialog is open only its own buttons), and on
// screen, apart from the subtrees listed in `skip` (the driving controls,
// which the pad works through PadButtons). With `dialogsOnly` (a mission
// scene) only the buttons of an open dialog are walked; while driving the
// pad drives. The first focus goes to the first shown button of `first`,
// else to the top-left one; a focus whose button went away (a panel closed)
// starts again that way.
//
// Every screen holds one; the scene owns it. It acts in its frame step.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace eng {
class Button;
class Selectable;
}  // namespace eng

namespace ctl {

class PadNavigator : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::vector<std::string> first;  // object paths, the first shown one takes the first focus
  std::vector<std::string> skip;   // object paths whose buttons are not walked
  bool dialogsOnly = false;

  void onFrame() override;
  void onDisable() override;

  // The buttons and sliders the pad walks now.
  std::vector<eng::Selectable*> candidates() const;
  // The focused one (nullptr: none).
  eng::Selectable* focus() const;
  // Moves the focus one step in a direction (x right, y up); false when no button lies that way.
  bool move(eng::Vec2 dir);
  // Presses the focused button; false when nothing is focused.
  bool press();
  // The object path of the focused control ("" when none), for tests and automation.
  std::string focused() const;

 private:
  eng::Selectable* firstFocus(const std::vector<eng::Selectable*>& all) const;
  bool hidden_ = false;  // a touch came after the pad's last input
  int held_ = -1;        // the direction held on the stick (0 left, 1 right, 2 up, 3 down)
  double repeatAt_ = 0;  // real time the held direction steps again
};

}  // namespace ctl
