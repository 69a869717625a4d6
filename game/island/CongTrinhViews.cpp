/*
 * Asks the server about buildings and shows the answers in the info, upgrade and purchase views.
 * The ring menu leads to InfoCongTrinh or XemNangCapCongTrinh, while a choice in the shop goes
 * through ChonCongTrinhNang and Xemct to ShowPurchase, whose buy button calls XnMuaCongTrinh. They
 * all work on the plot tapped last, which Selected reads from CrGame; answers look it up again
 * because they arrive later. Pictures are fetched separately by LoadSpriteWeb and appear when
 * their download ends.
 */
#include "game/island/CongTrinhViews.h"

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/island/CongTrinh.h"
#include "game/island/IslandOps.h"
#include "game/island/ThamBan.h"
#include "game/net/NetworkManager.h"
#include "game/net/PlainRequest.h"
#include "game/net/RequestJson.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Ui.h"

namespace game::island {

using engine::SceneObject;

namespace {

// Null when there is no game, no tapped plot, or the tapped object carries no CongTrinh; every
// caller has to handle that.
CongTrinh* Selected() {
  CrGame* g = CrGame::ins.Get();
  SceneObject* plot = g != nullptr ? g->VungCongTrinh.Get() : nullptr;
  return plot != nullptr ? plot->GetComponent<CongTrinh>() : nullptr;
}

// The fields of a building request: {"name", "cap", "id"}.
RequestJson CongTrinhData(std::string_view name, int cap, int id) {
  RequestJson data;
  data["name"] = name;
  // Level and plot number travel as text, so level 3 is sent as "3".
  data["cap"] = std::to_string(cap);
  data["id"] = std::to_string(id);
  return data;
}

void Refused(const RequestJson& ans) {
  if (CrGame::ins) CrGame::ins->OnThongBaoNhanh(ans["message"].AsString(), 2, true);
}

// The value's text with its quotes stripped.
std::string Plain(const RequestJson& v) {
  return NetworkManager::CatDauNgoacKep(v.AsString());
}

void SetText(const engine::Ref<engine::Text>& t, std::string s) {
  if (engine::Text* text = t.Get()) text->text = std::move(s);
}

void SetText(SceneObject* o, std::string s) {
  if (auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr) t->text = std::move(s);
}

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t i) {
  // Gives null both for an index past the end and for a reference that is empty, so callers need a
  // single check.
  return i < list.size() ? list[i].Get() : nullptr;
}

void ShowButtons(const std::vector<engine::Ref<engine::Button>>& list, bool shown) {
  for (const auto& b : list) {
    if (b) b->sceneObject()->SetActive(shown);
  }
}

void StartPicture(engine::Image* img, std::string name, int cap) {
  CrGame* g = CrGame::ins.Get();
  if (g == nullptr || img == nullptr) return;
  g->StartRoutine(LoadSpriteWeb(img, std::move(name), cap));
}

int PlayerLevel() {
  CrGame* g = CrGame::ins.Get();
  const engine::Text* t = g != nullptr ? g->txtLevel.Get() : nullptr;
  // The level is read from the text on screen. Without that text, or if it is not a number, it
  // counts as 0, which keeps the buttons disabled for any upgrade that needs a level above 0.
  return t != nullptr ? engine::text::ParseInt(t->text).value_or(0) : 0;
}

void ShowUpgrade(const RequestJson& d, const CongTrinh& p) {
  SceneObject* dialog =
      AllMenu::ins ? AllMenu::ins->GetCreateMenu("MenuNangCapItem", nullptr, true, 1) : nullptr;
  Ui* ui = dialog != nullptr ? dialog->GetComponent<Ui>() : nullptr;
  if (ui == nullptr) {
    debug::LogError("islands: no upgrade dialog \"MenuNangCapItem\"");
    return;
  }
  // Used without a check: the answer handler in XemNangCapCongTrinh calls this only when the game
  // exists.
  CrGame::ins->UI = ui;
  // The left picture is the present level, the right one the next; both are downloaded while the
  // dialog is already being filled.
  StartPicture(At(ui->SpriteItem, 0), p.nameCongtrinh, p.levelCongtrinh);
  StartPicture(At(ui->SpriteItem, 1), p.nameCongtrinh, p.levelCongtrinh + 1);
  if (ui->txtlevel.size() >= 2) {
    SetText(ui->txtlevel[0], Plain(d["levelhientai"]));
    SetText(ui->txtlevel[1], Plain(d["leveltieptheo"]));
  }
  const char* stats[2] = {"chiso1", "chiso2"};
  for (std::size_t i = 0; i < 2 && i < ui->txtChiSo.size(); ++i) {
    // The bar separates two lines: "10|20" is shown as 10 above 20. Without a bar the second line
    // is empty.
    const auto parts = engine::text::Split(Plain(d[stats[i]]), '|');
    SetText(ui->txtChiSo[i],
            (parts.empty() ? std::string() : parts[0]) + "\n" + (parts.size() > 1 ? parts[1] : ""));
  }
  SceneObject* tile = ui->tilethanhcong.Get();
  if (tile != nullptr) tile->SetActive(true);
  if (SceneObject* dao = ui->nangcapDao.Get()) dao->SetActive(false);
  // The header's own texts first: in the dialog its first child may be a
  // rate text, which the rates below then fill.
  if (tile != nullptr) {
    SetText(tile, "Tỉ lệ thành công");
    if (tile->ChildCount() > 0) SetText(tile->Child(0), "Tỉ lệ thành công");
  }
  if (ui->txtTileThanhCong.size() >= 2) {
    SetText(ui->txtTileThanhCong[0], Plain(d["tilethanhcongvang"]) + "%");
    SetText(ui->txtTileThanhCong[1], Plain(d["tilethanhcongkimcuong"]) + "%");
  }
  // The dialog has separate button sets for buildings, the hatchery and food, so the other two are
  // hidden each time it is filled for a building.
  ShowButtons(ui->btnNangCap, true);
  ShowButtons(ui->btnNangCapNhaApTrung, false);
  ShowButtons(ui->btnNangCapThucAn, false);
  if (engine::Button* b = At(ui->btnNangCap, 0)) {
    // A button that is active stays invisible under a hidden parent, so its panel is switched on
    // too, unless that parent is the dialog itself.
    if (SceneObject* panel = b->sceneObject()->parent(); panel != nullptr && panel != dialog)
      panel->SetActive(true);
  }
  if (SceneObject* than = dialog->FindChild("NangCapThanLong")) than->SetActive(false);
  const std::string need = Plain(d["levelnang"]);
  // With need "12", a player at level 11 gets disabled buttons and the red required level in place
  // of both prices; at level 12 the prices appear. A need that is not a number counts as 0 and
  // blocks nobody.
  const bool able = PlayerLevel() >= engine::text::ParseInt(need).value_or(0);
  for (const auto& b : ui->btnNangCap) {
    if (b) b->interactable = able;
  }
  if (ui->txtGia.size() >= 2) {
    if (able) {
      SetText(ui->txtGia[0], Plain(d["giavang"]));
      SetText(ui->txtGia[1], Plain(d["giakimcuong"]));
    } else {
      const std::string red = "<color=#ff0000ff>Cấp " + need + "</color>";
      SetText(ui->txtGia[0], red);
      SetText(ui->txtGia[1], red);
    }
  }
}

// The purchase view (the answer of Xemct).
void ShowPurchase(std::string_view tenhienthi, std::string_view sanxuat, std::string_view capmua,
                  std::string_view giavang, bool xemanh) {
  CrGame* g = CrGame::ins.Get();
  CongTrinh* p = Selected();
  // Only a view that already exists is filled. ChonCongTrinhNang opens it, so an answer that comes
  // after the view was closed for good is dropped with a warning.
  SceneObject* view = AllMenu::ins ? AllMenu::ins->Cached("menuMuaCongtrinh") : nullptr;
  if (g == nullptr || p == nullptr || view == nullptr) {
    debug::LogWarning("islands: the purchase view \"menuMuaCongtrinh\" is not open");
    return;
  }
  // Kept in CrGame because the upgrade push later takes the building's name from there.
  g->nameCongtrinh = p->nameCongtrinh;
  SceneObject* title = view->Find("Panel/txtTen");
  std::string text = std::string(tenhienthi) + " Level:" + std::to_string(p->levelCongtrinh + 1);
  text += " Level: " + std::to_string(p->levelCongtrinh);
  SetText(title, text);
  SceneObject* pic = view->Find("Panel/imgCongTrinh");
  auto* img = pic != nullptr ? pic->GetComponent<engine::Image>() : nullptr;
  (void)xemanh;  // the purchase view always shows the level-0 picture
  StartPicture(img, p->nameCongtrinh, 0);
  view->SetActive(true);
  if (img != nullptr) img->SetNativeSize();
  SetText(view->Find("Panel/txtSanXuat"), std::string(sanxuat));
  SetText(view->Find("Panel/txtCapMua"), std::string(capmua));
  SceneObject* buy = view->Find("Panel/btnMua");
  SetText(buy != nullptr ? buy->Find("txtGia") : nullptr, std::string(giavang));
  if (auto* button = buy != nullptr ? buy->GetComponent<engine::Button>() : nullptr) {
    // The view is reused from one offer to the next; without the removal, listeners would pile up
    // and one tap would send several purchases.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([] { XnMuaCongTrinh("vang"); });
  }
}

}  // namespace

