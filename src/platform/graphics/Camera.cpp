/*
 * Turns a camera's pose and lens fields into matrices, a pixel rectangle and screen positions, and
 * picks which cameras draw. A projected point passes through the view matrix, then the projection,
 * then the pixel rectangle, whose shape supplies the aspect. Cameras are found through ActiveList,
 * which onEnable and onDisable keep up to date.
 */
#include "platform/graphics/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ActiveList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"

namespace eng {

namespace {
struct FlagName {
  ClearFlags flag;
  const char* name;
};
constexpr FlagName kFlags[] = {{ClearFlags::Skybox, "skybox"},
                               {ClearFlags::SolidColor, "solid"},
                               {ClearFlags::Depth, "depth"},
                               {ClearFlags::Nothing, "nothing"}};
}  // namespace

Json FieldCodec<ClearFlags>::toJson(const ClearFlags& f) {
  for (auto& e : kFlags)
    if (e.flag == f) return e.name;
  return "skybox";
}

void FieldCodec<ClearFlags>::fromJson(const Json& j, ClearFlags& f, RefResolver&) {
  if (j.is_string())
    for (auto& e : kFlags)
      if (j.get<std::string>() == e.name) {
        f = e.flag;
        return;
      }
  // Reached for a non-string or an unknown name; f still holds its earlier value then.
  throw FieldError("expected one of \"skybox\", \"solid\", \"depth\", \"nothing\", got " + j.dump());
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // Built from position and rotation alone, so scale on the object does not stretch the view. A
  // point 5 units ahead has z = 5 after the inverse and -5 after the flip.
  const glm::mat4 world = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  // The world is left-handed (+z forward); the drawing convention looks down -z.
  return glm::scale(glm::mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  // The projection divides by far minus near and by the aspect, so both are held off zero: clips
  // of 0 and 0 become 0.001 and 0.002.
  const float n = std::max(0.001f, nearClip);
  const float f = std::max(n + 0.001f, farClip);
  aspect = std::max(aspect, 0.0001f);
  if (orthographic) {
    const float h = orthographicSize, w = h * aspect;
    return glm::ortho(-w, w, -h, h, n, f);
  }
  return glm::perspective(glm::radians(clampf(fieldOfView, 1.f, 179.f)), aspect, n, f);
}

glm::ivec4 Camera::pixelRect(int screenW, int screenH) const {
  const float x0 = clampf(viewport.x, 0, 1), y0 = clampf(viewport.y, 0, 1);
  const float x1 = clampf(viewport.x + viewport.z, 0, 1), y1 = clampf(viewport.y + viewport.w, 0, 1);
  const int px = static_cast<int>(x0 * screenW + 0.5f), py = static_cast<int>(y0 * screenH + 0.5f);
  // Size is the difference of two rounded edges, not a rounded width, so neighbouring views leave
  // no gap or overlap. On 101 pixels, two halves get 0 to 51 and 51 to 101.
  const int pw = static_cast<int>(x1 * screenW + 0.5f) - px, ph = static_cast<int>(y1 * screenH + 0.5f) - py;
  return {px, py, std::max(0, pw), std::max(0, ph)};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  const glm::ivec4 r = pixelRect(Screen::width(), Screen::height());
  const float aspect = r.w > 0 && r.z > 0 ? float(r.z) / float(r.w) : 1.f;
  const glm::vec4 view = viewMatrix() * glm::vec4(world, 1);
  const glm::vec4 clip = projectionMatrix(aspect) * view;
  // Keeps the division finite for a point level with a perspective camera. Behind it w is negative
  // and x and y come out mirrored, so check that the returned z is positive before using them.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  const Vec3 ndc = Vec3(clip) / w;
  return {r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (ndc.y * 0.5f + 0.5f) * r.w, -view.z};
}

std::vector<Camera*> Camera::drawOrder() {
  std::vector<Camera*> out;
  for (Camera* c : ActiveList<Camera>::inSceneOrder())
    if (c->enabled()) out.push_back(c);
  // The stable sort leaves cameras of equal depth in scene order, so the later one in the scene
  // draws on top.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::main() {
  // Scene order decides between several tagged cameras; depth plays no part.
  for (Camera* c : ActiveList<Camera>::inSceneOrder())
    if (c->enabled() && c->gameObject()->compareTag("MainCamera")) return c;
  return nullptr;
}

void Camera::onEnable() { ActiveList<Camera>::add(this); }
void Camera::onDisable() { ActiveList<Camera>::remove(this); }

void Camera::bind(eng::Registry& reg) {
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
}

}  // namespace eng
