// From the boot scene to a level by clicks only, and the screens' ways back.
#include "FrontendFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

using namespace fetest;

namespace {

// Each click() finds exactly one matching button, presses it and runs one frame. A scene change is
// carried out at the end of that frame, so the new scene's name can be checked straight after the
// click. Only the boot scene and the level loading screen need extra time to pass.
TEST_F(FrontendTest, BootToRouteLevelOneByClicksOnly) {
  ASSERT_EQ(eng::World::sceneName(), "Boot");
  // SetUp has already run one frame and 3.9 s adds 234, so Boot is checked after 235 frames, about
  // 3.92 s. The 12 frames of the next run bring it to 247, about 4.12 s, which brackets a switch
  // at around four seconds.
  run(3.9);
  EXPECT_EQ(eng::World::sceneName(), "Boot");
  run(0.2);
  ASSERT_EQ(eng::World::sceneName(), "mainMenu");
  EXPECT_EQ(prefInt("Sound"), 1);
  click("maincontroller.play");
  ASSERT_EQ(eng::World::sceneName(), "selection");
  click("vehicleSelection.Select");
  ASSERT_EQ(eng::World::sceneName(), "ModeSelection");
  click("modeSelection.gamePlay");
  ASSERT_EQ(eng::World::sceneName(), "LevelPlay");
  click("levelPlay.Levels", 1);
  EXPECT_TRUE(active("Canvas/Loading"));
  // Counting the click's own frame, this is 55 frames, about 0.92 s, with the loading overlay
  // still up. Another 12 frames make 67, about 1.12 s, by which time the level must have replaced
  // the list.
  run(0.9);
  EXPECT_EQ(eng::World::sceneName(), "LevelPlay");
  run(0.2);
  EXPECT_EQ(eng::World::sceneName(), "GamePlayScene");
  EXPECT_EQ(stat("levelPlay.LevelNo1"), 1);
  EXPECT_EQ(prefInt("CurrentLevels"), 1);
}

TEST_F(FrontendTest, BootToParkingLevelOneThroughTheParkingList) {
  run(4.1);
  ASSERT_EQ(eng::World::sceneName(), "mainMenu");
  click("maincontroller.play");
  click("vehicleSelection.Select");
  click("modeSelection.gameParking");
  ASSERT_EQ(eng::World::sceneName(), "LevelSelection");
  click("LevelSelection.Levels", 1);
  run(1.1);
  EXPECT_EQ(eng::World::sceneName(), "GameParking");
  EXPECT_EQ(stat("LevelSelection.LevelNo"), 1);
  EXPECT_EQ(prefInt("CurrentLevels"), 0) << "the parking list leaves the route level alone";
}

TEST_F(FrontendTest, BackButtonsLeadWhereTheScreenSays) {
  struct Case {
    const char* from;
    const char* onClick;
    // Null leaves the argument out of the search, so the method alone must pick out one button.
    // garage.StoreFunction is bound to several buttons and needs "back" to single one out.
    Json arg;
    const char* to;
  };
  const Case cases[] = {
      {"selection", "vehicleSelection.Back", nullptr, "mainMenu"},
      {"ModeSelection", "modeSelection.back", nullptr, "selection"},
      {"LevelPlay", "levelPlay.Backbtn", nullptr, "selection"},
      {"LevelSelection", "LevelSelection.Backbtn", nullptr, "ModeSelection"},
      {"garage", "garage.StoreFunction", "back", "Boot"},
      {"paint", "colorSelection1.back", nullptr, "selection"},
      {"selection", "vehicleSelection.openPaint", nullptr, "paint"},
      {"mainMenu", "maincontroller.openGarage", nullptr, "garage"},
  };
  for (const Case& c : cases) {
    // Loading the starting screen directly keeps the cases independent: none relies on where the
    // one before it ended.
    load(c.from);
    click(c.onClick, c.arg);
    EXPECT_EQ(eng::World::sceneName(), c.to) << c.from << " " << c.onClick;
  }
  load("selection");
  // The key arrives as input, not through a button's binding, so click() cannot be used and the
  // test runs the frames itself.
  eng::Input::tapKey("Escape");
  game->frame(1.0 / 60);
  game->frame(1.0 / 60);
  EXPECT_EQ(eng::World::sceneName(), "mainMenu") << "the back key acts as Back";
}

TEST_F(FrontendTest, LoadingScreenReachesTheMenuInRealTimeEvenWhenStopped) {
  load("loading");
  // Set after load(), so the whole wait passes at scale 0. frame() still receives 1/60 s each
  // time: 348 frames leave the loading screen up, and 18 more, 6.1 s in all, must bring the menu.
  // A wait counted in scaled time would never end here.
  eng::Time::setTimeScale(0);  // left paused by the scene before
  run(5.8);
  EXPECT_EQ(eng::World::sceneName(), "loading");
  run(0.3);
  EXPECT_EQ(eng::World::sceneName(), "mainMenu");
}

TEST_F(FrontendTest, SoundSwitchAtFirstAndLaterLaunches) {
  // Saved "Sound" before the launch -> after the boot scene, and what the
  // first menu visit does to the listener.
  struct Case {
    Json saved;  // null: absent
    float menuVolume;
  };
  const Case cases[] = {{nullptr, 1.f}, {0, 1.f}, {1, 1.f}};
  for (const Case& c : cases) {
    ok({{"op", "prefs.clear"}});
    if (!c.saved.is_null()) setInt("Sound", c.saved);
    resetFrontStatics();
    load("Boot");
    EXPECT_EQ(prefInt("Sound"), 1) << "the boot scene turns the sound on; saved " << c.saved;
    run(4.1);
    ASSERT_EQ(eng::World::sceneName(), "mainMenu");
    EXPECT_EQ(stat("maincontroller.dmusic"), true);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(), c.menuVolume);
  }
  // Straight into the menu with sound saved off, first visit of a run: the
  // menu mutes from the saved 0, then saves 1 for the screens after it.
  resetFrontStatics();
  setInt("Sound", 0);
  load("mainMenu");
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.f);
  EXPECT_EQ(prefInt("Sound"), 1);
  // A later visit in the same run applies the key and does not change it.
  click("maincontroller.settings");
  click("maincontroller.musicOfff");
  EXPECT_EQ(prefInt("Sound"), 0);
  EXPECT_FALSE(active("Canvas/Settings/Panel/musicoff"));
  EXPECT_TRUE(active("Canvas/Settings/Panel/musicon"));
  load("selection");
  load("mainMenu");
  EXPECT_EQ(prefInt("Sound"), 0);
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.f);
  EXPECT_TRUE(eng::World::find("Canvas/Settings/Panel/musicon")->activeSelf())
      << "the button that turns sound on shows";
}

