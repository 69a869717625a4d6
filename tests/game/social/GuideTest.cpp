// The first-play walk-through overlay on a small game scene: typing, hooks,
// the lifts of the starting dragons, and the whole script driven by taps and
// pushes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventTrigger.h"
#include "game/shell/ItemDragon.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/CaseName.h"
#include "tests/game/social/GuideFixture.h"

namespace game::socialtest {
namespace {

constexpr const char* kCandidates =
    R"({"itemlai":{"ItemrongLai":["chiso")"
    R"(,{"id":"a1","nameobject":"RongLua","nameitem":"RongLua-Hiem","he":"Lua","gen":"A","sao":5,"tienhoa":1})"
    R"(,{"id":"b2","nameobject":"RongBang","nameitem":"RongBang-CucHiem","he":"Bang","gen":"","sao":7,"tienhoa":1})"
    R"(]}})";
constexpr const char* kNewborn =
    R"({"additem":{"id":"nb1","nameitem":"RongLua-Hiem","nameobject":"RongLua","namerong":"Rồng Lửa","sao":3,)"
    R"("level":1,"exp":0,"maxexp":100,"tienhoa":1,"timedoi":0,"ngoc":{}},)"
    R"("yeucaulai":{"nameitemcan":"TinhThach","gia":2},"giachucphuc":5,"chiso":[]})";
constexpr const char* kTextThaThem = "Được thả thêm rồng sau khi nâng cấp đảo";

// The UTF-16 length of a UTF-8 text (four-byte characters count two).
size_t Utf16Units(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80) n += (c >> 3) == 30 ? 2 : 1;
  }
  return n;
}

// A prefix that ends on a character boundary of `whole`.
bool IsWholeCharacterPrefix(const std::string& shown, const std::string& whole) {
  if (whole.compare(0, shown.size(), shown) != 0) return false;
  return shown.size() == whole.size() ||
         (static_cast<unsigned char>(whole[shown.size()]) & 0xC0) != 0x80;
}

class GuideTest : public GuideScene {
 protected:
  explicit GuideTest(int dragons = 3) : GuideScene(dragons) {}

  // The boat back on the island, as if the walk-through had moved on.
  void PutBackBoat() { boat->SetParent(dao, true); }

  // Steps 1 to 5 and the 2 s wait: bag dragon 0 is lifted.
  void RunToFirstLift() {
    OpenGuide();
    Tap(PanelControl(0));
    Tap(PanelControl(1));
    Tap(PanelControl(2));
    Tap(Target(0));
    Tap(Target(1));
    h.StepSeconds(2.1);
  }
  // Puts out the starting dragons r1..r`n` as the script lifts them.
  void PutOutStartingDragons(int n) {
    for (int i = 1; i <= n; ++i) {
      SceneObject* entry = Overlay()->FindChild("r" + std::to_string(i));
      ASSERT_NE(entry, nullptr) << "r" << i << " lifted";
      DragEntry(entry, 3);
      h.StepSeconds(2.1);
    }
  }
};

// ---- typing ------------------------------------------------------------------------

struct TypingCase {
  const char* name;
  const char* text;
};

class GuideTyping : public GuideTest, public ::testing::WithParamInterface<TypingCase> {};

// The manual clock in steps of 1/1024 s, which add up exactly; a wait ends on
// the first frame at or after its time, so each 0.05 s step ends less than a
// millisecond late.
constexpr float kFine = 1.0f / 1024;

TEST_P(GuideTyping, StartsEmptyAfterTheDelayAndEndsWithTheWholeTextOnCharacterBoundaries) {
  OpenGuide();
  const std::string text = GetParam().text;
  const double end = 0.3 + 0.05 * static_cast<double>(Utf16Units(text));
  guide->txtHuongDan->text = std::string("trước");
  guide->ShowText(text);
  EXPECT_TRUE(guide->txtHuongDan->sceneObject()->parent()->activeSelf()) << "the hint panel shows";
  h.StepSeconds(0.29, kFine);
  EXPECT_EQ(Hint(), "trước");
  h.StepSeconds(0.02, kFine);
  EXPECT_EQ(Hint(), "") << "empty at 0.3 s";
  double t = 0.31;
  for (; t < end - 0.02; t += 0.01) {
    h.StepSeconds(0.01, kFine);
    ASSERT_TRUE(IsWholeCharacterPrefix(Hint(), text)) << "at " << t << " s: " << Hint();
  }
  EXPECT_NE(Hint(), text) << "not whole before 0.3 + 0.05 x length";
  h.StepSeconds(end + 0.03 - t, kFine);
  EXPECT_EQ(Hint(), text) << "whole at 0.3 + 0.05 x length";
  h.StepSeconds(1, kFine);
  EXPECT_EQ(Hint(), text);
}

