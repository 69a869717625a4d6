// The earlier dragon-ball screen on the real game scene and its template:
// the wheel's flashes and blinks on the manual clock with a seeded random,
// buying spins through the reused confirm dialog, the accumulated-spin track
// and its claim bound once, the divine dragon's summon and the wish, and the
// exchange paid with balls.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/earlier/Event7VienNgocRong.h"
#include "game/modes/LoiDai.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "tests/game/events/earlier/EarlierGameScene.h"

namespace game::earliertest {
namespace {

using earlier::Event7VienNgocRong;
using engine::ChildAt;
using engine::SceneObject;
using nlohmann::json;

// Drives the screen from outside: requests are answered or failed by hand, time moves on the
// manual clock, and results are read from the scene tree by child index, text, sprite name and
// handler count. The base fixture opens the screen in its set-up and leaves the load open, so a
// test can prepare what the load must find and then answer it. After that the pattern is press,
// answer, then step the clock. The answers are built here with working defaults; a key passed to
// the load builder replaces that whole value, arrays included, and is not merged into it.
json LoadAnswer(const json& over = json::object()) {
  json a = {{"allNhiemvu", json::array({{{"dalam", "3"}, {"maxnhiemvu", "10"}}})},
            {"ManhDoi", json::array({{{"itemgi", "item"}, {"nameitem", "Vang"}, {"namekey", "VangRongThan"}}})},
            {"soluotquaymay", "3"},
            {"solanquaymay", 150},
            {"quaTichLuy", json::array({"danhan", "duocnhan", "chuaduocnhan"})}};
  for (auto& [k, v] : over.items()) a[k] = v;
  return a;
}

// The defaults differ from the load's on purpose-relevant points: 3 free spins become 2, 150
// becomes 181, and milestone 2 turns from "chuaduocnhan" to "duocnhan". A test can therefore tell
// a redraw after the spin from what the load left.
json SpinAnswer(const std::string& qua, const json& states = json::array({"danhan", "duocnhan", "duocnhan"})) {
  return {{"status", "ok"}, {"soluotquaymay", "2"}, {"qua", qua}, {"solanquaymay", 181}, {"quaTichLuy", states}};
}

// Adds short ways into the wheel, the track and the wish panel. The helpers walk fixed child
// positions of the template, so a change in the order of its children breaks them before it breaks
// the screen.
class DragonBall : public EarlierGameScene<Event7VienNgocRong> {
 protected:
  // Needs a load request that is still open. A missing one fails inside the helper, which ends the
  // helper but not the test that called it.
  void Load(const json& a = LoadAnswer()) { AnswerGet("GetDataEventRongThan", a); }
  SceneObject* SpinButton() { return screen->AllMay->parent()->FindChild("btnQuay"); }
  SceneObject* Slot(int i) { return ChildAt(screen->AllMay.Get(), i); }
  SceneObject* Milestone(int i) { return ChildAt(screen->contentQua.Get(), i); }
  SceneObject* WishOption(const std::string& name) { return At({4, 2})->FindChild(name); }
  static int FontOf(SceneObject* o) { return o->GetComponent<engine::Text>()->fontSize; }
  // A press alone cannot tell a doubled handler from a doubled request, so the tests count the
  // listeners as well.
  static int Handlers(SceneObject* o) { return o->GetComponent<engine::Button>()->onClick.listenerCount(); }
  static bool OverlayUp() { return CrGame::ins->panelLoadDao->activeSelf(); }
  // The places of the lit slots of the wheel.
  std::vector<int> Lit() {
    // A slot counts as lit when its sprite has the name of the screen's lit picture. All children
    // are scanned in order, an added twelfth slot included, so the result is ascending and would
    // show a flash that strays past the first eleven.
    std::vector<int> lit;
    for (int i = 0; i < screen->AllMay->ChildCount(); ++i)
      if (SpriteOf(Slot(i)) == screen->spriteMayVang->name()) lit.push_back(i);
    return lit;
  }
  void GiveBalls(int upTo) {
    // Two of each kind, so a wish that takes one ball of each leaves one, which tells "one used"
    // from "all removed".
    for (int k = 1; k <= upTo; ++k) Inventory::ins->AddItem("NgocRong" + std::to_string(k) + "Sao", 2);
  }
  int Balls(int k) { return Inventory::ins->GetItem("NgocRong" + std::to_string(k) + "Sao"); }
};

// ---- the load -------------------------------------------------------------------------------

TEST_F(DragonBall, ALoadWritesTheCountsAndDrawsTheTrack) {
  // Opening the screen has already sent its load, exactly once, before any answer exists.
  ASSERT_EQ(UrlsWith("/GetDataEventRongThan/taikhoan/acc-1").size(), 1u);
  Load();
  EXPECT_TRUE(At({0})->activeSelf());
  EXPECT_EQ(SceneObject::FindWithTag("hopqua")->parent(), At({0}));
  EXPECT_EQ(TextOf(At({0, 2, 1})), "Bạn còn 3 lượt miễn phí");
  EXPECT_EQ(TextOf(At({0, 1, 0, 0})), "150");
  // The default answer's 150 puts the first milestone's bar at half.
  EXPECT_FLOAT_EQ(ChildAt(Milestone(0), {3, 0})->GetComponent<engine::Image>()->fillAmount, 0.5f);
  // 3 done of 10 is short of the goal, so the count is written in red.
  EXPECT_EQ(TextOf(ChildAt(screen->Allnhiemvu.Get(), {0, 1})), "<color=#ff0000ff>3/10</color>");
  // claimed, claimable, still ahead; milestone 0's segment is its child 4
  EXPECT_EQ(SpriteOf(ChildAt(Milestone(0), 0)), "danhanimg");
  EXPECT_FALSE(ChildAt(Milestone(0), 1)->activeSelf());
  EXPECT_TRUE(ChildAt(Milestone(0), 2)->activeSelf());
  // The segment sits at child 4 in milestone 0 but at child 3 in the other two checked here, so an
  // index taken from one milestone does not carry over to the first.
  EXPECT_EQ(SpriteOf(ChildAt(Milestone(0), 4)), "sprite2");
  EXPECT_EQ(SpriteOf(ChildAt(Milestone(1), 0)), "chuanhanimg");
  EXPECT_TRUE(ChildAt(Milestone(1), 1)->activeSelf());
  EXPECT_FALSE(ChildAt(Milestone(1), 2)->activeSelf());
  EXPECT_EQ(SpriteOf(ChildAt(Milestone(1), 3)), "sprite2");
  EXPECT_EQ(SpriteOf(ChildAt(Milestone(2), 0)), "chuaduocnhanimg");
  EXPECT_EQ(SpriteOf(ChildAt(Milestone(2), 3)), "sprite1");
  EXPECT_EQ(screen->ContentManh->FindChild("VangRongThan") != nullptr, true);
}

TEST_F(DragonBall, ABoxShowingAnotherPictureKeepsIt) {
  // Milestone 1 is claimable in the default answer and would get "chuanhanimg". Its box is given
  // another picture before the load, because the drawing has to find it there to leave it alone.
  ChildAt(Milestone(1), 0)->GetComponent<engine::Image>()->sprite = screen->sprite1;
  Load();
  EXPECT_EQ(SpriteOf(ChildAt(Milestone(1), 0)), "sprite1");
  EXPECT_TRUE(ChildAt(Milestone(1), 1)->activeSelf()) << "the rest of the milestone is drawn";
}

TEST_F(DragonBall, AFailedOrUnreadableLoadHidesTheScreenWithoutDestroyingIt) {
  // Both passes run on one screen: the first fails the request sent at opening, the second starts
  // from the hidden screen that the first left behind.
  for (const bool transport : {true, false}) {
    SCOPED_TRACE(transport ? "transport" : "no spin count");
    if (transport) {
      FailGet("/GetDataEventRongThan/");
    } else {
      // Showing the hidden screen again has to send a fresh load. Without it the answer below
      // would find no open request and the helper would fail.
      screen->sceneObject()->SetActive(true);
      h.Step();
      // The count arrives as a word instead of a number. The answer itself is valid JSON, so this
      // reaches the reading of the values and not just the parsing.
      Load(LoadAnswer({{"solanquaymay", "nhiều"}}));
    }
    EXPECT_EQ(Notices().back(), "Lỗi khi tải dữ liệu.");
    EXPECT_FALSE(CrGame::ins->menulogin->activeSelf());
    EXPECT_FALSE(screen->sceneObject()->activeSelf());
    // The menu stays cached, unlike after going home, so it can be shown again.
    EXPECT_NE(AllMenu::ins->Cached(Event7VienNgocRong::kMenu), nullptr);
  }
}

TEST_F(DragonBall, GoingHomePutsTheGiftButtonBackAndDestroysTheMenu) {
  Load();
  // Found while it still hangs under the main panel. The pointer is used again after the menu is
  // gone, which works because going home moves the button out from under it.
  SceneObject* gift = SceneObject::FindWithTag("hopqua");
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  engine::Ref<SceneObject> menu(screen->sceneObject());
  Press(At({0})->FindChild("btnVeNha"));
  EXPECT_FALSE(menu);
  EXPECT_EQ(AllMenu::ins->Cached(Event7VienNgocRong::kMenu), nullptr);
  LoiDai* arena = NetworkManager::ins->loidai.As<LoiDai>().Get();
  ASSERT_NE(arena, nullptr);
  // The button returns to the arena's own interface object and not to a place remembered by the
  // test.
  EXPECT_EQ(gift->parent(), arena->GiaoDien.Get());
}

// ---- the wheel --------------------------------------------------------------------------------

TEST_F(DragonBall, ASpinFlashesSixtyTimesOnTheFirstElevenSlotsThenBlinksThePrize) {
  Load();
  // A twelfth slot that shares the prize's name: never flashed, never blinked.
  ASSERT_EQ(screen->AllMay->ChildCount(), 11);
  // The prize is matched to a slot by name. Slot 4 supplies the name, and the copy appended at
  // index 11 repeats it, so a search that ran on or picked the last match would light the wrong
  // slot.
  const std::string prize = Slot(4)->name();
  engine::Instantiate(Slot(0), screen->AllMay.Get())->SetName(prize);
  // A fixed seed makes the sequence of flashed slots repeat from run to run, so the count of
  // different slots below cannot fail by chance.
  engine::Random::InitState(12345);
  SceneObject* control = At({0, 3});
  Press(SpinButton());
  // The button goes off with the press, before any answer, which keeps a second spin from being
  // sent while the first is out.
  EXPECT_FALSE(Interactable(SpinButton()));
  EXPECT_TRUE(OverlayUp());
  AnswerGet("QuayEvent", SpinAnswer(prize));
  EXPECT_EQ(TextOf(At({0, 2, 1})), "Bạn còn 2 lượt miễn phí");
  EXPECT_FALSE(OverlayUp());
  // One slot lit in the middle of each of the 60 flashes of 0.05 s.
  std::vector<int> picked;
  // Half a flash, so that each sample falls mid-flash: flash k is read at 0.025 + 0.05k s, the
  // last one (k = 59) at 2.975 s. Reading on the boundaries would depend on which side of the
  // change the step lands.
  h.StepSeconds(0.025);
  for (int k = 0; k < 60; ++k) {
    const std::vector<int> lit = Lit();
    ASSERT_EQ(lit.size(), 1u) << "flash " << k;
    EXPECT_LT(lit[0], 11) << "flash " << k;
    picked.push_back(lit[0]);
    EXPECT_FALSE(Interactable(SpinButton()));
    EXPECT_FALSE(Interactable(control));
    h.StepSeconds(0.05);
  }
  // std::unique drops only neighbouring repeats, so the picks are sorted first. The distance to
  // its result is then the number of different slots, and at least four are required.
  std::sort(picked.begin(), picked.end());
  EXPECT_GT(std::unique(picked.begin(), picked.end()) - picked.begin(), 3) << "the flashes move round the wheel";
  // Now 3.025 s: seven blinks of the first slot so named, lit then unlit 0.1 s each.
  for (int b = 0; b < 7; ++b) {
    EXPECT_EQ(Lit(), std::vector<int>{4}) << "blink " << b;
    h.StepSeconds(0.1);
    EXPECT_TRUE(Lit().empty()) << "between blinks " << b;
    EXPECT_FALSE(Interactable(SpinButton()));
    h.StepSeconds(0.1);
  }
  EXPECT_TRUE(Interactable(SpinButton())) << "on again at 4.4 s";
  EXPECT_TRUE(Interactable(control));
  EXPECT_EQ(TextOf(At({0, 1, 0, 0})), "181") << "the track is redrawn from the spin";
  // The load had this milestone still ahead; the spin's states make it claimable, so its button
  // appears only through the redraw.
  EXPECT_TRUE(ChildAt(Milestone(2), 1)->activeSelf());
}

TEST_F(DragonBall, APrizeWithoutASlotSkipsTheBlinking) {
  Load();
  Press(SpinButton());
  // No slot of the wheel has this name. The spin still counts as accepted and its flashes run as
  // usual.
  AnswerGet("QuayEvent", SpinAnswer("KhongCo"));
  // The two steps bracket the end of the flashes: at 2.9 s the button is still off, at 3.1 s it is
  // back. With blinks it would stay off until 4.4 s.
  h.StepSeconds(2.9);
  EXPECT_FALSE(Interactable(SpinButton()));
  h.StepSeconds(0.2);
  EXPECT_TRUE(Lit().empty());
  EXPECT_TRUE(Interactable(SpinButton())) << "done after the 3.0 s of flashes";
  EXPECT_EQ(TextOf(At({0, 1, 0, 0})), "181");
}

TEST_F(DragonBall, AFailedOrRefusedSpinLeavesTheWheelAndGivesTheButtonBack) {
  Load();
  Press(SpinButton());
  FailGet("/QuayEvent/");
  EXPECT_EQ(Notices().back(), "Lỗi");
  EXPECT_TRUE(Interactable(SpinButton()));
  EXPECT_FALSE(OverlayUp());
  // Waits long enough for flashes to show if a failed spin had started them; at 0.05 s each, a
  // second would hold twenty.
  h.StepSeconds(1);
  EXPECT_TRUE(Lit().empty());
  EXPECT_EQ(TextOf(At({0, 2, 1})), "Bạn còn 3 lượt miễn phí");
  Press(SpinButton());
  // A status that is neither "ok" nor "hetluotquay" is shown to the player word for word, and no
  // purchase is offered.
  AnswerGet("QuayEvent", {{"status", "Sự kiện đã kết thúc"}});
  EXPECT_EQ(Notices().back(), "Sự kiện đã kết thúc");
  EXPECT_TRUE(Interactable(SpinButton()));
  EXPECT_EQ(AllMenu::ins->Cached("MenuXacNhan"), nullptr);
}

TEST_F(DragonBall, EachAcceptedPurchaseSendsOneBuyAndWritesTheSpinsWithoutFree) {
  Load();
  // Two rounds are needed because the dialog is reused. If a round added its handler on top of the
  // last one, the second accept would send two buys and the total would be 3 instead of 2.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    Press(SpinButton());
    // This status means a purchase is offered: the button and the overlay are released at once,
    // since the next move belongs to the dialog.
    AnswerGet("QuayEvent", {{"status", "hetluotquay"}});
    EXPECT_TRUE(Interactable(SpinButton()));
    EXPECT_FALSE(OverlayUp());
    SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->activeSelf());
    EXPECT_EQ(TextOf(dialog->FindChild("txtThongBao")), "Bạn muốn mua thêm lượt bằng 30 kim cương?");
    Press(dialog->FindChild("btnChon"));
    EXPECT_EQ(UrlsWith("/MuaLuot/taikhoan/acc-1").size(), static_cast<std::size_t>(round));
    AnswerGet("MuaLuot", {{"status", "ok"}, {"soluotquaymay", std::to_string(3 + round)}});
    // The rounds write 4 and then 5, without the "miễn phí" that the load and the spin put after
    // the count.
    EXPECT_EQ(TextOf(At({0, 2, 1})), "Bạn còn " + std::to_string(3 + round) + " lượt");
    // After the accept the dialog may be either gone from the cache or kept hidden; both are
    // accepted.
    if (SceneObject* d = AllMenu::ins->Cached("MenuXacNhan")) EXPECT_FALSE(d->activeSelf());
  }
  Press(SpinButton());
  AnswerGet("QuayEvent", {{"status", "hetluotquay"}});
  Press(AllMenu::ins->Cached("MenuXacNhan")->FindChild("btnChon"));
  AnswerGet("MuaLuot", {{"status", "Không đủ kim cương"}});
  EXPECT_EQ(Notices().back(), "Không đủ kim cương");
  // A refused purchase leaves the 5 spins written by the second round.
  EXPECT_EQ(TextOf(At({0, 2, 1})), "Bạn còn 5 lượt");
  Press(SpinButton());
  AnswerGet("QuayEvent", {{"status", "hetluotquay"}});
  Press(AllMenu::ins->Cached("MenuXacNhan")->FindChild("btnChon"));
  FailGet("/MuaLuot/");
  EXPECT_EQ(Notices().back(), "Lỗi khi tải dữ liệu.");
  // Two accepted, one refused and one failed purchase make four requests, so neither bad outcome
  // is retried or sent twice.
  EXPECT_EQ(UrlsWith("/MuaLuot/").size(), 4u);
}

