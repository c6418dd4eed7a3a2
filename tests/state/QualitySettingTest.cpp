/*
 * Runs quality choices through the stored setting and checks what is read back, which level is
 * drawn and whether automatic mode is on. The fixture gives each test its own store and puts the
 * static quality state at known values, because that state outlives a test. One test makes choices
 * through SetQuality, the other plants a stored value and calls applySaved.
 */
#include <gtest/gtest.h>

#include "platform/graphics/QualitySettings.h"
#include "platform/store/PrefStore.h"
#include "platform/store/Prefs.h"
#include "state/QualitySetting.h"

namespace {

struct QualityFixture : ::testing::Test {
  eng::PrefStore store;
  void SetUp() override {
    eng::Prefs::bind(&store);
    eng::QualitySettings::autoLevel = 2;
    eng::QualitySettings::setQualityLevel(3);
  }
  void TearDown() override {
    // Unbound here because the store is a member of the fixture and dies with it, while the
    // binding is static.
    eng::Prefs::bind(nullptr);
    eng::QualitySettings::autoLevel = 3;
    eng::QualitySettings::useAutomatic();
  }
};

}  // namespace

TEST_F(QualityFixture, ChoicesAreSavedAndApplied) {
  struct Case {
    int chosen;
    int saved;  // what GetQuality answers afterwards
    int level;  // what is drawn
    bool automatic;
  } cases[] = {
      {0, 0, 0, false},
      {5, 5, 5, false},
      {-1, -1, 2, true},
      {4, 4, 4, false},
      // refused: the choice before stays
      {6, 4, 4, false},
      {-2, 4, 4, false},
      {1000, 4, 4, false},
  };
  state::QualitySetting s;
  // One object takes the rows in order, so the refused 6, -2 and 1000 must still show the 4 chosen
  // before them.
  for (const Case& c : cases) {
    s.SetQuality(c.chosen);
    EXPECT_EQ(s.GetQuality(), c.saved) << c.chosen;
    EXPECT_EQ(eng::QualitySettings::getQualityLevel(), c.level) << c.chosen;
    EXPECT_EQ(eng::QualitySettings::automatic, c.automatic) << c.chosen;
  }
  EXPECT_EQ(store.getInt(state::QualitySetting::kKey), 4);
}

TEST_F(QualityFixture, SavedChoiceIsAppliedAtStartAndDamagedValuesMeanAuto) {
  struct Case {
    bool present;
    int stored;
    int level;
    bool automatic;
  } cases[] = {{false, 0, 2, true}, {true, -1, 2, true}, {true, 0, 0, false},
               {true, 5, 5, false}, {true, 77, 2, true}, {true, -9, 2, true}};
  for (const Case& c : cases) {
    store.deleteAll();
    if (c.present) store.setInt(state::QualitySetting::kKey, c.stored);
    // No row expects level 4, so a row passes only if applySaved really changed the level.
    eng::QualitySettings::setQualityLevel(4);
    state::QualitySetting::applySaved();
    EXPECT_EQ(eng::QualitySettings::getQualityLevel(), c.level) << c.stored;
    EXPECT_EQ(eng::QualitySettings::automatic, c.automatic) << c.stored;
  }
}