INSTANTIATE_TEST_SUITE_P(Texts, GuideTyping,
                         ::testing::Values(TypingCase{"Vietnamese", "Đợi rồng ăn lên cấp"},
                                           TypingCase{"PairOfUnits", "Rồng 🐉 bay"}),
                         ::testsupport::CaseName{});

struct OverlapCase {
  const char* name;
  const char* first;
  const char* second;
  const char* stays;
};

class GuideOverlap : public GuideTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(GuideOverlap, TheTypingThatEndsLastStays) {
  OpenGuide();
  guide->ShowText(GetParam().first);
  h.StepSeconds(0.1);
  guide->ShowText(GetParam().second);
  h.StepSeconds(6);
  EXPECT_EQ(Hint(), GetParam().stays);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, GuideOverlap,
    ::testing::Values(OverlapCase{"EarlierLongerOverwrites", "Một câu dài hơn nhiều so với câu sau", "Ngắn",
                                  "Một câu dài hơn nhiều so với câu sau"},
                      OverlapCase{"LaterLongerStays", "Ngắn", "Một câu dài hơn", "Một câu dài hơn"}),
    ::testsupport::CaseName{});

// Step 36 runs in the same tap as step 29 (target 0 carries both hooks): the
// typing and the 8 s lift that step 29 starts are stopped.
TEST_F(GuideTest, Step36StopsTheTypingAndTheLiftOfStep29) {
  OpenGuide();
  guide->NangCapCtXong();   // target 0 hooked to step 29
  guide->NangCapDaoXong();  // and to step 36
  Tap(Target(0));
  EXPECT_EQ(guide->BuocDaChay(), 36);
  EXPECT_TRUE(bag->menuTuiDo->activeSelf());
  EXPECT_FALSE(Target(0)->activeSelf());
  EXPECT_FALSE(Target(2)->activeSelf());
  h.StepSeconds(1.1);
  SceneObject* r1 = Overlay()->FindChild("r1");
  ASSERT_NE(r1, nullptr) << "step 36 lifts bag dragon 0 after 1 s";
  AddDragon("r9");  // slot 0 holds a dragon again
  ASSERT_EQ(SlotDragon(0)->name(), "r9");
  h.StepSeconds(10);
  EXPECT_EQ(SlotDragon(0)->name(), "r9") << "no 8 s lift of step 29";
  EXPECT_EQ(Hint(), kTextThaThem) << "step 29's text never types";
}

// ---- hooks ---------------------------------------------------------------------------

TEST_F(GuideTest, AHookedControlRunsItsOwnActionFirstAndUnhookingKeepsIt) {
  OpenGuide();
  std::vector<int> ownRuns;  // the step reached when the boat's own action ran
  boat->GetComponent<engine::Button>()->onClick.AddListener([&] { ownRuns.push_back(guide->BuocDaChay()); });
  guide->CloseGuideThucAn();  // step 10: hooked and lifted
  EXPECT_EQ(boat->parent(), Overlay());
  EXPECT_EQ(boat->GetSiblingIndex(), 0) << "lifted as first";
  Tap(boat);
  EXPECT_EQ(ownRuns, std::vector<int>{10}) << "its own action before the hook";
  EXPECT_EQ(guide->BuocDaChay(), 11);
  EXPECT_TRUE(menuThucAn->activeSelf());
  EXPECT_EQ(boat->parent(), dao) << "put back";
  EXPECT_TRUE(Target(3)->activeSelf());

  Target(3)->SetActive(false);
  Tap(boat);
  EXPECT_EQ(ownRuns.size(), 2u) << "its own action stays";
  EXPECT_FALSE(Target(3)->activeSelf()) << "the hook is gone";
}

