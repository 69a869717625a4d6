/*
 * Runs a menu with two tabs over one list of dragons: one tab rerolls a dragon's attributes, the
 * other turns a dragon into dust. OnEnable requests the list, ChonRong keeps the chosen id in
 * idrong and asks for the data of the active tab, and the answer fills that tab and enables its
 * buttons. Reroll, star raising and dust conversion each pass a confirm dialog before their
 * request is sent. Reroll prices follow from saorong and the locks in listcsKhoa, and the two
 * timed effects share hieuUng_, so starting one stops the other.
 */
#include "game/care/TayTuy.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "game/care/CareUi.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/Confirm.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"

namespace game {

using engine::SceneObject;
using namespace careui;

void TayTuy::Reflect(engine::Reflector<TayTuy>& r) {
  r.Field("menuTayTuy", &TayTuy::menuTayTuy)
      .Field("menuHoaBui", &TayTuy::menuHoaBui)
      .Field("contentRong", &TayTuy::contentRong)
      .Field("SlotRong", &TayTuy::SlotRong)
      .Field("ORong", &TayTuy::ORong)
      .Field("thuoctinhgoc", &TayTuy::thuoctinhgoc)
      .Field("thuoctinhmoi", &TayTuy::thuoctinhmoi)
      .Field("btnTayTuy", &TayTuy::btnTayTuy)
      .Field("btnNhanThuocTinhMoi", &TayTuy::btnNhanThuocTinhMoi)
      .Field("btnHoabui", &TayTuy::btnHoabui)
      .Field("txtGiaKc", &TayTuy::txtGiaKc)
      .Field("txtGiaBuiRong", &TayTuy::txtGiaBuiRong)
      .Field("spriteKhongkhoa", &TayTuy::spriteKhongkhoa)
      .Field("spriteKhoa", &TayTuy::spriteKhoa)
      .Field("oRongHoaBui", &TayTuy::oRongHoaBui)
      .Field("ThuocTinhHoaBui", &TayTuy::ThuocTinhHoaBui)
      .Field("txtGiaBan", &TayTuy::txtGiaBan)
      .Field("txtSoBuiRong", &TayTuy::txtSoBuiRong)
      .Method("ChonRong", &TayTuy::ChonRong)
      .Method("XemCs", &TayTuy::XemCs)
      .Method("Khoa", &TayTuy::Khoa)
      .Method("BtnTayTuy", &TayTuy::BtnTayTuy)
      .Method("TayTuyy", &TayTuy::TayTuyy)
      .Method("NhanThuocTinhMoi", &TayTuy::NhanThuocTinhMoi)
      .Method("BtnTangSao", &TayTuy::BtnTangSao)
      .Method("TangSao", &TayTuy::TangSao)
      .Method("OpenMenuTayTuy", &TayTuy::OpenMenuTayTuy)
      .Method("OpenMenuHoaBui", &TayTuy::OpenMenuHoaBui)
      .Method("CatRongTayTuy", &TayTuy::CatRongTayTuy)
      .Method("XacNhanHoaBui", &TayTuy::XacNhanHoaBui)
      .Method("HoaBuiRong", &TayTuy::HoaBuiRong)
      .Method("Exit", &TayTuy::Exit)
      .Method("LoadBuiRong", &TayTuy::LoadBuiRong);
}

namespace {

// How long child 2 of ORong stays visible before the new values replace the old ones.
constexpr float kHieuUng = 2;
constexpr float kThongBaoHoaBui = 1.5f;
// Khoa recognises an open lock by this sprite name, so spriteKhongkhoa must point to a sprite
// called this; otherwise an open lock would be taken for a closed one.
constexpr const char* kKhongKhoa = "khongkhoa";

// The rarity word of a dragon's item name: the part after the "-".
std::string DoHiem(std::string_view nameitem) {
  // "A-Hiem" gives "Hiem", and a name without "-" gives an empty string, which GiaBuiRong treats
  // as a case of its own.
  const auto parts = engine::text::Split(nameitem, '-');
  return parts.size() > 1 ? parts[1] : std::string();
}

void SetText(SceneObject* o, std::string s) {
  if (engine::Text* t = TextOn(o)) t->text = std::move(s);
}

void SetText(const engine::Ref<engine::Text>& t, std::string s) {
  if (engine::Text* text = t.Get()) text->text = std::move(s);
}

std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? std::string(t->text) : std::string(); }


void Enable(const engine::Ref<engine::Button>& b, bool on) {
  if (b) b->interactable = on;
}

void ShowChildren(SceneObject* o, int from, bool on) {
  for (int i = from; o && i < o->ChildCount(); ++i) o->Child(i)->SetActive(on);
}

// The live child of that name, or null.
SceneObject* Row(SceneObject* rows, std::string_view name, int from = 0) {
  // A child being destroyed is passed over, so a new row with the same name is found instead of
  // the old one. Callers pass from = 1 to leave out the first child.
  for (int i = from; rows && i < rows->ChildCount(); ++i) {
    SceneObject* c = rows->Child(i);
    if (!c->isDestroying() && c->name() == name) return c;
  }
  return nullptr;
}

// Shows the row named by each attribute record with its stars and bonus in
// the children saoAt and saoAt + 1.
void FillRows(SceneObject* rows, const RequestJson& list, int saoAt) {
  // Rows that no record names are left as they are, so callers hide the old ones beforehand. The
  // base rows of the reroll tab keep their stars in child 4, the other two tables in child 3.
  for (const RequestJson& cs : list.Children()) {
    SceneObject* row = Row(rows, cs["name"].AsString());
    if (!row) continue;
    row->SetActive(true);
    SetText(ChildAt(row, saoAt), cs["sao"].AsString());
    SetText(ChildAt(row, saoAt + 1), cs["cong"].AsString());
  }
}

// The bag's dragon entries in slot order (every slot but the last, the buy
// button; an occupied slot holds the entry as its child).
std::vector<SceneObject*> BagDragons() {
  std::vector<SceneObject*> out;
  Inventory* bag = Inventory::ins.Get();
  SceneObject* grid = bag ? bag->TuiRong.Get() : nullptr;
  for (int i = 0; grid && i + 1 < grid->ChildCount(); ++i) {
    SceneObject* slot = grid->Child(i);
    for (int k = 0; k < slot->ChildCount(); ++k) {
      if (!slot->Child(k)->isDestroying()) {
        out.push_back(slot->Child(k));
        break;
      }
    }
  }
  return out;
}

// A refusal is already shown to the player here, so callers only have to undo their own state and
// return.
bool Ok(const RequestJson& a) {
  if (a["status"].AsString() == "0") return true;
  Notice(a["message"].AsString());
  return false;
}

}  // namespace

