// The mid-autumn 2024 lantern-lighting panel "GiaoDien2" and what it opens:
// the lighting costs and the diamond warning, the prize reveal and its
// flight, the lighting track, the gift ranking and the cake gifting, on the
// real templates with a manual clock.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/CakeGift.h"
#include "game/shell/QuaBay.h"
#include "game/signin/LoginFacebook.h"
#include "tests/game/events/autumn_birthday/TrungThu2024Fixture.h"

namespace game::trungthutest {
namespace {

// Drives the lantern panel the way a player would: a press sends a request, AnswerOf hands back
// the server's reply and returns what was sent, and the scene is then read by child index or by
// name. OpenPanel brings the panel up, and the small JSON builders supply replies whose fixed
// numbers the checks count on. Menus opened from the panel are kept in the screen's menuevent map
// and found through Cached, while the warning dialog is kept by menus(). Timed effects need the
// clock stepped before they can be checked.
const char* const kButtons[] = {"btnquayX1", "btnquayX10", "btnVeNha", "btnRongAnBanh", "btnBXH", "btnDoiQua"};

// The amounts are fixed at 1 and 10, so a test picks just the currency of each button; the label
// "Yêu cầu: 10" comes from the second amount.
json Cost(const char* x1, const char* x10) {
  return {{"yeucauX1", {{"name", x1}, {"soluong", "1"}}}, {"yeucauX10", {{"name", x10}, {"soluong", "10"}}}};
}

// Also the base for the replies to a lighting and to a milestone claim, where a test overwrites or
// adds single fields. The stock counts are strings, the thresholds and the points are numbers.
json PanelAnswer(const json& yeucau, const json& states, int points) {
  return {{"status", "0"},     {"LongDenGiay", "12"}, {"DaMatTrang", "4"}, {"YeuCau", yeucau},
          {"QuaTichLuyGD2", states}, {"allMocDiemGD2", {4, 10, 30, 60, 100}}, {"solanthaplongden", points}};
}

// The name decides the object shown in the reveal: "BotMi" appears there as "itemBotMi". The
// amount is fixed at 2.
json Prize(const char* name) {
  return {{"tuchat", "TuChatVang"}, {"loaiitem", "ItemEvent"}, {"nameitem", name}, {"txtsoluong", "2"}};
}

// n ranking entries with scores from `first` down by one (or all equal).
json Ranking(int n, int first, bool equal = false) {
  // With Ranking(11, 50) entry i scores 50 - i, so the tenth entry has 41 and the eleventh 40.
  // With `equal` set they all have `first`, which makes the eleventh no lower than the tenth.
  json alltop = json::array();
  for (int i = 0; i < n; ++i)
    alltop.push_back({{"idobject", "Khung"}, {"idfb", "p" + std::to_string(i)}, {"Name", "Người " + std::to_string(i)},
                      {"diemtangthiep", std::to_string(equal ? first : first - i)}});
  // The three diary lines differ so that their order on screen can be told, and the 3 is the total
  // shown on the ranking's own track.
  return {{"status", "0"}, {"alltop", alltop}, {"nhatki", {"một", "hai", "ba"}},
          {"quatichluythiep", {"duocnhan", "chuaduocnhan"}}, {"allMocDiemquatichluythiep", {1, 5}},
          {"duoctangthiep", 3}};
}

class LanternPanel : public TrungThu2024 {
 protected:
  // The base set-up comes first because it provides the layer the loading panel is created in. The
  // panel starts hidden, so a test can see a request for the friend list switch it on.
  void SetUp() override {
    TrungThu2024::SetUp();
    game().panelLoadDao = SceneObject::Create("panelLoadDao", layer);
    game().panelLoadDao->SetActive(false);
  }
  // The screen with its panel opened and answered.
  SceneObject* OpenPanel(const json& yeucau = Cost("LongDenGiay", "LongDenGiay"),
                         const json& states = {"chuaduocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan",
                                               "chuaduocnhan"},
                         int points = 0) {
    // A second call keeps the screen and only presses the button and answers again, which is how
    // the tests reopen the panel or show it with other states.
    if (screen == nullptr) OpenPlaced();
    Press(Part("btnThapDen"));
    AnswerOf("GetDataGD2", PanelAnswer(yeucau, states, points));
    return screen->GiaoDien2();
  }
  SceneObject* In(const std::string& name) const { return events::FindBelow(screen->GiaoDien2(), name); }
  // Gives null for a menu that is not in the map, so a test can use it to see that a menu was
  // closed.
  SceneObject* Cached(const std::string& name) const {
    auto it = screen->menuevent.find(name);
    return it != screen->menuevent.end() ? it->second.Get() : nullptr;
  }
  // The dialog may stay cached after it was dismissed, so being non-null does not mean it is
  // showing; activeSelf tells that.
  SceneObject* Dialog() { return menus().Cached("MenuXacNhan"); }
  // The number of lightings in each request sent so far, oldest first, answered or not. A request
  // without the field shows up as an empty string.
  std::vector<std::string> Lightings() {
    std::vector<std::string> out;
    for (const json& j : SentOf("ThapLongDen")) out.push_back(j["data"].value("solanquay", ""));
    return out;
  }
  // Fills of the track's rows in milestone order.
  std::vector<float> Fills(SceneObject* track) const {
    // The rows lie in reverse: with five rows, milestone 0 is read from row 4 and milestone 4 from
    // row 0.
    SceneObject* rows = track->Child(1)->Child(0);
    std::vector<float> out;
    for (int k = 0; k < rows->ChildCount(); ++k)
      out.push_back(rows->Child(rows->ChildCount() - 1 - k)->Child(1)->GetComponent<engine::Image>()->fillAmount);
    return out;
  }
  // Needs the ranking to be open, as the cached menu is used without a null check.
  SceneObject* RankingFrame() const { return Cached("MenuTop")->Child(0); }
};

TEST_F(LanternPanel, ThePanelBindsItsButtonsOnceAndLightsOnceOrTenTimes) {
  OpenPanel();
  SceneObject* panel = OpenPanel();  // opened again: still one action per button
  ASSERT_NE(panel, nullptr);
  // The panel hangs under the menus object and not under the screen, so removing the screen's own
  // object would not by itself take the panel along.
  EXPECT_EQ(panel->parent(), menus().sceneObject());
  for (const char* name : kButtons)
    EXPECT_EQ(In(name)->GetComponent<engine::Button>()->onClick.listenerCount(), 1) << name;
  EXPECT_EQ(TextOf(In("itemLongDen")->Child(1)), "12");
  EXPECT_EQ(TextOf(In("itemDaMatTrang")->Child(1)), "4");
  EXPECT_EQ(TextOf(In("btnquayX10")->Child(1)), "Yêu cầu: 10");
  // The gift button is moved into the panel while it is open, and the butterflies of both trees
  // are hidden. Closing has to undo all three.
  EXPECT_EQ(gift->parent(), panel);
  EXPECT_FALSE(screen->allVitriBuom->activeSelf());
  EXPECT_FALSE(screen->ObjFriend->FindChild("allBuom")->activeSelf());

  Press(In("btnquayX1"));
  Press(In("btnquayX10"));
  // Neither press was answered, so a lighting still under way does not hold back the next one.
  EXPECT_EQ(Lightings(), (std::vector<std::string>{"1", "10"}));
  EXPECT_EQ(Dialog(), nullptr) << "paper lanterns never ask";
}

TEST_F(LanternPanel, TheDiamondWarningIsAskedUntilAcceptedOnce) {
  // Only the ten-fold lighting costs diamonds here, so its button has to swap the paper lantern
  // picture for the one at child 3.
  OpenPanel(Cost("LongDenGiay", "KimCuong"));
  EXPECT_FALSE(In("btnquayX10")->FindChild("LongDenGiay")->activeSelf());
  EXPECT_TRUE(In("btnquayX10")->Child(3)->activeSelf());

  Press(In("btnquayX10"));
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_TRUE(Dialog()->activeSelf());
  Press(events::FindBelow(Dialog(), "btnHuy"));
  EXPECT_TRUE(Lightings().empty()) << "declined: nothing sent";
  // Declining leaves the flag set, and that is what makes the next press ask again. Accepting
  // clears it, after which a press sends its request directly.
  EXPECT_TRUE(screen->hienxacnhan());

  Press(In("btnquayX10"));
  ASSERT_TRUE(Dialog()->activeSelf()) << "asked again";
  Press(events::FindBelow(Dialog(), "btnChon"));
  EXPECT_EQ(Lightings(), std::vector<std::string>{"10"});
  EXPECT_FALSE(screen->hienxacnhan());
  Press(In("btnquayX10"));
  // Either outcome is fine: the dialog was dropped from the cache, or it is still there but
  // hidden.
  EXPECT_TRUE(Dialog() == nullptr || !Dialog()->activeSelf()) << "not asked again";
  EXPECT_EQ(Lightings(), (std::vector<std::string>{"10", "10"}));
}

TEST_F(LanternPanel, OnePrizeIsRevealedOffTheGridAndFliesToTheGiftButton) {
  OpenPanel();
  Press(In("btnquayX1"));
  // The reply repeats the panel's fields with new values, so the counter must go from 12 to 11 by
  // what the server says. The list of prizes comes on top.
  json lit = PanelAnswer(Cost("LongDenGiay", "LongDenGiay"), json::array(), 1);
  lit["LongDenGiay"] = "11";
  lit["allqua"] = json::array({Prize("BotMi")});
  AnswerOf("ThapLongDen", lit);
  EXPECT_EQ(TextOf(In("itemLongDen")->Child(1)), "11");
  SceneObject* reveal = Cached("PanelNhanQua");
  ASSERT_NE(reveal, nullptr);
  EXPECT_EQ(reveal->parent(), screen->GiaoDien2());
  // Child 0 of the area is the confirm button and child 1 the prize grid, which keeps its template
  // as child 0.
  SceneObject* area = reveal->Child(1);
  SceneObject* grid = area->Child(1);
  SceneObject* ok = area->Child(0);
  EXPECT_FALSE(area->activeSelf());
  // The reveal comes in stages: the area shows by 0.31 s with its button locked, the prize is in
  // the grid by 0.42 s, and the button unlocks by 0.57 s.
  h.StepSeconds(0.31, 0.01f);
  EXPECT_TRUE(area->activeSelf());
  EXPECT_FALSE(ok->GetComponent<engine::Button>()->interactable);
  h.StepSeconds(0.11, 0.01f);
  // Two children are the template and one prize.
  ASSERT_EQ(grid->ChildCount(), 2);
  SceneObject* cell = grid->Child(1);
  // A single prize is not left in the grid's own layout but set 0.5 to the left of the grid's
  // position and 0.6 above it.
  EXPECT_NEAR(cell->position().x, grid->position().x - 0.5f, 1e-4);
  EXPECT_NEAR(cell->position().y, grid->position().y + 0.6f, 1e-4);
  EXPECT_EQ(cell->Child(0)->Child(0)->name(), "itemBotMi");
  EXPECT_EQ(TextOf(cell->Child(0)->Child(0)->Child(1)), "2");
  h.StepSeconds(0.15, 0.01f);
  EXPECT_TRUE(ok->GetComponent<engine::Button>()->interactable);

  // Taken before the press, because the flight moves the icon out of its cell. A Ref is held
  // instead of a plain pointer since the icon may be destroyed, and the test must be able to
  // notice that.
  engine::Ref<SceneObject> icon = cell->Child(0)->Child(0)->Child(0);
  Press(ok);
  EXPECT_FALSE(ok->GetComponent<engine::Button>()->interactable) << "not clickable during the flight";
  h.StepSeconds(0.05, 0.01f);
  ASSERT_TRUE(icon);
  // The icon is moved to the layer for its flight, so it no longer depends on the cell that is
  // cleared away, and its target is the borrowed gift button.
  EXPECT_EQ(icon->parent(), layer);
  ASSERT_NE(icon->GetComponent<QuaBay>(), nullptr);
  EXPECT_EQ(icon->GetComponent<QuaBay>()->vitribay.Get(), gift);
  h.StepSeconds(1.0, 0.01f);
  // The reveal is hidden and not destroyed. Its template must survive and its button must be
  // usable again, or the next lighting could not show its prizes.
  EXPECT_FALSE(reveal->activeSelf());
  EXPECT_EQ(Live(grid), 1) << "the clones are gone";
  EXPECT_TRUE(ok->GetComponent<engine::Button>()->interactable);
}

TEST_F(LanternPanel, TheLightingTrackFillsItsSegmentsInReversedRows) {
  SceneObject* panel = OpenPanel();
  // This pointer is used again after the panel is reopened further down, so the test relies on the
  // reopening keeping the same track.
  SceneObject* track = events::FindBelow(panel, "ScrollViewallMocQua");
  // Each row fills over the stretch from the previous threshold to its own. With 2 points the
  // first is 2/4 = 0.5; with 20 the third is (20 - 10) / (30 - 10) = 0.5; with 45 the fourth is
  // (45 - 30) / (60 - 30) = 0.5. Beyond 100 the fills stop at 1.
  struct Case {
    int points;
    std::vector<float> fills;
  };
  // Thresholds 4, 10, 30, 60, 100.
  for (const Case& c : std::vector<Case>{{2, {0.5f, 0, 0, 0, 0}},
                                         {10, {1, 1, 0, 0, 0}},
                                         {20, {1, 1, 0.5f, 0, 0}},
                                         {45, {1, 1, 1, 0.5f, 0}},
                                         {150, {1, 1, 1, 1, 1}}}) {
    // One state is given for five thresholds, so the number of rows and their fills must follow
    // the thresholds and the points and not the list of states.
    screen->LoadMocQuaGD2(*RequestJson::Parse(R"(["chuaduocnhan"])"), *RequestJson::Parse("[4,10,30,60,100]"),
                          c.points);
    const std::vector<float> got = Fills(track);
    for (size_t k = 0; k < c.fills.size(); ++k) EXPECT_NEAR(got[k], c.fills[k], 1e-5) << c.points << " @" << k;
    // The counter shows the points as they are, 150 included, although the fills are capped.
    EXPECT_EQ(TextOf(track->Child(0)->Child(2)), std::to_string(c.points));
  }

  // Milestone 1 claimable: its claim control lies in row 5 - 1 - 1.
  OpenPanel(Cost("LongDenGiay", "LongDenGiay"), {"danhan", "duocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"},
            12);
  SceneObject* rows = track->Child(1)->Child(0);
  SceneObject* claim = rows->Child(3)->Child(4);
  EXPECT_TRUE(claim->activeSelf());
  // Row 2 is milestone 2, whose threshold of 30 is above the 12 points, so it offers no claim. Row
  // 4 is milestone 0, already claimed.
  EXPECT_FALSE(rows->Child(2)->Child(4)->activeSelf());
  EXPECT_EQ(TextOf(rows->Child(4)->Child(5)), "<color=red>Đã nhận</color>");
  Press(claim);
  // The costs are left empty, so a claim's reply must be usable without them.
  json claimed = PanelAnswer(json::object(), {"danhan", "danhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"}, 12);
  claimed["DaMatTrang"] = "6";
  const json sent = AnswerOf("NhanQuaTichLuyGd2", claimed);
  // The request names the milestone by its index counted from zero, not by its row or its
  // threshold of 10.
  EXPECT_EQ(sent["data"].value("mocqua", ""), "1");
  EXPECT_FALSE(claim->activeSelf());
  EXPECT_EQ(TextOf(rows->Child(3)->Child(5)), "<color=red>Đã nhận</color>");
  EXPECT_EQ(TextOf(In("itemDaMatTrang")->Child(1)), "6");
}

TEST_F(LanternPanel, TheRankingPagesOnlyWhileTheNextScoreIsLower) {
  OpenPanel();
  Press(In("btnBXH"));
  // The first page starts from score 0 and page 1. Eleven entries arrive for ten rows: the last
  // one is not shown but tells whether there is more, and from which score.
  json first = AnswerOf("XemBXH", Ranking(11, 50));
  EXPECT_EQ(first["data"].value("top", ""), "0");
  EXPECT_EQ(first["data"].value("trang", ""), "1");
  SceneObject* rows = RankingFrame()->Child(4)->Child(0);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(rows->Child(i)->activeSelf()) << i;
  EXPECT_EQ(TextOf(rows->Child(9)->Child(6)), "41");
  EXPECT_FLOAT_EQ(screen->bxh.top, 40) << "the eleventh score is the cursor";
  EXPECT_TRUE(screen->bxh.sangtrang);
  // The diary from its last line to its first, and the ranking's own track.
  SceneObject* diary = RankingFrame()->Child(6)->Child(2)->Child(0)->Child(1);
  ASSERT_EQ(diary->ChildCount(), 3);
  EXPECT_EQ(TextOf(diary->Child(0)->Child(0)), "ba");
  EXPECT_EQ(TextOf(diary->Child(2)->Child(0)), "một");
  // The panel has a track of the same name, so the search starts below the diary menu to hit the
  // ranking's.
  SceneObject* track = events::FindBelow(RankingFrame()->FindChild("MenuNhatKi"), "ScrollViewallMocQua");
  EXPECT_EQ(TextOf(track->Child(0)->Child(0)), "3");

  // Page 2 (ten entries) keeps the offer; the diary is not written again.
  SceneObject* next = RankingFrame()->Child(4)->Child(1);
  Press(next);
  json second = AnswerOf("XemBXH", Ranking(10, 40));
  EXPECT_EQ(second["data"].value("trang", ""), "2");
  // The cursor from the previous answer goes back to the server as the starting score of the next
  // page.
  EXPECT_EQ(second["data"].value("top", ""), "40");
  // Places count on across pages: the first row of page 2 is 10 + 1 = 11.
  EXPECT_EQ(TextOf(rows->Child(0)->Child(5)), "11");
  EXPECT_TRUE(screen->bxh.sangtrang);
  EXPECT_EQ(diary->ChildCount(), 3);
  Press(next);
  AnswerOf("XemBXH", Ranking(3, 30));
  // Rows without an entry must be hidden, or the ones from the previous page would stay visible
  // below the three new ones.
  EXPECT_FALSE(rows->Child(3)->activeSelf());
  SceneObject* exit = RankingFrame()->FindChild("btnExit");
  EXPECT_EQ(exit->GetComponent<engine::Button>()->onClick.listenerCount(), 1) << "three pages, one exit binding";
  Press(exit);
  h.Step();
  EXPECT_EQ(Cached("MenuTop"), nullptr);
  // Leaving also resets the page and the offer, which belong to the screen and outlive the menu.
  EXPECT_EQ(screen->bxh.trangg, 1);
  EXPECT_FALSE(screen->bxh.sangtrang);

  // Equal scores stop paging; ten entries offer nothing.
  for (const json& page : {Ranking(11, 20, true), Ranking(10, 20)}) {
    Press(In("btnBXH"));
    AnswerOf("XemBXH", page);
    // Counted after the answer, so that a press on the next button that sends nothing leaves the
    // number unchanged.
    const size_t asked = SentOf("XemBXH").size();
    Press(RankingFrame()->Child(4)->Child(1));
    EXPECT_EQ(SentOf("XemBXH").size(), asked);
    Press(RankingFrame()->FindChild("btnExit"));
    h.Step();
  }
}

TEST_F(LanternPanel, TheRankingOpensOnItsFirstPageAgainAfterThePanelCloses) {
  OpenPanel();
  Press(In("btnBXH"));
  AnswerOf("XemBXH", Ranking(11, 50));
  Press(RankingFrame()->Child(4)->Child(1));
  EXPECT_EQ(AnswerOf("XemBXH", Ranking(11, 40))["data"].value("trang", ""), "2");
  // The panel is closed with page 2 showing and without the ranking's own exit, so this way out
  // has to reset the paging too.
  screen->CloseGD2();
  h.Step();
  OpenPanel();
  Press(In("btnBXH"));
  const json again = AnswerOf("XemBXH", Ranking(3, 30));
  EXPECT_EQ(again["data"].value("trang", ""), "1");
  EXPECT_EQ(again["data"].value("top", ""), "0");
  EXPECT_EQ(RankingFrame()->Child(6)->Child(2)->Child(0)->Child(1)->ChildCount(), 3) << "the diary is written again";
}

TEST_F(LanternPanel, TwoGameServersShowTheirOwnRankingReward) {
  OpenPanel();
  for (auto [server, switched] : std::vector<std::pair<const char*, bool>>{
           {"Sa Mạc", true}, {"Rừng Rậm", true}, {"Đồng Bằng", false}}) {
    // Set before the ranking opens, as the reward picture is chosen by this name. The menu is
    // closed after each server so that the next one starts from a new picture.
    LoginFacebook::thisServer = server;
    Press(In("btnBXH"));
    AnswerOf("XemBXH", Ranking(2, 5));
    auto* picture = RankingFrame()->FindChild("MenuPhanThuong")->Child(0)->GetComponent<engine::Image>();
    EXPECT_EQ(picture->sprite != nullptr, switched) << server;
    Press(RankingFrame()->FindChild("btnExit"));
    h.Step();
  }
  // The server name is static and would otherwise carry over into the tests that run after this
  // one.
  LoginFacebook::thisServer.clear();
}

TEST_F(LanternPanel, CakesGoToAFriendUnderTheFullName) {
  OpenPanel();
  for (int opening = 0; opening < 2; ++opening) {
    Press(In("btnRongAnBanh"));
    AnswerOf("Getitem", {{"status", "0"},
                         {"allitem", {{"BanhTrungThuThuongHang", "3"}, {"HopBanhTrungThuThuongHang", "0"}}}});
  }
  // The comparison includes the order: boxes first, then cakes.
  EXPECT_EQ(SentOf("Getitem")[0]["data"]["item"],
            (json{"HopBanhTrungThuThuongHang", "BanhTrungThuThuongHang"}));
  SceneObject* choice = Cached("MenuChonBanh");
  ASSERT_NE(choice, nullptr);
  SceneObject* cakes = choice->Child(0)->FindChild("BanhTrungThuThuongHang");
  SceneObject* boxes = choice->Child(0)->FindChild("HopBanhTrungThuThuongHang");
  EXPECT_TRUE(cakes->FindChild("btnChon")->GetComponent<engine::Button>()->interactable);
  EXPECT_FALSE(boxes->FindChild("btnChon")->GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(cakes->FindChild("btnChon")->GetComponent<engine::Button>()->onClick.listenerCount(), 1)
      << "reopened: one binding";

  SceneObject* more = cakes->Find("InputField/ImageTang");
  // Five presses would pass the stock of 3, so the amount has to stop there; one step down then
  // gives the 2 that is sent in the end.
  for (int i = 0; i < 5; ++i) Press(more);
  EXPECT_EQ(cakes->Child(3)->GetComponent<engine::InputField>()->text(), "3") << "not above the stock";
  Press(cakes->Find("InputField/ImageGiam"));
  EXPECT_EQ(screen->banh.soluongchon, 2);

  Press(cakes->FindChild("btnChon"));
  // The loading panel covers the wait for the friend list and goes away with the answer.
  EXPECT_TRUE(game().panelLoadDao->activeSelf());
  AnswerOf("GetListFriend",
           {{"status", "0"},
            {"data", {{"allfriend", {{{"name", "Tôi"}, {"idfb", "test"}, {"objectId", "o0"}},
                                     {{"name", "Nguyễn Văn Long"}, {"idfb", "ban"}, {"objectId", "o1"}}}}}}});
  EXPECT_FALSE(game().panelLoadDao->activeSelf());
  EXPECT_FALSE(choice->activeSelf());
  SceneObject* list = Cached("MenuTangBanh")->Child(0)->Child(0)->Child(2)->Child(0)->Child(1);
  ASSERT_EQ(list->ChildCount(), 1) << "the first entry is the player";
  SceneObject* row = list->Child(0);
  // The row's object carries the friend's id as its name, which is the account the cake is sent
  // to.
  EXPECT_EQ(row->name(), "ban");
  // Eight characters, counting the space, are "Nguyễn V". The cut is for display only: the request
  // further down must carry the whole name.
  EXPECT_EQ(TextOf(row->Child(3)), "Nguyễn V...");
  Press(row->FindChild("btnMoi"));
  const json gift = AnswerOf("TangBanh", {{"status", "0"}, {"message", ""}});
  EXPECT_EQ(gift["data"], (json{{"taikhoanban", "ban"}, {"tenban", "Nguyễn Văn Long"}, {"soluong", "2"},
                                {"namephao", "BanhTrungThuThuongHang"}}));
  EXPECT_EQ(Cached("MenuTangBanh"), nullptr);
}

// Length is counted in characters, not bytes: "Đặng Thị" is eight characters but more bytes in
// UTF-8. A name of exactly eight stays whole, and the dots are added only when something was cut.
TEST(CakeGiftName, RowsCutNamesAfterEightCharacters) {
  for (auto [name, shown] : std::vector<std::pair<std::string, std::string>>{
           {"Lan", "Lan"}, {"12345678", "12345678"}, {"123456789", "12345678..."}, {"Đặng Thị Ánh", "Đặng Thị..."}})
    EXPECT_EQ(CakeGift::ShortName(name), shown) << name;
}

TEST_F(LanternPanel, ClosingDestroysEverySubMenuAndARefusedPanelCloses) {
  OpenPanel();
  // A sub-menu is opened first so that closing the panel has something to clear from the map.
  Press(In("btnBXH"));
  AnswerOf("XemBXH", Ranking(2, 5));
  Press(In("btnVeNha"));
  h.Step();
  EXPECT_TRUE(screen->menuevent.empty());
  // Closing the panel gives the button back to the screen, which had borrowed it itself; it
  // returns to the hud only when the screen is left.
  EXPECT_EQ(gift->parent(), screen->sceneObject());
  EXPECT_TRUE(screen->allVitriBuom->activeSelf());
  EXPECT_TRUE(screen->ObjFriend->FindChild("allBuom")->activeSelf());

  Press(Part("btnThapDen"));
  AnswerOf("GetDataGD2", {{"status", "2"}, {"message", "Sự kiện chưa mở"}});
  h.Step();
  // A refusal shows the server's text and must not leave an unanswered panel behind.
  EXPECT_EQ(Notices().back(), "Sự kiện chưa mở");
  EXPECT_EQ(screen->GiaoDien2(), nullptr);

  // Going home with the panel open keeps the borrowed gift button.
  OpenPanel();
  // Held as a Ref because the button would be destroyed together with the panel if it were not
  // moved out in time.
  engine::Ref<SceneObject> giftRef = gift;
  screen->VeNha();
  h.Step();
  ASSERT_TRUE(giftRef);
  EXPECT_EQ(giftRef->parent(), hud);
}

}  // namespace
}  // namespace game::trungthutest
