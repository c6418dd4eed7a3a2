// The screens' rules: garage moves and purchases, the selection ring, paint
// keys and interstitials, level list locks and video unlocks, the lobby, the
// volume sliders and the focus pause.
//
// Sections (the tests in the order they stand):
//   FrontendTest: GarageMovesStopAtBothEnds, GaragePurchasesAtAndBelowThePrice,
//     GarageVideoPaysCoinsOnlyWhenWatched, RepeatedTapsOnAVideoButtonPayOneRewardPerVideo,
//     SelectionRingWrapsAndCoinsGoToTheFuelBalance, TheBusChosenOrSelectedInTheGarageIsTheBusDriven,
//     PaintKeysSchemesAndEveryThirdClickInterstitial, SavedPaintIsOnTheBusFromTheStartOfARun,
//     ListLocksFollowTheirOwnKeysOnly, ListsFindTheLockOfEveryLevelFromItsButton,
//     VideoUnlockWritesTheKeyOnlyWhenWatched, LobbyPicksOneOpponentAndStandsStillWhenTimeStops,
//     VolumeSlidersSaveAndSetOnlyTheirOwnSource, FocusAndPauseStopTimeAndGiveBackWhatWasThere,
//     VolumeSlidersAreHeardInTheMusicAndTheClicks, SettingsDialogQualityRowSavesAndShowsTheChoice
#include "FrontendFixture.h"
#include "frontend/AppPaused.h"
#include "frontend/LevelLocks.h"
#include "frontend/colorSelection1.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/graphics/MaterialLibrary.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/QualitySetting.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

using namespace fetest;

