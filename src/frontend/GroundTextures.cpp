/*
 * Picks one of six materials at random and puts it on the object's own renderer, if it has one, at
 * start and whenever the registered method is called.
 */
#include "frontend/GroundTextures.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/graphics/MeshRenderer.h"

namespace frontend {

void GroundTextures::ChangeRandomTextures() {
  // The upper bound is exclusive, so k is 1..6 and k - 1 stays inside mats; k = 6 gives mat6.
  const int k = eng::Random::range(1, 7);
  const eng::MaterialRef mats[6] = {mat1, mat2, mat3, mat4, mat5, mat6};
  if (auto* r = gameObject()->getComponent<eng::MeshRenderer>()) r->setMaterial(mats[k - 1]);
}

void GroundTextures::bind(eng::Registry& reg) {
  reg.type<GroundTextures>("GroundTextures")
      .field("mat1", &GroundTextures::mat1)
      .field("mat2", &GroundTextures::mat2)
      .field("mat3", &GroundTextures::mat3)
      .field("mat4", &GroundTextures::mat4)
      .field("mat5", &GroundTextures::mat5)
      .field("mat6", &GroundTextures::mat6)
      .method("ChangeRandomTextures", &GroundTextures::ChangeRandomTextures);
}

}  // namespace frontend
