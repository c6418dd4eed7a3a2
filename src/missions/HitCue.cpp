/*
 * Runs two separate countdowns, one for the edge flash and one for the shrinking icon. hit() fills
 * them and sets the starting look; onFrame() drains them by unscaled time, derives opacity and
 * scale from the fraction left, and switches each object off at zero. A further hit during a flash
 * starts it again at full strength.
 */
#include "missions/HitCue.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace mission {

void HitCue::hit(eng::GameObject* lifeIcon) {
  ++hits;
  flashLeft = flashSeconds;
  eng::setActive(flash, true);
  setFlash(flashAlpha);
  if (knock) knock->play();
  eng::GameObject* ghost = lostLife.get();
  // Flash and knock have already begun here, so a hit without an icon still gets those; a shrink
  // already running carries on.
  if (!lifeIcon || !ghost) return;
  // The shrinking icon stands where the life was: the row's place plus the
  // icon's place in it (both centred rects, as the lives row is laid out).
  auto* to = ghost->getComponent<eng::RectTransform>();
  auto* icon = lifeIcon->getComponent<eng::RectTransform>();
  auto* row = lifeIcon->parent() ? lifeIcon->parent()->getComponent<eng::RectTransform>() : nullptr;
  if (to && icon && row) {
    to->setAnchors(row->anchorMin(), row->anchorMax());
    to->anchoredPosition = row->anchoredPosition + icon->anchoredPosition;
    to->sizeDelta = icon->sizeDelta;
  }
  auto* from = lifeIcon->getComponent<eng::Image>();
  auto* img = ghost->getComponent<eng::Image>();
  if (from && img) {
    img->sprite = from->sprite;
    img->color = from->color;
  }
  shrinkLeft = shrinkSeconds;
  // onFrame() scales from the same 1.4, so the two values must change together or the icon jumps
  // on its next frame.
  if (to) to->scale = eng::Vec3(1.4f);
  ghost->setActive(true);
}

void HitCue::setFlash(float alpha) {
  if (eng::GameObject* f = flash.get())
    for (auto& bar : f->children())
      if (auto* img = bar->getComponent<eng::Image>()) img->color.a = alpha;
}

void HitCue::onFrame() {
  const float dt = eng::Time::unscaledDeltaTime();
  if (flashLeft > 0.f) {
    flashLeft -= dt;
    // Testing for the end first keeps a negative remainder out of the alpha formula below.
    if (flashLeft <= 0.f) {
      flashLeft = 0.f;
      eng::setActive(flash, false);
    } else {
      // With the default values, 0.15 s left gives 0.75 * 0.15 / 0.45 = 0.25 opacity.
      setFlash(flashAlpha * flashLeft / flashSeconds);
    }
  }
  if (shrinkLeft > 0.f) {
    shrinkLeft -= dt;
    eng::GameObject* ghost = lostLife.get();
    if (shrinkLeft <= 0.f) {
      shrinkLeft = 0.f;
      eng::setActive(lostLife, false);
    } else if (auto* rect = ghost ? ghost->getComponent<eng::RectTransform>() : nullptr) {
      // Halfway, with 0.25 s of 0.5 s left, the scale is 0.7.
      rect->scale = eng::Vec3(1.4f * shrinkLeft / shrinkSeconds);
    }
  }
}

void HitCue::bind(eng::Registry& reg) {
  reg.type<HitCue>("HitCue")
      .field("flash", &HitCue::flash)
      .field("knock", &HitCue::knock)
      .field("lostLife", &HitCue::lostLife)
      .field("flashSeconds", &HitCue::flashSeconds)
      .field("shrinkSeconds", &HitCue::shrinkSeconds)
      .field("flashAlpha", &HitCue::flashAlpha)
      .field("flashLeft", &HitCue::flashLeft)
      .field("shrinkLeft", &HitCue::shrinkLeft)
      .field("hits", &HitCue::hits);
}

}  // namespace mission
