// The automation `find` by button binding and by shown text, over a screen of
// its own built from a template: twenty level buttons, each showing its number
// through a child label, and a few other texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/GameApp.h"
#include "platform/core/Commands.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

using nlohmann::json;

// Runs a headless game inside the test process on a small asset folder written anew for each test,
// sends it requests through eng::Commands::run and compares the JSON answers. SetUp has to write
// the scene files before start(), which brings up the scene they describe. Requests that should
// succeed go through find(), while those that should be refused call run directly, because find()
// expects an ok answer.
class FindCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::setEcho(false);
    // The process id keeps test processes running side by side apart. Tests within one process
    // reuse the path, which TearDown has emptied by then.
    dir = std::filesystem::temp_directory_path() / ("bus-find-" + std::to_string(::getpid()));
    // The folders must exist first: write() opens its files with ofstream, which creates no
    // directories, and it reports no failure.
    std::filesystem::create_directories(dir / "assets/scenes/parts");
    write("scenes/build.json", R"({"scenes": ["Finds"]})");
    write("scenes/parts/level.json", R"({"name": "Level", "components": [{"type": "RectTransform"},
        {"type": "Image"}, {"type": "Button", "onClick": [{"path": "Canvas/Picked", "component": "Slider",
        "method": "setValue", "arg": 0}]}],
      "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "?"}]}]})");
    // In the repeated template i runs from 0 to 19, so i = 6 gives Level7 with the argument 7 and
    // the label "7", replacing the template's own 0 and "?". Back binds the same method without an
    // argument and stands after the levels, which fixes its place in the results.
    write("scenes/Finds.json",
          R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
      "children": [
        {"name": "Picked", "components": [{"type": "RectTransform"}, {"type": "Slider", "maxValue": 100}]},
        {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "  Choose A Level "}]},
        {"name": "Levels", "components": [{"type": "RectTransform"}], "children": [
          {"template": "scenes/parts/level.json", "repeat": 20, "name": "Level{i+1}",
           "overrides": {":Button.onClick[0].arg": "{i+1}", "Label:Text.text": "{i+1}"}}]},
        {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Button", "onClick": [
          {"path": "Canvas/Picked", "component": "Slider", "method": "setValue"}]}],
         "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Back"}]},
                      {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"},
                        {"type": "Text", "text": "secret"}]}]},
        {"name": "Plain", "children": [{"name": "Note", "components": [{"type": "RectTransform"},
          {"type": "Text", "text": "back"}]}]}
      ]}]})");
    app::Options o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    o.host = "none";
    o.assetDir = (dir / "assets").string();
    game = std::make_unique<app::GameApp>(o);
    ASSERT_TRUE(game->start());
    // A wrong scene prints the last log line as a hint; the size check keeps back() off an empty
    // list.
    ASSERT_EQ(eng::World::sceneName(), "Finds") << (eng::Log::size() ? eng::Log::lines(0).back().text : "");
  }
  void TearDown() override {
    // The game goes first, as its data and asset folders lie inside the directory removed next.
    game.reset();
    std::filesystem::remove_all(dir);
  }
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / "assets" / name) << text; }
  // Takes the request by value to add the op. An answer without "paths" counts as an empty list,
  // so it compares equal to the cases that expect no match.
  json find(json req) {
    req["op"] = "find";
    json a = eng::Commands::run(req);
    EXPECT_TRUE(a["ok"]) << req.dump() << " -> " << a.dump();
    return a.value("paths", json::array());
  }
  std::filesystem::path dir;
  std::unique_ptr<app::GameApp> game;
};

}  // namespace

