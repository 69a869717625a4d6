// The end of a battle on the real game scene: the win, loss and leave route
// of every mode, the automatic return, the world-boss and trial answers, the
// friend duel's end and the online result panel.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/NullAudio.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/PVEManager.h"
#include "game/battle/ReplayData.h"
#include "game/battle/TranKhongTuoc.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/battle/timePvp.h"
#include "game/island/ThamBan.h"
#include "game/modes/GiaoDienPVP.h"
#include "game/modes/Register.h"
#include "game/net/Config.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ThongBaoChon.h"
#include "game/signin/LoginFacebook.h"
#include "tests/CaseName.h"
#include "tests/game/net/RoadServer.h"
#include "tests/game/shell/GameSceneFixture.h"
#include "tests/game/shell/QuickNotices.h"

namespace game::battletest {
namespace {

using engine::SceneObject;
using Strings = std::vector<std::string>;

// Each test puts the stage into a running fight, ends it through one of the stage's ways out, and
// then compares what was recorded with what the mode should have done. The fixture's hooks do no
// work of their own: they append to one ordered list, so screens are checked by name and order,
// while push events and road requests are read back from the fake network. Fight must come first,
// because it dirties the state that ExpectLeft later demands to be reset. Time passes only through
// harness steps, so the delayed returns are tested by stepping just short of the delay and then
// past it.
constexpr const char* kToken = "Tok3nABCDEFGHIJ.xyz";

std::string Name(KetQuaTranDau kq) { return kq == KetQuaTranDau::Thang ? "Thang" : "Thua"; }

// Owns the scene, the recording hooks and the helpers of all the suites below. The hooks are
// static members of game classes and capture this fixture, so they are installed in the
// constructor and must be taken down in the destructor.
class BattleResult : public shelltest::GameSceneFixture {
 protected:
  BattleResult() {
    Configure({"TestKeyBase-0123456789", "TstIV6"});
    h.Register(modes::Register);
    LoadGameScene();
    LoginFacebook::token = kToken;
    net.socket().SetOpen(true);
    stage = VienChinh::vienchinh;
    // The cast gives null when the stage's screen is another type, and the stage itself may be
    // missing. Fight asserts both before a test relies on them.
    hud = stage ? dynamic_cast<GiaoDienPVP*>(stage->GetGiaoDien()) : nullptr;
    VienChinh::hooks = {};
    ThamBan::hooks() = {};
    ReplayData::quayve = [this] { calls.push_back("ReplayData.QuayVe"); };
    // Three layers: the screen name gives a hook, the hook takes the result and the way-back flag,
    // and the action it returns does the recording. An entry therefore appears only when the stage
    // runs the action, not when it merely asks for it. A Halloween loss, for example, reads
    // "MenuEventHalloween2024.KetQua(Thua,false)".
    auto builder = [this](std::string screen) {
      return [this, screen](KetQuaTranDau kq, bool quayve) -> VienChinhHooks::HanhDong {
        return [this, screen, kq, quayve] {
          calls.push_back(screen + ".KetQua(" + Name(kq) + (quayve ? ",true)" : ",false)"));
        };
      };
    };
    // For hooks without arguments: the entry is written as soon as the hook is called.
    auto record = [this](std::string what) {
      return [this, what] { calls.push_back(what); };
    };
    VienChinhHooks& hk = VienChinh::hooks;
    hk.KetQuaHalloween = builder("MenuEventHalloween2024");
    hk.KetQuaRaKhoi = builder("MenuRaKhoi");
    hk.KetQuaLanSu = builder("GiaoDienLanSu");
    hk.QuayVeNguoiChoi = record("MenuTTNguoichoi.QuayVe");
    hk.OpenDauTruongOnline = record("DauTruongOnline.OpenMenu");
    hk.VaoBossTheGioi = record("CrGame.VaoBossTheGioi");
    hk.OpenMenuRaKhoi = record("CrGame.OpenMenuRaKhoi");
    hk.OpenGiaoDienLanSu = record("CrGame.OpenGiaoDienLanSu");
  }
  // The hooks hold a pointer to this object and would outlive it, so a later test could call into
  // a destroyed fixture. The send gate is static too and is closed by the route tests; left shut,
  // it would hold back the unforced requests of the tests that follow.
  ~BattleResult() override {
    VienChinh::hooks = {};
    ThamBan::hooks() = {};
    ReplayData::quayve = nullptr;
    NetworkManager::isSend = true;
  }

