// The dragon-ball screen on its real template: opening from the server's
// answer, counters, capsule cells and frames, the check-in update, track 1
// with its claims, and going home.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "game/events/y2023/Event7VienNgocRong2023.h"
#include "tests/CaseName.h"
#include "tests/game/events/y2023/DragonBallFixture.h"

namespace game::dragonballtest {
namespace {

// Each test opens the screen through the fixture's Open, which hands a JSON answer to ParseData
// and steps one frame, then reads the object tree by path and child index. Capsule builds the
// entries of the answer's capsule list, and Cells reads back what became of them. Later changes
// arrive either by direct calls on the screen or by pressing a button and answering the request it
// sent. Open has to come first and its result be checked, because every later lookup starts from
// the screen it returns. The child indexes are part of what is checked, so reordering a template's
// children breaks these tests.
json Capsule(const char* mau, const char* nameitem, const char* namecapsule, json soitem) {
  // soitem stays raw JSON, so a case can send a count as a number (3) or as a string ("1", "2.5").
  return {{"mau", mau}, {"nameitem", nameitem}, {"namecapsule", namecapsule}, {"soitem", std::move(soitem)}};
}

// Names of the capsule cells made (the template cell, child 0, left out).
std::vector<std::string> Cells(SceneObject* list) {
  std::vector<std::string> out;
  // Starting at 1 skips the template, and a null list gives an empty vector, so a wrong path shows
  // up as a failed comparison and not as a crash.
  for (int i = 1; list != nullptr && i < list->ChildCount(); ++i) out.push_back(list->Child(i)->name());
  return out;
}

TEST_F(DragonBall, OpeningFillsTheScreenInOrder) {
  // A friend's island on show: the opening brings the player home first,
  // and the HUD that going home shows is hidden again at the end.
  Friend::ins->QuaNha = true;
  json answer = OpeningAnswer();
  // All three fields are set because an empty CapsuleChon means no capsule is chosen, which is the
  // default answer's case.
  answer["data"]["CapsuleChon"] = {{"mau", "Tim"}, {"nameitem", "RongLua"}, {"namecapsule", "capChon"}};
  answer["data"]["nhannro4sao"] = "1";
  Event7VienNgocRong2023* s = Open(answer);
  ASSERT_NE(s, nullptr);

  SceneObject* islands = game().AllDao.Get();
  // The fixture made three islands, so a count of 2 shows that clearing ran, and the assertion
  // stops the test before Child(1) is read from a shorter list.
  ASSERT_EQ(islands->ChildCount(), 2) << "the other islands are cleared";
  EXPECT_EQ(islands->Child(1), island);
  EXPECT_EQ(s->btnHopQua.Get(), gift);
  // The button moves from the HUD to the screen's first child. The next check compares x with the
  // 3 that SetUp gave it, so the change of parent must not shift it.
  EXPECT_EQ(gift->parent(), s->sceneObject()->Child(0));
  EXPECT_NEAR(gift->position().x, 3, 1e-4) << "the gift button keeps its place";
  EXPECT_FALSE(Friend::ins->QuaNha);
  // The answer carries this counter as the number 2 and XuQuay as the string "30"; both must read
  // back as text.
  EXPECT_EQ(s->GetItemEvent("NgocRong1Sao"), "2");
  EXPECT_EQ(s->GetItemEvent("XuQuay"), "30");
  // yeucauX10 asks for 10 KimCuong, so the label ends in 10 and child 3 is shown in place of child
  // 2. yeucauX1 asks for XuQuay, which is why its child 2 is the active one below.
  EXPECT_EQ(TextOf(Part(*s, "GiaoDien1/btnquayX10")->Child(1)), "Yêu cầu: 10");
  EXPECT_FALSE(Part(*s, "GiaoDien1/btnquayX10")->Child(2)->activeSelf());
  EXPECT_TRUE(Part(*s, "GiaoDien1/btnquayX10")->Child(3)->activeSelf()) << "paid in diamonds";
  EXPECT_TRUE(Part(*s, "GiaoDien1/btnquayX1")->Child(2)->activeSelf());
  EXPECT_EQ(TextOf(Track(*s)->Child(1)), "75");

  SceneObject* khung = Part(*s, "GiaoDien2/KhungCapsuleChon");
  // The slot holds two alternatives: child 0 for no choice and child 1 for a chosen capsule.
  // Exactly one of them should be active.
  EXPECT_FALSE(khung->Child(0)->activeSelf());
  SceneObject* chosen = khung->Child(1);
  EXPECT_TRUE(chosen->activeSelf());
  // Two lookups start from the same colour: the capsule picture is "Tim" as sent, while the frame
  // checked below is the separate sprite "tim".
  EXPECT_EQ(SpriteName(chosen->Child(0)), "Tim");
  EXPECT_EQ(chosen->Child(1)->name(), "capChon");
  // The answer says "RongLua" but the dragon package holds "RongLua1", so the picture is found
  // under the item name with a 1 added.
  EXPECT_EQ(SpriteName(chosen->Child(1)), "RongLua1");
  EXPECT_EQ(SpriteName(chosen), "tim");
  EXPECT_TRUE(chosen->FindChild("Vien")->activeSelf());

  EXPECT_FALSE(Part(*s, "GiaoDien1/nro4sao")->activeSelf());
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(game().menulogin->activeSelf());
  // The screen registers itself twice, under its own static and under the one of EventManager, and
  // both must point at this instance.
  EXPECT_EQ(Event7VienNgocRong2023::inss.Get(), s);
  EXPECT_EQ(EventManager::ins.Get(), s);
}

// The default answer has empty strings for the chosen capsule and for nhannro4sao, so each check
// here is the reverse of one in the opening test.
TEST_F(DragonBall, AnOpeningWithoutAChosenCapsuleLeavesItsSlotAndBall) {
  Event7VienNgocRong2023* s = Open();
  ASSERT_NE(s, nullptr);
  SceneObject* khung = Part(*s, "GiaoDien2/KhungCapsuleChon");
  EXPECT_TRUE(khung->Child(0)->activeSelf());
  EXPECT_FALSE(khung->Child(1)->activeSelf());
  EXPECT_TRUE(Part(*s, "GiaoDien1/nro4sao")->activeSelf());
}

TEST_F(DragonBall, CapsuleCellsByCountWithTheirPictures) {
  // Capturing starts before Open because the bad count is met while the opening answer is being
  // read.
  CaptureLog();
  Event7VienNgocRong2023* s = Open(OpeningAnswer(json::array({Capsule("Lam", "BuiRong", "capA", 3), Capsule("Luc", "Vang", "capB", 0),
                                                  Capsule("Tim", "RongLua", "capC", "1"), Capsule("Vang", "Vang", "capD", -2),
                                                  Capsule("Vang", "Vang", "capE", "2.5")})));
  ASSERT_NE(s, nullptr);
  SceneObject* list = CapsuleList(*s);
  // Traced by count: 3 gives three capA cells, 0 gives none, "1" gives one capC, -2 gives none and
  // "2.5" gives none but is logged. That makes four cells, in the answer's order.
  ASSERT_EQ(Cells(list), (std::vector<std::string>{"capA", "capA", "capA", "capC"}));
  EXPECT_FALSE(list->Child(0)->activeSelf()) << "the template cell stays hidden";
  SceneObject* a = list->Child(1);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(SpriteName(a->Child(1)), "Lam");
  // The fixture's dragon package does hold a "BuiRong1" picture, so this fails if the package is
  // tried for each item name without first telling dragons from bag items.
  EXPECT_EQ(SpriteName(a->Child(2)), "Default") << "BuiRong is a bag item, not a dragon";
  EXPECT_EQ(SpriteName(a), "xanhduong");
  // Index 4 because the template is child 0 and the three capA cells take 1 to 3.
  SceneObject* c = list->Child(4);
  EXPECT_EQ(SpriteName(c->Child(2)), "RongLua1");
  EXPECT_EQ(SpriteName(c), "tim");
  EXPECT_TRUE(Logged("capE")) << "a count that is no whole number is logged";
}

// One colour and what TaoVien must make of it: the frame sprite, whether the "Vien" child shows,
// and which animator controller it runs.
struct FrameCase {
  const char* name;
  const char* mau;
  const char* frame;  // "" keeps the template's
  bool border;
  // At most one is true, and both are false where the border stays hidden.
  bool vienDo, vienVang;
};

class CapsuleFrame : public DragonBall, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(CapsuleFrame, FollowsTheColour) {
  const FrameCase& c = GetParam();
  Event7VienNgocRong2023* s = Open();
  ASSERT_NE(s, nullptr);
  // A framed cell and a holder without a picture of its own (its child 0 takes the frame).
  SceneObject* cell = engine::Instantiate(CapsuleList(*s)->Child(0), CapsuleList(*s));
  // The holder has neither an Image nor a "Vien" child, so TaoVien has to fall back to child 0 for
  // the frame and do without a border.
  SceneObject* holder = SceneObject::Create("holder", cell);
  // The placeholder's name "cu" makes an untouched picture recognisable for the unknown colour.
  SceneObject::Create("pic", holder)->AddComponent<engine::Image>()->sprite = engine::Sprites::Placeholder("cu");
  // Read before TaoVien runs, since the call changes this same cell and the unknown colour must
  // leave the sprite as it was.
  const std::string before = SpriteName(cell);
  s->TaoVien(c.mau, cell);
  s->TaoVien(c.mau, holder);
  const std::string expected = *c.frame != 0 ? c.frame : before;
  EXPECT_EQ(SpriteName(cell), expected);
  EXPECT_EQ(SpriteName(holder->Child(0)), *c.frame != 0 ? c.frame : "cu");
  SceneObject* vien = cell->FindChild("Vien");
  EXPECT_EQ(vien->activeSelf(), c.border);
  auto* animator = vien->GetComponent<engine::Animator>();
  // The null test comes first so that an animator without a controller cannot match a controller
  // field that is itself null.
  EXPECT_EQ(animator->runtimeAnimatorController() != nullptr && animator->runtimeAnimatorController() == s->VienDo,
            c.vienDo);
  EXPECT_EQ(animator->runtimeAnimatorController() != nullptr && animator->runtimeAnimatorController() == s->VienVang,
            c.vienVang);
}

// Only "Tim" and "Vang" turn the border on. "Hong" stands for a colour the screen does not know,
// which must change neither the frame nor the border.
INSTANTIATE_TEST_SUITE_P(Colours, CapsuleFrame,
                         ::testing::Values(FrameCase{"Lam", "Lam", "xanhduong", false, false, false},
                                           FrameCase{"Luc", "Luc", "xanhla", false, false, false},
                                           FrameCase{"Tim", "Tim", "tim", true, true, false},
                                           FrameCase{"Vang", "Vang", "vang", true, false, true},
                                           FrameCase{"Unknown", "Hong", "", false, false, false}),
                         ::testsupport::CaseName{});

TEST_F(DragonBall, CountersByHolderName) {
  Event7VienNgocRong2023* s = Open();
  ASSERT_NE(s, nullptr);
  std::vector<std::string> before;
  for (const auto& t : s->txtallItem) before.push_back(t->text);
  // The answer sends 9 for KhongCo, but counters live in the screen's text objects, so a name
  // without one reads as "0".
  EXPECT_EQ(s->GetItemEvent("KhongCo"), "0") << "the answer's counter the screen lacks";
  s->SetItemEvent("KhongCo", "5");
  std::vector<std::string> after;
  for (const auto& t : s->txtallItem) after.push_back(t->text);
  // All texts are compared, which also catches a write that lands on some other counter.
  EXPECT_EQ(after, before);
  s->AddItemEvent("NgocRong1Sao", 3);
  EXPECT_EQ(s->GetItemEvent("NgocRong1Sao"), "5");
  s->AddItemEvent("NgocRong1Sao", -6);
  // 2 + 3 is 5 and 5 - 6 is -1: the sum is not clamped at zero.
  EXPECT_EQ(s->GetItemEvent("NgocRong1Sao"), "-1");
}

TEST_F(DragonBall, ACheckInCapsuleAddsOneCellWithoutItsFrame) {
  Event7VienNgocRong2023* s = Open(OpeningAnswer(json::array({Capsule("Lam", "Vang", "capA", 1)})));
  ASSERT_NE(s, nullptr);
  // Taken from the template as the reference, because a check-in cell is expected to keep the
  // frame it was cloned with.
  const std::string templateFrame = SpriteName(CapsuleList(*s)->Child(0));
  s->DiemDanhOk(RequestJson::Parse(R"({"allitemUpdate": {"NgocRong1Sao": "7",
      "Capsule": {"mau": "Vang", "nameitem": "RongLua", "namecapsule": "capMoi"}}})")
                    .value());
  // The update carries the new total, so 2 becomes 7 and not 9.
  EXPECT_EQ(s->GetItemEvent("NgocRong1Sao"), "7");
  ASSERT_EQ(Cells(CapsuleList(*s)), (std::vector<std::string>{"capA", "capMoi"}));
  SceneObject* cell = CapsuleList(*s)->Child(2);
  EXPECT_EQ(SpriteName(cell->Child(1)), "Vang");
  // Through TaoVien this colour would give the frame "vang" and a visible border; the check-in
  // path gives neither.
  EXPECT_EQ(SpriteName(cell), templateFrame);
  EXPECT_FALSE(cell->FindChild("Vien")->activeSelf());
}

