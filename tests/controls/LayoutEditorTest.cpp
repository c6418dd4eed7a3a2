// The layout editor: capture of the defaults, selection, sliders, dragging
// against the screen's edges and the reset button, on the miniature editor.
#include <functional>

#include "LayoutFixture.h"

using namespace layouttest;

namespace {
constexpr float kHalf = kSide * ctl::kDefaultScale / 2;  // half the drawn side at the default size
}

TEST_F(LayoutTest, FirstVisitCapturesTheDesignOnceAndLaterVisitsDoNot) {
  openEditor();
  // "Something" is logged when the design is captured and "Nothing" when it is not. Reset at 1
  // marks the capture as done, which keeps later visits from repeating it.
  EXPECT_TRUE(eng::Log::contains("Something"));
  EXPECT_EQ(f("Reset"), 1.f);
  for (int k = 0; k < 10; ++k) {
    EXPECT_FLOAT_EQ(f(ctl::defaultKey('X', k)), designCentre(k).x) << k;
    EXPECT_FLOAT_EQ(f(ctl::defaultKey('Y', k)), designCentre(k).y) << k;
    EXPECT_FLOAT_EQ(f(ctl::defaultKey('Z', k)), 0.f) << k;
  }
  // Moves control 3 from y = 100 to 300. A second capture would take 300 as its default, and the
  // check for the design height below would fail.
  drag(3, {0, 200});
  eng::Log::clear();
  openEditor();  // control 3 now starts at its saved place
  EXPECT_TRUE(eng::Log::contains("Nothing"));
  EXPECT_FALSE(eng::Log::contains("Something"));
  EXPECT_FLOAT_EQ(f(ctl::defaultKey('Y', 3)), designCentre(3).y);
  EXPECT_NEAR(centre(3).y, f(positionKey('Y', 3)), 1e-3);
  EXPECT_GT(centre(3).y, designCentre(3).y + 150);
}

TEST_F(LayoutTest, ControlEightsSlidersShowAfterOneSecondAndSaveForItInCustomModeOnly) {
  struct Case {
    const char* name;
    float choice;  // < 0: absent
    bool saves;
  } cases[] = {{"fresh install", -1, true}, {"custom", 0, true}, {"default", 2, false}, {"never written 1", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game_->store().deleteAll();
    if (c.choice >= 0) setF("Choice", c.choice);
    eng::Log::clear();
    openEditor();
    // This wait and the next one bracket the one-second delay: the sliders are still hidden after
    // about 0.5 s and shown after about 1.1 s.
    seconds(0.5);
    for (int k = 0; k < 10; ++k) EXPECT_FALSE(slidersShown(k)) << k;
    seconds(0.6);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(slidersShown(k), k == 8) << k;
    sliderOf('A', 8)->setValue(0.5f);
    sliderOf('S', 8)->setValue(0.6f);
    frames(1);
    if (c.saves) {
      EXPECT_FLOAT_EQ(colour(8).a, 0.5f);
      EXPECT_EQ(scale(8), eng::Vec3(0.6f, 0.6f, ctl::kDefaultScale));
      EXPECT_FLOAT_EQ(f(alphaKey(8)), 0.5f);
      EXPECT_FLOAT_EQ(f(scaleKey(8)), 0.6f);
      EXPECT_EQ(f(alphaFlagKey(8)), 1.f);
      EXPECT_EQ(f(scaleFlagKey(8)), 1.f);
    } else {
      // Outside custom mode the slider scripts only log. The 0.5 and 0.6 set above reach neither
      // the control nor its flags.
      EXPECT_TRUE(eng::Log::contains("NothingAlpha"));
      EXPECT_TRUE(eng::Log::contains("NothingScaleing"));
      EXPECT_EQ(colour(8), eng::Color(1, 1, 1, 1));
      EXPECT_EQ(scale(8), eng::Vec3(ctl::kDefaultScale));
      EXPECT_FALSE(eng::Prefs::store().hasFloat(alphaFlagKey(8)));
    }
    // No other control's values are written.
    for (int k = 0; k < 8; ++k) {
      EXPECT_FALSE(eng::Prefs::store().hasFloat(alphaFlagKey(k))) << k;
      EXPECT_FALSE(eng::Prefs::store().hasFloat(scaleFlagKey(k))) << k;
    }
  }
}

TEST_F(LayoutTest, TouchWithoutDragSelectsMarksItsLooksSavedAndSavesNoPosition) {
  setF("Choice", 2);
  openEditor();
  seconds(1.1);
  tap(5);
  frames(1);
  EXPECT_EQ(ctl::buttonIndex::i, 5);
  EXPECT_EQ(f("Choice"), 0.f);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(slidersShown(k), k == 5) << k;
    EXPECT_EQ(marker(k)->activeSelf(), k == 5) << k;
  }
  EXPECT_EQ(f(alphaFlagKey(5)), 1.f);
  EXPECT_FLOAT_EQ(f(alphaKey(5)), 1.f);  // the slider's value
  EXPECT_EQ(f(scaleFlagKey(5)), 1.f);
  EXPECT_FLOAT_EQ(f(scaleKey(5)), ctl::kDefaultScale);
  EXPECT_FALSE(eng::Prefs::store().hasFloat(positionFlagKey(5)));
  EXPECT_FALSE(eng::Prefs::store().hasFloat(positionKey('X', 5)));
  EXPECT_EQ(centre(5), designCentre(5));
  // Touching another control moves the selection and its marker.
  tap(2);
  EXPECT_EQ(ctl::buttonIndex::i, 2);
  EXPECT_FALSE(marker(5)->activeSelf());
  EXPECT_TRUE(marker(2)->activeSelf());
}

