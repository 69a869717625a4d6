/*
 * Connects the breeding and care screens to the engine by name. Component types go into the
 * registry, and handlers go into the operation tables of NetworkManager and CrGame. Register opens
 * no screen itself; the handlers run later, when their operation is called. The strings are
 * independent of the C++ names, so renaming a class does not change them.
 */
#include "game/care/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/care/GiaoDienChuyenHoaRong.h"
#include "game/care/ItemLai.h"
#include "game/care/ItemTrungRong.h"
#include "game/care/KhamNgoc.h"
#include "game/care/LaiRong.h"
#include "game/care/MenuApRong.h"
#include "game/care/MenuDoiHinh.h"
#include "game/care/MenuGiapRong.h"
#include "game/care/MenuHapThuNgoc.h"
#include "game/care/MenuTrungSinhRong.h"
#include "game/care/PushLaiRong.h"
#include "game/care/QuayRong.h"
#include "game/care/SachKiNang.h"
#include "game/care/TayTuy.h"
#include "game/care/VongQuayRong.h"
#include "game/shell/AllMenu.h"
#include "game/shell/ScreenOps.h"
#include "game/shell/CrGame.h"
#include "game/net/NetworkManager.h"
#include "game/net/debug.h"

namespace game::care {

void Register(engine::Registry& registry) {
  registry.Add<LaiRong>("LaiRong");
  registry.Add<ItemLai>("ItemLai");
  NetworkManager::Ops().Set("GetitemLai", Operations::WithEvent(&GetitemLai));
  NetworkManager::Ops().Set("OnlaiThanhcong", Operations::WithEvent(&OnlaiThanhcong));
  registry.Add<MenuApRong>("MenuApRong");
  registry.Add<MenuHapThuNgoc>("MenuHapThuNgoc");
  RegisterScreen<MenuApRong>("MenuApRong.ParseData");
  RegisterScreen<MenuHapThuNgoc>("MenuHapThuNgoc.ParseData");
  registry.Add<VongQuayRong>("VongQuayRong");
  registry.Add<QuayRong>("QuayRong");
  registry.Add<ItemTrungRong>("ItemTrungRong");
  // The egg wheel's spin result, handed on by the island's "Info" push.
  NetworkManager::Ops().Set("rongquayra", Operations::WithEvent([](const PushEvent& e) {
    // The menu is looked up when the result arrives, not at registration, because it may not be
    // cached yet or may have gone again.
    engine::SceneObject* menu = AllMenu::ins ? AllMenu::ins->Cached("MenuQuayRong") : nullptr;
    VongQuayRong* wheel = menu != nullptr ? menu->GetComponent<VongQuayRong>() : nullptr;
    if (wheel == nullptr) {
      debug::LogWarning("care: a wheel result without the egg wheel \"MenuQuayRong\"; ignored");
      return;
    }
    wheel->KetQuaQuay(e.data);
  }));
  registry.Add<GiaoDienChuyenHoaRong>("GiaoDienChuyenHoaRong");
  registry.Add<MenuTrungSinhRong>("MenuTrungSinhRong");
  registry.Add<KhamNgoc>("KhamNgoc");
  CrGame::Ops().Set("HienKhamNgoc", Operations::WithEvent(&KhamNgoc::Mo));
  // The mystic mountain's tap (the island library's building plots).
  CrGame::Ops().Set("OpenGiaoDienHapThuNgoc", [] {
    // CrGame is fetched at the time of the tap for the same reason; without it the tap does
    // nothing.
    if (CrGame* game = CrGame::ins.Get()) game->OpenGiaoDienHapThuNgoc();
  });
  registry.Add<MenuDoiHinh>("MenuDoiHinh");
  registry.Add<SachKiNang>("SachKiNang");
  registry.Add<MenuGiapRong>("MenuGiapRong");
  // Fills the hooks that GetitemLai reads. While they are empty, the two line-up keys are only
  // logged.
  hooksDoiHinh().rongchinhchien = &MenuDoiHinh::OnRongChinhChien;
  hooksDoiHinh().editdoihinh = &MenuDoiHinh::OnEditDoiHinh;
  CrGame::Ops().Set("ChiSoRong", Operations::WithText([](std::string_view id) {
    // The id is a view, so it is passed on within the call and not kept.
    if (CrGame* g = CrGame::ins.Get()) g->ChiSoRong(id);
  }));
  registry.Add<TayTuy>("TayTuy");
}

}  // namespace game::care
