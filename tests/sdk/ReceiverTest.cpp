// What the game accepts from the native SDK: the receiver "KesReceive" reads
// {"type", "msg"} and hands each message to its slot, or drops it.
//
// Sections (the tests in the order they stand):
//   fixtures and helpers: SlotLog, ReceiverTest
//   ReceiverTest: EachTypeReachesItsSlot, StatusLogLinesOfTheReceiver, LoginStateFollowsMessagesTwoAndNine,
//     AdReportsAreRoutedByTypeWithNullsAsDefaults, MalformedMessagesAreDroppedWithAnError,
//     LenientReadingsOfTypeAndMsg, EmptySlotsDropSilently, TheHandlerIsLookedUpWhenTheMessageArrives,
//     AHandlerMayReplaceItsOwnSlotWhileItRuns, ReceiverIsMadeOnceAndSurvivesSceneLoads,
//     SurvivesAHundredThousandGeneratedMessages, TwelveThousandLargeMessagesKeepMemoryBounded
#include <random>

#if defined(__SANITIZE_ADDRESS__)
#define BUS_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BUS_TEST_ASAN 1
#endif
#endif
#ifdef BUS_TEST_ASAN
// The sanitizer's allocator counts what is allocated and not yet freed.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "SdkFixture.h"

using namespace sdktest;
using KesSDK::AdParams;

namespace {

// Installs a recorder in every slot of the current interface.
struct SlotLog {
  // Gets one entry for each slot call, in order of arrival. The list of reports beside it grows
  // only for ad slots, so the two can differ in length and must not be matched by index once other
  // messages are mixed in.
  std::vector<std::string> calls;
  std::vector<AdParams> ads;
  // Replaces the current handlers. Each closure keeps a plain pointer to this SlotLog, so the
  // object must stay alive and at the same address for as long as the interface may call the
  // slots.
  void install(KesSDK::KesSDKInterface& i) {
    i.OnInitSDKSuccessful = [this] { calls.push_back("InitSDKSuccessful"); };
    i.OnInitSDKFail = [this] { calls.push_back("InitSDKFail"); };
    i.OnLoginSuccess = [this] { calls.push_back("LoginSuccess"); };
    i.OnLoginFail = [this] { calls.push_back("LoginFail"); };
    i.OnLoginOut = [this] { calls.push_back("LoginOut"); };
    i.OnSwitchAccount = [this] { calls.push_back("SwitchAccount"); };
    i.OnResourceResult = [this](const std::string& m) { calls.push_back("Resource:" + m); };
    i.OnGameArchiveResult = [this](const std::string& m) { calls.push_back("Archive:" + m); };
    // Writes the two flags as letters so that one string shows both their values and their order:
    // true and false become "Words:TF".
    i.OnBlockedWordsResult = [this](bool a, bool b) {
      calls.push_back(std::string("Words:") + (a ? "T" : "F") + (b ? "T" : "F"));
    };
    // Builds a recorder for one ad slot. The report arrives by reference and is copied into the
    // list, so tests can read it after the handler has returned.
    auto ad = [this](const char* slot) {
      return [this, slot](const AdParams& p) {
        calls.push_back(slot);
        ads.push_back(p);
      };
    };
    i.OnSplashResult = ad("Splash");
    i.OnBannerResult = ad("Banner");
    i.OnIntersResult = ad("Inters");
    i.OnVideoResult = ad("Video");
    i.OnNativeResult = ad("Native");
    i.OnFloatIconResult = ad("FloatIcon");
    i.OnNativeLucencyResult = ad("NativeLucency");
    i.OnIntersClose = [this](const std::string& c) { calls.push_back("IntersClose:" + c); };
    i.OnRewardVideo = [this](const std::string& c) { calls.push_back("RewardVideo:" + c); };
  }
};

class ReceiverTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    channel(KesSDK::ChannelType::Android);
    manager();  // makes the receiver too
    // Done last: the interface has to exist first, and nothing that happens while the manager is
    // being made can then overwrite the recorders.
    slots.install(iface());
  }
  SlotLog slots;
};

