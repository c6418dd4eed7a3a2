// The saved layout on a driving screen: what buttonsetGamePlay applies on
// activation for each mode and flag, and how it keeps controls saved on a
// larger screen within reach.
#include "LayoutFixture.h"

using namespace layouttest;

namespace {
// The same tint as the Image components in the fixture's scenes. An applied opacity or default
// turns a control white instead, so comparing with this colour shows whether a layout touched it.
const eng::Color kDesign{0.5f, 0.6f, 0.7f, 1};
const eng::Vec3 kDesignScale{ctl::kDefaultScale};

// Writes the coordinates without the position flag. On their own they change nothing in custom
// mode, so a test that wants them applied sets the flag itself.
void savePosition(int k, eng::Vec3 p) {
  eng::Prefs::setFloat(positionKey('X', k), p.x);
  eng::Prefs::setFloat(positionKey('Y', k), p.y);
  eng::Prefs::setFloat(positionKey('Z', k), p.z);
}
void saveDefault(int k, eng::Vec3 p) {
  eng::Prefs::setFloat(ctl::defaultKey('X', k), p.x);
  eng::Prefs::setFloat(ctl::defaultKey('Y', k), p.y);
  eng::Prefs::setFloat(ctl::defaultKey('Z', k), p.z);
}
}  // namespace

TEST_F(LayoutTest, FreshInstallShowsTheDrivingScreenAsDesigned) {
  openDriving();
  // The store has no Choice yet and a missing entry reads as 0, so a fresh install runs in custom
  // mode. No flag is 1 either, which leaves the design as it is.
  EXPECT_TRUE(eng::Log::contains("choice 0"));
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(centre(k), designCentre(k)) << k;
    EXPECT_EQ(scale(k), kDesignScale) << k;
    EXPECT_EQ(colour(k), kDesign) << k;
  }
  EXPECT_TRUE(eng::Prefs::store().hasFloat("Choice") == false);  // play writes nothing
}

