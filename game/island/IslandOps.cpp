/*
 * Moves the player between islands, buys and upgrades them, and opens, closes or clears what
 * belongs to them, working from the CrGame singleton. Requests leave in two ways: net::Send takes
 * a callback that runs on the answer, while net::Emit returns nothing and its answers come back as
 * pushes. QuaDao shows the new island at once and queues the ask in AskedDaos; the push handler
 * takes asks off the front, so every ask must be queued in the order it is emitted.
 * RegisterOperations connects these functions to the operation tables and empties that queue.
 */
#include "game/island/IslandOps.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/island/NuiLua.h"
#include "game/island/PalvenorManager.h"
#include "game/island/ThamBan.h"
#include "game/island/ThuyenThucAn.h"
#include "game/island/XacNhanMuaCongTrinh.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/RequestJson.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Ui.h"

namespace game::island {

using engine::SceneObject;

namespace {

// Island 3 becomes "BGDao3". The same string is the child name under AllDao and the last part of
// the template path, so the two must stay alike.
std::string DaoName(int n) { return "BGDao" + std::to_string(n); }

// The food boat of the game scene, or null.
ThuyenThucAn* Boat(const CrGame& game) { return dynamic_cast<ThuyenThucAn*>(game.thuyen.Get()); }

// The boat is idle (or there is no boat that could be out).
bool BoatIdle(const CrGame& game) {
  // A missing boat counts as idle; otherwise a scene without one could never switch islands.
  const ThuyenThucAn* boat = Boat(game);
  return boat == nullptr || boat->ThaThucAn;
}

// Visiting a friend's islands.
bool Visiting(const CrGame&) { return ThamBan::DangQuaNha(); }

// Gives 0 for an island whose level is not recorded yet, since leveldao grows only as island
// records are applied.
std::uint8_t LevelOf(CrGame& game, int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= game.leveldao.size()) return 0;
  return game.leveldao[static_cast<std::size_t>(n)];
}

// Accepts null so that lookups and empty references can be passed straight in.
void SetShown(SceneObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& t, std::string_view s) {
  if (engine::Text* text = t.Get()) text->text = std::string(s);
}

// The dialog is shared with the food upgrade view, so this has to undo what that view shows as
// well as fill in the island's own figures.
void ShowUpgradeView(CrGame& game, const RequestJson& d) {
  AllMenu* menus = AllMenu::ins.Get();
  SceneObject* dialog = menus != nullptr ? menus->GetCreateMenu("MenuNangCapItem", nullptr, true, 1) : nullptr;
  Ui* ui = dialog != nullptr ? dialog->GetComponent<Ui>() : nullptr;
  if (ui == nullptr) {
    debug::LogError("islands: no upgrade dialog \"MenuNangCapItem\"");
    return;
  }
  game.UI = ui;
  const int level = LevelOf(game, game.DangODao);
  // Slot 0 is the present level and slot 1 the next: at level 1 the pictures are "Dao1" and
  // "Dao2", and the texts below read "Cấp 1" and "Cấp 2".
  for (std::size_t i = 0; i < ui->SpriteItem.size() && i < 2; ++i) {
    if (engine::Image* img = ui->SpriteItem[i].Get()) {
      img->sprite = Inventory::LoadSprite("Dao" + std::to_string(level + static_cast<int>(i)));
      img->SetNativeSize();
    }
  }
  for (std::size_t i = 0; i < ui->txtlevel.size() && i < 2; ++i) {
    SetText(ui->txtlevel[i], "Cấp " + std::to_string(level + static_cast<int>(i)));
  }
  if (ui->txtChiSo.size() >= 2) {
    SetText(ui->txtChiSo[0], d["sorongtoida"].AsString());
    SetText(ui->txtChiSo[1], d["sorongtoidanew"].AsString());
  }
  // The food view writes other captions into these two texts, so they are put back before the row
  // is hidden.
  if (SceneObject* tile = ui->tilethanhcong.Get()) {
    if (auto* t = tile->GetComponent<engine::Text>()) t->text = "Tỉ lệ thành công";
    if (tile->ChildCount() > 0) {
      if (auto* t = tile->Child(0)->GetComponent<engine::Text>()) t->text = "Tỉ lệ thành công";
    }
    tile->SetActive(false);
  }
  SetShown(ui->nangcapDao.Get(), true);
  for (const auto* list : {&ui->btnNangCap, &ui->btnNangCapThucAn, &ui->btnNangCapNhaApTrung}) {
    for (const auto& b : *list) {
      if (b) b->sceneObject()->SetActive(false);
    }
  }
  for (const auto& b : ui->btnNangCap) {
    if (b) b->interactable = true;
  }
  if (ui->txtGiaNangDao.size() >= 2) {
    SetText(ui->txtGiaNangDao[0], d["giavang"].AsString());
    SetText(ui->txtGiaNangDao[1], d["giakimcuong"].AsString());
  }
  // The food view uses this same slot for a required level; here it carries the huanchuongnew
  // figure.
  if (!ui->txtTileThanhCong.empty()) SetText(ui->txtTileThanhCong[0], d["huanchuongnew"].AsString());
  // The island's price panel is shown above; the divine dragon's goes.
  SetShown(dialog->FindChild("NangCapThanLong"), false);
}

// Looks at xeminfodao again after the wait, so a button released within 0.3 s opens nothing. The
// reference is held by value because the routine outlives the call, and it is tested again because
// the game object may be gone by then.
engine::Routine OpenInfoLater(engine::Ref<CrGame> game) {
  co_await engine::Wait(0.3f);
  if (game && game->xeminfodao && AllMenu::ins) AllMenu::ins->OpenMenu("MenulInfoDao");
}

}  // namespace