TEST_F(LayoutTest, DragStopsAtTheScreensEdgesAndPullingBackMovesAtOnce) {
  openEditor();
  struct Case {
    int control;
    eng::Vec2 pull;
    int axis;
    float edge;  // the drawn side that must stay inside, at the far end
  } cases[] = {{3, {1500, 0}, 0, 1280}, {6, {0, 900}, 1, 720}, {1, {-400, 0}, 0, 0}, {9, {0, -300}, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    const eng::Vec2 start = centre(c.control);
    eng::Vec2 p = start;
    press(p);
    const eng::Vec2 step = c.pull / 60.f;
    for (int s = 0; s < 60; ++s) moveTo(p += step);
    EXPECT_TRUE(ctl::buttonset::move);
    const eng::Vec2 stopped = centre(c.control);
    const float side = stopped[c.axis] + (c.edge > 0 ? kHalf : -kHalf);
    if (c.edge > 0) {
      EXPECT_LT(side, c.edge);
      EXPECT_GT(side, c.edge - std::fabs(step[c.axis]) - 1);
    } else {
      EXPECT_GE(side, 0.f);
      EXPECT_LT(side, std::fabs(step[c.axis]) + 1);
    }
    // Saved every frame of the drag.
    EXPECT_FLOAT_EQ(f(positionKey('X', c.control)), stopped.x);
    EXPECT_FLOAT_EQ(f(positionKey('Y', c.control)), stopped.y);
    EXPECT_EQ(f(positionFlagKey(c.control)), 1.f);
    // Back by 30 pixels: the control follows at once, from where it stopped.
    moveTo(p - c.pull / glm::length(c.pull) * 30.f);
    EXPECT_NEAR(glm::length(centre(c.control) - stopped), 30.f, 1e-3);
    release(p);
    EXPECT_FALSE(ctl::buttonset::move);
    EXPECT_TRUE(dragCheck(c.control));
  }
}

TEST_F(LayoutTest, ResetShowsTheDefaultsKeepsTheCustomEntriesAndATouchBringsThemBack) {
  openEditor();
  drag(3, {0, 250});
  sliderOf('A', 3)->setValue(0.4f);
  sliderOf('S', 3)->setValue(0.7f);
  frames(1);
  const eng::Vec2 moved = centre(3);
  std::map<std::string, float> saved;
  for (const std::string& key : ctl::allKeys())
    if (eng::Prefs::store().hasFloat(key)) saved[key] = f(key);

  rt().scene()->find("Layout")->getComponent<ctl::buttonReset>()->resetButton();
  frames(2);
  EXPECT_EQ(f("Choice"), 2.f);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(centre(k), designCentre(k)) << k;
    EXPECT_EQ(scale(k), eng::Vec3(ctl::kDefaultScale)) << k;
    EXPECT_EQ(colour(k), eng::Color(1, 1, 1, 1)) << k;
  }
  for (const auto& [key, v] : saved)
    if (key != "Choice") {
      EXPECT_EQ(f(key), v) << key;
    }
  EXPECT_FLOAT_EQ(sliderOf('A', 3)->value, 0.4f);  // the sliders keep their values

  // A touch on control 3 (custom mode again): its sliders' values at once.
  tap(3);
  frames(1);
  EXPECT_EQ(f("Choice"), 0.f);
  EXPECT_FLOAT_EQ(colour(3).a, 0.4f);
  EXPECT_EQ(scale(3), eng::Vec3(0.7f, 0.7f, ctl::kDefaultScale));
  // Its saved position comes back on the next visit and in play.
  openEditor();
  EXPECT_NEAR(glm::length(centre(3) - moved), 0.f, 1e-3);
}

