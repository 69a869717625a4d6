// The sea-monster war's tentacle battles and side menus in the real game
// scene: the mode choice and line-up panel, the price check and the sweep,
// the entry onto the battle stage, the screen's own result entry (run after
// the screen is gone), the buy pop-up, the task list, the exchange and the
// card chest.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/PVEManager.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/events/common/EventOpener.h"
#include "game/events/common/GiaoDienRuongThanBi.h"
#include "game/events/y2023/EventDaiChienThuyQuai.h"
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

// The same string is the event to open, the key in AllMenu's cache and the "class" field of the
// expected requests.
constexpr const char* kClass = "EventDaiChienThuyQuai";
// Expected in the pop-up for a piece of equipment such as AoGiap; for VeChoiNhanh that text stays
// empty.
constexpr const char* kNote = "Giá tăng khi mua nhiều trong ngày, sẽ được reset khi qua ngày mới.";

// A missing object or component gives a marker string instead of a crash, so a wrong lookup shows
// up as a readable mismatch in the EXPECT.
std::string TextOf(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : "<no text>";
}

// The answer that fills the screen. Of the modes in allchedo only "thuong" is open, so the tests
// press that one to get a line-up and "kho" to meet a locked mode.
json Opening() {
  return {{"status", "0"},
          {"HpXucTu", {100, 100, 100, 100, 200}},
          {"MaxHpXucTu", 100},
          {"allMocDiemGD1", {3, 9, 30}},
          {"data",
           {{"SocCon", "9"}, {"AoGiap", "2"}, {"MuGiap", "3"}, {"VuKhi", "1"}, {"XucTuHienTai", 1},
            {"HpXucTu", 72.5}, {"QuaTichLuyGD1", {"chuaduocnhan", "chuaduocnhan", "chuaduocnhan"}},
            {"SoSocTha", 0}, {"allchedo", {{"thuong", true}, {"kho", false}, {"acmong", false}}}}}};
}

// The line-up covers three kinds of slot: "0" and "1" are ready, "2" is present but false, and a
// higher name such as "4" is absent. The counts differ from those in the later sweep answer, so a
// redraw can be seen.
json LineUp() {
  return {{"status", "0"}, {"luotdanh", 1},       {"maxluotdanh", 3},    {"tongbonus", 15},
          {"HuyHieuSocCon", 4}, {"VeChoiNhanh", 2}, {"DoiHinh", {{"0", true}, {"1", true}, {"2", false}}}};
}

// hp is taken as json, so a caller can choose both its value and its type. The default of 900
// divides evenly over the three health values of the red tower.
json Fight(json hp = 900) {
  return {{"status", "0"}, {"message", ""}, {"NameBoss", "BossXucTu"}, {"dame", 120.5}, {"hp", hp}};
}

// Starts each test with the war screen open and its first answer drawn. The helpers look objects
// up again on each call, so they must not be used through screen once the screen has been
// destroyed.
class ThuyQuaiBattle : public y2024test::SceneRoad {
 protected:
  void SetUp() override {
    stage = VienChinh::vienchinh;
    ASSERT_TRUE(stage);
    ui.EnsureEventSystem();
    Open();
    ASSERT_NE(screen, nullptr);
  }
  // These are statics that outlive the screen and the scene objects. Without the reset, a closed
  // gate, a chosen mode or a fight method would leak into the next test.
  void TearDown() override {
    NetworkManager::isSend = true;
    EventDaiChienThuyQuai::CheDoDanh.clear();
    EventDaiChienThuyQuai::methodd.clear();
  }

  // Opens the event as the game does: request, answer, then a lookup in AllMenu's cache. If the
  // menu is not cached, screen becomes null, and SetUp's assertion stops the test before a helper
  // dereferences it.
  void Open() {
    events::OpenEvent(kClass, "GetData", kClass);
    h.StepSeconds(0.5);
    Answer("GetData", Opening());
    h.Step();
    SceneObject* menu = AllMenu::ins->Cached(kClass);
    screen = menu != nullptr ? menu->GetComponent<EventDaiChienThuyQuai>() : nullptr;
  }