SceneObject* FindDao(int n) {
  CrGame* game = CrGame::ins.Get();
  return game != nullptr ? CrGame::FindObject(game->AllDao.Get(), DaoName(n)) : nullptr;
}

std::string XacNhanMuaText(std::string_view name, int cap, int idcongtrinh, std::string_view tienmua) {
  return XacNhanMuaCongTrinh(name, cap, idcongtrinh, tienmua).ToJson();
}

void EmitXacNhanMua(std::string_view ev, std::string_view name, int cap, int idcongtrinh, std::string_view tienmua) {
  // The text is parsed back so that the event carries an object. If that fails, the log line is
  // the only sign: nothing is emitted and the caller is not told.
  engine::Result<EventJson> record = EventJson::Parse(XacNhanMuaText(name, cap, idcongtrinh, tienmua));
  if (!record) {
    debug::LogError("islands: the purchase record of \"" + std::string(ev) + "\" is not JSON");
    return;
  }
  net::Emit("islands", ev, *record);
}

// One queue, built on first use and returned by reference, so QuaDao and the push handler work on
// the same entries.
std::deque<AskedDao>& AskedDaos() {
  static std::deque<AskedDao> asked;
  return asked;
}

// The argument is a step, not an island number: on island 2, a step of -1 leads to island 1.
void QuaDao(int i) {
  CrGame* game = CrGame::ins.Get();
  if (game == nullptr) return;
  if (Visiting(*game)) {
    // The friend's islands and their data belong to the visit.
    CrGame::Ops().Run("FriendQuaDao", i);
    return;
  }
  const int t = game->DangODao + i;
  // Tested before anything changes, so a refused step leaves the scene as it was. With sodao 4, a
  // step right from island 3 gives t = 4 and is ignored.
  if (!BoatIdle(*game) || t < 0 || t >= game->sodao) return;
  SceneObject* all = game->AllDao.Get();
  if (all == nullptr || all->ChildCount() == 0) {
    debug::LogError("islands: CrGame.AllDao has no anchor island");
    return;
  }
  SceneObject* dao = CrGame::FindObject(all, DaoName(t));
  // Tells the server whether the island object was already in the scene or has just been built
  // from its template.
  std::string word = "codao";
  if (dao == nullptr) {
    auto tmpl = Inventory::LoadObjectResource("GameData/Dao/" + DaoName(t));
    dao = tmpl ? engine::Instantiate(*tmpl, all) : nullptr;
    if (dao == nullptr) {
      debug::LogError("islands: no island template \"GameData/Dao/" + DaoName(t) + "\"");
      return;
    }
    word = "khongcodao";
  }
  SetShown(game->panelLoadDao.Get(), true);
  // Later lookups and DonDepDao go by name, so a fresh copy must carry exactly this one.
  dao->SetName(DaoName(t));
  dao->SetPosition(all->Child(0)->position());
  dao->SetActive(true);
  // The old island is only hidden, so coming back finds it with its contents. It must be looked up
  // before DangODao changes, and the comparison keeps a step of 0 from hiding the island just
  // shown.
  SceneObject* left = CrGame::FindObject(all, DaoName(game->DangODao));
  if (left != nullptr && left != dao) left->SetActive(false);
  game->DangODao = static_cast<std::uint8_t>(t);
  // Islands can be built out of order, so the index is capped: island 5 among three children goes
  // to index 2. For t above 0 the result is at least 1, which leaves the anchor at child 0.
  dao->SetSiblingIndex(std::min(t, all->ChildCount() - 1));
  // Queued before the emit, so the entry is there when the answer comes. A new island 2 sends
  // "2+khongcodao".
  AskedDaos().push_back({t, dao});
  net::Emit("islands", "QuaDao", std::to_string(t) + "+" + word);

  const engine::Vec3 at = dao->position();
  SceneObject* camera = game->sceneObject();
  const engine::Vec3 cam = camera->position();
  // CrGame's own object serves as the camera here; it keeps its z, so only the view moves across.
  camera->SetPosition({at.x, at.y, cam.z});
  // This image and the boat are shared by the islands. They move under the current one because
  // DonDepDao destroys the others.
  if (engine::Image* tint = game->ngaydem.Get()) {
    tint->sceneObject()->SetPosition(at);
    tint->sceneObject()->SetParent(dao, true);
    tint->sceneObject()->SetSiblingIndex(4);
  }
  if (engine::Image* bg = game->Bg.Get()) bg->sceneObject()->SetPosition(at);
  if (ThuyenThucAn* boat = Boat(*game)) {
    if (SceneObject* boatObject = boat->ThuyenObject.Get()) boatObject->SetParent(dao, true);
  }
}

