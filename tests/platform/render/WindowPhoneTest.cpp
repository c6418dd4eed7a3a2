// The phone's application events in a real window: the trip to the
// background and back (the store written on the way out, the scripts told,
// nothing drawn meanwhile, no jump of game time on return), low memory, the
// back key on each channel and a GL context lost in the background and made
// again, all pushed into SDL's queue as the system would.
#include <chrono>
#include <iostream>
#include <thread>

#include "PhoneFixture.h"
#include "frontend/AppPaused.h"
#include "platform/core/Input.h"
#include "platform/host/Host.h"
#include "platform/store/PrefStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "sdk/SendAndroid.h"

using namespace phonetest;

namespace {

frontend::AppPaused* appPaused() {
  eng::GameObject* music = eng::World::find("BgMusic");
  return music ? music->getComponent<frontend::AppPaused>() : nullptr;
}

// What another program reading the saved file would find.
int savedInt(const std::filesystem::path& dataDir, const std::string& key) {
  eng::PrefStore reader;
  reader.open(dataDir / "prefs.sqlite");
  return reader.getInt(key, -1);
}

class WindowPhone : public PhoneTest {};

}  // namespace

// SDL sends the two background events one after the other; a system may also
// send only the second. Either way the store is on disk before the game stops.
TEST_F(WindowPhone, BackgroundWritesTheStorePausesAndDrawsNothingAndTheReturnHasNoTimeJump) {
  struct Case {
    const char* name;
    std::vector<Uint32> out, back;
  } cases[] = {
      {"will and did",
       {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND},
       {SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND}},
      {"did only", {SDL_APP_DIDENTERBACKGROUND}, {SDL_APP_DIDENTERFOREGROUND}},
  };
  startGame();
  ASSERT_TRUE(run({{"op", "load"}, {"scene", "mainMenu"}})["ok"]);
  frames(3);
  ASSERT_NE(appPaused(), nullptr);
  int value = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++value;
    eng::Prefs::setInt("PhoneCheck", value);  // changed this frame, not yet written
    ASSERT_TRUE(game->store().dirty());
    for (Uint32 t : c.out) push(t);
    pump();
    EXPECT_TRUE(eng::Application::inBackground());
    EXPECT_FALSE(game->store().dirty());
    EXPECT_EQ(savedInt(game->dataDir(), "PhoneCheck"), value) << "the store was not written on the way out";
    EXPECT_FALSE(eng::Application::hasFocus());
    EXPECT_TRUE(eng::Application::isPaused());
    EXPECT_TRUE(appPaused()->isPaused);
    EXPECT_EQ(eng::Time::timeScale(), 0.f);

    // The loop keeps being called (automation, a slow system): nothing is drawn.
    const long shown = fe->framesShown();
    frames(3);
    EXPECT_EQ(fe->framesShown(), shown);
    EXPECT_FALSE(run({{"op", "screenshot"}, {"file", (dir / "away.png").string()}})["ok"]);

    fe->pace(0);  // the frame before the trip
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    for (Uint32 t : c.back) push(t);
    pump();
    EXPECT_FALSE(eng::Application::inBackground());
    EXPECT_TRUE(eng::Application::hasFocus());
    EXPECT_FALSE(appPaused()->isPaused);
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    const double before = eng::Time::time();
    const double dt = fe->pace(0);
    game->frame(dt);
    EXPECT_LE(dt, 1.0 / 60 + 1e-9) << "the time away became game time";
    EXPECT_LE(eng::Time::time() - before, 1.0 / 60 + 1e-6);
    EXPECT_EQ(fe->framesShown(), shown + 1) << "drawing did not start again";
  }
}