// Pairs raw message texts with the slot calls they must cause. Type 7 goes to two slots, the
// reward one first, since one code serves both videos and interstitials. A well-formed message of
// an unhandled type is dropped without an error, in contrast to the malformed texts further down.
TEST_F(ReceiverTest, EachTypeReachesItsSlot) {
  struct Case {
    std::string text;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {msg(0, "").dump(), {"InitSDKSuccessful"}},
      {msg(1, "").dump(), {"InitSDKFail"}},
      {msg(2, "").dump(), {"LoginSuccess"}},
      {msg(3, "").dump(), {"LoginFail"}},
      {msg(4, "").dump(), {}},
      {msg(7, "1").dump(), {"RewardVideo:1", "IntersClose:1"}},
      {msg(7, "106").dump(), {"RewardVideo:106", "IntersClose:106"}},
      {msg(8, "res text").dump(), {"Resource:res text"}},
      {msg(9, "").dump(), {"LoginOut"}},
      {msg(10, "").dump(), {"SwitchAccount"}},
      {msg(12, R"({"gameArchive":"x"})").dump(), {R"(Archive:{"gameArchive":"x"})"}},
      {msg(13, "true_False").dump(), {"Words:TF"}},
      {msg(13, "FALSE_tRuE").dump(), {"Words:FT"}},
      {msg(13, "true_true_extra").dump(), {"Words:TT"}},
      // the type as a string of digits
      {R"({"type":"2","msg":""})", {"LoginSuccess"}},
      {R"({"type":"13","msg":"True_True"})", {"Words:TT"}},
      // nothing for the types the game does not handle
      {msg(5, "x").dump(), {}},
      {msg(6, "x").dump(), {}},
      {msg(11, "x").dump(), {}},
      {msg(15, "x").dump(), {}},
      {msg(99, "x").dump(), {}},
      {msg(-1, "x").dump(), {}},
  };
  for (const auto& c : cases) {
    // Without this the calls of the earlier rows would still be in the list and the comparison
    // would fail.
    slots.calls.clear();
    const size_t logAt = eng::Log::size();
    native(c.text);
    EXPECT_EQ(slots.calls, c.calls) << c.text;
    EXPECT_FALSE(hasError(logAt)) << c.text;
  }
}

TEST_F(ReceiverTest, StatusLogLinesOfTheReceiver) {
  size_t at = eng::Log::size();
  native(msg(0, ""));
  EXPECT_TRUE(eng::Log::contains(
      "Host InitSDKSuccessful ================================= KEZSDK =============================== 调用成功", at));
  native(msg(2, ""));
  EXPECT_TRUE(eng::Log::contains(
      "Host LoginSuccess=================================KEZSDK===============================调用成功", at));
  native(msg(7, "106"));
  EXPECT_TRUE(eng::Log::contains("插屏关闭的回调：106", at));
  native(msg(12, "{}"));
  EXPECT_TRUE(eng::Log::contains("msg::::::::::存档{}", at));
  const std::string r = report("c", 1, 4, 503);
  native(msg(14, r));
  EXPECT_TRUE(eng::Log::contains("KesSDK==========广告回调==========msg:" + r, at));
}

// Handlers are emptied so that only the receiver's side can change the state. From false, message
// 3 leaves it, 2 sets it, 10 (a switched account) leaves it set, and 9 clears it.
TEST_F(ReceiverTest, LoginStateFollowsMessagesTwoAndNine) {
  KesSDK::KesSDKInterface::LoginSuccess none;
  iface().OnLoginSuccess = none;  // no handler: the state changes anyway
  iface().OnLoginOut = none;
  EXPECT_FALSE(manager().IsLogin);
  native(msg(3, ""));
  EXPECT_FALSE(manager().IsLogin);
  native(msg(2, ""));
  EXPECT_TRUE(manager().IsLogin);
  native(msg(10, ""));
  EXPECT_TRUE(manager().IsLogin);
  native(msg(9, ""));
  EXPECT_FALSE(manager().IsLogin);
}

