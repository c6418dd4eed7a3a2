// The drawing types and settings, in registration order; each binds itself in its own file.
#include "platform/graphics/register.h"

#include "platform/core/Registry.h"
#include "platform/graphics/BlobShadow.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ProceduralModels.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/graphics/StaticBatch.h"
#include "platform/graphics/StreetModels.h"

namespace eng {

void registerGraphicsTypes(Registry& reg) {
  registerProceduralModels();
  registerStreetModels();
  reg.bind({
      &MeshRenderer::bind,
      &BlobShadow::bind,
      &StaticBatch::bind,
      &Camera::bind,
      &Light::bind,
      &RenderSettings::bind,
      &QualitySettings::bind,
  });
}

}  // namespace eng
