// The push "updateMoney" on the real game scene: which keys apply together,
// the money pop, the rage gauge and team skills, quests, divine dragons, the
// connection keys and the achievement notices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/VienChinh.h"
#include "game/battle/dataLamCham.h"
#include "game/modes/GiaoDienPVP.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/social/MenuThanhTuu.h"
#include "game/social/NhiemVu.h"
#include "game/social/StatePushes.h"
#include "tests/CaseName.h"
#include "tests/game/social/PushFixture.h"

namespace game::socialtest {
namespace {

using engine::SceneObject;

// Sends "updateMoney" pushes to a real game scene and checks the counters, bag, battle stage,
// quest panel, dialogs and connection that they change. SetUp marks the money and rage texts with
// "-" and fetches the battle display, so a test can tell a written value from an untouched one.
// Most behaviour is reached through Money, while the sheep spell's numbers and targets are checked
// by direct calls. Effects that take time are followed by stepping h, so each wait counts from the
// steps before it.
class UpdateMoneyTest : public PushTest {
 protected:
  void SetUp() override {
    PushTest::SetUp();
    CrGame& g = *CrGame::ins;
    g.txtVang->text = g.txtKimCuong->text = g.txtDanhVong->text = "-";
    // A fatal check, because the next line goes through this pointer.
    ASSERT_TRUE(VienChinh::vienchinh);
    hud = VienChinh::vienchinh->GetGiaoDien();
    ASSERT_NE(hud, nullptr);
    RageText()->text = "-";
  }
  void Money(const std::string& json) { Push("updateMoney", json); }

  // The gauge is the first child of OSkill; its child 0 carries the fill picture and its child 1
  // the number.
  SceneObject* Gauge() { return hud->OSkill->Child(0); }
  engine::Text* RageText() { return Gauge()->Child(1)->GetComponent<engine::Text>(); }
  float RageFill() { return Gauge()->Child(0)->GetComponent<engine::Image>()->fillAmount; }
  SceneObject* Dialog() { return AllMenu::ins->Cached("MenuXacNhan"); }
  // Gives "" both when no dialog is cached and when it or a parent is hidden, so an empty result
  // means that no notice is visible.
  std::string DialogText() {
    SceneObject* d = Dialog();
    return d != nullptr && d->activeInHierarchy() ? TextOf(d->Find("txtThongBao")) : "";
  }

