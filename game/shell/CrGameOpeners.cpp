// CrGame's screen openers: the own profile, the help link, the golden and
// silver dragon parts panel, the online gift, the dragon stats, and the
// answer handlers that open the screens of later libraries. Those screens
// are reached through operations their libraries register (Ops()): a
// screen's operation "<Type>.ParseData" gets the menu object and the whole
// answer.

#include <string>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/shell/Confirm.h"
#include "game/net/Send.h"
#include "game/net/NetworkManager.h"
#include "game/net/PlainRequest.h"
#include "game/net/Session.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/DragonParts.h"
#include "game/shell/Reflected.h"
#include "game/shell/ThongBaoChon.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr float kNoticeSeconds = 2;
// The server classes of the two event screens the shell opens itself.
constexpr const char* kTrungThu2024 = "EventTrungThu2024";
constexpr const char* kHalloween2024 = "EventHalloween2024";

using engine::ChildAt;

// Gives null both for a missing child and for a child without a Text, so callers need a single
// test before they write.
engine::Text* TextOnChild(SceneObject* o, int i) {
  SceneObject* child = ChildAt(o, i);
  return child ? child->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

// The status is compared as text, and anything but "0", a missing status included, counts as a
// refusal. The server's message is then shown for two seconds; an empty message shows nothing,
// because OnThongBaoNhanh returns at once on empty text. Result handlers call this first and stop
// on false.
bool CrGame::AnswerOk(const RequestJson& answer) {
  if (answer["status"].AsString() == "0") return true;
  OnThongBaoNhanh(answer["message"].AsString(), kNoticeSeconds, true);
  return false;
}

// ---- the own profile and the help link ------------------------------------------

void CrGame::XemThongTin() {
  AllMenu* menus = AllMenu::ins.Get();
  Session* session = Session::Current();
  if (!menus || !session) {
    debug::LogWarning("CrGame.XemThongTin: no menu cache or no signed-in session");
    return;
  }
  if (menus->Cached("GiaoDienLanSu")) return;  // the lion-dance screen keeps the stage
  SceneObject* menu = menus->GetCreateMenu("GiaoDienThongTin", trencung.Get(), false, 1);
  engine::Component* profile = menu ? menu->GetComponent("MenuTTNguoichoi") : nullptr;
  if (!profile) {
    debug::LogWarning("CrGame.XemThongTin: the menu \"GiaoDienThongTin\" has no profile");
    return;
  }
  // The account id is written before the menu is activated, so code that runs on activation
  // already finds it. If the field cannot be set, this method leaves without activating the menu.
  if (!SetReflected(profile, "ID", engine::Value(session->AccountId()))) return;
  menu->SetActive(true);
}

void CrGame::CheckBiaGame() {
  // The handler is empty because nothing here depends on the answer.
  net::Send("CrGame", "Main", "CloseBiaGame", [](const RequestJson&) {}, net::Gate::Force);
}

void CrGame::btnHoTro() { HoiMoFanpage("Xác nhận chuyển đến Fanpage Velmora Mobile"); }

void CrGame::HoiMoFanpage(std::string_view text) {
  // The callback captures nothing and looks up the current shell when the player confirms, so it
  // does nothing if the shell has gone by then.
  shell::Confirm("CrGame", text, [] {
    if (CrGame* g = ins.Get()) g->LinkFanpage();
  });
}

void CrGame::LinkFanpage() {
  Session* session = Session::Current();
  if (!session) {
    debug::LogWarning("CrGame.LinkFanpage: no signed-in session");
    return;
  }
  // The loading panel goes up before the request and comes down in its callback, whether the
  // answer was good or not. Any new exit from that callback must also take the panel down while
  // the shell still exists.
  if (panelLoadDao) panelLoadDao->SetActive(true);
  // The help page is asked of the game server without any header.
  const std::string url = PlainRequest::GameServer() + "GetLinkFanpage" +
                          PlainRequest::Pairs({{"taikhoan", session->AccountId()}});
  // The answer may arrive after this shell has been destroyed, so the callback holds a Ref and
  // checks it instead of using "this".
  PlainRequest::Get(url, [self = engine::Ref<CrGame>(this)](const PlainAnswer& answer) {
    CrGame* g = self.Get();
    if (!g) return;
    // OpenURL takes http and https addresses only and refuses anything else.
    if (answer.ok && !engine::Application::OpenURL(answer.text)) {
      debug::LogWarning("CrGame.LinkFanpage: the help page answer is not a web address");
    }
    if (g->panelLoadDao) g->panelLoadDao->SetActive(false);
  });
}

// ---- golden and silver dragon parts ----------------------------------------------

void CrGame::MenuDoiRongVangBac(std::string_view namerong, SceneObject* g) {
  // The panel g is activated only after ShowDragonParts has reported success for its first child;
  // otherwise it keeps the state it had.
  if (!shell::ShowDragonParts("CrGame.MenuDoiRongVangBac", namerong, ChildAt(g, 0))) return;
  g->SetActive(true);
}

void CrGame::OpenMenuNangSaoRongVangBac() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->OpenMenu("menuNangSaoRong");
}

