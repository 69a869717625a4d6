#pragma once
// The player's sound and graphics choices for the whole run. CrGame reads
// them from the settings store when the game screen starts and writes them
// back at each switch (keys "nhac", "amthanh", "cauhinh"); AudioManager and
// the spawners of models and effects read them here.

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace game {

// Graphics quality.
enum class CauHinh { CauHinhThap = 0, CauHinhTrungBinh = 1, CauHinhCao = 2 };

class Setting {
 public:
  // Background music on (stored under "nhac").
  static inline bool amthanh = true;
  // Sound effects on (stored under "amthanh").
  static inline bool hieuungamthanh = true;
  static inline CauHinh cauhinh = CauHinh::CauHinhCao;

  // "Cấu hình thấp", "Cấu hình trung bình", "Cấu hình cao"; "" for any
  // other value.
  static std::string GetStrCauHinh(CauHinh cauhinh);
  // The stored name of a level ("CauHinhThap", ...); "" for any other value.
  static std::string_view NameOf(CauHinh cauhinh);
  // The level stored under `name`; none for any other text.
  static std::optional<CauHinh> Parse(std::string_view name);

  // The adjustments of the low quality level.
  class CauHinhThap {
   public:
    // Switches off sprite deformation on a dragon model: every SpriteSkin on
    // a direct child of Rong's child 0 is disabled and stops updating off
    // screen. Deeper skins are left alone. Null or childless: nothing.
    static void OffspriteSkin(engine::SceneObject* Rong);
  };
};

}  // namespace game
