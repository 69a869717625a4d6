// The "Palvenor" requests about island dragons on the real island and bag
// templates: what each sends, what its answer changes, the ring menu's
// buttons, and the digestion and title texts.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Text.h"
#include "game/island/PalvenorController.h"
#include "game/island/PalvenorManager.h"
#include "game/island/VongInfoRong.h"
#include "game/shell/InfoRong.h"
#include "game/shell/ItemDragon.h"
#include "tests/CaseName.h"
#include "tests/game/island/dao/IslandBagFixture.h"

namespace game::islandtest {
namespace {

// ---- the texts --------------------------------------------------------------

struct TimeCase {
  const char* name;
  double seconds;
  const char* text;
};

class DigestionTime : public ::testing::TestWithParam<TimeCase> {};

// A unit carries over when it is above sixty, not when it reaches it, so 60 s stays "0:0:60" and
// 61 s becomes "0:1:1". The same holds for minutes: 3600 s gives 59 minutes and 60 seconds, while
// 3661 s gives 61 minutes and 1 second, which carries to "1:1:1".
TEST_P(DigestionTime, OnlyWhatExceedsSixtyCarries) {
  EXPECT_EQ(PalvenorManager::TimeTieuHoa(GetParam().seconds), GetParam().text);
}

// The last three rows cover odd input. A fraction is cut off, not rounded, so 61.9 reads as 61; a
// negative time reads as zero; and 1e300 is held to 2499999999999:59:60, which is 9e15 seconds, a
// value a double still represents exactly.
INSTANTIATE_TEST_SUITE_P(
    Table, DigestionTime,
    ::testing::Values(TimeCase{"59s", 59, "0:0:59"}, TimeCase{"60s", 60, "0:0:60"},
                      TimeCase{"61s", 61, "0:1:1"}, TimeCase{"120s", 120, "0:1:60"},
                      TimeCase{"3600s", 3600, "0:59:60"}, TimeCase{"3661s", 3661, "1:1:1"},
                      TimeCase{"fraction", 61.9, "0:1:1"}, TimeCase{"negative", -5, "0:0:0"},
                      TimeCase{"huge", 1e300, "2499999999999:59:60"}),
    ::testsupport::CaseName{});

struct TitleCase {
  const char* name;
  const char* level;
  const char* tienhoa;
  // nullopt means that no title is given at all, which is a different answer from an empty text.
  std::optional<std::string> title;
};

class DragonTitle : public ::testing::TestWithParam<TitleCase> {};

// The evolution stage changes what a level means. Level 2 is "-Siêu Chiến Binh-" at stage 1 but
// "-Chiến Binh-" at stage 2, and level 3 has no title at stage 1 yet has one at stage 2.
TEST_P(DragonTitle, ByLevelThenEvolution) {
  EXPECT_EQ(PalvenorManager::DanhHieu(GetParam().level, GetParam().tienhoa), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Table, DragonTitle,
                         ::testing::Values(TitleCase{"level0", "0", "2", "-Baby-"},
                                           TitleCase{"level1", "1", "1", "-Chiến Binh-"},
                                           TitleCase{"level2_stage2", "2", "2", "-Chiến Binh-"},
                                           TitleCase{"level2_stage1", "2", "1",
                                                     "-Siêu Chiến Binh-"},
                                           TitleCase{"level3", "3", "1", std::nullopt},
                                           TitleCase{"level3_stage2", "3", "2", "-Chiến Binh-"}),
                         ::testsupport::CaseName{});

// 7 comes back unchanged, so the colours belong to the exact values 5 and 6 and are not a
// threshold from 5 upwards.
TEST(StarColour, FiveAndSixAreColouredOthersKept) {
  EXPECT_EQ(PalvenorManager::GetMauSao("5"), "<color=yellow>5</color>");
  EXPECT_EQ(PalvenorManager::GetMauSao("6"), "<color=red>6</color>");
  EXPECT_EQ(PalvenorManager::GetMauSao("7"), "7");
}

// ---- requests and answers -----------------------------------------------------

class DragonRequests : public IslandBagFixture {
 protected:
  void SetUp() override {
    IslandBagFixture::SetUp();
    // Placed away from the origin, so a panel or ring left at its default position cannot pass for
    // one that follows the dragon.
    dragon = SpawnDragon("r1", {5, 2, 0});
    ASSERT_TRUE(dragon);
    // The ring learns its dragon from this field. It has to be set before Ring() is called, as the
    // button tests name r1 nowhere else.
    game().TfrongInfo = dragon.Get();
  }
  // Opens the ring menu and runs one frame, so its components have had an update before a test
  // presses a button or reads a position.
  SceneObject* Ring() {
    SceneObject* ring = menus->GetCreateMenu("MenuVongtronXemRong", nullptr, true, 1);
    h.Step();
    return ring;
  }
  // As in the game scene: the menus' canvas is seen through the main camera,
  // so a menu's world position is a point of the island.
  void ThroughTheCamera() {
    engine::UiSystem::Install(h.runtime());  // places the canvas each frame
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // Ten units back from the plane z = 0 on which the dragons stand.
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    menus->GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
  }
  // Reads as false once the object is destroyed, which the storing and growth tests rely on.
  engine::Ref<SceneObject> dragon;
};

TEST_F(DragonRequests, HoldShowsTheDigestionPanelAboveTheDragon) {
  auto* c = dragon->GetComponent<PalvenorController>();
  // Set by hand in place of a real hold. The answer has to clear it again, as the last check
  // shows.
  c->openinfo = true;
  CrGame::Ops().Run("XemTimeTieuHoa", "r1");
  EXPECT_EQ(Sent(),
            R"({"class":"Palvenor","method":"XemTimeTieuHoa","data":{"idrong":"r1","dao":"0"}})");
  // Read before the answer is handled, because the dragon may walk on in the meantime; the height
  // check below allows 0.05 for that.
  const engine::Vec3 at = dragon->position();
  Reply(
      R"({"status":"0","level":"1","namerong":"Bé","sao":"3","exp":"20","maxexp":"80","timeconlai":"60",
            "tienhoa":"1"})");
  SceneObject* panel = menus->Cached("PanelInfoRong");
  ASSERT_NE(panel, nullptr);
  auto text = [panel](const std::string& path) {
    return panel->Find(path)->GetComponent<engine::Text>()->text;
  };
  EXPECT_EQ(text("txtCap"), "Cấp: 1");
  // timeconlai is 60, which does not exceed sixty and so stays in the seconds place.
  EXPECT_EQ(text("txtTimeTieuHoa"), "0:0:60");
  EXPECT_EQ(text("txtDanhHieu"), "-Chiến Binh-");
  EXPECT_EQ(text("ThanhExp/exp/txtExp"), "20/80");
  // The expected text is built with ParseName, so this checks that the panel uses that function
  // with the name and stars of the answer, not how the result is formatted.
  EXPECT_EQ(text("txtTenRong"), PalvenorManager::ParseName("Bé", false, "3"));
  // exp 20 of maxexp 80 is a quarter of the bar.
  EXPECT_FLOAT_EQ(panel->Find("ThanhExp/exp")->GetComponent<engine::Image>()->fillAmount, 0.25f);
  EXPECT_NEAR(panel->position().y, at.y + 1.5f, 0.05f);
  EXPECT_FALSE(c->openinfo);
}

// Builds an island-full answer with n dragons whose ids run from s0 to s(n-1). The comma goes
// before each entry but the first, so n = 0 or 1 also gives valid JSON.
std::string SwapAnswer(int n) {
  std::string list;
  for (int i = 0; i < n; ++i) {
    list += std::string(i ? "," : "") +
            R"({"nameitem":"RongDat-CucHiem","namerong":"R","nameobject":"RongDat","id":"s)" +
            std::to_string(i) + R"(","tienhoa":"1","saorong":"4","sao":"4"})";
  }
  return R"({"status":"1","openmenudoirong":[)" + list + "]}";
}