std::string BuildingPictureUrl(std::string_view name, int cap) {
  // Without a game the address has no server part, and the download then fails like any other.
  const std::string base = CrGame::ins ? CrGame::ins->GameServerBase() : std::string();
  return base + "image/name/" + PlainRequest::Segment(name) + "/cap/" + std::to_string(cap);
}

engine::Routine LoadSpriteWeb(engine::Ref<engine::Image> img, std::string name, int cap) {
  struct Got {
    bool done = false;
    PlainAnswer answer;
  };
  // Shared between the routine and the callback, so that an answer arriving after the routine has
  // been dropped still writes to live memory.
  auto got = std::make_shared<Got>();
  const NetworkManager* nm = NetworkManager::ins.Get();
  PlainRequest::GetPicture(
      BuildingPictureUrl(name, cap),
      [got](const PlainAnswer& a) {
        got->answer = a;
        got->done = true;
      },
      nm != nullptr ? nm->transferOwner() : std::string());
  // Waits until the callback has run, for a failed download as well as a good one; the result is
  // examined only after that.
  co_await engine::WaitUntil([got] { return got->done; });
  // Looked up after the wait, since the view that held the image may have been closed during the
  // download.
  engine::Image* image = img.Get();
  if (image == nullptr) co_return;
  if (!got->answer.ok) {
    debug::LogWarning("islands: the picture of building " + name + " could not be downloaded");
    co_return;
  }
  const std::vector<std::uint8_t> bytes(got->answer.text.begin(), got->answer.text.end());
  // The pivot is given as the corner (0, 0). If decoding fails, the image keeps the picture it
  // had.
  engine::SpritePtr sprite = engine::Sprites::Decode(name, bytes, R"({"pivot": [0, 0]})");
  if (!sprite) {
    debug::LogWarning("islands: the picture of building " + name + " could not be read");
    co_return;
  }
  image->sprite = sprite;
  // Has to follow the new sprite, whose size it takes over.
  image->SetNativeSize();
}