  SceneObject* Mode(const char* name) { return screen->GiaoDienCheDoDanh->Child(0)->FindChild(name); }
  SceneObject* Panel() { return screen->GiaoDienDoiHinhCHienDau.Get(); }
  SceneObject* Inner(const char* name) { return Panel()->Child(0)->FindChild(name); }
  SceneObject* Slot(const char* name) { return Inner("ObjDoiHinhDaSanSang")->Child(0)->FindChild(name); }
  float Alpha(SceneObject* slot, int child) { return slot->Child(child)->GetComponent<engine::Image>()->color.a; }
  std::string Count(const char* row) { return TextOf(Panel()->FindChild(row)->Child(1)); }
  // Null when no confirmation is cached, so a test must assert on it before it presses a button
  // inside.
  SceneObject* Dialog() { return AllMenu::ins->Cached("MenuXacNhan"); }

  // The mode "thuong" chosen and its line-up drawn.
  void ChooseMode() {
    // The press also stores "thuong" in the static CheDoDanh, which the later fight, sweep and
    // result requests send as chedodanh.
    Press(Mode("thuong"));
    Answer("GetDoiHinhChienDau", LineUp());
  }
  // The fight entered from the price check with no price.
  void Enter(const json& answer) {
    // The order matters: the mode must be chosen first, then the price answer with an empty
    // message sends DanhXucTu without a dialog. The socket's emits are cleared just before the
    // fight answer, so what a test finds there afterwards comes from the entry itself.
    ChooseMode();
    screen->XemGiaDanhXucTu();
    Answer("GetGiaMuaLuot", {{"status", "0"}, {"message", ""}});
    net.socket().ClearEmits();
    Answer("DanhXucTu", answer);
    h.Step();
  }
  // Dereferences without a check, so it is only for a stage whose TruDo carries the tower
  // component.
  TruVienChinh& RedTower() { return *stage->TruDo->GetComponent<TruVienChinh>(); }
  // Child 0 of the red team is not a fighter placed by the entry; the unit is expected as the
  // second child, and null means that none was added.
  SceneObject* Unit() { return stage->TeamDo->ChildCount() > 1 ? stage->TeamDo->Child(1) : nullptr; }

  engine::Ref<VienChinh> stage;
  EventDaiChienThuyQuai* screen = nullptr;
};

// ---- modes and line-up --------------------------------------------------------------

TEST(ThuyQuaiModeText, NamesTheFourModesAndFallsBackToEasy) {
  struct Case {
    const char* mode;
    const char* text;
  };
  // "khac" is no known mode and must give the same text as "de".
  for (const Case& c : {Case{"de", "Dễ"}, Case{"thuong", "<color=cyan>Thường</color>"},
                        Case{"kho", "<color=orange>Khó</color>"}, Case{"acmong", "<color=red>Ác Mộng</color>"},
                        Case{"khac", "Dễ"}}) {
    EXPECT_EQ(EventDaiChienThuyQuai::GetTxtCheDo(c.mode), c.text) << c.mode;
  }
}

// The press still records the mode in CheDoDanh, so that static alone does not prove that the mode
// is open. What the lock stops is the request, and with it the panel and its texts.
TEST_F(ThuyQuaiBattle, ALockedModeIsChosenButSendsNothing) {
  Press(Mode("kho"));
  EXPECT_EQ(EventDaiChienThuyQuai::CheDoDanh, "kho");
  EXPECT_TRUE(Sent("GetDoiHinhChienDau").empty());
  EXPECT_FALSE(Panel()->activeSelf());
  EXPECT_EQ(TextOf(Inner("txtDaDanh")), "");
}

