/*
 * Moves a dragon about its island: walking, swimming back from water, being dragged, falling,
 * eating and, for the flyers, flying. Update first runs FrameStep, where a flyer handles its
 * flight, and then UpdateTransform, which redraws the direction, takes the step, swims or clamps,
 * and looks for food; falls are finished in FixedUpdate. The flags dichuyen, boi, drag, roi and
 * Fly decide which of these moves the dragon. The shadow marks the ground: it is detached for a
 * drag or a flight, and EndRoi or DoneFLy must put it back under the body and turn the collider on
 * again.
 */
#include "game/island/PalvenorController.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/island/PalvenorManager.h"
#include "game/net/EventJson.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

// Compared with squared distances, so it means within 0.00001 units of the point.
constexpr float kOnPoint = 1e-10f;

float Dt() { return engine::Time::deltaTime(); }

// One of `n` entries, each equally likely.
template <std::size_t N>
MoveIslandStatus Pick(const MoveIslandStatus (&entries)[N]) {
  // The integer Range leaves out its upper bound, so the index runs from 0 to N - 1. An entry
  // listed twice is twice as likely.
  return entries[engine::Random::Range(0, static_cast<int>(N))];
}

}  // namespace

void PalvenorController::Reflect(engine::Reflector<PalvenorController>& r) {
  r.Field("moveIslandStatus", &PalvenorController::moveIslandStatus)
      .Field("time", &PalvenorController::time)
      .Field("maxtime", &PalvenorController::maxtime)
      .Field("speed", &PalvenorController::speed)
      .Field("vitribongY", &PalvenorController::vitribongY)
      .Field("drag", &PalvenorController::drag)
      .Field("boi", &PalvenorController::boi)
      .Field("dichuyen", &PalvenorController::dichuyen)
      .Field("roi", &PalvenorController::roi)
      .Field("xem", &PalvenorController::xem)
      .Field("openinfo", &PalvenorController::openinfo)
      .Field("anim", &PalvenorController::anim)
      .Field("chayvedao", &PalvenorController::chayvedao)
      .Field("hieuungboi", &PalvenorController::hieuungboi)
      .Field("bongrong", &PalvenorController::bongrong)
      .Field("rigid", &PalvenorController::rigid)
      .Method("ButtonDown", &PalvenorController::ButtonDown)
      .Method("ButtonUp", &PalvenorController::ButtonUp)
      .Method("Click", &PalvenorController::Click)
      .Method("invoke", &PalvenorController::invoke)
      .Method("EndRoi", &PalvenorController::EndRoi);
}

// ---- life ---------------------------------------------------------------

void PalvenorController::Awake() { Awakee(); }

void PalvenorController::Awakee() {
  anim = sceneObject()->GetComponentInChildren<engine::Animator>(true);
  // The shadow is looked up under the first child, the same child EndRoi and DoneFLy attach it to
  // again. Without it bongrong is null, and dragging moves nothing and no fall begins.
  SceneObject* body = sceneObject()->ChildCount() > 0 ? sceneObject()->Child(0) : nullptr;
  bongrong = body ? body->FindChild("bong") : nullptr;
}

void PalvenorController::OnEnable() { RanRun(); }

void PalvenorController::Start() { Startt(); }

void PalvenorController::Startt() {
  // The standing height, measured before anything lifts the dragon: at y 2 with the shadow at 1.5
  // it is 0.5. StopDrag compares against it, and each landing puts the shadow back by it.
  if (bongrong) vitribongY = sceneObject()->position().y - bongrong->position().y;
  rigid = GetComponent<engine::Rigidbody2D>();
  speed = engine::Random::Range(0.3f, 0.75f);
}

void PalvenorController::Update() {
  FrameStep();
  UpdateTransform();
}

