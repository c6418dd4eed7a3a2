// The order of modal panels: the newest open dialog is drawn on top and is the
// only thing that takes the pointer; those below lose their own dim (the
// picture under the top one is dimmed once) and their input; closing the top
// one gives both back to the next; a panel that yields to dialogs (a pause
// panel) is closed by one opening over it.
#include <map>

#include "UiFixture.h"
#include "platform/ui/ModalPanel.h"

using namespace eng;
using uitest::UiTest;

namespace {

class ModalOrder : public UiTest {
 protected:
  // A dialog: a dim backdrop with one button, switched off until opened.
  void dialog(const std::string& name, Vec2 at, bool yields = false) {
    GameObject* d = rect(name, nullptr, at, {300, 200});
    auto* m = d->addComponent<ModalPanel>();
    m->yieldsToDialogs = yields;
    button("Ok", {0, 0}, &clicks[name], d);
    d->setActive(false);
  }
  bool press(const std::string& name) {
    const int before = clicks[name];
    GameObject* b = World::find("Canvas/" + name + "/Ok");
    if (!b) ADD_FAILURE() << "no button Canvas/" << name << "/Ok";
    if (!b) return false;
    tap(b->getComponent<RectTransform>()->screenCenter());
    return clicks[name] > before;
  }
  bool dimmed(const std::string& name) { return World::find("Canvas/" + name)->getComponent<Image>()->enabled(); }
  void open(const std::string& name, bool on = true) { World::find("Canvas/" + name)->setActive(on); }
  std::map<std::string, int> clicks;
};

}  // namespace

TEST_F(ModalOrder, OnlyTheTopDialogTakesInputAndDimsTheRest) {
  button("Ok", {0, 0}, &clicks["Hud"], rect("Hud", nullptr, {-500, -300}, {100, 100}, false));  // the driving screen's
  // B lies under A in the hierarchy and overlaps it: the order, not the
  // hierarchy, puts the newest on top.
  dialog("B", {40, 0});
  dialog("A", {-40, 0});
  dialog("Pause", {0, 40}, true);
  struct Step {
    const char* name;
    bool open;
    const char* top;                // expected on top afterwards ("" none)
    std::vector<const char*> live;  // what a tap reaches
    std::vector<const char*> dead;  // what a tap does not
    std::vector<const char*> shut;  // closed
  } steps[] = {
      {"A", true, "A", {"A"}, {"Hud"}, {}},
      {"B", true, "B", {"B"}, {"A", "Hud"}, {}},
      {"B", false, "A", {"A"}, {"Hud"}, {"B"}},
      {"A", false, "", {"Hud"}, {}, {"A", "B"}},
      {"Pause", true, "Pause", {"Pause"}, {"Hud"}, {}},
      {"A", true, "A", {"A"}, {"Hud"}, {"Pause"}},            // the pause panel gives way
      {"Pause", true, "Pause", {"Pause"}, {"A", "Hud"}, {}},  // but may open over a dialog
      {"Pause", false, "A", {"A"}, {"Hud"}, {"Pause"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.open ? "open " : "close ") + s.name);
    open(s.name, s.open);
    ModalPanel* top = ModalPanel::top();
    EXPECT_EQ(top ? top->gameObject()->name() : std::string(), s.top);
    for (const char* n : s.live) EXPECT_TRUE(press(n)) << n;
    for (const char* n : s.dead) EXPECT_FALSE(press(n)) << n;
    for (const char* n : s.shut) EXPECT_FALSE(World::find(std::string("Canvas/") + n)->activeSelf()) << n;
    // One dim: only the top dialog shows its own.
    for (ModalPanel* p : ModalPanel::order())
      EXPECT_EQ(dimmed(p->gameObject()->name()), p == top) << p->gameObject()->name();
    // Draw layers rise with the order.
    const auto& order = ModalPanel::order();
    for (size_t i = 0; i < order.size(); ++i) ASSERT_NE(order[i]->gameObject()->getComponent<Canvas>(), nullptr);
    for (size_t i = 1; i < order.size(); ++i)
      EXPECT_GT(order[i]->gameObject()->getComponent<Canvas>()->sortOrder,
                order[i - 1]->gameObject()->getComponent<Canvas>()->sortOrder);
  }
  open("A", false);
  EXPECT_EQ(ModalPanel::top(), nullptr);
  EXPECT_TRUE(dimmed("A")) << "a closed dialog keeps its dim for the next time";
  EXPECT_TRUE(dimmed("B"));
}
