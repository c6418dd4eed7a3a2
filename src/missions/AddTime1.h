// AddTime1: the time-up panel of the route scene. The scene file puts it on the
// panel object (inactive at first) and owns it; GameControl activates the panel
// when its countdown crosses zero. While active the game is frozen and the panel
// counts five seconds of real time, then shows the level-failed panel; a
// completed rewarded video adds 120 s to the countdown and resumes play; close
// fails the level at once.
#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace mission {

class GameControl;

class AddTime1 : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // --- scene-set fields ---
  eng::Handle<eng::Text> timetText;    // the panel's seconds display
  eng::Handle<GameControl> uiButtons;  // the route controller whose countdown gets the time
  eng::Handle<eng::GameObject> fsil;   // level-failed panel

  // Seconds left on the offer, counted in real time; 6 at every activation.
  float timer = 6.f;

  // --- public operations (buttons) ---
  void AdsTime();  // asks for a rewarded video; its completion gives the extra time
  void close();    // gives up: failed panel, game running again underneath

  // The reward of a completed video: time scale 1, +120 s, panel closed.
  void rewarded();

  void onEnable() override;
  void onFrame() override;

 private:
  bool timedOut_ = false;  // the offer ran out and this panel showed fsil
};

}  // namespace mission
