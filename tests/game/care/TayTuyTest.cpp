// The attribute reroll and dragon dust screen on its real template: the
// shared dragon list, locks and prices, the reroll, accept and blessing
// answers on the manual clock, and the dust tab's yield and conversion.

#include "game/care/TayTuy.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/data/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/testing/ui/UiDriver.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/CaseName.h"
#include "tests/game/care/CareScreenFixture.h"

namespace game::caretest {
namespace {

using engine::SceneObject;

// Exercises a screen with two tabs, reroll and dust, that share one dragon list and one chosen id.
// A test fills the bag, answers the list request, chooses a row and then answers the request that
// the open tab sends. Accepted rerolls, accepted sets and blessings start an effect of two
// seconds, and their new values appear when it ends, so tests step the clock to just before and
// just after it. Results are read by child position in the template. SetUp leaves the first list
// request waiting, so a test that skips it would answer the wrong request.
std::string ChiSo(const std::string& name, const std::string& sao, const std::string& cong = "+1") {
  return R"({"name":")" + name + R"(","sao":")" + sao + R"(","cong":")" + cong + R"("})";
}

// A dragon of 10 stars with three base attributes and no pending new set.
const std::string kBaCs = ChiSo("hp", "3", "+30") + "," + ChiSo("congvatly", "2", "+12") + "," +
                          ChiSo("congphep", "1", "+5");
// The missing new set is sent as the string "null", not as a JSON null or an empty array.
const std::string kRong10 = R"({"status":"0","rong":{"sao":"10","nameobject":"RongLua","tienhoa":"1"},
    "chisogoc":[)" + kBaCs + R"(],"chisomoi":"null"})";

class TayTuyTest : public CareScreenFixture<TayTuy> {
 protected:
  // The bag needs real slots because the screen lists bag dragons from it. The list request sent
  // by Open stays unanswered here: bag dragons are read when the answer arrives, so a test can
  // still add them before calling List.
  void SetUp() override {
    ScreenRoadFixture::SetUp();
    CaptureLog();
    Open("MenuTayTuy");
    auto window = Inventory::LoadObjectResource("GameData/Menu/menuTuiDo");
    ASSERT_TRUE(window);
    SceneObject* bagWindow = engine::Instantiate(*window, Bag().sceneObject());
    Bag().TuiRong = bagWindow->Find("tuirong/ContentRong");
    Bag().ItemRong = bagWindow->Find("Mau/ItemRong");
    Bag().OSlot = bagWindow->Find("Mau/OSlot");
    // Makes four slots; the tests put at most two dragons in them.
    Bag().LoadSlotRong(4);
  }

  // The rarity travels as a suffix of nameitem, such as RongLua-Hiem, while the picture name stays
  // RongLua. Stars are narrowed to eight bits, so keep sao within 0 to 255.
  void BagDragon(const std::string& id, const std::string& nameitem, int sao, bool lock = false) {
    Bag().AddItemRong(id, nameitem, static_cast<std::uint8_t>(sao), 0, 0, 0, 1, 0, "", "RongLua", false,
                      RequestJson(), lock);
  }
  // Answers the list request with these island dragons (JSON records).
  std::string List(const std::string& rongdao) {
    // The argument is pasted between the brackets as it is: records need commas between them, and
    // an empty string gives an empty list, leaving bag dragons alone. The returned text is the
    // request that was answered.
    return AnswerNext(R"({"status":"0","rongdao":[)" + rongdao + "]}");
  }
  static std::string Island(const std::string& id, const std::string& nameitem = "RongLua") {
    return R"({"id":")" + id + R"(","nameobject":"RongLua","tienhoa":1,"sao":7,"nameitem":")" + nameitem + R"("})";
  }

  // The names of the dragon rows (every child of the list but the fixed
  // child 0 that stays), only the shown ones when `shown`.
  std::vector<std::string> Rows(bool shown = false) {
    std::vector<std::string> out;
    SceneObject* list = screen->contentRong.Get();
    for (int i = 1; i < list->ChildCount(); ++i) {
      SceneObject* row = list->Child(i);
      // A row marked for destruction may still be in the child list, so it is skipped; otherwise a
      // rebuilt list would seem to hold its dragons twice.
      if (row->isDestroying() || (shown && !row->activeSelf())) continue;
      out.push_back(row->name());
    }
    return out;
  }
  // Rows are named by dragon id. The result is null for an id that is not listed, so list the
  // dragon first.
  SceneObject* Row(const std::string& id) { return screen->contentRong->FindChild(id); }

