// The parking mission scene "GameParking" as the game loads it: the level
// layout the controller switches on, the parking bus's hits, failures and
// completions with the keys they save, the health slider, the countdown with
// its retry bonus, the time-up panel, and the ways out of the scene.
//
// Sections (the tests in the order they stand):
//   fixtures and helpers: ParkingScene
//   ParkingScene: LayoutTable, CountedHitsWithTheirDebounceIconsAndEffects, EachTagHasItsOwnHit,
//     HazardVolumeFailsAtFullHealth, CompletionKeysThroughFinishAndPark, HealthSliderColours,
//     CountdownWithAndWithoutTheRetryBonus, TimeUpPanelOffersTwoMinutes, NextFromParkingThreeIntoRouteFour,
//     LevelListFromThePausePanel, DrivingIntoAConeCountsAHit, TheFailedPanelSaysWhy,
//     EveryCountedHitFlashesKnocksAndShrinksALife
#include <filesystem>
#include <fstream>

#include "bot/BotFixture.h"
#include "frontend/LevelSelection.h"
#include "frontend/levelPlay.h"
#include "missions/AddTime.h"
#include "missions/HitCue.h"
#include "missions/Player.h"
#include "missions/uiButtons.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Gamepad.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleInput.h"
#include "state/LevelChain.h"
#include "state/SaveKeys.h"
#include "world/LevelContent.h"

using bottest::GameFixture;

namespace {

constexpr double kDt = 1.0 / 60.0;

class ParkingScene : public GameFixture {
 protected:
  // Loads "GameParking" for parking level n as the parking list would and runs its first frame.
  void load(int n) {
    frontend::LevelSelection::LevelNo = n;
    ASSERT_TRUE(rt().loadSceneNow("GameParking"));
    rt().frame(kDt);
    bus_ = eng::World::findWithTag("Player");
    ASSERT_NE(bus_, nullptr);
    player_ = bus_->getComponent<mission::Player>();
    control_ = eng::World::findObjectOfType<mission::uiButtons>();
    ASSERT_NE(player_, nullptr);
    ASSERT_NE(control_, nullptr);
  }
  void seconds(double s) {
    for (double t = 0; t < s; t += kDt) rt().frame(kDt);
  }
  // An object of the loaded scene tagged `tag`, made for the test.
  eng::GameObject* tagged(const std::string& tag, bool withChild) {
    auto go = std::make_unique<eng::GameObject>("Test" + tag);
    go->setTag(tag);
    if (withChild) {
      auto fx = std::make_unique<eng::GameObject>("HitFx");
      fx->setActiveRaw(false);
      go->setParentRaw(std::move(fx));
    }
    eng::GameObject* raw = go.get();
    eng::World::scene()->addRootRaw(std::move(go));
    return raw;
  }
  void contact(eng::GameObject* other) {
    eng::Contact c;
    c.other = other;
    player_->onContactBegin(c);
  }
  bool shown(const char* path) {
    eng::GameObject* g = eng::World::find(path);
    return g && g->activeInHierarchy();
  }
  long hitSounds() { return player_->m_MyAudioSource ? player_->m_MyAudioSource->playCount() : -1; }
  bool kinematic() { return bus_->getComponent<eng::RigidBody>()->isKinematic; }

  eng::GameObject* bus_ = nullptr;
  mission::Player* player_ = nullptr;
  mission::uiButtons* control_ = nullptr;
};

int activeIndex(const std::string& prefix, int count) {
  int found = 0;
  for (int i = 1; i <= count; ++i)
    if (eng::GameObject* g = eng::World::find(prefix + std::to_string(i)); g && g->activeSelf()) {
      if (found) return -1;  // more than one
      found = i;
    }
  return found;
}

}  // namespace

