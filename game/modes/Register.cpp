#include "game/modes/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/PVEManager.h"
#include "game/battle/VienChinh.h"
#include "game/modes/BXHDanhVong.h"
#include "game/modes/DauTruongOnline.h"
#include "game/modes/GiaoDienLanSu.h"
#include "game/modes/GiaoDienPVP.h"
#include "game/modes/InfoLevelPhoBan.h"
#include "game/modes/LoiDai.h"
#include "game/modes/MenuNhatKiLoiDai.h"
#include "game/modes/XemLevelPhoBan.h"
#include "game/modes/XemPhoBan.h"
#include "game/net/Operations.h"
#include "game/shell/CrGame.h"
#include "game/shell/ScreenOps.h"

namespace game::modes {

void Register(engine::Registry& registry) {
  registry.Add<GiaoDienPVP>("GiaoDienPVP");
  registry.Add<DauTruongOnline>("DauTruongOnline");
  PVEManager::hooks.DangKyDicdra = [](const std::string& id, DragonPVEController* fighter) {
    auto [it, fresh] = DauTruongOnline::dicdra.try_emplace(id, fighter);
    if (fresh || it->second) return fresh;
    it->second = fighter;  // the earlier fighter of that id is gone
    return true;
  };
  PVEManager::hooks.AddUpdateData = &DauTruongOnline::AddUpdateData;
  PVEManager::hooks.NameDoiThu = [] { return DauTruongOnline::namedoithu; };
  registry.Add<LoiDai>("LoiDai");
  registry.Add<MenuNhatKiLoiDai>("MenuNhatKiLoiDai");
  registry.Add<GiaoDienLanSu>("GiaoDienLanSu");
  RegisterScreen<GiaoDienLanSu>("GiaoDienLanSu");
  VienChinh::hooks.KetQuaLanSu = &GiaoDienLanSu::KetQua;
  VienChinh::hooks.OpenGiaoDienLanSu = [] {
    if (CrGame* g = CrGame::ins.Get()) g->OpenGiaoDienLanSu();
  };
  registry.Add<BXHDanhVong>("BXHDanhVong");
  registry.Add<BXHLevel>("BXHLevel");
  registry.Add<XemPhoBan>("XemPhoBan");
  registry.Add<XemLevelPhoBan>("XemLevelPhoBan");
  registry.Add<InfoLevelPhoBan>("InfoLevelPhoBan");
  CrGame::Ops().Set("OpenMapPhoBan", Operations::Plain(&XemPhoBan::OpenMapPhoBan));
}

}  // namespace game::modes
