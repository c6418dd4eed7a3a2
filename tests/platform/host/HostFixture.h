// A runtime with a stand-in receiver object "KesReceive" that records the
// texts the host delivers, and helpers to run the simulated SDK for a while.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/Application.h"
#include "platform/core/Commands.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/graphics/Overlay.h"
#include "platform/host/Host.h"
#include "platform/host/HostCommands.h"
#include "sdk/sim/HostSetup.h"
#include "sdk/sim/SimCommands.h"
#include "sdk/sim/SimHost.h"

namespace hosttest {

using Json = nlohmann::json;

class TestReceiver : public eng::Behaviour {
 public:
  std::vector<std::string> got;
  void recieveMessageFromAndroid(const std::string& s) { got.push_back(s); }
  void fails(const std::string&) { throw std::runtime_error("receiver failed"); }
};

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Registry::get()
        .type<TestReceiver>("TestReceiver")
        .method("recieveMessageFromAndroid", &TestReceiver::recieveMessageFromAndroid)
        .method("fails", &TestReceiver::fails);
    eng::Log::setEcho(false);
    eng::Log::clear();
    eng::Application::reset();
    eng::Host::setActivity(nullptr);
    eng::Host::clearJournal();
    rt = std::make_unique<eng::Runtime>();
    rt->newEmptyScene("Boot");
    auto* go = eng::World::create("KesReceive");
    receiver = go->addComponent<TestReceiver>();
    eng::World::keepAcrossLoads(go);
    dir = std::filesystem::temp_directory_path() / ("bus-host-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    eng::Overlay::clear();
  }
  void TearDown() override {
    eng::shutdownHost();
    rt.reset();
    eng::Host::setActivity(nullptr);
    eng::Application::reset();
    std::filesystem::remove_all(dir);
  }
  void startSim(const Json& settings = Json::object()) {
    eng::HostOptions o;
    o.mode = eng::HostMode::Sim;
    o.dataDir = dir;
    std::string why;
    ASSERT_TRUE(o.sim.apply(settings, &why)) << why;
    eng::setupHost(o, rt.get());
    ASSERT_NE(sim(), nullptr);
  }
  eng::SimHost* sim() { return eng::SimHost::current(); }
  void seconds(double s) {
    for (int n = 0; n < static_cast<int>(s * 60 + 0.5); ++n) rt->frame(1.0 / 60);
  }
  // A request made between frames is handled at the end of the next frame and
  // its answers arrive at the start of the one after.
  void settle() {
    rt->frame(1.0 / 60);
    rt->frame(1.0 / 60);
  }
  void send(int type, const std::string& msg = "") {
    eng::Host::callVoid(eng::Host::currentActivity(), "ReciveMessageFromHost", Json::array({type, msg}));
  }
  // The messages received so far, from index `from`, as {type, msg} objects.
  std::vector<Json> received(size_t from = 0) const {
    std::vector<Json> out;
    for (size_t i = from; i < receiver->got.size(); ++i) out.push_back(Json::parse(receiver->got[i]));
    return out;
  }
  // The same reduced to "type:msg" for messages and "type/adType/status" for ad reports.
  std::vector<std::string> brief(size_t from = 0) const {
    std::vector<std::string> out;
    for (const Json& m : received(from)) {
      const int t = m["type"];
      if (t == 14) {
        Json r = Json::parse(m["msg"].get<std::string>());
        out.push_back("ad " + std::to_string(r["adType"].get<int>()) + "/" + std::to_string(r["adStatus"].get<int>()));
      } else {
        out.push_back(std::to_string(t) + ":" + m["msg"].get<std::string>());
      }
    }
    return out;
  }
  bool query(const std::string& name) { return eng::Host::callBool(eng::Host::currentActivity(), name); }

  std::unique_ptr<eng::Runtime> rt;
  TestReceiver* receiver = nullptr;
  std::filesystem::path dir;
};

}  // namespace hosttest