// Which level root, bay set and start point each level number uses, and the next button.
TEST_F(ParkingScene, LayoutTable) {
  struct Case {
    int level, root, bays;
    bool next;
  };
  const Case cases[] = {{1, 1, 1, true},   {5, 5, 5, true},   {6, 6, 1, true},    {7, 7, 2, true}, {10, 10, 5, true},
                        {11, 11, 1, true}, {14, 14, 4, true}, {15, 15, 5, false}, {0, 0, 0, true}, {16, 0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("parking level " + std::to_string(c.level));
    const size_t from = eng::Log::size();
    load(c.level);
    bool said = false;  // a level number outside the list is named in an error line; 0 is none chosen
    for (const auto& l : eng::Log::lines(from))
      said = said || (l.error && l.text.find("no parking level " + std::to_string(c.level)) != std::string::npos);
    EXPECT_EQ(said, c.root == 0 && c.level != 0);
    EXPECT_EQ(activeIndex("Levels/Level", 15), c.root);
    EXPECT_EQ(activeIndex("Parking/Bays", 5), c.bays);
    eng::GameObject* next = eng::World::find("Canvas/ParkingPanels/complete/Dialog/btnNext");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->activeSelf(), c.next);
    if (c.root) {
      eng::GameObject* start = eng::World::find("Levels/Level" + std::to_string(c.root) + "/Start");
      ASSERT_NE(start, nullptr);
      EXPECT_LT(glm::length(bus_->transform().position() - start->transform().position()), 0.2f);
      EXPECT_FALSE(world::LevelContent::pending(eng::World::find("Levels/Level" + std::to_string(c.root))));
    } else {
      EXPECT_LT(glm::length(bus_->transform().position()), 0.5f) << "the bus stays where the scene put it";
    }
    // Only the level in play is built; the others hold their start point alone.
    for (int i = 1; i <= 15; ++i) {
      if (i == c.root) continue;
      EXPECT_TRUE(world::LevelContent::pending(eng::World::find("Levels/Level" + std::to_string(i)))) << i;
    }
  }
}

TEST_F(ParkingScene, CountedHitsWithTheirDebounceIconsAndEffects) {
  load(2);
  eng::GameObject* cone = tagged("obstacle", true);
  EXPECT_EQ(mission::Player::count, 4);
  const long sounds = hitSounds();
  // First hit: hurt[2] goes, the cone's effect and the sound come.
  contact(cone);
  EXPECT_EQ(mission::Player::count, 3);
  EXPECT_FALSE(shown("Canvas/HUD/Lives/Life3"));
  EXPECT_TRUE(shown("Canvas/HUD/Lives/Life2"));
  EXPECT_TRUE(cone->children().front()->activeSelf());
  EXPECT_EQ(hitSounds(), sounds + 1);
  // Within the debounce second nothing counts.
  seconds(0.5);
  contact(cone);
  EXPECT_EQ(mission::Player::count, 3);
  seconds(0.6);
  contact(cone);
  EXPECT_EQ(mission::Player::count, 2);
  EXPECT_FALSE(shown("Canvas/HUD/Lives/Life2"));
  EXPECT_TRUE(shown("Canvas/HUD/Lives/Life1"));
  EXPECT_FALSE(shown("Canvas/ParkingPanels/fail"));
  seconds(1.1);
  contact(cone);
  EXPECT_TRUE(shown("Canvas/ParkingPanels/fail")) << "the third counted hit fails the level";
  EXPECT_EQ(mission::Player::count, 4);
  EXPECT_TRUE(kinematic());
  EXPECT_FALSE(shown("Canvas/Controls"));
  EXPECT_FALSE(shown("Canvas/HUD/Lives/Life2")) << "icons hidden before the failure stay hidden";
  EXPECT_TRUE(shown("Canvas/HUD/Lives/Life1"));
}

TEST_F(ParkingScene, EachTagHasItsOwnHit) {
  struct Case {
    const char* tag;
    bool volume;  // entered as a trigger volume rather than touched
    bool counts, sound, effect;
  };
  const Case cases[] = {{"Damage", false, true, false, false},    {"obstacles", false, true, true, true},
                        {"obstacle", false, true, true, true},    {"obstacle", true, true, true, false},
                        {"Untagged", false, false, false, false}, {"Damage", true, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.volume ? " volume" : " contact"));
    load(1);
    eng::GameObject* other = tagged(c.tag, true);
    const long sounds = hitSounds();
    if (c.volume) player_->onTriggerEnter(*other);
    else contact(other);
    EXPECT_EQ(mission::Player::count, c.counts ? 3 : 4);
    EXPECT_EQ(hitSounds() - sounds, c.sound ? 1 : 0);
    EXPECT_EQ(other->children().front()->activeSelf(), c.effect);
    EXPECT_FALSE(shown("Canvas/ParkingPanels/fail"));
  }
}