  // ChonRong finds the dragon through the selected button's row. It sends ChonRongTayTuy on the
  // reroll tab and XemHoaBuiRong on the dust tab, and the caller must answer that request.
  void Choose(const std::string& id) {
    Select(Row(id)->FindChild("btnChon"));
    screen->ChonRong();
  }
  // Lists one island dragon "d1" and chooses it on the reroll tab with this answer.
  void ChooseForReroll(const std::string& answer = kRong10) {
    // Answers the request left by SetUp, so call this once and before another List.
    List(Island("d1"));
    Choose("d1");
    AnswerNext(answer);
  }
  // Opens the dust tab and chooses bag dragon `id` there, answered as a 7-star `nameitem`.
  void ChooseForDust(const std::string& id, const std::string& nameitem) {
    // The dragon must be in the bag and listed already. The tab is opened before choosing because
    // it decides which request goes out.
    screen->OpenMenuHoaBui();
    Choose(id);
    AnswerNext(R"({"status":"0","rong":{"nameobject":"RongLua","tienhoa":"1","nameitem":")" + nameitem +
               R"(","sao":"7"},"chisogoc":[]})");
  }
  void PressLock(const std::string& attr) {
    // The lock icon is child 0 of a base row, and Khoa reads it from the selection. The same call
    // locks and unlocks.
    Select(screen->thuoctinhgoc->FindChild(attr)->Child(0));
    screen->Khoa();
  }
  // New rows hold the stars in child 3, the bonus in child 4 and the blessing button in child 5.
  SceneObject* NewRow(const std::string& attr) { return screen->thuoctinhmoi->FindChild(attr); }
  // Base rows are laid out differently from new rows: the lock icon is child 0, the stars are
  // child 4 and the bonus is child 5.
  SceneObject* BaseRow(const std::string& attr) { return screen->thuoctinhgoc->FindChild(attr); }
  bool Blessing(const std::string& attr) { return NewRow(attr)->Child(5)->activeSelf(); }
  // ORong shows child 0 while a dragon is placed, child 1 while it is empty and child 2 during the
  // effect.
  SceneObject* Effect() { return screen->ORong->Child(2); }
  bool CanReroll() { return screen->btnTayTuy->interactable; }
  bool CanAccept() { return screen->btnNhanThuocTinhMoi->interactable; }
  std::string Kc() { return screen->txtGiaKc->text; }
  bool RequestOpen() { return net.http().FindOpen("RequestSend23").has_value(); }

  // The dialog stays cached after it closes, so being found is not enough; it must also be active
  // to count as open.
  ThongBaoChon* Confirm() {
    SceneObject* dialog = menus().Cached("MenuXacNhan");
    return dialog && dialog->activeSelf() ? dialog->GetComponent<ThongBaoChon>() : nullptr;
  }
  // Gives a readable mismatch instead of a crash when no dialog is open.
  std::string ConfirmText() {
    ThongBaoChon* c = Confirm();
    return c ? std::string(c->txtThongBao->text) : "<no dialog>";
  }
  // Presses OK on the open confirm dialog.
  void ConfirmOk() {
    ThongBaoChon* c = Confirm();
    // A failed assertion leaves this helper alone; the calling test goes on.
    ASSERT_NE(c, nullptr);
    c->btnChon->onClick.Invoke();
    h.Step();
  }
};

// ---- the list ------------------------------------------------------------------