TEST_F(ThuyQuaiBattle, AnOpenModeDrawsTheLineUpWithReadyAndDimmedSlots) {
  NetworkManager::isSend = false;  // the request goes past a closed gate
  Press(Mode("thuong"));
  ASSERT_EQ(Sent("GetDoiHinhChienDau").size(), 1u);
  // The whole object is compared, so a stray "data" field would fail the test too.
  EXPECT_EQ(Sent("GetDoiHinhChienDau")[0], (json{{"class", kClass}, {"method", "GetDoiHinhChienDau"}}));
  Answer("GetDoiHinhChienDau", LineUp());
  EXPECT_TRUE(Panel()->activeSelf());
  EXPECT_EQ(TextOf(Inner("txtCheDo")->Child(0)), "Chế độ:\r\n<size=35><color=cyan>Thường</color></size>");
  EXPECT_EQ(TextOf(Inner("txtDaDanh")), "Hôm nay bạn đã đánh <color=lime>1/3</color> lượt");
  EXPECT_EQ(TextOf(Inner("txtBonus")), "Tổng Bonus quà khi chiến thắng <color=lime>15%</color>");
  EXPECT_EQ(Count("itemHuyHieuSocCon"), "4");
  EXPECT_EQ(Count("VeChoiNhanh"), "2");
  SceneObject* ready = Slot("0");
  EXPECT_TRUE(ready->Child(2)->activeSelf());
  EXPECT_FLOAT_EQ(Alpha(ready, 0), 1);
  for (const char* name : {"2", "4"}) {  // false, and missing from the answer
    SceneObject* slot = Slot(name);
    EXPECT_FALSE(slot->Child(2)->activeSelf()) << name;
    // A slot that is not ready is dimmed, not hidden: its first image drops to about 0.60 alpha
    // and its second to about 0.69, while a ready slot keeps 1.
    EXPECT_NEAR(Alpha(slot, 0), 154.0f / 255.0f, 1e-6f) << name;
    EXPECT_NEAR(Alpha(slot, 1), 175.0f / 255.0f, 1e-6f) << name;
  }
}

// ---- price check and sweep ----------------------------------------------------------

TEST_F(ThuyQuaiBattle, TheFightEntersAtOnceOrOnlyAfterThePriceIsAccepted) {
  // The message of the price answer decides the path. Empty means no price, and the fight request
  // goes out at once; a text opens a confirmation first, and the request waits for btnChon.
  ChooseMode();
  screen->XemGiaDanhXucTu();
  ASSERT_EQ(Sent("GetGiaMuaLuot").size(), 1u);
  EXPECT_EQ(Sent("GetGiaMuaLuot")[0], (json{{"class", kClass}, {"method", "GetGiaMuaLuot"}}));
  Answer("GetGiaMuaLuot", {{"status", "0"}, {"message", ""}});
  ASSERT_EQ(Sent("DanhXucTu").size(), 1u) << "no price: no dialog";
  EXPECT_EQ(Sent("DanhXucTu")[0]["data"], (json{{"chedodanh", "thuong"}}));

  screen->XemGiaDanhXucTu();
  Answer("GetGiaMuaLuot", {{"status", "0"}, {"message", "Dùng 20 Kim Cương?"}});
  ASSERT_NE(Dialog(), nullptr);
  // Still the one request from the free entry: opening the dialog must not send a second.
  EXPECT_EQ(Sent("DanhXucTu").size(), 1u);
  Press(Dialog()->FindChild("btnHuy"));
  EXPECT_EQ(Sent("DanhXucTu").size(), 1u) << "cancelled";
  screen->XemGiaDanhXucTu();
  Answer("GetGiaMuaLuot", {{"status", "0"}, {"message", "Dùng 20 Kim Cương?"}});
  Press(Dialog()->FindChild("btnChon"));
  // Two in total: the free entry and the accepted price. The cancelled dialog added none.
  EXPECT_EQ(Sent("DanhXucTu").size(), 2u);
}

TEST_F(ThuyQuaiBattle, TheSweepChecksThePriceShowsItsMessageAndRedrawsOnSuccess) {
  ChooseMode();
  // With the gate closed, the price check and the sweep must both still be sent.
  NetworkManager::isSend = false;
  screen->XemCanQuet();
  ASSERT_EQ(Sent("GetGiaMuaLuot").size(), 1u);
  // The canquet key sets this price check apart from the fight's, which uses the same method but
  // carries no data.
  EXPECT_EQ(Sent("GetGiaMuaLuot")[0]["data"], (json{{"canquet", ""}}));
  Answer("GetGiaMuaLuot", {{"status", "0"}, {"message", ""}});
  ASSERT_EQ(Sent("CanQuet").size(), 1u);
  EXPECT_EQ(Sent("CanQuet")[0]["data"], (json{{"chedodanh", "thuong"}}));
  // The values differ from the line-up's: tickets go from 2 to 1, badges from 4 to 5 and fights
  // from 1/3 to 2/3. A text that was not redrawn would therefore fail.
  Answer("CanQuet", {{"status", "0"}, {"message", "Càn quét thành công"}, {"VeChoiNhanh", 1},
                     {"HuyHieuSocCon", 5}, {"luotdanh", 2}, {"maxluotdanh", 3}});
  EXPECT_EQ(::testsupport::QuickNoticesWith("Càn quét thành công"), 1);
  EXPECT_EQ(Count("VeChoiNhanh"), "1");
  EXPECT_EQ(Count("itemHuyHieuSocCon"), "5");
  EXPECT_EQ(TextOf(Inner("txtDaDanh")), "Hôm nay bạn đã đánh <color=lime>2/3</color> lượt");

  // Calling CanQuet directly skips the price check. The refusal carries a ticket count of 9 on
  // purpose: the message must be shown, but the drawn count has to stay at 1.
  screen->CanQuet();
  Answer("CanQuet", {{"status", "1"}, {"message", "Bạn không có Vé chơi nhanh"}, {"VeChoiNhanh", 9}});
  EXPECT_EQ(::testsupport::QuickNoticesWith("Bạn không có Vé chơi nhanh"), 1);
  EXPECT_EQ(Count("VeChoiNhanh"), "1");
}

