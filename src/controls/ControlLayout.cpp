/*
 * Names the preference keys of the player's control layout, reads and writes positions under them,
 * and applies position, size and opacity to the controls. The usableSaved functions stand between
 * stored values and the screen: each passes a good value on, or logs a bad one and returns
 * nothing, so the caller can keep the design value. Controls with a RectTransform are placed in
 * screen pixels, others by their plain transform. keepOnScreen measures a control where it stands,
 * so it belongs after placing and scaling.
 */
#include "controls/ControlLayout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ctl {

namespace {
// The control number written twice, 3 as "33", marks a flag key.
std::string twice(int i) {
  const std::string d = std::to_string(i);
  return d + d;
}
std::string join(const char* prefix, const std::string& tail) {
  std::string k(prefix);
  k.append(tail);
  return k;
}
std::string joinAxis(const char* prefix, char axis, int i) {
  std::string k(prefix);
  k.push_back(axis);
  k.append(std::to_string(i));
  return k;
}
}  // namespace

std::string positionKey(char axis, int i) { return joinAxis("Button", axis, i); }
// For control 3 the flag is "ButtonX33" beside the value "ButtonX3". Control numbers must stay
// below 11: the X position of control 11 would share "ButtonX11" with the flag of control 1, and
// the scale and alpha keys would clash likewise.
std::string positionFlagKey(int i) { return join("ButtonX", twice(i)); }
std::string defaultKey(char axis, int i) { return joinAxis("ButtonR", axis, i); }
std::string scaleKey(int i) { return join("s", std::to_string(i)); }
std::string scaleFlagKey(int i) { return join("s", twice(i)); }
std::string alphaKey(int i) { return join("t", std::to_string(i)); }
std::string alphaFlagKey(int i) { return join("t", twice(i)); }

// A new kind of key has to be added here too, or code that walks this list will miss it.
std::vector<std::string> allKeys() {
  std::vector<std::string> keys = {kChoice, kReset};
  for (char axis : {'X', 'Y', 'Z'})
    for (int i = 0; i < kControls; ++i) keys.push_back(positionKey(axis, i));
  for (int i = 0; i < kControls; ++i) keys.push_back(positionFlagKey(i));
  for (char axis : {'X', 'Y', 'Z'})
    for (int i = 0; i < kControls; ++i) keys.push_back(defaultKey(axis, i));
  for (int i = 0; i < kControls; ++i) keys.push_back(scaleKey(i));
  for (int i = 0; i < kControls; ++i) keys.push_back(scaleFlagKey(i));
  for (int i = 0; i < kControls; ++i) keys.push_back(alphaKey(i));
  for (int i = 0; i < kControls; ++i) keys.push_back(alphaFlagKey(i));
  return keys;
}

float choice() { return eng::Prefs::getFloat(kChoice); }
// Only exactly 1, the value savePosition writes, counts as set.
bool flagSet(const std::string& key) { return eng::Prefs::getFloat(key) == 1.f; }

eng::Vec3 savedPosition(int i) {
  return {eng::Prefs::getFloat(positionKey('X', i)), eng::Prefs::getFloat(positionKey('Y', i)),
          eng::Prefs::getFloat(positionKey('Z', i))};
}

eng::Vec3 defaultPosition(int i) {
  return {eng::Prefs::getFloat(defaultKey('X', i)), eng::Prefs::getFloat(defaultKey('Y', i)),
          eng::Prefs::getFloat(defaultKey('Z', i))};
}

void savePosition(int i, const eng::Vec3& p) {
  eng::Prefs::setFloat(positionKey('X', i), p.x);
  eng::Prefs::setFloat(positionKey('Y', i), p.y);
  eng::Prefs::setFloat(positionKey('Z', i), p.z);
  // Set last, once all three coordinates are stored.
  eng::Prefs::setFloat(positionFlagKey(i), 1.f);
}

bool usablePosition(const eng::Vec3& p) {
  // Negative coordinates pass, down to -kMaxPixels; NaN and infinity fail on whichever axis they
  // occur.
  for (int a = 0; a < 3; ++a)
    if (!std::isfinite(p[a]) || std::fabs(p[a]) > kMaxPixels) return false;
  return true;
}

bool usableAlpha(float a) { return std::isfinite(a) && a >= 0.f && a <= 1.f; }

bool usableScale(const eng::GameObject& control, float s) {
  if (!std::isfinite(s) || s <= 0.f) return false;
  auto* r = control.getComponent<eng::RectTransform>();
  // Without a rect there is no drawn size to measure, so only a plain upper bound applies.
  if (!r) return s <= 100.f;
  // Measured as drawn at that size (the canvas scale and the parents included).
  const eng::Vec3 was = r->scale;
  // The trial scale is written to the live rect although the control is const; it must be put back
  // before any return.
  r->scale = {s, s, kDefaultScale};
  const eng::Vec2 size = r->screenSize();
  r->scale = was;
  const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
  // The size is compared without its sign, since a mirrored parent could make it negative. A
  // screen side under 2 pixels sets no upper limit.
  return std::isfinite(size.x) && std::isfinite(size.y) && std::fabs(size.x) >= kMinSide &&
         std::fabs(size.y) >= kMinSide && (w < 2 || std::fabs(size.x) <= w) && (h < 2 || std::fabs(size.y) <= h);
}

