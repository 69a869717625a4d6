// The voyage's octopus fight in the real game scene: the fight answer turns
// the voyage into a tentacle battle on the battle stage (the unit in the red
// tower's place, the tower's bars, the background), the tower's fall slides
// the unit off, and the result entry reports the battle and shows its panel
// or reopens the voyage.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/PVEManager.h"
#include "game/battle/TranXucTu.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/events/y2024/MenuRaKhoi.h"
#include "game/modes/GiaoDienPVP.h"
#include "game/modes/LoiDai.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "tests/CaseName.h"
#include "tests/game/events/y2024/SceneRoad.h"
#include "tests/game/shell/QuickNotices.h"

namespace game {
namespace {

using engine::SceneObject;
using nlohmann::json;

// Tolerance for positions that went through float arithmetic.
constexpr float kEps = 1e-4f;

// The voyage's load with the octopus on the way to (2, 5).
json Ambushed() {
  return {{"status", "0"},         {"message", ""},
          {"TuiLuongThuc", 5},     {"DongXuCo", 3},
          {"vitriThuyen", {2, 4}}, {"vitriKhoBau", {0, 8}},
          {"XucTu", {{"xuathien", true}, {"vitriDangDen", {2, 5}}}},
          {"vitriThuyenTruocDo", {-1, -1}}, {"BanDoKhoBau", 1}};
}

// dame and hp are json rather than numbers so that a test can also send text, zero or a negative
// value.
json Fight(const std::string& boss, json dame = 120.5, json hp = 900) {
  return {{"status", "0"}, {"message", ""}, {"NameBoss", boss}, {"dame", dame}, {"hp", hp}};
}

class OctopusFight : public y2024test::SceneRoad {
 protected:
  void SetUp() override {
    stage = VienChinh::vienchinh;
    ASSERT_TRUE(stage);
    ui.EnsureEventSystem();
    CrGame::ins->OpenMenuRaKhoi();
    // The voyage asks for its data only after a loading screen, so the request has to be out
    // before it can be answered.
    h.StepSeconds(0.5);
    Answer("GetDataRaKhoi", Ambushed());
    SceneObject* menu = AllMenu::ins->Cached("MenuRaKhoi");
    ASSERT_NE(menu, nullptr);
    screen = menu->GetComponent<MenuRaKhoi>();
    ASSERT_TRUE(screen->XucTuDangHien());
    Press(screen->sceneObject()->Find("Panel/btnRaKhoi"));
    h.StepSeconds(2.5);  // set sail under the curtain
  }
  void TearDown() override {
    // Both are static and outlive the test, so whatever a fight leaves in them would carry over
    // into the next one.
    NetworkManager::isSend = true;
    VienChinh::Ops().Clear();
  }

  // The first dialog's "Chiến đấu" pressed and the fight answered.
  void Start(const json& answer) {
    // Walks the player's path: attack button, confirmation dialog, request, answer. The ASSERTs
    // here leave only this helper, not the calling test, so a failure does not stop the lines
    // after Start.
    screen->BtnDanhXucTu();
    h.Step();
    SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
    ASSERT_NE(dialog, nullptr);
    Press(dialog->FindChild("btnChon"));
    ASSERT_EQ(Sent("DanhXucTu").size(), 1u);
    EXPECT_EQ(Sent("DanhXucTu")[0], (json{{"class", "EventHalloween2024"}, {"method", "DanhXucTu"}}));
    // Dropping the recorded emits here means that later checks see only what the fight's answer
    // caused.
    net.socket().ClearEmits();
    Answer("DanhXucTu", answer);
    h.Step();
  }
  TruVienChinh& RedTower() { return *stage->TruDo->GetComponent<TruVienChinh>(); }
  bool RedTowerPicture() { return stage->TruDo->GetComponent<engine::SpriteRenderer>()->enabled(); }
  // The team's node has one child even without a unit, so a unit is present only from the second
  // child on; nullptr means that none was placed.
  SceneObject* Unit() { return stage->TeamDo->ChildCount() > 1 ? stage->TeamDo->Child(1) : nullptr; }
  std::string Background() {
    auto* sr = stage->MapVienChinh->Child(0)->GetComponent<engine::SpriteRenderer>();
    return sr != nullptr && sr->sprite ? sr->sprite->name() : "<none>";
  }

