// The island pushes "Info" (the answers to most island emits, one key per
// answer) and "Event" (an island event item picked up, event news).

#include <charconv>
#include <initializer_list>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/text/Strings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/island/Dao.h"
#include "game/island/InfoDao.h"
#include "game/island/IslandOps.h"
#include "game/island/ThamBan.h"
#include "game/net/NetworkManager.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"
#include "game/shell/Ui.h"

namespace game::island {

using engine::SceneObject;

namespace {

// The exception passes through the push body, so code after a refusal can rely on the value it
// tested. Nothing is rolled back: changes made before the refusal stay.
[[noreturn]] void Refuse(const std::string& why) { throw PushDataError(why); }

// Plain text read as a whole number.
int TextInt(const EventJson& v) {
  const std::string s = v.Text();
  int out = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text has to be used up: "12" gives 12, while "12a", "+5", an empty text and a number
  // too large for int are refused.
  if (ec != std::errc() || end != s.data() + s.size()) Refuse(v.Where() + ": not a whole number");
  return out;
}

// A decoration coordinate: plain text, a decimal comma allowed, 0 when it
// does not parse.
float Coordinate(const EventJson& v) {
  std::string s = v.Text();
  for (char& c : s) {
    if (c == ',') c = '.';
  }
  float out = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // "1,5" becomes "1.5" and gives 1.5. "1,234.5" becomes "1.234.5", which stops parsing at the
  // second point and so gives 0.
  return ec == std::errc() && end == s.data() + s.size() ? out : 0.0f;
}

// The child path of `root` by indices; a missing step ends the handling.
SceneObject* At(SceneObject* root, std::initializer_list<int> path) {
  // The path {0, 0, 5} means child 0, its child 0, then that one's child 5. A null root is refused
  // too, even with an empty path.
  SceneObject* o = root;
  for (int i : path) {
    if (o == nullptr || i >= o->ChildCount()) Refuse("no child at a scene path the push needs");
    o = o->Child(i);
  }
  if (o == nullptr) Refuse("no object at a scene path the push needs");
  return o;
}

// For texts the push cannot do without; a null object is accepted and refused with "?" as its
// name.
engine::Text& TextOf(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  if (t == nullptr) Refuse("no text on " + (o != nullptr ? o->name() : std::string("?")));
  return *t;
}

// Skips an empty reference quietly, where TextOf would end the handling.
void SetText(const engine::Ref<engine::Text>& t, std::string s) {
  if (engine::Text* text = t.Get()) text->text = std::move(s);
}

void SetShown(SceneObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

// Finds a menu that already exists and never creates one, so an answer for a menu that is not
// cached is refused.
SceneObject* CachedMenu(std::string_view name) {
  SceneObject* menu = AllMenu::ins ? AllMenu::ins->Cached(name) : nullptr;
  if (menu == nullptr) Refuse("menu \"" + std::string(name) + "\" is not open");
  return menu;
}

// Hands a part of the push to the component that owns it.
void HandOn(NetworkOps::Name<OpKind::Event> op, const std::string& eventName, const EventJson& data) {
  // The event built here lives only for this call, so a handler must not keep a reference to it.
  NetworkManager::Ops().Run(op, PushEvent{eventName, data});
}

// ---- "infoct"
void InfoCt(const EventJson& v) {
  TextOf(At(CachedMenu("infoct"), {0})).text = LineBreaks(v.Text());
}

// ---- "xemnangcapthucan"
void XemNangCapThucAn(const EventJson& v) {
  // Uses the same dialog as the island upgrade, so it must hide that view's parts as well as show
  // its own. In the paired lists filled below, entry 0 belongs to gold and entry 1 to diamonds.
  CrGame& game = shell::NeedGame();
  SceneObject* dialog = AllMenu::ins ? AllMenu::ins->GetCreateMenu("MenuNangCapItem", nullptr, true, 1) : nullptr;
  Ui* ui = dialog != nullptr ? dialog->GetComponent<Ui>() : nullptr;
  if (ui == nullptr) Refuse("no upgrade dialog \"MenuNangCapItem\"");
  dialog->SetSiblingIndex(5);
  game.UI = ui;
  // Both slots get the same picture; the names and figures below tell the two stages apart.
  engine::SpritePtr sprite = Inventory::LoadSprite(v["name"].Text());
  for (std::size_t i = 0; i < ui->SpriteItem.size() && i < 2; ++i) {
    if (engine::Image* img = ui->SpriteItem[i].Get()) {
      img->sprite = sprite;
      img->SetNativeSize();
    }
  }
  // Tested once here so that the fixed indexes 0 and 1 further down need no checks of their own.
  if (ui->txtlevel.size() < 2 || ui->txtChiSo.size() < 2 || ui->txtTileThanhCong.size() < 2 ||
      ui->txtGiaNangThucAn.size() < 2 || ui->btnNangCapThucAn.size() < 2) {
    Refuse("the upgrade dialog lacks its food entries");
  }
  SetText(ui->txtlevel[0], v["namethucan1"].Text());
  SetText(ui->txtlevel[1], v["namethucan2"].Text());
  SetText(ui->txtChiSo[0], LineBreaks(v["chiso1"].Text()));
  SetText(ui->txtChiSo[1], LineBreaks(v["chiso2"].Text()));
  // The island view puts its own captions back into these two texts, so each view has to write
  // them every time.
  if (SceneObject* tile = ui->tilethanhcong.Get()) {
    tile->SetActive(true);
    if (auto* t = tile->GetComponent<engine::Text>()) t->text = "Cấp độ nâng cấp bằng vàng:";
    if (tile->ChildCount() > 0) {
      if (auto* t = tile->Child(0)->GetComponent<engine::Text>()) t->text = "Cấp độ nâng cấp kim cương:";
    }
  }
  // Read as numbers, not just copied as text, because the buttons are enabled by comparing them
  // with the player's level.
  const int byGold = TextInt(v["capdonangbangvang"]);
  const int byDiamond = TextInt(v["capdonangcapbangkimcuong"]);
  SetText(ui->txtTileThanhCong[0], std::to_string(byGold));
  SetText(ui->txtTileThanhCong[1], std::to_string(byDiamond));
  for (const auto* list : {&ui->btnNangCap, &ui->btnNangCapNhaApTrung}) {
    for (const auto& b : *list) {
      if (b) b->sceneObject()->SetActive(false);
    }
  }
  SetShown(ui->nangcapDao.Get(), false);
  for (const auto& b : ui->btnNangCapThucAn) {
    if (b) b->sceneObject()->SetActive(true);
  }
  SetText(ui->txtGiaNangThucAn[0], v["gianangcapvang"].Text());
  SetText(ui->txtGiaNangThucAn[1], v["giannangcapbangkimcuong"].Text());
  // The food's price panel shows; the divine dragon's goes.
  if (ui->btnNangCapThucAn[0]) SetShown(ui->btnNangCapThucAn[0]->sceneObject()->parent(), true);
  SetShown(dialog->FindChild("NangCapThanLong"), false);
  // Stays 0 when the text is missing or does not start with a number; parsing stops at the first
  // character that is not a digit. With level 12, byGold 10 and byDiamond 15, the gold button
  // works and the diamond one does not.
  int level = 0;
  if (game.txtLevel) {
    const std::string& s = game.txtLevel->text;
    std::from_chars(s.data(), s.data() + s.size(), level);
  }
  if (ui->btnNangCapThucAn[0]) ui->btnNangCapThucAn[0]->interactable = level >= byGold;
  if (ui->btnNangCapThucAn[1]) ui->btnNangCapThucAn[1]->interactable = level >= byDiamond;
}

// ---- "quadao"
void MoveBtnSangDao(SceneObject* from, SceneObject* to) {
  // Used in both directions. If the button is not under the first object, it is already elsewhere
  // and nothing moves, so repeated calls do no harm.
  if (from == nullptr || to == nullptr) return;
  if (SceneObject* btn = CrGame::FindObject(from, "BtnSangDao")) btn->SetParent(to, true);
}

}  // namespace

SceneObject* PlaceDecoration(SceneObject* parent, const std::string& name, engine::Vec3 at,
                             std::string_view toc) {
  auto tmpl = Inventory::LoadObjectResource("GameData/Item/" + name);
  SceneObject* copy = tmpl ? engine::Instantiate(*tmpl, parent) : nullptr;
  if (copy == nullptr) return nullptr;
  // Removed by type name, because the template is also the bag's item; types it does not have are
  // passed over.
  for (const char* type : {"ItemTrangTri", "EventTrigger", "Button"}) {
    if (engine::Component* c = copy->GetComponent(type)) copy->RemoveComponent(c);
  }
  copy->SetPosition(at);
  if (copy->ChildCount() > 1) {
    SceneObject* look = copy->Child(1);
    look->SetActive(true);
    // Only the depth is reset; the template's own offset in x and y is kept.
    engine::Vec3 p = look->localPosition();
    look->SetLocalPosition({p.x, p.y, 0});
    if (name == "TocLenh") {
      if (auto* anim = look->GetComponent<engine::Animator>()) {
        anim->SetController(Inventory::LoadAnimator("TocLenh" + std::string(toc)));
      }
    }
  }
  // Disables the image component, not the object, since switching the object off would hide the
  // island look below it too.
  if (auto* img = copy->GetComponent<engine::Image>()) img->SetEnabled(false);
  if (copy->ChildCount() > 0) copy->Child(0)->SetActive(false);
  return copy;
}

// Takes the whole answer instead of the list, because data["coban"] lies beside data["datadao"],
// not inside it.
void PlaceDecorations(SceneObject* dao, const EventJson& data) {
  const EventJson list = data["datadao"]["trangtri"];
  SceneObject* parent = CrGame::FindObject(dao, "ObjectTrangTri");
  for (int i = 0, n = list.Count(); i < n; ++i) {
    const EventJson row = list[i];
    const std::string name = row["name"].Text();
    // The clan value is read only for the clan token, as before.
    const std::string toc = name == "TocLenh" ? data["coban"]["toc"].Text() : std::string();
    // A decoration the assets lack is skipped alone: the island's other
    // decorations and its dropped gold still come.
    if (PlaceDecoration(parent, name, {Coordinate(row["x"]), Coordinate(row["y"]), 0}, toc) == nullptr) {
      debug::LogWarning("island: no decoration template \"" + name + "\"; skipped");
    }
  }
}

void PlaceGold(SceneObject* dao, const EventJson& list) {
  Inventory* bag = Inventory::ins.Get();
  auto tmpl = bag != nullptr ? bag->GetObj("vangroi") : nullptr;
  // An empty list passes even without a bag or template. The loop below runs only for a list with
  // entries, so the template it dereferences is known to exist.
  if (list.Count() > 0 && !tmpl) Refuse("no template \"vangroi\"");
  SceneObject* parent = CrGame::FindObject(dao, "itemroi");
  for (int i = 0, n = list.Count(); i < n; ++i) {
    // These coordinates are read as numbers, unlike those of the decorations, which are text.
    SceneObject* gold = engine::Instantiate(*tmpl, {list[i]["x"].Float(), list[i]["y"].Float(), 0}, parent);
    if (gold != nullptr) gold->SetActive(true);
  }
}

namespace {

// Applies one island record in order: level, buildings, dragons, mountain, event items,
// decorations, gold. A refusal at one step ends the later ones, while the earlier ones stay in
// place.
void ApplyRecord(CrGame& game, int n, SceneObject* dao, const EventJson& data) {
  const EventJson rec = data["datadao"];
  const int level = TextInt(rec["leveldao"]);
  // The level is stored in one byte, where 256 would wrap round to 0.
  if (level < 0 || level > 255) Refuse("island level out of range");
  // Grows to the number of islands, or further if n needs it: with an empty list, sodao 5 and n =
  // 2 it gets five entries; with sodao 2 it gets three.
  if (game.leveldao.size() <= static_cast<std::size_t>(n)) {
    game.leveldao.resize(std::max<std::size_t>(game.sodao, static_cast<std::size_t>(n) + 1), 0);
  }
  game.leveldao[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(level);
  if (SceneObject* badge = CrGame::FindObject(dao, "btnCapDao")) {
    if (auto* img = badge->GetComponent<engine::Image>()) {
      img->sprite = Inventory::LoadSprite("Dao" + std::to_string(level));
      img->SetNativeSize();
    }
  }
  const EventJson plots = rec["congtrinh"];
  SceneObject* plotRoot = CrGame::FindObject(dao, "ObjectCongtrinh");
  for (int i = 0, count = plots.Count(); i < count; ++i) {
    // An entry's place in the array is its plot index, so entry 3 needs a fourth child. The test
    // is made per entry: buildings before the first surplus one are already handed on.
    if (plotRoot == nullptr || i >= plotRoot->ChildCount()) Refuse("more buildings than plots");
    EventJson plot;
    plot["dao"] = n;
    plot["vitri"] = i;
    plot["name"] = plots[i]["name"].Inner();
    plot["cap"] = plots[i]["cap"].Int();
    HandOn("LoadImgCongTrinh", "Info", plot);
  }
  // This notice and the decoration one below are closed at the end of QuaDaoDone.
  game.OnThongBao(true, "Đang lấy dữ liệu Rồng...", false);
  const EventJson dragons = rec["rong"];
  for (int i = 0, count = dragons.Count(); i < count; ++i) {
    EventJson one;
    one["dao"] = n;
    one["rong"] = dragons[i];
    HandOn("ParsePalvenor", "Info", one);
  }
  if (rec.Has("timeNuiThanBi")) {
    game.timeNuiThanBi = rec["timeNuiThanBi"].Float();
    // The gem name is read only when the time is present, so the two keys have to come together.
    NetworkManager::Ops().Run("MauNgoc", rec["namengoc"].Text());
  }
  if (rec.Has("itemEvent")) {
    EventJson items;
    items["dao"] = n;
    items["itemEvent"] = rec["itemEvent"];
    HandOn("InsAllItemDao", "Info", items);
  }
  game.OnThongBao(true, "Đang lấy dữ liệu Trang trí", false);
  if (rec.Has("trangtri")) PlaceDecorations(dao, data);
  if (rec.Has("vangroi")) PlaceGold(dao, rec["vangroi"]);
}

void QuaDaoDone(CrGame& game, int n, SceneObject* dao, const EventJson& data) {
  MoveBtnSangDao(AllMenu::ins ? AllMenu::ins->sceneObject() : nullptr, game.giaodien.Get());
  // Done for a loaded island as well, because the food target has to follow the island that was
  // answered for.
  NetworkManager::Ops().Run("DungThucAn", n);
  Dao* island = dao->GetComponent<Dao>();
  // Hidden islands keep their contents, so a record is applied once per island object; a second
  // pass would place its decorations and gold again.
  if (island != nullptr && !island->load && data.Has("datadao")) {
    // Set before the record is applied, so a record refused halfway is not started again on the
    // next visit.
    island->load = true;
    ApplyRecord(game, n, dao, data);
  }
  // Outside the load test, so it also takes effect on an island whose record is already in.
  if (data.Has("daobay") && data["daobay"].Text() == "true") {
    SetShown(CrGame::FindObject(dao, "DaoBay"), true);
  }
  // The loading panel goes only after everything above has been placed.
  SetShown(game.panelLoadDao.Get(), false);
  SetShown(game.MenuMoDao.Get(), false);
  game.OnThongBao(false, "", false);
}

// The answer for an island that must be bought first: fills the purchase panel instead of the
// island.
void QuaDaoOffer(CrGame& game, const EventJson& offer) {
  SceneObject* panel = game.MenuMoDao.Get();
  if (panel == nullptr) Refuse("no island purchase panel");
  // Hidden first and shown again only when the offer has prices, so figures from an earlier offer
  // do not stay visible.
  SceneObject* prices = At(panel, {0, 0, 5});
  prices->SetActive(false);
  SetShown(game.panelLoadDao.Get(), false);
  panel->SetActive(true);
  TextOf(At(panel, {0, 0, 0})).text = offer["namedao"].Text();
  TextOf(At(panel, {0, 0, 1})).text = offer["levelyeucau"].Text();
  // The button stays under the menus until the purchase succeeds or another island is answered
  // with success.
  MoveBtnSangDao(game.giaodien.Get(), AllMenu::ins ? AllMenu::ins->sceneObject() : nullptr);
  // This one key stands for all three prices; they are expected together.
  if (offer.Has("giamodaokc")) {
    TextOf(At(prices, {0, 0})).text = offer["giamodaohuanchuong"].Text();
    TextOf(At(prices, {1, 1})).text = offer["giamodaovang"].Text();
    TextOf(At(prices, {2, 1})).text = offer["giamodaokc"].Text();
    prices->SetActive(true);
  }
}

void QuaDaoAnswer(const EventJson& data) {
  CrGame& game = shell::NeedGame();
  // The answer is for the island that was asked for, whatever is on show now.
  AskedDao asked{game.DangODao, FindDao(game.DangODao)};
  auto& queue = AskedDaos();
  if (!queue.empty()) {
    asked = queue.front();
    // Removed before the answer is examined, so even a refused answer uses up its ask and the next
    // one still meets the right island.
    queue.pop_front();
  }
  const EventJson v = data["quadao"];
  // The value has two forms: an object is a purchase offer, and the text "thanhcong" means the
  // island may be entered.
  if (v.IsObject()) {
    QuaDaoOffer(game, v);
    return;
  }
  if (v.Text() != "thanhcong") Refuse("unknown island answer");
  SceneObject* dao = asked.dao.Get();
  // The island can be destroyed by DonDepDao while its answer is on the way.
  if (dao == nullptr) {
    debug::LogWarning("islands: the island " + std::to_string(asked.number) +
                      " answered for is no longer in the scene");
    return;
  }
  QuaDaoDone(game, asked.number, dao, data);
}

// ---- "chisodao"
void ChiSoDao(const EventJson& v) {
  // The namespace is spelled out because the function InfoDao of this namespace would hide the
  // class.
  auto* info = CachedMenu("MenulInfoDao")->GetComponent<game::InfoDao>();
  if (info == nullptr) Refuse("\"MenulInfoDao\" has no InfoDao");
  SetText(info->txtNameDao, v["namedao"].Text());
  SetText(info->txtRong, v["sorong"].Text());
  SetText(info->txtTrangtri, v["sotrangtri"].Text());
  SetText(info->TxtCongtrinh, v["socongtrinh"].Text());
}

// ---- "congtrinh"
void CongTrinhPlaced(const EventJson& v) {
  CrGame& game = shell::NeedGame();
  // The text is a name and a plot joined by a plus sign: "X+3" puts building X on plot 3. Further
  // parts are ignored.
  const std::vector<std::string> parts = engine::text::Split(v.Text(), '+');
  if (parts.size() < 2) Refuse("building placement without a plot");
  int plot = -1;
  auto [end, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), plot);
  // The index is parsed before the bag is touched, so a malformed text costs the player no item.
  if (ec != std::errc() || end != parts[1].data() + parts[1].size()) Refuse("plot index is not a number");
  NetworkManager::Ops().Run("HuyItemCongTrinh", parts[0]);
  if (Inventory* bag = Inventory::ins.Get()) {
    bag->AddItem(parts[0], -1);
    SetShown(bag->menuTuiDo.Get(), false);
  }
  // The answer names no island, so the building goes to the one on show now.
  SceneObject* plots = CrGame::FindObject(FindDao(game.DangODao), "ObjectCongtrinh");
  if (plots == nullptr || plot < 0 || plot >= plots->ChildCount()) Refuse("no such building plot");
  EventJson place;
  place["dao"] = static_cast<int>(game.DangODao);
  place["vitri"] = plot;
  place["name"] = parts[0];
  HandOn("CreateHieuUngCongtrinh", "Info", place);
}

// One key is handled per push, the first found in this order; a push with none of them is passed
// over silently.
void InfoBody(const PushEvent& e) {
  const EventJson& d = e.data;
  if (d.Has("infoct")) {
    InfoCt(d["infoct"]);
  } else if (d.Has("xemnangcapthucan")) {
    XemNangCapThucAn(d["xemnangcapthucan"]);
  } else if (d.Has("quadao")) {
    // Gets the whole data, because the island record and the "daobay" mark lie beside the "quadao"
    // key.
    QuaDaoAnswer(d);
  } else if (d.Has("nhanquatanghangngay")) {
    HandOn("nhanquatanghangngay", e.name, d["nhanquatanghangngay"]);
  } else if (d.Has("chisodao")) {
    ChiSoDao(d["chisodao"]);
  } else if (d.Has("muavatphamthanhcong")) {
    HandOn("muavatphamthanhcong", e.name, d["muavatphamthanhcong"]);
  } else if (d.Has("congtrinh")) {
    CongTrinhPlaced(d["congtrinh"]);
  } else if (d.Has("rongquayra")) {
    HandOn("rongquayra", e.name, d["rongquayra"]);
  }
}

// The visited friend's island n, or null when not visiting.
SceneObject* FriendDao(const CrGame& game, int n) {
  const ThamBan& visit = ThamBan::hooks();
  // The hook is tested before it is called, since it may not be set.
  if (!ThamBan::DangQuaNha() || !visit.DaoFriend) return nullptr;
  return CrGame::FindObject(visit.DaoFriend(), "DaoFriend" + std::to_string(n));
}

void PickedUp(CrGame& game, const EventJson& d) {
  const std::string item = d["itemdao"].Str();
  // Decides whose island the number refers to: the player's own with this mark, otherwise the
  // visited friend's.
  const bool own = d.Has("daominh") && d["daominh"].Str() == "daominh";
  const int n = d["dao"].Int();
  SceneObject* dao = own ? FindDao(n) : FriendDao(game, n);
  SceneObject* items = CrGame::FindObject(dao, "ObjItemEvent");
  if (SceneObject* picked = CrGame::FindObject(items, item)) {
    // Disabled at once so that the item cannot be tapped again while it shrinks.
    if (auto* button = picked->GetComponent<engine::Button>()) button->SetEnabled(false);
    engine::Tween::Scale(picked, {0, 0, 0}, 0.2f);
    // The delay equals the tween's length, so the object goes when it has shrunk to nothing.
    engine::Destroy(picked, 0.2f);
  }
  // Shown even when the item was not found, for example because its island is not in the scene.
  const std::string message = d.Has("message") ? d["message"].Str() : std::string();
  if (!message.empty()) game.OnThongBaoNhanh(message, 3, true);
}

void EventBody(const PushEvent& e) {
  CrGame& game = shell::NeedGame();
  const EventJson& d = e.data;
  // Two separate tests, unlike the chain in InfoBody: a push carrying both keys has both handled,
  // the pickup first.
  if (d.Has("itemdao")) PickedUp(game, d);
  if (d.Has("emitevent")) {
    HandOn("EmitEvent", e.name, d);
    const EventJson ev = d["emitevent"];
    if (ev.Has("message")) game.OnThongBaoNhanh(ev["message"].Str(), 2, true);
  }
}

}  // namespace

void Info(const PushEvent& e) { RunPushHandler(e, InfoBody); }

void Event(const PushEvent& e) { RunPushHandler(e, EventBody); }

}  // namespace game::island
