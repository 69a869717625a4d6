/*
 * Checks when SetScaleDragon brings the parts of a dragon to full size. A table runs kinds and
 * star counts through one parameterized test on a dragon with three shrunken children, and a
 * second test covers null, one-child and childless dragons. Each test makes its own harness before
 * it creates scene objects.
 */
#include "game/battle/PVEManager.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "game/Register.h"
#include "tests/CaseName.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;

struct ScaleCase {
  const char* name;
  const char* kind;
  int stars;
  bool resized;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ScaleCase;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.kind << '_' << c.stars;
}

class SetScaleDragonTable : public testing::TestWithParam<ScaleCase> {};

TEST_P(SetScaleDragonTable, OnlyBigTurtlesGetFullSize) {
  engine::testing::Harness h;
  h.Register(game::Register);
  SceneObject* dragon = SceneObject::Create("r1");
  const Vec3 small{0.6f, 0.6f, 1};
  // Three children, one more than the call may resize, so that a loop running too far shows on
  // child 2.
  for (int i = 0; i < 3; ++i) SceneObject::Create("c", dragon)->SetLocalScale(small);
  dragon->SetLocalScale({-0.5f, 0.5f, 1});

  // The star count is a byte here, so 255 is the highest row the table can hold; 256 would wrap to
  // 0.
  PVEManager::SetScaleDragon(GetParam().kind, static_cast<std::uint8_t>(GetParam().stars), dragon);

  const Vec3 expected = GetParam().resized ? Vec3::one() : small;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(dragon->Child(i)->localScale().x, expected.x) << i;
    EXPECT_EQ(dragon->Child(i)->localScale().y, expected.y) << i;
    EXPECT_EQ(dragon->Child(i)->localScale().z, expected.z) << i;
  }
  EXPECT_EQ(dragon->Child(2)->localScale().x, small.x);  // only children 0 and 1
  EXPECT_EQ(dragon->localScale().x, -0.5f);              // nor the dragon itself
}

// The limit lies between 29 (stays at 0.6) and 30 (goes to 1), and the kind must match in case
// too.
INSTANTIATE_TEST_SUITE_P(Table, SetScaleDragonTable,
                         testing::Values(ScaleCase{"RongRua30Stars", "RongRua", 30, true},
                                         ScaleCase{"RongRua255Stars", "RongRua", 255, true},
                                         ScaleCase{"RongRua29Stars", "RongRua", 29, false},
                                         ScaleCase{"RongRua0Stars", "RongRua", 0, false},
                                         ScaleCase{"RongLua30Stars", "RongLua", 30, false},
                                         ScaleCase{"LowerCaseKind", "rongrua", 30, false},
                                         ScaleCase{"EmptyKind", "", 40, false}),
                         ::testsupport::CaseName{});

// With one child the call must still resize child 0 and stop there; the last call has no child at
// all and passes by not crashing.
TEST(SetScaleDragon, NullOrChildlessDragonIsSkipped) {
  engine::testing::Harness h;
  PVEManager::SetScaleDragon("RongRua", 30, nullptr);
  SceneObject* one = SceneObject::Create("r2");
  SceneObject::Create("body", one)->SetLocalScale({0.5f, 0.5f, 1});
  PVEManager::SetScaleDragon("RongRua", 30, one);
  EXPECT_EQ(one->Child(0)->localScale().x, 1);
  PVEManager::SetScaleDragon("RongRua", 30, SceneObject::Create("r3"));
}

}  // namespace
}  // namespace game