TEST_F(DragonRequests, FullIslandFillsAtMostNineCellsAndIgnoresAListWhileShown) {
  PalvenorManager::DropDragon("b1", {1, 1, 0});
  EXPECT_EQ(Sent(), R"({"class":"Palvenor","method":"ThaRong","data":{"idrong":"b1"}})");
  // Eleven entries for nine cells: s0 to s8 fill o0 to o8, and s9 and s10 are dropped.
  Reply(SwapAnswer(11));
  ASSERT_TRUE(SwapPanel()->activeSelf());
  int filled = 0;
  // A filled cell holds one child and an empty one none, so the sum is the number of filled cells.
  for (int i = 0; i < SwapPanel()->ChildCount(); ++i) filled += SwapPanel()->Child(i)->ChildCount();
  EXPECT_EQ(filled, 9);
  // The ninth entry sits in the last cell. Its label comes from the part of nameitem after the
  // dash, "CucHiem".
  EXPECT_EQ(SwapPanel()->Find("o8/rongdoi-s8/img/txtHiem")->GetComponent<engine::Text>()->text,
            "Cực Hiếm");

  PalvenorManager::DropDragon("b1", {1, 1, 0});
  // The returned text is not needed, but the call is: it picks up the request that Reply then
  // answers.
  Sent();
  Reply(
      R"({"status":"1","openmenudoirong":[{"nameitem":"RongLua-","nameobject":"RongLua","id":"zz","tienhoa":"1","saorong":"1","sao":"1"}]})");
  EXPECT_NE(SwapPanel()->Find("o0/rongdoi-s0"), nullptr) << "the open panel stays as it was";
  EXPECT_EQ(SwapPanel()->Find("o0/rongdoi-zz"), nullptr);
}

