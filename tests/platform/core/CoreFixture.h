// A fresh runtime with an empty loaded scene for each test, and a recorder
// behaviour that writes every hook it receives into a shared trace.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"

namespace coretest {

// Inline with a function-local static, so each test source that includes this header appends to
// one and the same vector, made on first use.
inline std::vector<std::string>& trace() {
  static std::vector<std::string> t;
  return t;
}

// Trace entries that start with prefix, in order.
inline std::vector<std::string> only(const std::string& prefix) {
  std::vector<std::string> out;
  // rfind with position 0 can match at the start alone, which makes this a starts-with test.
  for (auto& t : trace())
    if (t.rfind(prefix, 0) == 0) out.push_back(t);
  return out;
}

class Recorder : public eng::Behaviour {
 public:
  // Stays "r" through the hooks that run inside addComponent, since a caller can set it no sooner
  // than that call returns; on an active object create and enable are therefore traced as
  // "r.create" and "r.enable".
  std::string id = "r";
  void onCreate() override { trace().push_back(id + ".create"); }
  void onEnable() override { trace().push_back(id + ".enable"); }
  void onStart() override { trace().push_back(id + ".start"); }
  void onFrame() override { trace().push_back(id + ".frame"); }
  void onPhysicsStep() override { trace().push_back(id + ".physics"); }
  void onLateFrame() override { trace().push_back(id + ".late"); }
  void onDisable() override { trace().push_back(id + ".disable"); }
  void onDestroy() override { trace().push_back(id + ".destroy"); }
  void onFocus(bool f) override { trace().push_back(id + (f ? ".focus" : ".blur")); }
  void onPause(bool p) override { trace().push_back(id + (p ? ".pause" : ".resume")); }
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::setEcho(false);
    // The trace outlives the fixture, so it is emptied before the new runtime exists; otherwise
    // entries of the previous test would show up in this one.
    trace().clear();
    eng::Registry::get().type<Recorder>("Recorder").field("id", &Recorder::id);
    rt = std::make_unique<eng::Runtime>();
    rt->newEmptyScene("Test");
  }
  void TearDown() override { rt.reset(); }
  Recorder* addRecorder(const std::string& id, eng::GameObject* go = nullptr) {
    if (!go) go = eng::World::create(id);
    auto* r = go->addComponent<Recorder>();
    r->id = id;
    return r;
  }
  std::unique_ptr<eng::Runtime> rt;
};

}  // namespace coretest