void PalvenorController::FixedUpdate() {
  // A fall is moved by the physics step; it ends on the first step that
  // reaches the shadow.
  if (!roi || boi || !bongrong) return;
  SceneObject* self = sceneObject();
  Vec3 b = bongrong->position();
  // Only x follows the dragon; the shadow's y stays put as the height at which the fall ends.
  b.x = self->position().x;
  bongrong->SetPosition(b);
  if (self->position().y > b.y) return;
  AudioManager::PlaySound("roixuongdat");
  if (Inventory::ins) {
    if (auto t = Inventory::ins->GetEffect("Bui")) {
      Vec3 at = ShadowMark()->position();
      at.y += 0.3f;
      if (SceneObject* bui = engine::Instantiate(*t, at)) engine::Destroy(bui, 0.3f);
    }
  }
  // Must come before EndRoi: a flyer clears Fly here, and EndRoi's UpdateAnimator would otherwise
  // play the flying state on the ground.
  OnLanded();
  EndRoi();
}

// ---- walking ------------------------------------------------------------

void PalvenorController::UpdateTransform() {
  SceneObject* self = sceneObject();
  if (time <= maxtime) {
    time += Dt();
  } else {
    time = 0;
    // Gives 2 or 3 seconds. A flyer's RanRun draws its own maxtime over this one, while a walker
    // keeps it.
    maxtime = static_cast<float>(engine::Random::Range(2, 4));
    speed = engine::Random::Range(0.3f, 0.75f);
    RanRun();
  }

  if (dichuyen) {
    const float s = speed * Dt();
    Vec3 p = self->position();
    // The lambdas share p by reference, so a diagonal case changes p.y first and the lambda writes
    // both axes at once. The full step goes on each axis: at speed 0.5 and a 0.02 s frame that is
    // 0.01 across and 0.01 down. A scale of 1 faces left, -1 right.
    auto left = [&] { p.x -= s; self->SetPosition(p); scale(1); };
    auto right = [&] { p.x += s; self->SetPosition(p); scale(-1); };
    switch (moveIslandStatus) {
      case MoveIslandStatus::Left: left(); break;
      case MoveIslandStatus::Right: right(); break;
      case MoveIslandStatus::Down: p.y -= s; self->SetPosition(p); break;
      case MoveIslandStatus::Up: p.y += s; self->SetPosition(p); break;
      case MoveIslandStatus::DownLeft: p.y -= s; left(); break;
      case MoveIslandStatus::DownRight: p.y -= s; right(); break;
      case MoveIslandStatus::UpLeft: p.y += s; left(); break;
      case MoveIslandStatus::UpRight: p.y += s; right(); break;
      case MoveIslandStatus::Idle: break;
    }
  }

  if (boi) {
    dichuyen = false;
    // A swim ends only at point 1, the bottom landing. One that set out for point 0 or 2 is turned
    // there by the vitritrai or vitriphai trigger, which changes chayvedao. The dragon then walks
    // up, away from the water.
    SceneObject* shore = LandingPoint(1);
    if (shore && (self->position() - shore->position()).sqrMagnitude() < kOnPoint) {
      if (hieuungboi) engine::Destroy(hieuungboi.Get());
      boi = false;
      dichuyen = true;
      moveIslandStatus = MoveIslandStatus::Up;
    }
    if (chayvedao) {
      self->SetPosition(Vec3::MoveTowards(self->position(), chayvedao->position(), 2 * Dt()));
    }
  } else {
    // The bounds are not applied during a swim, so they cannot hold the dragon back on its way to
    // the landing point.
    GioiHanDiChuyen();
  }
  ScanFood();
}

void PalvenorController::RanDiChuyen() {
  // Entries 13 and 14 keep the direction; their slots are never read.
  static constexpr MoveIslandStatus kU = MoveIslandStatus::Idle;
  static constexpr MoveIslandStatus kTable[16] = {
      MoveIslandStatus::Left,     MoveIslandStatus::Right,     MoveIslandStatus::Up,
      MoveIslandStatus::Down,     MoveIslandStatus::DownLeft,  MoveIslandStatus::DownRight,
      MoveIslandStatus::UpLeft,   MoveIslandStatus::UpRight,   MoveIslandStatus::Left,
      MoveIslandStatus::Right,    MoveIslandStatus::Up,        MoveIslandStatus::Down,
      kU,                         kU,                          MoveIslandStatus::Idle,
      MoveIslandStatus::Idle};
  // Draws 1 to 16. Left, Right, Up and Down hold two entries each, the diagonals one each and Idle
  // two, while 13 and 14 keep the current direction. A draw of 9, for example, reads kTable[8],
  // which is Left.
  const int entry = engine::Random::Range(1, 17);
  if (entry != 13 && entry != 14) moveIslandStatus = kTable[entry - 1];
  UpdateAnimator();
}

