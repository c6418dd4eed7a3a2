// The dashboard buttons and the gear lever.
#include "ControlsFixture.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"

using namespace eng;
using controlstest::ControlsTest;
using controlstest::W;

namespace {
// The two colours a dashboard button's picture is expected to take: full white while its function
// is on, a quarter of that brightness while it is off. Alpha stays 1 in both, so the tests can
// compare the whole colour.
const Color kBright{1, 1, 1, 1};
const Color kDim{0.25f, 0.25f, 0.25f, 1};
}  // namespace

// Each case holds a pointer to the VehicleController flag its button toggles, so one loop body
// serves all four assists.
TEST_F(ControlsTest, AssistButtonsToggleThePlayersSwitchesAndShowThem) {
  struct Case {
    W::ButtonType type;
    bool VehicleController::*flag;
  } cases[] = {{W::ButtonType::ABS, &VehicleController::ABS},
               {W::ButtonType::ESP, &VehicleController::ESP},
               {W::ButtonType::TCS, &VehicleController::TCS},
               {W::ButtonType::SH, &VehicleController::steeringHelper}};
  for (const auto& c : cases) {
    // Both flags are set before the button is made, because activation already colours the picture
    // from the vehicle's state. The AI bus gets the same starting value so that a click reaching
    // it by mistake would show.
    bus->*c.flag = true;
    ai->*c.flag = true;
    W* b = makeButton(c.type, "assist");
    Image* img = b->gameObject()->getComponent<Image>();
    EXPECT_EQ(img->color, kBright);  // checked on activation
    b->OnClicked();
    EXPECT_FALSE(bus->*c.flag);
    EXPECT_TRUE(ai->*c.flag);  // AI vehicles are left alone
    EXPECT_EQ(img->color, kDim);
    b->OnClicked();
    EXPECT_TRUE(bus->*c.flag);
    EXPECT_EQ(img->color, kBright);
    World::destroyImmediate(b->gameObject());
  }
}

// One button walks through three states. Press 1 gives low beam alone, press 2 adds high beam to
// low, and press 3 clears both. The picture is bright for the first two and dim for the last.
TEST_F(ControlsTest, HeadlightsCycleThroughLowAndHighBeamToOff) {
  W* b = makeButton(W::ButtonType::Headlights, "lights");
  Image* img = b->gameObject()->getComponent<Image>();
  EXPECT_EQ(img->color, kDim);
  const bool low[] = {true, true, false}, high[] = {false, true, false};
  const Color color[] = {kBright, kBright, kDim};
  for (int i = 0; i < 3; ++i) {
    b->OnClicked();
    EXPECT_EQ(bus->lowBeamHeadLightsOn, low[i]) << "press " << i + 1;
    EXPECT_EQ(bus->highBeamHeadLightsOn, high[i]) << "press " << i + 1;
    EXPECT_EQ(img->color, color[i]) << "press " << i + 1;
  }
  // An AI bus with its high beam on keeps the button bright, but a later
  // player vehicle decides.
  ai->highBeamHeadLightsOn = true;
  // Check() recolours the picture without a click. The player's bus is dark after the third press,
  // so the brightness here can only come from the AI bus.
  b->Check();
  EXPECT_EQ(img->color, kBright);
}

// The first bus starts on low beam, so the click raises it to high and ends the pass there. Had
// the pass gone on, the second bus, starting dark, would have received its low beam.
TEST_F(ControlsTest, HeadlightPassEndsAtTheFirstVehicleThatGetsItsHighBeam) {
  VehicleController* second = vehicle("bus2", true);
  W* b = makeButton(W::ButtonType::Headlights, "lights");
  bus->lowBeamHeadLightsOn = true;
  b->OnClicked();
  EXPECT_TRUE(bus->highBeamHeadLightsOn);
  EXPECT_FALSE(second->lowBeamHeadLightsOn);                       // not reached in this click
  EXPECT_EQ(b->gameObject()->getComponent<Image>()->color, kDim);  // the last player vehicle decides
}

