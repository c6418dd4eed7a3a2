// What the game sends to the native SDK: every operation's message type and
// payload, the role data record and the JSON payloads, and the queries.
#include <functional>

#include "SdkFixture.h"
#include "sdk/KESUserExtraDataBuilder.h"
#include "sdk/KesSDKInterfaceAndroid.h"

using namespace sdktest;
using KesSDK::KesSDKInterfaceAndroid;
using KesSDK::KesSDKManager;

namespace {

// One row of the request table: op makes a single call on the interface, type and payload are what
// must come out of it.
struct SendCase {
  const char* name;
  std::function<void(KesSDKInterfaceAndroid&)> op;
  int type;
  std::string payload;
};

class WireFormatTest : public SdkTest {};

// One interface object serves all the rows, so a request that left something behind would show up
// in a later row.
TEST_F(WireFormatTest, EveryRequestIsOneMessageWithItsCodeAndPayload) {
  KesSDKInterfaceAndroid a;
  // The codes stand here as plain numbers, so renumbering the shared table makes these rows fail.
  // The archive rows fix the joining rule: version, "_", data, with null counting as empty, so
  // "ver1" and null give "ver1_". Event data that is null or empty leaves the "data" member out
  // altogether.
  const std::vector<SendCase> cases = {
      {"Login", [](auto& i) { i.Login(); }, 1, ""},
      {"Logout", [](auto& i) { i.Logout(); }, 23, ""},
      {"switchAccount", [](auto& i) { i.switchAccount(); }, 22, ""},
      {"Exit", [](auto& i) { i.Exit(); }, 8, ""},
      {"ShowSplash", [](auto& i) { i.ShowSplash(); }, 11, ""},
      {"ShowBanner", [](auto& i) { i.ShowBanner("0"); }, 4, "0"},
      {"ShowBanner text unchanged", [](auto& i) { i.ShowBanner("top_1 \"x\""); }, 4, "top_1 \"x\""},
      {"HideBanner", [](auto& i) { i.HideBanner(); }, 14, ""},
      {"ShowInters", [](auto& i) { i.ShowInters(); }, 3, ""},
      {"ShowReward", [](auto& i) { i.ShowReward(); }, 5, ""},
      {"ShowHiddenVideo", [](auto& i) { i.ShowHiddenVideo(); }, 32, ""},
      {"showNativeInters", [](auto& i) { i.showNativeInters(); }, 27, ""},
      {"showBigNative", [](auto& i) { i.showBigNative(); }, 19, ""},
      {"hideBigNative", [](auto& i) { i.hideBigNative(); }, 16, ""},
      {"checkBigNative", [](auto& i) { i.checkBigNative(); }, 17, ""},
      {"ShowFloatIcon", [](auto& i) { i.ShowFloatIcon(0.5f, 0.25f); }, 34, R"({"PosX":0.5,"PosY":0.25})"},
      {"HideFloatIcon", [](auto& i) { i.HideFloatIcon(); }, 35, ""},
      // 0.6f and 0.4f widened to double keep their float error.
      {"ShowNativeLucency", [](auto& i) { i.ShowNativeLucency(0.6f, 0.4f); }, 42,
       R"({"PosX":0.6000000238418579,"PosY":0.4000000059604645})"},
      {"HideNativeLucency", [](auto& i) { i.HideNativeLucency(); }, 43, ""},
      {"CentermutualPush", [](auto& i) { i.CentermutualPush(2); }, 37, "2"},
      {"CentermutualPush negative", [](auto& i) { i.CentermutualPush(-12); }, 37, "-12"},
      {"setGameArchive", [](auto& i) { i.setGameArchive("ver1", "abc"); }, 25, "ver1_abc"},
      {"setGameArchive null data", [](auto& i) { i.setGameArchive("ver1", std::nullopt); }, 25, "ver1_"},
      {"setGameArchive null version", [](auto& i) { i.setGameArchive(std::nullopt, "abc"); }, 25, "_abc"},
      {"getGameArchive", [](auto& i) { i.getGameArchive("ver1"); }, 26, "ver1"},
      {"ClearGameArchive", [](auto& i) { i.ClearGameArchive("ver1"); }, 31, "ver1"},
      {"UmCustomEvent without data", [](auto& i) { i.UmCustomEvent("e1", std::nullopt); }, 20, R"({"eventId":"e1"})"},
      {"UmCustomEvent empty data", [](auto& i) { i.UmCustomEvent("e1", ""); }, 20, R"({"eventId":"e1"})"},
      {"UmCustomEvent data embedded as a value", [](auto& i) { i.UmCustomEvent("e1", R"({"b":2,"a":[1]})"); }, 20,
       R"({"eventId":"e1","data":{"b":2,"a":[1]}})"},
      {"UmRegisterEvent", [](auto& i) { i.UmRegisterEvent("first_open"); }, 24, "first_open"},
      {"OpenMoreGame", [](auto& i) { i.OpenMoreGame(); }, 18, ""},
      {"getGameObbRes", [](auto& i) { i.getGameObbRes("1.2"); }, 12, "1.2"},
      {"getBlockedWords", [](auto& i) { i.getBlockedWords("hello"); }, 30, "hello"},
      {"Openforum", [](auto& i) { i.Openforum(); }, 13, ""},
      {"setVibrator", [](auto& i) { i.setVibrator(150); }, 28, "150"},
  };
  for (const auto& c : cases) {
    // journal() gives the current end of the record, and sentMessages(since) then returns only
    // what this row's call added.
    const size_t since = journal();
    c.op(a);
    auto sent = sentMessages(since);
    // Fatal, because sent[0] is read next and an empty list has no such element.
    ASSERT_EQ(sent.size(), 1u) << c.name;
    EXPECT_EQ(sent[0].first, c.type) << c.name;
    EXPECT_EQ(sent[0].second, c.payload) << c.name;
  }
}

TEST_F(WireFormatTest, AchievementsAndLeaderboardsSendNothingOnAndroid) {
  KesSDKInterfaceAndroid a;
  const size_t since = journal();
  a.ShowAchievementUI();
  a.SetAchievementProgress("a", 0.5f);
  a.HideAchievementUI();
  a.ShowLeaderboards();
  a.HideLeaderboards();
  a.SetLeaderboardsProgress("a", 1.f);
  // Compares the journal's position rather than the list of messages, so a query to the activity
  // would fail this too.
  EXPECT_EQ(journal(), since);
}

TEST_F(WireFormatTest, UmCustomEventWithDataThatIsNotJsonKeepsItAsTextWithAnError) {
  KesSDKInterfaceAndroid a;
  const size_t since = journal();
  // Marks the end of the log before the call, so the error found below must come from this event
  // and not from the setup.
  const size_t logAt = eng::Log::size();
  a.UmCustomEvent("e1", "{broken");
  ASSERT_EQ(sentMessages(since).size(), 1u);
  // "{broken" does not parse, so it travels as a quoted string, where valid data is embedded as an
  // object. The event is still sent once.
  EXPECT_EQ(sentMessages(since)[0].second, R"({"eventId":"e1","data":"{broken"})");
  EXPECT_TRUE(hasError(logAt));
}

TEST_F(WireFormatTest, RoleDataIsOneObjectWithSixteenMembersInOrder) {
  KesSDK::KESUserExtraData d;
  d.dataType = 2;
  d.roleID = "r1";
  // Null and empty are different on the wire: this null becomes a bare null, while the empty
  // professionName below stays "".
  d.roleName = std::nullopt;
  d.roleLevel = "3";
  d.serverID = 7;
  d.serverName = "s";
  d.moneyNum = -5;
  d.roleCreateTime = 1700000000123LL;
  d.roleLevelUpTime = 4102444800000LL;  // past 32 bits
  d.vip = "0";
  d.roleGender = 1;
  d.professionID = "p";
  d.professionName = "";
  d.power = "1";
  d.partyID = std::nullopt;
  d.partyName = "x";
  KesSDKInterfaceAndroid a;
  const size_t since = journal();
  a.submitExtraData(d);
  auto sent = sentMessages(since);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, 39);
  // The whole text is compared, so the order of members, the absence of spaces and the form of the
  // numbers all count. The adjacent raw literals join into one string.
  EXPECT_EQ(sent[0].second,
            R"({"dataType":2,"roleID":"r1","roleName":null,"roleLevel":"3","serverID":7,"serverName":"s",)"
            R"("moneyNum":-5,"roleCreateTime":1700000000123,"roleLevelUpTime":4102444800000,"vip":"0",)"
            R"("roleGender":1,"professionID":"p","professionName":"","power":"1","partyID":null,"partyName":"x"})");
}

TEST_F(WireFormatTest, BuilderFillsDefaultsAndTheLocalClockTimes) {
  // roleCreateTime is left unset so the builder has to fill it from the clock, while
  // roleLevelUpTime is set to 42 and must come through untouched.
  KesSDK::KESUserExtraDataBuilder b;
  b.professionName = "";  // empty counts as unset
  b.power = "9";
  b.roleLevelUpTime = 42;
  // The clock is read on both sides of builder(), so the filled time must lie between the two
  // readings. The bounds are inclusive because all three may fall in the same millisecond.
  const int64_t before = KesSDK::KESUserExtraDataBuilder::localNowMillis();
  KesSDK::KESUserExtraData d = b.builder();
  const int64_t after = KesSDK::KESUserExtraDataBuilder::localNowMillis();
  EXPECT_GE(d.roleCreateTime, before);
  EXPECT_LE(d.roleCreateTime, after);
  EXPECT_EQ(d.roleLevelUpTime, 42);
  EXPECT_EQ(d.vip, "0");
  EXPECT_EQ(d.professionID, "1");
  EXPECT_EQ(d.professionName, "1");
  EXPECT_EQ(d.power, "9");
  EXPECT_EQ(d.partyID, "1");
  EXPECT_EQ(d.partyName, "1");
  EXPECT_FALSE(d.roleID.has_value());  // no default: stays null
  EXPECT_FALSE(d.serverName.has_value());
  // Local wall time read as UTC: the offset from true UTC is the zone's.
  std::time_t now = std::time(nullptr);
  // tm_gmtoff, filled in by localtime_r, is the zone's offset in seconds east of UTC, daylight
  // saving included.
  std::tm local{};
  localtime_r(&now, &local);
  const int64_t utcMs = static_cast<int64_t>(now) * 1000;
  // At UTC+8 tm_gmtoff is 28800, so the difference should be about 28,800,000 ms. The 5000 ms of
  // slack covers now being cut to whole seconds and the time that passed since the builder ran.
  EXPECT_NEAR(static_cast<double>(d.roleCreateTime - utcMs), static_cast<double>(local.tm_gmtoff) * 1000, 5000);
}

TEST_F(WireFormatTest, ManagerRequestsReachTheWire) {
  channel(KesSDK::ChannelType::Android);
  KesSDKManager& m = manager();
  struct Case {
    const char* name;
    std::function<void()> op;
    int type;
    std::string payload;
  };
  // These rows cover what the manager adds before a request goes out. Null and empty words both
  // become "default"; the three push calls differ only in their number, 1 for Centermutual, 2 for
  // Selectmutual and 3 for Hidden; UmCustomeEvents wraps its text in an object keyed by the
  // event's own name.
  const std::vector<Case> cases = {
      {"GetBlockedWords null", [&] { m.GetBlockedWords(std::nullopt); }, 30, "default"},
      {"GetBlockedWords empty", [&] { m.GetBlockedWords(""); }, 30, "default"},
      {"GetBlockedWords text", [&] { m.GetBlockedWords("abc"); }, 30, "abc"},
      {"SelectmutualPush", [&] { m.SelectmutualPush(); }, 37, "2"},
      {"CentermutualPush", [&] { m.CentermutualPush(); }, 37, "1"},
      {"HiddenMutualPush", [&] { m.HiddenMutualPush(); }, 37, "3"},
      {"UmCustomeEvent", [&] { m.UmCustomeEvent("e1"); }, 20, R"({"eventId":"e1"})"},
      {"UmCustomeEvents", [&] { m.UmCustomeEvents("e1", "x"); }, 20, R"({"eventId":"e1","data":{"e1":"x"}})"},
      {"UmCustomeEventDictionary keeps the map's order",
       [&] {
         // "z" is given before "a" on purpose of the check: a container that sorts its keys would
         // send "a" first and fail the comparison.
         m.UmCustomeEventDictionary("e2", {{"z", "1"}, {"a", "2"}});
       },
       20, R"({"eventId":"e2","data":{"z":"1","a":"2"}})"},
      {"SetGameArchive", [&] { m.SetGameArchive("ver1", "abc"); }, 25, "ver1_abc"},
      {"ShowBanner", [&] { m.ShowBanner("0"); }, 4, "0"},
      {"HidenBanner", [&] { m.HidenBanner(); }, 14, ""},
      {"Exit", [&] { m.Exit(); }, 8, ""},
  };
  for (const auto& c : cases) {
    const size_t since = journal();
    c.op();
    auto sent = sentMessages(since);
    ASSERT_EQ(sent.size(), 1u) << c.name;
    EXPECT_EQ(sent[0].first, c.type) << c.name;
    EXPECT_EQ(sent[0].second, c.payload) << c.name;
  }
}

TEST_F(WireFormatTest, QueriesAskTheActivityByNameAndReadItsAnswer) {
  KesSDKInterfaceAndroid a;
  // Only these three answers are set here; the other queries get what ScriptedActivity answers by
  // default.
  activity->answers["getIntersFlag"] = false;
  activity->answers["isSingleGame"] = false;
  activity->answers["requestChannelValue"] = 7;
  const size_t since = journal();
  EXPECT_FALSE(a.getIntersFlag());
  EXPECT_TRUE(a.getVideoFlag());
  EXPECT_TRUE(a.getHiddenVideoFlag());
  EXPECT_TRUE(a.getNativeIntersFlag());
  EXPECT_TRUE(a.getBigNativeFlag());
  EXPECT_TRUE(a.isSupportExit());
  EXPECT_FALSE(a.isSingleGame());
  EXPECT_FALSE(a.getCustomSwitch());
  EXPECT_EQ(a.requestChannelValue(), 7);
  // The list must match in order and length, so each getter has to ask the activity exactly once,
  // under its own name.
  EXPECT_EQ(sentQueries(since), (std::vector<std::string>{"getIntersFlag", "getVideoFlag", "getHiddenVideoFlag",
                                                          "getNativeIntersFlag", "getBigNativeFlag", "isSupportExit",
                                                          "isSingleGame", "getCustomSwitch", "requestChannelValue"}));
  // A failed query also answers false or 0, so this is what proves that the false results above
  // were real answers.
  EXPECT_FALSE(hasError());
}

TEST_F(WireFormatTest, FailingQueriesLogAnErrorAndAnswerFalseOrZero) {
  struct Case {
    const char* name;
    std::function<void(ScriptedActivity&)> breakIt;
  };
  const std::vector<Case> cases = {
      {"missing method", [](ScriptedActivity& s) { s.answers.clear(); }},
      {"wrong result type",
       [](ScriptedActivity& s) {
         // A string fits neither kind of query, so every answer is wrong at once.
         for (auto& [k, v] : s.answers) v = "yes";
       }},
      {"int where a bool is expected and a bool where an int is",
       [](ScriptedActivity& s) {
         // The types are swapped without conversion: 1 must not pass as true, and true must not
         // turn into 1 for requestChannelValue.
         for (auto& [k, v] : s.answers) v = (k == "requestChannelValue") ? Json(true) : Json(1);
       }},
      {"int out of range", [](ScriptedActivity& s) { s.answers["requestChannelValue"] = 1LL << 40; }},
  };
  for (const auto& c : cases) {
    // Starts from a valid 5, so the 0 expected below can only come from what breakIt does.
    activity->answers["requestChannelValue"] = 5;
    c.breakIt(*activity);
    KesSDKInterfaceAndroid a;
    const size_t logAt = eng::Log::size();
    EXPECT_EQ(a.requestChannelValue(), 0) << c.name;
    // The log check carries the out-of-range row: 1LL << 40 cut to 32 bits is also 0, so the value
    // alone could not tell a refused answer from a truncated one.
    EXPECT_TRUE(hasError(logAt)) << c.name;
    // That row damages only the int answer. The bool queries still work there, so expecting false
    // would be wrong.
    if (std::string(c.name) != "int out of range") {
      EXPECT_FALSE(a.getVideoFlag()) << c.name;
      EXPECT_FALSE(a.isSupportExit()) << c.name;
    }
    // Each row damages its activity, so the next one gets a fresh one. It must be installed before
    // the next interface is built, because the interface takes its activity in the constructor.
    activity = std::make_shared<ScriptedActivity>();
    eng::Host::setActivity(activity);
  }
}

TEST_F(WireFormatTest, WithoutAHostEveryCallFailsSoftly) {
  // Must come before the interface is constructed; removing the activity afterwards would leave
  // the interface holding the old one.
  eng::Host::setActivity(nullptr);
  const size_t logAt = eng::Log::size();
  KesSDKInterfaceAndroid a;  // logs that there is no activity, does not throw
  EXPECT_TRUE(hasError(logAt));
  EXPECT_FALSE(a.getVideoFlag());
  EXPECT_FALSE(a.getIntersFlag());
  EXPECT_EQ(a.requestChannelValue(), 0);
  a.Login();                             // logged, ignored
  EXPECT_EQ(sentMessages().size(), 1u);  // the journal still shows what the game tried to send
}

TEST_F(WireFormatTest, TheActivityIsTakenOnceAtConstruction) {
  KesSDKInterfaceAndroid a;
  auto other = std::make_shared<ScriptedActivity>();
  // The second activity answers differently from the first, so the getter's result shows which of
  // the two was asked.
  other->answers["getVideoFlag"] = false;
  eng::Host::setActivity(other);
  EXPECT_TRUE(a.getVideoFlag());  // still the first activity
  // jo is compared as a HostActivity pointer, hence the cast; equality means the same object, not
  // an equal one.
  EXPECT_EQ(a.jo, std::static_pointer_cast<eng::HostActivity>(activity));
}

}  // namespace
