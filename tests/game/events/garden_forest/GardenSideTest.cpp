// The flower-garden screen beside its maps, on its real templates: the
// snow-tile board and its stage prize, fertiliser, the peacock duel, the
// ranking, the shovel shop, lantern crafting and the diary.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "game/events/common/EventLayout.h"
#include "engine/ui/InputField.h"
#include "game/battle/TranKhongTuoc.h"
#include "game/events/garden_forest/GiaoDienCheTaoLongDen.h"
#include "game/events/garden_forest/MenuNhatKyVuonHoa.h"
#include "game/shell/AllMenu.h"
#include "game/shell/QuaBay.h"
#include "game/shell/ThongBaoChon.h"
#include "game/signin/LoginFacebook.h"
#include "tests/game/events/garden_forest/GardenFixture.h"

namespace game::gardentest {
namespace {

using engine::ChildAt;

// Typed rows keep each row a JSON array. Written as plain nested braces, two-string rows such as
// {"damo", "chuamo"} would be read by nlohmann as key and value pairs of an object. An empty row
// becomes an empty array.
json Tiles(std::initializer_list<std::vector<const char*>> rows) {
  json out = json::array();
  for (const auto& r : rows) out.push_back(r);
  return out;
}

// Has the same four keys as Prize(), so the two can stand in for each other in a load or an
// opening answer.
json NoPrize() { return {{"name", ""}, {"loaiitem", ""}, {"soluong", ""}, {"sao", ""}}; }

// A load answer with a 4 x 5 board all covered but tile (0, 0), no stage
// prize yet and `free` free openings.
json BoardLoad(const char* free = "1") {
  json a = LoadAnswer();
  // Replaces the empty object of LoadAnswer with a string, which the board shows as its info line.
  a["infomotuyet"] = "Mở ô tuyết";
  a["event"]["luotmohoa"] = free;
  json rows = json::array();
  for (int r = 0; r < 4; ++r) {
    json row = json::array();
    // "damo" marks an opened tile, which the board hides, and "chuamo" a covered one, which stays
    // visible.
    for (int c = 0; c < 5; ++c) row.push_back(r == 0 && c == 0 ? "damo" : "chuamo");
    rows.push_back(row);
  }
  a["event"]["allOhoa"] = rows;
  a["event"]["QuaAi"] = NoPrize();
  a["event"]["duocquaai"] = false;
  a["event"]["aihoa"] = "1";
  // The starting seedling count. Opening answers carry no such count, so the screen adds to this
  // one itself.
  a["event"]["mamcay"] = "4";
  return a;
}

// The answer names no tile, so the screen has to remember which tile each request was for.
json Opened(const char* free, json prize = NoPrize()) {
  return {{"status", "ok"}, {"infomotuyet", "Đã mở"}, {"luotmohoa", free}, {"QuaAi", std::move(prize)}};
}

json Prize() { return {{"name", "soxeng"}, {"loaiitem", "ItemEvent"}, {"soluong", "3"}, {"sao", ""}}; }

class GardenSide : public Garden {
 protected:
  // Board children by index: 0 holds the gift button while the board is open, 1 the tile rows, 2
  // the stage label, 3 the seedlings, 6 the prize button, 8 the info line and 9 the prize panel.
  static SceneObject* Ohoa(Screen& s, int i) { return ChildAt(s.MenuOHoa.Get(), i); }
  static SceneObject* Tile(Screen& s, int r, int c) { return ChildAt(ChildAt(Ohoa(s, 1), r), c); }
  // The clickable part is the tile's first child, while hiding an opened tile deactivates the tile
  // itself.
  static SceneObject* TileButton(Screen& s, int r, int c) { return ChildAt(Tile(s, r, c), 0); }
  static SceneObject* PrizeButton(Screen& s) { return ChildAt(Ohoa(s, 6), 0); }
  static SceneObject* PrizePanel(Screen& s) { return Ohoa(s, 9); }
  static std::string Seedlings(Screen& s) { return TextOf(ChildAt(Ohoa(s, 3), 1)); }
  static bool Interactable(SceneObject* o) { return o->GetComponent<engine::Button>()->interactable; }

