// ausiosoundscript: keeps one background-music object for the whole run. On
// creation a copy that finds another object tagged "bgmusic" destroys itself;
// every copy asks to survive scene loads, so the first music object plays on
// through all scenes without restarting. Sits on a music object (tag
// "bgmusic", with its AudioSource) of the boot scene and of the main menu.
#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace frontend {

class ausiosoundscript : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  void onCreate() override;
  void onDestroy() override;

  // The music source of the object that survived, or nullptr when none does.
  static eng::AudioSource* music();

 private:
  static eng::Handle<eng::GameObject> kept_;
};

}  // namespace frontend