TEST_F(ParkingScene, HazardVolumeFailsAtFullHealth) {
  load(3);
  player_->onTriggerEnter(*tagged("tDamage", false));
  EXPECT_TRUE(shown("Canvas/ParkingPanels/fail"));
  EXPECT_EQ(mission::Player::count, 4) << "the count is not changed";
  EXPECT_TRUE(kinematic());
  EXPECT_FALSE(shown("Canvas/Controls"));
  EXPECT_TRUE(shown("Canvas/Overlays/AdLoading"));
  seconds(1.6);
  EXPECT_FALSE(shown("Canvas/Overlays/AdLoading")) << "the overlay goes after 1.5 s";
}

// Finish opens the next parking level and the route level the chain goes on
// to, park the next route level only; both save the level as the last
// completed parking level. A second completion writes them again; a later
// failure shows over the complete panel.
TEST_F(ParkingScene, CompletionKeysThroughFinishAndPark) {
  struct Case {
    const char* tag;
    bool volume;
    int newLevel6, level6;  // what each key holds after the completion
  };
  const Case cases[] = {{"Finish", false, 1, 1}, {"park", true, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    eng::Prefs::setInt("NewLevel6", 0);
    eng::Prefs::setInt("level6", 0);
    eng::Prefs::setInt(state::keys::CurrentLevels, 6);
    load(6);
    eng::GameObject* target = tagged(c.tag, false);
    auto complete = [&] { c.volume ? player_->onTriggerEnter(*target) : contact(target); };
    complete();
    EXPECT_EQ(eng::Prefs::getInt("NewLevel6"), c.newLevel6);
    EXPECT_EQ(eng::Prefs::getInt("level6"), c.level6);
    EXPECT_TRUE(state::LevelChain::isOpen(state::LevelChain::route(7))) << "the route level after it shows open";
    EXPECT_EQ(eng::Prefs::getInt(state::keys::CurrentLevels2), 6);
    EXPECT_EQ(eng::Prefs::getInt(state::keys::CurrentLevels), 6) << "parking leaves CurrentLevels alone";
    EXPECT_TRUE(shown("Canvas/ParkingPanels/complete"));
    EXPECT_TRUE(kinematic());
    eng::Prefs::setInt("level6", 0);
    complete();
    EXPECT_EQ(eng::Prefs::getInt("level6"), 1) << "a repeated completion writes the key again";
    player_->onTriggerEnter(*tagged("tDamage", false));
    EXPECT_TRUE(shown("Canvas/ParkingPanels/fail"));
    EXPECT_TRUE(shown("Canvas/ParkingPanels/complete"));
  }
}

TEST_F(ParkingScene, HealthSliderColours) {
  load(1);
  auto* slider = eng::World::find("Canvas/HUD/Health/Bar")->getComponent<eng::Slider>();
  auto* fill = eng::World::find("Canvas/HUD/Health/Bar/Fill")->getComponent<eng::Image>();
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(fill, nullptr);
  struct Case {
    int count;
    float value;
    eng::Color colour;
  };
  const Case cases[] = {{3, 3.f, {0, 1, 0, 1}},
                        {2, 2.f, {1, 0.9215686f, 0.01568628f, 1}},
                        {1, 1.f, {1, 0, 0, 1}},
                        {4, 1.f, {1, 0, 0, 1}},
                        {0, 1.f, {1, 0, 0, 1}}};  // 4 and others leave it as it was
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    mission::Player::count = c.count;
    rt().frame(kDt);
    EXPECT_FLOAT_EQ(slider->value, c.value);
    EXPECT_FLOAT_EQ(fill->color.r, c.colour.r);
    EXPECT_FLOAT_EQ(fill->color.g, c.colour.g);
    EXPECT_FLOAT_EQ(fill->color.b, c.colour.b);
  }
}

// 90 s from the scene; a retry with extra time gives 120 s once.
TEST_F(ParkingScene, CountdownWithAndWithoutTheRetryBonus) {
  load(4);
  EXPECT_NEAR(control_->timer, 90.f, 0.1f);
  control_->restart1();
  EXPECT_FLOAT_EQ(mission::uiButtons::addtime, 30.f);
  rt().frame(kDt);
  rt().frame(kDt);
  control_ = eng::World::findObjectOfType<mission::uiButtons>();
  ASSERT_NE(control_, nullptr);
  EXPECT_NEAR(control_->timer, 120.f, 0.1f);
  EXPECT_FLOAT_EQ(mission::uiButtons::addtime, 0.f);
  control_->restart();
  rt().frame(kDt);
  rt().frame(kDt);
  control_ = eng::World::findObjectOfType<mission::uiButtons>();
  EXPECT_NEAR(control_->timer, 90.f, 0.1f) << "the bonus is not added twice";
  // While an ad panel stops it, the countdown and its text stand still.
  seconds(1.0);
  mission::uiButtons::isTimer = false;
  const float t = control_->timer;
  seconds(1.0);
  EXPECT_FLOAT_EQ(control_->timer, t);
  mission::uiButtons::isTimer = true;
}