TEST_F(TayTuyTest, ListsIslandDragonsThenBagDragonsWithTheirLabels) {
  // The bag dragon is added before the list answer, yet its row must come after the island
  // dragon's.
  BagDragon("b1", "RongLua-CucHiem", 9, true);
  EXPECT_EQ(List(Island("d1", "RongLua-Hiem")), R"({"class":"TayTuy","method":"XemRongTayTuy"})");
  EXPECT_EQ(Rows(true), (std::vector<std::string>{"d1", "b1"}));
  // The label comes from the part of nameitem after the dash: Hiem reads "Hiếm" and CucHiem reads
  // "Cực Hiếm".
  EXPECT_EQ(TextOf(Row("d1")->Child(1)), "Hiếm");
  EXPECT_EQ(TextOf(Row("d1")->Child(2)), "7");
  EXPECT_FALSE(Row("d1")->FindChild("khoa")->activeSelf());
  EXPECT_EQ(TextOf(Row("b1")->Child(1)), "Cực Hiếm");
  EXPECT_EQ(TextOf(Row("b1")->Child(2)), "9");
  EXPECT_TRUE(Row("b1")->FindChild("khoa")->activeSelf());
  EXPECT_FALSE(screen->contentRong->Child(0)->activeSelf());
}

TEST_F(TayTuyTest, ShowingTheScreenTwiceListsEachDragonOnce) {
  BagDragon("b1", "RongLua", 5);
  List(Island("d1"));
  // The reference turns empty when its object is destroyed, which proves that the row was built
  // anew and not kept beside a second one.
  engine::Ref<SceneObject> earlier = Row("d1");
  root->SetActive(false);
  root->SetActive(true);
  List(Island("d1"));
  EXPECT_FALSE(earlier);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"d1", "b1"}));
}

TEST_F(TayTuyTest, TheGridPlacesShownRowsOnlyAndATapOnARowChoosesIt) {
  // The driver has to exist before the rows are placed, since it brings the layout pass that gives
  // them positions.
  engine::testing::UiDriver ui(h);  // with the layout pass
  BagDragon("b1", "RongLua", 5);
  List(Island("d1"));
  h.Step();
  auto at = [&](const std::string& id) { return Row(id)->GetComponent<engine::RectTransform>()->anchoredPosition(); };
  // The first cell, inside the padding of 10: the hidden child 0 takes no cell.
  const engine::Vec2 first = at("d1");
  // 75 and 85 are half a cell's width and height, so the anchored point is the cell's centre. Y is
  // negative because it counts down from the top edge.
  EXPECT_FLOAT_EQ(first.x, 10 + 75);
  EXPECT_FLOAT_EQ(first.y, -(10 + 85));
  // The next column starts 160 further on: a cell width of 150 and a gap of 10.
  EXPECT_FLOAT_EQ(at("b1").x, first.x + 160);
  EXPECT_FLOAT_EQ(at("b1").y, first.y);

  // The dust tab hides d1, so b1 has to move up into the first cell instead of leaving a hole.
  screen->OpenMenuHoaBui();
  h.Step();
  EXPECT_FLOAT_EQ(at("b1").x, first.x);
  EXPECT_FLOAT_EQ(at("b1").y, first.y);
  // A click at the button's point also proves that nothing covers it and that its handler is
  // wired, which Choose would not show.
  ui.Click(engine::testing::UiDriver::PointOf(Row("b1")->FindChild("btnChon")));
  EXPECT_EQ(AnswerNext(R"({"status":"1","message":"x"})"),
            R"({"class":"TayTuy","method":"XemHoaBuiRong","data":{"id":"b1","dao":"false"}})");
}

TEST_F(TayTuyTest, TwoShowingsBeforeTheirAnswersListEachDragonOnce) {
  // The request from SetUp is still waiting, so this second showing leaves two list requests open.
  // Each answer must replace the rows of the one before it.
  root->SetActive(false);
  root->SetActive(true);
  List(Island("d1"));
  List(Island("d1"));
  EXPECT_EQ(Rows(), std::vector<std::string>{"d1"});
}

TEST_F(TayTuyTest, ARefusedListOnAnotherShowingKeepsTheRows) {
  // Rows are cleared by a good answer, not by showing the screen, so a refusal leaves the earlier
  // list usable.
  List(Island("d1"));
  root->SetActive(false);
  root->SetActive(true);
  AnswerNext(R"({"status":"1","message":"Lỗi danh sách"})");
  EXPECT_EQ(Rows(), std::vector<std::string>{"d1"});
}

TEST_F(TayTuyTest, ARefusedListShowsTheMessageAndAddsNothing) {
  AnswerNext(R"({"status":"1","message":"Lỗi danh sách"})");
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{"Lỗi danh sách"});
}

