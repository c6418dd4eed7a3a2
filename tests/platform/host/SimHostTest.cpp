// The simulated native publisher SDK: what it answers, when, and what it
// shows, driven through the bridge as the game drives it.
//
// Sections (the tests in the order they stand):
//   fixtures and helpers: SimHostTest
//   HostTest: StartUpAnswersInitAfterItsDelay, StartUpCanFail,
//     DamagedArchiveFileIsMovedAsideAndTheArchiveStartsEmpty, RunsAreDeterministic
//   SimHostTest: TheWorkerWakesOnlyForDueWork, LoginAnswersAfterTheDelayOrFailsWhenConfigured,
//     RewardedVideoPlaysThenRewards, TheOverlayFollowsTheCountdownAndTheScreen,
//     HiddenVideoClosedEarlyByThePlayerGivesNoReward, AVideoThatIsNotThereAnswersAtOnceSoTheGameDoesNotWait,
//     VideoCommandFinishesThePlayingVideo, InterstitialsAreSpacedAndCloseWith106, BannerSplashAndNativeAds,
//     ArchiveIsKeptInAFileAcrossRuns, WordsAndResources, ExitAsksTheGameToCloseThroughAConfirmation,
//     QueriesAndBadCalls, SettingsAreCheckedBeforeAnyChange, NothingIsDrawnAndNoPressIsTakenWhenIdle
//   SimHostSlots: NativeAdKeepsClearOfTheDrivingViewAndPanels
#include <fstream>

#include "HostFixture.h"
#include "platform/core/Screen.h"

using namespace hosttest;

namespace {

// Starts the simulation with its default settings and runs twelve frames. The start-up answer is
// then already in receiver->got, so tests take a mark and look only at what comes after it.
class SimHostTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    startSim();
    seconds(0.2);  // past start-up
  }
  // The index of the next text to arrive, to be passed to brief or received.
  size_t mark() const { return receiver->got.size(); }
  bool drawnText(const std::string& t) {
    for (const auto& i : eng::Overlay::items())
      if (i.kind == eng::OverlayItem::Text && i.text == t) return true;
    return false;
  }
  // Emptying the overlay first means that items() afterwards shows what this one frame drew, not
  // what is left from before.
  void freshFrame() {
    eng::Overlay::clear();
    rt->frame(1.0 / 60);
  }
};

TEST_F(HostTest, StartUpAnswersInitAfterItsDelay) {
  startSim(Json{{"initDelay", 0.5}});
  // 24 frames stay short of the half second; the 12 that follow bring the total to 0.6 s and pass
  // it.
  seconds(0.4);
  EXPECT_TRUE(receiver->got.empty());
  seconds(0.2);
  // The texts read "type:msg", so this is a message of type 0 with no text.
  EXPECT_EQ(brief(), std::vector<std::string>{"0:"});
}

TEST_F(HostTest, StartUpCanFail) {
  startSim(Json{{"init", false}, {"initDelay", 0}});
  seconds(0.1);
  ASSERT_EQ(received().size(), 1u);
  // A failed start-up answers with type 1 in place of type 0, and it is still a single answer.
  EXPECT_EQ(received()[0]["type"], 1);
}

TEST_F(SimHostTest, TheWorkerWakesOnlyForDueWork) {
  // Start-up has woken the worker already, so runs are compared with this count and not with zero.
  const unsigned long idle = sim()->workerRuns();
  seconds(1.0);
  EXPECT_EQ(sim()->workerRuns(), idle);  // nothing due: frames do not wake it
  const size_t m = mark();
  send(1);  // login, answered after its delay
  rt->frame(1.0 / 60);
  EXPECT_EQ(sim()->workerRuns(), idle + 1);  // the message was handled at the end of that frame
  seconds(0.6);
  // One login costs two runs, one to take the message and one to send the answer, however many
  // frames pass in between.
  EXPECT_EQ(sim()->workerRuns(), idle + 2);  // and the answer when it fell due
  EXPECT_EQ(brief(m), std::vector<std::string>{"2:"});
}

