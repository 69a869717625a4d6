// Board 2 of the dragon-ball screen on its real template: the price per
// cell, the capsule chooser, the covered board and its prize, track 2, and
// capsule crafting with the recipe-shard shop.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/shell/Running.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/CaseName.h"
#include "tests/game/events/y2023/DragonBallFixture.h"

namespace game::dragonballtest {
namespace {

// Builds one entry of the opening answer's capsule list. `soitem` is a count, and the screen draws
// that many cells: an entry with 2 gives two cells of the same name.
json Capsule(const char* mau, const char* nameitem, const char* namecapsule, int soitem = 1) {
  return {{"mau", mau}, {"nameitem", nameitem}, {"namecapsule", namecapsule}, {"soitem", soitem}};
}

// Names of the capsule cells in display order. Counting starts at 1 because child 0 is the cell
// template, which stays in the list. A null list gives an empty vector.
std::vector<std::string> Cells(SceneObject* list) {
  std::vector<std::string> out;
  for (int i = 1; list != nullptr && i < list->ChildCount(); ++i) out.push_back(list->Child(i)->name());
  return out;
}

// False also when the object is null or carries no Button, so callers can pass the result of a
// lookup unchecked.
bool Interactable(SceneObject* o) {
  auto* button = o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
  return button != nullptr && button->interactable;
}

// Opens the screen, switches to board 2 and gives short paths into its template. The lookup
// helpers dereference `s`, so a test must call OpenBoard first and assert that its result is not
// null. The helpers go by child index, so the order of children in the template matters.
class CapsuleBoard : public DragonBall {
 protected:
  // The screen with board 2 open, from an opening answer changed by `edit`.
  template <class Edit>
  Event7VienNgocRong2023* OpenBoard(Edit edit) {
    // The default capsules expand to the cells capA, capA, capB. Many tests below rely on exactly
    // these three.
    json answer = OpeningAnswer(json::array({Capsule("Lam", "Vang", "capA", 2), Capsule("Vang", "RongLua", "capB")}));
    // The edit has to come before Open, so that the screen loads the changed data as if the server
    // had sent it.
    edit(answer["data"]);
    s = Open(answer);
    // A failed opening is returned as null, so the test's ASSERT_NE reports it and nothing here
    // dereferences it.
    if (s != nullptr) {
      Press(Part(*s, "GiaoDien1/btnGiaoDien2"));
      h.Step();
    }
    return s;
  }
  Event7VienNgocRong2023* OpenBoard() {
    return OpenBoard([](json&) {});
  }
  SceneObject* B2(const std::string& path) { return Part(*s, "GiaoDien2/" + path); }
  SceneObject* Chooser(const std::string& path) { return B2("GiaoDienChonCapsule/" + path); }
  SceneObject* Slot() { return B2("KhungCapsuleChon"); }
  SceneObject* Cell(int r, int c) { return B2("allO")->Child(r)->Child(c); }
  SceneObject* Track2Row(int i) { return B2("allMocQua/Content")->Child(i); }
  // The recipes begin at the fifth child of CongThuc, so recipe 0 is child 4 and recipe 1 is child
  // 5.
  SceneObject* Recipe(int i) { return B2("MenuCheTaoCapsule/CongThuc")->Child(4 + i); }
  // The craft button sits at a different index in each recipe: child 1 of the button group for
  // recipe 0, child 2 for recipe 1.
  SceneObject* CraftButton(int i) { return Recipe(i)->Child(4)->Child(1 + i); }
  // Returns the shell's bag and creates one on first use. Adding the Inventory component is
  // expected to register it, since the second shell::Bag() call returns it.
  Inventory* Bag() {
    if (shell::Bag() == nullptr) SceneObject::Create("Bag")->AddComponent<Inventory>();
    return shell::Bag();
  }
  // Writes the count straight into the bag's table under the full key "itemHoaTuyet", whereas
  // GetItem is asked for "HoaTuyet". Recipe rows already drawn need a new load to show the change.
  void Snowflakes(int n) { Bag()->ListItemThuong["itemHoaTuyet"].soluong = n; }