TEST_F(DragonRequests, ReleaseFailureShowsTheMessageAndNoEmptyPanel) {
  PalvenorManager::DropDragon("b1", {1, 1, 0});
  // Sent() is called for its side effect: it leaves the request's id in open, which Fail needs.
  Sent();
  ASSERT_TRUE(http().Fail(open));
  h.Step();
  EXPECT_FALSE(SwapPanel()->activeSelf()) << "no empty island-full panel";
  EXPECT_TRUE(NoticeShown("Không thể kết nối tới máy chủ"));
}

TEST_F(DragonRequests, ReleasedBagDragonLandsAtTheDropPoint) {
  // The id b1 is what ties this entry to the drop and to the answer; the island dragon is later
  // looked up by it too.
  bag->AddItemRong("b1", "RongLua-Hiem", 2, 1, 0, 10, 1, 0, "Lửa", "RongLua", false,
                   EventJson::Array(), false);
  bag->Sangtui("tuido");  // the dragon page is hidden: its entries are still found
  PalvenorManager::DropDragon("b1", {4, 1, 0});
  Sent();
  Reply(
      R"({"status":"0","dragon":{"nameobject":"RongLua","namerong":"Lửa","id":"b1","sao":"2","tienhoa":"1"}})");
  // The landed dragon is found under island 0, the one on show, by the id from the answer.
  SceneObject* landed = game().FindRongDao(0, "b1");
  ASSERT_NE(landed, nullptr);
  EXPECT_FLOAT_EQ(landed->position().x, 4);
  h.Step();
  EXPECT_EQ(bag->TuiRong->Child(0)->ChildCount(), 0) << "the bag entry went";

  // No bag entry has this id. A status of 0 from the server is not enough to spawn a dragon; the
  // entry must be there as well.
  PalvenorManager::DropDragon("gone", {4, 1, 0});
  Sent();
  Reply(
      R"({"status":"0","dragon":{"nameobject":"RongLua","namerong":"X","id":"gone","sao":"2","tienhoa":"1"}})");
  EXPECT_EQ(game().FindRongDao(0, "gone"), nullptr) << "no bag item, nothing spawned";
}

TEST_F(DragonRequests, StoringPutsTheIslandDragonIntoTheBag) {
  SceneObject* ring = Ring();
  // The script sits on the ring's child Vong, not on the menu object itself.
  ring->Find("Vong")->GetComponent<VongInfoRong>()->CatRong();
  EXPECT_EQ(Sent(), R"({"class":"Palvenor","method":"CatRong","data":{"idrong":"r1","dao":"0"}})");
  Reply(
      R"({"status":"0","Dra":{"id":"r1","nameitem":"RongDat-Hiem","namerong":"Rong r1","nameobject":"RongDat",
            "sao":"3","level":"2","exp":"5","maxexp":"50","tienhoa":"1","hoangkim":"","ngoc":[]}})");
  // One frame has to pass before the island dragon counts as destroyed.
  h.Step();
  EXPECT_FALSE(dragon);
  // Checked on the ring object itself: storing hides the ring and keeps it, unlike the buttons
  // below whose ring leaves the cache.
  EXPECT_FALSE(ring->activeSelf());
  // Entries on the dragon page are named by dragon id.
  SceneObject* entry = bag->TuiRong->Child(0)->FindChild("r1");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->FindChild("hoangkim")->activeSelf()) << "the key alone makes it golden";
  EXPECT_FALSE(game().panelLoadDao->activeSelf());
}

