// The building, harvest, swap and hunger pushes on the real island
// templates: one harvest mark per ready plot, collected harvests go to the
// bag, upgrade results (hatchery before building), the swap panel and the
// swap itself, the hunger mark.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/island/CongTrinh.h"
#include "game/island/CongTrinhPushes.h"
#include "game/island/PalvenorController.h"
#include "game/shell/ItemDragon.h"
#include "tests/CaseName.h"
#include "tests/game/island/dao/IslandBagFixture.h"

namespace game::islandtest {
namespace {

using BuildingPushes = IslandBagFixture;

// A child already marked for destruction is left out, so a mark that was replaced but still hangs
// on the island in this frame does not count as a second one.
int ChildrenNamed(const SceneObject* o, const std::string& name) {
  int n = 0;
  for (int i = 0; i < o->ChildCount(); ++i)
    n += o->Child(i)->name() == name && !o->Child(i)->isDestroying();
  return n;
}

// The same push runs twice with no frame in between, so the second one meets the state the first
// one left. The count goes by the name of the mark the plot holds, which keeps the test free of a
// fixed object name.
TEST_F(BuildingPushes, HarvestReadyTwiceShowsOneMarkBelowThePlot) {
  SceneObject* plot = Plot(1);
  auto* ct = plot->GetComponent<CongTrinh>();
  Push("DcThuHoach", R"({"dao":0,"idcongtrinh":1})");
  Push("DcThuHoach", R"({"dao":0,"idcongtrinh":1})");
  EXPECT_TRUE(ct->thuhoach);
  ASSERT_TRUE(ct->dcthuhoach);
  // The mark hangs on the island object, not on the plot, so the island is where a leftover second
  // mark would show.
  EXPECT_EQ(ChildrenNamed(Dao0(), ct->dcthuhoach->name()), 1);
  EXPECT_EQ(ct->dcthuhoach->parent(), Dao0());
  // Both heights are world positions and the island itself stands at height 3, so the difference
  // is compared with a small tolerance instead of exactly.
  EXPECT_NEAR(ct->dcthuhoach->position().y, plot->position().y - 0.3f, 1e-4);
  EXPECT_FLOAT_EQ(ct->dcthuhoach->localScale().x, 0.1f);
  EXPECT_FALSE(Plot(0)->GetComponent<CongTrinh>()->thuhoach);
}

// Two plots are ready and plot 1 is the tapped one. The first push names plot 2 and must leave
// plot 1 alone; the second names none and falls back to VungCongTrinh. Choosing different plots
// for the two roles is what makes the precedence visible.
TEST_F(BuildingPushes, HarvestGoesToTheNamedPlotElseToTheTappedOne) {
  for (int i : {1, 2}) Push("DcThuHoach", R"({"dao":0,"idcongtrinh":)" + std::to_string(i) + "}");
  auto* tapped = Plot(1)->GetComponent<CongTrinh>();
  auto* named = Plot(2)->GetComponent<CongTrinh>();
  // A Ref turns false once its object is destroyed, so the mark can still be asked about after the
  // frame. Reading it back through the plot would say nothing about whether the scene object went
  // away.
  engine::Ref<SceneObject> namedMark = named->dcthuhoach;
  game().VungCongTrinh = Plot(1);

  Push("quaCongtrinh", R"({"quacongtrinh":{"name":"HoaHong","soluong":3,"idcongtrinh":2}})");
  // Destruction takes effect with the frame, so the mark is checked after this step.
  h.Step();
  EXPECT_FALSE(named->thuhoach);
  EXPECT_FALSE(namedMark) << "the named plot's mark is gone";
  EXPECT_TRUE(tapped->thuhoach) << "the tapped plot keeps its harvest";
  EXPECT_EQ(bag->GetItem("HoaHong"), 3);

  Push("quaCongtrinh", R"({"quacongtrinh":{"name":"HoaHong","soluong":2}})");
  EXPECT_FALSE(tapped->thuhoach);
  // The bag adds to what it holds: 3 from the first harvest plus 2 from this one.
  EXPECT_EQ(bag->GetItem("HoaHong"), 5);
}

// One push carries a hatchery success and a building refusal. The results pull in different
// directions, so the test can tell that both keys were handled and in which order: the level and
// picture come from one, the final text from the other.
TEST_F(BuildingPushes, UpgradeWithBothKeysTreatsTheHatcheryFirst) {
  SceneObject* btn = SceneObject::Create("btnLaiRong");
  btn->AddComponent<engine::Image>();
  nm().LevelNhaAp = 9;
  game().VungCongTrinh = Plot(0);
  auto* ct = Plot(0)->GetComponent<CongTrinh>();
  ct->levelCongtrinh = 4;
  Push("Nangctthanhcong",
       R"({"nhaaptrung":{"trangthai":"thành công"},"congtrinh":{"trangthai":"Không đủ vàng"}})");
  // No frame has run since the push, so 9 + 1 = 10 shows that the level does not wait for the
  // effect, unlike the picture further down.
  EXPECT_EQ(nm().LevelNhaAp, 10) << "the hatchery's level rises at once";
  EXPECT_EQ(ct->levelCongtrinh, 4) << "a failed building upgrade leaves the level";
  EXPECT_TRUE(game().menuload->activeSelf());
  // Both results write to the same text field, so the text left standing belongs to the one
  // handled last.
  EXPECT_EQ(game().txtLoad->text, "Không đủ vàng")
      << "the building's text comes after the hatchery's";
  // 1.6 s in steps of 0.02 s passes the 1.5 s delay before the picture is requested.
  h.StepSeconds(1.6, 0.02);
  auto pic = http().FindOpen("image/name/NhaApTrung/cap/2");
  EXPECT_TRUE(pic) << "level 10 shows stage 2";
}

// `before` is the hatchery level ahead of the push and `picture` the request expected for the
// level after it. The table sits on the stage boundary: 8 becomes 9 and still shows stage 1, 9
// becomes 10 and shows stage 2.
struct StageCase {
  const char* name;
  int before;
  const char* picture;
};

class HatcheryStage : public BuildingPushes, public ::testing::WithParamInterface<StageCase> {};

TEST_P(HatcheryStage, PictureOfTheNewLevelComesAfterTheEffect) {
  SceneObject::Create("btnLaiRong")->AddComponent<engine::Image>();
  nm().LevelNhaAp = GetParam().before;
  Push("Nangctthanhcong", R"({"nhaaptrung":{"trangthai":"thành công"}})");
  h.StepSeconds(1.0, 0.02);
  // The address is cut off before the stage, so an early request for a wrong stage would be caught
  // here too.
  EXPECT_FALSE(http().FindOpen("image/name/NhaApTrung/")) << "not before 1.5 s";
  // Together with the first wait this makes 1.6 s, just past the delay.
  h.StepSeconds(0.6, 0.02);
  EXPECT_TRUE(http().FindOpen(GetParam().picture));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HatcheryStage,
    ::testing::Values(StageCase{"nine_shows_stage_1", 8, "image/name/NhaApTrung/cap/1"},
                      StageCase{"ten_shows_stage_2", 9, "image/name/NhaApTrung/cap/2"}),
    ::testsupport::CaseName{});

// The push brings the plot's index but no building name. The name comes from game().nameCongtrinh,
// which the payment step fills in, so it has to be set before the push for the plot to become a
// NhaRong.
TEST_F(BuildingPushes, BuildingUpgradeRaisesTheLevelAndClosesTheDialog) {
  game().VungCongTrinh = Plot(3);
  game().nameCongtrinh = "NhaRong";
  auto* ct = Plot(3)->GetComponent<CongTrinh>();
  // The dialog and the waiting notice are opened first; without them the checks that they close
  // would pass on a handler that does nothing.
  menus->GetCreateMenu("MenuNangCapItem", nullptr, true, 1);
  game().OnThongBao(true, "Đang yêu cầu đến máy chủ...", false);
  Push("Nangctthanhcong", R"({"congtrinh":{"trangthai":"thành công","idcongtrinh":3}})");
  EXPECT_EQ(ct->levelCongtrinh, 1);
  EXPECT_EQ(ct->nameCongtrinh, "NhaRong");
  EXPECT_FALSE(game().menuload->activeSelf());
  h.Step();
  EXPECT_EQ(menus->Cached("MenuNangCapItem"), nullptr);
}

// Here trangthai is the number 12 where the handler expects a string. The plot stays at level 0,
// so a malformed result is not taken for a success.
TEST_F(BuildingPushes, UpgradeTextThatIsNotQuotedEndsTheHandling) {
  game().VungCongTrinh = Plot(0);
  CaptureLog();
  Push("Nangctthanhcong", R"({"congtrinh":{"trangthai":12}})");
  EXPECT_EQ(Plot(0)->GetComponent<CongTrinh>()->levelCongtrinh, 0);
  EXPECT_FALSE(logLines.empty()) << "the refusal is logged";
}

// Builds a JSON array of n dragons that differ only in their id: SwapList(2) gives d0 and d1. The
// comma goes before each entry except the first, which also keeps the list valid for n = 0.
std::string SwapList(int n) {
  std::string list = "[";
  for (int i = 0; i < n; ++i) {
    if (i > 0) list += ",";
    list += R"({"nameitem":"RongDat-Hiem","nameobject":"RongDat","id":"d)" + std::to_string(i) +
            R"(","tienhoa":1,"sao":4})";
  }
  return list + "]";
}