TEST_F(SimHostTest, LoginAnswersAfterTheDelayOrFailsWhenConfigured) {
  size_t m = mark();
  send(1);
  seconds(0.4);
  EXPECT_EQ(mark(), m);
  seconds(0.2);
  EXPECT_EQ(brief(m), std::vector<std::string>{"2:"});
  EXPECT_TRUE(sim()->state()["loggedIn"]);
  // Settings can change while the simulation runs, and the next login already follows them.
  ASSERT_TRUE(sim()->configure(Json{{"login", false}, {"loginDelay", 0}}, nullptr));
  m = mark();
  send(1);
  // Even with no delay an answer takes two frames: the request is handled at the end of the first
  // and the answer is delivered in the second.
  rt->frame(1.0 / 60);
  rt->frame(1.0 / 60);
  ASSERT_EQ(received(m).size(), 1u);
  EXPECT_EQ(received(m)[0]["type"], 3);
  m = mark();
  send(23);
  send(22);
  seconds(0.3);
  // The two requests go out together and are answered in the order sent; after them the login is
  // gone.
  EXPECT_EQ(brief(m), (std::vector<std::string>{"9:", "10:"}));
  EXPECT_FALSE(sim()->state()["loggedIn"]);
}

TEST_F(SimHostTest, RewardedVideoPlaysThenRewards) {
  EXPECT_TRUE(query("getVideoFlag"));
  const size_t m = mark();
  send(5);
  seconds(0.1);
  // Ad reports read "ad type/status". These two come as the video starts, before it has played.
  EXPECT_EQ(brief(m), (std::vector<std::string>{"ad 4/503", "ad 4/504"}));
  EXPECT_FALSE(query("getVideoFlag"));  // one full-screen ad at a time
  EXPECT_FALSE(query("getIntersFlag"));
  freshFrame();
  EXPECT_TRUE(drawnText("Rewarded video"));
  seconds(3.0);
  // The reward message 7:1 comes last, after both closing reports, so the game hears that the ad
  // is gone before it hears the result.
  EXPECT_EQ(brief(m), (std::vector<std::string>{"ad 4/503", "ad 4/504", "ad 4/509", "ad 4/507", "7:1"}));
  freshFrame();
  EXPECT_TRUE(eng::Overlay::items().empty());
  // The flag comes back as soon as the video has ended; videos have no waiting time like that of
  // interstitials.
  EXPECT_TRUE(query("getVideoFlag"));
}

// The overlay is laid out again only when what it shows changes: the
// countdown line follows the seconds, the banner follows the screen's size.
TEST_F(SimHostTest, TheOverlayFollowsTheCountdownAndTheScreen) {
  send(5);
  seconds(0.1);
  // Reads the line from a newly drawn frame; each call therefore moves time on by one frame.
  auto countdown = [&] {
    freshFrame();
    for (const auto& i : eng::Overlay::items())
      if (i.kind == eng::OverlayItem::Text && i.text.rfind("Reward in ", 0) == 0) return i.text;
    return std::string();
  };
  const std::string first = countdown();
  ASSERT_FALSE(first.empty());
  // Only one frame lies between the two reads, too little here for the shown second to change.
  EXPECT_EQ(countdown(), first) << "the same second draws the same line";
  seconds(1.0);
  const std::string later = countdown();
  EXPECT_FALSE(later.empty());
  EXPECT_NE(later, first) << "a second later the line shows it";
  seconds(3.0);  // the video ends
  send(4, "0");
  settle();
  auto bannerRight = [&] {
    freshFrame();
    float right = -1;
    // The banner is told from other rectangles by its layer, 50; -1 means that none was drawn.
    for (const auto& i : eng::Overlay::items())
      if (i.kind == eng::OverlayItem::Rect && i.layer == 50) right = i.x + i.w;
    return right;
  };
  const int w = eng::Screen::width(), h = eng::Screen::height();
  const float before = bannerRight();
  ASSERT_GT(before, 0.f);
  eng::Screen::setSize(w + 200, h);
  // Only the width grows. A centred banner of the same size moves by half of the added 200, so its
  // right edge moves by 100.
  EXPECT_NEAR(bannerRight(), before + 100.f, 1e-3f) << "centred again on the wider screen";
  // The screen size is shared by all tests in the program, so it is put back; this also checks
  // that the layout follows a shrinking screen.
  eng::Screen::setSize(w, h);
  EXPECT_NEAR(bannerRight(), before, 1e-3f);
}