  // Belongs to the stage; the fixture just keeps a pointer to it for the length of a test.
  GiaoDienPVPBase* hud = nullptr;
};

// ---- dispatch ------------------------------------------------------------------

struct DispatchCase {
  const char* name;
  const char* json;
  // For this and the next three fields "-" means that the push must leave the text alone.
  const char* gold;
  const char* diamond;
  const char* fame;
  const char* rage;
  int trung;  // count of the bag item "Trung" afterwards (4 before)
};

class UpdateMoneyDispatch : public UpdateMoneyTest,
                            public ::testing::WithParamInterface<DispatchCase> {};

// Reads every counter and the bag in each case, so a key applied out of turn shows up even if the
// expected one worked.
TEST_P(UpdateMoneyDispatch, AppliesOneCurrencyAndTheFirstOtherKey) {
  const DispatchCase& c = GetParam();
  // Four eggs beforehand let the table tell an addition, a removal and no change apart.
  Inventory::ins->AddItem("Trung", 4);
  ASSERT_EQ(Inventory::ins->GetItem("Trung"), 4);
  Money(c.json);
  CrGame& g = *CrGame::ins;
  EXPECT_EQ(g.txtVang->text, c.gold);
  EXPECT_EQ(g.txtKimCuong->text, c.diamond);
  EXPECT_EQ(g.txtDanhVong->text, c.fame);
  EXPECT_EQ(RageText()->text, c.rage);
  EXPECT_EQ(Inventory::ins->GetItem("Trung"), c.trung);
}

// Gold comes before diamonds and diamonds before fame, wherever they stand in the JSON. One
// further key may follow: fame 300 with 2 eggs gives "300" and 4 + 2 = 6. Rage stops the item,
// leaving 4, and a removal of 1 wins over an addition of 5, leaving 3. Text that is no number,
// negative amounts and the 50-digit amount leave the old text, while "1.2K" and "12.500" are shown
// as sent. The achievement key does not stop the item: 4 + 3 = 7.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateMoneyDispatch,
    ::testing::Values(
        DispatchCase{"GoldBeforeDiamonds", R"({"updatevang":"1.2K","updatekimcuong":"50"})", "1.2K",
                     "-", "-", "-", 4},
        DispatchCase{"DiamondsBeforeFame", R"({"updatedanhvong":"9","updatekimcuong":50})", "-",
                     "50", "-", "-", 4},
        DispatchCase{"FameAndAnItem",
                     R"({"updatedanhvong":"300","additem":{"nameitem":"Trung","soluong":2}})", "-",
                     "-", "300", "-", 6},
        DispatchCase{"RageEndsBeforeTheItem",
                     R"({"updateNoKhi":75,"additem":{"nameitem":"Trung","soluong":2}})", "-", "-",
                     "-", "75", 4},
        DispatchCase{"RemovalBeforeAddition",
                     R"({"additem":{"nameitem":"Trung","soluong":5},"xoaitem":{"nameitem":"Trung","soluong":1}})",
                     "-", "-", "-", "-", 3},
        DispatchCase{"GoldNotANumberIsKept", R"({"updatevang":"abc"})", "-", "-", "-", "-", 4},
        DispatchCase{"NegativeGoldIsKept", R"({"updatevang":"-1"})", "-", "-", "-", "-", 4},
        DispatchCase{"GoldPastTheCounterIsKept",
                     R"({"updatevang":"99999999999999999999999999999999999999999999999999"})", "-", "-",
                     "-", "-", 4},
        DispatchCase{"DiamondsAsANegativeNumberAreKept", R"({"updatekimcuong":-5})", "-", "-", "-", "-", 4},
        DispatchCase{"GroupedGoldShows", R"({"updatevang":"12.500"})", "12.500", "-", "-", "-", 4},
        DispatchCase{"AchievementIsLastInLine",
                     R"({"UpdateThanhTuu":{"thongbao":"x","namethanhtuu":"y"},"additem":{"nameitem":"Trung","soluong":3}})",
                     "-", "-", "-", "-", 7}),
    ::testsupport::CaseName{});

// ---- money pop -----------------------------------------------------------------

TEST_F(UpdateMoneyTest, GoldHidesItsCounterWhileACopyPulsesOnTheTopLayer) {
  // The text's parent is the object that gets hidden, so the whole counter goes and not just its
  // digits.
  SceneObject* counter = CrGame::ins->txtVang->sceneObject()->parent();
  // Taken before the push, since the copy's growth is measured against the counter's own scale.
  const float scale = counter->localScale().x;
  Money(R"({"updatevang":"10"})");
  EXPECT_FALSE(counter->activeSelf());
  h.StepSeconds(0.12);
  SceneObject* copy = CrGame::ins->trencung->FindChild("delayhiento");
  ASSERT_NE(copy, nullptr);
  // Lets the last check see that the copy was destroyed and not merely hidden.
  engine::Ref<SceneObject> copyRef(copy);
  EXPECT_TRUE(copy->activeSelf());
  // The last place among the layer's children puts the copy above the others.
  EXPECT_EQ(copy->GetSiblingIndex(), CrGame::ins->trencung->ChildCount() - 1);
  // The counter stretches over its bar's height; the copy keeps its size
  // rather than stretching over the whole layer.
  const engine::Vec2 size = engine::RectTransform::Of(counter)->size();
  const engine::Vec2 copySize = engine::RectTransform::Of(copy)->size();
  EXPECT_FLOAT_EQ(copySize.x, size.x);
  EXPECT_FLOAT_EQ(copySize.y, size.y);
  // 0.39 s after the push, when the copy is near its largest.
  h.StepSeconds(0.27);
  EXPECT_GT(copy->localScale().x, scale * 1.15f) << "grown towards 1.2 in 0.3 s";
  // 2.12 s after the push: the copy is back at its own scale but still exists, and the counter has
  // not returned.
  h.StepSeconds(1.73);
  EXPECT_FALSE(counter->activeSelf()) << "hidden for 2.3 s";
  EXPECT_NEAR(copy->localScale().x, scale, 1e-3);
  // 2.42 s after the push, past the end of both the copy and the hiding.
  h.StepSeconds(0.3);
  EXPECT_TRUE(counter->activeSelf());
  EXPECT_FALSE(copyRef) << "the copy lives 2.2 s";
}

TEST_F(UpdateMoneyTest, AHiddenCounterStaysHiddenAfterThePop) {
  SceneObject* fame = CrGame::ins->txtDanhVong->sceneObject();
  fame->SetActive(false);
  Money(R"({"updatedanhvong":"7"})");
  // Longer than the 2.3 s that the gold counter stays hidden, so a pop that switched the counter
  // on regardless would be seen here.
  h.StepSeconds(3);
  EXPECT_FALSE(fame->activeSelf());
  // The text is updated even though nobody can see it.
  EXPECT_EQ(CrGame::ins->txtDanhVong->text, "7");
}

// ---- rage and team skills --------------------------------------------------------

TEST_F(UpdateMoneyTest, RageFillsTheGaugeAndHidesTheBuyDialog) {
  // Opened first, so that the push has a visible dialog to hide.
  SceneObject* dialog = AllMenu::ins->GetCreateMenu("MenuXacNhan", CrGame::ins->trencung.Get(), true, 0);
  ASSERT_NE(dialog, nullptr);
  Money(R"({"updateNoKhi":"75"})");
  // 75 fills half the gauge, which puts a full one at 150.
  EXPECT_FLOAT_EQ(RageFill(), 0.5f);
  EXPECT_EQ(RageText()->text, "75");
  EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(UpdateMoneyTest, ASkillSetsItsCooldownAndAnUnknownSlotIsRefused) {
  VienChinh& stage = *VienChinh::vienchinh;
  // Three slots make 0 to 2 the valid indexes.
  stage.timeskill = {0, 0, 0};
  // The cooldown comes from "time" (12.5) and not from "timeskill" (5); "sonokhi" goes to the rage
  // gauge.
  Money(R"({"useskill":{"index":1,"nameskill":"DatBom","sonokhi":30,"time":12.5,"satthuong":100,"level":3,"timeskill":5}})");
  EXPECT_EQ(stage.timeskill, (std::vector<float>{0, 12.5f, 0}));
  EXPECT_EQ(RageText()->text, "30");

  // One index just past the end and one below the start.
  for (const char* index : {"3", "-1"}) {
    // Emptied each round, so that the message found below belongs to this push and not to the one
    // before.
    logged.clear();
    Money(std::string(R"({"useskill":{"index":)") + index +
          R"(,"nameskill":"DatBom","sonokhi":60,"time":9,"satthuong":1,"level":1,"timeskill":1}})");
    EXPECT_EQ(stage.timeskill, (std::vector<float>{0, 12.5f, 0})) << index;
    EXPECT_TRUE(Logged("no skill slot")) << index;
    EXPECT_EQ(RageText()->text, "60") << "the gauge before the slot stays applied";
  }
}

// A fighter that records the speed orders it is given.
class SpeedFighter : public DragonPVEController {
 public:
  // Holds copies in order of arrival, so they can be read after the push has returned.
  std::vector<dataLamCham> orders;
  void LamChamABS(const dataLamCham& data) override { orders.push_back(data); }
  // The remaining overrides are empty, so this fighter does nothing but record.
  void ABSAwake() override {}
  void AbsStart() override {}
  void Updatee() override {}
  void ABSAnimatorRun() override {}
  void ABSAnimatorAttack() override {}
  void AbsUpdateAnimIdle() override {}
  void ABSAnimWin() override {}
  void AbsUpdateAnimAttack() override {}
  void AbsMatMau(float, DragonPVEController*, bool) override {}
  void SetHp(float, bool) override {}
  void SetHpOnline(const EventJson&) override {}
  void SkillMoveOk() override {}
  void DayLuiABS() override {}
  void BienCuuABS(float) override {}
};

TEST_F(UpdateMoneyTest, RageBurstSpeedsUpTheBlueUnitsUpToTheFirstWithoutAFighter) {
  VienChinh& stage = *VienChinh::vienchinh;
  // One slot is enough, as the push below uses index 0.
  stage.timeskill = {0};
  SceneObject* blue = stage.TeamXanh.Get();
  std::vector<SpeedFighter*> fighters;
  for (const char* unit : {"xanh1", "xanh2", "gap", "xanh3"}) {
    SceneObject* u = SceneObject::Create(unit, blue);
    // The unit stays in the team without a child, so the walk finds no fighter there. It stands
    // between the second and third fighter, which is why fighters[2] belongs to "xanh3".
    if (std::string(unit) == "gap") continue;
    SceneObject* skill = SceneObject::Create("SkillDra", u);
    skill->SetActive(false);  // an order, not a fight: the fighter stays asleep
    fighters.push_back(skill->AddComponent<SpeedFighter>());
  }
  // "time" and "timeskill" differ on purpose: the order must last 6, the "timeskill", and not 20.
  Money(R"({"useskill":{"index":0,"nameskill":"SamNo","sonokhi":0,"time":20,"satthuong":0,"level":1,"timeskill":6}})");
  // Fatal, because orders[0] is read further down.
  ASSERT_EQ(fighters[0]->orders.size(), 1u);
  EXPECT_EQ(fighters[1]->orders.size(), 1u);
  EXPECT_TRUE(fighters[2]->orders.empty()) << "the walk stops at the unit without a fighter";
  const dataLamCham& o = fighters[0]->orders[0];
  EXPECT_FLOAT_EQ(o.time, 6);
  EXPECT_EQ(o.tangtoc, "0.7+0.7+1.3");
  EXPECT_FLOAT_EQ(o.chia, 0);
  EXPECT_TRUE(o.eff.empty());
  EXPECT_FALSE(o.setOnline);
  EXPECT_TRUE(o.set);
}

struct SheepCase {
  const char* name;
  // A float, as the level is handed to BienCuuOfLevel as it stands.
  float level;
  int targets;
  float time;
};

// Needs no game scene, because the spell's numbers follow from the level alone.
class SheepByLevel : public ::testing::TestWithParam<SheepCase> {};

TEST_P(SheepByLevel, CountsTargetsAndTime) {
  const SheepCase& c = GetParam();
  const social::BienCuuSpell spell = social::BienCuuOfLevel(c.level);
  EXPECT_EQ(spell.targets, c.targets);
  // Compared with a small tolerance, as sums of tenths are not exact in floating point.
  EXPECT_NEAR(spell.time, c.time, 1e-4);
}

// Up to level 15 the rows fit two targets a level and 8 s plus 0.1 s for each level after the
// first: level 14 gives 28 and 8 + 1.3 = 9.3 s. Beyond 15 each level adds one target and 0.3 s:
// level 18 gives 30 + 3 = 33 and 9.4 + 0.9 = 10.3 s. Levels 15 and 16 are both listed to hold the
// turning point.
INSTANTIATE_TEST_SUITE_P(Table, SheepByLevel,
                         ::testing::Values(SheepCase{"Level1", 1, 2, 8.0f}, SheepCase{"Level2", 2, 4, 8.1f},
                                           SheepCase{"Level14", 14, 28, 9.3f},
                                           SheepCase{"Level15", 15, 30, 9.4f},
                                           SheepCase{"Level16", 16, 31, 9.7f},
                                           SheepCase{"Level18", 18, 33, 10.3f}),
                         ::testsupport::CaseName{});

TEST_F(UpdateMoneyTest, SheepTargetsTheFirstRedUnitsAndNoneAgainstTheWorldBoss) {
  VienChinh& stage = *VienChinh::vienchinh;
  SceneObject* red = stage.TeamDo.Get();
  // The tower has to be child 0, with the units created next following it in order.
  ASSERT_EQ(red->ChildCount(), 1) << "only the tower";
  for (const char* unit : {"do1", "do2", "do3"}) SceneObject::Create(unit, red);

  std::vector<std::string> names;
  // Level 2 asks for 4 targets with 3 units standing, so the list must end at the last unit rather
  // than run past it.
  for (SceneObject* t : social::BienCuuTargets(stage, social::BienCuuOfLevel(2).targets))
    names.push_back(t->name());
  EXPECT_EQ(names, (std::vector<std::string>{"do1", "do2", "do3"})) << "4 asked, 3 there";
  ASSERT_EQ(social::BienCuuTargets(stage, 2).size(), 2u);
  EXPECT_EQ(social::BienCuuTargets(stage, 2)[0]->name(), "do1") << "the tower is never a target";

  // Set last, because it changes the stage for whatever follows. The three units are still there,
  // so the empty result comes from the mode.
  stage.chedodau = CheDoDau::BossTG;
  EXPECT_TRUE(social::BienCuuTargets(stage, 30).empty());
}

// ---- quests ----------------------------------------------------------------------

TEST_F(UpdateMoneyTest, QuestUnlockFillsTheRowsAndRewards) {
  auto* quests = dynamic_cast<NhiemVu*>(NetworkManager::ins->Nhiemvu.Get());
  ASSERT_NE(quests, nullptr);
  SceneObject* list = quests->ContentNVHangNgay.Get();
  SceneObject* panel = quests->QuaNhanHangNgay.Get();
  panel->SetActive(false);
  // The lock row is the last child of the list. It and a done mark are switched on first, so that
  // finding them off proves that the push did it.
  list->Child(list->ChildCount() - 1)->SetActive(true);
  list->Child(2)->Child(3)->SetActive(true);
  // Child 1 is the second reward slot, which the "Exp" entry below lands in.
  SceneObject* expSlot = panel->Child(0)->Child(1);
  // Kept from before the push, to show that "Exp" changes the amount but not the picture.
  engine::SpritePtr ownPicture = expSlot->Child(0)->GetComponent<engine::Image>()->sprite;

  // The quest keys become the names of the rows, in order. Progress and amounts come as numbers in
  // some entries and as strings in others, and both forms must work.
  Money(R"({"mokhoaNhiemvu":{"nhiemvuhangngay":{"allNhiemvu":{
      "nv_a":{"namenhiemvu":"Cho rồng ăn","dalam":1,"maxnhiemvu":5},
      "nv_b":{"namenhiemvu":"Thu hoạch","dalam":"0","maxnhiemvu":"3"},
      "nv_c":{"namenhiemvu":"Ấp trứng","dalam":2,"maxnhiemvu":2},
      "nv_d":{"namenhiemvu":"Đánh boss","dalam":0,"maxnhiemvu":1}},
    "QuaNhanDuoc":[{"namequa":"Vang","soluong":"100"},{"namequa":"Exp","soluong":"50"}],
    "CoTheNhanDuoc":[{"namequa":"KimCuong","soluong":"5"}]}}})");

  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(list->Child(list->ChildCount() - 1)->activeSelf()) << "the lock row goes";
  EXPECT_EQ(list->Child(0)->name(), "nv_a");
  EXPECT_EQ(TextOf(list->Child(1)->Child(2)), "Thu hoạch");
  // Progress reads as "dalam" over "maxnhiemvu", here 0 of 3.
  EXPECT_EQ(TextOf(list->Child(1)->Child(1)->Child(0)), "0/3");
  EXPECT_FALSE(list->Child(2)->Child(3)->activeSelf()) << "done marks hidden";
  EXPECT_EQ(TextOf(expSlot->Child(1)), "50");
  EXPECT_EQ(expSlot->Child(0)->GetComponent<engine::Image>()->sprite, ownPicture) << "Exp keeps its picture";
  // The slots are filled in one run: two rewards take 0 and 1, the possible one takes 2, and slot
  // 3 has nothing left to show and is hidden.
  EXPECT_TRUE(panel->Child(0)->Child(2)->activeSelf());
  EXPECT_EQ(TextOf(panel->Child(0)->Child(2)->Child(1)), "5");
  EXPECT_FALSE(panel->Child(0)->Child(3)->activeSelf());
}

