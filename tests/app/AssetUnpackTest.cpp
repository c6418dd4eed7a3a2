// The phone's first start: the assets packed in the APK are copied to the
// app's storage once per build of them, a start cut short is finished on the
// next one, and an index line that would write outside the folder is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/AssetUnpack.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;

// A package of files held in memory, counting the reads of each.
struct Package {
  std::map<std::string, std::string> files;
  std::map<std::string, int> reads;
  app::PackageReader reader() {
    return [this](const std::string& p) -> std::optional<std::string> {
      ++reads[p];
      auto it = files.find(p);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
  }
  void index(const std::string& stamp, const std::string& lines) {
    files[app::kAssetIndex] = "bus-assets 1\n" + stamp + "\n" + lines;
  }
};

// The error lines logged from `since` on.
std::string errorLines(size_t since = 0) {
  std::string out;
  for (const auto& l : eng::Log::lines(since))
    if (l.error) out += l.text + "\n";
  return out;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class AssetUnpackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::setEcho(false);
    eng::Log::clear();
    root = fs::temp_directory_path() / ("bus-unpack-" + std::to_string(::getpid()));
    fs::remove_all(root);
    dest = root / "storage" / "assets";
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root, dest;
};

TEST_F(AssetUnpackTest, UnpacksOncePerStampAndReplacesAnOlderBuild) {
  Package pkg;
  pkg.files["scenes/Boot.json"] = "{\"objects\": []}";
  pkg.files["levels/route 3.json"] = std::string("bin\0ary\n", 8);
  pkg.index("v1", "scenes/Boot.json\r\nlevels/route 3.json\n\n");
  ASSERT_TRUE(app::unpackAssets(pkg.reader(), dest)) << errorLines();
  EXPECT_EQ(slurp(dest / "scenes/Boot.json"), "{\"objects\": []}");
  EXPECT_EQ(slurp(dest / "levels/route 3.json"), std::string("bin\0ary\n", 8));
  EXPECT_EQ(slurp(dest / app::kAssetStamp), "v1");

  // The next start with the same assets reads nothing but the index.
  pkg.reads.clear();
  ASSERT_TRUE(app::unpackAssets(pkg.reader(), dest));
  EXPECT_EQ(pkg.reads, (std::map<std::string, int>{{app::kAssetIndex, 1}}));

  // A new build: its files replace the old, and a file it dropped goes.
  pkg.files.erase("levels/route 3.json");
  pkg.files["scenes/Boot.json"] = "{\"objects\": [1]}";
  pkg.index("v2", "scenes/Boot.json\n");
  ASSERT_TRUE(app::unpackAssets(pkg.reader(), dest));
  EXPECT_EQ(slurp(dest / "scenes/Boot.json"), "{\"objects\": [1]}");
  EXPECT_FALSE(fs::exists(dest / "levels"));
  EXPECT_EQ(slurp(dest / app::kAssetStamp), "v2");
  EXPECT_EQ(errorLines(), "");
}

TEST_F(AssetUnpackTest, AStartCutShortIsFinishedNextTime) {
  Package pkg;
  pkg.files["a.json"] = "a";
  pkg.index("v1", "a.json\nb.json\n");  // b.json missing from this package
  EXPECT_FALSE(app::unpackAssets(pkg.reader(), dest));
  EXPECT_NE(errorLines().find("the package has no b.json though its index lists it"), std::string::npos)
      << errorLines();
  EXPECT_FALSE(fs::exists(dest / app::kAssetStamp)) << "a partial unpack must not be taken as done";
  pkg.files["b.json"] = "b";
  ASSERT_TRUE(app::unpackAssets(pkg.reader(), dest));
  EXPECT_EQ(slurp(dest / "b.json"), "b");
}

TEST_F(AssetUnpackTest, RefusesABadIndexAndWritesNothingOutside) {
  struct Case {
    const char* index;
    const char* says;
  };
  const Case cases[] = {
      {nullptr, "the package has no asset-index.txt"},
      {"bus-assets 2\nv1\na.json\n", "does not start with"},
      {"bus-assets 1\n\na.json\n", "does not start with"},
      {"bus-assets 1\nv1\n../outside.json\n", "line 3: \"../outside.json\""},
      {"bus-assets 1\nv1\na.json\n/tmp/outside.json\n", "line 4"},
      {"bus-assets 1\nv1\nscenes/../../outside.json\n", "is not a path inside"},
      {"bus-assets 1\nv1\nscenes//a.json\n", "is not a path inside"},
      {"bus-assets 1\nv1\nscenes\\..\\a.json\n", "is not a path inside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index ? c.index : "(no index)");
    Package pkg;
    pkg.files["a.json"] = pkg.files["../outside.json"] = pkg.files["/tmp/outside.json"] = "x";
    if (c.index) pkg.files[app::kAssetIndex] = c.index;
    const size_t at = eng::Log::size();
    EXPECT_FALSE(app::unpackAssets(pkg.reader(), dest));
    EXPECT_NE(errorLines(at).find(c.says), std::string::npos) << errorLines(at);
    EXPECT_FALSE(fs::exists(root / "storage" / "outside.json"));
    EXPECT_FALSE(fs::exists(dest / app::kAssetStamp));
  }
}

}  // namespace
