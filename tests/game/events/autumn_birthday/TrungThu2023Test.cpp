// The mid-autumn 2023 screen on its real template: the load, the mooncake
// track, quick play, the check-in and going home.

#include "tests/game/events/autumn_birthday/TrungThu2023Fixture.h"

namespace game::trungthu2023test {

using engine::SceneObject;
using nlohmann::json;

TEST_F(TrungThu2023, LoadFillsRecordTrackAndHidesIslandsUntilHome) {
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

  Press(Part("GiaoDien1/btnVeNha"));
  h.Step();
  EXPECT_EQ(home.gift->parent(), home.hud);
  EXPECT_TRUE(home.islands->Child(0)->activeSelf());
  EXPECT_TRUE(home.Island(1)->activeSelf());
  EXPECT_EQ(menus().Cached(EventTrungThu2023::kMenu), nullptr);
}

TEST_F(TrungThu2023, AStillAheadMilestoneKeepsItsClaimButtonAsItWas) {
  // A claim button shown before the load stays shown when its milestone is
  // still ahead.
  SceneObject* menu = menus().GetCreateMenu(EventTrungThu2023::kMenu, nullptr, true, 1);
  screen = menu->GetComponent<EventTrungThu2023>();
  Milestone(3)->Child(4)->SetActive(true);
  screen->ParseData(RequestJson::Parse(LoadAnswer().dump()).value());
  EXPECT_TRUE(Milestone(3)->Child(4)->activeSelf());
  EXPECT_EQ(TextOf(Milestone(3)->Child(5)), "100");
}

TEST_F(TrungThu2023, TheMoonDragonHidesOnlyWhenTaken) {
  const struct {
    json taken;
    bool shown;
  } cases[] = {{true, false}, {false, true}, {nullptr, true}};
  for (const auto& c : cases) {
    ASSERT_NE(Open(LoadAnswer(c.taken)), nullptr);
    EXPECT_EQ(Part("GiaoDien1/objchuachoi/NguyetLong9S")->activeSelf(), c.shown) << c.taken.dump();
    menus().DestroyMenu(EventTrungThu2023::kMenu);
    h.Step();
  }
}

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
  for (const char* pay : {"Ve", "Kc"}) {
    ASSERT_NE(Open(), nullptr);
    Press(Part("GiaoDien1/objchuachoi/btnChoiNhanh"));
    engine::Ref<SceneObject> quick = Menu("KhungVeChoiNhanh");
    ASSERT_NE(quick, nullptr);
    Press(quick->Child(0)->Child(0)->Child(std::string(pay) == "Ve" ? 0 : 1));
    EXPECT_TRUE(game().panelLoadDao->activeSelf());
    json answer = Track({"danhan", "danhan", "duocnhan", "chuaduocnhan", "chuaduocnhan"});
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
    EXPECT_FALSE(Live(board) && board->activeInHierarchy());
    ASSERT_NE(Menu("KhungVeChoiNhanh"), nullptr);
    menus().DestroyMenu(EventTrungThu2023::kMenu);
    h.Step();
  }
}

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

json CheckIn(int days, bool today, json rows = {"duocnhan", "duocnhan", "duocnhan", "duocnhan"}) {
  return {{"status", "0"}, {"message", ""}, {"nhandiemdanh", rows}, {"landiemdanh", days}, {"diemdanh", today}};
}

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
    EXPECT_EQ(panel->Child(3)->Child(2)->GetComponent<engine::Button>()->onClick.listenerCount() > 0, c.row0Claim);
    EXPECT_EQ(panel->Child(4)->Child(2)->GetComponent<engine::Button>()->onClick.listenerCount() > 0, c.row1Claim);
    menus().DestroyMenu(EventTrungThu2023::kMenu);
    h.Step();
  }
}