// ---- entry ------------------------------------------------------------------------------

TEST_F(ThuyQuaiBattle, TheEntrySetsUpTheTentacleBattleAndFreesTheScreen) {
  // Taken before the entry because it destroys the screen. From Enter on, the screen pointer must
  // not be used, and these references tell what survived.
  const engine::Ref<SceneObject> top = screen->objtrencung, gift = screen->btnHopQua, menu = screen->sceneObject();
  ASSERT_TRUE(top && gift);
  NetworkManager::isSend = false;
  Enter(Fight(900));

  // The line-up request goes out as a socket emit, not as a class and method request, so it is
  // looked up on the socket and not through Sent.
  const auto asks = net.socket().EmitsOf("DoiHinhDanh");
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_NE(asks[0].data.find("BossXucTu/XucTu"), std::string::npos) << asks[0].data;
  EXPECT_EQ(stage->chedodau, CheDoDau::XucTu);
  EXPECT_TRUE(stage->TruDo->activeSelf());
  EXPECT_TRUE(stage->TruXanh->activeSelf());
  SceneObject* unit = Unit();
  ASSERT_NE(unit, nullptr);
  DragonPVEController* fighter = PVEManager::FighterOf(unit);
  ASSERT_NE(fighter, nullptr);
  EXPECT_FLOAT_EQ(fighter->dame, 120.5f);
  EXPECT_EQ(RedTower().allmau, 2);
  // The answer's 900 is shared out over three health values, 900 / 3 = 300, and the maximum is set
  // to match so that the tower starts full.
  EXPECT_EQ(RedTower().Hp, (std::vector<float>{300, 300, 300}));
  EXPECT_EQ(RedTower().MaxHp, (std::vector<float>{300, 300, 300}));
  auto* bg = stage->MapVienChinh->Child(0)->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(bg != nullptr && bg->sprite);
  EXPECT_EQ(bg->sprite->name(), "BGBachTuoc");

  // The gift button is moved under the arena's interface and so outlives the screen, while the top
  // bar and the menu are destroyed. The cast gives null if loidai holds another type, which the
  // next assertion catches.
  auto* arena = dynamic_cast<LoiDai*>(CrGame::ins->GetComponent<NetworkManager>()->loidai.Get());
  ASSERT_TRUE(arena != nullptr && gift);
  EXPECT_EQ(gift->parent(), arena->GiaoDien.Get());
  EXPECT_FALSE(top);
  EXPECT_FALSE(menu);
  EXPECT_EQ(AllMenu::ins->Cached(kClass), nullptr);
  // The static keeps its value after the screen is gone; the result entry reads it later to choose
  // which report to send.
  EXPECT_EQ(EventDaiChienThuyQuai::methodd, "DanhXucTu");
}

