// The host bridge: named calls delivered to scene objects on the main thread,
// the journal of what the game sent, and the typed calls into the activity.
#include <thread>

#include "HostFixture.h"

using namespace hosttest;

namespace {

// Gives the same settable answer to every method except two names that throw. "boom" throws a
// plain runtime_error and "missing" a HostError, so a test can check that callers see a HostError
// in both cases.
class FixedActivity : public eng::HostActivity {
 public:
  Json answer;
  Json call(const std::string& method, const Json&) override {
    if (method == "boom") throw std::runtime_error("native side exploded");
    if (method == "missing") throw eng::HostError("no method missing");
    return answer;
  }
};

using HostBridgeTest = HostTest;

TEST_F(HostBridgeTest, DeliveryRunsOnTheMainThreadAtTheNextFrame) {
  std::thread other([] { eng::Host::deliver("KesReceive", "recieveMessageFromAndroid", "from another thread"); });
  // With the thread finished and no frame run yet, the empty list below shows that the call waits
  // for a frame, not that the thread was slow.
  other.join();
  EXPECT_TRUE(receiver->got.empty());
  rt->newEmptyScene("Next");  // the receiver survives scene loads and is still found
  rt->frame(1.0 / 60);
  EXPECT_EQ(receiver->got, std::vector<std::string>{"from another thread"});
  // The journal of deliveries is read from index 0; the fixture cleared it, so this call is its
  // one entry.
  auto d = eng::Host::delivered(0);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].object, "KesReceive");
}

TEST_F(HostBridgeTest, UndeliverableCallsAreDroppedWithAnError) {
  struct Case {
    const char* object;
    const char* method;
  };
  // The three ways a delivery can fail: no such object, no such method, and a method that throws.
  // The last shows that an exception in a receiver does not escape from the frame.
  const std::vector<Case> cases = {
      {"NoSuchObject", "recieveMessageFromAndroid"}, {"KesReceive", "noSuchMethod"}, {"KesReceive", "fails"}};
  for (const auto& c : cases) {
    // Taken before the call, so that errors logged by earlier cases do not count for this one.
    const size_t at = eng::Log::size();
    eng::Host::deliver(c.object, c.method, "x");
    rt->frame(1.0 / 60);
    bool error = false;
    for (const auto& l : eng::Log::lines(at)) error |= l.error;
    EXPECT_TRUE(error) << c.object << "." << c.method;
  }
  EXPECT_TRUE(receiver->got.empty());
  // The object found by name when it is not a root.
  auto* parent = eng::World::create("Holder");
  eng::World::create("Inner", parent)->addComponent<TestReceiver>();
  eng::Host::deliver("Inner", "recieveMessageFromAndroid", "deep");
  rt->frame(1.0 / 60);
  // The delivery used the bare name "Inner", while the lookup here goes by path and proves it was
  // the child that got the text.
  EXPECT_EQ(eng::World::find("Holder/Inner")->getComponent<TestReceiver>()->got, std::vector<std::string>{"deep"});
}

TEST_F(HostBridgeTest, JournalKeepsMessagesAndQueriesInOrder) {
  auto a = std::make_shared<FixedActivity>();
  a->answer = true;
  // The arguments are the message type and its text; the journal splits them into type and msg.
  eng::Host::callVoid(a, "ReciveMessageFromHost", Json::array({5, ""}));
  EXPECT_TRUE(eng::Host::callBool(a, "getVideoFlag"));
  eng::Host::callVoid(a, "ReciveMessageFromHost", Json::array({4, "0"}));
  size_t next = 0;
  auto all = eng::Host::sent(0, &next);
  ASSERT_EQ(all.size(), 3u);
  // Messages and queries share one numbering, so next is 3 after two messages and one query.
  EXPECT_EQ(next, 3u);
  EXPECT_FALSE(all[0].query);
  EXPECT_EQ(all[0].type, 5);
  EXPECT_TRUE(all[1].query);
  EXPECT_EQ(all[1].msg, "getVideoFlag");
  EXPECT_EQ(all[2].msg, "0");
  EXPECT_EQ(eng::Host::sent(2).size(), 1u);
  // A start beyond the end gives an empty list and no error.
  EXPECT_TRUE(eng::Host::sent(9).empty());

  eng::registerHostCommands();
  eng::registerSimCommands();
  // Starting at 1 skips the message of type 5 at index 0. Index 1 is the query and index 2 the
  // message of type 4; the command lists them apart, but next still counts both kinds and stays 3.
  Json r = eng::Commands::run(Json{{"op", "host.sent"}, {"since", 1}});
  ASSERT_TRUE(r["ok"]) << r.dump();
  EXPECT_EQ(r["messages"], Json::parse(R"([{"type":4,"msg":"0"}])"));
  EXPECT_EQ(r["queries"], Json::parse(R"(["getVideoFlag"])"));
  EXPECT_EQ(r["next"], 3);
  r = eng::Commands::run(Json{{"op", "host.sent"}, {"since", -1}});
  EXPECT_FALSE(r["ok"]);
  EXPECT_EQ(r["kind"], "badArgument");
}

