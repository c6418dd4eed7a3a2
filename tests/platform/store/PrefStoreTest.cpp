/*
 * Runs the preference store through normal use: values set on one PrefStore are read back from it
 * and from a second one opened on the same path. Changes show in memory at once and mark the store
 * dirty; commit, close or the destructor brings them to the file, and commits() counts the
 * transactions that wrote something. Tests that need a file take a folder of their own from
 * StoreDir. Inner scopes matter where a test calls neither commit nor close, because the value is
 * saved only when the store is destroyed.
 */
#include "platform/store/PrefStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/store/StoreTestDir.h"

namespace eng {
namespace {

using test::LogWatch;
using test::StoreDir;

// A value is found by kind and name together, so three values can share "Sound". The same checks
// run before the save and after reopening, which shows that the file keeps the kinds apart as
// well.
TEST(PrefStore, KeepsIntFloatAndStringApartUnderOneNameAcrossReopen) {
  StoreDir dir;
  auto check = [](const PrefStore& s) {
    EXPECT_EQ(s.getInt("Sound"), 1);
    EXPECT_EQ(s.getFloat("Sound"), 0.25f);
    EXPECT_EQ(s.getString("Sound"), "on");
    EXPECT_EQ(s.getInt("sound"), 7);  // keys are case-sensitive
    EXPECT_FALSE(s.hasFloat("sound"));
    EXPECT_FALSE(s.hasInt("SOUND"));
  };
  {
    PrefStore s;
    ASSERT_TRUE(s.open(dir.file()));
    s.setInt("Sound", 1);
    s.setFloat("Sound", 0.25f);
    s.setString("Sound", "on");
    s.setInt("sound", 7);
    check(s);
  }
  PrefStore again;
  ASSERT_TRUE(again.open(dir.file()));
  check(again);
}

TEST(PrefStore, MissingKeysReadTheDefault) {
  // Never opened: the store works in memory without a file.
  PrefStore s;
  s.setFloat("Music", 0.5f);  // only a float under this name
  s.setInt("zero", 0);
  EXPECT_EQ(s.getInt("Music"), 0);
  EXPECT_EQ(s.getInt("Music", -3), -3);
  EXPECT_EQ(s.getFloat("none"), 0.f);
  EXPECT_EQ(s.getFloat("none", 2.5f), 2.5f);
  EXPECT_EQ(s.getString("Music"), "");
  EXPECT_EQ(s.getString("Music", "x"), "x");
  EXPECT_FALSE(s.hasInt("Music"));
  EXPECT_FALSE(s.hasString("Music"));
  EXPECT_EQ(s.getInt("zero", 5), 0);  // a stored 0 is not missing
}

TEST(PrefStore, ValuesSurviveCloseAndReopenExactly) {
  StoreDir dir;
  // Keys are plain data: the empty one, one with a line break and one with a quote and SQL text
  // must all come back unchanged, so none may become part of a statement.
  const std::pair<std::string, int> ints[] = {
      {"level16", 1},     {"min", INT_MIN}, {"max", INT_MAX}, {"", 9}, {"'); DROP TABLE prefs; --", 42},
      {"line\nbreak", -5}};
  const std::pair<std::string, float> floats[] = {{"Music", 0.3f},
                                                  {"negzero", -0.0f},
                                                  {"inf", std::numeric_limits<float>::infinity()},
                                                  {"tiny", std::numeric_limits<float>::denorm_min()},
                                                  {"max", FLT_MAX}};
  // The string with a zero byte is built with its length, 3; from the literal alone it would end
  // after "a".
  const std::pair<std::string, std::string> strings[] = {{"player", "Ana"},
                                                         {"empty", ""},
                                                         {"unicode", "司机 Łódź"},
                                                         {"nul", std::string("a\0b", 3)},
                                                         {"long", std::string(100000, 'x')}};
  {
    PrefStore s;
    ASSERT_TRUE(s.open(dir.file()));
    for (const auto& [k, v] : ints) s.setInt(k, v);
    for (const auto& [k, v] : floats) s.setFloat(k, v);
    for (const auto& [k, v] : strings) s.setString(k, v);
    s.close();
    EXPECT_EQ(s.getString("player"), "Ana");  // still readable after close
  }
  PrefStore s;
  ASSERT_TRUE(s.open(dir.file()));
  // The defaults 123 and "?" are not among the stored values, so a lost key cannot pass for a
  // saved one.
  for (const auto& [k, v] : ints) EXPECT_EQ(s.getInt(k, 123), v) << k;
  // Bits are compared because -0.0f == 0.0f holds, and a lost sign would go unnoticed.
  for (const auto& [k, v] : floats)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s.getFloat(k, 123.f)), std::bit_cast<std::uint32_t>(v)) << k;
  for (const auto& [k, v] : strings) EXPECT_EQ(s.getString(k, "?"), v) << k;
}