TEST_F(FrontendTest, OneMusicObjectPlaysOnAcrossScenes) {
  auto music = [] { return eng::World::findAllWithTag("bgmusic"); };
  ASSERT_EQ(music().size(), 1u);
  eng::GameObject* first = music()[0];
  auto* src = first->getComponent<eng::AudioSource>();
  ASSERT_NE(src, nullptr);
  game->frame(1.0 / 60);
  EXPECT_TRUE(src->isPlaying());
  const long plays = src->playCount();
  // mainMenu comes twice so that returning to a scene is covered too: a second music object would
  // raise the count, and a replacement would differ from the first pointer.
  for (const char* s : {"mainMenu", "selection", "mainMenu", "LevelPlay"}) {
    load(s);
    game->frame(1.0 / 60);
    ASSERT_EQ(music().size(), 1u) << s;
    EXPECT_EQ(music()[0], first) << s;
  }
  // The same object could still have been told to play again, which the pointer check cannot show;
  // the play count does.
  EXPECT_EQ(src->playCount(), plays) << "the music did not restart";
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(FrontendTest, WebButtonsOpenTheirAddressesThroughTheUrlOpener) {
  eng::Application::setIdentifier("com.citybus.game");
  struct Case {
    const char* scene;
    const char* onClick;
    const char* url;
  };
  const Case cases[] = {
      {"mainMenu", "maincontroller.rate", "https://play.google.com/store/apps/details?id=com.citybus.game"},
      {"mainMenu", "maincontroller.privacy", "https://citybus-games.example.com/privacy.html"},
      {"mainMenu", "maincontroller.moreApp", "https://play.google.com/store/apps/developer?id=City+Bus+Games"},
      {"mainMenu", "maincontroller.busAGame", "https://play.google.com/store/apps/details?id=com.citybus.busadventure"},
      {"mainMenu", "GameAdsLinks.CarStunt_GameLink",
       "https://play.google.com/store/apps/details?id=com.citybus.carstunt"},
      {"ModeSelection", "modeSelection.bikeGame",
       "https://play.google.com/store/apps/details?id=com.citybus.bikerider"},
      {"LevelPlay", "levelPlay.shotingGame", "https://play.google.com/store/apps/details?id=com.citybus.shooter"},
      {"LevelSelection", "LevelSelection.truckGame",
       "https://play.google.com/store/apps/details?id=com.citybus.truckdriver"},
  };
  for (const Case& c : cases) {
    load(c.scene);
    const size_t before = eng::Application::openedURLs().size();
    click(c.onClick);
    ASSERT_EQ(eng::Application::openedURLs().size(), before + 1) << c.onClick;
    EXPECT_EQ(eng::Application::openedURLs().back(), c.url) << c.onClick;
  }
}

}  // namespace

