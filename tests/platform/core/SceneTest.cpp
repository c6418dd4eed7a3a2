// Sections (the tests in the order they stand):
//   fixtures and helpers: Holder, SceneTest, BadCase, SceneErrorTest, TemplateTest, BadTemplate, TemplateErrorTest
//   SceneTest: LoadsAtEndOfFrameAndLastRequestWins, UnknownSceneIsAnErrorAndNothingChanges,
//     KeptObjectsSurviveLoads, RestOfTheOperationRunsAfterALoadRequest, FieldsReferencesIncludesAndBuilders,
//     AFileIsParsedOnceAndAgainWhenItChanges
//   SceneErrorTest: FailsWholeLoadWithOneClearLine
//   TemplateTest: RepeatMakesCopiesWithTheIndexInNameLabelAndBindingArgument,
//     OverridesReachNestedTemplatesAndOuterOnesWin, OverridesOfOneCopyLeakIntoNoOtherCopyNorTheKeptTree,
//     ANestedTemplateChangedOnDiskIsReadAgainAtTheNextLoad
//   TemplateErrorTest: NamesTheFileAndThePlace
#include <filesystem>
#include <fstream>

#include "CoreFixture.h"
#include "platform/core/Binding.h"
#include "platform/core/SceneLoader.h"

using namespace coretest;
using eng::World;
namespace fs = std::filesystem;

namespace {

// A component with one field for each kind of value the scene files below set: numbers, text, a
// vector, handles to objects and to a component, a list of handles and a list of bindings. The
// loader reaches them by the names registered in SceneTest::SetUp, so a new field needs a line
// there too.
struct Holder : eng::Behaviour {
  int n = 0;
  float speed = 0;
  std::string label;
  eng::Vec3 where{0};
  eng::Handle<eng::GameObject> target;
  std::vector<eng::Handle<eng::GameObject>> points;
  eng::Handle<Recorder> rec;
  std::vector<eng::Binding> onClick;
  // Not registered as a field, so a scene file cannot set it: a value other than 0 shows that Hit
  // ran on this very component.
  int hits = 0;
  void Hit(int k) { hits += k; }
  // Asks for a load from inside a component's own method. The assignment after the request writes
  // to this object, so it relies on the load waiting for the end of the frame.
  void LoadAndContinue() {
    World::loadScene("Second");
    label = "still ran";
  }
};

// Gives each test its own assets folder on disk, with the scenes First and Second, and a Runtime
// that reads from it. Tests add further files with write() and then load them by name, either at
// once with rt->loadSceneNow() or through World::loadScene() followed by rt->frame().
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::setEcho(false);
    trace().clear();
    // The process id and the test's name keep test processes that run side by side out of each
    // other's folders. A parameterised test's name holds a slash, as in
    // FailsWholeLoadWithOneClearLine/0, so dir is then one level deeper and create_directories
    // makes the level between.
    dir = fs::temp_directory_path() / ("bus-scenes-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "parts");
    // The registry is one shared object, not part of the fixture, so each test registers the same
    // types and the same builder again under the same names.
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
    // Turns its parameters into an array of object descriptions: a count of 3 gives three cells at
    // x = 0, 2 and 4. They share the name cell, so a path needs an index to reach a later one.
    reg.builder("row", [](const eng::Json& p) {
      eng::Json out = eng::Json::array();
      for (int i = 0; i < p.at("count").get<int>(); ++i)
        out.push_back({{"name", "cell"}, {"position", {i * 2.0, 0, 0}}});
      return out;
    });
    // The order here gives the scene indices: First is 0 and Second is 1. Scenes that tests write
    // later are not listed and are loaded by name.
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
  // The runtime goes first, so that it is gone before the folder it was started on is deleted.
  void TearDown() override {
    rt.reset();
    fs::remove_all(dir);
  }
  // Replaces a file that is already there. The stream is a temporary, so it is closed at the end
  // of the statement and the whole text is written out before the next line of a test loads it.
  void write(const std::string& name, const std::string& text, const std::string& sub = "scenes") {
    std::ofstream(dir / sub / name) << text;
  }
  fs::path dir;
  std::unique_ptr<eng::Runtime> rt;
};

}  // namespace

