/*
 * Adds the older battle units' concrete component types to the engine's registry, each under a
 * string name equal to its class name.
 */
#include "game/battle/older/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "game/battle/older/BossH.h"
#include "game/battle/older/ChiSo.h"
#include "game/battle/older/OlderAttackers.h"
#include "game/battle/older/OlderSkills.h"
#include "game/shell/CrGame.h"

namespace game::battle::older {

void Register(engine::Registry& registry) {
  // The names are separate literals, so renaming a class does not change its key, and case
  // matters, as in skillRongKhongTuoc. Shared bases such as SkillCu and RongCuAttack are not
  // added; the concrete classes reflect the inherited fields themselves.
  registry.Add<ChiSo>("ChiSo");
  registry.Add<RongDatAttack>("RongDatAttack");
  registry.Add<RongLuaAttack>("RongLuaAttack");
  registry.Add<RongLuaMatXanhGiap>("RongLuaMatXanhGiap");
  registry.Add<RongNguyetLongAttack>("RongNguyetLongAttack");
  registry.Add<RongPhuongHoangLuaAttack>("RongPhuongHoangLuaAttack");
  registry.Add<QuaiVienChinh>("QuaiVienChinh");
  registry.Add<BossH>("BossH");
  registry.Add<QuaCauLua>("QuaCauLua");
  registry.Add<QuaCauHaiDau>("QuaCauHaiDau");
  registry.Add<SkillRongXuong>("SkillRongXuong");
  registry.Add<skillRongKhongTuoc>("skillRongKhongTuoc");
  registry.Add<SkillRongLuaMatXanh>("SkillRongLuaMatXanh");
  registry.Add<SkillRongCay>("SkillRongCay");
  registry.Add<SkillRongBang>("SkillRongBang");
  registry.Add<SkillRongPhuongHoang>("SkillRongPhuongHoang");
  registry.Add<VangBacChem>("VangBacChem");
  registry.Add<VetChem>("VetChem");
}

}  // namespace game::battle::older
