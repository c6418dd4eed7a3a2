// The window's events become the game's input: pointers for the UI (y up),
// the key names scripts read, quit, focus and pause.
#include <SDL.h>

#include "RenderFixture.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/render/InputMapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventReceiver.h"

namespace rendertest {
namespace {

// Feeds synthetic SDL events through the real queue: a helper pushes one, fe->pumpEvents()
// translates it, and the test then reads eng::Input, eng::Application or a button. The application
// state is reset before and after each test, so focus, pause or a quit request does not carry
// over.
class InputTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A skip or a fatal failure in the base SetUp returns only from that function, so it has to be
    // checked here before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    eng::Application::reset();
    // Pumping first brings the system's pending events into the queue, so the flush drops them too
    // and the tests see only what they push.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    eng::Application::reset();
    WindowTest::TearDown();
  }
  // SDL_PushEvent gives 1 when queued, 0 when filtered out and a negative value on error, so a
  // filtered event fails as well. The ASSERT leaves only this helper, not the calling test.
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // Fills the button member of the event union, so type has to be a button down or up. Here y
  // counts window rows from the top.
  static void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = SDL_GetWindowID(fe->window().sdlWindow());
    push(e);
  }
  static void key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.windowID = SDL_GetWindowID(fe->window().sdlWindow());
    push(e);
  }
  static void window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(fe->window().sdlWindow());
    push(e);
  }
};

TEST_F(InputTest, MouseClicksReachUiButtonsWithYFlipped) {
  // A button low on the screen (y up): at window row 360 - 40 = 320.
  eng::Image* img = image({100, 40}, {120, 50}, {1, 1, 1, 1});
  int clicks = 0;
  img->gameObject()->addComponent<eng::Button>()->addListener([&] { ++clicks; });
  mouse(SDL_MOUSEBUTTONDOWN, 100, 320);
  mouse(SDL_MOUSEBUTTONUP, 100, 320);
  ASSERT_TRUE(fe->pumpEvents());
  // The click is counted after both steps: pumping takes the events in, the frame hands them to
  // the UI.
  rt->frame(1.0 / 60);
  EXPECT_EQ(clicks, 1);
  // The same spot seen from the top does not hit it.
  mouse(SDL_MOUSEBUTTONDOWN, 100, 40);
  mouse(SDL_MOUSEBUTTONUP, 100, 40);
  fe->pumpEvents();
  rt->frame(1.0 / 60);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, KeysBecomeTheGamesKeyNames) {
  const struct {
    SDL_Keycode key;
    const char* name;
  } keys[] = {{SDLK_UP, "Up"},       {SDLK_DOWN, "Down"},     {SDLK_LEFT, "Left"}, {SDLK_RIGHT, "Right"},
              {SDLK_w, "W"},         {SDLK_a, "A"},           {SDLK_s, "S"},       {SDLK_d, "D"},
              {SDLK_SPACE, "Space"}, {SDLK_ESCAPE, "Escape"}, {SDLK_HOME, "Home"}};
  for (const auto& k : keys) {
    key(SDL_KEYDOWN, k.key);
    fe->pumpEvents();
    EXPECT_TRUE(eng::Input::getKeyDown(k.name)) << k.name;
    EXPECT_TRUE(eng::Input::getKey(k.name)) << k.name;
    rt->frame(1.0 / 60);
    EXPECT_TRUE(eng::Input::getKey(k.name)) << k.name << " is held until released";
    key(SDL_KEYUP, k.key);
    fe->pumpEvents();
    EXPECT_TRUE(eng::Input::getKeyUp(k.name)) << k.name;
    EXPECT_FALSE(eng::Input::getKey(k.name)) << k.name;
    rt->frame(1.0 / 60);
  }
  key(SDL_KEYDOWN, SDLK_q);
  fe->pumpEvents();
  EXPECT_FALSE(eng::Input::getKey("Q")) << "keys the game does not use are not passed on";
}

TEST_F(InputTest, WindowEventsReachTheApplication) {
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  // pumpEvents() returns true while the game should go on; further down, SDL_QUIT turns it false.
  EXPECT_TRUE(fe->pumpEvents());
  EXPECT_FALSE(eng::Application::hasFocus());
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  fe->pumpEvents();
  EXPECT_TRUE(eng::Application::hasFocus());
  window(SDL_WINDOWEVENT_MINIMIZED);
  fe->pumpEvents();
  EXPECT_TRUE(eng::Application::isPaused());
  window(SDL_WINDOWEVENT_RESTORED);
  fe->pumpEvents();
  EXPECT_FALSE(eng::Application::isPaused());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_FALSE(fe->pumpEvents());
  EXPECT_TRUE(eng::Application::quitRequested());
}

// A phone's screen has two or three drawable pixels to a window unit: SDL's
// fingers come as fractions of the window and the mouse in window units, and
// both must land on the same drawable pixel the player touched.
TEST_F(InputTest, FingersAndTheMouseLandWhereTheyTouchAtAnyDensity) {
  eng::Image* all = image({320, 180}, {20000, 20000}, {1, 1, 1, 1});
  auto* receiver = all->gameObject()->addComponent<eng::PointerEventReceiver>();
  std::vector<std::pair<int, eng::Vec2>> downs;
  receiver->addListener(eng::PointerEventType::PointerDown, [&](eng::PointerEventData& d) {
    downs.push_back({d.pointerId, d.position});
  });
  for (float density : {1.f, 2.f, 3.f}) {
    SCOPED_TRACE(density);
    const int w = static_cast<int>(640 * density), h = static_cast<int>(360 * density);
    eng::Screen::setSize(w, h);
    eng::InputMapper m;
    m.setGeometry(density, density, w, h);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 3;
    f.tfinger.fingerId = 11;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.75f;  // from the top
    m.handle(f);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_LEFT;
    b.button.x = 100;  // window units from the top left
    b.button.y = 300;
    m.handle(b);
    downs.clear();
    rt->frame(1.0 / 60);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].first, 1);  // the first finger is pointer 1, the mouse 0
    EXPECT_NEAR(downs[0].second.x, 160 * density, 0.01f);
    EXPECT_NEAR(downs[0].second.y, 90 * density, 0.01f);
    EXPECT_EQ(downs[1].first, 0);
    EXPECT_NEAR(downs[1].second.x, 100 * density, 0.01f);
    EXPECT_NEAR(downs[1].second.y, 60 * density, 0.01f);
    f.type = SDL_FINGERUP;
    m.handle(f);
    b.type = SDL_MOUSEBUTTONUP;
    m.handle(b);
    rt->frame(1.0 / 60);
  }
  eng::Screen::setSize(640, 360);
}

}  // namespace
}  // namespace rendertest