// ---- the track ----------------------------------------------------------------------------------

TEST_F(DragonBall, AClaimButtonDrawnThreeTimesSendsOneClaimPerPress) {
  // Milestone 2 is claimable and milestone 1 still ahead. The same states are sent with every
  // spin, so the redraws change nothing but could each bind the button again.
  const json states = json::array({"danhan", "chuaduocnhan", "duocnhan"});
  Load(LoadAnswer({{"quaTichLuy", states}}));
  for (int spin = 0; spin < 2; ++spin) {
    Press(SpinButton());
    AnswerGet("QuayEvent", SpinAnswer("KhongCo", states));
    // Past the 3.0 s of flashes. The prize has no slot, so the spin ends there and the track is
    // drawn again; together with the load that makes three drawings.
    h.StepSeconds(3.1);
  }
  SceneObject* claim = ChildAt(Milestone(2), 1);
  ASSERT_TRUE(claim->activeSelf());
  EXPECT_EQ(Handlers(claim), 1);
  Press(claim);
  // Comparing the two lists shows that no claim went out for another milestone. Two empty lists
  // would be equal too, which the size check that follows rules out. The number in the address is
  // the milestone's index from 0.
  EXPECT_EQ(UrlsWith("/NhanQuaTichLuy/taikhoan/acc-1/qua/2"), UrlsWith("/NhanQuaTichLuy/"));
  ASSERT_EQ(UrlsWith("/NhanQuaTichLuy/").size(), 1u);
  EXPECT_TRUE(OverlayUp());
  AnswerGet("NhanQuaTichLuy", {{"status", "Chưa đạt mốc này"}});
  EXPECT_EQ(Notices().back(), "Chưa đạt mốc này");
  EXPECT_FALSE(OverlayUp());
  // Neither a refusal nor a failed request may unbind the button, or this press and the later one
  // would send nothing.
  Press(claim);
  ASSERT_EQ(UrlsWith("/NhanQuaTichLuy/").size(), 2u) << "one more per press";
  FailGet("/NhanQuaTichLuy/");
  EXPECT_EQ(Notices().back(), "Lỗi khi tải dữ liệu.");
  EXPECT_TRUE(claim->activeSelf());
  Press(claim);
  ASSERT_EQ(UrlsWith("/NhanQuaTichLuy/").size(), 3u);
  AnswerGet("NhanQuaTichLuy", {{"status", "ok"}});
  EXPECT_FALSE(claim->activeSelf());
  // The handler goes away with the successful claim, so an already claimed milestone has nothing
  // left to send.
  EXPECT_EQ(Handlers(claim), 0);
  EXPECT_TRUE(ChildAt(Milestone(2), 2)->activeSelf());
  EXPECT_EQ(SpriteOf(ChildAt(Milestone(2), 0)), "chuanhanimg") << "the box stays";
  // Press invokes the click directly, whether or not the button is visible, so this tests the
  // missing handler and not just a hidden button. Milestone 1 was never claimable here.
  Press(ChildAt(Milestone(1), 1));
  EXPECT_EQ(UrlsWith("/NhanQuaTichLuy/").size(), 3u) << "a button the drawing never bound sends nothing";
}