// The bag's own end of drag opens the swap question for the cell it was
// dropped on; step 31 runs after it and makes the swap the one with island
// dragon 0.
TEST_F(GuideTest, DragHooksRunAfterTheBagsOwnDrag) {
  OpenGuide();
  guide->Vaotuidotiep();
  h.StepSeconds(8.1);
  SceneObject* r1 = Overlay()->FindChild("r1");
  ASSERT_NE(r1, nullptr);
  SceneObject* panel = bag->menuTuiDo->FindChild("DoiRong");
  panel->SetActive(true);
  r1->GetComponent<ItemDragon>()->item->SetPosition(panel->Child(3)->position());
  auto* trigger = r1->GetComponent<engine::EventTrigger>();
  engine::PointerEventData e;
  trigger->OnDrag(e);
  EXPECT_EQ(guide->BuocDaChay(), 30);
  trigger->OnEndDrag(e);
  EXPECT_EQ(guide->BuocDaChay(), 31);
  SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  auto* confirm = dialog->GetComponent<ThongBaoChon>();
  ASSERT_TRUE(confirm->btnChon);
  EXPECT_EQ(confirm->btnChon->sceneObject()->parent(), Overlay()) << "OK lifted as last";
  EXPECT_EQ(std::string(confirm->txtThongBao->text), "Bạn muốn hoán đổi 2 con rồng này ?");
  Tap(confirm->btnChon->sceneObject());
  const auto swaps = net.socket().EmitsOf("DoiRong");
  ASSERT_EQ(swaps.size(), 1u) << "the bag's own cell-3 swap is replaced";
  EXPECT_EQ(swaps[0].data, "\"0-r1\"");
  EXPECT_EQ(guide->BuocDaChay(), 32);
  EXPECT_TRUE(Target(2)->activeSelf());
}

// Many pointer moves of one drag start many waits, but lift the next
// dragon once; a late wait finds the slot empty.
TEST_F(GuideTest, ManyMovesLiftTheNextDragonOnce) {
  RunToFirstLift();
  SceneObject* r1 = Overlay()->FindChild("r1");
  ASSERT_NE(r1, nullptr);
  auto* trigger = r1->GetComponent<engine::EventTrigger>();
  engine::PointerEventData e;
  trigger->OnBeginDrag(e);
  for (int i = 0; i < 10; ++i) {
    trigger->OnDrag(e);
    h.StepSeconds(0.1);
  }
  trigger->OnEndDrag(e);
  h.StepSeconds(2.1);
  SceneObject* r2 = Overlay()->FindChild("r2");
  ASSERT_NE(r2, nullptr);
  EXPECT_EQ(SlotDragon(1), nullptr);
  EXPECT_EQ(SlotDragon(2)->name(), "r3") << "dragon 2 waits for dragon 1's drag";
  int hooks = 0;
  for (const auto& entry : r2->GetComponent<engine::EventTrigger>()->triggers) {
    hooks += entry.callback.listenerCount();
  }
  EXPECT_EQ(hooks, 1) << "one drag hook: r2 was lifted once";
  EXPECT_EQ(guide->BuocDaChay(), 6);
}

// ---- the whole script -------------------------------------------------------------------

