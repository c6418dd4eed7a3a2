/*
 * Sets one listener-wide pause flag on enable and clears it on disable.
 */
#include "frontend/SoundController.h"

#include "platform/core/Screen.h"

void SoundController::onEnable() { eng::AudioListener::setPaused(true); }
void SoundController::onDisable() { eng::AudioListener::setPaused(false); }
