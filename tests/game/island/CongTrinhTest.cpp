// Building plots, the bag building drop, the purchase record and the food
// boat, on the game scene of the request-road fixture with island objects
// made by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/island/BagDragWindow.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/island/CongTrinh.h"
#include "game/island/ItemCongTrinh.h"
#include "game/island/ThamBan.h"
#include "game/island/SothucAn.h"
#include "game/island/ThuyenThucAn.h"
#include "game/island/VongTronCongTrinh.h"
#include "game/shell/ThongBaoChon.h"
#include "game/island/XacNhanMuaCongTrinh.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "tests/CaseName.h"
#include "tests/game/net/RoadFixture.h"
#include "tests/game/shell/ShellFixture.h"

namespace game {
namespace {

using engine::SceneObject;

// ---- pure pieces -------------------------------------------------------------

TEST(XacNhanMuaCongTrinhTest, TextIsCompactJsonInDeclaredOrder) {
  // The comparison is on the whole text, so key order, the lack of spaces and the bare numbers are
  // all part of what is checked.
  EXPECT_EQ(XacNhanMuaCongTrinh("NhaApTrung", 3, 0, "vang").ToJson(),
            R"({"name":"NhaApTrung","cap":3,"idcongtrinh":0,"tienmua":"vang"})");
  // A quote inside the name must come out escaped, and a negative level must keep its sign: Nh"a
  // with -1 gives "Nh\"a" and "cap":-1.
  EXPECT_EQ(XacNhanMuaCongTrinh("Nh\"a", -1, 2, "kimcuong").ToJson(),
            R"({"name":"Nh\"a","cap":-1,"idcongtrinh":2,"tienmua":"kimcuong"})");
}

struct StageCase {
  const char* name;
  int level;
  int stage;
};
class AnimationStageTest : public ::testing::TestWithParam<StageCase> {};
// The rows sit mostly at band edges: levels 3 and 4 fall either side of the step from stage 1 to
// 2, and 10 and 11 either side of the step from 3 to 4. Above 30 the stage does not go on rising:
// 31 gives 1 again, as do zero and negative levels.
TEST_P(AnimationStageTest, LevelBandGivesStage) {
  EXPECT_EQ(CrGame::GetAnimationCongTrinh(GetParam().level), GetParam().stage);
}
INSTANTIATE_TEST_SUITE_P(Bands, AnimationStageTest,
                         ::testing::Values(StageCase{"Negative", -1, 1}, StageCase{"Zero", 0, 1},
                                           StageCase{"Three", 3, 1}, StageCase{"Four", 4, 2},
                                           StageCase{"Ten", 10, 3}, StageCase{"Eleven", 11, 4},
                                           StageCase{"Twenty", 20, 6}, StageCase{"Thirty", 30, 9},
                                           StageCase{"ThirtyOne", 31, 1}),
                         ::testsupport::CaseName{});

TEST(SothucAnTest, ReadsFieldsByNameAndRefusesBadText) {
  auto s = SothucAn::CreateFromJSON(R"({"exp":5,"nameItem":"Co","thoigiantieuhoa":"1h","other":1})");
  // This has to be an ASSERT, because the lines below read through the result, which holds a value
  // only when parsing succeeded.
  ASSERT_TRUE(s.ok()) << s.error();
  EXPECT_EQ(s->nameItem, "Co");
  EXPECT_EQ(s->exp, 5);
  EXPECT_EQ(s->soluong, 0) << "absent fields keep their defaults";
  EXPECT_EQ(s->thoigiantieuhoa, "1h");
  // Three kinds of bad input come back as a failed result: a root that is not an object, text that
  // is cut off, and a string where a number belongs. The last shows that "5" is not converted to
  // 5.
  EXPECT_FALSE(SothucAn::CreateFromJSON("[1]").ok());
  EXPECT_FALSE(SothucAn::CreateFromJSON("{\"exp\":").ok());
  EXPECT_FALSE(SothucAn::CreateFromJSON(R"({"exp":"5"})").ok());
}

// The argument counts pieces from zero, so WaitBefore(0) is the delay before the first piece. From
// index 5 on the sampled waits are zero, and an index beyond the table must not read past its end.
TEST(ThuyenWaitTest, TableThenItsLastEntry) {
  EXPECT_FLOAT_EQ(ThuyenThucAn::WaitBefore(0), 2.16f);
  EXPECT_FLOAT_EQ(ThuyenThucAn::WaitBefore(4), 0.93f);
  EXPECT_FLOAT_EQ(ThuyenThucAn::WaitBefore(5), 0.f);
  EXPECT_FLOAT_EQ(ThuyenThucAn::WaitBefore(21), 0.f);
  EXPECT_FLOAT_EQ(ThuyenThucAn::WaitBefore(40), 0.f) << "past the table: its last entry";
}

// ---- the island scene --------------------------------------------------------

class IslandTest : public testsupport::RoadFixture {
 protected:
  // The order matters: types are registered and the resource root is set before EnterGame, and
  // game() is used only after it. The island objects are then hung on that scene by hand. Derived
  // fixtures call this first, since they build on bagWindow, island and boat.
  void SetUp() override {
    RoadFixture::SetUp();
    h.Register(shelltest::RegisterAll);
    engine::Resources::SetRoot(std::string(VELMORA_TEST_DIR) + "/fixtures");
    engine::InstallRenderResources();
    EnterGame();
    SceneObject* camera = game().sceneObject();
    bag = camera->AddComponent<Inventory>();
    boat = camera->AddComponent<ThuyenThucAn>();
    SceneObject* menus = SceneObject::Create("Canvasmenu");
    menus->AddComponent<AllMenu>();
    SceneObject::Create("CanvasTrenCung")->AddComponent<engine::Canvas>();
    // The helper also stores both objects in the bag, so the tests and the bag look at the same
    // window and the same hidden zone.
    const testsupport::BagDragWindow w = testsupport::MakeBagDragWindow(*bag);
    bagWindow = w.window;
    zone = w.zone;

    SceneObject* all = SceneObject::Create("AllDao");
    game().AllDao = all;
    // Island 0 is the current one, which matches both the name BGDao0 and its place as the first
    // child of AllDao.
    game().DangODao = 0;
    island = SceneObject::Create("BGDao0", all);
    island->SetPosition({10, 20, 0});
    food = SceneObject::Create("ThucAn", island);
    SceneObject* plots = SceneObject::Create("ObjectCongtrinh", island);
    // The plots stand at x = 10, 13, 16 and 19, all at y = 20. Being 3 apart, a drop half a unit
    // from one plot is far from its neighbours. The id equals the index in plot[], so a message
    // about plot[2] carries 2.
    for (int i = 0; i < 4; ++i) {
      SceneObject* p = SceneObject::Create("CongTrinh" + std::to_string(i), plots);
      p->SetPosition({10.f + 3 * i, 20, 0});
      p->AddComponent<engine::SpriteRenderer>();
      p->AddComponent<engine::Animator>();
      // The picture is the plot's first child; the look tests read it as Child(0), so nothing may
      // be created under the plot before it.
      SceneObject::Create("img", p)->AddComponent<engine::Image>();
      auto* ct = p->AddComponent<CongTrinh>();
      ct->idCongtrinh = static_cast<std::uint8_t>(i);
      plot[i] = ct;
    }
    net.socket().SetOpen(true);
    h.Step();
  }