TEST_F(SimHostTest, HiddenVideoClosedEarlyByThePlayerGivesNoReward) {
  const size_t m = mark();
  // A hidden video is asked for with type 32 but is reported as ad type 4, like the rewarded one.
  send(32);
  seconds(0.5);
  freshFrame();
  EXPECT_TRUE(drawnText("X"));
  // The close button sits in the top-right corner.
  EXPECT_TRUE(sim()->pointerDown(static_cast<float>(eng::Screen::width() - 50),
                                 static_cast<float>(eng::Screen::height() - 50)));
  rt->frame(1.0 / 60);
  // Against a video played to its end, report 509 is missing and the result is 7:0 instead of 7:1.
  EXPECT_EQ(brief(m), (std::vector<std::string>{"ad 4/503", "ad 4/504", "ad 4/507", "7:0"}));
  seconds(3.0);
  // Runs past the time at which the video would have ended. A second 507 or a late reward would
  // raise the count above four.
  EXPECT_EQ(received(m).size(), 4u);  // the planned end does not fire any more
}

TEST_F(SimHostTest, AVideoThatIsNotThereAnswersAtOnceSoTheGameDoesNotWait) {
  ASSERT_TRUE(sim()->configure(Json{{"video", false}}, nullptr));
  EXPECT_FALSE(query("getVideoFlag"));
  const size_t m = mark();
  send(5);
  settle();
  // The refusal 505 is followed by the result 7:0, so a game waiting for a result gets one
  // although nothing was shown.
  EXPECT_EQ(brief(m), (std::vector<std::string>{"ad 4/505", "7:0"}));
}

TEST_F(SimHostTest, VideoCommandFinishesThePlayingVideo) {
  eng::registerHostCommands();
  eng::registerSimCommands();
  // The command is complete, so it is refused only because no video is playing.
  Json r = eng::Commands::run(Json{{"op", "host.video"}, {"reward", true}});
  EXPECT_EQ(r["kind"], "unavailable");
  const size_t m = mark();
  send(5);
  // The request must be handled by a frame first; before that there is no video for the command to
  // finish.
  rt->frame(1.0 / 60);
  r = eng::Commands::run(Json{{"op", "host.video"}, {"reward", true}});
  ASSERT_TRUE(r["ok"]) << r.dump();
  rt->frame(1.0 / 60);
  EXPECT_EQ(brief(m).back(), "7:1");
  send(5);
  rt->frame(1.0 / 60);
  r = eng::Commands::run(Json{{"op", "host.video"}, {"reward", false}});
  ASSERT_TRUE(r["ok"]);
  rt->frame(1.0 / 60);
  EXPECT_EQ(brief(m).back(), "7:0");
  // No video is playing here either, yet the answer is badArgument: the missing reward is noticed
  // before the state is looked at.
  r = eng::Commands::run(Json{{"op", "host.video"}});
  EXPECT_EQ(r["kind"], "badArgument");
}

