// Linked shader programs kept between runs: the cache file is outside input
// (checked whole before use), a kept program is taken on the next build, and
// a damaged, stale or refused file falls back to compiling with one line.
// The CJK font is read only when a CJK text comes to be drawn; characters
// beyond ASCII and the larger font sizes are baked when a text first needs them.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <imgui/imgui.h>

#include "RenderFixture.h"
#include "platform/render/FontSet.h"
#include "platform/render/GlProgram.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/TextFit.h"
#include "platform/ui/Theme.h"

namespace rendertest {
namespace {

// True when a line written from `since` on holds this text.
bool logHas(const std::string& part, size_t since) {
  for (const eng::LogLine& l : eng::Log::lines(since))
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

const std::string kKey = "Vendor / Renderer 1.0 / 3.0|12:00000000000000aa|34:00000000000000bb";

TEST(ProgramCacheFile, OnlyAWholeFileOfTheSameKeyIsTaken) {
  const std::vector<unsigned char> binary = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const std::string good = eng::ProgramCache::encode(kKey, 0x8741, binary);
  unsigned format = 0;
  std::vector<unsigned char> out;
  std::string why;
  ASSERT_TRUE(eng::ProgramCache::decode(good, kKey, format, out, why)) << why;
  EXPECT_EQ(format, 0x8741u);
  EXPECT_EQ(out, binary);

  std::string flipped = good;
  flipped[good.size() - 3] ^= 0x40;
  std::string longer = good + "x";
  std::string hugeLength = good;
  hugeLength[8 + 4 + kKey.size() + 4 + 3] = char(0x7F);  // the binary's length, top byte
  const struct {
    const char* what;
    std::string bytes;
    std::string key;
  } bad[] = {
      {"empty", "", kKey},
      {"another kind of file", "PNG\x89 and more bytes than a header", kKey},
      {"magic only", good.substr(0, 8), kKey},
      {"cut inside the key", good.substr(0, 20), kKey},
      {"cut after the key", good.substr(0, 8 + 4 + kKey.size() + 2), kKey},
      {"cut inside the binary", good.substr(0, good.size() - 1), kKey},
      {"trailing bytes", longer, kKey},
      {"a byte of the binary changed", flipped, kKey},
      {"a length beyond any program", hugeLength, kKey},
      {"another driver", good, "Vendor / Renderer 2.0 / 3.0|12:00000000000000aa|34:00000000000000bb"},
      {"other sources", good, "Vendor / Renderer 1.0 / 3.0|12:00000000000000aa|34:00000000000000bc"},
      {"a key that is a prefix", good, kKey.substr(0, kKey.size() - 1)},
  };
  for (const auto& c : bad) {
    why.clear();
    EXPECT_FALSE(eng::ProgramCache::decode(c.bytes, c.key, format, out, why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(ProgramCacheFile, KeyFollowsDriverAndBothSources) {
  const std::string k = eng::ProgramCache::key("d", "void main(){}", "void main(){ }");
  EXPECT_EQ(k, eng::ProgramCache::key("d", "void main(){}", "void main(){ }"));
  EXPECT_NE(k, eng::ProgramCache::key("e", "void main(){}", "void main(){ }"));
  EXPECT_NE(k, eng::ProgramCache::key("d", "void main(){ }", "void main(){}"));
  EXPECT_NE(k, eng::ProgramCache::key("d", "void main(){}", "void main(){  }"));
}

const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPos, 1.0); })";
const char* kFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; })";

class ProgramCacheTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    eng::ProgramCache::setFolder(dir / "shaders");
    eng::ProgramCache::resetCounts();
    if (!eng::ProgramCache::available()) GTEST_SKIP() << "this driver offers no program binary format";
  }
  void TearDown() override {
    eng::ProgramCache::setFolder({});
    WindowTest::TearDown();
  }
  // Builds the test program; it must link and know its uniforms.
  void buildOnce(const char* fragment = kFragment) {
    eng::GlProgram p;
    ASSERT_TRUE(p.build("cache test", kVertex, fragment));
    EXPECT_GE(p.location("uColor"), 0);
    EXPECT_GE(p.location("uMvp"), 0);
    GLint ok = 0;
    glGetProgramiv(p.id(), GL_LINK_STATUS, &ok);
    EXPECT_TRUE(ok);
  }
  std::filesystem::path file() const { return eng::ProgramCache::fileFor("cache test"); }
  void overwrite(const std::string& bytes) { std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes; }
  std::string contents() const {
    std::ifstream in(file(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

TEST_F(ProgramCacheTest, SecondBuildTakesTheKeptProgram) {
  buildOnce();
  EXPECT_EQ(eng::ProgramCache::counts().stored, 1);
  EXPECT_EQ(eng::ProgramCache::counts().loaded, 0);
  ASSERT_TRUE(std::filesystem::exists(file()));
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".part"));
  buildOnce();
  EXPECT_EQ(eng::ProgramCache::counts().loaded, 1);
  EXPECT_EQ(eng::ProgramCache::counts().stored, 1) << "a program taken from the cache is not written again";
  EXPECT_EQ(eng::ProgramCache::counts().passed, 0);
}

TEST_F(ProgramCacheTest, BadFilesFallBackToCompilingWithOneLine) {
  buildOnce();
  const std::string good = contents();
  ASSERT_GT(good.size(), 40u);
  std::string refused = good;  // framing and key intact, the driver's bytes are not its own
  {
    std::vector<unsigned char> junk(good.size() / 2, 0x5A);
    unsigned format = 0;
    std::vector<unsigned char> bin;
    std::string why;
    size_t keyLen = size_t(static_cast<unsigned char>(good[8])) | size_t(static_cast<unsigned char>(good[9])) << 8;
    const std::string key = good.substr(12, keyLen);
    ASSERT_TRUE(eng::ProgramCache::decode(good, key, format, bin, why)) << why;
    refused = eng::ProgramCache::encode(key, format, junk);
  }
  const struct {
    const char* what;
    std::string bytes;
    const char* line;
  } cases[] = {
      {"cut short", good.substr(0, good.size() / 2), "compiling it"},
      {"garbage", std::string(300, '\x01'), "compiling it"},
      {"empty", "", "compiling it"},
      {"refused by the driver", refused, "the driver refused"},
  };
  for (const auto& c : cases) {
    overwrite(c.bytes);
    const eng::ProgramCache::Counts before = eng::ProgramCache::counts();
    const size_t logAt = eng::Log::size();
    buildOnce();
    EXPECT_EQ(eng::ProgramCache::counts().passed, before.passed + 1) << c.what;
    EXPECT_EQ(eng::ProgramCache::counts().stored, before.stored + 1) << c.what << ": kept again";
    EXPECT_TRUE(logHas(c.line, logAt)) << c.what;
    // The file now holds the freshly linked program: the next build takes it.
    buildOnce();
    EXPECT_EQ(eng::ProgramCache::counts().loaded, before.loaded + 1) << c.what;
    EXPECT_EQ(eng::ProgramCache::counts().passed, before.passed + 1) << c.what;
  }
  // Changed sources: the kept program is stale and is replaced.
  const eng::ProgramCache::Counts before = eng::ProgramCache::counts();
  buildOnce(R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor * 0.5; })");
  EXPECT_EQ(eng::ProgramCache::counts().passed, before.passed + 1);
  EXPECT_EQ(eng::ProgramCache::counts().loaded, before.loaded);
  EXPECT_NE(contents(), good);
}

TEST_F(ProgramCacheTest, AFolderThatCannotBeMadeCostsOnlyALine) {
  // A plain file where the folder should be.
  std::ofstream(dir / "blocked") << "x";
  eng::ProgramCache::setFolder(dir / "blocked" / "shaders");
  const size_t logAt = eng::Log::size();
  buildOnce();
  EXPECT_EQ(eng::ProgramCache::counts().stored, 0);
  EXPECT_TRUE(logHas("cannot keep the linked program", logAt));
}

// Its own ImGui context, so the window's atlas is left alone.
TEST(FontSetLazyCjk, TheCjkFontIsReadWhenACjkTextComesToBeDrawn) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) GTEST_SKIP() << "no CJK font here";
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGuiContext* ctx = ImGui::CreateContext();
  ImGui::SetCurrentContext(ctx);
  {
    eng::FontSet fonts;
    fonts.init();
    EXPECT_TRUE(fonts.hasCjkFont());
    EXPECT_FALSE(fonts.cjkFontRead()) << "no CJK text yet";
    // Beyond plain ASCII, the Latin face's own characters come with the
    // first text that has them, without the CJK font.
    EXPECT_FALSE(fonts.hasGlyph(0x20AC));
    fonts.require("Level 12 · Fuel 80% — €5");
    EXPECT_TRUE(fonts.rebuildIfNeeded());
    EXPECT_FALSE(fonts.cjkFontRead());
    for (unsigned c : {0xB7u, 0x2014u, 0x20ACu}) EXPECT_TRUE(fonts.hasGlyph(c)) << std::hex << c;
    fonts.require("Level 13 · Fuel 75%");
    EXPECT_FALSE(fonts.rebuildIfNeeded());
    EXPECT_TRUE(fonts.hasGlyph('A'));
    EXPECT_FALSE(fonts.hasGlyph(0x767B));
    fonts.require("登录成功");
    EXPECT_TRUE(fonts.cjkFontRead());
    EXPECT_TRUE(fonts.rebuildIfNeeded());
    for (unsigned c : {0x767Bu, 0x5F55u, 0x6210u, 0x529Fu}) EXPECT_TRUE(fonts.hasGlyph(c)) << std::hex << c;
    EXPECT_TRUE(fonts.hasGlyph('A'));
    fonts.require("登录");
    EXPECT_FALSE(fonts.rebuildIfNeeded()) << "characters already baked cost nothing";
    // Only what texts ask for is baked: the full stop comes with the first text that has it.
    EXPECT_FALSE(fonts.hasGlyph(0x3002));
    fonts.require("登录成功。");
    EXPECT_TRUE(fonts.rebuildIfNeeded());
    EXPECT_TRUE(fonts.hasGlyph(0x3002));
    EXPECT_TRUE(fonts.hasGlyph(0x767B));
  }
  ImGui::DestroyContext(ctx);
  ImGui::SetCurrentContext(previous);
}

