#include "game/battle/DraUpdateAnimator.h"

#include <cstdint>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/MinimapController.h"
#include "game/battle/ReplayDra.h"
#include "game/battle/VienChinh.h"
#include "game/shell/Setting.h"

namespace game {

using engine::SceneObject;

namespace {

// The minimap dot colour of a blue unit: (57, 255, 0).
constexpr engine::Color kChamXanh{0.22352941f, 1.0f, 0.0f, 1.0f};

SceneObject* Body(const SceneObject* unit) {
  return unit->ChildCount() > 0 ? unit->Child(0) : nullptr;
}

// The own material of child `name` of the body gets shader `shader`, when
// the child, its renderer and the shader exist.
void UseShader(SceneObject* body, std::string_view name, std::string_view shader) {
  SceneObject* part = body ? body->FindChild(name) : nullptr;
  auto* renderer = part ? part->GetComponent<engine::Renderer>() : nullptr;
  auto s = renderer ? engine::Shader::Find(shader) : nullptr;
  if (s) renderer->material()->SetShader(std::move(s));
}

MinimapController* Minimap() {
  VienChinh* stage = VienChinh::vienchinh.Get();
  GiaoDienPVPBase* hud = stage ? stage->GiaoDienDangMo() : nullptr;
  return hud ? hud->minimap.Get() : nullptr;
}

// The minimap for the dots of every unit in this frame, looked up once.
MinimapController* MinimapKhungHinh() {
  static engine::Ref<MinimapController> cached;
  static std::int64_t frame = -1;
  const std::int64_t now = engine::Time::frameCount();
  if (frame != now || !cached) {
    cached = Minimap();
    frame = now;
  }
  return cached.Get();
}

}  // namespace

void DraUpdateAnimator::Reflect(engine::Reflector<DraUpdateAnimator>& r) {
  r.Method("SpawmComplete", &DraUpdateAnimator::SpawmComplete)
      .Method("UpdateAnimIdle", &DraUpdateAnimator::UpdateAnimIdle)
      .Method("UpdateAnimAttack", &DraUpdateAnimator::UpdateAnimAttack);
}

void DraUpdateAnimator::Awake() {
  SceneObject* body = Body(sceneObject());
  UseShader(body, "Icon", "Shader Graphs/Spawn");
  UseShader(body, "vong tron ", "Shader Graphs/Glow");
}

void DraUpdateAnimator::Start() {
  SceneObject* body = Body(sceneObject());
  if (SceneObject* bong = body ? body->FindChild("bong") : nullptr) bongrong = bong;
}

void DraUpdateAnimator::Update() {
  if (!chamdo) return;
  if (MinimapController* map = MinimapKhungHinh()) map->UpdateMapDots(sceneObject(), chamdo.Get());
}

void DraUpdateAnimator::OnDestroy() {
  if (bongrong) engine::Destroy(bongrong.Get());
  if (chamdo) engine::Destroy(chamdo.Get());
}

void DraUpdateAnimator::UpdateAnimAttack() {
  if (DragonPVEControllerr) DragonPVEControllerr->UpdateAnimAttack();
}

void DraUpdateAnimator::UpdateAnimIdle() {
  if (DragonPVEControllerr) DragonPVEControllerr->UpdateAnimIdle();
}

void DraUpdateAnimator::SpawmComplete() {
  if (DragonPVEControllerr) {
    DragonPVEControllerr->SpawmComplete();
  } else if (auto* driver = GetComponent<ReplayDra>()) {
    driver->SpawmComplete();
  } else {
    return;
  }
  CreateChamDo();
}

void DraUpdateAnimator::CreateChamDo() {
  if (Setting::cauhinh != CauHinh::CauHinhCao) return;
  MinimapController* map = Minimap();
  SceneObject* dot = map ? map->InitializeChamDo() : nullptr;
  if (!dot) return;
  chamdo = dot;
  const SceneObject* root = sceneObject()->parent();
  if (root && root->name() == "TeamXanh") {
    if (auto* g = dot->GetComponent<engine::Graphic>()) g->color = kChamXanh;
  }
}

void HacLongUpdateAnimator::Reflect(engine::Reflector<HacLongUpdateAnimator>& r) {
  r.Base<DraUpdateAnimator>().Method("UpdateAnimCuongNo",
                                     &HacLongUpdateAnimator::UpdateAnimCuongNo);
}

void HacLongUpdateAnimator::Start() {
  DraUpdateAnimator::Start();
  if (DragonPVEControllerr) hacLongAttack = DragonPVEControllerr;
}

void HacLongUpdateAnimator::UpdateAnimCuongNo() {
  // The rage step belongs to the black-dragon kind; it takes the event by
  // its reflected name on the fighter object.
  if (DragonPVEControllerr && hacLongAttack)
    hacLongAttack->sceneObject()->SendMessage("UpdateAnimCuongNo");
}

}  // namespace game
