// A collider's or a body's field takes effect at the next step however it is
// written: by a script's assignment, by automation `set`, by a scene file's
// template override. The world looks only at records whose fields were
// written, so a write that goes unheard would leave Bullet's copy as it was.
// Each case writes one field of a game of its own and looks at what the
// world does after one step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/GameApp.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Commands.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace {

using nlohmann::json;

constexpr double kDt = 1.0 / 120.0;

// A script that writes once, in its physics step, what it is given.
struct FieldWriter : eng::Behaviour {
  std::function<void()> write;
  void onPhysicsStep() override {
    if (write) write();
    write = nullptr;
  }
};

class WrittenFieldsTest : public ::testing::Test {
 protected:
  // `overrides` go on the template placing the two objects: a standing board
  // (a box 1 m across at the origin) and a crate held kinematic 5 m up.
  void startGame(const json& overrides) {
    eng::Log::setEcho(false);
    dir = std::filesystem::temp_directory_path() / ("bus-fieldwrites-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "assets/scenes/parts");
    write("scenes/build.json", R"({"scenes": ["Fields"]})");
    write("scenes/parts/yard.json", R"([
      {"name": "Board", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]},
      {"name": "Crate", "position": [20, 5, 0], "components": [
        {"type": "RigidBody", "isKinematic": true, "mass": 50}, {"type": "BoxCollider"}]}])");
    json scene = {{"objects", json::array({{{"template", "scenes/parts/yard.json"}, {"overrides", overrides}}})}};
    write("scenes/Fields.json", scene.dump());
    app::Options o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    o.host = "none";
    o.assetDir = (dir / "assets").string();
    game = std::make_unique<app::GameApp>(o);
    ASSERT_TRUE(game->start());
    ASSERT_EQ(eng::World::sceneName(), "Fields") << (eng::Log::size() ? eng::Log::lines(0).back().text : "");
    step();
  }
  void TearDown() override {
    game.reset();
    std::filesystem::remove_all(dir);
  }
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / "assets" / name) << text; }
  // Frames until the physics world has taken one more step.
  void step() {
    eng::PhysicsWorld* w = eng::PhysicsWorld::current();
    ASSERT_NE(w, nullptr);
    const long before = w->stepCount();
    for (int i = 0; i < 100 && w->stepCount() == before; ++i) game->frame(kDt);
    ASSERT_EQ(w->stepCount(), before + 1);
  }

  // Whether a ray straight down 2 m off the board's centre meets it (it does once the board is 6 m across).
  static bool boardWide() {
    eng::RaycastHit hit;
    eng::PhysicsWorld* w = eng::PhysicsWorld::current();
    return w && w->raycast({2.f, 10.f, 0.f}, {0, -1, 0}, 20.f, &hit) && hit.object == eng::World::find("Board");
  }
  static float crateHeight() { return eng::World::find("Crate")->transform().position().y; }

  std::filesystem::path dir;
  std::unique_ptr<app::GameApp> game;
};

TEST_F(WrittenFieldsTest, AFieldTakesEffectAtTheNextStepHoweverItIsWritten) {
  enum class Way { Script, Automation, Override };
  const struct Case {
    const char* what;
    Way way;
    const char* object;
    const char* component;
    const char* field;
    json value;
    bool boardWide, crateFalls;  // what one step later shows
  } cases[] = {
      {"a script widens the board", Way::Script, "Board", "BoxCollider", "size", {6, 1, 6}, true, false},
      {"a script lets the crate go", Way::Script, "Crate", "RigidBody", "isKinematic", false, false, true},
      {"automation widens the board", Way::Automation, "Board", "BoxCollider", "size", {6, 1, 6}, true, false},
      {"automation lets the crate go", Way::Automation, "Crate", "RigidBody", "isKinematic", false, false, true},
      {"an override widens the board", Way::Override, "Board", "BoxCollider", "size", {6, 1, 6}, true, false},
      {"an override lets the crate go", Way::Override, "Crate", "RigidBody", "isKinematic", false, false, true},
      {"automation moves the board's centre out",
       Way::Automation,
       "Board",
       "Collider",
       "center",
       {2, 0, 0},
       true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json overrides = json::object();
    if (c.way == Way::Override) overrides[std::string(c.object) + ":" + c.component + "." + c.field] = c.value;
    startGame(overrides);
    if (HasFatalFailure()) return;
    // As it stands the board is narrow and the crate hangs still.
    if (c.way != Way::Override) {
      EXPECT_FALSE(boardWide());
      step();
      EXPECT_EQ(crateHeight(), 5.f);
    }
    eng::GameObject* target = eng::World::find(c.object);
    ASSERT_NE(target, nullptr);
    if (c.way == Way::Script) {
      auto* writer = target->addComponent<FieldWriter>();
      if (std::string(c.component) == "BoxCollider") {
        auto* box = target->getComponent<eng::BoxCollider>();
        writer->write = [box, v = c.value] { box->size = eng::Vec3(v[0], v[1], v[2]); };
      } else {
        auto* rb = target->getComponent<eng::RigidBody>();
        writer->write = [rb, v = c.value.get<bool>()] { rb->isKinematic = v; };
      }
    } else if (c.way == Way::Automation) {
      const json r = eng::Commands::run(
          {{"op", "set"}, {"path", c.object}, {"component", c.component}, {"field", c.field}, {"value", c.value}});
      EXPECT_FALSE(r.contains("error")) << r.dump();
    }
    step();  // the script writes in this step's hooks, before the world steps
    EXPECT_EQ(boardWide(), c.boardWide);
    step();
    EXPECT_EQ(crateHeight() < 5.f, c.crateFalls) << crateHeight();
    game.reset();
  }
}

}  // namespace
