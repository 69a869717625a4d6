// The shared widgets of the earlier event screens on the Lunar New Year 2023
// screen: the shard exchange, the gold and silver dragon summon, milestone
// tracks, the daily check-in and the ranking pages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/shell/QuaBay.h"
#include "tests/CaseName.h"
#include "tests/game/events/earlier/EarlierFixture.h"

namespace game::earliertest {
namespace {

RequestJson Parse(const json& j) { return RequestJson::Parse(j.dump()).value(); }

// Writes straight into the bag, whose keys carry the prefix "item", while GetItem is called with
// the bare name. The index operator creates a missing entry, so holding 0 is not the same as
// having no entry.
void Hold(const std::string& item, int count) { Inventory::ins->ListItemThuong["item" + item].soluong = count; }

class Widgets : public EarlierScreen {
 protected:
  SceneObject* ExchangePanel() { return At({8}); }
  // Only k = 0 (envelopes) and k = 1 (medals) are cost lines; child 2 of the same panel is the
  // exchange button.
  SceneObject* CostLine(int k) { return At({8, 1, k}); }
  SceneObject* ExchangeButton() { return At({8, 1, 2}); }
  SceneObject* Parts() { return At({5, 0, 2}); }
  SceneObject* SummonButton() { return At({5, 0, 3}); }
  // Milestones are the direct children of contentQua, counted from 0. The same index appears in
  // the claim's URL and sets the threshold 50 × (i + 1).
  SceneObject* Milestone(int i) { return ChildAt(screen->contentQua.Get(), i); }
  SceneObject* CheckInRow(int r) { return At({7, 0, r}); }
  SceneObject* RankRows() { return At({3, 0, 4, 0}); }
  SceneObject* LogLines() { return At({3, 0, 6, 2, 0, 1}); }
  SceneObject* Gifts() { return At({3, 0, 6, 1, 2}); }
  void View(const json& cost) {
    // XemManhDoi takes no argument, so the shard has to be selected before the call. The exchange
    // test later looks for the name ObjectManh in the URL.
    Select(screen->ObjectManh.Get());
    screen->XemManhDoi();
    AnswerGet("XemManhDoi", cost);
  }
  // Numbers run on over the pages and scores fall by 10 per row. Rows(11) goes from id0 with 1000
  // to id10 with 900, and Rows(5, 1) starts again at id10 with 900, so the second page begins with
  // the row that was the eleventh of the first.
  static json Rows(int n, int page = 0) {
    json rows = json::array();
    for (int i = 0; i < n; ++i)
      rows.push_back({{"idobject", "id" + std::to_string(page * 10 + i)},
                      {"Name", "Người " + std::to_string(page * 10 + i)},
                      {"Toc", "Lua"},
                      {"diemphaohoa", 1000 - 10 * (page * 10 + i)}});
    return rows;
  }
  std::vector<std::string> ShownRanks() {
    std::vector<std::string> out;
    for (int i = 0; i < RankRows()->ChildCount(); ++i)
      if (RankRows()->Child(i)->activeSelf()) out.push_back(TextOf(RankRows()->Child(i)->Child(5)));
    return out;
  }
};

// ---- shard exchange -----------------------------------------------------------------------------

struct CostCase {
  const char* name;
  // A key that is missing hides its line, while a key with "0" still shows one, as 0/0.
  json cost;
  int medals;  // in the bag; -1 none
  std::string line0, line1;  // "" hidden
  bool exchange;
};

class ExchangeCost : public Widgets, public ::testing::WithParamInterface<CostCase> {};

TEST_P(ExchangeCost, WritesEachNeededLineAgainstWhatIsOwnedAndAllowsTheExchangeOnlyWhenAllAreMet) {
  const CostCase& c = GetParam();
  // With -1 the bag gets no entry at all, which must read as 0 owned and not fail.
  if (c.medals >= 0) Hold("HuyChuongDungKhi", c.medals);
  Open();  // the envelope counter reads 3
  View(c.cost);
  // A hidden line is read as an empty text, so one comparison checks both whether the line shows
  // and what it says.
  EXPECT_EQ(CostLine(0)->activeSelf() ? TextOf(CostLine(0)->Child(0)) : "", c.line0);
  EXPECT_EQ(CostLine(1)->activeSelf() ? TextOf(CostLine(1)->Child(0)) : "", c.line1);
  EXPECT_EQ(Interactable(ExchangeButton()), c.exchange);
  EXPECT_TRUE(At({8, 1})->activeSelf());
  EXPECT_EQ(TextOf(At({8, 0, 3})), c.cost.value("thongtin", ""));
}

// Envelopes come from the screen's counter and medals from the bag. A line reads owned/needed,
// green when owned reaches needed: 3/5 is red, 3/3 green, and 0/0 green although no medal is held.
// One red line is enough to forbid the exchange, as with 3/1 beside 0/2. With no cost keys nothing
// is left unmet, so the exchange is allowed.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExchangeCost,
    ::testing::Values(
        CostCase{"envelopes_short", {{"BaoLiXi", "5"}, {"thongtin", "Rồng Lửa"}}, -1,
                 "<color=#ff0000ff>3/5</color>", "", false},
        CostCase{"medals_none_needed", {{"HuyChuongDungKhi", "0"}, {"thongtin", "Khung"}}, -1, "",
                 "<color=#00ff00ff>0/0</color>", true},
        CostCase{"both_met", {{"BaoLiXi", "3"}, {"HuyChuongDungKhi", "2"}}, 4, "<color=#00ff00ff>3/3</color>",
                 "<color=#00ff00ff>4/2</color>", true},
        CostCase{"medals_missing", {{"BaoLiXi", "1"}, {"HuyChuongDungKhi", "2"}}, -1,
                 "<color=#00ff00ff>3/1</color>", "<color=#ff0000ff>0/2</color>", false},
        CostCase{"no_cost_keys", {{"status", "ok"}}, -1, "", "", true}),
    ::testsupport::CaseName{});

TEST_F(Widgets, TheListIsLoadedOncePerScreenObjectWithPicturesByKind) {
  Open();
  Tap(At({0, 8, 0}));  // "Đổi quà"
  EXPECT_TRUE(Overlay());
  AnswerGet("MenuDoiManh",
            {{"status", "ok"},
             {"ManhDoi", json::array({{{"itemgi", "item"}, {"nameitem", "Vang"}, {"namekey", "k1"}},
                                      {{"itemgi", "itemevent"}, {"nameitem", "PhaoHoaNho"}, {"namekey", "k2"}},
                                      {{"itemgi", "rong"}, {"nameitem", "RongLua"}, {"namekey", "k3"}}})}});
  EXPECT_FALSE(Overlay());
  EXPECT_TRUE(ExchangePanel()->activeSelf());
  SceneObject* list = screen->ContentManh.Get();
  // Three answered entries give four children, because child 0 was there before and the new rows
  // start at child 1.
  ASSERT_EQ(list->ChildCount(), 4);
  EXPECT_EQ(list->Child(1)->name(), "k1");
  EXPECT_EQ(SpriteOf(list->Child(1)->Child(0)), "Vang");
  EXPECT_EQ(SpriteOf(list->Child(2)->Child(0)), "PhaoHoaNho");
  EXPECT_TRUE(list->Child(3)->activeSelf());

  // Hides the panel without its close button, so that the next tap has to show it again from the
  // rows already built.
  ExchangePanel()->SetActive(false);
  Tap(At({0, 8, 0}));
  EXPECT_EQ(SentOf("MenuDoiManh"), 1) << "the list is not asked again";
  EXPECT_TRUE(ExchangePanel()->activeSelf());
  // Still four: opening the panel again must not append the same rows a second time.
  EXPECT_EQ(list->ChildCount(), 4);
}

TEST_F(Widgets, ARefusedExchangeKeepsTheButtonOffAFailedOneGivesItBackASuccessSetsTheCounter) {
  Open();
  View({{"BaoLiXi", "2"}});
  ASSERT_TRUE(Interactable(ExchangeButton()));
  Tap(ExchangeButton());
  EXPECT_NE(UrlOf(*OpenGet("DoiManh")).find("/DoiManh/taikhoan/acc-42/namemanh/ObjectManh"), std::string::npos);
  // The button goes off as soon as the request leaves, so a second tap cannot send the exchange
  // twice.
  EXPECT_FALSE(Interactable(ExchangeButton()));
  AnswerGet("DoiManh", {{"status", "Không đủ"}});
  EXPECT_FALSE(Interactable(ExchangeButton()));
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không đủ"});

  // A refusal leaves the button off, so the test turns it on by hand to reach the failure case.
  // After the failure no such help is needed.
  ExchangeButton()->GetComponent<engine::Selectable>()->interactable = true;
  Tap(ExchangeButton());
  FailGet("DoiManh");
  EXPECT_TRUE(Interactable(ExchangeButton()));

  Tap(ExchangeButton());
  AnswerGet("DoiManh", {{"status", "ok"}, {"BaoLiXi", "1"}, {"phaohoanho", "4"}, {"phaohoalon", "2"}});
  // The counter takes the value from the answer.
  EXPECT_EQ(TextOf(At({0, 3, 1})), "1");
  EXPECT_FALSE(At({8, 1})->activeSelf()) << "the cost panel closes";
}

// ---- gold and silver dragon summon --------------------------------------------------------------------

TEST_F(Widgets, ThePartsShowWhatIsHeldAndASummonFliesItsPictureToTheGiftButtonOnTime) {
  // The names are in the order of the children of Parts, so index 2, ChanRongVang, is the picture
  // checked below for the missing part.
  const std::vector<std::string> gold = {"DauRongVang", "CanhRongVang", "ChanRongVang", "ThanRongVang",
                                         "DuoiRongVang"};
  // Two heads and one of each other part: after one summon a head must remain, while the other
  // entries run out.
  for (std::size_t k = 0; k < gold.size(); ++k) Hold(gold[k], k == 0 ? 2 : 1);
  Inventory::ins->ListItemThuong.erase("itemChanRongVang");
  Open();
  Tap(At({0, 8, 2}));  // "Rồng Vàng"
  EXPECT_TRUE(At({5})->activeSelf());
  // A missing part is drawn see-through, with alpha 181/255, about 0.71, and a held one is opaque.
  // One missing part is enough to keep the summon off.
  EXPECT_FLOAT_EQ(Parts()->Child(2)->GetComponent<engine::Image>()->color.a, 181.0f / 255);
  EXPECT_FLOAT_EQ(Parts()->Child(0)->GetComponent<engine::Image>()->color.a, 1);
  EXPECT_FALSE(Interactable(SummonButton()));
  Hold("ChanRongVang", 1);
  // Changing the bag does not redraw the panel by itself in this test; the menu button is tapped
  // again to read the new holdings.
  Tap(At({0, 8, 2}));
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(Parts()->Child(k)->GetComponent<engine::Image>()->color.r, 1);
  ASSERT_TRUE(Interactable(SummonButton()));

  gift->SetPosition({40, 30, 0});  // far enough that the flight takes a while
  Tap(SummonButton());
  EXPECT_FALSE(Interactable(SummonButton()));
  EXPECT_NE(UrlOf(*OpenGet("TrieuHoiRongEventTet")).find("/namerong/vang"), std::string::npos);
  // This request answers "0" for success, where the others on this screen answer "ok". A refusal
  // carries "1" and its text in thongbao.
  AnswerGet("TrieuHoiRongEventTet", {{"status", "0"}, {"namerong", "RongVang1"}});
  EXPECT_TRUE(At({5, 0, 4})->activeSelf()) << "the flash";
  EXPECT_EQ(Inventory::ins->GetItem("DauRongVang"), 1);
  // Parts that reach zero lose their bag entry and are not kept with a count of 0.
  for (std::size_t k = 1; k < gold.size(); ++k) EXPECT_FALSE(Inventory::ins->ListItemThuong.contains("item" + gold[k]));
  // The steps straddle two moments: at 0.45 s there is no picture yet, at 0.55 s it is in the
  // layer but at rest, and at 0.65 s it flies.
  h.StepSeconds(0.45);
  EXPECT_EQ(layer->FindChild("HinhRong(Clone)"), nullptr);
  h.StepSeconds(0.1);
  engine::Ref<SceneObject> picture(layer->FindChild("HinhRong(Clone)"));
  ASSERT_TRUE(picture) << "the picture is in the top layer at 0.5 s";
  EXPECT_TRUE(picture->activeSelf());
  EXPECT_FALSE(At({5, 0, 4})->activeSelf());
  // The picture is visible from 0.5 s, but its QuaBay stays disabled until 0.6 s, so it stands
  // still for a tenth of a second first.
  EXPECT_FALSE(picture->GetComponent<QuaBay>()->enabled());
  h.StepSeconds(0.1);
  // The same object is checked again after the step, before its component is read, since it has to
  // outlive the closing panel.
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->GetComponent<QuaBay>()->enabled()) << "it flies at 0.6 s";
  EXPECT_EQ(picture->GetComponent<QuaBay>()->vitribay.Get(), gift);
  EXPECT_FALSE(At({5})->activeSelf()) << "the panel closes";
  // Checked a second time after the flight has begun, so a removal repeated in a later step would
  // show as 0.
  EXPECT_EQ(Inventory::ins->GetItem("DauRongVang"), 1) << "each part is taken once";
}

