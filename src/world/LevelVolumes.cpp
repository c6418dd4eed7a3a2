/*
 * Builds JSON objects for trigger boxes and for the flat paint and fences that go with them.
 * Colliders are raised by half their height so that they start at ground level, and what is drawn
 * is a renderer with no collider of its own.
 */
#include "world/LevelVolumes.h"

namespace world {

using namespace lj;

Json volume(const std::string& name, const std::string& tag, V2 p, float yaw, float across, float height, float along) {
  Json v = placed(name, p, 0.f, yaw);
  v["tag"] = tag;
  addComponent(v, boxCollider(vec3(across, height, along), vec3(0, height / 2.f, 0), true));
  return v;
}

Json groundMark(const std::string& name, const char* material, float across, float along, float centreAlong) {
  Json m = object(name);
  addComponent(m, renderer("box", vec3(across, 0.01f, along), mat(material), vec3(0, 0.05f, centreAlong)));
  return m;
}

Json hazard(const std::string& name, V2 p, float yaw, float across, float along, const std::string& kind) {
  Json h = placed(name, p, 0.f, yaw);
  h["tag"] = "tDamage";
  addComponent(h, boxCollider(vec3(across, 3.f, along), vec3(0, 1.5f, 0), true));
  addComponent(h,
               renderer("box", vec3(across, 0.02f, along), mat(kind == "pit" ? "water" : "dirt"), vec3(0, 0.03f, 0)));
  // A low fence around it.
  for (int side = -1; side <= 1; side += 2) {
    // Side -1 is the near fence and +1 the far one: with along 6 they are drawn at -3 and +3.
    Json f = object(side < 0 ? "FenceNear" : "FenceFar");
    addComponent(f, renderer("box", vec3(across, 0.5f, 0.1f), mat("barrierStripes"),
                             vec3(0, 0.6f, static_cast<float>(side) * along / 2.f)));
    addChild(h, std::move(f));
  }
  return h;
}

}  // namespace world
