// Which object the event system hands each pointer event to.
#include "UiFixture.h"

using namespace eng;
using uitest::UiTest;

namespace {

// Records every pointer event a receiver hears: "Type@x,y d=dx,dy".
struct Tape {
  std::vector<std::string> lines;
  // The listeners keep a pointer to this Tape, so it must stay where it is for as long as the
  // receiver can get events. Positions and deltas are cut to whole numbers, which keeps the
  // expected lines exact.
  void attach(PointerEventReceiver* r, std::initializer_list<PointerEventType> types) {
    for (auto t : types)
      r->addListener(t, [this, t](PointerEventData& e) {
        lines.push_back(std::string(pointerEventName(t)) + "@" + std::to_string(int(e.position.x)) + "," +
                        std::to_string(int(e.position.y)) + " d=" + std::to_string(int(e.delta.x)) + "," +
                        std::to_string(int(e.delta.y)));
      });
  }
};

constexpr std::initializer_list<PointerEventType> kAll = {PointerEventType::PointerDown,  PointerEventType::PointerUp,
                                                          PointerEventType::PointerClick, PointerEventType::BeginDrag,
                                                          PointerEventType::Drag,         PointerEventType::EndDrag};

}  // namespace

// Within one canvas the later sibling wins. Between canvases the higher sortOrder wins, and the
// place in the hierarchy decides while the orders are equal.
TEST_F(UiTest, TopMostTargetTakesTheClickByHierarchyThenCanvasOrder) {
  int back = 0, front = 0;
  button("back", {200, 200}, &back);
  button("front", {220, 200}, &front);  // later sibling, overlapping: on top
  EXPECT_EQ(tap({210, 200}).clicked.get(), World::find("Canvas/front"));
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  tap({160, 200});  // only the back one is there
  EXPECT_EQ(back, 1);

  // A second canvas later in the hierarchy is on top, unless its sort order is lower.
  GameObject* c2 = World::create("Overlay");
  auto* canvas2 = c2->addComponent<Canvas>();
  int over = 0;
  button("over", {210, 200}, &over, c2);
  tap({210, 200});
  EXPECT_EQ(over, 1);
  // Raises the first canvas above the second, so the same tap goes to "front" again: its count
  // reaches 2 and "over" stays at 1.
  canvas->getComponent<Canvas>()->sortOrder = 5;
  tap({210, 200});
  EXPECT_EQ(front, 2);
  EXPECT_EQ(over, 1);
  canvas2->sortOrder = 6;
  EXPECT_EQ(es->raycast({210, 200}), c2->findChild("over"));
}

TEST_F(UiTest, ClickOnALabelReachesTheButtonAndNeedsDownAndUpOnIt) {
  int clicks = 0, other = 0;
  Button* b = button("play", {300, 300}, &clicks);
  // The position is relative to the button, so the label's centre lies at 300,300 on the screen.
  GameObject* label = rect("label", b->gameObject(), {0, 0}, {80, 30}, false);
  label->addComponent<Text>()->text = "Play";
  button("quit", {500, 300}, &other);

  // The ray stops at the label, which has no click handler; the click then climbs to the nearest
  // parent that has one, the button.
  EXPECT_EQ(es->raycast({300, 300}), label);
  EXPECT_EQ(tap({300, 300}).clicked.get(), b->gameObject());
  EXPECT_EQ(clicks, 1);

  // Down and up must meet on the same button. Releasing elsewhere ends the press but clicks
  // neither the pressed button nor the one under the pointer.
  down({300, 300});
  EXPECT_TRUE(b->isPressed());
  up({500, 300});  // released over another button: no click anywhere
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(other, 0);
}

