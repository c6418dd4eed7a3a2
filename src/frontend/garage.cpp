/*
 * Shows one bus at a time, sells the locked ones and hands the chosen one to the rest of the game.
 * Button names arrive at one dispatcher, which calls the stepping, buying or driving code. The
 * index i follows the bus on display, while BusIndex trails it and moves only when that bus is
 * owned. Ownership and coins are read from the saved prefs at each use, so a purchase or a video
 * payout counts from the next read.
 */
#include "frontend/garage.h"

#include "ads/MineSDKManager.h"
#include "frontend/colorSelection1.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "state/BusDefinition.h"
#include "state/SaveKeys.h"
#include "state/SharedStatics.h"

namespace frontend {

int garage::price(int n) {
  static const int prices[] = {5000, 7000, 10000, 12000};
  return n >= 1 && n <= 4 ? prices[n - 1] : 0;
}

namespace {
std::string busKey(int n) { return state::keys::numbered("Bus", n); }
}  // namespace

void garage::show(std::vector<eng::Handle<eng::GameObject>>& list, int k, bool on) {
  // An index outside the list is ignored, so a scene list with fewer entries than the code
  // addresses does no harm.
  if (k >= 0 && k < static_cast<int>(list.size())) eng::setActive(list[static_cast<size_t>(k)], on);
}

void garage::onStart() {
  eng::Time::setTimeScale(1.f);
  // BusIndex is static and outlives the scene, so each visit starts again from the free bus.
  BusIndex = 0;
  show(LockBtns, 0, true);
}

void garage::onFrame() {
  if (eng::Text* t = TotalCoins.get()) t->text = std::to_string(eng::Prefs::getInt(state::keys::Coins));
}

void garage::StoreFunction(const std::string& Button) {
  if (Button == "Right") right();
  else if (Button == "Left") left();
  else if (Button == "select") {
    // The choice is saved at once, before the 1.5 s transition begins.
    drive();
    startRoutine(loading());
  } else if (Button == "back") eng::World::loadScene(0);
  else if (Button == "purchaseOK") {
    show(Panels, 0, true);
    show(Panels, 2, false);
  } else if (Button == "failpurchaseclose") {
    show(Panels, 3, false);
  } else if (Button.size() == 5 && Button.rfind("Lock", 0) == 0 && Button[4] >= '1' && Button[4] <= '4') {
    // The condition admits only "Lock1" to "Lock4", so subtracting '0' gives 1 to 4: "Lock3" buys
    // bus 3.
    buy(Button[4] - '0');
  }
}

void garage::right() {
  // Camera 3 is left out because it is the view at bus 4: a further "Right" there returns on the
  // next line and must not blank it. Camera 7 plays the same part for bus 0 in left().
  for (int c : {0, 1, 2, 4, 5, 6}) show(cameras, c, false);
  if (i == 4) return;
  // Lock 4 is not cleared here: it is shown only on reaching bus 4, where this method returns
  // early, and left() clears it on the way back.
  for (int k = 0; k <= 3; ++k) show(LockBtns, k, false);
  switch (i) {
    case 0:
      show(cameras, 7, false);
      eng::setActive(MainCam, false);
      show(cameras, 0, true);
      break;
    case 1:
      show(cameras, 0, false);
      show(cameras, 1, true);
      break;
    case 2:
      show(cameras, 1, false);
      show(cameras, 2, true);
      break;
    case 3:
      show(cameras, 2, false);
      show(cameras, 3, true);
      break;
    default: break;
  }
  const int n = i + 1;
  // From bus 1, n is 2: an owned bus 2 becomes BusIndex, while an unowned one shows its buy button
  // and leaves BusIndex on the last owned bus.
  if (eng::Prefs::getInt(busKey(n)) == 1) {
    show(LockBtns, n, false);
    BusIndex = n;
  } else {
    show(LockBtns, n, true);
  }
  ++i;
}

void garage::left() {
  for (int c : {0, 1, 2, 4, 5, 6}) show(cameras, c, false);
  if (i == 0) {
    BusIndex = 0;
    show(LockBtns, 0, true);
    for (int k = 1; k <= 4; ++k) show(LockBtns, k, false);
    return;
  }
  for (int k = 0; k <= 4; ++k) show(LockBtns, k, false);
  switch (i) {
    case 1:
      show(LockBtns, 0, true);
      show(cameras, 6, false);
      show(cameras, 7, true);
      BusIndex = 0;
      break;
    case 2:
      show(cameras, 5, false);
      show(cameras, 6, true);
      break;
    case 3:
      show(cameras, 4, false);
      show(cameras, 5, true);
      break;
    case 4:
      show(cameras, 3, false);
      show(cameras, 4, true);
      break;
    default: break;
  }
  // Bus 0 has no purchase key and was settled in the switch, so only moves that end on buses 1 to
  // 3 check ownership here; from bus 4, n is 3.
  if (i >= 2 && i <= 4) {
    const int n = i - 1;
    if (eng::Prefs::getInt(busKey(n)) == 1) {
      show(LockBtns, n, false);
      BusIndex = n;
    } else {
      show(LockBtns, n, true);
    }
  }
  --i;
}

void garage::drive() {
  // The bus on display when it is the player's; else the last of theirs shown.
  const int n = (i == 0 || eng::Prefs::getInt(busKey(i)) == 1) ? i : BusIndex;
  // The table has its own length and i is a registered field, so the index is checked before use.
  if (n < 0 || n >= static_cast<int>(state::garageBuses.size())) return;
  const state::GarageBus& bus = state::garageBuses[static_cast<size_t>(n)];
  state::BusDefinition::setDriven(bus.body);
  // Its paint comes with it, saved as the paint screen saves a choice.
  for (int k = 0; k < 5; ++k) eng::Prefs::setInt(colorSelection1::schemeKey(k), k == bus.paint ? 1 : 0);
  // Set along with the keys so that the live number agrees with them at once, without the paint
  // screen reading them back.
  state::shared::colorSelection1::selectedVehicleNo = bus.paint;
  eng::Log::info("garage: drives bus " + std::to_string(n) + " (" + state::BusDefinition::body(bus.body).name + ")");
}

void garage::buy(int n) {
  const int coins = eng::Prefs::getInt(state::keys::Coins);
  // An exact amount is enough: 5000 coins buy bus 1 and leave 0.
  if (coins < price(n)) {
    show(Panels, 3, true);
    return;
  }
  eng::Prefs::setInt(state::keys::Coins, coins - price(n));
  show(Panels, 2, true);
  show(LockBtns, n, false);
  // BusIndex is not moved here; drive() reads this key itself, so a bus bought while on display
  // can be selected straight away.
  eng::Prefs::setInt(busKey(n), 1);
}

eng::Routine garage::loading() {
  eng::setActive(coinbar, false);
  show(Panels, 4, true);
  co_await eng::WaitSeconds(1.5f);
  show(Panels, 4, false);
  eng::setActive(loadingpanel, true);
}

void garage::freeCoinsVideo() {
  const int amount = VideoCoins;
  eng::Handle<garage> self(this);
  ads::MineSDKManager::Instance()->ShowReward([self, amount] {
    eng::Prefs::setInt(state::keys::Coins, eng::Prefs::getInt(state::keys::Coins) + amount);
    if (garage* g = self.get()) g->show(g->Panels, 3, false);
    eng::Log::info("garage: a video paid " + std::to_string(amount) + " coins");
  });
}

void garage::bind(eng::Registry& reg) {
  reg.type<garage>("garage")
      .field("Panels", &garage::Panels)
      .field("Buses", &garage::Buses)
      .field("cameras", &garage::cameras)
      .field("LockBtns", &garage::LockBtns)
      .field("MainCam", &garage::MainCam)
      .field("loadingpanel", &garage::loadingpanel)
      .field("coinbar", &garage::coinbar)
      .field("i", &garage::i)
      .field("TotalCoins", &garage::TotalCoins)
      .field("VideoCoins", &garage::VideoCoins)
      .method("StoreFunction", &garage::StoreFunction)
      .method("freeCoinsVideo", &garage::freeCoinsVideo)
      .routine("loading", &garage::loading);
  reg.staticField("garage.BusIndex", &garage::BusIndex);
}

}  // namespace frontend
