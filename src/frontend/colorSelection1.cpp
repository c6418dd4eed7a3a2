/*
 * Turns a paint choice into five saved flags and reads them back to dress the bus. A click writes
 * only the flags; the next frame's pass over them sets the texture, the scheme number and the
 * check marks, so the saved flags are the link between the two. The same flags can also be
 * resolved to a scheme number without an instance, as the boot scene does.
 */
#include "frontend/colorSelection1.h"

#include "ads/MineSDKManager.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"

namespace frontend {

namespace {
// The index is the scheme number, shared with the arrays in onFrame() and the arguments given to
// paint(); all of them must keep the same order.
const char* const kKeys[5] = {"red", "green", "yellow", "cray", "blu"};
// The order in which the screen reads the keys: the last one at 1 wins.
const int kReadOrder[5] = {0, 4, 1, 3, 2};
}  // namespace

const char* colorSelection1::schemeKey(int scheme) { return scheme >= 0 && scheme < 5 ? kKeys[scheme] : ""; }

int colorSelection1::savedScheme(int none) {
  int s = none;
  // There is no early exit, so a later match replaces an earlier one: with "red" and "cray" both
  // at 1, s becomes 0 and then 3, and 3 is returned.
  for (int k : kReadOrder)
    if (eng::Prefs::getInt(kKeys[k]) == 1) s = k;
  return s;
}

void colorSelection1::onStart() { ads::MineSDKManager::Instance()->ShowBanner("0"); }

void colorSelection1::onFrame() {
  const std::string* tex[5] = {&texVehicle1, &texVehicle2, &texVehicle3, &texVehicle4, &texVehicle5};
  eng::Handle<eng::GameObject>* ticks[5] = {&rTick, &gTick, &yTick, &cTick, &bTick};
  for (int k : kReadOrder) {
    // With no key at 1, the texture, scheme number and check marks all stay as they were.
    if (eng::Prefs::getInt(kKeys[k]) != 1) continue;
    if (!mat.empty() && mat[0]) mat[0]->setTexture("_MainTex", *tex[k]);
    selectedVehicleNo = k;
    for (int t = 0; t < 5; ++t) eng::setActive(*ticks[t], t == k);
  }
}

void colorSelection1::paint(int scheme) {
  for (int k = 0; k < 5; ++k) eng::Prefs::setInt(kKeys[k], k == scheme ? 1 : 0);
  ++numInters;
  // The count is raised before this test, so from 0 three clicks give 1, 2 and 3; the third asks
  // for the ad and starts the count again.
  if (numInters > 2) {
    ads::MineSDKManager::Instance()->ShowInters();
    numInters = 0;
  }
}

void colorSelection1::back() { eng::World::loadScene("selection"); }

void colorSelection1::bind(eng::Registry& reg) {
  reg.type<colorSelection1>("colorSelection1")
      .field("mat", &colorSelection1::mat)
      .field("sond", &colorSelection1::sond)
      .field("bTick", &colorSelection1::bTick)
      .field("rTick", &colorSelection1::rTick)
      .field("gTick", &colorSelection1::gTick)
      .field("yTick", &colorSelection1::yTick)
      .field("cTick", &colorSelection1::cTick)
      .field("texVehicle1", &colorSelection1::texVehicle1)
      .field("texVehicle2", &colorSelection1::texVehicle2)
      .field("texVehicle3", &colorSelection1::texVehicle3)
      .field("texVehicle4", &colorSelection1::texVehicle4)
      .field("texVehicle5", &colorSelection1::texVehicle5)
      .field("numInters", &colorSelection1::numInters)
      .method("colRed", &colorSelection1::colRed)
      .method("colgren", &colorSelection1::colgren)
      .method("colpurpal", &colorSelection1::colpurpal)
      .method("colyellow", &colorSelection1::colyellow)
      .method("colblue", &colorSelection1::colblue)
      .method("back", &colorSelection1::back);
}

}  // namespace frontend
