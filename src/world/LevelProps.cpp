/*
 * Turns short descriptions of street furniture, vehicles, people, buildings and barriers into JSON
 * scene entries. Obstacles start from one table of kinds, which gives their size and material and
 * also supplies the names listed in error messages. The other builders take their measurements
 * from arguments or constants. Most entries stand on y = 0 with their parts as children in local
 * coordinates, so one position and yaw places the whole thing. Nothing is kept between calls:
 * equal arguments give equal entries.
 */
#include "world/LevelProps.h"

#include <cmath>

namespace world {

using namespace lj;

namespace {

// Columns are name, mesh, width (x), height (y), length (z) in metres, and material. The mesh is
// not used for car and van, which prop draws with generated models, but their sizes still set the
// collider and the wheel positions.
const PropKind kKinds[] = {
    {"cone", "cylinder", 0.6f, 0.9f, 0.6f, "cone"},  {"barrier", "box", 2.4f, 1.0f, 0.5f, "barrierStripes"},
    {"crate", "box", 1.2f, 1.2f, 1.2f, "crate"},     {"bin", "cylinder", 0.8f, 1.1f, 0.8f, "bin"},
    {"car", "box", 2.0f, 1.5f, 4.4f, "parkedCar"},   {"roadworks", "box", 3.0f, 1.1f, 3.0f, "barrierStripes"},
    {"van", "box", 2.2f, 2.3f, 5.6f, "parkedVan"},   {"wall", "box", 0.4f, 1.6f, 6.0f, "concreteWall"},
    {"kerb", "box", 0.3f, 0.25f, 6.0f, "kerbStone"}, {"bollard", "cylinder", 0.3f, 1.0f, 0.3f, "bollard"}};

}  // namespace

// The result points into the static table, so it stays valid and must not be freed; an unknown
// kind gives null, which callers have to check.
const PropKind* findPropKind(const std::string& kind) {
  for (const PropKind& c : kKinds)
    if (kind == c.name) return &c;
  return nullptr;
}

std::string propKindNames() {
  std::string s;
  for (const PropKind& c : kKinds) s += (s.empty() ? "" : ", ") + std::string(c.name);
  return s;
}

// Throws through bad for an unknown kind or an unsuitable length; label and where serve only those
// messages, as in "route07.json: obstacles[2].kind: ...". A length of 0 or less keeps the table's
// own. A wall of length 12 becomes 0.4 x 1.6 x 12, both drawn and solid.
Json prop(const std::string& name, const std::string& kind, V2 p, float yaw, const std::string& tag, bool hitEffect,
          const std::string& label, const std::string& where, float length) {
  const PropKind* k = findPropKind(kind);
  if (!k) bad(label, where + ".kind: unknown obstacle \"" + kind + "\" (" + propKindNames() + ")");
  float sz = k->sz;
  if (length > 0.f) {
    if (kind != "wall" && kind != "kerb") bad(label, where + ".length: only walls and kerbs have a length");
    if (length < 0.5f || length > 80.f) bad(label, where + ".length: expected 0.5 to 80 metres");
    sz = length;
  }
  Json o = placed(name, p, 0.f, yaw);
  o["tag"] = tag;
  const bool car = kind == "car" || kind == "van";
  // carShape wants length, width, height, so the table's z comes first. A car gives
  // "car.body:4.4,2,1.6": drawn 0.1 taller than its 1.5 collider, while a van is drawn at its
  // exact height.
  if (car)
    addComponent(o,
                 model("car.body:" + carShape(k->sz, k->sx, k->sy + (kind == "car" ? 0.1f : 0.f)), mat(k->material)));
  else addComponent(o, renderer(k->mesh, vec3(k->sx, k->sy, sz), mat(k->material), vec3(0, k->sy / 2.f, 0)));
  // Round kinds get a box collider too. Its centre is at half height, so its underside rests on
  // the ground.
  addComponent(o, boxCollider(vec3(k->sx, k->sy, sz), vec3(0, k->sy / 2.f, 0), false));
  if (hitEffect) {
    // First child: the flash of a hit, a warning light above the obstacle.
    Json fx = object("HitFx");
    fx["active"] = false;
    addComponent(fx, renderer("sphere", vec3(0.5f, 0.5f, 0.5f), mat("hitFlash"), vec3(0, k->sy + 0.35f, 0)));
    addChild(o, std::move(fx));
  }
  if (car) {
    // Its windows, and four wheels with rims under the arches.
    Json cab = object(kind == "car" ? "Cabin" : "Windscreen");
    // The glass takes the same numbers as the body above; change both together or the windows no
    // longer fit the shell.
    addComponent(cab,
                 model("car.glass:" + carShape(k->sz, k->sx, k->sy + (kind == "car" ? 0.1f : 0.f)), mat("glassPane")));
    addChild(o, std::move(cab));
    addComponent(o, Json{{"type", "BlobShadow"}, {"size", Json::array({k->sx + 0.6f, k->sz + 0.8f})}});
    // r repeats the 0.34 in the wheel model names, and setting the wheel's centre at that height
    // rests it on the ground. For a car the axles lie at z = 1.35 and -1.35 (2.2 - 0.85) and the
    // wheels at x = -0.88 and 0.88. Wheel0 is the front left.
    const float r = 0.34f, axle = k->sz / 2.f - 0.85f;
    int n = 0;
    for (float z : {axle, -axle})
      for (float x : {-k->sx / 2.f + 0.12f, k->sx / 2.f - 0.12f}) {
        Json w = object("Wheel" + std::to_string(n++));
        w["position"] = vec3(x, r, z);
        addComponent(w, model("wheel.tyre:0.34,0.24", mat("tyre")));
        Json rim = object("Rim");
        addComponent(rim, model("wheel.rim:0.34,0.24", mat("rim")));
        addChild(w, std::move(rim));
        addChild(o, std::move(w));
      }
  }
  return o;
}

// The limbs of a figure: pivots at the shoulders and hips, each with its
// limb hanging down, for FigurePose to swing.
void addLimbs(Json& o, const Json& shirt, const Json& trousers, float hipY, float shoulderY, float legLength) {
  struct Limb {
    const char* name;
    float x, y;
    bool leg;
  };
  const Limb limbs[] = {{"ArmL", -0.29f, shoulderY, false},
                        {"ArmR", 0.29f, shoulderY, false},
                        {"LegL", -0.11f, hipY, true},
                        {"LegR", 0.11f, hipY, true}};
  for (const Limb& l : limbs) {
    Json j = object(l.name);
    j["position"] = vec3(l.x, l.y, 0);
    // This local hides lj::model, so the renderer entry below is written out in full.
    // std::to_string gives six decimals, so a leg of 0.84 reads "person.limb:0.840000,0.17".
    const std::string model =
        l.leg ? "person.limb:" + std::to_string(legLength) + ",0.17" : std::string("person.limb:0.62,0.12");
    addComponent(j, Json{{"type", "MeshRenderer"}, {"model", model}, {"material", l.leg ? trousers : shirt}});
    addChild(o, std::move(j));
  }
}

// Adds the body to an entry the caller has already placed. The name and colour tables run in
// parallel, so a new shirt or pair of trousers needs a row in both, and the divisors below must
// follow.
void addFigure(Json& o, unsigned variant) {
  static const char* shirts[] = {"figureRed", "figureBlue", "figureGreen", "figureYellow", "figureGrey"};
  static const float colours[][3] = {{0.75f, 0.18f, 0.16f},
                                     {0.18f, 0.32f, 0.72f},
                                     {0.20f, 0.55f, 0.25f},
                                     {0.85f, 0.70f, 0.15f},
                                     {0.45f, 0.45f, 0.48f}};
  static const char* trousers[] = {"trousersNavy", "trousersBrown", "trousersGrey"};
  static const float legColours[][3] = {{0.12f, 0.14f, 0.26f}, {0.36f, 0.26f, 0.18f}, {0.3f, 0.3f, 0.32f}};
  // The remainders keep both indices inside their tables for any variant. Variant 7 gives k = 2
  // and t = (1 + 7) % 3 = 2: figureGreen with trousersGrey.
  const unsigned k = variant % 5, t = (variant / 5 + variant) % 3;
  const Json shirt = matColor(shirts[k], colours[k][0], colours[k][1], colours[k][2]);
  // The torso spans 0.75 to 1.49, where the head begins. Hips at 0.86 and shoulders at 1.4 lie
  // inside that span, so the limbs join without a gap, and 0.84 legs end 0.02 above the ground.
  addComponent(o, renderer("capsule", vec3(0.46f, 0.74f, 0.3f), shirt, vec3(0, 1.12f, 0)));
  Json head = object("Head");
  head["position"] = vec3(0, 1.64f, 0);
  addComponent(head, renderer("sphere", vec3(0.28f, 0.3f, 0.28f), matColor("skin", 0.92f, 0.76f, 0.62f)));
  addChild(o, std::move(head));
  addLimbs(o, shirt, matColor(trousers[t], legColours[t][0], legColours[t][1], legColours[t][2]), 0.86f, 1.4f, 0.84f);
  addComponent(o, Json{{"type", "FigurePose"}});
  addComponent(o, Json{{"type", "BlobShadow"}, {"size", Json::array({0.9f, 0.9f})}});
}

// The clips carry only a name, a length and a loop flag, no motion. "clip" has to match one of the
// listed names.
Json walkerAnimation() {
  return Json{{"type", "Animation"},
              {"clips", Json::array({Json{{"name", "walking"}, {"length", 1.0}, {"loop", true}},
                                     Json{{"name", "Idle_Combat_Base"}, {"length", 2.0}, {"loop", true}},
                                     Json{{"name", "Talking"}, {"length", 2.0}, {"loop", true}}})},
              {"clip", "Idle_Combat_Base"},
              {"playAutomatically", true}};
}

Json building(const std::string& name, V2 p, float yaw, float wx, float h, float wz, bool darker) {
  Json b = placed(name, p, 0.f, yaw);
  // One of six fronts, picked from the building's size (the same each build).
  static const char* const fronts[6] = {"facade0", "facade1", "facade2", "facade3", "facade4", "facade5"};
  // The sizes must not be negative, or the remainder could be a negative index. A building 10
  // wide, 12 high and 8 deep gives 70 + 36 + 40 = 146, so facade2; darker adds 3 and gives
  // facade5.
  const int front = (static_cast<int>(wx * 7.f + h * 3.f + wz * 5.f) + (darker ? 3 : 0)) % 6;
  addComponent(b, renderer("box", vec3(wx, h, wz), mat(fronts[front]), vec3(0, h / 2.f, 0)));
  // Only the main block is solid; roof, plant room and plot are drawn without colliders.
  addComponent(b, boxCollider(vec3(wx, h, wz), vec3(0, h / 2.f, 0), false));
  // A flat roof with a parapet and a plant room, and the paved plot it stands on.
  Json roof = object("Roof");
  // The slab runs from h - 0.05 to h + 0.45, sunk slightly into the walls so no gap shows. The
  // plant room likewise starts at h + 0.4, just inside the slab.
  addComponent(roof, renderer("box", vec3(wx + 0.3f, 0.5f, wz + 0.3f), mat("roofTop"), vec3(0, h + 0.2f, 0)));
  addChild(b, std::move(roof));
  Json plant = object("Plant");
  addComponent(plant, renderer("box", vec3(wx * 0.3f, 1.6f, wz * 0.25f), mat("concreteWall"),
                               vec3(wx * 0.15f, h + 1.2f, -wz * 0.2f)));
  addChild(b, std::move(plant));
  // Neighbouring plots may overlap: each stands a few millimetres higher or
  // lower than the next (by its place), so one of two is always on top.
  const float plotHeight =
      0.1f + 0.003f * static_cast<float>(static_cast<int>(hash01(static_cast<unsigned>(std::fabs(p.x) * 10.f),
                                                                 static_cast<unsigned>(std::fabs(p.z) * 10.f)) *
                                                          4.f));
  // The hash yields a step of 0 to 3, so the plot is 0.1, 0.103, 0.106 or 0.109 m high. It reaches
  // 2.5 m beyond the walls on each side.
  Json plot = object("Plot");
  addComponent(plot,
               renderer("box", vec3(wx + 5.f, plotHeight, wz + 5.f), mat("pavement"), vec3(0, plotHeight / 2.f, 0)));
  addChild(b, std::move(plot));
  return b;
}

// Neither trunk nor crown has a collider, so a tree is scenery and not an obstacle.
Json tree(const std::string& name, V2 p) {
  Json t = placed(name, p, 0.f, 0.f);
  addComponent(t, renderer("cylinder", vec3(0.4f, 2.4f, 0.4f), mat("trunk"), vec3(0, 1.2f, 0)));
  Json crown = object("Crown");
  addComponent(crown, Json{{"type", "MeshRenderer"}, {"model", "street.tree:6.5"}, {"material", mat("streetTree")}});
  addChild(t, std::move(crown));
  return t;
}

// The volume is a trigger and blocks nothing. The moving part lives elsewhere in the scene and is
// reached through pivotPath, which must name the pivot to be turned.
Json barrierApproach(const std::string& name, V2 p, float yaw, Json size, Json center, const std::string& pivotPath) {
  Json vol = placed(name, p, 0.f, yaw);
  addComponent(vol, boxCollider(std::move(size), std::move(center), true));
  // The state follows signalon both ways, starting at Down. StatePose below refers to "Up" by
  // name, so rename it in both places.
  addComponent(
      vol, Json{{"type", "Animator"},
                {"defaultState", "Down"},
                {"transitions", Json::array({Json{{"parameter", "signalon"}, {"value", true}, {"state", "Up"}},
                                             Json{{"parameter", "signalon"}, {"value", false}, {"state", "Down"}}})}});
  addComponent(vol, Json{{"type", "barrierUpDown"}});
  addComponent(vol, Json{{"type", "StatePose"},
                         {"state", "Up"},
                         {"part", objRef(pivotPath)},
                         {"offEuler", vec3(0, 0, 0)},
                         {"onEuler", vec3(0, 0, 80)},
                         {"seconds", 1.f}});
  return vol;
}

Json flashingLampPost(const std::string& name, V2 p, float yaw) {
  Json post = placed(name, p, 0.f, yaw);
  addComponent(post, renderer("cylinder", vec3(0.18f, 2.6f, 0.18f), mat("metal"), vec3(0, 1.3f, 0)));
  // These paths are relative to the post, so they must match the names of the two children below.
  addComponent(post, Json{{"type", "RedBlue"}, {"_Red", objRef("./Red")}, {"_Blue", objRef("./Blue")}});
  Json red = object("Red");
  addComponent(red,
               renderer("sphere", vec3(0.35f, 0.35f, 0.35f), matColor("lampRed", 1.f, 0.1f, 0.05f), vec3(0, 2.8f, 0)));
  Json blue = object("Blue");
  // Both lamps sit at the same spot on top of the post, so just one starts active.
  blue["active"] = false;
  addComponent(
      blue, renderer("sphere", vec3(0.35f, 0.35f, 0.35f), matColor("lampBlue", 0.15f, 0.35f, 1.f), vec3(0, 2.8f, 0)));
  addChild(post, std::move(red));
  addChild(post, std::move(blue));
  return post;
}

}  // namespace world
