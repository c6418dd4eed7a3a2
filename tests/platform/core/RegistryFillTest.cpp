// Types bound through Registry::bind() come in by name first and get their
// fields and operations at their first lookup: what a lookup hands out must be
// the whole registration (inherited fields too), static fields keep the value
// they had when the bind first ran, a helper that adds an operation after the
// builder adds it once, and binding again refreshes the same entry.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>

#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

namespace {

struct FillBase : eng::Behaviour {
  int shared = 1;
  static void bind(eng::Registry& reg) { reg.type<FillBase>("FillBase").field("shared", &FillBase::shared); }
};

struct FillLeaf : FillBase {
  float speed = 2.f;
  static int level;
  static int binds;  // times the bind ran
  void honk() { ++honks; }
  int honks = 0;
  static void bind(eng::Registry& reg) {
    ++binds;
    reg.type<FillLeaf>("FillLeaf").base<FillBase>().field("speed", &FillLeaf::speed).method("honk", &FillLeaf::honk);
    reg.staticField("FillLeaf.level", &FillLeaf::level);
    // A helper adding to the type after its builder, as the SDK layer's do.
    if (eng::TypeInfo* t = reg.filling(std::type_index(typeid(FillLeaf)))) {
      eng::MethodInfo m;
      m.name = "extra";
      m.call = [](eng::Component&, const eng::Json&) -> eng::Json { return 7; };
      t->methods.push_back(std::move(m));
    }
  }
};
int FillLeaf::level = 3;
int FillLeaf::binds = 0;

}  // namespace

TEST(RegistryFill, ALookupHandsOutTheWholeRegistrationAndStaticsKeepTheirFirstValue) {
  eng::Registry& reg = eng::Registry::get();
  FillLeaf::binds = 0;
  FillLeaf::level = 3;
  reg.bind({&FillBase::bind, &FillLeaf::bind});
  EXPECT_EQ(FillLeaf::binds, 1);
  EXPECT_EQ(reg.findStatic("FillLeaf.level")->get(), 3);  // statics are there before any lookup
  FillLeaf::level = 9;                                    // the game plays before the type is first looked up

  const eng::TypeInfo* t = reg.find("FillLeaf");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(reg.find(std::type_index(typeid(FillLeaf))), t);
  ASSERT_NE(t->field("speed"), nullptr);
  ASSERT_NE(t->field("shared"), nullptr) << "the base's fields, its base filled on the way";
  ASSERT_NE(t->method("honk"), nullptr);
  EXPECT_TRUE(t->isA("FillBase"));
  EXPECT_NE(t->file.find("RegistryFillTest.cpp"), std::string::npos);
  int extras = 0;
  for (const eng::MethodInfo& m : t->methods) extras += m.name == "extra";
  EXPECT_EQ(extras, 1);
  EXPECT_FALSE(t->field("speed")->type.empty());

  // The fields work on a component made from the factory.
  auto c = t->factory();
  eng::ImmediateResolver r;
  t->field("speed")->set(*c, 5.5, r);
  EXPECT_EQ(t->field("speed")->get(*c), 5.5);
  t->method("honk")->call(*c, nullptr);
  EXPECT_EQ(static_cast<FillLeaf&>(*c).honks, 1);

  // Filling ran the bind once more and did not register the static again.
  EXPECT_EQ(FillLeaf::binds, 2);
  reg.resetStatics();
  EXPECT_EQ(FillLeaf::level, 3);
  reg.find("FillLeaf");
  EXPECT_EQ(FillLeaf::binds, 2);
}

TEST(RegistryFill, BindingAgainRefreshesTheSameEntry) {
  eng::Registry& reg = eng::Registry::get();
  reg.bind({&FillBase::bind, &FillLeaf::bind});
  const eng::TypeInfo* before = reg.find("FillLeaf");
  ASSERT_NE(before, nullptr);
  reg.bind({&FillBase::bind, &FillLeaf::bind});
  const eng::TypeInfo* after = reg.find("FillLeaf");
  EXPECT_EQ(after, before);  // components made earlier keep a valid type pointer
  EXPECT_NE(after->field("speed"), nullptr);
  EXPECT_EQ(after->methods.size(), 2u);  // honk and extra, once each

  // Outside bind() a registration is whole at once.
  struct Eager : eng::Behaviour {
    int n = 0;
  };
  reg.type<Eager>("RegistryFillEager").field("n", &Eager::n);
  EXPECT_NE(reg.find("RegistryFillEager")->field("n"), nullptr);
}
