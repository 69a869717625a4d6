#pragma once
// NuiLua: the mystic mountain on its plot. Its gem colour MauNgoc tints the
// mountain picture ("_HueFLoat" of its material) once a physics step and
// shows the particles (a gem) or the twinkle (no gem). The own island's
// mountain is NuiLua::Instance; one made on a visited friend's island
// registers as the friend's mountain instead (ThamBan).

#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Material.h"

namespace engine {
class SceneObject;
}

namespace game {

enum class _mauNgoc { Base = 0, ngocluc = 1, ngoclam = 2, ngocdo = 3, ngocvang = 4, ngoctim = 5 };

// The colour of a gem name as the server writes it ("ngocdo"); none for
// any other text.
std::optional<_mauNgoc> ParseMauNgoc(std::string_view name);

class NuiLua : public engine::Component {
 public:
  static void Reflect(engine::Reflector<NuiLua>& r);

  // The mountain of the player's own island.
  static inline engine::Ref<NuiLua> Instance;

  _mauNgoc MauNgoc = _mauNgoc::Base;
  engine::Ref<engine::SceneObject> _nuiLua;     // the tinted picture
  engine::Ref<engine::SceneObject> _particles;  // shown with a gem
  engine::Ref<engine::SceneObject> _twinkle;    // shown without one
  engine::MaterialPtr _material;

  // The hue shift of a colour ("_HueFLoat"); none outside the table.
  static std::optional<float> HueOf(_mauNgoc mau);

 protected:
  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
};

}  // namespace game
