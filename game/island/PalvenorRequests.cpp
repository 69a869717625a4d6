// The requests of the server class "Palvenor" about the dragons standing on
// an island, their answers, the hunger push and the feeding reward.

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/Send.h"
#include "game/island/BangDoiRong.h"
#include "game/island/PalvenorController.h"
#include "game/island/PalvenorManager.h"
#include "game/island/ThamBan.h"
#include "game/island/ThucAn.h"
#include "game/island/ThuyenThucAn.h"
#include "game/net/NetworkManager.h"
#include "game/net/RequestJson.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/InfoRong.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

// AllMenu's name for the ring menu. FillInfoRong destroys that menu, while CatRong just hides the
// cached one.
constexpr const char* kVongTron = "MenuVongtronXemRong";

// Requests carry the island number as text; without CrGame it is "0".
std::string DaoText() {
  return std::to_string(CrGame::ins ? CrGame::ins->DangODao : 0);
}

// Success is exactly the text "0". Every other status counts as a refusal here, including the "1"
// that ThaRongAnswer handles on its own.
bool Ok(const RequestJson& ans) {
  return ans["status"].AsString() == "0";
}

void Notice(const RequestJson& ans) {
  if (CrGame::ins) CrGame::ins->OnThongBaoNhanh(ans["message"].AsString(), 2, true);
}

// Answer handlers call this on success and on refusal alike, so the waiting panel does not stay up
// after an error.
void HideWait() {
  if (CrGame* g = CrGame::ins.Get()) {
    if (SceneObject* w = g->panelLoadDao.Get()) w->SetActive(false);
  }
}

// The text at a child path of root, or null (logged).
engine::Text* TextAt(SceneObject* root, std::initializer_list<int> path) {
  SceneObject* o = root;
  // Once a child is missing, o stays null for the rest of the path, so a menu with fewer children
  // ends in the warning below and not in an index out of range.
  for (int i : path) o = o != nullptr && i < o->ChildCount() ? o->Child(i) : nullptr;
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  if (t == nullptr) debug::LogWarning("Palvenor: a menu lacks a text its answer fills");
  return t;
}

// The same walk as TextAt but without a warning, for places where the child may be absent. A null
// root gives null.
SceneObject* ChildAtPath(SceneObject* root, std::initializer_list<int> path) {
  SceneObject* o = root;
  for (int i : path) o = o != nullptr && i < o->ChildCount() ? o->Child(i) : nullptr;
  return o;
}

// Accepts null so that the result of TextAt can be passed straight in; a missing label then costs
// one line of text, not the whole menu.
void SetText(engine::Text* t, std::string s) {
  if (t != nullptr) t->text = std::move(s);
}

// Missing, unreadable and real zero all give 0, so a caller that must tell them apart has to parse
// the text itself.
int WholeOr0(const RequestJson& v) {
  return engine::text::ParseInt(v.AsString()).value_or(0);
}

SceneObject* CreateMenu(std::string_view name) {
  return AllMenu::ins ? AllMenu::ins->GetCreateMenu(name, nullptr, true, 1) : nullptr;
}