  // Gives nullptr while no confirm dialog is cached. Accept and Cancel use the result unchecked,
  // so a test must have brought the dialog up before calling either.
  SceneObject* Dialog() { return menus().Cached("MenuXacNhan"); }
  void Accept() { Dialog()->GetComponent<ThongBaoChon>()->btnChon->onClick.Invoke(); }
  void Cancel() { Press(events::FindBelow(Dialog(), "btnHuy")); }
};

// ---- the snow-tile board -----------------------------------------------------------------

TEST_F(GardenSide, TheLoadLaysTheBoardAndAKnownStagePrize) {
  json a = BoardLoad();
  // The sizes are deliberately off the 4 x 5 board. Row 0 is short and holds an unknown state, row
  // 1 has six entries, rows 2 and 3 are empty, and a fifth row is one too many. The load must cope
  // with each of these.
  a["event"]["allOhoa"] = Tiles({{"damo", "chuamo", "?"}, {"chuamo", "chuamo", "chuamo", "chuamo", "chuamo", "chuamo"},
                                 {}, {}, {"chuamo"}});
  a["event"]["QuaAi"] = Prize();
  a["event"]["duocquaai"] = true;
  a["event"]["aihoa"] = "3";
  Screen* s = Open(a);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(Tile(*s, 0, 0)->activeSelf());
  EXPECT_TRUE(Tile(*s, 0, 1)->activeSelf());
  EXPECT_TRUE(Tile(*s, 0, 2)->activeSelf()) << "an unknown state leaves the tile";
  EXPECT_NE(TileButton(*s, 0, 1)->GetComponent<engine::Button>(), nullptr);
  // Buttons are put on tiles while the load walks the row data. Row 0 has three entries, so column
  // 3 is never reached and gets no Button.
  EXPECT_EQ(TileButton(*s, 0, 3)->GetComponent<engine::Button>(), nullptr) << "a short row leaves the rest untouched";
  EXPECT_EQ(TextOf(ChildAt(Ohoa(*s, 2), 0)), "Vườn hoa:\n3");
  EXPECT_EQ(Seedlings(*s), "4");
  EXPECT_EQ(TextOf(Ohoa(*s, 8)), "Mở ô tuyết");
  // duocquaai was sent as true, so the stage can be passed straight from the load, and the button
  // shows the prize sprite in place of its first child.
  EXPECT_TRUE(Interactable(PrizeButton(*s)));
  EXPECT_FALSE(PrizeButton(*s)->Child(0)->activeSelf());
  EXPECT_TRUE(PrizeButton(*s)->Child(1)->activeSelf());
  EXPECT_EQ(SpriteName(PrizeButton(*s)->Child(1)), "soxeng");
  EXPECT_TRUE(Ohoa(*s, 5)->activeSelf());

  // Opening and leaving the board moves the gift button between the layers.
  s->OpenMenuOHoa();
  EXPECT_TRUE(s->MenuOHoa->activeSelf());
  EXPECT_EQ(gift->parent(), Ohoa(*s, 0));
  EXPECT_FALSE(s->giaodiennut1->activeSelf());
  s->ThoatOhoa();
  EXPECT_FALSE(s->MenuOHoa->activeSelf());
  EXPECT_EQ(gift->parent(), s->giaodiennut1.Get());
}

TEST_F(GardenSide, PaidOpeningsAskOnceInTheScreensLife) {
  // One free opening: the first press uses it up and the next one has to ask.
  Screen* s = Open(BoardLoad("1"));
  ASSERT_NE(s, nullptr);
  Press(TileButton(*s, 1, 2));
  EXPECT_EQ(Dialog(), nullptr) << "a free opening is sent at once";
  // Row and column go out as zero-based strings, so TileButton(1, 2) sends "1" and "2". The answer
  // then brings the free count to 0.
  EXPECT_EQ(AnswerOf("MoOHoa", Opened("0"))["data"], (json{{"hangtuyet", "1"}, {"otuyet", "2"}}));
  EXPECT_EQ(s->luotfree, 0);

  Press(TileButton(*s, 1, 3));
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->GetComponent<ThongBaoChon>()->txtThongBao->text,
            "Không còn lượt miễn phí, tiếp tục sẽ tốn Kim Cương\n<size=45>(Chỉ nhắc lần đầu)</size>");
  Cancel();
  h.Step();
  // SentOf counts requests since the start of the test, so the 1 is the free opening made earlier.
  EXPECT_TRUE(SentOf("MoOHoa").size() == 1) << "cancelling sends nothing";
  Press(TileButton(*s, 1, 3));
  ASSERT_NE(Dialog(), nullptr) << "asked again until accepted";
  Accept();
  h.Step();
  // Accepting sets this flag on the screen, and cancelling does not. Later paid openings look at
  // it instead of asking again.
  EXPECT_TRUE(s->boquaxacnhan);
  EXPECT_EQ(AnswerOf("MoOHoa", Opened("0"))["data"], (json{{"hangtuyet", "1"}, {"otuyet", "3"}}));
  Press(TileButton(*s, 1, 4));
  h.Step();
  EXPECT_EQ(Dialog(), nullptr) << "accepted once: later paid openings go without asking";
  // The three are the free opening, the accepted one and the one sent without asking. The
  // cancelled press added none.
  EXPECT_EQ(SentOf("MoOHoa").size(), 3u);
}

TEST_F(GardenSide, EachAnswerHidesItsOwnTileAndTheStagePrizePopsUpOnce) {
  Screen* s = Open(BoardLoad("5"));
  ASSERT_NE(s, nullptr);
  // Two requests are in flight before either is answered. The first answer must hide tile (0, 1)
  // and the second tile (2, 4), so a single remembered "last pressed" tile would fail here.
  Press(TileButton(*s, 0, 1));
  Press(TileButton(*s, 2, 4));
  AnswerOf("MoOHoa", Opened("4"));
  EXPECT_FALSE(Tile(*s, 0, 1)->activeSelf());
  EXPECT_TRUE(Tile(*s, 2, 4)->activeSelf());
  // The count starts at 4 and grows by one with each accepted opening: 5 here, 6 after the second
  // answer and 7 after the third.
  EXPECT_EQ(Seedlings(*s), "5");
  EXPECT_FALSE(PrizePanel(*s)->activeSelf()) << "no prize yet";
  AnswerOf("MoOHoa", Opened("3", Prize()));
  EXPECT_FALSE(Tile(*s, 2, 4)->activeSelf());
  EXPECT_EQ(Seedlings(*s), "6");
  EXPECT_EQ(s->luotfree, 3);
  EXPECT_EQ(TextOf(Ohoa(*s, 8)), "Đã mở");
  ASSERT_TRUE(PrizePanel(*s)->activeSelf());
  EXPECT_EQ(SpriteName(PrizePanel(*s)->Child(1)), "soxeng");
  EXPECT_EQ(TextOf(PrizePanel(*s)->Child(2)), "x3");
  EXPECT_TRUE(Interactable(PrizeButton(*s)));
  EXPECT_TRUE(Ohoa(*s, 5)->activeSelf());

  // Closing the panel flies a copy of the prize to the gift button.
  const int before = s->giaodiennut1->parent()->ChildCount();
  s->TatPanelQua();
  EXPECT_FALSE(PrizePanel(*s)->activeSelf());
  // Closing the panel clears nhanqua. While it is false, further answers with a prize leave the
  // panel shut, and passing the stage sets it to true again.
  EXPECT_FALSE(s->nhanqua);
  SceneObject* layerOfBar = s->giaodiennut1->parent();
  ASSERT_EQ(layerOfBar->ChildCount(), before + 1);
  auto* flight = layerOfBar->Child(before)->GetComponent<QuaBay>();
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->vitribay.Get(), s->btnHopQua.Get());