// The dust yield per star is 1 without a rarity word, 2 for "Hiem" and 3 for any other word. A
// dragon of 10 stars gives 10, 20 or 30.
int TayTuy::GiaBuiRong(std::string_view nameitem, int sao) {
  const std::string r = DoHiem(nameitem);
  if (r.empty()) return sao;
  return r == "Hiem" ? 2 * sao : 3 * sao;
}

// The form the reroll request carries: no locks give the word "null", the names a and b give
// "a-b".
std::string TayTuy::KhoaText(const std::vector<std::string>& names) {
  if (names.empty()) return "null";
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : "-") + n;
  return out;
}

std::string TayTuy::SoBuiRong() {
  Inventory* bag = Inventory::ins.Get();
  return std::to_string(bag ? bag->GetItem("BuiRong") : 0);
}

// The label itself holds the running diamond price; Khoa reads it back from here, adds or
// subtracts a step and writes it again. The label must therefore contain nothing but the number.
int TayTuy::GiaKc() const { return engine::text::ParseInt(TextOf(txtGiaKc)).value_or(0); }

// Each price has a value that means "leave it": below 0 for diamonds, below 1 for dust.
// LoadGia(-1, 24) thus refreshes only the dust text, and LoadGia(24, 0) only the diamonds. The
// dust text has the form owned/price, which BtnTayTuy takes apart again.
void TayTuy::LoadGia(int giakc, int giabuirong) {
  if (giakc >= 0) SetText(txtGiaKc, std::to_string(giakc));
  if (giabuirong >= 1) SetText(txtGiaBuiRong, SoBuiRong() + "/" + std::to_string(giabuirong));
}

void TayTuy::LoadBuiRong() {
  SetText(txtSoBuiRong, "Số bụi rồng đang có: <color=#ffff00ff>" + SoBuiRong() + "</color>");
}