TEST_F(SceneTest, LoadsAtEndOfFrameAndLastRequestWins) {
  ASSERT_TRUE(rt->loadSceneNow("First"));
  // Two requests within one frame: the second replaces the first, and neither takes effect before
  // frame() runs.
  World::loadScene("Second");
  World::loadScene("First");
  EXPECT_EQ(World::sceneName(), "First");
  // Drops what the first load traced, so the counts below belong to the reload alone. The scene
  // name cannot show a reload, as it is First before and after.
  trace().clear();
  rt->frame(0.02);
  EXPECT_EQ(World::sceneName(), "First");
  // The old scene was destroyed and the same scene built afresh.
  EXPECT_EQ(only("keeper.destroy").size(), 1u);
  EXPECT_EQ(only("keeper.create").size(), 1u);
  // By index this time: 1 is the second entry of build.json.
  World::loadScene(1);
  rt->frame(0.02);
  EXPECT_EQ(World::sceneName(), "Second");
  EXPECT_EQ(World::sceneIndex(), 1);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndNothingChanges) {
  ASSERT_TRUE(rt->loadSceneNow("First"));
  // Remembers how long the log is, so that lines(mark) holds just what is logged from here on.
  const size_t mark = eng::Log::size();
  World::loadScene("Nowhere");
  // build.json lists two scenes, so 7 is past the end; the request after it is a name that climbs
  // out of the scenes folder.
  World::loadScene(7);
  World::loadScene("../etc/passwd");
  rt->frame(0.02);
  EXPECT_EQ(World::sceneName(), "First");
  // One line for each of the three refused requests, with no further line from the frame.
  EXPECT_EQ(eng::Log::lines(mark).size(), 3u);
}

TEST_F(SceneTest, KeptObjectsSurviveLoads) {
  ASSERT_TRUE(rt->loadSceneNow("First"));
  eng::GameObject* keeper = World::find("keeper");
  World::keepAcrossLoads(keeper);
  // A handle can be asked after the load whether its object still lives; a raw pointer to a
  // destroyed object could not.
  eng::Handle<eng::GameObject> gone(World::find("gone"));
  // Lets the first scene run a frame before the trace is cleared, so that its own start is not
  // mixed up with what the load does.
  rt->frame(0.02);
  trace().clear();
  World::loadScene("Second");
  rt->frame(0.02);
  EXPECT_FALSE(gone);
  // The same address, not just the same name: the object was carried over and not built again,
  // which the two empty traces below confirm.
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
  // h is still valid on the next lines because the old scene stands until frame(); after that call
  // the test no longer touches it.
  h->LoadAndContinue();
  EXPECT_EQ(h->label, "still ran");
  EXPECT_EQ(World::sceneName(), "Ops");
  rt->frame(0.02);
  EXPECT_EQ(World::sceneName(), "Second");
}

TEST_F(SceneTest, FieldsReferencesIncludesAndBuilders) {
  write("panel.json", R"({"name": "panel", "tag": "ui", "active": false, "children": [{"name": "ok"}]})", "parts");
  // h refers to panel/ok and road/cell, which come after it in the file, so references have to be
  // resolved once the objects exist. A path starting with ./ or . begins at the object that holds
  // the component, others at the top of the scene. The include carries its own position, which
  // panel.json does not give.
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
  // The object is found although its parent panel is inactive.
  EXPECT_EQ(h->target.get(), World::find("panel/ok"));
  ASSERT_EQ(h->points.size(), 2u);
  // Indices count from zero, so cell[2] is the third cell, which the builder put at x = 2 * 2.0 =
  // 4.
  EXPECT_FLOAT_EQ(h->points[1]->transform().position().x, 4.f);
  EXPECT_EQ(h->rec->id, "inner");
  eng::GameObject* panel = World::find("panel");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(panel->tag(), "ui");
  EXPECT_FLOAT_EQ(panel->transform().position().y, 5.f);
  // Runs the binding read from the file: its path . leads back to h itself and its argument 3 goes
  // to Hit, taking hits from 0 to 3.
  h->onClick[0].invoke();
  EXPECT_EQ(h->hits, 3);
}