// ---- the online gift and the dragon stats ---------------------------------------

void CrGame::XemQuaOnline() {
  net::Send("CrGame", this, "Main", "XemQuaOnline", &CrGame::ResultQuaOnline);
}

void CrGame::ResultQuaOnline(const RequestJson& answer) {
  if (!AnswerOk(answer)) return;
  // This screen gets only the "data" part of the answer, while ResultLanSu, ResultLongAp and
  // ResultHapThuNgoc pass the answer whole. A ParseData operation has to match what its handler
  // passes.
  HandToScreen(answer["data"], "MenuNhanQuaOnline", nullptr, "QuaOnline.ParseData");
}

void CrGame::ChiSoRong(std::string_view id) {
  RequestJson data;
  data["id"] = id;
  data["dao"] = "true";
  net::Send("CrGame", this, "TayTuy", "XemHoaBuiRong", data, &CrGame::ResultChiSoRong);
}

void CrGame::ResultChiSoRong(const RequestJson& answer) {
  if (!AnswerOk(answer)) return;
  AllMenu* menus = AllMenu::ins.Get();
  // The pop-up layer is found by its tag here, not through the trencung field as in XemThongTin,
  // so this menu needs an object with that tag in the scene.
  SceneObject* layer = SceneObject::FindWithTag("trencung");
  if (!menus || !layer) {
    debug::LogWarning("CrGame: no menu cache or no pop-up layer for \"MenuChiSoRong\"");
    return;
  }
  // The last argument is worked out before the menu is requested: a layer with four children gives
  // 3.
  SceneObject* menu = menus->GetCreateMenu("MenuChiSoRong", layer, true, layer->ChildCount() - 1);
  if (!menu) return;
  const RequestJson rong = answer["rong"];
  if (engine::Text* title = TextOnChild(menu, 1)) {
    // The star count is joined to the name without a space, so a count of 5 ends the title in
    // "(5sao)".
    title->text = rong["namerong"].AsString() + "(" + rong["sao"].AsString() + "sao)";
  }
  SceneObject* rows = ChildAt(menu, 2);
  if (!rows) {
    debug::LogWarning("CrGame: the menu \"MenuChiSoRong\" has no stat rows");
    return;
  }
  // The menu may be a cached one that still shows the previous dragon, so every row is hidden
  // first. A stat that the answer does not list then stays hidden instead of keeping old numbers.
  for (int i = 0; i < rows->ChildCount(); ++i) rows->Child(i)->SetActive(false);
  for (const RequestJson& stat : answer["chisogoc"].Children()) {
    // Rows are matched by object name, not by position, so the order of the stats in the answer
    // does not matter. A stat without a row of that name is skipped and the rest are still shown.
    SceneObject* row = rows->FindChild(stat["name"].AsString());
    if (!row) continue;
    row->SetActive(true);
    if (engine::Text* t = TextOnChild(row, 3)) t->text = stat["sao"].AsString();
    if (engine::Text* t = TextOnChild(row, 4)) t->text = stat["cong"].AsString();
  }
}

// ---- screens of later libraries --------------------------------------------------

SceneObject* CrGame::HandToScreen(const RequestJson& data, std::string_view namemenu,
                                  SceneObject* parent, CrGameOps::Name<OpKind::Answer> operation) {
  // Null comes back when there is no menu cache or no menu, and the operation is not run in either
  // case. Otherwise the operation fills the menu before the caller receives it.
  AllMenu* menus = AllMenu::ins.Get();
  if (!menus) {
    debug::LogWarning("CrGame: no menu cache for \"" + std::string(namemenu) + "\"");
    return nullptr;
  }
  SceneObject* menu = menus->GetCreateMenu(namemenu, parent, true, 1);
  if (!menu) return nullptr;
  Ops().Run(operation, *menu, data);
  return menu;
}

void CrGame::ResultLanSu(const RequestJson& answer) {
  if (AnswerOk(answer)) {
    HandToScreen(answer, "GiaoDienLanSu", trencung.Get(), "GiaoDienLanSu.ParseData");
  }
}

void CrGame::ResultLongAp(const RequestJson& answer) {
  if (AnswerOk(answer)) HandToScreen(answer, "MenuLongAp", nullptr, "MenuApRong.ParseData");
}

void CrGame::OpenGiaoDienHapThuNgoc() {
  net::Send("CrGame", this, "HapThuNgoc", "GetData", &CrGame::ResultHapThuNgoc);
}

void CrGame::OpenGiaoDienLongAp() { net::Send("CrGame", this, "LongAp", "GetData", &CrGame::ResultLongAp); }

void CrGame::OpenGiaoDienLanSu() { net::Send("CrGame", this, "LanSu", "GetData", &CrGame::ResultLanSu); }