TEST_F(UpdateMoneyTest, QuestUnlockWithFewerThanFourQuestsFillsWhatItHas) {
  auto* quests = dynamic_cast<NhiemVu*>(NetworkManager::ins->Nhiemvu.Get());
  SceneObject* panel = quests->QuaNhanHangNgay.Get();
  SceneObject* list = quests->ContentNVHangNgay.Get();
  panel->SetActive(false);
  // A marker: with a single quest sent, the second row must keep this name.
  list->Child(1)->SetName("old1");
  // Both reward lists are empty, and the panel must open all the same.
  Money(R"({"mokhoaNhiemvu":{"nhiemvuhangngay":{"allNhiemvu":{"nv_a":{"namenhiemvu":"a","dalam":1,"maxnhiemvu":5}},
    "QuaNhanDuoc":[],"CoTheNhanDuoc":[]}}})");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(list->Child(0)->name(), "nv_a");
  EXPECT_EQ(list->Child(1)->name(), "old1");
}

// ---- divine dragons, connection ----------------------------------------------------

TEST_F(UpdateMoneyTest, DivineDragonHungerSetsTheFlagAndTheBubble) {
  SceneObject* island = SceneObject::Create("BGDao2", CrGame::ins->AllDao.Get());
  // The inner call runs first, so "body" ends up under "BeTuyetThanLong" on the island; the push
  // names the dragon without the "Be".
  SceneObject* body = SceneObject::Create("body", SceneObject::Create("BeTuyetThanLong", island));
  auto* anim = body->AddComponent<engine::Animator>();
  // The least the test needs: the bool "Doi" that the push sets, and one state to play.
  auto controller = engine::AnimatorController::Parse(
      R"({"parameters": [{"name": "Doi", "type": "bool"}], "states": [{"name": "Bay", "length": 1, "loop": true}]})",
      "test");
  ASSERT_TRUE(controller.ok()) << controller.error();
  anim->SetController(*controller);
  SceneObject* bubble = SceneObject::Create("bubble", body);
  bubble->SetActive(false);

  // Just one of the two dragons stands on an island, so the other name must be passed over without
  // a log entry.
  Money(R"({"ThanLong":{"TuyetThanLong":"doi","HoaThanLong":"doi"}})");
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_TRUE(anim->GetBool("Doi"));
  EXPECT_TRUE(logged.empty()) << "the absent fire dragon is no fault: " << (logged.empty() ? "" : logged[0]);
  Money(R"({"ThanLong":{"TuyetThanLong":"no"}})");
  EXPECT_FALSE(bubble->activeSelf());
  EXPECT_FALSE(anim->GetBool("Doi"));
}