void PalvenorController::ClampToIsland(float top) {
  SceneObject* self = sceneObject();
  if (!self->parent()) return;
  const Vec3 p = self->parent()->position();
  Vec3 q = self->position();
  // The bounds are measured from the parent: 8 to either side, 4 below and `top` above. With the
  // parent at (0, 0) and top 5, a dragon at (9, -5) is put at (8, -4). Without a parent there are
  // no bounds.
  const float x = engine::Mathf::Clamp(q.x, p.x - 8, p.x + 8);
  const float y = engine::Mathf::Clamp(q.y, p.y - 4, p.y + top);
  if (x != q.x || y != q.y) {
    q.x = x;
    q.y = y;
    self->SetPosition(q);
  }
}

void PalvenorController::WalkToFood() {
  SceneObject* food = PalvenorManager::DungThucAn.Get();
  if (!doi_ || !food || food->ChildCount() == 0) return;
  SceneObject* self = sceneObject();
  for (int i = 0; i < food->ChildCount(); ++i) {
    const Vec3 f = food->Child(i)->position();
    const Vec3 p = self->position();
    // The reach is a box, not a circle: a piece 6 across and 6 up still counts, one 6.1 across
    // does not. The position is read again for each piece because the previous one may have moved
    // the dragon.
    if (std::fabs(f.x - p.x) > 6 || std::fabs(f.y - p.y) > 6) continue;
    scale(f.x > p.x ? -1.f : 1.f);
    Vec3 to{f.x, f.y, p.z};
    self->SetPosition(Vec3::MoveTowards(p, to, 1.2f * Dt()));
  }
}

void PalvenorController::scale(float x) {
  Vec3 s = sceneObject()->localScale();
  // Keeps the size and sets only the sign, so x should be 1 or -1: a scale of -0.5 with x 1
  // becomes 0.5. The name label gets the same sign, since under a mirrored parent the two signs
  // cancel and the text stays readable.
  s.x = std::fabs(s.x) * x;
  sceneObject()->SetLocalScale(s);
  if (engine::Text* t = txtNameRong_.Get()) {
    Vec3 ls = t->sceneObject()->localScale();
    ls.x = std::fabs(ls.x) * x;
    t->sceneObject()->SetLocalScale(ls);
  }
}

void PalvenorController::SetNameRong(std::string_view namedra) {
  engine::Text* t = txtNameRong_.Get();
  if (namedra.empty() || !t) return;
  t->text = std::string(namedra);
  t->sceneObject()->SetActive(true);
}

SceneObject* PalvenorController::LandingPoint(int i) const {
  SceneObject* island = sceneObject()->parent();
  // Children 0, 1 and 2 of the island are the left, bottom and right landings. The result is null
  // without an island or with too few children, so callers have to check it.
  return island && island->ChildCount() > i ? island->Child(i) : nullptr;
}

// ---- triggers -------------------------------------------------------------

