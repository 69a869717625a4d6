/*
 * Moves the pieces of the running MiniGameTrungThu and settles what becomes of them, judged by the
 * name of the object they touch. A dragon glides to its jump point, runs right, is thrown when it
 * leaves the wall, and then counts as caught on the plank or missed on the floor. Bombs and
 * dropped items follow the same plank-or-floor split. The first outcome is latched in caught_,
 * missed_ or done_, because destruction is often delayed and more contacts can arrive meanwhile.
 * Scores, hit points and rewards are kept by the game object, which the pieces reach through
 * MiniGameTrungThu::ins.
 */
#include "game/events/autumn_birthday/MiniGamePieces.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/events/autumn_birthday/MiniGameTrungThu.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

// Compared with scene object names, so renaming one of these objects in the scene silently
// switches off its contact.
constexpr const char* kWall = "tuong";
constexpr const char* kPlank = "imgThanhGo";
constexpr const char* kFloor = "roi";
constexpr float kDestroySeconds = 5;

engine::Vec2 Flat(Vec3 v) { return {v.x, v.y}; }

// A null collider gives an empty name, which matches none of the three names above.
std::string NameOf(const engine::Collider2D* c) { return c != nullptr ? c->sceneObject()->name() : std::string(); }

}  // namespace

// ---- the jumping dragon ------------------------------------------------------------

void RongNhayTrungThu::Reflect(engine::Reflector<RongNhayTrungThu>& r) {
  r.Field("speed", &RongNhayTrungThu::speed).Field("vitrinhay", &RongNhayTrungThu::vitrinhay);
}

void RongNhayTrungThu::Awake() { rigid = sceneObject()->GetComponent<engine::Rigidbody2D>(); }

// A jump point assigned before Start is kept; otherwise one is drawn from the children of
// GetTuong2(). If that yields null, Update starts the run at once.
void RongNhayTrungThu::Start() {
  speed = engine::Random::Range(3.f, 5.f);
  if (vitrinhay.Get() == nullptr) {
    MiniGameTrungThu* game = MiniGameTrungThu::ins.Get();
    vitrinhay = engine::ChildAt(game != nullptr ? game->GetTuong2() : nullptr, engine::Random::Range(0, 3));
  }
}

// Two phases chosen by chay: false approaches the jump point, true runs right at speed. The steps
// are scaled by the frame time, so a 0.02 s frame approaches by at most 0.2 units.
void RongNhayTrungThu::Update() {
  SceneObject* self = sceneObject();
  const float dt = engine::Time::deltaTime();
  if (chay) {
    self->SetPosition(self->position() + Vec3::right() * (speed * dt));
    return;
  }
  SceneObject* target = vitrinhay.Get();
  if (target == nullptr) {
    chay = true;
    return;
  }
  const Vec3 at = self->position();
  // Keeps the dragon's own z, so the approach never changes its depth.
  const Vec3 goal(target->position().x, target->position().y, at.z);
  const Vec3 next = Vec3::MoveTowards(at, goal, 10 * dt);
  self->SetPosition(next);
  // Being less than 1 unit away on both axes is enough: 0.7 across and 0.4 up starts the run, 1.2
  // across does not.
  if (std::abs(next.x - goal.x) < 1 && std::abs(next.y - goal.y) < 1) chay = true;
}

void RongNhayTrungThu::DestroyRongChay() { engine::Destroy(sceneObject(), kDestroySeconds); }

// The push follows the dragon's own up and right axes, so its rotation steers the jump. chay stays
// as it is, so a running dragon also keeps its steady move, now at the newly drawn speed.
void RongNhayTrungThu::LeftWall() {
  if (caught_ || missed_) return;
  engine::SetActive(engine::ChildAt(sceneObject(), 0), false);
  speed = engine::Random::Range(4.f, 7.f);
  if (engine::Rigidbody2D* body = rigid.Get()) {
    body->AddForce(Flat(sceneObject()->up()) * nhaylen);
    body->AddForce(Flat(sceneObject()->right()) * nhaysang);
  }
}

void RongNhayTrungThu::Caught() {
  MiniGameTrungThu* game = MiniGameTrungThu::ins.Get();
  // Without a game nothing is latched, so a later contact can still count.
  if (caught_ || missed_ || game == nullptr) return;
  caught_ = true;
  SceneObject* self = sceneObject();
  const Vec3 at = self->position();
  if (engine::Rigidbody2D* body = rigid.Get()) {
    body->AddForce(engine::Vec2(0, static_cast<float>(engine::Random::Range(40, 50))));
    self->RemoveComponent(body);
  }
  if (auto* box = self->GetComponent<engine::BoxCollider2D>()) box->isTrigger = true;
  DestroyRongChay();
  chay = false;

  game->SetDiemThanhGo(game->GetDiemThanhGo() + 1);
  game->SetHungLienTiep(game->hunglientiep + 1);
  // Read after the setter, so the combo includes this catch.
  const int combo = game->hunglientiep;
  if (game->GSNgayDem() == "Ngay") {
    if (self->name() != MiniGameTrungThu::kMoonKind) {
      game->SetDiem(game->GetSetDiem() + 1);
    } else {
      game->SetDiem(game->GetSetDiem() + 5);
      game->SetNgayDem("Dem");
      game->SetBackground("BGDEM");
    }
    // By day the label appears from the third catch in a row onwards: 3, 4, 5.
    if (combo > 2) game->TaoTxtEvent("Combo " + std::to_string(combo), self);
  } else {
    game->SetDiem(game->GetSetDiem() + 5);
    // At night it appears on every third catch only: 3, 6, 9.
    if (combo > 2 && combo % 3 == 0) game->TaoTxtEvent("Combo " + std::to_string(combo), self);
  }
  game->OnBuiChamGo(at);
}

