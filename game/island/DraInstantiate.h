#pragma once
// DraInstantiate: the component every dragon template carries; its island
// side adds the movement component of the dragon's kind, the label canvas
// with its touch bindings, and the low-quality adjustment.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "game/island/DataPalvenor.h"

namespace game {

class PalvenorController;

class DraInstantiate : public engine::Component {
 public:
  static void Reflect(engine::Reflector<DraInstantiate>& r) {}
  // Adds the movement component when the dragon has none yet, then the
  // label canvas. The dragon is named by data.id in either case.
  virtual void DraInsIsland(DataPalvenor data) = 0;
  // The label canvas "CanvasDraIsland" at the body's position, its touch
  // area bound to the controller, the label text, the name; then
  // SettingCauHinhThap.
  void InsCanvasDraIsland(DataPalvenor dataa);
  // At low graphics quality: the body's sprite skins switched off.
  void SettingCauHinhThap();

 protected:
  // Adds C unless the dragon carries a controller already; the new one or
  // null.
  template <class C>
  C* AddController(const DataPalvenor& data);
};

class DraMoveIsland : public DraInstantiate {
 public:
  static void Reflect(engine::Reflector<DraMoveIsland>& r) { r.Base<DraInstantiate>(); }
  void DraInsIsland(DataPalvenor data) override;
};

class DraFlyIsland : public DraInstantiate {
 public:
  static void Reflect(engine::Reflector<DraFlyIsland>& r) { r.Base<DraInstantiate>(); }
  void DraInsIsland(DataPalvenor data) override;
};

class HuyetNguyetLongInstantiate : public DraInstantiate {
 public:
  static void Reflect(engine::Reflector<HuyetNguyetLongInstantiate>& r);
  // The tail's particle effect, set on the template.
  engine::Ref<engine::ParticleSystem> effduoi;
  void DraInsIsland(DataPalvenor data) override;
};

// Holds the three evolution pictures of a kind; filled on the template.
class SpriteRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<SpriteRong>& r);
  std::vector<engine::SpritePtr> spriteTienHoa;
};

}  // namespace game