TEST_F(FindCommandTest, ByClickBindingWithAndWithoutArgument) {
  struct Case {
    json req;
    json paths;
  };
  // Without "all" only the first match comes back, hence Level1 for the bare binding. An argument
  // must match in type as well as value: 7 and 7.0 find Level7, the string "7" nothing, and 21
  // lies past the last level. A null argument differs from a left out one: it picks only the
  // button bound without any.
  const std::vector<Case> cases = {
      {{{"onClick", "Slider.setValue"}, {"arg", 7}}, {"Canvas/Levels/Level7"}},
      {{{"onClick", "Slider.setValue"}, {"arg", 7.0}, {"all", true}}, {"Canvas/Levels/Level7"}},  // one number
      {{{"onClick", "Slider.setValue"}, {"arg", "7"}}, json::array()},
      {{{"onClick", "Slider.setValue"}, {"arg", 21}}, json::array()},
      {{{"onClick", "Slider.setValue"}, {"arg", nullptr}}, {"Canvas/Back"}},  // bound without an argument
      {{{"onClick", "Slider.setValue"}}, {"Canvas/Levels/Level1"}},
      {{{"onClick", "Slider.getValue"}, {"all", true}}, json::array()},
      {{{"onClick", "Button.setValue"}, {"all", true}}, json::array()},
  };
  for (const auto& c : cases) EXPECT_EQ(find(c.req), c.paths) << c.req.dump();
  const json every = find({{"onClick", "Slider.setValue"}, {"all", true}});
  // Twenty levels plus Back. This is an ASSERT because the next two lines index up to 20; they pin
  // scene order, with Level20 at index 19 and Back last.
  ASSERT_EQ(every.size(), 21u);
  EXPECT_EQ(every[19], "Canvas/Levels/Level20");
  EXPECT_EQ(every[20], "Canvas/Back");
  // What was found is the button bound to that level.
  ASSERT_TRUE(eng::Commands::run(
      {{"op", "call"}, {"path", "Canvas/Levels/Level7"}, {"component", "Button"}, {"method", "click"}})["ok"]);
  // The click passed its bound argument to the slider, whose maximum of 100 leaves room for all
  // twenty level numbers.
  EXPECT_EQ(eng::Commands::run(
                {{"op", "get"}, {"path", "Canvas/Picked"}, {"component", "Slider"}, {"field", "value"}})["value"],
            7);
}

TEST_F(FindCommandTest, ByShownTextOrAChildsIgnoringCaseAndSurroundingSpaces) {
  struct Case {
    json req;
    json paths;
  };
  // The whole text has to match, not a part: "7" does not find Level17, nor "choose a" the title.
  // Back matches through any of its direct children, so "secret" finds it by way of Hidden, but
  // only once inactive objects are asked for.
  const std::vector<Case> cases = {
      // A button and its label both show the text; the button comes first.
      {{{"text", "7"}, {"all", true}}, {"Canvas/Levels/Level7", "Canvas/Levels/Level7/Label"}},
      {{{"text", " 7\t"}}, {"Canvas/Levels/Level7"}},
      {{{"text", "choose a level"}}, {"Canvas/Title"}},
      {{{"text", "CHOOSE A LEVEL   "}}, {"Canvas/Title"}},
      {{{"text", "choose a"}}, json::array()},
      {{{"text", "Choose  A Level"}}, json::array()},  // inner spaces count
      // "Plain" is no UI object: only its label matches; grandparents never do.
      {{{"text", "BACK"}, {"all", true}}, {"Canvas/Back", "Canvas/Back/Label", "Canvas/Plain/Note"}},
      {{{"text", "secret"}, {"all", true}}, json::array()},
      {{{"text", "secret"}, {"all", true}, {"inactive", true}}, {"Canvas/Back", "Canvas/Back/Hidden"}},
  };
  for (const auto& c : cases) EXPECT_EQ(find(c.req), c.paths) << c.req.dump();
}

// A binding needs exactly one dot with a name on both sides, and both keys take strings only. The
// text form is refused together with "arg" or "name". Each refusal must carry the kind
// badArgument, not just a false ok.
TEST_F(FindCommandTest, BadRequestsAreRefused) {
  for (const json& bad : {json{{"onClick", "setValue"}}, json{{"onClick", "Slider."}}, json{{"onClick", ".setValue"}},
                          json{{"onClick", "a.b.c"}}, json{{"text", 7}}, json{{"text", "7"}, {"arg", 7}},
                          json{{"text", "7"}, {"name", "Level7"}}, json{{"onClick", 3}}}) {
    json req = bad;
    req["op"] = "find";
    json a = eng::Commands::run(req);
    EXPECT_FALSE(a["ok"]) << bad.dump();
    EXPECT_EQ(a["kind"], "badArgument") << bad.dump();
  }
}