void TayTuy::SetButtons(bool tayTuy, bool nhan) {
  Enable(btnTayTuy, tayTuy);
  Enable(btnNhanThuocTinhMoi, nhan);
}

// ---- the list -------------------------------------------------------------

void TayTuy::OnEnable() {
  engine::SetActive(menuTayTuy.Get(), true);
  engine::SetActive(menuHoaBui.Get(), false);
  // This zeroes the diamond price only; the dust text keeps its content until a dragon is chosen.
  LoadGia(0, 0);
  net::Send("TayTuy", this, "TayTuy", "XemRongTayTuy", &TayTuy::ResultXemRong);
}

// The rows of an earlier answer go before the new ones come (a refused
// answer keeps them).
void TayTuy::XoaRongDaCo() {
  // The first child is spared, and OpenMenuTayTuy likewise leaves it hidden when it shows the rows
  // again.
  for (int i = 1; contentRong && i < contentRong->ChildCount(); ++i) engine::Destroy(contentRong->Child(i));
}

void TayTuy::AddRow(const std::string& id, engine::SpritePtr sprite, const std::string& doHiem,
                    const std::string& sao, bool khoa) {
  // Both the list and the template must be set, or the row is dropped with a warning.
  if (!contentRong || !SlotRong) {
    debug::LogWarning("TayTuy: no dragon list or row template");
    return;
  }
  SceneObject* row = engine::Instantiate(SlotRong.Get(), contentRong.Get());
  row->SetName(id);
  if (auto* img = ChildAt(row, 0) ? row->Child(0)->GetComponent<engine::Image>() : nullptr) {
    img->sprite = std::move(sprite);
    img->SetNativeSize();
  }
  SetText(ChildAt(row, 1), doHiem);
  SetText(ChildAt(row, 2), sao);
  engine::SetActive(row->FindChild("khoa"), khoa);
  row->SetActive(true);
}

void TayTuy::ResultXemRong(const RequestJson& a) {
  if (!Ok(a)) return;
  XoaRongDaCo();
  // The list has two sources. Dragons in rongdao come from the answer, their picture named by
  // nameobject plus tienhoa, and are added without a lock mark.
  for (const RequestJson& r : a["rongdao"].Children()) {
    AddRow(r["id"].AsString(),
           Inventory::LoadSpriteRong(r["nameobject"].AsString() + r["tienhoa"].AsString(), -1),
           Inventory::DoHiemCuaRong(DoHiem(r["nameitem"].AsString())), r["sao"].AsString(), false);
  }
  // Bag dragons are read from the entries on screen instead: picture name, rarity label, stars and
  // lock mark are taken as shown there, after the dragons of the answer.
  for (SceneObject* entry : BagDragons()) {
    SceneObject* picture = ChildAt(entry, 0);
    auto* img = picture ? picture->GetComponent<engine::Image>() : nullptr;
    const std::string spriteName = img && img->sprite.get() ? img->sprite->name() : std::string();
    auto* widget = entry->GetComponent<ItemDragon>();
    SceneObject* lock = entry->FindChild("lock");
    engine::Text* doHiem = TextOn(ChildAt(picture, 0));
    AddRow(entry->name(), Inventory::LoadSpriteRong(spriteName, -1), doHiem ? std::string(doHiem->text) : "",
           widget && widget->txtSao ? std::string(widget->txtSao->text) : "", lock && lock->activeSelf());
  }
}

// ---- choosing a dragon ------------------------------------------------------

void TayTuy::ChonRong() {
  SceneObject* pressed = Pressed();
  SceneObject* row = pressed ? pressed->parent() : nullptr;
  if (!row) {
    debug::LogWarning("TayTuy.ChonRong: the pressed control is in no dragon row");
    return;
  }
  // The pressed control is a direct child of its row, and AddRow named that row by the dragon id.
  idrong = row->name();
  RequestJson data;
  data["id"] = idrong;
  // The active tab decides which look-up is sent. For a reroll the old values are cleared at once,
  // and the accept button stays off until an answer brings new values to accept.
  if (menuTayTuy && menuTayTuy->activeSelf()) {
    Enable(btnNhanThuocTinhMoi, false);
    ResetChiSo();
    net::Send("TayTuy", this, "TayTuy", "ChonRongTayTuy", data, &TayTuy::ResultChonRongTayTuy);
  } else {
    // Until this dragon's answer comes the shown yield belongs to no chosen dragon: a
    // refused look-up must not leave the earlier dragon's amount convertible.
    SetText(txtGiaBan, "0");
    Enable(btnHoabui, false);
    data["dao"] = "false";
    net::Send("TayTuy", this, "TayTuy", "XemHoaBuiRong", data, &TayTuy::ResultXemHoaBui);
  }
}

