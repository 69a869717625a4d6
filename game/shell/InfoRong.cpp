/*
 * Switches the star objects of the dragon menu on or off and closes the menu through AllMenu, by
 * its name.
 */
#include "game/shell/InfoRong.h"

#include "engine/core/SceneObject.h"
#include "game/shell/AllMenu.h"

namespace game {

void InfoRong::Reflect(engine::Reflector<InfoRong>& r) {
  r.Field("panelinfo", &InfoRong::panelinfo)
      .Field("txtHiem", &InfoRong::txtHiem)
      .Field("txtNameRong", &InfoRong::txtNameRong)
      .Field("txtDaTruongThanh", &InfoRong::txtDaTruongThanh)
      .Field("imgRong", &InfoRong::imgRong)
      .Field("Sao", &InfoRong::Sao)
      .Method("LoadSao", &InfoRong::LoadSao)
      .Method("CloseMenu", &InfoRong::CloseMenu);
}

void InfoRong::LoadSao(int sosao) {
  engine::SceneObject* row = Sao.Get();
  if (row == nullptr) return;
  // With five children and sosao 3, children 0 to 2 are shown and 3 and 4 hidden; 0 or less hides
  // them all.
  for (int i = 0; i < row->ChildCount(); ++i) row->Child(i)->SetActive(i < sosao);
}

void InfoRong::CloseMenu() {
  if (AllMenu::ins) AllMenu::ins->DestroyMenu("MenuInfoRong");
}

}  // namespace game