// Two buttons lie exactly on top of each other. Each step changes one setting of the front one and
// puts it back, so the counts show whether the tap was swallowed or fell through.
TEST_F(UiTest, WhatCannotBeHitOrClicked) {
  int back = 0, front = 0;
  button("back", {200, 200}, &back);
  Button* f = button("front", {200, 200}, &front);

  f->interactable = false;  // still covers the one behind
  tap({200, 200});
  EXPECT_EQ(front + back, 0);
  f->interactable = true;

  auto* group = f->gameObject()->addComponent<CanvasGroup>();
  // A group that is not interactable disables the button but still blocks, so the one behind gets
  // nothing.
  group->interactable = false;
  tap({200, 200});
  EXPECT_EQ(front + back, 0);
  group->interactable = true;

  group->blocksRaycasts = false;  // the pointer passes through to the one behind
  tap({200, 200});
  EXPECT_EQ(back, 1);
  group->blocksRaycasts = true;

  // Without its raycast target the front button cannot be hit, and the tap falls through as it did
  // with blocksRaycasts off.
  f->gameObject()->getComponent<Image>()->raycastTarget = false;
  tap({200, 200});
  EXPECT_EQ(back, 2);
  f->gameObject()->getComponent<Image>()->raycastTarget = true;

  f->gameObject()->setActive(false);
  tap({200, 200});
  EXPECT_EQ(back, 3);
  f->gameObject()->setActive(true);

  // A disabled canvas takes everything on it out of the raycast.
  canvas->getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(es->raycast({200, 200}), nullptr);
  canvas->getComponent<Canvas>()->setEnabled(true);

  // With every setting restored the front button is on top again. Its count of exactly 1 also
  // shows that none of the earlier taps reached it.
  tap({200, 200});
  EXPECT_EQ(front, 1);
  EXPECT_EQ(tap({900, 600}).hit.get(), nullptr);  // empty screen
}

TEST_F(UiTest, TurnedAndScaledRectsAreHitWhereTheyAreDrawn) {
  // 200 by 20 around 400,400 covers x 300 to 500 and y 390 to 410.
  GameObject* bar = rect("bar", nullptr, {400, 400}, {200, 20});
  EXPECT_EQ(es->raycast({490, 400}), bar);
  EXPECT_EQ(es->raycast({400, 480}), nullptr);
  // A quarter turn swaps the extents: y now runs from 300 to 500 and x from 390 to 410.
  bar->getComponent<RectTransform>()->rotation = {0, 0, 90};
  EXPECT_EQ(es->raycast({490, 400}), nullptr);
  EXPECT_EQ(es->raycast({400, 480}), bar);
  // The scale acts along the bar's own length, which is now upright: 100 long, y 350 to 450, so
  // 480 misses and 440 hits.
  bar->getComponent<RectTransform>()->scale = {0.5f, 1, 1};
  EXPECT_EQ(es->raycast({400, 480}), nullptr);
  EXPECT_EQ(es->raycast({400, 440}), bar);
}

// The move that passes the threshold sends both BeginDrag and Drag. Their delta is 26, counted
// from the last position 304 and not from the press at 300. At release the order is up, click, end
// of drag; the click still comes because the pad that was pressed is also the one dragged.
TEST_F(UiTest, DragSequenceStartsPastTheThresholdAndCarriesDeltas) {
  GameObject* pad = rect("pad", nullptr, {300, 300}, {400, 400});
  auto* r = pad->addComponent<PointerEventReceiver>();
  Tape tape;
  tape.attach(r, kAll);

  down({300, 300});
  move({304, 300});  // within the threshold: not a drag yet
  move({330, 300});
  move({340, 310});
  up({345, 310});
  EXPECT_EQ(tape.lines,
            (std::vector<std::string>{"PointerDown@300,300 d=0,0", "BeginDrag@330,300 d=26,0", "Drag@330,300 d=26,0",
                                      "Drag@340,310 d=10,10", "PointerUp@345,310 d=5,0", "PointerClick@345,310 d=5,0",
                                      "EndDrag@345,310 d=5,0"}));
}

// The item has no drag listener, so its parent list takes the drag, and the press on the item is
// dropped at that moment rather than at release.
TEST_F(UiTest, DragTakenByAnotherObjectCancelsThePress) {
  GameObject* list = rect("list", nullptr, {400, 300}, {300, 400});
  Tape tape;
  tape.attach(list->addComponent<PointerEventReceiver>(), {PointerEventType::BeginDrag, PointerEventType::EndDrag});
  int clicks = 0;
  Button* item = button("item", {0, 0}, &clicks, list);

  down({400, 300});
  EXPECT_TRUE(item->isPressed());
  move({400, 340});
  EXPECT_FALSE(item->isPressed());
  // The pointer is over the item again, yet the dropped press does not come back.
  up({400, 300});  // back over the item, but it was a drag
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(tape.lines.size(), 2u);

  // The cancelled press leaves nothing behind: the next tap clicks as usual.
  tap({400, 300});
  EXPECT_EQ(clicks, 1);
}

