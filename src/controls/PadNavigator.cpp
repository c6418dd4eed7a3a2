/*
 * Moves one shared focus among buttons and sliders with the d-pad or stick, and clicks or nudges
 * what holds it. Each query rebuilds the list of candidates from the live scene, so a control that
 * was hidden, covered or destroyed drops out by itself. The frame step first settles whether the
 * pad is present and more recent than the last touch, then makes sure something is focused, and
 * only then handles the d-pad, the stick and A, in that order. `hidden_` and `held_` carry the
 * touch and stick state from one frame to the next.
 */
#include "controls/PadNavigator.h"

#include <cmath>
#include <limits>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Gamepad.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace ctl {

namespace {

constexpr float kStickStep = 0.5f;     // stick travel that counts as a push
constexpr double kFirstRepeat = 0.45;  // seconds before a held push steps again
constexpr double kRepeat = 0.2;

// The root counts as under itself, so a skip path may name a single button.
bool under(const eng::GameObject* g, const eng::GameObject* root) {
  for (; g; g = g->parent())
    if (g == root) return true;
  return false;
}

bool onScreen(eng::Selectable* b) {
  eng::RectTransform* rt = b->rectTransform();
  if (!rt) return false;
  const eng::Vec2 c = rt->screenCenter(), s = rt->screenSize();
  // A rect collapsed below one pixel on either side is left out; otherwise only the centre has to
  // be on screen, so a partly cut-off button still counts.
  if (s.x < 1.f || s.y < 1.f) return false;
  return c.x >= 0 && c.y >= 0 && c.x <= float(eng::Screen::width()) && c.y <= float(eng::Screen::height());
}

// Only for controls that passed onScreen, which proves they have a rect; there is no null check
// here.
eng::Vec2 centre(eng::Selectable* b) { return b->rectTransform()->screenCenter(); }

// One press of left or right on a focused slider.
void nudge(eng::Slider& s, float dir) {
  // A slider from 0 to 5 moves by 0.5 a press, one of whole numbers by 1.
  const float step = s.wholeNumbers ? 1.f : (s.maxValue - s.minValue) / 10.f;
  s.setValue(s.getValue() + dir * step);
}

}  // namespace

std::vector<eng::Selectable*> PadNavigator::candidates() const {
  std::vector<eng::Selectable*> out;
  eng::ModalPanel* top = eng::ModalPanel::top();
  if (dialogsOnly && !top) return out;
  std::vector<eng::GameObject*> skipped;
  for (const std::string& p : skip)
    if (eng::GameObject* g = eng::World::find(p)) skipped.push_back(g);
  for (eng::Selectable* b : eng::World::findObjectsOfType<eng::Selectable>()) {
    if (!dynamic_cast<eng::Button*>(b) && !dynamic_cast<eng::Slider*>(b)) continue;
    eng::GameObject* g = b->gameObject();
    if (!g || !g->activeInHierarchy() || !b->isInteractable() || !eng::ModalPanel::takesInput(g)) continue;
    if (eng::CanvasGroup::alphaFor(g) <= 0.01f) continue;  // faded out: not seen, not walked
    bool skip = false;
    for (eng::GameObject* s : skipped)
      if (under(g, s)) skip = true;
    if (skip || !onScreen(b)) continue;
    out.push_back(b);
  }
  return out;
}

// The focus is shared by the whole UI and may sit on a control this navigator does not walk, so it
// counts only when it is among the current candidates.
eng::Selectable* PadNavigator::focus() const {
  eng::Selectable* b = eng::Selectable::focused();
  if (!b) return nullptr;
  for (eng::Selectable* c : candidates())
    if (c == b) return b;
  return nullptr;
}

eng::Selectable* PadNavigator::firstFocus(const std::vector<eng::Selectable*>& all) const {
  for (const std::string& p : first)
    if (eng::GameObject* g = eng::World::find(p))
      for (eng::Selectable* b : all)
        if (b->gameObject() == g) return b;
  eng::Selectable* best = nullptr;
  for (eng::Selectable* b : all) {  // top-left: highest first, then leftmost
    if (!best) {
      best = b;
      continue;
    }
    const eng::Vec2 c = centre(b), o = centre(best);
    // Centres within one pixel of each other in height are one row, so tiny layout differences do
    // not beat the left-to-right order.
    if (c.y > o.y + 1.f || (std::fabs(c.y - o.y) <= 1.f && c.x < o.x)) best = b;
  }
  return best;
}