TEST_F(TayTuyTest, TheStatsControlAsksForItsRowsDragon) {
  // The id holds a dash, which is also the separator in item names and lock lists, and must still
  // be sent whole. The request carries dao "true" for an island dragon and "false" for one from
  // the bag.
  List(Island("d-1"));
  Select(Row("d-1")->FindChild("btnChiSo"));
  screen->XemCs();
  EXPECT_EQ(AnswerNext(R"({"status":"1","message":"x"})"),
            R"({"class":"TayTuy","method":"XemHoaBuiRong","data":{"id":"d-1","dao":"true"}})");
}

// ---- locks and prices (a 10-star dragon) -------------------------------------------

struct LockCase {
  const char* name;
  std::vector<std::string> presses;  // lock icons pressed, in order
  const char* khoa;                   // the reroll's "khoa"
  const char* kc;                     // the diamond price
  bool refused;                       // "Không thể khóa" shown
  friend void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }
};

class Locks : public TayTuyTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(Locks, PriceAndRerollNames) {
  const LockCase& c = GetParam();
  ChooseForReroll();
  // Locks are pressed after the choice because the price per lock and the lockable attributes
  // belong to the chosen dragon.
  for (const std::string& attr : c.presses) PressLock(attr);
  EXPECT_EQ(Kc(), c.kc);
  EXPECT_EQ(Notices(), c.refused ? std::vector<std::string>{"Không thể khóa"} : std::vector<std::string>{});
  screen->TayTuyy();
  // The lock names are joined with a dash in the order they were pressed, and an empty set is sent
  // as the word null.
  EXPECT_EQ(AnswerNext(R"({"status":"1","message":"x"})"),
            std::string(R"({"class":"TayTuy","method":"TayTuy","data":{"id":"d1","khoa":")") + c.khoa + "\"}}");
}

// A lock on this dragon costs 20 diamonds, so two cost 40 and unlocking one goes back to 20. With
// three base attributes, two may be locked; pressing the third changes neither names nor price and
// shows the notice.
INSTANTIATE_TEST_SUITE_P(
    Table, Locks,
    ::testing::Values(LockCase{"NoLock", {}, "null", "0", false},
                      LockCase{"TwoLocksInLockOrder", {"congphep", "hp"}, "congphep-hp", "40", false},
                      LockCase{"UnlockRemovesTheNameAndItsPrice", {"congphep", "hp", "congphep"}, "hp", "20", false},
                      LockCase{"ThirdLockOfThreeIsRefused", {"hp", "congvatly", "congphep"}, "hp-congvatly", "40",
                               true}),
    ::testsupport::CaseName{});

TEST_F(TayTuyTest, ALockedIconShowsTheLockedPictureAndUnlockingRestoresIt) {
  ChooseForReroll();
  auto* icon = BaseRow("hp")->Child(0)->GetComponent<engine::Image>();
  EXPECT_EQ(icon->sprite.get(), screen->spriteKhongkhoa.get());
  PressLock("hp");
  EXPECT_EQ(icon->sprite.get(), screen->spriteKhoa.get());
  PressLock("hp");
  // Compared by sprite name here, while the checks above compare the sprite objects themselves.
  EXPECT_EQ(icon->sprite->name(), "khongkhoa");
}

// With no dragon there is no base attribute to lock, so the press is refused and the price stays
// at zero.
TEST_F(TayTuyTest, BeforeADragonIsChosenEveryLockIsRefused) {
  PressLock("hp");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không thể khóa"});
  EXPECT_EQ(Kc(), "0");
}

TEST_F(TayTuyTest, APriceTextThatIsNoNumberCountsAsZero) {
  ChooseForReroll();
  // The price is kept in the text itself: a lock reads the number, adds its cost and writes it
  // back. "abc" reads as 0, so one lock gives 20.
  screen->txtGiaKc->text = "abc";
  PressLock("hp");
  EXPECT_EQ(Kc(), "20");
}

