// The line-up and team-skill screen on its real template: the line-up
// pushes, the edit payloads and their in-order answers, the team skills.

#include "game/care/MenuDoiHinh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/CaseName.h"
#include "tests/game/care/CareScreenFixture.h"

namespace game::caretest {
namespace {

using engine::SceneObject;

// The id is pasted in unescaped, so it must hold no quote or backslash. "tienhoa" and "sao" are
// written as numbers, which a later test relies on when it breaks the layout with a string.
std::string Rong(const std::string& id, int sao = 3) {
  return R"({"id":")" + id + R"(","nameobject":"RongLua","tienhoa":1,"sao":)" + std::to_string(sao) + "}";
}

// Drives the screen from both sides: Push and its wrappers play the server, Press plays the
// player, Slots and Cells read back what is shown, and Sent lists what went out over the socket.
class LineUp : public CareScreenFixture<MenuDoiHinh> {
 protected:
  void SetUp() override {
    ScreenRoadFixture::SetUp();
    CaptureLog();
    Open("MenuDoiHinh");
    // Showing the screen emits a request of its own, so whatever opening sent is dropped and
    // Sent() starts empty for the test.
    net.socket().ClearEmits();
  }

  void Push(const std::string& json) {
    net.socket().Push("itemlairong", json);
    // One frame passes after each message, so objects replaced by it are gone before the checks
    // run.
    h.Step();
  }
  // Both lists are the bare, comma-joined objects without brackets. "{}" in doihinh stands for an
  // empty slot, and an empty string gives an empty array.
  void Fill(int max, const std::string& doihinh, const std::string& allrong) {
    Push(R"({"rongchinhchien":{"maxdoihinh":)" + std::to_string(max) + R"(,"doihinh":[)" + doihinh +
         R"(],"allrong":[)" + allrong + "]}}");
  }
  void Edit(const std::string& body) { Push(R"({"editdoihinh":)" + body + "}"); }

  // Each formation slot or list cell: its dragon's id, or "-" when empty.
  static std::vector<std::string> Held(SceneObject* content, int depth) {
    std::vector<std::string> out;
    for (int i = 0; i < content->ChildCount(); ++i) {
      SceneObject* o = content->Child(i);
      // Goes down through first children and stops early where there are none, so an empty slot
      // ends on itself or on its frame.
      for (int d = 0; d < depth && o && o->ChildCount() > 0; ++d) o = o->Child(0);
      // Both early stops read as "-": the slot itself is ruled out by the comparison, a bare frame
      // by the missing prefix. The prefix is 8 characters long, so "doihinh-a-b" gives "a-b".
      out.push_back(o && o != content->Child(i) && o->name().starts_with("doihinh-")
                        ? std::string(o->name().substr(8))
                        : "-");
    }
    return out;
  }
  // A slot or a cell holds a frame, whose child 0 is the picture.
  std::vector<std::string> Slots() { return Held(screen->ContentDoiHinh.Get(), 2); }
  std::vector<std::string> Cells() { return Held(screen->ContentItem.Get(), 2); }

  // Searches the formation before the list, at any depth, so a test can name a dragon without
  // knowing where it currently sits.
  SceneObject* Picture(const std::string& id) {
    SceneObject* found = nullptr;
    for (SceneObject* content : {screen->ContentDoiHinh.Get(), screen->ContentItem.Get()}) {
      std::vector<SceneObject*> stack{content};
      while (!stack.empty() && !found) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o->name() == "doihinh-" + id) found = o;
        for (int i = 0; i < o->ChildCount(); ++i) stack.push_back(o->Child(i));
      }
    }
    EXPECT_NE(found, nullptr) << id;
    return found;
  }
  // Chon receives only the word, so the dragon has to come from the selection; selecting must
  // happen first.
  void Press(const std::string& id, const std::string& word) {
    Select(Picture(id));
    screen->Chon(word);
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    // Event and data are joined by one space, so an event without data keeps a trailing space, as
    // in "getDoiHinh ".
    for (const auto& e : net.socket().Emits()) out.push_back(e.event + " " + e.data);
    return out;
  }
};

// ---- line-up fills -----------------------------------------------------------

TEST_F(LineUp, ShowingTheScreenAsksForTheLineUp) {
  // The screen is already shown after SetUp, so it is hidden first to make the next line a real
  // showing.
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(Sent(), std::vector<std::string>{"getDoiHinh "});
}

