/*
 * Keeps one static list of the panels that are open, the last element being on top, and rewrites
 * sort order, group flags and backdrop for the whole list whenever it changes. onCreate stores
 * handles to those components with their starting values, so it must run before arrange, which
 * works from them. onEnable puts the panel at the end of the list and leave takes it out.
 */
#include "platform/ui/ModalPanel.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace eng {

namespace {
std::vector<ModalPanel*>& openPanels() {
  static std::vector<ModalPanel*> v;
  return v;
}
std::uint64_t& opens() {
  static std::uint64_t n = 0;
  return n;
}
}  // namespace

const std::vector<ModalPanel*>& ModalPanel::order() { return openPanels(); }

ModalPanel* ModalPanel::top() { return openPanels().empty() ? nullptr : openPanels().back(); }

std::uint64_t ModalPanel::openCount() { return opens(); }

bool ModalPanel::takesInput(const GameObject* go) {
  const ModalPanel* t = top();
  if (!t) return true;
  // The walk starts at go itself, so the top panel's own object counts as inside. A null go gives
  // false while a panel is open.
  for (const GameObject* o = go; o; o = o->parent())
    if (o == t->gameObject()) return true;
  return false;
}

void ModalPanel::onCreate() {
  GameObject* go = gameObject();
  Canvas* c = go->getComponent<Canvas>();
  if (!c) c = go->addComponent<Canvas>();
  canvas_ = Handle<Canvas>(c);
  CanvasGroup* g = go->getComponent<CanvasGroup>();
  if (!g) g = go->addComponent<CanvasGroup>();
  group_ = Handle<CanvasGroup>(g);
  // arrange combines these with onTop, so a group that the scene made non-interactable stays so
  // even on top.
  groupInteractable_ = g->interactable;
  groupBlocks_ = g->blocksRaycasts;
  if (Graphic* b = go->getComponent<Graphic>()) {
    backdrop_ = Handle<Graphic>(b);
    backdropOn_ = b->enabled();
  }
}

// Draw layer `index` of the order; input and the backdrop only on top.
void ModalPanel::arrange(int index, bool onTop) {
  if (Canvas* c = canvas_.get()) c->sortOrder = sortBase + index;
  if (CanvasGroup* g = group_.get()) {
    g->interactable = onTop && groupInteractable_;
    g->blocksRaycasts = onTop && groupBlocks_;
  }
  if (Graphic* b = backdrop_.get()) b->setEnabled(onTop && backdropOn_);
}

void ModalPanel::onEnable() {
  auto& v = openPanels();
  // A pause panel gives way to the dialog that opens over it.
  if (!yieldsToDialogs) {
    // Collected first because closing a panel runs its leave, which erases from v and would break
    // a loop over it.
    std::vector<Handle<GameObject>> yielding;
    for (ModalPanel* p : v)
      if (p != this && p->yieldsToDialogs) yielding.emplace_back(p->gameObject());
    for (auto& h : yielding)
      if (GameObject* o = h.get()) o->setActive(false);
  }
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  v.push_back(this);
  ++opens();
  for (size_t i = 0; i < v.size(); ++i) v[i]->arrange(static_cast<int>(i), i + 1 == v.size());
}

void ModalPanel::leave() {
  auto& v = openPanels();
  const auto it = std::find(v.begin(), v.end(), this);
  // Both onDisable and onDestroy come here; the second call finds nothing and changes nothing.
  if (it == v.end()) return;
  v.erase(it);
  arrange(0, true);  // as the scene made it, for the next time it opens
  for (size_t i = 0; i < v.size(); ++i) v[i]->arrange(static_cast<int>(i), i + 1 == v.size());
}

void ModalPanel::onDisable() { leave(); }

void ModalPanel::onDestroy() { leave(); }

void ModalPanel::bind(eng::Registry& reg) {
  reg.type<ModalPanel>("ModalPanel")
      .field("yieldsToDialogs", &ModalPanel::yieldsToDialogs)
      .field("sortBase", &ModalPanel::sortBase);
}

}  // namespace eng