  engine::Ref<VienChinh> stage;
  // A raw pointer into the voyage menu. An accepted fight destroys that menu, so after such a
  // Start it dangles; tests that need its parts take Refs beforehand.
  MenuRaKhoi* screen = nullptr;
};

TEST_F(OctopusFight, TheAnswerMakesWayForTheTentacleBattle) {
  // Taken before Start, because the screen that holds these fields is gone afterwards. Each Ref
  // then reports whether its object survived.
  const engine::Ref<SceneObject> bar = screen->giaodiennut1, map = screen->MapRaKhoi, curtain = screen->ChuyenCanh,
                                 incubator = screen->btnAptrung, countdown = screen->txtTimeApTrung->sceneObject(),
                                 gift = screen->btnHopQua, menu = screen->sceneObject();
  ASSERT_TRUE(bar && map && curtain && incubator && countdown && gift);
  Start(Fight("BossXucTu"));

  EXPECT_FALSE(CrGame::ins->giaodien->activeSelf()) << "the HUD hidden";
  auto* arena = dynamic_cast<LoiDai*>(CrGame::ins->GetComponent<NetworkManager>()->loidai.Get());
  ASSERT_TRUE(arena != nullptr && arena->GiaoDien);
  ASSERT_TRUE(gift);
  // The gift button is the one piece that is kept: it moves to the arena's interface instead of
  // being destroyed with the rest.
  EXPECT_EQ(gift->parent(), arena->GiaoDien.Get());
  EXPECT_FALSE(bar || map || curtain || incubator || countdown) << "what the voyage moved out is destroyed";
  EXPECT_FALSE(menu);
  EXPECT_EQ(AllMenu::ins->Cached("MenuRaKhoi"), nullptr);

  const auto asks = net.socket().EmitsOf("DoiHinhDanh");
  ASSERT_EQ(asks.size(), 1u);
  // The boss name from the answer becomes a two-part path, BossXucTu giving BossXucTu/XucTu.
  EXPECT_NE(asks[0].data.find("BossXucTu/XucTu"), std::string::npos) << asks[0].data;
  EXPECT_EQ(stage->chedodau, CheDoDau::XucTu);
  EXPECT_TRUE(stage->TruDo->activeSelf());
  EXPECT_TRUE(stage->TruXanh->activeSelf());

  SceneObject* unit = Unit();
  ASSERT_NE(unit, nullptr);
  EXPECT_NE(unit->FindChild("SkillDra"), nullptr);
  // The unit stands exactly on its team's root in x and y; z is not compared.
  const engine::Vec3 root = stage->TeamDo->position(), at = unit->position();
  EXPECT_NEAR(at.x, root.x, kEps);
  EXPECT_NEAR(at.y, root.y, kEps);
  DragonPVEController* fighter = PVEManager::FighterOf(unit);
  ASSERT_NE(fighter, nullptr);
  EXPECT_FLOAT_EQ(fighter->dame, 120.5f);
  EXPECT_FALSE(RedTowerPicture()) << "the unit takes the tower's place";

  TruVienChinh& tower = RedTower();
  EXPECT_EQ(tower.allmau, 2);
  // The 900 hp of the answer is split evenly over the tower's three bars, 900 / 3 = 300 each, and
  // every bar starts full.
  EXPECT_EQ(tower.Hp, (std::vector<float>{300, 300, 300}));
  EXPECT_EQ(tower.MaxHp, (std::vector<float>{300, 300, 300}));
  // Armed here and cleared by the tower's fall, so the victory action runs once per fight.
  EXPECT_TRUE(tower.actionwin);
  EXPECT_EQ(Background(), "BGBachTuoc");
  EXPECT_TRUE(stage->ketquaTran.KetQua && stage->ketquaTran.QuayVe) << "the voyage's result hooks";
}

struct MissingCase {
  const char* name;
  const char* boss;
};

class MissingUnit : public OctopusFight, public ::testing::WithParamInterface<MissingCase> {};

// A boss name that yields no unit must not block the battle: the tower keeps its picture and still
// gets the 300-point bars, and the log tells what happened.
TEST_P(MissingUnit, IsLoggedAndTheFightGoesOnAgainstTheTower) {
  // Lines logged during SetUp must not count towards the search below.
  logged.clear();
  Start(Fight(GetParam().boss));
  EXPECT_EQ(Unit(), nullptr);
  EXPECT_TRUE(RedTowerPicture()) << "the tower keeps its picture";
  EXPECT_EQ(RedTower().Hp, (std::vector<float>{300, 300, 300}));
  EXPECT_EQ(stage->chedodau, CheDoDau::XucTu);
  bool said = false;
  for (const std::string& line : logged) said |= line.find("TranXucTu: no unit") != std::string::npos;
  EXPECT_TRUE(said);
}

// The second name tries to climb out of the units' folder to a sprite, and it has to end like an
// unknown boss.
INSTANTIATE_TEST_SUITE_P(Table, MissingUnit,
                         ::testing::Values(MissingCase{"Unknown", "KhongCoBoss"},
                                           MissingCase{"LeavesTheFolder", "../Sprite/BGBachTuoc"},
                                           MissingCase{"Empty", ""}),
                         ::testsupport::CaseName{});

TEST_F(OctopusFight, ARefusalOrUnusableNumbersKeepTheVoyage) {
  const engine::Ref<SceneObject> menu = screen->sceneObject();
  Start({{"status", "2"}, {"message", "Bạch Tuộc Ma đã rời đi"}});
  EXPECT_EQ(::testsupport::QuickNoticesWith("Bạch Tuộc Ma đã rời đi"), 1);
  // Zero, text and a negative number are each unusable as hp. The damage of 10 is valid, so hp
  // alone decides that no battle starts.
  for (const json& hp : {json(0), json("nhieu"), json(-30)}) {
    // Calls the request directly, since the dialog's path was already covered by Start.
    screen->DanhXucTu();
    h.Step();
    Answer("DanhXucTu", Fight("BossXucTu", 10, hp));
    h.Step();
  }
  EXPECT_TRUE(menu);
  EXPECT_TRUE(screen->MapRaKhoi);
  EXPECT_TRUE(screen->XucTuDangHien());
  // No battle line-up was asked for, so the voyage was left before neither the refusal nor the bad
  // numbers took effect.
  EXPECT_TRUE(net.socket().EmitsOf("DoiHinhDanh").empty());
  EXPECT_NE(stage->chedodau, CheDoDau::XucTu);
}

TEST_F(OctopusFight, TheTowersFallShowsTheLevelUpAndSlidesTheUnitOff) {
  Start(Fight("BossXucTu"));
  const engine::Ref<SceneObject> unit = Unit();
  ASSERT_TRUE(unit);
  const float x0 = unit->position().x;
  // A non-empty text, so that its clearing at the fall can be seen.
  CrGame::ins->txtThangCap->text = "Cấp 5";
  // Each hit of 300 empties one bar of 300, so the third one fells the tower.
  RedTower().MatMau(300, false);
  RedTower().MatMau(300, false);
  EXPECT_FALSE(CrGame::ins->PanelThangCap->activeSelf()) << "not before the last bar";
  RedTower().MatMau(300, false);
  EXPECT_FALSE(RedTower().actionwin) << "once a fight";
  EXPECT_TRUE(CrGame::ins->PanelThangCap->activeSelf());
  EXPECT_EQ(CrGame::ins->txtThangCap->text, "");
  h.StepSeconds(1.25);
  // The slide covers 5 units in 2.5 s, that is 2 per second: 1.25 s gives 2.5. The wide tolerance
  // allows for whole frames.
  EXPECT_NEAR(unit->position().x, x0 + 2.5f, 0.1f);
  h.StepSeconds(1.5);
  ASSERT_TRUE(unit);
  // At 2.75 s the slide is over. The exact comparison demands that the last step lands on the end
  // point instead of overshooting by part of a frame.
  EXPECT_FLOAT_EQ(unit->position().x, x0 + TranXucTu::kTruot) << "ends exactly 5 to the right";
  h.StepSeconds(0.5);
  ASSERT_TRUE(unit);
  EXPECT_FLOAT_EQ(unit->position().x, x0 + TranXucTu::kTruot);
  h.StepSeconds(1);  // the battle ended 3.5 s after the fall and cleared its units
  EXPECT_FALSE(unit);
  h.StepSeconds(1.5);
  EXPECT_FALSE(CrGame::ins->PanelThangCap->activeSelf()) << "hidden 5 s later";
}

TEST_F(OctopusFight, TheSlideStopsWhenTheUnitGoes) {
  Start(Fight("BossXucTu"));
  const engine::Ref<SceneObject> unit = Unit();
  ASSERT_TRUE(unit);
  // Starts the slide directly, without felling the tower, so the unit's removal below is the only
  // thing that interrupts it.
  TranXucTu::ThangXucTu(*stage);
  h.StepSeconds(1);
  // After 1 s the unit has gone about 2 of its 5 units, so the slide is still running when its
  // target disappears.
  engine::Destroy(unit.Get());
  h.StepSeconds(3);  // under the address checker a slide going on would read freed memory
  EXPECT_FALSE(unit);
}

// ---- the result entry ----------------------------------------------------------

struct ResultCase {
  const char* name;
  KetQuaTranDau kq;
  // True when the player goes back to the voyage: the result is still reported, but the voyage
  // reopens instead of the panel.
  bool quayve;
  const char* status;
  bool panel;              // the result panel shows
  // Rows without a panel expect "trước", which none of the answers contains, so they show that the
  // text was left alone.
  const char* thongtin;    // its text
  bool win;                // its banner
  const char* notice;      // the quick notice
  bool reopens;            // the voyage is asked for again
};

class Result : public OctopusFight, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(Result, ReportsTheBattleAndShowsItsEnd) {
  const ResultCase& c = GetParam();
  GiaoDienPVP* hud = HiddenResultPanel();
  ASSERT_NE(hud, nullptr);
  // With the voyage's menu gone, reopening it has to send a new load request, which the count
  // below can detect.
  AllMenu::ins->DestroyMenu("MenuRaKhoi");
  h.Step();
  // SetUp has already loaded the voyage, so the last check compares against this count and not
  // against zero.
  const std::size_t loads = Sent("GetDataRaKhoi").size();