// On Android the back key makes the SDK layer ask the native side to exit;
// elsewhere it asks nothing of it.
TEST_F(WindowPhone, BackKeyAsksTheSdkToExitOnlyOnAndroid) {
  struct Case {
    const char* channel;
    SDL_Keycode sym;
    SDL_Scancode code;
    int exits;
  } cases[] = {
      {"android", SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, 1},
      {"android", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 1},
      {"noad", SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, 0},
      {"ios", SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.channel) + " key " + SDL_GetKeyName(c.sym));
    startGame(c.channel);
    ASSERT_TRUE(run({{"op", "load"}, {"scene", "mainMenu"}})["ok"]);
    frames(2);
    size_t since = 0;
    eng::Host::sent(0, &since);
    key(c.sym, c.code);
    pump();
    frames(1);
    int exits = 0;
    for (const auto& s : eng::Host::sent(since))
      if (!s.query && s.type == KesSDK::SendAndroid::Exit) ++exits;
    EXPECT_EQ(exits, c.exits);
    EXPECT_FALSE(eng::Input::getKeyDown("Escape")) << "the press lasts one frame";
    game->runtime().removeSubsystem(fe);
    game.reset();
  }
}

TEST_F(WindowPhone, LowMemoryDropsTheTexturesNotOnScreenAndThePictureStays) {
  startGame("android", true);
  loadRouteLevel(3);
  ASSERT_TRUE(run({{"op", "load"}, {"scene", "mainMenu"}})["ok"]);
  eng::Time::setTimeScale(0.f);  // the menu's bus stands still: the same picture before and after
  frames(3);
  const long long held = run({{"op", "stats"}})["textureBytes"];
  // The shared display's pointer may cross the window while other tests run:
  // both pictures are taken with no button under the mouse.
  noHover();
  const rendertest::Picture before = shoot("before.png");
  push(SDL_APP_LOWMEMORY);
  pump();
  EXPECT_TRUE(logHas("low memory: dropped")) << "the log does not say what was dropped";
  const long long after = run({{"op", "stats"}})["textureBytes"];
  EXPECT_LT(after, held) << "the level's textures were kept";
  frames(1);
  noHover();
  const PictureDiff d = compare(before, shoot("after.png"));
  EXPECT_EQ(d.largest, 0) << "at " << d.x << "," << d.y;
  eng::Time::setTimeScale(1.f);
}

// A phone throws the context of an application in the background away; on
// return every GPU object is made again from its source and the picture is
// the one from before, not black.
TEST_F(WindowPhone, ALostContextIsMadeAgainAndDrawsTheSamePicture) {
  struct Case {
    const char* name;
    int level;  // 0: the main menu
  } cases[] = {{"main menu", 0}, {"route level 3", 3}};
  startGame("android", true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.level) loadRouteLevel(c.level);
    else ASSERT_TRUE(run({{"op", "load"}, {"scene", "mainMenu"}})["ok"]);
    eng::Time::setTimeScale(0.f);  // the same moment before and after
    frames(3);
    noHover();
    const rendertest::Picture before = shoot(std::string(c.name) + "-before.png");
    const json statsBefore = run({{"op", "stats"}});
    const int rebuilds = fe->rebuilds();

    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
    pump();
    fe->loseContext();
    EXPECT_TRUE(fe->contextLost());
    frames(2);  // nothing is drawn, nothing breaks
    push(SDL_APP_WILLENTERFOREGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    pump();
    EXPECT_FALSE(fe->contextLost());
    EXPECT_EQ(fe->rebuilds(), rebuilds + 1);
    frames(2);
    noHover();
    const rendertest::Picture after = shoot(std::string(c.name) + "-after.png");
    ASSERT_EQ(after.w, before.w);
    // The HUD's gauges ease towards their values in real time: a few pixels
    // of them may move between the two pictures; a black or missing object
    // would differ over a large part of the screen.
    const PictureDiff d = compare(before, after, 2);
    std::cout << c.name << ": largest difference " << d.largest << " at " << d.x << "," << d.y << ", " << d.over
              << " pixels over 2\n";
    EXPECT_LT(d.over, long(before.w) * before.h / 1000) << "largest difference at " << d.x << "," << d.y;
    const json statsAfter = run({{"op", "stats"}});
    EXPECT_EQ(statsAfter["gl"], statsBefore["gl"]);
    EXPECT_GT(statsAfter["draws3d"].get<int>(), c.level ? 10 : -1);
    EXPECT_GE(statsAfter["drawsUi"].get<int>(), statsBefore["drawsUi"].get<int>() - 2);
    // The font atlas is made again for the texts shown, so it may be smaller.
    EXPECT_GT(statsAfter["textureBytes"].get<long long>(), statsBefore["textureBytes"].get<long long>() / 2);
    eng::Time::setTimeScale(1.f);
  }
}
