// The event check-in on the test event folder's "MenuDiemDanh": the texts
// and claim states an answer gives, and the requests its buttons send.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/CaseName.h"
#include "tests/game/events/common/EventScreenFixture.h"

namespace game::eventstest {
namespace {

using engine::SceneObject;
using nlohmann::json;

// Each test sends a request through the screen, feeds an answer back with AnswerOf, then reads the
// menu that the answer built. The helpers find widgets by child index, so they encode the
// template's layout: in the panel, child 1 is the day text, child 2 today's button and children 3
// to 6 the four reward rows. Reordering the template breaks them.
class CheckIn : public EventScreenTest {
 protected:
  // Looks the menu up afresh on each call and gives null when there is no entry. Using find keeps
  // the lookup from inserting an empty entry, which the count check after closing would notice.
  SceneObject* Menu() {
    auto it = screen->menuevent.find("MenuDiemDanh");
    return it == screen->menuevent.end() ? nullptr : it->second.Get();
  }
  // Dereferences the menu unchecked, so this and the helpers built on it need an opened menu.
  SceneObject* Panel() { return Menu()->Child(0); }
  SceneObject* Row(int i) { return Panel()->Child(3 + i); }
  SceneObject* Today() { return Panel()->Child(2); }
  SceneObject* Claim(int i) { return Row(i)->Child(2); }
  static std::string TextOf(SceneObject* o) { return o->GetComponent<engine::Text>()->text.value(); }
  // Valid for rows 0 to 2 only; the fourth row has no progress text.
  std::string Progress(int i) { return TextOf(Row(i)->Child(0)->Child(1)); }
  std::string Label(int i) { return TextOf(Claim(i)->Child(0)); }
  bool Enabled(SceneObject* o) { return o->GetComponent<engine::Button>()->interactable; }
  // `open` true means today's check-in is still to be done; `rows` holds one claim state per
  // reward row, in row order.
  static json State(int days, bool open, std::vector<std::string> rows) {
    return {{"status", "0"}, {"message", ""}, {"nhandiemdanh", rows}, {"landiemdanh", days},
            {"diemdanh", open}};
  }
  // Opens the check-in and answers it.
  void Open(const json& answer) {
    // The request has to go out first, because AnswerOf replies to it and returns what was sent
    // for the checks below.
    screen->GetDiemDanh();
    const json sent = AnswerOf("GetDiemDanh", answer);
    EXPECT_EQ(sent.value("class", ""), "EventHalloween2024");
    EXPECT_FALSE(sent.contains("data"));
  }
};

// ---- what an answer shows -----------------------------------------------------

constexpr const char* kRed = "Tiến độ: <color=red>";
constexpr const char* kLime = "Tiến độ: <color=lime>";
constexpr const char* kTaken = "<color=red>Đã nhận</color>";

struct RowLook {
  std::string progress;  // "" for the fourth row, which has none
  bool claimable;
  std::string label;     // the template's "Nhận" or kTaken
};

// One answer and the look expected from it. `rows` needs four entries since the test indexes 0 to
// 3, while `nhandiemdanh` may be shorter.
struct CheckInCase {
  const char* name;
  int landiemdanh;
  bool diemdanh;
  std::vector<std::string> nhandiemdanh;
  bool todayEnabled;
  std::vector<RowLook> rows;
};

class CheckInStates : public CheckIn, public ::testing::WithParamInterface<CheckInCase> {};

TEST_P(CheckInStates, TextsAndClaimStates) {
  const CheckInCase& c = GetParam();
  Open(State(c.landiemdanh, c.diemdanh, c.nhandiemdanh));
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Menu()->parent(), layer);
  EXPECT_TRUE(Menu()->activeSelf());
  EXPECT_EQ(TextOf(Panel()->Child(1)),
            "Bạn đã điểm danh <color=lime>" + std::to_string(c.landiemdanh) + " ngày</color>.");
  EXPECT_EQ(Enabled(Today()), c.todayEnabled);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    if (i < 3) EXPECT_EQ(Progress(i), c.rows[i].progress);
    // A row with a progress text is claimable only when its state is "duocnhan" and its goal is
    // met. At 7 days with all but the first and last rows "duocnhan", row 1 (7/7) is enabled and
    // row 2 (7/14) is not.
    EXPECT_EQ(Enabled(Claim(i)), c.rows[i].claimable);
    EXPECT_EQ(Label(i), c.rows[i].label);
  }
}