// Clears what both attribute tables show: rows hidden, base icons back to the open lock, child 5
// of the new rows off. The names in listcsKhoa are cleared by ResultChonRongTayTuy and
// CatRongTayTuy.
void TayTuy::ResetChiSo() {
  for (int i = 0; thuoctinhgoc && i < thuoctinhgoc->ChildCount(); ++i) {
    SceneObject* row = thuoctinhgoc->Child(i);
    row->SetActive(false);
    SceneObject* icon = ChildAt(row, 0);
    if (auto* img = icon ? icon->GetComponent<engine::Image>() : nullptr) img->sprite = spriteKhongkhoa;
  }
  for (int i = 0; thuoctinhmoi && i < thuoctinhmoi->ChildCount(); ++i) {
    SceneObject* row = thuoctinhmoi->Child(i);
    row->SetActive(false);
    engine::SetActive(ChildAt(row, 5), false);
  }
}

// Child 0 of the holder carries the dragon and child 1 is what shows when none is chosen, so
// exactly one of them is switched on; CatRongTayTuy and ResultHoaBui swap them back.
void TayTuy::ShowModel(SceneObject* holder, const RequestJson& rong) {
  SceneObject* model = ChildAt(holder, 0);
  if (AllMenu* menus = AllMenu::ins.Get(); menus && model) {
    menus->LoadRongGiaoDien(rong["nameobject"].AsString() + rong["tienhoa"].AsString(), model, 1, true,
                            "RongGiaoDien", {0, 0, 0});
  }
  engine::SetActive(model, true);
  engine::SetActive(ChildAt(holder, 1), false);
}

void TayTuy::FillChiSoMoi(const RequestJson& data) {
  // FillRows only switches rows on, so attributes of the previous roll would stay visible without
  // this.
  for (int i = 0; thuoctinhmoi && i < thuoctinhmoi->ChildCount(); ++i) thuoctinhmoi->Child(i)->SetActive(false);
  FillRows(thuoctinhmoi.Get(), data, 3);
  for (const RequestJson& cs : data.Children()) {
    // Child 5 appears only for an attribute of exactly 4 stars; with 3 or 5 it stays off.
    engine::SetActive(ChildAt(Row(thuoctinhmoi.Get(), cs["name"].AsString()), 5), cs["sao"].AsString() == "4");
  }
}

void TayTuy::ResultChonRongTayTuy(const RequestJson& a) {
  if (!Ok(a)) return;
  const RequestJson rong = a["rong"];
  // Locks belong to one dragon, so they go before the prices of the next are worked out.
  listcsKhoa.clear();
  saorong = rong["sao"].AsInt();
  // Without locks a reroll costs no diamonds, and its dust price is twice the stars: 12 stars give
  // 24.
  LoadGia(0, 2 * saorong);
  ShowModel(ORong.Get(), rong);
  HideWaitOverlay();
  const RequestJson goc = a["chisogoc"];
  // Khoa needs this count to keep at least one attribute open.
  sochiso = goc.Count();
  FillRows(thuoctinhgoc.Get(), goc, 4);
  const RequestJson moi = a["chisomoi"];
  // An array holds new values that can be accepted right away. Otherwise every row of the new
  // table is shown with empty texts, and the accept button stays off.
  if (moi.IsArray()) {
    FillChiSoMoi(moi);
    Enable(btnNhanThuocTinhMoi, true);
  } else {
    for (int i = 0; thuoctinhmoi && i < thuoctinhmoi->ChildCount(); ++i) {
      SceneObject* row = thuoctinhmoi->Child(i);
      row->SetActive(true);
      SetText(ChildAt(row, 3), "");
      SetText(ChildAt(row, 4), "");
    }
  }
  Enable(btnTayTuy, true);
}

