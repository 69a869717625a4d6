// The dice board on its real template of the test event folder: the lap
// track, the walk of a throw on the manual clock, the chance card, the
// prize reveal and its claim, and the dice shop and shard exchange rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/events/y2024/GiaoDienSucXac.h"
#include "game/net/NetworkManager.h"
#include "game/shell/QuaBay.h"
#include "tests/game/events/common/hosted/HostedFixture.h"

namespace game::eventstest {
namespace {

using engine::SceneObject;
using nlohmann::json;

class DiceBoardTest : public HostedFixture {
 protected:
  // The numbers go in as strings. sucxac is the dice count shown before a throw; the default 8
  // differs from the answers' counts, so a test can tell when the counter changes. A null return
  // comes with a recorded failure, but the helpers below need a board.
  GiaoDienSucXac* OpenBoard(int vong, int vitri, int sucxac = 8) {
    SceneObject* o = host->GetCreateMenu("GiaoDienXucSac", layer, true, 1);
    EXPECT_NE(o, nullptr);
    board = o != nullptr ? o->GetComponent<GiaoDienSucXac>() : nullptr;
    if (board == nullptr) return nullptr;
    board->ParseData(Json({{"status", "0"},
                           {"sucxac", std::to_string(sucxac)},
                           {"GiaoDienSucXac", {{"Vong", std::to_string(vong)}, {"vitri", std::to_string(vitri)}}}}));
    h.Step();
    return board;
  }
  SceneObject* Part(const std::string& path) const { return board->sceneObject()->Find(path); }
  // Cells count from 0 and positions from 1: standing on position p lights cell p - 1, and the
  // last cell, N() - 1, is the start cell of the lap.
  SceneObject* Cell(int i) const { return Part("OQuay")->Child(i); }
  // The number of cells is read from the template, so walks across the end of the lap are written
  // relative to it.
  int N() const { return Part("OQuay")->ChildCount(); }
  // The lit cells' indexes.
  std::vector<int> Lit() const {
    std::vector<int> out;
    for (int i = 0; i < N(); ++i) {
      const std::string name = SpriteName(Cell(i));
      // A cell is lit when its picture's name ends in "sang"; the length test comes first because
      // substr would throw on a shorter name.
      if (name.size() > 4 && name.substr(name.size() - 4) == "sang") out.push_back(i);
    }
    return out;
  }
  SceneObject* Row(int i) const { return Part("ScrollViewallMocQua/Viewport/Content")->Child(i); }
  static float Fill(SceneObject* o) { return o->GetComponent<engine::Image>()->fillAmount; }

  // A throw of x answered with `answer` at time start.
  void Throw(const std::string& x, json answer) {
    Press(Part(x == "1" ? "btnQuay1" : "btnQuay5"));
    // Sets the status on the helper's own copy of the answer. A refused throw therefore cannot go
    // through Throw and is answered by hand.
    answer["status"] = "0";
    AnswerOf("TungSucXac", answer);
    // Taken after the answer has been handled, since the walk is timed from the answer and not
    // from the press.
    start = engine::Time::time();
  }
  // Times are counted from start, not from the last call, so successive waits do not add up their
  // frame rounding. A moment already past returns at once, and the clock may end up to one frame
  // late.
  void At(double t) {
    while (engine::Time::time() < start + t) h.Step();
  }
  // n equal prizes; die is the face drawn on each of them, which is not the number of steps
  // walked.
  static json Prizes(int n, const std::string& die = "2") {
    json all = json::array();
    for (int i = 0; i < n; ++i)
      all.push_back({{"itemgi", "item"}, {"nameitem", "Vang"}, {"txtsoluong", "100"}, {"sucxac", die}, {"tuchat", "tuchat2"}});
    return all;
  }

