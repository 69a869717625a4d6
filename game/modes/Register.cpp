/*
 * Connects the battle modes to the rest of the game. Component types are registered under names,
 * and the operation tables of NetworkManager, CrGame and VienChinh, along with the stage's hooks,
 * receive the modes' entry points. Callers reach a mode through a string or a function pointer, so
 * each string here must match the one its caller uses. The handlers look up live objects when they
 * run, not at registration, since those objects may not exist yet.
 */
#include "game/modes/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/PVEManager.h"
#include "game/modes/DauTruongDanhVong.h"
#include "game/battle/VienChinh.h"
#include "game/modes/BossTG.h"
#include "game/modes/BXHDanhVong.h"
#include "game/modes/DauTruongOnline.h"
#include "game/modes/GiaoDienLanSu.h"
#include "game/modes/GiaoDienPVP.h"
#include "game/modes/InfoLevelPhoBan.h"
#include "game/modes/BXHLoiDai.h"
#include "game/modes/LoiDai.h"
#include "game/modes/LoiDaiPush.h"
#include "game/modes/MenuNhatKiLoiDai.h"
#include "game/modes/XemLevelPhoBan.h"
#include "game/modes/XemPhoBan.h"
#include "game/net/NetworkManager.h"
#include "game/net/Operations.h"
#include "game/battle/VienChinh.h"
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
  registry.Add<BXHLoiDai>("BXHLoiDai");
  // The wrapper has to fit the handler's parameters: Plain for none, WithEvent for a PushEvent,
  // WithAnswer for an object and a RequestJson.
  NetworkManager::Ops().Set("LoiDai", Operations::WithEvent(&LoiDaiPush::Handle));
  VienChinh::Ops().Set("LoiDai.Clear", Operations::Plain([] {
    NetworkManager* net = NetworkManager::ins.Get();
    // The connection and its lobby reference are checked at call time; without a connection, or
    // when the reference holds no LoiDai, nothing is cleared.
    if (LoiDai* lobby = net ? net->loidai.As<LoiDai>().Get() : nullptr) lobby->Clear();
  }));
  registry.Add<MenuNhatKiLoiDai>("MenuNhatKiLoiDai");
  registry.Add<GiaoDienLanSu>("GiaoDienLanSu");
  RegisterScreen<GiaoDienLanSu>("GiaoDienLanSu.ParseData");
  registry.Add<DauTruongDanhVong>("DauTruongDanhVong");
  VienChinh::hooks.KetQuaLanSu = &GiaoDienLanSu::KetQua;
  VienChinh::hooks.OpenGiaoDienLanSu = [] {
    // Resolved on each call, so the hook can be set before the shell exists and does nothing while
    // there is none.
    if (CrGame* g = CrGame::ins.Get()) g->OpenGiaoDienLanSu();
  };
  registry.Add<BXHDanhVong>("BXHDanhVong");
  registry.Add<BXHLevel>("BXHLevel");
  registry.Add<XemPhoBan>("XemPhoBan");
  registry.Add<XemLevelPhoBan>("XemLevelPhoBan");
  registry.Add<InfoLevelPhoBan>("InfoLevelPhoBan");
  CrGame::Ops().Set("OpenMapPhoBan", Operations::Plain(&XemPhoBan::OpenMapPhoBan));
  // The world-boss lobby and the fight menu.
  registry.Add<BossTG>("BossTG");
  CrGame::Ops().Set("VaoBossTheGioi", Operations::Plain(&BossTG::VaoBossTheGioi));
  CrGame::Ops().Set("loadbosstg",
                    Operations::WithAnswer(
                        [](engine::SceneObject&, const RequestJson& j) { BossTG::loadbosstg(j); }));
  CrGame::Ops().Set("CreateUserTopBoss",
                    Operations::WithAnswer([](engine::SceneObject&, const RequestJson& r) {
                      // Unpacks the answer into positional arguments, so the order of the keys
                      // must follow the parameter order of CreateUserTopBoss; the two float
                      // coordinates or the neighbouring strings could be swapped without a compile
                      // error.
                      BossTG::CreateUserTopBoss(r["tienhoa"].AsInt(), r["tenhienthi"].AsString(),
                                                r["idfb"].AsString(), r["toc"].AsString(),
                                                r["nameobjrong"].AsString(), r["x"].AsFloat(),
                                                r["y"].AsFloat(), r["hieuung"].AsBool());
                    }));
  CrGame::Ops().Set("OpenMenuDau", Operations::Plain(&BossTG::OpenMenuDau));
  VienChinh::hooks.VaoBossTheGioi = [] {
    // Enters through the shell's own method instead of calling BossTG directly, and does nothing
    // without a shell.
    if (CrGame* cr = CrGame::ins.Get()) cr->VaoBossTheGioi();
  };
}

}  // namespace game::modes