TEST_F(ReceiverTest, AdReportsAreRoutedByTypeWithNullsAsDefaults) {
  // The source is given as the string "7" and must read as the number 7. The null code and null
  // error become empty optionals, which keeps "no value" distinct from an empty text.
  native(msg(14, report(nullptr, "7", 4, 509, nullptr)));
  ASSERT_EQ(slots.calls, std::vector<std::string>{"Video"});
  // Refers into the vector. Further reports may move its elements and the clear() below removes
  // them, so p is used only up to the next loop.
  const AdParams& p = slots.ads[0];
  // The platform is not read from the report: reports written out by hand in these tests carry no
  // such member and still arrive with "android".
  EXPECT_EQ(p.platform, "android");
  EXPECT_FALSE(p.adCode.has_value());
  EXPECT_EQ(p.adSource, 7);
  EXPECT_EQ(p.adType, 4);
  EXPECT_EQ(p.adStatus, 509);
  EXPECT_FALSE(p.msg.has_value());

  struct Case {
    std::string report;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {report("s", 1, 1, 500), {"Splash"}},
      {report("b", 1, 2, 506), {"Banner"}},
      {report("i", 1, "3", "507"), {"Inters"}},
      {report("n", 1, 5, 501), {"Native"}},
      {report("f", 1, 6, 503), {}},  // floating icon: not routed
      {report("l", 1, 7, 503), {}},  // transparent native: not routed
      {report("u", 1, 0, 503), {}},
      {report("u", 1, 8, 503), {}},
      {report(nullptr, nullptr, nullptr, nullptr), {}},  // all null: type 0, dropped quietly
  };
  // Types 1, 2, 3 and 5 each reach their own slot, and digits in quotes count as numbers, as in
  // the "3" and "507" row. For the remaining types the recorded calls must stay empty.
  for (const auto& c : cases) {
    slots.calls.clear();
    native(msg(14, c.report));
    EXPECT_EQ(slots.calls, c.calls) << c.report;
  }

  // The loop above has left its routed reports in the list, so it is emptied to make index 0 the
  // next report.
  slots.ads.clear();
  native(msg(14, report("code_9", 3, 3, 505, "no fill")));
  ASSERT_EQ(slots.ads.size(), 1u);
  EXPECT_EQ(slots.ads[0].adCode, "code_9");
  EXPECT_EQ(slots.ads[0].msg, "no fill");

  // Codes and error texts that are not strings are taken in their JSON form.
  struct Text {
    Json value;
    std::string text;
  };
  // Each value is sent both as the code and as the error text. The number 12 arrives as the text
  // "12" and the array holding 1 as "[1]".
  const Text texts[] = {{12, "12"}, {-3, "-3"}, {true, "true"}, {1.5, "1.5"}, {Json::array({1}), "[1]"}};
  for (const Text& t : texts) {
    slots.ads.clear();
    native(msg(14, report(t.value, 3, 4, 505, t.value)));
    ASSERT_EQ(slots.ads.size(), 1u) << t.text;
    EXPECT_EQ(slots.ads[0].adCode, t.text);
    EXPECT_EQ(slots.ads[0].msg, t.text);
  }
  // Whole floats and digit strings read as integers; a repeated member counts once, the last.
  slots.ads.clear();
  // Written as raw text because a JSON object built in code holds one value per name and could not
  // repeat adStatus. The quoted source "2" reads as 2, the type 4.0 as 4, and of the statuses 1
  // and 509 the later one stands.
  native(msg(14, R"({"adCode":"c","adSource":"2","adType":4.0,"adStatus":1,"adStatus":509,"error":null})"));
  ASSERT_EQ(slots.ads.size(), 1u);
  EXPECT_EQ(slots.ads[0].adSource, 2);
  EXPECT_EQ(slots.ads[0].adStatus, 509);
}

