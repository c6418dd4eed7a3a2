#include <filesystem>
#include <fstream>

#include "CoreFixture.h"
#include "platform/core/Binding.h"
#include "platform/core/SceneLoader.h"

using namespace coretest;
using eng::World;
namespace fs = std::filesystem;

namespace {

struct Holder : eng::Behaviour {
  int n = 0;
  float speed = 0;
  std::string label;
  eng::Vec3 where{0};
  eng::Handle<eng::GameObject> target;
  std::vector<eng::Handle<eng::GameObject>> points;
  eng::Handle<Recorder> rec;
  std::vector<eng::Binding> onClick;
  int hits = 0;
  void Hit(int k) { hits += k; }
  void LoadAndContinue() {
    World::loadScene("Second");
    label = "still ran";
  }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::setEcho(false);
    trace().clear();
    dir = fs::temp_directory_path() / ("bus-scenes-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "parts");
    auto& reg = eng::Registry::get();
    reg.type<Recorder>("Recorder").field("id", &Recorder::id);
    reg.type<Holder>("Holder")
        .field("n", &Holder::n)
        .field("speed", &Holder::speed)
        .field("label", &Holder::label)
        .field("where", &Holder::where)
        .field("target", &Holder::target)
        .field("points", &Holder::points)
        .field("rec", &Holder::rec)
        .field("onClick", &Holder::onClick)
        .method("Hit", &Holder::Hit)
        .method("LoadAndContinue", &Holder::LoadAndContinue);
    reg.builder("row", [](const eng::Json& p) {
      eng::Json out = eng::Json::array();
      for (int i = 0; i < p.at("count").get<int>(); ++i)
        out.push_back({{"name", "cell"}, {"position", {i * 2.0, 0, 0}}});
      return out;
    });
    write("build.json", R"({"scenes": ["First", "Second"]})");
    write("First.json", R"({"objects": [
      {"name": "keeper", "components": [{"type": "Recorder", "id": "keeper"}]},
      {"name": "gone", "components": [{"type": "Recorder", "id": "gone"}]}
    ]})");
    write("Second.json", R"({"objects": [{"name": "second", "components": [{"type": "Recorder", "id": "second"}]}]})");
    eng::RuntimeOptions o;
    o.assetDir = dir;
    rt = std::make_unique<eng::Runtime>(o);
  }
  void TearDown() override {
    rt.reset();
    fs::remove_all(dir);
  }
  void write(const std::string& name, const std::string& text, const std::string& sub = "scenes") {
    std::ofstream(dir / sub / name) << text;
  }
  fs::path dir;
  std::unique_ptr<eng::Runtime> rt;
};

}  // namespace

TEST_F(SceneTest, LoadsAtEndOfFrameAndLastRequestWins) {
  ASSERT_TRUE(rt->loadSceneNow("First"));
  World::loadScene("Second");
  World::loadScene("First");
  EXPECT_EQ(World::sceneName(), "First");
  trace().clear();
  rt->frame(0.02);
  EXPECT_EQ(World::sceneName(), "First");
  // The old scene was destroyed and the same scene built afresh.
  EXPECT_EQ(only("keeper.destroy").size(), 1u);
  EXPECT_EQ(only("keeper.create").size(), 1u);
  World::loadScene(1);
  rt->frame(0.02);
  EXPECT_EQ(World::sceneName(), "Second");
  EXPECT_EQ(World::sceneIndex(), 1);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndNothingChanges) {
  ASSERT_TRUE(rt->loadSceneNow("First"));
  const size_t mark = eng::Log::size();
  World::loadScene("Nowhere");
  World::loadScene(7);
  World::loadScene("../etc/passwd");
  rt->frame(0.02);
  EXPECT_EQ(World::sceneName(), "First");
  EXPECT_EQ(eng::Log::lines(mark).size(), 3u);
}

TEST_F(SceneTest, KeptObjectsSurviveLoads) {
  ASSERT_TRUE(rt->loadSceneNow("First"));
  eng::GameObject* keeper = World::find("keeper");
  World::keepAcrossLoads(keeper);
  eng::Handle<eng::GameObject> gone(World::find("gone"));
  rt->frame(0.02);
  trace().clear();
  World::loadScene("Second");
  rt->frame(0.02);
  EXPECT_FALSE(gone);
  EXPECT_EQ(World::find("keeper"), keeper);
  EXPECT_TRUE(World::isPersistent(keeper));
  EXPECT_TRUE(only("keeper.create").empty());
  EXPECT_TRUE(only("keeper.destroy").empty());
  EXPECT_EQ(only("gone.destroy").size(), 1u);
  EXPECT_NE(World::find("second"), nullptr);
}

