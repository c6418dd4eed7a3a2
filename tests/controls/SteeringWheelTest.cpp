// The steering wheel, driven by real pointer events through the event system.
#include "ControlsFixture.h"

using namespace eng;
using controlstest::ControlsTest;
using controlstest::W;

TEST_F(ControlsTest, DeadZoneHoldsTheWheelAndLeavingItCausesNoJump) {
  frame();  // the wheel captures its centre and attaches its listeners
  ASSERT_TRUE(wheel->steeringWheelRect);
  EXPECT_EQ(wheel->steeringWheelCenter, Vec2(kCx, kCy));
  ASSERT_EQ(wheel->eventTrigger->triggers.size(), 3u);

  down({kCx, kCy + 20});     // straight up: finger angle 0
  move({kCx + 3, kCy + 3});  // 4.2 px from the centre, at 45 degrees
  frame();
  EXPECT_EQ(wheel->steeringWheelAngle, 0.f);
  EXPECT_NEAR(wheel->steeringWheelTempAngle, 45, 1e-3);
  move({kCx + 40, kCy});  // out of the dead zone at 90 degrees
  frame();
  EXPECT_NEAR(wheel->steeringWheelAngle, 45, 1e-3);  // from 45, not from the press's 0
}

TEST_F(ControlsTest, CirclingTurnsTheWheelUpToItsLimitEitherWay) {
  frame();
  down(onCircle(5));
  float last = 0;
  bool monotonic = true;
  for (int step = 1; step <= 45; ++step) {  // one and a quarter turns clockwise
    move(onCircle(5.f + 10.f * step));
    frame();
    monotonic = monotonic && wheel->steeringWheelAngle >= last;
    last = wheel->steeringWheelAngle;
  }
  EXPECT_TRUE(monotonic);
  EXPECT_EQ(wheel->steeringWheelAngle, 270.f);
  EXPECT_EQ(wheel->input, 1.f);
  EXPECT_FLOAT_EQ(shown(), -270.f);

  for (int step = 1; step <= 80; ++step) {  // back, counter-clockwise, past the other limit
    move(onCircle(455.f - 10.f * step));
    frame();
    monotonic = monotonic && wheel->steeringWheelAngle <= last;
    last = wheel->steeringWheelAngle;
  }
  EXPECT_EQ(wheel->steeringWheelAngle, -270.f);
  EXPECT_EQ(wheel->input, -1.f);
}

TEST_F(ControlsTest, InputIsTheAngleInHundredthsRoundedHalfToEven) {
  struct Case {
    float angle, input;
  } cases[] = {{0, 0},           {180, 0.67f},      {-180, -0.67f}, {33.75f, 0.12f}, {101.25f, 0.38f},
               {168.75f, 0.62f}, {-33.75f, -0.12f}, {270, 1},       {-270, -1},      {2.7f, 0.01f}};
  for (const auto& c : cases) {
    wheel->steeringWheelAngle = c.angle;
    EXPECT_FLOAT_EQ(wheel->GetSteeringWheelInput(), c.input) << c.angle;
  }
  wheel->steeringWheelMaximumsteerAngle = 0;  // a wheel that cannot turn steers nowhere
  EXPECT_EQ(wheel->GetSteeringWheelInput(), 0.f);
}

TEST_F(ControlsTest, ReleasedWheelReturnsByTheResetSpeedPerFrame) {
  frame();
  down(onCircle(0));
  move(onCircle(45));
  frame();
  ASSERT_NEAR(wheel->steeringWheelAngle, 45, 1e-3);
  up(onCircle(45));  // ends the drag
  EXPECT_FALSE(wheel->isSteeringWheelPressed());
  const float angles[] = {25, 5, 0, 0};
  const float pictures[] = {-25, -5, -5, 0};  // the step that reaches 0 leaves the picture for a frame
  for (int i = 0; i < 4; ++i) {
    frame();
    EXPECT_NEAR(wheel->steeringWheelAngle, angles[i], 1e-3) << "frame " << i + 1;
    EXPECT_NEAR(shown(), pictures[i], 1e-3) << "frame " << i + 1;
  }
  EXPECT_EQ(wheel->input, 0.f);
}