// ---- track 1 ----------------------------------------------------------------------

TEST_F(DragonBall, TrackOneFromTheStatesAndTheTotal) {
  Event7VienNgocRong2023* s = Open();
  ASSERT_NE(s, nullptr);
  auto* fill = Row(*s, 0)->Child(3)->Child(0)->GetComponent<engine::Image>();
  // The bar is scaled to 2000 draws, so 75 fills 0.0375 of it.
  EXPECT_NEAR(fill->fillAmount, 75.0f / 2000, 1e-6);
  // row 0 claimable, rows 1 and 2 not reached
  EXPECT_EQ(SpriteName(Row(*s, 0)->Child(0)), "duocnhan");
  EXPECT_TRUE(Row(*s, 0)->Child(1)->activeSelf());
  EXPECT_FALSE(Row(*s, 0)->Child(2)->activeSelf());
  // Row 0 holds the fill bar at child 3, which pushes its segment to child 4; row 1 has its
  // segment at child 3.
  EXPECT_EQ(SpriteName(Row(*s, 0)->Child(4)), "sprite2") << "row 0's segment is its child 4";
  // A row that is not reached shows its threshold: 100 for row 1 and 150 for row 2, both above the
  // total of 75.
  EXPECT_EQ(TextOf(Row(*s, 1)->Child(2)), "100");
  EXPECT_EQ(TextOf(Row(*s, 2)->Child(2)), "150");
  EXPECT_FALSE(Row(*s, 1)->Child(1)->activeSelf());
  EXPECT_EQ(SpriteName(Row(*s, 1)->Child(3)), "sprite1");

  // A claimed state writes "Đã nhận" without showing a hidden label; an icon
  // showing a picture of its own keeps it.
  Row(*s, 2)->Child(0)->GetComponent<engine::Image>()->sprite = engine::Sprites::Placeholder("QuaDacBiet");
  // The states deliberately disagree with the total: row 1 stays unreached at 120 although it
  // needs 100, and row 2 is claimable although it needs 150. The server's state decides, not the
  // arithmetic.
  s->LoadMocQuaTichLuy(RequestJson::Parse(R"(["danhan", "chuaduocnhan", "duocnhan"])").value(), "120");
  EXPECT_EQ(TextOf(Track(*s)->Child(1)), "120");
  EXPECT_EQ(TextOf(Row(*s, 0)->Child(2)), "Đã nhận");
  // The label was hidden while the row was claimable in the first draw, and this redraw changes
  // only its text.
  EXPECT_FALSE(Row(*s, 0)->Child(2)->activeSelf());
  EXPECT_FALSE(Row(*s, 0)->Child(1)->activeSelf());
  EXPECT_EQ(SpriteName(Row(*s, 0)->Child(0)), "danhan");
  EXPECT_EQ(TextOf(Row(*s, 1)->Child(2)), "100");
  EXPECT_EQ(SpriteName(Row(*s, 2)->Child(0)), "QuaDacBiet");
  EXPECT_TRUE(Row(*s, 2)->Child(1)->activeSelf());
}