// Asks three things of each broken text: no slot is called, an error is logged, and that log can
// itself be written as JSON.
TEST_F(ReceiverTest, MalformedMessagesAreDroppedWithAnError) {
  // Several rows lie just beyond a form that is accepted elsewhere. Type 2.5 fails while 8.0
  // reads; an adType of "4.0" in quotes fails while the bare number 4.0 reads; 99999999999 does
  // not fit a 32-bit integer, whether written as a number or in quotes. A report must name all
  // five members, even those that may be null.
  const std::vector<std::string> bad = {
      "",
      "not json",
      "{",
      "[]",
      "[1,2]",
      "42",
      "\"text\"",
      "null",
      R"({"msg":"x"})",
      R"({"type":2})",
      R"({"type":null,"msg":""})",
      R"({"type":"two","msg":""})",
      R"({"type":"2x","msg":""})",
      R"({"type":"","msg":""})",
      R"({"type":2.5,"msg":""})",
      R"({"type":true,"msg":""})",
      R"({"type":[2],"msg":""})",
      R"({"type":{"v":2},"msg":""})",
      R"({"type":99999999999,"msg":""})",
      R"({"type":"99999999999","msg":""})",
      // ad reports that do not read
      msg(14, "not json").dump(),
      msg(14, "[]").dump(),
      msg(14, R"({"adSource":1,"adType":4,"adStatus":503,"error":null})").dump(),  // no adCode
      msg(14, R"({"adCode":"c","adType":4,"adStatus":503,"error":null})").dump(),
      msg(14, R"({"adCode":"c","adSource":1,"adStatus":503,"error":null})").dump(),
      msg(14, R"({"adCode":"c","adSource":1,"adType":4,"error":null})").dump(),
      msg(14, R"({"adCode":"c","adSource":1,"adType":4,"adStatus":503})").dump(),  // no error member
      msg(14, report("c", "seven", 4, 503)).dump(),
      msg(14, report("c", 1, "4.0", 503)).dump(),
      msg(14, report("c", 1, 4, 503.5)).dump(),
      msg(14, report("c", 1, true, 503)).dump(),
      msg(14, report("c", 1, Json::array({4}), 503)).dump(),
      // word answers that do not read
      msg(13, "").dump(),
      msg(13, "true").dump(),
      msg(13, "true_").dump(),
      msg(13, "yes_no").dump(),
      msg(13, "1_0").dump(),
      msg(13, "_true").dump(),
      // nested far too deep for a recursive parser
      R"({"type":7,"msg":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
      msg(14, std::string(100000, '[') + std::string(100000, ']')).dump(),
      // bytes that are not UTF-8
      "\xff\xfe",
      "{\"type\":2,\"msg\":\"\xc3\x28\"}",
  };
  for (const auto& text : bad) {
    slots.calls.clear();
    const size_t logAt = eng::Log::size();
    native(text);
    EXPECT_TRUE(slots.calls.empty()) << text;
    EXPECT_TRUE(hasError(logAt)) << text;
    // dump() throws on a string that is not valid UTF-8. The last rows contain such bytes, so an
    // error line that repeated them unchanged would be caught here.
    for (const auto& l : eng::Log::lines(logAt)) EXPECT_NO_THROW((void)Json(l.text).dump()) << "log line is not UTF-8";
  }
  // Many of the rows are near misses of type 2. Had one of them been read as a login, the state
  // would show it even if no slot had recorded the call.
  EXPECT_FALSE(manager().IsLogin);
}