TEST_F(SimHostTest, InterstitialsAreSpacedAndCloseWith106) {
  EXPECT_TRUE(query("getIntersFlag"));
  size_t m = mark();
  send(3);
  seconds(0.1);
  EXPECT_EQ(brief(m), (std::vector<std::string>{"ad 3/503", "ad 3/504"}));
  EXPECT_FALSE(query("getIntersFlag"));
  seconds(5.0);  // closes itself
  // An interstitial ends with result 106, where a video gives 1 or 0.
  EXPECT_EQ(brief(m), (std::vector<std::string>{"ad 3/503", "ad 3/504", "ad 3/507", "7:106"}));
  EXPECT_FALSE(query("getIntersFlag"));  // at most one per 60 s
  m = mark();
  send(3);  // asked anyway
  seconds(0.1);
  // A refused interstitial gets only the 505 report, with no message of type 7 after it as a
  // refused video has.
  EXPECT_EQ(brief(m), std::vector<std::string>{"ad 3/505"});
  seconds(55.0);
  // The frames since the first request add up to 0.1 + 5.0 + 0.1 + 55.0 = 60.2 s, just past the
  // spacing. The refused request at about 5 s must not have started the wait again.
  EXPECT_TRUE(query("getIntersFlag"));
  // Closed by the player: the X button.
  ASSERT_TRUE(sim()->configure(Json{{"intersSeconds", 0}}, nullptr));
  m = mark();
  send(3);
  seconds(10.0);  // stays until closed
  // With intersSeconds at 0 there is no planned end, so the ad outlasts the 5 s within which the
  // default one closed by itself.
  EXPECT_EQ(sim()->state()["fullScreen"]["kind"], "inters");
  EXPECT_TRUE(sim()->pointerDown(static_cast<float>(eng::Screen::width() - 50),
                                 static_cast<float>(eng::Screen::height() - 50)));
  rt->frame(1.0 / 60);
  EXPECT_EQ(brief(m).back(), "7:106");
}

TEST_F(SimHostTest, BannerSplashAndNativeAds) {
  size_t m = mark();
  send(4, "0");
  send(4, "0");  // already shown: once
  settle();
  // Both requests are handled in the same frame, and the second adds no reports.
  EXPECT_EQ(brief(m), (std::vector<std::string>{"ad 2/500", "ad 2/501", "ad 2/503", "ad 2/504"}));
  freshFrame();
  EXPECT_TRUE(drawnText("Banner ad - City Bus Deluxe"));
  m = mark();
  // Heights count from the bottom, as with the close button at height - 50, so 40 is near the
  // lower edge where the banner lies.
  EXPECT_TRUE(sim()->pointerDown(640, 40));  // on the banner
  rt->frame(1.0 / 60);
  EXPECT_EQ(brief(m), std::vector<std::string>{"ad 2/506"});
  m = mark();
  send(14);
  settle();
  // Type 14 takes the banner away. The press that was reported as 506 before now returns false.
  EXPECT_EQ(brief(m), std::vector<std::string>{"ad 2/508"});
  EXPECT_FALSE(sim()->pointerDown(640, 40));  // nothing there any more

  m = mark();
  send(11);
  seconds(2.5);
  // A splash left alone closes by itself within the 2.5 s; one that is skipped, below, reports 510
  // before the same closing 507.
  EXPECT_EQ(brief(m), (std::vector<std::string>{"ad 1/500", "ad 1/501", "ad 1/503", "ad 1/504", "ad 1/507"}));
  m = mark();
  send(11);
  settle();
  EXPECT_TRUE(sim()->closeTop());  // the skip button
  rt->frame(1.0 / 60);
  EXPECT_EQ(brief(m),
            (std::vector<std::string>{"ad 1/500", "ad 1/501", "ad 1/503", "ad 1/504", "ad 1/510", "ad 1/507"}));

  m = mark();
  // Seven requests go out before any frame runs. The reports must keep their order: all those of
  // ad type 5, then 6, then 7.
  send(19);
  send(17);
  send(16);
  send(34, R"({"PosX":0.5,"PosY":0.25})");
  send(35);
  // These long numbers are 0.6 and 0.4 as floats written out as doubles, the form in which a float
  // position reaches JSON.
  send(42, R"({"PosX":0.6000000238418579,"PosY":0.4000000059604645})");
  send(43);
  settle();
  EXPECT_EQ(brief(m), (std::vector<std::string>{"ad 5/503", "ad 5/504", "ad 5/500", "ad 5/501", "ad 5/508", "ad 6/503",
                                                "ad 6/504", "ad 6/508", "ad 7/503", "ad 7/504", "ad 7/508"}));
  const size_t at = eng::Log::size();
  m = mark();
  send(34, "not json");
  settle();
  // A position that cannot be read ends in a 505 report and a logged error, not in an exception.
  EXPECT_EQ(brief(m), std::vector<std::string>{"ad 6/505"});
  bool error = false;
  for (const auto& l : eng::Log::lines(at)) error |= l.error;
  EXPECT_TRUE(error);
}

