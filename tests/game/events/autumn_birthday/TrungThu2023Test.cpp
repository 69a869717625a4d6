// The mid-autumn 2023 screen on its real template: the load, the mooncake
// track, quick play, the check-in and going home; phase two with its gift
// ranking, cake gifting and exchange.

#include <optional>
#include <vector>

#include "engine/ui/Image.h"
#include "game/events/common/EventLayout.h"
#include "game/net/Session.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"
#include "game/signin/LoginFacebook.h"
#include "tests/game/events/autumn_birthday/TrungThu2023Fixture.h"

namespace game::trungthu2023test {

using engine::SceneObject;
using nlohmann::json;

TEST_F(TrungThu2023, LoadFillsRecordTrackAndHidesIslandsUntilHome) {
  // The default answer has milestone 0 taken, milestone 1 ready to claim and the other three still
  // ahead, which is what the claim buttons below are checked against.
  ASSERT_NE(Open(), nullptr);
  // The record and the mooncakes on child 1 of the track's header.
  EXPECT_EQ(TextOf(Part("GiaoDien1/ObjChoi/txtKyLuc")), "Kỷ lục: <color=yellow>1250</color>");
  EXPECT_EQ(TextOf(TrackObject()->Child(0)->Child(1)), "42");
  EXPECT_TRUE(Milestone(1)->Child(4)->activeSelf());
  EXPECT_FALSE(Milestone(0)->Child(4)->activeSelf());
  // The borrowed gift button sits on phase one; the first island object and
  // the one at the current island's index are hidden.
  EXPECT_EQ(home.gift->parent(), Part("GiaoDien1"));
  EXPECT_FALSE(home.islands->Child(0)->activeSelf());
  EXPECT_FALSE(home.islands->Child(1)->activeSelf());
  // Leaving shows the current island by its name.
  home.Island(1)->SetActive(false);

  // Leaving undoes what opening borrowed: the gift button goes back to the HUD, the islands show
  // again and the menu is dropped from the cache.
  Press(Part("GiaoDien1/btnVeNha"));
  h.Step();
  EXPECT_EQ(home.gift->parent(), home.hud);
  EXPECT_TRUE(home.islands->Child(0)->activeSelf());
  // The island was switched off by hand just before leaving, so finding it active shows that going
  // home turned it on.
  EXPECT_TRUE(home.Island(1)->activeSelf());
  EXPECT_EQ(menus().Cached(EventTrungThu2023::kMenu), nullptr);
}

TEST_F(TrungThu2023, AStillAheadMilestoneKeepsItsClaimButtonAsItWas) {
  // A claim button shown before the load stays shown when its milestone is
  // still ahead.
  SceneObject* menu = menus().GetCreateMenu(EventTrungThu2023::kMenu, nullptr, true, 1);
  // Opened by hand and not through Open, because the button has to be changed between creating the
  // menu and ParseData. Milestone reads screen, so it must be set before the next line.
  screen = menu->GetComponent<EventTrungThu2023>();
  Milestone(3)->Child(4)->SetActive(true);
  screen->ParseData(RequestJson::Parse(LoadAnswer().dump()).value());
  // Milestone 3 is "chuaduocnhan". The load shows the button for "duocnhan" and hides it for
  // "danhan", but leaves it alone in this state.
  EXPECT_TRUE(Milestone(3)->Child(4)->activeSelf());
  EXPECT_EQ(TextOf(Milestone(3)->Child(5)), "100");
}

TEST_F(TrungThu2023, TheMoonDragonHidesOnlyWhenTaken) {
  // The null case sends no "nhannguyetlong" key at all and has to behave like false: the dragon
  // stays visible unless the answer says it was taken.
  const struct {
    json taken;
    bool shown;
  } cases[] = {{true, false}, {false, true}, {nullptr, true}};
  for (const auto& c : cases) {
    ASSERT_NE(Open(LoadAnswer(c.taken)), nullptr);
    EXPECT_EQ(Part("GiaoDien1/objchuachoi/NguyetLong9S")->activeSelf(), c.shown) << c.taken.dump();
    // The first case hides the dragon. Without a fresh menu that state would carry over into the
    // cases that expect to see it.
    menus().DestroyMenu(EventTrungThu2023::kMenu);
    h.Step();
  }
}

// The claim sends the milestone's index, and the answer brings the whole track. Milestone 1 turns
// to taken and 2 becomes claimable, so the redraw has to change both rows and the cake count.
TEST_F(TrungThu2023, MilestoneClaimSendsItsIndexAndRedrawsFromTheAnswer) {
  ASSERT_NE(Open(), nullptr);
  SceneObject* claim = Milestone(1)->Child(4);
  ASSERT_NE(claim->GetComponent<engine::Button>(), nullptr);
  Press(claim);
  json sent = AnswerOf("NhanQuaTichLuyGd1", {{"status", "0"}, {"message", ""},
                                              {"QuaTichLuyGD1", {"danhan", "danhan", "duocnhan", "chuaduocnhan", "chuaduocnhan"}},
                                              {"allMocDiemGD1", {10, 30, 60, 100, 150}}, {"BanhTrungThu", 61}});
  EXPECT_EQ(sent["class"], "EventTrungThu2023");
  EXPECT_EQ(sent["data"]["mocqua"], "1");
  EXPECT_EQ(TextOf(TrackObject()->Child(0)->Child(1)), "61");
  EXPECT_FALSE(Milestone(1)->Child(4)->activeSelf());
  EXPECT_TRUE(Milestone(2)->Child(4)->activeSelf());
}

TEST_F(TrungThu2023, QuickPlayPaysAndShowsTheResultBoard) {
  // Runs the same round for both ways to pay, tickets "Ve" and "Kc". The word sent in "itemdung"
  // is the one thing that differs between them.
  for (const char* pay : {"Ve", "Kc"}) {
    ASSERT_NE(Open(), nullptr);
    Press(Part("GiaoDien1/objchuachoi/btnChoiNhanh"));
    // Held as a Ref because the panel is checked again after the answer has closed it.
    engine::Ref<SceneObject> quick = Menu("KhungVeChoiNhanh");
    ASSERT_NE(quick, nullptr);
    // The two pay buttons are told apart by position: child 0 pays with "Ve", child 1 with "Kc".
    Press(quick->Child(0)->Child(0)->Child(std::string(pay) == "Ve" ? 0 : 1));
    EXPECT_TRUE(game().panelLoadDao->activeSelf());
    json answer = Track({"danhan", "danhan", "duocnhan", "chuaduocnhan", "chuaduocnhan"});
    // Track already holds 42 cakes; the update overwrites them with 65, so the count checked below
    // can only come from this answer.
    answer.update({{"status", "0"}, {"message", ""}, {"info", "Bạn nhận được 5 Bánh Trung Thu"}, {"BanhTrungThu", 65}});
    json sent = AnswerOf("XnChoiNhanh", answer);
    EXPECT_EQ(sent["data"]["itemdung"], pay);
    EXPECT_FALSE(game().panelLoadDao->activeSelf());
    EXPECT_FALSE(Live(quick));
    engine::Ref<SceneObject> board = Menu("BangKetQua");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(TextOf(board->Child(0)->Child(1)), "Bạn nhận được 5 Bánh Trung Thu");
    EXPECT_EQ(TextOf(TrackObject()->Child(0)->Child(1)), "65");
    EXPECT_TRUE(Milestone(2)->Child(4)->activeSelf());

    // Quick play again from the board closes the board first.
    Press(board->Find("Khung/btnChoiNhanh"));
    EXPECT_EQ(Menu("BangKetQua"), nullptr);
    // Accepts a board that is freed, on its way out or merely inactive; what matters is that it no
    // longer shows behind the new panel.
    EXPECT_FALSE(Live(board) && board->activeInHierarchy());
    ASSERT_NE(Menu("KhungVeChoiNhanh"), nullptr);
    // The second way to pay starts on a new menu, without the quick-play panel left open by the
    // first.
    menus().DestroyMenu(EventTrungThu2023::kMenu);
    h.Step();
  }
}

// A refusal closes the pay panel just as a success does and takes the overlay away, but it opens
// no result board.
TEST_F(TrungThu2023, RefusedQuickPlayShowsTheMessageAndClosesThePanel) {
  ASSERT_NE(Open(), nullptr);
  Press(Part("GiaoDien1/objchuachoi/btnChoiNhanh"));
  engine::Ref<SceneObject> quick = Menu("KhungVeChoiNhanh");
  Press(quick->Find("Khung/Panel/btnVe"));
  AnswerOf("XnChoiNhanh", {{"status", "2"}, {"message", "Không đủ vé"}});
  EXPECT_EQ(Notices().back(), "Không đủ vé");
  EXPECT_FALSE(Live(quick));
  EXPECT_EQ(Menu("BangKetQua"), nullptr);
  EXPECT_FALSE(game().panelLoadDao->activeSelf());
}

// "diemdanh" true means that today's check-in is still open, not that it is done: the check-in
// button is enabled exactly then. The rows are the reward states from the daily one upwards.
json CheckIn(int days, bool today, json rows = {"duocnhan", "duocnhan", "duocnhan", "duocnhan"}) {
  return {{"status", "0"}, {"message", ""}, {"nhandiemdanh", rows}, {"landiemdanh", days}, {"diemdanh", today}};
}

// The first row follows today's check-in and the second the total of days. With 6 days and today
// open they read 0/1 and 6/7 in red; with 7 days and today done, 1/1 and 7/7 in lime.
TEST_F(TrungThu2023, CheckInRowsFollowDaysAndToday) {
  const struct {
    int days;
    bool today;
    std::string row0, row1;
    bool row0Claim, row1Claim;
  } cases[] = {
      {6, true, "Tiến độ: <color=red>0/1</color>", "Tiến độ: <color=red>6/7</color>", false, false},
      {7, false, "Tiến độ: <color=lime>1/1</color>", "Tiến độ: <color=lime>7/7</color>", true, true},
  };
  for (const auto& c : cases) {
    ASSERT_NE(Open(), nullptr);
    Press(Part("GiaoDien1/btnDiemDanh"));
    AnswerOf("GetDiemDanh", CheckIn(c.days, c.today));
    SceneObject* menu = Menu("MenuDiemDanh");
    ASSERT_NE(menu, nullptr);
    // The check-in lies under the screen.
    EXPECT_EQ(menu->parent(), screen->sceneObject());
    SceneObject* panel = menu->Child(0);
    EXPECT_EQ(TextOf(panel->Child(1)), "Bạn đã điểm danh <color=lime>" + std::to_string(c.days) + " ngày</color>.");
    EXPECT_EQ(panel->Child(2)->GetComponent<engine::Button>()->interactable, c.today);
    EXPECT_EQ(TextOf(panel->Child(3)->Child(0)->Child(1)), c.row0) << c.days;
    EXPECT_EQ(TextOf(panel->Child(4)->Child(0)->Child(1)), c.row1) << c.days;
    // An unmet row is recognised by its button having no listener, even though all rows are
    // "duocnhan" in the answer. The state alone must not make a row claimable.
    EXPECT_EQ(panel->Child(3)->Child(2)->GetComponent<engine::Button>()->onClick.listenerCount() > 0, c.row0Claim);
    EXPECT_EQ(panel->Child(4)->Child(2)->GetComponent<engine::Button>()->onClick.listenerCount() > 0, c.row1Claim);
    menus().DestroyMenu(EventTrungThu2023::kMenu);
    h.Step();
  }
}

TEST_F(TrungThu2023, CheckInClaimAfterRedrawsSendsOnceAndShowsTheMessage) {
  ASSERT_NE(Open(), nullptr);
  Press(Part("GiaoDien1/btnDiemDanh"));
  // 14 days with today still open: the next answer makes it 15, so the 14-day row is met before
  // and after the check-in.
  AnswerOf("GetDiemDanh", CheckIn(14, true));
  SceneObject* panel = Menu("MenuDiemDanh")->Child(0);
  Press(panel->Child(2));
  json today = CheckIn(15, false, {"duocnhan", "duocnhan", "duocnhan", "chuanhan"});
  AnswerOf("DiemDanhEvent", today);
  // The answer's message is empty, so this notice is the screen's own text. The claim further down
  // shows the server's message instead.
  EXPECT_EQ(Notices().back(), "Đã điểm danh!");
  // Two redraws behind it; one tap on the 14-day row is one claim.
  Press(panel->Child(5)->Child(2));
  // Each redraw binds the row's button again. If the earlier listener stayed, one tap would send
  // two or more claims.
  EXPECT_EQ(SentOf("NhanQuaDiemDanh").size(), 1u);
  json claimed = CheckIn(15, false, {"duocnhan", "duocnhan", "danhan", "chuanhan"});
  claimed["message"] = "Nhận được 10 Bánh Trung Thu";
  json sent = AnswerOf("NhanQuaDiemDanh", claimed);
  // Reward rows start at child 3 of the panel, so child 5 is row 2, and that index is what is
  // sent.
  EXPECT_EQ(sent["data"]["vitri"], "2");
  EXPECT_EQ(Notices().back(), "Nhận được 10 Bánh Trung Thu");
  EXPECT_EQ(TextOf(panel->Child(5)->Child(2)->Child(0)), "Đã nhận");
  EXPECT_FALSE(panel->Child(5)->Child(2)->GetComponent<engine::Button>()->interactable);
  // A refused claim: only its notice.
  Press(panel->Child(3)->Child(2));
  AnswerOf("NhanQuaDiemDanh", {{"status", "2"}, {"message", "Chưa thể nhận quà này"}});
  // A refusal carries no rows, so the screen must not try to redraw from it.
  EXPECT_EQ(Notices().back(), "Chưa thể nhận quà này");
}

// ---- phase two ----------------------------------------------------------------

json PanelAnswer() {
  // One draw made and a first milestone of 1 fit together, hence one claimable reward and four
  // still ahead. The tests change single fields of this answer to see which ones the screen reads.
  return {{"status", "0"}, {"message", ""}, {"DaMatTrang", "4"}, {"LongDenGiay", "12"},
          {"YeuCau", {{"yeucauX1", {{"name", "LongDenGiay"}, {"soluong", "1"}}},
                      {"yeucauX10", {{"name", "KimCuong"}, {"soluong", "180"}}}}},
          {"QuaTichLuyGD2", {"duocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"}},
          {"allMocDiemGD2", {1, 10, 30, 60, 100}}, {"solanthaplongden", 1}};
}

class PhaseTwo : public TrungThu2023 {
 protected:
  // Goes in through the phase-one button and answers its request, as a player would. It gives null
  // if the screen did not open, so callers assert the result before using it.
  SceneObject* OpenPanel() {
    if (Open() == nullptr) return nullptr;
    Press(Part("GiaoDien1/btnThapDen"));
    AnswerOf("GetDataGD2", PanelAnswer());
    return Menu("GiaoDien2");
  }
};

TEST_F(PhaseTwo, BothDrawsSendAtOnceWithoutAConfirmation) {
  SceneObject* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parent(), screen->sceneObject());
  EXPECT_EQ(home.gift->parent(), panel);
  // The tenfold draw costs diamonds and still goes at once.
  Press(panel->FindChild("btnquayX1"));
  // Pressed before the first draw was answered. Both requests must go out, so a draw may not block
  // the next one while it waits.
  Press(panel->FindChild("btnquayX10"));
  const auto sent = SentOf("ThapLongDen");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["data"]["solanquay"], "1");
  EXPECT_EQ(sent[1]["data"]["solanquay"], "10");
  EXPECT_EQ(sent[0]["class"], "EventTrungThu2023");
  // The dialog was never created, so neither draw went through a confirmation.
  EXPECT_EQ(menus().Cached("MenuXacNhan"), nullptr);
}

