// The automation commands of the UI: `click`, `pointer` and `rect`.
//
// `click` runs the press and the release through the event system at once,
// inside the command, instead of queueing them for the next frame: frames
// only advance when automation asks, and a click should have happened (its
// handlers run, their deferred work waiting for the next frame like any
// click's) by the time the answer comes back. Input queued earlier is
// handled first, so the order of events is kept.
//
// `pointer` {event, x, y, pointerId (finger, default 0)} queues its event
// for the next frame's input step, like the window's own pointer events, and
// answers with what is under the pointer.
//
// `rect` {path} answers where the object's rect is drawn: the bottom-left
// corner and size of its screen box in pixels, and whether any of it shows
// (active, not clipped away by a scroll view, at least partly on screen).
#include <algorithm>
#include <array>
#include <climits>
#include <sstream>

#include "platform/core/Commands.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/register.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// The pointer id automation clicks use, apart from any finger a test holds.
constexpr int kClickPointer = -100;

EventSystem& eventSystem() {
  EventSystem* es = EventSystem::current();
  if (!es) throw CommandError("unavailable", "there is no UI event system in this run");
  return *es;
}

bool within(const GameObject* go, const GameObject* root) {
  for (const GameObject* o = go; o; o = o->parent())
    if (o == root) return true;
  return false;
}

Json pathOrNull(const GameObject* go) { return go ? Json(go->path()) : Json(nullptr); }

std::string at(const Vec2& p) {
  std::ostringstream s;
  s << "(" << p.x << ", " << p.y << ")";
  return s.str();
}

// Why a graphic of the object cannot take the pointer, for the error line.
std::string whyNotHittable(GameObject* go) {
  for (auto* g : go->getComponents<Graphic>()) {
    if (!g->enabled()) return "its " + g->typeName() + " is disabled";
    if (!g->raycastTarget) return "its " + g->typeName() + " is not a raycast target";
  }
  if (!go->getComponent<Graphic>()) return "it has no image or text";
  return "a fade group above it lets the pointer through, or it is not under a canvas";
}

Json click(const Json& req) {
  const std::string path = Commands::str(req, "path");
  GameObject* go = World::find(path);
  if (!go) throw CommandError("notFound", "no object at path \"" + path + "\"");
  if (!go->activeInHierarchy()) throw CommandError("notInteractable", path + " is inactive");
  auto* rt = go->getComponent<RectTransform>();
  if (!rt) throw CommandError("notInteractable", path + " is not a UI object (it has no RectTransform)");
  EventSystem& es = eventSystem();
  es.processQueued();
  const Vec2 c = rt->screenCenter();
  const std::vector<GameObject*> hits = es.raycastAll(c);
  GameObject* top = hits.empty() ? nullptr : hits.front();

  if (!top || !within(top, go)) {
    bool ownUnder = false;
    for (GameObject* h : hits) ownUnder = ownUnder || within(h, go);
    if (!ownUnder)
      throw CommandError("notInteractable",
                         path + " has no clickable target at its centre " + at(c) + ": " + whyNotHittable(go));
    // Covered: the tap lands on what covers it, as a player's finger would.
    const PointerResult down = es.dispatch({PointerInput::Down, kClickPointer, c});
    const PointerResult up = es.dispatch({PointerInput::Up, kClickPointer, c});
    GameObject* got = up.clicked ? up.clicked.get() : down.pressed ? down.pressed.get() : top;
    throw CommandError("notInteractable",
                       path + " is covered by " + top->path() + " at " + at(c) + "; the click went to " + got->path());
  }

  GameObject* clickH = EventSystem::handlerFor(top, PointerEventType::PointerClick);
  GameObject* downH = EventSystem::handlerFor(top, PointerEventType::PointerDown);
  if (!clickH && !downH && !EventSystem::handlerFor(top, PointerEventType::PointerUp))
    throw CommandError("notInteractable",
                       path + " takes no clicks (no button or pointer-event receiver on it or above it)");
  if (clickH)
    if (auto* b = clickH->getComponent<Button>(); b && !b->isInteractable()) {
      std::string why = !b->interactable ? "its interactable flag is off"
                        : !b->enabled()  ? "the button component is disabled"
                                         : "a fade group above it is not interactable";
      throw CommandError("notInteractable", "the button " + clickH->path() + " is not interactable: " + why);
    }

  const PointerResult down = es.dispatch({PointerInput::Down, kClickPointer, c});
  const PointerResult up = es.dispatch({PointerInput::Up, kClickPointer, c});
  GameObject* got = up.clicked ? up.clicked.get() : down.pressed ? down.pressed.get() : top;
  return Json{{"target", got->path()}};
}

Json pointer(const Json& req) {
  const std::string ev = Commands::str(req, "event");
  PointerInput in;
  if (ev == "down") in.kind = PointerInput::Down;
  else if (ev == "move") in.kind = PointerInput::Move;
  else if (ev == "up") in.kind = PointerInput::Up;
  else throw CommandError("badArgument", "\"event\" must be down, move or up, not \"" + ev + "\"");
  const double x = Commands::num(req, "x"), y = Commands::num(req, "y");
  if (!std::isfinite(x) || !std::isfinite(y)) throw CommandError("badArgument", "\"x\" and \"y\" must be finite");
  // The finger is "pointerId": "id" is the request's own id, echoed in the answer.
  if (req.contains("pointerId")) {
    if (!req["pointerId"].is_number_integer())
      throw CommandError("badArgument", "\"pointerId\" must be a whole number");
    in.id = static_cast<int>(Commands::whole(req, "pointerId", INT_MIN, INT_MAX, 0));
  }
  in.position = Vec2(static_cast<float>(x), static_cast<float>(y));
  EventSystem& es = eventSystem();
  es.queue(in);
  return Json{{"target", pathOrNull(es.raycast(in.position))}};
}

Json rect(const Json& req) {
  const std::string path = Commands::str(req, "path");
  GameObject* go = World::find(path);
  if (!go) throw CommandError("notFound", "no object at path \"" + path + "\"");
  auto* rt = go->getComponent<RectTransform>();
  if (!rt) throw CommandError("badArgument", path + " is not a UI object (it has no RectTransform)");
  const auto k = rt->screenCorners();
  std::array<float, 4> b{k[0].x, k[0].y, k[0].x, k[0].y};  // left, bottom, right, top
  for (const Vec2& p : k) {
    b[0] = std::min(b[0], p.x);
    b[1] = std::min(b[1], p.y);
    b[2] = std::max(b[2], p.x);
    b[3] = std::max(b[3], p.y);
  }
  // What shows: the box within the masks above it and the screen.
  std::array<float, 4> v = b, clip{};
  if (RectMask2D::clipBox(go, clip))
    v = {std::max(v[0], clip[0]), std::max(v[1], clip[1]), std::min(v[2], clip[2]), std::min(v[3], clip[3])};
  v = {std::max(v[0], 0.f), std::max(v[1], 0.f), std::min(v[2], float(Screen::width())),
       std::min(v[3], float(Screen::height()))};
  const bool visible = go->activeInHierarchy() && v[2] > v[0] && v[3] > v[1];
  return Json{{"x", b[0]}, {"y", b[1]}, {"width", b[2] - b[0]}, {"height", b[3] - b[1]}, {"visible", visible}};
}

}  // namespace

void registerUICommands() {
  Commands::add("rect", rect);
  Commands::add("click", click);
  Commands::add("pointer", pointer);
}

}  // namespace eng
