/*
 * Checks two CrGame helpers: a lookup of a child by name in a small scene tree, and the conversion
 * of a time to Vietnam's calendar. The lookup needs a live harness and scene objects; the
 * conversion works on plain values, with a manual clock standing in for the device.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "game/shell/CrGame.h"

namespace game {
namespace {

using engine::SceneObject;

TEST(CrGameFindObject, FirstDirectChildOfThatNameOnly) {
  engine::testing::Harness h;
  SceneObject* island = SceneObject::Create("BGDao0");
  SceneObject* dragons = SceneObject::Create("RongDao", island);
  SceneObject::Create("r7", dragons);  // deeper: not found from the island
  SceneObject* first = SceneObject::Create("ThucAn", island);
  SceneObject::Create("ThucAn", island);
  SceneObject* hidden = SceneObject::Create("itemroi", island);
  hidden->SetActive(false);

  EXPECT_EQ(CrGame::FindObject(island, "RongDao"), dragons);
  EXPECT_EQ(CrGame::FindObject(island, "ThucAn"), first);
  EXPECT_EQ(CrGame::FindObject(island, "itemroi"), hidden);  // inactive children count
  EXPECT_EQ(CrGame::FindObject(island, "r7"), nullptr);
  EXPECT_EQ(CrGame::FindObject(island, ""), nullptr);
  EXPECT_EQ(CrGame::FindObject(nullptr, "RongDao"), nullptr);

  first->SetName("ThucAnCu");  // names are data: a rename is seen at once
  // The old name still matches the second ThucAn, so the check is only that the renamed object is
  // no longer returned.
  EXPECT_NE(CrGame::FindObject(island, "ThucAn"), first);
  EXPECT_EQ(CrGame::FindObject(island, "ThucAnCu"), first);
}

TEST(CrGameVietnamTime, SameInstantAtUtcPlusSeven) {
  struct Case {
    int year, month, day, hour, minute;  // UTC
    int vnYear, vnMonth, vnDay, vnHour, vnDayOfWeek;
  };
  // 20:30 UTC on 31 December plus seven hours is 03:30 on 1 January 2025. Days of the week count
  // from Sunday as 0.
  const Case cases[] = {
      {2024, 12, 31, 20, 30, 2025, 1, 1, 3, 3},  // across the new year (a Wednesday)
      {2024, 2, 28, 17, 0, 2024, 2, 29, 0, 4},   // into a leap day
      {2024, 6, 15, 3, 0, 2024, 6, 15, 10, 6},
  };
  for (const Case& c : cases) {
    const auto utc = engine::DateTime::FromUnixMillis(
        engine::DateTime::ToUnixMillis(c.year, c.month, c.day, c.hour, c.minute, 0, 0), 0);
    const engine::DateTime vn = CrGame::ConvertToVietnamTime(utc);
    // Only the offset and the calendar fields change; the instant stays the same.
    EXPECT_EQ(vn.unixMillis, utc.unixMillis);
    EXPECT_EQ(vn.utcOffsetMinutes, 7 * 60);
    EXPECT_EQ(vn.year, c.vnYear);
    EXPECT_EQ(vn.month, c.vnMonth);
    EXPECT_EQ(vn.day, c.vnDay);
    EXPECT_EQ(vn.hour, c.vnHour);
    EXPECT_EQ(vn.minute, c.minute);
    EXPECT_EQ(vn.dayOfWeek, c.vnDayOfWeek);
  }
  // Whatever offset the device clock reports, the result is Vietnam's.
  engine::ManualClock device(engine::DateTime::ToUnixMillis(2024, 6, 15, 12, 0, 0, 120), 120);
  // Noon at an offset of 120 minutes is 10:00 UTC, hence 17:00 from both UtcNow and Now.
  EXPECT_EQ(CrGame::ConvertToVietnamTime(device.UtcNow()).hour, 17);
  EXPECT_EQ(CrGame::ConvertToVietnamTime(device.Now()).hour, 17);
}

}  // namespace
}  // namespace game