  // KetQua only builds the callback that the stage would run at the battle's end; the second pair
  // of parentheses runs it.
  MenuRaKhoi::KetQua(c.kq, c.quayve)();
  h.Step();
  const std::vector<json> sent = Sent("KetQuaKetLieu");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (json{{"class", "EventHalloween2024"},
                           {"method", "KetQuaKetLieu"},
                           {"data", {{"kq", c.kq == KetQuaTranDau::Thang ? "Thang" : "Thua"}}}}));
  // Every answer carries both the reward text and the refusal message, so the code has to pick by
  // status and result. A loss, for instance, shows neither.
  Answer("KetQuaKetLieu", {{"status", c.status}, {"message", "Không có trận đánh nào"},
                           {"infoqua", "Nhận được 5 Đồng Xu Cổ"}});
  h.StepSeconds(0.5);  // the opener asks after its loading screen
  ExpectResultPanel(*hud, c.panel, c.thongtin, c.win);
  for (const char* text : {"Nhận được 5 Đồng Xu Cổ", "Không có trận đánh nào"}) {
    EXPECT_EQ(::testsupport::QuickNoticesWith(text), std::string(c.notice) == text ? 1 : 0) << text;
  }
  EXPECT_EQ(Sent("GetDataRaKhoi").size(), loads + (c.reopens ? 1 : 0));
}

// The last row reports a win with quayve set, which shows that leaving takes precedence over the
// victory panel and the reward notice.
INSTANTIATE_TEST_SUITE_P(
    Table, Result,
    ::testing::Values(
        ResultCase{"Win", KetQuaTranDau::Thang, false, "0", true, "Bạn đã đánh bại Boss Xúc Tu", true,
                   "Nhận được 5 Đồng Xu Cổ", false},
        ResultCase{"Loss", KetQuaTranDau::Thua, false, "0", true, "Bạn đã bị đánh bại", false, "", false},
        ResultCase{"Refused", KetQuaTranDau::Thang, false, "2", false, "trước", false, "Không có trận đánh nào",
                   false},
        ResultCase{"LeftTheBattle", KetQuaTranDau::Thang, true, "0", false, "trước", false, "", true}),
    ::testsupport::CaseName{});

TEST_F(OctopusFight, TheStageRunsTheVoyagesEntryAndWayBackForThisBattleOnly) {
  Start(Fight("BossXucTu"));
  // Start stops at the fight's answer, so the battle is marked as running by hand before it is
  // won.
  stage->dangdau = true;
  stage->Thang();
  h.Step();
  EXPECT_EQ(Sent("KetQuaKetLieu").size(), 1u) << "the voyage's entry";
  const std::size_t loads = Sent("GetDataRaKhoi").size();
  stage->QuayVe();
  h.StepSeconds(0.5);
  EXPECT_EQ(Sent("GetDataRaKhoi").size(), loads + 1) << "the voyage reopens";
  // The hooks belong to one battle; left in place, they would report the next battle of another
  // mode as the voyage's.
  EXPECT_FALSE(stage->ketquaTran.KetQua || stage->ketquaTran.QuayVe) << "cleared when the battle closes";
}

}  // namespace
}  // namespace game