  // Returns a snapshot of the messages sent under one event name. Call it again after a further
  // action, since an earlier copy does not grow.
  std::vector<engine::testing::FakeSocket::Emitted> Emits(std::string_view ev) {
    return net.socket().EmitsOf(ev);
  }

  // These are plain pointers into the scene, null until SetUp has filled them. The fixture deletes
  // none of them.
  Inventory* bag = nullptr;
  ThuyenThucAn* boat = nullptr;
  SceneObject* bagWindow = nullptr;
  SceneObject* zone = nullptr;
  SceneObject* island = nullptr;
  SceneObject* food = nullptr;
  CongTrinh* plot[4] = {};
};

// One row gives a building name and level, then the look expected: whether the plot's sprite is
// drawn, and the opacity and x scale of its picture child. In these rows the sprite and the
// picture are never visible together.
struct LookCase {
  const char* name;
  const char* building;
  int level;
  bool rendered;
  float alpha;
  float picScale;
  int children;  // after the frame's destroys
};
class PlotLookTest : public IslandTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(PlotLookTest, LookFollowsNameAndLevel) {
  const LookCase& c = GetParam();
  CongTrinh* p = plot[1];
  p->nameCongtrinh = c.building;
  p->levelCongtrinh = static_cast<std::uint8_t>(c.level);
  p->LoadImg();
  p->LoadImg();  // a second record adds nothing
  // Children are counted only after a frame, because a destroyed child stays in the list until the
  // frame's destroys have run.
  h.Step();
  SceneObject* o = p->sceneObject();
  EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>()->enabled(), c.rendered);
  EXPECT_FLOAT_EQ(o->Child(0)->GetComponent<engine::Image>()->color.a, c.alpha);
  EXPECT_FLOAT_EQ(o->Child(0)->localScale().x, c.picScale);
  EXPECT_EQ(o->ChildCount(), c.children);
  // Built plots also have two children, so the name is needed to pick out the mountain, whose
  // extra child stands 0.3 above the plot.
  if (c.children == 2 && std::string(c.building) == "NuiThanBi") {
    EXPECT_NEAR(o->Child(1)->position().y, o->position().y + 0.3f, 1e-4);
  }
  // The state name is built from the stage and not from the level: level 3 needs "level1", while
  // level 4 needs "level2".
  if (c.rendered) {
    const std::string state = "level" + std::to_string(CrGame::GetAnimationCongTrinh(c.level));
    EXPECT_TRUE(o->GetComponent<engine::Animator>()->HasState(state)) << state;
  }

