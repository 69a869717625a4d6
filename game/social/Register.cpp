/*
 * Connects the social screens to the rest of the game at start-up. Component types go into the
 * registry under fixed names. Lower layers such as the island, boss lobby and battle code get
 * lambdas in their hooks, and pushes and shell operations get handlers under string keys. The
 * lambdas that need the Friend screen look up Friend::ins when they are called, so they can be
 * installed before that screen exists and fall back to a neutral result while it is absent.
 */
#include "game/social/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/battle/VienChinh.h"
#include "game/island/ThamBan.h"
#include "game/modes/BossTG.h"
#include "game/modes/DauTruongOnline.h"
#include "game/modes/LoiDai.h"
#include "game/net/NetworkManager.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/ScreenOps.h"
#include "game/social/Admobb.h"
#include "game/social/Celebration.h"
#include "game/social/Friend.h"
#include "game/social/FriendPush.h"
#include "game/social/Guide.h"
#include "game/social/HopQua.h"
#include "game/social/ListFriend.h"
#include "game/social/MenuHomThu.h"
#include "game/social/MenuQuayRuong.h"
#include "game/social/MenuNapThe.h"
#include "game/social/MenuQuaNapDau.h"
#include "game/social/MenuTTNguoichoi.h"
#include "game/social/MenuThanhTuu.h"
#include "game/social/NhiemVu.h"
#include "game/social/QuaOnline.h"
#include "game/social/QuaTangHangNgay.h"
#include "game/social/Shop.h"
#include "game/social/StatePushes.h"
#include "game/social/SuKienGioiHan.h"
#include "game/social/TimeQuaonl.h"
#include "game/social/TruyenNhanDaoChu.h"
#include "game/social/VongQuayMayMan.h"
#include "game/social/itemRuong.h"

