// The quest menu of the game scene: the unlock control and its answer, the
// tabs, and what an update may and may not change.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/net/NetworkManager.h"
#include "game/social/NhiemVu.h"
#include "tests/CaseName.h"
#include "tests/game/social/PushFixture.h"

namespace game::socialtest {
namespace {

using engine::SceneObject;

// One of the two lists that come in batches.
struct ListCase {
  const char* name;
  const char* list;  // the list name the server uses
  // Picks the members that List() and Strip() return, while `list` names the list in pushes, so
  // both fields must stand for the same list.
  bool daily;
};

// gtest finds this by argument-dependent lookup and shows the list name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.list; }

class QuestUnlock : public PushTest, public ::testing::WithParamInterface<ListCase> {
 protected:
  // The base SetUp must run first because it loads the scene that the next lines look into. A
  // failed ASSERT here makes gtest skip the test body, so the tests use `quests` without a null
  // check.
  void SetUp() override {
    PushTest::SetUp();
    quests = dynamic_cast<NhiemVu*>(NetworkManager::ins->Nhiemvu.Get());
    ASSERT_NE(quests, nullptr);
    quests->OpenMenu();
    if (!GetParam().daily) quests->XemNhiemVuRong();
    h.Step();
    // Drops what was emitted during loading and opening, so a later comparison sees just what the
    // test itself caused.
    net.socket().ClearEmits();
  }
  SceneObject* List() { return GetParam().daily ? quests->ContentNVHangNgay.Get() : quests->ContentNvRong.Get(); }
  SceneObject* Strip() { return GetParam().daily ? quests->QuaNhanHangNgay.Get() : quests->QuaNhanRong.Get(); }
  // The locked row is the last child, behind the quest rows and the title. The index is worked out
  // on each call.
  SceneObject* Locked() { return List()->Child(List()->ChildCount() - 1); }
  SceneObject* Row(int i) { return List()->Child(i); }
  bool Done(int i) { return Row(i)->Child(3)->activeSelf(); }
  // The values are pasted into the JSON without escaping, so they must hold no quotes or
  // backslashes. For the daily list, ("Khoa", "50") gives nhiemvu "nhiemvuhangngay", sonhiemvu
  // "50" and namenv "Khoa".
  void Update(const std::string& key, const std::string& progress) {
    Push("updateMoney", R"({"updatenhiemvu":{"nhiemvu":")" + std::string(GetParam().list) +
                            R"(","sonhiemvu":")" + progress + R"(","namenv":")" + key + R"("}})");
  }
  // The unlock answer for this list with the quests `quests` (JSON members)
  // and one reward received and one to receive.
  void Unlocked(const std::string& questsJson, const std::string& rewards = R"(
      "QuaNhanDuoc":[{"namequa":"Vang","soluong":"100"}],
      "CoTheNhanDuoc":[{"namequa":"KimCuong","soluong":"5"}])") {
    // The quests go inside the braces of allNhiemvu and the rewards beside it, so a caller that
    // passes `rewards` replaces both arrays.
    Push("updateMoney", R"({"mokhoaNhiemvu":{")" + std::string(GetParam().list) + R"(":{"allNhiemvu":{)" +
                            questsJson + "}," + rewards + "}}}");
  }

  NhiemVu* quests = nullptr;
};

TEST_P(QuestUnlock, TheLockedRowAsksForTheNextBatchAndItsAnswerStartsItClean) {
  // Row 1 is done in the old batch; an update with less progress keeps it.
  quests->UpdateNhiemVu(Row(1)->name(), "3/3", GetParam().list);
  // This one goes through the push, while the call above is direct, so the done mark is tested
  // against the event route too.
  Update(Row(1)->name(), "2/3");
  EXPECT_TRUE(Done(1)) << "an update never hides a done mark";
  const std::string title = "Nhiệm vụ 2/3";
  List()->Child(4)->GetComponent<engine::Text>()->text = title;

  // The key "Khoa" stands for the locked row, not a quest. The row must be active in the hierarchy
  // before it can be clicked.
  Update("Khoa", "50");
  ASSERT_TRUE(Locked()->activeInHierarchy());
  EXPECT_FALSE(Strip()->activeSelf());
  ui.Click(ui.PointOf(Locked()->Child(1)));
  // The payload is a JSON string, so its quotes are part of the expected text. Comparing the whole
  // vector also proves that one click emits once.
  EXPECT_EQ(net.socket().EmitsOf("MoKhoaNhiemVu"),
            (std::vector<engine::testing::FakeSocket::Emitted>{
                {"MoKhoaNhiemVu", std::string("\"") + GetParam().list + "\""}}));
  EXPECT_TRUE(Locked()->activeSelf()) << "the locked row stays until the answer";

  // Five quests meet four rows, so nv_e finds no place. Row 1 still carries its old mark and nv_c
  // arrives finished at 2/2, which makes both the reset and the unmarked start visible.
  Unlocked(R"("nv_a":{"namenhiemvu":"Cho rồng ăn","dalam":1,"maxnhiemvu":5},
              "nv_b":{"namenhiemvu":"Thu hoạch","dalam":0,"maxnhiemvu":3},
              "nv_c":{"namenhiemvu":"Ấp trứng","dalam":2,"maxnhiemvu":2},
              "nv_d":{"namenhiemvu":"Đánh boss","dalam":0,"maxnhiemvu":1},
              "nv_e":{"namenhiemvu":"Thừa","dalam":0,"maxnhiemvu":1})");
  EXPECT_TRUE(Strip()->activeSelf());
  EXPECT_FALSE(Locked()->activeSelf());
  const char* keys[] = {"nv_a", "nv_b", "nv_c", "nv_d"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Row(i)->name(), keys[i]);
    EXPECT_FALSE(Done(i)) << "row " << i << ": a new batch starts without marks, even a finished quest";
  }
  EXPECT_EQ(TextOf(Row(1)->Child(2)), "Thu hoạch");
  EXPECT_EQ(TextOf(Row(1)->Child(1)->Child(0)), "0/3");
  EXPECT_EQ(TextOf(List()->Child(4)), title) << "the title is kept";
  SceneObject* slots = Strip()->Child(0);
  // Received rewards fill from slot 0 and claimable ones from slot 2. With one of each, slot 1
  // stays hidden.
  EXPECT_EQ(TextOf(slots->Child(0)->Child(1)), "100");
  EXPECT_FALSE(slots->Child(1)->activeSelf());
  EXPECT_TRUE(slots->Child(2)->activeSelf());
  EXPECT_EQ(TextOf(slots->Child(2)->Child(1)), "5");
}