  // A fight running in `mode`, as the set-up leaves it, with its music.
  void Fight(CheDoDau mode) {
    // A failed assertion here returns from this helper only, and the calling test goes on.
    ASSERT_TRUE(stage && hud);
    AudioManager::SetSoundBg("nhacnen0", false);
    stage->GetDoiHinh("Map1", mode);
    h.Step();
    // From here on values are set by hand so that each differs from its end state: cooldowns that
    // are not zero, a running clock and a damaged blue tower. Without that, the checks in
    // ExpectLeft could pass although nothing was reset.
    stage->dangdau = true;
    stage->timeskill = {4, 7, 9};
    hud->maxtime = 90;
    hud->TxtTime->sceneObject()->SetActive(true);
    hud->TxtTime->GetComponent<timePvp>()->SetEnabled(true);
    stage->TruXanh->GetComponent<TruVienChinh>()->Hp = {0, 5000, 10000};
    // Drops whatever the set-up pushed, so Emitted lists only events of the fight and its end.
    net.socket().ClearEmits();
  }
  // The methods of the road requests sent so far, in order.
  Strings Sent() {
    Strings out;
    testsupport::RoadServer server{net.http(), kToken};
    for (const auto& c : net.http().Calls()) {
      if (c.request.url.find("RequestSend23") == std::string::npos) continue;
      // Parsing with exceptions off gives a discarded value for an unreadable body. That is not an
      // object, so the request is skipped instead of ending the test.
      auto j = nlohmann::json::parse(server.Read(c.id, 0), nullptr, false);
      if (j.is_object()) out.push_back(j.value("method", ""));
    }
    return out;
  }
  // Gives the data of the first request with that method, or JSON null when there is none. A
  // comparison with an expected object then fails with a readable message.
  nlohmann::json SentData(std::string_view method) {
    testsupport::RoadServer server{net.http(), kToken};
    for (const auto& c : net.http().Calls()) {
      auto j = nlohmann::json::parse(server.Read(c.id, 0), nullptr, false);
      if (j.is_object() && j.value("method", "") == method) return j.value("data", nlohmann::json());
    }
    return nullptr;
  }
  // Answers the oldest open request with `json` and delivers it.
  void Answer(const nlohmann::json& json) {
    testsupport::RoadServer server{net.http(), kToken};
    server.Answer(server.OpenRequest(), 0, json.dump());
    // The answer is only queued until a frame runs, so this step is what lets the game code react
    // before the test checks anything.
    h.Step();
  }
  // The data is kept as raw text, so a JSON string keeps its quotes: a dungeon win on Map1 reads
  // WinVienChinh:"Map1", and an event without data ends at the colon.
  Strings Emitted() {
    Strings out;
    for (const auto& e : net.socket().Emits()) out.push_back(e.event + ":" + e.data);
    return out;
  }
  bool Music() {
    for (const auto& v : audio_->voices()) {
      if (v.music) return true;
    }
    return false;
  }
  // Compares the sprite with the HUD's own win or loss picture. It is also false when the banner
  // image is missing, so Banner(false) means the loss picture is showing and not just that no win
  // is.
  bool Banner(bool win) {
    return hud->spriteWin && hud->spriteWin->sprite.value() == (win ? hud->thang : hud->thua);
  }
  // Quick notices on show with that text.
  static int Notices(std::string_view text) { return ::testsupport::QuickNoticesWith(text); }
  SceneObject* Map() { return stage->MapVienChinh.Get(); }
  // A hidden menu of that name in the menu cache (screens of other steps).
  SceneObject* Cache(const std::string& name) {
    // The menu is made hidden and entered in the cache under its own name, where the way back
    // looks for it. A test then knows the screen was reopened when it turns active.
    SceneObject* menu = SceneObject::Create(name, AllMenu::ins->sceneObject());
    menu->SetActive(false);
    AllMenu::ins->menu[name] = menu;
    return menu;
  }
  SceneObject* PhoBan() { return Cache("menuPhoban"); }
  CrGame& cr() { return *CrGame::ins; }
  void Run(float seconds) {
    // Quarter-second frames add up exactly in floating point, so Run(9.5f) is 38 steps and stays
    // below a ten-second delay. A time that is not a multiple of 0.25 is rounded up to the next
    // step.
    for (float t = 0; t < seconds; t += 0.25f) h.Step(0.25f);
  }
  // The end state of every way out.
  void ExpectLeft() {
    // Holds only after the battle has closed. A win or loss that still waits for the return or for
    // a server answer keeps its mode, and would fail here.
    EXPECT_FALSE(stage->enabled());
    EXPECT_EQ(stage->chedodau, CheDoDau::Null);
    EXPECT_FALSE(stage->dangdau);
    for (SceneObject* tru : {stage->TruXanh.Get(), stage->TruDo.Get()}) {
      auto* t = tru->GetComponent<TruVienChinh>();
      // Both towers must be back at full strength in every part; Fight left the blue one at 0,
      // 5000 and 10000.
      EXPECT_EQ(t->Hp, t->MaxHp) << tru->name();
    }
    EXPECT_EQ(stage->timeskill, (std::vector<float>{0, 0, 0}));
    EXPECT_FALSE(hud->sceneObject()->activeSelf()) << "the HUD is hidden";
    EXPECT_FALSE(hud->TxtTime->GetComponent<timePvp>()->enabled());
    EXPECT_EQ(hud->maxtime, 0);
    EXPECT_FALSE(Map()->activeSelf());
  }

