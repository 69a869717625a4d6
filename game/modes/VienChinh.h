#pragma once
// The battle stage controller of the game scene: the fields and operations
// that the connection, shell and island code use. The battle set-up, team
// skills and results come with the battle modes; until then the operations
// below do nothing.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/modes/CheDoDau.h"

namespace engine {
class SceneObject;
}

namespace game {

class VienChinh : public engine::Component {
 public:
  static void Reflect(engine::Reflector<VienChinh>& r);

  // The stage of the game scene; set at creation.
  static inline engine::Ref<VienChinh> vienchinh;

  engine::Ref<engine::SceneObject> TeamXanh;  // blue team root; child 0 is its tower
  engine::Ref<engine::SceneObject> TeamDo;    // red team root
  bool dangdau = false;                       // a battle is running on the stage
  std::vector<float> timeskill;               // cooldown of each team-skill button
  CheDoDau chedodau = CheDoDau::Null;
  // Champion marks (gold and red), set on the stage in the scene and read by
  // the island dragon spawner.
  engine::SpritePtr ChienTuongVang;
  engine::SpritePtr ChienTuongDo;

  // Ends the running battle as lost in the current mode.
  void Thua(const std::string& tb);
  void HieuUngSkill(const std::string& nameSkill, float dame, float level, bool setOnline,
                    const std::string& team);
  void HienIconSkill(float timehien, const std::string& team, const std::string& namee,
                     bool setOnline);
  void SetBienCuuOnline(engine::SceneObject* dra, float time);

 protected:
  void Awake() override;
};

}  // namespace game