// Pressing the button of the state already shown turns the indicators off; any other press
// replaces the state instead of adding to it. For example, Right followed by the left button gives
// Left, and All followed by the right button gives Right.
TEST_F(ControlsTest, IndicatorAndHazardButtonsToggleTheirState) {
  struct Case {
    W::ButtonType type;
    VehicleController::IndicatorsOn before, after;
  } cases[] = {
      {W::ButtonType::LeftIndicator, VehicleController::Off, VehicleController::Left},
      {W::ButtonType::LeftIndicator, VehicleController::Left, VehicleController::Off},
      {W::ButtonType::LeftIndicator, VehicleController::Right, VehicleController::Left},
      {W::ButtonType::RightIndicator, VehicleController::All, VehicleController::Right},
      {W::ButtonType::RightIndicator, VehicleController::Right, VehicleController::Off},
      {W::ButtonType::HazardLights, VehicleController::Left, VehicleController::All},
      {W::ButtonType::HazardLights, VehicleController::All, VehicleController::Off},
  };
  W* b = makeButton(W::ButtonType::LeftIndicator, "ind");
  for (const auto& c : cases) {
    // The type is read at each click, so one button can be retyped for every case.
    b->_buttonType = c.type;
    bus->indicatorsOn = c.before;
    ai->indicatorsOn = c.before;
    b->OnClicked();
    EXPECT_EQ(bus->indicatorsOn, c.after) << int(c.type) << " from " << int(c.before);
    EXPECT_EQ(ai->indicatorsOn, c.before);
  }
  bus->indicatorsOn = ai->indicatorsOn = VehicleController::All;
  b->pinterUp();  // every vehicle, AI too
  EXPECT_EQ(bus->indicatorsOn, VehicleController::Off);
  EXPECT_EQ(ai->indicatorsOn, VehicleController::Off);
}

TEST_F(ControlsTest, EngineQualityAndSlowMotionButtons) {
  W* b = makeButton(W::ButtonType::Start, "btn");
  // Only the flip is checked, not a fixed starting state. The AI comparison relies on both
  // vehicles starting alike.
  const bool running = bus->engineRunning;
  b->OnClicked();
  EXPECT_NE(bus->engineRunning, running);
  EXPECT_EQ(ai->engineRunning, running);

  const std::pair<W::ButtonType, int> quality[] = {
      {W::ButtonType::Low, 1}, {W::ButtonType::Med, 3}, {W::ButtonType::High, 5}};
  // From here on bus and ai dangle, so the rest of this test must not use them.
  World::destroyImmediate(bus->gameObject());  // no vehicles needed
  World::destroyImmediate(ai->gameObject());
  for (auto [type, level] : quality) {
    b->_buttonType = type;
    b->OnClicked();
    EXPECT_EQ(QualitySettings::getQualityLevel(), level);
  }

  b->_buttonType = W::ButtonType::SlowMo;
  // Only a scale of 0.2 goes back to 1; every other value tried, including a stopped clock at 0,
  // goes to 0.2.
  const std::pair<float, float> scales[] = {{0.f, 0.2f}, {0.2f, 1.f}, {1.f, 0.2f}, {0.5f, 0.2f}};
  for (auto [before, after] : scales) {
    Time::setTimeScale(before);
    b->OnClicked();
    EXPECT_FLOAT_EQ(Time::timeScale(), after) << before;
  }
}

TEST_F(ControlsTest, GearButtonsShiftUpDownAndFromReverseToFirst) {
  W* b = makeButton(W::ButtonType::GearUp, "up");
  // Thirty frames of 1/60 s make half a second. Without this wait the gear would be read in
  // mid-shift and the next click would be ignored.
  auto settle = [&] { rt->frames(30, kDt); };  // longer than a shift
  b->OnClicked();
  settle();
  EXPECT_EQ(bus->currentGear, 1);
  EXPECT_EQ(ai->currentGear, 0);

  // Gears count from 0 for first, with -1 for reverse, so two settled clicks lead from 1 through 0
  // to -1.
  b->_buttonType = W::ButtonType::GearDown;
  b->OnClicked();
  settle();
  b->OnClicked();
  settle();
  EXPECT_EQ(bus->currentGear, -1);
  b->OnClicked();  // already in reverse
  settle();
  EXPECT_EQ(bus->currentGear, -1);
  EXPECT_EQ(bus->direction, -1);

  b->_buttonType = W::ButtonType::GearUp;
  b->OnClicked();  // reversing: first gear, not the next one up
  settle();
  EXPECT_EQ(bus->currentGear, 0);

  b->OnClicked();
  // Both clicks taking effect would end in gear 2; the expected 1 shows that only the first
  // counted.
  b->OnClicked();  // a shift is under way: ignored
  settle();
  EXPECT_EQ(bus->currentGear, 1);

  // Travelling backwards in a forward gear also counts as reversing.
  bus->currentGear = 2;
  // Gear and direction are set by hand to disagree. A plain upshift from 2 would give 3, while the
  // reversing rule gives 0.
  bus->direction = -1;
  b->OnClicked();
  settle();
  EXPECT_EQ(bus->currentGear, 0);

  bus->currentGear = bus->totalGears() - 1;  // top gear: nothing above it
  b->OnClicked();
  // Read at once, without settling, because a shift that had started and finished would also leave
  // this false.
  EXPECT_FALSE(bus->changingGear);
}