TEST_F(UpdateMoneyTest, DisconnectClosesTheChannelAndLoadsTheSignInSceneTenSecondsLater) {
  Money(R"({"ngatketnoi":1})");
  // The channel closes at once, while the change of scene waits.
  EXPECT_TRUE(net.socket().IsClosed());
  // The checks at 9.8 s and 10.2 s close in on the 10 s delay from both sides.
  h.StepSeconds(9.8);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "SampleScenetest");
  h.StepSeconds(0.4);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Login");
}

TEST_F(UpdateMoneyTest, ReconnectHidesTheLoadingOverlay) {
  // Puts the overlay up first, so that finding it hidden is the work of the push.
  CrGame::ins->OnThongBao(true, "Đang kết nối...", false);
  Money(R"({"reconnect":"","cothu":""})");
  EXPECT_FALSE(CrGame::ins->menuload->activeSelf());
}

// ---- achievements ------------------------------------------------------------------

std::string Achievement(const std::string& text, const std::string& name) {
  // The texts are pasted in without escaping, so a caller must pass what may stand inside a JSON
  // string.
  return R"({"UpdateThanhTuu":{"thongbao":")" + text + R"(","namethanhtuu":")" + name + "\"}}";
}

TEST_F(UpdateMoneyTest, AchievementNoticesShowOneAfterAnother) {
  // The four backslashes are two in the JSON and one after parsing, so the push carries a
  // backslash and an "n" as two characters. The dialog has to turn them into a real line break.
  Money(Achievement("Thành tựu 1\\\\nHoàn thành", "thanhtuuRong"));
  Money(Achievement("Thành tựu 2", "thanhtuuDao"));
  h.StepSeconds(0.2);
  EXPECT_EQ(DialogText(), "Thành tựu 1\nHoàn thành");
  EXPECT_EQ(TextOf(Dialog()->Find("btnChon")->Child(0)), "Nhận quà");
  // Declining closes the first notice, which makes room for the second.
  ui.Click(engine::testing::UiDriver::PointOf(Dialog()->FindChild("btnHuy")));
  h.StepSeconds(0.2);
  EXPECT_EQ(DialogText(), "Thành tựu 2");
  // The second notice is on show and still in the list, so an entry leaves when its notice is done
  // with and not when it appears.
  EXPECT_EQ(MenuThanhTuu::thanhtuuEmitHoanThanh, (std::vector<std::string>{"Thành tựu 2"}));
}