  // Reset: back to the empty look, the extra child gone.
  p->ResetCongTrinh();
  // The extra child goes only with the frame's destroys; the one child then left is the picture.
  h.Step();
  EXPECT_EQ(p->nameCongtrinh, "DatTrong");
  EXPECT_EQ(p->levelCongtrinh, 0);
  EXPECT_FALSE(o->GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_EQ(o->ChildCount(), 1);
}
INSTANTIATE_TEST_SUITE_P(
    Looks, PlotLookTest,
    ::testing::Values(LookCase{"Empty", "DatTrong", 0, false, 1, 0.015f, 1},
                      LookCase{"BuiltLevel2", "Nha", 2, true, 0, 0.02f, 2},
                      LookCase{"BuiltLevel8", "Nha", 8, true, 0, 0.02f, 2},
                      LookCase{"Mountain", "NuiThanBi", 1, false, 1, 0.015f, 2}),
    ::testsupport::CaseName{});

// One plot is tapped twice, first with its harvest flag set and then without, to show that the
// flag decides between sending the harvest and opening the ring. A third tap, on an empty plot,
// leads to the shop.
TEST_F(IslandTest, TapOnReadyPlotOnlyHarvests) {
  plot[2]->nameCongtrinh = "Nha";
  plot[2]->levelCongtrinh = 3;
  plot[2]->thuhoach = true;
  plot[2]->XemCongTrinh();
  h.Step();
  ASSERT_EQ(Emits("ThuHoachCT").size(), 1u);
  // The id travels as a JSON string, so the quotes are part of the data.
  EXPECT_EQ(Emits("ThuHoachCT")[0].data, "\"2\"");
  EXPECT_EQ(game().VungCongTrinh.Get(), plot[2]->sceneObject());
  // Cached gives null for a menu that has not been opened, which proves that the harvest tap did
  // not open the ring as well.
  EXPECT_EQ(AllMenu::ins->Cached("VongTronCongtrinh"), nullptr);

  plot[2]->thuhoach = false;
  plot[2]->XemCongTrinh();
  h.Step();
  SceneObject* ring = AllMenu::ins->Cached("VongTronCongtrinh");
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->activeSelf());
  // The ring's first child is moved to the tapped plot, here x = 16.
  EXPECT_NEAR(ring->Child(0)->position().x, plot[2]->sceneObject()->position().x, 1e-4);

