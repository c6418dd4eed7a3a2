#include "platform/graphics/register.h"

#include "platform/core/Registry.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ProceduralModels.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/graphics/StaticBatch.h"
#include "platform/graphics/StreetModels.h"
#include "platform/graphics/BlobShadow.h"
#include "platform/graphics/RenderSettings.h"

namespace eng {

void registerGraphicsTypes(Registry& reg) {
  registerProceduralModels();
  registerStreetModels();
  reg.type<MeshRenderer>("MeshRenderer")
      .field("mesh", &MeshRenderer::mesh)
      .field("model", &MeshRenderer::model)
      .field("size", &MeshRenderer::size)
      .field("center", &MeshRenderer::center)
      .field("material", &MeshRenderer::material)
      .field("castShadows", &MeshRenderer::castShadows)
      .field("receiveShadows", &MeshRenderer::receiveShadows)
      .method("setMaterial", &MeshRenderer::setMaterialByName)
      .method("setMainTexture", &MeshRenderer::setMainTexture)
      .method("mainTexture", &MeshRenderer::mainTexture);

  reg.type<BlobShadow>("BlobShadow").field("size", &BlobShadow::size).field("lift", &BlobShadow::lift);
  reg.type<StaticBatch>("StaticBatch").field("roundSegments", &StaticBatch::roundSegments);

  reg.type<Camera>("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("depth", &Camera::depth)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("viewport", &Camera::viewport)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("targetTexture", &Camera::targetTexture)
      .field("targetSize", &Camera::targetSize);

  reg.type<Light>("Light")
      .field("type", &Light::type)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range)
      .field("shadows", &Light::shadows);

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