TEST_F(HostBridgeTest, JournalKeepsItsLatestEntriesWithStableIndices) {
  auto a = std::make_shared<FixedActivity>();
  const Json args = Json::array({1, ""});
  // One call more than the 100000 entries that may be kept.
  for (int i = 0; i < 100001; ++i) eng::Host::callVoid(a, "ReciveMessageFromHost", args);
  size_t next = 0;
  auto all = eng::Host::sent(0, &next);
  EXPECT_EQ(next, 100001u);
  EXPECT_LE(all.size(), 100000u);
  // The lower bound allows old entries to be dropped in large batches, but never more than about
  // half of them.
  EXPECT_GE(all.size(), 50000u);
  // Indices count calls made, not places in the list: the last call is still number 100000 after
  // older ones have gone, so a reader can go on from an earlier next.
  EXPECT_EQ(eng::Host::sent(100000).size(), 1u);
  EXPECT_TRUE(eng::Host::sent(100001).empty());
}

// The record is bounded in bytes too: large texts push the oldest out, a text
// over 64 kB is kept cut with its length, and the indices stay those of every
// call made.
TEST_F(HostBridgeTest, JournalsStayBoundedInBytes) {
  auto a = std::make_shared<FixedActivity>();
  struct Case {
    size_t textBytes;
    int calls;
  };
  // The cases meet different limits. 100 bytes x 2000 fits whole; 40 kB x 1000 is about 39 MB and
  // must lose its oldest entries. The 200 kB texts are cut to about 64 kB, yet 300 of them still
  // come to nearly 19 MB; the 3 MB texts are cut too, but 20 of them then fit.
  const Case cases[] = {{100, 2000}, {40 * 1024, 1000}, {200 * 1024, 300}, {3u << 20, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.textBytes);
    // Starts the numbering again from zero, which the checks of both next values against c.calls
    // rely on.
    eng::Host::clearJournal();
    const std::string text(c.textBytes, 'y');
    for (int i = 0; i < c.calls; ++i) {
      eng::Host::callVoid(a, "ReciveMessageFromHost", Json::array({1, text}));
      eng::Host::deliver("KesReceive", "recieveMessageFromAndroid", text);
      // Runs the queued delivery now, without a frame, so that large texts do not pile up in the
      // queue.
      eng::MainThread::drain();
    }
    size_t nextSent = 0, nextDelivered = 0;
    const auto sent = eng::Host::sent(0, &nextSent);
    const auto delivered = eng::Host::delivered(0, &nextDelivered);
    EXPECT_EQ(nextSent, static_cast<size_t>(c.calls));
    EXPECT_EQ(nextDelivered, static_cast<size_t>(c.calls));
    size_t sentBytes = 0, deliveredBytes = 0;
    for (const auto& s : sent) sentBytes += s.msg.size();
    for (const auto& d : delivered) deliveredBytes += d.text.size();
    EXPECT_LE(sentBytes, 8u << 20);
    EXPECT_LE(deliveredBytes, 8u << 20);
    ASSERT_FALSE(delivered.empty());
    const std::string& last = delivered.back().text;
    if (c.textBytes <= 64 * 1024) {
      EXPECT_EQ(last, text);
      EXPECT_EQ(sent.back().msg, text);
    } else {
      // The 32 bytes above 64 kB leave room for the note that gives the full length.
      EXPECT_LE(last.size(), 64u * 1024 + 32);
      EXPECT_NE(last.find("(" + std::to_string(c.textBytes) + " bytes)"), std::string::npos);
    }
    // The receiver itself got every text whole.
    ASSERT_EQ(receiver->got.size(), static_cast<size_t>(c.calls));
    EXPECT_EQ(receiver->got.back().size(), c.textBytes);
    // The received texts are counted for each case, so they must not carry over into the next one.
    receiver->got.clear();
  }
}