void RongNhayTrungThu::Missed() {
  MiniGameTrungThu* game = MiniGameTrungThu::ins.Get();
  if (caught_ || missed_ || game == nullptr) return;
  missed_ = true;
  SceneObject* self = sceneObject();
  // With its box gone, the dragon can't touch the plank through it on the way out.
  if (auto* box = self->GetComponent<engine::BoxCollider2D>()) self->RemoveComponent(box);
  DestroyRongChay();
  const Vec3 at = self->position();
  // The callback runs half a second later, so it holds a Ref and checks it again instead of
  // trusting the raw pointer.
  engine::Ref<MiniGameTrungThu> ref = game;
  // The ghost belongs to the game: it comes even when the dragon goes first.
  game->Invoke(0.5f, [ref, at] {
    MiniGameTrungThu* g = ref.Get();
    std::shared_ptr<engine::Template> t = MiniGameTrungThu::LoadObjectResource("ConMa");
    if (g == nullptr || t == nullptr || g->allRongg() == nullptr) return;
    SceneObject* ghost = engine::Instantiate(*t, g->allRongg());
    ghost->SetPosition(Vec3(at.x, at.y, ghost->position().z));
    ghost->SetActive(true);
  });
  game->SetHp(game->Hp() - 1);
}

void RongNhayTrungThu::OnCollisionExit2D(const engine::Collision2D& collision) {
  if (NameOf(collision.collider) == kWall) LeftWall();
}

void RongNhayTrungThu::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (NameOf(collision.collider) == kPlank) Caught();
}

void RongNhayTrungThu::OnTriggerEnter2D(engine::Collider2D* other) {
  if (NameOf(other) == kFloor) Missed();
}

// ---- bombs and items ------------------------------------------------------------------

void Bom::Reflect(engine::Reflector<Bom>&) {}

// Trigger and collision contacts both end here; done_ keeps a piece that reports both from
// counting twice.
void Bom::Touch(const std::string& other) {
  if (other == kPlank) OnPlank();
  else if (other == kFloor) OnFloor();
}

void Bom::OnTriggerEnter2D(engine::Collider2D* other) { Touch(NameOf(other)); }

void Bom::OnCollisionEnter2D(const engine::Collision2D& collision) { Touch(NameOf(collision.collider)); }

void Bom::OnPlank() {
  MiniGameTrungThu* game = MiniGameTrungThu::ins.Get();
  if (done_ || game == nullptr) return;
  done_ = true;
  SceneObject* self = sceneObject();
  const std::string& kind = self->name();
  if (kind == "BomDen") {
    game->SetDiemThanhGo(0);
    Smoke();
  } else if (kind == "BomDo") {
    game->SetHp(game->Hp() - 3);
    Smoke();
  } else if (kind == "itemRoi") {
    game->OnBuiChamGo(self->position());
    auto* image = self->GetComponent<engine::Image>();
    // The reward is chosen by the name of the picture shown, not by the object's name, which is
    // "itemRoi" for all of them.
    const engine::SpritePtr picture = image != nullptr ? static_cast<engine::SpritePtr>(image->sprite) : nullptr;
    const std::string name = picture != nullptr ? picture->name() : std::string();
    const bool night = game->GSNgayDem() != "Ngay";
    int amount = 0;
    if (name == "Vang") amount = night ? engine::Random::Range(200000, 500000) : engine::Random::Range(5000, 20000);
    else if (name == "Exp") amount = night ? engine::Random::Range(15000, 20000) : engine::Random::Range(5000, 10000);
    else if (name == "HuyenTinh") amount = engine::Random::Range(50, 100);
    else if (name == "LongDenKeoQuan") amount = 1;
    // An unknown or absent picture leaves the amount at 0: nothing is awarded, but the item still
    // disappears.
    if (amount > 0) {
      game->AddItemRoi(name, amount, self);
      if (name == "LongDenKeoQuan") game->SetLongDen();
    }
    engine::Destroy(self);
  } else {
    engine::Destroy(self);
  }
}

// Reaching the floor costs nothing; the piece lingers for 2 seconds and can no longer take effect
// on the plank.
void Bom::OnFloor() {
  if (done_) return;
  done_ = true;
  engine::Destroy(sceneObject(), 2);
}

void Bom::Smoke() {
  SceneObject* self = sceneObject();
  if (std::shared_ptr<engine::Template> t = MiniGameTrungThu::LoadObjectResource("Khoi")) {
    // On the field's canvas, outside the game's container.
    engine::Canvas* canvas = engine::Canvas::RootOf(self);
    SceneObject* smoke = engine::Instantiate(*t, canvas != nullptr ? canvas->sceneObject() : nullptr);
    smoke->SetPosition(self->position());
    smoke->SetActive(true);
    engine::Destroy(smoke, 1);
  }
  // Outside the if, so the bomb goes even when the smoke template can't be loaded.
  engine::Destroy(self);
}

// ---- the ghost ------------------------------------------------------------------------

void ConMa::Reflect(engine::Reflector<ConMa>& r) { r.Field("maxtime", &ConMa::maxtime); }

// Rises 2 units a second until maxtime, so a maxtime of 1.5 would lift it about 3 units.
void ConMa::Update() {
  const float dt = engine::Time::deltaTime();
  sceneObject()->SetPosition(sceneObject()->position() + Vec3::up() * (2 * dt));
  time += dt;
  if (time >= maxtime) engine::Destroy(sceneObject());
}

}  // namespace game