  GiaoDienSucXac* board = nullptr;
  // Zero point for At: set by Throw, and set again by hand where a test times the claim.
  double start = 0;
};

TEST_F(DiceBoardTest, TheLapTrackFillsPassedRowsAndStopsAtTheFirstUnreached) {
  struct Case {
    int vong;
    std::vector<float> fills;      // rows 0.. as drawn
    std::vector<int> marked;       // rows whose "imgqua" shows received
  };
  // Lap 2 fills row 0, leaves row 1 at 0.5 and does not go on to row 2. The received mark of a
  // passed row sits on the next row: lap 2 passes row 0 and marks row 1, lap 3 passes rows 0 and 1
  // and marks 1 and 2.
  const Case cases[] = {
      {0, {0, 0}, {}},
      {2, {1, 0.5f, 0}, {1}},
      {3, {1, 1, 0}, {1, 2}},  // row 2 untouched: its template fill
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vong);
    OpenBoard(c.vong, 0);
    for (std::size_t i = 0; i < c.fills.size(); ++i) EXPECT_FLOAT_EQ(Fill(Row(static_cast<int>(i))->FindChild("load")), c.fills[i]) << i;
    for (int i = 0; i < 5; ++i) {
      const bool marked = std::find(c.marked.begin(), c.marked.end(), i) != c.marked.end();
      EXPECT_EQ(SpriteName(Row(i)->FindChild("imgqua")) == "danhan", marked) << i;
    }
    // The board is destroyed between cases because rows after the first unreached one are not
    // redrawn; a reused board would keep their old fill.
    host->DestroyMenu("GiaoDienXucSac");
    h.Step();
  }
  // 200 laps already fill the 19 rows, and 250 checks that going past the end changes nothing. The
  // last row has no row after it, so its own "imgqua2" carries the mark.
  for (int vong : {200, 250}) {
    SCOPED_TRACE(vong);
    OpenBoard(vong, 0);
    for (int i = 0; i < 19; ++i) EXPECT_FLOAT_EQ(Fill(Row(i)->FindChild("load")), 1) << i;
    EXPECT_EQ(SpriteName(Row(18)->FindChild("imgqua2")), "danhan");
    host->DestroyMenu("GiaoDienXucSac");
    h.Step();
  }
}

TEST_F(DiceBoardTest, ASingleThrowPausesOnTheStartCellAndLightsOneCellAtATime) {
  OpenBoard(0, 0);
  const int n = N();
  EXPECT_TRUE(Lit().empty()) << "position 0: the loader lights nothing";
  host->DestroyMenu("GiaoDienXucSac");
  h.Step();
  OpenBoard(0, n - 2);
  EXPECT_EQ(Lit(), std::vector<int>{n - 3});
  // Four steps from position n - 2: n - 1, then the start cell n, then 1 and 2, so the walk
  // crosses the end of the lap in the middle.
  Throw("1", {{"congsucxac", "4"}, {"allqua", Prizes(1)}, {"vitri", "2"}, {"Vong", "1"}, {"sucxac", "7"}});
  EXPECT_FALSE(board->duocquay);
  EXPECT_TRUE(Part("xucxacanim")->activeSelf());
  // The track follows the answer's lap at once; the counters wait for the walk.
  EXPECT_FLOAT_EQ(Fill(Row(0)->FindChild("load")), 1);
  EXPECT_EQ(TextOf(Part("txtSucXac")), "Bạn đang có: <color=yellow>8</color>");
  At(1.1);
  EXPECT_FALSE(Part("xucxacanim")->activeSelf());
  EXPECT_EQ(SpriteName(Part("imgSucXac")), "sucxac4");
  // Steps at 1.35 and 1.65 reach the start cell; a pause; then 2.25 and 2.55.
  const struct {
    double t;
    int lit;
  } steps[] = {{1.5, n - 2}, {1.8, n - 1}, {2.1, n - 1}, {2.4, 0}, {2.7, 1}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.t);
    At(s.t);
    EXPECT_EQ(Lit(), std::vector<int>{s.lit});
    // The lit picture's own size / 1.3.
    const engine::Vec2 pixels = Cell(s.lit)->GetComponent<engine::Image>()->sprite.get()->size();
    const engine::Vec2 size = engine::RectTransform::Of(Cell(s.lit))->sizeDelta();
    EXPECT_NEAR(size.x, pixels.x / 1.3, 0.01);
    EXPECT_NEAR(size.y, pixels.y / 1.3, 0.01);
  }
  EXPECT_EQ(board->odangdung, 2);
  EXPECT_TRUE(board->duocquay);
  // The counter texts are read one frame after the board is free again.
  h.Step();
  EXPECT_EQ(TextOf(Part("txtSucXac")), "Bạn đang có: <color=yellow>7</color>");
  EXPECT_EQ(TextOf(Part("txtVongHienTai")), "Vòng hiện tại: <color=yellow>1</color>");
}