TEST_F(HostBridgeTest, TypedCallsFailWithAHostError) {
  auto a = std::make_shared<FixedActivity>();
  EXPECT_THROW(eng::Host::callBool(nullptr, "getVideoFlag"), eng::HostError);
  EXPECT_THROW(eng::Host::callVoid(nullptr, "ReciveMessageFromHost", Json::array({1, ""})), eng::HostError);
  EXPECT_THROW(eng::Host::callBool(a, "missing"), eng::HostError);
  EXPECT_THROW(eng::Host::callBool(a, "boom"), eng::HostError);
  // Types are not converted: the number 1 is no bool, and true below is no int.
  a->answer = 1;
  EXPECT_THROW(eng::Host::callBool(a, "getVideoFlag"), eng::HostError);
  EXPECT_EQ(eng::Host::callInt(a, "requestChannelValue"), 1);
  a->answer = true;
  EXPECT_THROW(eng::Host::callInt(a, "requestChannelValue"), eng::HostError);
  a->answer = 3.5;
  EXPECT_THROW(eng::Host::callInt(a, "requestChannelValue"), eng::HostError);
  // 2 to the power 33 is a whole number but does not fit in a 32-bit int, so it must be refused
  // and not cut down.
  a->answer = 1LL << 33;
  EXPECT_THROW(eng::Host::callInt(a, "requestChannelValue"), eng::HostError);
}

TEST_F(HostBridgeTest, DeliverCommandQueuesACallAndSimCommandsNeedTheSim) {
  eng::registerHostCommands();
  eng::registerSimCommands();
  Json r = eng::Commands::run(Json{{"op", "host.deliver"},
                                   {"object", "KesReceive"},
                                   {"method", "recieveMessageFromAndroid"},
                                   {"text", "{\"type\":2,\"msg\":\"\"}"}});
  ASSERT_TRUE(r["ok"]) << r.dump();
  rt->frame(1.0 / 60);
  EXPECT_EQ(receiver->got, std::vector<std::string>{"{\"type\":2,\"msg\":\"\"}"});
  // In turn: method and text left out, an object that is not a string, and an empty object name.
  for (const Json& bad : {Json{{"op", "host.deliver"}, {"object", "KesReceive"}},
                          Json{{"op", "host.deliver"}, {"object", 3}, {"method", "m"}, {"text", ""}},
                          Json{{"op", "host.deliver"}, {"object", ""}, {"method", "m"}, {"text", ""}}}) {
    r = eng::Commands::run(bad);
    EXPECT_FALSE(r["ok"]) << bad.dump();
    EXPECT_EQ(r["kind"], "badArgument") << bad.dump();
  }
  // The commands are registered, but this test never calls startSim, so they exist and answer
  // "unavailable".
  for (const char* op : {"host.config", "host.close", "host.state"}) {
    r = eng::Commands::run(Json{{"op", op}});
    EXPECT_FALSE(r["ok"]) << op;
    EXPECT_EQ(r["kind"], "unavailable") << op;
  }
  // The reward is given so that the missing simulation is the only reason left to refuse.
  r = eng::Commands::run(Json{{"op", "host.video"}, {"reward", true}});
  EXPECT_EQ(r["kind"], "unavailable");
}

TEST_F(HostBridgeTest, HostModeNames) {
  eng::HostMode m = eng::HostMode::None;
  EXPECT_TRUE(eng::parseHostMode("sim", m));
  EXPECT_EQ(m, eng::HostMode::Sim);
  EXPECT_TRUE(eng::parseHostMode("none", m));
  EXPECT_EQ(m, eng::HostMode::None);
  // An unknown name returns false and leaves m as it was.
  EXPECT_FALSE(eng::parseHostMode("android", m));
  EXPECT_EQ(m, eng::HostMode::None);
  eng::HostOptions none;
  none.mode = eng::HostMode::None;
  eng::setupHost(none, rt.get());
  EXPECT_EQ(eng::Host::currentActivity(), nullptr);
  // With no host set up, a press is not taken.
  EXPECT_FALSE(eng::hostPointerDown(10, 10));
}

}  // namespace