TEST_F(SimHostTest, ArchiveIsKeptInAFileAcrossRuns) {
  size_t m = mark();
  // The text is split at its first underscore: "ver1" is the key, and "level=3_coins=9" is kept
  // whole with its own underscore.
  send(25, "ver1_level=3_coins=9");
  seconds(0.2);
  ASSERT_EQ(received(m).size(), 1u);
  EXPECT_EQ(received(m)[0]["type"], 12);
  EXPECT_EQ(Json::parse(received(m)[0]["msg"].get<std::string>())["gameArchive"], "level=3_coins=9");
  EXPECT_TRUE(std::filesystem::exists(dir / "cloud_archive.json"));
  // A new simulation on the same directory has nothing in memory, so the archive can come only
  // from the file.
  eng::shutdownHost();
  startSim();
  m = mark();
  send(26, "ver1");
  send(26, "other");
  seconds(0.3);
  auto got = received(m);
  // start-up answers again, then the two archive answers
  std::vector<std::string> archives;
  // Only type 12 counts here, because the start-up answer arrives in the same stretch.
  for (const auto& g : got)
    if (g["type"] == 12) archives.push_back(Json::parse(g["msg"].get<std::string>())["gameArchive"]);
  // A key never saved is answered as well, with an empty archive, so the game is not left waiting.
  EXPECT_EQ(archives, (std::vector<std::string>{"level=3_coins=9", ""}));
  // Type 31 clears the archive under that key. Another restart follows to show that the clearing
  // reached the file too.
  send(31, "ver1");
  seconds(0.2);
  eng::shutdownHost();
  startSim();
  m = mark();
  send(26, "ver1");
  seconds(0.3);
  archives.clear();
  for (const auto& g : received(m))
    if (g["type"] == 12) archives.push_back(Json::parse(g["msg"].get<std::string>())["gameArchive"]);
  EXPECT_EQ(archives, std::vector<std::string>{""});
}

// Built on HostTest because the broken file has to be there before the simulation starts, and
// SimHostTest starts it in SetUp.
TEST_F(HostTest, DamagedArchiveFileIsMovedAsideAndTheArchiveStartsEmpty) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "cloud_archive.json") << "{\"ver1\": [broken";
  startSim();
  bool error = false;
  // The error flag and the word must be on the same log line; an unrelated error does not pass.
  for (const auto& l : eng::Log::lines(0)) error |= l.error && l.text.find("damaged") != std::string::npos;
  EXPECT_TRUE(error);
  // The unreadable file is kept under another name, so its content is not lost when a new archive
  // is saved.
  EXPECT_TRUE(std::filesystem::exists(dir / "cloud_archive.json.damaged"));
  send(26, "ver1");
  seconds(0.3);
  bool answered = false;
  for (const auto& g : received())
    if (g["type"] == 12) answered = Json::parse(g["msg"].get<std::string>())["gameArchive"] == "";
  EXPECT_TRUE(answered);
}

TEST_F(SimHostTest, WordsAndResources) {
  size_t m = mark();
  send(30, "a friendly driver");
  send(30, "Fuck this");
  send(30, "default");
  send(12, "1.0.3");
  seconds(0.2);
  // One answer for each request, in the order sent, which the indices below depend on.
  EXPECT_EQ(brief(m).size(), 4u);
  EXPECT_EQ(brief(m)[0], "13:true_false");
  // The second half of the answer turns true for a text with a blocked word; the first half
  // follows the wordsOk setting.
  EXPECT_EQ(brief(m)[1], "13:true_true");
  EXPECT_EQ(brief(m)[2], "13:true_false");
  EXPECT_EQ(Json::parse(received(m)[3]["msg"].get<std::string>())["version"], "1.0.3");
  ASSERT_TRUE(sim()->configure(Json{{"wordsOk", false}}, nullptr));
  // Changes only the word list: wordsOk stays off from the call before, as the answer shows.
  ASSERT_TRUE(sim()->configure(Json{{"blockedWords", {"bus"}}}, nullptr));
  m = mark();
  send(30, "BUS");
  seconds(0.2);
  // With wordsOk off both halves are false, even though the text is the blocked word in capitals.
  EXPECT_EQ(brief(m), std::vector<std::string>{"13:false_false"});
}