  engine::Ref<VienChinh> stage;
  GiaoDienPVP* hud = nullptr;
  // What the hooks recorded, in call order. Whole lists are compared, so an extra, missing or
  // swapped call fails a test.
  Strings calls;
};

// ---- every mode x win, loss and leave --------------------------------------

enum class Way { Win, Loss, Leave };

// One row of the route table: how a battle of one mode ends, and everything that must be visible
// right after that call, before any further frame.
struct RouteCase {
  const char* name;
  CheDoDau mode;
  Way way;
  Strings calls;     // the screens' actions run
  Strings emits;     // push events ("name:data")
  Strings forced;    // requests sent with the wait gate closed
  bool tuQuayVe;     // the 10 s return is pending
};

// Runs the same test body once for each row of the table.
class Routes : public BattleResult, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Routes, RunTheModesStepsAndLeaveTheStageReset) {
  const RouteCase& c = GetParam();
  Fight(c.mode);
  // Closed after Fight, so it affects the end of the battle alone. The world-boss loss shows the
  // effect: its request is not forced, so its row expects none, while the trial and friend duel
  // results still get through.
  NetworkManager::isSend = false;  // only forced requests pass
  switch (c.way) {
    case Way::Win: stage->Thang(); break;
    case Way::Loss: stage->Thua(""); break;
    case Way::Leave: stage->QuayVe(); break;
  }
  EXPECT_EQ(calls, c.calls);
  EXPECT_EQ(Emitted(), c.emits);
  EXPECT_EQ(Sent(), c.forced);
  // Tells a return that is counting down from one that has already happened or waits for the
  // player.
  EXPECT_EQ(stage->IsInvoking("QuayVe"), c.tuQuayVe);
  EXPECT_FALSE(stage->dangdau);
  EXPECT_EQ(stage->timeskill, (std::vector<float>{0, 0, 0})) << "cleared at once";
  // Until the way back the mode stays set, except where the route resets.
  const std::string name = c.name;
  // Some of these rows are picked by their name, because the win and the loss of one mode differ:
  // a world-boss win closes the battle at once, but its loss waits for an answer. Renaming such a
  // row in the table turns its expectation round.
  const bool resets = c.way == Way::Leave || c.mode == CheDoDau::Null || name == "BossTGWin" ||
                      name == "soloWin" || name == "OnlineWin" || name == "OnlineLoss" ||
                      c.mode == CheDoDau::SoloKhongTuoc;
  EXPECT_EQ(stage->chedodau, resets ? CheDoDau::Null : c.mode);
  if (c.way == Way::Loss) EXPECT_FALSE(Music()) << "the music stops at every loss";
  // For routes that have already left, this is a second return and must do no harm; for the others
  // it is the player pressing the button. Both have to finish in the same reset state with no
  // return pending. The hook calls it makes are not compared.
  stage->QuayVe();
  EXPECT_FALSE(stage->IsInvoking("QuayVe"));
  ExpectLeft();
}

const Strings kNone;
const Strings kProfile{"MenuTTNguoichoi.QuayVe"};
// The order counts: the profile screen's way back runs first and the arena menu opens after it.
const Strings kOnline{"MenuTTNguoichoi.QuayVe", "DauTruongOnline.OpenMenu"};

// Each mode has a win, a loss and a leave row. Leaving a lion dance in mid-fight counts as a loss,
// with the way-back flag set. The peacock duel reports "ketqua+0" in all three rows because no
// damage is dealt in them. A pending return is expected only after the dungeon, Halloween, lion
// dance and tentacle losses.
INSTANTIATE_TEST_SUITE_P(
    Table, Routes,
    ::testing::Values(
        RouteCase{"NullWin", CheDoDau::Null, Way::Win, kProfile, {}, {}, false},
        RouteCase{"NullLoss", CheDoDau::Null, Way::Loss, kProfile, {}, {}, false},
        RouteCase{"NullLeave", CheDoDau::Null, Way::Leave, kNone, {}, {}, false},
        RouteCase{"VienChinhWin", CheDoDau::VienChinh, Way::Win, kNone,
                  {"WinVienChinh:\"Map1\""}, {}, false},
        RouteCase{"VienChinhLoss", CheDoDau::VienChinh, Way::Loss, kNone, {}, {}, true},
        RouteCase{"VienChinhLeave", CheDoDau::VienChinh, Way::Leave, kNone, {}, {}, false},
        RouteCase{"HalloweenWin", CheDoDau::Halloween, Way::Win,
                  {"MenuEventHalloween2024.KetQua(Thang,false)"}, {}, {}, false},
        RouteCase{"HalloweenLoss", CheDoDau::Halloween, Way::Loss,
                  {"MenuEventHalloween2024.KetQua(Thua,false)"}, {}, {}, true},
        RouteCase{"HalloweenLeave", CheDoDau::Halloween, Way::Leave, kNone, {}, {}, false},
        RouteCase{"BossTGWin", CheDoDau::BossTG, Way::Win, kProfile, {}, {}, false},
        RouteCase{"BossTGLossAsksUnforced", CheDoDau::BossTG, Way::Loss, kNone, {}, {}, false},
        RouteCase{"BossTGLeave", CheDoDau::BossTG, Way::Leave, {"CrGame.VaoBossTheGioi"}, {}, {},
                  false},
        RouteCase{"ReplayWin", CheDoDau::Replay, Way::Win, kNone, {}, {}, false},
        RouteCase{"ReplayLoss", CheDoDau::Replay, Way::Loss, kNone, {}, {}, false},
        RouteCase{"ReplayLeave", CheDoDau::Replay, Way::Leave, {"ReplayData.QuayVe"}, {}, {},
                  false},
        RouteCase{"OnlineWin", CheDoDau::Online, Way::Win, kOnline, {}, {}, false},
        RouteCase{"OnlineLoss", CheDoDau::Online, Way::Loss, kOnline, {}, {}, false},
        RouteCase{"OnlineLeave", CheDoDau::Online, Way::Leave, kOnline, {}, {}, false},
        RouteCase{"LoiDaiWin", CheDoDau::LoiDai, Way::Win, kNone, {"winloidai:"}, {}, false},
        RouteCase{"LoiDaiLoss", CheDoDau::LoiDai, Way::Loss, kNone, {}, {}, false},
        RouteCase{"LoiDaiLeave", CheDoDau::LoiDai, Way::Leave, kNone, {}, {}, false},
        RouteCase{"ThuThachWin", CheDoDau::ThuThach, Way::Win, kNone, {},
                  {"WinDauTruongThuThach"}, false},
        RouteCase{"ThuThachLoss", CheDoDau::ThuThach, Way::Loss, kNone, {},
                  {"ThuaDauTruongThuThach"}, false},
        RouteCase{"ThuThachLeave", CheDoDau::ThuThach, Way::Leave, kNone, {}, {}, false},
        RouteCase{"soloWin", CheDoDau::solo, Way::Win, kProfile, {}, {}, false},
        RouteCase{"soloLoss", CheDoDau::solo, Way::Loss, kNone, {}, {"KetQuaSolo"}, false},
        RouteCase{"soloLeave", CheDoDau::solo, Way::Leave, kNone, {}, {"KetQuaSolo"}, false},
        RouteCase{"LanSuWin", CheDoDau::LanSu, Way::Win, {"GiaoDienLanSu.KetQua(Thang,false)"},
                  {}, {}, false},
        RouteCase{"LanSuLoss", CheDoDau::LanSu, Way::Loss, {"GiaoDienLanSu.KetQua(Thua,false)"},
                  {}, {}, true},
        RouteCase{"LanSuLeaveMidFight", CheDoDau::LanSu, Way::Leave,
                  {"GiaoDienLanSu.KetQua(Thua,true)"}, {}, {}, false},
        RouteCase{"XucTuWin", CheDoDau::XucTu, Way::Win, {"MenuRaKhoi.KetQua(Thang,false)"}, {},
                  {}, false},
        RouteCase{"XucTuLoss", CheDoDau::XucTu, Way::Loss, {"MenuRaKhoi.KetQua(Thua,false)"}, {},
                  {}, true},
        RouteCase{"XucTuLeave", CheDoDau::XucTu, Way::Leave, {"CrGame.OpenMenuRaKhoi"}, {}, {},
                  false},
        RouteCase{"SoloKhongTuocWin", CheDoDau::SoloKhongTuoc, Way::Win, kNone, {"soloKhongTuoc:\"ketqua+0\""}, {},
                  false},
        RouteCase{"SoloKhongTuocLoss", CheDoDau::SoloKhongTuoc, Way::Loss, kNone, {"soloKhongTuoc:\"ketqua+0\""},
                  {}, false},
        RouteCase{"SoloKhongTuocLeave", CheDoDau::SoloKhongTuoc, Way::Leave, kNone,
                  {"soloKhongTuoc:\"ketqua+0\""}, {}, false}),
    ::testsupport::CaseName{});

// ---- a battle's own result hooks ----------------------------------------------

TEST_F(BattleResult, ATentacleBattleRunsTheEntryAndWayBackItsScreenSetForThatBattleOnly) {
  // Has the same shape as the mode's result hook but writes "Own", so the log shows which of the
  // two the stage chose.
  const auto own = [this](KetQuaTranDau kq, bool quayve) -> VienChinhHooks::HanhDong {
    return [this, kq, quayve] { calls.push_back("Own.KetQua(" + Name(kq) + (quayve ? ",true)" : ",false)")); };
  };
  for (const Way way : {Way::Win, Way::Loss}) {
    Fight(CheDoDau::XucTu);
    // Set after Fight, for this battle alone. The loop sets it again for the second battle because
    // closing the first one clears it.
    stage->ketquaTran = {own, [this] { calls.push_back("Own.QuayVe"); }};
    if (way == Way::Win) {
      stage->Thang();
    } else {
      stage->Thua("");
    }
    stage->QuayVe();
    EXPECT_FALSE(stage->ketquaTran.KetQua || stage->ketquaTran.QuayVe) << "cleared when the battle closes";
  }
  // The next battle sets none: the mode's hooks.
  Fight(CheDoDau::XucTu);
  stage->Thang();
  stage->QuayVe();
  // The first four entries come from the two battles with their own hooks, where the mode's hooks
  // stay silent. The last two come from the third battle, which falls back to them.
  EXPECT_EQ(calls, (Strings{"Own.KetQua(Thang,false)", "Own.QuayVe", "Own.KetQua(Thua,false)", "Own.QuayVe",
                            "MenuRaKhoi.KetQua(Thang,false)", "CrGame.OpenMenuRaKhoi"}));
}

// ---- the peacock duel --------------------------------------------------------

constexpr const char* kDuelSetUp =
    R"({"solokhongtuoc":{"status":"0","doihinh":[{"id":"p1","nameobject":"RongLua","sao":2,"tienhoa":1},)"
    R"({"id":"p2","nameobject":"RongDat","sao":1,"tienhoa":1}],"skill":[],"time":2}})";

// Builds the push that brings one unit into the fight. The side becomes the outer key:
// "dotrieuhoi" puts the unit under the red team and "xanhtrieuhoi" under the blue one. The id
// becomes the name of its scene object, by which Fighter finds it, and each unit starts with 1000
// hit points.
std::string Unit(const char* id, const char* kind, const char* side) {
  return std::string(R"({")") + side + R"(":{"id":")" + id + R"(","nameobject":")" + kind +
         R"(","sao":10,"chiso":{"hp":1000,"sucdanh":10,"hutmau":0,"netranh":0,"tilechimang":0,"giapso":0,)"
         R"("giapphantram":0,"xuyengiap":0},"chisoget":{"tocchay":"0","tamdanhxa":"3"}}})";
}

class PeacockDuel : public BattleResult {
 protected:
  // The two callbacks mark different moments: NhuongCho runs when the set-up arrives and the duel
  // takes over the screen, QuayVe when the duel has ended.
  TranKhongTuoc::ManHinh Asker() {
    return {.NhuongCho = [this] { calls.push_back("NhuongCho"); }, .QuayVe = [this] { calls.push_back("QuayVe"); }};
  }
  void Push(const std::string& data) {
    net.socket().Push("VienChinh", data);
    h.Step();
  }
  // Gives null when the unit was never spawned, which the test asserts before dealing damage.
  DragonPVEController* Fighter(SceneObject* root, const char* id) {
    SceneObject* unit = root->FindChild(id);
    return unit != nullptr ? PVEManager::FighterOf(unit) : nullptr;
  }
  int ResultEmits() {
    int n = 0;
    // Searching backwards from position 0 matches only at the start of the text. The count
    // therefore takes results with any damage figure and leaves out the "danh+" event that asks
    // for the duel.
    for (const std::string& e : Emitted()) n += e.rfind("soloKhongTuoc:\"ketqua+", 0) == 0;
    return n;
  }
  // "class/method" of every road request sent so far.
  Strings Asked() {
    // Unlike Sent, this does not filter by address and keeps the class as well, since the screen
    // loaded after the duel is recognised by its class.
    Strings out;
    testsupport::RoadServer server{net.http(), kToken};
    for (const auto& c : net.http().Calls()) {
      auto j = nlohmann::json::parse(server.Read(c.id, 0), nullptr, false);
      if (j.is_object()) out.push_back(j.value("class", "") + "/" + j.value("method", ""));
    }
    return out;
  }
};

// All three endings run one after another on the same scene, so each round also proves that the
// previous duel left nothing behind that blocks or alters the next.
TEST_F(PeacockDuel, StartsOnTheSetUpCountsTheRedSidesDamageAndReopensTheAskerHoweverItEnds) {
  for (const Way way : {Way::Win, Way::Loss, Way::Leave}) {
    SCOPED_TRACE(static_cast<int>(way));
    calls.clear();
    net.socket().ClearEmits();
    ASSERT_TRUE(TranKhongTuoc::Danh("Test", Asker()));
    EXPECT_TRUE(cr().panelLoadDao->activeSelf());
    EXPECT_EQ(Emitted(), Strings{"soloKhongTuoc:\"danh+\""});
    EXPECT_TRUE(calls.empty()) << "the asker stays until the answer";

    Push(kDuelSetUp);
    EXPECT_FALSE(cr().panelLoadDao->activeSelf()) << "the duel start hides the wait overlay";
    EXPECT_EQ(calls, Strings{"NhuongCho"});
    EXPECT_FALSE(TranKhongTuoc::DangHoi().QuayVe) << "the ask is answered";
    EXPECT_TRUE(stage->enabled());
    EXPECT_EQ(stage->chedodau, CheDoDau::SoloKhongTuoc);
    EXPECT_TRUE(hud->sceneObject()->activeSelf());
    EXPECT_EQ(hud->Cards().size(), 2u);
    // The set-up's time is in minutes: 2 becomes 120 seconds on the HUD clock.
    EXPECT_FLOAT_EQ(hud->maxtime, 120);

    Run(4.5f);  // past the 3-2-1 count
    Push(Unit("khongtuoc", "RongKhongTuoc", "dotrieuhoi"));
    Push(Unit("p1", "RongLua", "xanhtrieuhoi"));
    DragonPVEController* peacock = Fighter(stage->TeamDo.Get(), "khongtuoc");
    DragonPVEController* blue = Fighter(stage->TeamXanh.Get(), "p1");
    ASSERT_TRUE(peacock && blue);
    blue->MatMau(400, nullptr, false);     // the blue side's losses are not the peacock's
    peacock->MatMau(300, nullptr, false);
    peacock->MatMau(5000, nullptr, false);  // counts the 700 it had left
    EXPECT_EQ(ResultEmits(), 0) << "nothing reported while the duel runs";

    switch (way) {
      case Way::Win: stage->Thang(); break;
      case Way::Loss: stage->Thua(""); break;
      case Way::Leave: hud->ThoatTran(); break;
    }
    // The total is 300 from the first hit plus the 700 hit points the second one could still take.
    // Counting the full 5000 would give 5300, and adding the blue side's loss would give 1400.
    EXPECT_EQ(Emitted().back(), "soloKhongTuoc:\"ketqua+1000\"");
    EXPECT_EQ(calls, (Strings{"NhuongCho", "QuayVe"})) << "the asker's way back, once";
    ExpectLeft();
    // Another return and a second of frames, to catch a result or callback that would be delivered
    // twice.
    stage->QuayVe();
    Run(1);
    EXPECT_EQ(ResultEmits(), 1) << "one result a duel";
    EXPECT_EQ(calls.size(), 2u);
  }
}

TEST_F(PeacockDuel, ARefusalHidesTheOverlayAndSaysWhyAndADuelNobodyAskedForEndsOnTheMidAutumnScreen) {
  struct Refusal {
    const char* data;
    const char* notice;
  };
  // A missing status is refused just like a status of "1". The last answer holds a plain string
  // where an object belongs: it must still lower the overlay and forget the asker, but it has no
  // message to show.
  for (const Refusal& r : {Refusal{R"({"solokhongtuoc":{"status":"1","message":"Hôm nay bạn đã thách đấu rồi!"}})",
                                   "Hôm nay bạn đã thách đấu rồi!"},
                           Refusal{R"({"solokhongtuoc":{"message":"Chưa mở"}})", "Chưa mở"},
                           Refusal{R"({"solokhongtuoc":"x"})", nullptr}}) {
    SCOPED_TRACE(r.data);
    ASSERT_TRUE(TranKhongTuoc::Danh("Test", Asker()));
    Push(r.data);
    EXPECT_FALSE(cr().panelLoadDao->activeSelf());
    if (r.notice != nullptr) EXPECT_EQ(Notices(r.notice), 1);
    EXPECT_FALSE(stage->enabled());
    EXPECT_TRUE(calls.empty()) << "the asker stays";
    EXPECT_FALSE(TranKhongTuoc::DangHoi().NhuongCho || TranKhongTuoc::DangHoi().QuayVe) << "forgotten";
    Run(2.5f);
  }

  // A set-up while another battle runs changes nothing.
  Fight(CheDoDau::VienChinh);
  // The answer arrives too late here, with a dungeon fight on the stage. It must neither change
  // the mode nor deal out the duel's cards.
  Push(kDuelSetUp);
  EXPECT_EQ(stage->chedodau, CheDoDau::VienChinh);
  EXPECT_TRUE(hud->Cards().empty());
  stage->QuayVe();

  // With no asker the duel ends on the mid-autumn 2024 screen's load.
  const std::size_t before = Asked().size();
  Push(kDuelSetUp);
  ASSERT_EQ(stage->chedodau, CheDoDau::SoloKhongTuoc);
  stage->Thua("");
  EXPECT_TRUE(cr().menulogin->activeSelf());
  Run(0.5f);
  const Strings asked = Asked();
  EXPECT_EQ(Strings(asked.begin() + static_cast<std::ptrdiff_t>(before), asked.end()),
            Strings{"EventTrungThu2024/GetData"});
  // The askers of the refused duels were forgotten, so none of them may be called back by a duel
  // that starts later.
  EXPECT_TRUE(calls.empty());
}

// ---- the automatic return --------------------------------------------------

TEST_F(BattleResult, ADungeonLossReturnsToTheDungeonMapAfterTenSeconds) {
  // The two waits put the return between 9.5 and 10.5 seconds after the loss. The dungeon map is
  // placed in the cache hidden, so its turning active shows that the return ran.
  Fight(CheDoDau::VienChinh);
  SceneObject* map = PhoBan();
  stage->Thua("");
  EXPECT_TRUE(hud->menuWin->activeInHierarchy());
  EXPECT_TRUE(Banner(false));
  EXPECT_EQ(hud->thongtin->text, "Bạn đã bị đánh bại");
  Run(9.5f);
  EXPECT_EQ(stage->chedodau, CheDoDau::VienChinh) << "not yet";
  Run(1);
  EXPECT_TRUE(map->activeSelf()) << "the dungeon map is back";
  ExpectLeft();
}

TEST_F(BattleResult, ReturningEarlyCancelsTheAutomaticReturn) {
  Fight(CheDoDau::VienChinh);
  SceneObject* map = PhoBan();
  stage->Thua("");
  Run(5);
  stage->QuayVe();
  EXPECT_TRUE(map->activeSelf());
  EXPECT_FALSE(stage->IsInvoking("QuayVe"));
  // Hidden by hand so that a second return would be noticed. The waits of 5 and 6 seconds pass the
  // ten-second mark of the loss.
  map->SetActive(false);
  Run(6);
  EXPECT_FALSE(map->activeSelf()) << "no second return";
}

TEST_F(BattleResult, ANewHalloweenBattleIsNotInterruptedByTheEarlierReturn) {
  Fight(CheDoDau::Halloween);
  stage->Thua("");
  Run(3);
  stage->QuayVe();
  Fight(CheDoDau::Halloween);
  // The 3 seconds before leaving and these 8 go beyond the first loss's ten seconds. A return that
  // was not cancelled would now close the second battle.
  Run(8);
  EXPECT_TRUE(stage->enabled());
  EXPECT_EQ(stage->chedodau, CheDoDau::Halloween);
  EXPECT_TRUE(stage->dangdau);
}

TEST_F(BattleResult, LeavingAHalloweenFightShowsTheCachedHalloweenScreenElseGoesHome) {
  CrGame& game = *CrGame::ins;
  // The home island is found by the number of the island the player is on, so the check follows
  // the loaded game data.
  SceneObject* island = game.AllDao->FindChild("BGDao" + std::to_string(game.DangODao));
  ASSERT_NE(island, nullptr);
  Fight(CheDoDau::Halloween);
  EXPECT_FALSE(island->activeSelf());
  stage->QuayVe();
  // The way back may look for the screen in the cache but must not create it; with nothing cached
  // it goes to the island.
  EXPECT_EQ(AllMenu::ins->Cached("MenuEventHalloween2024"), nullptr) << "no screen made for the way back";
  EXPECT_TRUE(island->activeSelf()) << "home to the island";
  EXPECT_TRUE(game.giaodien->activeSelf());
  // The earlier screen, hidden in the cache while it fights.
  SceneObject* earlier = SceneObject::Create("MenuEventHalloween");
  earlier->SetActive(false);
  AllMenu::ins->menu["MenuEventHalloween"] = earlier;
  Fight(CheDoDau::Halloween);
  stage->QuayVe();
  EXPECT_TRUE(earlier->activeSelf());
  EXPECT_EQ(AllMenu::ins->Cached("MenuEventHalloween2024"), nullptr);
}

// ---- wins on the HUD ---------------------------------------------------------

TEST_F(BattleResult, ADungeonWinShowsTheBannerAndHidesTheLevelUpPanelAfterFiveSeconds) {
  Fight(CheDoDau::VienChinh);
  stage->Thang();
  EXPECT_TRUE(hud->menuWin->activeInHierarchy());
  EXPECT_TRUE(Banner(true));
  EXPECT_EQ(hud->thongtin->text, "Chúc mừng bạn đã chinh phục ải này");
  EXPECT_TRUE(cr().PanelThangCap->activeSelf());
  EXPECT_EQ(cr().txtThangCap->text, "");
  Run(5.5f);
  EXPECT_FALSE(cr().PanelThangCap->activeSelf());
  EXPECT_FALSE(stage->IsInvoking("QuayVe")) << "the player leaves with the button";
}

// ---- the world boss ----------------------------------------------------------

struct BossCase {
  const char* name;
  nlohmann::json answer;
  bool banner, win;
};
class BossEnd : public BattleResult, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossEnd, TheAnswerPicksTheBannerOrTheLobby) {
  const BossCase& c = GetParam();
  // The answer names who killed the boss, and the banner shows a win when that name equals this
  // text, although the player's own fight was lost.
  cr().FB_userName->text = "Rong Vang";
  Fight(CheDoDau::BossTG);
  stage->Thua("");
  EXPECT_TRUE(cr().panelLoadDao->activeSelf());
  // The send gate is open here, so the request that the route table expects to be held back does
  // go out.
  ASSERT_EQ(Sent(), Strings{"XemDameBossTG"});
  Answer(c.answer);
  EXPECT_FALSE(cr().panelLoadDao->activeSelf());
  if (c.banner) {
    EXPECT_TRUE(hud->menuWin->activeInHierarchy());
    EXPECT_TRUE(Banner(c.win));
    EXPECT_EQ(hud->thongtin->text, "Hạng 1");
    // The ten-second return starts with the answer and not with the loss, which only raises the
    // wait overlay.
    EXPECT_TRUE(stage->IsInvoking("QuayVe"));
    EXPECT_TRUE(calls.empty());
  } else {
    EXPECT_EQ(calls, Strings{"CrGame.VaoBossTheGioi"});
    EXPECT_FALSE(hud->sceneObject()->activeSelf());
    EXPECT_FALSE(stage->IsInvoking("QuayVe"));
    // A refusal leaves the battlefield by itself: the test never calls the way back.
    ExpectLeft();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BossEnd,
    ::testing::Values(
        BossCase{"TheKillerIsThePlayer",
                 {{"status", "ok"}, {"nguoitieudietboss", "Rong Vang"}, {"thongtin", "Hạng 1"}},
                 true, true},
        BossCase{"AnotherKiller",
                 {{"status", "ok"}, {"nguoitieudietboss", "Ai Do"}, {"thongtin", "Hạng 1"}},
                 true, false},
        BossCase{"Refused", {{"status", "1"}, {"message", "x"}}, false, false}),
    ::testsupport::CaseName{});

// ---- the trial arena ---------------------------------------------------------

struct TrialCase {
  const char* name;
  bool win;
};
class Trial : public BattleResult, public ::testing::WithParamInterface<TrialCase> {};

// The trial result is sent first and the battle stays open until the server answers. Only then do
// the trial screen and the dialog appear.
TEST_P(Trial, AnOkAnswerReopensTheTrialScreenWithTheDialog) {
  const bool win = GetParam().win;
  Fight(CheDoDau::ThuThach);
  stage->nameskillthuthach = "SkillXanh";
  stage->nameskillthuthachdich = "SkillDich";
  win ? stage->Thang() : stage->Thua("");
  EXPECT_EQ(stage->nameskillthuthach, "");
  // Only the player's own skill name is cleared at the end; the opponent's is kept.
  EXPECT_EQ(stage->nameskillthuthachdich, "SkillDich");
  SceneObject* screen = Cache("MenuDauTruongThuThach");
  // Raised by hand, so that finding it hidden afterwards is the work of the answer.
  cr().panelLoadDao->SetActive(true);
  Answer({{"status", "ok"}, {"thongtin", "Lượt mới"}});
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_FALSE(hud->sceneObject()->activeSelf());
  EXPECT_FALSE(cr().panelLoadDao->activeSelf());
  EXPECT_EQ(cr().PanelThangCap->activeSelf(), win);
  ExpectLeft();
  SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  auto* confirm = dialog->GetComponent<ThongBaoChon>();
  EXPECT_EQ(confirm->txtThongBao->text, "Lượt mới");
  EXPECT_EQ(confirm->btnChon->onClick.persistentCount(), 1) << "the template's own stays";
  // Listeners added by code are counted apart from those of the template. A win adds exactly one
  // and a loss none, so a listener added twice would show here.
  EXPECT_EQ(confirm->btnChon->onClick.listenerCount(), win ? 1 : 0) << "ChapNhan on a win only";
  Run(5.5f);
  EXPECT_FALSE(cr().PanelThangCap->activeSelf());
}

// Any status other than "ok" is itself the text to show. The battle is not closed, so the mode
// stays set and the trial screen stays hidden.
TEST_P(Trial, AnotherStatusShowsItsTextAndKeepsTheBattlefield) {
  Fight(CheDoDau::ThuThach);
  GetParam().win ? stage->Thang() : stage->Thua("");
  cr().panelLoadDao->SetActive(true);
  SceneObject* screen = Cache("MenuDauTruongThuThach");
  Answer({{"status", "Hết lượt"}});
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_EQ(stage->chedodau, CheDoDau::ThuThach);
  EXPECT_FALSE(cr().panelLoadDao->activeSelf());
  EXPECT_EQ(Notices("Hết lượt"), 1);
  Run(2.5f);
  EXPECT_TRUE(Notices("Hết lượt") == 0) << "the notice hides itself";
}

INSTANTIATE_TEST_SUITE_P(Table, Trial,
                         ::testing::Values(TrialCase{"Win", true}, TrialCase{"Loss", false}),
                         ::testsupport::CaseName{});

// The dialog is hidden and not destroyed, so the pointer stays usable for the check.
TEST_F(BattleResult, ChapNhanHidesTheConfirmDialog) {
  SceneObject* dialog = AllMenu::ins->GetCreateMenu("MenuXacNhan", nullptr, true, 1);
  ASSERT_NE(dialog, nullptr);
  stage->ChapNhan();
  EXPECT_FALSE(dialog->activeSelf());
}

// ---- the friend duel and the online panel ------------------------------------

TEST_F(BattleResult, AWonFriendDuelShowsWinThenReturnsToTheFriendsIsland) {
  SceneObject* dao = SceneObject::Create("DaoFriend");
  // The island's name ends in the index that the hook below returns, 0, which is how the way back
  // finds it. Its position is unlike the origin so that the camera's move can be told apart.
  SceneObject* island = SceneObject::Create("DaoFriend0", dao);
  island->SetPosition({40, 12, 0});
  SceneObject* outside = SceneObject::Create("GiaoDienNgoai");
  outside->SetActive(false);
  ThamBan::hooks().DaoFriend = [dao] { return dao; };
  ThamBan::hooks().DangODaoFriend = [] { return 0; };
  VienChinh::hooks.GiaoDienNgoai = [outside] { return outside; };
  Fight(CheDoDau::solo);
  SceneObject* unit = SceneObject::Create("do1", stage->TeamDo.Get());
  // A plain pointer would dangle once the unit is destroyed; this reference turns false, which the
  // test relies on.
  engine::Ref<SceneObject> unitRef(unit);
  stage->soloWin("win", false);
  EXPECT_EQ(SentData("KetQuaSolo"), (nlohmann::json{{"ketqua", "win"}}));
  EXPECT_TRUE(cr().PanelThangCap->activeSelf());
  EXPECT_EQ(cr().txtThangCap->text, "Win");
  // The first wait ends at 2.5 seconds and the next at 3.5, so the return must fall between them.
  Run(2.5f);
  EXPECT_TRUE(stage->enabled()) << "still waiting";
  Run(1);
  EXPECT_FALSE(unitRef) << "the units are destroyed";
  EXPECT_FALSE(stage->enabled());
  EXPECT_TRUE(outside->activeSelf());
  EXPECT_FALSE(hud->sceneObject()->activeSelf());
  const engine::Vec3 p = stage->camera->position();
  EXPECT_EQ(p.x, 40);
  EXPECT_EQ(p.y, 12);
  // The camera takes x and y from the island but not its depth of 0; at -10 it stays in front of
  // the scene.
  EXPECT_EQ(p.z, -10);
}

TEST_F(BattleResult, LeavingAFriendDuelLosesItAtOnceWithoutTheBanner) {
  Fight(CheDoDau::solo);
  // Hidden beforehand, so that the check after the step proves that leaving does not raise the win
  // panel.
  cr().PanelThangCap->SetActive(false);
  stage->QuayVe();
  EXPECT_EQ(SentData("KetQuaSolo"), (nlohmann::json{{"ketqua", "thua"}}));
  h.Step();
  EXPECT_FALSE(cr().PanelThangCap->activeSelf());
  EXPECT_TRUE(cr().giaodien->activeSelf());
  ExpectLeft();
}

// The text handed to the panel and the banner it should give. Only the exact spelling "Win" counts
// as a win; other text, even "win", shows the loss banner.
struct PanelCase {
  const char* name;
  const char* win;
  bool banner;
};
class OnlinePanel : public BattleResult, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(OnlinePanel, ShowsTheBannerAndReturnsAfterTenSeconds) {
  Fight(CheDoDau::Online);
  stage->OpenPanelWinLose(GetParam().win, "Điểm +10");
  EXPECT_TRUE(hud->menuWin->activeInHierarchy());
  EXPECT_TRUE(Banner(GetParam().banner));
  EXPECT_EQ(hud->thongtin->text, "Điểm +10");
  Run(10.5f);
  // The return after the panel runs the same two screen calls, in the same order, as leaving an
  // online battle by hand.
  EXPECT_EQ(calls, kOnline);
  ExpectLeft();
}

INSTANTIATE_TEST_SUITE_P(Table, OnlinePanel,
                         ::testing::Values(PanelCase{"Win", "Win", true},
                                           PanelCase{"Lose", "Lose", false},
                                           PanelCase{"LowerCaseIsNotAWin", "win", false}),
                         ::testsupport::CaseName{});

// ---- the lion dance ------------------------------------------------------------

TEST_F(BattleResult, LeavingAfterAReportedLionDanceWinOnlyReopensTheScreen) {
  Fight(CheDoDau::LanSu);
  stage->Thang();
  // Drops the win's own result entry, so the list shows only what leaving adds. Without the win,
  // leaving would report a loss, as the mid-fight row of the route table does.
  calls.clear();
  stage->SetBGMap("BanDemBG");
  stage->QuayVe();
  EXPECT_EQ(calls, Strings{"CrGame.OpenGiaoDienLanSu"}) << "no second result";
  ExpectLeft();
}

TEST_F(BattleResult, LeavingALionDanceFightRestoresTheDayBackground) {
  Fight(CheDoDau::LanSu);
  stage->SetBGMap("BanDemBG");
  auto* bg = Map()->Child(0)->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(bg, nullptr);
  // Kept to prove that the background really changed. If setting the night one had done nothing,
  // the day check alone could still pass.
  const engine::SpritePtr dem = bg->sprite;
  stage->QuayVe();
  EXPECT_EQ(calls, Strings{"GiaoDienLanSu.KetQua(Thua,true)"});
  EXPECT_NE(bg->sprite, dem);
  EXPECT_EQ(bg->sprite, Inventory::LoadSprite("BGBanNgay"));
}

}  // namespace
}  // namespace game::battletest