TEST_F(ControlsTest, TapWithoutDragKeepsTheWheelHeldUntilDeactivated) {
  frame();
  wheel->steeringWheelAngle = 60;
  down(onCircle(30));
  up(onCircle(30));  // no drag, so no end of drag
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_TRUE(wheel->isSteeringWheelPressed());
  EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 60);
  EXPECT_FLOAT_EQ(wheel->input, 0.22f);

  wheel->gameObject()->setActive(false);
  EXPECT_FALSE(wheel->isSteeringWheelPressed());
  EXPECT_EQ(wheel->input, 0.f);
  EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 60);  // kept
  wheel->gameObject()->setActive(true);
  frame();
  EXPECT_FLOAT_EQ(wheel->steeringWheelAngle, 40);  // returns from where it was
}

TEST_F(ControlsTest, TurningSetsThePlayersIndicatorsAndReleasingLeavesThem) {
  frame();
  down(onCircle(0));
  move(onCircle(30));
  frame();
  EXPECT_EQ(bus->indicatorsOn, VehicleController::Right);
  EXPECT_EQ(ai->indicatorsOn, VehicleController::Off);  // only player-controlled vehicles
  move(onCircle(5));
  frame();
  move(onCircle(-30));
  frame();
  EXPECT_NEAR(wheel->steeringWheelAngle, -20, 1e-3);
  EXPECT_EQ(bus->indicatorsOn, VehicleController::Left);
  up(onCircle(-30));
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(wheel->steeringWheelAngle, 0.f);
  EXPECT_EQ(bus->indicatorsOn, VehicleController::Left);
}

TEST_F(ControlsTest, HoldingTheWheelAtZeroSwitchesEveryIndicatorOffEachFrame) {
  W* hazard = makeButton(W::ButtonType::HazardLights, "hazard");
  ai->indicatorsOn = VehicleController::Right;
  hazard->OnClicked();
  EXPECT_EQ(bus->indicatorsOn, VehicleController::All);
  frame();
  down(onCircle(0));  // pressing the resting wheel: held at exactly 0
  frame();
  EXPECT_EQ(bus->indicatorsOn, VehicleController::Off);
  EXPECT_EQ(ai->indicatorsOn, VehicleController::Off);  // every vehicle, AI too
  hazard->OnClicked();
  EXPECT_EQ(bus->indicatorsOn, VehicleController::All);
  frame();
  EXPECT_EQ(bus->indicatorsOn, VehicleController::Off);
}

TEST_F(ControlsTest, WheelNeedsWheelSteeringAndItsParts) {
  VehicleSettings::useSteeringWheelForSteering = false;
  frame();
  EXPECT_FALSE(wheel->steeringWheelRect);  // not initialised while wheel steering is off
  VehicleSettings::useSteeringWheelForSteering = true;
  frame();
  EXPECT_TRUE(wheel->steeringWheelRect);
  EXPECT_TRUE(wheel->isSteeringWheel());

  // A picture without a fade group is hidden; one without a receiver never turns.
  W* bare = makeButton(W::ButtonType::ABS, "bare");
  World::destroyImmediate(bare->gameObject()->getComponent<CanvasGroup>());
  frame();
  EXPECT_FALSE(bare->gameObject()->activeSelf());
  EXPECT_FALSE(bare->isSteeringWheel());

  W* deaf = makeButton(W::ButtonType::ABS, "deaf");
  deaf->gameObject()->getComponent<RectTransform>()->anchoredPosition = {900, 300};
  frame();
  frame();
  EXPECT_TRUE(deaf->gameObject()->activeSelf());
  EXPECT_FALSE(deaf->eventTrigger);
  down({900, 300});
  move({900, 350});
  frame();
  EXPECT_FALSE(deaf->isSteeringWheelPressed());
}

TEST_F(ControlsTest, TheBusSteersWithTheWheel) {
  frame();
  down(onCircle(0));
  move(onCircle(90));
  rt->frames(3, kDt);
  EXPECT_FLOAT_EQ(wheel->input, 0.33f);
  ASSERT_NE(bus->input(), nullptr);
  EXPECT_EQ(bus->input()->steeringWheel(), wheel);
  EXPECT_FLOAT_EQ(bus->input()->steer, 0.33f);
}
