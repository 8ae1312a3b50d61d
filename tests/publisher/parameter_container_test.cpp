/*
 * Checks the keyed store that carries parameters of mixed types. Registration can refuse a type's
 * default value and can refuse to replace a key, and lookup succeeds only with the stored type.
 * The integer cases run as a table; the other types and the key order have tests of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/publisher/parameter_container.h"

namespace {

using plat::ParameterContainer;

struct IntCase {
  const char* what;
  int value;
  bool checkDefault;
  bool stored;
};

class RegisterInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(RegisterInt, DefaultCheckRefusesOnlyTheDefault) {
  const IntCase& c = GetParam();
  ParameterContainer p;
  // The third argument allows replacing an existing key, the fourth turns on the default check.
  // Zero is refused only with that check on.
  EXPECT_EQ(p.Register("k", c.value, false, c.checkDefault), c.stored);
  // No case uses -99, so a stored 0 cannot be confused with an untouched output.
  int out = -99;
  EXPECT_EQ(p.TryGet("k", out), c.stored);
  if (c.stored) {
    EXPECT_EQ(out, c.value);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RegisterInt,
                         ::testing::Values(IntCase{"zero checked", 0, true, false},
                                           IntCase{"zero unchecked", 0, false, true},
                                           IntCase{"reward checked", 100, true, true},
                                           IntCase{"negative checked", -1, true, true}),
                         [](const auto& info) {
                           // Test names may not contain spaces, so "zero checked" becomes
                           // zero_checked.
                           std::string n = info.param.what;
                           for (auto& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST(ParameterContainer, FalseSwitchIsStoredWithoutTheCheckAndRefusedWithIt) {
  ParameterContainer p;
  EXPECT_TRUE(p.Register("MusicState", false));
  EXPECT_FALSE(p.Register("Other", false, false, true));
  // Starts as true, so the false read below must come from the container.
  bool out = true;
  EXPECT_TRUE(p.TryGet("MusicState", out));
  EXPECT_FALSE(out);
  EXPECT_FALSE(p.Contains("Other"));
}

TEST(ParameterContainer, EmptyCallbackIsTheDefault) {
  ParameterContainer p;
  EXPECT_FALSE(p.Register("cb", std::function<void()>{}, false, true));
  // Succeeds without the replace flag because the refused call above left no entry behind.
  EXPECT_TRUE(p.Register("cb", std::function<void()>([] {}), false, true));
  std::function<void()> out;
  ASSERT_TRUE(p.TryGet("cb", out));
  EXPECT_TRUE(static_cast<bool>(out));
}

TEST(ParameterContainer, ExistingKeyIsReplacedOnlyWhenAsked) {
  ParameterContainer p;
  p.Register("k", 1);
  EXPECT_FALSE(p.Register("k", 2));
  int out = 0;
  p.TryGet("k", out);
  EXPECT_EQ(out, 1);
  EXPECT_TRUE(p.Register("k", 3, true));
  // The refused 2 left 1 in place; the explicit replacement gives 3 and still counts as one key.
  p.TryGet("k", out);
  EXPECT_EQ(out, 3);
  EXPECT_EQ(p.Count(), 1u);
}

TEST(ParameterContainer, LookupWithAnotherTypeFindsNothing) {
  ParameterContainer p;
  p.Register("k", 5);
  // No conversion is tried, not even from int to the wider long.
  long asLong = 0;
  float asFloat = 0.f;
  EXPECT_FALSE(p.TryGet("k", asLong));
  EXPECT_FALSE(p.TryGet("k", asFloat));
  std::string absent;
  EXPECT_FALSE(p.TryGet("missing", absent));
}

TEST(ParameterContainer, KeysKeepRegistrationOrder) {
  ParameterContainer p;
  p.Register("b", 1);
  p.Register("a", std::string("x"));
  p.Register("c", true);
  EXPECT_EQ(p.Keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_TRUE(p.Remove("a"));
  EXPECT_EQ(p.Keys(), (std::vector<std::string>{"b", "c"}));
}

}  // namespace