struct RingCase {
  const char* name;
  // A pointer to member lets one test body press whichever button the row names.
  void (VongInfoRong::*press)();
  const char* request;
  // True when the ring is gone from the menu cache one frame after the press, not merely hidden.
  bool closes;
};

class RingMenu : public DragonRequests, public ::testing::WithParamInterface<RingCase> {};

TEST_P(RingMenu, EachButtonAsksAboutTheRingsDragon) {
  SceneObject* ring = Ring();
  auto* vong = ring->Find("Vong")->GetComponent<VongInfoRong>();
  ASSERT_NE(vong, nullptr);
  (vong->*GetParam().press)();
  // No answer is given in this test, so a ring that closes does so on the press and does not wait
  // for the server.
  EXPECT_EQ(Sent(), GetParam().request);
  h.Step();
  EXPECT_EQ(menus->Cached("MenuVongtronXemRong") == nullptr, GetParam().closes);
}

// The champion request leaves out dao, while the other three send it. The rename request lists the
// wanted fields as the keys of "get" with empty values. Gems and rename lead to a closed ring;
// champion and information leave it open.
INSTANTIATE_TEST_SUITE_P(
    Table, RingMenu,
    ::testing::Values(
        RingCase{"gems", &VongInfoRong::XemKhamNgoc,
                 R"({"class":"Palvenor","method":"XemKhamNgoc","data":{"idrong":"r1","dao":"0"}})",
                 true},
        RingCase{"champion", &VongInfoRong::PhongChienTuong,
                 R"({"class":"Palvenor","method":"PhongChienTuong","data":{"idrong":"r1"}})",
                 false},
        RingCase{"information", &VongInfoRong::XemInfoRong,
                 R"({"class":"Palvenor","method":"XemInfoRong","data":{"idrong":"r1","dao":"0"}})",
                 false},
        RingCase{
            "rename", &VongInfoRong::XemTenRong,
            R"({"class":"Palvenor","method":"GetinfoDraIsland","data":{"idrong":"r1","dao":"0","get":{"namerong":"","nameobject":"","tienhoa":""}}})",
            true}),
    ::testsupport::CaseName{});

TEST_F(DragonRequests, RingFollowsTheWalkingDragon) {
  ThroughTheCamera();
  SceneObject* vong = Ring()->Find("Vong");
  // Moved after the ring has opened, so a ring that took the position once at opening would fail.
  dragon->SetPosition({7, -1, 0});
  h.Step();
  EXPECT_FLOAT_EQ(vong->position().x, dragon->position().x);
  EXPECT_FLOAT_EQ(vong->position().y, dragon->position().y);
}

// A dragon at the screen's corner: the ring stays next to it with every
// button on the screen; the dragon gone, its ring goes too.
TEST_F(DragonRequests, RingStaysOnTheScreenNextToItsDragonAndGoesWithIt) {
  ThroughTheCamera();
  SceneObject* vong = Ring()->Find("Vong");
  // Half the view is 8.9 x 5 units, which puts the dragon 0.4 from the right and the top edge. At
  // 108 pixels a unit that is about (1878, 1037) on a 1920 x 1080 screen, so a ring centred on it
  // would reach past both edges.
  dragon->SetPosition({8.5f, 4.6f, 0});  // the view is 17.8 x 10 units
  h.Step();
  const engine::Vec3 at = engine::Camera::main()->WorldToScreenPoint(dragon->position());
  for (int i = 0; i < vong->ChildCount(); ++i) {
    // The whole rectangle is tested, not the centre, so a button that is partly cut off fails too.
    const engine::Rect r = engine::RectTransform::Of(vong->Child(i))->ScreenRect();
    EXPECT_GE(r.x, 0) << vong->Child(i)->name();
    EXPECT_GE(r.y, 0) << vong->Child(i)->name();
    EXPECT_LE(r.x + r.w, 1920) << vong->Child(i)->name();
    EXPECT_LE(r.y + r.h, 1080) << vong->Child(i)->name();
  }
  const engine::Vec3 centre = engine::Camera::main()->WorldToScreenPoint(vong->position());
  // 250 pixels is about 2.3 units. The bound keeps the ring from passing by simply sitting at the
  // screen's centre, which is some 918 pixels away in x.
  EXPECT_LT(std::abs(centre.x - at.x), 250) << "next to its dragon";
  EXPECT_LT(std::abs(centre.y - at.y), 250) << "next to its dragon";

  engine::Destroy(dragon.Get());
  // Two frames are allowed, because the dragon's going and the ring's reaction to it may fall in
  // different frames.
  h.Step();
  h.Step();
  EXPECT_EQ(menus->Cached("MenuVongtronXemRong"), nullptr);
}

