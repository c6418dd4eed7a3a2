// The automation commands `click` and `pointer`.
#include "UiFixture.h"
#include "platform/core/Commands.h"

using namespace eng;
using uitest::UiTest;

namespace {
Json run(const Json& req) { return Commands::run(req); }
}  // namespace

TEST_F(UiTest, ClickCommandClicksAtOnceAndNamesTheTarget) {
  int clicks = 0;
  Button* b = button("pauseBtn", {100, 600}, &clicks);
  rect("label", b->gameObject(), {0, 0}, {50, 20});  // an image child: the hit, the button takes the click
  // The path names the label, but the reply must name the button that took the click. The id comes
  // back as it was sent.
  const Json a = run({{"op", "click"}, {"path", "Canvas/pauseBtn/label"}, {"id", 4}});
  EXPECT_EQ(a, (Json{{"ok", true}, {"target", "Canvas/pauseBtn"}, {"id", 4}}));
  EXPECT_EQ(clicks, 1);  // no frame needed
}

TEST_F(UiTest, ClickCommandRefusals) {
  int clicks = 0, cover = 0;
  // The buttons that must not be clicked share one counter, which has to stay at 0, while the
  // covering button has its own.
  Button* hidden = button("hidden", {100, 100}, &clicks);
  hidden->gameObject()->setActive(false);
  Button* off = button("off", {300, 100}, &clicks);
  off->interactable = false;
  button("under", {500, 100}, &clicks);
  // It has the same place and size as the one before. The later sibling lies on top and gets the
  // hit.
  button("cover", {500, 100}, &cover);
  rect("picture", nullptr, {700, 100});  // an image, nothing takes its clicks
  GameObject* ghost = rect("ghost", nullptr, {900, 100});
  ghost->getComponent<Image>()->raycastTarget = false;
  // This object is made outside the canvas and without a rect, so its path is just its name.
  World::create("plain");

  struct Case {
    const char* path;
    const char* kind;
    const char* says;
  } cases[] = {
      {"Canvas/nothing", "notFound", "no object at path"},
      {"Canvas/hidden", "notInteractable", "inactive"},
      {"Canvas/off", "notInteractable", "interactable flag is off"},
      {"Canvas/under", "notInteractable", "covered by Canvas/cover"},
      {"Canvas/picture", "notInteractable", "takes no clicks"},
      {"Canvas/ghost", "notInteractable", "not a raycast target"},
      {"plain", "notInteractable", "no RectTransform"},
  };
  for (const auto& c : cases) {
    const Json a = run({{"op", "click"}, {"path", c.path}});
    EXPECT_EQ(a["ok"], false) << c.path;
    EXPECT_EQ(a["kind"], c.kind) << c.path;
    // The kind must match exactly, the message only in part, so its wording may grow around these
    // words.
    EXPECT_NE(a["error"].get<std::string>().find(c.says), std::string::npos) << a["error"];
  }
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(cover, 1);  // the covered click landed on what covers it, as a finger's would
  // A request with no path is a bad argument, not an object that was not found.
  EXPECT_EQ(run({{"op", "click"}})["kind"], "badArgument");
}

TEST_F(UiTest, PointerCommandQueuesForTheNextFrame) {
  int clicks = 0;
  button("b", {300, 300}, &clicks);
  // The reply names the target under the point at once, although the press itself waits. This id
  // is text, and it comes back as text.
  EXPECT_EQ(run({{"op", "pointer"}, {"event", "down"}, {"x", 300}, {"y", 300}, {"id", "r1"}}),
            (Json{{"ok", true}, {"target", "Canvas/b"}, {"id", "r1"}}));
  EXPECT_EQ(run({{"op", "pointer"}, {"event", "up"}, {"x", 300}, {"y", 300}})["target"], "Canvas/b");
  // Both events are still queued, so nothing has been clicked yet.
  EXPECT_EQ(clicks, 0);
  // One frame handles the press and the release in the order they were sent, which makes one
  // click.
  rt->frame(1.0 / 60);
  EXPECT_EQ(clicks, 1);

  EXPECT_EQ(run({{"op", "pointer"}, {"event", "move"}, {"x", 5}, {"y", 5}, {"pointerId", 3}})["target"], nullptr);
  // The refusals cover an event name that is not known, a coordinate that is not a number and a
  // pointer id that is not whole.
  EXPECT_EQ(run({{"op", "pointer"}, {"event", "press"}, {"x", 5}, {"y", 5}})["kind"], "badArgument");
  EXPECT_EQ(run({{"op", "pointer"}, {"event", "down"}, {"x", "a"}, {"y", 5}})["kind"], "badArgument");
  EXPECT_EQ(run({{"op", "pointer"}, {"event", "down"}, {"x", 1}, {"y", 5}, {"pointerId", 1.5}})["kind"], "badArgument");
}

TEST_F(UiTest, CommandsWithoutAnEventSystemAreUnavailable) {
  int clicks = 0;
  button("b", {300, 300}, &clicks);
  // The runtime and the scene live on, so the button still exists and only the event system is
  // gone. No frame may be run after this. TearDown resets the pointer again, which does nothing
  // when it is empty.
  es.reset();
  EXPECT_EQ(run({{"op", "click"}, {"path", "Canvas/b"}})["kind"], "unavailable");
  EXPECT_EQ(run({{"op", "pointer"}, {"event", "down"}, {"x", 1}, {"y", 1}})["kind"], "unavailable");
}