TEST_F(GuideTest, TheScriptRunsToTheEnd) {
  RunToFirstLift();
  EXPECT_TRUE(bag->tuirong->activeSelf()) << "the dragon tab";
  PutOutStartingDragons(3);
  EXPECT_EQ(guide->BuocDaChay(), 8);
  Tap(Target(2));  // 9
  EXPECT_FALSE(bag->menuTuiDo->activeSelf());
  Tap(PanelControl(3));  // 10
  Tap(boat);             // 11
  Tap(Target(3));        // 12
  EXPECT_TRUE(food->DauV->activeSelf());
  Tap(Target(4));  // 13
  h.StepSeconds(5.1);
  EXPECT_TRUE(Panel(4)->activeSelf());
  Tap(PanelControl(4));  // 14
  SceneObject* giftButton = box->sceneObject();
  EXPECT_EQ(giftButton->parent(), Overlay());
  Push("Thongbao", R"({"qualevel":"Quà cấp 2","qua":[]})");  // 15
  EXPECT_EQ(giftButton->parent()->name(), "ChucNang");
  h.StepSeconds(0.6);
  Tap(Target(5));  // 16
  EXPECT_FALSE(box->hienlientiep);
  Tap(PanelControl(5));  // 17
  Tap(lai);              // the breeding screen opens
  Push("itemlairong", kCandidates);  // 18
  EXPECT_EQ(lai->parent(), dao);
  h.StepSeconds(1.1);
  SceneObject* first = Overlay()->Child(Overlay()->ChildCount() - 1);
  Tap(first);  // 19
  SceneObject* second = Overlay()->Child(Overlay()->ChildCount() - 1);
  ASSERT_NE(first, second);
  Tap(second);     // 20
  Tap(Target(6));  // the breeding request
  Push("laithanhcong", kNewborn);  // 21
  h.StepSeconds(15.1);
  Tap(Target(7));  // the blessing request
  Push("laithanhcong", R"({"chucphuc":{"truhuyentinh":5,"rong":"RongLua","chiso":[]}})");  // 22
  h.StepSeconds(7.1);
  Tap(Target(8));  // 23
  Tap(Target(9));  // 24
  EXPECT_FALSE(breeding->sceneObject()->activeSelf());
  Tap(PanelControl(6));  // 25
  SceneObject* plot = Overlay()->Child(0);
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->name(), "CongTrinh1");
  Tap(plot);  // 26: the shop opens
  EXPECT_EQ(plots->Child(1), plot) << "put back at its place";
  SceneObject* entry = Overlay()->Child(0);
  EXPECT_EQ(entry->name(), "MoVang");
  Tap(entry);  // 27
  EXPECT_EQ(shop->Find("Panel/contentShopct")->Child(0), entry);
  h.StepSeconds(0.9);
  Tap(Target(10));  // the purchase in gold
  Push("upcongtrinhthanhcong", R"({"congtrinh":{"name":"MoVang"},"trangthai":"thành công"})");  // 28
  Tap(Target(0));  // 29
  h.StepSeconds(8.1);
  SceneObject* newborn = Overlay()->FindChild("nb1");
  ASSERT_NE(newborn, nullptr) << "the newborn, now in bag slot 0, is lifted";
  DragEntry(newborn, 2);  // 30, 31
  auto* confirm = AllMenu::ins->Cached("MenuXacNhan")->GetComponent<ThongBaoChon>();
  engine::Ref<SceneObject> ok(confirm->btnChon->sceneObject());
  EXPECT_EQ(ok->parent(), Overlay()) << "the swap's OK is lifted";
  Tap(ok.Get());  // 32
  h.Step();
  // The next confirm still has its OK button inside the dialog.
  SceneObject* next = AllMenu::ins->GetCreateMenu("MenuXacNhan", CrGame::ins->trencung.Get(), true, 0);
  auto* again = next->GetComponent<ThongBaoChon>();
  ASSERT_TRUE(again->btnChon);
  EXPECT_TRUE(again->btnChon->sceneObject()->IsChildOf(next));
  AllMenu::ins->CloseMenu("MenuXacNhan");
  Tap(Target(2));                        // 33
  EXPECT_EQ(capDao->parent(), Overlay());
  Tap(capDao);  // 34
  EXPECT_EQ(capDao->parent(), dao);
  h.StepSeconds(1.1);
  Push("laithanhcong", R"({"nangcapdaothanhcong":1})");  // 35
  EXPECT_EQ(upgradePanel->Child(1)->name(), "BtnnangcapbangKimCuongDao");
  AddDragon("r9");
  Tap(Target(0));  // 29 and 36
  h.StepSeconds(1.1);
  DragEntry(Overlay()->FindChild("r9"), 1);  // 37
  EXPECT_EQ(guide->BuocDaChay(), 37);
  const size_t regular = net.socket().HandlerCount("laithanhcong") - 1;
  Tap(Target(2));  // 38
  EXPECT_EQ(net.socket().HandlerCount("laithanhcong"), regular) << "the handlers are removed";
  EXPECT_TRUE(zoom->enabled());
  EXPECT_TRUE(box->hienlientiep);
  EXPECT_TRUE(dailyGift->activeSelf());
  EXPECT_FALSE(bag->menuTuiDo->activeSelf());
  h.Step();
  EXPECT_FALSE(guide) << "the overlay is destroyed";

  EXPECT_EQ(Emits("nhanqua"), 1u);
  ASSERT_EQ(Emits("LaiRong"), 1u);
  EXPECT_EQ(net.socket().EmitsOf("LaiRong")[0].data, "\"a1-b2\"");
  EXPECT_EQ(Emits("chucphuc"), 1u);
  ASSERT_EQ(Emits("nangcapcongtrinh"), 1u);
  EXPECT_NE(net.socket().EmitsOf("nangcapcongtrinh")[0].data.find("vang"), std::string::npos);
  ASSERT_EQ(Emits("DoiRong"), 1u);
  EXPECT_EQ(net.socket().EmitsOf("DoiRong")[0].data, "\"0-nb1\"");
}