TEST_F(LayoutTest, CustomModeAppliesEachAspectWhoseFlagIsExactlyOne) {
  struct Case {
    const char* name;
    const char* flag;
    float flagValue;
    bool applied;
  } cases[] = {
      {"opacity", "t55", 1, true},
      {"size", "s55", 1, true},
      {"position", "ButtonX55", 1, true},
      {"opacity flag 0.5", "t55", 0.5f, false},
      {"size flag 2", "s55", 2, false},
      {"position flag -1", "ButtonX55", -1, false},
      {"opacity flag 1.0001", "t55", 1.0001f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game_->store().deleteAll();
    eng::Prefs::setFloat(alphaKey(5), 0.3f);
    eng::Prefs::setFloat(scaleKey(5), 0.6f);
    savePosition(5, {900, 500, 0});
    eng::Prefs::setFloat(c.flag, c.flagValue);
    openDriving();
    const std::string f = c.flag;
    const bool alpha = c.applied && f == "t55", size = c.applied && f == "s55", pos = c.applied && f == "ButtonX55";
    EXPECT_EQ(colour(5), alpha ? eng::Color(1, 1, 1, 0.3f) : kDesign);
    EXPECT_EQ(scale(5), size ? eng::Vec3(0.6f, 0.6f, ctl::kDefaultScale) : kDesignScale);
    EXPECT_EQ(centre(5), pos ? eng::Vec2(900, 500) : designCentre(5));
    for (int k = 0; k < 10; ++k) {
      if (k == 5) continue;
      EXPECT_EQ(centre(k), designCentre(k)) << k;
      EXPECT_EQ(scale(k), kDesignScale) << k;
      EXPECT_EQ(colour(k), kDesign) << k;
    }
  }
}

TEST_F(LayoutTest, ModeDecidesBetweenCustomDefaultsAndNothing) {
  struct Case {
    float choice;
    const char* log;  // nullptr: nothing logged
    enum { Custom, Defaults, Design } shows;
  } cases[] = {{0, "choice 0", Case::Custom}, {2, "choice 2", Case::Defaults}, {1, nullptr, Case::Design},
               {3, nullptr, Case::Design},    {-2, nullptr, Case::Design},     {2.5f, nullptr, Case::Design}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Choice " << c.choice);
    game_->store().deleteAll();
    for (int k = 0; k < 10; ++k) {
      saveDefault(k, {designCentre(k).x, designCentre(k).y + 300, 0});
      savePosition(k, {designCentre(k).x, designCentre(k).y + 200, 0});
      eng::Prefs::setFloat(positionFlagKey(k), 1);
      eng::Prefs::setFloat(alphaKey(k), 0.5f);
      eng::Prefs::setFloat(alphaFlagKey(k), 1);
      eng::Prefs::setFloat(scaleKey(k), 0.7f);
      eng::Prefs::setFloat(scaleFlagKey(k), 1);
    }
    eng::Prefs::setFloat("Choice", c.choice);
    eng::Log::clear();
    openDriving();
    if (c.log) {
      EXPECT_TRUE(eng::Log::contains(c.log));
    }
    EXPECT_FALSE(c.log == nullptr && (eng::Log::contains("choice 0") || eng::Log::contains("choice 2")));
    for (int k = 0; k < 10; ++k) {
      const eng::Vec2 d = designCentre(k);
      switch (c.shows) {
        case Case::Custom:
          EXPECT_EQ(centre(k), eng::Vec2(d.x, d.y + 200)) << k;
          EXPECT_EQ(scale(k), eng::Vec3(0.7f, 0.7f, ctl::kDefaultScale)) << k;
          EXPECT_EQ(colour(k), eng::Color(1, 1, 1, 0.5f)) << k;
          break;
        case Case::Defaults:
          EXPECT_EQ(centre(k), eng::Vec2(d.x, d.y + 300)) << k;
          EXPECT_EQ(scale(k), eng::Vec3(ctl::kDefaultScale)) << k;
          EXPECT_EQ(colour(k), eng::Color(1, 1, 1, 1)) << k;
          break;
        case Case::Design:
          EXPECT_EQ(centre(k), d) << k;
          EXPECT_EQ(scale(k), kDesignScale) << k;
          EXPECT_EQ(colour(k), kDesign) << k;
          break;
      }
    }
  }
}

TEST_F(LayoutTest, EveryActivationAppliesTheLayoutAgain) {
  openDriving();
  eng::GameObject* screen = rt().scene()->find("Canvas/Controls");
  eng::Prefs::setFloat(alphaKey(1), 0.25f);
  eng::Prefs::setFloat(alphaFlagKey(1), 1);
  frames(5);
  EXPECT_EQ(colour(1), kDesign);  // nothing between activations
  screen->setActive(false);
  screen->setActive(true);
  EXPECT_EQ(colour(1), eng::Color(1, 1, 1, 0.25f));
  auto* g = screen->getComponent<ctl::buttonsetGamePlay>();
  EXPECT_FLOAT_EQ(g->alphavalue1, 0.25f);
}

// A layout saved on a 1280 x 720 screen, played on smaller screens: each
// control stays wholly on the screen, as close to its saved place as fits,
// and the saved values stay as they were.
TEST_F(LayoutTest, ControlsSavedOffASmallerScreenAreShownWithinReach) {
  struct Case {
    int w, h;
    float choice;
    eng::Vec2 saved;
    // A factor on the 96-unit side: 0.4166667 gives 40, 0.6 gives 57.6 and 10 gives 960. Mode 2
    // shows the default size instead.
    float size;  // the custom size (x and y)
  } cases[] = {
      {960, 540, 0, {1250, 700}, 0.4166667f},  // top-right corner of the larger screen
      {960, 540, 0, {1000, 50}, 0.6f},         // right of the smaller screen
      {800, 480, 2, {1260, 690}, 0.4166667f},  // a default captured on the larger screen
      {640, 360, 0, {-30, 100}, 0.5f},         // saved partly off the left edge
      {640, 360, 0, {300, 200}, 10.f},         // taller than the screen: centred on it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " saved at " << c.saved.x << "," << c.saved.y);
    game_->store().deleteAll();
    eng::Prefs::setFloat("Choice", c.choice);
    savePosition(3, {c.saved.x, c.saved.y, 0});
    saveDefault(3, {c.saved.x, c.saved.y, 0});
    eng::Prefs::setFloat(positionFlagKey(3), 1);
    eng::Prefs::setFloat(scaleKey(3), c.size);
    eng::Prefs::setFloat(scaleFlagKey(3), 1);
    // Set before the screen is loaded, because the layout is fitted on activation. TearDown puts
    // 1280 x 720 back.
    eng::Screen::setSize(c.w, c.h);
    openDriving();
    const auto corners = rectOf(3)->screenCorners();
    const eng::Vec2 half = rectOf(3)->screenSize() * 0.5f;
    for (int a = 0; a < 2; ++a) {
      SCOPED_TRACE(a == 0 ? "x" : "y");
      const float limit = static_cast<float>(a == 0 ? c.w : c.h);
      const float v = centre(3)[a];
      if (half[a] * 2 >= limit) {  // cannot fit: centred
        // The middle of pixels 0 to limit - 1: a height of 360 gives 179.5.
        EXPECT_NEAR(v, (limit - 1) / 2, 1e-3);
        continue;
      }
      for (const eng::Vec2& p : corners) {
        EXPECT_GE(p[a], 0.f);
        EXPECT_LT(p[a], limit);
      }
      // As close to the saved place as fits: the saved coordinate or against an edge.
      const bool kept = std::fabs(v - c.saved[a]) < 1e-3f;
      // The far edge itself is already off the screen, so a fitted control may stop a pixel short
      // of it. With a half side of 20 and a limit of 960, a centre at 939 still counts as against
      // the edge.
      const bool atEdge = std::fabs(v - half[a]) < 1.01f || std::fabs(v + half[a] - limit) < 1.01f;
      EXPECT_TRUE(kept || atEdge) << v;
    }
    EXPECT_FLOAT_EQ(eng::Prefs::getFloat(positionKey('X', 3)), c.saved.x);
    EXPECT_FLOAT_EQ(eng::Prefs::getFloat(positionKey('Y', 3)), c.saved.y);
    EXPECT_FLOAT_EQ(eng::Prefs::getFloat(ctl::defaultKey('X', 3)), c.saved.x);
  }
}

TEST_F(LayoutTest, EditorOnASmallerScreenBringsASavedControlBackWhereItCanBeDragged) {
  openEditor();  // defaults captured at 1280 x 720
  // Control 7 starts at (800, 100), so it ends near (1200, 600): inside 1280 x 720, but beyond the
  // right edge of the 960-pixel screen set below.
  drag(7, {400, 500});
  const eng::Vec2 saved{f(positionKey('X', 7)), f(positionKey('Y', 7))};
  ASSERT_GT(saved.x, 1000.f);
  eng::Screen::setSize(960, 540);
  openEditor();
  EXPECT_TRUE(dragCheck(7));
  EXPECT_EQ(f(positionKey('X', 7)), saved.x);  // not rewritten by being shown
  const eng::Vec2 before = centre(7);
  drag(7, {-100, -100});
  EXPECT_LT(centre(7).x, before.x - 50);  // it moves: the drag steps are not undone
}

TEST_F(LayoutTest, TheLayoutKeysAreTheHundredAndTwelveFloatEntries) {
  const std::vector<std::string> keys = ctl::allKeys();
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 112u);
  struct Name {
    std::string key, expected;
  } names[] = {{positionKey('X', 0), "ButtonX0"},
               {positionKey('Z', 9), "ButtonZ9"},
               {positionFlagKey(4), "ButtonX44"},
               {ctl::defaultKey('Y', 7), "ButtonRY7"},
               {scaleKey(2), "s2"},
               {scaleFlagKey(9), "s99"},
               {alphaKey(0), "t0"},
               {alphaFlagKey(3), "t33"}};
  for (const Name& n : names) {
    EXPECT_EQ(n.key, n.expected);
    EXPECT_NE(std::find(keys.begin(), keys.end(), n.expected), keys.end()) << n.expected;
  }
  // A visit of the editor that touches, drags and resets writes floats only.
  openEditor();
  drag(3, {50, 50});
  seconds(1.1);
  rt().scene()->find("Layout")->getComponent<ctl::buttonReset>()->resetButton();
  frames(1);
  size_t written = 0;
  for (const std::string& k : keys) {
    EXPECT_FALSE(eng::Prefs::store().hasInt(k)) << k;
    EXPECT_FALSE(eng::Prefs::store().hasString(k)) << k;
    written += eng::Prefs::store().hasFloat(k);
  }
  EXPECT_GT(written, 40u);
}