void OpenmenuUpcongtrinh() {
  if (AllMenu::ins) AllMenu::ins->DestroyMenu("VongTronCongtrinh");
  // The ring menu is closed even when no plot is selected; the request then does not go out.
  if (CongTrinh* p = Selected()) XemNangCapCongTrinh(p->nameCongtrinh, p->levelCongtrinh, "");
}

void XemNangCapCongTrinh(std::string_view name, int cap, std::string_view nameThanLong) {
  // A non-empty third argument hands the whole call to another operation; name and cap are not
  // used in that case.
  if (!nameThanLong.empty()) {
    CrGame::Ops().Run("XemNangCapThanLong", nameThanLong);
    return;
  }
  net::Send("CongTrinhViews", "Main", "xemnangcapcongtrinh", CongTrinhData(name, cap, 0), [](const RequestJson& ans) {
    // Status "0" means success; with any other value the server's message is shown and nothing
    // opens.
    if (ans["status"].AsString() != "0") {
      Refused(ans);
      return;
    }
    // The plot is looked up again instead of being captured, as it may have gone since the
    // request; without one the answer is dropped.
    if (CongTrinh* p = Selected(); p != nullptr && CrGame::ins) ShowUpgrade(ans["data"], *p);
  });
}

void XeminfoCongtrinh() {
  if (CongTrinh* p = Selected()) InfoCongTrinh(p->nameCongtrinh, p->levelCongtrinh);
}