TEST_F(ReceiverTest, LenientReadingsOfTypeAndMsg) {
  struct Case {
    std::string text;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {R"({"type":" 8 ","msg":"r"})", {"Resource:r"}},  // spaces around the digits
      {R"({"type":"+8","msg":"r"})", {"Resource:r"}},
      {R"({"type":8.0,"msg":"r"})", {"Resource:r"}},             // a whole number written as a float
      {R"({"type":8,"msg":null})", {"Resource:"}},               // null msg reads as empty
      {R"({"type":8,"msg":{"a":1}})", {R"(Resource:{"a":1})"}},  // an object msg in its JSON form
      {R"({"type":8,"msg":"r","extra":1})", {"Resource:r"}},
      {R"({"msg":"r","type":8})", {"Resource:r"}},
      {R"({"type":13,"msg":" true _ false "})", {"Words:TF"}},
      {R"({"type":8,"msg":12})", {"Resource:12"}},            // a number msg in its JSON form
      {R"({"type":8,"msg":"a","msg":"b"})", {"Resource:b"}},  // a repeated member: the last one
      {R"({"type":"8","type":"x","msg":"r"})", {}},           // ... also when it does not read
      {R"({"type":8,"msg":"r","extra":{"deep":[1]}})", {"Resource:r"}},
      {" \n{\"type\":8,\"msg\":\"r\"} ", {"Resource:r"}},
  };
  for (const auto& c : cases) {
    slots.calls.clear();
    native(c.text);
    EXPECT_EQ(slots.calls, c.calls) << c.text;
  }
}

// Sends a report, a reward code and a word answer to slots that hold nothing. Calling an empty
// std::function would throw, so each slot has to be tested before its call, including both slots
// that type 7 serves.
TEST_F(ReceiverTest, EmptySlotsDropSilently) {
  KesSDK::KesSDKInterface& i = iface();
  i.OnVideoResult = nullptr;
  i.OnRewardVideo = nullptr;
  i.OnIntersClose = nullptr;
  i.OnBlockedWordsResult = nullptr;
  const size_t logAt = eng::Log::size();
  native(msg(14, report("c", 1, 4, 503)));
  native(msg(7, "1"));
  native(msg(13, "true_true"));
  EXPECT_FALSE(hasError(logAt));
}

// Splits delivery into its two steps, queueing the message and running the queue, and changes the
// handler between them. Only "second:a" may appear: the slot is read when the message is handled,
// not when it is queued.
TEST_F(ReceiverTest, TheHandlerIsLookedUpWhenTheMessageArrives) {
  std::vector<std::string> seen;
  iface().OnResourceResult = [&](const std::string& m) { seen.push_back("first:" + m); };
  eng::Host::deliver("KesReceive", "recieveMessageFromAndroid", msg(8, "a").dump());
  iface().OnResourceResult = [&](const std::string& m) { seen.push_back("second:" + m); };
  eng::MainThread::drain();
  EXPECT_EQ(seen, std::vector<std::string>{"second:a"});
}

TEST_F(ReceiverTest, AHandlerMayReplaceItsOwnSlotWhileItRuns) {
  int runs = 0;
  // The shared string lives in the closure. If the slot itself were called, setting it to null
  // would destroy the closure and the string in the middle of the run. The caller must therefore
  // run a copy, and the code passed as c must not depend on the slot either.
  iface().OnRewardVideo = [&, keep = std::make_shared<std::string>("captured")](const std::string& c) {
    iface().OnRewardVideo = nullptr;  // destroys the running handler's slot copy
    ++runs;
    EXPECT_EQ(*keep, "captured");
    EXPECT_EQ(c, "1");
  };
  native(msg(7, "1"));
  EXPECT_EQ(runs, 1);
}

// A second InitCallback returns the existing receiver instead of adding one. Both the receiver and
// the manager are marked persistent, so a message sent after a scene change still finds its way
// and changes the login state.
TEST_F(ReceiverTest, ReceiverIsMadeOnceAndSurvivesSceneLoads) {
  KesSDK::KesSDKCallback* r = KesSDK::KesSDKCallback::InitCallback();
  EXPECT_EQ(KesSDK::KesSDKCallback::InitCallback(), r);
  ASSERT_NE(eng::World::find("KesReceive"), nullptr);
  EXPECT_TRUE(eng::World::isPersistent(eng::World::find("KesReceive")));
  EXPECT_TRUE(eng::World::isPersistent(eng::World::find("KesSDKManager")));
  rt->newEmptyScene("Other");
  native(msg(2, ""));
  EXPECT_TRUE(manager().IsLogin);
}

