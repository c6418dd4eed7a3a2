#include "controls/buttonIndex.h"

#include <string>

#include "controls/ControlLayout.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/store/Prefs.h"

namespace ctl {

namespace {
void showAt(const std::vector<eng::Handle<eng::GameObject>>& list, int k, bool on) {
  if (k >= 0 && k < static_cast<int>(list.size())) eng::setActive(list[static_cast<size_t>(k)], on);
}
}  // namespace

// No control is selected yet: the sliders, which have shown the saved values
// when they started, are hidden until a touch (or DummySliders) shows a pair.
void buttonIndex::onStart() {
  hideSliders();
  invoke("DummySliders", 1.f);
}

void buttonIndex::hideSliders() {
  for (auto& s : AlphaSliders) eng::setActive(s, false);
  for (auto& s : ScaleSliders) eng::setActive(s, false);
}

void buttonIndex::showSliders(int k) {
  showAt(AlphaSliders, k, true);
  showAt(ScaleSliders, k, true);
}

void buttonIndex::DummySliders() {
  hideSliders();
  showSliders(8);
}

void buttonIndex::brakedown(int number) {
  if (number < 0 || number >= static_cast<int>(Buttons.size())) {
    eng::Log::error("buttonIndex: no control " + std::to_string(number) + " on this screen");
    return;
  }
  i = number;
  hideSliders();
  for (auto& b : Buttons)
    if (eng::GameObject* go = b.get())
      if (eng::GameObject* marker = go->child(0)) marker->setActive(false);
  showSliders(number);
  eng::Prefs::setFloat(ctl::kChoice, 0.f);
}

void buttonIndex::brakeUp() {
  if (eng::GameObject* marker = gameObject()->child(0)) marker->setActive(true);
}

void buttonIndex::bind(eng::Registry& reg) {
  reg.type<buttonIndex>("buttonIndex")
      .field("Buttons", &buttonIndex::Buttons)
      .field("AlphaSliders", &buttonIndex::AlphaSliders)
      .field("ScaleSliders", &buttonIndex::ScaleSliders)
      .method("brakedown", &buttonIndex::brakedown)
      .method("brakeUp", &buttonIndex::brakeUp)
      .method("DummySliders", &buttonIndex::DummySliders);
  reg.staticField("buttonIndex.i", &buttonIndex::i);
}

}  // namespace ctl
