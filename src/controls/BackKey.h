// BackKey: the back key (Escape on a desktop) as the screen's own back
// button. A scene puts one on any object; `onClick` lists button operations
// ("Component.method", or "Component.method:arg" for a button bound with that
// string or number argument, as the buttons' bindings name them) in the order they
// are tried: when the key goes down, the first listed button that a tap
// could press now (shown, interactable, not under a dialog) is clicked, and
// only that one. So a main menu lists its exit dialog's "no" before its exit
// button: the key opens the dialog, and a second press closes it again.
//
// A game controller's B button works the same way, everywhere. On Android
// the SDK layer owns the back key (it asks the native SDK to exit), so there
// the component leaves the key alone. The scene owns it; it acts in
// its frame step.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace eng {
class Button;
}

namespace ctl {

class BackKey : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  std::vector<std::string> onClick;  // "Component.method", first match wins

  void onFrame() override;

  // The button the key would press now, or nullptr.
  eng::Button* target() const;
};

}  // namespace ctl
