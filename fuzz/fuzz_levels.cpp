// libFuzzer target for the level files a modder edits: any text read as a
// route level, a parking level or a car park must be built or refused with
// one "file: member: what" error, never crash, hang, run into undefined
// behaviour or grow without bound. A refusal is a std::runtime_error; any
// other exception (a value of the wrong type that slipped past the checks)
// counts as a finding, and so does any text the game's one-pass scene reader
// reads otherwise than the full parser.
//
// Build and run: scripts/fuzz (a clang build with -DBUS_FUZZ=ON in build/fuzz).
//
// The first byte picks what the rest is read as: a route level (0), a parking
// level over its real car park (1), a car park (2), or a car park under the
// real parking level 6 (3). Deep inputs: the byte 0x01 followed by a count
// byte c, a length byte n and n bytes stands for those n bytes repeated
// c * 400 times, so a short input reaches nesting far past any limit.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "RepeatMarks.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneLoaderJson.h"
#include "state/LevelChain.h"
#include "world/ParkingLevelBuilder.h"
#include "world/RouteLevelBuilder.h"

namespace {

using nlohmann::json;
using world::ParkingLevelBuilder;
using world::RouteLevelBuilder;

json asset(const std::string& rel) {
  return eng::SceneLoader::readJsonFile(std::filesystem::path(BUS_DEFAULT_ASSET_DIR) / rel);
}

struct Assets {
  json lots[state::LevelChain::BaySets + 1];
  json level6;
  Assets() {
    eng::Log::setEcho(false);
    for (int k = 1; k <= state::LevelChain::BaySets; ++k) lots[k] = asset(ParkingLevelBuilder::lotFile(k));
    level6 = asset(ParkingLevelBuilder::levelFile(6));
  }
  const json& lotFor(const json& level) const {
    if (level.is_object() && level.contains("lot") && level["lot"].is_number_integer()) {
      const long long k = level["lot"].get<long long>();
      if (k >= 1 && k <= state::LevelChain::BaySets) return lots[k];
    }
    return lots[1];
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Assets assets;
  if (size == 0) return 0;
  const int mode = data[0] % 4;
  const std::string text = fuzzing::expandRepeatMarks(data + 1, size - 1);
  // As the file reader reads it: nesting is refused before parsing.
  std::string why, wanted;
  const json j = eng::parseJsonBounded(text, &wanted);
  // The game's one-pass reader of scene and level files must read every text
  // as the full parser does: the same tree, or the same refusal and reason.
  const json fast = eng::parseSceneJson(text, &why);
  if (fast.is_discarded() != j.is_discarded() || (!j.is_discarded() && fast != j) ||
      (j.is_discarded() && why != wanted)) {
    std::fprintf(stderr, "the scene reader and the full parser differ: '%s' / '%s'\n", why.c_str(), wanted.c_str());
    std::abort();
  }
  if (j.is_discarded()) return 0;
  try {
    switch (mode) {
      case 0:
        RouteLevelBuilder::expand(j, "levels/fuzz.json", "Bus");
        RouteLevelBuilder::instructionPanel(j, "levels/fuzz.json", "GameControl");
        break;
      case 1: ParkingLevelBuilder::expandLevel(j, assets.lotFor(j), "levels/fuzz.json"); break;
      case 2: ParkingLevelBuilder::expandLot(j, "levels/fuzz.json"); break;
      default: ParkingLevelBuilder::expandLevel(assets.level6, j, "levels/fuzz.json"); break;
    }
  } catch (const std::runtime_error& e) {
    // A refusal names the file first.
    if (std::string(e.what()).rfind("levels/", 0) != 0) {
      std::fprintf(stderr, "refusal without the file's name: %s\n", e.what());
      std::abort();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "not refused with a reason: %s\n", e.what());
    std::abort();
  }
  return 0;
}