  // Later openings in this stage leave the panel closed.
  Press(TileButton(*s, 3, 0));
  AnswerOf("MoOHoa", Opened("2", Prize()));
  EXPECT_FALSE(PrizePanel(*s)->activeSelf());

  // Passing the stage deals the new board and lets the panel pop up again.
  Press(PrizeButton(*s));
  // The new board has just one row. That is enough to see tile (0, 1), hidden by the first answer,
  // come back.
  AnswerOf("QuaAi", {{"status", "ok"}, {"aihoa", "2"},
                     {"allOhoa", Tiles({{"chuamo", "chuamo", "chuamo", "chuamo", "chuamo"}})}});
  EXPECT_TRUE(s->nhanqua);
  EXPECT_FALSE(Interactable(PrizeButton(*s)));
  EXPECT_TRUE(Tile(*s, 0, 1)->activeSelf());
  EXPECT_EQ(TextOf(ChildAt(Ohoa(*s, 2), 0)), "Vườn hoa:\n2");
  EXPECT_EQ(Notices().back(), "Chúc mừng, bạn đã qua ải 2");

  // Refusals show their status and change nothing.
  Press(TileButton(*s, 0, 2));
  AnswerOf("MoOHoa", {{"status", "Không đủ Kim Cương"}});
  EXPECT_TRUE(Tile(*s, 0, 2)->activeSelf());
  // Still 7 from the three accepted openings, as a refused one must not add a seedling.
  EXPECT_EQ(Seedlings(*s), "7");
  EXPECT_EQ(Notices().back(), "Không đủ Kim Cương");
}

// ---- fertiliser ---------------------------------------------------------------------------

