#include "game/battle/DatBom.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/PVEManager.h"
#include "game/battle/ReplayData.h"

namespace game {

using engine::SceneObject;

namespace {
constexpr float kHenGio = 2.9f;  // seconds to the explosion at speed 1
constexpr float kBienMat = 2;    // seconds from the explosion to removal
constexpr int kSoHinhNo = 3;     // explosion pictures
}  // namespace

void DatBom::Reflect(engine::Reflector<DatBom>& r) {
  r.Field("level", &DatBom::level).Field("dame", &DatBom::dame).Field("Team", &DatBom::Team);
}

void DatBom::Start() {
  anim = sceneObject()->GetComponent<engine::Animator>();
  if (anim) anim->SetFloat("speed", ReplayData::HeSoTocDo());
  StartRoutine(Chay());
}

engine::Routine DatBom::Chay() {
  co_await engine::Wait(kHenGio / ReplayData::HeSoTocDo());
  No();
  engine::Destroy(sceneObject(), kBienMat);
}

void DatBom::No() {
  const float d = SatThuong(level);
  const float r = TamNo(level);
  SceneObject* root = Team.Get();
  if (!root) return;
  const engine::Vec3 bom = sceneObject()->position();
  // The units hit first, then the hits: a lethal hit may take its unit out
  // of the root's children.
  std::vector<engine::Ref<SceneObject>> trung;
  for (int i = 1; i < root->ChildCount(); ++i) {
    SceneObject* unit = root->Child(i);
    const engine::Vec3 p = unit->position();
    if (std::fabs(p.x - bom.x) <= r && std::fabs(p.y - bom.y) <= r) trung.emplace_back(unit);
  }
  for (std::size_t k = 0; k < trung.size(); ++k) {
    SceneObject* unit = trung[k].Get();
    if (!unit) continue;
    if (k < kSoHinhNo && static_cast<int>(k) < sceneObject()->ChildCount()) {
      SceneObject* hinh = sceneObject()->Child(static_cast<int>(k));
      const engine::Vec3 p = unit->position();
      const float dx = static_cast<float>(engine::Random::Range(-1, 1));
      const float dy = engine::Random::Range(-0.5f, 0.5f);
      hinh->SetPosition({p.x + dx, p.y + dy, bom.z});
      hinh->SetActive(true);
    }
    if (ReplayData::Replay) continue;
    if (DragonPVEController* f = PVEManager::FighterOf(unit)) f->MatMau(d, nullptr, false);
  }
}

}  // namespace game