namespace game::social {

void Register(engine::Registry& registry) {
  registry.Add<Friend>("Friend");
  ThamBan& visit = ThamBan::hooks();
  // With no Friend instance this reads as not visiting, so a caller needs no check of its own.
  visit.QuaNha = [] { return Friend::ins && Friend::ins->QuaNha; };
  visit.DaoFriend = []() -> engine::SceneObject* {
    return Friend::ins ? Friend::ins->DaoFriend.Get() : nullptr;
  };
  // The fallback is 0 seconds; the neighbouring getters likewise answer with an empty string, a
  // null object or 0.
  visit.timeNuiThanBi = [] { return Friend::ins ? Friend::ins->timeNuiThanBi : 0.f; };
  visit.MauNgocNuiThanBi = [] { return Friend::ins ? Friend::ins->MauNgocNuiThanBi : std::string(); };
  visit.SetMaxSoluong = [](int n) {
    if (Friend::ins) Friend::ins->MaxSoluong = n;
  };
  // The views are copied into strings of their own for the call, so the caller's buffers need only
  // last until the hook returns.
  visit.XemTangQua = [](std::string_view name, std::string_view idrong) {
    if (Friend::ins) Friend::ins->XemTangQua(std::string(name), std::string(idrong));
  };
  // The picture road of the screens below (battle modes, statistics).
  visit.LoadAvtFriend = [](const std::string& id, engine::Ref<engine::Image> avt, engine::Ref<engine::Image> khung) {
    if (Friend::ins) Friend::ins->LoadAvtFriend(id, std::move(avt), std::move(khung));
  };
  visit.LoadImage = [](const std::string& folder, const std::string& file, engine::Ref<engine::Image> img) {
    if (Friend::ins) Friend::ins->LoadImage(folder, file, std::move(img));
  };
  // nuiluaFriend is a static member, so this getter and the setter below work without a Friend
  // instance and need no check.
  visit.nuiluaFriend = [] { return Friend::nuiluaFriend.Get(); };
  visit.SetNuiluaFriend = [](NuiLua* n) { Friend::nuiluaFriend = n; };
  // The value crosses the hook as a plain int, with 0 standing for the state without a Friend
  // screen.
  visit.DangODaoFriend = [] { return Friend::ins ? static_cast<int>(Friend::ins->DangODaoFriend) : 0; };
  // The world-boss lobby's way home from a visit.
  BossTG::hooks().GoHome = [](bool b) {
    if (Friend::ins) Friend::ins->GoHome(b);
  };
  // A battle's way back through the profile screen and the friend duel's
  // return to the visited island.
  VienChinh::hooks.QuayVeNguoiChoi = &MenuTTNguoichoi::QuayVe;
  VienChinh::hooks.GiaoDienNgoai = []() -> engine::SceneObject* {
    return Friend::ins ? Friend::ins->GiaoDienNgoai.Get() : nullptr;
  };
  // The island arrows while visiting step through the friend's islands.
  CrGame::Ops().Set("FriendQuaDao", Operations::WithInt([](int i) {
    if (Friend::ins) Friend::ins->QuaDao(i);
  }));
  // A replay started during a visit leaves the friend's islands.
  VienChinh::Ops().Set("Friend.DonDepDao", Operations::Plain([] {
    if (Friend::ins) Friend::ins->DonDepDao();
  }));
  registry.Add<ListFriend>("ListFriend");
  NetworkManager::Ops().Set("Friend", Operations::WithEvent(OnFriend));
  registry.Add<NhiemVu>("NhiemVu");
  registry.Add<HopQua>("HopQua");
  registry.Add<QuaTangHangNgay>("QuaTangHangNgay");
  // The opened daily-gift box: the answer of "nhanquatanghangngay".
  NetworkManager::Ops().Set("nhanquatanghangngay", Operations::WithEvent([](const PushEvent& e) {
    AllMenu* menus = AllMenu::ins.Get();
    // The shell, the menu and its component may each be missing; the null is carried down the
    // chain so that one test below covers the three cases.
    engine::SceneObject* menu = menus ? menus->GetCreateMenu("menuQuaHangNgay", nullptr, true, 1) : nullptr;
    auto* gift = menu ? menu->GetComponent<QuaTangHangNgay>() : nullptr;
    if (gift == nullptr) {
      debug::LogWarning("nhanquatanghangngay: no daily-gift menu \"menuQuaHangNgay\"");
      // Returning here drops the answer: nothing is kept for a later opening of the menu.
      return;
    }
    gift->NhanQua(e.data);
  }));
  registry.Add<MenuQuaNapDau>("MenuQuaNapDau");
  registry.Add<MenuNapThe>("MenuNapThe");
  registry.Add<QuaOnline>("QuaOnline");
  registry.Add<MenuTTNguoichoi>("MenuTTNguoichoi");
  RegisterScreen<QuaOnline>("QuaOnline.ParseData");
  // Does nothing when the player is already at home, so callers can run it without asking first.
  CrGame::Ops().Set("GoHomeIfVisiting", [] {
    if (Friend::ins && Friend::ins->QuaNha) Friend::ins->GoHome(false);
  });
  registry.Add<TimeQuaonl>("TimeQuaonl");
  registry.Add<Admobb>("Admobb");
  registry.Add<MenuThanhTuu>("MenuThanhTuu");
  registry.Add<SuKienGioiHan>("SuKienGioiHan");
  registry.Add<Shop>("Shop");
  NetworkManager::Ops().Set("muavatphamthanhcong", Operations::WithEvent(MuaVatPhamThanhCong));
  registry.Add<Guide>("Guide");
  registry.Add<MenuHomThu>("MenuHomThu");
  registry.Add<TruyenNhanDaoChu>("TruyenNhanDaoChu");
  registry.Add<Celebration>("Celebration");
  registry.Add<VongQuayMayMan>("VongQuayMayMan");
  registry.Add<itemRuong>("itemRuong");
  registry.Add<MenuQuayRuong>("MenuQuayRuong");
  // These two operation names are spelled differently from the pushes "updateMoney" and "Thongbao"
  // they serve, so search for both spellings before renaming either.
  NetworkManager::Ops().Set("UpdateMoney", Operations::WithEvent(UpdateMoney));
  NetworkManager::Ops().Set("OnThongBao", Operations::WithEvent(OnThongBao));
}

}  // namespace game::social