TEST_P(QuestUnlock, AShortBatchFillsWhatItHasAndExtraRewardsAreSkipped) {
  // Known names show which rows were refilled: two quests rename rows 0 and 1, and row 2 must
  // still be "old2".
  for (int i = 0; i < 4; ++i) Row(i)->SetName("old" + std::to_string(i));
  // Brings the locked row up first, so that its disappearance after the answer is a real change.
  Update("Khoa", "50");
  Unlocked(R"("nv_a":{"namenhiemvu":"a","dalam":1,"maxnhiemvu":5},
              "nv_b":{"namenhiemvu":"b","dalam":1,"maxnhiemvu":1})",
           R"("QuaNhanDuoc":[],
              "CoTheNhanDuoc":[{"namequa":"A","soluong":"1"},{"namequa":"B","soluong":"2"},
                               {"namequa":"C","soluong":"3"}])");
  EXPECT_TRUE(Strip()->activeSelf());
  EXPECT_FALSE(Locked()->activeSelf());
  EXPECT_EQ(Row(0)->name(), "nv_a");
  EXPECT_EQ(Row(1)->name(), "nv_b");
  EXPECT_FALSE(Done(1));
  EXPECT_EQ(Row(2)->name(), "old2") << "rows beyond the batch are left alone";
  SceneObject* slots = Strip()->Child(0);
  ASSERT_EQ(slots->ChildCount(), 4) << "the scene's strip has four slots";
  // Nothing was received, yet the claimable rewards still start at slot 2: A takes 2, B takes 3,
  // and C would need slot 4, which is logged and skipped.
  EXPECT_EQ(TextOf(slots->Child(3)->Child(1)), "2");
  EXPECT_TRUE(Logged("no reward slot 4"));
}

INSTANTIATE_TEST_SUITE_P(Lists, QuestUnlock,
                         ::testing::Values(ListCase{"Daily", "nhiemvuhangngay", true},
                                           ListCase{"Dragon", "nhiemvurong", false}),
                         ::testsupport::CaseName{});

// Kept apart from QuestUnlock, whose SetUp already opens the menu; the test below needs to see it
// closed first.
class QuestTabs : public PushTest {};

TEST_F(QuestTabs, EachTabShowsItsPageOnly) {
  auto* quests = dynamic_cast<NhiemVu*>(NetworkManager::ins->Nhiemvu.Get());
  ASSERT_NE(quests, nullptr);
  SceneObject* menu = quests->sceneObject();
  ASSERT_FALSE(menu->activeSelf());
  quests->OpenMenu();
  EXPECT_TRUE(menu->activeSelf());
  h.Step();
  SceneObject* pages[] = {quests->ContentNVHangNgay->parent(), quests->ContentNvRong->parent(),
                          quests->ContentNvExp->parent()};
  const char* tabs[] = {"btnRong", "btnExp", "btnHangNgay"};
  // Index into `pages` for each entry of `tabs`: btnRong shows page 1, btnExp page 2, btnHangNgay
  // page 0. The daily tab comes last, when its page has been hidden by the earlier clicks.
  const int shown[] = {1, 2, 0};
  for (int t = 0; t < 3; ++t) {
    ui.Click(ui.PointOf(menu->Find(std::string("Panel/Tabs/") + tabs[t])));
    h.Step();
    for (int p = 0; p < 3; ++p) EXPECT_EQ(pages[p]->activeSelf(), p == shown[t]) << tabs[t] << " page " << p;
  }
  EXPECT_TRUE(menu->activeSelf());
}

}  // namespace
}  // namespace game::socialtest
