// Touch as a phone gives it, in a real window on the driving screen of route
// level 3: several fingers at once on the steering wheel, a pedal and a
// button, each its own pointer; a finger lifted, slid out of the window or
// cancelled by the trip to the background lets go of what it held; the
// mouse presses SDL makes up from touches do not press a second time; and
// in a window taller than wide the fingers land on the landscape picture
// drawn in it.
#include "PhoneFixture.h"
#include "controls/UISteeringWheelController.h"
#include "platform/ui/EventSystem.h"
#include "platform/vehicle/VehicleInput.h"

using namespace phonetest;

namespace {

class WindowTouch : public PhoneTest {
 protected:
  void SetUp() override {
    startGame();
    if (IsSkipped() || HasFatalFailure()) return;
    loadRouteLevel(3);
    eng::GameObject* bus = eng::World::find("Bus");
    ASSERT_NE(bus, nullptr);
    input = bus->getComponent<eng::VehicleInput>();
    ASSERT_NE(input, nullptr);
    eng::GameObject* w = eng::World::find("Canvas/Controls/Streeng/SteeringWheel");
    ASSERT_NE(w, nullptr);
    wheelControl = w->getComponent<ctl::UISteeringWheelController>();
    ASSERT_NE(wheelControl, nullptr);
    measure();
  }
  void measure() {
    wheel = centre("Canvas/Controls/Streeng/SteeringWheel");
    const json r = run({{"op", "rect"}, {"path", "Canvas/Controls/Streeng/SteeringWheel"}});
    radius = r.value("height", 0.f) * 0.4f;
    gas = centre("Canvas/Controls/Gas/Pedal");
    brake = centre("Canvas/Controls/Brake/Pedal");
    pause = centre("Canvas/Controls/Pause");
  }
  void step() {
    pump();
    frames(1);
  }
  // What the wheel gives the bus, -1..1.
  float steer() const { return wheelControl->input; }
  bool paused() {
    const json v = run({{"op", "get"}, {"component", "GameControl"}, {"field", "pauseDia"}});
    return v["value"].is_object() && v["value"].value("active", false);
  }
  // Finger 1 takes the wheel at its top and turns it a quarter to the right.
  void turnWheel() {
    finger(SDL_FINGERDOWN, 1, wheel.x, wheel.y + radius);
    step();
    for (int i = 1; i <= 6; ++i) {
      const float a = glm::radians(15.f * float(i));
      finger(SDL_FINGERMOTION, 1, wheel.x + radius * std::sin(a), wheel.y + radius * std::cos(a));
      step();
    }
  }

  eng::VehicleInput* input = nullptr;
  ctl::UISteeringWheelController* wheelControl = nullptr;
  glm::vec2 wheel{}, gas{}, brake{}, pause{};
  float radius = 40;
};

}  // namespace

TEST_F(WindowTouch, TheWheelAPedalAndAButtonEachTakeTheirOwnFinger) {
  turnWheel();
  const float turned = steer();
  EXPECT_GT(turned, 0.1f) << "the wheel did not turn right";
  finger(SDL_FINGERDOWN, 2, gas.x, gas.y);
  step();
  frames(1);
  EXPECT_EQ(input->gas, 1.f);
  EXPECT_FLOAT_EQ(steer(), turned) << "the second finger moved the wheel";
  // SDL's ids are long numbers: a third finger, on the brake.
  finger(SDL_FINGERDOWN, 9000000001LL, brake.x, brake.y);
  step();
  frames(1);
  EXPECT_EQ(input->brake, 1.f);
  EXPECT_EQ(input->gas, 1.f);
  EXPECT_FLOAT_EQ(steer(), turned);
  // The brake's finger lifts; a fourth taps pause while the others hold on.
  finger(SDL_FINGERUP, 9000000001LL, brake.x, brake.y);
  step();
  finger(SDL_FINGERDOWN, 4, pause.x, pause.y);
  step();
  finger(SDL_FINGERUP, 4, pause.x, pause.y);
  step();
  // The wheel's and the pedal's fingers are still down (pausing may stop the
  // bus listening to them, but they are held all the same).
  EXPECT_EQ(fe->input().fingersDown(), 2u);
  EXPECT_TRUE(eng::EventSystem::current()->isPointerDown(1));
  EXPECT_TRUE(eng::EventSystem::current()->isPointerDown(2));
  EXPECT_FLOAT_EQ(steer(), turned);
  frames(80);  // the pause panel comes after a moment
  EXPECT_TRUE(paused()) << "the tap on pause did not reach its button";
}