// Ten dragons are offered to nine cells, so d0 to d8 must land in order with one picture per cell.
// A second list sent while the panel is shown must not disturb them.
TEST_F(BuildingPushes, SwapListFillsNineCellsOnlyWhileThePanelIsHidden) {
  Push("ThaRongOk", R"({"openmenudoirong":)" + SwapList(10) + "}");
  ASSERT_TRUE(SwapPanel()->activeSelf());
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    SceneObject* cell = SwapPanel()->Child(i);
    ASSERT_EQ(cell->ChildCount(), 1);
    EXPECT_EQ(cell->Child(0)->name(), "rongdoi-d" + std::to_string(i));
  }
  SceneObject* first = SwapPanel()->Child(0)->Child(0);
  // The rarity shown comes from the part of nameitem after the dash: "RongDat-Hiem" reads "Hiếm".
  EXPECT_EQ(first->Child(0)->Child(0)->GetComponent<engine::Text>()->text, "Hiếm");
  EXPECT_EQ(first->Find("txtSao")->GetComponent<engine::Text>()->text, "4");
  h.Step();
  EXPECT_EQ(first->GetComponent<ItemDragon>(), nullptr) << "the cells are pictures only";

  Push(
      "ThaRongOk",
      R"({"openmenudoirong":[{"nameitem":"RongLua-","nameobject":"RongLua","id":"x","tienhoa":1,"sao":2}]})");
  h.Step();
  EXPECT_EQ(SwapPanel()->Child(0)->Child(0)->name(), "rongdoi-d0") << "ignored while shown";
}