TEST_F(TayTuyTest, PricesOfATenStarDragon) {
  // The dust is owned before the choice, since the owned/needed text is written when the dragon's
  // answer arrives: 35 owned, 20 needed for ten stars.
  Own("itemBuiRong", 35);
  ChooseForReroll();
  EXPECT_EQ(std::string(screen->txtGiaBuiRong->text), "35/20");
  screen->BtnTayTuy();
  EXPECT_EQ(ConfirmText(),
            "Bạn cần <color=#00ff00ff>20 bụi rồng</color> và <color=#ff00ffff>0 kim cương </color> để tẩy "
            "thuộc tính mới");
  ConfirmOk();
  EXPECT_TRUE(AnswerNext(R"({"status":"1","message":"x"})").find(R"("method":"TayTuy")") != std::string::npos);

  // The blessing takes its attribute from the row of the selected button, so the request names hp.
  Select(NewRow("hp")->Child(5));
  screen->BtnTangSao();
  EXPECT_EQ(ConfirmText(), "Bạn cần 50 kim cương để chúc phúc cho thuộc tính này");
  ConfirmOk();
  EXPECT_EQ(AnswerNext(R"({"status":"1","message":"x"})"),
            R"({"class":"TayTuy","method":"TangSaoTayTuy","data":{"id":"d1","namechiso":"hp"}})");
}

// ---- the reroll tab ---------------------------------------------------------------------

TEST_F(TayTuyTest, NoPendingSetShowsEmptyNewRowsAndKeepsAcceptDisabled) {
  List(Island("d1"));
  Choose("d1");
  EXPECT_EQ(AnswerNext(kRong10), R"({"class":"TayTuy","method":"ChonRongTayTuy","data":{"id":"d1"}})");
  // Without a new set the rows stay visible but blank. Once a set exists, attributes missing from
  // it are hidden instead, as tocdo is in the next test.
  for (int i = 0; i < screen->thuoctinhmoi->ChildCount(); ++i) {
    SceneObject* row = screen->thuoctinhmoi->Child(i);
    EXPECT_TRUE(row->activeSelf()) << row->name();
    EXPECT_EQ(TextOf(row->Child(3)), "") << row->name();
    EXPECT_FALSE(row->Child(5)->activeSelf()) << row->name();
  }
  EXPECT_TRUE(BaseRow("congvatly")->activeSelf());
  EXPECT_EQ(TextOf(BaseRow("congvatly")->Child(4)), "2");
  EXPECT_EQ(TextOf(BaseRow("congvatly")->Child(5)), "+12");
  EXPECT_FALSE(BaseRow("tocdo")->activeSelf());
  EXPECT_TRUE(CanReroll());
  EXPECT_FALSE(CanAccept());
  EXPECT_TRUE(screen->ORong->Child(0)->activeSelf());
  EXPECT_FALSE(screen->ORong->Child(1)->activeSelf());
}

TEST_F(TayTuyTest, APendingSetEnablesAcceptAndShowsBlessingExactlyAtFour) {
  // The three values sit below, at and above the limit: 3 and 5 stars offer no blessing, 4 does.
  ChooseForReroll(R"({"status":"0","rong":{"sao":"10","nameobject":"RongLua","tienhoa":"1"},"chisogoc":[)" +
                  kBaCs + "],\"chisomoi\":[" + ChiSo("hp", "4") + "," + ChiSo("congvatly", "3") + "," +
                  ChiSo("congphep", "5") + "]}");
  EXPECT_TRUE(CanAccept());
  EXPECT_TRUE(Blessing("hp"));
  EXPECT_FALSE(Blessing("congvatly"));
  EXPECT_FALSE(Blessing("congphep"));
  EXPECT_EQ(TextOf(NewRow("congphep")->Child(3)), "5");
  EXPECT_FALSE(NewRow("tocdo")->activeSelf());
}

TEST_F(TayTuyTest, TheRerollShowsTheEffectForTwoSecondsThenTheNewSet) {
  ChooseForReroll();
  // hp is locked and therefore missing from the answer's set, so its new row must disappear at the
  // end.
  PressLock("hp");
  screen->TayTuyy();
  EXPECT_FALSE(CanReroll());
  EXPECT_FALSE(CanAccept());
  AnswerNext(R"({"status":"0","data":[)" + ChiSo("congvatly", "4", "+40") + "," + ChiSo("congphep", "2") + "]}");
  EXPECT_TRUE(Effect()->activeSelf());
  // The two steps stop at 1.9 s and 2.1 s, on either side of the two-second effect, so small
  // rounding in the clock does not matter.
  h.StepSeconds(1.9);
  EXPECT_TRUE(Effect()->activeSelf());
  EXPECT_FALSE(CanReroll());
  h.StepSeconds(0.2);
  EXPECT_FALSE(Effect()->activeSelf());
  EXPECT_TRUE(CanReroll());
  EXPECT_TRUE(CanAccept());
  EXPECT_FALSE(NewRow("hp")->activeSelf());
  EXPECT_EQ(TextOf(NewRow("congvatly")->Child(4)), "+40");
  EXPECT_TRUE(Blessing("congvatly"));
  EXPECT_FALSE(Blessing("congphep"));
  // The lock on hp outlives the reroll, and so does its price of 20.
  EXPECT_EQ(Kc(), "20");
}