TEST_F(WindowTouch, AFingerThatIsLiftedLeavesTheWindowOrIsCancelledLetsGo) {
  struct Case {
    const char* name;
    int how;  // 0 lifted, 1 slid out of the window, 2 the application went to the background
    bool wheelKept;
  } cases[] = {{"lifted", 0, true}, {"slid out of the window", 1, true}, {"background", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    turnWheel();
    finger(SDL_FINGERDOWN, 2, gas.x, gas.y);
    step();
    frames(1);
    ASSERT_EQ(input->gas, 1.f);
    const float turned = steer();
    ASSERT_GT(turned, 0.1f);
    if (c.how == 0) {
      finger(SDL_FINGERUP, 2, gas.x, gas.y);
    } else if (c.how == 1) {
      finger(SDL_FINGERMOTION, 2, gas.x + 200.f, gas.y);  // past the right edge
    } else {
      push(SDL_APP_WILLENTERBACKGROUND);
      push(SDL_APP_DIDENTERBACKGROUND);
    }
    step();
    if (c.how == 2) {
      push(SDL_APP_WILLENTERFOREGROUND);
      push(SDL_APP_DIDENTERFOREGROUND);
      step();
    }
    frames(1);
    EXPECT_EQ(input->gas, 0.f) << "the pedal is still held";
    // A finger let go gets no more of its moves.
    finger(SDL_FINGERMOTION, 2, gas.x, gas.y + 5);
    step();
    EXPECT_EQ(input->gas, 0.f);
    if (c.wheelKept) EXPECT_FLOAT_EQ(steer(), turned) << "the other finger's wheel was let go too";
    else EXPECT_EQ(fe->input().fingersDown(), 0u);
    finger(SDL_FINGERUP, 1, wheel.x, wheel.y + radius);
    step();
    frames(30);  // the wheel springs back
  }
}

TEST_F(WindowTouch, MousePressesMadeUpFromTouchesDoNotPressAgain) {
  struct Case {
    const char* name;
    Uint32 mouseId;
    float gas;
  } cases[] = {{"made up from a touch", SDL_TOUCH_MOUSEID, 0.f}, {"a real mouse", 0, 1.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = c.mouseId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = static_cast<int>(gas.x);
    e.button.y = static_cast<int>(float(fe->height() - fe->pictureBottom()) - gas.y);
    e.button.windowID = SDL_GetWindowID(fe->window().sdlWindow());
    push(e);
    step();
    frames(1);
    EXPECT_EQ(input->gas, c.gas);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    push(e);
    step();
  }
  // And touches SDL makes up from the mouse are the mouse's, already handled.
  finger(SDL_FINGERDOWN, 5, gas.x, gas.y, SDL_MOUSE_TOUCHID);
  step();
  frames(1);
  EXPECT_EQ(input->gas, 0.f);
}

// A window taller than wide shows the landscape game across its width; a
// finger on the picture's pedal presses it, and the screen the game lays out
// is the picture.
TEST_F(WindowTouch, InAPortraitWindowFingersLandOnTheLandscapePicture) {
  const json s = run({{"op", "screen"}, {"width", 360}, {"height", 640}});
  ASSERT_TRUE(s.value("ok", false)) << s.dump();
  if (fe->width() != 360 || fe->height() != 640) GTEST_SKIP() << "the window system kept the window's size";
  EXPECT_EQ(s["width"], 360);
  EXPECT_EQ(s["height"], 203);  // 16:9 across the width
  EXPECT_TRUE(fe->letterboxed());
  EXPECT_EQ(fe->pictureBottom(), (640 - 203) / 2);
  frames(2);
  measure();
  const rendertest::Picture p = shoot("portrait.png");
  ASSERT_EQ(p.h, 640);
  EXPECT_EQ(p.at(180, 20), glm::ivec3(0)) << "above the picture is black";
  EXPECT_EQ(p.at(180, 620), glm::ivec3(0)) << "below the picture is black";
  EXPECT_NE(p.at(180, 320), glm::ivec3(0)) << "the picture is drawn in the middle";
  finger(SDL_FINGERDOWN, 1, gas.x, gas.y);
  step();
  frames(1);
  EXPECT_EQ(input->gas, 1.f);
  finger(SDL_FINGERUP, 1, gas.x, gas.y);
  step();
  frames(1);
  EXPECT_EQ(input->gas, 0.f);
  run({{"op", "screen"}, {"width", 640}, {"height", 360}});
}
