// RouteWorldProps: the moving and standing props of a route level.
//
// Sections:
//   helpers          Line (the road line), child, wheel
//   PropsMaker       make; traffic and the opponent bus (vehicle); signal posts
//                    and boom gates at junctions; guides; depot; cart
//   RouteWorldProps  make
#include "world/RouteWorldProps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "world/LevelJson.h"
#include "world/LevelProps.h"

namespace world {

using namespace lj;

namespace {

// The other lane's centre is this far left of the driving line.
constexpr float kOtherLane = 5.f;
// Has to equal the spacing of the Route points, since Line turns a distance into a point index by
// dividing by it.
constexpr float kStep = 4.f;  // metres between two driving-line points

// The driving line as evenly spaced points, addressed by metres from its start. It needs at least
// two points, which PropsMaker's constructor ensures by insisting on eight.
struct Line {
  std::vector<V2> p;  // the driving line
  // Interpolates between the two neighbouring points: s = 10 gives f = 2.5, so the result is
  // halfway between p[2] and p[3]. Distances outside the line are clamped to its ends.
  V2 at(float s) const {
    const float f = std::clamp(s / kStep, 0.f, static_cast<float>(p.size() - 1));
    // Stops one short of the last point so that p[i + 1] exists; at the very end t becomes 1 and
    // the last point is returned.
    const size_t i = std::min(static_cast<size_t>(f), p.size() - 2);
    const float t = f - static_cast<float>(i);
    return p[i] + (p[i + 1] - p[i]) * t;
  }
  // Takes the heading from points 2 m behind and 2 m ahead, which smooths the corners between
  // segments. At an end the clamping leaves a one-sided difference, so s = 0 uses 0 and 2.
  V2 dir(float s) const {
    const float a = std::clamp(s - 2.f, 0.f, length()), b = std::clamp(s + 2.f, 0.f, length());
    return norm(at(b) - at(a));
  }
  float yaw(float s) const { return yawOf(dir(s)); }
  // Counts steps instead of measuring, so it is exact only while the points really are kStep
  // apart.
  float length() const { return static_cast<float>(p.size() - 1) * kStep; }
  // A point `left` metres left of the driving line at s.
  V2 leftOf(float s, float left) const { return at(s) - rightOf(dir(s)) * left; }
};

// Finds the first direct child with this name, or null when there is none. The pointer refers into
// o and is valid only while o is left unchanged.
const Json* child(const Json& o, const std::string& name) {
  if (!o.contains("children")) return nullptr;
  for (const Json& c : o["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

// The reference form used for component members; ".." climbs from the object that holds the
// component to its parent.
Json link(const std::string& path) { return Json{{"path", path}}; }

// A renderer of something too flat or small to cast a shadow worth a draw.
Json unshadowed(Json renderer) {
  renderer["castShadows"] = false;
  return renderer;
}

// A wheel: a short dark cylinder on its side.
Json wheel(const std::string& name, float x, float y, float z, float radius) {
  Json w = object(name);
  w["position"] = vec3(x, y, z);
  Json tyre = object("Tyre");
  const std::string size = modelArgs({radius, 0.3f});
  addComponent(tyre, model("wheel.tyre:" + size, mat("tyre")));
  Json rim = object("Rim");
  addComponent(rim, model("wheel.rim:" + size, mat("rim")));
  addChild(tyre, std::move(rim));
  addChild(w, std::move(tyre));
  return w;
}

class PropsMaker {
 public:
  PropsMaker(const Json& root, const Json& level, const std::string& label) : level_(level), label_(label) {
    const Json* route = child(root, "Route");
    if (!route || !route->contains("children") || (*route)["children"].size() < 8)
      bad(label, "world: the level has no driving line");
    for (const Json& pt : (*route)["children"]) {
      const Json& q = pt["position"];
      line_.p.push_back({q[0].get<float>(), q[2].get<float>()});
    }
    end_ = line_.length();
    if (level.contains("world")) {
      world_ = level["world"];
      if (!world_.is_object()) bad(label, "world: expected an object");
      onlyMembers(world_, {"traffic", "junctions", "cart", "ai"}, label, "world");
    }
    for (const Json& st : level.value("stops", Json::array())) stops_.push_back(st.value("at", 0.f));
    for (const Json& b : level.value("blocks", Json::array())) blocks_.push_back(b.value("at", 0.f));
    for (const Json& o : level.value("obstacles", Json::array()))
      if (o.value("offset", 0.f) < 0.f) leftObstacles_.push_back({o.value("at", 0.f), o.value("offset", 0.f)});
  }

  Json make() {
    Json g = object("World");
    addChild(g, traffic());
    if (world_.contains("ai")) addChild(g, opponent());
    addChild(g, junctions());
    addChild(g, guides());
    addChild(g, depot());
    if (world_.contains("cart") && !world_["cart"].is_boolean()) bad(label_, "world.cart: expected true or false");
    if (world_.value("cart", !stops_.empty())) addChild(g, cart());
    return g;
  }

 private:
  // ---- traffic in the other lane, driving toward the start of the road

  bool laneFree(float s) const {
    // The limits themselves count as free: a block at 200 m closes the lane between 130 and 250 m,
    // but not at exactly 130 or 250.
    for (float b : blocks_)
      if (s > b - 70.f && s < b + 50.f) return false;  // the bus swerves into this lane there
    // Keeps vehicles more than 30 m from both ends of the line.
    return s > 30.f && s < end_ - 30.f;
  }
  // How far left of the driving line the traffic drives at s: its lane, or
  // round an obstacle standing in it: to the kerb, or for one at the kerb, a
  // little toward the centre line (a bus on a bend swings its front out, so
  // the traffic keeps well clear of the bus's lane).
  float trafficLeft(float s) const {
    // The result is measured from the driving line, while obstacle offsets are measured from the
    // road's centre, 2.5 m further left. An obstacle at offset -2.5 stands in the lane, so traffic
    // moves out to 7.5, which is 5 m left of the centre; one at -4 gives 4.5, 2 m left of the
    // centre. If two obstacles are in range, the later in the list decides.
    float left = kOtherLane;
    // The window is 18 m wide, more than twice the 8 m waypoint spacing, so a path passing an
    // obstacle has waypoints inside it.
    for (const Obstacle& o : leftObstacles_)
      if (std::fabs(o.at - s) < 9.f) left = o.offset > -3.2f ? 7.5f : 4.5f;
    return left;
  }

  Json traffic() {
    Json g = object("Traffic");
    const Json list = world_.value("traffic", Json::array());
    if (!list.is_array()) bad(label_, "world.traffic: expected a list of {\"from\", \"to\", \"kind\"}");
    for (size_t k = 0; k < list.size(); ++k) {
      const Json& t = list[k];
      const std::string w = "world.traffic[" + std::to_string(k) + "]";
      if (!t.is_object()) bad(label_, w + ": expected an object");
      onlyMembers(t, {"from", "to", "kind"}, label_, w);
      const float from = number(t, "from", label_, w, 0, true), to = number(t, "to", label_, w, 0, true);
      const std::string kind = text(t, "kind", label_, w, "car");
      if (kind != "car" && kind != "bus") bad(label_, w + ".kind: expected \"car\" or \"bus\"");
      if (to - from < 40.f) bad(label_, w + ": a stretch of at least 40 m is needed");
      if (from < 0.f || to > end_) bad(label_, w + ": lies outside the road (0 to " + shown(std::floor(end_)) + " m)");
      for (float s = from; s <= to; s += 2.f)
        if (!laneFree(s))
          bad(label_, w + ": the other lane is not free at " + shown(std::floor(s)) +
                          " m (the road's ends, or a block that sends the bus into this lane)");
      trafficStretches_.push_back({from, to});
      addChild(g, vehicle(static_cast<int>(k) + 1, kind, from, to));
    }
    return g;
  }

  // ---- the opponent bus: in the other lane, the player's way, from `from` to its finish at `to`

  Json opponent() {
    const Json& a = world_["ai"];
    const std::string w = "world.ai";
    if (!a.is_object()) bad(label_, w + ": expected {\"from\", \"to\"}");
    onlyMembers(a, {"from", "to"}, label_, w);
    const float from = number(a, "from", label_, w, 0, true), to = number(a, "to", label_, w, 0, true);
    if (to - from < 60.f) bad(label_, w + ": a stretch of at least 60 m is needed");
    if (from < 0.f || to > end_) bad(label_, w + ": lies outside the road (0 to " + shown(std::floor(end_)) + " m)");
    for (float s = from; s <= to + 6.f; s += 2.f)
      if (!laneFree(s)) bad(label_, w + ": the other lane is not free at " + shown(std::floor(s)) + " m");
    for (const Stretch& t : trafficStretches_)
      if (from < t.to + 15.f && to + 15.f > t.from) bad(label_, w + ": shares the other lane with traffic");
    Json g = object("Opponent");
    Json path = object("AiPath");
    int count = 0;
    for (float s = from; s <= to + 1e-3f; s += 8.f)
      addChild(path, placed(numbered("w", count++), line_.leftOf(s, trafficLeft(s)), 0.f, 0.f));
    addChild(g, std::move(path));
    // Its finish: a volume tagged "complete" just before the end of its path.
    Json finish = placed("Finish", line_.leftOf(to - 4.f, trafficLeft(to - 4.f)), 0.f, line_.yaw(to));
    finish["tag"] = "complete";
    addComponent(finish, boxCollider(vec3(4.f, 4.f, 2.f), vec3(0, 2.f, 0), true));
    addChild(g, std::move(finish));
    const float len = 11.f, wid = 2.5f, hgt = 3.f;
    Json bus = placed("AiBus", line_.leftOf(from, trafficLeft(from)), 0.f, line_.yaw(from));
    bus["tag"] = "ai";
    addComponent(bus, Json{{"type", "RigidBody"}, {"isKinematic", true}, {"useGravity", false}, {"mass", 9000}});
    addComponent(bus, boxCollider(vec3(wid, hgt, len), vec3(0, hgt / 2.f + 0.35f, 0), false));
    Json wps = Json::array();
    for (int i = 0; i < count; ++i) wps.push_back(link("../AiPath/" + numbered("w", i)));
    addComponent(bus, Json{{"type", "PathMover"},
                           {"speed", 9.f},
                           {"turnRate", 60.f},
                           {"atEnd", "stop"},
                           {"reach", 2.f},
                           {"current", std::min(1, count - 1)},
                           {"waypoints", wps}});
    addComponent(bus, Json{{"type", "AIBus"}, {"BusAI", link(".")}});
    addComponent(bus, Json{{"type", "BlobShadow"}, {"size", Json::array({wid + 0.8f, len + 1.f})}});
    const std::string shape = busShape(len, wid, hgt);
    Json body = object("Body");
    addComponent(body, model("bus.body:" + shape, matColor("aiBusPaint", 0.85f, 0.2f, 0.15f)));
    addChild(bus, std::move(body));
    Json glass = object("Glass");
    addComponent(glass, model("bus.glass:" + shape, mat("glassPane")));
    addChild(bus, std::move(glass));
    int wn = 0;
    for (float z : {len / 2.f - 2.f, -(len / 2.f - 2.f)})
      for (float x : {-wid / 2.f, wid / 2.f}) {
        Json wh = wheel(numbered("Wheel", wn++), x, 0.5f, z, 0.5f);
        addComponent(wh, Json{{"type", "wheelrotator"}, {"speed", 1030.f}, {"x", true}});
        addChild(bus, std::move(wh));
      }
    // While the player's bus is in its way, it waits.
    Json ahead = object("Ahead");
    ahead["position"] = vec3(0, 0, len / 2.f + 6.f);
    addComponent(ahead, boxCollider(vec3(3.5f, 3.f, 10.f), vec3(0, 1.5f, 0), true));
    addComponent(ahead, Json{{"type", "DistCal"}, {"trafficbus", link("../../AiBus")}});
    addChild(bus, std::move(ahead));
    addChild(g, std::move(bus));
    // Its marker on the minimap.
    Json marker = object("AiMarker");
    addComponent(marker, Json{{"type", "TractorPointAi"}});
    addComponent(marker, renderer("cylinder", vec3(6.f, 0.2f, 6.f), matColor("mapMarkerAi", 0.95f, 0.2f, 0.15f)));
    addChild(g, std::move(marker));
    return g;
  }

  Json vehicle(int n, const std::string& kind, float from, float to) {
    const bool bus = kind == "bus";
    const std::string name = numbered(bus ? "Bus" : "Car", n);
    // The path runs from the far end toward the start, every 8 m.
    Json path = object(name + "Path");
    int count = 0;
    for (float s = to; s >= from - 1e-3f; s -= 8.f)
      addChild(path, placed(numbered("w", count++), line_.leftOf(s, trafficLeft(s)), 0.f, 0.f));
    const float startAt = to - (to - from) * 0.3f;
    const float y = bus ? 0.f : 0.f;
    Json car = placed(name, line_.leftOf(startAt, trafficLeft(startAt)), y, line_.yaw(startAt) + 180.f);
    car["tag"] = "Car";
    const float len = bus ? 11.f : 4.4f, wid = bus ? 2.5f : 2.f, hgt = bus ? 3.f : 1.4f;
    addComponent(
        car, Json{{"type", "RigidBody"}, {"isKinematic", true}, {"useGravity", false}, {"mass", bus ? 9000 : 1200}});
    addComponent(car, boxCollider(vec3(wid, hgt, len), vec3(0, hgt / 2.f + 0.35f, 0), false));
    Json mover{
        {"type", "PathMover"}, {"speed", bus ? 7.5f : 10.f}, {"turnRate", 60.f}, {"atEnd", "restart"}, {"reach", 2.f}};
    Json wps = Json::array();
    for (int i = 0; i < count; ++i) wps.push_back(link("../" + name + "Path/" + numbered("w", i)));
    mover["waypoints"] = wps;
    // It heads for the waypoint after its start.
    mover["current"] = std::clamp(static_cast<int>(std::ceil((to - startAt) / 8.f)), 0, count - 1);
    addComponent(car, mover);
    addComponent(car, Json{{"type", "BlobShadow"}, {"size", Json::array({wid + 0.6f, len + 0.8f})}});
    const char* paint[] = {"figureRed", "figureBlue", "figureYellow", "figureGreen"};
    // Generated shapes of the collider's size: a city bus, or a car with its cabin.
    const std::string shape = bus ? busShape(len, wid, hgt) : carShape(len, wid, hgt + 0.35f);
    Json body = object("Body");
    addComponent(body, model((bus ? "bus.body:" : "car.body:") + shape, mat(bus ? "stopPick" : paint[n % 4])));
    addChild(car, std::move(body));
    Json glass = object("Glass");
    addComponent(glass, model((bus ? "bus.glass:" : "car.glass:") + shape, mat("glassPane")));
    addChild(car, std::move(glass));
    const float r = bus ? 0.5f : 0.35f, axle = len / 2.f - (bus ? 2.f : 0.9f);
    int wn = 0;
    for (float z : {axle, -axle})
      for (float x : {-wid / 2.f, wid / 2.f}) {
        Json w = wheel(numbered("Wheel", wn++), x, r, z, r);
        addComponent(w, Json{{"type", "wheelrotator"}, {"speed", bus ? 860.f : 1640.f}, {"x", true}});
        addChild(car, std::move(w));
      }
    // The volume ahead: while the player's bus is in it, this vehicle waits.
    Json ahead = object("Ahead");
    ahead["position"] = vec3(0, 0, len / 2.f + 6.f);
    addComponent(ahead, boxCollider(vec3(3.5f, 3.f, 10.f), vec3(0, 1.5f, 0), true));
    addComponent(ahead, Json{{"type", "DistCal"}, {"trafficbus", link("../../" + name)}});
    addChild(car, std::move(ahead));
    Json pair = object(name + "Group");
    addChild(pair, std::move(path));
    addChild(pair, std::move(car));
    return pair;
  }

  // ---- a junction: a side road on the left, a signal for the bus, a barrier across the side road

  // A traffic light: a pole with a three-lamp head facing -z (the traffic it
  // holds), its red and green lamps lit by the objects Head/Red and Head/Green
  // over the head's dark lenses (pole and housing in the street lamps' dark
  // grey); the amber one stays dark. `redOn` says which
  // shows first. Both lit lenses share one material (a swatch each), so the
  // lamps lit at rest merge into one mesh.
  Json signalPost(const std::string& name, V2 p, float yaw, bool redOn = true) {
    Json post = placed(name, p, 0.f, yaw);
    addComponent(post, model("signal.post:3.2", mat("lampPost")));
    Json head = object("Head");
    head["position"] = vec3(0, 3.55f, 0);
    addComponent(head, model("signal.head", mat("lampPost")));
    Json red = object("Red");
    red["position"] = vec3(0, 0.3f, -0.132f);
    red["active"] = redOn;
    addComponent(red, unshadowed(model("signal.lens:2", mat("signalLamp"))));
    Json green = object("Green");
    green["position"] = vec3(0, -0.3f, -0.132f);
    green["active"] = !redOn;
    addComponent(green, unshadowed(model("signal.lens:3", mat("signalLamp"))));
    addChild(head, std::move(red));
    addChild(head, std::move(green));
    addChild(post, std::move(head));
    return post;
  }

  // The arm's box is shifted by half its length so that it begins at Pivot. Turning Pivot
  // therefore swings the arm about its end at the post, not about its middle. Callers address it
  // as "Pivot".
  Json boomGate(const std::string& name, V2 p, float yaw, float length) {
    Json gate = placed(name, p, 0.f, yaw);
    addComponent(gate, renderer("box", vec3(0.5f, 1.2f, 0.5f), mat("barrierStripes"), vec3(0, 0.6f, 0)));
    Json pivot = object("Pivot");
    pivot["position"] = vec3(0, 1.05f, 0);
    Json arm = object("Arm");
    addComponent(arm, renderer("box", vec3(length, 0.18f, 0.12f), mat("barrierStripes"), vec3(length / 2.f, 0, 0)));
    addChild(pivot, std::move(arm));
    addChild(gate, std::move(pivot));
    return gate;
  }

  Json junctions() {
    Json g = object("Junctions");
    const Json list = world_.value("junctions", Json::array());
    if (!list.is_array()) bad(label_, "world.junctions: expected a list of distances");
    for (size_t k = 0; k < list.size(); ++k) {
      const std::string w = "world.junctions[" + std::to_string(k) + "]";
      if (!list[k].is_number()) bad(label_, w + ": expected a distance in metres");
      const float s = numberValue(list[k], label_, w);
      if (s < 40.f || s > end_ - 50.f) bad(label_, w + ": lies outside the road");
      if (line_.dir(s - 15.f).x * line_.dir(s + 15.f).x + line_.dir(s - 15.f).z * line_.dir(s + 15.f).z < 0.99f)
        bad(label_, w + ": a junction needs a straight stretch of road");
      for (float st : stops_)
        if (std::fabs(st - s) < 30.f) bad(label_, w + ": closer than 30 m to a stop");
      const float yaw = line_.yaw(s);
      const V2 left = rightOf(line_.dir(s)) * -1.f;
      Json j = object(numbered("Junction", static_cast<long>(k) + 1));
      // The side road, 12 m long, off the left edge.
      Json side = placed("SideRoad", line_.leftOf(s, 2.5f + 5.f + 6.f), 0.f, yaw + 90.f);
      addComponent(side, model("road.slab:12,8,0.04", mat("road")));
      addChild(j, std::move(side));
      // The signal stands at the right edge before the junction; the barrier closes the side road.
      // The side road has its own light at its mouth, red while the bus's is green.
      addChild(j, signalPost("Signal", line_.leftOf(s - 8.f, -4.f), yaw));
      addChild(j, signalPost("SideSignal", line_.leftOf(s - 5.2f, 2.5f + 5.f + 0.9f), yaw + 90.f, false));
      addChild(j, boomGate("SideGate", line_.leftOf(s - 4.5f, 2.5f + 5.f + 3.f), yaw + 90.f, 8.f));
      // The volume: the bus coming up to the junction.
      Json vol = placed("Approach", line_.at(s - 16.f), 0.f, yaw);
      addComponent(vol, boxCollider(vec3(6.f, 4.f, 26.f), vec3(0, 2.f, 0), true));
      addComponent(vol, Json{{"type", "Animator"},
                             {"defaultState", "Red"},
                             {"transitions",
                              Json::array({Json{{"parameter", "signalon"}, {"value", true}, {"state", "Green"}},
                                           Json{{"parameter", "signalon"}, {"value", false}, {"state", "Red"}}})}});
      addComponent(vol, Json{{"type", "barrierUpDown"}});
      addComponent(vol, Json{{"type", "StatePose"},
                             {"state", "Green"},
                             {"onShow", Json::array({link("../Signal/Head/Green"), link("../SideSignal/Head/Red")})},
                             {"offShow", Json::array({link("../Signal/Head/Red"), link("../SideSignal/Head/Green")})}});
      // The side road's arm is up until the bus comes, then it comes down in front of the side road.
      addComponent(vol, Json{{"type", "StatePose"},
                             {"state", "Red"},
                             {"part", link("../SideGate/Pivot")},
                             {"offEuler", vec3(0, 0, 0)},
                             {"onEuler", vec3(0, 0, -80)},
                             {"seconds", 1.2f}});
      addChild(j, std::move(vol));
      (void)left;
      addChild(g, std::move(j));
    }
    return g;
  }

  // ---- before each stop: arrows lit in turn and a volume that lights the bay

  Json guides() {
    Json g = object("Guides");
    for (size_t k = 0; k < stops_.size(); ++k) {
      const float s = stops_[k];
      Json grp = object(numbered("Stop", static_cast<long>(k) + 1));
      Json arrows = object("Arrows");
      addComponent(arrows, Json{{"type", "MovingArrows"},
                                {"speed", 0.35f},
                                {"one", link("./A1")},
                                {"two", link("./A2")},
                                {"three", link("./A3")}});
      const char* names[3] = {"A1", "A2", "A3"};
      for (int a = 0; a < 3; ++a) {
        const float at = s - 34.f + 5.f * static_cast<float>(a);
        Json arrow = placed(names[a], line_.at(at), 0.f, line_.yaw(at));
        arrow["active"] = a == 0;
        for (int side = -1; side <= 1; side += 2) {
          Json stroke = object(side < 0 ? "L" : "R");
          stroke["position"] = vec3(0.45f * static_cast<float>(side), 0.06f, 0);
          stroke["rotation"] = vec3(0, -35.f * static_cast<float>(side), 0);
          addComponent(stroke, renderer("box", vec3(0.35f, 0.02f, 1.6f), matColor("arrowLit", 1.f, 0.85f, 0.1f)));
          addChild(arrow, std::move(stroke));
        }
        addChild(arrows, std::move(arrow));
      }
      addChild(grp, std::move(arrows));
      // The bay lights up once the bus has come this far.
      Json bay = placed("Bay", line_.at(s + 2.5f), 0.f, line_.yaw(s));
      bay["active"] = false;
      for (int side = -1; side <= 1; side += 2) {
        Json edge = object(side < 0 ? "Left" : "Right");
        addComponent(edge, renderer("box", vec3(0.2f, 0.03f, 12.f), matColor("bayLit", 0.2f, 1.f, 0.4f),
                                    vec3(1.6f * static_cast<float>(side), 0.05f, 0)));
        addChild(bay, std::move(edge));
      }
      addChild(grp, std::move(bay));
      Json reveal = placed("Reveal", line_.at(s - 45.f), 0.f, line_.yaw(s - 45.f));
      addComponent(reveal, boxCollider(vec3(6.f, 4.f, 3.f), vec3(0, 2.f, 0), true));
      addComponent(reveal, Json{{"type", "pickTrigger"}, {"parkObj", Json::array({link("../Bay")})}});
      addChild(grp, std::move(reveal));
      addChild(g, std::move(grp));
    }
    return g;
  }

  // ---- the depot: a barrier that lifts for the bus, flashing lamps, a standing van

  Json depot() {
    Json g = object("Depot");
    const float yaw = line_.yaw(end_);
    // The road ends at end_; the driving line's last point is at the road's end too.
    Json gate = boomGate("Gate", line_.leftOf(end_ + 1.f, -3.2f), yaw - 90.f, 6.2f);
    addChild(g, std::move(gate));
    Json approach =
        barrierApproach("Approach", line_.at(end_ - 26.f), yaw, vec3(6.f, 4.f, 36.f), vec3(0, 2.f, 0), "../Gate/Pivot");
    addChild(g, std::move(approach));
    for (int side = -1; side <= 1; side += 2) {
      Json post = flashingLampPost(side < 0 ? "LampsLeft" : "LampsRight",
                                   line_.leftOf(end_ + 1.f, side < 0 ? 3.2f + 2.5f : -3.6f), yaw);
      addChild(g, std::move(post));
    }
    // A van standing by the depot; its wheels turn while the player is far.
    Json van = placed("Van", line_.leftOf(end_ - 6.f, 2.5f + 5.f + 4.f), 0.f, yaw);
    addComponent(van, renderer("box", vec3(2.1f, 2.2f, 5.f), mat("parkedVan"), vec3(0, 1.45f, 0)));
    addComponent(van, boxCollider(vec3(2.1f, 2.2f, 5.f), vec3(0, 1.45f, 0), false));
    int wn = 0;
    for (float z : {1.7f, -1.7f})
      for (float x : {-1.05f, 1.05f}) {
        Json w = wheel(numbered("Wheel", wn++), x, 0.4f, z, 0.4f);
        addComponent(w, Json{{"type", "wheelrotation"}, {"rotVal", 6.f}});
        addChild(van, std::move(w));
      }
    addChild(g, std::move(van));
    return g;
  }

  // ---- a luggage cart going round the far pavement of the first stop while passengers walk

  Json cart() {
    const float s = stops_.empty() ? 40.f : stops_[0];
    Json g = object("Cart");
    const float yaw = line_.yaw(s);
    const V2 corners[4] = {line_.leftOf(s - 5.f, 10.5f), line_.leftOf(s + 5.f, 10.5f), line_.leftOf(s + 5.f, 13.5f),
                           line_.leftOf(s - 5.f, 13.5f)};
    Json loop = object("Loop");
    for (int k = 0; k < 4; ++k) {
      Json w = placed(numbered("w", k), corners[k], 0.f, 0.f);
      w["active"] = k == 0;
      addComponent(w, boxCollider(vec3(0.8f, 2.f, 0.8f), vec3(0, 1.f, 0), true));
      addChild(loop, std::move(w));
    }
    addChild(g, std::move(loop));
    Json trolley = placed("Trolley", corners[3], 0.f, yaw);
    addComponent(trolley, renderer("box", vec3(1.f, 0.6f, 1.6f), mat("crate"), vec3(0, 0.7f, 0)));
    addComponent(trolley, boxCollider(vec3(0.6f, 0.6f, 0.6f), vec3(0, 0.7f, 0), false));
    addComponent(trolley, Json{{"type", "Mover"},
                               {"speed", 0.04f},
                               {"waypoint", Json::array({link("../Loop/w0"), link("../Loop/w1"), link("../Loop/w2"),
                                                         link("../Loop/w3")})}});
    addChild(g, std::move(trolley));
    return g;
  }

  const Json& level_;
  std::string label_;
  Json world_ = Json::object();
  Line line_;
  float end_ = 0;
  std::vector<float> stops_, blocks_;
  struct Stretch {
    float from, to;
  };
  // Filled by traffic() and read by opponent(); empty until traffic() has run.
  std::vector<Stretch> trafficStretches_;
  struct Obstacle {
    // Negative values are to the left, the reverse of the sign leftOf uses, and they count from
    // the centre line instead of the driving line.
    float at, offset;  // metres right of the road's centre line
  };
  std::vector<Obstacle> leftObstacles_;
};

}  // namespace

// root must already contain its Route points. It is only read, and the new World object is
// returned for the caller to attach.
Json RouteWorldProps::make(const Json& root, const Json& level, const std::string& label) {
  PropsMaker m(root, level, label);
  return m.make();
}

}  // namespace world