TEST_F(PhaseTwo, TrackClaimLeavesTheMoonStonesAlone) {
  SceneObject* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  SceneObject* stones = panel->FindChild("itemDaMatTrang")->Child(1);
  EXPECT_EQ(TextOf(stones), "4");
  SceneObject* rows = panel->FindChild("ScrollViewallMocQua")->Child(1)->Child(0);
  // The first milestone is the last row here as well, and child 4 is its claim button.
  Press(rows->Child(rows->ChildCount() - 1)->Child(4));
  json claimed = PanelAnswer();
  // The answer offers a different stone count on purpose. The claim redraws the track from it, and
  // the stones must keep the 4 from when the panel opened.
  claimed["DaMatTrang"] = "9";
  claimed["QuaTichLuyGD2"][0] = "danhan";
  json sent = AnswerOf("NhanQuaTichLuyGd2", claimed);
  EXPECT_EQ(sent["data"]["mocqua"], "0");
  EXPECT_FALSE(rows->Child(rows->ChildCount() - 1)->Child(4)->activeSelf());
  EXPECT_EQ(TextOf(stones), "4");
}

// Opens three pop-ups in phase one before moving to phase two, then leaves the panel. All four
// entries have to be gone, and the gift button returns to phase one and not to the HUD, since the
// screen itself stays open.
TEST_F(PhaseTwo, LeavingThePanelClosesThePhaseOnePopUpsAndReturnsTheGift) {
  ASSERT_NE(Open(), nullptr);
  Press(Part("GiaoDien1/objchuachoi/btnChoiNhanh"));
  Press(Part("GiaoDien1/btnDiemDanh"));
  AnswerOf("GetDiemDanh", CheckIn(3, true));
  // Called directly to get a result board without playing a round; it needs no more than the text
  // to show.
  screen->ShowKetQua(RequestJson::Parse(json{{"info", "x"}}.dump()).value());
  Press(Part("GiaoDien1/btnThapDen"));
  AnswerOf("GetDataGD2", PanelAnswer());
  SceneObject* panel = Menu("GiaoDien2");
  ASSERT_NE(panel, nullptr);
  Press(panel->FindChild("btnVeNha"));
  for (const char* name : {"GiaoDien2", "BangKetQua", "KhungVeChoiNhanh", "MenuDiemDanh"})
    EXPECT_EQ(Menu(name), nullptr) << name;
  EXPECT_EQ(home.gift->parent(), Part("GiaoDien1"));
}

