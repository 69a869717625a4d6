#include "game/care/LaiRong.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "game/care/ItemLai.h"
#include "game/island/CongTrinhViews.h"
#include "game/island/IslandOps.h"
#include "game/island/ThamBan.h"
#include "game/net/EventJson.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"
#include "game/shell/QuaBay.h"
#include "game/shell/Ui.h"

namespace game {

using engine::SceneObject;

namespace {

void Show(const engine::Ref<SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

void SetInteractable(const engine::Ref<engine::Button>& b, bool on) {
  if (b) b->interactable = on;
}


void DestroyChildren(SceneObject* o) {
  if (o == nullptr) return;
  for (int i = 0; i < o->ChildCount(); ++i) engine::Destroy(o->Child(i));
}

}  // namespace

void LaiRong::Reflect(engine::Reflector<LaiRong>& r) {
  r.Field("Slot", &LaiRong::Slot)
      .Field("MenuSlot", &LaiRong::MenuSlot)
      .Field("ItemRongLai", &LaiRong::ItemRongLai)
      .Field("OcotheLaira", &LaiRong::OcotheLaira)
      .Field("ItemCoTheLaiRa", &LaiRong::ItemCoTheLaiRa)
      .Field("txtDuarong", &LaiRong::txtDuarong)
      .Field("hieuunglai", &LaiRong::hieuunglai)
      .Field("objectchualai", &LaiRong::objectchualai)
      .Field("banRongCatRong", &LaiRong::banRongCatRong)
      .Field("btnExit", &LaiRong::btnExit)
      .Field("btnlai", &LaiRong::btnlai)
      .Field("SaoRong", &LaiRong::SaoRong)
      .Field("txtTenRong", &LaiRong::txtTenRong)
      .Field("nutcatlai", &LaiRong::nutcatlai)
      .Field("imgitemGiaLai", &LaiRong::imgitemGiaLai)
      .Field("txtChiSo", &LaiRong::txtChiSo)
      .Field("HieuUngChucPhuc", &LaiRong::HieuUngChucPhuc)
      .Field("btnChucPhuc", &LaiRong::btnChucPhuc)
      .Field("contentChiSo", &LaiRong::contentChiSo)
      .Field("KhuVucLai", &LaiRong::KhuVucLai)
      .Method("OpenMenu", &LaiRong::OpenMenu)
      .Method("Lairong", &LaiRong::Lairong)
      .Method("Chucphuc", &LaiRong::Chucphuc)
      .Method("CatRong", &LaiRong::CatRong)
      .Method("XemRongBan", &LaiRong::XemRongBan)
      .Method("Catrongxuong", &LaiRong::Catrongxuong)
      .Method("CloseMenu", &LaiRong::CloseMenu)
      .Method("OpenMenuLongAp", &LaiRong::OpenMenuLongAp)
      .Method("NangCap", &LaiRong::NangCap)
      .Method("XemNangCapNhaApTrung", &LaiRong::XemNangCapNhaApTrung);
}

LaiRong::LaiRong()
    : Rongchon(2),
      HeRongLai(2),
      GenRong(2),
      idronglai(2),
      SaoRongBoMe(2),
      Nameobjectronglai(2) {}

void LaiRong::Awake() { SoItemCo(); }

void LaiRong::OnEnable() {
  OpenMenu();
  SetBanRongButtons(true);
}

// ---- places -----------------------------------------------------------------

SceneObject* LaiRong::ModelHolder(int i) const {
  SceneObject* area = KhuVucLai.Get();
  if (area == nullptr || i >= area->ChildCount()) return nullptr;
  SceneObject* place = area->Child(i);
  if (place->ChildCount() < 2 || place->Child(1)->ChildCount() < 1) return nullptr;
  return place->Child(1)->Child(0);
}

SceneObject* LaiRong::NhanRongLai() const {
  SceneObject* area = KhuVucLai.Get();
  if (area == nullptr || area->ChildCount() < 3) return nullptr;
  SceneObject* place = area->Child(2);
  if (place->ChildCount() < 1 || place->Child(0)->ChildCount() < 1) return nullptr;
  return place->Child(0)->Child(0);
}

engine::Text* LaiRong::SoItemCo() {
  if (!txtSoitemCo && imgitemGiaLai && imgitemGiaLai->sceneObject()->ChildCount() > 0) {
    txtSoitemCo = imgitemGiaLai->sceneObject()->Child(0)->GetComponent<engine::Text>();
  }
  return txtSoitemCo.Get();
}

void LaiRong::SetNutCatLai(bool on) {
  for (const auto& b : nutcatlai) SetInteractable(b, on);
}

void LaiRong::SetBanRongButtons(bool on) {
  SceneObject* panel = banRongCatRong.Get();
  if (panel == nullptr) return;
  for (int i = 0; i < std::min(3, panel->ChildCount()); ++i) {
    if (auto* b = panel->Child(i)->GetComponent<engine::Button>()) b->interactable = on;
  }
}

void LaiRong::XoaCoTheLaiRa() {
  SceneObject* list = OcotheLaira.Get();
  if (list == nullptr) return;
  for (int i = 1; i < list->ChildCount(); ++i) engine::Destroy(list->Child(i));
}

void LaiRong::AnSao(int count) {
  SceneObject* row = SaoRong.Get();
  if (row == nullptr) return;
  for (int i = 0; i < std::min(count, row->ChildCount()); ++i) row->Child(i)->SetActive(false);
}

void LaiRong::AnGia() {
  if (imgitemGiaLai) imgitemGiaLai->sceneObject()->SetActive(false);
  if (engine::Text* t = SoItemCo()) t->text.clear();
}

// ---- candidates and parents -------------------------------------------------

void LaiRong::OpenMenu() {
  const EventJson payload = EventJson::CreateStringObject("false");
  net::Emit("LaiRong", "GetItemRong", payload);
}

void LaiRong::ScaleObject(SceneObject* g, float x, float y) {
  if (g == nullptr) return;
  g->SetLocalPosition({0, 0, 0});
  Inventory::ScaleObject(g, x, y);
}

std::string LaiRong::DoHiemCuaRong(const std::string& s) { return Inventory::DoHiemCuaRong(s); }

void LaiRong::LoadItem(const std::string& name, int sao, const std::string& HeRong,
                       const std::string& gen, const std::string& id,
                       const std::string& nameObject, int tienhoa, const std::string& Hiem) {
  if (!Slot || !MenuSlot || !ItemRongLai) {
    debug::LogWarning("LaiRong: no candidate list or templates; candidate " + name + " dropped");
    return;
  }
  SceneObject* cell = engine::Instantiate(Slot.Get(), MenuSlot.Get());
  ScaleObject(cell, 1.28f, 1.28f);
  SceneObject* item = engine::Instantiate(ItemRongLai.Get(), cell->position());
  cell->SetActive(true);
  if (item->ChildCount() > 0) {
    SceneObject* picture = item->Child(0);
    if (auto* img = picture->GetComponent<engine::Image>()) {
      img->sprite = Inventory::LoadSpriteRong(nameObject + std::to_string(tienhoa),
                                              static_cast<short>(sao));
      img->SetNativeSize();
    }
    if (!Hiem.empty() && picture->ChildCount() > 0) {
      if (auto* t = picture->Child(0)->GetComponent<engine::Text>()) t->text = DoHiemCuaRong(Hiem);
    }
  }
  if (auto* lai = item->GetComponent<ItemLai>()) {
    lai->NameObjectRong = nameObject;
    if (lai->txtSao) lai->txtSao->text = std::to_string(sao);
    lai->HeRong = HeRong;
    lai->Gen = gen;
    lai->idronglai = id;
    lai->tienhoa = tienhoa;
  }
  item->SetParent(cell, true);
  ScaleObject(item, 0.7154113f, 0.7154113f);
  item->SetActive(true);
}

void LaiRong::ChonRong(ItemLai& item) {
  int i = 0;
  while (i < 2 && Chonlai[static_cast<std::size_t>(i)]) ++i;
  if (i == 2) return;
  const auto k = static_cast<std::size_t>(i);
  Chonlai[k] = true;
  if (k < txtDuarong.size()) Show(txtDuarong[k], false);
  Rongchon[k] = item.sceneObject();
  HeRongLai[k] = item.HeRong;
  GenRong[k] = item.Gen;
  idronglai[k] = item.idronglai;
  SaoRongBoMe[k] = item.txtSao ? item.txtSao->text : std::string();
  Nameobjectronglai[k] = item.NameObjectRong;
  if (AllMenu::ins) {
    AllMenu::ins->LoadRongGiaoDien(item.NameObjectRong + std::to_string(item.tienhoa),
                                   ModelHolder(i), i == 0 ? -1.0f : 1.0f, true, "RongGiaoDien",
                                   {0, 0, 0});
  }
  item.sceneObject()->SetActive(false);
  if (Chonlai[0] && Chonlai[1]) XemRonglai(KeyLai());
}

std::string LaiRong::KeyLai() const {
  return HeRongLai[0] + "-" + GenRong[0] + "+" + HeRongLai[1] + "-" + GenRong[1] + "+" +
         SaoRongBoMe[0] + "+" + SaoRongBoMe[1] + "+" + Nameobjectronglai[0] + "+" +
         Nameobjectronglai[1];
}

void LaiRong::XemRonglai(const std::string& herong) {
  RequestJson data;
  data["herong"] = herong;
  net::Send("LaiRong", this, "Main", "xemRonglai", data, &LaiRong::KetQuaXemRongLai);
}

void LaiRong::KetQuaXemRongLai(const RequestJson& ans) {
  if (ans["status"].AsString() != "0") {
    if (CrGame::ins) CrGame::ins->OnThongBaoNhanh(ans["message"].AsString(), 2, true);
    return;
  }
  const RequestJson data = ans["data"];
  const RequestJson ronglai = data["ronglai"];
  if (ronglai.Count() == 0) return;
  for (int n = 0; n < ronglai.Count(); ++n) {
    const std::string text = ronglai[n].AsString();
    if (text == "null" || text.empty()) continue;
    const std::vector<std::string> parts = engine::text::Split(text, '-');
    const std::string& kind = parts[0];
    const std::string rarity = parts.size() > 1 ? parts[1] : std::string();
    SceneObject* list = OcotheLaira.Get();
    if (list != nullptr && list->ChildCount() > 0 && list->FindChild(kind) == nullptr) {
      CreateItem(kind, rarity);
    }
  }
  const std::string gia = data["canitem"]["gia"].AsString();
  const std::string nameitemcan = data["canitem"]["nameitemcan"].AsString();
  engine::Text* count = SoItemCo();
  if (count != nullptr) count->text = "0/" + gia;
  if (imgitemGiaLai) {
    imgitemGiaLai->sprite = Inventory::LoadSprite(nameitemcan);
    imgitemGiaLai->sceneObject()->SetActive(true);
  }
  long long owned = 0;
  if (Inventory* bag = Inventory::ins.Get()) {
    auto it = bag->ListItemThuong.find("item" + nameitemcan);
    if (it != bag->ListItemThuong.end()) {
      owned = it->second.soluong;
      if (count != nullptr) count->text = std::to_string(owned) + "/" + gia;
    }
  }
  const long long need = engine::text::ParseLong(gia).value_or(0);
  if (owned >= need && OcotheLaira && OcotheLaira->ChildCount() > 0) SetInteractable(btnlai, true);
}

void LaiRong::CreateItem(const std::string& rong, const std::string& hiem) {
  if (!ItemCoTheLaiRa || !OcotheLaira) return;
  SceneObject* entry = engine::Instantiate(ItemCoTheLaiRa.Get(), OcotheLaira.Get());
  entry->SetName(rong);
  if (entry->ChildCount() > 0) {
    SceneObject* picture = entry->Child(0);
    if (auto* img = picture->GetComponent<engine::Image>()) {
      img->sprite = Inventory::LoadSpriteRong(rong + "1", -1);
      img->SetNativeSize();
    }
    if (picture->ChildCount() > 0) {
      if (auto* t = picture->Child(0)->GetComponent<engine::Text>()) t->text = DoHiemCuaRong(hiem);
    }
  }
  entry->SetActive(true);
}

// ---- breeding and the reveal ------------------------------------------------

void LaiRong::Lairong() {
  if (!Chonlai[0] || !Chonlai[1]) return;
  if (SceneObject* rows = contentChiSo.Get()) {
    for (int i = 0; i < rows->ChildCount(); ++i) rows->Child(i)->SetActive(false);
  }
  SetInteractable(btnlai, false);
  const EventJson payload = EventJson::CreateStringObject(idronglai[0] + "-" + idronglai[1]);
  net::Emit("LaiRong", "LaiRong", payload);
}

void LaiRong::Lai() {
  Show(objectchualai, false);
  Show(hieuunglai, true);
  SetNutCatLai(false);
  SetInteractable(btnlai, true);
  // A second newborn replaces the reveal of the first.
  StopRoutine(reveal_);
  reveal_ = StartRoutine(offhieuung());
  Show(btnExit, false);
  if (imgitemGiaLai) imgitemGiaLai->sceneObject()->SetActive(false);
}

engine::Routine LaiRong::offhieuung() {
  co_await engine::Wait(kHieuUng);
  Show(btnChucPhuc, true);
  Show(hieuunglai, false);
  if (SceneObject* label = NhanRongLai()) label->SetActive(true);
  float d = 0.5f;
  for (int i = 0; i < Saoronglai; ++i) {
    if (SaoRong && i < SaoRong->ChildCount()) SaoRong->Child(i)->SetActive(true);
    co_await engine::Wait(d);
    if (d > 0.1f) d -= 0.04f;
  }
  Show(banRongCatRong, true);
  XoaCoTheLaiRa();
  SetNutCatLai(true);
  Show(btnExit, true);
  if (imgitemGiaLai) {
    imgitemGiaLai->sprite = Inventory::LoadSprite("HuyenTinh");
    imgitemGiaLai->sceneObject()->SetActive(true);
  }
}

void LaiRong::HienChiSo(const std::string& namecs, const std::string& chiso) {
  SceneObject* rows = contentChiSo.Get();
  if (rows == nullptr) return;
  for (int i = 0; i < rows->ChildCount(); ++i) {
    SceneObject* row = rows->Child(i);
    if (row->name() != namecs) continue;
    row->SetActive(true);
    if (row->ChildCount() > 0 && row->Child(0)->ChildCount() > 0) {
      if (auto* t = row->Child(0)->Child(0)->GetComponent<engine::Text>()) t->text = chiso;
    }
  }
}

// ---- newborn actions --------------------------------------------------------

void LaiRong::Chucphuc() {
  SetBanRongButtons(false);
  net::Emit("LaiRong", "chucphuc");
}

void LaiRong::CatRong() {
  SceneObject* label = NhanRongLai();
  if (label != nullptr && label->ChildCount() > 0 && AllMenu::ins) {
    SceneObject* copy = engine::Instantiate(label->Child(0), AllMenu::ins->sceneObject());
    copy->SetPosition(label->parent()->parent()->position());
    copy->SetLocalScale({70.61429f, 70.61429f, copy->localScale().z});
    if (auto* anim = copy->GetComponent<engine::Animator>()) copy->RemoveComponent(anim);
    copy->AddComponent<QuaBay>();
  }
  Catrongxuong(0);
  Catrongxuong(1);
  XoaCoTheLaiRa();
  Show(objectchualai, true);
  SetInteractable(btnlai, false);
  Show(banRongCatRong, false);
  if (SaoRong) AnSao(SaoRong->ChildCount());
  if (label != nullptr) label->SetActive(false);
  AnGia();
  Show(btnChucPhuc, true);
}

void LaiRong::XemRongBan() {
  Inventory* bag = Inventory::ins.Get();
  SceneObject* slots = bag != nullptr ? bag->TuiRong.Get() : nullptr;
  if (slots == nullptr) return;
  for (int i = 0; i + 1 < slots->ChildCount(); ++i) {
    SceneObject* slot = slots->Child(i);
    if (slot->ChildCount() == 0 || slot->Child(0)->name() != idrongvualai) continue;
    SceneObject* entry = slot->Child(0);
    auto* dragon = entry->GetComponent<ItemDragon>();
    if (dragon == nullptr) return;
    engine::Image* img =
        entry->ChildCount() > 0 ? entry->Child(0)->GetComponent<engine::Image>() : nullptr;
    bag->XemRongBan(dragon->nameObjectDragon, dragon->txtSao ? dragon->txtSao->text : "",
                    entry->name(), img);
    return;
  }
}

void LaiRong::Catrongxuong(int i) {
  if (i < 0 || i > 1) return;
  const auto k = static_cast<std::size_t>(i);
  if (!Chonlai[k]) return;
  SetInteractable(btnlai, false);
  Chonlai[k] = false;
  if (SceneObject* holder = ModelHolder(i); holder != nullptr && holder->ChildCount() > 0) {
    engine::Destroy(holder->Child(0));
  }
  if (k < txtDuarong.size()) Show(txtDuarong[k], true);
  Show(Rongchon[k], true);
  XoaCoTheLaiRa();
  Show(banRongCatRong, false);
  Show(objectchualai, true);
  SceneObject* label = NhanRongLai();
  DestroyChildren(label);
  if (label != nullptr) label->SetActive(false);
  AnSao(Saoronglai + 1);
  AnGia();
  Show(btnChucPhuc, true);
}

void LaiRong::CloseMenu() {
  sceneObject()->SetActive(false);
  Catrongxuong(0);
  Catrongxuong(1);
  if (SceneObject* list = MenuSlot.Get()) DestroyChildren(list);
  XoaCoTheLaiRa();
  Show(objectchualai, true);
  SetInteractable(btnlai, false);
  SceneObject* label = NhanRongLai();
  DestroyChildren(label);
  Show(banRongCatRong, false);
  if (SaoRong) AnSao(SaoRong->ChildCount());
  if (label != nullptr) label->SetActive(false);
  AnGia();
  Show(btnChucPhuc, true);
}

void LaiRong::OpenMenuLongAp() {
  if (hieuunglai && hieuunglai->activeSelf()) return;
  if (CrGame* g = CrGame::ins.Get()) g->OpenGiaoDienLongAp();
  CloseMenu();
}

}  // namespace game

namespace game {

namespace {

constexpr const char* kNhaApTrung = "NhaApTrung";

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t i) {
  return i < list.size() ? list[i].Get() : nullptr;
}

void SetText(const std::vector<engine::Ref<engine::Text>>& list, std::size_t i, std::string s) {
  if (engine::Text* t = At(list, i)) t->text = std::move(s);
}

void ShowAll(const std::vector<engine::Ref<engine::Button>>& list, bool shown) {
  for (const auto& b : list) {
    if (b) b->sceneObject()->SetActive(shown);
  }
}

int LevelNhaAp() {
  const NetworkManager* nm = NetworkManager::ins.Get();
  return nm != nullptr ? nm->LevelNhaAp : 0;
}

int PlayerLevel() {
  const CrGame* g = CrGame::ins.Get();
  const engine::Text* t = g != nullptr ? g->txtLevel.Get() : nullptr;
  return t != nullptr ? engine::text::ParseInt(t->text).value_or(0) : 0;
}

void StartPicture(engine::Image* img, int cap) {
  if (img != nullptr && CrGame::ins) CrGame::ins->StartRoutine(LaiRong::LoadSpriteWeb(img, cap));
}

}  // namespace

void LaiRong::XemNangCapNhaApTrung() {
  if (LevelNhaAp() > kCapNhaApToiDa) return;
  if (hieuunglai && hieuunglai->activeSelf()) return;
  XemGiaNangCapLai(LevelNhaAp());
}

void LaiRong::XemGiaNangCapLai(int cap) {
  RequestJson data;
  data["name"] = "";
  data["cap"] = std::to_string(cap);
  data["idcongtrinh"] = "0";
  net::Send("LaiRong", this, "Main", "xemGiaNangCapNhaApTrung", data, &LaiRong::KetQuaGiaNangCap);
}

void LaiRong::KetQuaGiaNangCap(const RequestJson& ans) {
  CrGame* game = CrGame::ins.Get();
  if (ans["status"].AsString() != "0") {
    if (game != nullptr) game->OnThongBaoNhanh(ans["message"].AsString(), 2, true);
    return;
  }
  if (!AllMenu::ins || game == nullptr) return;
  AllMenu::ins->OpenMenu("MenuNangCapItem");
  SceneObject* menu = AllMenu::ins->GetCreateMenu("MenuNangCapItem", nullptr, true,
                                                  sceneObject()->GetSiblingIndex() + 1);
  Ui* ui = menu != nullptr ? menu->GetComponent<Ui>() : nullptr;
  if (ui == nullptr) {
    debug::LogError("LaiRong: no upgrade menu \"MenuNangCapItem\"");
    return;
  }
  game->UI = ui;
  const RequestJson d = ans["data"];
  const int level = LevelNhaAp();
  StartPicture(At(ui->SpriteItem, 0), HinhNhaAp(level));
  const int next = level + 1;
  StartPicture(At(ui->SpriteItem, 1), next > 14 ? 2 : HinhNhaAp(next));
  if (engine::Image* img = At(ui->SpriteItem, 1)) img->SetNativeSize();
  SetText(ui->txtlevel, 0, d["levelhientai"].AsString());
  SetText(ui->txtlevel, 1, d["leveltieptheo"].AsString());
  SetText(ui->txtChiSo, 0, d["chiso1"].AsString());
  SetText(ui->txtChiSo, 1, d["chiso2"].AsString());
  if (ui->tilethanhcong) ui->tilethanhcong->SetActive(true);
  if (ui->nangcapDao) ui->nangcapDao->SetActive(false);
  SetText(ui->txtTileThanhCong, 0, d["tilethanhcongvang"].AsString() + "%");
  SetText(ui->txtTileThanhCong, 1, d["tilethanhcongkimcuong"].AsString() + "%");
  ShowAll(ui->btnNangCap, false);
  ShowAll(ui->btnNangCapThucAn, false);
  ShowAll(ui->btnNangCapNhaApTrung, true);
  // The hatchery's two-price block shows; the divine dragon's block does not.
  if (engine::Button* b = At(ui->btnNangCapNhaApTrung, 0)) {
    if (SceneObject* block = b->sceneObject()->parent(); block != nullptr && block != menu)
      block->SetActive(true);
  }
  if (SceneObject* than = menu->FindChild("NangCapThanLong")) than->SetActive(false);
  const std::string need = d["levelnang"].AsString();
  const bool able = PlayerLevel() >= engine::text::ParseInt(need).value_or(0);
  for (const auto& b : ui->btnNangCapNhaApTrung) {
    if (b) b->interactable = able;
  }
  if (able) {
    SetText(ui->txtGiaNhaAptrung, 0, d["giavang"].AsString());
    SetText(ui->txtGiaNhaAptrung, 1, d["giakimcuong"].AsString());
  } else {
    const std::string red = "<color=#ff0000ff>Cấp " + need + "</color>";
    SetText(ui->txtGiaNhaAptrung, 0, red);
    SetText(ui->txtGiaNhaAptrung, 1, red);
  }
}

engine::Routine LaiRong::LoadSpriteWeb(engine::Ref<engine::Image> img, int cap) {
  return island::LoadSpriteWeb(std::move(img), kNhaApTrung, cap);
}

void LaiRong::NangCap(const std::string& s) {
  CrGame* game = CrGame::ins.Get();
  if (game == nullptr) return;
  if (game->DangODao != 0) {
    sceneObject()->SetActive(false);
    if (AllMenu::ins) AllMenu::ins->DestroyMenu("MenuNangCapItem");
    return;
  }
  game->OnThongBao(true, "Đang yêu cầu đến máy chủ...", false);
  island::EmitXacNhanMua("NangCapNhaApTrung", kNhaApTrung, LevelNhaAp(), 0, s);
}

}  // namespace game
