// A headless game with a fresh store and the simulated SDK, driven through the
// automation commands the way a test tool drives it.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "platform/core/Application.h"
#include "platform/core/Commands.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace fetest {

using Json = nlohmann::json;

class FrontendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::setEcho(std::getenv("BUS_TEST_ECHO") != nullptr);  // set it to see the game's log
    dir = std::filesystem::temp_directory_path() / ("bus-front-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    app::Options o;
    o.headless = true;
    o.dataDir = dir.string();
    o.host = "sim";
    o.hostConfig = "splash=false,intersInterval=0,intersSeconds=0.05";
    game = std::make_unique<app::GameApp>(o);
    ASSERT_TRUE(game->start());
    resetFrontStatics();
    game->frame(1.0 / 60);  // the boot scene starts the SDK and its login
  }
  // The front end's statics back to a program start (the SDK's own are left alone: the boot scene has started it).
  void resetFrontStatics() {
    for (const char* n : {"levelPlay.LevelNo1", "LevelSelection.LevelNo", "colorSelection1.selectedVehicleNo",
                          "maincontroller.dmusic", "garage.BusIndex"})
      eng::Registry::get().findStatic(n)->reset();
  }
  void TearDown() override {
    game.reset();
    std::filesystem::remove_all(dir);
  }
  Json cmd(const Json& req) { return eng::Commands::run(req); }
  Json ok(const Json& req) {
    Json a = cmd(req);
    EXPECT_TRUE(a["ok"].get<bool>()) << req.dump() << " -> " << a.dump();
    return a;
  }
  void run(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) game->frame(1.0 / 60);
  }
  void load(const std::string& scene) {
    eng::World::loadScene(scene);
    game->frame(1.0 / 60);  // the load, at the end of the frame
    game->frame(1.0 / 60);  // the new scene's start
    ASSERT_EQ(eng::World::sceneName(), scene);
  }
  // The one button bound to Component.method (with arg), found as a test tool finds it.
  std::string button(const std::string& onClick, Json arg = nullptr) {
    Json req = {{"op", "find"}, {"onClick", onClick}};
    if (!arg.is_null()) req["arg"] = arg;
    Json a = cmd(req);
    if (!a.value("ok", false)) a = findByBinding(onClick, arg);  // a build whose find has no onClick yet
    if (!a.contains("paths") || a["paths"].size() != 1) {
      ADD_FAILURE() << onClick << " " << arg.dump() << ": " << a.dump();
      return "";
    }
    return a["paths"][0].get<std::string>();
  }
  static std::vector<eng::Button*> buttonsIn(eng::GameObject* r) {
    std::vector<eng::Button*> out;
    r->getComponentsInChildren<eng::Button>(out, false);
    return out;
  }
  // The same search by hand: active buttons whose first binding after the click
  // sound calls Component.method (with arg).
  Json findByBinding(const std::string& onClick, const Json& arg) {
    const auto dot = onClick.find('.');
    const std::string comp = onClick.substr(0, dot), method = onClick.substr(dot + 1);
    Json paths = Json::array();
    for (eng::GameObject* r : eng::World::roots())
      for (eng::Button* b : buttonsIn(r))
        for (const eng::Binding& bd : b->onClick)
          if (bd.component == comp && bd.method == method && (arg.is_null() || bd.arg == arg)) {
            paths.push_back(b->gameObject()->path());
            break;
          }
    return {{"ok", true}, {"paths", paths}};
  }
  void click(const std::string& onClick, Json arg = nullptr) {
    ok({{"op", "click"}, {"path", button(onClick, arg)}});
    game->frame(1.0 / 60);
  }
  bool active(const std::string& path) {
    eng::GameObject* g = eng::World::find(path);
    EXPECT_NE(g, nullptr) << path;
    return g && g->activeInHierarchy();
  }
  int prefInt(const std::string& key) { return cmd({{"op", "prefs.get"}, {"key", key}, {"type", "int"}})["value"]; }
  float prefFloat(const std::string& key) {
    return cmd({{"op", "prefs.get"}, {"key", key}, {"type", "float"}})["value"];
  }
  void setInt(const std::string& key, int v) { ok({{"op", "prefs.set"}, {"key", key}, {"type", "int"}, {"value", v}}); }
  void setString(const std::string& key, const std::string& v) {
    ok({{"op", "prefs.set"}, {"key", key}, {"type", "string"}, {"value", v}});
  }
  Json stat(const std::string& name) { return cmd({{"op", "static"}, {"name", name}})["value"]; }
  // Messages of one type the game sent to the native SDK since `since`.
  int sent(int type, size_t since) {
    int n = 0;
    const Json all =
        cmd({{"op", "host.sent"}, {"since", since}});  // held: a range-for over a temporary's member dangles
    for (auto& m : all["messages"])
      if (m["type"] == type) ++n;
    return n;
  }
  size_t sentMark() { return cmd({{"op", "host.sent"}})["next"].get<size_t>(); }

  std::filesystem::path dir;
  std::unique_ptr<app::GameApp> game;
};

}  // namespace fetest