TEST_F(ThuyQuaiBattle, TheFinalBlowSendsNoDataAndARefusalKeepsTheScreen) {
  const engine::Ref<SceneObject> menu = screen->sceneObject();
  // A mode is set so that it would show up if the final blow sent it. The exact comparison below
  // then proves that this request carries no data, unlike DanhXucTu.
  EventDaiChienThuyQuai::CheDoDanh = "kho";
  Press(screen->btnTieuDietXucTu.Get());
  ASSERT_EQ(Sent("DanhXucTuKetLieu").size(), 1u);
  EXPECT_EQ(Sent("DanhXucTuKetLieu")[0], (json{{"class", kClass}, {"method", "DanhXucTuKetLieu"}}));
  EXPECT_EQ(EventDaiChienThuyQuai::methodd, "DanhXucTuKetLieu");
  // A status other than "0" must leave everything in place: the message is shown, the screen and
  // its top bar live on, and the stage does not switch to the tentacle mode.
  Answer("DanhXucTuKetLieu", {{"status", "2"}, {"message", "Xúc tu vẫn còn máu"}});
  EXPECT_EQ(::testsupport::QuickNoticesWith("Xúc tu vẫn còn máu"), 1);
  EXPECT_TRUE(menu);
  EXPECT_TRUE(screen->objtrencung);
  EXPECT_NE(stage->chedodau, CheDoDau::XucTu);
}

// ---- the screen's own result entry ----------------------------------------------------------

struct ResultCase {
  const char* name;
  // Written to the static before the report. "DanhXucTu" leads to KetQua, which also sends the
  // mode; "DanhXucTuKetLieu" leads to KetQuaKetLieu, which sends the outcome alone.
  const char* entry;     // methodd
  KetQuaTranDau kq;
  const char* status;
  const char* sent;      // the report's method
  json data;             // its data
  bool panel;
  const char* thongtin;
  // The one quick notice expected. The answer carries both the prize text and the refusal text, so
  // the test checks that the named one appears once and the other not at all; an empty value
  // expects neither.
  const char* notice;
};

class OwnResult : public ThuyQuaiBattle, public ::testing::WithParamInterface<ResultCase> {};

// The result entry is static and has to work from static state alone, because entering a fight has
// already destroyed the screen. The test sets that state by hand, destroys the menu and then runs
// the entry without a real battle.
TEST_P(OwnResult, ReportsAfterTheScreenIsGoneAndShowsTheEnd) {
  const ResultCase& c = GetParam();
  GiaoDienPVP* hud = HiddenResultPanel();
  ASSERT_NE(hud, nullptr);
  ChooseMode();
  // Set after ChooseMode, so the mode stays "thuong" while the row decides which kind of fight is
  // reported.
  EventDaiChienThuyQuai::methodd = c.entry;
  EventDaiChienThuyQuai::nameEventDanh = kClass;
  AllMenu::ins->DestroyMenu(kClass);
  h.Step();

  // KetQua only builds the callback; the trailing parentheses run it, as the stage would at the
  // end of a battle.
  EventDaiChienThuyQuai::KetQua(c.kq, false)();
  h.Step();
  const std::vector<json> sent = Sent(c.sent);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (json{{"class", kClass}, {"method", c.sent}, {"data", c.data}}));
  Answer(c.sent, {{"status", c.status}, {"message", "Không có trận đánh nào"}, {"infoqua", "Nhận được 1 Rương"}});
  // The panel flag is false only for the refused row, where a win was reported but the server
  // answered "2". The last argument is true for a won fight.
  ExpectResultPanel(*hud, c.panel, c.thongtin, c.kq == KetQuaTranDau::Thang);
  for (const char* text : {"Nhận được 1 Rương", "Không có trận đánh nào"}) {
    EXPECT_EQ(::testsupport::QuickNoticesWith(text), std::string(c.notice) == text ? 1 : 0) << text;
  }
}

// The win shows its panel without a notice, the lost final blow shows the panel and the prize
// notice, and the refusal shows only the server's message.
INSTANTIATE_TEST_SUITE_P(
    Table, OwnResult,
    ::testing::Values(
        ResultCase{"Win", "DanhXucTu", KetQuaTranDau::Thang, "0", "KetQua",
                   json{{"kq", "Thang"}, {"chedodanh", "thuong"}}, true, "Bạn đã đánh bại Boss Xúc Tu", ""},
        ResultCase{"FinalBlowLost", "DanhXucTuKetLieu", KetQuaTranDau::Thua, "0", "KetQuaKetLieu",
                   json{{"kq", "Thua"}}, true, "Bạn đã bị đánh bại", "Nhận được 1 Rương"},
        ResultCase{"Refused", "DanhXucTu", KetQuaTranDau::Thang, "2", "KetQua",
                   json{{"kq", "Thang"}, {"chedodanh", "thuong"}}, false, "trước", "Không có trận đánh nào"}),
    ::testsupport::CaseName{});