// The answer carries one known kind of figure, satthuong, and an entry "khac". Rows without data
// must be hidden, not left with the template's text.
TEST_F(DragonRequests, InformationWithOnlyDamageFillsRowTwo) {
  PalvenorManager::XemInfoRong("r1", "0");
  Sent();
  Reply(
      R"({"status":"0","saorong":"3","hoangkim":true,"info":{"namerong":"Bé","txttruongthanh":"Trưởng thành",
            "nameobject":"RongDat1","hiem":"Hiếm","thongtin":[{"satthuong":{"cong":"12","sao":"5"}},{"khac":{}}],
            "infodacbiet":{"infodacbiet1":"Đặc biệt"}}})");
  SceneObject* menu = menus->Cached("MenuInfoRong");
  ASSERT_NE(menu, nullptr);
  auto* info = menu->GetComponent<InfoRong>();
  EXPECT_EQ(info->txtNameRong->text, "Bé");
  SceneObject* rows = info->panelinfo.Get();
  // The loop leaves out row 2, for the damage, and row 5, both of which are checked as shown.
  for (int i : {0, 1, 3, 4, 6, 7}) EXPECT_FALSE(rows->Child(i)->activeSelf()) << i;
  ASSERT_TRUE(rows->Child(2)->activeSelf());
  // cong 12 becomes "+12" in green, and sao 5 turns yellow just as GetMauSao colours it.
  EXPECT_EQ(rows->Child(2)->Child(0)->GetComponent<engine::Text>()->text,
            "<color=#00ff00ff>+12</color><color=#ff00ffff> sát thương chiến đấu</color>");
  EXPECT_EQ(rows->Child(2)->Child(1)->GetComponent<engine::Text>()->text,
            "<color=yellow>5</color>");
  // Nothing in thongtin accounts for this row; the one other line of content in the answer is
  // infodacbiet1.
  EXPECT_TRUE(rows->Child(5)->activeSelf());
  EXPECT_TRUE(menu->Child(1)->activeSelf()) << "golden marker";
  int stars = 0;
  // activeSelf() adds 1 for a lit star, so saorong "3" must give exactly three.
  for (int i = 0; i < info->Sao->ChildCount(); ++i) stars += info->Sao->Child(i)->activeSelf();
  EXPECT_EQ(stars, 3);
}

TEST_F(DragonRequests, RefusalShowsTheMessageAndHidesTheWait) {
  // Switched on by hand, so that the check at the end proves the refusal turns it off.
  game().panelLoadDao->SetActive(true);
  PalvenorManager::XemInfoRong("r1", "0");
  Sent();
  Reply(R"({"status":"2","message":"Rồng không tồn tại"})");
  // Null in the cache means the menu was never created, not that it was created and hidden.
  EXPECT_EQ(menus->Cached("MenuInfoRong"), nullptr);
  EXPECT_TRUE(NoticeShown("Rồng không tồn tại"));
  EXPECT_FALSE(game().panelLoadDao->activeSelf());
}