// ---- the divine dragon and the wish ------------------------------------------------------------------

TEST_F(DragonBall, TheSummonNeedsAllSevenBallsAndSendsNothing) {
  Load();
  // Balls 1 to 6 are held and ball 7 is missing. Ball k is drawn at child k - 1, so child 6 is
  // grey and child 5 keeps its full colour.
  GiveBalls(6);
  Press(At({0, 3}));
  SceneObject* panel = At({2});
  ASSERT_TRUE(panel->activeSelf());
  const engine::Color grey(82.0f / 255, 82.0f / 255, 82.0f / 255, 1);
  EXPECT_EQ(ChildAt(panel, {0, 0, 6})->GetComponent<engine::Image>()->color, grey);
  EXPECT_EQ(ChildAt(panel, {0, 0, 5})->GetComponent<engine::Image>()->color, engine::Color(1, 1, 1, 1));
  EXPECT_FALSE(Interactable(ChildAt(panel, {0, 1})));
  EXPECT_EQ(TextOf(At({4, 1})), "Hãy chọn điều ước ngươi muốn...");
  EXPECT_EQ(FontOf(At({4, 1})), 50);
  EXPECT_FALSE(At({4, 3})->activeSelf());

  GiveBalls(7);
  // The panel is still open; pressing the control again is what makes it read the bag anew.
  Press(At({0, 3}));
  EXPECT_EQ(ChildAt(panel, {0, 0, 6})->GetComponent<engine::Image>()->color, engine::Color(1, 1, 1, 1));
  ASSERT_TRUE(Interactable(ChildAt(panel, {0, 1})));
  // Taken just before the summon, so any request sent during its whole run would change the count.
  const std::size_t sent = net.http().Calls().size();
  Press(ChildAt(panel, {0, 1}));
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(At({3})->activeSelf());
  // The change of panels is bracketed: at 3.4 s the summon still shows, at 3.6 s the wish panel
  // has replaced it. The part at child 0 of the wish panel is gone by 4.6 s.
  h.StepSeconds(3.4);
  EXPECT_TRUE(At({3})->activeSelf());
  EXPECT_FALSE(At({4})->activeSelf());
  h.StepSeconds(0.2);
  EXPECT_FALSE(At({3})->activeSelf());
  EXPECT_TRUE(At({4})->activeSelf());
  EXPECT_TRUE(At({4, 0})->activeSelf());
  h.StepSeconds(1.0);
  EXPECT_FALSE(At({4, 0})->activeSelf());
  EXPECT_TRUE(At({4})->activeSelf());
  EXPECT_EQ(net.http().Calls().size(), sent) << "the summon is local";
}