// A file of the assets is parsed once: the same tree for every read while it
// is unchanged on disk, a new one once it changes; a file that does not parse
// is not kept and says so at every read.
TEST_F(SceneTest, AFileIsParsedOnceAndAgainWhenItChanges) {
  write("panel.json", R"({"name": "panel"})", "parts");
  write("Twice.json",
        R"({"objects": [{"include": "parts/panel.json"}, {"include": "parts/panel.json", "name": "p2"}]})");
  // The kept trees are static to SceneLoader and can outlive a test; dropping them makes the count
  // below start from nothing.
  eng::SceneLoader::forgetParsedFiles();
  ASSERT_TRUE(rt->loadSceneNow("Twice"));
  EXPECT_NE(World::find("p2"), nullptr);
  // The kept files are compared by path, so this one is brought to its normal form, without
  // redundant . or .. parts, before it is looked for.
  const fs::path panel = (dir / "parts" / "panel.json").lexically_normal();
  int seen = 0;
  for (const fs::path& f : eng::SceneLoader::parsedFiles()) seen += f == panel;
  EXPECT_EQ(seen, 1) << "read once for both includes";
  // Addresses are compared, not contents: a second parse of the same text would give an equal tree
  // at another place. The pointer is used only while the file is unchanged.
  const eng::Json* first = &eng::SceneLoader::parsedFile(panel);
  EXPECT_EQ(&eng::SceneLoader::parsedFile(panel), first) << "the kept tree";

  write("panel.json", R"({"name": "renamed", "tag": "ui"})", "parts");
  EXPECT_EQ(eng::SceneLoader::parsedFile(panel).value("name", ""), "renamed");
  ASSERT_TRUE(rt->loadSceneNow("Twice"));
  EXPECT_NE(World::find("renamed"), nullptr) << "a changed file is read again";

  write("panel.json", R"({"name": )", "parts");
  // Two rounds, because a failure that was kept by mistake would show at the second read, not at
  // the first.
  for (int i = 0; i < 2; ++i) {
    try {
      eng::SceneLoader::parsedFile(panel);
      // Without this, a call that returned normally would leave the test green, since the check on
      // the message stands in the catch block. An exception of another type is not caught here and
      // fails the test too.
      ADD_FAILURE() << "a broken file parsed";
    } catch (const eng::SceneLoader::Error& e) {
      EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos) << e.what();
    }
  }
  // A failed read must not block later ones: once the file is mended the next read gives its tree.
  write("panel.json", R"({"name": "mended"})", "parts");
  EXPECT_EQ(eng::SceneLoader::parsedFile(panel).value("name", ""), "mended");
}

// One scene file that must be refused, with a piece of text that the logged line has to contain.
struct BadCase {
  const char* text;
  const char* mustMention;
};
class SceneErrorTest : public SceneTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SceneErrorTest, FailsWholeLoadWithOneClearLine) {
  // A good scene is loaded first, so that there is something for the failed load to leave in
  // place.
  ASSERT_TRUE(rt->loadSceneNow("First"));
  write("Bad.json", GetParam().text);
  const size_t mark = eng::Log::size();
  World::loadScene("Bad");
  rt->frame(0.02);
  EXPECT_EQ(World::sceneName(), "First");
  EXPECT_NE(World::find("keeper"), nullptr);
  auto lines = eng::Log::lines(mark);
  // Exactly one line, even though the load may fail deep inside the file. It is an ASSERT because
  // the checks below read lines[0].
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].error);
  EXPECT_NE(lines[0].text.find("Bad.json"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[0].text.find(GetParam().mustMention), std::string::npos) << lines[0].text;
}
// The expected text shows how exact the message must be: a/b is the path of the nested object that
// holds the bad component, Holder.n the component and field whose value has the wrong type. The
// last text breaks off in the middle, so it fails at parsing, before there are objects to name.
INSTANTIATE_TEST_SUITE_P(
    Files, SceneErrorTest,
    ::testing::Values(
        BadCase{R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})", "unknown component Nope"},
        BadCase{
            R"({"objects": [{"name": "a", "children": [{"name": "b", "components": [{"type": "Holder", "bogus": 1}]}]}]})",
            "a/b"},
        BadCase{R"({"objects": [{"name": "a", "components": [{"type": "Holder", "n": "four"}]}]})", "Holder.n"},
        BadCase{R"({"objects": [{"name": "a", "components": [{"type": "Holder", "target": {"path": "missing"}}]}]})",
                "missing"},
        BadCase{R"({"objects": [{"include": "parts/none.json"}]})", "none.json"},
        BadCase{R"({"objects": [{"include": "../../etc/passwd"}]})", "inside the assets folder"},
        BadCase{R"({"objects": [{"name": "a"}, )", "not valid JSON"}));

