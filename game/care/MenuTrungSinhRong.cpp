/*
 * Lists the bag dragons that a mode accepts, previews the change of a chosen one and carries it
 * out through the server. MoCheDo writes the mode's title and builds the list; ChonRongNangSao
 * asks for the preview, which KetQuaXem shows, and TrungSinh sends the change, which KetQuaDoi
 * books in the bag before closing the menu. No field holds the mode: it is read back from the
 * title text, so titles and modes must match exactly. Each request captures the mode it was sent
 * in, and its answer is handled by that copy.
 */
#include "game/care/MenuTrungSinhRong.h"

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/care/CareUi.h"
#include "game/net/Send.h"
#include "game/care/RongTrongTui.h"
#include "game/net/GamIns.h"
#include "game/net/NetworkManager.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"

namespace game {

using engine::SceneObject;
using namespace careui;

namespace {

// The key under which AllMenu destroys this screen; it differs from the class name.
constexpr std::string_view kMenu = "menuNangSaoRong";
constexpr std::string_view kLop = "TrungSinh";
constexpr float kCoIcon = 75;

// Kind and picture are separate because some kinds borrow another's picture: "RongMaTroiGiapThin"
// shows "RongMaTroi2". A picture name is a kind plus a stage digit, 2 for the adult and 1 for the
// baby, so "RongMaThach12" is the adult of "RongMaThach1".
struct HangTrungSinh {
  std::string_view kind, picture;
  int tu, den;
};

// Rebirth: kind, the picture it shows and its star range, both ends included.
constexpr std::array<HangTrungSinh, 24> kTrungSinh{{
    {"RongVang", "RongVang2", 2, 21},
    {"RongBac", "RongBac2", 2, 21},
    {"RongLuaMatXanh", "RongLuaMatXanh2", 2, 21},
    {"RongLuaMatXanhGiapThin", "RongLuaMatXanh2", 2, 21},
    {"RongLuaMatXanhSapphire", "RongLuaMatXanhSapphire2", 2, 21},
    {"RongLuaMatXanhSapphireGiapThin", "RongLuaMatXanhSapphire2", 16, 22},
    {"RongXuong", "RongXuong2", 16, 19},
    {"RongTuanLong", "RongTuanLong2", 10, 29},
    {"RongPhuongHoangBang", "RongPhuongHoangBang2", 10, 20},
    {"RongPhuongHoangLua", "RongPhuongHoangLua2", 10, 20},
    {"RongKhongTuoc", "RongKhongTuoc2", 10, 29},
    {"RongKhongTuocValentine", "RongKhongTuoc2", 10, 29},
    {"RongNguyetLong", "RongNguyetLong2", 10, 22},
    {"RongNguyetLongGiapThin", "RongNguyetLong2", 16, 22},
    {"RongKyLanDo", "RongKyLanDo2", 10, 20},
    {"RongMaTroiGiapThin", "RongMaTroi2", 16, 22},
    {"RongRua", "RongRua2", 10, 22},
    {"RongNguSac", "RongNguSac2", 10, 25},
    {"RongPhuongHoangDungNham", "RongPhuongHoangDungNham2", 16, 19},
    {"RongMatXe", "RongMatXe2", 16, 20},
    {"RongHuyetNguyetLong", "RongHuyetNguyetLong2", 23, 24},
    {"RongMaThach1", "RongMaThach12", 10, 22},
    {"RongMaThach2", "RongMaThach22", 10, 22},
    {"RongMaThach3", "RongMaThach32", 10, 22},
}};

constexpr std::string_view kMoTaTrungSinh =
    "Yêu cầu vật phẩm <color=#00ff00ff>Hạt Thông</color> để <color=#ffa500ff>Trùng sinh</color> "
    "<color=#ffff00ff>Rồng Event</color> <color=#ff0000ff>trường thành</color> 2-21 sao. Sau khi "
    "<color=#ffa500ff>Trùng sinh</color> sẽ trờ thành rồng <color=#ff0000ff>baby</color> ";
constexpr std::string_view kMoTaLuaMatXanh =
    "Yêu cầu vật phẩm <color=#00ff00ff>Ngọc Emerald</color> để <color=#ffa500ff>Chuyển hóa</color> "
    "<color=#ffff00ff>Rồng Lửa Mắt Xanh</color> <color=#ff0000ff>trường thành</color> trên 15 sao thành "
    "<color=#ffff00ff>Rồng Lửa Mắt Xanh Sapphire</color> ";
constexpr std::string_view kMoTaXuong =
    "Yêu cầu vật phẩm <color=#00ff00ff>Sừng Ma Trơi</color> để <color=#ffa500ff>Chuyển hóa</color> "
    "<color=#ffff00ff>Rồng Xương</color> <color=#ff0000ff>trường thành</color> 20 sao thành "
    "<color=#ffff00ff>Rồng Ma Trơi</color> ";
constexpr std::string_view kMoTaNguyetLong =
    "Yêu cầu vật phẩm <color=#00ff00ff>Trăng Tròn</color> để <color=#ffa500ff>Chuyển hóa</color> "
    "<color=#ffff00ff>Rồng Nguyệt Long</color> <color=#ff0000ff>trường thành</color> 23 sao thành "
    "<color=#ffff00ff>Rồng Huyết Nguyệt Long</color> ";
constexpr std::string_view kMoTaMaThach =
    "Yêu cầu vật phẩm <color=#00ff00ff>Nọc nhện đen</color> để <color=#ffa500ff>Chuyển hóa</color> "
    "<color=#ffff00ff>Rồng Ma Thạch</color> <color=#ff0000ff>trường thành</color> Cấp 1 thành "
    "<color=#ffff00ff>Rồng Ma Thạch trưởng thành </color> Cấp 2";

std::string_view MoTa(MenuTrungSinhRong::CheDo mode) {
  using C = MenuTrungSinhRong::CheDo;
  // There is no default case, so a compiler that checks enum switches can point out a mode added
  // without its text.
  switch (mode) {
    case C::TrungSinh: return kMoTaTrungSinh;
    case C::LuaMatXanh: return kMoTaLuaMatXanh;
    case C::Xuong: return kMoTaXuong;
    case C::NguyetLong: return kMoTaNguyetLong;
    case C::MaThach: return kMoTaMaThach;
  }
  return {};
}

// Does nothing when the object carries no text.
void SetText(SceneObject* o, std::string_view text) {
  if (engine::Text* t = TextOn(o)) t->text = std::string(text);
}

}  // namespace

// The template's handlers are bound through these names, so renaming one here breaks its binding.
void MenuTrungSinhRong::Reflect(engine::Reflector<MenuTrungSinhRong>& r) {
  r.Field("idrong", &MenuTrungSinhRong::idrong)
      .Method("OpenNangSaoRong", &MenuTrungSinhRong::OpenNangSaoRong)
      .Method("OpenChuyenHoaRong", &MenuTrungSinhRong::OpenChuyenHoaRong)
      .Method("OpenChuyenHoaRongXuong", &MenuTrungSinhRong::OpenChuyenHoaRongXuong)
      .Method("OpenChuyenHoaRongNguyetLong", &MenuTrungSinhRong::OpenChuyenHoaRongNguyetLong)
      .Method("OpenChuyenHoaRongMaThach", &MenuTrungSinhRong::OpenChuyenHoaRongMaThach)
      .Method("ChonRongNangSao", &MenuTrungSinhRong::ChonRongNangSao)
      .Method("TrungSinh", &MenuTrungSinhRong::TrungSinh)
      .Method("CloseMenuNangSao", &MenuTrungSinhRong::CloseMenuNangSao);
}

// ---- rules ------------------------------------------------------------------

std::optional<MenuTrungSinhRong::CheDo> MenuTrungSinhRong::CheDoCuaTieuDe(std::string_view title) {
  // A new mode must be added to this list as well as to TieuDe. Left out, its title would not be
  // recognised and CheDoHienTai would treat the screen as rebirth.
  for (CheDo mode : {CheDo::TrungSinh, CheDo::LuaMatXanh, CheDo::Xuong, CheDo::NguyetLong,
                     CheDo::MaThach}) {
    if (TieuDe(mode) == title) return mode;
  }
  return std::nullopt;
}

std::string_view MenuTrungSinhRong::TieuDe(CheDo mode) {
  switch (mode) {
    case CheDo::TrungSinh: return kTieuDeTrungSinh;
    case CheDo::LuaMatXanh: return kTieuDeLuaMatXanh;
    case CheDo::Xuong: return kTieuDeXuong;
    case CheDo::NguyetLong: return kTieuDeNguyetLong;
    case CheDo::MaThach: return kTieuDeMaThach;
  }
  return {};
}

// The picture is tested along with the kind because the kind alone does not tell the stage: a
// "RongVang" showing "RongVang1" is a baby and is refused.
bool MenuTrungSinhRong::DuocChon(CheDo mode, std::string_view kind, std::string_view picture,
                                 int sao) {
  switch (mode) {
    case CheDo::TrungSinh:
      for (const HangTrungSinh& h : kTrungSinh) {
        // The first row that matches kind and picture decides, so a second row for the same pair
        // would never be reached. "RongXuong" passes at 16 to 19 stars; at 20 it is refused here
        // and accepted by the Xuong mode instead.
        if (h.kind == kind && h.picture == picture) return sao >= h.tu && sao <= h.den;
      }
      return false;
    case CheDo::LuaMatXanh:
      // Strictly above 15: 15 stars are refused and 16 accepted, with no upper limit.
      return (kind == "RongLuaMatXanh" || kind == "RongLuaMatXanhGiapThin") &&
             picture == "RongLuaMatXanh2" && sao > 15;
    case CheDo::Xuong:
      return kind == "RongXuong" && picture == "RongXuong2" && sao == 20;
    case CheDo::NguyetLong:
      return kind == "RongNguyetLong" && picture == "RongNguyetLong2" && sao == 23;
    case CheDo::MaThach:
      // Stars play no part in this mode. "RongMaThach3" is not accepted, so it can only be listed
      // for rebirth.
      return (kind == "RongMaThach1" && picture == "RongMaThach12") ||
             (kind == "RongMaThach2" && picture == "RongMaThach22");
  }
  return false;
}

// Rebirth is tested first, so a "RongNguyetLong" reborn at 12 stars gives 13. In its
// transformation mode 23 gives 22, the same number KetQuaDoi writes to the bag, and a "RongXuong"
// at 20 stays at 20.
int MenuTrungSinhRong::SaoSau(CheDo mode, std::string_view kind, int sao) {
  if (mode == CheDo::TrungSinh) return sao + 1;
  return kind == "RongNguyetLong" ? sao - 1 : sao;
}

MenuTrungSinhRong::CheDo MenuTrungSinhRong::CheDoHienTai() const {
  engine::Text* t = TextOn(ChildAt(Panel(), 0));
  return CheDoCuaTieuDe(t ? std::string_view(t->text.value()) : std::string_view())
      .value_or(CheDo::TrungSinh);
}

// ---- layout -----------------------------------------------------------------

SceneObject* MenuTrungSinhRong::Panel() const { return ChildAt(sceneObject(), 0); }

// Returns null, with a warning, both when the panel is missing and when it lacks the named child,
// so callers have to test the result.
SceneObject* MenuTrungSinhRong::PanelChild(std::string_view name) const {
  SceneObject* panel = Panel();
  SceneObject* o = panel ? panel->FindChild(std::string(name)) : nullptr;
  if (!o) debug::LogWarning("MenuTrungSinhRong: the panel has no \"" + std::string(name) + "\"");
  return o;
}

// Reads from the inside out: child 1 of the screen, its child 1, then child 0 twice. A change of
// the template's nesting has to be followed here.
SceneObject* MenuTrungSinhRong::Content() const {
  return ChildAt(ChildAt(ChildAt(ChildAt(sceneObject(), 1), 1), 0), 0);
}

void MenuTrungSinhRong::SetNut(bool on) {
  SceneObject* b = PanelChild("btnTrungSinh");
  if (auto* button = b ? b->GetComponent<engine::Button>() : nullptr) button->interactable = on;
}

// The confirm button goes off together with the previews, so a change cannot be confirmed while no
// dragon is on display.
void MenuTrungSinhRong::ClearRongGd() {
  SetNut(false);
  for (std::string_view holder : {"RongChon", "RongNangCap"}) {
    SceneObject* o = PanelChild(holder);
    for (int i = 0; o && i < o->ChildCount(); ++i) engine::Destroy(o->Child(i));
  }
}

// The first name is the dragon as it is, the second the expected result. Both are picture names
// with the stage digit already added by the caller.
void MenuTrungSinhRong::SetRongGd(std::string_view namerongchon, std::string_view namerongnangcap) {
  AllMenu* menus = AllMenu::ins.Get();
  if (!menus) return;
  menus->LoadRongGiaoDien(namerongchon, PanelChild("RongChon"), 1, true, "RongGiaoDien", {});
  menus->LoadRongGiaoDien(namerongnangcap, PanelChild("RongNangCap"), 1, true, "RongGiaoDien", {});
}

// ---- modes ------------------------------------------------------------------

void MenuTrungSinhRong::OpenNangSaoRong() { MoCheDo(CheDo::TrungSinh); }
void MenuTrungSinhRong::OpenChuyenHoaRong() { MoCheDo(CheDo::LuaMatXanh); }
void MenuTrungSinhRong::OpenChuyenHoaRongXuong() { MoCheDo(CheDo::Xuong); }
void MenuTrungSinhRong::OpenChuyenHoaRongNguyetLong() { MoCheDo(CheDo::NguyetLong); }
void MenuTrungSinhRong::OpenChuyenHoaRongMaThach() { MoCheDo(CheDo::MaThach); }

void MenuTrungSinhRong::MoCheDo(CheDo mode) {
  SceneObject* cells = PanelChild("allitemcan");
  if (mode == CheDo::TrungSinh) {
    SceneObject* icon = ChildAt(ChildAt(cells, 0), 0);
    if (auto* img = icon ? icon->GetComponent<engine::Image>() : nullptr) {
      img->sprite = Inventory::LoadSprite("QuaThong");
    }
  } else {
    // A transformation's items are known only once a dragon is chosen, so its cells stay hidden
    // until KetQuaXem shows those it needs.
    for (int i = 0; cells && i < cells->ChildCount(); ++i) cells->Child(i)->SetActive(false);
  }
  // This also switches the mode, since CheDoHienTai later recognises it by this text. Changing the
  // title anywhere else would change which request is sent.
  SetText(ChildAt(Panel(), 0), TieuDe(mode));
  SetText(ChildAt(Panel(), 1), MoTa(mode));
  if (mode != CheDo::TrungSinh) ClearRongGd();
  DungDanhSach(mode);
}

void MenuTrungSinhRong::DungDanhSach(CheDo mode) {
  SceneObject* content = Content();
  if (!content) {
    debug::LogWarning("MenuTrungSinhRong: the template has no dragon list");
    return;
  }
  // The old rows go first; otherwise a rebuild, such as the one after a vanished dragon, would
  // list dragons twice.
  XoaHang(content);
  for (const RongTui& r : RongTrongTui()) {
    if (DuocChon(mode, r.kind, r.picture, r.sao)) {
      // The filter looks at the picture shown in the bag, but the row's own picture is built from
      // the kind: "RongVang" is drawn as "RongVang2".
      ThemHang(content, r, Inventory::LoadSpriteRong(r.kind + "2", -1));
    }
  }
}

// ---- choosing ---------------------------------------------------------------

void MenuTrungSinhRong::ChonRongNangSao() {
  SceneObject* pressed = Pressed();
  SceneObject* row = pressed ? pressed->parent() : nullptr;
  if (!row) {
    debug::LogWarning("MenuTrungSinhRong.ChonRongNangSao: no row was pressed");
    return;
  }
  // The row's name serves as the dragon's id. It is kept in the field because TrungSinh runs from
  // the confirm button and has no row to read it from.
  idrong = row->name();
  const CheDo mode = CheDoHienTai();
  const RongTui rong = TimRong(idrong);
  // The list is a snapshot taken when it was built, so the dragon may have left the bag since. No
  // request is sent for it then.
  if (!rong.entry) {
    debug::LogWarning("MenuTrungSinhRong: the chosen dragon " + idrong +
                      " is no longer in the bag; the list is rebuilt");
    DungDanhSach(mode);
    return;
  }
  CrGame* g = CrGame::ins.Get();
  if (NetworkManager::isSend && g && g->panelLoadDao) g->panelLoadDao->SetActive(true);
  AudioManager::PlaySound("soundClick");
  RequestJson data;
  data["idrong"] = idrong;
  // All four transformations share one word here; the kind sent below is what tells the server
  // which line is meant.
  data["load"] = mode == CheDo::TrungSinh ? "TrungSinh" : "ChuyenHoa";
  data["namerong"] = rong.kind;
  data["saorong"] = rong.saoText;
  // Mode, kind and star text are copied into the callback, so an answer that arrives after a mode
  // switch is still shown for the dragon it was asked for.
  net::Send("MenuTrungSinhRong", kLop, "GetItemTrungSinh", data,
              [self = engine::Ref<MenuTrungSinhRong>(this), mode, kind = rong.kind,
               sao = rong.saoText](const RequestJson& ans) {
                // Runs before the status is looked at, and even if the screen is gone, so a
                // refusal or a closed menu still ends the wait.
                HideWaitOverlay();
                if (MenuTrungSinhRong* m = self.Get()) m->KetQuaXem(mode, kind, sao, ans);
              });
}

void MenuTrungSinhRong::KetQuaXem(CheDo mode, const std::string& namerong,
                                  const std::string& saorong, const RequestJson& ans) {
  // Success is "ok" here, unlike the "0" that KetQuaDoi expects. Another value is itself the
  // message shown to the player.
  if (ans["status"].AsString() != "ok") {
    Notice(ans["status"].AsString());
    return;
  }
  SceneObject* cells = PanelChild("allitemcan");
  // Cells are reused between choices. Hiding them all first keeps the third item of an earlier
  // dragon from staying visible when the new one needs only two.
  for (int i = 0; cells && i < cells->ChildCount(); ++i) cells->Child(i)->SetActive(false);
  // Star text that is not a number counts as 0, so the "after" label is still filled; the "before"
  // label shows the text as it came.
  const int sao = engine::text::ParseInt(saorong).value_or(0);
  SetText(PanelChild("txtsaotruoc"), saorong + " sao");
  SetText(PanelChild("txtsaosau"), std::to_string(SaoSau(mode, namerong, sao)) + " sao");
  if (mode == CheDo::TrungSinh) {
    SetRongGd(namerong + "2", namerong + "1");
  } else {
    // The stone dragons turn into an adult of the next kind, the others are previewed as a baby.
    // If the server names "RongMaThach2", the result picture is "RongMaThach22".
    const bool maThach = namerong == "RongMaThach1" || namerong == "RongMaThach2";
    SetRongGd(namerong + "2", ans["namechuyenhoa"].AsString() + (maThach ? "2" : "1"));
  }
  const std::vector<RequestJson> items = ans["allitem"].Children();
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    SceneObject* cell = ChildAt(cells, i);
    if (!cell) {
      debug::LogWarning("MenuTrungSinhRong: more required items than cells; the rest is not shown");
      break;
    }
    SceneObject* icon = ChildAt(cell, 0);
    if (auto* img = icon ? icon->GetComponent<engine::Image>() : nullptr) {
      // The sprite is set before the sizing calls because SetNativeSize takes its size from the
      // current sprite; ResizeItem then adjusts that result.
      img->sprite = Inventory::LoadSprite(items[i]["nameitem"].AsString());
      img->SetNativeSize();
      GamIns::ResizeItem(img, kCoIcon);
    }
    SetText(ChildAt(cell, 1), items[i]["txtyeucau"].AsString());
    cell->SetActive(true);
  }
  // The button follows the server's "ok" flag, separate from the status: the required items are
  // shown even when the change may not be confirmed yet.
  SetNut(ans["ok"].AsBool());
}