TEST_F(LayoutTest, ResetBeforeTheDefaultsWereCapturedOnlySetsTheMode) {
  setF("Reset", 5);  // not 1: no capture at start, none to reset to
  openEditor();
  EXPECT_TRUE(eng::Log::contains("Nothing"));
  drag(4, {0, 100});
  const eng::Vec2 moved = centre(4);
  rt().scene()->find("Layout")->getComponent<ctl::buttonReset>()->resetButton();
  frames(1);
  EXPECT_EQ(f("Choice"), 2.f);
  EXPECT_EQ(centre(4), moved);
  EXPECT_FALSE(eng::Prefs::store().hasFloat(ctl::defaultKey('X', 4)));
}

TEST_F(LayoutTest, EditorStartShowsTheSavedLayoutByMode) {
  openEditor();  // defaults captured
  struct Case {
    float choice, posFlag, looksFlag;
    bool custom, applied;
  } cases[] = {
      {0, 1, 1, true, true},   {0, 2, 0.5f, true, false}, {0, 0, 1.0001f, true, false},
      {2, 1, 1, false, false}, {1, 1, 1, false, false},   {-3, 1, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Choice " << c.choice << " flags " << c.posFlag << "/" << c.looksFlag);
    // Saved: control 2 moved, control 8's opacity and size, control 6's opacity.
    setF(positionKey('X', 2), 700);
    setF(positionKey('Y', 2), 400);
    setF(positionKey('Z', 2), 0);
    setF(alphaKey(8), 0.3f);
    setF(scaleKey(8), 0.5f);
    setF("Choice", c.choice);
    setF(positionFlagKey(2), c.posFlag);
    setF(alphaFlagKey(8), c.looksFlag);
    setF(scaleFlagKey(8), c.looksFlag);
    setF(alphaKey(6), 0.6f);
    setF(alphaFlagKey(6), c.looksFlag);
    eng::Log::clear();
    openEditor();
    EXPECT_TRUE(eng::Log::contains(c.custom ? "if" : "else"));
    EXPECT_EQ(centre(2), c.applied ? eng::Vec2(700, 400) : designCentre(2));
    // Shown from the start, before any slider is.
    EXPECT_FLOAT_EQ(colour(8).a, c.applied ? 0.3f : 1.f);
    EXPECT_EQ(scale(8), c.applied ? eng::Vec3(0.5f, 0.5f, ctl::kDefaultScale) : eng::Vec3(ctl::kDefaultScale));
    EXPECT_FLOAT_EQ(colour(6).a, c.applied ? 0.6f : 1.f);
    EXPECT_FALSE(slidersShown(8));
    seconds(1.1);  // control 8's sliders show
    EXPECT_FLOAT_EQ(sliderOf('A', 8)->value, c.applied ? 0.3f : 1.f);
    EXPECT_FLOAT_EQ(sliderOf('S', 8)->value, c.applied ? 0.5f : ctl::kDefaultScale);
    EXPECT_FLOAT_EQ(colour(8).a, c.applied ? 0.3f : 1.f);
    EXPECT_EQ(scale(8), c.applied ? eng::Vec3(0.5f, 0.5f, ctl::kDefaultScale) : eng::Vec3(ctl::kDefaultScale));
  }
}

TEST_F(LayoutTest, SavedSizeOutsideTheSlidersRangeIsShownAsTheSliderHoldsIt) {
  setF(scaleFlagKey(4), 1);
  setF(scaleKey(4), 3.f);  // beyond the slider
  setF(alphaFlagKey(4), 1);
  setF(alphaKey(4), 0.f);
  openEditor();
  tap(4);
  // The slider limits what it is given: the saved 3 becomes 0.8 and the saved opacity 0 becomes
  // 0.2. The control follows the slider and not the stored entry, with z left at the default.
  EXPECT_FLOAT_EQ(sliderOf('S', 4)->value, kScaleMax);
  EXPECT_EQ(scale(4), eng::Vec3(kScaleMax, kScaleMax, ctl::kDefaultScale));
  EXPECT_FLOAT_EQ(colour(4).a, kAlphaMin);
}

// The shipped editor names none of its lists: the controls are the objects with
// a buttonIndex in tree order, the sliders of control k those with j == k, and
// each slider works on control j. A slider for a control the screen lacks, or
// a second one for a control, is reported and left out of the lists.
TEST_F(LayoutTest, AnEditorWithoutListsFindsItsControlsAndSlidersAndReportsStrayOnes) {
  Json objects = editorScene();
  std::function<void(Json&)> strip = [&](Json& entry) {
    for (Json& c : entry["components"]) {
      for (const char* list : {"Buttons", "AlphaSliders", "ScaleSliders", "buttons", "btn"}) c.erase(list);
    }
    if (entry.contains("children"))
      for (Json& child : entry["children"]) strip(child);
  };
  for (Json& o : objects) strip(o);
  Json& sliders = objects[1]["children"][0]["children"];
  Json second = sliders[6];  // A3
  second["name"] = "A3again";
  Json stray = sliders[6];
  stray["name"] = "A12";
  stray["components"][3]["j"] = 12;
  sliders.push_back(second);
  sliders.push_back(stray);
  const auto dir = rt().assetDir();
  eng::Registry::get().sceneFactory("LayoutEditorFinding", [dir, objects](eng::Scene& s) {
    eng::SceneLoader::buildEntries(dir, objects, s, nullptr, "LayoutEditorFinding");
  });

  ASSERT_TRUE(rt().loadSceneNow("LayoutEditorFinding"));
  // Found as the screen is made: there before the first frame.
  auto* reset = rt().scene()->find("Layout")->getComponent<ctl::buttonReset>();
  auto* set = rt().scene()->find("Layout")->getComponent<ctl::buttonset>();
  ASSERT_EQ(reset->buttons.size(), 10u);
  ASSERT_EQ(set->buttons.size(), 10u);
  for (int k = 0; k < 10; ++k) {
    const auto uk = static_cast<size_t>(k);
    EXPECT_EQ(reset->buttons[uk].get(), control(k)) << k;
    EXPECT_EQ(set->buttons[uk].get(), control(k)) << k;
    auto* index = control(k)->getComponent<ctl::buttonIndex>();
    ASSERT_EQ(index->Buttons.size(), 10u);
    ASSERT_EQ(index->AlphaSliders.size(), 10u);
    EXPECT_EQ(index->Buttons[uk].get(), control(k)) << k;
    EXPECT_EQ(index->AlphaSliders[uk].get(), slider('A', k)) << k;
    EXPECT_EQ(index->ScaleSliders[uk].get(), slider('S', k)) << k;
  }
  // Each fault once, as an error line (ten controls find the same lists).
  auto errors = [](const std::string& text) {
    int n = 0;
    for (const eng::LogLine& l : eng::Log::lines(eng::Log::first()))
      if (l.error && l.text.find(text) != std::string::npos) ++n;
    return n;
  };
  EXPECT_EQ(errors("buttonIndex: opacity slider A12 is for control 12, the screen has 10"), 1);
  EXPECT_EQ(errors("buttonIndex: control 3 has a second opacity slider, A3again; keeping A3"), 1);
  EXPECT_EQ(errors("buttonIndex: no control 12 on this screen (10 found)"), 1);

  // The found lists drive the editor: a touch shows control 5's pair only, and
  // its sliders fade and size control 5 and save under its keys.
  frames(1);
  seconds(1.1);
  tap(5);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(slidersShown(k), k == 5) << k;
  sliderOf('A', 5)->setValue(0.5f);
  sliderOf('S', 5)->setValue(0.6f);
  frames(1);
  EXPECT_FLOAT_EQ(colour(5).a, 0.5f);
  EXPECT_FLOAT_EQ(scale(5).x, 0.6f);
  EXPECT_FLOAT_EQ(f(alphaKey(5)), 0.5f);
  EXPECT_FLOAT_EQ(f(scaleKey(5)), 0.6f);
  EXPECT_FLOAT_EQ(colour(4).a, 1.f);
  // Reset puts the controls it found back at the captured design.
  drag(2, {0, 150});
  reset->resetButton();
  frames(1);
  EXPECT_EQ(centre(2), designCentre(2));
}
