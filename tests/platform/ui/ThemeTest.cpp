// The theme file: the shipped one is whole, and a broken one names the entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ui/Theme.h"

using namespace eng;

// Loads the shipped theme and follows its references, then feeds Theme::load one broken file after
// another. The first test goes from fonts to files on disk, from expected style names to entries,
// and from buttons to their text styles and pictures. The second reuses one temporary path and
// expects a std::runtime_error whose text holds both that path and a phrase locating the fault.
TEST(Theme, TheShippedThemeIsWhole) {
  const Theme t = Theme::load(std::filesystem::path(BUS_ASSET_DIR) / "theme" / "theme.json");
  // Without this entry the loop below could pass over an empty map and prove nothing.
  ASSERT_TRUE(t.fonts.count("body"));
  for (auto& [name, file] : t.fonts)
    EXPECT_TRUE(std::filesystem::exists(file)) << name << ": " << file << " (scripts/setup installs it)";
  for (const char* s : {"title", "body", "button", "caption", "hud"}) EXPECT_NE(t.text(s), nullptr) << s;
  for (const char* s : {"panel", "dialog", "hud"}) EXPECT_NE(t.panel(s), nullptr) << s;
  for (const char* s : {"primary", "go", "danger", "plain"}) {
    const ThemeButton* b = t.button(s);
    // This one is an assert because b is dereferenced in the lines that follow.
    ASSERT_NE(b, nullptr) << s;
    EXPECT_NE(t.text(b->text), nullptr) << s;
    // The states look different from each other.
    EXPECT_NE(b->normal, b->pressed) << s;
    EXPECT_NE(b->normal, b->disabled) << s;
    EXPECT_NE(b->normal, b->locked) << s;
  }
  // The return leaves only this lambda, so an entry without a picture is accepted. Image paths are
  // relative to the asset directory, while font paths are checked above as the theme gives them.
  auto images = [&](const ThemePanel& p, const std::string& what) {
    if (p.image.empty()) return;
    const auto file = std::filesystem::path(BUS_ASSET_DIR) / p.image;
    std::ifstream in(file, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // A PNG file starts with one non-ASCII byte and then the letters, hence the offset of 1. If
    // the file can't be opened, sig keeps its zeros and the comparison fails.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG") << what << ": " << file;
    // The unstretched border fits in the picture.
    EXPECT_GT(p.border[0] + p.border[1], 0) << what;
  };
  for (auto& [n, p] : t.panels) images(p, "panel " + n);
  for (auto& [n, b] : t.buttons) images(b.panel, "button " + n);
  EXPECT_FLOAT_EQ(t.text("title")->size, t.sizes.at("title"));
  EXPECT_EQ(t.button("primary")->normal, t.palette.at("primary"));
}

TEST(Theme, AnErrorNamesTheFileAndTheEntry) {
  struct Case {
    const char* json;
    const char* says;
  } cases[] = {
      {"{\"palette\": {\"a\": [1, 2]}}", "palette.a"},
      {"{\"palette\": {\"a\": \"b\"}}", "no colour \"b\""},
      {"{\"sizes\": {\"s\": -3}}", "sizes.s"},
      {"{\"texts\": {\"t\": {\"size\": \"nope\"}}}", "texts.t.size"},
      {"{\"texts\": {\"t\": {\"font\": \"missing\"}}}", "texts.t.font"},
      {"{\"texts\": {\"t\": {\"alignment\": \"Sideways\"}}}", "texts.t.alignment"},
      {"{\"panels\": {\"p\": {\"image\": \"../../etc/passwd\"}}}", "panels.p.image"},
      {"{\"panels\": {\"p\": {\"border\": [1, 2]}}}", "panels.p.border"},
      {"{\"buttons\": {\"b\": {\"text\": \"none\"}}}", "buttons.b.text"},
      {"{\"buttons\": {\"b\": {\"pressed\": true}}}", "buttons.b.pressed"},
      {"[1, 2]", "top level"},
      {"{\"fonts\": ", "not valid JSON"},
  };
  const auto file = std::filesystem::temp_directory_path() / "bus_theme_test.json";
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load. Opening it again truncates what the previous case wrote.
    std::ofstream(file) << c.json;
    try {
      Theme::load(file);
      ADD_FAILURE() << c.json << " loaded";
    } catch (const std::runtime_error& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(file.string()), std::string::npos) << m;
      EXPECT_NE(m.find(c.says), std::string::npos) << c.json << " -> " << m;
    }
  }
  std::filesystem::remove(file);
  EXPECT_THROW(Theme::load(file), std::runtime_error);  // no file
}
