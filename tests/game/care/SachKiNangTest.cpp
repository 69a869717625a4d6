// The skill book on its real template: loading, the unlock requirements,
// the detail panel and the top-level check on the plain road.

#include "game/care/SachKiNang.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "tests/CaseName.h"
#include "tests/game/care/CareScreenFixture.h"

namespace game::caretest {
namespace {

using engine::SceneObject;

// Drives the skill screen through its requests and reads the result back from the scene tree. A
// test selects a control, calls a screen method, answers the waiting request with JSON and checks
// texts, active flags and notices. The texts and flags are found by child position, so reordering
// the template breaks these tests even when the screen still works. The list, info and unlock
// requests go through AnswerNext, while the top-level check is found by its URL and needs a Step
// after its answer.
constexpr const char* kGreen = "<color=#008000ff>";

class SkillBook : public CareScreenFixture<SachKiNang> {
 protected:
  // The bag is filled before the screen opens, so the counts written while loading already include
  // these items. itemBuiRong is left out on purpose for the unlock cases to add. The list request
  // must be answered here, or the next AnswerNext in a test body would meet it instead of the
  // test's own request.
  void SetUp() override {
    ScreenRoadFixture::SetUp();
    Own("itemNgocPhep", 5);
    Own("itemBuiPhep", 3);
    Own("itemLongChimPhep", 9);
    Own("itemNuocThanh", 10);
    Own("itemCoTien", 2);
    Open("MenuSachKiNang");
    // Showing the book asked for the skill list.
    EXPECT_EQ(AnswerNext(R"({"status":"ok","allskill":[{"nameskill":"BangGia","level":"29"}]})"),
              R"({"class":"Skill","method":"XemSkill"})");
  }

  // The tappable control is child 0 of the object named after the skill. Within it, child 0 is the
  // level text and child 3 is what shows while the skill is not owned.
  SceneObject* Control(const char* skill) { return screen->ObjSkill->FindChild(skill)->Child(0); }
  SceneObject* Detail() { return screen->SkillChon->Child(0); }
  SceneObject* Unlock() { return root->Child(1); }

  // Taps a skill control and answers its info request with json.
  std::string Tap(const char* skill, const std::string& json) {
    // With false the screen takes the skill from the current selection, so Select has to come
    // before the call.
    Select(Control(skill));
    screen->XeminfoSkill(false);
    return AnswerNext(json);
  }
  // Reads each child's own active flag in order, so a whole panel can be compared with one
  // expected vector.
  std::vector<bool> Shown(SceneObject* o) {
    std::vector<bool> out;
    for (int i = 0; i < o->ChildCount(); ++i) out.push_back(o->Child(i)->activeSelf());
    return out;
  }
};

// The list answer names BangGia alone, so HoiMau stands for a skill that is not owned: no level
// text, and child 3 stays on.
TEST_F(SkillBook, LoadingShowsOwnedLevelsAndTheMaterialCounts) {
  EXPECT_TRUE(root->Child(0)->activeSelf());
  EXPECT_EQ(TextOf(Control("BangGia")->Child(0)), "29");
  EXPECT_FALSE(Control("BangGia")->Child(3)->activeSelf());
  EXPECT_FALSE(Control("HoiMau")->Child(0)->activeSelf());
  EXPECT_TRUE(Control("HoiMau")->Child(3)->activeSelf());
  std::vector<std::string> counts;
  for (int i = 0; i < 5; ++i) counts.push_back(TextOf(screen->TextItem->Child(i)));
  // The order is NgocPhep, BuiPhep, LongChimPhep, NuocThanh, CoTien, with the amounts given in
  // SetUp.
  EXPECT_EQ(counts, (std::vector<std::string>{"5", "3", "9", "10", "2"}));
}

struct NeedCase {
  const char* name;
  int buiRong;          // -1: none in the bag
  const char* buiPhep;  // needed; 3 are owned
  std::vector<std::string> texts;
  bool unlockable;
};

class UnlockNeeds : public SkillBook, public ::testing::WithParamInterface<NeedCase> {};

TEST_P(UnlockNeeds, ColourEachRequirementAndGateTheButton) {
  const NeedCase& c = GetParam();
  // A negative count skips Own, so the item is absent from the bag rather than present with amount
  // zero.
  if (c.buiRong >= 0) Own("itemBuiRong", c.buiRong);
  // NgocPhep, NuocThanh and CoTien are needed in exactly the owned amounts (5, 10, 2), so owning
  // just enough must count as met. BuiPhep and BuiRong are the two that vary.
  Tap("HoiMau", R"({"status":"2","infoMoSkill":{"textmo":"Mở Hồi Máu","yeucau":{"NgocPhep":"5","BuiPhep":")" +
                    std::string(c.buiPhep) + R"(","LongChimPhep":"1","NuocThanh":"10","CoTien":"2","BuiRong":"100"}}})");
  EXPECT_TRUE(Unlock()->activeSelf());
  EXPECT_FALSE(Detail()->activeSelf());
  EXPECT_EQ(TextOf(Unlock()->Child(2)), "Mở Hồi Máu");
  std::vector<std::string> texts;
  for (int k = 0; k < 6; ++k) texts.push_back(TextOf(Unlock()->Child(4)->Child(k)));
  EXPECT_EQ(texts, c.texts);
  EXPECT_EQ(Unlock()->Child(6)->GetComponent<engine::Selectable>()->interactable, c.unlockable);
}