TEST_F(LineUp, FirstFillMakesTheSlotsAndListsTheDragonsReversedThenEmptyCells) {
  Fill(5, "{}", Rong("a") + "," + Rong("b") + "," + Rong("c", 7));
  std::vector<std::string> names;
  for (int i = 0; i < screen->ContentDoiHinh->ChildCount(); ++i) {
    names.push_back(std::string(screen->ContentDoiHinh->Child(i)->name()));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(Slots(), std::vector<std::string>(5, "-"));
  // Three dragons in reverse order are followed by one empty cell for each of the 5 places, 8
  // cells in all.
  EXPECT_EQ(Cells(), (std::vector<std::string>{"c", "b", "a", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(TextOf(Picture("c")->parent()->Child(1)), "7");
}

TEST_F(LineUp, SecondFillKeepsAndEmptiesTheSlotsAndRebuildsTheCells) {
  Fill(3, Rong("x") + ",{}," + Rong("y"), Rong("a"));
  ASSERT_EQ(Slots(), (std::vector<std::string>{"x", "-", "y"}));
  // These references turn false when their object is destroyed, which tells a kept slot from one
  // rebuilt under the same name.
  engine::Ref<SceneObject> slot0 = screen->ContentDoiHinh->Child(0);
  engine::Ref<SceneObject> oldCell = screen->ContentItem->Child(0);

  Fill(3, "", Rong("b") + "," + Rong("c"));
  EXPECT_TRUE(slot0);
  EXPECT_FALSE(oldCell);
  EXPECT_EQ(screen->ContentDoiHinh->Child(0), slot0.Get());
  EXPECT_EQ(Slots(), std::vector<std::string>(3, "-"));
  EXPECT_EQ(Cells(), (std::vector<std::string>{"c", "b", "-", "-", "-"}));
}

TEST_F(LineUp, SaveAfterRemovingTheFirstDragonPutsTheEmptySlotLast) {
  Fill(3, Rong("a") + "," + Rong("b") + "," + Rong("c"), "");
  Press("a", "xoa");
  // The payload is the word, the dragon's id and the slot counted from 0. Nothing moves on screen
  // until the answer comes.
  EXPECT_EQ(Sent(), std::vector<std::string>{R"(xepdoihinh "xoa-a-0")"});
  Edit(R"({"xoa":true})");
  // Removing leaves the gap where it was, and the dragon takes the first empty cell of the list.
  // Only the save answer below closes the gap.
  EXPECT_EQ(Slots(), (std::vector<std::string>{"-", "b", "c"}));
  EXPECT_EQ(Cells(), (std::vector<std::string>{"a", "-", "-"}));

  Edit(R"({"save":true})");
  EXPECT_EQ(Slots(), (std::vector<std::string>{"b", "c", "-"}));
}

TEST_F(LineUp, ClearingRebuildsTheListFromTheAnswer) {
  Fill(2, Rong("a"), Rong("b"));
  // The answer carries the complete list, so the cells are rebuilt from it in reverse, this time
  // with no empty cells after them.
  Edit(R"({"xoahet":[)" + Rong("a") + "," + Rong("b") + "]}");
  EXPECT_EQ(Slots(), (std::vector<std::string>{"-", "-"}));
  EXPECT_EQ(Cells(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(LineUp, AWholeLineUpThatBreaksItsLayoutChangesNothing) {
  Fill(2, Rong("a"), Rong("b"));
  // "tienhoa" is a string here instead of a number. The message would also empty slot 0 and list
  // "c", so unchanged slots and cells show that it is refused as a whole, not applied up to the
  // bad entry.
  Push(R"({"rongchinhchien":{"maxdoihinh":2,"doihinh":[],"allrong":[{"id":"c","nameobject":"R","tienhoa":"1","sao":1}]}})");
  EXPECT_EQ(Slots(), (std::vector<std::string>{"a", "-"}));
  EXPECT_EQ(Cells(), (std::vector<std::string>{"b", "-", "-"}));
  EXPECT_TRUE(Logged("rongchinhchien"));
}

TEST_F(LineUp, ACountOfPlacesPastTheLineUpsBoundMakesNoPlacesAndTheDragonsStillShow) {
  // The refused count also adds no empty cells: the list holds just the one dragon.
  Fill(2000000000, "", Rong("a"));
  EXPECT_EQ(screen->ContentDoiHinh->ChildCount(), 0);
  EXPECT_EQ(Cells(), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(Logged("line-up places refused"));
}

// ---- edit payloads -------------------------------------------------------------

TEST_F(LineUp, AListPictureAddsToTheFirstEmptySlot) {
  // "x" and "y" take slots 0 and 1, so the add names slot 2.
  Fill(3, Rong("x") + "," + Rong("y"), Rong("abc"));
  Press("abc", "them");
  EXPECT_EQ(Sent(), std::vector<std::string>{R"(xepdoihinh "them-abc-2")"});
}

TEST_F(LineUp, AFormationPictureSendsTheRemoveWordWithItsSlot) {
  Fill(3, Rong("x") + "," + Rong("abc"), "");
  SceneObject* pic = Picture("abc");
  Select(pic);
  // The template binds formation pictures to their own word.
  pic->GetComponent<engine::Button>()->onClick.Invoke();
  // Asserted, not just expected, because the next line reads the first entry. That line checks the
  // end of the payload only, since the word comes from the template.
  ASSERT_EQ(net.socket().Emits().size(), 1u);
  EXPECT_TRUE(Sent()[0].ends_with(R"(-abc-1")")) << Sent()[0];
}

TEST_F(LineUp, AnAddWithEverySlotFullSendsNothing) {
  Fill(2, Rong("x") + "," + Rong("y"), Rong("z"));
  Press("z", "them");
  EXPECT_TRUE(Sent().empty());
}

// The hyphen also separates the parts of the payload, so splitting at the first one would cut the
// id to "a". The answer names no dragon, so the screen must have kept the whole id from the press.
TEST_F(LineUp, AnIdWithAHyphenIsReadWhole) {
  Fill(2, "", Rong("a-b"));
  Press("a-b", "them");
  EXPECT_EQ(Sent(), std::vector<std::string>{R"(xepdoihinh "them-a-b-0")"});
  Edit(R"({"them":true})");
  EXPECT_EQ(Slots(), (std::vector<std::string>{"a-b", "-"}));
}

TEST_F(LineUp, TwoAddsBeforeTheirAnswersMoveTheDragonsInPressOrder) {
  Fill(3, "", Rong("p") + "," + Rong("q"));
  Press("p", "them");
  Press("q", "them");
  // Slot 0 is still empty at the second press because no answer has come, so both requests name
  // it. On the answers "p" lands in slot 0 and "q" in slot 1, so the place is settled when the
  // answer arrives and not by the number sent.
  EXPECT_EQ(Sent(), (std::vector<std::string>{R"(xepdoihinh "them-p-0")", R"(xepdoihinh "them-q-0")"}));
  Edit(R"({"them":true})");
  EXPECT_EQ(Slots(), (std::vector<std::string>{"p", "-", "-"}));
  Edit(R"({"them":true})");
  EXPECT_EQ(Slots(), (std::vector<std::string>{"p", "q", "-"}));
  EXPECT_EQ(Cells(), (std::vector<std::string>{"-", "-", "-", "-", "-"}));
}

TEST_F(LineUp, TheStatsButtonAsksForItsFramesDragon) {
  Fill(2, "", Rong("a-b"));
  // The button sits beside the picture in the same frame, so the screen has to get from the one to
  // the other to learn the id.
  Select(Picture("a-b")->parent()->FindChild("btnChiSo"));
  screen->XemChiSoRong();
  // AnswerNext answers the waiting request and returns the text that was sent, so one line both
  // checks the request and plays the server.
  EXPECT_EQ(AnswerNext(R"({"status":"1","message":"Không tìm thấy rồng"})"),
            R"({"class":"TayTuy","method":"XemHoaBuiRong","data":{"id":"a-b","dao":"true"}})");
}

// ---- team skills -------------------------------------------------------------------

struct ChonCase {
  const char* name;
  // The names for slots 1 to 3: "" is an open slot without a skill, "Khoa" a locked one, anything
  // else a skill to look up.
  const char *n1, *n2, *n3;
  std::vector<bool> holders;  // shown, slots 1 to 3
  std::vector<bool> covers;   // lock cover enabled, slots 2 and 3
};

class EquippedSkills : public LineUp, public ::testing::WithParamInterface<ChonCase> {};

TEST_P(EquippedSkills, FillTheSlotsByName) {
  const ChonCase& c = GetParam();
  screen->LoadSkillChon(c.n1, c.n2, c.n3);
  SceneObject* slots = screen->ObjectSkillChon.Get();
  std::vector<bool> holders, covers;
  for (int i = 0; i < 3; ++i) holders.push_back(slots->Child(i)->Child(0)->activeSelf());
  // Starts at the second slot because the first has no lock cover to check.
  for (int i = 1; i < 3; ++i) covers.push_back(slots->Child(i)->GetComponent<engine::Image>()->enabled());
  EXPECT_EQ(holders, c.holders);
  EXPECT_EQ(covers, c.covers);
}

// In the last case "KhongCo" matches no skill, so slot 2 shows nothing and keeps its cover, while
// the empty name in slot 3 takes the cover off.
INSTANTIATE_TEST_SUITE_P(
    Table, EquippedSkills,
    ::testing::Values(ChonCase{"EmptyThenTwoLocked", "", "Khoa", "Khoa", {false, false, false}, {true, true}},
                      ChonCase{"FirstAndThirdWithAnOpenSecond", "BangGia", "", "LoiPhat",
                               {true, false, true}, {false, false}},
                      ChonCase{"KhoaFirstIsASkillName", "Khoa", "Khoa", "Khoa", {false, false, false},
                               {true, true}},
                      ChonCase{"UnknownSkillKeepsTheCover", "", "KhongCo", "", {false, false, false},
                               {true, false}}),
    ::testsupport::CaseName{});

TEST_F(LineUp, NoOwnedSkillShowsTheSkillPageWithNothingOwned) {
  screen->OpenSkill();
  // "chuacoskill" is an answer to show, not a failure: the page opens with child 1 of the skill's
  // cell visible and its level, child 2, hidden.
  EXPECT_EQ(AnswerNext(R"({"status":"chuacoskill"})"), R"({"class":"Skill","method":"XemSkill"})");
  EXPECT_TRUE(root->activeSelf());
  EXPECT_TRUE(screen->menuskill->activeSelf());
  EXPECT_FALSE(screen->menuDH->activeSelf());
  SceneObject* cell = screen->ObjectSkill->FindChild("BangGia");
  EXPECT_TRUE(cell->Child(1)->activeSelf());
  EXPECT_FALSE(cell->Child(2)->activeSelf());
}

TEST_F(LineUp, OwnedSkillsShowTheirLevelsAndFillTheSlots) {
  screen->OpenSkill();
  // "KhongCo" has no cell and must be passed over. "skillchon" gives names only, so the level 4
  // shown in the first slot has to come from the entry in "allskill".
  AnswerNext(R"({"status":"ok","allskill":[{"nameskill":"BangGia","level":"4"},{"nameskill":"KhongCo","level":"1"}],
                 "skillchon":{"skill1":"BangGia","skill2":"","skill3":"Khoa"}})");
  SceneObject* cell = screen->ObjectSkill->FindChild("BangGia");
  EXPECT_FALSE(cell->Child(1)->activeSelf());
  EXPECT_EQ(TextOf(cell->Child(2)), "4");
  SceneObject* holder = screen->ObjectSkillChon->Child(0)->Child(0);
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_EQ(TextOf(holder->Child(1)), "4");
}

TEST_F(LineUp, AFailedSkillLoadHidesTheScreen) {
  screen->OpenSkill();
  // Any text would do as the message; it is the failing status that must take the whole screen
  // away, unlike "chuacoskill" above.
  AnswerNext(R"({"status":"1","message":"Không thể kết nối tới máy chủ"})");
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(LineUp, AFailedAddShowsItsStatusText) {
  Select(screen->ObjectSkill->FindChild("BangGia")->Child(0));
  screen->ChonSkill();
  // Here the status field itself holds the text to show, and there is no message field.
  EXPECT_EQ(AnswerNext(R"({"status":"Đã đầy ô kỹ năng"})"),
            R"({"class":"Skill","method":"AddSkill","data":{"nameSkill":"BangGia"}})");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Đã đầy ô kỹ năng"});
}

TEST_F(LineUp, ConfirmingShowsTheMessageOnSuccessToo) {
  screen->XacNhanskill();
  AnswerNext(R"({"status":"0","message":"Đã lưu kỹ năng"})");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Đã lưu kỹ năng"});
}

TEST_F(LineUp, UnlockingAfterTheConfirmUncoversTheSecondSlot) {
  screen->MoKhoaOKyNang();
  auto* confirm = menus().Cached("MenuXacNhan")->GetComponent<ThongBaoChon>();
  EXPECT_EQ(std::string(confirm->txtThongBao->text), "Mở khóa kĩ năng với 500.000 Bụi Rồng?");
  // Asking to unlock only opens the question; the request goes out when its button is pressed.
  confirm->btnChon->onClick.Invoke();
  EXPECT_EQ(AnswerNext(R"({"status":"0"})"), R"({"class":"Skill","method":"MoKhoaKyNang"})");
  // The answer carries just a status, so the screen takes the cover off by itself, from the second
  // slot only, and supplies the notice text.
  EXPECT_FALSE(screen->ObjectSkillChon->Child(1)->GetComponent<engine::Image>()->enabled());
  EXPECT_TRUE(screen->ObjectSkillChon->Child(2)->GetComponent<engine::Image>()->enabled());
  EXPECT_EQ(Notices(), std::vector<std::string>{"Mở khóa ô kỹ năng thành công"});
}

}  // namespace
}  // namespace game::caretest
