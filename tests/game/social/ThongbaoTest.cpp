// The push "Thongbao" on the real game scene: which keys apply together,
// the quick-notice stagger, the running banner's timing, the level reward
// panel and received gifts.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/social/HopQua.h"
#include "tests/CaseName.h"
#include "tests/game/social/PushFixture.h"

namespace game::socialtest {
namespace {

using engine::SceneObject;

// Feeds JSON pushes into a real game scene and checks the scene objects they leave behind. SetUp
// builds a prize panel by hand and hangs its parts on the scene's HopQua, so the reward and gift
// keys have something to fill. A test then sends its push through Notice, lets time pass with h,
// and reads the result from the panel, the quick-notice stack or the banner. Time adds up within a
// test, so the steps of the timing tests depend on those before them.
class ThongbaoTest : public PushTest {
 protected:
  void SetUp() override {
    PushTest::SetUp();
    // A marker value: a test that still reads "-" afterwards proves that the push never wrote the
    // level.
    CrGame::ins->txtLevel->text = "-";
    box = dynamic_cast<HopQua*>(NetworkManager::ins->hopqua.Get());
    ASSERT_NE(box, nullptr);
    // The prize panel, laid out as the gift box's template is.
    SceneObject* layer = CrGame::ins->trencung.Get();
    SceneObject* panel = engine::CreateUiObject("menuNhanQua", layer);
    // Starts hidden, so an active panel after a push shows that the push opened it.
    panel->SetActive(false);
    box->menuNhanQua = panel;
    box->Slot = engine::CreateUiObject("Slot", panel);
    // The header takes child 0 of Slot, so later child counts are one more than the number of
    // prizes.
    engine::CreateUiObject("Header", box->Slot.Get());
    box->txtQua = engine::CreateUiObject("txtQua", panel)->AddComponent<engine::Text>();
    box->Thongbaoconnua = engine::CreateUiObject("Thongbaoconnua", panel);
    box->Thongbaoconnua->SetActive(false);
    box->btnNhanQua = engine::CreateUiObject("btnNhanQua", panel)->AddComponent<engine::Button>();
    // Starts locked, so that the reward test can tell that the push unlocked it.
    box->btnNhanQua->interactable = false;
    SceneObject* slot = engine::CreateUiObject("SlotQua", nullptr);
    slot->SetActive(false);
    // The two texts hang under the picture, not under the slot itself: "name" is its child 0 and
    // "count" its child 1.
    SceneObject* picture = engine::CreateUiObject("img", slot);
    picture->AddComponent<engine::Image>();
    engine::CreateUiObject("name", picture)->AddComponent<engine::Text>();
    engine::CreateUiObject("count", picture)->AddComponent<engine::Text>();
    slot->AddComponent<QuaBay>()->SetEnabled(false);
    box->SlotQua = slot;
  }
  void Notice(const std::string& json) { Push("Thongbao", json); }

  // Texts of the quick notices on show.
  std::vector<std::string> QuickNotices() {
    std::vector<std::string> out;
    // Null while no notice stack is cached; the loop then does not run and the result is empty.
    SceneObject* stack = AllMenu::ins->Cached("infoitem");
    for (int i = 0; stack != nullptr && i < stack->ChildCount(); ++i) {
      // Inactive children are skipped, so the result counts what is visible rather than what the
      // stack holds.
      if (stack->Child(i)->activeSelf()) out.push_back(TextOf(stack->Child(i)->Child(0)));
    }
    return out;
  }
  // The frame and the text holder are separate objects, and the banner counts as shown when both
  // are active.
  bool BannerShown() {
    NetworkManager& n = *NetworkManager::ins;
    return n.Thongbao->activeSelf() && n.TextThongbao->activeSelf();
  }
  std::string BannerText() { return TextOf(NetworkManager::ins->TextThongbao->Child(0)); }

