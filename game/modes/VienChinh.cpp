/*
 * Makes the stage reachable through a static reference and exposes its fields by name, while its
 * battle operations have empty bodies and change nothing.
 */
#include "game/modes/VienChinh.h"

#include "engine/core/SceneObject.h"

namespace game {

void VienChinh::Reflect(engine::Reflector<VienChinh>& r) {
  r.Field("TeamXanh", &VienChinh::TeamXanh)
      .Field("TeamDo", &VienChinh::TeamDo)
      .Field("dangdau", &VienChinh::dangdau)
      .Field("timeskill", &VienChinh::timeskill)
      .Field("chedodau", &VienChinh::chedodau)
      .Field("ChienTuongVang", &VienChinh::ChienTuongVang)
      .Field("ChienTuongDo", &VienChinh::ChienTuongDo)
      .Method("Thua", &VienChinh::Thua);
}

void VienChinh::Awake() {
  // Code that reads the reference before this runs gets null, and a stage that awakes later
  // replaces the earlier one.
  vienchinh = this;
}

void VienChinh::Thua(const std::string&) {}

void VienChinh::HieuUngSkill(const std::string&, float, float, bool, const std::string&) {}

void VienChinh::HienIconSkill(float, const std::string&, const std::string&, bool) {}

void VienChinh::SetBienCuuOnline(engine::SceneObject*, float) {}

}  // namespace game