TEST_F(DiceBoardTest, AMultiThrowWalksToItsPositionAndAtMostOneLap) {
  OpenBoard(0, 5);
  const int n = N();
  // "vitri" equal to the position: a whole lap, no pause on the start cell.
  Throw("5", {{"congsucxac", "3"}, {"allqua", Prizes(2, "3")}, {"vitri", "5"}, {"Vong", "1"}, {"sucxac", "3"}});
  // Half a step after step n - 1 of the lap: the walk has passed the end and stands on 4, one
  // short of its goal.
  At(1.05 + (n - 1) * 0.3 + 0.15);
  EXPECT_EQ(board->odangdung, 4);
  EXPECT_FALSE(board->duocquay);
  // n steps of 0.3 s fit exactly, which leaves no room for the extra wait a single throw makes on
  // the start cell.
  At(1.05 + n * 0.3 + 0.15);
  EXPECT_EQ(board->odangdung, 5);
  EXPECT_EQ(Lit(), std::vector<int>{4});
  EXPECT_EQ(SpriteName(Part("imgSucXac")), "sucxac3");
  EXPECT_TRUE(board->duocquay);

  // A position off the board ends after one lap too.
  CaptureLog();
  // No "congsucxac" here: a multi throw goes by "vitri". As 99 is not reached, the limit of one
  // lap ends the walk on position 5, where it began, and the board is freed instead of walking on.
  Throw("5", {{"allqua", Prizes(2)}, {"vitri", "99"}, {"Vong", "1"}, {"sucxac", "3"}});
  At(1.05 + n * 0.3 + 0.15);
  EXPECT_TRUE(board->duocquay);
  EXPECT_EQ(board->odangdung, 5);
  EXPECT_EQ(Lit(), std::vector<int>{4});
  EXPECT_TRUE(Logged("is not on the board"));
}

TEST_F(DiceBoardTest, ASingleThrowOfNoStepsOrMoreThanSixKeepsTheFace) {
  const struct {
    const char* congsucxac;
    int end;
  } cases[] = {{"0", 4}, {"-2", 4}, {"8", 12}};
  // A single throw goes by "congsucxac" and not by "vitri", which is 0 here: 4 + 8 = 12, while 0
  // and -2 leave it on 4. None of the three is a die face from 1 to 6, so the picture stays.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.congsucxac);
    OpenBoard(0, 4);
    const std::string face = SpriteName(Part("imgSucXac"));
    Throw("1", {{"congsucxac", c.congsucxac}, {"allqua", Prizes(1)}, {"vitri", "0"}, {"Vong", "0"}, {"sucxac", "1"}});
    // Waits for the longest case, eight steps, in the others too, so a wrong extra step would be
    // seen.
    At(1.05 + 8 * 0.3 + 0.15);
    EXPECT_EQ(board->odangdung, c.end);
    EXPECT_EQ(Lit(), std::vector<int>{c.end - 1});
    EXPECT_EQ(SpriteName(Part("imgSucXac")), face);
    EXPECT_TRUE(board->duocquay);
    host->DestroyMenu("GiaoDienXucSac");
    h.Step();
  }
}