TEST_F(PhaseTwo, QuestsFillTheTemplateRowsAsWritten) {
  ASSERT_NE(Open(), nullptr);
  Press(Part("GiaoDien1/btnNhiemVu"));
  // Progress and goal are both strings, so the row has to compare them as numbers to choose its
  // colour.
  auto quest = [](const char* dalam, const char* max) { return json{{"dalam", dalam}, {"maxnhiemvu", max}}; };
  // One quest more than the template's rows: skipped.
  AnswerOf("GetNhiemVu", {{"status", "0"}, {"message", ""},
                          {"allNhiemvu", {quest("2", "50"), quest("3", "3"), quest("1500", "2500000"), quest("0", "3"),
                                          quest("1", "1")}}});
  SceneObject* menu = Menu("MenuNhiemVu");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->parent(), screen->sceneObject());
  SceneObject* rows = menu->Child(1)->Child(0)->Child(0);
  // Five quests came in and the template has four rows; no row may be added for the fifth.
  ASSERT_EQ(rows->ChildCount(), 4);
  // Red while the goal is ahead and green once it is reached: 2/50 is red, 3/3 is green.
  EXPECT_EQ(TextOf(rows->Child(0)->Child(1)), "<color=#ff0000ff>2/50</color>");
  EXPECT_EQ(TextOf(rows->Child(1)->Child(1)), "<color=#00ff00ff>3/3</color>");
  // Large numbers are shown without digit grouping, and 1500 of 2500000 is still short.
  EXPECT_EQ(TextOf(rows->Child(2)->Child(1)), "<color=#ff0000ff>1500/2500000</color>");
  // Quest names are the template's.
  EXPECT_EQ(TextOf(rows->Child(0)->Child(0)), "Thu thập bánh trung thu");
}