// Use only marks the event; listeners added later still run and can read the mark, and the caller
// sees it in the result.
TEST_F(UiTest, UsedMarkIsSeenByLaterListenersAndReported) {
  GameObject* pad = rect("pad", nullptr, {300, 300});
  auto* r = pad->addComponent<PointerEventReceiver>();
  bool sawUsed = false;
  r->addListener(PointerEventType::PointerDown, [](PointerEventData& e) { e.Use(); });
  r->addListener(PointerEventType::PointerDown, [&](PointerEventData& e) { sawUsed = e.used; });
  // Does nothing on purpose: the release has a listener, but nobody marks it as used.
  r->addListener(PointerEventType::PointerUp, [](PointerEventData&) {});
  EXPECT_TRUE(down({300, 300}).used);
  EXPECT_TRUE(sawUsed);
  EXPECT_FALSE(up({300, 300}).used);  // each event starts unused
}

// Each finger keeps its own press, last position and drag target. The moves alternate, so a shared
// last position would give wrong deltas.
TEST_F(UiTest, FingersAreTrackedApart) {
  GameObject* a = rect("a", nullptr, {200, 300}, {200, 200});
  GameObject* b = rect("b", nullptr, {800, 300}, {200, 200});
  Tape ta, tb;
  ta.attach(a->addComponent<PointerEventReceiver>(), {PointerEventType::Drag, PointerEventType::EndDrag});
  tb.attach(b->addComponent<PointerEventReceiver>(), {PointerEventType::Drag, PointerEventType::EndDrag});

  down({200, 300}, 1);
  down({800, 300}, 2);
  move({240, 300}, 1);
  move({800, 250}, 2);
  up({240, 300}, 1);
  // Lifting finger 1 must not end the press of finger 2.
  EXPECT_TRUE(es->isPointerDown(2));
  move({800, 200}, 2);
  EXPECT_EQ(ta.lines, (std::vector<std::string>{"Drag@240,300 d=40,0", "EndDrag@240,300 d=0,0"}));
  EXPECT_EQ(tb.lines, (std::vector<std::string>{"Drag@800,250 d=0,-50", "Drag@800,200 d=0,-50"}));
}

// Queued events change nothing until the frame handles them; one frame takes both the down and the
// up, which is enough for a click.
TEST_F(UiTest, QueuedPointersWaitForTheInputStep) {
  int clicks = 0;
  button("b", {300, 300}, &clicks);
  es->queueDown(0, {300, 300});
  es->queueUp(0, {300, 300});
  EXPECT_EQ(clicks, 0);
  rt->frame(1.0 / 60);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(es->queued(), 0u);
}

TEST_F(UiTest, FailingOrSelfDestroyingHandlersDoNotBreakTheDispatch) {
  int clicks = 0;
  Button* b = button("b", {300, 300}, &clicks);
  // Put first, so the counting listener runs only if the exception is caught for each listener and
  // not for the whole click.
  b->onClickListeners.insert(b->onClickListeners.begin(), [] { throw std::runtime_error("boom"); });
  tap({300, 300});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Log::contains("button Canvas/b listener: boom"));

  // A press whose object is destroyed before the release.
  GameObject* pad = rect("pad", nullptr, {700, 300});
  // The pad is destroyed inside its own handler while the event system is still dispatching to it.
  // The later move and release must cope with a press whose object is gone, and report no click.
  pad->addComponent<PointerEventReceiver>()->addListener(PointerEventType::PointerDown,
                                                         [pad](PointerEventData&) { World::destroyImmediate(pad); });
  down({700, 300});
  move({760, 300});
  EXPECT_EQ(up({700, 300}).clicked.get(), nullptr);
}

// A binding in scene data names an object by path, a component on it and a method. The click must
// find all three and call the method once.
TEST_F(UiTest, SceneBindingsRunFromAClick) {
  GameObject* target = World::create("Logic");
  auto* probe = target->addComponent<uitest::Probe>();
  const Json entry = {
      {"name", "btn"},
      {"components",
       {{{"type", "RectTransform"}, {"position", {640, 360}}, {"size", {120, 60}}},
        {{"type", "Image"}, {"color", {1, 0, 0, 1}}, {"sprite", "btn_red"}},
        {{"type", "Button"}, {"onClick", {{{"path", "Logic"}, {"component", "Probe"}, {"method", "hit"}}}}}}}};
  // Spawned under the canvas, where the position 640,360 is the point tapped below.
  GameObject* btn = World::spawn(entry, canvas);
  ASSERT_NE(btn, nullptr);
  EXPECT_EQ(btn->getComponent<Image>()->sprite, "btn_red");
  tap({640, 360});
  EXPECT_EQ(probe->calls, std::vector<std::string>{"hit"});
}