TEST_F(GardenSide, TheFertiliserStepper) {
  struct Case {
    const char* owned;
    const char* bonus;  // the server's, before the pop-up's + 1
    std::vector<int> presses;
    const char* chosen;
    const char* text;
  };
  // The pop-up starts with 1 chosen and the server's bonus plus 1. A plus press adds the smallest
  // of the step, the owned count and the room left below 300. With bonus 296 it starts at 297, the
  // first press of 5 adds 3 to reach 300 with 4 chosen, and the second adds 0.
  const std::vector<Case> cases = {
      {"0", "0", {1, 1}, "1", "Bonus Exp:<color=lime> 1%</color>"},                // nothing owned adds nothing
      {"3", "0", {5}, "4", "Bonus Exp:<color=lime> 4%</color>"},                   // a step of 5 capped at 3 owned
      {"3", "0", {1, 1, 1, 1}, "5", "Bonus Exp:<color=lime> 5%</color>"},          // the cap is per step, not total
      {"50", "296", {5, 5}, "4", "Bonus Exp:<color=lime> 300%</color>"},           // never past 300
      {"9", "0", {-1, -1}, "1", "Bonus Exp:<color=lime> 1%</color>"},              // minus stops at one
      {"9", "10", {1, 1, -1}, "2", "Bonus Exp:<color=lime> 12%</color>"},
  };
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  SceneObject* pop = Bar(*s, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.owned) + " owned, bonus " + c.bonus);
    // Each case reopens the pop-up on the same screen, so the chosen count must go back to 1 and
    // nothing may carry over from the case before.
    s->OpenMenuBonPhan();
    AnswerOf("GetPhanBon", {{"status", "ok"}, {"sophanbon", c.owned}, {"kinhnghiemphanbon", c.bonus}});
    ASSERT_TRUE(pop->activeSelf());
    EXPECT_EQ(TextOf(pop->Child(5)), "1");
    for (int i : c.presses) s->TangSoLuongPhanBon(i);
    EXPECT_EQ(TextOf(pop->Child(5)), c.chosen);
    EXPECT_EQ(TextOf(pop->Child(8)), c.text);
    // The bar is measured against the ceiling of 300, not against the fertiliser owned.
    EXPECT_NEAR(pop->Child(7)->GetComponent<engine::Image>()->fillAmount, s->kinhnghiemphanbon / 300, 1e-6);
  }
  // Relies on the last case of the table, which leaves 2 chosen: 1, up to 3, then back to 2.
  // Reordering the cases changes the amount expected here. The notice reports that amount, not the
  // bonus total of 12.
  s->SuDungPhanBon();
  EXPECT_EQ(AnswerOf("SuDungPhanBon", {{"status", "ok"}})["data"], (json{{"sophanbon", "2"}}));
  EXPECT_EQ(Notices().back(), "Bonus exp <color=lime>+2%</color>");
  EXPECT_FALSE(pop->activeSelf());
  // The accepted use closed the pop-up, so it is switched on by hand to show that a refusal keeps
  // it open.
  pop->SetActive(true);
  s->SuDungPhanBon();
  AnswerOf("SuDungPhanBon", {{"status", "Không đủ phân bón"}});
  EXPECT_TRUE(pop->activeSelf());
  EXPECT_EQ(Notices().back(), "Không đủ phân bón");
}

// ---- the peacock duel ----------------------------------------------------------------------

TEST_F(GardenSide, TheDuelAsksThenEmitsWithTheWaitOverlay) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  s->XemKhongTuoc();
  ASSERT_NE(Dialog(), nullptr);
  // Nothing may go out on the socket until the dialog is accepted.
  EXPECT_TRUE(net.socket().EmitsOf("soloKhongTuoc").empty());
  Accept();
  h.Step();
  ASSERT_EQ(net.socket().EmitsOf("soloKhongTuoc").size(), 1u);
  // The recorded data is raw JSON, so the string keeps its own quotes.
  EXPECT_EQ(net.socket().EmitsOf("soloKhongTuoc")[0].data, "\"danh+\"");
  EXPECT_TRUE(game().panelLoadDao->activeSelf());
}

TEST_F(GardenSide, TheDuelsStartMakesTheGardenGiveWayAndItsEndOpensTheGardenAfresh) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  // A Ref tests false once its object is destroyed, which a plain pointer could not show.
  engine::Ref<Screen> garden(s);
  s->XemKhongTuoc();
  Accept();
  h.Step();
  // What the battle code runs when the duel starts, and after it.
  const TranKhongTuoc::ManHinh asker = TranKhongTuoc::DangHoi();
  ASSERT_TRUE(asker.NhuongCho && asker.QuayVe);
  TranKhongTuoc::BatDau(PushEvent{"VienChinh", EventJson::Parse(R"({"solokhongtuoc":{"status":"1"}})").value()});
  EXPECT_FALSE(TranKhongTuoc::DangHoi().QuayVe) << "a refusal forgets the ask";
  EXPECT_TRUE(garden) << "and leaves the garden";

  asker.NhuongCho();
  h.Step();
  EXPECT_FALSE(garden) << "the garden gave way";
  EXPECT_EQ(menus().Cached(Screen::kMenu), nullptr);
  asker.QuayVe();
  // Reopening is not instant: time has to pass before the load request can be counted.
  h.StepSeconds(0.5);
  const auto asked = SentOf("GetData");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["class"], "EventVuonHoaThangTu");
  AnswerOf("GetData", LoadAnswer());
  SceneObject* back = menus().Cached(Screen::kMenu);
  ASSERT_NE(back, nullptr) << "the garden is open again";
  EXPECT_TRUE(back->activeSelf());
  // The 6 is soxeng from the fresh LoadAnswer, read from the new screen, since s points to the
  // destroyed one.
  EXPECT_EQ(TextOf(Bar(*back->GetComponent<Screen>(), 1, 1)), "6") << "filled from the new load";
}

// ---- the ranking ---------------------------------------------------------------------------

json Entry(const char* top, const char* name) {
  return {{"top", top}, {"idfb", std::string("fb") + name}, {"idobject", std::string("k") + name}, {"Name", name},
          {"levelvuonhoa", "7"}, {"expvuonhoa", "120"}};
}