void PalvenorController::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  // Any contact restarts the timer with 3 or 4 seconds, so a direction chosen below lasts that
  // long before UpdateTransform draws a new one.
  maxtime = static_cast<float>(engine::Random::Range(3, 5));
  time = 0;
  SceneObject* self = sceneObject();
  const std::string& tag = other->tag();
  const std::string& name = other->name();

  const bool left = tag == "duoinuoctrai", bottom = tag == "duoinuocduoi", right = tag == "duoinuocphai";
  if (left || bottom || right) {
    // Water is ignored while dragging, and also while already swimming, so touching a second shore
    // trigger neither restarts the swim nor adds another effect.
    if (drag || boi) return;
    AudioManager::PlaySound("roixuongnuoc");
    if (Inventory::ins) {
      if (auto t = Inventory::ins->GetEffect("HieuUngBoi")) {
        Vec3 p = self->position();
        hieuungboi = engine::Instantiate(*t, Vec3{p.x, p.y - 0.1f, 0}, self);
      }
    }
    if (left) {
      chayvedao = LandingPoint(0);
      // Faces right, back towards the island from its left shore; the right shore does the
      // opposite.
      scale(-1);
    } else if (bottom) {
      chayvedao = LandingPoint(1);
    } else {
      chayvedao = LandingPoint(2);
      scale(1);
    }
    boi = true;
    if (SceneObject* fx = hieuungboi.Get()) {
      if (bongrong) {
        Vec3 at = ShadowMark()->position();
        at.y += 0.3f;
        fx->SetPosition(at);
      }
      fx->SetActive(true);
    }
    UpdateAnimator();
    return;
  }

  if (name == "vitritrai" || name == "vitriphai") {
    chayvedao = LandingPoint(1);
  } else if (name == "vitriduoi") {
    moveIslandStatus = MoveIslandStatus::Up;
  }

  using M = MoveIslandStatus;
  // Left takes two of the three entries here and so comes up two times in three.
  static constexpr M kTrenPhai[] = {M::Left, M::Left, M::UpLeft};
  static constexpr M kTren[] = {M::Down, M::DownLeft, M::DownRight};
  static constexpr M kTrenTrai[] = {M::Down, M::DownLeft, M::DownRight, M::Left};
  static constexpr M kDuoiTrai[] = {M::Right, M::DownRight, M::UpRight};
  static constexpr M kDuoiPhai[] = {M::Up, M::UpLeft, M::Left};
  static constexpr M kDuoi[] = {M::Up, M::UpLeft, M::UpRight};
  bool fence = true;
  if (name == "hangraotrenphai") moveIslandStatus = Pick(kTrenPhai);
  else if (name == "hangraotren") moveIslandStatus = Pick(kTren);
  else if (name == "hangraotrentrai") moveIslandStatus = Pick(kTrenTrai);
  else if (name == "hangraoduoitrai") moveIslandStatus = Pick(kDuoiTrai);
  else if (name == "hangraoduoiphai") moveIslandStatus = Pick(kDuoiPhai);
  else if (name == "hangraoduoi") moveIslandStatus = Pick(kDuoi);
  else fence = false;
  if (fence) UpdateAnimator();

  SceneObject* piece = other->sceneObject()->parent();
  // The collider belongs to a child of the food piece, so the parent is what gets tested and
  // destroyed. A dragon that is not hungry leaves the food alone.
  if (piece && piece->name() == "thucan" && doi_) {
    AudioManager::PlaySound("rongan");
    PalvenorManager::RongAn(self->name(), name, self);
    engine::Destroy(piece);
    dichuyen = true;
    if (engine::Text* t = txtNameRong_.Get()) {
      if (SceneObject* canvas = t->sceneObject()->parent()) {
        if (SceneObject* mark = canvas->FindChild("BieuCamRong")) mark->SetActive(false);
      }
    }
    // Ends the hunger, so WalkToFood stops and the next piece touched is not eaten.
    doi_ = false;
  }
}

// ---- drag and drop --------------------------------------------------------

SceneObject* PalvenorController::ShadowMark() const {
  // Reads bongrong without a check, so it must be set before the call. The visible mark is the
  // shadow's first child, or the shadow itself when it has none.
  SceneObject* b = bongrong.Get();
  return b->ChildCount() > 0 ? b->Child(0) : b;
}

void PalvenorController::DetachShadow() {
  SceneObject* island = sceneObject()->parent();
  // Moves the shadow out to the island's parent, keeping its place in the world, so that lifting
  // the dragon no longer lifts the shadow too.
  if (bongrong && island) bongrong->SetParent(island->parent(), true);
}

void PalvenorController::SetColliderOn(bool on) {
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(on);
}

void PalvenorController::StartDrag(engine::PointerEventData&) {
  // A swim cannot be interrupted by a drag. Otherwise the shadow is detached before the dragon
  // moves, and the collider goes off so that being carried over water, fences or food triggers
  // nothing.
  if (boi) return;
  drag = true;
  dichuyen = false;
  DetachShadow();
  SetLayerBong("Rong");
  SetColliderOn(false);
  SetLayerDra("RongBay");
  PlayAnim("Pick");
}

