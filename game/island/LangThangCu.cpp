/*
 * Moves a creature that wanders its island, swims back when it enters water and lands after a
 * fall. DragonMove walks along the four direction flags and has Randichuyen draw new ones when its
 * timer runs out; BoiVeDao moves it instead while boi is set. OnTriggerEnter2D steers between
 * these states: water starts the swim, markers redirect or end it, fences pick a way off, and the
 * creature's own shadow ends a fall. The flags, boi and chayvedao are the state they share.
 */
#include "game/island/LangThangCu.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shell/AudioManager.h"
#include "game/shell/Inventory.h"

namespace game {

namespace {

struct Huong {
  bool left, right, up, down;
};
constexpr Huong kTrai{true, false, false, false};
constexpr Huong kPhai{false, true, false, false};
constexpr Huong kLen{false, false, true, false};
constexpr Huong kXuong{false, false, false, true};
constexpr Huong kTraiXuong{true, false, false, true};
constexpr Huong kPhaiXuong{false, true, false, true};
constexpr Huong kTraiLen{true, false, true, false};
constexpr Huong kPhaiLen{false, true, true, false};
constexpr Huong kDung{false, false, false, false};

// Randichuyen: r = 1..16, each equally likely; 15 and 16 stand still.
constexpr std::array<Huong, 16> kHuongNgauNhien{
    kTrai, kPhai, kLen, kXuong, kTraiXuong, kPhaiXuong, kTraiLen, kPhaiLen,
    kTrai, kPhai, kLen, kXuong, kTraiXuong, kPhaiXuong, kDung,    kDung};

// Fences by collider name: the choices of their row, each equally likely.
struct HangRao {
  // Only the first count entries of choices are drawn. In a row of three the fourth is
  // zero-filled, which would mean standing still, so count must match the entries written.
  std::string_view name;
  int count;
  std::array<Huong, 4> choices;
};
constexpr std::array<HangRao, 6> kHangRao{{
    {"hangraotrenphai", 3, {kTrai, kTraiXuong, kTraiLen}},
    {"hangraotren", 3, {kXuong, kTraiXuong, kPhaiXuong}},
    {"hangraotrentrai", 4, {kXuong, kTraiXuong, kPhaiXuong, kTrai}},
    {"hangraoduoitrai", 3, {kPhai, kPhaiXuong, kPhaiLen}},
    {"hangraoduoiphai", 3, {kLen, kTraiLen, kTrai}},
    {"hangraoduoi", 3, {kLen, kTraiLen, kPhaiLen}},
}};

}  // namespace

void LangThangCu::Reflect(engine::Reflector<LangThangCu>& r) {
  r.Field("speed", &LangThangCu::speed)
      .Field("time", &LangThangCu::time)
      .Field("maxtime", &LangThangCu::maxtime)
      .Field("left", &LangThangCu::left)
      .Field("right", &LangThangCu::right)
      .Field("up", &LangThangCu::up)
      .Field("down", &LangThangCu::down)
      .Field("dichuyen", &LangThangCu::dichuyen)
      .Field("boi", &LangThangCu::boi)
      .Field("roi", &LangThangCu::roi)
      .Field("timeconlai", &LangThangCu::timeconlai)
      .Field("chayvedao", &LangThangCu::chayvedao)
      .Method("Randichuyen", &LangThangCu::Randichuyen)
      .Method("scale", &LangThangCu::scale);
}

// Range excludes its upper end, so 1..16 becomes index 0..15. Six directions stand in the table
// twice (2 in 16 each), the two upward diagonals once, and standing still twice. A swimming
// creature keeps its flags.
void LangThangCu::Randichuyen() {
  if (boi) return;
  const Huong h = kHuongNgauNhien[static_cast<size_t>(engine::Random::Range(1, 17) - 1)];
  left = h.left;
  right = h.right;
  up = h.up;
  down = h.down;
  dichuyen = h.left || h.right || h.up || h.down;
}

void LangThangCu::scale(float x) {
  engine::SceneObject* o = sceneObject();
  engine::Vec3 s = o->localScale();
  s.x = x;
  o->SetLocalScale(s);
}

void LangThangCu::SetAnimBool(std::string_view name, bool value) {
  if (engine::Animator* a = anim.Get()) a->SetBool(name, value);
}

// Stops at zero: with 0.01 left and a frame of 0.02 the result is 0, not -0.01.
void LangThangCu::DemTieuHoa() {
  timeconlai = std::max(0.0f, timeconlai - engine::Time::deltaTime());
}

// Stores how far the creature is above its shadow, for the landing in OnTriggerEnter2D. At y 5
// with the shadow at 3 it keeps 2; a landing at y 1 then puts the shadow at -1.
void LangThangCu::GhiChieuCaoBong() {
  if (engine::SceneObject* b = bongrong.Get()) {
    vitribong.y = sceneObject()->position().y - b->position().y;
  }
}

void LangThangCu::DragonMove() {
  const float dt = engine::Time::deltaTime();
  if (time < maxtime) {
    time += dt;
  } else {
    time = 0;
    // The integer range gives 2, 3 or 4 seconds until the next draw.
    maxtime = static_cast<float>(engine::Random::Range(2, 5));
    speed = engine::Random::Range(0.3f, 0.6f);
    Randichuyen();
  }
  if (!dichuyen) {
    SetAnimBool("dichuyen", false);
    return;
  }
  SetAnimBool("dichuyen", true);
  engine::SceneObject* o = sceneObject();
  engine::Vec3 p = o->position();
  // The full distance applies on each axis, so a diagonal is faster than a straight walk: speed
  // 0.5 over 0.02 seconds moves 0.01 in x and 0.01 in y.
  const float d = speed * dt;
  if (left) {
    p.x -= d;
    scale(scaledra);
  }
  if (right) {
    p.x += d;
    scale(-scaledra);
  }
  if (up) p.y += d;
  if (down) p.y -= d;
  o->SetPosition(p);
}

// Leaves the creature walking upwards, off the water. The left, right and down flags stay as they
// were. It also runs for creatures that were not swimming, hence the check on hieuung.
void LangThangCu::KetThucBoi() {
  if (SpBong) SpBong->SetEnabled(true);
  if (hieuung) engine::Destroy(hieuung);
  boi = false;
  dichuyen = true;
  up = true;
}

void LangThangCu::BoiVeDao() {
  if (!boi) return;
  // Cleared each frame of the swim, so that DragonMove does not add a walk to it; KetThucBoi sets
  // it again on arrival.
  dichuyen = false;
  engine::SceneObject* o = sceneObject();
  engine::SceneObject* parent = o->parent();
  // On the landing point: within rounding of it, since the world position
  // passes through the parent chain both ways.
  if (parent && parent->ChildCount() > 1 &&
      engine::Vec3::Distance(o->position(), parent->Child(1)->position()) < 1e-4f) {
    KetThucBoi();
  }
  if (engine::SceneObject* target = chayvedao.Get()) {
    o->SetPosition(engine::Vec3::MoveTowards(o->position(), target->position(),
                                             2 * engine::Time::deltaTime()));
  }
}

// Gives null when there is no Inventory or no such effect, so callers must check the result.
engine::SceneObject* LangThangCu::TaoHieuUng(std::string_view name, engine::Vec3 pos,
                                             engine::SceneObject* parent) {
  if (!Inventory::ins) return nullptr;
  auto t = Inventory::ins->GetEffect(name);
  if (!t) return nullptr;
  return engine::Instantiate(*t, pos, parent);
}

void LangThangCu::HuongHangRao(std::string_view fence) {
  for (const HangRao& row : kHangRao) {
    if (row.name != fence) continue;
    // For a count of 3 this draws 1..3 and so index 0..2. A name without a row leaves the flags
    // untouched.
    const Huong h = row.choices[static_cast<size_t>(engine::Random::Range(1, row.count + 1) - 1)];
    left = h.left;
    right = h.right;
    up = h.up;
    down = h.down;
    // The other rows change just the direction, so a creature standing still there stays so until
    // the next draw.
    if (fence == "hangraoduoi") dichuyen = true;
    return;
  }
}

void LangThangCu::OnTriggerEnter2D(engine::Collider2D* other) {
  // Restarts the walk timer on any trigger, so a direction set below holds for 3 or 4 seconds
  // before DragonMove draws another.
  maxtime = static_cast<float>(engine::Random::Range(3, 5));
  time = 0;
  engine::SceneObject* self = sceneObject();
  const std::string& name = other->name();

  int ben = -1;  // the landing point a water trigger sends the creature to
  if (other->CompareTag("duoinuoctrai")) ben = 0;
  if (other->CompareTag("duoinuocduoi")) ben = 1;
  if (other->CompareTag("duoinuocphai")) ben = 2;
  if (ben >= 0 && VaoNuocDuoc()) {
    AudioManager::PlaySound("roixuongnuoc");
    const engine::Vec3 p = self->position();
    hieuung = TaoHieuUng("HieuUngBoi", {p.x, p.y - 0.1f, 0}, self);
    if (SpBong) SpBong->SetEnabled(false);
    engine::SceneObject* cho = ChoCapBen();
    // First leg of the swim: towards the shore point with the trigger's number. Touching
    // "vitritrai" or "vitriphai" later swaps the target for the parent's child 1, where BoiVeDao
    // ends the swim.
    chayvedao = cho && cho->ChildCount() > ben ? cho->Child(ben) : nullptr;
    if (ben == 0) scale(-scaledra);
    if (ben == 2) scale(scaledra);
    boi = true;
    // Entering water skips the landing, marker and fence handling as well as VaChamRieng.
    return;
  }

  // The shadow is told by name: a creature "a" lands on "bonga". Sound and dust need roi, which is
  // cleared below, so touching the shadow again stays silent.
  if (name == "bong" + self->name()) {
    if (!boi && roi) {
      AudioManager::PlaySound("roixuongdat");
      const engine::Vec3 p = self->position();
      if (engine::SceneObject* bui = TaoHieuUng("Bui", {p.x, p.y - 0.2f, 0}, nullptr)) {
        bui->SetActive(true);
        engine::Destroy(bui, 0.3f);
      }
    }
    if (engine::Rigidbody2D* body = rigid.Get()) {
      body->SetBodyType(engine::RigidbodyType2D::Static);
      body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
    if (engine::SceneObject* b = bongrong.Get()) {
      engine::Vec3 bp = b->position();
      // Restores the height gap kept by GhiChieuCaoBong before the shadow becomes the creature's
      // child and moves along with it.
      bp.y = self->position().y - vitribong.y;
      b->SetPosition(bp);
      b->SetParent(self);
    }
    roi = false;
  }

  if (name == "vitritrai" || name == "vitriphai") {
    engine::SceneObject* parent = self->parent();
    chayvedao = parent && parent->ChildCount() > 1 ? parent->Child(1) : nullptr;
  }
  // Comes before HuongHangRao so that the fence has the last word: at "hangraoduoiphai" its row
  // replaces the upward flag, while dichuyen stays set. "vitriduoi" has no row, so there the
  // creature walks up.
  if (name == "vitriduoi" || name == "hangraoduoiphai") KetThucBoi();
  HuongHangRao(name);
  VaChamRieng(other);
}

}  // namespace game