TEST_F(ThuyQuaiBattle, TheStageRunsThisScreensEntryAndWayBackReopensIt) {
  Enter(Fight());
  // Entering the fight must install both callbacks on the stage: one reports the result, the other
  // leads back to the war screen.
  EXPECT_TRUE(stage->ketquaTran.KetQua && stage->ketquaTran.QuayVe);
  stage->dangdau = true;
  stage->Thang();
  h.Step();
  EXPECT_EQ(Sent("KetQua").size(), 1u) << "this screen's entry";
  EXPECT_TRUE(Sent("KetQuaKetLieu").empty()) << "not the voyage's";
  // Opening the screen in SetUp has already sent GetData, so the way back is measured as one more
  // than this count.
  const std::size_t loads = Sent("GetData").size();
  stage->QuayVe();
  // The same half second that Open waits before its GetData answer.
  h.StepSeconds(0.5);
  EXPECT_EQ(Sent("GetData").size(), loads + 1) << "the war screen is asked again";
  // Both callbacks must be empty again after the return, or a later battle on the same stage would
  // still run this event's entries.
  EXPECT_FALSE(stage->ketquaTran.KetQua || stage->ketquaTran.QuayVe);
}

// ---- side menus -------------------------------------------------------------------------

TEST(ThuyQuaiItemTitle, NamesTheFiveItemsAndNoOther) {
  EXPECT_EQ(EventDaiChienThuyQuai::txtTv("SocCon"), "Sóc Con");
  EXPECT_EQ(EventDaiChienThuyQuai::txtTv("VuKhi"), "Vũ Khí");
  EXPECT_EQ(EventDaiChienThuyQuai::txtTv("MuGiap"), "Mũ Giáp");
  EXPECT_EQ(EventDaiChienThuyQuai::txtTv("AoGiap"), "Áo Giáp");
  EXPECT_EQ(EventDaiChienThuyQuai::txtTv("VeChoiNhanh"), "Vé chơi nhanh");
  // An unknown name gives an empty title, not the raw key.
  EXPECT_EQ(EventDaiChienThuyQuai::txtTv("Khac"), "");
}

TEST_F(ThuyQuaiBattle, TheBuyPopUpNamesItsItemAndABuyRedrawsTheEquipmentCount) {
  ChooseMode();
  // Fetches the pop-up anew on each use, since the test closes it and opens another between items;
  // a stored pointer could go stale.
  auto popup = [&] { return screen->muaitem.menumuaitem.Get(); };
  auto panelText = [&](const char* name) { return TextOf(popup()->Child(0)->FindChild(name)); };
  Press(Panel()->FindChild("VeChoiNhanh")->FindChild("btnMua"));
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(TextOf(popup()->Child(0)->Child(1)), "Vé chơi nhanh");
  EXPECT_EQ(panelText("txttanggia"), "");
  // back() takes the latest price request, the one caused by this press.
  EXPECT_EQ(Sent("XemGiaMua").back()["data"]["nameitem"], "VeChoiNhanh");
  screen->ExitMenuQueThu();

  Press(screen->GAllItem->FindChild("AoGiap")->FindChild("btnMua"));
  EXPECT_EQ(TextOf(popup()->Child(0)->Child(1)), "Áo Giáp");
  EXPECT_EQ(panelText("txttanggia"), kNote);
  screen->ExitMenuQueThu();

  Press(screen->GAllItem->FindChild("MuGiap")->FindChild("btnMua"));
  screen->MuaQueThu();
  // The count arrives as a string and differs from the 3 helmets of the opening answer, so the
  // text can only read 2 after a redraw. The message is empty, so the notice checked below is the
  // screen's own success text.
  Answer("MuaXeng", {{"status", "0"}, {"message", ""}, {"soitem", "2"}});
  EXPECT_EQ(TextOf(screen->GAllItem->FindChild("MuGiap")->Child(1)), "<color=red>2</color>/3");
  EXPECT_EQ(::testsupport::QuickNoticesWith("Mua thành công!"), 1);
}