TEST_F(DragonBall, AClaimMarksItsRowOrRedrawsTheTrack) {
  Event7VienNgocRong2023* s = Open();
  ASSERT_NE(s, nullptr);
  SceneObject* claim = Row(*s, 0)->Child(1);
  Press(claim);
  ASSERT_EQ(SentOf("NhanQuaTichLuy").size(), 1u);
  EXPECT_EQ(SentOf("NhanQuaTichLuy")[0].value("class", ""), "EventRongThan2023");
  EXPECT_EQ(SentOf("NhanQuaTichLuy")[0]["data"].value("vitri", ""), "0");
  // Without "solanquay": the answer's row is marked and "info" shows.
  Row(*s, 2)->Child(2)->SetActive(false);
  // Row 0 was pressed but the answer names row 2, so the mark must follow the answer's vitri.
  // soluong is the new total, so the counter goes from 30 to 34.
  AnswerOf("NhanQuaTichLuy", {{"status", "0"}, {"nameitem", "XuQuay"}, {"soluong", "34"}, {"vitri", "2"},
                              {"info", "Nhận được 4 Xu Quay"}});
  EXPECT_EQ(s->GetItemEvent("XuQuay"), "34");
  EXPECT_FALSE(Row(*s, 2)->Child(1)->activeSelf());
  // The label was hidden just before the answer, so a claim has to switch it on, unlike a redraw
  // of the track.
  EXPECT_TRUE(Row(*s, 2)->Child(2)->activeSelf());
  EXPECT_EQ(TextOf(Row(*s, 2)->Child(2)), "Đã nhận");
  EXPECT_EQ(SpriteName(Row(*s, 2)->Child(0)), "danhan");
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Nhận được 4 Xu Quay"}));

  // With "solanquay": the whole track is redrawn and nothing shows.
  Press(claim);
  AnswerOf("NhanQuaTichLuy", {{"status", "0"}, {"nameitem", ""}, {"solanquay", "160"},
                              {"quatichluy", {"danhan", "duocnhan", "duocnhan"}}, {"info", "không hiện"}});
  EXPECT_EQ(TextOf(Track(*s)->Child(1)), "160");
  EXPECT_TRUE(Row(*s, 1)->Child(1)->activeSelf());
  // Still the one notice from the first claim, so the "info" of this answer was dropped.
  EXPECT_EQ(Notices().size(), 1u);

  Press(Row(*s, 1)->Child(1));
  AnswerOf("NhanQuaTichLuy", {{"status", "2"}, {"message", "Chưa thể nhận mốc này"}});
  EXPECT_EQ(Notices().back(), "Chưa thể nhận mốc này");
  // A refusal shows its message and leaves the track at the 160 of the last redraw.
  EXPECT_EQ(TextOf(Track(*s)->Child(1)), "160");
}

