/*
 * Mutes or restores the listener volume from the saved switch, without writing the store.
 */
#include "state/SoundSwitch.h"

#include "platform/core/Screen.h"
#include "platform/store/Prefs.h"
#include "state/SaveKeys.h"

void applySoundSwitch() {
  const int s = eng::Prefs::getInt(state::keys::Sound);
  if (s == 0) eng::AudioListener::setVolume(0.f);
  else if (s == 1) eng::AudioListener::setVolume(1.f);
}