  // Null until OpenBoard has run.
  Event7VienNgocRong2023* s = nullptr;
};

// ---- price per cell --------------------------------------------------------------------

struct PriceCase {
  const char* name;
  const char* mau;
  const char* detectors;
  const char* price;
  const char* shortfall;  // "" when none shows
};

// Opens the board with a chosen capsule of each colour and a given number of detectors, then reads
// the price and the shortfall line.
class CellPrice : public CapsuleBoard, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(CellPrice, FollowsTheChosenColourAndTheDetectorsOwned) {
  const PriceCase& c = GetParam();
  ASSERT_NE(OpenBoard([&](json& d) {
              // The chosen capsule is part of the opening answer, so the price is checked on load
              // without going through the chooser.
              d["CapsuleChon"] = {{"mau", c.mau}, {"nameitem", "Vang"}, {"namecapsule", "capA"}};
              d["allItem"]["MayDoCapsule"] = c.detectors;
            }),
            nullptr);
  EXPECT_EQ(TextOf(B2("txtgiamo")),
            std::string("Giá mở mỗi mảnh ghép của Capsule này là <color=orange>") + c.price + "</color>");
  SceneObject* shortfall = B2("txtgiamo")->Child(1);
  // An empty expected text means the shortfall line must be hidden; the test looks at the first
  // character of the C string.
  EXPECT_EQ(shortfall->activeSelf(), *c.shortfall != 0);
  if (*c.shortfall != 0) EXPECT_EQ(TextOf(shortfall), c.shortfall);
}

// Each missing detector costs 10 diamonds: gold needs 40, 25 are owned, and the 15 missing make
// 150; blue needs 10, 4 are owned, and the 6 missing make 60. Purple owns exactly its price of 30,
// the boundary where no shortfall shows. An unknown colour costs 0.
INSTANTIATE_TEST_SUITE_P(
    Colours, CellPrice,
    ::testing::Values(PriceCase{"GoldShort", "Vang", "25", "40",
                                "Hiện tại sở hữu <color=orange>25</color> máy dò, Mở mảnh ghép tiếp theo yêu cầu "
                                "thêm <color=lime>150 Kim cương</color>"},
                      PriceCase{"PurpleEnough", "Tim", "30", "30", ""},
                      PriceCase{"BlueShort", "Lam", "4", "10",
                                "Hiện tại sở hữu <color=orange>4</color> máy dò, Mở mảnh ghép tiếp theo yêu cầu "
                                "thêm <color=lime>60 Kim cương</color>"},
                      PriceCase{"UnknownColour", "Hong", "0", "0", ""}),
    ::testsupport::CaseName{});

// ---- the chooser ----------------------------------------------------------------------------

TEST_F(CapsuleBoard, APreviewAsksByTheShownTab) {
  ASSERT_NE(OpenBoard(), nullptr);
  Press(B2("btnChonCapsule"));
  ASSERT_TRUE(B2("GiaoDienChonCapsule")->activeSelf());
  SceneObject* list = CapsuleList(*s);
  // Child 0 is the template and children 1 and 2 are the two capA cells, so child 3 is capB.
  Press(list->Child(3)->Child(0));  // capB's button
  Press(Chooser("btnTabPhanRa"));
  EXPECT_FALSE(Chooser("gdchoncs")->activeSelf());
  Press(list->Child(1)->Child(0));
  const auto sent = SentOf("ChonCapsule");
  // The first press came from the use tab, which is open by default, and the second from the
  // decompose tab, so the two requests differ in "giaodien" as well as in the capsule.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].value("class", ""), "EventRongThan2023");
  EXPECT_EQ(sent[0]["data"], json({{"giaodien", "ChonCapsule"}, {"nameCapsule", "capB"}}));
  EXPECT_EQ(sent[1]["data"], json({{"giaodien", "PhanRaCapsule"}, {"nameCapsule", "capA"}}));

  // This one answer carries the texts of both tabs: the uses left for the one and the decompose
  // price for the other.
  AnswerOf("ChonCapsule", {{"status", "0"},
                           {"Capsule", {{"mau", "Tim"}, {"nameitem", "RongLua"}, {"namecapsule", "capB"},
                                        {"namehienthi", "Capsule Tím"}}},
                           {"txtcapsulesudung", "Còn 2 lượt dùng"},
                           {"giaphanra", "30"}});
  EXPECT_EQ(TextOf(Chooser("ttxnamecapsule")), "Capsule Tím");
  EXPECT_TRUE(Chooser("ttxnamecapsule")->activeSelf());
  SceneObject* preview = Chooser("KhungCapsule");
  EXPECT_TRUE(preview->activeSelf());
  EXPECT_EQ(SpriteName(preview->Child(0)), "Tim");
  // The item picture's sprite name is the answer's "nameitem" with a "1" added, while the frame
  // below uses the colour in lower case.
  EXPECT_EQ(SpriteName(preview->Child(1)), "RongLua1");
  // The preview's item object is renamed to the capsule. The decompose button later takes the
  // capsule to send from this name.
  EXPECT_EQ(preview->Child(1)->name(), "capB");
  EXPECT_EQ(SpriteName(preview), "tim");
  EXPECT_EQ(TextOf(Chooser("gdchoncs/txtgioihan")), "Còn 2 lượt dùng");
  EXPECT_EQ(TextOf(Chooser("gdphanracs/txtgiaphanra")), "30");
  // The use tab was hidden above, but activeSelf reads the button's own flag, so both buttons can
  // be checked here.
  EXPECT_TRUE(Chooser("gdchoncs/btnBatDau")->activeSelf());
  EXPECT_TRUE(Chooser("gdphanracs/btnPhanRa")->activeSelf());

  // A status other than "0" shows its message and leaves the last good preview in place.
  AnswerOf("ChonCapsule", {{"status", "2"}, {"message", "Capsule không tồn tại"}});
  EXPECT_EQ(Notices().back(), "Capsule không tồn tại");
  EXPECT_EQ(preview->Child(1)->name(), "capB");
}

// Two cells are named capA, so removing by name has to stop at the first match, or one decompose
// would take both from the list.
TEST_F(CapsuleBoard, ADecomposeRemovesOnlyTheFirstCellOfThatCapsule) {
  ASSERT_NE(OpenBoard(), nullptr);
  Press(B2("btnChonCapsule"));
  Press(Chooser("btnTabPhanRa"));
  // Sets the preview's name directly, in place of a preview request and its answer, because the
  // decompose request reads the capsule from it.
  Chooser("KhungCapsule")->Child(1)->SetName("capA");
  Press(Chooser("gdphanracs/btnPhanRa"));
  ASSERT_EQ(SentOf("XacNhanCapsule").size(), 1u);
  EXPECT_EQ(SentOf("XacNhanCapsule")[0]["data"], json({{"giaodien", "PhanRaCapsule"}, {"nameCapsule", "capA"}}));
  AnswerOf("XacNhanCapsule",
           {{"status", "0"}, {"giaodien", "PhanRaCapsule"}, {"nameCapsule", "capA"}, {"ManhCongThuc", "12"}});
  EXPECT_EQ(Cells(CapsuleList(*s)), (std::vector<std::string>{"capA", "capB"}));
  // "ManhCongThuc" in the answer replaces the stored shard count.
  EXPECT_EQ(s->GetItemEvent("ManhCongThuc"), "12");
  EXPECT_EQ(Notices().back(), "Phân rã thành công!");
  // After a decompose the price returns to "0" and the preview is hidden, since the previewed
  // capsule may no longer be in the list.
  EXPECT_EQ(TextOf(Chooser("gdphanracs/txtgiaphanra")), "0");
  EXPECT_FALSE(Chooser("KhungCapsule")->activeSelf());
  EXPECT_TRUE(Slot()->Child(0)->activeSelf()) << "no capsule was chosen";

  // An answer naming the cell template's own name leaves the template be.
  Press(Chooser("gdphanracs/btnPhanRa"));
  AnswerOf("XacNhanCapsule",
           {{"status", "0"}, {"giaodien", "PhanRaCapsule"}, {"nameCapsule", "Capsule"}, {"ManhCongThuc", "13"}});
  // One more frame, so that a removal put off to the end of a frame would show up in the checks
  // below.
  h.Step();
  EXPECT_EQ(CapsuleList(*s)->Child(0)->name(), "Capsule");
  EXPECT_EQ(Cells(CapsuleList(*s)), (std::vector<std::string>{"capA", "capB"}));
}

// Follows a capsule from the chooser into the board's slot and out again. Slot child 0 is the
// empty state and child 1 the chosen capsule, and one of them is shown at a time.
TEST_F(CapsuleBoard, AUseFillsTheSlotAndAGiveUpEmptiesIt) {
  ASSERT_NE(OpenBoard([](json& d) { d["allItem"]["MayDoCapsule"] = "25"; }), nullptr);
  Press(B2("btnChonCapsule"));
  // No preview was requested first; the answer alone decides what fills the slot.
  Press(Chooser("gdchoncs/btnBatDau"));
  AnswerOf("XacNhanCapsule", {{"status", "0"},
                              {"giaodien", "ChonCapsule"},
                              {"CapsuleChon", {{"mau", "Vang"}, {"nameitem", "RongLua"}, {"namecapsule", "capB"}}}});
  SceneObject* chosen = Slot()->Child(1);
  EXPECT_FALSE(Slot()->Child(0)->activeSelf());
  EXPECT_TRUE(chosen->activeSelf());
  EXPECT_EQ(SpriteName(chosen->Child(0)), "Vang");
  EXPECT_EQ(chosen->Child(1)->name(), "capB");
  EXPECT_EQ(SpriteName(chosen), "vang");
  EXPECT_FALSE(B2("GiaoDienChonCapsule")->activeSelf());
  // The price follows the newly chosen gold capsule at once, without reopening the board.
  EXPECT_EQ(TextOf(B2("txtgiamo")), "Giá mở mỗi mảnh ghép của Capsule này là <color=orange>40</color>");
  EXPECT_EQ(Cells(CapsuleList(*s)), (std::vector<std::string>{"capA", "capA", "capB"})) << "kept until its board is done";

  // The give-up asks first, then goes past a closed send gate.
  Press(chosen->FindChild("btnHuy"));
  EXPECT_TRUE(SentOf("HuyCapsule").empty());
  // The confirmation dialog is taken from the menu cache; the press on btnHuy alone must send
  // nothing.
  SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
  ASSERT_TRUE(dialog != nullptr && dialog->activeInHierarchy());
  auto* confirm = dialog->GetComponent<ThongBaoChon>();
  EXPECT_EQ(confirm->txtThongBao->text, "Hủy chọn không mất Capsule nhưng mảnh ghép sẽ bị reset");
  // Closes the static send gate to show that the give-up ignores it. It is opened again right
  // after the press, because the flag outlives this test.
  NetworkManager::isSend = false;
  Press(confirm->btnChon->sceneObject());
  NetworkManager::isSend = true;
  ASSERT_EQ(SentOf("HuyCapsule").size(), 1u);
  EXPECT_EQ(SentOf("HuyCapsule")[0].value("class", ""), "EventRongThan2023");
  EXPECT_FALSE(SentOf("HuyCapsule")[0].contains("data"));
  // The answer brings the reset board: "damo" marks an opened cell, whose cover is hidden, and "x"
  // a cell still covered.
  AnswerOf("HuyCapsule", {{"status", "0"}, {"OGiaoDien2", json::array({json::array({"x", "damo"})})}});
  EXPECT_TRUE(Slot()->Child(0)->activeSelf());
  EXPECT_FALSE(chosen->activeSelf());
  EXPECT_TRUE(Cell(0, 0)->activeSelf());
  EXPECT_FALSE(Cell(0, 1)->activeSelf());
}

// ---- the covered board --------------------------------------------------------------------------

TEST_F(CapsuleBoard, BoardCellsFollowTheAnswerWithinTheTemplatesBoard) {
  ASSERT_NE(OpenBoard([](json& d) {
              // The rows are ragged on purpose. Cells the answer lacks stay covered, as in row 1
              // with its single "damo", and whatever lies beyond the 3 by 3 template, such as the
              // fourth entry of row 2 and the whole fourth row, is ignored.
              d["OGiaoDien2"] = {{"damo", "x", "damo"}, {"damo"}, {"x", "x", "x", "damo"}, {"damo", "damo"}};
            }),
            nullptr);
  const std::vector<std::vector<bool>> shown = {{false, true, false}, {false, true, true}, {true, true, true}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Cell(r, c)->activeSelf(), shown[r][c]) << r << "," << c;

  Press(Cell(1, 2));
  ASSERT_EQ(SentOf("MoOGiaoDien2").size(), 1u);
  // "mang" is the row and "mangtrong" the column, both counted from 0 and sent as strings.
  EXPECT_EQ(SentOf("MoOGiaoDien2")[0]["data"], json({{"mang", "1"}, {"mangtrong", "2"}}));
}

// Opens two cells: the first answer only redraws the board, the second has "reset" true and ends
// it. The chosen capsule leaves the list at the end of its board, not when it is put in the slot.
TEST_F(CapsuleBoard, ACellAnswerRedrawsAndACompleteBoardPaysItsPrize) {
  ASSERT_NE(OpenBoard([](json& d) {
              d["CapsuleChon"] = {{"mau", "Luc"}, {"nameitem", "RongLua"}, {"namecapsule", "capB"}};
              d["allItem"]["MayDoCapsule"] = "30";
              d["quatichluyGd2"] = {"chuaduocnhan"};
            }),
            nullptr);
  Press(Cell(0, 0));
  // "reset" false keeps the chosen capsule, the list and the closed prize panel as they were. A
  // board of one cell is enough, as the missing cells are drawn covered.
  AnswerOf("MoOGiaoDien2", {{"status", "0"}, {"OGiaoDien2", json::array({json::array({"damo"})})}, {"info", "Mở thành công"},
                            {"reset", false}, {"MayDoCapsule", "10"}});
  EXPECT_FALSE(Cell(0, 0)->activeSelf());
  EXPECT_EQ(s->GetItemEvent("MayDoCapsule"), "10");
  // A green capsule costs 20 per cell, so the 10 detectors left after this answer bring the
  // shortfall line up.
  EXPECT_TRUE(B2("txtgiamo")->Child(1)->activeSelf()) << "10 of 20 detectors";
  EXPECT_EQ(Notices().back(), "Mở thành công");
  EXPECT_TRUE(Slot()->Child(1)->activeSelf());
  EXPECT_FALSE(B2("PanelNhanQua")->activeSelf());
  EXPECT_EQ(Cells(CapsuleList(*s)), (std::vector<std::string>{"capA", "capA", "capB"}));

  Press(Cell(0, 1));
  // The completing answer names the capsule to remove but no picture for the prize. The panel's
  // picture must therefore come from the capsule that was chosen, whose item is "RongLua".
  AnswerOf("MoOGiaoDien2", {{"status", "0"}, {"OGiaoDien2", json::array()}, {"info", "Hoàn thành"}, {"reset", true},
                            {"namecapsule", "capB"}, {"quatichluyGd2", {"duocnhan"}}, {"solanQuaAi", "3"},
                            {"MayDoCapsule", "0"}});
  EXPECT_TRUE(Slot()->Child(0)->activeSelf());
  EXPECT_FALSE(Slot()->Child(1)->activeSelf());
  // The empty board array covers every cell again, so cell (0, 0), opened above, is back.
  EXPECT_TRUE(Cell(0, 0)->activeSelf()) << "a fresh board";
  EXPECT_EQ(TextOf(B2("allMocQua/txt")), "3");
  EXPECT_TRUE(Track2Row(0)->Child(1)->activeSelf());
  SceneObject* panel = B2("PanelNhanQua");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(SpriteName(panel->Child(1)), "RongLua1");
  EXPECT_EQ(TextOf(panel->Child(2)), "");
  // capB is gone, and the two capA cells stay.
  EXPECT_EQ(Cells(CapsuleList(*s)), (std::vector<std::string>{"capA", "capA"}));
  EXPECT_FALSE(Chooser("KhungCapsule")->activeSelf());

  Press(panel);
  EXPECT_FALSE(panel->activeSelf());
  // The flying icon is a direct child of the screen, outside the closed panel, so it is found by
  // its QuaBay component.
  SceneObject* flying = nullptr;
  for (int i = 0; i < s->sceneObject()->ChildCount(); ++i)
    if (s->sceneObject()->Child(i)->GetComponent<QuaBay>() != nullptr) flying = s->sceneObject()->Child(i);
  ASSERT_NE(flying, nullptr);
  EXPECT_TRUE(flying->activeSelf());
  EXPECT_EQ(SpriteName(flying), "RongLua1");
  EXPECT_EQ(flying->GetComponent<QuaBay>()->vitribay.Get(), gift);

  // A refusal shows its message and changes no cell.
  Press(Cell(1, 1));
  AnswerOf("MoOGiaoDien2", {{"status", "2"}, {"message", "Chưa chọn Capsule"}});
  EXPECT_EQ(Notices().back(), "Chưa chọn Capsule");
  EXPECT_TRUE(Cell(0, 0)->activeSelf());
}

// ---- track 2 -------------------------------------------------------------------------------------

TEST_F(CapsuleBoard, TrackTwoAndItsClaims) {
  ASSERT_NE(OpenBoard([](json& d) {
              d["quatichluyGd2"] = {"danhan", "duocnhan", "chuaduocnhan"};
              d["solanQuaAi"] = "7";
            }),
            nullptr);
  auto* fill = B2("allMocQua/thanhluot")->Child(0)->GetComponent<engine::Image>();
  // The bar is full at 21 completed boards, so 7 of them fill a third.
  EXPECT_NEAR(fill->fillAmount, 7.0f / 21, 1e-6);
  EXPECT_EQ(TextOf(B2("allMocQua/txt")), "7");
  EXPECT_EQ(TextOf(Track2Row(0)->Child(2)), "Đã nhận");
  EXPECT_TRUE(Track2Row(1)->Child(1)->activeSelf());
  EXPECT_FALSE(Track2Row(1)->Child(2)->activeSelf());
  EXPECT_EQ(TextOf(Track2Row(2)->Child(2)), "9");
  EXPECT_FALSE(Track2Row(2)->Child(1)->activeSelf());

  Press(Track2Row(1)->Child(1));
  ASSERT_EQ(SentOf("NhanQuaTichLuyGD2").size(), 1u);
  // The claim sends the row's index counted from 0, and the answer returns it in "vitri" to say
  // which row to mark as received.
  EXPECT_EQ(SentOf("NhanQuaTichLuyGD2")[0]["data"], json({{"vitri", "1"}}));
  // An answer that names an item sets that item's stored count to "soluong" and leaves the capsule
  // list alone.
  AnswerOf("NhanQuaTichLuyGD2",
           {{"status", "0"}, {"nameitem", "MayDoCapsule"}, {"soluong", "40"}, {"vitri", "1"}, {"info", "Nhận 40 máy dò"}});
  EXPECT_EQ(s->GetItemEvent("MayDoCapsule"), "40");
  EXPECT_EQ(Cells(CapsuleList(*s)).size(), 3u);
  EXPECT_FALSE(Track2Row(1)->Child(1)->activeSelf());
  EXPECT_TRUE(Track2Row(1)->Child(2)->activeSelf());
  EXPECT_EQ(TextOf(Track2Row(1)->Child(2)), "Đã nhận");
  EXPECT_EQ(Notices().back(), "Nhận 40 máy dò");

  // Without "nameitem": every capsule of the answer becomes a framed cell.
  Press(Track2Row(2)->Child(1));
  AnswerOf("NhanQuaTichLuyGD2", {{"status", "0"}, {"nameitem", ""}, {"vitri", "2"}, {"info", "Nhận 2 Capsule"},
                                 {"Capsule", {Capsule("Tim", "Vang", "capMoi1"), Capsule("Luc", "Vang", "capMoi2")}}});
  EXPECT_EQ(Cells(CapsuleList(*s)), (std::vector<std::string>{"capA", "capA", "capB", "capMoi1", "capMoi2"}));
  // The template and the three old cells take children 0 to 3, so the new ones are children 4 and
  // 5. Green is the colour whose frame name is not its own name in lower case: "Luc" gives
  // "xanhla".
  EXPECT_EQ(SpriteName(CapsuleList(*s)->Child(4)), "tim");
  EXPECT_EQ(SpriteName(CapsuleList(*s)->Child(5)), "xanhla");
  EXPECT_EQ(TextOf(Track2Row(2)->Child(2)), "Đã nhận");
}

// ---- crafting --------------------------------------------------------------------------------------

TEST_F(CapsuleBoard, RecipesFollowTheShardsAndTheBagsSnowflakes) {
  Snowflakes(999);
  ASSERT_NE(OpenBoard([](json& d) { d["allItem"]["ManhCongThuc"] = "120"; }), nullptr);
  Press(B2("btnCheTao"));
  EXPECT_TRUE(B2("MenuCheTaoCapsule")->activeSelf());
  EXPECT_EQ(TextOf(Recipe(0)->Child(0)->Child(2)), "<color=lime>120/100</color>");
  EXPECT_EQ(TextOf(Recipe(0)->Child(2)->Child(2)), "<color=red>999/1000</color>");
  EXPECT_EQ(TextOf(Recipe(1)->Child(0)->Child(2)), "<color=red>120/250</color>");
  // 120 shards are enough for recipe 0, but 999 snowflakes are one short, so its button stays off.
  EXPECT_FALSE(Interactable(CraftButton(0)));
  EXPECT_FALSE(Interactable(CraftButton(1)));

  Snowflakes(3000);
  // The second argument gives 0 snowflakes while the bag holds 3000. The rows show 3000, and both
  // recipes open up with 250 shards, exactly what recipe 1 asks for.
  s->LoadManhCongThuc(250, 0);
  EXPECT_EQ(TextOf(Recipe(1)->Child(2)->Child(2)), "<color=lime>3000/3000</color>") << "the bag's count wins";
  EXPECT_TRUE(Interactable(CraftButton(0)));
  EXPECT_TRUE(Interactable(CraftButton(1)));

  Press(B2("MenuCheTaoCapsule/CongThuc/btnExit"));
  EXPECT_FALSE(B2("MenuCheTaoCapsule")->activeSelf());
  EXPECT_EQ(s->GetItemEvent("ManhCongThuc"), "250") << "the plain count the next opening reads";
  // Reopening reads the stored count back. Had the "250/250" label been stored, the row could not
  // be built from it.
  Press(B2("btnCheTao"));
  EXPECT_EQ(TextOf(Recipe(1)->Child(0)->Child(2)), "<color=lime>250/250</color>");
}

struct CraftCase {
  const char* name;
  const char* chetao;
  bool capsule;
};

// Runs the same craft once with a success and once with a failure.
class Crafting : public CapsuleBoard, public ::testing::WithParamInterface<CraftCase> {};

// The costs are booked as soon as the answer comes, while the capsule and the notice wait for the
// progress bar to finish.
TEST_P(Crafting, TheBarRunsShortOfFullAndOnlyAnOkAddsTheCapsule) {
  Snowflakes(2500);
  ASSERT_NE(OpenBoard([](json& d) { d["allItem"]["ManhCongThuc"] = "260"; }), nullptr);
  Press(B2("btnCheTao"));
  Press(CraftButton(0));
  ASSERT_EQ(SentOf("CheTaoCapsule").size(), 1u);
  // Recipe 0 is sent as "1". In the answer the same key "chetao" holds the outcome instead, "ok"
  // or "fail".
  EXPECT_EQ(SentOf("CheTaoCapsule")[0]["data"], json({{"chetao", "1"}}));

  // A fixed seed makes anything random in the bar's run repeat from one test run to the next.
  engine::Random::InitState(93);
  // The failed case carries a "Capsule" too, so the screen must go by "chetao" and not by whether
  // a capsule is present.
  AnswerOf("CheTaoCapsule", {{"status", "0"}, {"giaHoatuyet", 1000}, {"ManhCongThuc", "160"},
                             {"chetao", GetParam().chetao}, {"info", "Kết quả chế tạo"},
                             {"Capsule", {{"mau", "Vang"}, {"nameitem", "Vang"}, {"namecapsule", "capMoi"}}}});
  // 2500 snowflakes less the answer's price of 1000.
  EXPECT_EQ(Bag()->GetItem("HoaTuyet"), 1500) << "spent before the bar runs";
  EXPECT_EQ(TextOf(Recipe(0)->Child(0)->Child(2)), "<color=lime>160/100</color>");
  SceneObject* progress = B2("MenuCheTaoCapsule")->Child(1);
  ASSERT_TRUE(progress->activeSelf());
  auto* fill = progress->FindChild("thanh")->FindChild("fill")->GetComponent<engine::Image>();
  float highest = 0;
  int frames = 0;
  // The limit of 1000 frames ends the loop if the bar stays open; the check after it then fails
  // instead of the test hanging.
  while (progress->activeSelf() && frames < 1000) {
    EXPECT_EQ(Cells(CapsuleList(*s)).size(), 3u) << "nothing added while the bar runs";
    // Read before the step, while the bar is still shown. The highest fill is what proves that it
    // closes without reaching 1.
    highest = std::max(highest, fill->fillAmount);
    h.Step();
    ++frames;
  }
  EXPECT_FALSE(progress->activeSelf());
  EXPECT_GE(highest, 0.29f);
  // The small margin allows for float rounding.
  EXPECT_LE(highest, 0.98f + 1e-6f);
  EXPECT_EQ(Cells(CapsuleList(*s)).size(), GetParam().capsule ? 4u : 3u);
  if (GetParam().capsule) EXPECT_EQ(SpriteName(CapsuleList(*s)->Child(4)), "vang");
  EXPECT_EQ(Notices().back(), "Kết quả chế tạo");
}

INSTANTIATE_TEST_SUITE_P(Outcomes, Crafting,
                         ::testing::Values(CraftCase{"Made", "ok", true}, CraftCase{"Failed", "fail", false}),
                         ::testsupport::CaseName{});

// Buying shards from the crafting menu: the popup asks the price for each new quantity, sends the
// purchase and closes on success.
TEST_F(CapsuleBoard, TheRecipeShardShop) {
  Snowflakes(0);
  ASSERT_NE(OpenBoard([](json& d) { d["allItem"]["ManhCongThuc"] = "5"; }), nullptr);
  Press(B2("btnCheTao"));
  Press(B2("MenuCheTaoCapsule/CongThuc/btnMua"));
  SceneObject* popup = s->muaitem.menumuaitem.Get();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->parent(), s->sceneObject());
  SceneObject* panel = popup->Child(0);
  EXPECT_EQ(TextOf(panel->FindChild("txttanggia")), "");
  EXPECT_EQ(TextOf(panel->Child(1)), "Mua Mảnh Công Thức");
  // Opening the popup already asks the price for its starting quantity of 1.
  ASSERT_EQ(SentOf("XemGiaMua").size(), 1u);
  EXPECT_EQ(SentOf("XemGiaMua")[0]["data"], json({{"soluong", "1"}, {"nameitem", "ManhCongThuc"}}));
  AnswerOf("XemGiaMua", {{"status", "0"}, {"gia", "20 kim cương"}});
  EXPECT_EQ(TextOf(panel->FindChild("txtGia")), "20 kim cương");

