// The lucky wheel "MenuVongQuayMayMan" from its real template on the
// request-road game scene: slots, spins, the reveal and the confirm.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/island/ZoomCamera.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/shell/infoitem.h"
#include "game/social/VongQuayMayMan.h"
#include "tests/CaseName.h"
#include "tests/game/social/MethodRoad.h"

namespace game {
namespace {

using engine::ChildAt;
using engine::SceneObject;
using nlohmann::json;

// Kept as the same division by 255 that a byte colour goes through, about 0.392, so float
// comparisons need no wider tolerance. Both the locked slots and the rare slots during a
// one-ticket spin are checked against it.
constexpr float kGrey = 100.f / 255.f;

// Builds the eight slots of a wheel. The default index of -1 matches no slot, so all eight are
// plain "Vang" items; with an index from 0 to 7, `record` takes that place whole and nothing is
// merged into it from the default.
json Slots(int index = -1, const json& record = json::object()) {
  json list = json::array();
  for (int i = 0; i < 8; ++i) {
    list.push_back(i == index ? record
                              : json{{"loai", "item"}, {"name", "Vang"}, {"txtsoluong", "x1"},
                                     {"tuchat", "xanh"}, {"khoa", ""}});
  }
  return list;
}
// The slots sit under the wheel's own key, so an answer has to carry the wheel that was asked for.
// The two accumulation counts differ, 5 for the normal wheel and 7 for the VIP one, which lets a
// test tell which of them is on show. Counts travel as strings.
json WheelData(const std::string& wheel, const json& slots, const std::string& dem = "37",
               const std::string& chuanhan = "0") {
  return {{"status", "0"},
          {"data",
           {{"vongquay", {{wheel, slots}}},
            {"demnhanvequay", dem},
            {"VeQuayVipChuaNhan", chuanhan},
            {"thongtinreset", "Làm mới: 10 kim cương"},
            {"luottichluy", "5"},
            {"luottichluyvip", "7"}}}};
}
// Carries "x2" and "lam", unlike the "x1" and "xanh" of the default slots, so a prize is not
// mistaken for a copy of a slot.
json Prize(const std::string& name) {
  return {{"loai", "item"}, {"name", name}, {"txtsoluong", "x2"}, {"tuchat", "lam"}};
}
// Here the fields stand beside "status" with no "data" around them, unlike in WheelData. The
// counts are one higher than in the opening answer, 37 to 38 and 5 to 6, so a test sees whether
// the panel took them from this answer.
json SpinAnswer(const json& positions, const json& prizes) {
  return {{"status", "0"},          {"demnhanvequay", "38"}, {"VeQuayVipChuaNhan", "0"},
          {"luottichluy", "6"},     {"luottichluyvip", "7"}, {"vitriquay", positions},
          {"VatPhamQuayDuoc", prizes}};
}
const json kRefused = {{"status", "1"}, {"message", "Không đủ vé quay"}};

// Tests drive the wheel in a fixed order: Open, then Quay and its answer, then time on the manual
// clock up to the reveal, then the confirm. Paths of child indexes stand for the template's
// layout, so reordering the template's children breaks them.
class LuckyWheel : public socialtest::MethodRoad {
 protected:
  void SetUp() override {
    MethodRoad::SetUp();
    // The road scene has no bag; the counts alone are what the wheel reads.
    if (!Inventory::ins) engine::SceneObject::Create("Inventory")->AddComponent<Inventory>();
    // The expected counts start from exactly these numbers: one normal spin leaves 19, ten VIP
    // tickets leave 5, and a claim of two shows 17. Both are above ten, so a ten-ticket spin can
    // be paid on either wheel.
    Inventory::ins->AddItem("VeQuayThuong", 20);
    Inventory::ins->AddItem("VeQuayVip", 15);
  }
  // Opening sends the request for the normal wheel; answering it fills the board, and the request
  // is kept in `sent`. The reference points into the cached menu, so it must not be used once
  // ExitMenu has taken effect.
  VongQuayMayMan& Open(const json& slots = Slots(), const std::string& dem = "37",
                       const std::string& chuanhan = "0") {
    menus().OpenMenu(VongQuayMayMan::kMenu);
    sent = AnswerOf("GetVongQuayMayMan", WheelData("vongquaythuong", slots, dem, chuanhan));
    return *menus().Cached("MenuVongQuayMayMan")->GetComponent<VongQuayMayMan>();
  }
  // Paths given to TextAt start here. The reveal panel is child 1 of the menu's root, outside the
  // board, so tests reach it from sceneObject() instead.
  static SceneObject* Board(VongQuayMayMan& w) { return ChildAt(w.sceneObject(), {0, 0}); }
  // A wrong path gives "<missing>", which shows up as a readable mismatch in the failed check. An
  // object that is found must carry a Text.
  static std::string TextAt(VongQuayMayMan& w, std::initializer_list<int> path) {
    SceneObject* o = ChildAt(Board(w), path);
    return o ? std::string(o->GetComponent<engine::Text>()->text.value()) : "<missing>";
  }
  static engine::Color ColorOf(const SceneObject* o) {
    return o->GetComponent<engine::Image>()->color;
  }
  // The sprite's name identifies the frame; a slot without a sprite gives an empty string.
  static std::string FrameOf(const SceneObject* slot) {
    auto s = slot->GetComponent<engine::Image>()->sprite.value();
    return s ? s->name() : "";
  }
  static std::vector<SceneObject*> Borders(const SceneObject* slot) {
    std::vector<SceneObject*> out;
    for (int i = 0; i < slot->ChildCount(); ++i) {
      // A destroyed child can stay in the list until the frame ends. Without this test, a border
      // just replaced by a reset would be counted along with the new one.
      if (slot->Child(i)->name() == "vien" && !slot->Child(i)->isDestroying())
        out.push_back(slot->Child(i));
    }
    return out;
  }
  // Spins, answers and runs the sequences through the reveal.
  void SpinToReveal(VongQuayMayMan& w, const std::string& quayx, const json& answer) {
    w.Quay(quayx);
    AnswerOf("QuayVongQuayMayMan", answer);
    // Four seconds in steps of a hundredth is enough for the longest case here, eleven positions,
    // to reach the reveal. A slower animation needs a longer wait, or the panel checks run too
    // early.
    h.StepSeconds(4, 0.01f);
  }
  void Confirm(VongQuayMayMan& w) {
    w.XacNhanQua();
    // Covers the flights, which start a tenth apart, and the closing of the panel that follows
    // them. Spinning is allowed again only after that.
    h.StepSeconds(3, 0.01f);
  }
  // Looks at the direct children of the loading panel's parent, where the flying prizes are put.
  // Other flights may be there already, so callers compare with a count taken beforehand.
  std::vector<QuaBay*> Flights() {
    std::vector<QuaBay*> out;
    SceneObject* top = game().panelLoadDao->parent();
    for (int i = 0; i < top->ChildCount(); ++i) {
      if (auto* f = top->Child(i)->GetComponent<QuaBay>()) out.push_back(f);
    }
    return out;
  }
  json sent;
};

// ---- the slots ----------------------------------------------------------------------

struct SlotCase {
  const char* name;
  json record;
  std::string objectName;  // empty: the template's name stays
  std::string text;
  const char* picture;     // what the picture is loaded from
  bool info;                // items and gems: on; dragons take a dragon picture
};

// LuckyWheel is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SlotKinds : public LuckyWheel, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotKinds, FillPictureTextNameAndInfo) {
  const SlotCase& c = GetParam();
  VongQuayMayMan& w = Open(Slots(1, c.record));
  SceneObject* slot = w.Slot(1);
  // Items and gems rename the slot to "item" plus their name, as in "itemKimCuong". A dragon
  // leaves the template's "O1", which is the name of slot 1, the one filled here.
  EXPECT_EQ(slot->name(), c.objectName.empty() ? "O1" : c.objectName);
  EXPECT_EQ(slot->Child(1)->GetComponent<engine::Text>()->text.value(), c.text);
  // The dragon's picture name is not its record name: "RongLua" is looked up as "RongLua1" through
  // the dragon loader. Its text likewise comes from "sao", so "4" reads "4sao".
  EXPECT_EQ(slot->Child(0)->GetComponent<engine::Image>()->sprite.value(),
            c.info ? Inventory::LoadSprite(c.picture) : Inventory::LoadSpriteRong(c.picture, -1));
  EXPECT_EQ(slot->GetComponent<infoitem>()->enabled(), c.info);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SlotKinds,
    ::testing::Values(
        SlotCase{"Item", {{"loai", "item"}, {"name", "KimCuong"}, {"txtsoluong", "x50"}},
                 "itemKimCuong", "x50", "KimCuong", true},
        SlotCase{"Gem", {{"loai", "ngoc"}, {"name", "ngocdo1"}, {"txtsoluong", "x3"}},
                 "itemngocdo1", "x3", "ngocdo1", true},
        SlotCase{"Dragon", {{"loai", "rong"}, {"name", "RongLua"}, {"sao", "4"}}, "", "4sao",
                 "RongLua1", false}),
    ::testsupport::CaseName{});

// Red and gold get a border, purple does not. This is a different split from the greying in
// GreyCase, where purple counts as rare.
struct BorderCase {
  const char* name;
  const char* tuchat;
  bool border;
};

class Borders : public LuckyWheel, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(Borders, RedAndGoldGetOneBorderAtOneAndAHalf) {
  const json record = {{"loai", "item"}, {"name", "Vang"}, {"tuchat", GetParam().tuchat}};
  VongQuayMayMan& w = Open(Slots(3, record));
  // A reset with the same slots must replace the border, not add one.
  w.ResetVongQuay();
  // The reset answer holds the slot list directly under "vongquay", not under a wheel's key as the
  // opening answer does.
  AnswerOf("ResetVongQuay", {{"status", "0"}, {"vongquay", Slots(3, record)}, {"thongtinreset", ""}});
  // The qualifier is needed: inside this class, plain `Borders` names the class itself and hides
  // the inherited helper.
  const auto borders = LuckyWheel::Borders(w.Slot(3));
  // Has to stop the test on a mismatch, because the lines below index the first border.
  ASSERT_EQ(borders.size(), GetParam().border ? 1u : 0u);
  if (GetParam().border) {
    EXPECT_FLOAT_EQ(borders[0]->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(borders[0]->localScale().y, 1.5f);
    EXPECT_TRUE(borders[0]->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Qualities, Borders,
                         ::testing::Values(BorderCase{"Red", "do", true},
                                           BorderCase{"Gold", "vang", true},
                                           BorderCase{"Purple", "tim", false}),
                         ::testsupport::CaseName{});

// The lock greys both the slot and its picture, and leaves the neighbour white. The reset answer
// brings slots with an empty "khoa", so both must be set back to white; a fill that only ever
// greyed would fail here.
TEST_F(LuckyWheel, ALockedSlotIsGreyUntilAResetUnlocksIt) {
  VongQuayMayMan& w = Open(Slots(2, {{"loai", "item"}, {"name", "Vang"}, {"khoa", "khoa"}}));
  EXPECT_FLOAT_EQ(ColorOf(w.Slot(2)).r, kGrey);
  EXPECT_FLOAT_EQ(ColorOf(w.Slot(2)->Child(0)).g, kGrey);
  EXPECT_FLOAT_EQ(ColorOf(w.Slot(1)).r, 1.f);
  w.ResetVongQuay();
  const json asked = AnswerOf("ResetVongQuay", {{"status", "0"},
                                                {"vongquay", Slots()},
                                                {"thongtinreset", "Còn 2 lần làm mới"}});
  // The reset names the wheel on show, so the answer can be drawn without another request for the
  // board.
  EXPECT_EQ(asked["data"], json({{"id", "acc-42"}, {"vongquay", "vongquaythuong"}}));
  EXPECT_FLOAT_EQ(ColorOf(w.Slot(2)).r, 1.f);
  EXPECT_FLOAT_EQ(ColorOf(w.Slot(2)->Child(0)).b, 1.f);
  EXPECT_EQ(TextAt(w, {4, 1}), "Còn 2 lần làm mới");
}

// "tim" is a frame the wheel knows and "bac" is not. An unknown quality must leave the sprite in
// place, not clear it: slot 5 still shows "xanh".
TEST_F(LuckyWheel, TheFrameFollowsTheQualityAndAnUnknownOneLeavesIt) {
  json slots = Slots(0, {{"loai", "item"}, {"name", "Vang"}, {"tuchat", "tim"}});
  slots[5] = {{"loai", "item"}, {"name", "Vang"}, {"tuchat", "bac"}};
  VongQuayMayMan& w = Open(slots);
  EXPECT_EQ(FrameOf(w.Slot(0)), "tim");
  EXPECT_EQ(FrameOf(w.Slot(5)), "xanh") << "the template's frame stays";
}

// ---- the control panel and switching --------------------------------------------------

TEST_F(LuckyWheel, TheAccumulationTextAndTheClaimButtonFollowTheAnswer) {
  VongQuayMayMan& w = Open(Slots(), "37", "0");
  // The whole request is compared, so an added or renamed field fails here too.
  EXPECT_EQ(sent, json({{"class", "VongQuayMayMan"},
                        {"method", "GetVongQuayMayMan"},
                        {"data", {{"id", "acc-42"}, {"vongquay", "vongquaythuong"}}}}));
  // The count in the answer is shown against 50. The claim button depends on the tickets waiting,
  // not on this count: "0" keeps it off here, and "2" turns it on after the switch below.
  EXPECT_EQ(TextAt(w, {1, 0}), "Lượt tích lũy\n37/50");
  EXPECT_FALSE(ChildAt(Board(w), {1, 3})->GetComponent<engine::Selectable>()->interactable);
  EXPECT_EQ(TextAt(w, {2, 1}), "20");
  EXPECT_EQ(TextAt(w, {2, 3}), "15");
  EXPECT_EQ(TextAt(w, {5, 0}), "5");

  w.ChuyenDoiVongQuay();
  AnswerOf("GetVongQuayMayMan", WheelData("vongquayvip", Slots(), "40", "2"));
  EXPECT_TRUE(ChildAt(Board(w), {1, 3})->GetComponent<engine::Selectable>()->interactable);
  w.NhanVeQuayVip();
  AnswerOf("NhanVeQuayVipTichLuy", {{"status", "0"}});
  // The panel adds the two claimed tickets to the 15 itself and sets the waiting count to 0, which
  // turns the button off. The bag stays at 15, since adding there as well would count the tickets
  // twice once the server delivers them.
  EXPECT_EQ(TextAt(w, {2, 3}), "17");
  EXPECT_EQ(TextAt(w, {1, 2}), "0");
  EXPECT_FALSE(ChildAt(Board(w), {1, 3})->GetComponent<engine::Selectable>()->interactable);
  EXPECT_EQ(Inventory::ins->GetItem("VeQuayVip"), 15) << "the server delivers the tickets";
}

TEST_F(LuckyWheel, SwitchingTwiceGivesTheNormalBoardAndIcons) {
  VongQuayMayMan& w = Open();
  auto sprite = [](const SceneObject* o) { return o->GetComponent<engine::Image>()->sprite.value(); };
  w.ChuyenDoiVongQuay();
  const json vip = AnswerOf("GetVongQuayMayMan", WheelData("vongquayvip", Slots()));
  EXPECT_EQ(vip["data"]["vongquay"], "vongquayvip");
  EXPECT_EQ(sprite(Board(w)), w.spriteVongQuayVip);
  // The icon in the control panel is taken from the ticket row: {2, 2} for the VIP wheel and {2,
  // 0} for the normal one. Comparing the two sprites spares the test their names.
  EXPECT_EQ(sprite(ChildAt(Board(w), {1, 7})), sprite(ChildAt(Board(w), {2, 2})));
  // The VIP wheel shows "luottichluyvip", so the 5 of the normal wheel gives way to 7.
  EXPECT_EQ(TextAt(w, {5, 0}), "7");
  w.ChuyenDoiVongQuay();
  AnswerOf("GetVongQuayMayMan", WheelData("vongquaythuong", Slots()));
  EXPECT_EQ(w.vongquayy, "vongquaythuong");
  EXPECT_EQ(sprite(Board(w)), w.spriteVongQuayThuong);
  for (int c : {7, 8}) EXPECT_EQ(sprite(ChildAt(Board(w), {1, c})), sprite(ChildAt(Board(w), {2, 0})));
  // The flag must be down once the answer has been handled.
  EXPECT_FALSE(w.load);
}

TEST_F(LuckyWheel, ZoomIsOffWhileShownAndOnAfterDestroy) {
  auto* zoom = game().sceneObject()->GetComponent<ZoomCamera>();
  // The camera component has to exist before Open, because opening the wheel is what turns it off.
  if (!zoom) zoom = game().sceneObject()->AddComponent<ZoomCamera>();
  VongQuayMayMan& w = Open();
  EXPECT_FALSE(zoom->enabled());
  w.ExitMenu();
  // Leaving takes a frame: the menu is gone from the cache, and zoom is back, once this step has
  // run.
  h.Step();
  EXPECT_EQ(menus().Cached("MenuVongQuayMayMan"), nullptr);
  EXPECT_TRUE(zoom->enabled());
}

// ---- one-ticket spins ---------------------------------------------------------------

struct GreyCase {
  const char* name;
  const char* tuchat;
  bool grey;
};

class OneTicket : public LuckyWheel, public ::testing::WithParamInterface<GreyCase> {};

TEST_P(OneTicket, TheRayPointsAtSlotOneAndRareSlotsGrey) {
  VongQuayMayMan& w = Open(Slots(1, {{"loai", "item"}, {"name", "Vang"}, {"tuchat", GetParam().tuchat}}));
  w.Quay("X1");
  // Spinning is blocked from the call itself, before the answer comes, so a second press cannot
  // send another request.
  EXPECT_FALSE(w.duocquay);
  const json asked = AnswerOf("QuayVongQuayMayMan", SpinAnswer(json::array({"1"}), json::array({Prize("Vang")})));
  EXPECT_EQ(asked["data"], json({{"id", "acc-42"}, {"vongquay", "vongquaythuong"}, {"quayx", "X1"}}));
  // The checks from here on follow the answer with no StepSeconds between, so the ray, the greying
  // and the counts belong to the handling of the answer and not to a later part of the sequence.
  EXPECT_NEAR(w.TiaSet->localEulerAngles().z, 137.f, 0.01f);
  EXPECT_TRUE(w.TiaSet->activeSelf());
  EXPECT_FLOAT_EQ(ColorOf(w.Slot(1)).r, GetParam().grey ? kGrey : 1.f);
  EXPECT_EQ(TextAt(w, {2, 1}), "19");
  // Unlike a claim, a spin changes the bag as well as the text: 20 becomes 19 in both.
  EXPECT_EQ(Inventory::ins->GetItem("VeQuayThuong"), 19);
  EXPECT_EQ(TextAt(w, {5, 0}), "6");
  EXPECT_EQ(TextAt(w, {1, 0}), "Lượt tích lũy\n38/50");
}

INSTANTIATE_TEST_SUITE_P(Qualities, OneTicket,
                         ::testing::Values(GreyCase{"Gold", "vang", true},
                                           GreyCase{"Purple", "tim", true},
                                           GreyCase{"Blue", "lam", false}),
                         ::testsupport::CaseName{});

// A refusal must undo the block that Quay set, or the player could neither spin nor leave. No
// ticket is taken: text and bag both stay at 20.
TEST_F(LuckyWheel, ARefusedSpinRestoresSpinningAndKeepsTheCounts) {
  VongQuayMayMan& w = Open();
  w.Quay("X1");
  AnswerOf("QuayVongQuayMayMan", kRefused);
  EXPECT_TRUE(w.duocquay);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không đủ vé quay"});
  EXPECT_EQ(TextAt(w, {2, 1}), "20");
  EXPECT_EQ(Inventory::ins->GetItem("VeQuayThuong"), 20);
  w.Quay("X1");
  EXPECT_TRUE(OpenOf("QuayVongQuayMayMan")) << "spinning is possible again";
}

// Reaching the reveal does not end the spin. Until the confirm has run, ExitMenu does nothing and
// Quay sends nothing; afterwards the same exit closes the menu.
TEST_F(LuckyWheel, ExitIsIgnoredBetweenSpinAndConfirm) {
  VongQuayMayMan& w = Open();
  SpinToReveal(w, "X1", SpinAnswer(json::array({"0"}), json::array({Prize("Vang")})));
  w.ExitMenu();
  h.Step();
  ASSERT_NE(menus().Cached("MenuVongQuayMayMan"), nullptr);
  w.Quay("X1");
  EXPECT_FALSE(OpenOf("QuayVongQuayMayMan")) << "no second spin before the confirm";
  Confirm(w);
  EXPECT_TRUE(w.duocquay);
  w.ExitMenu();
  h.Step();
  EXPECT_EQ(menus().Cached("MenuVongQuayMayMan"), nullptr);
}

// ---- ten-ticket spins ---------------------------------------------------------------

struct TenCase {
  const char* name;
  json positions;
};

class TenTickets : public LuckyWheel, public ::testing::WithParamInterface<TenCase> {};

TEST_P(TenTickets, EveryAnswerReachesTheRevealAndEndsSpinnable) {
  VongQuayMayMan& w = Open();
  w.ChuyenDoiVongQuay();
  // On the VIP wheel the cost comes out of the 15 VIP tickets, leaving 5, while the normal 20 must
  // not move.
  AnswerOf("GetVongQuayMayMan", WheelData("vongquayvip", Slots()));
  SpinToReveal(w, "X10", SpinAnswer(GetParam().positions, json::array({Prize("Vang"), Prize("KimCuong")})));
  SceneObject* panel = w.sceneObject()->Child(1);
  EXPECT_TRUE(panel->activeSelf());
  // The template plus the two prizes. The number follows the prize list, whatever the number of
  // positions in the answer.
  EXPECT_EQ(w.PrizeGrid()->ChildCount(), 3);
  EXPECT_TRUE(ChildAt(panel, {1, 0})->GetComponent<engine::Selectable>()->interactable);
  EXPECT_EQ(TextAt(w, {2, 3}), "5");
  EXPECT_EQ(TextAt(w, {2, 1}), "20") << "only the VIP tickets are spent";
  Confirm(w);
  EXPECT_TRUE(w.duocquay);
  EXPECT_FALSE(panel->activeSelf());
}

// The number of positions is not tied to the ten tickets: eleven, ten, none and a mixed list all
// have to finish, or the wheel would stay blocked. Numbers and strings are both accepted. With
// eight slots, 9 and -1 point at none and are passed over, while 1 and 2 are still played.
INSTANTIATE_TEST_SUITE_P(
    Positions, TenTickets,
    ::testing::Values(TenCase{"Eleven", json{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2}},
                      TenCase{"Ten", json{"0", "1", "2", "3", "4", "5", "6", "7", "0", "1"}},
                      TenCase{"None", json::array()},
                      TenCase{"OutOfRangeSkipped", json{1, 9, -1, 2}}),
    ::testsupport::CaseName{});

// ---- reveal and confirm on the manual clock -------------------------------------------

TEST_F(LuckyWheel, ASinglePrizeStandsOffTheGridAndTheNextDrawUsesIt) {
  VongQuayMayMan& w = Open();
  SpinToReveal(w, "X1", SpinAnswer(json::array({"2"}), json::array({Prize("Vang")})));
  SceneObject* grid = w.PrizeGrid();
  auto* layout = grid->GetComponent<engine::GridLayoutGroup>();
  // The grid layout would move the prize back into its first cell, so it has to be off for the
  // offset checked below to hold.
  EXPECT_FALSE(layout->enabled());
  ASSERT_EQ(grid->ChildCount(), 2);
  // Child 0 of the grid is the template, so the copies begin at index 1.
  const engine::Vec3 at = grid->Child(1)->position();
  EXPECT_NEAR(at.x, grid->position().x - 0.5f, 1e-4);
  EXPECT_NEAR(at.y, grid->position().y + 0.6f, 1e-4);
  EXPECT_TRUE(grid->Child(1)->Child(0)->activeSelf());
  EXPECT_EQ(ChildAt(grid->Child(1), {0, 0})->name(), "itemVang");
  Confirm(w);
  EXPECT_EQ(grid->ChildCount(), 1) << "the copies go, the template stays";

  // The second draw has two prizes, so the layout must come back on; left off from the single
  // prize, it would not arrange them.
  SpinToReveal(w, "X10", SpinAnswer(json::array({1, 2}), json::array({Prize("Vang"), Prize("KimCuong")})));
  EXPECT_TRUE(layout->enabled());
}

TEST_F(LuckyWheel, ConfirmFliesEachPrizeToTheGiftBoxATenthApart) {
  // The prizes fly to the object with this tag, so one is made if the scene has none.
  SceneObject* hopqua = SceneObject::FindWithTag("hopqua");
  if (!hopqua) {
    hopqua = SceneObject::Create("btnHopQua");
    hopqua->SetTag("hopqua");
  }
  VongQuayMayMan& w = Open();
  SpinToReveal(w, "X10", SpinAnswer(json::array({1, 2, 3}), json::array({Prize("Vang"), Prize("KimCuong"), Prize("Trung")})));
  // Taken after the reveal, so that the differences below count the confirm's own flights.
  const std::size_t before = Flights().size();
  w.XacNhanQua();
  // The confirm button is off at once, before any time passes, so a second press cannot start the
  // flights again.
  EXPECT_FALSE(ChildAt(w.sceneObject(), {1, 1, 0})->GetComponent<engine::Selectable>()->interactable);
  // The samples fall at 0.05, 0.15 and 0.25 seconds, halfway between launches at 0, 0.1 and 0.2,
  // so the rounding of the small steps cannot move a launch across a check.
  h.StepSeconds(0.05, 0.01f);
  EXPECT_EQ(Flights().size(), before + 1);
  h.StepSeconds(0.1, 0.01f);
  EXPECT_EQ(Flights().size(), before + 2);
  h.StepSeconds(0.1, 0.01f);
  ASSERT_EQ(Flights().size(), before + 3);
  for (std::size_t i = before; i < Flights().size(); ++i) EXPECT_EQ(Flights()[i]->vitribay.Get(), hopqua);
  EXPECT_FALSE(w.duocquay) << "the panel closes after the flights";
  h.StepSeconds(1, 0.01f);
  EXPECT_TRUE(w.duocquay);
}

}  // namespace
}  // namespace game