// Until a size is baked, a text measures with its face's smallest one: it
// must break into the same lines and shrink to the same size as once baked.
TEST(FontSetLazySizes, ASizeIsBakedWhenWantedAndTextsMeasureTheSameBefore) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGuiContext* ctx = ImGui::CreateContext();
  ImGui::SetCurrentContext(ctx);
  {
    eng::FontSet fonts;
    fonts.init(eng::Theme::current().fonts);
    for (const char* face : {"body", "title"}) {
      EXPECT_TRUE(fonts.sizeBaked(face, 20)) << face;
      EXPECT_FALSE(fonts.sizeBaked(face, 36)) << face;
      EXPECT_FALSE(fonts.sizeBaked(face, 64)) << face;
    }
    struct Case {
      const char* face;
      const char* text;
      float size, width, height;
      bool shrink;
    } cases[] = {{"title", "Route 12 complete: every stop served", 64, 420, 200, false},
                 {"title", "Resume the level", 64, 300, 60, true},
                 {"body", "Open the door at the stop", 36, 260, 400, false},
                 {"body", "Passengers on board", 40, 200, 40, true}};
    auto boxOf = [](const Case& c) {
      eng::TextBox box;
      box.width = c.width;
      box.height = c.height;
      box.size = c.size;
      box.floor = 10;
      box.shrink = c.shrink;
      return box;
    };
    std::vector<eng::TextFit> before;
    for (const Case& c : cases) {
      before.push_back(eng::fitText(fonts, c.face, c.text, boxOf(c), c.size));
      EXPECT_FALSE(fonts.wantSizes(c.face, before.back().size, before.back().size)) << c.text;
    }
    EXPECT_TRUE(fonts.rebuildIfNeeded());
    EXPECT_FALSE(fonts.rebuildIfNeeded()) << "nothing new was asked for";
    for (size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      const eng::TextFit after = eng::fitText(fonts, c.face, c.text, boxOf(c), c.size);
      EXPECT_TRUE(fonts.sizeBaked(c.face, after.size)) << c.text;
      EXPECT_TRUE(fonts.wantSizes(c.face, after.size, after.size)) << c.text;
      EXPECT_FLOAT_EQ(after.size, before[i].size) << c.text;
      ASSERT_EQ(after.lines.size(), before[i].lines.size()) << c.text;
      for (size_t l = 0; l < after.lines.size(); ++l)
        EXPECT_EQ(after.lines[l].e - after.lines[l].b, before[i].lines[l].e - before[i].lines[l].b) << c.text;
    }
    EXPECT_TRUE(fonts.hasGlyph('A'));
  }
  ImGui::DestroyContext(ctx);
  ImGui::SetCurrentContext(previous);
}

}  // namespace
}  // namespace rendertest