// Fills the information menu from the answer: the ring menu is closed first, then name, picture
// and stars are set, then the bonus rows. Rows are only switched on here, so a row without data
// stays as the menu brings it.
void FillInfoRong(const RequestJson& ans) {
  if (AllMenu::ins) AllMenu::ins->DestroyMenu(kVongTron);
  SceneObject* menu = CreateMenu("MenuInfoRong");
  InfoRong* info = menu != nullptr ? menu->GetComponent<InfoRong>() : nullptr;
  if (info == nullptr) {
    debug::LogError("Palvenor: no dragon information menu \"MenuInfoRong\"");
    return;
  }
  const RequestJson in = ans["info"];
  const int sao = WholeOr0(ans["saorong"]);
  SetText(info->txtNameRong.Get(), in["namerong"].AsString());
  SetText(info->txtDaTruongThanh.Get(), in["txttruongthanh"].AsString());
  if (engine::Image* img = info->imgRong.Get()) {
    img->sprite = Inventory::LoadSpriteRong(in["nameobject"].AsString(), static_cast<short>(sao));
    // Must follow the sprite change, since the native size is taken from the picture now set.
    img->SetNativeSize();
  }
  SetText(info->txtHiem.Get(), in["hiem"].AsString());
  info->LoadSao(sao);
  SceneObject* self = info->sceneObject();
  if (self->ChildCount() > 1) self->Child(1)->SetActive(ans["hoangkim"].AsBool());
  SceneObject* rows = info->panelinfo.Get();
  auto row = [rows](int i) {
    return rows != nullptr && i < rows->ChildCount() ? rows->Child(i) : nullptr;
  };
  // The position of the first matching key in kBonusKeys is also the row number, and the break
  // lets one element fill one row. An element with "satthuong" {cong "50", sao "5"} gives k = 2,
  // so row 2 shows +50 battle damage and a yellow 5.
  for (const RequestJson& el : in["thongtin"].Children()) {
    for (int k = 0; k < 5; ++k) {
      const char* key = PalvenorManager::kBonusKeys[k];
      if (!el.Has(key)) continue;
      if (SceneObject* r = row(k)) {
        r->SetActive(true);
        SetText(TextAt(r, {0}), PalvenorManager::BonusText(k, el[key]["cong"].AsString()));
        SetText(TextAt(r, {1}), PalvenorManager::GetMauSao(el[key]["sao"].AsString()));
      }
      break;
    }
  }
  if (in.Has("infodacbiet")) {
    const RequestJson dacbiet = in["infodacbiet"];
    // The special lines follow the five bonus rows: k = 1 reads "infodacbiet2" into row 6. The
    // first line is shown whenever the block exists, the second and third only if their key is
    // present.
    for (int k = 0; k < 3; ++k) {
      const std::string key = "infodacbiet" + std::to_string(k + 1);
      if (k > 0 && !dacbiet.Has(key)) continue;
      if (SceneObject* r = row(5 + k)) {
        r->SetActive(true);
        // The text may sit on the row itself or on its child 0. The row is asked first, so
        // TextAt's warning is logged only if both lack one.
        SetText(r->GetComponent<engine::Text>() ? r->GetComponent<engine::Text>() : TextAt(r, {0}),
                dacbiet[key].AsString());
      }
    }
  }
}

// The parameters are taken by value because the routine goes on after its caller has returned; a
// reference would dangle across the wait. The menu may be closed within those 0.2 s, in which case
// Get gives null and nothing is loaded.
engine::Routine ShowRenameModel(engine::Ref<SceneObject> menu, std::string kind) {
  co_await engine::Wait(0.2f);
  SceneObject* at = ChildAtPath(menu.Get(), {0, 0, 1, 1});
  if (at != nullptr && AllMenu::ins)
    AllMenu::ins->LoadRongGiaoDien(kind, at, 1, true, "RongGiaoDien", {});
}

void FillDoiTen(const RequestJson& ans) {
  SceneObject* menu = CreateMenu("PanelDoiTenRong");
  if (menu == nullptr) return;
  const RequestJson d = ans["datadra"];
  SetText(TextAt(menu, {0, 0, 1, 0}), d["namerong"].AsString());
  if (SceneObject* b = ChildAtPath(menu, {0, 0, 4})) {
    if (auto* button = b->GetComponent<engine::Button>()) {
      // Old listeners are cleared first, so if the menu is a reused one, a click still renames
      // once.
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([] {
        if (Inventory::ins) Inventory::ins->DoiTenRong();
      });
    }
  }
  if (CrGame* g = CrGame::ins.Get()) {
    // The routine is started on CrGame rather than on the menu. The model's kind is nameobject +
    // tienhoa, the same key ParsePalvenor uses for its template.
    g->StartRoutine(ShowRenameModel(menu, d["nameobject"].AsString() + d["tienhoa"].AsString()));
  }
}

