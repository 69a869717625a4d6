#include "game/island/VongInfoRong.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/island/PalvenorManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"

namespace game {

namespace {

// The dragon of the ring and the island on show; false when the dragon is gone.
bool Target(std::string& id, std::string& dao) {
  CrGame* g = CrGame::ins.Get();
  engine::SceneObject* d = g != nullptr ? g->TfrongInfo.Get() : nullptr;
  if (d == nullptr) return false;
  id = d->name();
  dao = std::to_string(g->DangODao);
  return true;
}

}  // namespace

void VongInfoRong::Reflect(engine::Reflector<VongInfoRong>& r) {
  r.Method("XemKhamNgoc", &VongInfoRong::XemKhamNgoc)
      .Method("PhongChienTuong", &VongInfoRong::PhongChienTuong)
      .Method("XemInfoRong", &VongInfoRong::XemInfoRong)
      .Method("CatRong", &VongInfoRong::CatRong)
      .Method("XemTenRong", &VongInfoRong::XemTenRong)
      .Method("DestroyGD", &VongInfoRong::DestroyGD);
}

void VongInfoRong::XemKhamNgoc() {
  std::string id, dao;
  if (Target(id, dao)) PalvenorManager::XemKhamNgoc(id, dao);
  DestroyGD();
}

void VongInfoRong::PhongChienTuong() {
  std::string id, dao;
  if (Target(id, dao)) PalvenorManager::PhongChienTuong(id);
}

void VongInfoRong::XemInfoRong() {
  std::string id, dao;
  if (Target(id, dao)) PalvenorManager::XemInfoRong(id, dao);
}

void VongInfoRong::CatRong() {
  std::string id, dao;
  if (Target(id, dao)) PalvenorManager::CatRong(id, dao);
}

void VongInfoRong::XemTenRong() {
  std::string id, dao;
  if (Target(id, dao)) PalvenorManager::XemDoiTenRong(id, dao);
  DestroyGD();
}

void VongInfoRong::DestroyGD() {
  if (AllMenu::ins) AllMenu::ins->DestroyMenu("MenuVongtronXemRong");
}

void VongInfoRong::OnEnable() {
  // Under every other window of the menus (a bag opened over the island
  // dims the ring with the island).
  if (engine::SceneObject* menu = sceneObject()->parent()) menu->SetAsFirstSibling();
}

void VongInfoRong::Update() {
  CrGame* g = CrGame::ins.Get();
  engine::SceneObject* d = g != nullptr ? g->TfrongInfo.Get() : nullptr;
  // The dragon is gone, or left the view with its island: so does its ring.
  if (d == nullptr || !d->activeInHierarchy()) {
    DestroyGD();
    return;
  }
  sceneObject()->SetPosition(d->position());
  // Next to the dragon, but every button on the screen.
  engine::KeepInsideScreen(*sceneObject());
}

}  // namespace game
