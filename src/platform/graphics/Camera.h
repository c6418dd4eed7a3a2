// Camera: a view of the 3D scene from its object's position, looking along the
// object's forward (+z) axis. Scene files put cameras on objects; the object
// owns it. Every camera whose object is active and that is enabled draws, in
// order of `depth` (lower first, later ones on top); switching cameras is
// switching their objects on and off. Headless state: the window's renderer
// reads it, and the maths here (matrices, world to screen) work without a
// window.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldCodec.h"

namespace eng {

// What a camera does to its part of the screen before drawing: a sky gradient
// under its background colour, the plain background colour, only the depth
// (draw over the cameras before it), or nothing.
enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

template <>
struct FieldCodec<ClearFlags> {
  static Json toJson(const ClearFlags& f);
  // "skybox", "solid", "depth", "nothing".
  static void fromJson(const Json& j, ClearFlags& f, RefResolver&);
};

class Camera : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  float fieldOfView = 60.f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.f;
  float depth = 0.f;
  ClearFlags clearFlags = ClearFlags::Skybox;
  Color backgroundColor{0.36f, 0.55f, 0.80f, 1.f};
  // Part of the screen drawn to: x, y (from the bottom left), width, height in 0..1.
  glm::vec4 viewport{0, 0, 1, 1};
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the height of the view, for orthographic cameras
  // A camera with a target draws into a square picture of targetSize pixels
  // (16 to 1024, fewer at the levels drawing below full resolution) instead
  // of the screen; UI images show it with that name as their sprite.
  // Target names start with "target:" ("target:minimap").
  std::string targetTexture;
  int targetSize = 256;
  static bool isTargetName(const std::string& name) { return name.rfind("target:", 0) == 0; }

  // World to view space, in the drawing convention (the view looks down -z).
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;
  // The camera's pixel rectangle on a screen of w x h: x, y from the bottom left, width, height.
  glm::ivec4 pixelRect(int screenW, int screenH) const;
  // A world point in screen pixels (y from the bottom edge of the screen) and,
  // as z, its distance in front of the camera (negative behind it).
  Vec3 worldToScreenPoint(const Vec3& world) const;

  // The first drawing camera whose object is tagged "MainCamera", else null.
  static Camera* main();
  // Every drawing camera (object active, camera enabled) in drawing order.
  static std::vector<Camera*> drawOrder();

  // Kept in ActiveList<Camera> while active and enabled.
  void onEnable() override;
  void onDisable() override;
};

}  // namespace eng
