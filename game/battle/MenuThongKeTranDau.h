#pragma once
// The battle statistics screen (menu "MenuThongKeTranDau"): for each side
// and each fighter kind the damage, healing and endurance of that kind's
// fighters, read from ThongKeDame::Data; on request a detail view of the
// kind's single fighters with bars scaled to the best of them. The HUD
// creates the menu hidden and calls ParseData; Exit destroys it, so the
// next opening builds it anew.
//
// Layout: child 0 holds one scroll view per side, "ScrollView" + the side;
// child 0 of a scroll view's child 0 is the grid of kind rows (a
// GridLayoutGroup). The child "XemThem" is the detail view; its list is
// contentXemThem. A kind row (Obj) has the texts "txtdame", "txtsoluong",
// "txthoiphuc", "txtchongchiu", the image "imgavt" and a detail button
// bound to XemThem; a fighter row (ObjXemThem) has "txtnamerong",
// "imgavt", the texts "txt" + key and the fill images "fill" + key for the
// five keys of a fighter's entry.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class MenuThongKeTranDau : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuThongKeTranDau>& r);

  engine::Ref<engine::SceneObject> Obj;             // template of a kind row
  engine::Ref<engine::SceneObject> ObjXemThem;      // template of a fighter row
  engine::Ref<engine::SceneObject> contentXemThem;  // the detail view's list
  std::vector<std::string> allteam{"TeamXanh", "TeamDo"};  // sides in display order

  // Builds the kind rows of every side up to the first side without data,
  // and shows the screen.
  void ParseData();
  // The detail button of a kind row (the pressed control's parent).
  void XemThem();
  // Closes the detail view: its rows destroyed, "XemThem" hidden.
  void ExitXemThem();
  // Destroys the menu "MenuThongKeTranDau".
  void Exit();
  // txt + ": " + value rounded down in the short money form (CrGame::FormatCash).
  static std::string GetText(const std::string& txt, float value);

 private:
  // The grid of kind rows of side, or null.
  engine::SceneObject* Grid(const std::string& side) const;
  engine::SceneObject* DetailView() const;
};

}  // namespace game