TEST_F(ParkingScene, TimeUpPanelOffersTwoMinutes) {
  load(2);
  control_->timer = 0.05f;
  seconds(0.1);
  ASSERT_TRUE(shown("Canvas/ParkingPanels/addTime"));
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  auto* panel = eng::World::find("Canvas/ParkingPanels/addTime")->getComponent<mission::AddTime>();
  panel->rewarded();
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  EXPECT_NEAR(control_->timer, 120.f, 0.2f);
  EXPECT_FALSE(shown("Canvas/ParkingPanels/addTime"));
  // Running out again: with no answer the failed panel comes after 5 s, the game frozen.
  control_->timer = 0.05f;
  seconds(0.1);
  ASSERT_TRUE(shown("Canvas/ParkingPanels/addTime"));
  seconds(5.2);
  EXPECT_TRUE(shown("Canvas/ParkingPanels/fail"));
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
}

// next on parking level 3: 2 s later route level 4, both level numbers 4,
// "CurrentLevels" as it was.
TEST_F(ParkingScene, NextFromParkingThreeIntoRouteFour) {
  eng::Prefs::setInt(state::keys::CurrentLevels, 9);
  load(3);
  control_->next();
  seconds(1.9);
  EXPECT_EQ(eng::World::sceneName(), "GameParking");
  seconds(0.3);
  EXPECT_EQ(eng::World::sceneName(), "GamePlayScene");
  EXPECT_EQ(frontend::levelPlay::LevelNo1, 4);
  EXPECT_EQ(frontend::LevelSelection::LevelNo, 4);
  EXPECT_EQ(eng::Prefs::getInt(state::keys::CurrentLevels), 9);
  eng::GameObject* route = eng::World::find("Levels/Level4");
  ASSERT_NE(route, nullptr);
  EXPECT_TRUE(route->activeSelf());
}

// The level-list step from a panel shown over a frozen game reaches the list
// with the game running again.
TEST_F(ParkingScene, LevelListFromThePausePanel) {
  load(5);
  control_->pause();
  seconds(1.1);
  ASSERT_TRUE(shown("Canvas/ParkingPanels/pauseDia"));
  ASSERT_EQ(eng::Time::timeScale(), 0.f);
  const size_t from = eng::Log::size();
  control_->nextlevel();
  EXPECT_EQ(eng::Time::timeScale(), 1.f);
  rt().frame(kDt);
  // The parking list is the front end's scene; where it is not there yet the
  // load is refused with an error line and the scene stays.
  if (eng::SceneLoader::sceneExists(BUS_ASSET_DIR, "LevelSelection"))
    EXPECT_EQ(eng::World::sceneName(), "LevelSelection");
  else {
    bool named = false;
    for (const auto& l : eng::Log::lines(from))
      named = named || (l.error && l.text.find("LevelSelection") != std::string::npos);
    EXPECT_TRUE(named);
  }
}

// Through physics: the bus driven into a cone of level 1 counts a hit and
// lights the cone's effect.
TEST_F(ParkingScene, DrivingIntoAConeCountsAHit) {
  load(1);
  eng::GameObject* cone = eng::World::find("Levels/Level1/Obstacles/Cone1");
  ASSERT_NE(cone, nullptr);
  // Put the bus 9 m before the cone, facing it.
  const eng::Vec3 c = cone->transform().position();
  bus_->transform().setPosition(c + eng::Vec3(0, 0, -9.f));
  auto* input = bus_->getComponent<eng::VehicleInput>();
  input->setAutomation(0.f, 0.6f, 0.f, false);
  for (int i = 0; i < 60 * 6 && mission::Player::count == 4; ++i) rt().frame(kDt);
  input->clearAutomation();
  EXPECT_EQ(mission::Player::count, 3);
  EXPECT_TRUE(cone->children().front()->activeSelf());
}