// Templates: a file placed any number of times with overrides by path.
class TemplateTest : public SceneTest {
 protected:
  void SetUp() override {
    // Has to come first: it sets dir and creates the parts folder that the writes below go into.
    SceneTest::SetUp();
    // A button-like template: its click and its reference reach its own label.
    write("button.json", R"({"name": "btn", "components": [{"type": "Holder", "n": 1, "label": "x",
        "rec": {"path": "./label", "component": "Recorder"},
        "onClick": [{"path": ".", "component": "Holder", "method": "Hit", "arg": 0}]}],
      "children": [{"name": "label", "components": [{"type": "Recorder", "id": "caption"}]}]})",
          "parts");
    // A template placing the button twice, overriding one of them.
    write("row.json", R"({"name": "row", "children": [
        {"template": "parts/button.json", "name": "a", "overrides": {"label:Recorder.id": "inner"}},
        {"template": "parts/button.json", "name": "b"}]})",
          "parts");
    // An array at the top instead of an object: a template with two roots, left and right, for the
    // cases where there is no single root to take a name or an override.
    write("two.json", R"([{"name": "left"}, {"name": "right", "children": [{"name": "c",
        "components": [{"type": "Holder"}]}]}])",
          "parts");
  }
  // Reports a missing object with its path and returns null. EXPECT is used since ASSERT works
  // only in functions returning void, so after a failure here the test goes on with the null
  // pointer.
  Holder* holder(const std::string& path) {
    eng::GameObject* g = World::find(path);
    EXPECT_NE(g, nullptr) << path;
    return g ? g->getComponent<Holder>() : nullptr;
  }
  // A wrong path or an object without a Recorder gives (none), so a failed comparison shows it
  // instead of a crash.
  std::string caption(const std::string& path) {
    eng::GameObject* g = World::find(path);
    return g && g->getComponent<Recorder>() ? g->getComponent<Recorder>()->id : "(none)";
  }
};

TEST_F(TemplateTest, RepeatMakesCopiesWithTheIndexInNameLabelAndBindingArgument) {
  // i runs from 0 to 19, while the names start at Level1. Expressions stand in names, positions,
  // override values and in the middle of longer text; doubled braces stand for literal ones. The
  // part of an override key before the colon is a path below the template's root, and an empty one
  // means the root itself.
  write("List.json", R"({"objects": [{"name": "list", "children": [
    {"template": "parts/button.json", "repeat": 20, "name": "Level{i+1}", "position": ["{i*2}", "{-i}", 0],
     "overrides": {":Holder.onClick[0].arg": "{i+1}", "label:Recorder.id": "Level {i + 1} of 20",
                   ":Holder.n": "{i*i % 7}", ":Holder.label": "{{i}} is {i}, {(i+1)*10/4}"}}]}]})");
  ASSERT_TRUE(rt->loadSceneNow("List"));
  eng::GameObject* list = World::find("list");
  ASSERT_EQ(list->children().size(), 20u);
  EXPECT_EQ(list->children()[0]->name(), "Level1");
  EXPECT_EQ(list->children()[19]->name(), "Level20");
  // Level7 is the copy with i = 6, which the values below are worked out from.
  Holder* h = holder("list/Level7");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->n, 36 % 7);
  // The doubled braces come out as plain {i}, the single ones as 6, and (6+1)*10/4 = 70/4 is cut
  // to 17 by integer division.
  EXPECT_EQ(h->label, "{i} is 6, 17");
  EXPECT_EQ(caption("list/Level7/label"), "Level 7 of 20");
  EXPECT_EQ(h->rec.get(), World::find("list/Level7/label")->getComponent<Recorder>());  // its own label
  // For i = 6 this is i*2 = 12 and -i = -6; the third number is written plainly in the file and
  // passes through.
  EXPECT_EQ(World::find("list/Level7")->transform().localPosition(), eng::Vec3(12, -6, 0));
  ASSERT_EQ(h->onClick.size(), 1u);
  // The file holds the text {i+1}, but a string that is one expression and nothing else has to
  // arrive as a number, not as the text 7.
  EXPECT_EQ(h->onClick[0].arg, 7);
  h->onClick[0].invoke();
  EXPECT_EQ(h->hits, 7);  // bound to this copy, not the first one
  EXPECT_EQ(holder("list/Level1")->hits, 0);
}