void PalvenorController::UpdateDrag() {
  if (!drag || !bongrong) return;
  SceneObject* self = sceneObject();
  Vec3 b = bongrong->position();
  b.x = self->position().x;
  b.z = 0;
  if (engine::Camera* cam = engine::Camera::main()) {
    Vec3 w = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    self->SetPosition({w.x, w.y - 1, self->position().z});
  }
  const float y = self->position().y;
  // Keeps the shadow within reach of a high drag: with the dragon at 5 and the shadow at 0, the
  // shadow rises to 2. A dragon pulled below its shadow pushes it down to standing height instead,
  // but never lower than the bottom landing point.
  if (y - b.y >= 4.5f) b.y += 2;
  if (b.y > y) b.y = y - vitribongY;
  if (SceneObject* shore = LandingPoint(1); shore && shore->position().y > b.y) b.y = shore->position().y;
  bongrong->SetPosition(b);
  if (b.y >= y) EndRoi();
}

void PalvenorController::StopDrag(engine::PointerEventData&) {
  if (boi) return;
  drag = false;
  SceneObject* self = sceneObject();
  bool falls = false;
  if (bongrong) {
    const Vec3 p = self->position();
    // The 0.1 margin keeps a tiny lift from counting as a fall: with a standing height of 0.5, a
    // gap of 0.55 sets the dragon down and 0.7 drops it. The dynamic body then falls under physics
    // until FixedUpdate sees it reach the shadow.
    if (p.y - bongrong->position().y > vitribongY + 0.1f) {
      falls = true;
      roi = true;
      if (rigid) rigid->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
    Vec3 b = bongrong->position();
    b.x = p.x;
    b.z = 0;
    if (b.y > p.y) b.y = p.y - vitribongY;
    bongrong->SetPosition(b);
  }
  UpdateAnimator();
  dichuyen = true;
  // Put down without a fall: back on the ground at once, so the dragon
  // keeps meeting water, fences and food. A flyer keeps its flight.
  if (!falls && !InAir()) EndRoi();
}

void PalvenorController::EndRoi() {
  SceneObject* self = sceneObject();
  if (rigid) {
    rigid->SetBodyType(engine::RigidbodyType2D::Static);
    rigid->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // Drops the speed gained in the fall; a kinematic body would otherwise go on moving with it.
    rigid->SetVelocity({0, 0});
  }
  if (bongrong) {
    const Vec3 p = self->position();
    // Placed at standing height before it is attached, because SetParent keeps the world position
    // and the shadow then walks along at exactly that offset.
    bongrong->SetPosition({p.x, p.y - vitribongY, 0});
    if (self->ChildCount() > 0) bongrong->SetParent(self->Child(0), true);
    SetLayerBong("Default");
  }
  roi = false;
  SetColliderOn(true);
  UpdateAnimator();
  SetLayerDra("Rong");
}

void PalvenorController::SetLayerDra(std::string_view layername) {
  if (auto* g = GetComponent<engine::SortingGroup>()) g->sortingLayerName = std::string(layername);
}

void PalvenorController::SetLayerBong(std::string_view namelayer) {
  if (!bongrong) return;
  if (auto* r = ShadowMark()->GetComponent<engine::Renderer>()) r->sortingLayerName = std::string(namelayer);
}

void PalvenorController::PlayAnim(std::string_view state) {
  if (engine::Animator* a = anim.Get(); a && a->hasController()) a->Play(state);
}

// ---- tap and hold ---------------------------------------------------------

void PalvenorController::Click(bool a) {
  if (a) {
    xem = true;
    openinfo = true;
    // The press starts a 0.3 second hold timer. The callback keeps a Ref and tests it, since the
    // dragon may be gone by the time it runs.
    Invoke(0.3f, [self = engine::Ref<PalvenorController>(this)] {
      if (self) self->invoke();
    });
    return;
  }
  xem = false;
  AllMenu* menus = AllMenu::ins.Get();
  // On release the ring menu opens only for a press that did not become a drag, and not on a visit
  // to another island.
  if (!drag && openinfo && !PalvenorManager::QuaNha() && menus) {
    if (CrGame::ins) CrGame::ins->TfrongInfo = sceneObject();
    if (SceneObject* menu = menus->GetCreateMenu("MenuVongtronXemRong", nullptr, true, 1);
        menu && menu->ChildCount() > 0) {
      menu->Child(0)->SetPosition(sceneObject()->position());
    }
  }
  if (menus) menus->DestroyMenu("PanelInfoRong");
  openinfo = false;
}

void PalvenorController::invoke() {
  // A release before the 0.3 seconds are up has cleared xem, so a short tap asks for nothing.
  if (drag || !xem) return;
  CrGame::Ops().Run("XemTimeTieuHoa", sceneObject()->name());
}

// ---- walkers --------------------------------------------------------------

void DragonMoveIsland::RanRun() {
  if (boi) return;
  RanDiChuyen();
  UpdateAnimator();
}

void DragonMoveIsland::UpdateAnimator() {
  if (moveIslandStatus == MoveIslandStatus::Idle) {
    PlayAnim("Idlle");
    return;
  }
  // Matches the leg speed to the walk: speed 0.4 plays at 1, and 0.75 at about 1.12.
  if (engine::Animator* a = anim.Get(); a && a->hasController()) a->SetFloat("speedRun", (speed - 0.4f) / 3 + 1);
  PlayAnim("Walking");
}

void DragonMoveIsland::ScanFood() { WalkToFood(); }

void DragonMoveIsland::GioiHanDiChuyen() { ClampToIsland(5); }

// ---- flyers ---------------------------------------------------------------

void DragonFlyIsland::Reflect(engine::Reflector<DragonFlyIsland>& r) {
  r.Base<PalvenorController>()
      .Field("Fly", &DragonFlyIsland::Fly)
      .Field("moiFly", &DragonFlyIsland::moiFly)
      .Field("TimeFly", &DragonFlyIsland::TimeFly)
      .Field("MaxTimeFly", &DragonFlyIsland::MaxTimeFly)
      .Method("DoneFLy", &DragonFlyIsland::DoneFLy);
}

void DragonFlyIsland::OnEnable() {
  PalvenorController::OnEnable();
  // The base call may already have taken off and drawn a flight time; this draw of 3 or 4 seconds
  // replaces it.
  MaxTimeFly = static_cast<float>(engine::Random::Range(3, 5));
}

void DragonFlyIsland::RanRun() {
  if (boi) return;
  // An even chance, barred while moiFly is set. The draw stands before the flag test, so it uses
  // up a random number either way. A dragon already flying can take off again, which restarts its
  // flight time.
  const bool takeOff = engine::Random::Range(0, 100) >= 50 && !moiFly;
  if (takeOff) {
    TakeOff();
  } else if (Fly) {
    FlightDirection();
  } else {
    maxtime = static_cast<float>(engine::Random::Range(2, 4));
    RanDiChuyen();
    moiFly = false;
  }
  UpdateAnimator();
}

void DragonFlyIsland::TakeOff() {
  DetachShadow();
  SetColliderOn(false);
  // Reset before FlightDirection, which may set TimeFly to MaxTimeFly to cut the flight short;
  // resetting afterwards would undo that.
  TimeFly = 0;
  MaxTimeFly = static_cast<float>(engine::Random::Range(3, 6));
  Fly = true;
  FlightDirection();
  SetLayerDra("RongBay");
  SetLayerBong("Rong");
}

void DragonFlyIsland::FlightDirection() {
  using M = MoveIslandStatus;
  maxtime = engine::Random::Range(0.5f, 1.5f);
  const SceneObject* island = sceneObject()->parent();
  const float ground = island ? island->position().y : 0.f;
  // Hovers around 2.8 above the island's centre: with the island at y 1, a dragon at 3 draws a
  // rising or level direction and one at 4 a sinking or level one. In the lower band, draws of 7,
  // 8 or 9 out of 0 to 9 end the flight at once.
  if (sceneObject()->position().y < ground + 2.8f) {
    static constexpr M kRise[] = {M::Up, M::UpLeft, M::UpRight, M::Right, M::Left};
    moveIslandStatus = Pick(kRise);
    if (engine::Random::Range(0, 10) >= 7) TimeFly = MaxTimeFly;
  } else {
    static constexpr M kSink[] = {M::Left, M::Right, M::DownLeft, M::DownRight, M::Down};
    moveIslandStatus = Pick(kSink);
  }
}

void DragonFlyIsland::FrameStep() {
  if (Fly && bongrong) {
    SceneObject* self = sceneObject();
    Vec3 b = bongrong->position();
    b.x = self->position().x;
    bongrong->SetPosition(b);
    TimeFly += Dt();
    if (TimeFly >= MaxTimeFly) {
      // Stops the walking step so that only the descent moves the dragon. It goes straight down,
      // as the shadow has just been given the dragon's x.
      dichuyen = false;
      // The landing spot is the shadow, kept inside the island's bounds so
      // the descent always ends.
      Vec3 target = b;
      if (const SceneObject* island = self->parent()) {
        const Vec3 p = island->position();
        // The upper limit of 3 matches the one GioiHanDiChuyen uses in flight; a higher target
        // would be clamped away each frame and never reached.
        target.y = engine::Mathf::Clamp(target.y, p.y - 4, p.y + 3);
      }
      self->SetPosition(Vec3::MoveTowards(self->position(), target, 1.1f * Dt()));
      if ((self->position() - target).sqrMagnitude() < kOnPoint || boi) DoneFLy();
    }
  }
  UpdateDragFly();
}

void DragonFlyIsland::OnLanded() {
  // Cleared first, because RanDiChuyen refreshes the animator, which shows flying for as long as
  // Fly is set.
  Fly = false;
  RanDiChuyen();
  dichuyen = true;
}

void DragonFlyIsland::DoneFLy() {
  Fly = false;
  dichuyen = true;
  SceneObject* self = sceneObject();
  if (bongrong && self->ChildCount() > 0) {
    const Vec3 p = self->position();
    bongrong->SetPosition({p.x, p.y - vitribongY, 0});
    bongrong->SetParent(self->Child(0), true);
  }
  SetColliderOn(true);
  // The landing's own draw walks too.
  moiFly = true;
  // With Fly cleared and moiFly set, this draw can only choose a walk, and it clears moiFly.
  // Setting the flag again below makes the next redraw a walk as well, so a take-off is possible
  // from the one after that.
  RanRun();
  TimeFly = 0;
  SetLayerDra("Rong");
  UpdateAnimator();
  SetLayerBong("Default");
  moiFly = true;
}

void DragonFlyIsland::UpdateAnimator() {
  if (Fly) {
    PlayAnim("Flying");
    return;
  }
  if (moveIslandStatus == MoveIslandStatus::Idle) {
    PlayAnim("Idlle");
    return;
  }
  if (engine::Animator* a = anim.Get(); a && a->hasController()) a->SetFloat("speedRun", (speed - 0.4f) / 3 + 1);
  PlayAnim("Walking");
}

void DragonFlyIsland::ScanFood() {
  SceneObject* food = PalvenorManager::DungThucAn.Get();
  if (!doi() || !food || food->ChildCount() == 0) return;
  // Any food in the container, however far off, ends the flight: FrameStep starts the descent on
  // the next frame, and the walk to the food waits until landing turns dichuyen on again. On the
  // ground the value has no effect, as TakeOff resets it.
  TimeFly = MaxTimeFly;
  if (dichuyen) WalkToFood();
}

void DragonFlyIsland::GioiHanDiChuyen() { ClampToIsland(Fly ? 3 : 5); }

void HuyetNguyetLongFlyIsland::Reflect(engine::Reflector<HuyetNguyetLongFlyIsland>& r) {
  r.Base<DragonFlyIsland>().Field("scaleduoi", &HuyetNguyetLongFlyIsland::scaleduoi);
}

void HuyetNguyetLongFlyIsland::scale(float x) {
  // Facing right (x below 0) turns the tail particles' alignment on and facing left turns it off,
  // so the tail follows every turn made through scale.
  if (engine::ParticleSystem* tail = scaleduoi.Get()) tail->shapeAlignToDirection = x < 0;
  PalvenorController::scale(x);
}

}  // namespace game