// ---- the gift ranking, the cake gifting and the exchange ------------------------------------

namespace {

// n ranking entries scored from `first` down by one, with a diary and the
// ranking's track.
json Ranking(int n, int first) {
  // Ranking(11, 50) gives scores 50 down to 40, one entry more than the ten rows the window shows.
  json alltop = json::array();
  for (int i = 0; i < n; ++i)
    alltop.push_back({{"idobject", "Khung"}, {"idfb", "p" + std::to_string(i)}, {"Name", "Người " + std::to_string(i)},
                      {"diemtangthiep", std::to_string(first - i)}});
  return {{"status", "0"}, {"alltop", alltop}, {"nhatki", {"một", "hai"}},
          {"quatichluythiep", {"duocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"}},
          {"allMocDiemquatichluythiep", {1, 5, 10, 20}}, {"duoctangthiep", 3}};
}

// Passes null through, so a window that failed to open does not crash inside the lookup.
SceneObject* RankingFrame(SceneObject* window) { return window != nullptr ? window->Child(0) : nullptr; }

}  // namespace

TEST_F(PhaseTwo, TheGiftRankingOpensOnTopOfThePanelWithItsDiaryAndTrack) {
  SceneObject* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  LoginFacebook::thisServer = "Sa Mạc";  // a server whose 2024 ranking shows its reward picture
  // A refused page makes nothing and says nothing.
  Press(panel->FindChild("btnBXH"));
  // Counted after the press and before the answer, so the comparison covers what the refusal
  // itself adds.
  const size_t notices = Notices().size();
  AnswerOf("XemBXH", {{"status", "2"}, {"message", "Bảng xếp hạng đang cập nhật"}});
  EXPECT_EQ(Menu("MenuTop"), nullptr);
  EXPECT_EQ(Notices().size(), notices);

  Press(panel->FindChild("btnBXH"));
  const json sent = AnswerOf("XemBXH", Ranking(11, 50));
  EXPECT_EQ(sent["class"], "EventTrungThu2023");
  // Both values are text. Pages count from 1, the ranking kind from 0.
  EXPECT_EQ(sent["data"], (json{{"top", "0"}, {"trang", "1"}}));
  SceneObject* window = Menu("MenuTop");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->parent(), screen->sceneObject());
  EXPECT_TRUE(window->activeSelf());
  EXPECT_GT(window->GetSiblingIndex(), panel->GetSiblingIndex()) << "the window lies over the panel";
  SceneObject* rows = RankingFrame(window)->Child(4)->Child(0);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(rows->Child(i)->activeSelf()) << i;
  EXPECT_EQ(TextOf(rows->Child(0)->Child(5)), "1");
  // Row 9 shows the tenth entry: 50 - 9 = 41.
  EXPECT_EQ(TextOf(rows->Child(9)->Child(6)), "41");
  // The stored value is 40, the score of the eleventh entry, although that entry has no row of its
  // own.
  EXPECT_FLOAT_EQ(screen->bxh.top, 40);
  SceneObject* diary = RankingFrame(window)->Child(6)->Child(2)->Child(0)->Child(1);
  ASSERT_EQ(diary->ChildCount(), 2);
  // The answer lists "một" before "hai", and the diary shows the last entry on top.
  EXPECT_EQ(TextOf(diary->Child(0)->Child(0)), "hai");
  auto* reward = RankingFrame(window)->FindChild("MenuPhanThuong")->Child(0)->GetComponent<engine::Image>();
  EXPECT_EQ(reward->sprite, nullptr) << "no reward picture on this screen";
  // The server name is static, so it is reset here to keep it out of the tests that run after this
  // one.
  LoginFacebook::thisServer.clear();

  // The ranking's own track claims on its class.
  SceneObject* track = events::FindBelow(RankingFrame(window)->FindChild("MenuNhatKi"), "ScrollViewallMocQua");
  EXPECT_EQ(TextOf(track->Child(0)->Child(0)), "3");
  SceneObject* trackRows = track->Child(1)->Child(0);
  SceneObject* first = trackRows->Child(trackRows->ChildCount() - 1);
  Press(first->Child(4));
  // An empty ranking is enough here, as the claim is checked on the track alone.
  json claimed = Ranking(0, 0);
  claimed["quatichluythiep"][0] = "danhan";
  const json claim = AnswerOf("NhanQuaTichLuyBXH", claimed);
  EXPECT_EQ(claim["class"], "EventTrungThu2023");
  EXPECT_EQ(claim["data"]["mocqua"], "0");
  EXPECT_EQ(TextOf(first->Child(5)), "<color=red>Đã nhận</color>");

  // A later page, then the panel closed and opened again: the ranking starts
  // on its first page.
  Press(RankingFrame(window)->Child(4)->Child(1));
  // The window's next button moves to page 2. That page number must not survive closing the panel,
  // which the last expectation checks after opening it again.
  EXPECT_EQ(AnswerOf("XemBXH", Ranking(3, 39))["data"]["trang"], "2");
  Press(panel->FindChild("btnVeNha"));
  h.Step();
  Press(Part("GiaoDien1/btnThapDen"));
  AnswerOf("GetDataGD2", PanelAnswer());
  panel = Menu("GiaoDien2");
  ASSERT_NE(panel, nullptr);
  Press(panel->FindChild("btnBXH"));
  EXPECT_EQ(AnswerOf("XemBXH", Ranking(3, 39))["data"], (json{{"top", "0"}, {"trang", "1"}}));
}