namespace {
std::string number(float v) {
  std::ostringstream o;
  o << v;
  return o.str();
}
void unusable(int i, const std::string& key, const std::string& value, const char* shown) {
  eng::Log::error("control layout: control " + std::to_string(i) + ": the saved " + key + " " + value +
                  " cannot be shown on this screen; the " + shown + " shows");
}
}  // namespace

std::optional<eng::Vec3> usableSaved(int i, eng::Vec3 p, bool isDefault) {
  if (usablePosition(p)) return p;
  // Picks the first bad axis for the log. Z needs no test of its own, because one axis has already
  // failed.
  const char axis = !std::isfinite(p.x) || std::fabs(p.x) > kMaxPixels   ? 'X'
                    : !std::isfinite(p.y) || std::fabs(p.y) > kMaxPixels ? 'Y'
                                                                         : 'Z';
  // The axis letter doubles as the index: 'Y' - 'X' is 1.
  unusable(i, isDefault ? defaultKey(axis, i) : positionKey(axis, i), number(p[axis - 'X']), "design position");
  return std::nullopt;
}

std::optional<float> usableSavedAlpha(int i, float a) {
  if (usableAlpha(a)) return a;
  unusable(i, alphaKey(i), number(a), "design opacity");
  return std::nullopt;
}

std::optional<float> usableSavedScale(int i, const eng::GameObject* control, float s) {
  // With no control to measure, a finite positive scale is enough.
  if (control ? usableScale(*control, s) : std::isfinite(s) && s > 0.f) return s;
  unusable(i, scaleKey(i), number(s), "design size");
  return std::nullopt;
}

eng::Vec3 positionOf(const eng::GameObject& control) {
  // Depth comes from the transform in both cases; a screen position has only x and y.
  const float z = control.transform().position().z;
  if (auto* r = control.getComponent<eng::RectTransform>()) {
    const eng::Vec2 p = r->screenPosition();
    return {p.x, p.y, z};
  }
  return control.transform().position();
}

void placeAt(eng::GameObject& control, const eng::Vec3& p) {
  eng::Transform& t = control.transform();
  if (auto* r = control.getComponent<eng::RectTransform>()) {
    r->setScreenPosition({p.x, p.y});
    // Read back after the move, so that setting the depth keeps the x and y just placed.
    const eng::Vec3 w = t.position();
    if (w.z != p.z) t.setPosition({w.x, w.y, p.z});
    return;
  }
  t.setPosition(p);
}

void scaleTo(eng::GameObject& control, const eng::Vec3& s) {
  if (auto* r = control.getComponent<eng::RectTransform>()) r->scale = s;
  else control.transform().setLocalScale(s);
}

void fade(eng::GameObject& control, float alpha) {
  // Replaces the whole colour, so a tint on the image is lost and only the opacity varies.
  if (auto* img = control.getComponent<eng::Image>()) img->color = {1.f, 1.f, 1.f, alpha};
}

namespace {
struct Box {
  eng::Vec2 min, max;
};
bool boxOf(const eng::GameObject& control, Box& b) {
  auto* r = control.getComponent<eng::RectTransform>();
  if (!r) return false;
  const auto corners = r->screenCorners();
  // Starts from a real corner and grows to an upright box around all of them, which also covers a
  // rotated control.
  b.min = b.max = corners[0];
  for (const eng::Vec2& c : corners) {
    b.min = glm::min(b.min, c);
    b.max = glm::max(b.max, c);
  }
  return true;
}
}  // namespace

bool insideScreen(const eng::GameObject& control) {
  auto* r = control.getComponent<eng::RectTransform>();
  if (!r) return true;
  const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
  for (const eng::Vec2& c : r->screenCorners())
    if (!(c.x >= 0.f && c.x < w && c.y >= 0.f && c.y < h)) return false;
  return true;
}

bool keepOnScreen(eng::GameObject& control) {
  Box b;
  if (eng::Screen::width() < 2 || eng::Screen::height() < 2) return false;
  if (!boxOf(control, b) || insideScreen(control)) return false;
  // One pixel short of the far edges, which the on-screen check leaves out.
  const eng::Vec2 limit(static_cast<float>(eng::Screen::width()) - 1.f,
                        static_cast<float>(eng::Screen::height()) - 1.f);
  eng::Vec2 shift(0.f);
  for (int a = 0; a < 2; ++a) {
    const float lo = b.min[a], hi = b.max[a];
    if (!(lo == lo) || !(hi == hi)) return false;  // a NaN rect stays where it is
    // A control larger than the screen is centred. Otherwise it moves just far enough: on a 1920
    // wide screen the limit is 1919, so a box from 1900 to 2000 shifts by -81 and one from -30 to
    // 50 by 30.
    if (hi - lo > limit[a]) shift[a] = limit[a] * 0.5f - (lo + hi) * 0.5f;
    else if (lo < 0.f) shift[a] = -lo;
    else if (hi > limit[a]) shift[a] = limit[a] - hi;
  }
  // An oversized control that is already centred is still not inside the screen, but has nowhere
  // better to go.
  if (shift == eng::Vec2(0.f)) return false;
  auto* r = control.getComponent<eng::RectTransform>();
  r->setScreenPosition(r->screenPosition() + shift);
  return true;
}

}  // namespace ctl
