// The bot parks every parking level from a fresh program start (fresh
// statics, an empty store) within its countdown and without a failure, saving
// the key its target opens; and it plays the whole chain of 35 levels in one
// run through the next buttons.
#include <filesystem>
#include <tuple>

#include "BotFixture.h"
#include "bot/Autoplay.h"
#include "bot/ChainPlay.h"
#include "bot/ParkingBot.h"
#include "missions/BusBody.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "state/BusDefinition.h"
#include "state/LevelChain.h"
#include "state/SaveKeys.h"
#include "world/ParkingLevelBuilder.h"

using bottest::GameFixture;
using nlohmann::json;

// Each body of the selection ring on each level: the bays and docks fit
// every bus the player can drive.
class ParkingLevelPlay : public GameFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(ParkingLevelPlay, BotParksWithinTheCountdown) {
  const auto [body, n] = GetParam();
  state::BusDefinition::setDriven(body);
  const json file =
      eng::SceneLoader::readJsonFile(std::filesystem::path(BUS_ASSET_DIR) / world::ParkingLevelBuilder::levelFile(n));
  const bool finish = file["target"]["kind"] == "finish";
  const bot::ParkingReport r = bot::playParking(n);
  EXPECT_TRUE(r.completed) << bot::summary(r);
  eng::GameObject* bus = eng::World::findWithTag("Player");
  ASSERT_TRUE(bus && bus->getComponent<mission::BusBody>());
  EXPECT_EQ(bus->getComponent<mission::BusBody>()->built, body) << "the bus driven is the body chosen";
  EXPECT_EQ(r.finishedBy, finish ? "Finish" : "park");
  EXPECT_GT(r.timeLeft, 5.f) << bot::summary(r);
  EXPECT_LT(r.hits, 3);
  EXPECT_EQ(r.legsDriven + 1, r.legs) << "every leg of the way in was driven";
  // The bay opens route level n + 1; the buffer opens parking level n + 1 and
  // route level n + 1 as well, which the chain plays next.
  EXPECT_EQ(eng::Prefs::getInt(state::keys::numbered("level", n)), 1);
  EXPECT_EQ(eng::Prefs::getInt(state::keys::numbered("NewLevel", n)), finish ? 1 : 0);
  EXPECT_EQ(eng::Prefs::getInt(state::keys::CurrentLevels2), n);
  EXPECT_EQ(eng::Prefs::getInt(state::keys::CurrentLevels), 0) << "parking does not write CurrentLevels";
}

INSTANTIATE_TEST_SUITE_P(Levels, ParkingLevelPlay,
                         ::testing::Combine(::testing::ValuesIn(bottest::bodiesToPlay()), ::testing::Range(1, 16)),
                         [](const auto& info) {
                           return std::string(state::BusDefinition::body(std::get<0>(info.param)).name) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(Autoplay, RequestsNameAKindAndALevel) {
  struct Case {
    const char* request;
    bool ok;
    bot::AutoplayRequest::Kind kind;
    int level;
  } cases[] = {{"parking:1", true, bot::AutoplayRequest::Parking, 1},
               {"parking:15", true, bot::AutoplayRequest::Parking, 15},
               {"route:20", true, bot::AutoplayRequest::Route, 20},
               {"chain", true, bot::AutoplayRequest::Chain, 0},
               {"parking:16", false, {}, 0},
               {"parking:0", false, {}, 0},
               {"parking:", false, {}, 0},
               {"chain:1", false, {}, 0},
               {"Chain", false, {}, 0},
               {"parking:2b", false, {}, 0}};
  for (const auto& c : cases) {
    const auto got = bot::parseAutoplay(c.request);
    ASSERT_EQ(got.has_value(), c.ok) << c.request;
    if (!c.ok) continue;
    EXPECT_EQ(got->kind, c.kind) << c.request;
    EXPECT_EQ(got->level, c.level) << c.request;
  }
}

TEST_F(GameFixture, ParkingAutoplayAnswersByTheOutcome) {
  testing::internal::CaptureStdout();
  const int rc = bot::runAutoplay("parking:2");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(rc, 0);
  EXPECT_NE(out.find("Parking level 2: completed"), std::string::npos) << out;
  EXPECT_NE(out.find("hits:"), std::string::npos) << out;
  EXPECT_NE(out.find("time left:"), std::string::npos) << out;
}

// The whole chain from a fresh store in one run: 35 levels in chain order,
// each reached through the next button of the level before it (parking 15
// has none: route 16 is started from the route list), each saving the key
// that opens the next level of its list, parking levels leaving
// "CurrentLevels" alone.
TEST_F(GameFixture, TheWholeChainInOneRun) {
  std::vector<std::string> lines;
  const bot::ChainReport r = bot::playChain([&](const bot::ChainLine& l) { lines.push_back(bot::describe(l)); });
  std::string all;
  for (auto& l : lines) all += l + "\n";
  ASSERT_TRUE(r.completed) << r.result << "\n" << all;
  const auto order = bot::chainOrder();
  ASSERT_EQ(r.lines.size(), 35u);
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(r.lines[i].parking, order[i].first) << i;
    EXPECT_EQ(r.lines[i].level, order[i].second) << i;
    const bool fromList = i == 0 || (r.lines[i].level == 16 && !r.lines[i].parking);
    EXPECT_EQ(r.lines[i].via, fromList ? "route list" : "next") << r.lines[i].step;
  }
  // At the end every level the chain passed shows open in its list: every
  // parking level, and every route level, those after a parking level
  // finished at a "Finish" buffer (4, 9, 14) included.
  for (int n = 1; n <= 14; ++n)
    EXPECT_EQ(eng::Prefs::getInt(state::keys::numbered("NewLevel", n)), 1) << "NewLevel" << n;
  for (const auto& l : r.lines) {
    if (!l.parking) continue;
    EXPECT_EQ(eng::Prefs::getInt(state::keys::numbered("level", l.level)), 1) << "level" << l.level;
  }
  for (int n = 16; n <= 20; ++n) EXPECT_EQ(eng::Prefs::getInt(state::keys::numbered("level", n)), 1) << "level" << n;
  for (const auto& [parkingLevel, n] : order)
    EXPECT_TRUE(state::LevelChain::isOpen(parkingLevel ? state::LevelChain::parking(n) : state::LevelChain::route(n)))
        << (parkingLevel ? "parking " : "route ") << n << " shows locked after the chain";
}