// After the end, neither the four events nor drags of hooked bag items reach
// anything of the overlay.
TEST_F(GuideTest, AfterTheEndNothingReachesTheOverlay) {
  OpenGuide();
  const size_t before[] = {net.socket().HandlerCount("Thongbao"), net.socket().HandlerCount("itemlairong"),
                           net.socket().HandlerCount("laithanhcong"),
                           net.socket().HandlerCount("upcongtrinhthanhcong")};
  guide->MoTuiDoTiep();
  h.StepSeconds(1.1);
  SceneObject* r1 = Overlay()->FindChild("r1");
  ASSERT_NE(r1, nullptr);
  r1->SetParent(bag->TuiRong->Child(0), true);  // the bag took it back
  guide->CloseGuideThucAn();                      // the boat hooked and lifted
  PutBackBoat();
  auto& boatTaps = boat->GetComponent<engine::Button>()->onClick;
  ASSERT_EQ(boatTaps.listenerCount(), 2);
  guide->Xong();
  h.Step();
  ASSERT_FALSE(guide);
  EXPECT_EQ(net.socket().HandlerCount("Thongbao"), before[0] - 1);
  EXPECT_EQ(net.socket().HandlerCount("itemlairong"), before[1] - 1);
  EXPECT_EQ(net.socket().HandlerCount("laithanhcong"), before[2] - 1);
  EXPECT_EQ(net.socket().HandlerCount("upcongtrinhthanhcong"), before[3] - 1);
  int hooks = 0;
  for (const auto& entry : r1->GetComponent<engine::EventTrigger>()->triggers) {
    hooks += entry.callback.listenerCount();
  }
  EXPECT_EQ(hooks, 0) << "the drag hook is removed";
  EXPECT_EQ(boatTaps.listenerCount(), 1) << "only the boat's own action is left";
  DragEntry(r1, 2);  // nothing of the overlay runs
  Push("laithanhcong", R"({"nangcapdaothanhcong":1})");
}

// ---- fewer starting dragons and pushes out of turn --------------------------------

class GuideTwoDragons : public GuideTest {
 protected:
  GuideTwoDragons() : GuideTest(2) {}
};

TEST_F(GuideTwoDragons, ReachesStep8AfterTheLastDragonAndIgnoresAnEarlyBreedResult) {
  RunToFirstLift();
  CaptureLog();
  Push("laithanhcong", kNewborn);
  EXPECT_EQ(guide->BuocDaChay(), 5) << "an early breed result does nothing";
  EXPECT_TRUE(Logged("\"additem\" at step 5 ignored"));
  PutOutStartingDragons(2);
  EXPECT_EQ(guide->BuocDaChay(), 8);
  EXPECT_TRUE(Target(2)->activeSelf());
  Tap(Target(2));
  EXPECT_EQ(guide->BuocDaChay(), 9);
  EXPECT_TRUE(Panel(3)->activeSelf());
}

class GuideEmptyBag : public GuideTest {
 protected:
  GuideEmptyBag() : GuideTest(0) {}
};

TEST_F(GuideEmptyBag, GoesToStep8AtOnce) {
  RunToFirstLift();
  EXPECT_EQ(guide->BuocDaChay(), 8);
  EXPECT_TRUE(Target(2)->activeSelf());
}

}  // namespace
}  // namespace game::socialtest
