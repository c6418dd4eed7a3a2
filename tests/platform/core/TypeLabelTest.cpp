// The names the script index gives field and result types: a C++ type without
// its namespaces, read from the mangled name for a plain class or enum and
// from the demangled one for everything else.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Registry.h"

namespace labeltest::inner2 {
struct Leaf {};
enum class Mode { A };
template <class A, class B>
struct Pair {};
}  // namespace labeltest::inner2

namespace {
struct UnnamedSpaceLabel {};
}  // namespace

struct TopLevelLabel {};

TEST(TypeLabel, NamesDropTheirNamespacesOnly) {
  using labeltest::inner2::Leaf;
  using labeltest::inner2::Mode;
  using labeltest::inner2::Pair;
  struct Local {};
  const std::pair<std::string, std::string> cases[] = {
      {eng::typeLabel<Leaf>(), "Leaf"},
      {eng::typeLabel<Mode>(), "Mode"},
      {eng::typeLabel<TopLevelLabel>(), "TopLevelLabel"},
      {eng::typeLabel<std::vector<Leaf>>(), "Leaf[]"},
      {eng::typeLabel<std::shared_ptr<Mode>>(), "Mode"},
      {eng::typeLabel<Pair<Leaf, Mode>>(), "Pair<Leaf, Mode>"},
      {eng::typeLabel<Pair<std::vector<int>, TopLevelLabel>>(), "Pair<vector<int, allocator<int> >, TopLevelLabel>"},
      {eng::typeLabel<UnnamedSpaceLabel>(), "(anonymous namespace)::UnnamedSpaceLabel"},
      {eng::typeLabel<Local>(), "TestBody()::Local"},
      {eng::typeLabel<std::map<int, bool>>(), "map<int, bool, less<int>, allocator<pair<int const, bool> > >"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}