TEST_F(DiceBoardTest, ThrowsAreSentOnlyWhileTheBoardIsIdle) {
  OpenBoard(0, 1);
  NetworkManager::isSend = false;  // forced past a closed gate
  Press(Part("btnQuay1"));
  Press(Part("btnQuay1"));
  // Put back at once, since the flag is static and outlives this test.
  NetworkManager::isSend = true;
  const auto sent = SentOf("TungSucXac");
  ASSERT_EQ(sent.size(), 2u) << "a second press before the answer sends again";
  EXPECT_EQ(sent[0]["class"], "EventTest");
  EXPECT_EQ(sent[0]["data"]["solanquay"], "1");
  // A refusal shows its message and leaves the board idle; the accepted answer after it starts the
  // walk that blocks the next press.
  AnswerOf("TungSucXac", {{"status", "2"}, {"message", "Không đủ xúc xắc"}});
  EXPECT_EQ(Notices().back(), "Không đủ xúc xắc");
  EXPECT_TRUE(board->duocquay);
  AnswerOf("TungSucXac", {{"status", "0"}, {"congsucxac", "1"}, {"allqua", Prizes(1)}, {"vitri", "2"}});
  Press(Part("btnQuay5"));
  EXPECT_EQ(SentOf("TungSucXac").size(), 2u) << "nothing during the walk";
}

TEST_F(DiceBoardTest, TheChanceCardPlaysOnCellTenAndStepsBackToThree) {
  const struct {
    const char* card;
    int trangthai;
    int end;
  } cases[] = {{"sucxac", 1, 10}, {"luibuoc", 2, 3}, {"khac", 0, 10}};
  // The throw goes from 6 to 10, where the card plays for 7 s. "luibuoc" then walks 7 steps back
  // to 3, while "sucxac" and a name the board does not know stay on 10; the unknown one leaves
  // "trangthai" at 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    OpenBoard(0, 6);
    Throw("1", {{"congsucxac", "4"}, {"allqua", Prizes(1)}, {"vitri", "10"}, {"Vong", "1"}, {"sucxac", "9"},
                {"namethebairandom", c.card}});
    At(1.05 + 4 * 0.3 + 0.1);
    SceneObject* card = Part("random gd2");
    EXPECT_TRUE(card->activeSelf());
    EXPECT_EQ(card->GetComponent<engine::Animator>()->GetInteger("trangthai"), c.trangthai);
    EXPECT_FALSE(board->duocquay);
    At(1.05 + 4 * 0.3 + 6.9);
    EXPECT_TRUE(card->activeSelf());
    EXPECT_EQ(TextOf(Part("txtSucXac")), "Bạn đang có: <color=yellow>8</color>");
    // Allows for the walk, the card and the 7 steps back in the other two cases as well, which
    // shows that they do not move.
    At(1.05 + 4 * 0.3 + 7 + 7 * 0.3 + 0.2);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(board->odangdung, c.end);
    EXPECT_EQ(Lit(), std::vector<int>{c.end - 1});
    EXPECT_TRUE(board->duocquay);
    h.Step();
    EXPECT_EQ(TextOf(Part("txtSucXac")), "Bạn đang có: <color=yellow>9</color>");
    host->DestroyMenu("GiaoDienXucSac");
    h.Step();
  }
}

