/*
 * Turns pad button pushes into clicks on screen buttons and fades the on-screen controls by which
 * input came last. The start step checks the bindings and notes whether a pad is connected; the
 * frame step compares that note with the present state to spot an unplug, then goes through the
 * bindings in order, then moves `alpha`. Paths are looked up at each press, so no button pointer
 * is kept between frames.
 */
#include "controls/PadButtons.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Gamepad.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ModalPanel.h"

namespace ctl {

namespace {

bool padPressable(const eng::Button& b) {
  return b.gameObject() && b.gameObject()->activeInHierarchy() && b.isInteractable() &&
         eng::ModalPanel::takesInput(b.gameObject());
}

}  // namespace

void PadButtons::onStart() {
  wasConnected_ = eng::Gamepad::connected();
  for (const std::string& b : bindings) {
    const auto colon = b.find(':');
    eng::PadButton pb{};
    // A bad entry is reported once here; onFrame skips it without a word.
    if (colon == std::string::npos || !eng::Gamepad::buttonByName(b.substr(0, colon), pb))
      eng::Log::error("PadButtons on " + gameObject()->path() + ": \"" + b +
                      "\" is not \"button:object path\" with a pad button name");
  }
}

bool PadButtons::press(const std::string& path, const char* why) {
  eng::GameObject* g = eng::World::find(path);
  eng::Button* b = g ? g->getComponent<eng::Button>() : nullptr;
  if (!b || !padPressable(*b)) return false;
  eng::Log::info(std::string("gamepad: ") + why + " presses " + path);
  b->click();
  return true;
}

void PadButtons::setAlpha(float a) {
  alpha = a;
  eng::GameObject* g = fade.get();
  if (!g) return;
  auto* cg = g->getComponent<eng::CanvasGroup>();
  if (!cg) cg = g->addComponent<eng::CanvasGroup>();
  cg->alpha = a;
}

void PadButtons::onFrame() {
  const bool connected = eng::Gamepad::connected();
  if (wasConnected_ && !connected && !unplug.empty()) press(unplug, "taken out:");
  wasConnected_ = connected;

  if (connected) {
    bool done[static_cast<int>(eng::PadButton::Count)] = {};
    for (const std::string& b : bindings) {
      const auto colon = b.find(':');
      eng::PadButton pb{};
      if (colon == std::string::npos || !eng::Gamepad::buttonByName(b.substr(0, colon), pb)) continue;
      bool& d = done[static_cast<int>(pb)];
      // Marked done only when the press succeeded, so a hidden first button leaves the push to the
      // next entry for the same pad button.
      if (!d && eng::Gamepad::buttonDown(pb)) d = press(b.substr(colon + 1), b.substr(0, colon).c_str());
    }
  }

  const double used = eng::Gamepad::lastUsed();
  // A negative last-used time does not count as use, and equal times go to the touch.
  padInUse = connected && used >= 0 && used > eng::EventSystem::lastPointerDown();
  const float target = padInUse ? 0.f : 1.f;
  // Unscaled time keeps the fade moving at time scale 0. With 0.4 s and a 0.02 s frame the step is
  // 0.05, so twenty frames.
  const float step = fadeSeconds > 0 ? eng::Time::unscaledDeltaTime() / fadeSeconds : 1.f;
  if (alpha != target || (fade.get() && !fade.get()->getComponent<eng::CanvasGroup>()))
    setAlpha(eng::moveTowards(alpha, target, step));
}

void PadButtons::onDisable() {
  // Otherwise the controls would stay faded once the frame step stops running.
  if (alpha != 1.f) setAlpha(1.f);
}

void PadButtons::bind(eng::Registry& reg) {
  reg.type<PadButtons>("PadButtons")
      .field("bindings", &PadButtons::bindings)
      .field("fade", &PadButtons::fade)
      .field("unplug", &PadButtons::unplug)
      .field("fadeSeconds", &PadButtons::fadeSeconds)
      .field("alpha", &PadButtons::alpha)
      .field("padInUse", &PadButtons::padInUse);
}

}  // namespace ctl
