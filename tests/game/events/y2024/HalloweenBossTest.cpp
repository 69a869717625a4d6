// The Halloween 2024 stage boss in the real game scene: the boss panel with
// its star rewards, the line-up, starting and buying fights on the battle
// stage, and the result the battle code runs when a fight ends.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/VienChinh.h"
#include "game/events/y2024/MenuEventHalloween2024.h"
#include "game/modes/GiaoDienPVP.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/QuaBay.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/game/events/y2024/ScreenParts.h"
#include "tests/game/events/y2024/SceneRoad.h"
#include "tests/game/shell/QuickNotices.h"

namespace game {
namespace {

using engine::SceneObject;
using nlohmann::json;
using y2024test::PictureOf;
using y2024test::TextOf;

// A stage with its boss gate; the bar's first three stages opened.
json Screen(int stage) {
  // Stage numbers count from 0, so gates 0, 1 and 2 are open and the other 17 closed. `stage` goes
  // into AiDangChon, the stage the screen selects; stage 2 is therefore titled as number 3.
  json cong = json::array();
  for (int i = 0; i < 20; ++i) cong.push_back({{"trangthai", i <= 2 ? "aidamo" : "aichuamo"}});
  return {{"status", "0"},
          {"data",
           {{"allItem", json::object()},
            {"ThanhTienDo", {{"Cong", cong}, {"SoAiDaXong", 2}}},
            {"AiDangChon", stage},
            {"allAi",
             {{"0", {{"name", "0"}, {"phongan", false}}},
              {"1", {{"name", "1"}, {"phongan", false}}},
              {"2", {{"name", "cot"}, {"phongan", false}}},
              {"sao", 0}}}}}};
}

// Builds the boss panel's answer, with `states` holding one entry per star slot: "1" not earned,
// "2" earned and claimable, "3" already claimed. The third reward has a filled "sao", so its label
// becomes "3 sao"; the other two leave it empty and show their "soluong" instead.
json Panel(json states) {
  return {{"status", "0"},
          {"txtluotdanh", "Lượt đánh còn lại: 2"},
          {"allDieuKienSao", {"Đánh bại Boss", "Trong 90 giây", "Trong 60 giây"}},
          {"allQua",
           {{{"loaiitem", "itemevent"}, {"name", "BuaTrang"}, {"soluong", "2"}, {"sao", ""}},
            {{"loaiitem", "item"}, {"name", "Vang"}, {"soluong", "5000"}, {"sao", ""}},
            {{"loaiitem", "rong"}, {"name", "RongLua"}, {"soluong", "1"}, {"sao", "3"}}}},
          {"allQuaAi", std::move(states)},
          {"BonusKhiChienDau", "Sức đánh tăng 10%"}};
}

// Opens the event screen through the game shell with stage 2 selected, then lets each test drive
// the boss panel by button presses and scripted answers.
class HalloweenBoss : public y2024test::SceneRoad {
 protected:
  void SetUp() override {
    CrGame::ins->OpenMenuEvent2();
    // The opener delays its request by 0.4 s, so the answer can be given only after this wait. The
    // screen is read from `inss` after that answer.
    h.StepSeconds(0.5);
    Answer("GetData", Screen(2));
    screen = MenuEventHalloween2024::inss.Get();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->sceneObject()->activeSelf());
    // A claim handler finds its slot from the selected object, so an event system must exist
    // before the tests press or select anything.
    ui.EnsureEventSystem();
  }
  // Both are static and outlive the test. A failed ASSERT returns from the test body at once, so
  // the send gate is reopened here as well as in the test that closes it.
  void TearDown() override {
    NetworkManager::isSend = true;
    VienChinh::Ops().Clear();
  }

  // The panel's content hangs under its first child. The pointer is looked up on each call, so it
  // needs `screen` to be set and alive.
  SceneObject* Frame() { return screen->PanelXemDanhBoss->Child(0); }
  // `k` runs from 0 to 2, and the same index is what a claim sends as "quachon".
  SceneObject* Slot(int k) { return Frame()->FindChild("all")->Child(k); }
  // Goes through the gate button, so one XemAiBoss request is recorded as sent. Sent keeps
  // answered requests too, which matters to tests that count them.
  void OpenPanel(json states) {
    Press(screen->sceneObject()->FindChild("CongMaDao"));
    Answer("XemAiBoss", Panel(std::move(states)));
  }
  // The object must carry a Button, since the component is used without a null check.
  static bool Interactable(SceneObject* o) { return o->GetComponent<engine::Button>()->interactable; }

