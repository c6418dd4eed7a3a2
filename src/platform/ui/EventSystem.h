// EventSystem: routes pointers (mouse and touch fingers, by id) to the UI.
// Pointer input is queued by the window front end, automation and tests and
// handled in the frame's input step; dispatch() handles one at once.
//
// For each pointer: the hit is the top-most hittable graphic under it (see
// Canvas::graphicsInDrawOrder and Graphic::isHittable). From the hit upwards
// the first object with a handler for an event type receives it (every
// handler component on that object gets it). A press goes to the down
// handler (or, lacking one, the click handler); the drag handler is chosen
// at the press. Moving further than `dragThreshold` pixels from the press
// begins a drag (BeginDrag then Drag), later moves send Drag. A release sends
// PointerUp to the pressed object, PointerClick when the release is over the
// same click handler (and no other object took the drag), and EndDrag when
// dragging. Handlers that throw are logged and the dispatch goes on. While a
// modal panel is open (ModalPanel), a hit outside the one on top reaches
// nothing.
//
// Created by the game (runner, tests) and added to the Runtime with
// addSubsystem; the newest live instance is current(). Forgets its pointers
// when a scene unloads.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/ui/PointerEventData.h"

namespace eng {

struct PointerInput {
  enum Kind { Down, Move, Up } kind = Down;
  int id = 0;  // finger or mouse id
  Vec2 position{0};
};

// What one dispatched pointer input reached.
struct PointerResult {
  Handle<GameObject> hit;      // top-most target under the pointer
  Handle<GameObject> pressed;  // Down: object that took the press
  Handle<GameObject> clicked;  // Up: object that got the click
  bool used = false;           // a handler called Use()
};

class EventSystem : public Subsystem {
 public:
  EventSystem();
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;
  static EventSystem* current();

  float dragThreshold = 10.f;  // pixels

  // Queued: handled in the next input step, in order.
  void queue(const PointerInput& in) { queue_.push_back(in); }
  void queueDown(int id, Vec2 p) { queue({PointerInput::Down, id, p}); }
  void queueMove(int id, Vec2 p) { queue({PointerInput::Move, id, p}); }
  void queueUp(int id, Vec2 p) { queue({PointerInput::Up, id, p}); }
  size_t queued() const { return queue_.size(); }
  // Handles everything queued now.
  void processQueued();
  // Handles one input now (after whatever is queued).
  PointerResult dispatch(const PointerInput& in);

  // The top-most hittable object under a screen point, or nullptr.
  GameObject* raycast(const Vec2& screen) const;
  // Every hittable object under the point, top-most first.
  std::vector<GameObject*> raycastAll(const Vec2& screen) const;
  // The object an event of this type would reach from go (go or above), or nullptr.
  static GameObject* handlerFor(GameObject* go, PointerEventType t);

  bool isPointerDown(int id) const { return pointers_.count(id) > 0; }
  // Where the mouse is (the window reports it as it moves, buttons up or
  // down): what a button under it shows as its hover look.
  void setMousePosition(const Vec2& p) {
    mouse_ = p;
    mouseKnown_ = true;
  }
  // The mouse wheel turned over a screen point: the scroll view under it
  // scrolls. False when there is none.
  bool scroll(const Vec2& at, const Vec2& notches);
  bool mousePosition(Vec2& out) const {
    out = mouse_;
    return mouseKnown_;
  }
  bool anyPointerDown() const { return !pointers_.empty(); }
  // Real time of the last pointer press (a touch or a click), -1 before any.
  static double lastPointerDown();
  // Drops every pointer without sending events (scene change).
  void reset();

  void onInput() override { processQueued(); }
  void onSceneUnloading(Scene&) override { reset(); }

 private:
  struct Pointer {
    PointerEventData data;
    Handle<GameObject> clickHandler;  // chosen at the press
    bool eligibleForClick = false;
  };
  PointerResult handle(const PointerInput& in);
  static bool send(GameObject* go, PointerEventType t, PointerEventData& e);
  std::deque<PointerInput> queue_;
  std::map<int, Pointer> pointers_;
  bool processing_ = false;
  Vec2 mouse_{0};
  bool mouseKnown_ = false;
};

}  // namespace eng