namespace {

// The garage shows different cameras going right and going left, so the walk from bus 0 to bus 4
// and back checks both the camera and the index after a press. A press past either end must leave
// the index where it is.
TEST_F(FrontendTest, GarageMovesStopAtBothEnds) {
  load("garage");
  // The active cameras are joined into one string, M for the main camera and a digit for each
  // numbered one. A camera left on by mistake makes the string longer, so comparing with "2" also
  // proves that the others are off.
  auto cams = [] {
    std::string s;
    for (int k = 0; k < 8; ++k)
      if (eng::World::find("Cameras/Cam" + std::to_string(k))->activeSelf()) s += std::to_string(k);
    return (eng::World::find("MainCam")->activeSelf() ? "M" : "") + s;
  };
  auto i = [&] { return cmd({{"op", "get"}, {"component", "garage"}, {"field", "i"}})["value"].get<int>(); };
  EXPECT_EQ(cams(), "M");
  click("garage.StoreFunction", "Left");  // at bus 0: only the lock entries
  EXPECT_EQ(i(), 0);
  EXPECT_EQ(cams(), "M");
  EXPECT_TRUE(active("Canvas/Main/Locks/Owned"));
  // Right from bus k shows camera k; at bus 4 it stops and keeps camera 3.
  const char* right[] = {"0", "1", "2", "3", "3"};
  // The fourth press (k = 3) goes from bus 3 to bus 4 and shows camera 3. The fifth finds no
  // further bus, so the index stays at min(5, 4) = 4 and the camera does not change.
  for (int k = 0; k < 5; ++k) {
    click("garage.StoreFunction", "Right");
    EXPECT_EQ(cams(), right[k]) << "right from bus " << k;
    EXPECT_EQ(i(), std::min(k + 1, 4));
  }
  EXPECT_TRUE(active("Canvas/Main/Locks/Lock4")) << "bus 4 is not bought: its buy button shows";
  // Left from bus k shows camera 8 - k.
  const char* left[] = {"4", "5", "6", "7"};
  // Here k counts presses, so the bus being left is 4 - k: the first press leaves bus 4 and shows
  // camera 8 - 4 = 4, the last leaves bus 1 and shows camera 7.
  for (int k = 0; k < 4; ++k) {
    click("garage.StoreFunction", "Left");
    EXPECT_EQ(cams(), left[k]) << "left from bus " << 4 - k;
  }
  EXPECT_EQ(i(), 0);
  EXPECT_TRUE(active("Canvas/Main/Locks/Owned"));
  ok({{"op", "call"}, {"component", "garage"}, {"method", "StoreFunction"}, {"args", {"nothing"}}});  // does nothing
  EXPECT_EQ(i(), 0);
}

// The price itself is enough: 5000 coins buy bus 1 and leave 0, while 4999 buy nothing and stay
// 4999. The 11999 case is one coin below the price of bus 4.
TEST_F(FrontendTest, GaragePurchasesAtAndBelowThePrice) {
  struct Case {
    int coins;
    int bus;
    bool bought;
  };
  const Case cases[] = {{5000, 1, true}, {4999, 1, false}, {7000, 2, true}, {11999, 4, false}, {0, 3, false}};
  for (const Case& c : cases) {
    // Both of the first two cases use bus 1. Without the clearing, the purchase of the first would
    // leave bus 1 owned in the second, and its buy button would not be there to click.
    ok({{"op", "prefs.clear"}});
    setInt("coins", c.coins);
    load("garage");
    // The garage opens at bus 0, so as many Right presses as the bus number bring that bus up, and
    // the lock with the same number is its buy button.
    for (int k = 0; k < c.bus; ++k) click("garage.StoreFunction", "Right");
    const std::string lock = "Canvas/Main/Locks/Lock" + std::to_string(c.bus);
    ASSERT_TRUE(active(lock));
    ok({{"op", "click"}, {"path", lock}});
    game->frame(1.0 / 60);
    // Indexed by bus number. Entry 0 keeps the index aligned and is not used by the cases, which
    // start at bus 1.
    const int price[] = {0, 5000, 7000, 10000, 12000};
    EXPECT_EQ(prefInt("coins"), c.bought ? c.coins - price[c.bus] : c.coins) << c.coins;
    EXPECT_EQ(prefInt("Bus" + std::to_string(c.bus)), c.bought ? 1 : 0);
    EXPECT_EQ(active(lock), !c.bought);
    // The two panels exclude each other: a purchase opens Bought and a refusal opens Short.
    EXPECT_EQ(active("Canvas/Bought"), c.bought);
    EXPECT_EQ(active("Canvas/Short"), !c.bought);
  }
  // A bought bus shows no buy button when the garage comes back to it.
  setInt("Bus1", 1);
  // The last case above cleared the prefs, so bus 1 is the one bus owned here. Right, Right, Left
  // visits buses 1, 2 and 1 again, which reaches it from the far side, where the lock entries have
  // to be worked out anew.
  load("garage");
  click("garage.StoreFunction", "Right");
  click("garage.StoreFunction", "Right");
  click("garage.StoreFunction", "Left");
  EXPECT_FALSE(active("Canvas/Main/Locks/Lock1"));
  EXPECT_EQ(stat("garage.BusIndex"), 1);
}

TEST_F(FrontendTest, GarageVideoPaysCoinsOnlyWhenWatched) {
  run(1);  // the SDK logs in
  load("garage");
  // The unwatched video comes first, while the balance is still 0. In the other order the 2500
  // coins already paid would hide whether the refused video pays nothing.
  for (bool reward : {false, true}) {
    ok({{"op", "call"}, {"component", "garage"}, {"method", "freeCoinsVideo"}});
    run(0.1);
    // The garage call asks for the video and this command supplies its outcome, so the balance is
    // read after the answer has had time to arrive.
    ok({{"op", "host.video"}, {"reward", reward}});
    run(0.1);
    EXPECT_EQ(prefInt("coins"), reward ? 2500 : 0);
  }
}

// A player taps a video button again while its video plays: the later taps
// get the no-ad toast, and the video that plays pays its reward once.
TEST_F(FrontendTest, RepeatedTapsOnAVideoButtonPayOneRewardPerVideo) {
  struct VideoButton {
    const char* scene;
    const char* onClick;
    int arg;          // 0: none
    const char* key;  // the reward
    int paid;         // its value after one reward
  };
  const VideoButton buttons[] = {{"garage", "garage.freeCoinsVideo", 0, "coins", 2500},
                                 {"LevelPlay", "levelPlay.Unlock", 7, "level6", 1},
                                 {"LevelSelection", "LevelSelection.Unlock", 4, "NewLevel3", 1}};
  run(1);  // the SDK logs in
  for (const VideoButton& b : buttons)
    for (int taps : {2, 3, 5}) {
      const std::string what = std::string(b.onClick) + " x" + std::to_string(taps);
      ok({{"op", "prefs.clear"}});
      load(b.scene);
      run(0.2);  // the list's own interstitial closes
      if (b.arg == 0) {
        click("garage.StoreFunction", "Right");
        ok({{"op", "click"}, {"path", "Canvas/Main/Locks/Lock1"}});  // too few coins: the video offer shows
        game->frame(1.0 / 60);
      }
      const size_t since = eng::Log::size();
      for (int t = 0; t < taps; ++t) click(b.onClick, b.arg == 0 ? Json() : Json(b.arg));
      run(0.1);
      EXPECT_EQ(eng::Time::timeScale(), 0.f) << what << ": the game waits for the first video";
      int toasts = 0;
      for (const auto& l : eng::Log::lines(since)) toasts += l.text == "暂时没有广告！";
      EXPECT_EQ(toasts, taps - 1) << what;
      ok({{"op", "host.video"}, {"reward", true}});
      run(0.5);
      EXPECT_EQ(prefInt(b.key), b.paid) << what;
      EXPECT_EQ(prefInt("AdsNum"), 1) << what;
      EXPECT_EQ(eng::Time::timeScale(), 1.f) << what;
    }
}

// The ring is City 0, Double 1, Mini 2, and VehicleNo is saved with each step. The garage balance
// in "coins" and the balance in "TotalCoins" are separate keys, and this screen pays into the
// second.
TEST_F(FrontendTest, SelectionRingWrapsAndCoinsGoToTheFuelBalance) {
  load("selection");
  // Names of all active models are joined, so two models shown together would read "CityDouble"
  // and fail the comparison.
  auto shown = [] {
    std::string s;
    for (const char* m : {"City", "Double", "Mini"})
      if (eng::World::find(std::string("Turntable/Models/") + m)->activeSelf()) s += m;
    return s;
  };
  EXPECT_EQ(shown(), "City");
  click("vehicleSelection.Previous");
  EXPECT_EQ(shown(), "Mini") << "previous from the first shows the last";
  EXPECT_EQ(prefInt("VehicleNo"), 2);
  click("vehicleSelection.next");
  EXPECT_EQ(shown(), "City") << "next from the last shows the first";
  click("vehicleSelection.next");
  EXPECT_EQ(shown(), "Double");
  EXPECT_EQ(prefInt("VehicleNo"), 1);
  click("vehicleSelection.openCoins");
  EXPECT_TRUE(active("Canvas/Coins"));
  click("vehicleSelection.getmorecoins");
  EXPECT_FALSE(active("Canvas/Coins"));
  // The panel was closed by the first getmorecoins, so the second goes straight to the method.
  // Together the two bring TotalCoins to 200.
  ok({{"op", "call"}, {"component", "vehicleSelection"}, {"method", "getmorecoins"}});
  game->frame(1.0 / 60);
  EXPECT_EQ(prefInt("TotalCoins"), 200);
  EXPECT_EQ(prefInt("coins"), 0);
  EXPECT_EQ(eng::World::find("Canvas1/CoinBar/Amount")->getComponent<eng::Text>()->text, "200");
}

// The bus chosen is the bus driven: the ring's Select drives the body on
// display when a garage bus of that body is bought (the city bus always is),
// and otherwise opens the dialog that leads to the garage; the garage's select
// drives the bus on display (or the last bought one shown), body and paint.
TEST_F(FrontendTest, TheBusChosenOrSelectedInTheGarageIsTheBusDriven) {
  struct RingCase {
    const char* bought;  // garage bus key set to 1, or ""
    int nexts;           // steps from the city bus
    bool locked;
    int driven;  // "BusDriven" afterwards
  } ring[] = {{"", 0, false, 0},     {"", 1, true, 0},     {"Bus4", 1, false, 1},
              {"Bus2", 2, false, 2}, {"Bus1", 2, true, 0}, {"Bus1", 1, false, 1}};
  for (const auto& c : ring) {
    SCOPED_TRACE(std::string(c.bought) + " next x" + std::to_string(c.nexts));
    ok({{"op", "prefs.clear"}});
    if (*c.bought) setInt(c.bought, 1);
    load("selection");
    for (int k = 0; k < c.nexts; ++k) click("vehicleSelection.next");
    const std::string name = eng::World::find("Canvas/BusName")->getComponent<eng::Text>()->text;
    EXPECT_EQ(name.find("locked") != std::string::npos, c.locked) << name;
    click("vehicleSelection.Select");
    game->frame(1.0 / 60);
    EXPECT_EQ(prefInt("BusDriven"), c.driven);
    if (c.locked) {
      EXPECT_EQ(eng::World::sceneName(), "selection");
      EXPECT_TRUE(active("Canvas/Locked"));
      click("vehicleSelection.openGarage");
      game->frame(1.0 / 60);
      EXPECT_EQ(eng::World::sceneName(), "garage");
    } else {
      EXPECT_EQ(eng::World::sceneName(), "ModeSelection");
    }
  }
  struct GarageCase {
    const char* bought;
    int rights;
    int driven, paint;
    const char* paintKey;
  } shop[] = {{"", 0, 0, 0, "red"}, {"Bus3", 3, 0, 3, "cray"}, {"Bus1", 4, 1, 1, "green"}, {"Bus2", 2, 2, 2, "yellow"}};
  for (const auto& c : shop) {
    SCOPED_TRACE(std::string(c.bought) + " right x" + std::to_string(c.rights));
    ok({{"op", "prefs.clear"}});
    if (*c.bought) setInt(c.bought, 1);
    load("garage");
    for (int k = 0; k < c.rights; ++k) click("garage.StoreFunction", "Right");
    click("garage.StoreFunction", "select");
    EXPECT_EQ(prefInt("BusDriven"), c.driven);
    EXPECT_EQ(prefInt(c.paintKey), 1);
    EXPECT_EQ(stat("colorSelection1.selectedVehicleNo"), c.paint);
  }
  // The mission then builds that bus.
  load("GamePlayScene");
  EXPECT_EQ(cmd({{"op", "get"}, {"path", "Bus"}, {"component", "BusBody"}, {"field", "built"}})["value"], 2);
}

TEST_F(FrontendTest, PaintKeysSchemesAndEveryThirdClickInterstitial) {
  struct Case {
    const char* button;
    const char* key;
    int scheme;
    const char* tick;
  };
  const Case cases[] = {{"colRed", "red", 0, "Red/rTick"},
                        {"colgren", "green", 1, "Green/gTick"},
                        {"colpurpal", "yellow", 2, "Yellow/yTick"},
                        {"colyellow", "cray", 3, "Cyan/cTick"},
                        {"colblue", "blu", 4, "Blue/bTick"}};
  run(1);  // the SDK logs in
  load("paint");
  const size_t mark = sentMark();
  for (const Case& c : cases) {
    click(std::string("colorSelection1.") + c.button);
    run(0.2);  // past any interstitial
    for (const char* k : {"red", "green", "yellow", "cray", "blu"})
      EXPECT_EQ(prefInt(k), std::string(k) == c.key ? 1 : 0) << c.button << " " << k;
    EXPECT_EQ(stat("colorSelection1.selectedVehicleNo"), c.scheme);
    EXPECT_EQ(eng::MaterialLibrary::get("busBody")->mainTexture(), "texVehicle" + std::to_string(c.scheme + 1));
    EXPECT_TRUE(active(std::string("Canvas/Schemes/") + c.tick));
  }
  EXPECT_EQ(sent(3, mark), 1) << "five clicks: one interstitial, on the third";
  click("colorSelection1.colRed");
  run(0.2);
  EXPECT_EQ(sent(3, mark), 2) << "the sixth click brings the second";
  // Several keys at 1: the last in the order red, blu, green, cray, yellow wins.
  setInt("red", 1);
  setInt("yellow", 1);
  setInt("blu", 0);
  game->frame(1.0 / 60);
  EXPECT_EQ(stat("colorSelection1.selectedVehicleNo"), 2);
}

TEST_F(FrontendTest, SavedPaintIsOnTheBusFromTheStartOfARun) {
  // A fresh install keeps scheme 0; a saved scheme is read back at boot.
  load("Boot");
  EXPECT_EQ(stat("colorSelection1.selectedVehicleNo"), 0);
  setInt("blu", 1);
  // The selected scheme is a static and outlives a scene load. Resetting it makes the second Boot
  // behave like a new run, so the 4 that follows can come from the saved "blu" key and not from
  // memory.
  resetFrontStatics();
  load("Boot");
  EXPECT_EQ(stat("colorSelection1.selectedVehicleNo"), 4);
}

// Level n + 1 opens when the key of level n is exactly 1, and level 1 needs no key. So level1 and
// level5 open levels 2 and 6 while 3 to 5 stay locked, and a level2 of 2 opens nothing. The
// parking list reads the NewLevel keys and ignores level1.
TEST_F(FrontendTest, ListLocksFollowTheirOwnKeysOnly) {
  struct Case {
    const char* scene;
    std::vector<std::pair<std::string, int>> keys;
    std::vector<int> open;  // levels expected open among 1..6
  };
  const Case cases[] = {
      {"LevelPlay", {}, {1}},
      {"LevelSelection", {}, {1}},
      {"LevelPlay", {{"level1", 1}, {"level5", 1}}, {1, 2, 6}},
      {"LevelPlay", {{"level2", 2}}, {1}},
      {"LevelSelection", {{"NewLevel3", 1}, {"level1", 1}}, {1, 4}},
  };
  for (const Case& c : cases) {
    // LevelOpens is written by the route list, so it has to be gone before a parking case expects
    // to read 0.
    ok({{"op", "prefs.clear"}});
    for (auto& [k, v] : c.keys) setInt(k, v);
    load(c.scene);
    for (int n = 1; n <= 6; ++n) {
      const std::string b = "Canvas/Levels/Level" + std::to_string(n);
      // The button and its lock picture must be opposites: an open level can be pressed and shows
      // no lock.
      const bool open = std::find(c.open.begin(), c.open.end(), n) != c.open.end();
      EXPECT_EQ(eng::World::find(b)->getComponent<eng::Button>()->interactable, open) << c.scene << " level " << n;
      EXPECT_EQ(active(b + "/Lock"), !open) << c.scene << " level " << n;
    }
    EXPECT_EQ(prefInt("LevelOpens"), std::string(c.scene) == "LevelPlay" ? 1 : 0) << "only the route list marks it";
  }
}

// The lists find their locks from their buttons: every level of the chain,
// in order, the lock of the button that starts it; a list that lacks a button
// says which level and still shows the others.
TEST_F(FrontendTest, ListsFindTheLockOfEveryLevelFromItsButton) {
  for (auto [scene, comp, count] :
       {std::tuple{"LevelPlay", "levelPlay", state::LevelChain::count(state::LevelKind::Route)},
        std::tuple{"LevelSelection", "LevelSelection", state::LevelChain::count(state::LevelKind::Parking)}}) {
    load(scene);
    const Json locks = ok({{"op", "get"}, {"path", "Canvas"}, {"component", comp}, {"field", "LockImages"}})["value"];
    ASSERT_EQ(locks.size(), static_cast<size_t>(count)) << scene;
    for (int n = 1; n <= count; ++n)
      EXPECT_EQ(locks[static_cast<size_t>(n - 1)]["path"], "Canvas/Levels/Level" + std::to_string(n) + "/Lock")
          << scene;
  }
  // Level 3's button gone: the others are still found.
  load("LevelSelection");
  eng::GameObject* canvas = eng::World::find("Canvas");
  eng::World::find("Canvas/Levels/Level3")->getComponent<eng::Button>()->onClick.clear();
  const size_t at = eng::Log::size();
  const auto found = frontend::levellocks::find(*canvas, state::LevelKind::Parking, "LevelSelection");
  ASSERT_EQ(found.size(), static_cast<size_t>(state::LevelChain::count(state::LevelKind::Parking)));
  EXPECT_FALSE(found[2]);
  EXPECT_EQ(found[3].get(), eng::World::find("Canvas/Levels/Level4/Lock"));
  EXPECT_TRUE(eng::Log::contains("LevelSelection on Canvas: no level button with a Lock for level 3", at));
}

// A video for level n writes the key of level n - 1, the same key that finishing the level before
// would need: route level 7 uses level6 and parking level 4 uses NewLevel3.
TEST_F(FrontendTest, VideoUnlockWritesTheKeyOnlyWhenWatched) {
  // Scene and component are held apart because their spelling can differ, as in LevelPlay and
  // levelPlay.
  struct Case {
    const char* scene;
    const char* comp;
    int level;
    bool reward;
    const char* key;
  };
  const Case cases[] = {{"LevelPlay", "levelPlay", 7, true, "level6"},
                        {"LevelPlay", "levelPlay", 7, false, "level6"},
                        {"LevelSelection", "LevelSelection", 4, true, "NewLevel3"}};
  run(1);  // the SDK logs in
  for (const Case& c : cases) {
    ok({{"op", "prefs.clear"}});
    load(c.scene);
    run(0.2);  // the list's own interstitial closes before the player can reach a button
    click(std::string(c.comp) + ".Unlock", c.level);
    run(0.1);
    EXPECT_EQ(eng::Time::timeScale(), 0.f) << "the game waits for the video";
    ok({{"op", "host.video"}, {"reward", c.reward}});
    run(0.1);
    EXPECT_EQ(prefInt(c.key), c.reward ? 1 : 0) << c.comp << " " << c.reward;
    // The scene is not loaded again, so the list has to take the lock off by itself once the
    // reward arrives.
    EXPECT_EQ(active("Canvas/Levels/Level" + std::to_string(c.level) + "/Lock"), !c.reward);
  }
  // Starting levels: the route list writes the route level, the parking list does not.
  ok({{"op", "prefs.clear"}});
  // The key of level 11 is what opens route level 12, which is then clicked.
  setInt("level11", 1);
  load("LevelPlay");
  click("levelPlay.Levels", 12);
  EXPECT_EQ(prefInt("CurrentLevels"), 12);
  EXPECT_EQ(stat("levelPlay.LevelNo1"), 12);
  setInt("NewLevel3", 1);
  load("LevelSelection");
  click("LevelSelection.Levels", 4);
  EXPECT_EQ(stat("LevelSelection.LevelNo"), 4);
  // Still 12 from the route list above: starting parking level 4 sets its own static and leaves
  // the saved route level alone.
  EXPECT_EQ(prefInt("CurrentLevels"), 12);
  // A level number no list has is refused with a line, and nothing loads.
  const size_t at = eng::Log::size();
  ok({{"op", "call"}, {"component", "LevelSelection"}, {"method", "Levels"}, {"args", {16}}});
  run(1.2);
  EXPECT_TRUE(eng::Log::contains("LevelSelection: there is no parking level 16", at));
}

TEST_F(FrontendTest, LobbyPicksOneOpponentAndStandsStillWhenTimeStops) {
  // The pick runs from 1 to 8 but the names and the Ai objects count from 0, so pick 8 means Ai7
  // and "Lilly".
  const char* names[] = {"Bellemy", "Arya", "Kethrine", "Alice", "Arslan", "Ali", "Scott", "Lilly"};
  load("ModeSelection");
  // This pointer is used until the end of the test, which holds because ModeSelection is loaded
  // just once.
  auto* name = eng::World::find("Canvas/Lobby/Player/Name")->getComponent<eng::Text>();
  EXPECT_EQ(name->text, "") << "no saved player name";
  std::set<int> seen;
  // Fixed seeds make the picks repeatable. The loop stops early when all eight have been seen, but
  // the check after it asks for 1 and 8 alone, the two ends where an off-by-one in the range would
  // show.
  for (unsigned seed = 1; seed <= 40 && seen.size() < 8; ++seed) {
    eng::Random::seed(seed);
    click("OnlinePlayerSelection.SelectRandomAi");
    run(1.5);
    const int pick = cmd({{"op", "get"}, {"component", "OnlinePlayerSelection"}, {"field", "pick"}})["value"];
    ASSERT_TRUE(pick >= 1 && pick <= 8);
    seen.insert(pick);
    for (int k = 0; k < 8; ++k)
      EXPECT_EQ(active("Canvas/Lobby/Opponent/Ai" + std::to_string(k)), k == pick - 1) << "pick " << pick;
    EXPECT_EQ(eng::World::find("Canvas/Lobby/OpponentName")->getComponent<eng::Text>()->text, names[pick - 1]);
  }
  EXPECT_TRUE(seen.count(1) && seen.count(8));
  // With time stopped the cycle does not move on.
  eng::Random::seed(3);
  click("OnlinePlayerSelection.SelectRandomAi");
  // Time is stopped right after the click, with no frame between, so the cycle is held at its
  // first step. The 2 s that follow are longer than the 1.5 s that sufficed for a whole pick
  // above.
  eng::Time::setTimeScale(0);
  const std::string before = eng::World::find("Canvas/Lobby/OpponentName")->getComponent<eng::Text>()->text;
  run(2);
  EXPECT_TRUE(active("Canvas/Lobby/Opponent/Ai0")) << "still on the first step";
  EXPECT_EQ(eng::World::find("Canvas/Lobby/OpponentName")->getComponent<eng::Text>()->text, before);
  setString("player", "Sam");
  // With time running again the label picks up the name saved meanwhile, without a reload of the
  // scene.
  eng::Time::setTimeScale(1);
  run(0.1);
  EXPECT_EQ(name->text, "Sam");
}

TEST_F(FrontendTest, VolumeSlidersSaveAndSetOnlyTheirOwnSource) {
  load("Boot");
  run(4.1);
  ASSERT_EQ(eng::World::sceneName(), "mainMenu");
  auto* musicSrc = eng::World::findWithTag("bgmusic")->getComponent<eng::AudioSource>();
  auto* clickSrc = eng::World::find("Canvas/Click")->getComponent<eng::AudioSource>();
  const float music0 = musicSrc->volume, click0 = clickSrc->volume;
  click("maincontroller.settings");
  ok({{"op", "set"},
      {"path", "Canvas/Settings/Panel/SoundSlider"},
      {"component", "Slider"},
      {"field", "value"},
      {"value", 0.25}});
  game->frame(1.0 / 60);
  EXPECT_FLOAT_EQ(prefFloat("Sound"), 0.25f);
  EXPECT_FLOAT_EQ(prefFloat("Sound00"), 1.f);
  EXPECT_FLOAT_EQ(clickSrc->volume, 0.25f);
  EXPECT_FLOAT_EQ(musicSrc->volume, music0) << "the effects slider leaves the music";
  EXPECT_EQ(prefInt("Sound"), 1) << "the int sound switch is kept apart";
  EXPECT_FLOAT_EQ(prefFloat("Music00"), 0.f);
  ok({{"op", "set"},
      {"path", "Canvas/Settings/Panel/MusicSlider"},
      {"component", "Slider"},
      {"field", "value"},
      {"value", 0.4}});
  game->frame(1.0 / 60);
  EXPECT_FLOAT_EQ(prefFloat("Music"), 0.4f);
  EXPECT_FLOAT_EQ(musicSrc->volume, 0.4f);
  EXPECT_FLOAT_EQ(clickSrc->volume, 0.25f);
  (void)click0;
  // Back in the menu later: the sliders show the saved values, other screens' clicks get the effects volume.
  load("LevelPlay");
  EXPECT_FLOAT_EQ(eng::World::find("Canvas/Click")->getComponent<eng::AudioSource>()->volume, 0.25f);
  load("mainMenu");
  EXPECT_FLOAT_EQ(cmd({{"op", "get"},
                       {"path", "Canvas/Settings/Panel/MusicSlider"},
                       {"component", "Slider"},
                       {"field", "value"}})["value"]
                      .get<float>(),
                  0.4f);
}

TEST_F(FrontendTest, FocusAndPauseStopTimeAndGiveBackWhatWasThere) {
  // Events in order -> time scale after each; the scale before the first is given.
  struct Case {
    float before;
    std::vector<std::pair<char, bool>> events;  // 'f' focus, 'p' pause
    std::vector<float> after;
  };
  const Case cases[] = {
      {1, {{'f', false}, {'f', true}}, {0, 1}},
      {1, {{'p', true}, {'p', false}}, {0, 1}},
      {1, {{'f', false}, {'p', true}, {'p', false}, {'f', true}}, {0, 0, 0, 1}},
      {1, {{'p', true}, {'f', false}, {'f', true}, {'p', false}}, {0, 0, 0, 1}},
      {0, {{'f', false}, {'f', true}}, {0, 0}},  // a pause panel stays stopped
      {1, {{'f', true}}, {1}},                   // gaining focus in play changes nothing
  };
  for (const Case& c : cases) {
    load("mainMenu");
    eng::Time::setTimeScale(c.before);
    for (size_t k = 0; k < c.events.size(); ++k) {
      if (c.events[k].first == 'f') eng::Application::setFocus(c.events[k].second);
      else eng::Application::setPaused(c.events[k].second);
      EXPECT_EQ(eng::Time::timeScale(), c.after[k]) << "case from " << c.before << ", event " << k;
    }
    auto* ap = eng::World::findWithTag("bgmusic")->getComponent<frontend::AppPaused>();
    const auto& last = c.events.back();
    EXPECT_EQ(ap->isPaused, last.first == 'f' ? !last.second : last.second);
    eng::Application::setFocus(true);
    eng::Application::setPaused(false);
  }
}

}  // namespace

