// The fuel tank: one unit per frame at any time scale, the low-fuel warning,
// the empty tank that freezes the bus, and the station's purchase, free
// refill, give-up and close buttons.
#include "RouteWorldFixture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "world/OilTankScript.h"

namespace worldtest {
namespace {

class FuelTest : public RouteWorldTest {
 protected:
  void SetUp() override {
    RouteWorldTest::SetUp();
    bus = make("bus");
    bus->setTag("Player");
    body = bus->addComponent<eng::RigidBody>();
    // There is no ground in this scene setup, so gravity would make the bus fall during the longer
    // runs.
    body->useGravity = false;
    eng::GameObject* ui = make("FuelUI");
    tank = ui->addComponent<world::OilTankScript>();
    tank->OilTankSlider = gauge = make("gauge", ui)->addComponent<eng::Slider>();
    // 8000 is a full tank. The gauge cannot show more, even when the tank holds more after a free
    // refill.
    gauge->maxValue = 8000;
    tank->OilFillSlider = amount = make("amount", ui)->addComponent<eng::Slider>();
    amount->maxValue = 8000;
    amount->wholeNumbers = true;
    tank->OilFillSlidervalue = price = make("price", ui)->addComponent<eng::Text>();
    // Element 0 of each pair is shown while there is fuel, element 1 when the tank is empty. The
    // two pedal helpers below rely on this order.
    tank->gas = {make("gas", ui), make("gasEmpty", ui, false)};
    tank->brak = {make("brake", ui), make("brakeEmpty", ui, false)};
    tank->waring = make("waring", ui, false);
    tank->waringLst = make("waringLst", ui, false);
    tank->oilDia = make("oilDia", ui, false);
    tank->filDai = make("filDai", ui, false);
    tank->oilWar = make("oilWar", ui, false);
    tank->inter = make("inter", ui, false);
    tank->failDial = make("failDial", ui, false);
    tank->m_MyAudioSource = click = ui->addComponent<eng::AudioSource>();
  }
  // Sets the tank; the next frame burns from there.
  void fuel(int units) { world::OilTankScript::counter = units; }
  bool on(const eng::Handle<eng::GameObject>& h) const { return h->activeSelf(); }
  bool pedalsForFuel() const {
    return on(tank->gas[0]) && on(tank->brak[0]) && !on(tank->gas[1]) && !on(tank->brak[1]);
  }
  bool pedalsForEmpty() const {
    return !on(tank->gas[0]) && !on(tank->brak[0]) && on(tank->gas[1]) && on(tank->brak[1]);
  }