// Four requirements are met in each case and stay green; the callers pass the BuiPhep and BuiRong
// texts. A text reads owned/needed, with the colour around the owned part.
std::vector<std::string> Texts(const char* buiPhep, const char* buiRong) {
  return {std::string(kGreen) + "5</color>/5", std::string(buiPhep), std::string(kGreen) + "9</color>/1",
          std::string(kGreen) + "10</color>/10", std::string(kGreen) + "2</color>/2", std::string(buiRong)};
}

// OneShortByOne owns 3 BuiPhep and needs 4, which turns that text red and disables the button
// although the other five are met. A missing item counts as 0, giving 0/100 in red.
INSTANTIATE_TEST_SUITE_P(
    Table, UnlockNeeds,
    ::testing::Values(
        NeedCase{"AllMet", 100, "3", Texts("<color=#008000ff>3</color>/3", "<color=#008000ff>100</color>/100"), true},
        NeedCase{"OneShortByOne", 100, "4", Texts("<color=#ff0000ff>3</color>/4", "<color=#008000ff>100</color>/100"),
                 false},
        NeedCase{"NoDragonDustInTheBag", -1, "3",
                 Texts("<color=#008000ff>3</color>/3", "<color=#ff0000ff>0</color>/100"), false}),
    ::testsupport::CaseName{});

TEST_F(SkillBook, DetailsShowEveryChildButTheLast) {
  EXPECT_EQ(Tap("BangGia", R"({"status":"0","name":"Băng Giá","satthuong":"120","nokhi":"30",
                               "txtinfo":"Đóng băng","txtnangcap":"+10"})"),
            R"({"class":"Skill","method":"XeminfoSkill","data":{"nameSkill":"BangGia","nangcap":"False"}})");
  // The expectation is sized from the template, so adding a child before the last one does not
  // break it. The last child is the information text used by status 3.
  std::vector<bool> shown(static_cast<std::size_t>(Detail()->ChildCount()), true);
  shown.back() = false;
  EXPECT_EQ(Shown(Detail()), shown);
  EXPECT_EQ(TextOf(Detail()->Child(0)), "29");
  EXPECT_EQ(TextOf(Detail()->Child(1)), "Băng Giá");
  EXPECT_EQ(TextOf(Detail()->Child(7)), "+10");
}

TEST_F(SkillBook, OtherInformationShowsOnlyTheLastChild) {
  Tap("BangGia", R"({"status":"3","info":"Cần cấp 20"})");
  std::vector<bool> shown(static_cast<std::size_t>(Detail()->ChildCount()), false);
  shown.back() = true;
  EXPECT_EQ(Shown(Detail()), shown);
  EXPECT_EQ(TextOf(Detail()->Child(Detail()->ChildCount() - 1)), "Cần cấp 20");
}

