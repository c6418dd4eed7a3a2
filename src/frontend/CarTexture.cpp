/*
 * Draws one number per call and uses it to index both the material and the colour list, so the
 * object's material and the tint of endPointCar and fan belong to the same look.
 */
#include "frontend/CarTexture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/RenderSettings.h"

namespace frontend {

namespace {
// An object without a MeshRenderer is left as it is.
void put(eng::GameObject* go, const eng::MaterialRef& m) {
  if (auto* r = go->getComponent<eng::MeshRenderer>()) r->setMaterial(m);
}
}  // namespace

void CarTexture::ChangeRandomTextures() {
  // The upper bound is exclusive, so k is 1..4; k = 3 picks mats[2] and cols[2], that is mat3 and
  // col3.
  const int k = eng::Random::range(1, 5);
  const eng::MaterialRef mats[4] = {mat1, mat2, mat3, mat4};
  const eng::Color cols[4] = {col1, col2, col3, col4};
  put(gameObject(), mats[k - 1]);
  // The colour is set on the material itself, not on a renderer; an unset reference is skipped.
  if (endPointCar) endPointCar->setMainColor(cols[k - 1]);
  if (fan) fan->setMainColor(cols[k - 1]);
  eng::RenderSettings::fog = true;
}

void CarTexture::bind(eng::Registry& reg) {
  reg.type<CarTexture>("CarTexture")
      .field("mat1", &CarTexture::mat1)
      .field("mat2", &CarTexture::mat2)
      .field("mat3", &CarTexture::mat3)
      .field("mat4", &CarTexture::mat4)
      .field("col1", &CarTexture::col1)
      .field("col2", &CarTexture::col2)
      .field("col3", &CarTexture::col3)
      .field("col4", &CarTexture::col4)
      .field("endPointCar", &CarTexture::endPointCar)
      .field("fan", &CarTexture::fan)
      .method("ChangeRandomTextures", &CarTexture::ChangeRandomTextures);
}

}  // namespace frontend
