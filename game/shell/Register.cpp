/*
 * Adds the shell's component types to the engine's registry, each under a string equal to its
 * class name. The strings are plain literals that the compiler does not compare with the types, so
 * renaming a class leaves its registered name unchanged until the string is edited too.
 */
#include "game/shell/Register.h"

#include "engine/data/reflection/Reflect.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/BanRong.h"
#include "game/shell/BtnBanRong.h"
#include "game/shell/ButtonEvents.h"
#include "game/shell/CallParentFunction.h"
#include "game/shell/CrGame.h"
#include "game/shell/DestroyerBoundary.h"
#include "game/shell/DrawAxes.h"
#include "game/shell/InfoRong.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"
#include "game/shell/ItemExp.h"
#include "game/shell/infoitem.h"
#include "game/shell/MenuAnimations.h"
#include "game/shell/MenuDatTen.h"
#include "game/shell/QuaBay.h"
#include "game/shell/ScaleSpriteToScreen.h"
#include "game/shell/SetMaterial.h"
#include "game/shell/ThongBaoChon.h"
#include "game/shell/TuiDo.h"
#include "game/shell/Ui.h"
#include "game/shell/menuinfoitem.h"

namespace game::shell {

// Creates no component; it only fills the registry passed in. A further type needs its header
// included above and its own line here.
void Register(engine::Registry& registry) {
  registry.Add<CrGame>("CrGame");
  registry.Add<AllMenu>("AllMenu");
  registry.Add<Inventory>("Inventory");
  registry.Add<ItemDragon>("ItemDragon");
  // Item is declared in ItemExp.h, next to ItemExp.
  registry.Add<Item>("Item");
  registry.Add<InfoRong>("InfoRong");
  // The names "Use" and "UseHopQuaBiAn" are set in ItemExp::Reflect, not in this list.
  registry.Add<ItemExp>("ItemExp");
  registry.Add<infoitem>("infoitem");
  registry.Add<infoitem2>("infoitem2");
  registry.Add<infoitem3>("infoitem3");
  registry.Add<BanRong>("BanRong");
  registry.Add<BtnBanRong>("BtnBanRong");
  registry.Add<TuiDo>("TuiDo");
  registry.Add<menuinfoitem>("menuinfoitem");
  registry.Add<AudioManager>("AudioManager");
  registry.Add<SoundButton>("SoundButton");
  registry.Add<SoundBG>("SoundBG");
  registry.Add<QuaBay>("QuaBay");
  registry.Add<ThongBaoChon>("ThongBaoChon");
  registry.Add<Ui>("Ui");
  registry.Add<MenuDatTen>("MenuDatTen");
  registry.Add<ButtonEvents>("ButtonEvents");
  registry.Add<ButtonSpriteRender>("ButtonSpriteRender");
  // These three share MenuAnimations.h and have an empty Reflect, so they offer no fields or
  // methods by name.
  registry.Add<AnimMenu>("AnimMenu");
  registry.Add<AnimMenu1>("AnimMenu1");
  registry.Add<HieuUngItem>("HieuUngItem");
  registry.Add<SetMaterial>("SetMaterial");
  registry.Add<SetMaterial2>("SetMaterial2");
  registry.Add<SetMaterial3>("SetMaterial3");
  registry.Add<SetMaterial4>("SetMaterial4");
  registry.Add<SetMaterialImage>("SetMaterialImage");
  registry.Add<ScaleSpriteToScreen>("ScaleSpriteToScreen");
  registry.Add<CallParentFunction>("CallParentFunction");
  registry.Add<DestroyerBoundary>("DestroyerBoundary");
  registry.Add<DrawAxes>("DrawAxes");
  registry.Add<ObjectGame>("ObjectGame");
}

}  // namespace game::shell
