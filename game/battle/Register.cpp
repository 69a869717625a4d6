/*
 * Makes the battle code reachable from the rest of the program. Component types go into the
 * registry under string names, while hooks and named operations connect the island, replay, shell
 * and network code to battle functions. The callbacks that need a stage look it up when they are
 * called, so registration can run before any battle exists and the callbacks stay usable from one
 * battle to the next.
 */
#include "game/battle/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/battle/BienCuu.h"
#include "game/battle/BossHnew.h"
#include "game/battle/BossLanSu.h"
#include "game/battle/BossXucTu.h"
#include "game/battle/LanSuAttack.h"
#include "game/battle/XucTu.h"
#include "game/battle/BossTGAttack.h"
#include "game/battle/DatBom.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/DraUpdateAnimator.h"
#include "game/battle/HacLongAttack.h"
#include "game/battle/ItemRongVienChinh.h"
#include "game/battle/MenuThongKeTranDau.h"
#include "game/battle/MinimapController.h"
#include "game/battle/ReplayData.h"
#include "game/battle/ReplayDra.h"
#include "game/battle/RongKhongTuocAttack.h"
#include "game/battle/RongLuaMatXanhAttack.h"
#include "game/battle/RongMaTroiGiapAttack.h"
#include "game/battle/RongMaThachAttack.h"
#include "game/battle/RongRuaAttack.h"
#include "game/battle/RongHuyetNguyetLongAttack.h"
#include "game/battle/SkillRongMaThach.h"
#include "game/battle/RongMatXeAttack.h"
#include "game/battle/RongNguSacAttack.h"
#include "game/battle/RongPhuongHoangAttack.h"
#include "game/battle/RongTuanLongAttack.h"
#include "game/battle/RongVangBacAttack.h"
#include "game/battle/RongXuongAttack.h"
#include "game/battle/hienSkill.h"
#include "game/battle/older/Register.h"
#include "game/battle/PVEManager.h"
#include "game/battle/QuaiVienChinhNew.h"
#include "game/battle/SkillDraController.h"
#include "game/battle/SkillEffect.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/battle/timePvp.h"
#include "game/island/PalvenorManager.h"
#include "game/net/NetworkManager.h"
#include "game/shell/CrGame.h"

namespace game::battle {

// The registry is passed in, but the hooks are shared by the whole program. Calling this again
// with another registry would assign the same hooks anew, not add second ones.
void Register(engine::Registry& registry) {
  // The strings here match the class names but are independent of them. Renaming a class does not
  // change its string, and changing a string breaks lookups that use the old one.
  registry.Add<DragonPVEController>("DragonPVEController");
  registry.Add<PVEManager>("PVEManager");
  // SetScaleDragon is static, so the hook can hold the function itself and needs no PVEManager
  // object. Island code thereby applies the same star rule as the battle spawn.
  PalvenorManager::hooks.SetScaleDragon = PVEManager::SetScaleDragon;
  registry.Add<VienChinh>("VienChinh");
  registry.Add<DraUpdateAnimator>("DraUpdateAnimator");
  registry.Add<HacLongUpdateAnimator>("HacLongUpdateAnimator");
  registry.Add<ReplayDra>("ReplayDra");
  registry.Add<MinimapController>("MinimapController");
  registry.Add<hienSkill>("hienSkill");
  registry.Add<Recorder>("Recorder");
  registry.Add<SkillDraController>("SkillDraController");
  registry.Add<SkillEffect>("SkillEffect");
  registry.Add<SkillEffect1>("SkillEffect1");
  registry.Add<SkillEffect2>("SkillEffect2");
  registry.Add<SkillEffectHacLong>("SkillEffectHacLong");
  registry.Add<skillKyLan>("skillKyLan");
  registry.Add<RongXuongAttack>("RongXuongAttack");
  registry.Add<RongNguSacAttack>("RongNguSacAttack");
  registry.Add<NamNguSacAttack>("NamNguSacAttack");
  registry.Add<RongKhongTuocAttack>("RongKhongTuocAttack");
  registry.Add<RongTuanLongAttack>("RongTuanLongAttack");
  registry.Add<RongPhuongHoangAttack>("RongPhuongHoangAttack");
  registry.Add<RongVangBacAttack>("RongVangBacAttack");
  registry.Add<RongMatXeAttack>("RongMatXeAttack");
  registry.Add<HacLongAttack>("HacLongAttack");
  registry.Add<HacLongDoatMenh>("HacLongDoatMenh");
  registry.Add<RongLuaMatXanhAttack>("RongLuaMatXanhAttack");
  registry.Add<RongLuaMatXanhGiapAttack>("RongLuaMatXanhGiapAttack");
  registry.Add<RongMaTroiGiapAttack>("RongMaTroiGiapAttack");
  registry.Add<RongMaThach1Attack>("RongMaThach1Attack");
  registry.Add<RongMaThach2Attack>("RongMaThach2Attack");
  registry.Add<RongMaThach3Attack>("RongMaThach3Attack");
  registry.Add<SkillRongMaThach>("SkillRongMaThach");
  registry.Add<RongRuaAttack>("RongRuaAttack");
  registry.Add<SkillRongRua>("SkillRongRua");
  registry.Add<skillNoRongRua>("skillNoRongRua");
  registry.Add<RongHuyetNguyetLongAttack>("RongHuyetNguyetLongAttack");
  registry.Add<TruVienChinh>("TruVienChinh");
  registry.Add<BienCuu>("BienCuu");
  registry.Add<DatBom>("DatBom");
  registry.Add<timePvp>("timePvp");
  registry.Add<ItemRongVienChinh>("ItemRongVienChinh");
  registry.Add<MenuThongKeTranDau>("MenuThongKeTranDau");
  // The base QuaiDo has pure virtual methods and cannot be created, so its concrete kinds are
  // registered instead.
  registry.Add<BossTGAttack>("BossTGAttack");
  registry.Add<QuaiVienChinhNew>("QuaiVienChinhNew");
  registry.Add<BossXucTu>("BossXucTu");
  registry.Add<LanSuAttack>("LanSuAttack");
  registry.Add<XucTu>("XucTu");
  registry.Add<LanSu>("LanSu");
  registry.Add<BossLanSu>("BossLanSu");
  registry.Add<BossHnew>("BossHnew");
  // The older kinds enter the same registry, so their names share one set with those above.
  older::Register(registry);
  // The scene's replay entry has nothing to do: replays start from their screens.
  CrGame::Ops().Set("BatDauReplay", Operations::Plain([] {}));
  // Playback shows the red side's recorded team-skill effects through the stage.
  ReplayData::hooks().InstantiateHieuUngSkill = [](const std::string& skill, const std::string& team) {
    // Without a stage the effect is dropped, so playback may call this at any time.
    if (VienChinh* v = VienChinh::vienchinh.Get()) v->InstantiateHieuUngSkill(skill, team);
  };
  // The operation name is written with a small c, unlike the component "VienChinh" above. The two
  // are separate keys, and a sender must use this exact spelling.
  NetworkManager::Ops().Set("Vienchinh", Operations::WithEvent(&VienChinh::HandleSocket::ParseData));
  PalvenorManager::hooks.ChienTuongSprite = [](bool vang) -> engine::SpritePtr {
    VienChinh* v = VienChinh::vienchinh.Get();
    // The sprites belong to the stage, so without one the result is null and the caller has to
    // cope with that. True selects ChienTuongVang, false ChienTuongDo.
    return v ? (vang ? v->ChienTuongVang : v->ChienTuongDo) : nullptr;
  };
}

}  // namespace game::battle