const std::vector<std::string> kAllReady{"duocnhan", "duocnhan", "duocnhan", "duocnhan"};

// The day counts sit on both sides of the 7 and 14 day goals. An unmet goal also hides a taken
// state: at 0 days "danhan" still leaves "Nhận" on the first three rows.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckInStates,
    ::testing::Values(
        // today open: the daily row reads 0/1 and ignores its state; 6 < 7 keeps the template
        CheckInCase{"SixDaysTodayOpen", 6, true, kAllReady, true,
                    {{std::string(kRed) + "0/1</color>", false, "Nhận"},
                     {std::string(kRed) + "6/7</color>", false, "Nhận"},
                     {std::string(kRed) + "6/14</color>", false, "Nhận"},
                     {"", true, "Nhận"}}},
        CheckInCase{"SevenDaysCheckedIn", 7, false, {"danhan", "duocnhan", "duocnhan", "chuanhan"}, false,
                    {{std::string(kLime) + "1/1</color>", false, kTaken},
                     {std::string(kLime) + "7/7</color>", true, "Nhận"},
                     {std::string(kRed) + "7/14</color>", false, "Nhận"},
                     {"", false, "Nhận"}}},
        CheckInCase{"FourteenDaysAllReady", 14, false, kAllReady, false,
                    {{std::string(kLime) + "1/1</color>", true, "Nhận"},
                     {std::string(kLime) + "14/7</color>", true, "Nhận"},
                     {std::string(kLime) + "14/14</color>", true, "Nhận"},
                     {"", true, "Nhận"}}},
        // the fourth row follows its state even with no day checked in
        CheckInCase{"FourthRowAtZeroDays", 0, true, {"danhan", "danhan", "danhan", "danhan"}, true,
                    {{std::string(kRed) + "0/1</color>", false, "Nhận"},
                     {std::string(kRed) + "0/7</color>", false, "Nhận"},
                     {std::string(kRed) + "0/14</color>", false, "Nhận"},
                     {"", false, kTaken}}},
        // a shorter list fills what it has
        CheckInCase{"ShortList", 20, false, {"duocnhan"}, false,
                    {{std::string(kLime) + "1/1</color>", true, "Nhận"},
                     {std::string(kLime) + "20/7</color>", false, "Nhận"},
                     {std::string(kLime) + "20/14</color>", false, "Nhận"},
                     {"", false, "Nhận"}}}),
    ::testsupport::CaseName{});

// ---- requests ---------------------------------------------------------------------

TEST_F(CheckIn, ClaimsAndTheCheckInRebuildTheMenuInPlace) {
  // 14 days makes row 2 claimable at 14/14, while today's check-in is still open for the second
  // half of the test.
  Open(State(14, true, kAllReady));
  SceneObject* menu = Menu();

  Press(Claim(2));
  ASSERT_EQ(SentOf("NhanQuaDiemDanh").size(), 1u);
  EXPECT_EQ(SentOf("NhanQuaDiemDanh")[0]["data"], (json{{"vitri", "2"}}));
  json claimed = State(14, true, {"duocnhan", "duocnhan", "danhan", "duocnhan"});
  claimed["message"] = "Nhận quà thành công";
  // The screen is expected to receive this object as it stands, recorded in `updates` as its JSON
  // text.
  claimed["dataupdate"] = {{"soxeng", "5"}};
  AnswerOf("NhanQuaDiemDanh", claimed);
  EXPECT_EQ(Menu(), menu) << "rebuilt in place";
  EXPECT_EQ(Label(2), kTaken);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Nhận quà thành công"}));
  EXPECT_EQ(screen->updates, (std::vector<std::string>{R"({"soxeng":"5"})"}));

  Press(Today());
  ASSERT_EQ(SentOf("DiemDanhEvent").size(), 1u);
  // This answer's message is empty, so the notice checked below comes from the client. With
  // `diemdanh` now false, row 0 goes from 0/1 to 1/1 and becomes claimable.
  AnswerOf("DiemDanhEvent", State(15, false, {"duocnhan", "duocnhan", "danhan", "duocnhan"}));
  EXPECT_EQ(Progress(0), std::string(kLime) + "1/1</color>");
  EXPECT_FALSE(Enabled(Today()));
  EXPECT_EQ(Notices().back(), "Đã điểm danh!");

  // After two rebuilds each press still sends one request.
  Press(Claim(3));
  Press(Claim(0));
  const auto claims = SentOf("NhanQuaDiemDanh");
  // One claim from before the rebuilds plus the two just pressed. A button that gained a second
  // listener in a rebuild would push this above 3.
  ASSERT_EQ(claims.size(), 3u);
  EXPECT_EQ(claims[1]["data"]["vitri"], "3");
  EXPECT_EQ(claims[2]["data"]["vitri"], "0");
  EXPECT_EQ(SentOf("DiemDanhEvent").size(), 1u);

  // The close button destroys the menu and forgets it.
  Press(Menu()->Child(1));
  h.Step();
  EXPECT_EQ(Menu(), nullptr);
  // Menu() would also be null for an entry whose object is gone, so the count proves that the key
  // itself was erased.
  EXPECT_EQ(screen->menuevent.count("MenuDiemDanh"), 0u);
}