// There is no island argument: the purchase is for the island the player has already stepped onto.
void MuaDao(std::string_view tienmua) {
  CrGame* game = CrGame::ins.Get();
  if (game == nullptr) return;
  RequestJson j;
  j["class"] = "Main";
  j["method"] = "MuaDao";
  j["data"]["dao"] = std::to_string(game->DangODao);
  j["data"]["tienmua"] = tienmua;
  net::Send("islands", j, [](const RequestJson& ans) {
    // Fetched again instead of captured, since the game object may be gone when the answer
    // arrives.
    CrGame* g = CrGame::ins.Get();
    if (g == nullptr) return;
    const std::string status = ans["status"].AsString();
    // On failure the status itself is the text shown to the player.
    if (status != "ok") {
      g->OnThongBaoNhanh(status, 2.5f, true);
      return;
    }
    if (AllMenu* menus = AllMenu::ins.Get()) {
      // The purchase offer moved this button under the menus; a completed purchase returns it to
      // giaodien.
      if (SceneObject* btn = CrGame::FindObject(menus->sceneObject(), "BtnSangDao")) {
        if (g->giaodien) btn->SetParent(g->giaodien.Get(), true);
      }
    }
    SetShown(g->MenuMoDao.Get(), false);
  });
}

void XemNangCapDao() {
  CrGame* game = CrGame::ins.Get();
  if (game == nullptr) return;
  const int level = LevelOf(*game, game->DangODao);
  // Levels 0 to 2 may ask. The view shows level + 1 as the target, so the highest one offered is
  // 3.
  if (level > 2) return;
  RequestJson j;
  j["class"] = "Main";
  j["method"] = "xemGiaNangCapDao";
  j["data"]["name"] = "dao";
  j["data"]["cap"] = std::to_string(level);
  j["data"]["idcongtrinh"] = std::to_string(game->DangODao);
  net::Send("islands", j, [](const RequestJson& ans) {
    CrGame* g = CrGame::ins.Get();
    if (g == nullptr) return;
    // Success is "0" in this answer, unlike the "ok" of MuaDao.
    if (ans["status"].AsString() != "0") {
      g->OnThongBaoNhanh(ans["message"].AsString(), 2, true);
      return;
    }
    ShowUpgradeView(*g, ans["data"]);
  });
}

void NangCapDao(std::string_view s) {
  CrGame* game = CrGame::ins.Get();
  if (game == nullptr) return;
  game->OnThongBao(true, "Đang yêu cầu đến máy chủ...", false);
  EmitXacNhanMua("NangCapDao", "NhaApTrung", LevelOf(*game, game->DangODao), 0, s);
}

void InfoDao(bool b) {
  CrGame* game = CrGame::ins.Get();
  if (game == nullptr) return;
  // Set before the branch, because on release this flag is what cancels an opening still waiting
  // in OpenInfoLater.
  game->xeminfodao = b;
  if (b) {
    game->StartRoutine(OpenInfoLater(game));
    net::Emit("islands", "XemThongTinDao");
  } else if (AllMenu* menus = AllMenu::ins.Get()) {
    menus->CloseMenu("MenulInfoDao");
  }
}

