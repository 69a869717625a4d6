#include "game/events/y2024/GiaoDienTuoiCay.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/MenuTrieuHoiRongVangBac.h"
#include "game/events/y2024/MenuEventTet2024.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"

namespace game {

using engine::SceneObject;
using events::ChildAt;
using events::SetText;

GiaoDienTuoiCay::GiaoDienTuoiCay()
    : cost(*this, {}, [this] { return duocquay; },
           [this](const std::string& solanquay) {
             EventManager* host = EventManager::ins.Get();
             if (host == nullptr) {
               debug::LogWarning("GiaoDienTuoiCay: no event screen; no watering sent");
               return;
             }
             RequestJson data;
             data["solanquay"] = solanquay;
             net::Send(kMenu, this, host->nameEvent, "TuoiCay", data, &GiaoDienTuoiCay::Watered);
           }),
      reveal(*this, {.gradeSprites =
                         [] {
                           const MenuEventTet2024* tet = MenuEventTet2024::inss.Get();
                           return tet != nullptr ? tet->alltuchat : std::vector<engine::SpritePtr>{};
                         }}),
      track(*this,
            {.statePictureOf =
                 [](const std::string& state) -> engine::SpritePtr {
                   const MenuEventTet2024* tet = MenuEventTet2024::inss.Get();
                   if (tet == nullptr) return nullptr;
                   return state == "duocnhan" ? tet->duocnhan : state == "danhan" ? tet->danhan : tet->chuaduocnhan;
                 },
             .badgeOf = [this](bool reached) { return reached ? sprite2 : sprite1; },
             .afterClaim = [this](const RequestJson& answer) { SetLiXi(answer["BaoLiXi"].AsString()); }},
            [this] { return duocquay; }),
      ranking(*this, {.rankIcons = [this] { return std::array<engine::SpritePtr, 4>{Top1, Top2, Top3, Top}; }}) {
  doimanh.config.parent = [this] { return sceneObject(); };
  doimanh.config.index = [](engine::Component&) { return 1; };
  doimanh.config.createActive = false;
  doimanh.config.avatarGoods = false;
  doimanh.config.goodsNativeSize = false;
  doimanh.config.eventGoodsNativeSize = true;
  doimanh.config.eventGoodsFromList = true;
  doimanh.config.goodsSide = 0;
  doimanh.config.rebuildRequirements = false;
  doimanh.config.logDetail = false;
  doimanh.config.emptyTextWithoutDetail = true;
  doimanh.config.doiQua2 = false;
  doimanh.config.afterExchange = [this](const RequestJson& answer) { SetLiXi(answer["BaoLiXi"].AsString()); };
}

void GiaoDienTuoiCay::Reflect(engine::Reflector<GiaoDienTuoiCay>& r) {
  r.Field("sprite1", &GiaoDienTuoiCay::sprite1)
      .Field("sprite2", &GiaoDienTuoiCay::sprite2)
      .Field("CayMaiNho", &GiaoDienTuoiCay::CayMaiNho)
      .Field("CayMaiVua", &GiaoDienTuoiCay::CayMaiVua)
      .Field("CayMaiLon", &GiaoDienTuoiCay::CayMaiLon)
      .Field("Top1", &GiaoDienTuoiCay::Top1)
      .Field("Top2", &GiaoDienTuoiCay::Top2)
      .Field("Top3", &GiaoDienTuoiCay::Top3)
      .Field("Top", &GiaoDienTuoiCay::Top)
      .Method("OpenMenuTop", &GiaoDienTuoiCay::OpenMenuTop)
      .Method("sangtrangtop", &GiaoDienTuoiCay::sangtrangtop)
      .Method("QuayMayMan", &GiaoDienTuoiCay::QuayMayMan)
      .Method("NhanQuaTichLuyGd1", &GiaoDienTuoiCay::NhanQuaTichLuyGd1)
      .Method("XacNhanQua", &GiaoDienTuoiCay::XacNhanQua)
      .Method("CloseMenu", &GiaoDienTuoiCay::CloseMenu)
      .Method("OpenMenuDoiManhRong", &GiaoDienTuoiCay::OpenMenuDoiManhRong)
      .Method("OpenMenuDoiManh", &GiaoDienTuoiCay::OpenMenuDoiManh)
      .Method("XemManhDoi", &GiaoDienTuoiCay::XemManhDoi)
      .Method("DoiManh", &GiaoDienTuoiCay::DoiManh)
      .Method("ExitDoiManh", &GiaoDienTuoiCay::ExitDoiManh);
}

SceneObject* GiaoDienTuoiCay::Part(const char* name) const {
  return menuTuoiCay.Get() != nullptr ? menuTuoiCay->FindChild(name) : nullptr;
}

void GiaoDienTuoiCay::ParseData(const RequestJson& json) {
  duocquay = true;
  menuTuoiCay = ChildAt(sceneObject(), 0);
  SetText(ChildAt(Part("btnTop"), 0), json["diemphaohoa"].AsString());
  const CrGame* shell = shell::Game();
  const bool ngay = shell != nullptr && shell->NgayDem == "Ngay";
  if (auto* background = events::ImageOf(menuTuoiCay.Get()))
    background->sprite = engine::Sprites::Load(ngay ? "GameData/EventTet2024/BGBanNgay" : "GameData/EventTet2024/BGBanDem");
  Counters(json);
}

void GiaoDienTuoiCay::Counters(const RequestJson& json) {
  cost.SetYeuCau(json["YeuCau"]);
  SetBinhNuoc(json["BinhThanhThuy"].AsString());
  SetLiXi(json["BaoLiXi"].AsString());
  SetCayMaiLon(json["soluottuoicay"].AsString());
  track.LoadMocQuaGD1(json["quatichluygdTuoiCay"], json["allMocDiemGD2"], json["soluottuoicay"].AsInt());
}

void GiaoDienTuoiCay::SetBinhNuoc(const std::string& s) { SetText(ChildAt(Part("imgnuocthanh"), 1), s); }

void GiaoDienTuoiCay::SetLiXi(const std::string& s) { SetText(ChildAt(Part("imgLiXi"), 1), s); }

void GiaoDienTuoiCay::SetCayMaiLon(const std::string& s) {
  SceneObject* holder = ChildAt(menuTuoiCay.Get(), 0);
  SceneObject* tree = ChildAt(holder, 1);
  engine::Image* image = events::ImageOf(tree);
  const std::optional<double> x = engine::text::ParseDouble(s);
  if (image == nullptr || !x || std::isnan(*x)) {
    debug::LogWarning("GiaoDienTuoiCay: waterings \"" + s + "\" or no tree; the tree is kept");
    return;
  }
  // The decoration is the holder's third child; a large tree gets a new one.
  if (holder->ChildCount() >= 3) engine::Destroy(holder->Child(2));
  image->sprite = *x >= kVua ? CayMaiVua : CayMaiNho;
  if (*x < kLon) return;
  image->sprite = CayMaiLon;
  auto decoration = Inventory::LoadObjectResource("GameData/EventTet2024/TrangTri");
  if (!decoration) {
    debug::LogWarning("GiaoDienTuoiCay: no decoration \"GameData/EventTet2024/TrangTri\"");
    return;
  }
  SceneObject* copy = engine::Instantiate(*decoration, tree->position(), holder);
  if (copy != nullptr) copy->SetActive(true);
}

void GiaoDienTuoiCay::Watered(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  duocquay = false;
  if (sceneObject()->activeInHierarchy()) StartRoutine(Watering(answer));
  else duocquay = true;
}

engine::Routine GiaoDienTuoiCay::Watering(RequestJson answer) {
  engine::SetActive(Part("BinhNuoc"), true);
  co_await engine::Wait(kCanSeconds);
  engine::SetActive(Part("BinhNuoc"), false);
  reveal.DelayHienQua(answer["allqua"]);
  Counters(answer);
  co_await engine::Wait(kAfterReveal);
  duocquay = true;
}

void GiaoDienTuoiCay::CloseMenu() { sceneObject()->SetActive(false); }

void GiaoDienTuoiCay::OpenMenuDoiManhRong(const std::string& namerong) {
  AudioManager::SoundClick();
  AllMenu* menus = AllMenu::ins.Get();
  const MenuEventTet2024* tet = MenuEventTet2024::inss.Get();
  SceneObject* layer = tet != nullptr ? tet->trencung.Get() : nullptr;
  SceneObject* menu = menus != nullptr ? menus->GetCreateMenu(MenuTrieuHoiRongVangBac::kMenu, layer, false, 1) : nullptr;
  auto* summon = menu != nullptr ? menu->GetComponent<MenuTrieuHoiRongVangBac>() : nullptr;
  if (summon == nullptr) {
    debug::LogWarning("GiaoDienTuoiCay: no summon menu \"MenuTrieuHoiRongVangBac\"");
    return;
  }
  summon->namerong = namerong;
  menu->SetActive(true);
}

void GiaoDienTuoiCay::OpenMenuDoiManh() {
  engine::Ref<GiaoDienTuoiCay> self(this);
  auto forward = [self](void (GiaoDienTuoiCay::*method)()) {
    return [self, method] {
      if (GiaoDienTuoiCay* panel = self.Get()) (panel->*method)();
    };
  };
  doimanh.Open(*this, {forward(&GiaoDienTuoiCay::XemManhDoi), forward(&GiaoDienTuoiCay::DoiManh),
                       forward(&GiaoDienTuoiCay::ExitDoiManh)});
}

}  // namespace game
