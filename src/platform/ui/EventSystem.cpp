/*
 * Turns pointer inputs into events on UI objects. handle() finds the object hit, keeps one Pointer
 * record per id from press to release, and passes events to send(), which calls the handlers on
 * one object. processQueued() drains the queue in order and dispatch() does so before its own
 * input. The pressed, dragged and click objects are kept as handles between inputs and looked up
 * again before use, because handlers may destroy them.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace eng {

namespace {
double g_lastPointerDown = -1;
std::vector<EventSystem*>& instances() {
  static std::vector<EventSystem*> v;
  return v;
}

// The enabled pointer handlers on an object that take events of type t.
std::vector<PointerHandler*> handlersOn(const GameObject* go, PointerEventType t) {
  std::vector<PointerHandler*> out;
  for (auto& c : go->components()) {
    if (!c->isBehaviour() || !static_cast<Behaviour*>(c.get())->enabled()) continue;
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->handlesPointer(t)) out.push_back(h);
  }
  return out;
}
}  // namespace

EventSystem::EventSystem() { instances().push_back(this); }

EventSystem::~EventSystem() {
  auto& v = instances();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  if (Runtime* rt = Runtime::current()) rt->removeSubsystem(this);
}

// Instances stand in construction order, so destroying the newest makes the one before it current
// again.
EventSystem* EventSystem::current() { return instances().empty() ? nullptr : instances().back(); }

std::vector<GameObject*> EventSystem::raycastAll(const Vec2& screen) const {
  std::vector<GameObject*> out;
  const std::vector<Graphic*> gs = Canvas::graphicsInDrawOrder();
  for (auto it = gs.rbegin(); it != gs.rend(); ++it) {
    Graphic* g = *it;
    // isHittable() has to come first: it is false without a RectTransform, so the pointer used
    // after it is not null.
    if (!g->isHittable() || !g->rectTransform()->contains(screen)) continue;
    if (!RectMask2D::passes(g->gameObject(), screen)) continue;  // clipped away by a scroll view
    GameObject* go = g->gameObject();
    // An object with several graphics is listed once, at the place of its top-most one.
    if (std::find(out.begin(), out.end(), go) == out.end()) out.push_back(go);
  }
  return out;
}

GameObject* EventSystem::raycast(const Vec2& screen) const {
  const std::vector<GameObject*> all = raycastAll(screen);
  return all.empty() ? nullptr : all.front();
}

bool EventSystem::scroll(const Vec2& at, const Vec2& notches) {
  GameObject* hit = raycast(at);
  if (hit && !ModalPanel::takesInput(hit)) return false;
  // The nearest active scroll view at or above the hit takes the wheel, so an inner view wins over
  // the one around it.
  for (GameObject* o = hit; o; o = o->parent())
    if (auto* s = o->getComponent<ScrollRect>(); s && s->isActiveAndEnabled()) {
      s->scrollBy(notches);
      return true;
    }
  return false;
}

GameObject* EventSystem::handlerFor(GameObject* go, PointerEventType t) {
  for (GameObject* o = go; o; o = o->parent())
    if (o->activeInHierarchy() && !handlersOn(o, t).empty()) return o;
  return nullptr;
}

bool EventSystem::send(GameObject* go, PointerEventType t, PointerEventData& e) {
  if (!go || !go->alive() || !go->activeInHierarchy()) return false;
  // Handles: a handler may destroy components of this object.
  std::vector<Handle<Component>> targets;
  for (PointerHandler* h : handlersOn(go, t)) targets.emplace_back(dynamic_cast<Component*>(h));
  bool any = false;
  for (auto& hc : targets) {
    Component* c = hc.get();
    // Checked anew for each target, since the handler before it may have destroyed or disabled
    // this one or hidden the object.
    if (!c || !go->activeInHierarchy()) continue;
    auto* h = dynamic_cast<PointerHandler*>(c);
    if (!h || !static_cast<Behaviour*>(c)->enabled()) continue;
    any = true;
    try {
      h->onPointerEvent(t, e);
    } catch (const std::exception& ex) {
      Log::error(std::string("pointer event ") + pointerEventName(t) + " on " + go->path() + ": " + ex.what());
    }
  }
  return any;
}

void EventSystem::processQueued() {
  if (processing_) return;  // a handler that queues input: handled by the running loop
  processing_ = true;
  while (!queue_.empty()) {
    const PointerInput in = queue_.front();
    // Copied and removed before handling, as a handler may add to the queue or empty it through
    // reset().
    queue_.pop_front();
    handle(in);
  }
  processing_ = false;
}

// When a handler calls this while the queue is being drained, processQueued() returns at once and
// this input runs ahead of those still queued.
PointerResult EventSystem::dispatch(const PointerInput& in) {
  processQueued();
  return handle(in);
}

void EventSystem::reset() {
  pointers_.clear();
  queue_.clear();
}

double EventSystem::lastPointerDown() { return g_lastPointerDown; }

PointerResult EventSystem::handle(const PointerInput& in) {
  PointerResult res;
  GameObject* hit = raycast(in.position);
  // Set before the modal check, so the caller learns what lies under the pointer even when a
  // dialog blocks it.
  res.hit = hit;
  // While a dialog is open only the dialog on top takes the pointer.
  if (hit && !ModalPanel::takesInput(hit)) hit = nullptr;

  if (in.kind == PointerInput::Down) {
    g_lastPointerDown = Time::realTime();
    if (pointers_.count(in.id)) handle({PointerInput::Up, in.id, in.position});  // a lost release
    Pointer& p = pointers_[in.id];
    p.data = PointerEventData{};
    p.data.pointerId = in.id;
    p.data.position = p.data.pressPosition = in.position;
    p.data.hit = hit;
    GameObject* press = handlerFor(hit, PointerEventType::PointerDown);
    GameObject* clickH = handlerFor(hit, PointerEventType::PointerClick);
    // An object that handles clicks but not PointerDown still counts as pressed, and so gets the
    // PointerUp later.
    if (!press) press = clickH;
    p.data.pointerPress = press;
    p.data.pointerDrag = handlerFor(hit, PointerEventType::Drag);
    p.clickHandler = clickH;
    p.eligibleForClick = true;
    if (press) send(press, PointerEventType::PointerDown, p.data);
    res.pressed = press;
    res.used = p.data.used;
    return res;
  }

  auto it = pointers_.find(in.id);
  if (it == pointers_.end()) return res;  // a move or release of a pointer that is not down
  Pointer& p = it->second;
  PointerEventData& d = p.data;
  // Taken before position is overwritten, so it is the step since the previous input of this
  // pointer.
  d.delta = in.position - d.position;
  d.position = in.position;
  d.hit = hit;
  // Cleared per input, so that the result reports use by this input's handlers and not by earlier
  // ones.
  d.used = false;

  if (in.kind == PointerInput::Move) {
    GameObject* drag = d.pointerDrag.get();
    // Measured from the press, not from the last move, so small steps add up: with a threshold of
    // 10, moves of 4 pixels in one direction begin the drag on the third.
    if (drag && !d.dragging && glm::length(in.position - d.pressPosition) >= dragThreshold) {
      d.dragging = true;
      send(drag, PointerEventType::BeginDrag, d);
      if (GameObject* press = d.pointerPress.get(); press != drag) {
        // Another object takes the drag: the press ends without a click.
        if (press) send(press, PointerEventType::PointerUp, d);
        d.pointerPress.reset();
        p.eligibleForClick = false;
      }
    }
    // Looked up again because the handlers just called may have destroyed it. The move that begins
    // a drag also sends its first Drag.
    if (d.dragging && (drag = d.pointerDrag.get())) send(drag, PointerEventType::Drag, d);
    res.used = d.used;
    return res;
  }

  // Up
  Pointer done = p;  // handlers may start a new press of the same id
  pointers_.erase(it);
  PointerEventData& e = done.data;
  if (GameObject* press = e.pointerPress.get()) send(press, PointerEventType::PointerUp, e);
  GameObject* clickH = handlerFor(hit, PointerEventType::PointerClick);
  // The click needs the same handler at press and release. A drag taken by another object has
  // cleared eligibleForClick; a drag on the pressed object itself has not, so it can still end in
  // a click.
  if (done.eligibleForClick && clickH && clickH == done.clickHandler.get()) {
    send(clickH, PointerEventType::PointerClick, e);
    res.clicked = clickH;
  }
  if (e.dragging) {
    if (GameObject* drag = e.pointerDrag.get()) send(drag, PointerEventType::EndDrag, e);
  }
  res.used = e.used;
  return res;
}

}  // namespace eng