TEST_F(ThuyQuaiBattle, TasksShowUnshortenedProgressAndTheChestGetsItsButtonsParent) {
  Press(screen->sceneObject()->Find("GiaoDien/btnNhiemVu"));
  Answer("GetNhiemVu", {{"status", "0"},
                        {"allNhiemvu",
                         {{{"namenhiemvu", "Thả sóc"}, {"dalam", "1500"}, {"maxnhiemvu", "2000"},
                           {"qua", {{"name", "SocCon"}, {"soluong", 1}}}}}}});
  SceneObject* tasks = CrGame::ins->trencung->FindChild("MenuNhiemVu(Clone)");
  ASSERT_NE(tasks, nullptr);
  // The task rows sit three levels down in the menu. The list must hold more than one child, and
  // the last one is taken as the row drawn from the answer.
  SceneObject* list = tasks->Child(1)->Child(0)->Child(0);
  ASSERT_GT(list->ChildCount(), 1);
  // 1500 must be written in full, not abbreviated, and the text is red while the progress is below
  // the 2000 needed.
  EXPECT_EQ(TextOf(list->Child(list->ChildCount() - 1)->Child(1)), "<color=#ff0000ff>1500/2000</color>");

  NetworkManager::isSend = false;
  Press(screen->sceneObject()->Find("GiaoDien/RuongThanBi/btnRuong"));
  ASSERT_EQ(Sent("GetDataRuong").size(), 1u);
  EXPECT_EQ(Sent("GetDataRuong")[0]["data"], (json{{"nameruong", "RuongThanBi"}}));
  Answer("GetDataRuong", {{"status", "0"}, {"message", ""}, {"soRuongHoanThanh", "0"}, {"soRuongDangCo", "1"},
                          {"allthebai", json::array()}});
  SceneObject* chest = CrGame::ins->trencung->FindChild("GiaoDienRuongThanBi(Clone)");
  ASSERT_NE(chest, nullptr);
  // The chest must come directly after the top bar among its siblings, which places it just in
  // front of it in drawing order.
  EXPECT_EQ(chest->GetSiblingIndex(), screen->objtrencung->GetSiblingIndex() + 1);
  // The chest named "RuongThanBi" shows the event's own prize picture.
  auto* prizes = chest->Find("Panel/btnCoTheNhanDuoc")->Child(0)->GetComponent<engine::Image>();
  ASSERT_TRUE(prizes != nullptr && prizes->sprite);
  EXPECT_EQ(prizes->sprite->name(), "QuaRuongThanBi");
}

TEST_F(ThuyQuaiBattle, AnExchangeRequirementNamingNoRowLeavesTheButton) {
  screen->OpenMenuDoiManh();
  Answer("MenuDoiManh", {{"status", "0"},
                         {"ManhDoi", {{{"itemgi", "itemevent"}, {"nameitem", "ManhBi"}, {"namekey", "HopQuaBi"}}}}});
  SceneObject* menu = screen->doimanh.Menu();
  ASSERT_NE(menu, nullptr);
  SceneObject* button = menu->Child(2);
  // Switched off by hand first, so that the check after the answer can tell an untouched button
  // from one that was turned on.
  button->SetActive(false);
  Press(menu->Find("Khung/DanhSach/Viewport/Content/HopQuaBi"));
  // duocdoi is true, which alone would speak for an active button, but the only requirement names
  // "KhongCo", which matches no row in the menu.
  Answer("XemManhDoi", {{"status", "0"},
                        {"duocdoi", true},
                        {"hienthisoitemco", {{"KhongCo", "1/5"}}},
                        {"manhdoi", {{"thongtin", "Hộp quà"}, {"itemcan", {{{"nameitem", "KhongCo"}}}}}}});
  EXPECT_FALSE(button->activeSelf()) << "no row named by the requirement";
  // With no matching row, the whole requirement list stays hidden; the description is still
  // written, so the answer was handled and not dropped.
  for (int i = 0; i < menu->Child(1)->ChildCount(); ++i) EXPECT_FALSE(menu->Child(1)->Child(i)->activeSelf()) << i;
  EXPECT_EQ(TextOf(menu->Child(0)->Child(3)), "Hộp quà");
  // The request carries the namekey of the pressed entry, "HopQuaBi", and not its nameitem,
  // "ManhBi".
  EXPECT_EQ(Sent("XemManhDoi")[0]["data"], (json{{"namemanh", "HopQuaBi"}}));
}

}  // namespace
}  // namespace game