TEST_F(SimHostTest, ExitAsksTheGameToCloseThroughAConfirmation) {
  send(8);
  rt->frame(1.0 / 60);  // handled at the end of this frame
  EXPECT_TRUE(sim()->state()["exitDialog"]);
  freshFrame();
  EXPECT_TRUE(drawnText("Exit the game?"));
  EXPECT_FALSE(query("getVideoFlag"));  // nothing plays over the dialog
  // Cancel with the dialog's right-hand button.
  const float W = static_cast<float>(eng::Screen::width()), H = static_cast<float>(eng::Screen::height());
  // The lower left corner of the centred 520 x 240 dialog. On a 1280 x 720 screen it is (380,
  // 240), which puts the press for Cancel at (760, 300) and the one for Exit at (520, 300).
  const float dx = (W - 520) / 2, dy = (H - 240) / 2;
  EXPECT_TRUE(sim()->pointerDown(dx + 520 - 140, dy + 60));
  rt->frame(1.0 / 60);
  EXPECT_FALSE(sim()->state()["exitDialog"]);
  // Cancel closes the dialog without asking the application to quit.
  EXPECT_FALSE(eng::Application::quitRequested());
  send(8);
  rt->frame(1.0 / 60);
  const size_t m = mark();
  EXPECT_TRUE(sim()->pointerDown(dx + 140, dy + 60));  // Exit
  rt->frame(1.0 / 60);
  EXPECT_TRUE(eng::Application::quitRequested());
  // The game is told with type 4 as well as the quit being requested, so it can react before it
  // goes.
  EXPECT_EQ(brief(m), std::vector<std::string>{"4:"});
  ASSERT_TRUE(sim()->configure(Json{{"supportExit", false}}, nullptr));
  EXPECT_FALSE(query("isSupportExit"));
  send(8);
  rt->frame(1.0 / 60);
  // Without exit support the same request opens no dialog.
  EXPECT_FALSE(sim()->state()["exitDialog"]);
}

TEST_F(SimHostTest, QueriesAndBadCalls) {
  EXPECT_TRUE(query("getHiddenVideoFlag"));
  EXPECT_TRUE(query("getNativeIntersFlag"));
  EXPECT_TRUE(query("getBigNativeFlag"));
  EXPECT_TRUE(query("isSingleGame"));
  EXPECT_FALSE(query("getCustomSwitch"));
  ASSERT_TRUE(sim()->configure(Json{{"channelValue", 4}, {"customSwitch", true}}, nullptr));
  EXPECT_EQ(eng::Host::callInt(eng::Host::currentActivity(), "requestChannelValue"), 4);
  EXPECT_TRUE(query("getCustomSwitch"));
  // An unknown query is an error and not a quiet false, so a misspelt name shows up.
  EXPECT_THROW(query("getEverythingFlag"), eng::HostError);
  // The type must be a number, so "5" as a string is refused; the call below is refused for
  // lacking its text.
  EXPECT_THROW(eng::Host::callVoid(eng::Host::currentActivity(), "ReciveMessageFromHost", Json::array({"5", ""})),
               eng::HostError);
  EXPECT_THROW(eng::Host::callVoid(eng::Host::currentActivity(), "ReciveMessageFromHost", Json::array({5})),
               eng::HostError);
  const size_t m = mark();
  send(99, "?");
  settle();
  EXPECT_EQ(mark(), m);  // unknown types are logged and ignored
}

