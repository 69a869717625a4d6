/*
 * Sets up and drives a simple wanderer on top of LangThangCu: Start collects its parts and places
 * it, Update runs the inherited steps, and ChoCapBen names the landing island.
 */
#include "game/island/Dorodichuyen.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shell/CrGame.h"

namespace game {

void Dorodichuyen::Reflect(engine::Reflector<Dorodichuyen>& r) {
  r.Base<LangThangCu>();
  r.Field("crgame", &Dorodichuyen::crgame);
}

// An assigned crgame takes precedence over the global CrGame::ins; the result can still be null,
// so callers test it.
CrGame* Dorodichuyen::Game() const {
  return crgame ? crgame.Get() : CrGame::ins.Get();
}

void Dorodichuyen::Start() {
  engine::SceneObject* self = sceneObject();
  // Scale and scaledra are recorded before Randichuyen starts the walk.
  Scale = self->localScale();
  scaledra = Scale.x;
  anim = GetComponent<engine::Animator>();
  Randichuyen();
  rigid = GetComponent<engine::Rigidbody2D>();
  if (self->ChildCount() > 0) {
    bongrong = self->Child(0);
    SpBong = bongrong->GetComponent<engine::SpriteRenderer>();
  }
  GhiChieuCaoBong();
  if (CrGame* g = Game()) self->SetPosition(g->sceneObject()->position());
}

void Dorodichuyen::Update() {
  DemTieuHoa();
  DragonMove();
  BoiVeDao();
}

engine::SceneObject* Dorodichuyen::ChoCapBen() const {
  // The island on show: the parent of the "RongDao" of AllDao's child DangODao.
  CrGame* g = Game();
  engine::SceneObject* all = g ? g->AllDao.Get() : nullptr;
  // DangODao is used as a child index: with a value of 2, AllDao needs at least three children.
  if (!all || all->ChildCount() <= g->DangODao) return nullptr;
  engine::SceneObject* rongDao = CrGame::FindObject(all->Child(g->DangODao), "RongDao");
  return rongDao ? rongDao->parent() : nullptr;
}

}  // namespace game