TEST_F(TemplateTest, OverridesReachNestedTemplatesAndOuterOnesWin) {
  // row.json already overrides the caption of its button a, so these overrides compete with it
  // from outside. The keys use the names in the template: b/label still finds its object although
  // b:name renames b to bee in the same set, while World::find below needs the new name.
  write("Nest.json", R"({"objects": [
    {"template": "parts/row.json", "repeat": 2, "name": "row{i}", "tag": "rows", "active": true,
     "overrides": {"a/label:Recorder.id": "outer{i}", "b:name": "bee", "b/label:Recorder.id": "renamed",
                   "b:Holder.enabled": false, "b:position": [0, 3, 0], "b/label:tag": "cap"},
     "components": [{"type": "Recorder", "id": "added"}],
     "children": [{"name": "extra"}]},
    {"template": "parts/row.json", "name": "plain", "overrides": {"a:Holder.label": "{not an index}",
        "a:Holder.onClick": [{"path": "../b", "component": "Holder", "method": "Hit"}], "a:Holder.onClick[0].arg": 9}},
    {"include": "parts/button.json", "name": "old", "scale": [2, 2, 2]},
    {"template": "parts/two.json", "overrides": {"right/c:Holder.n": 5, "left:tag": "L"}}
  ]})");
  ASSERT_TRUE(rt->loadSceneNow("Nest"));
  // Three layers meet here: button.json says caption, row.json says inner, and the scene's outer0
  // wins, with i taken from the outer repeat.
  EXPECT_EQ(caption("row0/a/label"), "outer0");
  EXPECT_EQ(caption("row1/a/label"), "outer1");
  EXPECT_EQ(caption("plain/a/label"), "inner");  // the inner template's own override
  EXPECT_EQ(caption("row1/bee/label"), "renamed");
  EXPECT_EQ(World::find("row1/bee/label")->tag(), "cap");
  EXPECT_EQ(World::find("row1/b"), nullptr);
  EXPECT_FALSE(holder("row1/bee")->enabled());
  EXPECT_FLOAT_EQ(World::find("row1/bee")->transform().localPosition().y, 3.f);
  // The template's reference ./label is relative, so it still finds the copy's own label after its
  // parent was renamed.
  EXPECT_EQ(holder("row1/bee")->rec.get(), World::find("row1/bee/label")->getComponent<Recorder>());
  EXPECT_EQ(World::find("row0")->tag(), "rows");
  // row.json gives its root no components; the Recorder comes from the components member next to
  // the template, just as the child extra comes from its children.
  EXPECT_EQ(caption("row0"), "added");
  EXPECT_NE(World::find("row1/extra"), nullptr);
  EXPECT_EQ(holder("plain/a")->label, "{not an index}");  // no repeat, no substitution
  // A whole field replaced, then a step into the new value.
  ASSERT_EQ(holder("plain/a")->onClick.size(), 1u);
  // The replacing binding names ../b and has no argument of its own, so the 9 can only come from
  // the second override, and it is b, not a, that is hit.
  holder("plain/a")->onClick[0].invoke();
  EXPECT_EQ(holder("plain/b")->hits, 9);
  EXPECT_EQ(World::find("old")->transform().localScale(), eng::Vec3(2, 2, 2));
  // With two roots an override path starts with the name of a root, as in right/c, and not below
  // it.
  EXPECT_EQ(holder("right/c")->n, 5);
  EXPECT_EQ(World::find("left")->tag(), "L");
}