TEST_F(GardenSide, TheRankingPagesByOneAndKeepsOneExit) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  // Named placeholder sprites, so that the medal checks below can tell the three apart by name.
  s->Top1 = engine::Sprites::Placeholder("top1");
  s->Top3 = engine::Sprites::Placeholder("top3");
  s->Top = engine::Sprites::Placeholder("top");
  s->XemBXH();
  EXPECT_EQ(AnswerOf("XemBXH", {{"status", "0"}, {"alltop", json::array()}})["data"], (json{{"trang", "1"}}));
  SceneObject* menu = s->menuevent["MenuTop"].Get();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->activeSelf()) << "an empty ranking still opens";
  EXPECT_EQ(Notices().back(), "Chưa có xếp hạng");

  SceneObject* list = events::FindBelow(menu, "MenuTop");
  SceneObject* next = list->Child(1);
  SceneObject* prev = list->Child(2);
  // The screen is on page 1, so this press must send nothing and the request count stays at 1.
  Press(prev);
  EXPECT_TRUE(SentOf("XemBXH").size() == 1) << "never below page 1";
  Press(next);
  AnswerOf("XemBXH", {{"status", "0"}, {"alltop", {Entry("11", "E")}}});
  Press(next);
  // Four entries fill rows 0 to 3 and the fifth must be hidden. The last has rank 12 but sits in
  // row 3, which separates choosing the medal by rank from choosing it by row.
  const json third = AnswerOf("XemBXH", {{"status", "0"},
                                         {"alltop", {Entry("1", "A"), Entry("2", "B"), Entry("3", "C"), Entry("12", "D")}}});
  EXPECT_EQ(third["data"], (json{{"trang", "3"}}));
  SceneObject* rows = list->Child(0);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(rows->Child(i)->activeSelf()) << i;
  EXPECT_FALSE(rows->Child(4)->activeSelf());
  EXPECT_EQ(SpriteName(rows->Child(0)->Child(3)), "top1");
  EXPECT_EQ(SpriteName(rows->Child(2)->Child(3)), "top3");
  EXPECT_EQ(SpriteName(rows->Child(3)->Child(3)), "top") << "medal by the entry's rank, above 3";
  EXPECT_EQ(TextOf(rows->Child(3)->Child(5)), "12");
  EXPECT_EQ(TextOf(rows->Child(3)->Child(4)), "D");
  EXPECT_EQ(TextOf(rows->Child(3)->Child(6)), "7");
  EXPECT_EQ(TextOf(rows->Child(3)->Child(8)), "120");
  // The row's third child is renamed to the entry's idobject, here "k" plus "D".
  EXPECT_EQ(rows->Child(3)->Child(2)->name(), "kD");

  // A refused page shows its status; the exit has one action however many pages.
  Press(next);
  AnswerOf("XemBXH", {{"status", "Lỗi xếp hạng"}});
  EXPECT_EQ(Notices().back(), "Lỗi xếp hạng");
  SceneObject* exit = events::FindBelow(menu->Child(0), "btnExit");
  // Four pages have been answered by now, one of them refused. Adding the exit action again for
  // each page would give a count above 1.
  EXPECT_EQ(exit->GetComponent<engine::Button>()->onClick.listenerCount(), 1);
  Press(exit);
  h.Step();
  // Leaving puts the page back to 1, so the next opening starts from the first page.
  EXPECT_EQ(s->bxh.trangg, 1);
  EXPECT_EQ(s->menuevent.count("MenuTop"), 0u);
}

TEST_F(GardenSide, TheRankingRewardPictureFollowsThePort) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  // NameServer belongs to a shared instance that outlives one case, so its value is kept and put
  // back.
  const std::string kept = LoginFacebook::ins->NameServer;
  struct Case {
    const char* address;
    bool event;
  };
  // The match needs the colon as well as the digits: "game.test:4567" gets the event picture,
  // while "game4567" has the digits but no port and does not.
  for (const Case& c : {Case{"game.test:4567", true}, Case{"game.test:4568", false}, Case{"game4567", false}}) {
    SCOPED_TRACE(c.address);
    s->XemBXH();
    // Set after the request has gone out and restored right after the answer, so just the handling
    // of the answer sees the test address.
    LoginFacebook::ins->NameServer = c.address;
    AnswerOf("XemBXH", {{"status", "0"}, {"alltop", {Entry("1", "A")}}});
    LoginFacebook::ins->NameServer = kept;
    SceneObject* picture = events::FindBelow(s->menuevent["MenuTop"].Get(), "MenuPhanThuong")->Child(0);
    EXPECT_EQ(SpriteName(picture) == s->GetSprite("bxhtop20")->name(), c.event);
    // Destroys the menu so that the next address builds it anew instead of finding the picture of
    // the last case.
    s->DestroyMenu("MenuTop");
    h.Step();
  }
}

// ---- the shovel shop -----------------------------------------------------------------------