// Random and broken messages never crash the receiver or reach a slot they
// should not, and every log line they cause stays valid UTF-8 (automation
// hands log lines on as JSON).
TEST_F(ReceiverTest, SurvivesAHundredThousandGeneratedMessages) {
  std::mt19937 rng(20240601);
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  const std::vector<std::string> pieces = {"{",
                                           "}",
                                           "[",
                                           "]",
                                           "\"",
                                           ":",
                                           ",",
                                           "type",
                                           "msg",
                                           "\"type\"",
                                           "\"msg\"",
                                           "null",
                                           "true",
                                           "false",
                                           "0",
                                           "7",
                                           "14",
                                           "-3",
                                           "2.5",
                                           "1e9",
                                           "99999999999999999999",
                                           "\\u0000",
                                           "\\",
                                           "_",
                                           "True",
                                           "adType",
                                           "\"adCode\"",
                                           "\"adSource\"",
                                           "\"adStatus\"",
                                           "\"error\"",
                                           "\xff",
                                           "\xc3\x28",
                                           "中文",
                                           " ",
                                           "\n"};
  // JSON texts of odd values, and the same escaped for use inside a JSON string.
  const std::vector<std::string> values = {"null",
                                           "true",
                                           "false",
                                           "0",
                                           "1",
                                           "-1",
                                           "2.5",
                                           "1e300",
                                           "\"\"",
                                           "\"7\"",
                                           "\"x\"",
                                           "\"true_false\"",
                                           "[]",
                                           "{}",
                                           "\"99999999999\"",
                                           "\"-2147483649\"",
                                           "2147483647",
                                           "\"14\"",
                                           "\"\\u00e9\""};
  auto escaped = [](const std::string& t) {
    std::string o;
    for (char c : t) {
      if (c == '"' || c == '\\') o += '\\';
      o += c;
    }
    return o;
  };
  KesSDK::KesSDKCallback* r = KesSDK::KesSDKCallback::InitCallback();
  ASSERT_NE(r, nullptr);
  size_t handled = 0;
  for (int n = 0; n < 100000; ++n) {
    std::string text;
    switch (n % 4) {
      case 0: {  // token soup
        const size_t len = pick(12);
        for (size_t k = 0; k < len; ++k) text += pieces[pick(pieces.size())];
        break;
      }
      case 1: {  // random bytes
        const size_t len = pick(40);
        for (size_t k = 0; k < len; ++k) text += static_cast<char>(rng() & 0xff);
        break;
      }
      case 2: {  // a well-shaped envelope with odd members
        text = "{";
        if (pick(8))
          text +=
              "\"type\":" + (pick(3) ? std::to_string(static_cast<int>(pick(18)) - 1) : values[pick(values.size())]);
        if (pick(8)) text += std::string(text.size() > 1 ? "," : "") + "\"msg\":" + values[pick(values.size())];
        text += "}";
        break;
      }
      default: {  // an ad report with odd members
        std::string rep = "{";
        for (const char* m : {"adCode", "adSource", "adType", "adStatus", "error"}) {
          if (!pick(6)) continue;
          if (rep.size() > 1) rep += ",";
          rep += '"';
          rep += m;
          rep += "\":";
          rep +=
              pick(2) ? std::to_string(static_cast<int>(pick(10)) + (pick(2) ? 500 : 0)) : values[pick(values.size())];
        }
        rep += "}";
        text = std::string("{\"type\":") + (pick(2) ? "14" : "\"14\"") + ",\"msg\":\"" + escaped(rep) + "\"}";
        break;
      }
    }
    r->recieveMessageFromAndroid(text);
    ++handled;
    if (n % 5000 == 4999) {
      if (n % 25000 == 24999) {  // a sample of the batches: the check costs more than the messages
        for (const auto& l : eng::Log::lines(0)) {
          ASSERT_NO_THROW((void)Json(l.text).dump()) << l.text;
        }
      }
      eng::Log::clear();  // keep the in-memory log small
      slots.calls.clear();
    }
  }
  EXPECT_EQ(handled, 100000u);
  EXPECT_FALSE(slots.ads.empty());
  for (const AdParams& p : slots.ads) {
    EXPECT_GE(p.adType, 1);
    EXPECT_LE(p.adType, 5);  // types 6, 7 and others never reach a slot
    EXPECT_EQ(p.platform, "android");
  }
}

}  // namespace

