#pragma once
// VongInfoRong: the ring menu "MenuVongtronXemRong" around a tapped island
// dragon (CrGame.TfrongInfo, whose name is its id): gems, champion,
// information, into the bag, rename. The ring follows the dragon as it
// walks.

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class VongInfoRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<VongInfoRong>& r);

  void XemKhamNgoc();
  void PhongChienTuong();
  void XemInfoRong();
  void CatRong();
  void XemTenRong();
  void DestroyGD();

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace game