TEST_F(TayTuyTest, AcceptingShowsTheEffectThenTheNewBaseSet) {
  ChooseForReroll(R"({"status":"0","rong":{"sao":"10","nameobject":"RongLua","tienhoa":"1"},"chisogoc":[)" +
                  kBaCs + "],\"chisomoi\":[" + ChiSo("hp", "4") + "]}");
  screen->NhanThuocTinhMoi();
  EXPECT_FALSE(CanReroll());
  EXPECT_EQ(AnswerNext(R"({"status":"0","data":[)" + ChiSo("hp", "4", "+60") + "]}"),
            R"({"class":"TayTuy","method":"NhanThuocTinhMoi","data":{"id":"d1"}})");
  h.StepSeconds(1.9);
  // The answer already holds +60, but the base row must keep +30 until the effect is over.
  EXPECT_EQ(TextOf(BaseRow("hp")->Child(5)), "+30");
  h.StepSeconds(0.2);
  EXPECT_FALSE(Effect()->activeSelf());
  EXPECT_EQ(TextOf(BaseRow("hp")->Child(4)), "4");
  EXPECT_EQ(TextOf(BaseRow("hp")->Child(5)), "+60");
  // The accepted set is used up: its row is blank again as with no new set, and accept is
  // disabled.
  EXPECT_TRUE(NewRow("hp")->activeSelf());
  EXPECT_EQ(TextOf(NewRow("hp")->Child(3)), "");
  EXPECT_FALSE(Blessing("hp"));
  EXPECT_TRUE(CanReroll());
  EXPECT_FALSE(CanAccept());
}

TEST_F(TayTuyTest, ABlessingEnablesTheButtonsAtOnceAndShowsItsSetAfterTheEffect) {
  ChooseForReroll(R"({"status":"0","rong":{"sao":"10","nameobject":"RongLua","tienhoa":"1"},"chisogoc":[)" +
                  kBaCs + "],\"chisomoi\":[" + ChiSo("hp", "4") + "," + ChiSo("congvatly", "4") + "]}");
  Select(NewRow("congvatly")->Child(5));
  screen->BtnTangSao();
  ConfirmOk();
  // Confirming hides the blessing buttons before the answer comes, even the one of hp, which was
  // not chosen. This keeps a second blessing from being started meanwhile.
  EXPECT_FALSE(Blessing("hp"));
  EXPECT_FALSE(CanReroll());
  AnswerNext(R"({"status":"0","data":[)" + ChiSo("hp", "4") + "," + ChiSo("congvatly", "5", "+50") + "]}");
  // Unlike a reroll, a blessing frees the buttons on the answer and not at the end of the effect,
  // while the rows still show the old 4 stars.
  EXPECT_TRUE(CanReroll());
  EXPECT_TRUE(CanAccept());
  EXPECT_TRUE(Effect()->activeSelf());
  EXPECT_EQ(TextOf(NewRow("congvatly")->Child(3)), "4");
  h.StepSeconds(2.1);
  EXPECT_FALSE(Effect()->activeSelf());
  EXPECT_EQ(TextOf(NewRow("congvatly")->Child(3)), "5");
  // congvatly went from 4 to 5 stars and loses its button; hp is still at 4 and gets its button
  // back.
  EXPECT_FALSE(Blessing("congvatly"));
  EXPECT_TRUE(Blessing("hp"));
}