  MenuEventHalloween2024* screen = nullptr;
};

TEST_F(HalloweenBoss, ThePanelShowsEachStarsConditionRewardAndState) {
  Press(screen->sceneObject()->FindChild("CongMaDao"));
  ASSERT_EQ(Sent("XemAiBoss").size(), 1u);
  EXPECT_EQ(Sent("XemAiBoss")[0], (json{{"class", "EventHalloween2024"}, {"method", "XemAiBoss"}}));
  // One slot in each state, so a single answer covers all three appearances.
  Answer("XemAiBoss", Panel({"1", "2", "3"}));
  ASSERT_TRUE(screen->PanelXemDanhBoss->activeSelf());
  EXPECT_EQ(TextOf(Frame()->Child(1)), "<color=orange>Boss Ma Đạo ải 3</color>");
  EXPECT_EQ(TextOf(Frame()->FindChild("txtluotdanh")), "Lượt đánh còn lại: 2");
  EXPECT_EQ(TextOf(Frame()->FindChild("panelBonus")->Child(0)), "Sức đánh tăng 10%");
  // What one slot should show. The star picture is ngoisao2 once the star is earned, claimed or
  // not, while the button is enabled only between earning and claiming. State "2" thus gives
  // ngoisao2 and an enabled button; state "3" keeps ngoisao2 but disables it.
  struct Want {
    const char *condition, *reward, *label;
    bool enabled;
    const char* star;
  };
  const Want want[] = {{"Đánh bại Boss", "2", "Nhận", false, "ngoisao1"},
                       {"Trong 90 giây", "5000", "Nhận", true, "ngoisao2"},
                       {"Trong 60 giây", "3 sao", "<color=cyan>Đã nhận</color>", false, "ngoisao2"}};
  for (int k = 0; k < 3; ++k) {
    SceneObject* slot = Slot(k);
    SceneObject* button = slot->FindChild("btnnhan");
    EXPECT_EQ(TextOf(slot->Child(0)), want[k].condition) << k;
    EXPECT_EQ(TextOf(slot->FindChild("qua")->Child(0)), want[k].reward) << k;
    EXPECT_EQ(TextOf(button->Child(0)), want[k].label) << k;
    EXPECT_EQ(Interactable(button), want[k].enabled) << k;
    EXPECT_EQ(PictureOf(slot), want[k].star) << k;
  }
  const engine::Vec2 size = Slot(1)->FindChild("qua")->GetComponent<engine::RectTransform>()->sizeDelta();
  // Only the longer side is held to 100, as the shorter one depends on the picture's proportions.
  EXPECT_NEAR(std::max(size.x, size.y), 100, 1e-3);
  EXPECT_EQ(PictureOf(Slot(1)->FindChild("qua")), "Vang");
}

TEST_F(HalloweenBoss, TheFirstStageIsTitledStage1AndShortArraysFillTheSlotsTheyReach) {
  screen->sceneObject()->SetActive(false);
  // ParseData takes a RequestJson, so the test's JSON is written out as text and parsed again.
  // Loading stage 0 replaces the stage 2 chosen in SetUp, and the title must follow it to number
  // 1.
  screen->ParseData(*RequestJson::Parse(Screen(0).dump()));
  screen->sceneObject()->SetActive(true);
  screen->XemAiBoss();
  // All slots start as claimed, so a label kept from this answer can be told apart from the
  // default "Nhận" after the shorter answer.
  Answer("XemAiBoss", Panel({"3", "3", "3"}));
  EXPECT_EQ(TextOf(Frame()->Child(1)), "<color=orange>Boss Ma Đạo ải 1</color>");

  // States and conditions now have a single entry each, while the rewards still have three. Slot 0
  // must change to claimable, and slots 1 and 2 must keep what the previous answer wrote instead
  // of reading past the end.
  json shorter = Panel({"2"});
  shorter["allDieuKienSao"] = {"Một sao"};
  screen->XemAiBoss();
  Answer("XemAiBoss", shorter);
  EXPECT_TRUE(Interactable(Slot(0)->FindChild("btnnhan")));
  EXPECT_EQ(TextOf(Slot(0)->Child(0)), "Một sao");
  EXPECT_EQ(TextOf(Slot(1)->Child(0)), "Trong 90 giây") << "kept";
  EXPECT_EQ(TextOf(Slot(1)->FindChild("btnnhan")->Child(0)), "<color=cyan>Đã nhận</color>") << "kept";
}

TEST_F(HalloweenBoss, AClaimMarksTheSlotAndFliesACopyOfItsReward) {
  OpenPanel({"2", "2", "1"});
  SceneObject* reward = Slot(1)->FindChild("qua");
  Press(Slot(1)->FindChild("btnnhan"));
  ASSERT_EQ(Sent("NhanQuaAiBoss").size(), 1u);
  // The slot index travels as text, so the second slot is "1" and not the number 1.
  EXPECT_EQ(Sent("NhanQuaAiBoss")[0]["data"], (json{{"quachon", "1"}}));
  Answer("NhanQuaAiBoss", {{"status", "0"}, {"message", ""}});
  SceneObject* button = Slot(1)->FindChild("btnnhan");
  // The slot changes from the claim's own answer, which carries no new states; no second XemAiBoss
  // answer is given.
  EXPECT_FALSE(Interactable(button));
  EXPECT_EQ(TextOf(button->Child(0)), "<color=cyan>Đã nhận</color>");
  // The flying picture is a clone under `trencung`, so the slot keeps its own reward object.
  SceneObject* copy = CrGame::ins->trencung->FindChild("qua(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(PictureOf(copy), "Vang");
  EXPECT_FALSE(copy->Child(0)->activeSelf()) << "its text hidden";
  // Placed on the reward; one frame of its flight later it is still beside it.
  EXPECT_NEAR(copy->position().y, reward->position().y, 1);
  auto* flight = copy->GetComponent<QuaBay>();
  ASSERT_NE(flight, nullptr);
  ASSERT_TRUE(flight->vitribay);
  EXPECT_EQ(flight->vitribay->name(), "btnQuaOnline");
  EXPECT_TRUE(Interactable(Slot(0)->FindChild("btnnhan"))) << "the other slots stay";

  // A refusal leaves the slot; a press outside the three slots sends nothing.
  Press(Slot(0)->FindChild("btnnhan"));
  Answer("NhanQuaAiBoss", {{"status", "2"}, {"message", "Chưa thể nhận quà này"}});
  EXPECT_TRUE(Interactable(Slot(0)->FindChild("btnnhan")));
  EXPECT_EQ(::testsupport::QuickNoticesWith("Chưa thể nhận quà này"), 1);
  SceneObject* fourth = SceneObject::Create("Sao3", Frame()->FindChild("all"));
  // NhanQuaAi takes no argument, so selecting a button under a fourth entry stands in for pressing
  // it. The request count stays at 2, one for the accepted claim and one for the refused claim.
  engine::EventSystem::current()->SetSelectedGameObject(SceneObject::Create("btnnhan", fourth));
  screen->NhanQuaAi();
  EXPECT_EQ(Sent("NhanQuaAiBoss").size(), 2u);
}

TEST_F(HalloweenBoss, TheLineUpEditorOpensOnTheTopLayer) {
  OpenPanel({"1", "1", "1"});
  Press(Frame()->FindChild("btnDoiHinh"));
  SceneObject* lineup = AllMenu::ins->Cached("MenuDoiHinh");
  ASSERT_NE(lineup, nullptr);
  EXPECT_TRUE(lineup->activeSelf());
  // The editor has to sit on the upper canvas, since the boss panel it is opened from remains on
  // screen.
  EXPECT_EQ(lineup->parent()->name(), "CanvasTrenCung");
  EXPECT_EQ(lineup->GetSiblingIndex(), 1);
}

TEST_F(HalloweenBoss, AnAllowedFightTakesTheStageWithTheBossMapAndMode) {
  OpenPanel({"1", "1", "1"});
  VienChinh& stage = *VienChinh::vienchinh;
  // Drops earlier traffic so that the DoiHinhDanh emits counted below belong to this fight.
  net.socket().ClearEmits();
  Press(Frame()->FindChild("btnThamChien"));
  EXPECT_EQ(stage.nameMapvao, "BossHalloween") << "set before the answer";
  ASSERT_EQ(Sent("DanhBossHalloween").size(), 1u);
  EXPECT_EQ(Sent("DanhBossHalloween")[0], (json{{"class", "EventHalloween2024"}, {"method", "DanhBossHalloween"}}));
  // The line-up is requested only once the server has allowed the fight; asking here would start a
  // battle that may still be refused.
  EXPECT_TRUE(net.socket().EmitsOf("DoiHinhDanh").empty());
  Answer("DanhBossHalloween", {{"status", "0"}, {"message", ""}, {"isKichHoatGiamSucManh", true}});
  EXPECT_FALSE(screen->PanelXemDanhBoss->activeSelf());
  EXPECT_EQ(stage.chedodau, CheDoDau::Halloween);
  const auto asks = net.socket().EmitsOf("DoiHinhDanh");
  ASSERT_EQ(asks.size(), 1u);
  // The request joins map and mode as "BossHalloween/Halloween". Searching for that part leaves
  // the rest of the payload free to vary.
  EXPECT_NE(asks[0].data.find("BossHalloween/Halloween"), std::string::npos) << asks[0].data;
  EXPECT_TRUE(stage.enabled());
  SceneObject* background = stage.MapVienChinh->Child(0);
  auto* sr = background->GetComponent<engine::SpriteRenderer>();
  // The sprite is tested before its name is read, so a missing background fails the test without a
  // null access.
  ASSERT_TRUE(sr != nullptr && sr->sprite);
  EXPECT_EQ(sr->sprite->name(), "BGTinhVan");
  EXPECT_FALSE(screen->sceneObject()->activeSelf());
  // The flag arrives in the fight's answer and is stored on the screen, so the screen must be
  // hidden and not destroyed.
  EXPECT_TRUE(screen->isKichHoatGiamSucManh);
  EXPECT_EQ(MenuEventHalloween2024::inss.Get(), screen) << "the hidden screen stays for the battle code";
}

TEST_F(HalloweenBoss, NoFightLeftOffersToBuyOneWhichUpdatesOnlyTheFightsText) {
  OpenPanel({"1", "1", "1"});
  net.socket().ClearEmits();
  screen->ThamChien();
  // For this request status "2" means no fights are left and turns the message into a purchase
  // dialog. Status "1", used at the end of the test, gives only a notice.
  Answer("DanhBossHalloween", {{"status", "2"}, {"message", "Bạn đã hết lượt đánh boss. Mua thêm 1 lượt?"}});
  SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
  ASSERT_TRUE(dialog != nullptr && dialog->activeSelf());
  EXPECT_EQ(dialog->GetComponent<ThongBaoChon>()->txtThongBao->text, "Bạn đã hết lượt đánh boss. Mua thêm 1 lượt?");
  EXPECT_EQ(TextOf(dialog->Find("btnChon/Text")), "Mua");
  EXPECT_TRUE(screen->sceneObject()->activeSelf());
  EXPECT_TRUE(screen->PanelXemDanhBoss->activeSelf());

  NetworkManager::isSend = false;  // bought past a closed gate
  Press(dialog->FindChild("btnChon"));
  ASSERT_EQ(Sent("MuaLuotDanh").size(), 1u);
  EXPECT_EQ(Sent("MuaLuotDanh")[0], (json{{"class", "EventHalloween2024"}, {"method", "MuaLuotDanh"}}));
  // Reopened before the later ThamChien call, so that the last part of the test runs with the gate
  // in its usual state.
  NetworkManager::isSend = true;
  // The answer carries a single new text. The remaining checks make sure nothing else follows from
  // it: no line-up request, no second fight request, and the screen still up.
  Answer("MuaLuotDanh", {{"status", "0"}, {"message", ""}, {"txtluotdanh", "Lượt đánh còn lại: 1"}});
  EXPECT_EQ(TextOf(Frame()->FindChild("txtluotdanh")), "Lượt đánh còn lại: 1");
  EXPECT_TRUE(net.socket().EmitsOf("DoiHinhDanh").empty()) << "buying does not start the fight";
  EXPECT_EQ(Sent("DanhBossHalloween").size(), 1u);
  EXPECT_TRUE(screen->sceneObject()->activeSelf());

  // Any other refusal: its message, the panel left open.
  screen->ThamChien();
  Answer("DanhBossHalloween", {{"status", "1"}, {"message", "Sự kiện đã kết thúc"}});
  EXPECT_EQ(::testsupport::QuickNoticesWith("Sự kiện đã kết thúc"), 1);
  EXPECT_TRUE(screen->PanelXemDanhBoss->activeSelf());
}

// ---- results -----------------------------------------------------------------

class HalloweenResult : public HalloweenBoss {
 protected:
  // Prepares the battle display in the opposite state to what a result should leave, with the win
  // menu and settings button hidden, so each change can be seen.
  void SetUp() override {
    HalloweenBoss::SetUp();
    // The display must be made first, because `GiaoDienPVP::ins` is read on the next line.
    VienChinh::vienchinh->GetGiaoDien();  // made for a fight
    hud = GiaoDienPVP::ins.Get();
    ASSERT_NE(hud, nullptr);
    // The report sends this text unchanged as "time", so a fixed clock gives an exact value to
    // compare.
    hud->TxtTime->text = "01:23";
    hud->menuWin->SetActive(false);
    hud->btnSetting->sceneObject()->SetActive(false);
  }
  GiaoDienPVP* hud = nullptr;
};

TEST_F(HalloweenResult, ALossReportsTheClockAndShowsTheLoss) {
  // KetQua returns a callable and the trailing parentheses run it. With false as second argument
  // the result is shown on the battle display; with true the player is leaving and only the event
  // screen returns.
  MenuEventHalloween2024::KetQua(KetQuaTranDau::Thua, false)();
  h.Step();
  ASSERT_EQ(Sent("KetQuaBoss").size(), 1u);
  EXPECT_EQ(Sent("KetQuaBoss")[0], (json{{"class", "EventHalloween2024"},
                                         {"method", "KetQuaBoss"},
                                         {"data", {{"kq", "Thua"}, {"time", "01:23"}}}}));
  EXPECT_FALSE(hud->menuWin->activeSelf()) << "nothing before the answer";
  Answer("KetQuaBoss", {{"status", "0"}, {"message", ""}, {"allQuaAi", {"1", "1", "1"}}, {"sao", 0}});
  EXPECT_TRUE(hud->menuWin->activeSelf());
  // Both references are checked first because the next line reads names through them.
  ASSERT_TRUE(hud->spriteWin->sprite && hud->thua);
  EXPECT_EQ(hud->spriteWin->sprite->name(), hud->thua->name());
  EXPECT_EQ(hud->thongtin->text, "Bạn đã bị đánh bại");
  EXPECT_EQ(TextOf(hud->panelBatdau->Child(2)), "");
  EXPECT_TRUE(hud->btnSetting->sceneObject()->activeSelf());
  // This fixture never opens the boss panel, so the one recorded request can only be the refresh
  // that follows the result.
  EXPECT_EQ(Sent("XemAiBoss").size(), 1u) << "the boss panel is refreshed";
}

TEST_F(HalloweenResult, AWinEnablesEarnedClaimsAndLightsTheStagesStars) {
  MenuEventHalloween2024::KetQua(KetQuaTranDau::Thang, false)();
  h.Step();
  EXPECT_EQ(Sent("KetQuaBoss")[0]["data"]["kq"], "Thang");
  // The states fill the slots and "sao" sets how many of the stage's stars light up. With 2, stars
  // 0 and 1 get ngoisao2 and star 2 does not.
  Answer("KetQuaBoss", {{"status", "0"}, {"message", ""}, {"allQuaAi", {"3", "2", "1"}}, {"sao", 2}});
  EXPECT_EQ(hud->thongtin->text, "Bạn đã đánh bại Boss Halloween");
  EXPECT_EQ(hud->spriteWin->sprite->name(), hud->thang->name());
  std::vector<std::string> slots;
  // Joins picture and button state into one string per slot, so a mismatch prints the whole row.
  // States "3", "2", "1" become "ngoisao2 off", "ngoisao2 on" and "ngoisao1 off".
  for (int k = 0; k < 3; ++k)
    slots.push_back(PictureOf(Slot(k)) + (Interactable(Slot(k)->FindChild("btnnhan")) ? " on" : " off"));
  EXPECT_EQ(slots, (std::vector<std::string>{"ngoisao2 off", "ngoisao2 on", "ngoisao1 off"}));
  SceneObject* stars = screen->ThanhTienDo->Child(2)->Child(2)->FindChild("allngoisao");
  EXPECT_EQ(PictureOf(stars->Child(0)), "ngoisao2");
  EXPECT_EQ(PictureOf(stars->Child(1)), "ngoisao2");
  EXPECT_NE(PictureOf(stars->Child(2)), "ngoisao2");
  // The refresh has been sent but not answered, so the slots checked above were filled from the
  // KetQuaBoss answer alone.
  EXPECT_EQ(Sent("XemAiBoss").size(), 1u);
}

TEST_F(HalloweenResult, ARefusedReportShowsOnlyItsMessage) {
  MenuEventHalloween2024::KetQua(KetQuaTranDau::Thang, false)();
  h.Step();
  // A refusal stops the handling before the display or the panel is touched: the win menu stays
  // hidden and no refresh goes out.
  Answer("KetQuaBoss", {{"status", "2"}, {"message", "Không có trận đánh boss nào"}});
  EXPECT_EQ(::testsupport::QuickNoticesWith("Không có trận đánh boss nào"), 1);
  EXPECT_FALSE(hud->menuWin->activeSelf());
  EXPECT_TRUE(Sent("XemAiBoss").empty());
}

TEST_F(HalloweenResult, LeavingTheBattleOnlyShowsTheEventScreenAgain) {
  // Hidden as it is during a fight, so finding it active afterwards proves that the result brought
  // it back.
  screen->sceneObject()->SetActive(false);
  MenuEventHalloween2024::KetQua(KetQuaTranDau::Thang, true)();
  h.Step();
  // The report is still sent and answered when leaving; what differs is that the win menu stays
  // hidden and the boss panel is not requested.
  Answer("KetQuaBoss", {{"status", "0"}, {"message", ""}, {"allQuaAi", {"2", "1", "1"}}, {"sao", 1}});
  EXPECT_TRUE(screen->sceneObject()->activeSelf());
  EXPECT_FALSE(hud->menuWin->activeSelf());
  EXPECT_TRUE(Sent("XemAiBoss").empty());
}

TEST_F(HalloweenResult, AResultAfterTheScreenWentStillReportsAndShows) {
  // The callable is made while the screen exists but runs after it is destroyed, so it must not
  // rely on a pointer taken here. It has to look at `inss` when it runs and when the answer
  // arrives.
  std::function<void()> report = MenuEventHalloween2024::KetQua(KetQuaTranDau::Thua, false);
  AllMenu::ins->DestroyMenu("MenuEventHalloween2024");
  h.Step();
  // Confirms after a frame that the screen is really gone; otherwise the rest would only repeat
  // the ordinary loss.
  ASSERT_FALSE(MenuEventHalloween2024::inss);
  report();
  h.Step();
  ASSERT_EQ(Sent("KetQuaBoss").size(), 1u);
  EXPECT_EQ(Sent("KetQuaBoss")[0]["data"]["time"], "01:23");
  Answer("KetQuaBoss", {{"status", "0"}, {"message", ""}, {"allQuaAi", {"1", "1", "1"}}, {"sao", 0}});
  EXPECT_TRUE(hud->menuWin->activeSelf());
  // With no screen there is no panel to refresh, yet the loss is still reported and shown, since
  // the battle display does not belong to the event screen.
  EXPECT_TRUE(Sent("XemAiBoss").empty());
}

}  // namespace
}  // namespace game
