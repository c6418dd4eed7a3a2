#include "platform/graphics/register.h"

#include "platform/core/Registry.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ProceduralModels.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/graphics/StaticBatch.h"
#include "platform/graphics/BlobShadow.h"
#include "platform/graphics/RenderSettings.h"

namespace eng {

void registerGraphicsTypes(Registry& reg) {
  registerProceduralModels();
  reg.bind({
      &MeshRenderer::bind,
      &BlobShadow::bind,
      &StaticBatch::bind,
      &Camera::bind,
      &Light::bind,
  });
  reg.staticField("RenderSettings.fog", &RenderSettings::fog);
  reg.staticField("RenderSettings.fogColor", &RenderSettings::fogColor);
  reg.staticField("RenderSettings.fogMode", &RenderSettings::fogMode);
  reg.staticField("RenderSettings.fogDensity", &RenderSettings::fogDensity);
  reg.staticField("RenderSettings.fogStartDistance", &RenderSettings::fogStartDistance);
  reg.staticField("RenderSettings.fogEndDistance", &RenderSettings::fogEndDistance);
  reg.staticField("RenderSettings.ambientLight", &RenderSettings::ambientLight);
  reg.staticField("QualitySettings.level", &QualitySettings::level);
  reg.staticField("QualitySettings.automatic", &QualitySettings::automatic);
}

}  // namespace eng