TEST_F(SimHostTest, SettingsAreCheckedBeforeAnyChange) {
  std::string why;
  // One good key and one misspelt key in the same call. The good one must not take effect, which
  // the check of video below confirms.
  EXPECT_FALSE(sim()->configure(Json{{"video", false}, {"vidoe", true}}, &why));
  EXPECT_NE(why.find("vidoe"), std::string::npos);
  EXPECT_TRUE(sim()->settings().video);  // nothing changed
  // Wrong kinds and ranges are refused too: text for a number, a negative time, words that are not
  // strings, and settings that are not an object.
  EXPECT_FALSE(sim()->configure(Json{{"videoSeconds", "3"}}, &why));
  EXPECT_FALSE(sim()->configure(Json{{"videoSeconds", -1}}, &why));
  EXPECT_FALSE(sim()->configure(Json{{"blockedWords", {1, 2}}}, &why));
  EXPECT_FALSE(sim()->configure(Json::array(), &why));
  eng::SimSettings s;
  // The short form is a list of key=value pairs whose values are JSON, which is why the word list
  // is written with brackets and quotes.
  EXPECT_TRUE(s.applyText("video=false,videoSeconds=1.5,blockedWords=[\"x\"]", &why)) << why;
  EXPECT_FALSE(s.video);
  EXPECT_EQ(s.videoSeconds, 1.5);
  EXPECT_EQ(s.blockedWords, std::vector<std::string>{"x"});
  // Text that is a JSON object is accepted as well, and it is applied on top of the values set
  // before.
  EXPECT_TRUE(s.applyText(R"({"inters":false})", &why));
  EXPECT_FALSE(s.inters);
  // A key with no value is refused.
  EXPECT_FALSE(s.applyText("video", &why));

  eng::registerHostCommands();
  eng::registerSimCommands();
  // The op and id belong to the command and must not be taken for settings, or they would be
  // refused like "nonsense" below.
  Json r = eng::Commands::run(Json{{"op", "host.config"}, {"id", 7}, {"video", false}, {"videoSeconds", 1}});
  ASSERT_TRUE(r["ok"]) << r.dump();
  EXPECT_EQ(r["settings"]["video"], false);
  EXPECT_EQ(r["settings"]["videoSeconds"], 1);
  r = eng::Commands::run(Json{{"op", "host.config"}, {"nonsense", 1}});
  EXPECT_EQ(r["kind"], "badArgument");
  r = eng::Commands::run(Json{{"op", "host.state"}});
  ASSERT_TRUE(r["ok"]);
  EXPECT_TRUE(r["state"]["fullScreen"].is_null());
  r = eng::Commands::run(Json{{"op", "host.close"}});
  EXPECT_EQ(r["kind"], "unavailable");
  // The answer is given, but no exit dialog is open to receive it.
  r = eng::Commands::run(Json{{"op", "host.exit"}, {"confirm", true}});
  EXPECT_EQ(r["kind"], "unavailable");
}

TEST_F(SimHostTest, NothingIsDrawnAndNoPressIsTakenWhenIdle) {
  freshFrame();
  EXPECT_TRUE(eng::Overlay::items().empty());
  // False means that the press was not used; closeTop and answerExit report in the same way that
  // there was nothing to act on.
  EXPECT_FALSE(sim()->pointerDown(640, 360));
  EXPECT_FALSE(sim()->closeTop());
  EXPECT_FALSE(sim()->answerExit(true));
}