TEST_F(TrungThu2023, CheckInClaimAfterRedrawsSendsOnceAndShowsTheMessage) {
  ASSERT_NE(Open(), nullptr);
  Press(Part("GiaoDien1/btnDiemDanh"));
  AnswerOf("GetDiemDanh", CheckIn(14, true));
  SceneObject* panel = Menu("MenuDiemDanh")->Child(0);
  Press(panel->Child(2));
  json today = CheckIn(15, false, {"duocnhan", "duocnhan", "duocnhan", "chuanhan"});
  AnswerOf("DiemDanhEvent", today);
  EXPECT_EQ(Notices().back(), "Đã điểm danh!");
  // Two redraws behind it; one tap on the 14-day row is one claim.
  Press(panel->Child(5)->Child(2));
  EXPECT_EQ(SentOf("NhanQuaDiemDanh").size(), 1u);
  json claimed = CheckIn(15, false, {"duocnhan", "duocnhan", "danhan", "chuanhan"});
  claimed["message"] = "Nhận được 10 Bánh Trung Thu";
  json sent = AnswerOf("NhanQuaDiemDanh", claimed);
  EXPECT_EQ(sent["data"]["vitri"], "2");
  EXPECT_EQ(Notices().back(), "Nhận được 10 Bánh Trung Thu");
  EXPECT_EQ(TextOf(panel->Child(5)->Child(2)->Child(0)), "Đã nhận");
  EXPECT_FALSE(panel->Child(5)->Child(2)->GetComponent<engine::Button>()->interactable);
  // A refused claim: only its notice.
  Press(panel->Child(3)->Child(2));
  AnswerOf("NhanQuaDiemDanh", {{"status", "2"}, {"message", "Chưa thể nhận quà này"}});
  EXPECT_EQ(Notices().back(), "Chưa thể nhận quà này");
}

// ---- phase two ----------------------------------------------------------------

json PanelAnswer() {
  return {{"status", "0"}, {"message", ""}, {"DaMatTrang", "4"}, {"LongDenGiay", "12"},
          {"YeuCau", {{"yeucauX1", {{"name", "LongDenGiay"}, {"soluong", "1"}}},
                      {"yeucauX10", {{"name", "KimCuong"}, {"soluong", "180"}}}}},
          {"QuaTichLuyGD2", {"duocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"}},
          {"allMocDiemGD2", {1, 10, 30, 60, 100}}, {"solanthaplongden", 1}};
}

class PhaseTwo : public TrungThu2023 {
 protected:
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
  Press(panel->FindChild("btnquayX10"));
  const auto sent = SentOf("ThapLongDen");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["data"]["solanquay"], "1");
  EXPECT_EQ(sent[1]["data"]["solanquay"], "10");
  EXPECT_EQ(sent[0]["class"], "EventTrungThu2023");
  EXPECT_EQ(menus().Cached("MenuXacNhan"), nullptr);
}

TEST_F(PhaseTwo, TrackClaimLeavesTheMoonStonesAlone) {
  SceneObject* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  SceneObject* stones = panel->FindChild("itemDaMatTrang")->Child(1);
  EXPECT_EQ(TextOf(stones), "4");
  SceneObject* rows = panel->FindChild("ScrollViewallMocQua")->Child(1)->Child(0);
  Press(rows->Child(rows->ChildCount() - 1)->Child(4));
  json claimed = PanelAnswer();
  claimed["DaMatTrang"] = "9";
  claimed["QuaTichLuyGD2"][0] = "danhan";
  json sent = AnswerOf("NhanQuaTichLuyGd2", claimed);
  EXPECT_EQ(sent["data"]["mocqua"], "0");
  EXPECT_FALSE(rows->Child(rows->ChildCount() - 1)->Child(4)->activeSelf());
  EXPECT_EQ(TextOf(stones), "4");
}

TEST_F(PhaseTwo, LeavingThePanelClosesThePhaseOnePopUpsAndReturnsTheGift) {
  ASSERT_NE(Open(), nullptr);
  Press(Part("GiaoDien1/objchuachoi/btnChoiNhanh"));
  Press(Part("GiaoDien1/btnDiemDanh"));
  AnswerOf("GetDiemDanh", CheckIn(3, true));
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
  auto quest = [](const char* dalam, const char* max) { return json{{"dalam", dalam}, {"maxnhiemvu", max}}; };
  // One quest more than the template's rows: skipped.
  AnswerOf("GetNhiemVu", {{"status", "0"}, {"message", ""},
                          {"allNhiemvu", {quest("2", "50"), quest("3", "3"), quest("1500", "2500000"), quest("0", "3"),
                                          quest("1", "1")}}});
  SceneObject* menu = Menu("MenuNhiemVu");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->parent(), screen->sceneObject());
  SceneObject* rows = menu->Child(1)->Child(0)->Child(0);
  ASSERT_EQ(rows->ChildCount(), 4);
  EXPECT_EQ(TextOf(rows->Child(0)->Child(1)), "<color=#ff0000ff>2/50</color>");
  EXPECT_EQ(TextOf(rows->Child(1)->Child(1)), "<color=#00ff00ff>3/3</color>");
  EXPECT_EQ(TextOf(rows->Child(2)->Child(1)), "<color=#ff0000ff>1500/2500000</color>");
  // Quest names are the template's.
  EXPECT_EQ(TextOf(rows->Child(0)->Child(0)), "Thu thập bánh trung thu");
}

}  // namespace game::trungthu2023test