TEST_F(ControlsTest, GearLeverSelectsFirstNeutralAndReverse) {
  GameObject* gear = World::create("gear", canvas);
  gear->addComponent<RectTransform>()->sizeDelta = {60, 200};
  gear->addComponent<Image>();
  gear->addComponent<CanvasGroup>();
  auto* w = gear->addComponent<W>();
  w->_buttonType = W::ButtonType::Gear;
  // The lever is a child of the gear object and exists before the first frame, when the controller
  // finds it and fills gearSlider.
  GameObject* leverGo = World::create("lever", gear);
  leverGo->addComponent<RectTransform>()->sizeDelta = {40, 200};
  auto* lever = leverGo->addComponent<Scrollbar>();
  frame();  // start: the lever at 0 does nothing
  ASSERT_EQ(w->gearSlider.get(), lever);
  EXPECT_FALSE(bus->semiAutomaticGear);
  EXPECT_EQ(w->gearDirection, 0);

  lever->setValue(0.3f);
  // setValue notifies the controller at once, so neutral shows without a frame. Reverse and first
  // go through a shift and need frames before currentGear is read.
  EXPECT_TRUE(bus->NGear);
  EXPECT_TRUE(bus->semiAutomaticGear);
  EXPECT_FALSE(ai->semiAutomaticGear);
  lever->setValue(0.5f);  // still the middle position
  EXPECT_EQ(w->gearDirection, 1);

  lever->setValue(0.8f);
  EXPECT_FALSE(bus->NGear);
  rt->frames(30, kDt);
  EXPECT_EQ(bus->currentGear, -1);

  // Entering reverse cleared NGear at 0.8, so a second run of that step at 0.9 would clear this
  // mark.
  bus->NGear = true;  // marks whether the next move does anything
  lever->setValue(0.9f);
  EXPECT_TRUE(bus->NGear);

  lever->setValue(0.f);
  EXPECT_FALSE(bus->NGear);
  rt->frames(30, kDt);
  EXPECT_EQ(bus->currentGear, 0);
  EXPECT_EQ(w->gearDirection, 0);

  w->OnClicked();  // the Gear button itself does nothing
  EXPECT_EQ(bus->currentGear, 0);
}

// The other tests call OnClicked directly; this one covers the whole path from scene data through
// pointer events to the vehicle. The type, the component and the method are all given by name, and
// the onClick path must match the object's name and its parent canvas.
TEST_F(ControlsTest, SceneFileButtonClickedThroughTheEventSystem) {
  const Json entry = {
      {"name", "lights"},
      {"components",
       {{{"type", "RectTransform"}, {"position", {1000, 100}}, {"size", {80, 80}}},
        {{"type", "Image"}},
        {{"type", "CanvasGroup"}},
        {{"type", "UISteeringWheelController"}, {"_buttonType", "Headlights"}},
        {{"type", "Button"},
         {"onClick",
          {{{"path", "Canvas/lights"}, {"component", "UISteeringWheelController"}, {"method", "OnClicked"}}}}}}}};
  GameObject* go = World::spawn(entry, canvas);
  ASSERT_NE(go, nullptr);
  // Press and release fall on the button's own position, well away from the wheel around 300, 300,
  // and together make one click.
  es->dispatch({PointerInput::Down, 0, {1000, 100}});
  es->dispatch({PointerInput::Up, 0, {1000, 100}});
  EXPECT_TRUE(bus->lowBeamHeadLightsOn);
  EXPECT_EQ(go->getComponent<Image>()->color, kBright);
}
