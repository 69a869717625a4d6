/*
 * Binds the island components and operations to the names under which they are looked up. Register
 * makes a single pass: component classes go into the engine registry it is given, while the helper
 * calls among them take no registry. RegisterThanLong, for one, fills the table of CrGame::Ops()
 * instead.
 */
#include "game/island/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/island/BuomBuomBay.h"
#include "game/island/CongTrinh.h"
#include "game/island/CongTrinhNuiThanBi.h"
#include "game/island/CuocTrangTri.h"
#include "game/island/Dao.h"
#include "game/island/Dorodichuyen.h"
#include "game/island/DraInstantiate.h"
#include "game/island/DragonController.h"
#include "game/island/InfoDao.h"
#include "game/island/CongTrinhPushes.h"
#include "game/island/CongTrinhViews.h"
#include "game/island/IslandOps.h"
#include "game/island/ItemCongTrinh.h"
#include "game/island/ItemRoi.h"
#include "game/island/ItemTrangTri.h"
#include "game/island/infongoc.h"
#include "game/island/MenuCongTrinh.h"
#include "game/island/NuiLua.h"
#include "game/island/PalvenorController.h"
#include "game/island/ThanLong.h"
#include "game/island/PalvenorManager.h"
#include "game/island/ThucAn.h"
#include "game/island/ThuyenThucAn.h"
#include "game/island/VongInfoRong.h"
#include "game/island/VongTronCongTrinh.h"
#include "game/island/Xeminfotrangtri.h"
#include "game/island/ZoomCamera.h"

namespace game::island {

void Register(engine::Registry& registry) {
  // The string is the lookup key and is independent of the C++ class name. When a class is
  // renamed, its string has to stay as it is, or whatever refers to the old key stops matching.
  registry.Add<ThuyenThucAn>("ThuyenThucAn");
  registry.Add<ZoomCamera>("ZoomCamera");
  registry.Add<DraMoveIsland>("DraMoveIsland");
  registry.Add<DraFlyIsland>("DraFlyIsland");
  registry.Add<HuyetNguyetLongInstantiate>("HuyetNguyetLongInstantiate");
  registry.Add<SpriteRong>("SpriteRong");
  registry.Add<DragonMoveIsland>("DragonMoveIsland");
  registry.Add<DragonFlyIsland>("DragonFlyIsland");
  registry.Add<HuyetNguyetLongFlyIsland>("HuyetNguyetLongFlyIsland");
  registry.Add<BuomBuomBay>("BuomBuomBay");
  registry.Add<DragonController>("DragonController");
  registry.Add<Dorodichuyen>("Dorodichuyen");
  registry.Add<CongTrinh>("CongTrinh");
  registry.Add<VongTronCongTrinh>("VongTronCongTrinh");
  registry.Add<ItemCongTrinh>("ItemCongTrinh");
  registry.Add<MenuCongTrinh>("MenuCongTrinh");
  registry.Add<NuiLua>("NuiLua");
  registry.Add<CongTrinhNuiThanBi>("CongTrinhNuiThanBi");
  registry.Add<ThucAn>("ThucAn");
  registry.Add<Dao>("Dao");
  // Qualified, so the name is looked up in game itself and not first in game::island.
  registry.Add<game::InfoDao>("InfoDao");
  registry.Add<itemroi>("itemroi");
  registry.Add<ItemTrangTri>("ItemTrangTri");
  registry.Add<infongoc>("infongoc");
  registry.Add<CuocTrangTri>("CuocTrangTri");
  registry.Add<Xeminfotrangtri>("Xeminfotrangtri");
  RegisterOperations();
  RegisterItemRoi();
  // Adds handlers, not a component: the four divine-dragon operations exist by name only once this
  // has run.
  RegisterThanLong();
  registry.Add<VongInfoRong>("VongInfoRong");
  RegisterCongTrinhPushes();
  RegisterCongTrinhViews();
  PalvenorManager::RegisterOperations();
}

}  // namespace game::island