  HopQua* box = nullptr;
};

// ---- dispatch ------------------------------------------------------------------

struct DispatchCase {
  const char* name;
  const char* json;
  bool overlay;
  // Number of notices visible one frame after the push, not the number queued.
  int quickNotices;
  bool rewardPanel;
  bool levelBanner;
  // Expected level text; "-" means that no key of the push reached it.
  const char* level;
  int coqua;
};

class ThongbaoDispatch : public ThongbaoTest, public ::testing::WithParamInterface<DispatchCase> {};

// Each case checks all six results, so a key that should have been passed over is caught as well
// as one that should have applied.
TEST_P(ThongbaoDispatch, AppliesTheKeysInTheirOrder) {
  const DispatchCase& c = GetParam();
  Notice(c.json);
  h.Step();  // queued quick notices show from the next frame
  CrGame& g = *CrGame::ins;
  EXPECT_EQ(g.menuload->activeSelf(), c.overlay);
  EXPECT_EQ(static_cast<int>(QuickNotices().size()), c.quickNotices);
  EXPECT_EQ(box->menuNhanQua->activeSelf(), c.rewardPanel);
  EXPECT_EQ(g.PanelThangCap->activeSelf(), c.levelBanner);
  EXPECT_EQ(g.txtLevel->text, c.level);
  EXPECT_EQ(box->coqua, c.coqua);
}

// The rows pin down which key ends the handling. With "qualevel" and "lencap" together the panel
// opens and the level stays "-". "lencap" with level 5 and "updateExp" with level 6 both apply,
// which leaves the banner up and the text at "6". "updateExp" ends before "addqua", so coqua stays
// 0 and not 5. With "quaconlai" 3 and "addqua" 7 the result is 3.
INSTANTIATE_TEST_SUITE_P(
    Table, ThongbaoDispatch,
    ::testing::Values(
        DispatchCase{"OverlayQuickNoticeAndRewardTogether",
                     R"({"tb":"Bảo trì","a":true,"btok":false,"tbnhanh":{"tb":"Xin chào","time":2},
                         "qualevel":"Quà cấp 5","qua":[]})",
                     true, 1, true, false, "-", 0},
        DispatchCase{"RewardPanelEndsBeforeLevelUp",
                     R"({"qualevel":"Quà cấp 5","qua":[],"lencap":{"level":5,"maxexp":100,"exp":10}})",
                     false, 0, true, false, "-", 0},
        DispatchCase{"LevelUpThenExperience",
                     R"({"lencap":{"level":5,"maxexp":100,"exp":10},"updateExp":{"level":6,"maxexp":200,"exp":50}})",
                     false, 0, false, true, "6", 0},
        DispatchCase{"ExperienceEndsBeforeGifts",
                     R"({"updateExp":{"level":6,"maxexp":200,"exp":50},"addqua":5})", false, 0, false,
                     false, "6", 0},
        DispatchCase{"GiftsBeforePendingCount", R"({"nhanqua":{"qua":[]},"quaconlai":3,"addqua":7})",
                     false, 0, false, false, "-", 3},
        DispatchCase{"PendingCountBeforeName", R"({"addqua":7,"doiten":"Rồng"})", false, 0, false,
                     false, "-", 7}),
    ::testsupport::CaseName{});

TEST_F(ThongbaoTest, ExperienceFillsTheBarAndLevelUpShowsTheBanner) {
  Notice(R"({"lencap":{"level":12,"maxexp":400,"exp":100}})");
  CrGame& g = *CrGame::ins;
  EXPECT_EQ(g.txtThangCap->text, "Thăng Cấp 12");
  EXPECT_FLOAT_EQ(g.MaxExp, 400);
  // 100 of 400 experience points fill a quarter of the bar.
  EXPECT_FLOAT_EQ(g.imgThanhLevel->fillAmount, 0.25f);
  // Dividing 0 by 0 would give NaN, which equals nothing, so the check below would fail on it.
  Notice(R"({"updateExp":{"level":12,"maxexp":0,"exp":0}})");
  EXPECT_FLOAT_EQ(g.imgThanhLevel->fillAmount, 0) << "no NaN from an empty level";
}

// ---- timing --------------------------------------------------------------------

TEST_F(ThongbaoTest, QuickNoticesStartStaggeredAndSameTextsTogether) {
  Notice(R"({"tbnhanh":{"tb":"Một","time":7}})");
  Notice(R"({"tbnhanh":{"tb":"Hai","time":7}})");
  // Still short of the 2 s gap, so the second text must be waiting; the next step brings the total
  // to 2.1 s.
  h.StepSeconds(1.8);
  EXPECT_EQ(QuickNotices(), (std::vector<std::string>{"Một"}));
  h.StepSeconds(0.3);
  EXPECT_EQ(QuickNotices().size(), 2u) << "the second starts 2 s after the first";
  // By now the first text must have left the queue; "Hai" may still stand at its front.
  EXPECT_TRUE(NetworkManager::ins->listThongBao.empty() ||
              NetworkManager::ins->listThongBao.front() == "Hai");

  // Brings the clock to about 10.1 s, by which both 7 s notices must be gone, as the check below
  // expects nothing but the two new ones.
  h.StepSeconds(8);
  Notice(R"({"tbnhanh":{"tb":"Ba","time":3}})");
  Notice(R"({"tbnhanh":{"tb":"Ba","time":3}})");
  h.Step();
  EXPECT_EQ(QuickNotices(), (std::vector<std::string>{"Ba", "Ba"}));
}

// The clock runs as follows: the first banner comes at 0 s, the second push at 3 s, and the checks
// fall at 10.8, 11.2, 12.8, 13.2, 23.8 and 24.2 s. A banner therefore lasts 11 s, and the next
// follows after a 2 s pause.
TEST_F(ThongbaoTest, ARunningBannerWaitsForTheOneOnShow) {
  Notice(R"({"thongbaochay":"Sự kiện mới"})");
  h.Step();
  EXPECT_TRUE(BannerShown());
  EXPECT_EQ(BannerText(), "Sự kiện mới");
  h.StepSeconds(3);
  Notice(R"({"thongbaochay":"Bảo trì lúc 12:00"})");
  h.StepSeconds(7.8);
  EXPECT_TRUE(BannerShown());
  EXPECT_EQ(BannerText(), "Sự kiện mới");
  h.StepSeconds(0.4);
  EXPECT_FALSE(BannerShown()) << "the first goes at 11 s";
  h.StepSeconds(1.6);
  EXPECT_FALSE(BannerShown());
  h.StepSeconds(0.4);
  EXPECT_TRUE(BannerShown()) << "the second comes at 13 s";
  EXPECT_EQ(BannerText(), "Bảo trì lúc 12:00");
  h.StepSeconds(10.6);
  EXPECT_TRUE(BannerShown());
  h.StepSeconds(0.4);
  EXPECT_FALSE(BannerShown());
}