TEST_F(GardenSide, TheShovelShop) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  s->OpenMenuMuaXeng();
  const json price = AnswerOf("XemGiaMuaXeng", {{"status", "0"}, {"gia", "10 kim cương"}});
  EXPECT_EQ(price["data"], (json{{"soluong", "1"}}));
  SceneObject* pop = s->menuevent["MenuMuaItemCheTao"].Get();
  ASSERT_NE(pop, nullptr);
  SceneObject* panel = pop->Child(0);
  EXPECT_EQ(TextOf(panel->Child(1)), "Mua xẻng");
  EXPECT_EQ(TextOf(panel->FindChild("txttanggia")), "");
  EXPECT_EQ(TextOf(panel->FindChild("txtGia")), "10 kim cương");
  EXPECT_EQ(SpriteName(panel->Child(2)->Child(0)), "soxeng");
  // The typed amount is held between 1 and 500, with empty text counting as 1. Each edit asks for
  // the price of the corrected amount: "600" asks for 500 and "499" passes unchanged.
  for (const auto& [typed, want] : std::vector<std::pair<const char*, const char*>>{
           {"", "1"}, {"0", "1"}, {"600", "500"}, {"99999", "500"}, {"499", "499"}}) {
    s->onEndEdit(typed);
    EXPECT_EQ(AnswerOf("XemGiaMuaXeng", {{"status", "0"}, {"gia", "x"}})["data"]["soluong"], want) << typed;
  }
  s->MuaQueThu();
  // Buys 499, the last amount typed. The soxeng of the answer is the new total and replaces the
  // shown count; it is not added to it.
  const json buy = AnswerOf("MuaXeng", {{"status", "0"}, {"soxeng", "505"}});
  EXPECT_EQ(buy["data"], (json{{"soluong", "499"}}));
  h.Step();
  EXPECT_EQ(s->menuevent.count("MenuMuaItemCheTao"), 0u);
  EXPECT_EQ(Shovels(*s), "505");
  EXPECT_EQ(Notices().back(), "Mua thành công!");
  // The amount goes back to 1 after a purchase, so the next opening does not start at 499.
  EXPECT_EQ(s->muaxeng.soluongMuaQueThu, 1);

  // Answers after the shop closed change nothing.
  s->OpenMenuMuaXeng();
  s->MuaQueThu();
  // Closed with a price request and a purchase both unanswered. Their answers then arrive with no
  // pop-up to fill, and the shovel count must stay at 505 despite the 900 sent.
  s->ExitMenuQueThu();
  AnswerOf("XemGiaMuaXeng", {{"status", "0"}, {"gia", "late"}});
  AnswerOf("MuaXeng", {{"status", "0"}, {"soxeng", "900"}});
  EXPECT_EQ(Shovels(*s), "505");
  // Both requests pass a closed gate.
  for (const char* m : {"XemGiaMuaXeng", "MuaXeng"}) EXPECT_EQ(SentOf(m).back().count("data"), 1u);
}

// ---- lantern crafting ----------------------------------------------------------------------

json Recipes(bool decorative, bool plant) {
  // The two flags decide which craft button can be pressed. The material amounts are shown as
  // sent, so plain letters are enough to see that each lands in its own label.
  return {{"status", "0"},
          {"yeucau",
           {{"trangtrilongden", {{"ok", decorative}, {"giay", "2/2"}, {"daythep", "1/1"}, {"nen", "0/1"}}},
            {"denchocaytrong", {{"ok", plant}, {"giay", "a"}, {"daythep", "b"}, {"nen", "c"}, {"HoaTuyet", "d"}}}}},
          {"solongdenchetao", "7"}};
}

