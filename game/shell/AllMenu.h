#pragma once
// AllMenu: the menu cache of the game scene, a component on the root canvas
// of the menus ("Canvasmenu"). Menus are made on first use from the
// templates "GameData/Menu/" + name and kept under the name asked for, so
// one name has at most one live menu; hiding keeps a menu cached,
// destroying removes it and lets the resource store free what it used.
//
//   AllMenu::ins->OpenMenu("MenuNapThe");
//   SceneObject* m = AllMenu::ins->GetCreateMenu("MenuXacNhan", canvas, true, 1);
//   AllMenu::ins->DestroyMenu("MenuGiapRong");
//
// A cached menu whose object was destroyed elsewhere (a dialog that
// destroys itself on close) counts as not cached: the next request makes a
// fresh copy. A name without a template makes nothing (the failure is
// logged) and the openers return null.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class AllMenu : public engine::Component {
 public:
  static void Reflect(engine::Reflector<AllMenu>& r);

  // The cache of the current game scene; set when it first runs (not at
  // creation), so it is reachable only after the scene has started it.
  static inline engine::Ref<AllMenu> ins;

  // Live menus by the name they were asked for.
  std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> menu;

  // The cached live menu of that name, or null.
  engine::SceneObject* Cached(std::string_view namemenu);

  // Cached: shown or hidden as `active`; with a parent, moved under it
  // (local values kept) and placed at its position. New: made under
  // `parnet` (or this cache's object) at its position, shown or hidden.
  // Both: sibling index `index`.
  engine::SceneObject* GetCreateMenu(std::string_view namemenu, engine::SceneObject* parnet,
                                     bool active, int index);
  // Cached: shown. New: under this cache's object, shown, at sibling index 1.
  // A menu the scene keeps as a direct child of this cache's object (the
  // food menu "menuThucAn") is shown where it is.
  engine::SceneObject* OpenMenu(std::string_view namemenu);
  // Cached: shown. New: under the object tagged "trencung" with the local
  // position it got when made at this cache's position; sibling index 1.
  engine::SceneObject* OpenMenuTrenCung(std::string_view namemenu);
  // Cached: shown or hidden as `active`. New: under `parnet` (or this
  // cache's object) at its position, `active`, sibling index 1.
  engine::SceneObject* OpenCreateMenu(std::string_view namemenu, engine::SceneObject* parnet,
                                      bool active);
  // Hides a cached menu; nothing for other names.
  void CloseMenu(std::string_view namemenu);
  // Destroys a cached menu and forgets it; the store then frees what nothing
  // uses any more (once the object is gone, at the next frame).
  void DestroyMenu(std::string_view namemenu);
  // DestroyMenu of every cached name but `tru` ("" destroys them all).
  void DestroyallMenu(std::string_view tru);

  // A display copy of the dragon model namerong (Inventory::GetObjRong):
  // made at this cache's position; with `tf`, the children of tf are
  // destroyed first and the copy is put under tf (keeping its world values
  // when wps, else its local ones) at tf's position. Its sorting group takes
  // the sorting layer `layername`, its local x scale is multiplied by
  // scaleX and, when `scale` is not zero, its local scale becomes
  // (scale.x * scaleX, scale.y, its z). Null when the model is missing.
  engine::SceneObject* GetRongGiaoDien(std::string_view namerong, engine::SceneObject* tf,
                                       float scaleX, bool wps, std::string_view layername,
                                       engine::Vec3 scale);
  // GetRongGiaoDien, then the model is moved so that its shadow (child 0 of
  // "bong" under the model's child 0) stands on tf's position; the shadow of
  // "RongNguSac1" is hidden.
  void LoadRongGiaoDien(std::string_view namerong, engine::SceneObject* tf, float scaleX, bool wps,
                        std::string_view layername, engine::Vec3 scale);

  // Asks the server for the dragon-armour screen's data ("GiapRong"/"GetAll").
  void OpenMenuGiapRong();
  // Its answer: status "0" opens "MenuGiapRong"; else the server's message.
  void ResultGiapRong(const RequestJson& json);

 protected:
  void Start() override { ins = this; }
  void Update() override;

 private:
  engine::SceneObject* Create(std::string_view namemenu);
  bool unloadPending_ = false;
};

}  // namespace game
