/*
 * Ties the audio listener's pause to this object being enabled; the pause acts on the listener as
 * a whole, not on single sources.
 */
#include "frontend/SoundController.h"

#include "platform/core/Registry.h"
#include "platform/core/Screen.h"

namespace frontend {

void SoundController::onEnable() { eng::AudioListener::setPaused(true); }
void SoundController::onDisable() { eng::AudioListener::setPaused(false); }

void SoundController::bind(eng::Registry& reg) { reg.type<SoundController>("SoundController"); }

}  // namespace frontend
