// The island row: switching by name with the boat and range guards, what
// the server is told ("codao" / "khongcodao"), the clean-up and the look-ups
// after it, the upgrade payment and the information button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/island/Dao.h"
#include "game/island/IslandOps.h"
#include "tests/CaseName.h"
#include "tests/game/island/dao/IslandFixture.h"

namespace game::islandtest {
namespace {

using IslandRow = IslandFixture;

// step is the signed distance handed to QuaDao, so the island asked for is from + step. boatIdle
// is copied into the boat's ThaThucAn flag.
struct RangeCase {
  const char* name;
  int from;
  int step;
  bool boatIdle;
};

class IslandRowRange : public IslandFixture, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(IslandRowRange, SendsNothingAndChangesNothing) {
  const RangeCase& c = GetParam();
  // The index is set directly instead of by switching, so no island object is made for it. That is
  // why BGDao0 is still the sole name expected below, even when from is 6.
  game().DangODao = static_cast<std::uint8_t>(c.from);
  boat->ThaThucAn = c.boatIdle;
  game().QuaDao(c.step);
  EXPECT_TRUE(QuaDaoEmits().empty());
  EXPECT_EQ(game().DangODao, c.from);
  EXPECT_EQ(Names(), std::vector<std::string>{"BGDao0"});
  EXPECT_FALSE(game().panelLoadDao->activeSelf());
}

// The templates run from 0 to 6. 6 + 1 and 3 + 4 both ask for 7, and 0 - 1 asks for -1. BoatOut
// asks for 0 + 1 = 1, which is in range, so there the boat flag alone has to stop the switch.
INSTANTIATE_TEST_SUITE_P(Table, IslandRowRange,
                         ::testing::Values(RangeCase{"RightOfTheLast", 6, 1, true},
                                           RangeCase{"LeftOfTheFirst", 0, -1, true},
                                           RangeCase{"FarBeyondTheLast", 3, 4, true},
                                           RangeCase{"BoatOut", 0, 1, false}),
                         ::testsupport::CaseName{});

TEST_F(IslandRow, FirstVisitThenRevisitThenAfterCleanUp) {
  game().sceneObject()->SetPosition({0, 0, -10});
  game().QuaDao(1);
  ASSERT_NE(island::FindDao(1), nullptr);
  // Held in a Ref because the test outlives the object: after the clean-up the Ref must read as
  // false, which a raw pointer could not tell.
  engine::Ref<SceneObject> first(island::FindDao(1));
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(game().panelLoadDao->activeSelf());
  EXPECT_EQ(first->position(), all->Child(0)->position()) << "placed on the anchor";
  EXPECT_EQ(game().sceneObject()->position().x, first->position().x);
  EXPECT_EQ(game().sceneObject()->position().z, -10.0f) << "the camera keeps its depth";
  // Set by hand as a marker. A newly made island has load false, as the last check shows, so
  // finding true after the return proves the object was kept and not made again.
  first->GetComponent<Dao>()->load = true;

  game().QuaDao(-1);
  EXPECT_FALSE(first->activeSelf()) << "the island left stays, hidden";
  game().QuaDao(1);
  EXPECT_TRUE(first->GetComponent<Dao>()->load) << "the same object is shown again";
  // "khongcodao" goes out when the island had to be made, "codao" when its object was already
  // there. Island 0 exists from the start, so even the first return to it says "codao".
  EXPECT_EQ(QuaDaoEmits(), (std::vector<std::string>{"\"1+khongcodao\"", "\"0+codao\"", "\"1+codao\""}));

  // Island 1 must be off show when the clean-up runs, since the clean-up spares the island on
  // show.
  game().QuaDao(-1);
  game().DonDepDao();
  h.Step();
  EXPECT_FALSE(first) << "destroyed by the clean-up";
  EXPECT_EQ(Names(), std::vector<std::string>{"BGDao0"}) << "the anchor is never destroyed";
  // Without this the list would still hold the four earlier switches and the check for a single
  // entry would fail.
  socket().ClearEmits();
  game().QuaDao(1);
  EXPECT_EQ(QuaDaoEmits(), std::vector<std::string>{"\"1+khongcodao\""});
  EXPECT_FALSE(island::FindDao(1)->GetComponent<Dao>()->load);
}

// After a clean-up the island number and the sibling index no longer agree: with islands 0 and 2
// left, index 1 holds island 2. A look-up by index would then reach the wrong island.
TEST_F(IslandRow, LookUpsGoByNameAfterTheCleanUp) {
  for (int i = 0; i < 3; ++i) game().QuaDao(1);  // islands 1, 2, 3
  game().QuaDao(-1);                              // back on 2
  game().DonDepDao();
  h.Step();
  ASSERT_EQ(Names(), (std::vector<std::string>{"BGDao0", "BGDao2"}));
  SceneObject* two = island::FindDao(2);
  // Stands in for a dragon: the look-up needs just an object of that name under RongDao.
  SceneObject::Create("r42", two->FindChild("RongDao"));
  EXPECT_EQ(game().FindRongDao(2, "r42"), two->Find("RongDao/r42"));
  EXPECT_EQ(game().FindRongDao(1, "r42"), nullptr) << "index 1 is island 2 now";
  // The container's own name must not match; the search covers what lies inside RongDao.
  EXPECT_EQ(game().FindRongDao(2, "RongDao"), nullptr);

  // Pushes about the island on show reach island 2, not the child at index 2.
  Info(R"({"congtrinh":"NhaRong+3"})");
  // The push names no island. "NhaRong+3" is split at the plus into name and vitri, and dao 2 is
  // filled in from the island on show.
  EXPECT_EQ(handed["CreateHieuUngCongtrinh"],
            std::vector<std::string>{R"({"dao":2,"vitri":3,"name":"NhaRong"})"});
  SceneObject* items = two->FindChild("ObjItemEvent");
  engine::Ref<SceneObject> lantern(SceneObject::Create("LongDen", items));
  Event(R"({"itemdao":"LongDen","daominh":"daominh","dao":2,"message":""})");
  h.StepSeconds(0.3, 0.02);
  EXPECT_FALSE(lantern);

  // Coming back to island 1 makes it again, at its number as sibling index.
  game().QuaDao(-1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"BGDao0", "BGDao1", "BGDao2"}));
  EXPECT_EQ(QuaDaoEmits().back(), "\"1+khongcodao\"");
}

