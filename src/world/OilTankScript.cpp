/*
 * Runs down one shared fuel count and turns it into the gauge, the warnings, the pedals, the sound
 * and the bus's freedom to move, while the button handlers change that count and close the
 * dialogs. onFrame decides between driving and empty from counter alone, so a handler that adds
 * fuel only has to release the bus; the next frame sets the pedals and sound again. Releasing the
 * bus without adding fuel lasts only until the next onFrame, which freezes it again.
 */
#include "world/OilTankScript.h"

#include <string>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/Prefs.h"
#include "platform/ui/ModalPanel.h"
#include "state/SaveKeys.h"
#include "state/SoundSwitch.h"
#include "world/PlayerBus.h"
#include "world/trigger.h"

namespace world {

namespace {

constexpr int kFullTank = 8000;
constexpr int kRefill = 4000;
constexpr int kWarnAtOrBelow = 4000;
constexpr int kWarnOffAtOrAbove = 5000;
// Prices use integer division and round down: 4000 units cost 500 coins, and so do 4007.
constexpr int kUnitsPerCoin = 8;

// An index past the end is ignored, so a scene may list fewer than two objects.
void showAt(const std::vector<eng::Handle<eng::GameObject>>& v, size_t i, bool on) {
  if (i < v.size()) eng::setActive(v[i], on);
}

}  // namespace

void OilTankScript::click() {
  if (m_MyAudioSource) m_MyAudioSource->play();
}

void OilTankScript::setPedals(bool hasFuel) {
  showAt(gas, 0, hasFuel);
  showAt(brak, 0, hasFuel);
  showAt(gas, 1, !hasFuel);
  showAt(brak, 1, !hasFuel);
}

void OilTankScript::onFrame() {
  // One unit per frame, whatever the bus does and whatever the time scale.
  if (OilTankSlider) OilTankSlider->setValue(static_cast<float>(counter));
  // Overwritten from the slider every frame, so PetrolFill buys the amount the latest onFrame
  // read.
  if (OilFillSlider) fuleincrement = static_cast<int>(OilFillSlider->getValue());
  if (fuleincrement < 0) fuleincrement = 0;  // a negative amount would pay coins out
  if (OilFillSlidervalue) OilFillSlidervalue->text = std::to_string(fuleincrement / kUnitsPerCoin);

  // A frame that starts at 1 still counts as driving and burns down to 0; the empty branch takes
  // over on the next one.
  if (counter <= 0) {
    click();  // restarted every frame, silent under the muted listener
    eng::setActive(waringLst, true);
    if (eng::RigidBody* rb = world::playerBus::body()) rb->setKinematic(true);
    eng::AudioListener::setVolume(0.f);
    setPedals(false);
  } else {
    counter = counter - 1;
    // Repeated on each frame with fuel because the empty branch sets the listener volume to 0.
    applySoundSwitch();
    setPedals(true);
  }
  // Between 4001 and 4999 neither line acts and the warning keeps its last state, so a refill from
  // 3900 to 4500 leaves it showing.
  if (counter <= kWarnAtOrBelow) eng::setActive(waring, true);
  if (counter >= kWarnOffAtOrAbove) eng::setActive(waring, false);
}

void OilTankScript::PetrolFill() {
  click();
  const int price = fuleincrement / kUnitsPerCoin;
  const int coins = eng::Prefs::getInt(state::keys::TotalCoins);
  if (coins < price) {
    eng::setActive(oilWar, true);  // nothing bought
  } else {
    counter = counter + fuleincrement;
    eng::Prefs::setInt(state::keys::TotalCoins, coins - price);
  }
  // Buying 4000 units at 6000 ends at 8000, and the price stays that of the whole 4000.
  if (counter >= kFullTank) counter = kFullTank;
  world::playerBus::setKinematic(false, "OilTankScript.PetrolFill");
  eng::setActive(oilDia, false);
  // Tests the balance read before the purchase, so it takes the same side as the check above.
  if (coins < price) startRoutine(oiloff());  // the message goes again
  backToPlay();
}

void OilTankScript::Rewardedbutton() {
  click();
  if (eng::Application::internetReachability() == eng::Reachability::NotReachable) {
    eng::setActive(inter, true);
    return;
  }
  // With the game frozen (the dialog took over from a pause panel) the wait
  // runs in real time, or it would never end.
  startRoutine(refillLater());
}

eng::Routine OilTankScript::refillLater() {
  // The time scale is read once, as the wait begins; a later change does not move the wait to the
  // other clock.
  if (eng::Time::timeScale() == 0.f) co_await eng::WaitRealSeconds(2.f);
  else co_await eng::WaitSeconds(2.f);
  delayinfule();
}

void OilTankScript::backToPlay() {
  // A fuel dialog that opened over a pause panel closed it and kept the game
  // frozen; once no dialog is left, the game goes on as the pause panel's
  // resume would have let it.
  if (eng::Time::timeScale() != 0.f || eng::ModalPanel::top()) return;
  eng::Time::setTimeScale(1.f);
  applySoundSwitch();
}

void OilTankScript::delayinfule() {
  counter = counter + kRefill;  // no clamp: a refill may take the tank past full
  eng::setActive(oilWar, false);
  eng::setActive(oilDia, false);
  eng::setActive(waringLst, false);
  world::playerBus::setKinematic(false, "OilTankScript.delayinfule");
  // Has to follow the hiding of the dialogs, since backToPlay does nothing while a modal panel is
  // still up.
  backToPlay();
}

void OilTankScript::skipFail() {
  click();
  eng::setActive(failDial, true);
  trigger::isMove = false;
  trigger::doorClikd = false;
  trigger::doorClikd1 = false;
  eng::setActive(waringLst, false);
  // With the count left at 0, the next onFrame would bring waringLst straight back.
  counter = kRefill;
}

// Adds no fuel: on an empty tank the next onFrame shows waringLst and freezes the bus again.
void OilTankScript::okb() {
  click();
  eng::setActive(inter, false);
  eng::setActive(oilWar, false);
  eng::setActive(oilDia, false);
  eng::setActive(filDai, false);
  eng::setActive(waringLst, false);
  world::playerBus::setKinematic(false, "OilTankScript.okb");
  backToPlay();
}

void OilTankScript::oilfil() {
  click();
  eng::setActive(oilWar, true);
  startRoutine(oiloff());
}

eng::Routine OilTankScript::oiloff() {
  if (eng::Time::timeScale() == 0.f) co_await eng::WaitRealSeconds(1.5f);
  else co_await eng::WaitSeconds(1.5f);
  eng::setActive(oilWar, false);
}

void OilTankScript::bind(eng::Registry& reg) {
  reg.type<OilTankScript>("OilTankScript")
      .field("OilTankSlider", &OilTankScript::OilTankSlider)
      .field("OilFillSlider", &OilTankScript::OilFillSlider)
      .field("OilFillSlidervalue", &OilTankScript::OilFillSlidervalue)
      .field("fuleincrement", &OilTankScript::fuleincrement)
      .field("gas", &OilTankScript::gas)
      .field("brak", &OilTankScript::brak)
      .field("waring", &OilTankScript::waring)
      .field("waringLst", &OilTankScript::waringLst)
      .field("oilDia", &OilTankScript::oilDia)
      .field("filDai", &OilTankScript::filDai)
      .field("oilWar", &OilTankScript::oilWar)
      .field("inter", &OilTankScript::inter)
      .field("failDial", &OilTankScript::failDial)
      .field("m_MyAudioSource", &OilTankScript::m_MyAudioSource)
      .method("PetrolFill", &OilTankScript::PetrolFill)
      .method("Rewardedbutton", &OilTankScript::Rewardedbutton)
      .method("skipFail", &OilTankScript::skipFail)
      .method("okb", &OilTankScript::okb)
      .method("oilfil", &OilTankScript::oilfil)
      .method("delayinfule", &OilTankScript::delayinfule)
      .routine("oiloff", &OilTankScript::oiloff)
      .routine("refillLater", &OilTankScript::refillLater);
  // Registered under its full name and not as a field of the type, because counter belongs to the
  // class and not to one object.
  reg.staticField("OilTankScript.counter", &OilTankScript::counter);
}

}  // namespace world