// A refusal starts no effect, so the buttons come back at once, and the lock on congphep keeps its
// price.
TEST_F(TayTuyTest, ARefusedRerollReEnablesBothButtonsAndKeepsTheLockPrice) {
  ChooseForReroll();
  PressLock("congphep");
  screen->TayTuyy();
  AnswerNext(R"({"status":"1","message":"Không đủ bụi rồng"})");
  EXPECT_TRUE(CanReroll());
  EXPECT_TRUE(CanAccept());
  EXPECT_EQ(Kc(), "20");
  EXPECT_FALSE(Effect()->activeSelf());
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không đủ bụi rồng"});
}

TEST_F(TayTuyTest, PuttingTheDragonAwayMidEffectLeavesThePanelEmpty) {
  ChooseForReroll();
  screen->TayTuyy();
  AnswerNext(R"({"status":"0","data":[)" + ChiSo("hp", "4") + "]}");
  // Leaving the tab puts the dragon away while the effect still has its result to show. Stepping
  // 2.5 s passes the effect's end, so a late result would fill the panel again and fail the checks
  // below.
  screen->OpenMenuHoaBui();
  screen->OpenMenuTayTuy();
  h.StepSeconds(2.5);
  EXPECT_FALSE(NewRow("hp")->activeSelf());
  EXPECT_FALSE(CanReroll());
  EXPECT_TRUE(screen->ORong->Child(1)->activeSelf());
  EXPECT_TRUE(screen->listcsKhoa.empty());
}

// ---- the dust tab -----------------------------------------------------------------------

struct YieldCase {
  const char* name;
  const char* nameitem;
  const char* yield;
  friend void PrintTo(const YieldCase& c, std::ostream* os) { *os << c.name; }
};

class DustYield : public TayTuyTest, public ::testing::WithParamInterface<YieldCase> {};

// The yield is the star count times a rarity factor of 1, 2 or 3: seven stars give 7 without a
// rarity, 14 for Hiem and 21 for CucHiem.
TEST_P(DustYield, OfASevenStarDragon) {
  BagDragon("b1", GetParam().nameitem, 7);
  List("");
  screen->OpenMenuHoaBui();
  Choose("b1");
  EXPECT_EQ(AnswerNext(std::string(R"({"status":"0","rong":{"nameobject":"RongLua","tienhoa":"1","nameitem":")") +
                       GetParam().nameitem + R"(","sao":"7"},"chisogoc":[)" + kBaCs + "]}"),
            R"({"class":"TayTuy","method":"XemHoaBuiRong","data":{"id":"b1","dao":"false"}})");
  EXPECT_EQ(std::string(screen->txtGiaBan->text), GetParam().yield);
  EXPECT_TRUE(screen->btnHoabui->interactable);
  // The rows of the dust tab hold the bonus in child 4, like the new rows and unlike the base
  // rows.
  EXPECT_EQ(TextOf(screen->ThuocTinhHoaBui->FindChild("hp")->Child(4)), "+30");
}

INSTANTIATE_TEST_SUITE_P(Table, DustYield,
                         ::testing::Values(YieldCase{"NoRarity", "RongLua", "7"},
                                           YieldCase{"Hiem", "RongLua-Hiem", "14"},
                                           YieldCase{"CucHiem", "RongLua-CucHiem", "21"}),
                         ::testsupport::CaseName{});

TEST_F(TayTuyTest, TheDustTabHidesIslandDragonsAndDragonsThatLeftTheBag) {
  BagDragon("b1", "RongLua", 5);
  BagDragon("b2", "RongLua", 5);
  List(Island("d1"));
  // Dragons fill the slots in the order they were added, so slot 1 holds b2. The step lets the
  // destruction finish before the tab looks at the bag.
  engine::Destroy(Bag().TuiRong->Child(1)->Child(0));  // b2 leaves the bag
  h.Step();
  screen->OpenMenuHoaBui();
  EXPECT_EQ(Rows(true), std::vector<std::string>{"b1"});
  EXPECT_FALSE(screen->btnHoabui->interactable);
  screen->OpenMenuTayTuy();
  // Opening a tab changes which rows are shown and does not rebuild them, so b2 is back on the
  // reroll tab until the next list answer.
  EXPECT_EQ(Rows(true), (std::vector<std::string>{"d1", "b1", "b2"}));
}