// ---- rewards and gifts -------------------------------------------------------------

TEST_F(ThongbaoTest, TheLevelRewardPanelNotesMoreThanThreeRewards) {
  const std::string item = R"({"name":"Vang","soluong":"100","nametv":"Vàng"})";
  // A dragon prize has "namerong" and "nameobject" where an item has "name" and "nametv".
  const std::string dragon = R"({"namerong":"Rồng Lửa","nameobject":"RongLua","sao":2,"tienhoa":1})";
  Notice(R"({"qualevel":"Quà cấp 5","qua":[)" + item + "," + dragon + "," + item + "]}");
  EXPECT_EQ(box->txtQua->text, "Quà cấp 5");
  EXPECT_FALSE(box->Thongbaoconnua->activeSelf());
  EXPECT_TRUE(box->btnNhanQua->interactable);
  // The header and three prizes; three do not yet raise the note that there are more.
  ASSERT_EQ(box->Slot->ChildCount(), 4);
  // Child 0 is the header and child 1 the first item, so the dragon is child 2, named "Qua" plus
  // its "nameobject".
  EXPECT_EQ(box->Slot->Child(2)->name(), "QuaRongLua");

  Notice(R"({"qualevel":"Quà cấp 6","qua":[)" + item + "," + item + "," + item + "," + item + "]}");
  EXPECT_TRUE(box->Thongbaoconnua->activeSelf());
  h.Step();
  // The header and four new slots; had the earlier three stayed, there would be 8 children.
  EXPECT_EQ(box->Slot->ChildCount(), 5) << "the earlier slots are gone";
}

TEST_F(ThongbaoTest, ReceivedGiftsFlyAndAskForTheNextOnceWhenPending) {
  // Both rounds share one scene, so the second starts with the eggs of the first already in the
  // bag.
  for (int pending : {2, 0}) {
    box->AddSlotQua("Vang", "100", "Vàng", false, 0);
    box->AddSlotQua("Exp", "5", "Kinh nghiệm", false, 0);
    box->AddSlotQua("Trung", "3", "Trứng", false, 0);
    // Cleared after the slots are set up, so that the count below covers just this push.
    net.socket().ClearEmits();
    const int eggs = Inventory::ins->GetItem("Trung");
    // The gifts come in another order than the slots were added, so the outcome must not hang on
    // matching positions.
    Notice(R"({"nhanqua":{"qua":[{"name":"Exp","soluong":5},{"name":"Trung","soluong":3},{"name":"Vang","soluong":100}]},
             "quaconlai":)" + std::to_string(pending) + "}");
    EXPECT_EQ(box->Slot->ChildCount(), 1) << "every prize slot has flown";
    EXPECT_EQ(Inventory::ins->GetItem("Trung"), eggs + 3);
    // Experience is a prize but not a bag item, so its count stays 0 although 5 were received.
    EXPECT_EQ(Inventory::ins->GetItem("Exp"), 0);
    // Two pending gifts still cause one request, not two.
    EXPECT_EQ(net.socket().EmitsOf("xemqua").size(), pending > 0 ? 1u : 0u) << pending;
  }
}

TEST_F(ThongbaoTest, AnAcceptedNameClosesTheNameEntryAndOpensTheWalkThrough) {
  SceneObject* entry = AllMenu::ins->GetCreateMenu("MenuDatTen", CrGame::ins->trencung.Get(), true, 0);
  ASSERT_NE(entry, nullptr);
  // The handle turns false once the object is destroyed, which the raw pointer could not show.
  engine::Ref<SceneObject> entryRef(entry);
  SceneObject* layer = SceneObject::FindActive("CanvasTrenCung");
  ASSERT_NE(layer, nullptr);
  // Taken before the push, to compare with the layer's last child once the guide has been added.
  engine::Ref<SceneObject> last(layer->Child(layer->ChildCount() - 1));
  Notice(R"({"doiten":"Rồng Lửa"})");
  h.Step();
  EXPECT_FALSE(entryRef);
  EXPECT_EQ(AllMenu::ins->Cached("MenuDatTen"), nullptr);
  EXPECT_EQ(CrGame::ins->FB_userName->text, "Rồng Lửa");
  SceneObject* guide = AllMenu::ins->Cached("MenuHuongDan");
  ASSERT_NE(guide, nullptr) << "the walk-through opens";
  EXPECT_EQ(guide->parent(), layer);
  ASSERT_TRUE(last);
  EXPECT_EQ(layer->Child(layer->ChildCount() - 1), last.Get()) << "the last layer stays above it";
}

}  // namespace
}  // namespace game::socialtest