// Choosing a cake loads the friend list by a plain GET instead of the request road. Three ways to
// fail come first, each with its notice and without a list, and then the answer that shows it.
TEST_F(PhaseTwo, TheCakeFriendListComesOnThePlainRoad) {
  SceneObject* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  // The first entry is skipped when the list is drawn, so two entries are needed to see one row.
  const json friends = {{"status", "ok"},
                        {"data", {{"allfriend", {{{"name", "Tôi"}, {"idfb", "acc-42"}, {"objectId", "o0"}},
                                                 {{"name", "Bạn Thử"}, {"idfb", "ban"}, {"objectId", "o1"}}}}}}};
  struct Case {
    const char* what;
    std::optional<std::string> body;  // none: the transfer fails
    const char* notice;               // "" when the list shows
  };
  // The list that shows comes last: it is asked only once.
  const Case cases[] = {{"another status", json{{"status", "Chưa có bạn bè"}}.dump(), "Chưa có bạn bè"},
                        {"not JSON", std::string("<html>"), "Lỗi khi tải dữ liệu."},
                        {"failed transfer", std::nullopt, "Lỗi khi tải dữ liệu."},
                        {"ok", friends.dump(), ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Compares addresses to tell whether this is the first pass, which is why the loop takes its
    // cases by reference.
    const bool first = &c == &cases[0];
    Press(panel->FindChild("btnRongAnBanh"));
    AnswerOf("Getitem", {{"status", "0"},
                         {"allitem", {{"BanhTrungThuThuongHang", "3"}, {"HopBanhTrungThuThuongHang", "0"}}}});
    SceneObject* choice = Menu("MenuChonBanh");
    ASSERT_NE(choice, nullptr);
    EXPECT_GT(choice->GetSiblingIndex(), panel->GetSiblingIndex());
    SceneObject* cakes = choice->Child(0)->FindChild("BanhTrungThuThuongHang");
    // One press raises the quantity to 1, and the later passes find it still there. Pressing on
    // each pass would end at 4 instead of the "1" sent with the gift.
    if (first) Press(cakes->Find("InputField/ImageTang"));  // the cached choice keeps its quantity
    // The friend menu is opened to see when it closes: a list that shows must take it away, while
    // a failure must leave it in the cache.
    ASSERT_NE(menus().OpenMenu("menuFriend"), nullptr);
    h.Step();
    // The friend menu sends a request with the same method name, so the check compares against
    // this count and not against zero.
    const size_t road = SentOf("GetListFriend").size();  // the shell's friend menu asks its own
    Press(cakes->FindChild("btnChon"));
    EXPECT_TRUE(game().panelLoadDao->activeSelf());
    EXPECT_EQ(SentOf("GetListFriend").size(), road) << "not on the request road";
    auto list = http().FindOpen("/GetListFriend/id/");
    ASSERT_TRUE(list);
    ASSERT_NE(Session::Current(), nullptr);
    // The whole address is compared, because on this road the account id is part of the path and
    // there is no body to check.
    EXPECT_EQ(http().Find(*list)->request.url, game().ServerName + "GetListFriend/id/" + Session::Current()->AccountId());
    if (c.body) {
      ASSERT_TRUE(http().Answer(*list, *c.body, 200));
    } else {
      ASSERT_TRUE(http().Fail(*list));
    }
    h.Step();
    EXPECT_FALSE(game().panelLoadDao->activeSelf());
    const bool listed = std::string(c.notice).empty();
    if (!listed) EXPECT_EQ(Notices().back(), c.notice);
    // Both expectations read listed, so a failed pass also proves that no cake list was opened and
    // the friend menu survived.
    EXPECT_EQ(menus().Cached("menuFriend") == nullptr, !listed);
    EXPECT_EQ(Menu("MenuTangBanh") != nullptr, listed);
  }
  SceneObject* list = Menu("MenuTangBanh")->Child(0)->Child(0)->Child(2)->Child(0)->Child(1);
  ASSERT_EQ(list->ChildCount(), 1) << "from the second entry";
  EXPECT_EQ(list->Child(0)->name(), "ban");

  // The gift succeeds on "ok" only.
  Press(list->Child(0)->FindChild("btnMoi"));
  // "0" means success for other requests of this screen, but not here. It is treated as a refusal:
  // the status is shown as the notice and the window stays open.
  const json gift = AnswerOf("TangBanh", {{"status", "0"}});
  EXPECT_EQ(gift["class"], "EventTrungThu2023");
  EXPECT_EQ(gift["data"]["soluong"], "1");
  EXPECT_EQ(Notices().back(), "0");
  ASSERT_NE(Menu("MenuTangBanh"), nullptr);
  Press(list->Child(0)->FindChild("btnMoi"));
  AnswerOf("TangBanh", {{"status", "ok"}});
  EXPECT_EQ(Menu("MenuTangBanh"), nullptr);
}

// Each requirement's owned count comes from one of three places depending on its kind: the answer
// for event items, the gem list for gems and the bag for ordinary items. The exchange button shows
// when all of them are met.
TEST_F(PhaseTwo, ExchangeRequirementsComeFromTheAnswerTheGemsAndTheBag) {
  SceneObject* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  // Creates a bag only if the shell has none yet, so there is a single one to fill.
  if (shell::Bag() == nullptr) SceneObject::Create("TuiDo")->AddComponent<Inventory>();
  Inventory* bag = shell::Bag();
  bag->contentNgoc = SceneObject::Create("ContentNgoc");
  // Bag entries are keyed with "item" in front of the name, so the requirement "HoaHong" is
  // counted from "itemHoaHong".
  bag->ListItemThuong["itemHoaHong"].soluong = 5;
  bag->ListItemThuong["itemHoaCuc"].soluong = 4;
  const json goods = {{"status", "0"},
                      {"ManhDoi", {{{"itemgi", "itemevent"}, {"nameitem", "LongDenGiay"}, {"namekey", "DoiLongDen"}},
                                   {{"itemgi", "item"}, {"nameitem", "Vang"}, {"namekey", "DoiVang"}}}}};
  // Opened twice while the phase-two panel is cached: one list, one binding,
  // the first-phase names.
  for (int opening = 0; opening < 2; ++opening) {
    Press(panel->FindChild("btnDoiQua"));
    AnswerOf("MenuDoiManh", goods);
  }
  EXPECT_TRUE(SentOf("MenuDoiManh2").empty());
  SceneObject* menu = Menu("MenuDoiManh");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->parent(), screen->sceneObject());
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_GT(menu->GetSiblingIndex(), panel->GetSiblingIndex());
  SceneObject* grid = menu->Child(0)->Child(2)->Child(0)->Child(0);
  // Two goods make three children because the template entry stays as child 0. The goods start at
  // child 1, and opening twice must not double them.
  ASSERT_EQ(grid->ChildCount(), 3);
  SceneObject* exchange = menu->Child(2);
  // A second listener from the second opening would send the exchange twice for one tap.
  EXPECT_EQ(exchange->GetComponent<engine::Button>()->onClick.listenerCount(), 1);

  auto need = [](const char* item, const char* kind, const char* n) {
    return json{{"nameitem", item}, {"loaiitem", kind}, {"soluong", n}};
  };
  struct Row {
    json need;
    const char* shown;
  };
  const std::vector<Row> rows = {
      {need("BanhTrungThu", "ItemEvent", "10"), "<color=#00ff00ff>12/10</color>"},  // the answer's own count
      {need("ngocdo", "ItemNgoc", "2"), "<color=#ff0000ff>0/2</color>"},           // the gem list is empty
      {need("HoaHong", "Item", "5"), "<color=#00ff00ff>5/5</color>"},              // exactly enough
      {need("HoaCuc", "Item", "5"), "<color=#ff0000ff>4/5</color>"},               // one short
      {need("LongDenGiay", "Item", "1"), "<color=#ff0000ff>0/1</color>"}};          // not in the bag
  // The list sent to the screen is built from the same rows that hold the expected texts, so the
  // two cannot drift apart.
  json itemcan = json::array();
  for (const Row& r : rows) itemcan.push_back(r.need);
  Press(grid->Child(1));
  // What the server says it holds and allows is not read.
  const json sent = AnswerOf("XemManhDoi", {{"status", "0"}, {"BanhTrungThu", "12"},
                                            {"manhdoi", {{"itemcan", itemcan}, {"thongtin", "Đổi 5 Lồng Đèn Giấy"}}},
                                            {"hienthisoitemco", {{"HoaCuc", "9/5"}}}, {"duocdoi", true}});
  EXPECT_EQ(sent["data"]["namemanh"], "DoiLongDen");
  SceneObject* panelRows = menu->Child(1);
  for (const Row& r : rows) {
    // The rows are fixed in the template and found by the item's name, so the order of the
    // requirements does not matter.
    SceneObject* row = panelRows->FindChild(r.need["nameitem"].get<std::string>());
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->activeSelf());
    EXPECT_EQ(TextOf(row->Child(1)), r.shown) << row->name();
  }
  EXPECT_FALSE(panelRows->FindChild("DaMatTrang")->activeSelf()) << "not asked for";
  EXPECT_FALSE(exchange->activeSelf());
  EXPECT_EQ(TextOf(menu->Child(0)->Child(3)), "Đổi 5 Lồng Đèn Giấy");

  // Every requirement met, a gem included: the exchange shows.
  SceneObject* gem = SceneObject::Create("ngocdo", bag->contentNgoc.Get());
  SceneObject::Create("txt", SceneObject::Create("hinh", gem))->AddComponent<engine::Text>()->text = "3";
  Press(grid->Child(1));
  // The cakes come as the number 12 here and as the string "12" before; both forms have to be
  // understood.
  AnswerOf("XemManhDoi", {{"status", "0"}, {"BanhTrungThu", 12},
                          {"manhdoi", {{"itemcan", {rows[0].need, need("ngocdo", "ItemNgoc", "3"), rows[2].need}},
                                       {"thongtin", "Đổi 5 Lồng Đèn Giấy"}}}});
  EXPECT_EQ(TextOf(panelRows->FindChild("ngocdo")->Child(1)), "<color=#00ff00ff>3/3</color>");
  // This row was shown for the previous selection and is not required now, so a new selection has
  // to hide it.
  EXPECT_FALSE(panelRows->FindChild("HoaCuc")->activeSelf());
  EXPECT_TRUE(exchange->activeSelf());
  EXPECT_TRUE(exchange->GetComponent<engine::Button>()->interactable);

  Press(exchange);
  const json doi = AnswerOf("DoiQua", {{"status", "0"}, {"message", "Đổi thành công"}, {"DaMatTrang", "7"}});
  EXPECT_EQ(doi["data"]["namemanh"], "DoiLongDen");
  EXPECT_TRUE(SentOf("DoiQua2").empty());
  // The notice is the screen's own text, not the message in the answer.
  EXPECT_EQ(Notices().back(), "Đã đổi!");
  // The new stone count is written to the phase-two panel lying under the exchange window, unlike
  // after a track claim.
  EXPECT_EQ(TextOf(panel->FindChild("itemDaMatTrang")->Child(1)), "7");
  // A finished exchange clears the selection: button, requirement rows and description go, so the
  // same goods must be picked again before another exchange.
  EXPECT_FALSE(exchange->activeSelf());
  EXPECT_FALSE(panelRows->FindChild("HoaHong")->activeSelf());
  EXPECT_EQ(TextOf(menu->Child(0)->Child(3)), "");
}

}  // namespace game::trungthu2023test
