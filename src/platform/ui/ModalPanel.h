// ModalPanel: marks a dialog (a pause panel, a result panel, a fuel dialog, an
// exit dialog) as modal. The UI keeps the open modal panels in one order, the
// newest on top:
//   - the top panel is drawn above every other panel and takes the pointer;
//     everything below it (the panels under it, the HUD, the controls) takes
//     no input, and the event system drops presses that land outside the top
//     panel;
//   - a panel below the top is drawn without its own backdrop, so however many
//     panels are open the picture under the top one is dimmed once (by the top
//     panel's backdrop), and its controls show as not interactable;
//   - closing (deactivating) a panel takes it out of the order and gives input
//     and its backdrop back to the panel that is then on top.
// A panel with `yieldsToDialogs` (a pause panel) does not stay under another
// dialog: a modal panel that opens while it is up closes it first. Closing it
// that way runs none of its buttons, so the time scale is left as it was.
//
// Scene files put one on each dialog's root object, beside its backdrop image
// (a full-screen dim); the object owns it. On creation it gives its object a
// Canvas (the panel's own draw layer, from `sortBase` up) and a CanvasGroup
// when it has none. Main thread only; the order holds the panels of the loaded
// scenes.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace eng {

class Canvas;
class CanvasGroup;
class Graphic;

class ModalPanel : public Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // A pause panel: another modal panel opening closes it.
  bool yieldsToDialogs = false;
  // The draw layer of the lowest open panel; each panel above it one more.
  // Overlays that must stay above every dialog use a higher canvas order.
  int sortBase = 10;

  // The open panels, bottom to top.
  static const std::vector<ModalPanel*>& order();
  // The panel on top, or nullptr when no dialog is open.
  static ModalPanel* top();
  // How many times a modal panel has opened in this run: a pending step (the
  // second before a pause panel) compares it to see whether a dialog came up
  // meanwhile.
  static std::uint64_t openCount();
  // Whether a pointer on go reaches it: true when no dialog is open or go is
  // inside the top panel.
  static bool takesInput(const GameObject* go);

  bool isTop() const { return top() == this; }

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void arrange(int index, bool onTop);
  void leave();
  Handle<Canvas> canvas_;
  Handle<CanvasGroup> group_;
  Handle<Graphic> backdrop_;
  bool groupInteractable_ = true, groupBlocks_ = true, backdropOn_ = true;
};

}  // namespace eng