// Copies are made from the kept tree of the template: what one placement
// overrides (a whole field, a step into a field, a child's transform) reaches
// its copy only, never the next copy, a later load or the kept tree.
TEST_F(TemplateTest, OverridesOfOneCopyLeakIntoNoOtherCopyNorTheKeptTree) {
  // The first placement overrides the most and comes first, so anything it wrote into the shared
  // tree would show in the placements of button.json after it. The third has no name and no
  // overrides and keeps the template's name btn.
  write("Pair.json", R"({"objects": [{"name": "list", "children": [
    {"template": "parts/button.json", "name": "a", "overrides": {":Holder.n": 5, ":Holder.onClick[0].arg": 8,
        "label:Recorder.id": "A", "label:position": [1, 2, 3], "label:tag": "t"}},
    {"template": "parts/button.json", "name": "b", "overrides": {":Holder.label": "B", ":Holder.enabled": false}},
    {"template": "parts/button.json"},
    {"template": "parts/row.json", "repeat": 2, "name": "r{i}", "overrides": {"a/label:Recorder.id": "r{i}"}}]}]})");
  const fs::path button = dir / "parts" / "button.json";
  // Taken before the first load. The pointer is compared and read again after each load, which
  // holds as long as button.json is not written in between.
  const eng::Json* kept = &eng::SceneLoader::parsedFile(button);
  // A copy of the tree as text, since the pointer alone would show the changed content on both
  // sides of a comparison.
  const std::string before = kept->dump();
  // The second round starts from whatever the first one left in the kept tree, so a leak between
  // loads shows there.
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    ASSERT_TRUE(rt->loadSceneNow("Pair"));
    EXPECT_EQ(holder("list/a")->n, 5);
    EXPECT_EQ(holder("list/a")->onClick[0].arg, 8);
    EXPECT_EQ(caption("list/a/label"), "A");
    EXPECT_EQ(World::find("list/a/label")->transform().localPosition(), eng::Vec3(1, 2, 3));
    EXPECT_EQ(World::find("list/a/label")->tag(), "t");
    // The overrides of a left its label alone, so it still has the template's x: changing one
    // field of a component does not reset the others.
    EXPECT_EQ(holder("list/a")->label, "x");
    for (const char* other : {"list/b", "list/btn"}) {
      SCOPED_TRACE(other);
      EXPECT_EQ(holder(other)->n, 1);
      EXPECT_EQ(holder(other)->onClick[0].arg, 0);
      EXPECT_EQ(caption(std::string(other) + "/label"), "caption");
      EXPECT_EQ(World::find(std::string(other) + "/label")->transform().localPosition(), eng::Vec3(0, 0, 0));
      // button.json gives its label no tag, so this is the one an object has when no file sets it;
      // the t given to a must not appear here.
      EXPECT_EQ(World::find(std::string(other) + "/label")->tag(), "Untagged");
    }
    EXPECT_EQ(holder("list/b")->label, "B");
    EXPECT_FALSE(holder("list/b")->enabled());
    EXPECT_TRUE(holder("list/btn")->enabled());
    EXPECT_EQ(holder("list/btn")->label, "x");
    // Each copy's references reach its own objects.
    EXPECT_EQ(holder("list/btn")->rec.get(), World::find("list/btn/label")->getComponent<Recorder>());
    EXPECT_EQ(caption("list/r0/a/label"), "r0");
    EXPECT_EQ(caption("list/r1/a/label"), "r1");
    // Neither row.json nor the scene overrides the caption of b, so it falls through to the one in
    // button.json.
    EXPECT_EQ(caption("list/r1/b/label"), "caption");
    EXPECT_EQ(&eng::SceneLoader::parsedFile(button), kept) << "the same kept tree";
    EXPECT_EQ(kept->dump(), before) << "the kept tree is untouched";
  }
}