TEST(PrefStore, CommitsOnlyWhenDirtyAndAllChangesInOneTransaction) {
  StoreDir dir;
  PrefStore s;
  ASSERT_TRUE(s.open(dir.file()));
  EXPECT_FALSE(s.dirty());
  // A commit with nothing changed writes nothing and is not counted.
  s.commit();
  EXPECT_EQ(s.commits(), 0u);

  s.setInt("a", 1);
  s.setFloat("b", 2.f);
  s.setString("c", "3");
  s.setInt("d", 4);
  EXPECT_TRUE(s.dirty());
  {
    PrefStore other;  // another reader of the same file sees only committed values
    ASSERT_TRUE(other.open(dir.file()));
    EXPECT_FALSE(other.hasInt("a"));
  }
  // Four changes of three kinds raise the count by one, so they went in together.
  s.commit();
  EXPECT_EQ(s.commits(), 1u);
  EXPECT_FALSE(s.dirty());
  {
    PrefStore other;
    ASSERT_TRUE(other.open(dir.file()));
    EXPECT_EQ(other.getInt("a"), 1);
    EXPECT_EQ(other.getFloat("b"), 2.f);
    EXPECT_EQ(other.getString("c"), "3");
    EXPECT_EQ(other.getInt("d"), 4);
  }
  s.commit();
  EXPECT_EQ(s.commits(), 1u);

  // Writing what a key already holds is no change; a new key holding 0 is.
  s.setInt("a", 1);
  s.setFloat("b", 2.f);
  s.setString("c", "3");
  EXPECT_FALSE(s.dirty());
  // A missing int also reads as 0, so the store must look at whether the key exists and not only
  // compare values, or this write would be dropped.
  s.setInt("zero", 0);
  EXPECT_TRUE(s.dirty());
  s.commit();
  EXPECT_EQ(s.commits(), 2u);
}

// The wipe waits for a commit like any other change, and a key set after it must survive it.
TEST(PrefStore, DeleteAllEmptiesMemoryAtOnceAndTheFileAtCommit) {
  StoreDir dir;
  {
    PrefStore s;
    ASSERT_TRUE(s.open(dir.file()));
    s.setInt("level3", 1);
    s.setFloat("Music", 0.5f);
    s.setString("player", "Ana");
    s.commit();
    s.deleteAll();
    EXPECT_TRUE(s.dirty());
    EXPECT_FALSE(s.hasInt("level3"));
    EXPECT_FALSE(s.hasFloat("Music"));
    EXPECT_EQ(s.getString("player"), "");
    s.setInt("Sound", 1);
    // Close commits what is pending: the explicit commit was the first and this is the second.
    s.close();
    EXPECT_EQ(s.commits(), 2u);  // the wipe and the new key went in one transaction
  }
  PrefStore s;
  ASSERT_TRUE(s.open(dir.file()));
  EXPECT_FALSE(s.hasInt("level3"));
  EXPECT_FALSE(s.hasFloat("Music"));
  EXPECT_FALSE(s.hasString("player"));
  EXPECT_EQ(s.getInt("Sound"), 1);
}

TEST(PrefStore, RefusesNaNAndKeepsSaving) {
  StoreDir dir;
  PrefStore s;
  ASSERT_TRUE(s.open(dir.file()));
  s.setFloat("Music", 0.5f);
  LogWatch log;
  // SQLite turns a bound NaN into NULL, and NaN never equals itself, so it could neither be read
  // back nor recognised as unchanged. The store refuses it and keeps 0.5.
  s.setFloat("Music", std::nanf(""));
  EXPECT_EQ(log.errors("NaN"), 1);
  EXPECT_EQ(s.getFloat("Music"), 0.5f);
  s.setInt("Sound", 1);
  // The refused value must not block the others: both good changes go out in one commit.
  s.commit();
  EXPECT_EQ(s.commits(), 1u);
  EXPECT_FALSE(s.dirty());
}

}  // namespace
}  // namespace eng