// Handles the three outcomes of a release: "0" moves the dragon from the bag to the island, "1"
// with a list opens the swap panel, and anything else shows the server's message.
void ThaRongAnswer(const RequestJson& ans, const std::string& id, Vec3 drop) {
  const std::string status = ans["status"].AsString();
  if (status == "0") {
    SceneObject* item = island::BagDragon(id);
    // Without the bag item nothing is spawned, so a dragon that has already left the bag is not
    // placed a second time.
    if (item == nullptr) return;
    engine::Destroy(item);
    PalvenorManager::ParsePalvenor(ans["dragon"], CrGame::ins ? CrGame::ins->DangODao : 0, drop,
                                   nullptr);
    return;
  }
  // A full island answers with the swap list; a failure of the road has
  // no list and is shown like any refusal.
  if (status == "1" && ans.Has("openmenudoirong")) {
    std::vector<island::RongDoiCell> cells;
    for (const RequestJson& r : ans["openmenudoirong"].Children()) {
      // The panel has kSoODoiRong cells; further dragons in the answer are left out.
      if (cells.size() >= static_cast<std::size_t>(island::kSoODoiRong)) break;
      cells.push_back({r["id"].AsString(), r["nameitem"].AsString(),
                       r["nameobject"].AsString() + r["tienhoa"].AsString(),
                       static_cast<short>(WholeOr0(r["saorong"])), r["sao"].AsString()});
    }
    island::HienBangDoiRong(cells);
    return;
  }
  Notice(ans);
}

// These names get the potion treatment in ThaThucAnAnswer. A new potion has to be added here, or
// it is handled as plain food and makes no dragon hungry.
bool IsPotion(std::string_view name) {
  return name == "BinhTieuHoa30p" || name == "BinhTieuHoa1h" || name == "BinhTieuHoa3h";
}

void ThaThucAnAnswer(const RequestJson& ans, const std::string& name) {
  if (!Ok(ans)) {
    Notice(ans);
    return;
  }
  const int soluong = WholeOr0(ans["dropthucan"]["soluong"]);
  Inventory* bag = Inventory::ins.Get();
  // The bag is lowered before the check further down whether the item is used up; in the other
  // order that check would see the old stock.
  if (bag != nullptr) bag->AddItem(name, -soluong);
  CrGame* g = CrGame::ins.Get();
  if (IsPotion(name) && g != nullptr) {
    SceneObject* island =
        CrGame::FindObject(g->AllDao.Get(), "BGDao" + std::to_string(g->DangODao));
    if (SceneObject* rongDao = CrGame::FindObject(island, "RongDao")) {
      // Children 0 to 2 of RongDao are the landing points, so the dragons start at 3. A potion
      // makes every one of them that has a controller hungry.
      for (int i = 3; i < rongDao->ChildCount(); ++i) {
        if (auto* c = rongDao->Child(i)->GetComponent<PalvenorController>()) c->SetDoi(true);
      }
    }
    // When the bag no longer holds the potion, its entry in the food list is hidden. The list is
    // reached from the food bag by going three parents up and then down the path 5, 0, 0; a change
    // to that hierarchy makes this step do nothing, without a warning.
    if (bag != nullptr && !bag->ListItemThuong.contains("item" + name)) {
      SceneObject* food = g->tuithucAn.Get();
      SceneObject* up = food;
      for (int k = 0; k < 3 && up != nullptr; ++k) up = up->parent();
      if (SceneObject* list = ChildAtPath(up, {5, 0, 0})) {
        if (SceneObject* entry = list->FindChild(name)) entry->SetActive(false);
      }
    }
  }
  NetworkManager* nm = NetworkManager::ins.Get();
  auto* boat = nm != nullptr ? nm->GetComponent<ThuyenThucAn>() : nullptr;
  if (boat != nullptr) {
    boat->StartRoutine(boat->bay(Inventory::LoadSprite(name), soluong));
  } else {
    debug::LogWarning("Palvenor: no food boat on the channel manager");
  }
}

}  // namespace

