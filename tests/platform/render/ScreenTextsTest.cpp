// Every screen in every language: each text the player can come to read
// (the dialogs and panels a screen holds hidden included) has an entry in the
// language's table, every character of it has a glyph in the fonts, and it
// fits its box once wrapped and shrunk as the renderer draws it. Texts the
// game builds in code are filled with their widest values first.
#include <imgui/imgui.h>
#include <imgui/imgui_internal.h>

#include <algorithm>
#include <sstream>

#include "frontend/FrontendFixture.h"
#include "frontend/vehicleSelection.h"
#include "missions/DriveHud.h"
#include "missions/FailReason.h"
#include "missions/LevelResult.h"
#include "missions/Objective.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/FontSet.h"
#include "platform/render/TextFit.h"
#include "platform/ui/Strings.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "state/Language.h"
#include "state/SharedStatics.h"

namespace {

class ScreenTexts : public fetest::FrontendTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    if (HasFatalFailure()) return;
    ImGui::CreateContext();
    fonts.init(eng::Theme::current().fonts);
    ASSERT_TRUE(fonts.hasCjkFont()) << "the Chinese font (fonts-wqy-microhei) is not installed";
    ASSERT_TRUE(state::lang::setRunLanguage(GetParam()));
    state::lang::apply();
    ASSERT_EQ(eng::Strings::current(), GetParam());
    eng::Strings::clearMissing();
  }
  void TearDown() override {
    state::lang::clearRunLanguage();
    ImGui::DestroyContext();
    FrontendTest::TearDown();
  }

  // Every text of the loaded scenes, shown or hidden.
  static std::vector<eng::Text*> texts() {
    std::vector<eng::Text*> all;
    for (eng::GameObject* r : eng::World::roots()) r->getComponentsInChildren<eng::Text>(all, true);
    return all;
  }

  // Notes each text that has no glyph for a character or runs out of its box.
  void check(const std::string& where, const std::vector<eng::Text*>& list) {
    std::vector<std::string> shown;
    for (eng::Text* t : list) {
      shown.push_back(t->text.empty() ? std::string() : t->shown());
      fonts.require(shown.back());
    }
    fonts.rebuildIfNeeded();
    for (size_t k = 0; k < list.size(); ++k) {
      const eng::Text& t = *list[k];
      const std::string& s = shown[k];
      if (s.empty() || !t.rectTransform()) continue;
      ++measured;
      const std::string who = where + " " + t.gameObject()->path() + " \"" + s + "\"";
      for (const char *p = s.c_str(), *end = p + s.size(); p < end;) {
        unsigned int c = 0;
        const int n = ImTextCharFromUtf8(&c, p, end);
        if (n <= 0) break;
        p += n;
        if (c > ' ' && !fonts.hasGlyph(c)) {
          problems.push_back(who + ": no glyph for U+" + hex(c));
          break;
        }
      }
      std::string face;
      const eng::TextBox box = eng::textBoxOf(t, &face);
      const eng::TextFit fit = eng::fitText(fonts, face, s, box, box.size);
      if (!fit.fits) {
        std::ostringstream o;
        o << who << ": does not fit its " << box.width << " x " << box.height << " px box even at " << fit.size
          << " px (" << fit.lines.size() << " lines)";
        problems.push_back(o.str());
      }
    }
  }
  void checkScene(const std::string& where) { check(where, texts()); }

  static std::string hex(unsigned c) {
    std::ostringstream o;
    o << std::hex << std::uppercase << c;
    return o.str();
  }
  template <class T>
  static T* first() {  // shown or on a hidden panel
    for (eng::GameObject* r : eng::World::roots()) {
      std::vector<T*> all;
      r->getComponentsInChildren<T>(all, true);
      if (!all.empty()) return all.front();
    }
    return nullptr;
  }

  void expectClean() {
    std::string all;
    for (const auto& p : problems) all += "\n  " + p;
    for (const auto& m : eng::Strings::missing()) all += "\n  missing: " + m;
    EXPECT_TRUE(problems.empty() && eng::Strings::missing().empty()) << GetParam() << ":" << all;
    EXPECT_GT(measured, 500);  // the walk reached the screens' texts
  }

  eng::FontSet fonts;
  std::vector<std::string> problems;
  int measured = 0;
};