  world::OilTankScript* tank = nullptr;
  eng::Slider* gauge = nullptr;
  eng::Slider* amount = nullptr;
  eng::Text* price = nullptr;
  eng::AudioSource* click = nullptr;
};

TEST_F(FuelTest, TheTankBurnsOneUnitPerFrameAtAnyTimeScaleAndUndoesMutes) {
  EXPECT_EQ(world::OilTankScript::counter, 4000) << "a fresh run";
  fuel(6000);
  eng::Prefs::setInt("Sound", 1);
  // Ten frames cost ten units whatever their length: 6000 to 5990 here, then 5990 to 5980 with
  // longer frames and time stopped.
  for (int i = 0; i < 10; ++i) frame(1.0 / 60);
  EXPECT_EQ(world::OilTankScript::counter, 5990);
  eng::Time::setTimeScale(0.f);
  eng::AudioListener::setVolume(0.f);  // a pause or a stop muted the game
  for (int i = 0; i < 10; ++i) frame(1.0 / 30);
  EXPECT_EQ(world::OilTankScript::counter, 5980);
  EXPECT_EQ(eng::AudioListener::volume(), 1.f);
  frame();
  EXPECT_FLOAT_EQ(gauge->value, 5980.f) << "the gauge shows the tank before the frame's unit";
  EXPECT_TRUE(pedalsForFuel());
  EXPECT_FALSE(body->isKinematic);
}

TEST_F(FuelTest, TheLastUnitIsUsedThenTheEmptyTankFreezesTheBus) {
  // The first frame takes the tank from 1 to 0 and leaves the bus free. The second finds it at 0,
  // freezes the bus and does not count below zero.
  fuel(1);
  eng::Prefs::setInt("Sound", 1);
  frame();
  EXPECT_EQ(world::OilTankScript::counter, 0);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_FALSE(on(tank->waringLst));
  frame();
  EXPECT_TRUE(body->isKinematic);
  EXPECT_TRUE(on(tank->waringLst));
  EXPECT_EQ(eng::AudioListener::volume(), 0.f);
  EXPECT_TRUE(pedalsForEmpty());
  const long clicks = click->playCount();
  body->setKinematic(false);  // a release while still empty
  frame();
  EXPECT_TRUE(body->isKinematic) << "undone in the next frame";
  EXPECT_EQ(click->playCount(), clicks + 1) << "the sound restarts every empty frame";
  EXPECT_EQ(world::OilTankScript::counter, 0);
}

TEST_F(FuelTest, TheLowFuelWarningComesOnAt4000AndGoesOffAt5000) {
  struct Step {
    int set;  // tank before the frame
    bool warning;
  };
  // The frame burns a unit as well, so 4001 ends at 4000 and turns the warning on, and 5001 ends
  // at 5000 and turns it off. In between it keeps its state, so the order of the rows matters:
  // 4500 shows it after 4001, but 4800 does not after 5001.
  const Step steps[] = {{4002, false}, {4001, true}, {4500, true}, {5000, true}, {5001, false}, {4800, false}};
  for (const Step& s : steps) {
    fuel(s.set);
    frame();
    EXPECT_EQ(on(tank->waring), s.warning) << s.set;
  }
}

TEST_F(FuelTest, BuyingFuelCostsOneCoinPerEightUnitsAndIsRefusedWhenTheCoinsFallShort) {
  struct Case {
    int coins, amount, tankBefore;
    int coinsAfter, tankAfter;
    bool refused;
    const char* price;
  };
  // The price is the amount divided by 8, rounded down: 807 units cost 100 coins and 7 cost none.
  // In the third row 3000 + 6000 stops at 8000, yet the price is 750 for the whole amount, leaving
  // 5000 - 750 = 4250.
  const Case cases[] = {
      {100, 807, 1000, 0, 1807, false, "100"},
      {99, 800, 1000, 99, 1000, true, "100"},
      {5000, 6000, 3000, 4250, 8000, false, "750"},  // topped up to exactly full
      {0, 7, 1000, 0, 1007, false, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    eng::Prefs::setInt("TotalCoins", c.coins);
    tank->oilWar->setActive(false);
    tank->oilDia->setActive(true);
    body->setKinematic(true);
    amount->setValue(static_cast<float>(c.amount));
    // This frame carries the slider's amount over to fuleincrement and the price text, which
    // PetrolFill needs.
    frame();
    EXPECT_EQ(tank->fuleincrement, c.amount);
    EXPECT_EQ(price->text, c.price);
    // Set after the frame, which burns a unit itself, so that the purchase starts from the exact
    // number in the row.
    fuel(c.tankBefore);
    const long clicks = click->playCount();
    tank->PetrolFill();
    EXPECT_EQ(click->playCount(), clicks + 1);
    EXPECT_EQ(eng::Prefs::getInt("TotalCoins"), c.coinsAfter);
    EXPECT_EQ(world::OilTankScript::counter, c.tankAfter);
    EXPECT_EQ(on(tank->oilWar), c.refused);
    EXPECT_FALSE(on(tank->oilDia)) << "the dialog closes either way";
    EXPECT_FALSE(body->isKinematic) << "and the bus is released";
  }
}

TEST_F(FuelTest, ANegativeAmountBuysNothingAndPaysNothingOut) {
  eng::Prefs::setInt("TotalCoins", 10);
  // The lower limit goes first, so that the slider can hold -800. At 8 units a coin that would be
  // a price of -100, which must neither add coins nor drain the tank.
  amount->minValue = -800;
  amount->setValue(-800);
  frame();
  fuel(1000);
  tank->PetrolFill();
  EXPECT_EQ(eng::Prefs::getInt("TotalCoins"), 10);
  EXPECT_EQ(world::OilTankScript::counter, 1000);
}

TEST_F(FuelTest, TheFreeRefillComesTwoSecondsLaterWhenOnlineAndMayOverfillTheTank) {
  fuel(7000);
  tank->oilDia->setActive(true);
  tank->waringLst->setActive(true);
  tank->oilWar->setActive(true);
  body->setKinematic(true);
  tank->Rewardedbutton();
  // 1.9 s and then 0.2 s more lie either side of the two seconds. Until then the tank only burns,
  // so it must be below 7000.
  run(1.9);
  EXPECT_LT(world::OilTankScript::counter, 7000);
  run(0.2);
  // The refill is added without the limit of 8000 that a purchase has. The bound leaves room for
  // just under 200 burnt frames.
  EXPECT_GT(world::OilTankScript::counter, 10800) << "7000 + 4000, less the frames burnt";
  EXPECT_FALSE(on(tank->oilDia));
  EXPECT_FALSE(on(tank->waringLst));
  EXPECT_FALSE(on(tank->oilWar));
  EXPECT_FALSE(body->isKinematic);
  frame();
  EXPECT_FLOAT_EQ(gauge->value, 8000.f) << "the gauge stays at the top";

  fuel(3000);
  eng::Application::setInternetReachability(eng::Reachability::NotReachable);
  tank->Rewardedbutton();
  EXPECT_TRUE(on(tank->inter));
  // Longer than the two seconds of an online refill, so one that was still queued would show as a
  // tank above 3000.
  run(3.0);
  EXPECT_LT(world::OilTankScript::counter, 3000) << "offline: no refill";
}

TEST_F(FuelTest, GivingUpFailsTheLevelAndRefillsTo4000) {
  // Above 4000, so the check shows that giving up sets the tank to that amount and does not add to
  // it.
  fuel(6500);
  tank->waringLst->setActive(true);
  world::trigger::isMove = world::trigger::doorClikd = world::trigger::doorClikd1 = true;
  tank->skipFail();
  EXPECT_TRUE(on(tank->failDial));
  EXPECT_FALSE(on(tank->waringLst));
  EXPECT_EQ(world::OilTankScript::counter, 4000);
  EXPECT_FALSE(world::trigger::isMove || world::trigger::doorClikd || world::trigger::doorClikd1);
}

TEST_F(FuelTest, OkClosesEveryFuelDialogAndReleasesTheBus) {
  // All five are opened by hand and the bus is frozen, so that each check after okb() sees a real
  // change.
  for (auto* h : {&tank->inter, &tank->oilWar, &tank->oilDia, &tank->filDai, &tank->waringLst}) (*h)->setActive(true);
  body->setKinematic(true);
  tank->okb();
  for (auto* h : {&tank->inter, &tank->oilWar, &tank->oilDia, &tank->filDai, &tank->waringLst})
    EXPECT_FALSE(on(*h)) << (*h)->name();
  EXPECT_FALSE(body->isKinematic);

  tank->oilfil();
  EXPECT_TRUE(on(tank->oilWar));
  // The notice that oilfil() opens goes away by itself: still there after 1.4 s, gone after 1.6 s.
  run(1.4);
  EXPECT_TRUE(on(tank->oilWar));
  run(0.2);
  EXPECT_FALSE(on(tank->oilWar));
}

}  // namespace
}  // namespace worldtest