// The screen remembers BangGia from the first tap even though that answer was an error.
// XeminfoSkill(true) then ignores the new selection of HoiMau and sends the remembered name.
TEST_F(SkillBook, AnUpgradeAsksAgainForTheSelectedSkill) {
  Tap("BangGia", R"({"status":"1","message":"Lỗi máy chủ"})");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Lỗi máy chủ"});
  Select(Control("HoiMau"));
  screen->XeminfoSkill(true);
  EXPECT_EQ(AnswerNext(R"({"status":"1","message":"x"})"),
            R"({"class":"Skill","method":"XeminfoSkill","data":{"nameSkill":"BangGia","nangcap":"True"}})");
}

TEST_F(SkillBook, AnUnlockGivesTheLevelAndClosesThePanel) {
  // An empty requirement set is enough to open the unlock panel and remember HoiMau, which
  // NangCapSkill sends without a new selection.
  Tap("HoiMau", R"({"status":"2","infoMoSkill":{"textmo":"","yeucau":{}}})");
  screen->NangCapSkill();
  EXPECT_EQ(AnswerNext(R"({"status":"thanhcong","level":"1"})"),
            R"({"class":"Skill","method":"NangCapSkill","data":{"nameSkill":"HoiMau"}})");
  EXPECT_EQ(TextOf(Control("HoiMau")->Child(0)), "1");
  EXPECT_TRUE(Control("HoiMau")->Child(0)->activeSelf());
  EXPECT_FALSE(Control("HoiMau")->Child(3)->activeSelf());
  EXPECT_FALSE(Unlock()->activeSelf());

  // A status other than the success word is itself the text of the notice.
  screen->NangCapSkill();
  AnswerNext(R"({"status":"Không đủ nguyên liệu"})");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không đủ nguyên liệu"});
}

struct TopCase {
  const char* name;
  const char* level;
  std::vector<std::string> notices;
};

class TopLevel : public SkillBook, public ::testing::WithParamInterface<TopCase> {};

TEST_P(TopLevel, WarnsFromThirtyOn) {
  Select(Control("BangGia"));
  screen->nameSkill = Control("BangGia");
  // The answer below carries no level, so the written text alone decides the warning: 29 gives
  // none, 30 and 31 do.
  Control("BangGia")->Child(0)->GetComponent<engine::Text>()->text = GetParam().level;
  screen->XemNangCap();
  // The panel covers the time while the request is out and must go once the answer is handled.
  EXPECT_TRUE(panel().activeSelf());
  auto id = http().FindOpen("/XemSkill/taikhoan/acc-42");
  ASSERT_TRUE(id.has_value());
  http().Answer(*id, R"({"status":"ok"})");
  h.Step();
  EXPECT_EQ(Notices(), GetParam().notices);
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_TRUE(root->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, TopLevel,
                         ::testing::Values(TopCase{"Level29", "29", {}},
                                           TopCase{"Level30", "30", {"Đã đạt cấp tối đa"}},
                                           TopCase{"Level31", "31", {"Đã đạt cấp tối đa"}}),
                         ::testsupport::CaseName{});

TEST_F(SkillBook, AFailedTopLevelCheckShowsAnErrorAndHidesTheBook) {
  // No skill has been tapped in this test, so the remembered control is set by hand.
  screen->nameSkill = Control("BangGia");
  screen->XemNangCap();
  auto id = http().FindOpen("/XemSkill/taikhoan/");
  ASSERT_TRUE(id.has_value());
  http().Fail(*id);
  h.Step();
  EXPECT_EQ(Notices(), std::vector<std::string>{"Lỗi"});
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(SkillBook, AFailedListHidesTheBook) {
  // Hiding and showing the book sends a new list request, which is then refused.
  root->SetActive(false);
  root->SetActive(true);
  AnswerNext(R"({"status":"1","message":"Không thể kết nối tới máy chủ"})");
  EXPECT_FALSE(root->activeSelf());
}

}  // namespace
}  // namespace game::caretest