void TayTuy::ResultXemHoaBui(const RequestJson& a) {
  if (!Ok(a)) return;
  const RequestJson rong = a["rong"];
  ShowChildren(ThuocTinhHoaBui.Get(), 0, false);
  ShowModel(oRongHoaBui.Get(), rong);
  FillRows(ThuocTinhHoaBui.Get(), a["chisogoc"], 3);
  // The yield is worked out here and kept only in this label; ResultHoaBui reads it back to credit
  // the bag.
  SetText(txtGiaBan, std::to_string(GiaBuiRong(rong["nameitem"].AsString(), rong["sao"].AsInt())));
  Enable(btnHoabui, true);
}

void TayTuy::XemCs() {
  SceneObject* pressed = Pressed();
  SceneObject* row = pressed ? pressed->parent() : nullptr;
  if (!row) {
    debug::LogWarning("TayTuy.XemCs: the pressed control is in no dragon row");
    return;
  }
  CrGame::Ops().Run("ChiSoRong", row->name());
}

// ---- locks ----------------------------------------------------------------------

void TayTuy::Khoa() {
  SceneObject* pressed = Pressed();
  SceneObject* row = pressed ? pressed->parent() : nullptr;
  auto* icon = pressed ? pressed->GetComponent<engine::Image>() : nullptr;
  // The icon must sit directly in a row of the base table, since the row's name is what gets
  // locked.
  if (!row || !icon || row->parent() != thuoctinhgoc.Get()) {
    debug::LogWarning("TayTuy.Khoa: the pressed control is no lock of a base attribute");
    return;
  }
  const std::string n = row->name();
  const engine::Sprite* shown = icon->sprite.get();
  // Any sprite with another name than the open one counts as locked, and an icon without a sprite
  // counts as open. Unlocking takes back exactly the step that locking added.
  if (shown && shown->name() != kKhongKhoa) {
    icon->sprite = spriteKhongkhoa;
    LoadGia(GiaKc() - 2 * saorong, 0);
    std::erase(listcsKhoa, n);
    return;
  }
  // One attribute must remain to be rerolled: with 4 attributes three locks are accepted and the
  // fourth press is refused.
  if (static_cast<int>(listcsKhoa.size()) >= sochiso - 1) {
    Notice("Không thể khóa");
    return;
  }
  // Each lock adds twice the stars to the diamond price: at 12 stars it goes from 0 to 24, then
  // 48. The 0 leaves the dust price alone, as locks don't change it.
  LoadGia(GiaKc() + 2 * saorong, 0);
  icon->sprite = spriteKhoa;
  listcsKhoa.push_back(n);
}

// ---- reroll, accept, blessing ----------------------------------------------------

void TayTuy::BtnTayTuy() {
  // The price is the part after the slash: "50/24" gives 24. A text without a slash leaves the
  // number out of the question.
  const std::string bui = TextOf(txtGiaBuiRong);
  const auto slash = bui.find('/');
  shell::Confirm("TayTuy", "Bạn cần <color=#00ff00ff>" + (slash == std::string::npos ? std::string() : bui.substr(slash + 1)) +
              " bụi rồng</color> và <color=#ff00ffff>" + TextOf(txtGiaKc) +
              " kim cương </color> để tẩy thuộc tính mới",
          [self = engine::Ref<TayTuy>(this)] {
            // The Ref makes a late confirmation harmless when the menu has been destroyed in the
            // meantime.
            if (TayTuy* t = self.Get()) t->TayTuyy();
          });
}

void TayTuy::TayTuyy() {
  // Both buttons stay off while the request runs, so a second reroll or an accept can't overlap
  // it. They return on a refusal, or after the effect.
  SetButtons(false, false);
  for (int i = 0; thuoctinhmoi && i < thuoctinhmoi->ChildCount(); ++i) engine::SetActive(ChildAt(thuoctinhmoi->Child(i), 5), false);
  RequestJson data;
  data["id"] = idrong;
  data["khoa"] = KhoaText(listcsKhoa);
  net::Send("TayTuy", this, "TayTuy", "TayTuy", data, &TayTuy::ResultTayTuy);
}

void TayTuy::ResultTayTuy(const RequestJson& a) {
  HideConfirm();
  if (!Ok(a)) {
    SetButtons(true, true);
    // Rereads the owned dust and keeps the diamond price, which still contains the locks.
    LoadGia(-1, 2 * saorong);
    return;
  }
  // Only one effect may run: an earlier one still waiting would later write its old values over
  // these.
  StopRoutine(hieuUng_);
  hieuUng_ = StartRoutine(HienChiSoMoi(a["data"], true));
}

