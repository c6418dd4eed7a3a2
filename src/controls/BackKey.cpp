#include "controls/BackKey.h"

#include "platform/core/Application.h"
#include "platform/core/Gamepad.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ModalPanel.h"

namespace ctl {

namespace {

std::string argText(const eng::Json& a) {
  if (a.is_null()) return "";
  return ":" + (a.is_string() ? a.get<std::string>() : a.dump());
}

bool boundTo(const eng::Button& b, const std::string& op) {
  for (const eng::Binding& bind : b.onClick) {
    const std::string name = bind.component + "." + bind.method;
    if (name == op || name + argText(bind.arg) == op) return true;
  }
  return false;
}

// What a tap on the button would reach: a shown, interactable button that no
// dialog covers.
bool pressable(const eng::Button& b) {
  return b.gameObject() && b.gameObject()->activeInHierarchy() && b.isInteractable() &&
         eng::ModalPanel::takesInput(b.gameObject());
}

}  // namespace

eng::Button* BackKey::target() const {
  const std::vector<eng::Button*> buttons = eng::World::findObjectsOfType<eng::Button>();
  for (const std::string& op : onClick)
    for (eng::Button* b : buttons)
      if (boundTo(*b, op) && pressable(*b)) return b;
  return nullptr;
}

void BackKey::onFrame() {
  // A game controller's B is the back button on every system; the back key
  // itself belongs to the SDK layer on Android.
  const bool padBack = eng::Gamepad::buttonDown(eng::PadButton::B);
  const bool key = eng::Application::platform() != eng::Platform::Android && eng::Input::getKeyDown("Escape");
  if (!padBack && !key) return;
  if (eng::Button* b = target()) {
    eng::Log::info("back key: " + b->gameObject()->path());
    b->click();
  }
}

void BackKey::bind(eng::Registry& reg) { reg.type<BackKey>("BackKey").field("onClick", &BackKey::onClick); }

}  // namespace ctl