  // A typed quantity is cut to 1000 before the price is asked again.
  panel->FindChild("InputField")->GetComponent<engine::InputField>()->onEndEdit.Invoke("12345");
  EXPECT_EQ(SentOf("XemGiaMua").back()["data"].value("soluong", ""), "1000");
  Press(panel->FindChild("btn")->Child(1));
  EXPECT_EQ(SentOf("XemGiaMua").back()["data"].value("soluong", ""), "1001");

  // The purchase goes out even with the send gate closed. The static flag is restored straight
  // after the press.
  NetworkManager::isSend = false;
  Press(panel->FindChild("btnXacNhan"));
  NetworkManager::isSend = true;
  ASSERT_EQ(SentOf("MuaXeng").size(), 1u);
  EXPECT_EQ(SentOf("MuaXeng")[0]["data"], json({{"soluong", "1001"}, {"nameitem", "ManhCongThuc"}}));
  // "soitem" is the new total and not the amount bought: 5 owned plus 1001 gives 1006.
  AnswerOf("MuaXeng", {{"status", "0"}, {"soitem", "1006"}});
  // The popup's destruction shows after a frame, when the reference to it turns false.
  h.Step();
  EXPECT_FALSE(s->muaitem.menumuaitem);
  EXPECT_EQ(Notices().back(), "Mua thành công!");
  EXPECT_EQ(TextOf(Recipe(0)->Child(0)->Child(2)), "<color=lime>1006/100</color>");
  // The quantity returns to 1, so the next opening does not start from 1001.
  EXPECT_EQ(s->muaitem.soluongMuaQueThu, 1);
}

}  // namespace
}  // namespace game::dragonballtest