namespace {

// Escape on a desktop: each screen's back button; on the main menu the exit
// dialog, which a second press closes again; under a dialog only the
// dialog's own button; on Android the SDK layer's key, which the screens
// leave alone.
TEST_F(FrontendTest, EscapeActsAsTheScreensBackButton) {
  struct Case {
    const char* from;
    int presses;
    const char* to;        // the scene then
    const char* shownDia;  // an object that must be shown then (or null)
  } cases[] = {
      {"mainMenu", 1, "mainMenu", "Canvas/Exit"},
      {"mainMenu", 2, "mainMenu", nullptr},
      {"ModeSelection", 1, "selection", nullptr},
      {"LevelPlay", 1, "selection", nullptr},
      {"LevelSelection", 1, "ModeSelection", nullptr},
      {"garage", 1, "Boot", nullptr},
      {"paint", 1, "selection", nullptr},
      {"controlLayout", 1, "mainMenu", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " x" + std::to_string(c.presses));
    load(c.from);
    for (int i = 0; i < c.presses; ++i) {
      eng::Input::tapKey("Escape");
      game->frame(1.0 / 60);
      game->frame(1.0 / 60);
    }
    EXPECT_EQ(eng::World::sceneName(), c.to);
    if (c.shownDia) {
      EXPECT_TRUE(active(c.shownDia));
    }
  }
  load("mainMenu");
  EXPECT_FALSE(active("Canvas/Exit"));
  eng::Application::setPlatform(eng::Platform::Android);
  eng::Input::tapKey("Escape");
  game->frame(1.0 / 60);
  eng::Application::setPlatform(eng::Platform::Desktop);
  EXPECT_FALSE(active("Canvas/Exit")) << "on Android the key belongs to the SDK layer";
}

// The "Loading..." waits count real time: leaving the window's focus (which
// freezes the game's time) holds none of them.
TEST_F(FrontendTest, LoadingGoesOnWithoutTheFocus) {
  struct Case {
    const char* from;
    const char* onClick;  // what starts the loading, or null (the screen's own start)
    int arg;
    double seconds;
    const char* to;
  } cases[] = {
      {"LevelPlay", "levelPlay.Levels", 1, 1.1, "GamePlayScene"},
      {"LevelSelection", "LevelSelection.Levels", 1, 1.1, "GameParking"},
      {"loading", nullptr, 0, 6.1, "mainMenu"},
      {"Boot", nullptr, 0, 4.1, "mainMenu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    eng::Time::setTimeScale(1.f);
    load(c.from);
    if (c.onClick) click(c.onClick, c.arg);
    eng::Application::setFocus(false);
    EXPECT_EQ(eng::Time::timeScale(), 0.f) << "losing the focus freezes the game";
    run(c.seconds);
    EXPECT_EQ(eng::World::sceneName(), c.to);
    eng::Application::setFocus(true);
  }
}

}  // namespace