TEST_F(UpdateMoneyTest, AcceptingOpensTheMenuAndTheNextNoticeWaitsForItToClose) {
  Money(Achievement("A", "thanhtuuRong"));
  Money(Achievement("B", "thanhtuuDao"));
  h.StepSeconds(0.2);
  ui.Click(engine::testing::UiDriver::PointOf(Dialog()->FindChild("btnChon")));
  h.StepSeconds(0.5);
  SceneObject* menu = AllMenu::ins->Cached("MenuThanhTuu");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->activeInHierarchy());
  // The name sent with the notice is handed on to the menu, which tells it which achievement was
  // accepted.
  EXPECT_EQ(menu->GetComponent<MenuThanhTuu>()->nameThanhTuuGet, "thanhtuuRong");
  EXPECT_EQ(DialogText(), "") << "no notice over the open menu";
  EXPECT_EQ(MenuThanhTuu::thanhtuuEmitHoanThanh, (std::vector<std::string>{"B"})) << "B is kept";

  // Closing the menu is enough for the waiting notice to appear; no further push is needed.
  ui.Click(engine::testing::UiDriver::PointOf(menu->FindChild("btnDong")));
  h.StepSeconds(0.2);
  EXPECT_EQ(DialogText(), "B");
}

TEST_F(UpdateMoneyTest, TheQueueNeverStalls) {
  // An entry left by an earlier game scene, whose routines ended with it.
  MenuThanhTuu::thanhtuuEmitHoanThanh = {"cũ"};
  Money(Achievement("A", "x"));
  Money(Achievement("B", "x"));
  h.StepSeconds(0.2);
  // The leftover entry must neither be shown nor hold back the new ones.
  EXPECT_EQ(DialogText(), "A");
  // A rage push hides the shared confirm dialog: A gives way to B.
  Money(R"({"updateNoKhi":10})");
  h.StepSeconds(0.2);
  // The dialog was hidden without a click on either button, and the queue still has to move on.
  EXPECT_EQ(DialogText(), "B");
}

}  // namespace
}  // namespace game::socialtest
