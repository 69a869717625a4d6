#include "game/modes/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/PVEManager.h"
#include "game/battle/VienChinh.h"
#include "game/modes/DauTruongOnline.h"
#include "game/modes/GiaoDienLanSu.h"
#include "game/modes/GiaoDienPVP.h"
#include "game/modes/InfoLevelPhoBan.h"
#include "game/modes/LoiDai.h"
#include "game/modes/MenuNhatKiLoiDai.h"
#include "game/modes/XemLevelPhoBan.h"
#include "game/modes/XemPhoBan.h"
#include "game/net/NetworkManager.h"
#include "game/net/Operations.h"
#include "game/shell/CrGame.h"
#include "game/shell/ScreenOps.h"

namespace game::modes {

void Register(engine::Registry& registry) {
  registry.Add<GiaoDienPVP>("GiaoDienPVP");
  registry.Add<DauTruongOnline>("DauTruongOnline");
  DauTruongOnline::GanVaoTranDau();
  VienChinh::hooks.OpenDauTruongOnline = &DauTruongOnline::OpenMenu;
  NetworkManager::Ops().Set("VaoRoomDauTruong",
                            Operations::WithText(&DauTruongOnline::VaoRoomDauTruong));
  registry.Add<LoiDai>("LoiDai");
  registry.Add<MenuNhatKiLoiDai>("MenuNhatKiLoiDai");
  registry.Add<GiaoDienLanSu>("GiaoDienLanSu");
  RegisterScreen<GiaoDienLanSu>("GiaoDienLanSu");
  registry.Add<XemPhoBan>("XemPhoBan");
  registry.Add<XemLevelPhoBan>("XemLevelPhoBan");
  registry.Add<InfoLevelPhoBan>("InfoLevelPhoBan");
  CrGame::Ops().Set("OpenMapPhoBan", Operations::Plain(&XemPhoBan::OpenMapPhoBan));
}

}  // namespace game::modes