  plot[0]->XemCongTrinh();  // empty plot: the shop
  h.Step();
  EXPECT_NE(AllMenu::ins->Cached("menuShopCongTrinh"), nullptr);
  // The count is still 1, so neither of the two later taps sent a harvest.
  EXPECT_EQ(Emits("ThuHoachCT").size(), 1u);
}

// Xem(true) is the start of the hold and Xem(false) its end. On an empty plot the hold must
// neither ask the server nor create the panel; on a building it does both.
TEST_F(IslandTest, HoldShowsInfoOnlyForBuildings) {
  plot[0]->Xem(true);  // empty
  EXPECT_TRUE(Emits("xeminfo").empty());
  EXPECT_EQ(AllMenu::ins->Cached("infoct"), nullptr);

  plot[3]->nameCongtrinh = "Nha";
  plot[3]->levelCongtrinh = 1;
  plot[3]->Xem(true);
  h.Step();
  ASSERT_EQ(Emits("xeminfo").size(), 1u);
  EXPECT_EQ(Emits("xeminfo")[0].data, "\"3\"");
  SceneObject* info = AllMenu::ins->Cached("infoct");
  ASSERT_NE(info, nullptr);
  // The panel opens 3 units to the left of the plot: for plot 3 at x = 19 that is x = 16.
  EXPECT_NEAR(info->position().x, plot[3]->sceneObject()->position().x - 3, 1e-4);
  plot[3]->Xem(false);
  // Ending the hold hides the panel but keeps it in the cache, so the pointer taken above is still
  // usable.
  EXPECT_FALSE(info->activeSelf());
}

// The sale runs through four steps: the tap opens the ring, the ring raises the confirm dialog,
// the dialog's button sends the request, and the answer resets the plot. The ring acts on the plot
// that was tapped last, so XemCongTrinh has to come first.
TEST_F(IslandTest, SaleResetsThePlotOrShowsTheRefusal) {
  plot[1]->nameCongtrinh = "Nha";
  plot[1]->levelCongtrinh = 3;
  plot[1]->XemCongTrinh();
  h.Step();
  auto* ring = AllMenu::ins->Cached("VongTronCongtrinh")->GetComponent<VongTronCongTrinh>();
  ring->XemBanCongTrinh();
  SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  auto* confirm = dialog->GetComponent<ThongBaoChon>();
  EXPECT_EQ(confirm->txtThongBao->text, "Bạn muốn bán công trình này với giá 1000 vàng ?");
  confirm->btnChon->onClick.Invoke();
  auto id = OpenRequest();
  // Here the id is a string inside a JSON object, unlike the harvest message, which is just the
  // quoted id.
  EXPECT_EQ(Read(id, 0), R"({"class":"Main","method":"BanCongTrinh","data":{"idcongtrinh":"1"}})");
  // Status "0" is the accepting answer: after the next frame the plot is empty again and the ring
  // is hidden.
  Answer(id, 0, R"({"status":"0"})");
  h.Step();
  EXPECT_EQ(plot[1]->nameCongtrinh, "DatTrong");
  EXPECT_FALSE(AllMenu::ins->Cached("VongTronCongtrinh")->activeSelf());
}

// ---- the bag building drop ----------------------------------------------------