// Picks the candidate with the lowest score: distance ahead plus twice the sideways offset. Going
// right from (100, 100), a button at (200, 100) scores 100 and one at (160, 130) scores 60 + 2 *
// 30 = 120, so the straight one wins though the other is nearer.
bool PadNavigator::move(eng::Vec2 dir) {
  const std::vector<eng::Selectable*> all = candidates();
  eng::Selectable* cur = focus();
  if (!cur) {
    // With no valid focus the push only places the first one; the direction is not used.
    eng::Selectable::setFocused(firstFocus(all));
    return eng::Selectable::focused() != nullptr;
  }
  const eng::Vec2 from = centre(cur);
  eng::Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (eng::Selectable* b : all) {
    if (b == cur) continue;
    const eng::Vec2 v = centre(b) - from;
    const float along = v.x * dir.x + v.y * dir.y;
    // Drops what lies behind or level with the current control, including one at the same spot.
    if (along <= 1.f) continue;
    const float across = std::fabs(v.x * dir.y - v.y * dir.x);
    if (across > along) continue;  // more sideways than ahead: not that way
    const float score = along + across * 2.f;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (!best) return false;
  eng::Selectable::setFocused(best);
  return true;
}

bool PadNavigator::press() {
  // The cast gives null for a focused slider as well as for no focus, so A does nothing on either.
  auto* b = dynamic_cast<eng::Button*>(focus());
  if (!b) return false;
  eng::Log::info("gamepad: presses " + b->gameObject()->path());
  b->click();
  return true;
}

std::string PadNavigator::focused() const {
  eng::Selectable* b = focus();
  return b ? b->gameObject()->path() : std::string();
}

void PadNavigator::onDisable() {
  // Lets go of the focus only if this navigator could have walked to it, so one held elsewhere is
  // kept.
  if (eng::Selectable* b = eng::Selectable::focused())
    for (eng::Selectable* c : candidates())
      if (c == b) eng::Selectable::setFocused(nullptr);
}

void PadNavigator::onFrame() {
  if (!eng::Gamepad::connected()) {
    eng::Selectable::setFocused(nullptr);
    held_ = -1;
    return;
  }
  // A touch after the pad's last input hides the focus until the pad is used again.
  if (eng::EventSystem::lastPointerDown() > eng::Gamepad::lastUsed()) {
    // Cleared once on entering the hidden state, not again each frame.
    if (!hidden_) eng::Selectable::setFocused(nullptr);
    hidden_ = true;
    held_ = -1;
    return;
  }
  const std::vector<eng::Selectable*> all = candidates();
  eng::Selectable* cur = focus();
  if (!cur) {
    cur = firstFocus(all);
    eng::Selectable::setFocused(cur);
  }
  if (hidden_) {  // the input that brings the focus back only shows it
    hidden_ = false;
    // The value -2 blocks the stick until a frame reads it below the threshold, which resets it to
    // -1; without it the held push would step in the next frame.
    held_ = -2;  // a stick push held from before waits until it is let go
    return;
  }
  if (!cur) return;

  using eng::PadButton;
  auto* slider = dynamic_cast<eng::Slider*>(cur);
  static const eng::Vec2 dirs[4] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  static const PadButton pads[4] = {PadButton::DpadLeft, PadButton::DpadRight, PadButton::DpadUp, PadButton::DpadDown};
  auto step = [&](int i) {
    if (slider && i < 2) nudge(*slider, i == 0 ? -1.f : 1.f);
    else move(dirs[i]);
  };
  for (int i = 0; i < 4; ++i)
    if (eng::Gamepad::buttonDown(pads[i])) step(i);

  // The stick: a push steps once, a held push steps again after a moment.
  const float x = eng::Gamepad::axis(eng::PadAxis::LeftX), y = eng::Gamepad::axis(eng::PadAxis::LeftY);
  int dir = -1;
  // On an exact diagonal the sideways direction wins: x = 0.6, y = 0.6 is right, not down.
  if (std::fabs(x) >= kStickStep && std::fabs(x) >= std::fabs(y)) dir = x < 0 ? 0 : 1;
  else if (std::fabs(y) >= kStickStep) dir = y < 0 ? 2 : 3;  // the stick's y grows downwards
  const double now = eng::Time::realTime();
  if (dir < 0) {
    held_ = -1;
  } else if (held_ == -2) {
    // still the push from before the focus came back
  } else if (dir != held_) {
    held_ = dir;
    // A push at 10.0 s steps at once, then at about 10.45, 10.65 and 10.85 while held. Real time
    // keeps this going in a paused game.
    repeatAt_ = now + kFirstRepeat;
    step(dir);
  } else if (now >= repeatAt_) {
    repeatAt_ = now + kRepeat;
    step(dir);
  }

  // Comes after the moves, and press() asks for the focus anew, so A in the same frame as a step
  // clicks the newly focused button.
  if (eng::Gamepad::buttonDown(PadButton::A)) press();
}

void PadNavigator::bind(eng::Registry& reg) {
  reg.type<PadNavigator>("PadNavigator")
      .field("first", &PadNavigator::first)
      .field("skip", &PadNavigator::skip)
      .field("dialogsOnly", &PadNavigator::dialogsOnly)
      .method("press", &PadNavigator::press)
      .method("focused", &PadNavigator::focused);
}

}  // namespace ctl
