#include "sdk/ToastMgr.h"

#include <algorithm>

#include "platform/core/MainThread.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/graphics/Overlay.h"
#include "sdk/RegistryExtras.h"

namespace KesSDK {

namespace {

// Rough width of a text on screen: Latin letters about half their height,
// CJK glyphs about their full height.
float textWidth(const std::string& s, float size) {
  float w = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) w += 0.55f * size;
    else if ((c & 0xC0) != 0x80) w += size;  // first byte of a multi-byte character
  }
  return w;
}

}  // namespace

void ToastMgr::Show(const std::string& mess, std::function<void()> /*callBack*/) {
  eng::Handle<ToastMgr> self(this);
  eng::MainThread::post([self, mess] {
    ToastMgr* t = self.get();
    if (!t) return;  // its scene ended before the toast came up
    if (t->panel) t->panel->setActive(true);
    if (t->toastText) t->toastText->text = mess;
    t->message = mess;
    t->visible = true;
    t->shownAt = eng::Time::realTime();
  });
}

void ToastMgr::onLateFrame() {
  if (!visible) return;
  if (panel) return;  // the scene's panel shows it and hides itself
  if (eng::Time::realTime() - shownAt >= showSeconds) {
    visible = false;
    return;
  }
  const float W = static_cast<float>(eng::Screen::width()), H = static_cast<float>(eng::Screen::height());
  const float size = std::max(18.f, H / 24.f);
  const float tw = textWidth(message, size);
  const float w = tw + 2 * size, h = size * 2.f;
  const float x = (W - w) / 2, y = H * 0.18f;
  eng::Overlay::rect(x, y, w, h, eng::Color{0.1f, 0.1f, 0.1f, 0.85f}, 200);
  eng::Overlay::text((W - tw) / 2, y + h - size * 0.5f, message, size, eng::Color{1, 1, 1, 1}, 201);
}

void ToastMgr::bind(eng::Registry& reg) {
  reg.type<ToastMgr>("ToastMgr")
      .field("toastText", &ToastMgr::toastText)
      .field("panel", &ToastMgr::panel)
      .field("showSeconds", &ToastMgr::showSeconds)
      .field("message", &ToastMgr::message)
      .field("visible", &ToastMgr::visible);
  KesSDK::sdkreg::operation<ToastMgr>(reg, "CheckInstance", [](ToastMgr& t) { return t.CheckInstance(); });
  KesSDK::sdkreg::operation<ToastMgr>(reg, "Show", [](ToastMgr& t, const std::string& mess) { t.Show(mess); });
  KesSDK::sdkreg::readOnlyStatic(reg, "ToastMgr.instance", &ToastMgr::instance);
}

}  // namespace KesSDK