TEST_F(TayTuyTest, AConversionRemovesTheDragonAndAddsItsDust) {
  Own("itemBuiRong", 5);
  BagDragon("b1", "RongLua-Hiem", 7);
  List("");
  ChooseForDust("b1", "RongLua-Hiem");
  // Both references must turn empty: the row on this screen and the entry in the bag are separate
  // objects, and a conversion has to remove both.
  engine::Ref<SceneObject> row = Row("b1");
  engine::Ref<SceneObject> entry = Bag().TuiRong->Child(0)->Child(0);
  screen->XacNhanHoaBui();
  EXPECT_EQ(ConfirmText(),
            "Bạn chắc chắn hóa con rồng này thành<color=#ffff00ff> 14 bụi rồng?</color> \n Rồng sẽ biến mất sau "
            "khi hóa bụi");
  ConfirmOk();
  EXPECT_FALSE(screen->btnHoabui->interactable);
  EXPECT_EQ(AnswerNext(R"({"status":"0"})"), R"({"class":"TayTuy","method":"HoaBuiRong","data":{"id":"b1"}})");
  h.Step();
  EXPECT_FALSE(row);
  EXPECT_FALSE(entry);
  // 5 owned plus the yield of 14 for seven stars of Hiem.
  EXPECT_EQ(Bag().GetItem("BuiRong"), 19);
  EXPECT_EQ(std::string(screen->txtSoBuiRong->text), "Số bụi rồng đang có: <color=#ffff00ff>19</color>");
  EXPECT_EQ(std::string(screen->txtGiaBan->text), "0");
  EXPECT_TRUE(screen->oRongHoaBui->Child(1)->activeSelf());
  EXPECT_FALSE(screen->oRongHoaBui->Child(0)->activeSelf());
  EXPECT_EQ(Notices(), std::vector<std::string>{"Hóa bụi thành công"});
  h.StepSeconds(1.4);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Hóa bụi thành công"});
  // 1.5 s and the item's shrink; a notice of the usual 2 s would still show.
  h.StepSeconds(0.4);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(TayTuyTest, ARefusedConversionKeepsTheDragon) {
  BagDragon("b1", "RongLua", 7);
  List("");
  ChooseForDust("b1", "RongLua");
  // Calls the conversion directly, without the confirm dialog, because the answer is what matters
  // here.
  screen->HoaBuiRong();
  AnswerNext(R"({"status":"1","message":"Rồng đang khóa"})");
  h.Step();
  EXPECT_EQ(Rows(true), std::vector<std::string>{"b1"});
  EXPECT_EQ(Bag().GetItem("BuiRong"), 0);
  // A refusal keeps the yield and the button, so the same dragon can be tried again without
  // choosing it anew.
  EXPECT_EQ(std::string(screen->txtGiaBan->text), "7");
  EXPECT_TRUE(screen->btnHoabui->interactable);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Rồng đang khóa"});
}

TEST_F(TayTuyTest, ARefusedLookUpOfASecondDragonLeavesNothingToConvert) {
  BagDragon("b1", "RongLua-CucHiem", 7);
  BagDragon("b2", "RongLua", 2);
  List("");
  // b1 leaves a yield of 21 and an enabled button. The id changes to b2 as soon as b2 is chosen,
  // so the old yield and button must not survive, or the screen would offer b2 at b1's price.
  ChooseForDust("b1", "RongLua-CucHiem");
  ASSERT_EQ(std::string(screen->txtGiaBan->text), "21");
  Choose("b2");
  EXPECT_FALSE(screen->btnHoabui->interactable) << "while the second dragon's answer is out";
  AnswerNext(R"({"status":"1","message":"Không tìm thấy rồng"})");
  EXPECT_EQ(screen->idrong, "b2");
  EXPECT_EQ(std::string(screen->txtGiaBan->text), "0");
  EXPECT_FALSE(screen->btnHoabui->interactable);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không tìm thấy rồng"});
}

// The dust item is absent from the bag rather than held with amount zero, and both texts must read
// it as 0.
TEST_F(TayTuyTest, WithoutDustInTheBagBothDustTextsCountZero) {
  ChooseForReroll();
  EXPECT_EQ(std::string(screen->txtGiaBuiRong->text), "0/20");
  screen->OpenMenuHoaBui();
  EXPECT_EQ(std::string(screen->txtSoBuiRong->text), "Số bụi rồng đang có: <color=#ffff00ff>0</color>");
}

}  // namespace
}  // namespace game::caretest