// Shows the effect, waits, then fills the new table. After a reroll (laTayTuy true) it also frees
// the buttons and refreshes the dust text; after a star raise the answer has already freed the
// buttons, and only the dialog is closed here. data is taken by value because the routine outlives
// the call that started it.
engine::Routine TayTuy::HienChiSoMoi(RequestJson data, bool laTayTuy) {
  engine::SetActive(ChildAt(ORong.Get(), 2), true);
  if (!laTayTuy) HideConfirm();
  co_await engine::Wait(kHieuUng);
  engine::SetActive(ChildAt(ORong.Get(), 2), false);
  FillChiSoMoi(data);
  if (laTayTuy) {
    SetButtons(true, true);
    LoadGia(-1, 2 * saorong);
  }
}

void TayTuy::NhanThuocTinhMoi() {
  SetButtons(false, false);
  RequestJson data;
  data["id"] = idrong;
  net::Send("TayTuy", this, "TayTuy", "NhanThuocTinhMoi", data, &TayTuy::ResultNhan);
}

void TayTuy::ResultNhan(const RequestJson& a) {
  if (!Ok(a)) {
    // After a refused accept only the reroll comes back; the accept button stays off.
    SetButtons(true, false);
    return;
  }
  StopRoutine(hieuUng_);
  hieuUng_ = StartRoutine(HienChiSoGoc(a["data"]));
}

engine::Routine TayTuy::HienChiSoGoc(RequestJson data) {
  engine::SetActive(ChildAt(ORong.Get(), 2), true);
  co_await engine::Wait(kHieuUng);
  engine::SetActive(ChildAt(ORong.Get(), 2), false);
  // The accepted values move to the base table, so the new rows stay visible but empty, as for a
  // dragon without new values. Lock icons and the diamond price are not touched, so chosen locks
  // stay in force for the next reroll.
  for (int i = 0; thuoctinhmoi && i < thuoctinhmoi->ChildCount(); ++i) {
    SceneObject* row = thuoctinhmoi->Child(i);
    row->SetActive(true);
    SetText(ChildAt(row, 3), "");
    SetText(ChildAt(row, 4), "");
    engine::SetActive(ChildAt(row, 5), false);
  }
  FillRows(thuoctinhgoc.Get(), data, 4);
  // Nothing is left to accept, so only the reroll is enabled.
  SetButtons(true, false);
}

void TayTuy::BtnTangSao() {
  SceneObject* pressed = Pressed();
  SceneObject* row = pressed ? pressed->parent() : nullptr;
  // The pressed control must be a direct child of a new attribute row, because that row's name
  // goes to the server.
  if (!row || row->parent() != thuoctinhmoi.Get()) {
    debug::LogWarning("TayTuy.BtnTangSao: the pressed control is in no new attribute row");
    return;
  }
  // The question names five diamonds per star of the dragon, so 60 at 12 stars.
  shell::Confirm("TayTuy", "Bạn cần " + std::to_string(5 * saorong) + " kim cương để chúc phúc cho thuộc tính này",
          [self = engine::Ref<TayTuy>(this), name = std::string(row->name())] {
            if (TayTuy* t = self.Get()) t->TangSao(name);
          });
}

void TayTuy::TangSao(const std::string& namechiso) {
  // Takes child 5 off every new row while the request runs; after a success FillChiSoMoi puts it
  // back where an attribute has 4 stars.
  for (int i = 0; thuoctinhmoi && i < thuoctinhmoi->ChildCount(); ++i) engine::SetActive(ChildAt(thuoctinhmoi->Child(i), 5), false);
  SetButtons(false, false);
  RequestJson data;
  data["id"] = idrong;
  data["namechiso"] = namechiso;
  net::Send("TayTuy", this, "TayTuy", "TangSaoTayTuy", data, &TayTuy::ResultTangSao);
}

void TayTuy::ResultTangSao(const RequestJson& a) {
  SetButtons(true, true);
  if (!Ok(a)) return;
  StopRoutine(hieuUng_);
  hieuUng_ = StartRoutine(HienChiSoMoi(a["data"], false));
}

// ---- tabs ---------------------------------------------------------------------------