TEST_F(DragonBall, AWishIsViewedThenTakenWithTheSevenBalls) {
  Load();
  GiveBalls(7);
  Press(At({0, 3}));
  Press(At({2, 0, 1}));
  // Runs past the whole summon, whose last visible change has happened by 4.6 s.
  h.StepSeconds(4.6);
  SceneObject* confirm = At({4, 3});
  SceneObject* gold = WishOption("Vang");
  ASSERT_NE(gold, nullptr);
  Press(gold);
  EXPECT_EQ(UrlsWith("/XeminfoitemRongThan/taikhoan/acc-1/nameitem/Vang").size(), 1u);
  EXPECT_TRUE(OverlayUp());
  // The description comes as plain text and not as JSON, so it is sent as a raw body.
  AnswerBody("/XeminfoitemRongThan/", "Điều ước: 100.000.000 vàng");
  EXPECT_FALSE(OverlayUp());
  EXPECT_EQ(TextOf(At({4, 1})), "Điều ước: 100.000.000 vàng");
  // The description is written smaller than the opening question, which uses size 50.
  EXPECT_EQ(FontOf(At({4, 1})), 40);
  ASSERT_TRUE(confirm->activeSelf());
  // Viewing another wish rebinds the confirm to that one alone.
  Press(WishOption("KimCuong"));
  AnswerBody("/XeminfoitemRongThan/", "Điều ước: 1.000 kim cương");
  EXPECT_EQ(Handlers(confirm), 1);

  // A refusal shows its text and keeps the panels and the balls.
  Press(confirm);
  EXPECT_EQ(UrlsWith("/NhanDieuUocRongThan/taikhoan/acc-1/nameitem/KimCuong").size(), 1u);
  AnswerGet("NhanDieuUocRongThan", {{"status", "Bạn chưa đủ 7 viên ngọc rồng"}});
  EXPECT_EQ(Notices().back(), "Bạn chưa đủ 7 viên ngọc rồng");
  EXPECT_TRUE(At({4})->activeSelf());
  // Any answer spends the confirm's handler. After a refusal the wish has to be viewed again
  // before it can be taken, which is why the next step presses the gold wish first.
  EXPECT_EQ(Handlers(confirm), 0);
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(Balls(k), 2) << "ball " << k << " kept";

  Press(gold);
  AnswerBody("/XeminfoitemRongThan/", "Điều ước: 100.000.000 vàng");
  Press(confirm);
  EXPECT_EQ(UrlsWith("/NhanDieuUocRongThan/taikhoan/acc-1/nameitem/Vang").size(), 1u);
  AnswerGet("NhanDieuUocRongThan", {{"status", "thanhcong"}});
  EXPECT_FALSE(At({4})->activeSelf());
  EXPECT_FALSE(At({2})->activeSelf());
  EXPECT_FALSE(OverlayUp());
  // Two of each were given, and the wish takes one of each on success.
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(Balls(k), 1) << "one of ball " << k << " used";
}