// A template changed on disk between two loads is read again, nested ones
// too: the next load makes the new objects and the placing file's overrides
// reach them; what was measured of the old file (its roots) is not kept.
TEST_F(TemplateTest, ANestedTemplateChangedOnDiskIsReadAgainAtTheNextLoad) {
  write("inner.json",
        R"({"name": "in", "children": [{"name": "cap", "components": [{"type": "Recorder", "id": "old"}]}]})", "parts");
  write("outer.json", R"({"name": "out", "children": [{"template": "parts/inner.json"}]})", "parts");
  // The override reaches through two templates: in is the root that outer.json places from
  // inner.json, and cap is a child inside that.
  write("Nested.json", R"({"objects": [{"template": "parts/outer.json", "name": "o",
      "overrides": {"in/cap:tag": "seen"}}]})");
  ASSERT_TRUE(rt->loadSceneNow("Nested"));
  EXPECT_EQ(caption("o/in/cap"), "old");
  EXPECT_EQ(World::find("o/in/cap")->tag(), "seen");

  // cap moves from first to second child. An override applied by a remembered position would now
  // tag pad, so the checks below show that the path is looked up afresh by name.
  write("inner.json", R"({"name": "in", "children": [{"name": "pad"},
      {"name": "cap", "components": [{"type": "Recorder", "id": "new"}]}]})",
        "parts");
  ASSERT_TRUE(rt->loadSceneNow("Nested"));
  EXPECT_NE(World::find("o/in/pad"), nullptr);
  EXPECT_EQ(caption("o/in/cap"), "new");
  EXPECT_EQ(World::find("o/in/cap")->tag(), "seen");

  // Now two roots: the outer file's one-root placement of it is refused, and
  // the scene loaded before stays.
  write("inner.json", R"([{"name": "in"}, {"name": "in2"}])", "parts");
  // The added name matters: it has to go to one root object, and with two there is no telling
  // which.
  write("outer.json", R"({"name": "out", "children": [{"template": "parts/inner.json", "name": "one"}]})", "parts");
  const size_t mark = eng::Log::size();
  World::loadScene("Nested");
  rt->frame(0.02);
  auto lines = eng::Log::lines(mark);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("2 root objects"), std::string::npos) << lines[0].text;
  // The innermost file comes first, followed by the one that placed it: the mistake lies in
  // outer.json, which the scene uses.
  EXPECT_NE(lines[0].text.find("parts/outer.json in scenes/Nested.json"), std::string::npos) << lines[0].text;
  // Still the text from the second load: the refused one removed nothing.
  EXPECT_EQ(caption("o/in/cap"), "new");
}