namespace {
// Bytes the program holds on the heap now (live allocations only: what the
// allocator keeps cached or quarantined is not counted).
size_t liveHeapBytes() {
#ifdef BUS_TEST_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}
}  // namespace

// 12,000 native messages of 200 kB, of the kinds that log or keep native
// text: each one reaches its slot whole, the log shows a few hundred bytes of
// it with its length, and the log and the host's record of deliveries stay
// bounded in bytes.
TEST_F(ReceiverTest, TwelveThousandLargeMessagesKeepMemoryBounded) {
  const std::string big(200 * 1024, 'x');
  struct Kind {
    const char* what;
    std::string text;
    const char* logged;  // the start of its log line; null: none
  };
  const Kind kinds[] = {
      {"reward code", msg(7, big).dump(), "插屏关闭的回调："},
      {"game archive", msg(12, Json{{"gameArchive", big}}.dump()).dump(), "msg::::::::::存档"},
      {"ad report", msg(14, report(big, 1, 4, 503)).dump(), "KesSDK==========广告回调==========msg:"},
      {"not an object", "[" + big + "]", "native message dropped: not a JSON object: "},
      {"unknown type", msg(99, big).dump(), nullptr},
  };
  std::vector<size_t> reached(std::size(kinds));
  size_t longest = 0;
  auto count = [&](size_t k, size_t n) {
    ++reached[k];
    longest = std::max(longest, n);
  };
  iface().OnRewardVideo = [&](const std::string& c) { count(0, c.size()); };
  iface().OnIntersClose = [](const std::string&) {};  // not the fixture's recorder, which keeps every text
  iface().OnGameArchiveResult = [&](const std::string& m) { count(1, m.size()); };
  iface().OnVideoResult = [&](const AdParams& p) { count(2, p.adCode ? p.adCode->size() : 0); };
  eng::Log::setEcho(false);
  const size_t before = liveHeapBytes();
  size_t peak = 0;
#ifdef BUS_TEST_ASAN
  // The sanitizer build checks the same paths over a tenth of the messages:
  // its allocator makes each 200 kB message some twenty times dearer.
  const int total = 1200;
#else
  const int total = 12000;
#endif
  for (int n = 0; n < total; ++n) {
    const size_t k = static_cast<size_t>(n) % std::size(kinds);
    const size_t at = eng::Log::size();
    native(kinds[k].text);
    if (n < static_cast<int>(std::size(kinds))) {  // the first of each kind: its log line
      auto lines = eng::Log::lines(at);
      if (!kinds[k].logged) continue;
      bool found = false;
      for (const auto& l : lines) {
        EXPECT_LT(l.text.size(), 600u) << kinds[k].what << ": " << l.text.substr(0, 80);
        if (l.text.rfind(kinds[k].logged, 0) == 0) {
          found = true;
          EXPECT_NE(l.text.find(" bytes)"), std::string::npos) << kinds[k].what << ": its length is shown";
        }
      }
      EXPECT_TRUE(found) << kinds[k].what;
    }
    if (n % 500 == 499) peak = std::max(peak, liveHeapBytes());
  }
  const size_t growth = peak > before ? peak - before : 0;
  RecordProperty("heapGrowthBytes", std::to_string(growth));
  EXPECT_LT(growth, 60u << 20) << "heap grew by " << (growth >> 20) << " MB";
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(reached[k], total / std::size(kinds)) << kinds[k].what;
  EXPECT_GE(longest, big.size()) << "the slots get the whole text";
  size_t next = 0;
  const auto kept = eng::Host::delivered(0, &next);
  EXPECT_EQ(next, static_cast<size_t>(total)) << "every delivery is counted";
  size_t keptBytes = 0;
  for (const auto& d : kept) keptBytes += d.text.size();
  EXPECT_LE(keptBytes, 8u << 20);
  EXPECT_FALSE(kept.empty());
}
