/*
 * Checks that the static Prefs calls go to whichever store is bound, and to a private one when
 * none is. The same key gets different values on the two sides to show that they never mix.
 */
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

#include "platform/store/PrefStore.h"
#include "platform/store/StoreTestDir.h"

namespace eng {
namespace {

TEST(Prefs, ForwardsToTheBoundStoreElseToAPrivateOne) {
  Prefs::bind(nullptr);
  Prefs::setInt("VehicleNo", 3);
  EXPECT_EQ(Prefs::getInt("VehicleNo"), 3);
  {
    test::StoreDir dir;
    PrefStore s;
    ASSERT_TRUE(s.open(dir.file()));
    Prefs::bind(&s);
    EXPECT_EQ(&Prefs::store(), &s);
    // The 3 set earlier lies in the private store, so the bound one gives the default.
    EXPECT_EQ(Prefs::getInt("VehicleNo", -1), -1);
    Prefs::setInt("VehicleNo", 2);
    Prefs::setFloat("VehicleNo", 0.5f);
    Prefs::setString("player", "Ana");
    EXPECT_EQ(s.getInt("VehicleNo"), 2);
    EXPECT_EQ(Prefs::getFloat("VehicleNo"), 0.5f);
    EXPECT_EQ(Prefs::getString("player"), "Ana");
    Prefs::save();
    EXPECT_EQ(s.commits(), 1u);
    EXPECT_FALSE(s.dirty());
  }
  // The destroyed store unbound itself.
  EXPECT_EQ(Prefs::bound(), nullptr);
  EXPECT_EQ(Prefs::getInt("VehicleNo"), 3);
  // The private store outlives this test, so it is emptied for those that follow.
  Prefs::store().deleteAll();
}

}  // namespace
}  // namespace eng
