// The chest spin: a chest of the bag (itemRuong) opens its board on the
// screen "MenuGiaoDienRuong" (real template, request-road game scene), the
// frame hops, the prize flies and the chest count drops.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/social/Friend.h"
#include "game/social/MenuQuayRuong.h"
#include "game/social/itemRuong.h"
#include "tests/CaseName.h"
#include "tests/game/social/MethodRoad.h"

namespace game {
namespace {

using engine::ChildAt;
using engine::SceneObject;
using nlohmann::json;

// Prizes named prefix0, prefix1 and so on, with counts starting at one: Items(9, "A") ends with A8
// and "x9". The prefix tells which board a cell was last drawn from.
json Items(int n, const std::string& prefix) {
  json qua = json::array();
  for (int i = 0; i < n; ++i) qua.push_back({{"nameitem", prefix + std::to_string(i)}, {"soluong", "x" + std::to_string(i + 1)}});
  return qua;
}
// The default states give each milestone slot a different case by its index: not yet, claimable,
// claimed, then "khac", a word outside those three.
json Board(const json& qua, const std::string& solan = "120",
           const json& states = json{"chuaduocnhan", "duocnhan", "danhan", "khac", "chuaduocnhan"}) {
  return {{"status", "0"}, {"qua", qua}, {"solanquayruong", solan}, {"quaRuong", states}};
}
// The server names the prize, and the screen finds the cell to stop on by that name.
json Won(const std::string& namee) { return {{"status", "0"}, {"data", {{"namee", namee}}}}; }

// A test puts a chest in the bag, opens its board by answering UseItem, then spins and answers
// QuayRuong. The chest count lives in the Inventory singleton, which both the chest and the screen
// work with.
class ChestSpin : public socialtest::MethodRoad {
 protected:
  void SetUp() override {
    MethodRoad::SetUp();
    game().sceneObject()->AddComponent<Friend>();
    // The road scene has no bag window: the chest's entry is made here, a
    // count text as child 0 as the bag draws it.
    if (!Inventory::ins) SceneObject::Create("Inventory")->AddComponent<Inventory>();
  }
  // n chests of "RuongVang" in the bag; the bag entry carries the chest.
  itemRuong& Chest(int n) {
    // The entry, the bag key and the chest name must agree: the bag uses "item" before the name,
    // while requests and GetItem use "RuongVang" alone.
    SceneObject* entry = SceneObject::Create("itemRuongVang");
    entry->AddComponent<engine::Image>();
    SceneObject::Create("Text", entry)->AddComponent<engine::Text>()->text = std::to_string(n);
    auto* chest = entry->AddComponent<itemRuong>();
    chest->nameruong = "RuongVang";
    // The count is held as a number here and as text in the entry's child, so both start from n.
    Inventory::ins->ListItemThuong["itemRuongVang"] = {n, entry};
    return *chest;
  }
  // Answers the board request and keeps it in `sent` for checking. The screen is cached, so a
  // second Open redraws the same component and an earlier reference stays usable.
  MenuQuayRuong& Open(itemRuong& chest, const json& board, bool autoquay = false) {
    chest.XemRuong(autoquay);
    sent = AnswerOf("UseItem", board);
    return *menus().Cached(MenuQuayRuong::kMenu)->GetComponent<MenuQuayRuong>();
  }
  static SceneObject* Cell(MenuQuayRuong& m, int i) { return m.Oquay->Child(i); }
  static std::string TextOf(const SceneObject* o) {
    return std::string(o->GetComponent<engine::Text>()->text.value());
  }
  // Counts the flying pictures on the top layer. Tests compare it with an earlier reading, so only
  // a new flight matters.
  int Flights() {
    int n = 0;
    for (int i = 0; i < layer->ChildCount(); ++i) n += layer->Child(i)->GetComponent<QuaBay>() != nullptr;
    return n;
  }
  json sent;
};

TEST_F(ChestSpin, FewerPrizesLeaveTheOtherCellsAndDragonsReadSao) {
  itemRuong& chest = Chest(3);
  MenuQuayRuong& m = Open(chest, Board(Items(9, "A")));
  EXPECT_EQ(sent, json({{"class", "Main"}, {"method", "UseItem"}, {"data", {{"nameitem", "RuongVang"}}}}));
  // The second board has two prizes for nine cells, so cells 2 to 8 must still show A2 to A8 from
  // the first board.
  json qua = Items(1, "B");
  qua.push_back({{"namerong", "RongLua"}, {"tienhoa", "2"}, {"sao", "3"}});
  Open(chest, Board(qua));
  EXPECT_EQ(Cell(m, 0)->name(), "B0");
  EXPECT_EQ(Cell(m, 1)->name(), "RongLua");
  EXPECT_EQ(TextOf(Cell(m, 1)->Child(1)), "3 sao");
  // The dragon's picture name is its namerong followed by tienhoa, "RongLua" and "2".
  EXPECT_EQ(Cell(m, 1)->Child(0)->GetComponent<engine::Image>()->sprite.value(),
            Inventory::LoadSpriteRong("RongLua2", -1));
  for (int i = 2; i < 9; ++i) {
    EXPECT_EQ(Cell(m, i)->name(), "A" + std::to_string(i));
    EXPECT_EQ(TextOf(Cell(m, i)->Child(1)), "x" + std::to_string(i + 1));
  }
}

TEST_F(ChestSpin, SeededHopsStayOnTheFirstEightAndTheNinthCellCanBeWon) {
  itemRuong& chest = Chest(3);
  MenuQuayRuong& m = Open(chest, Board(Items(9, "A")));
  m.QuayRuong();
  // A8 is the ninth prize, outside the cells the frame hops over, so it can be reached only by the
  // final placement.
  EXPECT_EQ(AnswerOf("QuayRuong", Won("A8"))["data"], json({{"nameRuong", "RuongVang"}}));
  // While the spin runs both the spin button and the exit are off, which rules out a second spin
  // or leaving half way.
  EXPECT_FALSE(m.btnquay->interactable);
  EXPECT_FALSE(m.btnexit->activeSelf());
  // The frame has no cell index to read, so its cell is found by comparing positions exactly.
  auto onCell = [&](int first, int last) {
    for (int i = first; i <= last; ++i) {
      if (m.VienXanh->position() == Cell(m, i)->position()) return true;
    }
    return false;
  };
  // The frame is checked before each step, so the first position counts too. A step of 0.05 s is
  // one hop; a changed hop time would put this loop out of step with the spin.
  for (int hop = 0; hop < MenuQuayRuong::kSoBuocNhay; ++hop) {
    ASSERT_TRUE(onCell(0, 7)) << "hop " << hop;
    h.Step(0.05f);
  }
  EXPECT_EQ(m.VienXanh->position(), Cell(m, 8)->position());
  // Read after the hops and before the prize leaves, so the difference is that one flight.
  const int before = Flights();
  h.StepSeconds(1.5, 0.01f);
  EXPECT_EQ(Flights(), before + 1);
  EXPECT_FALSE(Cell(m, 8)->Child(0)->activeSelf());
  // One chest of three is spent, and the button's text must show the same remaining 2.
  EXPECT_EQ(Inventory::ins->GetItem("RuongVang"), 2);
  EXPECT_TRUE(m.btnquay->interactable);
  EXPECT_TRUE(m.btnexit->activeSelf());
  EXPECT_FALSE(m.VienXanh->activeSelf());
  EXPECT_EQ(TextOf(m.btnquay->sceneObject()->Child(0)), "Bắt Đầu (2)");
  EXPECT_TRUE(OpenOf("UseItem")) << "the board is asked for again";
}

TEST_F(ChestSpin, WithAutoquayTheSpinStartsOnceTheBoardIsDrawn) {
  itemRuong& chest = Chest(2);
  MenuQuayRuong& m = Open(chest, Board(Items(9, "A")), true);
  EXPECT_EQ(Cell(m, 4)->name(), "A4");
  // The test never calls QuayRuong itself, so this request can only come from autoquay once the
  // board was answered.
  EXPECT_TRUE(OpenOf("QuayRuong"));
}

TEST_F(ChestSpin, AfterTheLastChestTheScreenHides) {
  itemRuong& chest = Chest(1);
  MenuQuayRuong& m = Open(chest, Board(Items(9, "A")));
  m.QuayRuong();
  AnswerOf("QuayRuong", Won("A3"));
  // Four seconds in small frames cover the hops, the flight and the closing.
  h.StepSeconds(4, 0.01f);
  EXPECT_FALSE(m.sceneObject()->activeSelf());
  // With no chest left the board is not asked for again, unlike after a spin that leaves some.
  EXPECT_FALSE(OpenOf("UseItem"));
  EXPECT_EQ(Inventory::ins->GetItem("RuongVang"), 0);
}

TEST_F(ChestSpin, ARefusedBoardClosesTheScreen) {
  itemRuong& chest = Chest(2);
  // A good board is drawn first, so the refusal has to close a screen that is already showing.
  MenuQuayRuong& m = Open(chest, Board(Items(9, "A")));
  Open(chest, {{"status", "1"}, {"message", "Rương đã hết"}});
  EXPECT_FALSE(m.sceneObject()->activeSelf());
  EXPECT_EQ(Notices(), std::vector<std::string>{"Rương đã hết"});
}

struct MocCase {
  const char* name;
  int slot;
  bool reached, claimable;
  const char* state;  // "" : the template's picture stays
};

// Each case reads one slot of the same board, drawn by the default states, so the slot number also
// selects the state word.
class Milestones : public ChestSpin, public ::testing::WithParamInterface<MocCase> {};

TEST_P(Milestones, TheSlotsFollowTheStateTable) {
  MenuQuayRuong& m = Open(Chest(2), Board(Items(9, "A"), "350"));
  // 350 spins fill the bar to exactly half.
  EXPECT_FLOAT_EQ(m.imgThanhQua->fillAmount, 0.5f);
  EXPECT_EQ(m.txtsolanquay->text.value(), "350");
  const MocCase& c = GetParam();
  SceneObject* slot = m.Qua->Child(c.slot);
  const auto image = slot->GetComponent<engine::Image>()->sprite.value();
  const auto state = slot->Child(0)->GetComponent<engine::Image>()->sprite.value();
  // An absent sprite is read as an empty name, so a missing picture fails the comparison and does
  // not crash the test.
  EXPECT_EQ(image ? image->name() : "", c.reached ? "DenMoc" : "ChuaDenMoc");
  const std::string stateName = state ? state->name() : "";
  EXPECT_EQ(stateName, c.state);
  EXPECT_EQ(slot->Child(1)->activeSelf(), c.claimable);
}

// Reached and claimable differ only for a claimed slot, which keeps the reached picture but loses
// its button. Slot 3 has the unknown word "khac" and keeps the picture it had in the template.
INSTANTIATE_TEST_SUITE_P(
    States, Milestones,
    ::testing::Values(MocCase{"NotYet", 0, false, false, "ChuaNhan"},
                      MocCase{"Claimable", 1, true, true, "DuocNhan"},
                      MocCase{"Claimed", 2, true, false, "DaNhan"},
                      MocCase{"UnknownLeavesTheTemplate", 3, false, false, "ChuaNhan"}),
    ::testsupport::CaseName{});

TEST_F(ChestSpin, AClaimedMilestoneShowsClaimed) {
  MenuQuayRuong& m = Open(Chest(2), Board(Items(9, "A")));
  Press(m.Qua->Child(1)->Child(1));
  // The slot is sent as its index in text, so the second milestone is "1".
  EXPECT_EQ(AnswerOf("NhanQuaRuong", {{"status", "0"}})["data"], json({{"ruong", "1"}}));
  // The slot changes on the answer alone, with no new board needed.
  EXPECT_EQ(m.Qua->Child(1)->Child(0)->GetComponent<engine::Image>()->sprite.value(), m.spdanhan);
  EXPECT_FALSE(m.Qua->Child(1)->Child(1)->activeSelf());
}

TEST_F(ChestSpin, WhileVisitingTheGiftDialogOpensAndNoUseItemIsSent) {
  itemRuong& chest = Chest(4);
  // Visiting is read from the Friend singleton when the chest is opened, so the flag is set before
  // XemRuong.
  Friend::ins->QuaNha = true;
  chest.XemRuong(false);
  h.Step();
  EXPECT_TRUE(SentOf("UseItem").empty());
  EXPECT_NE(menus().Cached("MenuTangQua"), nullptr);
  Friend::ins->QuaNha = false;
}

TEST_F(ChestSpin, AnUnmatchedPrizeStillHandsOutAndRecovers) {
  itemRuong& chest = Chest(3);
  MenuQuayRuong& m = Open(chest, Board(Items(9, "A")));
  m.QuayRuong();
  // No cell bears this name, so the spin has nowhere to stop and no picture to send flying. The
  // answer also carries a whole dragon, which must not upset the ending.
  json won = Won("KhongCo");
  won["data"].update({{"namerong", "Rồng Lửa"}, {"id", "r-77"}, {"nameitem", "RongLua-Hiem"},
                      {"sao", "2"}, {"level", "1"}, {"exp", "0"}, {"maxexp", "100"},
                      {"tienhoa", "1"}, {"nameobject", "RongLua"}, {"ngoc", json::array()}});
  AnswerOf("QuayRuong", won);
  const int before = Flights();
  h.StepSeconds(4, 0.01f);
  EXPECT_EQ(Flights(), before) << "nothing flies";
  // The chest is spent even though no cell matched, since the server has already handed out the
  // prize.
  EXPECT_EQ(Inventory::ins->GetItem("RuongVang"), 2);
  EXPECT_TRUE(m.btnquay->interactable);
  EXPECT_TRUE(m.btnexit->activeSelf());
  EXPECT_TRUE(m.sceneObject()->activeSelf());
  EXPECT_TRUE(OpenOf("UseItem")) << "the board refreshes";
}

}  // namespace
}  // namespace game