TEST_F(GardenSide, CraftingRunsAFakeBarThenShowsTheResult) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  s->OpenMenuCheTao();
  // A refusal must leave no menu behind, not even a hidden one, which is why the entry count is
  // checked as well as the notice.
  AnswerOf("GetDataGDCheTaoLongDen", {{"status", "Chưa mở"}});
  EXPECT_EQ(Notices().back(), "Chưa mở");
  EXPECT_EQ(s->menuevent.count("MenuCheTaoLongDen"), 0u);
  s->OpenMenuCheTao();
  AnswerOf("GetDataGDCheTaoLongDen", Recipes(true, false));
  SceneObject* menu = s->menuevent["MenuCheTaoLongDen"].Get();
  ASSERT_NE(menu, nullptr);
  auto* panel = menu->GetComponent<GiaoDienCheTaoLongDen>();
  ASSERT_TRUE(menu->activeSelf());
  auto block = [&](const char* name) { return menu->Child(0)->FindChild(name); };
  auto craftButton = [&](const char* name) { return block(name)->FindChild("objCheTao")->FindChild("btnCheTao"); };
  EXPECT_TRUE(Interactable(craftButton("trangtrilongden")));
  EXPECT_FALSE(Interactable(craftButton("denchocaytrong")));
  EXPECT_EQ(TextOf(block("trangtrilongden")->FindChild("objCheTao")->FindChild("txtDaCheTao")), "7");
  EXPECT_EQ(TextOf(block("trangtrilongden")->FindChild("nen")->FindChild("txtsoluong")), "0/1");
  EXPECT_EQ(TextOf(block("denchocaytrong")->FindChild("HoaTuyet")->FindChild("txtsoluong")), "d");

  // A refusal runs no bar.
  panel->CheTaoLongDen("trangtrilongden");
  EXPECT_EQ(AnswerOf("CheTaoLongDen", {{"status", "Không đủ nguyên liệu"}})["data"],
            (json{{"chetao", "trangtrilongden"}}));
  EXPECT_FALSE(panel->Progress()->activeSelf());
  EXPECT_EQ(Notices().back(), "Không đủ nguyên liệu");

  // "0": the bar climbs by hundredths and stops short of full, then the result.
  engine::Random::InitState(7);
  panel->CheTaoLongDen("trangtrilongden");
  // The flags are swapped against the first recipes, so the buttons change only if the panel is
  // refilled from this answer.
  json done = Recipes(false, true);
  done["info"] = "Chế tạo thành công";
  done["longden"] = "9";
  AnswerOf("CheTaoLongDen", done);
  ASSERT_TRUE(panel->Progress()->activeSelf());
  auto* fill = events::FindBelow(panel->Progress(), "fill")->GetComponent<engine::Image>();
  // Starting at -1 makes the opening value of 0 count as the first step. After that a step is
  // counted whenever the fill changes, and step n must show n / 100.
  float last = -1;
  int steps = 0;
  // The frame limit ends the loop if the bar never finishes: 5000 frames of 0.001 s are about 5
  // seconds. Such short frames let each hundredth be seen on its own.
  for (int frame = 0; frame < 5000 && panel->Progress()->activeSelf(); ++frame) {
    if (fill->fillAmount != last) {
      EXPECT_NEAR(fill->fillAmount, static_cast<float>(steps) / 100, 1e-6);
      last = fill->fillAmount;
      ++steps;
    }
    h.StepSeconds(0.001);
  }
  EXPECT_FALSE(panel->Progress()->activeSelf());
  // With 30 to 99 values counted from zero, the last fill lies between 0.29 and 0.98.
  EXPECT_GE(steps, 30);
  EXPECT_LE(steps, 99);
  EXPECT_NEAR(last, static_cast<float>(steps - 1) / 100, 1e-6) << "never full";
  EXPECT_FALSE(Interactable(craftButton("trangtrilongden")));
  EXPECT_TRUE(Interactable(craftButton("denchocaytrong")));
  EXPECT_EQ(Notices().back(), "Chế tạo thành công");
  EXPECT_EQ(Lanterns(*s), "9");
}

TEST_F(GardenSide, BuyingAMaterialRefillsTheCraftingPanel) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  s->OpenMenuCheTao();
  AnswerOf("GetDataGDCheTaoLongDen", Recipes(false, false));
  SceneObject* menu = s->menuevent["MenuCheTaoLongDen"].Get();
  ASSERT_NE(menu, nullptr);
  SceneObject* buy = menu->Child(0)->FindChild("denchocaytrong")->FindChild("HoaTuyet")->FindChild("btnMua");
  // Pressing the material's own button fixes which item is priced and bought: both requests carry
  // "HoaTuyet".
  Press(buy);
  EXPECT_EQ(AnswerOf("XemGiaMuaItemCheTao", {{"status", "0"}, {"gia", "5 kim cương"}})["data"],
            (json{{"soluong", "1"}, {"nameitem", "HoaTuyet"}}));
  SceneObject* pop = s->menuevent["MenuMuaItemCheTao"].Get();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(TextOf(pop->Child(0)->Child(1)), "Vật phẩm chế tạo");
  // Placed as the next sibling, the pop-up is drawn directly over the crafting menu. The shovel
  // shop uses the same menu name with a different title.
  EXPECT_EQ(pop->GetSiblingIndex(), menu->GetSiblingIndex() + 1);
  menu->GetComponent<GiaoDienCheTaoLongDen>()->MuaQueThu();
  // The purchase is answered with a full set of recipes. The plant flag goes from false to true,
  // which turns on a craft button that was off.
  const json sent = AnswerOf("MuaItemCheTao", Recipes(false, true));
  EXPECT_EQ(sent["data"], (json{{"soluong", "1"}, {"nameitem", "HoaTuyet"}}));
  h.Step();
  EXPECT_EQ(s->menuevent.count("MenuMuaItemCheTao"), 0u);
  EXPECT_TRUE(Interactable(menu->Child(0)->FindChild("denchocaytrong")->FindChild("objCheTao")->FindChild("btnCheTao")));
  // Unlike the shovel shop, a bought material gives no success notice. The list may be empty, so
  // that is tested before back() is called.
  EXPECT_TRUE(Notices().empty() || Notices().back() != "Mua thành công!");
}

