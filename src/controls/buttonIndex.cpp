#include "controls/buttonIndex.h"

#include <string>

#include "controls/ControlLayout.h"
#include "controls/buttonAlpha.h"
#include "controls/buttonScale.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"

namespace ctl {

namespace {
void showAt(const std::vector<eng::Handle<eng::GameObject>>& list, int k, bool on) {
  if (k >= 0 && k < static_cast<int>(list.size())) eng::setActive(list[static_cast<size_t>(k)], on);
}

// Every T on the screen `near` is on (hidden ones too), in tree order.
template <class T>
std::vector<T*> onScreen(const eng::GameObject* near) {
  const eng::Scene* scene = near ? near->scene() : nullptr;
  if (!scene) return eng::World::findObjectsOfType<T>(true);
  std::vector<T*> out;
  for (auto& root : scene->roots()) root->getComponentsInChildren<T>(out, true);
  return out;
}

// Entry k: the object of the slider script T (buttonAlpha, buttonScale) with
// j == k, for the n controls. A slider for no control, or a second one for a
// control, is left out, and reported when `kind` (its name in the line) is given.
template <class T>
std::vector<eng::Handle<eng::GameObject>> slidersByControl(const eng::GameObject* near, size_t n, const char* kind) {
  std::vector<eng::Handle<eng::GameObject>> out(n);
  for (T* s : onScreen<T>(near)) {
    if (s->j < 0 || static_cast<size_t>(s->j) >= n) {
      if (kind)
        eng::Log::error(std::string("buttonIndex: ") + kind + " slider " + s->gameObject()->name() +
                        " is for control " + std::to_string(s->j) + ", the screen has " + std::to_string(n));
      continue;
    }
    auto& slot = out[static_cast<size_t>(s->j)];
    if (slot) {
      if (kind)
        eng::Log::error(std::string("buttonIndex: control ") + std::to_string(s->j) + " has a second " + kind +
                        " slider, " + s->gameObject()->name() + "; keeping " + slot.get()->name());
      continue;
    }
    slot = s->gameObject();
  }
  return out;
}
}  // namespace

std::vector<eng::Handle<eng::GameObject>> buttonIndex::controlsOnScreen(const eng::GameObject* near) {
  std::vector<eng::Handle<eng::GameObject>> out;
  for (buttonIndex* b : onScreen<buttonIndex>(near)) out.emplace_back(b->gameObject());
  return out;
}

eng::Handle<eng::GameObject> buttonIndex::controlOnScreen(const eng::GameObject* near, int k) {
  std::vector<eng::Handle<eng::GameObject>> all = controlsOnScreen(near);
  if (k >= 0 && k < static_cast<int>(all.size())) return all[static_cast<size_t>(k)];
  eng::Log::error("buttonIndex: no control " + std::to_string(k) + " on this screen (" + std::to_string(all.size()) +
                  " found)");
  return {};
}

// The lists the scene leaves empty, found as the screen is made (the whole
// scene is built by then), so they are there before anything starts. Every
// control finds the same lists; the first one reports a stray slider.
void buttonIndex::onCreate() {
  if (Buttons.empty()) Buttons = controlsOnScreen(gameObject());
  const bool report = !Buttons.empty() && Buttons.front().get() == gameObject();
  if (AlphaSliders.empty())
    AlphaSliders = slidersByControl<buttonAlpha>(gameObject(), Buttons.size(), report ? "opacity" : nullptr);
  if (ScaleSliders.empty())
    ScaleSliders = slidersByControl<buttonScale>(gameObject(), Buttons.size(), report ? "size" : nullptr);
}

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