TEST_F(DragonRequests, GrowthReplacesTheDragonWhereItStandsWhenTheAnswerComes) {
  CrGame::Ops().Run(
      "RongAn",
      PushEvent{"RongAn", *EventJson::Parse(R"({"idrong":"r1","namethucan":"ThucAnCo"})")});
  // In this request the field namerong carries the dragon's id r1, not its display name.
  EXPECT_EQ(
      Sent(),
      R"({"class":"Palvenor","method":"RongAn","data":{"namerong":"r1","namethucan":"ThucAnCo","dangodao":"0"}})");
  // Moved between request and answer. The dragon started at x = 5, so a new one near 8 shows that
  // the place is read when the answer comes; the 0.2 leaves room for a step of walking.
  dragon->SetPosition({8, 0, 0});
  Reply(R"({"status":"0","qua":{"exp":"+5","exprongcong":"+9"},"lencap":true,
            "rong":{"nameobject":"RongDat","namerong":"Lớn","id":"r1","sao":"3","tienhoa":"1"}})");
  // Old and new dragon share the id r1. The frame lets the old one go first, so the look-up below
  // can only find the new one.
  h.Step();
  EXPECT_FALSE(dragon) << "the old dragon went";
  SceneObject* grown = game().FindRongDao(0, "r1");
  ASSERT_NE(grown, nullptr);
  EXPECT_NEAR(grown->position().x, 8, 0.2);
}

TEST_F(DragonRequests, ChampionAnswerMovesTheGoldMarkOntoTheRingsDragon) {
  PalvenorManager::PhongChienTuong("r1");
  EXPECT_EQ(Sent(), R"({"class":"Palvenor","method":"PhongChienTuong","data":{"idrong":"r1"}})");
  // The answer names no dragon, so which one gets the mark has to come from what the client
  // already holds.
  Reply(R"({"status":"0","message":""})");
  ASSERT_TRUE(PalvenorManager::ChienTuong);
  auto* c = dragon->GetComponent<PalvenorController>();
  // The mark belongs beside the name text, under the same parent, so that it moves along with the
  // name.
  EXPECT_EQ(PalvenorManager::ChienTuong->parent(), c->txtNameRong()->sceneObject()->parent());
}

TEST_F(DragonRequests, RenameAnswerFillsThePanelAndShowsTheModelShortlyAfter) {
  PalvenorManager::XemDoiTenRong("r1", "0");
  Sent();
  Reply(R"({"status":"0","datadra":{"namerong":"Bé Đất","nameobject":"RongDat","tienhoa":"1"}})");
  SceneObject* panel = menus->Cached("PanelDoiTenRong");
  ASSERT_NE(panel, nullptr);
  SceneObject* khung = panel->Find("Panel/Khung");
  EXPECT_EQ(khung->Child(1)->Child(0)->GetComponent<engine::Text>()->text, "Bé Đất");
  SceneObject* holder = khung->Child(1)->Child(1);
  // Also shows that the panel opens with its text at once and does not wait for the model.
  EXPECT_EQ(holder->ChildCount(), 0) << "the model waits 0.2 s";
  h.StepSeconds(0.3, 0.02);
  EXPECT_EQ(holder->ChildCount(), 1);
}

struct FoodCase {
  const char* name;
  const char* food;
  bool hungry;
};

class FoodDrop : public DragonRequests, public ::testing::WithParamInterface<FoodCase> {};

TEST_P(FoodDrop, DigestionPotionsMakeEveryDragonHungryWithoutTheMark) {
  // The request names no dragon, so a second one is needed to show that the potion acts on the
  // whole island.
  engine::Ref<SceneObject> other = SpawnDragon("r2");
  bag->AddItem(GetParam().food, 2);
  PalvenorManager::DropThucAn(GetParam().food);
  EXPECT_EQ(Sent(),
            std::string(R"({"class":"Palvenor","method":"ThaThucAn","data":{"namethucan":")") +
                GetParam().food + R"(","dangodao":"0"}})");
  Reply(R"({"status":"0","dropthucan":{"soluong":"1"}})");
  EXPECT_EQ(bag->GetItem(GetParam().food), 1);
  for (SceneObject* d : {dragon.Get(), other.Get()}) {
    auto* c = d->GetComponent<PalvenorController>();
    // doi() must turn true for the potion and stay false for plain food, on both dragons.
    EXPECT_EQ(c->doi(), GetParam().hungry) << d->name();
    // The mark sits next to the name text, so it is reached through that text's parent. It must
    // stay hidden even when doi() is true.
    SceneObject* mark = c->txtNameRong()->sceneObject()->parent()->FindChild("BieuCamRong");
    EXPECT_FALSE(mark->activeSelf()) << "no hunger mark";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FoodDrop,
                         ::testing::Values(FoodCase{"potion", "BinhTieuHoa1h", true},
                                           FoodCase{"food", "ThucAnCo", false}),
                         ::testsupport::CaseName{});

}  // namespace
}  // namespace game::islandtest
