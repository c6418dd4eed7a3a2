/*
 * Hands the registry AudioSource's bind function, the one audio type bound.
 */
#include "platform/audio/register.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

namespace eng {

void registerAudioTypes(Registry& reg) { reg.bind({&AudioSource::bind}); }

}  // namespace eng