TEST_F(IslandRow, PaymentEmitsTheRecordAndWaitsForThePush) {
  // The level is what appears as cap in the record, here 2.
  game().leveldao[0] = 2;
  EXPECT_EQ(island::XacNhanMuaText("NhaApTrung", 2, 0, "kimcuong"),
            R"({"name":"NhaApTrung","cap":2,"idcongtrinh":0,"tienmua":"kimcuong"})");
  game().NangCapDao("vang");
  const auto sent = socket().EmitsOf("NangCapDao");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].data, R"({"name":"NhaApTrung","cap":2,"idcongtrinh":0,"tienmua":"vang"})") << "an object";
  EXPECT_TRUE(game().menuload->activeSelf());
  EXPECT_EQ(game().txtLoad->text, "Đang yêu cầu đến máy chủ...");
}

TEST_F(IslandRow, UpgradeViewOnlyBelowLevelThree) {
  // Level 3 must leave no request open, so the one read afterwards can come from the level 1 call
  // alone.
  game().leveldao[0] = 3;
  game().XemNangCapDao();
  EXPECT_FALSE(http().FindOpen("RequestSend23").has_value());
  game().leveldao[0] = 1;
  game().XemNangCapDao();
  auto id = OpenRequest();
  // Here cap and idcongtrinh are sent as strings, while the payment record above carries them as
  // numbers.
  EXPECT_EQ(Read(id, 0),
            R"({"class":"Main","method":"xemGiaNangCapDao","data":{"name":"dao","cap":"1","idcongtrinh":"0"}})");
}

TEST_F(IslandRow, InformationButtonAsksAtOnceAndOpensAfterAHold) {
  game().InfoDao(true);
  h.StepSeconds(0.1, 0.02);
  game().InfoDao(false);
  // The wait after the release proves that the pending opening was cancelled. Checking straight
  // after 0.1 s would pass even if the menu still came up later.
  h.StepSeconds(0.5, 0.02);
  EXPECT_EQ(socket().EmitsOf("XemThongTinDao").size(), 1u);
  EXPECT_EQ(menus->Cached("MenulInfoDao"), nullptr) << "a short press opens nothing";

  game().InfoDao(true);
  // 0.4 s is past the hold time, so this press opens the menu; the release then hides it without
  // dropping it from the cache.
  h.StepSeconds(0.4, 0.02);
  SceneObject* info = menus->Cached("MenulInfoDao");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->activeSelf());
  game().InfoDao(false);
  EXPECT_FALSE(info->activeSelf());
}

TEST_F(IslandRow, EveryIslandTemplateHasTheNamedChildren) {
  for (int n = 0; n < 7; ++n) {
    auto t = engine::Resources::Load<engine::Template>("GameData/Dao/BGDao" + std::to_string(n));
    // Stops the test here because the next line dereferences the template.
    ASSERT_TRUE(t) << n;
    SceneObject* dao = engine::Instantiate(*t);
    EXPECT_NE(dao->GetComponent<Dao>(), nullptr) << n;
    // Game code reaches these children by name, so renaming one in a template would make its
    // look-ups return null.
    for (const char* child : {"RongDao", "ObjectCongtrinh", "ObjectTrangTri", "itemroi", "ObjItemEvent",
                              "ThucAn", "btnCapDao"}) {
      EXPECT_NE(dao->FindChild(child), nullptr) << n << " " << child;
    }
    // The counts are exact: code that addresses these children by index depends on them, so adding
    // or removing one in a template has to fail here.
    EXPECT_EQ(dao->FindChild("RongDao")->ChildCount(), 3) << n;
    EXPECT_EQ(dao->FindChild("ObjectCongtrinh")->ChildCount(), 4) << n;
    engine::Destroy(dao);
  }
}

}  // namespace
}  // namespace game::islandtest
