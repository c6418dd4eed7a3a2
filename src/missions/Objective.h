// Objective: the banner that tells the player what the level asks: what to
// do, how many stops (or which target), and the time on the clock. The scene
// files put it on a banner object at the top of the driving screen of both
// mission scenes (above the panels, so it also reads over the pause panel);
// the canvas owns it. On the level's first frame it is written from the
// level itself (a route level's instruction panel and its stop volumes, a
// parking level's file) and shown for `seconds` of real time; the countdown
// runs on beneath it and it takes no input. show(), bound to the pause
// panel's "Objective" button, shows it again for as long, drawn over the
// pause panel (its part has a canvas above the dialogs' layers). Shown at the
// start with no dialog up, it gives way to a dialog that opens meanwhile (an
// empty tank in the first seconds), so it never covers that dialog's title.
#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace mission {

class Objective : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // --- scene-set fields ---
  eng::Handle<eng::GameObject> banner;  // shown and hidden
  eng::Handle<eng::Text> titleText;     // "Level 1: First shift"
  eng::Handle<eng::Text> bodyText;      // what to do
  eng::Handle<eng::Text> factsText;     // "2 stops  ·  90 s on the clock"
  float seconds = 6.f;                  // how long it stays, real time

  // Real seconds it stays up still (0: hidden).
  float left = 0.f;
  bool written = false;

  void show();
  void hide();

  void onFrame() override;

 private:
  void write();
  std::string facts_;  // the facts line before the clock (a template of the texts)
  eng::TextArgs factsArgs_;
  bool any_ = false;         // a level is in play to describe
  bool overDialog_ = false;  // shown over an open dialog (from the pause panel)
};

}  // namespace mission