// The failed panel says why the level was lost, from what the mission acted
// on: the third counted hit, a hazard volume, or the countdown's end (the
// offer running out or closed).
TEST_F(ParkingScene, TheFailedPanelSaysWhy) {
  struct Case {
    const char* how;
    const char* line;
  } cases[] = {{"hits", "Three hits: the bus is too damaged to go on."},
               {"hazard", "The bus drove into a hazard."},
               {"time", "Time is up: the bus was not parked in time."},
               {"closed", "Time is up: the bus was not parked in time."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    load(2);
    const std::string how = c.how;
    if (how == "hits") {
      eng::GameObject* cone = tagged("obstacle", false);
      for (int k = 0; k < 3; ++k) {
        contact(cone);
        seconds(1.1);
      }
    } else if (how == "hazard") {
      player_->onTriggerEnter(*tagged("tDamage", false));
    } else {
      control_->timer = 0.05f;
      seconds(0.1);
      ASSERT_TRUE(shown("Canvas/ParkingPanels/addTime"));
      if (how == "closed") eng::World::find("Canvas/ParkingPanels/addTime")->getComponent<mission::AddTime>()->close();
      else seconds(5.2);
    }
    ASSERT_TRUE(shown("Canvas/ParkingPanels/fail"));
    EXPECT_EQ(eng::World::find("Canvas/ParkingPanels/fail/Dialog/Label")->getComponent<eng::Text>()->text, c.line);
    eng::Time::setTimeScale(1.f);
  }
}

// Every counted hit gives its cue: the red flash along the edges, the knock
// (also for a "Damage" contact, which has no hit sound), the life it took
// shrinking away where it stood, and a rumble of a pad that has motors; a hit
// in the debounce second gives none.
TEST_F(ParkingScene, EveryCountedHitFlashesKnocksAndShrinksALife) {
  load(1);
  int rumbles = 0;
  eng::Gamepad::setRumbleHandler([&](float, float, int) { return ++rumbles > 0; });
  eng::Gamepad::attach("test pad", true);
  auto* cue = eng::World::find("Canvas/HitCue")->getComponent<mission::HitCue>();
  ASSERT_NE(cue, nullptr);
  ASSERT_TRUE(cue->knock);
  eng::GameObject* flash = eng::World::find("Canvas/HitCue/Flash");
  eng::GameObject* ghost = eng::World::find("Canvas/HitCue/LostLife");
  EXPECT_FALSE(flash->activeSelf());
  struct Case {
    const char* tag;
    const char* life;                                                           // the life icon the hit takes, or ""
  } cases[] = {{"Damage", "Life3"}, {"obstacle", "Life2"}, {"obstacles", ""}};  // the third fails the level
  int hits = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    const long knocks = cue->knock->playCount();
    contact(tagged(c.tag, true));
    ++hits;
    EXPECT_EQ(cue->hits, hits);
    EXPECT_EQ(rumbles, hits) << "the pad feels the hit";
    EXPECT_EQ(cue->knock->playCount(), knocks + 1);
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_GT(flash->children().front()->getComponent<eng::Image>()->color.a, 0.5f);
    if (*c.life) {
      eng::GameObject* icon = eng::World::find(std::string("Canvas/HUD/Lives/") + c.life);
      EXPECT_FALSE(icon->activeSelf()) << "the life is gone from the row at once";
      ASSERT_TRUE(ghost->activeSelf());
      auto* at = ghost->getComponent<eng::RectTransform>();
      const eng::Vec2 want = icon->parent()->getComponent<eng::RectTransform>()->anchoredPosition +
                             icon->getComponent<eng::RectTransform>()->anchoredPosition;
      EXPECT_FLOAT_EQ(at->anchoredPosition.x, want.x);
      EXPECT_FLOAT_EQ(at->anchoredPosition.y, want.y);
      seconds(0.25);
      EXPECT_LT(at->scale.x, 1.f) << "shrinking";
      EXPECT_GT(at->scale.x, 0.f);
    }
    seconds(0.4);
    contact(tagged(c.tag, false));  // within the debounce second: no cue
    EXPECT_EQ(cue->hits, hits);
    EXPECT_EQ(rumbles, hits);
    seconds(0.4);
    EXPECT_FALSE(flash->activeSelf()) << "the flash is short";
    EXPECT_FALSE(ghost->activeSelf());
    seconds(0.3);
  }
  EXPECT_TRUE(shown("Canvas/ParkingPanels/fail"));
  eng::Gamepad::detach();
  eng::Gamepad::setRumbleHandler(nullptr);
}