// Follows one swap from both sides: r1 leaves the island for the bag while b7 leaves the bag for
// the island. In the push, RongCat is the dragon to store and RongTha the one to release.
TEST_F(BuildingPushes, SwapPutsTheBagDragonWhereTheIslandDragonStood) {
  SceneObject* old = SpawnDragon("r1", {6, 3, 0});
  bag->AddItemRong("b7", "RongLua-Hiem", 2, 1, 0, 10, 1, 0, "Lửa", "RongLua", false,
                   EventJson::Array(), false);
  Push("ThaRongOk", R"({"openmenudoirong":)" + SwapList(2) + "}");
  h.Step();
  // Read just before the swap instead of using the spawn point, because frames have run since and
  // the dragon may have moved.
  const engine::Vec3 stood = old->position();
  Push("ThaRongOk", R"({"DoiRong":{
    "RongCat":{"id":"r1","nameitem":"RongDat-Hiem","sao":"3","level":"5","exp":"7","maxexp":"90","tienhoa":"1",
               "namerong":"Rong r1","nameobject":"RongDat","ngoc":[]},
    "RongTha":{"id":"b7","nameobject":"RongLua","namerong":"Lửa","sao":"2","tienhoa":"1","chiso":{}}}})");
  // The released dragon is found without a frame in between; the old one is looked for only after
  // the next step, when its destruction has taken effect.
  SceneObject* released = game().FindRongDao(0, "b7");
  ASSERT_NE(released, nullptr);
  EXPECT_FLOAT_EQ(released->position().x, stood.x);
  EXPECT_FLOAT_EQ(released->position().y, stood.y);
  h.Step();
  EXPECT_EQ(game().FindRongDao(0, "r1"), nullptr);
  SceneObject* stored = nullptr;
  SceneObject* entryB7 = nullptr;
  // A bag entry is a child of its slot and carries the dragon's id as its name. The whole bag is
  // searched because the slot that receives the dragon is not part of what is tested.
  for (int i = 0; i < bag->TuiRong->ChildCount(); ++i) {
    if (SceneObject* e = bag->TuiRong->Child(i)->FindChild("r1")) stored = e;
    if (SceneObject* e = bag->TuiRong->Child(i)->FindChild("b7")) entryB7 = e;
  }
  ASSERT_NE(stored, nullptr) << "the island dragon went into the bag";
  EXPECT_EQ(stored->GetComponent<ItemDragon>()->nameObjectDragon, "RongDat");
  EXPECT_EQ(entryB7, nullptr) << "the released bag entry is gone";
  EXPECT_FALSE(SwapPanel()->activeSelf());
  EXPECT_EQ(SwapPanel()->Child(0)->ChildCount(), 0);
}

