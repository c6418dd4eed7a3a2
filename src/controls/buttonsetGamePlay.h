// buttonsetGamePlay: shows the player's saved control layout on a driving
// screen. Each time its object is activated it reads the layout mode: in
// custom mode (0) it applies every saved opacity, then every saved size, then
// every saved position whose flag is set; in default mode (2) it puts every
// control at its captured default place, at the default size and fully
// opaque; any other mode leaves the screen as designed. It only reads the
// store.
//
// A control put at a position saved on a larger screen is shifted back onto
// this screen, so that no control is out of the player's reach; the saved
// values stay as they are.
//
// Made by the mission scenes' scene files on an object of the driving screen;
// `btn` lists the ten driving controls in layout order (the editor's order).
#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ctl {

class buttonsetGamePlay : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // The last opacity and size read for each control (control 9 shares the
  // last pair with control 8); scratch values only.
  float alphavalue = 0, alphavalue1 = 0, alphavalue2 = 0, alphavalue3 = 0, alphavalue4 = 0, alphavalue5 = 0,
        alphavalue6 = 0, alphavalue7 = 0, alphavalue8 = 0;
  float scalevalue = 0, scalevalue1 = 0, scalevalue2 = 0, scalevalue3 = 0, scalevalue4 = 0, scalevalue5 = 0,
        scalevalue6 = 0, scalevalue7 = 0, scalevalue8 = 0;
  std::vector<eng::Handle<eng::GameObject>> btn;  // the driving controls, index order

  void onEnable() override;

 private:
  float& alphaSlot(int i);
  float& scaleSlot(int i);
};

}  // namespace ctl