// One faulty list of objects, with the pieces of text that must all appear in the single line
// logged for it.
struct BadTemplate {
  const char* objects;  // the scene's "objects" array
  std::vector<std::string> mention;
};
class TemplateErrorTest : public TemplateTest, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(TemplateErrorTest, NamesTheFileAndThePlace) {
  // The two files place each other, so expanding either would not end without a check for cycles.
  // The helper files are written for each case, though a case uses only some of them or none.
  write("loopA.json", R"({"name": "a", "children": [{"template": "parts/loopB.json"}]})", "parts");
  write("loopB.json", R"({"name": "b", "children": [{"template": "parts/loopA.json"}]})", "parts");
  write("broken.json", R"({"name": "broken", "components": [{"type": "Holder", "bogus": 1}]})", "parts");
  // One button is two objects, itself and its label, so this file makes 1 + 1000 * 2 = 2001.
  // Repeated 1000 times that is over two million, far past the limit of 200000 the message names.
  write("big.json", R"({"name": "big", "children": [{"template": "parts/button.json", "repeat": 1000}]})", "parts");
  write("usesBroken.json", R"({"name": "outer", "children": [{"template": "parts/broken.json"}]})", "parts");
  ASSERT_TRUE(rt->loadSceneNow("First"));
  // The case's array is pasted in as the children of an object named list, which is why the places
  // in the expected messages start with list.
  write("Bad.json", std::string(R"({"objects": [{"name": "list", "children": )") + GetParam().objects + "}]}");
  const size_t mark = eng::Log::size();
  World::loadScene("Bad");
  rt->frame(0.02);
  EXPECT_EQ(World::sceneName(), "First");
  auto lines = eng::Log::lines(mark);
  // One line per failed load holds for repeats too: where three copies share the same wrong value,
  // the message names the first, list/b0.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].error);
  for (const auto& m : GetParam().mention)
    EXPECT_NE(lines[0].text.find(m), std::string::npos) << m << " in: " << lines[0].text;
}
// Messages about a placement name the scene file and an object path, where a placement without a
// name goes by its template's root, as in list/btn. For a fault in a nested file the chain runs
// from the innermost file outwards, as in parts/broken.json in parts/usesBroken.json in
// scenes/Bad.json. A new case needs its text in the form the message uses, with quotes where the
// message has them.
INSTANTIATE_TEST_SUITE_P(
    Files, TemplateErrorTest,
    ::testing::Values(
        BadTemplate{R"([{"template": "parts/none.json"}])",
                    {"scenes/Bad.json", "object list", "parts/none.json", "cannot read"}},
        BadTemplate{R"([{"template": "parts/button.json", "overrides": {"nope:Holder.n": 1}}])",
                    {"scenes/Bad.json", "object list/btn", "override \"nope:Holder.n\"", "no object nope"}},
        BadTemplate{R"([{"template": "parts/button.json", "overrides": {"label:Holder.n": 1}}])",
                    {"scenes/Bad.json", "object list/btn", "label:Holder.n", "has no component Holder"}},
        BadTemplate{R"([{"template": "parts/button.json", "overrides": {":Holder.bogus": 1}}])",
                    {"scenes/Bad.json", "object list/btn", ":Holder.bogus", "has no field bogus"}},
        BadTemplate{R"([{"template": "parts/button.json", "overrides": {":Nope.x": 1}}])",
                    {"scenes/Bad.json", ":Nope.x", "unknown component Nope"}},
        BadTemplate{R"([{"template": "parts/button.json", "overrides": {":colour": 1}}])",
                    {"scenes/Bad.json", ":colour", "not an object field"}},
        BadTemplate{R"([{"template": "parts/button.json", "overrides": {"Holder.n": 1}}])",
                    {"scenes/Bad.json", "path:Component.field"}},
        BadTemplate{R"([{"template": "parts/button.json", "overrides": {":Holder.onClick[5].arg": 1}}])",
                    {"scenes/Bad.json", "onClick[5]", "no element [5]"}},
        // A wrong value names the override that wrote it and the object it reached.
        BadTemplate{
            R"([{"template": "parts/button.json", "name": "b{i}", "repeat": 3, "overrides": {":Holder.n": "four"}}])",
            {"scenes/Bad.json", "override \":Holder.n\"", "object list/b0", "Holder.n"}},
        BadTemplate{R"([{"template": "parts/button.json", "active": "yes"}])",
                    {"scenes/Bad.json", "object list/btn", "active"}},
        BadTemplate{R"([{"template": "parts/button.json", "repeat": 2, "name": "L{j}"}])",
                    {"scenes/Bad.json", "object list", "bad index expression \"j\""}},
        BadTemplate{R"([{"template": "parts/button.json", "repeat": 2, "name": "L{i/0}"}])",
                    {"scenes/Bad.json", "division by zero"}},
        BadTemplate{R"([{"template": "parts/button.json", "repeat": 2, "name": "L{i"}])",
                    {"scenes/Bad.json", "without its"}},
        BadTemplate{R"([{"template": "parts/button.json", "repeat": -1}])", {"scenes/Bad.json", "\"repeat\" must be"}},
        BadTemplate{R"([{"template": "parts/button.json", "overide": {}}])",
                    {"scenes/Bad.json", "unknown member \"overide\""}},
        BadTemplate{R"([{"template": "parts/two.json", "name": "x"}])", {"scenes/Bad.json", "2 root objects"}},
        BadTemplate{R"([{"template": "parts/two.json", "overrides": {":tag": "t"}}])",
                    {"scenes/Bad.json", "2 root objects"}},
        BadTemplate{R"([{"template": "parts/loopA.json"}])",
                    {"parts/loopB.json in parts/loopA.json in scenes/Bad.json",
                     "template cycle: parts/loopA.json -> parts/loopB.json -> parts/loopA.json"}},
        BadTemplate{R"([{"template": "parts/big.json", "repeat": 1000}])",
                    {"scenes/Bad.json", "more than 200000 objects"}},
        // An error inside a nested template names that file and the object's place in the scene.
        BadTemplate{R"([{"template": "parts/usesBroken.json"}])",
                    {"parts/broken.json in parts/usesBroken.json in scenes/Bad.json", "object list/outer/broken",
                     "Holder has no field bogus"}}));