// ---- the change -------------------------------------------------------------

void MenuTrungSinhRong::TrungSinh() {
  // Switched off before sending, so a second press cannot send the same change again while the
  // answer is on its way.
  SetNut(false);
  CrGame* g = CrGame::ins.Get();
  if (g && g->panelLoadDao) g->panelLoadDao->SetActive(true);
  const CheDo mode = CheDoHienTai();
  AudioManager::PlaySound("soundClick");
  RequestJson data;
  data["idrong"] = idrong;
  // The mode picks the server method. The id is copied because idrong changes as soon as another
  // row is pressed.
  net::Send("MenuTrungSinhRong", kLop, mode == CheDo::TrungSinh ? "TrungSinh" : "ChuyenHoa", data,
              [self = engine::Ref<MenuTrungSinhRong>(this), mode, id = idrong](const RequestJson& ans) {
                HideWaitOverlay();
                if (MenuTrungSinhRong* m = self.Get()) m->KetQuaDoi(mode, id, ans);
              });
}

void MenuTrungSinhRong::KetQuaDoi(CheDo mode, const std::string& id, const RequestJson& ans) {
  if (ans["status"].AsString() != "0") {
    Notice(ans["status"].AsString());
    return;
  }
  Inventory* bag = Inventory::ins.Get();
  // Used items are taken off before the dragon is looked up, so the bag counts stay right even if
  // the dragon is not found. A "soluong" of 3 becomes AddItem with -3.
  for (const RequestJson& item : ans["allitem"].Children()) {
    if (bag) bag->AddItem(item["nameitem"].AsString(), -item["soluong"].AsInt());
  }
  const RongTui rong = TimRong(id);
  if (!rong.entry) {
    debug::LogWarning("MenuTrungSinhRong: the changed dragon " + id + " is not in the bag");
    return;
  }
  // Only the bag picture changes: the item keeps its kind field and, apart from the
  // blood-moon baby (which starts again at 22 stars), its star text.
  std::string hinh;
  // The stage digit 1 gives the baby picture, so DuocChon, which asks for the adult one, no longer
  // matches the reborn dragon.
  if (mode == CheDo::TrungSinh) {
    hinh = rong.kind + "1";
  } else {
    std::string moi = ans["namerongchuyenhoa"].AsString();
    if (moi.empty()) {
      debug::LogWarning("MenuTrungSinhRong: a transformation answer without its new kind; its own picture is kept");
      // Falling back to its own kind leaves a "RongXuong" with "RongXuong2", the picture it
      // already had.
      moi = rong.kind;
    }
    // Of the transformed kinds only this one goes into the bag as a baby, "RongHuyetNguyetLong1";
    // the others get the adult digit 2.
    const bool huyetNguyet = moi == "RongHuyetNguyetLong";
    hinh = moi + (huyetNguyet ? "1" : "2");
    if (huyetNguyet && rong.item && rong.item->txtSao) rong.item->txtSao->text = "22";
  }
  SceneObject* picture = ChildAt(rong.entry, 0);
  if (auto* img = picture ? picture->GetComponent<engine::Image>() : nullptr) {
    img->sprite = Inventory::LoadSpriteRong(hinh, -1);
    img->SetNativeSize();
  }
  Notice(mode == CheDo::TrungSinh ? "Trùng sinh thành công" : "Chuyển hóa thành công");
  CloseMenuNangSao();
}

// Answers that arrive after the menu is destroyed find their reference empty and skip the screen.
void MenuTrungSinhRong::CloseMenuNangSao() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu(kMenu);
}

}  // namespace game