TEST_F(SceneTest, RestOfTheOperationRunsAfterALoadRequest) {
  write("Ops.json", R"({"objects": [{"name": "h", "components": [{"type": "Holder"}]}]})");
  ASSERT_TRUE(rt->loadSceneNow("Ops"));
  auto* h = World::find("h")->getComponent<Holder>();
  h->LoadAndContinue();
  EXPECT_EQ(h->label, "still ran");
  EXPECT_EQ(World::sceneName(), "Ops");
  rt->frame(0.02);
  EXPECT_EQ(World::sceneName(), "Second");
}

TEST_F(SceneTest, FieldsReferencesIncludesAndBuilders) {
  write("panel.json", R"({"name": "panel", "tag": "ui", "active": false, "children": [{"name": "ok"}]})", "parts");
  write("Full.json", R"({"objects": [
    {"name": "h", "position": [1, 2, 3], "components": [{"type": "Holder",
        "n": 4, "speed": 2.5, "label": "bus", "where": [1, 0, -1],
        "target": {"path": "panel/ok"}, "points": ["road/cell", "road/cell[2]"],
        "rec": {"path": "./r", "component": "Recorder"},
        "onClick": [{"path": ".", "component": "Holder", "method": "Hit", "arg": 3}]}],
      "children": [{"name": "r", "components": [{"type": "Recorder", "id": "inner"}]}]},
    {"include": "parts/panel.json", "position": [0, 5, 0]},
    {"name": "road", "children": [{"builder": "row", "params": {"count": 3}}]}
  ]})");
  ASSERT_TRUE(rt->loadSceneNow("Full"));
  auto* h = World::find("h")->getComponent<Holder>();
  EXPECT_EQ(h->n, 4);
  EXPECT_FLOAT_EQ(h->speed, 2.5f);
  EXPECT_EQ(h->label, "bus");
  EXPECT_EQ(h->where, eng::Vec3(1, 0, -1));
  EXPECT_EQ(h->target.get(), World::find("panel/ok"));
  ASSERT_EQ(h->points.size(), 2u);
  EXPECT_FLOAT_EQ(h->points[1]->transform().position().x, 4.f);
  EXPECT_EQ(h->rec->id, "inner");
  eng::GameObject* panel = World::find("panel");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(panel->tag(), "ui");
  EXPECT_FLOAT_EQ(panel->transform().position().y, 5.f);
  h->onClick[0].invoke();
  EXPECT_EQ(h->hits, 3);
}

struct BadCase {
  const char* text;
  const char* mustMention;
};
class SceneErrorTest : public SceneTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SceneErrorTest, FailsWholeLoadWithOneClearLine) {
  ASSERT_TRUE(rt->loadSceneNow("First"));
  write("Bad.json", GetParam().text);
  const size_t mark = eng::Log::size();
  World::loadScene("Bad");
  rt->frame(0.02);
  EXPECT_EQ(World::sceneName(), "First");
  EXPECT_NE(World::find("keeper"), nullptr);
  auto lines = eng::Log::lines(mark);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].error);
  EXPECT_NE(lines[0].text.find("Bad.json"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find(GetParam().mustMention), std::string::npos) << lines[0].text;
}
INSTANTIATE_TEST_SUITE_P(
    Files, SceneErrorTest,
    ::testing::Values(
        BadCase{R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})", "unknown component Nope"},
        BadCase{R"({"objects": [{"name": "a", "children": [{"name": "b", "components": [{"type": "Holder", "bogus": 1}]}]}]})",
                "a/b"},
        BadCase{R"({"objects": [{"name": "a", "components": [{"type": "Holder", "n": "four"}]}]})", "Holder.n"},
        BadCase{R"({"objects": [{"name": "a", "components": [{"type": "Holder", "target": {"path": "missing"}}]}]})",
                "missing"},
        BadCase{R"({"objects": [{"include": "parts/none.json"}]})", "none.json"},
        BadCase{R"({"objects": [{"include": "../../etc/passwd"}]})", "inside the assets folder"},
        BadCase{R"({"objects": [{"name": "a"}, )", "not valid JSON"}));