void TayTuy::CatRongTayTuy() {
  // Clears the tab that is active at this moment, so callers must run it before they switch the
  // panels; afterwards it would clear the wrong one.
  if (menuTayTuy && menuTayTuy->activeSelf()) {
    // An effect still running would fill the panel put away here.
    StopRoutine(hieuUng_);
    LoadGia(0, 0);
    engine::SetActive(ChildAt(ORong.Get(), 2), false);
    SetButtons(false, false);
    engine::SetActive(ChildAt(ORong.Get(), 0), false);
    engine::SetActive(ChildAt(ORong.Get(), 1), true);
    ResetChiSo();
    listcsKhoa.clear();
  } else {
    // The dust tab has no locks or running effect to reset, only the shown dragon, its attributes
    // and the button.
    engine::SetActive(ChildAt(oRongHoaBui.Get(), 0), false);
    engine::SetActive(ChildAt(oRongHoaBui.Get(), 1), true);
    ShowChildren(ThuocTinhHoaBui.Get(), 0, false);
    Enable(btnHoabui, false);
  }
}

void TayTuy::OpenMenuHoaBui() {
  Enable(btnHoabui, false);
  CatRongTayTuy();
  // The owned dust may have changed since this tab was last open, so its text is built anew.
  LoadBuiRong();
  engine::SetActive(menuHoaBui.Get(), true);
  engine::SetActive(menuTayTuy.Get(), false);
  // All rows are hidden first, then only those with a matching entry in the bag return; dragons
  // that came only from the server's answer can't be picked for dust. The search starts at 1 so
  // that the first child stays hidden.
  ShowChildren(contentRong.Get(), 0, false);
  for (SceneObject* entry : BagDragons()) engine::SetActive(Row(contentRong.Get(), entry->name(), 1), true);
}

void TayTuy::OpenMenuTayTuy() {
  CatRongTayTuy();
  engine::SetActive(menuHoaBui.Get(), false);
  engine::SetActive(menuTayTuy.Get(), true);
  // Undoes the dust tab's filter: every row but the first child is shown again.
  ShowChildren(contentRong.Get(), 1, true);
}

// ---- dust ------------------------------------------------------------------------------

void TayTuy::XacNhanHoaBui() {
  shell::Confirm("TayTuy", "Bạn chắc chắn hóa con rồng này thành<color=#ffff00ff> " + TextOf(txtGiaBan) +
              " bụi rồng?</color> \n Rồng sẽ biến mất sau khi hóa bụi",
          [self = engine::Ref<TayTuy>(this)] {
            if (TayTuy* t = self.Get()) t->HoaBuiRong();
          });
}

void TayTuy::HoaBuiRong() {
  // Keeps a second press from sending the same dragon twice while the answer is on its way.
  Enable(btnHoabui, false);
  RequestJson data;
  data["id"] = idrong;
  net::Send("TayTuy", this, "TayTuy", "HoaBuiRong", data, &TayTuy::ResultHoaBui);
}

void TayTuy::ResultHoaBui(const RequestJson& a) {
  if (Ok(a)) {
    // The client removes the dragon itself, both the list row and the bag entry, instead of
    // loading the lists again. Both are found by idrong.
    if (SceneObject* row = Row(contentRong.Get(), idrong)) engine::Destroy(row);
    for (SceneObject* entry : BagDragons()) {
      if (entry->name() == idrong) {
        engine::Destroy(entry);
        break;
      }
    }
    engine::SetActive(ChildAt(oRongHoaBui.Get(), 0), false);
    engine::SetActive(ChildAt(oRongHoaBui.Get(), 1), true);
    if (CrGame* g = CrGame::ins.Get()) g->OnThongBaoNhanh("Hóa bụi thành công", kThongBaoHoaBui, true);
    // The yield is read from the label, so this must come before the label is set to "0" below.
    // LoadBuiRong in turn must follow AddItem to show the new total: 40 owned and a yield of 20
    // give 60.
    const int bui = engine::text::ParseInt(TextOf(txtGiaBan)).value_or(0);
    if (Inventory* bag = Inventory::ins.Get()) bag->AddItem("BuiRong", bui);
    LoadBuiRong();
    SetText(txtGiaBan, "0");
  }
  // The dialog closes on success and refusal alike.
  HideConfirm();
  Enable(btnHoabui, true);
}

void TayTuy::Exit() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu("MenuTayTuy");
}

}  // namespace game