TEST_F(CheckIn, FailuresAndBadAnswersLeaveTheMenuAsItWas) {
  // A refused opening: the notice, no menu.
  screen->GetDiemDanh();
  AnswerOf("GetDiemDanh", {{"status", "1"}, {"message", "Không thể kết nối tới máy chủ"}});
  EXPECT_EQ(Menu(), nullptr);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Không thể kết nối tới máy chủ"}));

  Open(State(7, false, kAllReady));
  // A refused claim: notice, no update, the menu unchanged.
  Press(Claim(1));
  AnswerOf("NhanQuaDiemDanh", {{"status", "2"}, {"message", "Chưa đủ ngày"}});
  EXPECT_TRUE(screen->updates.empty());
  // Still enabled from the opening answer at 7/7, so the player can press it again.
  EXPECT_TRUE(Enabled(Claim(1)));
  EXPECT_EQ(Notices().back(), "Chưa đủ ngày");

  // A day count that is not a whole number ends that build: texts stay.
  screen->GetDiemDanh();
  json bad = State(0, true, kAllReady);
  // State only takes an integer, so the bad value is written over it afterwards.
  bad["landiemdanh"] = "abc";
  AnswerOf("GetDiemDanh", bad);
  // 7/7 is left from the earlier answer; reading "abc" as 0 would have shown a red 0/7.
  EXPECT_EQ(Progress(1), std::string(kLime) + "7/7</color>");

  // A press from outside the four rows sends nothing.
  SceneObject* stray = SceneObject::Create("btnLa", Panel()->Child(1));
  stray->AddComponent<engine::Button>();
  events->SetSelectedGameObject(stray);
  // Called directly after setting the selection, since the handler works out the row from the
  // selected object. The single request counted below is the refused claim from earlier.
  screen->NhanQuaDiemDanh();
  EXPECT_EQ(SentOf("NhanQuaDiemDanh").size(), 1u);
}

TEST_F(CheckIn, AClaimAnswerForAClosedScreenChangesNothing) {
  Open(State(14, false, kAllReady));
  Press(Claim(2));
  // Held as a Ref because Menu() reads the screen's map, which goes away with the screen, and
  // because a Ref can be tested for a destroyed object.
  engine::Ref<SceneObject> menu = Menu();
  engine::Destroy(screen->sceneObject());
  h.Step();
  EXPECT_FALSE(EventManager::ins);
  json claimed = State(14, false, {"duocnhan", "duocnhan", "danhan", "duocnhan"});
  claimed["message"] = "Nhận quà thành công";
  AnswerOf("NhanQuaDiemDanh", claimed);
  ASSERT_TRUE(menu) << "the sub-menu under the top layer stays until closed";
  EXPECT_TRUE(Notices().empty());
  // Panel, then row 2 (child 3 + 2), then its claim button, spelled out because the helpers go
  // through the destroyed screen. It stays enabled although the late answer marks that row
  // "danhan".
  EXPECT_TRUE(menu->Child(0)->Child(5)->Child(2)->GetComponent<engine::Button>()->interactable);
}

}  // namespace
}  // namespace game::eventstest