void DonDepDao() {
  CrGame* game = CrGame::ins.Get();
  SceneObject* all = game != nullptr ? game->AllDao.Get() : nullptr;
  if (all == nullptr) return;
  const std::string current = DaoName(game->DangODao);
  // Starts at 1 so that the anchor survives even when another island is current; QuaDao needs its
  // position.
  for (int i = 1; i < all->ChildCount(); ++i) {
    SceneObject* dao = all->Child(i);
    if (dao->name() != current) engine::Destroy(dao);
  }
}

void RegisterOperations() {
  // An ask left from before would be matched with the first new answer and shift every later one.
  AskedDaos().clear();
  auto& game = CrGame::Ops();
  game.Set("QuaDao", Operations::WithInt([](int i) { QuaDao(i); }));
  game.Set("MuaDao", Operations::WithText([](std::string_view s) { MuaDao(s); }));
  game.Set("XemNangCapDao", Operations::Plain([] { XemNangCapDao(); }));
  game.Set("NangCapDao", Operations::WithText([](std::string_view s) { NangCapDao(s); }));
  game.Set("InfoDao", Operations::WithInt([](int b) { InfoDao(b != 0); }));
  game.Set("DonDepDao", Operations::Plain([] { DonDepDao(); }));
  auto& net = NetworkManager::Ops();
  net.Set("Info", Operations::WithEvent([](const PushEvent& e) { Info(e); }));
  net.Set("Event", Operations::WithEvent([](const PushEvent& e) { Event(e); }));
  // What an island record hands on to the island dragons of this library.
  net.Set("ParsePalvenor", Operations::WithEvent([](const PushEvent& e) {
    // The event data goes through text to become a RequestJson. Dragons arrive one per call, so a
    // bad record costs only itself.
    auto rec = RequestJson::Parse(e.data["rong"].ToString());
    if (!rec) {
      debug::LogWarning("islands: a dragon record that is not JSON was skipped");
      return;
    }
    PalvenorManager::ParsePalvenor(*rec, static_cast<std::uint8_t>(e.data["dao"].Int()), {}, nullptr);
  }));
  net.Set("InsAllItemDao", Operations::WithEvent([](const PushEvent& e) {
    auto items = RequestJson::Parse(e.data["itemEvent"].ToString());
    if (!items) {
      debug::LogWarning("islands: event items that are not JSON were skipped");
      return;
    }
    PalvenorManager::InsAllItemDao(*items, static_cast<std::uint8_t>(e.data["dao"].Int()));
  }));
  // The mystic mountain's gem colour from an island record.
  net.Set("MauNgoc", Operations::WithText([](std::string_view name) {
    // Parsed before the mountain is looked up, so an unknown name is logged either way and the
    // present colour stays.
    const std::optional<_mauNgoc> mau = ParseMauNgoc(name);
    if (!mau) {
      debug::LogWarning("islands: unknown gem colour \"" + std::string(name) + "\" for the mystic mountain");
      return;
    }
    if (NuiLua* mountain = NuiLua::Instance.Get()) mountain->MauNgoc = *mau;
  }));
  // The bag's side of the food boat: an owned boat look shows in the boat
  // list; the last food gone takes the food picture off the boat.
  game.Set("AddThuyen", Operations::WithText([](std::string_view name) {
    CrGame* g = CrGame::ins.Get();
    ThuyenThucAn* boat = g != nullptr ? Boat(*g) : nullptr;
    if (SceneObject* look = boat != nullptr ? CrGame::FindObject(boat->contentTau.Get(), name) : nullptr) {
      look->SetActive(true);
    }
  }));
  game.Set("TatImageThucAn", Operations::Plain([] {
    CrGame* g = CrGame::ins.Get();
    ThuyenThucAn* boat = g != nullptr ? Boat(*g) : nullptr;
    if (engine::Image* food = boat != nullptr ? boat->ImageThucAn.Get() : nullptr) food->SetEnabled(false);
  }));
  net.Set("DungThucAn", Operations::WithInt([](int n) {
    CrGame* g = CrGame::ins.Get();
    SceneObject* dao = g ? CrGame::FindObject(g->AllDao.Get(), "BGDao" + std::to_string(n)) : nullptr;
    PalvenorManager::DungThucAn = CrGame::FindObject(dao, "ThucAn");
  }));
}

}  // namespace game::island