// The two dragons get opposite states, "doi" and "no", so a handler that ignored either the id or
// the status would fail one of the checks.
TEST_F(BuildingPushes, HungerMarksTheNamedDragonOnly) {
  SceneObject* hungry = SpawnDragon("r1");
  SceneObject* other = SpawnDragon("r2");
  Push("RongDoi", R"({"status":"doi","idrong":"r1","dao":"0"})");
  Push("RongDoi", R"({"status":"no","idrong":"r2","dao":"0"})");
  auto* c = hungry->GetComponent<PalvenorController>();
  EXPECT_TRUE(c->doi());
  // The mark is a sibling of the name text, so it is reached through that text's parent.
  SceneObject* mark = c->txtNameRong()->sceneObject()->parent()->FindChild("BieuCamRong");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->activeSelf());
  EXPECT_FALSE(other->GetComponent<PalvenorController>()->doi());
}

// The plot is named by its index in vitri, so this works with no plot tapped.
TEST_F(BuildingPushes, PlacedBuildingGetsItsNameAndLevelOne) {
  island::RegisterCongTrinhPushes();  // the fixture records this hand-on
  auto* ct = Plot(2)->GetComponent<CongTrinh>();
  Push("CreateHieuUngCongtrinh", R"({"dao":0,"vitri":2,"name":"NhaRong"})");
  EXPECT_EQ(ct->levelCongtrinh, 1);
  EXPECT_EQ(ct->nameCongtrinh, "NhaRong");
}

// With VungCongTrinh null there is no plot to fall back on. The harvest must still reach the bag,
// because the amount does not depend on the plot, and the upgrade answer must still take down the
// waiting notice.
TEST_F(BuildingPushes, PushesForAPlotNoLongerInTheSceneStillPayAndCloseTheWait) {
  game().VungCongTrinh = nullptr;
  CaptureLog();
  Push("quaCongtrinh", R"({"quacongtrinh":{"name":"HoaHong","soluong":4}})");
  EXPECT_EQ(bag->GetItem("HoaHong"), 4);
  game().OnThongBao(true, "Đang yêu cầu đến máy chủ...", false);
  Push("Nangctthanhcong", R"({"congtrinh":{"trangthai":"thành công","idcongtrinh":9}})");
  EXPECT_FALSE(game().menuload->activeSelf()) << "the player is not left waiting";
  EXPECT_TRUE(Logged("no plot"));
}

}  // namespace
}  // namespace game::islandtest