// ---- going home -------------------------------------------------------------------

TEST_F(DragonBall, GoingHomeGivesTheGiftButtonBackAndDestroysTheScreen) {
  Event7VienNgocRong2023* s = Open();
  ASSERT_NE(s, nullptr);
  // The island is hidden and the camera moved to odd values beforehand, so any step that resets
  // them would show in the last two checks.
  island->SetActive(false);
  game().sceneObject()->SetPosition({40, 30, -10});
  Press(Part(*s, "btnVeNha"));
  h.Step();
  EXPECT_EQ(menus().Cached("MenuEvent7VienNgocRong2023"), nullptr);
  // The static reference reads as empty once the screen is destroyed, so nothing has to clear it
  // for this check to hold.
  EXPECT_FALSE(Event7VienNgocRong2023::inss);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(gift->parent(), hud);
  // Both the player and its clip are asserted before the clip's name is read.
  ASSERT_TRUE(AudioManager::SoundBg && AudioManager::SoundBg->clip());
  EXPECT_EQ(AudioManager::SoundBg->clip()->name(), "nhacnen0");
  // no island or camera steps
  EXPECT_FALSE(island->activeSelf());
  EXPECT_NEAR(game().sceneObject()->position().x, 40, 1e-4);
}

}  // namespace
}  // namespace game::dragonballtest