TEST_F(DiceBoardTest, TheRevealShowsFifteenPrizesWithFramesAndFacesAndTheClaimFliesThem) {
  OpenBoard(0, 1);
  Throw("5", {{"allqua", Prizes(20, "5")}, {"vitri", "3"}, {"Vong", "0"}, {"sucxac", "3"}});
  // Two steps from 1 to 3, a pause of 0.4 s, then the prizes 0.12 s apart; 15 is the limit
  // although 20 were sent.
  At(1.05 + 2 * 0.3 + 0.4 + 15 * 0.12 + 0.2);
  SceneObject* panel = Part("PanelNhanQua");
  ASSERT_TRUE(panel->activeSelf());
  SceneObject* grid = panel->Find("PhanQua/LuoiQua");
  // Child 0 is the template and stays, so 15 prizes make 16 children and the first prize is child
  // 1.
  ASSERT_EQ(grid->ChildCount(), 16);
  SceneObject* group = grid->Child(1)->Child(0)->Child(0);
  EXPECT_EQ(SpriteName(group), "tuchat2");
  EXPECT_EQ(SpriteName(group->Child(2)), "sucxac5");
  EXPECT_EQ(TextOf(group->Child(1)), "100");
  EXPECT_EQ(group->name(), "itemVang");

  engine::Ref<SceneObject> icon = group->Child(0);
  Press(panel->Find("PhanQua/btnXacNhan"));  // bound on the template
  // The claim has its own timetable: the icons leave 0.1 s apart and a flight gets 0.7 s, so 15
  // prizes are done after about 2.2 s. Then the panel hides and just the template is left.
  start = engine::Time::time();
  At(0.05);
  ASSERT_TRUE(icon);
  auto* flight = icon->GetComponent<QuaBay>();
  ASSERT_NE(flight, nullptr);
  ASSERT_TRUE(flight->vitribay);
  EXPECT_EQ(flight->vitribay.Get()->name(), "btnQuaOnline");
  At(15 * 0.1 + 0.7 + 0.1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(grid->ChildCount(), 1);

  // A single prize lies off the grid.
  Throw("1", {{"congsucxac", "1"}, {"allqua", Prizes(1)}, {"vitri", "4"}, {"Vong", "0"}, {"sucxac", "2"}});
  At(1.05 + 0.3 + 0.5);
  ASSERT_EQ(grid->ChildCount(), 2);
  const engine::Vec3 at = grid->Child(1)->position();
  EXPECT_NEAR(at.x, grid->position().x - 0.5f, 1e-4);
  EXPECT_NEAR(at.y, grid->position().y + 0.6f, 1e-4);
}

TEST_F(DiceBoardTest, AClaimAfterTheHostWentHidesThePanelAndFliesNothing) {
  OpenBoard(0, 1);
  Throw("1", {{"congsucxac", "1"}, {"allqua", Prizes(2)}, {"vitri", "3"}, {"Vong", "0"}, {"sucxac", "3"}});
  At(1.05 + 2 * 0.3 + 1);
  SceneObject* panel = Part("PanelNhanQua");
  SceneObject* grid = panel->Find("PhanQua/LuoiQua");
  ASSERT_EQ(grid->ChildCount(), 3);
  engine::Ref<SceneObject> icon = grid->Child(1)->Child(0)->Child(0)->Child(0);
  // The board hangs under layer and not under the host, so its panel can still be pressed
  // afterwards; host itself must not be used below this point.
  engine::Destroy(host->sceneObject());
  h.Step();
  ASSERT_FALSE(EventManager::ins);
  Press(panel->Find("PhanQua/btnXacNhan"));
  start = engine::Time::time();
  // By 0.3 s both icons would have left, yet neither the flight component nor an error appears;
  // the panel still closes on the usual timetable.
  At(0.3);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->GetComponent<QuaBay>(), nullptr);
  At(2 * 0.1 + 0.7 + 0.1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(grid->ChildCount(), 1);
}

TEST_F(DiceBoardTest, TheDiceShopAndTheExchangeAreTheBoardsOwn) {
  OpenBoard(0, 1);
  // The sibling index right above the board, where both pop-ups are expected to be placed.
  const int after = board->sceneObject()->GetSiblingIndex() + 1;
  Press(Part("btnMuaSucXac"));
  SceneObject* shop = host->menuevent["MenuMuaQueThuTinhYeu"].Get();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->parent(), layer);
  EXPECT_EQ(shop->GetSiblingIndex(), after);
  EXPECT_EQ(TextOf(shop->Child(0)->Child(1)), "Xúc Xắc");
  // The shop menu is a shared one, so the board puts in its own title and picture and empties this
  // text.
  EXPECT_EQ(TextOf(shop->Find("Panel/txttanggia")), "");
  EXPECT_EQ(SpriteName(shop->Child(0)->Child(2)->Child(0)), "sucxac");
  const json price = AnswerOf("XemGiaMuaSucXac", {{"status", "0"}, {"gia", "10 kim cương"}});
  EXPECT_EQ(price["data"], json({{"soluong", "1"}}));
  EXPECT_EQ(TextOf(shop->Find("Panel/txtGia")), "10 kim cương");
  Press(shop->Find("Panel/btnXacNhan"));
  AnswerOf("MuaSucXac", {{"status", "0"}, {"sucxac", "12"}});
  h.Step();
  // A purchase closes the shop and updates the dice counter on the board, with no notice.
  EXPECT_FALSE(host->menuevent["MenuMuaQueThuTinhYeu"]);
  EXPECT_EQ(TextOf(Part("txtSucXac")), "Bạn đang có: <color=yellow>12</color>");
  EXPECT_TRUE(Notices().empty());

  Press(Part("btnDoiManh"));
  AnswerOf("MenuDoiManh", {{"status", "0"},
                           {"ManhDoi", {{{"itemgi", "itemevent"}, {"nameitem", "ManhBi"}, {"namekey", "HopQuaBi"}}}}});
  SceneObject* exchange = host->menuevent["MenuDoiManh"].Get();
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(exchange->GetSiblingIndex(), after);
  // The row is named by "namekey", and the same key goes out as "namemanh" in the exchange
  // request.
  SceneObject* row = exchange->Find("Khung/DanhSach/Viewport/Content/HopQuaBi");
  ASSERT_NE(row, nullptr);
  Press(row);
  AnswerOf("XemManhDoi", {{"status", "2"},  // the status is not tested
                          {"manhdoi", {{"itemcan", {{{"nameitem", "ManhBi"}}}}, {"thongtin", "Hộp quà bí ẩn"}}},
                          {"hienthisoitemco", {{"ManhBi", "5/5"}}},
                          {"duocdoi", true}});
  SceneObject* needs = exchange->Child(1);
  // Items listed in "itemcan" are shown and the others hidden, here "KeoMa"; the amount text comes
  // ready-made from "hienthisoitemco". After the exchange the needs are hidden again.
  EXPECT_TRUE(needs->FindChild("ManhBi")->activeSelf());
  EXPECT_FALSE(needs->FindChild("KeoMa")->activeSelf());
  EXPECT_EQ(TextOf(needs->FindChild("ManhBi")->Child(1)), "5/5");
  host->GetCreateMenu("GiaoDien2", nullptr, false, 0);  // no second phase on this board
  Press(exchange->Child(2));
  const json sent = AnswerOf("DoiQua", {{"status", "0"}, {"message", "Đổi thành công"}});
  EXPECT_EQ(sent["data"]["namemanh"], "HopQuaBi");
  EXPECT_FALSE(needs->FindChild("ManhBi")->activeSelf());
  EXPECT_EQ(Notices().back(), "Đổi thành công");

  // Closing the board takes its pop-ups along: their controls are the board's.
  Press(Part("btnMuaSucXac"));
  engine::Ref<SceneObject> reopened = host->menuevent["MenuMuaQueThuTinhYeu"];
  ASSERT_TRUE(reopened);
  // Refs are taken before the exit so that the destroyed objects can be tested. Both pop-ups are
  // open at this moment: the shop just reopened and the exchange left from above.
  engine::Ref<SceneObject> boardObject = board->sceneObject();
  Press(Part("btnExit"));
  h.Step();
  EXPECT_FALSE(boardObject);
  EXPECT_FALSE(reopened);
  EXPECT_FALSE(host->menuevent["MenuDoiManh"]);
}

}  // namespace
}  // namespace game::eventstest