// The same requests at the same frames give the same answers in the same
// order, whatever the worker thread's timing.
TEST_F(HostTest, RunsAreDeterministic) {
  // One whole run of 400 frames, with each request tied to a frame number and not to the clock.
  // The journal and the received texts are emptied first, so the result holds this run alone.
  auto run = [&] {
    eng::Host::clearJournal();
    receiver->got.clear();
    startSim();
    for (int f = 0; f < 400; ++f) {
      if (f == 3) send(1);
      if (f == 5) send(5);
      if (f == 7) send(4, "0");
      if (f == 200) send(3);
      if (f == 201) send(30, "hello");
      if (f == 250) send(25, "v_data");
      rt->frame(1.0 / 60);
    }
    eng::shutdownHost();
    return receiver->got;
  };
  const auto first = run();
  // The first run saved an archive at frame 250; without this the second would start from
  // different files.
  std::filesystem::remove_all(dir);
  // The old runtime is destroyed before the new one is built; assigning directly would have both
  // alive for a moment.
  rt.reset();
  rt = std::make_unique<eng::Runtime>();
  rt->newEmptyScene("Boot");
  auto* go = eng::World::create("KesReceive");
  // run reads through this pointer, so it must point at the receiver in the new scene before the
  // second run starts.
  receiver = go->addComponent<TestReceiver>();
  const auto second = run();
  // Two runs without answers would also be equal, so the comparison counts only if enough has
  // arrived.
  EXPECT_GT(first.size(), 10u);
  EXPECT_EQ(first, second);
}

}  // namespace

// The transparent native ad sits where a publisher's slot would: on screen, at
// the edge, clear of the driving view's middle, of the centred panels and
// their buttons, of the top bar and of the driving controls at the bottom.
TEST(SimHostSlots, NativeAdKeepsClearOfTheDrivingViewAndPanels) {
  // Common 16:9 sizes, a wider one, a 4:3 one and a very small one, where the panels leave the
  // least room.
  struct Size {
    float w, h;
  } sizes[] = {{1280, 720}, {960, 540}, {1920, 1080}, {1600, 720}, {1024, 768}, {480, 270}};
  // The wished positions as fractions of the screen. Some lie in the forbidden middle or near a
  // corner, so the slot has to move away from them.
  struct Ask {
    float x, y;
  } asks[] = {{0.6f, 0.4f}, {0.5f, 0.5f}, {0.1f, 0.9f}, {0.9f, 0.1f}, {0.4f, 0.6f}};
  // The comparisons are strict, so a slot that only touches an area's edge does not overlap it.
  auto overlaps = [](const eng::SimHost::Slot& s, float x0, float y0, float x1, float y1) {
    return s.x < x1 && s.x + s.w > x0 && s.y < y1 && s.y + s.h > y0;
  };
  for (const Size& sz : sizes)
    for (const Ask& a : asks) {
      const auto s = eng::SimHost::nativeSlot(a.x, a.y, sz.w, sz.h);
      // The scale of a layout made for 1280 x 720, taken from the tighter side. At 1024 x 768 it
      // is min(0.8, 1.07) = 0.8, so the 560 x 400 panel covers 448 x 320.
      const float u = std::min(sz.w / 1280.f, sz.h / 720.f);
      const std::string where = std::to_string(int(sz.w)) + "x" + std::to_string(int(sz.h)) + " at " +
                                std::to_string(a.x) + "," + std::to_string(a.y);
      EXPECT_GE(s.x, 0) << where;
      EXPECT_GE(s.y, 0) << where;
      EXPECT_LE(s.x + s.w, sz.w) << where;
      EXPECT_LE(s.y + s.h, sz.h) << where;
      // The middle of the driving view, where the bus is.
      EXPECT_FALSE(overlaps(s, sz.w * 0.3f, sz.h * 0.3f, sz.w * 0.7f, sz.h * 0.7f)) << where;
      // A centred 560 x 400 panel (pause, fuel, complete) and its buttons.
      EXPECT_FALSE(overlaps(s, sz.w / 2 - 280 * u, sz.h / 2 - 200 * u, sz.w / 2 + 280 * u, sz.h / 2 + 200 * u))
          << where;
      // The top bar (timer, lives, pause) and the controls along the bottom.
      EXPECT_FALSE(overlaps(s, 0, sz.h - 110 * u, sz.w, sz.h)) << where;
      // Heights count from the bottom. At 1024 x 768 the controls take up to 192 and the top bar
      // starts at 680, so the slot must fit between them.
      EXPECT_FALSE(overlaps(s, 0, 0, sz.w, 240 * u)) << where;
    }
}