void CrGame::ResultHapThuNgoc(const RequestJson& answer) {
  if (AnswerOk(answer)) HandToScreen(answer, "MenuHapThuNgoc", nullptr, "MenuHapThuNgoc.ParseData");
}

CrGame::EventLoad CrGame::RunParseData(CrGameOps::Name<OpKind::Answer> operation) {
  // Only the operation's name is captured; the table is consulted when the answer arrives. A
  // library can therefore register its screen after this callable was made.
  return [operation](SceneObject& menu, const RequestJson& answer) { Ops().Run(operation, menu, answer); };
}

void CrGame::OpenEventScreen(const RequestJson& answer, std::string_view namemenu,
                             CrGameOps::Name<OpKind::Answer> operation) {
  OpenEventScreen(answer, namemenu, RunParseData(operation));
}

// A good answer first runs "GoHomeIfVisiting", then gets the menu, lets load fill it and finally
// calls DonDepDao. Without a menu the last two steps are skipped, so a failed opening does not
// trigger DonDepDao.
void CrGame::OpenEventScreen(const RequestJson& answer, std::string_view namemenu, const EventLoad& load) {
  if (AnswerOk(answer)) {
    Ops().Run("GoHomeIfVisiting");
    AllMenu* menus = AllMenu::ins.Get();
    SceneObject* menu = menus ? menus->GetCreateMenu(namemenu, nullptr, true, 1) : nullptr;
    if (!menus) debug::LogWarning("CrGame: no menu cache for \"" + std::string(namemenu) + "\"");
    if (menu) {
      if (namemenu == "MenuEventTrungThu2024") menu->SetName(std::string(namemenu));
      if (load) load(*menu, answer);
      DonDepDao();
    }
  }
  // Runs on refusal and on a missing menu too, since OpenEvent has put this loading screen up and
  // it would otherwise stay over the game.
  if (menulogin) menulogin->SetActive(false);
}

// For an answer that is already in hand: it reaches the same screen as OpenMenuEvent, but without
// the delay and the request.
void CrGame::ResultEventTrungThu2024(const RequestJson& answer) {
  OpenEventScreen(answer, "MenuEventTrungThu2024", "MenuEventTrungThu2024.ParseData");
}

// The strings and the load callable are taken by value and moved into the delayed action, which
// runs long after the caller's arguments are gone. The sequence is loading screen, wait, request,
// then OpenEventScreen with the answer.
void CrGame::OpenEvent(std::string cls, std::string method, std::string namemenu, EventLoad load) {
  if (menulogin) menulogin->SetActive(true);
  // The request goes out once the loading screen has been up for 0.4 s.
  StartDelay2(
      [self = engine::Ref<CrGame>(this), cls = std::move(cls), method = std::move(method),
       namemenu = std::move(namemenu), load = std::move(load)] {
        CrGame* g = self.Get();
        if (!g) return;
        // The answer handler copies namemenu and load, because it can outlive the delayed action
        // that holds them.
        const bool sent = net::Send(
            "CrGame", g, cls, method, [namemenu, load](CrGame& shell, const RequestJson& answer) {
              shell.OpenEventScreen(answer, namemenu, load);
            });
        // When Send reports false, no answer is expected to reach OpenEventScreen, so the loading
        // screen is taken down here.
        if (!sent && g->menulogin) g->menulogin->SetActive(false);
      },
      0.4f);
}

void CrGame::OpenMenuEvent() {
  OpenEvent(kTrungThu2024, "GetData", "MenuEventTrungThu2024",
            RunParseData("MenuEventTrungThu2024.ParseData"));
}

void CrGame::OpenMenuEvent2() {
  OpenEvent(kHalloween2024, "GetData", "MenuEventHalloween2024",
            RunParseData("MenuEventHalloween2024.ParseData"));
}

void CrGame::ResultEventHalloween2024(const RequestJson& answer) {
  OpenEventScreen(answer, "MenuEventHalloween2024", "MenuEventHalloween2024.ParseData");
}

void CrGame::ResultRaKhoi(const RequestJson& answer) {
  OpenEventScreen(answer, "MenuRaKhoi", "MenuRaKhoi.ParseData");
}

void CrGame::OpenMenuRaKhoi() {
  // The island is looked up by the current island number: DangODao 2 gives "BGDao2". If it is not
  // found, the shell stays where it is and the event is still requested.
  SceneObject* island = AllDao ? AllDao->FindChild("BGDao" + std::to_string(DangODao)) : nullptr;
  if (island != nullptr) {
    const engine::Vec3 at = island->position();
    // Only x and y follow the island; z is fixed at -10 whatever the island's own depth.
    sceneObject()->SetPosition({at.x, at.y, -10});
  }
  OpenEvent("EventHalloween2024", "GetDataRaKhoi", "MenuRaKhoi", RunParseData("MenuRaKhoi.ParseData"));
}

}  // namespace game
