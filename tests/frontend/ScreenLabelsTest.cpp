// What the player reads on a button is what it does: every link to another
// of our games opens the store page of the game its label names, on the menus
// and on the pause panels of both mission scenes.
#include <cctype>
#include <set>

#include "FrontendFixture.h"
#include "frontend/LevelSelection.h"
#include "frontend/levelPlay.h"
#include "platform/ui/Text.h"

using fetest::FrontendTest;

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The label shown on a button: the text of its first child that has one.
std::string labelOf(eng::GameObject* button) {
  if (auto* t = button->getComponent<eng::Text>()) return t->text;
  for (auto& c : button->children())
    if (auto* t = c->getComponent<eng::Text>()) return t->text;
  return "";
}

}  // namespace

TEST_F(FrontendTest, LinksToOtherGamesOpenTheGameTheirLabelNames) {
  // The operations that open another game's store page.
  const std::set<std::string> links = {"miniPub",      "truckGame", "carGame",     "armyGame",         "busAGame",
                                       "truckParking", "bikeGame",  "shotingGame", "CarStunt_GameLink"};
  frontend::levelPlay::LevelNo1 = 3;
  frontend::LevelSelection::LevelNo = 3;
  int checked = 0;
  for (const char* scene :
       {"mainMenu", "ModeSelection", "LevelPlay", "LevelSelection", "GamePlayScene", "GameParking"}) {
    load(scene);
    std::vector<eng::Button*> all;
    for (eng::GameObject* r : eng::World::roots())
      r->getComponentsInChildren<eng::Button>(all, true);  // the pause panels are hidden
    for (eng::Button* b : all) {
      if (b->onClick.empty() || !links.count(b->onClick.back().method)) continue;
      const std::string label = labelOf(b->gameObject());
      ASSERT_FALSE(label.empty()) << b->gameObject()->path();
      const size_t before = eng::Application::openedURLs().size();
      for (const eng::Binding& bd : b->onClick) bd.invoke();  // as a click would, shown or not
      ASSERT_EQ(eng::Application::openedURLs().size(), before + 1) << b->gameObject()->path();
      // The store id holds the label's first word ("Car racer" -> carracer, "Pub" -> minipub,
      // "Shooting game" -> shooter): its first four letters are enough to tell the games apart.
      const std::string word = lower(label.substr(0, label.find(' '))).substr(0, 4);
      const std::string url = eng::Application::openedURLs().back();
      EXPECT_NE(url.substr(url.find("id=")).find(word), std::string::npos)
          << scene << ": " << b->gameObject()->path() << " reads \"" << label << "\" but opens " << url;
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);  // the menus' tiles and both pause panels were all found
}
