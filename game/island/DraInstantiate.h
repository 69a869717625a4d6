#pragma once
// DraInstantiate: the component every dragon template carries; its island
// side adds the movement component of the dragon's kind, the label canvas
// with its touch bindings, and the low-quality adjustment. Its battle side
// (DraInsPVE, DraInsPVP, DraInsReplay and their steps) turns a freshly
// spawned battle unit into a fighting, an online or a replayed unit; it is
// defined by the battle library (game/battle/DraInstantiateBattle.cpp) and
// used only there.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "game/island/DataPalvenor.h"

namespace engine {
class SceneObject;
}

namespace game {

class EventJson;
class PalvenorController;

// The flying height class of a unit template: which band of heights a
// battle unit spawns in.
enum class DraHeight { DEFAULT = 0, HacLong = 1, LMX_PH_2DAU = 2, RongLua = 3, PH = 4, _2DAU = 5, MaThach = 6 };

class DraInstantiate : public engine::Component {
 public:
  static void Reflect(engine::Reflector<DraInstantiate>& r) {
    r.Field("nameSkill", &DraInstantiate::nameSkill)
        .Field("Idlle", &DraInstantiate::Idlle)
        .Field("draheight", &DraInstantiate::draheight);
  }

  // The battle skill template: "GameData/SkillDra/skill" + nameSkill.
  std::string nameSkill;
  // The stance: "Idlle" for walking kinds, "Flying" for flying ones.
  std::string Idlle = "Idlle";
  DraHeight draheight = DraHeight::DEFAULT;

  // Adds the movement component when the dragon has none yet, then the
  // label canvas. The dragon is named by data.id in either case.
  virtual void DraInsIsland(DataPalvenor data) = 0;
  // The label canvas "CanvasDraIsland" at the body's position, its touch
  // area bound to the controller, the label text, the name; then
  // SettingCauHinhThap.
  void InsCanvasDraIsland(DataPalvenor dataa);
  // At low graphics quality: the body's sprite skins switched off.
  void SettingCauHinhThap();

  // ---- battle side (the unit is placed in its team root and plays "Spawn")
  // Each returns false when the unit cannot be completed (no skill template
  // with a fighter); a record that cannot be parsed throws PushDataError.
  // Every mode but the online arena.
  bool DraInsPVE(const EventJson& e);
  // The online arena: as DraInsPVE without the red reach bonus; the fighter
  // is entered in the arena's registry under id.
  bool DraInsPVP(const EventJson& e, const std::string& id);
  // Playback: the fighter is switched off and driven by a replay driver.
  bool DraInsReplay(const std::string& nameObject, float timetrieuhoi);
  // Child 0 grows by 1.07 in x and y, child 1 by 1.07 twice (from child 0's
  // former scale).
  void TangScaleRong(engine::SceneObject* rongtrieuhoi);
  // A blue unit's skill objects are mirrored.
  void SetScaleSkill(const std::vector<engine::Ref<engine::SceneObject>>& allskill);
  // The low-quality step, the shadow, the sea-fight ripple; then this
  // component, the 2D body and the box collider are removed from the unit.
  void SetDraCompleted();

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
