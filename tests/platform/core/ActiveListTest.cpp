// Lists kept by type: exactly the active and enabled behaviours, in creation
// order, through every change of the lifecycle.
#include <functional>

#include "CoreFixture.h"
#include "platform/core/ActiveList.h"

using namespace coretest;
using eng::World;

namespace {

// Joins the list from onEnable and leaves it from onDisable, so membership depends wholly on the
// engine calling these hooks. The id is filled in after addComponent returns; ids() reads it only
// when a test compares.
struct Lamp : eng::Behaviour {
  std::string id;
  void onEnable() override { eng::ActiveList<Lamp>::add(this); }
  void onDisable() override { eng::ActiveList<Lamp>::remove(this); }
};

std::vector<std::string> ids(const std::vector<Lamp*>& v) {
  std::vector<std::string> out;
  for (Lamp* l : v) out.push_back(l->id);
  return out;
}

}  // namespace

TEST_F(CoreTest, ActiveListFollowsTheLifecycle) {
  struct Case {
    const char* name;
    std::function<void(std::vector<Lamp*>&, eng::GameObject* parent)> change;
    std::vector<std::string> want;
  };
  // In every case l[0] to l[3] are a, b, c and d; a and b are roots, c and d are children of p.
  const Case cases[] = {
      {"made", [](auto&, auto*) {}, {"a", "b", "c", "d"}},
      {"disabled", [](auto& l, auto*) { l[1]->setEnabled(false); }, {"a", "c", "d"}},
      {"re-enabled: back in its place",
       [](auto& l, auto*) {
         // With b and d out the list is a, c. Enabling b must give a, b, c; plain appending would
         // give a, c, b.
         l[1]->setEnabled(false);
         l[3]->setEnabled(false);
         l[1]->setEnabled(true);
       },
       {"a", "b", "c"}},
      {"parent switched off", [](auto&, auto* p) { p->setActive(false); }, {"a", "b"}},
      {"parent switched off and on",
       [](auto&, auto* p) {
         p->setActive(false);
         p->setActive(true);
       },
       {"a", "b", "c", "d"}},
      {"disabled under an inactive parent, then the parent on",
       [](auto& l, auto* p) {
         p->setActive(false);
         // c is already out through its parent, so this only decides that d alone returns when p
         // is switched on.
         l[2]->setEnabled(false);
         p->setActive(true);
       },
       {"a", "b", "d"}},
      {"destroyed at once", [](auto& l, auto*) { World::destroyImmediate(l[0]->gameObject()); }, {"b", "c", "d"}},
      {"destroyed at the end of the frame: still listed until then",
       [](auto& l, auto*) {
         // Takes effect in the frame run after the change, hence four lamps here and three at the
         // comparison.
         World::destroy(l[0]);
         EXPECT_EQ(eng::ActiveList<Lamp>::size(), 4u);
       },
       {"b", "c", "d"}},
      {"a new one comes last",
       [](auto&, auto*) { World::create("e")->addComponent<Lamp>()->id = "e"; },
       {"a", "b", "c", "d", "e"}},
      {"many off and on",
       [](auto& l, auto*) {
         // The last round is k = 49, which is odd, so every lamp ends enabled.
         for (int k = 0; k < 50; ++k)
           for (Lamp* x : l) x->setEnabled(k % 2 == 1);
       },
       {"a", "b", "c", "d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt->newEmptyScene("Test");
    EXPECT_EQ(eng::ActiveList<Lamp>::size(), 0u);  // the old scene's left with it
    std::vector<Lamp*> lamps;
    auto* parent = World::create("p");
    for (const char* id : {"a", "b"}) {
      lamps.push_back(World::create(id)->addComponent<Lamp>());
      lamps.back()->id = id;
    }
    for (const char* id : {"c", "d"}) {
      lamps.push_back(World::create(id, parent)->addComponent<Lamp>());
      lamps.back()->id = id;
    }
    c.change(lamps, parent);
    // Carries out the deferred destruction before the list is compared.
    rt->frame(1.0 / 60);
    EXPECT_EQ(ids(eng::ActiveList<Lamp>::items()), c.want);
  }
}

TEST_F(CoreTest, ActiveListPutsTheLoadedSceneBeforeTheKeptObjects) {
  auto* kept = World::create("kept")->addComponent<Lamp>();
  kept->id = "kept";
  // kept is the older of the two, so creation order puts it first while scene order puts it last.
  World::keepAcrossLoads(kept->gameObject());
  auto* here = World::create("here")->addComponent<Lamp>();
  here->id = "here";
  EXPECT_EQ(ids(eng::ActiveList<Lamp>::items()), (std::vector<std::string>{"kept", "here"}));
  EXPECT_EQ(ids(eng::ActiveList<Lamp>::inSceneOrder()), (std::vector<std::string>{"here", "kept"}));
}
