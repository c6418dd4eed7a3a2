// BusPaint: the pictures of the five bus paint schemes, "texVehicle1" ..
// "texVehicle5" (the shared bus material's main texture, chosen in the paint
// screen), made by the game and handed to the engine's texture factory by
// defineBusPaintTextures(), which the state folder's registration calls.
#pragma once

namespace state::game {

// Defines the five textures in eng::TextureFactory; calling it again is harmless.
void defineBusPaintTextures();

}  // namespace state::game