TEST_P(ScreenTexts, EveryScreenHasItsTextsInTheTableAndInsideTheirBoxes) {
  // The menus and lists, each as it opens, and the garage with a bus to buy.
  for (const char* scene : {"Boot", "mainMenu", "loading", "selection", "ModeSelection", "LevelPlay", "LevelSelection",
                            "garage", "paint", "TestTrack", "controlLayout"}) {
    load(scene);
    run(0.2);
    checkScene(scene);
  }
  // The bus selection with a bus not yet bought: its name and the lock line.
  load("selection");
  if (auto* vs = first<frontend::vehicleSelection>()) {
    for (int bus = 0; bus < 3; ++bus) {
      if (eng::Text* t = vs->busName.get()) check("selection bus " + std::to_string(vs->vehicle), {t});
      vs->next();
    }
  }

  // Route levels: the HUD, the objective banner and the level's instruction
  // panels (all twenty are in the scene), then the counters at their widest.
  for (int level : {1, 7, 20}) {
    state::shared::levelPlay::LevelNo1 = level;
    load("GamePlayScene");
    run(0.5);
    checkScene("route " + std::to_string(level));
  }
  if (auto* hud = first<mission::DriveHud>()) {
    if (eng::Text* t = hud->stopsText.get()) t->setText("Stops {done}/{total}", {{"done", "12"}, {"total", "12"}});
    if (eng::Text* t = hud->passengersText.get()) t->setText("On board {count}", {{"count", "88"}});
    check("route HUD", {hud->stopsText.get(), hud->passengersText.get()});
  } else {
    ADD_FAILURE() << "no DriveHud in the route scene";
  }
  if (auto* res = first<LevelResult>()) {
    if (eng::Text* t = res->timeText.get()) t->setText("Time left  {seconds} s", {{"seconds", "888"}});
    if (eng::Text* t = res->hitsText.get()) t->setText("Hits  {hits}", {{"hits", "88"}});
    if (eng::Text* t = res->coinsText.get()) t->setText("+{coins} coins", {{"coins", "88888"}});
    check("route complete panel", {res->timeText.get(), res->hitsText.get(), res->coinsText.get()});
  } else {
    ADD_FAILURE() << "no LevelResult in the route scene";
  }
  if (auto* obj = first<mission::Objective>()) {
    if (eng::Text* t = obj->factsText.get())
      for (const char* key :
           {"{stops} stops  \xC2\xB7  {seconds} s on the clock", "{stops} stops  \xC2\xB7  {seconds} s left"}) {
        t->setText(key, {{"stops", "12"}, {"seconds", "888"}});
        check("route objective", {t});
      }
  }

  // Parking levels: each level's objective (its own title) as it opens, and
  // the fail panel's reasons.
  for (int level = 1; level <= 15; ++level) {
    state::shared::LevelSelection::LevelNo = level;
    load("GameParking");
    run(0.3);
    if (level == 1 || level == 15) checkScene("parking " + std::to_string(level));
    if (auto* obj = first<mission::Objective>())
      check("parking " + std::to_string(level) + " objective",
            {obj->titleText.get(), obj->bodyText.get(), obj->factsText.get()});
    else ADD_FAILURE() << "no Objective in parking level " << level;
  }
  if (auto* fail = first<mission::FailReason>()) {
    for (const char* why : {"hits", "hazard", "time"}) {
      fail->set(why);
      if (eng::Text* t = fail->label.get()) {
        t->text = mission::FailReason::line(why);
        check(std::string("parking failed: ") + why, {t});
      }
    }
  } else {
    ADD_FAILURE() << "no FailReason in the parking scene";
  }
  expectClean();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ScreenTexts, ::testing::Values("en", "zh-Hans"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(i.param) == "en" ? std::string("English") : std::string("Chinese");
                         });

}  // namespace

namespace {

// How lines break: English at spaces, Chinese between any two characters but
// never before a full stop or comma nor after an opening bracket, a word too
// long for a line inside it; and a text that cannot fit even at its floor.
TEST(TextWrap, LinesBreakWherePlayersOfEachLanguageExpect) {
  ImGui::CreateContext();
  {
    eng::FontSet fonts;
    fonts.init(eng::Theme::current().fonts);
    struct Case {
      std::string text;
      float width;
      std::vector<std::string> lines;
    };
    // 24 px glyphs: a Chinese character is about 24 px wide.
    const Case cases[] = {
        {"Open the door", 90, {"Open the", "door"}},
        {"Doorbuttonbutton", 80, {}},  // no space: broken inside, checked below
        // 车门开了。乘客上车 at five characters a line: the stop stays with its word.
        {"\xE8\xBD\xA6\xE9\x97\xA8\xE5\xBC\x80\xE4\xBA\x86\xE3\x80\x82\xE4\xB9\x98\xE5\xAE\xA2\xE4\xB8\x8A\xE8\xBD\xA6",
         100,
         {"\xE8\xBD\xA6\xE9\x97\xA8\xE5\xBC\x80", "\xE4\xBA\x86\xE3\x80\x82\xE4\xB9\x98\xE5\xAE\xA2",
          "\xE4\xB8\x8A\xE8\xBD\xA6"}},
        // （加油）: the opening bracket stays with what follows it.
        {"\xE5\x8E\xBB\xEF\xBC\x88\xE5\x8A\xA0\xE6\xB2\xB9\xEF\xBC\x89",
         50,
         {"\xE5\x8E\xBB", "\xEF\xBC\x88\xE5\x8A\xA0", "\xE6\xB2\xB9\xEF\xBC\x89"}},
    };
    for (const Case& c : cases) {
      for (const std::string& l : {c.text}) fonts.require(l);
      fonts.rebuildIfNeeded();
      eng::TextBox box;
      box.width = c.width;
      box.height = 1000;
      box.size = 24;
      box.shrink = false;
      const eng::TextFit fit = eng::fitText(fonts, "body", c.text, box, 24);
      std::vector<std::string> got;
      for (const auto& l : fit.lines) got.emplace_back(l.b, l.e);
      if (c.lines.empty()) {
        EXPECT_GT(got.size(), 1u) << c.text;
        std::string joined;
        for (const auto& g : got) joined += g;
        EXPECT_EQ(joined, c.text);
      } else {
        EXPECT_EQ(got, c.lines) << c.text;
      }
    }
    // Shrinking: a label that fits once smaller does; one that cannot fit even
    // at its floor says so.
    eng::TextBox small;
    small.width = 60;
    small.height = 20;
    small.size = 24;
    small.floor = 10;
    EXPECT_TRUE(eng::fitText(fonts, "body", "Resume", small, 24).fits);
    EXPECT_LT(eng::fitText(fonts, "body", "Resume", small, 24).size, 24.f);
    EXPECT_FALSE(eng::fitText(fonts, "body", "Resume the level from where it was paused", small, 24).fits);
  }
  ImGui::DestroyContext();
}

}  // namespace