class BagBuildingTest : public IslandTest {
 protected:
  // The entry sits in a slot under the window's body, which is Child(1). Its count text is made
  // before ItemCongTrinh is added, so the text is there whenever the component looks for it.
  void SetUp() override {
    IslandTest::SetUp();
    slot = SceneObject::Create("slot", bagWindow->Child(1));
    // The slot is far from both the plots and the cancel zone at (5, -3), so an entry that has not
    // been moved is within reach of neither.
    slot->SetPosition({-8, -8, 0});
    entry = SceneObject::Create("NhaItem", slot);
    MakeText("soluong", entry, "2");
    item = entry->AddComponent<ItemCongTrinh>();
    item->nameitem = "Nha";
    h.Step();
  }
  static void MakeText(const std::string& name, SceneObject* parent, const std::string& text) {
    SceneObject::Create(name, parent)->AddComponent<engine::Text>()->text = text;
  }
  // Plays a whole drag. Starting it shows the cancel zone and hides the bag's body; the release
  // then judges the entry by where it stands, so the position must be set between the two Drag
  // calls.
  void DropAt(engine::Vec3 p) {
    item->Drag(true);
    EXPECT_TRUE(zone->activeSelf());
    EXPECT_FALSE(bagWindow->Child(1)->activeSelf());
    entry->SetPosition(p);
    item->Drag(false);
  }
  // Every drop tested here, whether cancelled, sent or refused, must end in this same state,
  // without waiting for an answer from the server.
  void ExpectBackInSlot() {
    EXPECT_EQ(entry->parent(), slot);
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_TRUE(bagWindow->Child(1)->activeSelf());
    EXPECT_TRUE(item->txtsoluong->enabled());
  }
  SceneObject* slot = nullptr;
  SceneObject* entry = nullptr;
  ItemCongTrinh* item = nullptr;
};

TEST_F(BagBuildingTest, DropNearTheCancelZoneCancelsEvenOverAPlot) {
  // The zone is laid over plot 0, which is empty, so both targets are in reach of the drop at
  // (10.5, 19.5). That nothing is sent shows that the zone wins.
  zone->SetPosition(plot[0]->sceneObject()->position());
  DropAt(plot[0]->sceneObject()->position() + engine::Vec3{0.5f, -0.5f, 0});
  EXPECT_TRUE(Emits("TrongCongTrinh").empty());
  ExpectBackInSlot();
}

TEST_F(BagBuildingTest, DropOnAnEmptyPlotAsksToBuildThere) {
  // The drop lands at (16.4, 20.4), off the plot's centre on both axes, to show that an exact hit
  // is not needed.
  DropAt(plot[2]->sceneObject()->position() + engine::Vec3{0.4f, 0.4f, 0});
  ASSERT_EQ(Emits("TrongCongTrinh").size(), 1u);
  EXPECT_EQ(Emits("TrongCongTrinh")[0].data, "\"Nha+2\"");
  ExpectBackInSlot();
}

TEST_F(BagBuildingTest, DropOnABuiltPlotOrOffReachSendsNothing) {
  plot[1]->nameCongtrinh = "Nha";
  plot[1]->levelCongtrinh = 1;
  // Two refusals in a row: the first lands exactly on a plot that is already built, the second
  // beside the empty plot 2 at (16.2, 20.6). Both drops start from the slot, as each release puts
  // the entry back there.
  DropAt(plot[1]->sceneObject()->position());
  DropAt(plot[2]->sceneObject()->position() + engine::Vec3{0.2f, 0.6f, 0});  // |dy| > 0.5
  EXPECT_TRUE(Emits("TrongCongTrinh").empty());
  ExpectBackInSlot();
}

// While visiting, a building in the bag is offered as a gift when tapped,
// not when the bag shows it, and it cannot be dragged.
TEST_F(BagBuildingTest, WhileVisitingATapOffersItAsAGift) {
  // The hooks are shared by the whole program and one of them refers to a local of this test.
  // Clearing them in a destructor also covers an early exit, so no later test can call into a dead
  // variable.
  struct Reset {
    ~Reset() { ThamBan::hooks() = {}; }
  } reset;
  std::vector<std::string> asked;
  ThamBan::hooks().QuaNha = [] { return true; };
  ThamBan::hooks().XemTangQua = [&asked](std::string_view name, std::string_view) {
    asked.push_back(std::string(name));
  };
  // Switching the slot off and on imitates the bag being shown again, which must not count as a
  // tap.
  slot->SetActive(false);
  slot->SetActive(true);
  h.Step();
  EXPECT_TRUE(asked.empty()) << "shown, not tapped";
  engine::PointerEventData tap;
  item->OnPointerClick(tap);
  // The offer puts "item*" before the item's name, and one tap makes exactly one offer.
  EXPECT_EQ(asked, std::vector<std::string>{"item*Nha"});
  item->Drag(true);
  EXPECT_FALSE(zone->activeSelf());
}

// ---- the food boat --------------------------------------------------------------