TEST_F(DragonBall, AFailedWishRequestShowsTheLoadText) {
  Load();
  // Pressed without a summon: the click runs even though the wish panel was never shown, which is
  // enough to test the request's failure.
  Press(WishOption("Vang"));
  FailGet("/XeminfoitemRongThan/");
  EXPECT_EQ(Notices().back(), "Lỗi khi tải dữ liệu.");
  EXPECT_FALSE(OverlayUp());
  EXPECT_FALSE(At({4, 3})->activeSelf());
}

// ---- the exchange --------------------------------------------------------------------------------------

TEST_F(DragonBall, TheExchangeCostsBallsOfTwoToSevenStars) {
  Load();
  GiveBalls(3);  // two each of balls 1-3
  SceneObject* cost = screen->YeuCauNgocRong.Get();
  Press(screen->ContentManh->FindChild("VangRongThan"));
  EXPECT_EQ(UrlsWith("/XemManhDoi/taikhoan/acc-1/namemanh/VangRongThan").size(), 1u);
  // Row i of the cost panel stands for ball i + 2, so ball 1 has no row, and children 0 to 5 are
  // followed by the exchange button at child 6.
  json need = {{"NgocRong2Sao", "1"}, {"NgocRong3Sao", "2"}, {"NgocRong4Sao", "0"},
               {"NgocRong5Sao", "0"}, {"NgocRong6Sao", "0"}, {"NgocRong7Sao", "0"}};
  AnswerGet("XemManhDoi", need);
  ASSERT_TRUE(cost->activeSelf());
  EXPECT_EQ(TextOf(ChildAt(cost, {0, 0})), "<color=#00ff00ff>2/1</color>");
  EXPECT_EQ(TextOf(ChildAt(cost, {1, 0})), "<color=#00ff00ff>2/2</color>");
  // A need of 0 is met by holding none, so the row is green and does not block the exchange.
  EXPECT_EQ(TextOf(ChildAt(cost, {2, 0})), "<color=#00ff00ff>0/0</color>");
  EXPECT_TRUE(Interactable(ChildAt(cost, 6)));
  // One ball of four stars is now needed and none is held. This single unmet row turns the button
  // off although the others are met.
  need["NgocRong4Sao"] = "1";
  Press(screen->ContentManh->FindChild("VangRongThan"));
  AnswerGet("XemManhDoi", need);
  EXPECT_EQ(TextOf(ChildAt(cost, {2, 0})), "<color=#ff0000ff>0/1</color>");
  EXPECT_FALSE(Interactable(ChildAt(cost, 6)));

  // Viewing again with the need back at 0 turns the button on for the exchange below.
  Press(screen->ContentManh->FindChild("VangRongThan"));
  need["NgocRong4Sao"] = "0";
  AnswerGet("XemManhDoi", need);
  Press(ChildAt(cost, 6));
  AnswerBody("/DoiManh/", "Không đủ ngọc rồng");
  EXPECT_EQ(Notices().back(), "Không đủ ngọc rồng");
  EXPECT_TRUE(cost->activeSelf());
  EXPECT_FALSE(Interactable(ChildAt(cost, 6)));
  // A refusal leaves the button off, so the test turns it on by hand to reach the next case. After
  // a failed request the screen does this itself.
  earlier::SetInteractable(ChildAt(cost, 6), true);
  Press(ChildAt(cost, 6));
  FailGet("/DoiManh/");
  EXPECT_EQ(Notices().back(), "Lỗi");
  EXPECT_TRUE(Interactable(ChildAt(cost, 6)));
  Press(ChildAt(cost, 6));
  // The body "0" is the success answer and closes the panel; other text is shown as a notice.
  AnswerBody("/DoiManh/", "0");
  EXPECT_FALSE(cost->activeSelf());
}

}  // namespace
}  // namespace game::earliertest