std::string PalvenorManager::TimeTieuHoa(double seconds) {
  // Sixty seconds stay seconds and sixty minutes stay minutes: only what
  // exceeds 60 carries (60 s reads 0:0:60, 61 s reads 0:1:1).
  constexpr double kLongest = 9e15;  // whole seconds exactly representable
  // The limit is applied before the cast, because converting a double beyond the range of long
  // long is undefined. Infinite, NaN and negative times give 0.
  long long s = std::isfinite(seconds) && seconds > 0
                    ? static_cast<long long>(std::floor(std::min(seconds, kLongest)))
                    : 0;
  // The s - 1 keeps a full last minute in the seconds: 120 gives m = 119 / 60 = 1 and s = 60, read
  // as 0:1:60. For 3661, m = 61 and s = 1; the hour step then takes 60 / 60 = 1 hour and leaves 1
  // minute, read as 1:1:1.
  long long m = s > 60 ? (s - 1) / 60 : 0;
  s -= 60 * m;
  const long long h = m > 60 ? (m - 1) / 60 : 0;
  m -= 60 * h;
  return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

std::optional<std::string> PalvenorManager::DanhHieu(std::string_view level,
                                                     std::string_view tienhoa) {
  // The order of the tests decides: level "0" is a baby at any stage, and stage "2" wins over
  // level "2". The comparison is by text, so "01" has no title.
  if (level == "0") return "-Baby-";
  if (level == "1" || tienhoa == "2") return "-Chiến Binh-";
  if (level == "2") return "-Siêu Chiến Binh-";
  return std::nullopt;
}

std::string PalvenorManager::GetMauSao(std::string_view sao) {
  if (sao == "5") return "<color=yellow>5</color>";
  if (sao == "6") return "<color=red>6</color>";
  return std::string(sao);
}

// The case numbers are the positions in kBonusKeys, so both must change together. Row 2 is a plain
// amount and row 4 a number of seconds, while the others are percentages; an unknown row returns
// the bare amount.
std::string PalvenorManager::BonusText(int row, std::string_view cong) {
  const std::string c(cong);
  switch (row) {
    case 0:
      return "<color=#00ff00ff>+" + c + "%</color> tiền vàng";
    case 1:
      return "<color=#00ff00ff>+" + c + "%</color> kinh nghiệm";
    case 2:
      return "<color=#00ff00ff>+" + c + "</color><color=#ff00ffff> sát thương chiến đấu</color>";
    case 3:
      return "<color=#00ff00ff>+" + c + "%</color><color=#ff00ffff> tỉ lệ rớt vật phẩm</color>";
    case 4:
      return "<color=#00ff00ff> Giảm " + c + "s</color> thời gian tiêu hóa";
    default:
      return c;
  }
}

void PalvenorManager::GuiRongAn(std::string_view id, std::string_view thucan) {
  // The island is fixed when the request is sent. The player may have gone to another one by the
  // time the answer comes, and the dragon must be looked up and replaced where it ate.
  const std::uint8_t dao = CrGame::ins ? CrGame::ins->DangODao : 0;
  RequestJson j = net::Request("Palvenor", "RongAn");
  // The field is called namerong but carries the dragon's id.
  j["data"]["namerong"] = id;
  j["data"]["namethucan"] = thucan;
  j["data"]["dangodao"] = std::to_string(dao);
  net::Send("Palvenor", j,
      [id = std::string(id), dao](const RequestJson& ans) {
        if (!Ok(ans)) return;
        CrGame* g = CrGame::ins.Get();
        // Looked up again by id instead of keeping a pointer, since the dragon can be gone when
        // the answer arrives; then neither reward nor replacement follows.
        SceneObject* dragon = g != nullptr ? g->FindRongDao(dao, id) : nullptr;
        if (dragon == nullptr) return;
        ThuongAn(ans["qua"]["exp"].AsString(), ans["qua"]["exprongcong"].AsString(), dragon);
        if (!ans["lencap"].AsBool()) return;
        const Vec3 p = dragon->position();
        if (Inventory* bag = Inventory::ins.Get()) {
          if (auto t = bag->GetObj("HieuUng1")) {
            if (SceneObject* fx = engine::Instantiate(*t, Vec3{p.x, p.y + 0.5f, 0})) {
              fx->SetParent(SceneObject::FindActive("CanvasGame"), true);
              fx->SetActive(true);
              engine::Destroy(fx, 1.6f);
            }
          }
        }
        // The new dragon is placed before the old one is destroyed. If it is the champion at home,
        // SetChienTuong can then move the gold mark off the old dragon while that still stands,
        // rather than lose it with the dragon.
        ParsePalvenor(ans["rong"], dao, {p.x, p.y, p.z}, nullptr);
        engine::Destroy(dragon);
      }, net::Gate::Force);
}

void PalvenorManager::ThuongAn(std::string_view exp, std::string_view exprong, SceneObject* tf) {
  Inventory* bag = Inventory::ins.Get();
  auto t = bag != nullptr ? bag->GetObj("ThuongChoRongAnFrefab") : nullptr;
  if (!t || tf == nullptr) {
    debug::LogWarning("Palvenor: no feeding reward \"ThuongChoRongAnFrefab\"");
    return;
  }
  // The reward takes over the position and is not attached to tf, so it stays for its full time
  // even when GuiRongAn replaces the dragon right afterwards.
  const Vec3 p = tf->position();
  SceneObject* reward = engine::Instantiate(*t, Vec3{p.x, p.y, 0});
  if (reward == nullptr) return;
  SetText(TextAt(reward, {0}), std::string(exp));
  SetText(TextAt(reward, {1}), std::string(exprong));
  reward->SetActive(true);
  engine::Destroy(reward, 3);
}

void PalvenorManager::XemTimeTieuHoa(SceneObject* dragon) {
  if (dragon == nullptr) return;
  RequestJson j = net::Request("Palvenor", "XemTimeTieuHoa");
  j["data"]["idrong"] = dragon->name();
  j["data"]["dao"] = DaoText();
  // Holds a Ref, not the raw pointer, as the dragon may be picked up or replaced before the
  // answer.
  net::Send("Palvenor", j, [rong = engine::Ref<SceneObject>(dragon)](const RequestJson& ans) {
    if (!Ok(ans)) return;
    SceneObject* d = rong.Get();
    SceneObject* panel = CreateMenu("PanelInfoRong");
    if (d == nullptr || panel == nullptr) return;
    if (auto* c = d->GetComponent<PalvenorController>()) c->openinfo = false;
    const std::string level = ans["level"].AsString();
    SetText(TextAt(panel, {4}), "Cấp: " + level);
    SetText(TextAt(panel, {0}),
            ParseName(ans["namerong"].AsString(), ans["hoangkim"].AsBool(), ans["sao"].AsString()));
    SetText(TextAt(panel, {5, 0, 0}), ans["exp"].AsString() + "/" + ans["maxexp"].AsString());
    const auto t = engine::text::ParseDouble(ans["timeconlai"].AsString());
    // An unreadable time counts as 0 and is shown as 0:0:0.
    SetText(TextAt(panel, {2}), TimeTieuHoa(t.value_or(0)));
    // With no title for this level, the panel's text is left as it is.
    if (auto title = DanhHieu(level, ans["tienhoa"].AsString()))
      SetText(TextAt(panel, {3}), *title);
    if (CrGame* g = CrGame::ins.Get()) {
      g->LoadExpRong(engine::text::ParseDouble(ans["exp"].AsString()).value_or(0),
                     engine::text::ParseDouble(ans["maxexp"].AsString()).value_or(0));
    }
    // The position is read now and not when the request was sent, because the dragon may have
    // walked on since.
    const Vec3 p = d->position();
    panel->SetPosition({p.x, p.y + 1.5f, 0});
  });
}

void PalvenorManager::PhongChienTuong(std::string_view id) {
  AudioManager::PlaySound("soundClick");
  RequestJson j = net::Request("Palvenor", "PhongChienTuong");
  j["data"]["idrong"] = id;
  net::Send("Palvenor", j, [](const RequestJson& ans) {
    if (!Ok(ans)) {
      Notice(ans);
      return;
    }
    // The answer is not matched to the id sent: the mark goes to the dragon TfrongInfo holds when
    // the answer arrives.
    if (CrGame* g = CrGame::ins.Get(); g != nullptr && g->TfrongInfo)
      SetChienTuong(g->TfrongInfo.Get());
  });
}

void PalvenorManager::XemKhamNgoc(std::string_view id, std::string_view dao) {
  AudioManager::PlaySound("soundClick");
  RequestJson j = net::Request("Palvenor", "XemKhamNgoc");
  j["data"]["idrong"] = id;
  j["data"]["dao"] = dao;
  net::Send("Palvenor", j, [](const RequestJson& ans) {
    if (!Ok(ans)) {
      Notice(ans);
    } else if (auto data = EventJson::Parse(ans["data"].ToString())) {
      // Operations take an EventJson, so the data was written out as text and parsed again. If
      // that fails, no screen opens, but the waiting panel is still hidden.
      CrGame::Ops().Run("HienKhamNgoc", PushEvent{"XemKhamNgoc", *data});
    }
    HideWait();
  });
}

void PalvenorManager::XemInfoRong(std::string_view id, std::string_view dao) {
  AudioManager::PlaySound("soundClick");
  RequestJson j = net::Request("Palvenor", "XemInfoRong");
  j["data"]["idrong"] = id;
  j["data"]["dao"] = dao;
  net::Send("Palvenor", j, [](const RequestJson& ans) {
    if (Ok(ans)) {
      FillInfoRong(ans);
    } else {
      Notice(ans);
    }
    HideWait();
  });
}

void PalvenorManager::CatRong(std::string_view id, std::string_view dao) {
  AudioManager::PlaySound("soundClick");
  RequestJson j = net::Request("Palvenor", "CatRong");
  j["data"]["idrong"] = id;
  j["data"]["dao"] = dao;
  // Read before sending, since the view dao may not live until the answer. An unreadable number
  // becomes -1.
  const int n = engine::text::ParseInt(dao).value_or(-1);
  net::Send("Palvenor", j, [n](const RequestJson& ans) {
    // Comes first because the handler has several early returns, and the panel must be hidden on
    // each of them.
    HideWait();
    if (!Ok(ans)) {
      Notice(ans);
      return;
    }
    if (AllMenu::ins) {
      if (SceneObject* ring = AllMenu::ins->Cached(kVongTron)) ring->SetActive(false);
    }
    const RequestJson dra = ans["Dra"];
    const std::string draId = dra["id"].AsString();
    if (CrGame* g = CrGame::ins.Get()) {
      // The dragon is found by the id in the answer, on the island the request named, even if the
      // player has moved on.
      if (SceneObject* dragon = g->FindRongDao(n, draId)) engine::Destroy(dragon);
    }
    const int sao = WholeOr0(dra["sao"]);
    const int tienhoa = WholeOr0(dra["tienhoa"]);
    // Both values are narrowed to one byte for the bag; without this check 256 stars would be
    // stored as 0.
    if (sao < 0 || sao > 255 || tienhoa < 0 || tienhoa > 255) {
      debug::LogWarning(
          "Palvenor: a stored dragon with stars or stage out of range was not added to the bag");
      return;
    }
    if (Inventory* bag = Inventory::ins.Get()) {
      // Golden is decided here by the mere presence of the key hoangkim, whatever its value.
      bag->AddItemRong(draId, dra["nameitem"].AsString(), static_cast<std::uint8_t>(sao),
                       WholeOr0(dra["level"]), WholeOr0(dra["exp"]), WholeOr0(dra["maxexp"]),
                       static_cast<std::uint8_t>(tienhoa), 0, dra["namerong"].AsString(),
                       dra["nameobject"].AsString(), dra.Has("hoangkim"), dra["ngoc"], false);
    }
  });
}

void PalvenorManager::XemDoiTenRong(std::string_view id, std::string_view dao) {
  AudioManager::PlaySound("soundClick");
  RequestJson j = net::Request("Palvenor", "GetinfoDraIsland");
  j["data"]["idrong"] = id;
  j["data"]["dao"] = dao;
  // The keys under "get" match the fields FillDoiTen reads back from "datadra": the name for the
  // label, and kind and stage for the model.
  j["data"]["get"]["namerong"] = "";
  j["data"]["get"]["nameobject"] = "";
  j["data"]["get"]["tienhoa"] = "";
  net::Send("Palvenor", j, [](const RequestJson& ans) {
    if (Ok(ans)) {
      FillDoiTen(ans);
    } else {
      Notice(ans);
    }
    HideWait();
  });
}

void PalvenorManager::DropDragon(std::string_view id, Vec3 vecdrop) {
  RequestJson j = net::Request("Palvenor", "ThaRong");
  j["data"]["idrong"] = id;
  // The drop point travels with the request and becomes the dragon's place on success.
  // ParsePalvenor takes a zero vector as a wish for a random spot.
  net::Send("Palvenor", j, [id = std::string(id), vecdrop](const RequestJson& ans) {
    ThaRongAnswer(ans, id, vecdrop);
  });
}

void PalvenorManager::DropThucAn(std::string_view namethucan) {
  RequestJson j = net::Request("Palvenor", "ThaThucAn");
  j["data"]["namethucan"] = namethucan;
  j["data"]["dangodao"] = DaoText();
  net::Send("Palvenor", j, [name = std::string(namethucan)](const RequestJson& ans) { ThaThucAnAnswer(ans, name); });
}

// Connects the dragons, the food pieces and the bag to the requests above. Until this has run, the
// "RongAn" operation that PalvenorManager::RongAn starts is not tied to GuiRongAn.
void PalvenorManager::RegisterOperations() {
  auto& ops = CrGame::Ops();
  ops.Set("RongAn", Operations::WithEvent([](const PushEvent& e) {
            GuiRongAn(e.data["idrong"].Str(), e.data["namethucan"].Str());
          }));
  ops.Set("XemTimeTieuHoa", Operations::WithText([](std::string_view id) {
            CrGame* g = CrGame::ins.Get();
            // A dragon that is not found is passed on as null, which XemTimeTieuHoa ignores.
            XemTimeTieuHoa(g != nullptr ? g->FindRongDao(g->DangODao, id) : nullptr);
          }));
  // A rename the server confirmed: the label of the dragon whose
  // information is open.
  ops.Set("DoiTenRong", Operations::WithEvent([](const PushEvent& e) {
            CrGame* g = CrGame::ins.Get();
            SceneObject* dragon = g != nullptr ? g->TfrongInfo.Get() : nullptr;
            auto* rong = dragon != nullptr ? dragon->GetComponent<PalvenorController>() : nullptr;
            if (rong == nullptr) {
              debug::LogWarning("islands: the renamed dragon is no longer on the island");
              return;
            }
            rong->SetNameRong(ParseName(e.data["namenew"].Str(), e.data["hoangkim"].Text() == "true",
                                        e.data["sao"].Text()));
          }));
  ThucAn::DropThucAn = [](std::string_view name) { DropThucAn(name); };
  // The bag dragons: the friend visit comes through ThamBan, which the
  // social library fills in.
  ItemDragon::hooks.QuaNha = [] { return ThamBan::DangQuaNha(); };
  // The ThamBan hook is looked up at each call and not copied here, so the social library may fill
  // it in after this registration. Until then the call does nothing.
  ItemDragon::hooks.SetMaxSoluong = [](int n) {
    if (ThamBan::hooks().SetMaxSoluong) ThamBan::hooks().SetMaxSoluong(n);
  };
  ItemDragon::hooks.XemTangQua = [](std::string_view name, std::string_view id) {
    if (ThamBan::hooks().XemTangQua) ThamBan::hooks().XemTangQua(name, id);
  };
  ItemDragon::hooks.DropDragon = [](std::string_view id, Vec3 at) { DropDragon(id, at); };
}

void PalvenorManager::RongDoi(const RequestJson& json) {
  if (json["status"].AsString() != "doi") return;
  CrGame* g = CrGame::ins.Get();
  const auto dao = engine::text::ParseInt(json["dao"].AsString());
  // Island and id must both lead to a standing dragon; a push with an unreadable island number or
  // for an absent dragon is dropped.
  SceneObject* dragon =
      g != nullptr && dao ? g->FindRongDao(*dao, json["idrong"].AsString()) : nullptr;
  auto* c = dragon != nullptr ? dragon->GetComponent<PalvenorController>() : nullptr;
  if (c == nullptr) return;
  if (engine::Text* label = c->txtNameRong()) {
    if (SceneObject* canvas = label->sceneObject()->parent()) {
      // The hunger mark is a sibling of the label on its canvas. It is optional: without it the
      // dragon is still marked hungry below.
      if (SceneObject* mark = canvas->FindChild("BieuCamRong")) mark->SetActive(true);
    }
  }
  c->SetDoi(true);
}

}  // namespace game