// Saved values no screen can show (not finite, the float extremes, beyond any
// screen, sizes that vanish or cover the screen, opacities outside 0..1):
// that aspect of that control shows as designed, in play and in the editor,
// with an error line; its other aspects and the other controls apply as
// saved, and the store keeps every value as it was.
TEST_F(LayoutTest, UnusableSavedValuesShowTheDesignAndStayStored) {
  const float inf = std::numeric_limits<float>::infinity();  // (the store refuses NaN itself)
  const float big = 3.4e38f;
  struct Case {
    const char* key;  // the bad entry of control 3
    float value;
  };
  std::vector<Case> cases;
  for (float v : {inf, -inf, big, -big}) {
    for (const char* k : {"t3", "s3", "ButtonX3", "ButtonY3", "ButtonZ3", "ButtonRX3", "ButtonRY3"})
      cases.push_back({k, v});
  }
  for (const Case& c : std::vector<Case>{{"ButtonX3", 1e6f},
                                         {"ButtonY3", -20000.f},
                                         {"ButtonZ3", 1e5f},
                                         {"ButtonRX3", 1e8f},
                                         {"s3", 0.f},
                                         {"s3", -0.5f},
                                         {"s3", 1e-6f},
                                         {"s3", 50.f},
                                         {"t3", 1.5f},
                                         {"t3", -0.25f}})
    cases.push_back(c);
  auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " = " << c.value);
    const std::string key = c.key;
    const bool isDefault = key.rfind("ButtonR", 0) == 0;
    const bool isPosition = key.rfind("Button", 0) == 0;
    game_->store().deleteAll();
    eng::Prefs::setFloat("Choice", isDefault ? 2.f : 0.f);
    eng::Prefs::setFloat("Reset", 1);  // the defaults below count as captured
    for (int k : {3, 4}) {             // control 4 is saved well throughout
      eng::Prefs::setFloat(alphaKey(k), 0.3f);
      eng::Prefs::setFloat(alphaFlagKey(k), 1);
      eng::Prefs::setFloat(scaleKey(k), 0.6f);
      eng::Prefs::setFloat(scaleFlagKey(k), 1);
      savePosition(k, {900, 500, 0});
      eng::Prefs::setFloat(positionFlagKey(k), 1);
      saveDefault(k, {700, 400, 0});
    }
    eng::Prefs::setFloat(key, c.value);
    for (bool editor : {false, true}) {
      SCOPED_TRACE(editor ? "editor" : "play");
      const size_t at = eng::Log::size();
      if (editor) openEditor();
      else openDriving();
      bool named = false;
      for (const auto& l : eng::Log::lines(at))
        named |= l.error && l.text.find("control 3: the saved " + key) != std::string::npos;
      // (The editor's sliders bring a finite size or opacity into their range.)
      if (!editor || isPosition || !std::isfinite(c.value)) {
        EXPECT_TRUE(named) << "an error line names the key";
      }
      // Control 3: the bad aspect as designed, the others as saved.
      const eng::Vec2 savedAt = isDefault ? eng::Vec2(700, 400) : eng::Vec2(900, 500);
      EXPECT_EQ(centre(3), isPosition ? designCentre(3) : savedAt);
      if (!editor && !isDefault) {  // the editor shows sizes and opacities through its sliders
        EXPECT_EQ(scale(3), key == "s3" ? kDesignScale : eng::Vec3(0.6f, 0.6f, ctl::kDefaultScale));
        EXPECT_EQ(colour(3), key == "t3" ? kDesign : eng::Color(1, 1, 1, 0.3f));
      }
      for (int a = 0; a < 2; ++a) {
        EXPECT_TRUE(std::isfinite(centre(3)[a]));
        EXPECT_TRUE(std::isfinite(rectOf(3)->screenSize()[a]));
      }
      EXPECT_EQ(centre(4), savedAt);
      // Nothing was rewritten.
      EXPECT_TRUE(same(eng::Prefs::getFloat(key), c.value));
    }
  }
}