namespace {

// What the player hears: the mixer's output over `seconds`, as root mean square.
float heard(eng::AudioMixer& mixer, double seconds) {
  // Two floats for each sample frame, left and right. At a rate of 48000, half a second would be
  // 24000 frames and 48000 floats, and the mixer is given the frame count. The length must give at
  // least one frame, because the mean divides by the vector's size.
  std::vector<float> out(static_cast<size_t>(seconds * mixer.sampleRate()) * 2);
  mixer.mix(out.data(), static_cast<int>(out.size() / 2));
  double sum = 0;
  for (float s : out) sum += double(s) * s;
  return static_cast<float>(std::sqrt(sum / double(out.size())));
}

TEST_F(FrontendTest, VolumeSlidersAreHeardInTheMusicAndTheClicks) {
  eng::AudioMixer mixer;
  game->runtime().addSubsystem(&mixer);
  load("Boot");
  run(4.1);
  ASSERT_EQ(eng::World::sceneName(), "mainMenu");
  auto* music = eng::World::findWithTag("bgmusic")->getComponent<eng::AudioSource>();
  click("maincontroller.settings");
  auto slide = [&](const char* slider, float v) {
    ok({{"op", "set"},
        {"path", std::string("Canvas/Settings/Panel/") + slider},
        {"component", "Slider"},
        {"field", "value"},
        {"value", v}});
    game->frame(1.0 / 60);
  };
  // The music from its start, one second, at two slider values (each a move of
  // the slider: an untouched slider leaves the scene's volume).
  auto musicAt = [&](float v) {
    slide("MusicSlider", v);
    heard(mixer, 0.5);  // the button's click
    music->play();
    game->frame(1.0 / 60);
    return heard(mixer, 1.0);
  };
  const float loudMusic = musicAt(0.8f), softMusic = musicAt(0.2f);
  EXPECT_GT(loudMusic, 0.01f) << "the music is heard";
  EXPECT_NEAR(softMusic / loudMusic, 0.25f, 0.01f);
  EXPECT_LT(musicAt(0.f), 1e-6f);
  // A click with the music silent, at two effects slider values.
  auto clickAt = [&](float v) {
    slide("SoundSlider", v);
    heard(mixer, 0.5);  // what was still sounding
    click("maincontroller.settingclose");
    const float h = heard(mixer, 0.2);
    click("maincontroller.settings");
    return h;
  };
  const float loud = clickAt(0.9f), soft = clickAt(0.3f);
  EXPECT_GT(loud, 0.005f) << "the click is heard";
  EXPECT_NEAR(soft / loud, 1.f / 3, 0.01f);
  game->runtime().removeSubsystem(&mixer);
}

}  // namespace