TEST_F(Widgets, ARefusedSummonKeepsTheButtonOffAndAFailedOneGivesItBack) {
  for (const char* p : {"DauRongBac", "CanhRongBac", "ChanRongBac", "ThanRongBac", "DuoiRongBac"}) Hold(p, 1);
  Open();
  Tap(At({0, 8, 3}));
  Tap(SummonButton());
  AnswerGet("TrieuHoiRongEventTet", {{"status", "1"}, {"thongbao", "Chưa đủ mảnh"}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Chưa đủ mảnh"});
  EXPECT_FALSE(Interactable(SummonButton()));
  // A refusal must take nothing from the bag.
  EXPECT_EQ(Inventory::ins->GetItem("DauRongBac"), 1);
  // Turned on by hand, since the refusal left the button off and the failure case needs a tap that
  // counts.
  SummonButton()->GetComponent<engine::Selectable>()->interactable = true;
  Tap(SummonButton());
  FailGet("TrieuHoiRongEventTet");
  EXPECT_TRUE(Interactable(SummonButton()));
}

// ---- milestone tracks ---------------------------------------------------------------------------------

TEST_F(Widgets, EachMilestoneStateDrawsItsLookAndOtherValuesOrPicturesAreLeftAlone) {
  // The screen opens with an empty track, so the only states drawn are the six passed to Draw
  // below.
  Open(LoadAnswer({{"QuaTichLuy", json::array()}}));
  // Milestone 4 gets a picture outside the three state pictures before the drawing. Its state
  // "duocnhan" may then show the claim button but must not replace the picture.
  Milestone(4)->Child(0)->GetComponent<engine::Image>()->sprite = engine::Sprites::Load("GameData/Sprite/KhungAvatar");
  screen->tichluy.Draw(Parse(json::array({"danhan", "duocnhan", "chuaduocnhan", "hethan", "duocnhan", "danhan"})));
  // claimed (milestone 0's segment is child 4)
  EXPECT_EQ(SpriteOf(Milestone(0)->Child(0)), "danhan");
  EXPECT_FALSE(Milestone(0)->Child(1)->activeSelf());
  EXPECT_EQ(TextOf(Milestone(0)->Child(2)), "Đã nhận");
  // The line segment leading to a milestone is sprite2 once it is reached or claimed and sprite1
  // while it is ahead. It is child 4 on milestone 0 and child 3 on the other milestones checked
  // here.
  EXPECT_EQ(SpriteOf(Milestone(0)->Child(4)), "sprite2");
  // reached
  EXPECT_EQ(SpriteOf(Milestone(1)->Child(0)), "duocnhan");
  EXPECT_TRUE(Milestone(1)->Child(1)->activeSelf());
  EXPECT_FALSE(Milestone(1)->Child(2)->activeSelf());
  EXPECT_EQ(SpriteOf(Milestone(1)->Child(3)), "sprite2");
  // still ahead: the threshold 50 × 3
  EXPECT_EQ(SpriteOf(Milestone(2)->Child(0)), "chuaduocnhan");
  // For index 2 the threshold is 50 × (2 + 1) = 150, and it takes the place where a claimed
  // milestone says "Đã nhận".
  EXPECT_EQ(TextOf(Milestone(2)->Child(2)), "150");
  EXPECT_TRUE(Milestone(2)->Child(2)->activeSelf());
  EXPECT_EQ(SpriteOf(Milestone(2)->Child(3)), "sprite1");
  // an unknown state leaves the milestone; a box showing another picture keeps it
  EXPECT_EQ(TextOf(Milestone(3)->Child(2)), "200");
  EXPECT_FALSE(Milestone(3)->Child(1)->activeSelf());
  EXPECT_EQ(SpriteOf(Milestone(4)->Child(0)), "KhungAvatar");
  EXPECT_TRUE(Milestone(4)->Child(1)->activeSelf());
}

TEST_F(Widgets, AClaimMarksItsMilestoneAndTheEnvelopeCounterUnderTheOverlay) {
  Open();
  Tap(Milestone(1)->Child(1));
  EXPECT_TRUE(Overlay());
  EXPECT_NE(UrlOf(*OpenGet("NhanQuaTichLuyEvent")).find("/NhanQuaTichLuyEvent/taikhoan/acc-42/qua/1"),
            std::string::npos);
  // The answer brings no new track, so the claimed look has to be put on the tapped milestone
  // alone. The envelope counter comes from the same answer.
  AnswerGet("NhanQuaTichLuyEvent", {{"status", "ok"}, {"BaoLiXi", "9"}});
  EXPECT_FALSE(Overlay());
  EXPECT_FALSE(Milestone(1)->Child(1)->activeSelf());
  EXPECT_EQ(TextOf(Milestone(1)->Child(2)), "Đã nhận");
  EXPECT_TRUE(Milestone(1)->Child(2)->activeSelf());
  EXPECT_EQ(SpriteOf(Milestone(1)->Child(0)), "danhan");
  EXPECT_EQ(TextOf(At({0, 3, 1})), "9");
}

// ---- daily check-in -------------------------------------------------------------------------------------

TEST_F(Widgets, SevenDaysReachTheFirstTwoRowsOnlyAndTheFourthRowAlwaysTakesItsState) {
  Open();  // landiemdanh 7; states duocnhan, danhan, duocnhan, danhan
  // Row 1 is the text and row 2 the check-in button, so the rewards start at row 3 and row r is
  // reward r - 3.
  EXPECT_EQ(TextOf(CheckInRow(1)), "Bạn đã điểm danh <color=lime>7 ngày</color>.");
  EXPECT_TRUE(Interactable(CheckInRow(2))) << "\"diemdanh\" True";
  EXPECT_EQ(TextOf(ChildAt(CheckInRow(3), {0, 1})), "Tiến độ: <color=lime>7/1</color>");
  EXPECT_TRUE(Interactable(CheckInRow(3)->Child(2)));
  EXPECT_EQ(TextOf(ChildAt(CheckInRow(4), {0, 1})), "Tiến độ: <color=lime>7/7</color>");
  // Seven of seven is reached, but the state is "danhan", so the button stays off and reads "Đã
  // nhận".
  EXPECT_FALSE(Interactable(CheckInRow(4)->Child(2)));
  EXPECT_EQ(TextOf(ChildAt(CheckInRow(4), {2, 0})), "Đã nhận");
  // Seven of fourteen is short, so the progress turns red, and the state "duocnhan" in the answer
  // does not open the button.
  EXPECT_EQ(TextOf(ChildAt(CheckInRow(5), {0, 1})), "Tiến độ: <color=red>7/14</color>");
  EXPECT_FALSE(Interactable(CheckInRow(5)->Child(2))) << "a row not reached keeps its template state";
  // The fourth reward takes its state "danhan" even though seven days do not reach it, unlike the
  // third reward above.
  EXPECT_EQ(TextOf(ChildAt(CheckInRow(6), {2, 0})), "Đã nhận");

  Tap(CheckInRow(3)->Child(2));
  // Row 3 is the first reward, so the URL must carry position 0 and not the row's child index.
  EXPECT_NE(UrlOf(*OpenGet("NhanQuaDiemDanh")).find("/vitri/0"), std::string::npos);
  AnswerGet("NhanQuaDiemDanh", {{"status", "ok"}, {"SieuThanhThuy", "5"}, {"phaohoalon", ""}});
  EXPECT_EQ(TextOf(At({0, 2, 1})), "5");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Đã nhận quà"});
  EXPECT_FALSE(Interactable(CheckInRow(3)->Child(2)));
  EXPECT_EQ(TextOf(ChildAt(CheckInRow(3), {2, 0})), "Đã nhận");

  Tap(CheckInRow(2));
  // The check-in answers with the same full data as loading the screen, so the day count and the
  // button are both drawn anew from it.
  AnswerGet("DiemDanhEvent", LoadAnswer({{"landiemdanh", 8}, {"diemdanh", "False"}}));
  EXPECT_EQ(TextOf(CheckInRow(1)), "Bạn đã điểm danh <color=lime>8 ngày</color>.");
  EXPECT_FALSE(Interactable(CheckInRow(2))) << "checked in";
}

// ---- ranking pages -------------------------------------------------------------------------------------

TEST_F(Widgets, ElevenRowsFillAPageAndTheNextPageAsksPageTwoFromTheEleventhScore) {
  Open();
  Tap(At({0, 8, 1}));  // "Xếp hạng"
  EXPECT_TRUE(Overlay());
  AnswerGet("GetTopEvent", {{"alltop", Rows(11)},
                            {"nhatki", json::array({"A tặng B", "C tặng D"})},
                            {"duoctangphao", "50"},
                            {"quaphaohoa", json::array({"danhan", "chuaduocnhan", "duocnhan"})}});
  EXPECT_FALSE(Overlay());
  EXPECT_TRUE(At({3})->activeSelf());
  // Eleven rows were sent but ten are shown. The eleventh only tells that a further page exists
  // and supplies the score to ask it from.
  EXPECT_EQ(ShownRanks(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_EQ(SpriteOf(RankRows()->Child(0)->Child(3)), "Top1");
  // The first place has a picture of its own, while the fourth already uses the common "Top".
  EXPECT_EQ(SpriteOf(RankRows()->Child(3)->Child(3)), "Top");
  EXPECT_EQ(RankRows()->Child(0)->Child(2)->name(), "id0");
  // The cursor is the eleventh score: 1000 - 10 × 10 = 900.
  EXPECT_FLOAT_EQ(screen->xephang.top, 900);
  // page 1: the log newest first, the gift count and bar, the gift track up to its first milestone ahead
  ASSERT_EQ(LogLines()->ChildCount(), 2);
  EXPECT_EQ(TextOf(LogLines()->Child(0)->Child(0)), "C tặng D");
  // The bar is full at 250 gifts received, so 50 fills it to 0.2.
  EXPECT_FLOAT_EQ(At({3, 0, 6, 1, 1, 0})->GetComponent<engine::Image>()->fillAmount, 0.2f);
  EXPECT_EQ(TextOf(At({3, 0, 6, 1, 0, 0})), "50");
  EXPECT_EQ(SpriteOf(Gifts()->Child(0)->Child(3)), "sprite2") << "every gift segment is child 3";
  EXPECT_EQ(SpriteOf(Gifts()->Child(1)->Child(0)), "chuaduocnhan");
  EXPECT_FALSE(Gifts()->Child(2)->Child(1)->activeSelf()) << "drawing stops after the first milestone ahead";

  Tap(At({3, 0, 5}));  // next page
  auto next = OpenGet("GetTopEvent");
  ASSERT_TRUE(next);
  // The next page is asked by score and page number together, so both must have moved on before
  // the request is built.
  EXPECT_NE(UrlOf(*next).find("/top/900/trang/2"), std::string::npos) << UrlOf(*next);
  AnswerGet("GetTopEvent", {{"alltop", Rows(5, 1)}, {"nhatki", json::array({"E"})}});
  // Ranks go on from the ten rows of the first page, so the first row of page 2 is 11 and not 1.
  EXPECT_EQ(ShownRanks(), (std::vector<std::string>{"11", "12", "13", "14", "15"}));
  EXPECT_EQ(LogLines()->ChildCount(), 2) << "log lines come with page 1 only";

  Tap(At({3, 0, 5}));
  EXPECT_EQ(SentOf("GetTopEvent"), 2) << "five rows: no further page";

  Tap(At({3, 0, 7}));  // close
  // One frame passes before the log lines are counted, so those removed by closing are gone.
  h.Step();
  // Closing puts the paging back to its start: page 1, both scores at 0 and no next page.
  // Otherwise the next opening would begin in the middle of the ranking.
  EXPECT_EQ(screen->xephang.trang, 1);
  EXPECT_EQ(screen->xephang.trangg, 1);
  EXPECT_FLOAT_EQ(screen->xephang.top, 0);
  EXPECT_FLOAT_EQ(screen->xephang.topcuoi, 0);
  EXPECT_FALSE(screen->xephang.sangtrang);
  EXPECT_EQ(LogLines()->ChildCount(), 0);
  EXPECT_FALSE(At({3})->activeSelf());
}

TEST_F(Widgets, NoRowsStillFillTheLogAndGiftAreaAndTenRowsOfferNoNextPage) {
  Open();
  screen->OpenMenuTop();
  AnswerGet("GetTopEvent", {{"alltop", json::array()}, {"nhatki", json::array({"A"})}, {"duoctangphao", "250"}});
  // An empty ranking gives a notice but is no failure: the panel still opens with its log and gift
  // bar.
  EXPECT_EQ(Notices(), std::vector<std::string>{"Chưa có xếp hạng"});
  EXPECT_TRUE(ShownRanks().empty());
  EXPECT_EQ(LogLines()->ChildCount(), 1);
  // 250 is exactly the amount that fills the bar.
  EXPECT_FLOAT_EQ(At({3, 0, 6, 1, 1, 0})->GetComponent<engine::Image>()->fillAmount, 1);
  EXPECT_TRUE(At({3})->activeSelf());
  // Closes the menu first, so that the second opening starts again from page 1.
  screen->ExitMenuTop();

  screen->OpenMenuTop();
  AnswerGet("GetTopEvent", {{"alltop", Rows(10)}});
  EXPECT_EQ(ShownRanks().size(), 10u);
  screen->sangtrangtop(1);
  // Both requests are the two openings. Ten rows fill a page but leave no eleventh to serve as
  // cursor, so the call for the next page sends nothing.
  EXPECT_EQ(SentOf("GetTopEvent"), 2) << "no cursor row: no next page";
}

TEST_F(Widgets, AScoreThatIsNoNumberIsRefusedWithoutMovingTheCursor) {
  Open();
  json rows = Rows(11);
  // Index 10 is the eleventh row, the one whose score becomes the cursor. The ten rows that would
  // be shown stay valid.
  rows[10]["diemphaohoa"] = "nhiều";
  screen->OpenMenuTop();
  AnswerGet("GetTopEvent", {{"alltop", rows}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Lỗi"});
  EXPECT_FALSE(screen->xephang.sangtrang);
  // The whole page is refused, not just the bad row: the panel stays closed and no next page is
  // offered.
  EXPECT_FALSE(At({3})->activeSelf());
}

}  // namespace
}  // namespace game::earliertest