class BoatTest : public IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    // A fixed seed makes the random landing spots the same on every run.
    engine::Random::InitState(7);
    piece = SceneObject::Create("piece");
    // The template is inactive, so it does not show up as a piece itself; the copies dropped from
    // it have to be switched on, which the rhythm test checks.
    piece->SetActive(false);
    boat->thucAnobj = piece;
    boatObj = SceneObject::Create("Thuyen");
    boat->ThuyenObject = boatObj;
  }
  // Dropped pieces become children of the island's ThucAn object, so its child count is the number
  // of pieces so far.
  int Pieces() const { return food->ChildCount(); }
  SceneObject* piece = nullptr;
  SceneObject* boatObj = nullptr;
};

TEST_F(BoatTest, PiecesFallOnTheRhythmInsideTheLandingArea) {
  boat->StartRoutine(boat->bay(nullptr, 6));
  EXPECT_FALSE(boat->ThaThucAn);
  const float before[] = {2.16f, 0.84f, 0.47f, 1.02f, 0.93f};
  double now = 0, at = 0;
  // Each piece is checked 0.1 s before and 0.1 s after it is due. The first is due at 2.16, so
  // time runs to 2.06 and then to 2.26; the second is due at 3.00, so the next step is 0.64.
  // Working from the running total keeps the margins from adding up.
  for (int i = 0; i < 5; ++i) {
    at += before[i];
    h.StepSeconds(at - 0.1 - now);
    EXPECT_EQ(Pieces(), i) << "before piece " << i + 1;
    h.StepSeconds(0.2);
    now = at + 0.1;
    // The sixth piece has no wait: it follows the fifth a frame later.
    EXPECT_EQ(Pieces(), i == 4 ? 6 : i + 1) << "piece " << i + 1;
  }
  h.StepFrames(2);
  EXPECT_EQ(Pieces(), 6);
  const engine::Vec3 root = island->position();
  // With the island at (10, 20), pieces must land between x = 8.4 and 11.3 and between y = 19.5
  // and 21.5. The small extra margin only absorbs float rounding.
  for (int i = 0; i < Pieces(); ++i) {
    SceneObject* p = food->Child(i);
    EXPECT_EQ(p->name(), "thucan");
    EXPECT_TRUE(p->activeSelf());
    EXPECT_GE(p->position().x, root.x - 1.6f - 1e-4);
    EXPECT_LE(p->position().x, root.x + 1.3f + 1e-4);
    EXPECT_GE(p->position().y, root.y - 0.5f - 1e-4);
    EXPECT_LE(p->position().y, root.y + 1.5f + 1e-4);
  }
  // The boat is not free as soon as the last piece is out; the flag turns true only after a
  // further wait of about two seconds.
  EXPECT_FALSE(boat->ThaThucAn);
  h.StepSeconds(2.1);
  EXPECT_TRUE(boat->ThaThucAn);
  EXPECT_EQ(boatObj->parent(), island);
}

TEST_F(BoatTest, NoFoodIdleAfterTwoSeconds) {
  // With no pieces to drop, the closing wait still runs: the flag is false at 1.9 s and true at
  // 2.1 s.
  boat->StartRoutine(boat->bay(nullptr, 0));
  EXPECT_FALSE(boat->ThaThucAn);
  h.StepSeconds(1.9);
  EXPECT_FALSE(boat->ThaThucAn);
  h.StepSeconds(0.2);
  EXPECT_TRUE(boat->ThaThucAn);
  EXPECT_EQ(Pieces(), 0);
}

TEST_F(BoatTest, FlightLongerThanTheTableEnds) {
  boat->StartRoutine(boat->bay(nullptr, 30));
  // The waits of the first five pieces add up to 5.42 s. The other 25 have no wait and come one
  // per frame, so half a second and 30 more frames are enough for all of them.
  h.StepSeconds(5.42 + 0.5);
  h.StepFrames(30);
  EXPECT_EQ(Pieces(), 30);
  h.StepSeconds(2.1);
  EXPECT_TRUE(boat->ThaThucAn);
}

}  // namespace
}  // namespace game