namespace {

TEST_F(FrontendTest, SettingsDialogQualityRowSavesAndShowsTheChoice) {
  load("mainMenu");
  click("maincontroller.settings");
  auto* qs = eng::World::find("Canvas/Settings/Panel/Quality")->getComponent<state::QualitySetting>();
  ASSERT_NE(qs, nullptr);
  const char* names[] = {"Auto", "Q0", "Q1", "Q2", "Q3", "Q4", "Q5"};
  for (int q : {3, 0, 5, -1, 2}) {
    click("QualitySetting.SetQuality", q);
    EXPECT_EQ(prefInt("GraphicsQuality"), q);
    EXPECT_EQ(eng::QualitySettings::automatic, q == -1) << q;
    if (q >= 0) {
      EXPECT_EQ(eng::QualitySettings::level, q);
    }
    for (int k = 0; k < 7; ++k) {
      auto* img =
          eng::World::find(std::string("Canvas/Settings/Panel/Quality/") + names[k])->getComponent<eng::Image>();
      EXPECT_EQ(img->color.r == qs->chosenColor.r && img->color.g == qs->chosenColor.g, k - 1 == q)
          << q << " " << names[k];
    }
  }
  // The dialog opened again in a later visit shows the saved choice.
  load("mainMenu");
  click("maincontroller.settings");
  qs = eng::World::find("Canvas/Settings/Panel/Quality")->getComponent<state::QualitySetting>();
  EXPECT_EQ(eng::World::find("Canvas/Settings/Panel/Quality/Q2")->getComponent<eng::Image>()->color.b,
            qs->chosenColor.b);
  EXPECT_EQ(eng::World::find("Canvas/Settings/Panel/Quality/Q3")->getComponent<eng::Image>()->color.b,
            qs->otherColor.b);
}

}  // namespace