void InfoCongTrinh(std::string_view name, int cap) {
  net::Send("CongTrinhViews", "Main", "infocongtrinh", CongTrinhData(name, cap, 0), [](const RequestJson& ans) {
    if (ans["status"].AsString() != "0") {
      Refused(ans);
      return;
    }
    SceneObject* view =
        AllMenu::ins ? AllMenu::ins->GetCreateMenu("MenuInfoCongtrinh", nullptr, true, 1) : nullptr;
    if (view == nullptr) return;
    const RequestJson d = ans["data"];
    if (SceneObject* pic = view->Find("Panel/imgCongTrinh")) {
      CongTrinh* p = Selected();
      auto* sr = p != nullptr ? p->sceneObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
      if (auto* img = pic->GetComponent<engine::Image>(); img != nullptr && sr != nullptr) {
        // The picture comes from the plot's own renderer, so it matches what stands on the island
        // and needs no download.
        img->sprite = sr->sprite;
        img->SetNativeSize();
      }
    }
    SetText(view->Find("Panel/txtTen"), Plain(d["ten"]));
    SetText(view->Find("Panel/txtSanXuat"), Plain(d["infosanxuat"]));
    // The ring menu goes only when the info is ready to show; after a refusal it is still there.
    AllMenu::ins->DestroyMenu("VongTronCongtrinh");
    view->SetActive(true);
  });
}

void ChonCongTrinhNang(std::string_view nameCt) {
  CongTrinh* p = Selected();
  if (p == nullptr) return;
  Xemct(nameCt, p->levelCongtrinh, p->idCongtrinh, false);
  // The chosen name is placed on the plot because ShowPurchase and XnMuaCongTrinh read it from
  // there. The level is left alone, so a plot at level 0 is still drawn as empty.
  p->nameCongtrinh = std::string(nameCt);
  if (AllMenu::ins) {
    if (SceneObject* view = AllMenu::ins->OpenMenu("menuMuaCongtrinh")) view->SetAsLastSibling();
  }
}

void Xemct(std::string_view name, int cap, int id, bool b) {
  net::Send("CongTrinhViews", "Main", "xemcongtrinh", CongTrinhData(name, cap, id), [b](const RequestJson& ans) {
    if (ans["status"].AsString() != "0") {
      Refused(ans);
      return;
    }
    const auto parts = engine::text::Split(ans["data"].AsString(), ',');
    // The parts come as production, required level, gold price and display name; "a,b,c,d" puts
    // "d" in the title. Fewer than four are ignored with a warning, and parts beyond the fourth
    // are not used.
    if (parts.size() < 4) {
      debug::LogWarning("islands: a building offer without its four parts was ignored");
      return;
    }
    ShowPurchase(parts[3], parts[0], parts[1], parts[2], b);
  });
}

void XnMuaCongTrinh(std::string_view s) {
  CrGame* g = CrGame::ins.Get();
  CongTrinh* p = Selected();
  if (g == nullptr || p == nullptr) return;
  // The plot's island root, told by its name: sibling indexes no longer
  // match the island numbers once other islands were cleaned up.
  SceneObject* plots = p->sceneObject()->parent();
  SceneObject* dao = plots != nullptr ? plots->parent() : nullptr;
  // A purchase goes out only for a plot of the island on show. Otherwise the upgrade dialog is
  // closed and nothing is sent.
  if (dao == nullptr || dao != FindDao(g->DangODao)) {
    if (AllMenu::ins) AllMenu::ins->DestroyMenu("MenuNangCapItem");
    return;
  }
  g->nameCongtrinh = p->nameCongtrinh;
  // The waiting notice stays up after this returns; the upgrade push takes it down, or replaces it
  // with the reason for a failure.
  g->OnThongBao(true, "Đang yêu cầu đến máy chủ...", false);
  EmitXacNhanMua("nangcapcongtrinh", p->nameCongtrinh, p->levelCongtrinh, p->idCongtrinh, s);
}

void RegisterCongTrinhViews() {
  // The names are the keys by which other code runs these functions, so renaming one here breaks
  // its callers without a compile error.
  auto& ops = CrGame::Ops();
  ops.Set("OpenmenuUpcongtrinh", Operations::Plain([] { OpenmenuUpcongtrinh(); }));
  ops.Set("XeminfoCongtrinh", Operations::Plain([] { XeminfoCongtrinh(); }));
  ops.Set("ChonCongTrinhNang",
          Operations::WithText([](std::string_view s) { ChonCongTrinhNang(s); }));
  ops.Set("XnMuaCongTrinh", Operations::WithText([](std::string_view s) { XnMuaCongTrinh(s); }));
}

}  // namespace game::island