// ---- the diary -----------------------------------------------------------------------------

json DiaryEntry(const char* planted, const char* fertiliser, const char* prizes, const char* exp) {
  return {{"SoHoaDaTrong", planted}, {"SoPhanBonDaDung", fertiliser}, {"SoQuaNhanDuoc", prizes},
          {"TongExpDaThuHoach", exp}};
}

TEST_F(GardenSide, TheDiaryListsNewestDayFirstAndIsRebuiltWhenReopened) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  // Three members: days 1 and 2 and the total, so day 3 is looked up and missing.
  const json answer = {
      {"status", "0"},
      {"nhatki",
       {{"Ngay1", {{DiaryEntry("3", "2", "1", "60"), DiaryEntry("1", "9", "4", "20")}}},
        {"Ngay2", {{DiaryEntry("2", "1", "0", "40")}, {DiaryEntry("5", "3", "2", "70")}}},
        {"tongexpdathuhoach", "190"}}}};
  // The second round opens the diary again without closing it, and the list must hold the same
  // four rows, not eight.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    s->OpenMenuNhatKi();
    AnswerOf("GetNhatKi", answer);
    h.Step();
    SceneObject* menu = s->menuevent["MenuNhatKi"].Get();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->activeSelf());
    auto* diary = menu->GetComponent<MenuNhatKyVuonHoa>();
    std::vector<std::string> names;
    // Rows of the earlier opening may still be children while they wait to be destroyed, so those
    // are left out.
    for (int i = 0; i < diary->content->ChildCount(); ++i)
      if (!diary->content->Child(i)->isDestroying()) names.push_back(diary->content->Child(i)->name());
    // Days run from newest to oldest, but rounds and gardens inside a day keep their rising order.
    // In the names the round counts from 1 and the garden from 0.
    EXPECT_EQ(names, (std::vector<std::string>{"Ngay2-Dot1-VuonHoa0", "Ngay2-Dot2-VuonHoa0", "Ngay1-Dot1-VuonHoa0",
                                               "Ngay1-Dot1-VuonHoa1"}));
    SceneObject* first = diary->content->FindChild("Ngay2-Dot2-VuonHoa0");
    EXPECT_EQ(TextOf(first->Child(2)), "<color=orange>Ngày 2</color>- Đợt 2");
    SceneObject* second = diary->content->FindChild("Ngay1-Dot1-VuonHoa1");
    // The second garden of a round takes another sprite and an empty heading, as the day and round
    // are written on the first garden's row.
    EXPECT_EQ(SpriteName(second->Child(1)), diary->spriteMatTrang->name());
    EXPECT_EQ(TextOf(second->Child(2)), "");
    EXPECT_EQ(TextOf(second->Child(3)),
              "Số hoa đã trồng: <color=lime>1</color>\nSố lượng phân bón đã sử dụng: <color=lime>2</color>\n"
              "Số lần thắp đèn: <color=magenta>4</color>\nTổng EXP đã thu hoạch: <color=cyan>20</color>\n");
    // The season total is a figure of the answer itself, not a sum made from the rows.
    EXPECT_EQ(TextOf(menu->Child(0)->Child(4)), "Tổng EXP đã thu hoạch trong mùa: <color=cyan>190</color>");
  }
  s->OpenMenuNhatKi();
  AnswerOf("GetNhatKi", {{"status", "2"}, {"message", "Chưa có nhật kí"}});
  // For this refusal the notice shows the message text, not the status code "2".
  EXPECT_EQ(Notices().back(), "Chưa có nhật kí");
}

// ---- the quests ------------------------------------------------------------------------------

TEST_F(GardenSide, TheQuestsShowCountsAsReceived) {
  Screen* s = Open();
  ASSERT_NE(s, nullptr);
  s->OpenMenuNhiemvu();
  // The counts come as strings and are joined unchanged, so 1500 stays "1500" with no thousands
  // separator or short form.
  AnswerOf("GetNhiemVu", {{"status", "0"},
                          {"allNhiemvu", {{{"namenhiemvu", "Trồng hoa"}, {"dalam", "1500"}, {"maxnhiemvu", "2000"},
                                           {"qua", {{"name", "soxeng"}, {"soluong", "2"}}}}}}});
  SceneObject* menu = s->menuevent["MenuNhiemVu"].Get();
  ASSERT_NE(menu, nullptr);
  // The quest menu sits directly after the garden screen among its siblings, so it is drawn on top
  // of it.
  EXPECT_EQ(menu->GetSiblingIndex(), s->sceneObject()->GetSiblingIndex() + 1);
  SceneObject* list = menu->Child(1)->Child(0)->Child(0);
  // One quest gives two children, and its row is the second of them.
  ASSERT_EQ(list->ChildCount(), 2);
  EXPECT_EQ(TextOf(list->Child(1)->Child(1)), "<color=#ff0000ff>1500/2000</color>");
}

}  // namespace
}  // namespace game::gardentest
