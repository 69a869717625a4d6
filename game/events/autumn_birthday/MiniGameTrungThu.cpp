/*
 * Runs the catch game: it moves the plank with the pointer, spawns dragons, bombs and items under
 * allRong, and keeps clock, lives and score. OnEnable resets lives, plank and clock, but nothing
 * spawns and no time passes until SetBatDau(true). From then on Update drives two things in turn:
 * the spawn timer, which calls TaoRongRandom, and the clock, which goes through SetTimeChoi.
 * Delayed spawns and the night wave run as routines beside it. An expired clock and lost lives
 * both lead to EndGame, which hands over to the event screen; disabling the object then clears
 * both running flags.
 */
#include "game/events/autumn_birthday/MiniGameTrungThu.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/events/autumn_birthday/EventTrungThu2023.h"
#include "game/events/autumn_birthday/MiniGamePieces.h"
#include "game/events/common/EventLayout.h"
#include "game/net/debug.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

// An object without an image is left as it is. With nativeSize the rectangle also takes the
// sprite's own size, which SetThanhGo needs for the plank's width.
void SetPicture(SceneObject* o, const engine::SpritePtr& sprite, bool nativeSize) {
  engine::Image* image = events::ImageOf(o);
  if (image == nullptr) return;
  image->sprite = sprite;
  if (nativeSize) image->SetNativeSize();
}

}  // namespace

void MiniGameTrungThu::Reflect(engine::Reflector<MiniGameTrungThu>& r) {
  // FindParts looks up the plank, allRong, allHp, the dust and the two walls again in Start; what
  // it finds replaces the value bound here, and what it misses keeps it.
  r.Field("thanhgo", &MiniGameTrungThu::thanhgo)
      .Field("allRong", &MiniGameTrungThu::allRong)
      .Field("allHp", &MiniGameTrungThu::allHp)
      .Field("BuiChamgo", &MiniGameTrungThu::BuiChamgo)
      .Field("tuong1", &MiniGameTrungThu::tuong1)
      .Field("tuong2", &MiniGameTrungThu::tuong2)
      .Field("allThanhGo", &MiniGameTrungThu::allThanhGo)
      .Field("spriteHp", &MiniGameTrungThu::spriteHp)
      .Field("spriteHpMat", &MiniGameTrungThu::spriteHpMat)
      .Field("allitemRoi", &MiniGameTrungThu::allitemRoi)
      .Field("txtDiem", &MiniGameTrungThu::txtDiem)
      .Field("txtKyluc", &MiniGameTrungThu::txtKyluc)
      .Field("txtTime", &MiniGameTrungThu::txtTime);
}

// Callers pass the bare name: "RongChay" becomes "GameData/EventTrungThu2023/RongChay".
std::shared_ptr<engine::Template> MiniGameTrungThu::LoadObjectResource(const std::string& name) {
  return Inventory::LoadObjectResource(std::string(kFolder) + name);
}

engine::SpritePtr MiniGameTrungThu::LoadSpriteResource(const std::string& name) {
  return engine::Sprites::Load(std::string(kFolder) + name);
}

// ---- life ------------------------------------------------------------------

void MiniGameTrungThu::Awake() {
  ins = this;
  // Dragons, bombs and items pass through one another.
  engine::Physics2D::IgnoreLayerCollision(kPieceLayer, kPieceLayer);
  // The dragon template is loaded once and kept, since each spawn needs it; Drop loads its
  // templates by name on each call.
  ObjRong = LoadObjectResource("RongChay");
}

// Fills the references from the object tree. A part that is not found leaves its field untouched.
// The two walls hang beside this object, not below it, so they are looked up through the parent.
void MiniGameTrungThu::FindParts() {
  SceneObject* self = sceneObject();
  if (SceneObject* plank = engine::ChildAt(self, {0, 0})) thanhgo = plank->GetComponent<engine::Animator>();
  if (SceneObject* o = self->FindChild("allRong")) allRong = o;
  if (SceneObject* o = self->FindChild("allHp")) allHp = o;
  if (SceneObject* o = self->FindChild("BuiChamThanhGo")) BuiChamgo = o;
  if (SceneObject* parent = self->parent()) {
    if (SceneObject* o = parent->FindChild("vitriRongNhayDi")) tuong1 = o;
    if (SceneObject* o = parent->FindChild("vitrirongnhaytoi")) tuong2 = o;
  }
}

void MiniGameTrungThu::Start() {
  FindParts();
  for (int i = 0; i < 3; ++i) SetPicture(engine::ChildAt(allHp.Get(), i), spriteHp, false);
}

// Each enabling starts a fresh round: full hearts, plank level 1, 95 s on the clock (shown as
// "01:35") and an empty haul. Spawning is left off here.
void MiniGameTrungThu::OnEnable() {
  nguyetlong = false;
  allitemNhan.clear();
  EventTrungThu2023* screen = EventTrungThu2023::ins.Get();
  if (screen != nullptr) engine::SetActive(screen->btnHopQua.Get(), false);
  hp = 3;
  for (int i = 2; i >= 0; --i) SetPicture(engine::ChildAt(allHp.Get(), i), spriteHp, true);
  SetDiemThanhGo(1);
  timechoi = kGameSeconds;
  SetTimeChoi(kGameSeconds);
  events::SetText(sceneObject()->FindChild("txtLongDenKeoQuan"), "0");
}

void MiniGameTrungThu::OnDisable() {
  if (EventTrungThu2023* screen = EventTrungThu2023::ins.Get()) engine::SetActive(screen->btnHopQua.Get(), true);
  // Stops spawning and clock together, so an Update that is still running sees playing false and
  // leaves the clock alone.
  SetBatDau(false);
}

void MiniGameTrungThu::Update() {
  // The plank stands before the playing check, so it follows the pointer even while no round is
  // running.
  SceneObject* plank = thanhgo.Get() != nullptr ? thanhgo->sceneObject() : nullptr;
  if (engine::Camera* camera = engine::Camera::main(); camera != nullptr && plank != nullptr) {
    const Vec3 mouse = engine::Input::mousePosition();
    float x = camera->ScreenToWorldPoint(Vec3(mouse.x, mouse.y, 0)).x;
    // std::clamp needs its lower bound not to exceed the upper one. The std::max guarantees that:
    // if tuong2 lies left of tuong1, the range shrinks to tuong1's x alone.
    if (tuong1.Get() != nullptr && tuong2.Get() != nullptr)
      x = std::clamp(x, tuong1->position().x, std::max(tuong1->position().x, tuong2->position().x));
    Vec3 p = plank->position();
    p.x = x;
    plank->SetPosition(p);
  }
  if (!playing) return;
  if (batdau) {
    time += engine::Time::deltaTime();
    // The first tick comes after the initial maxtime of 1 s; each later gap is drawn anew. The
    // integer Range leaves out its upper bound, as the index draws below rely on, so the gap is 1,
    // 2 or 3 s.
    if (time >= maxtime) {
      time = 0;
      maxtime = static_cast<float>(engine::Random::Range(1, 4));
      TaoRongRandom();
    }
  }
  if (!playing) return;  // the tick ended the game
  timechoi -= engine::Time::deltaTime();
  SetTimeChoi(timechoi);
}

// ---- clock and spawning ---------------------------------------------------------

void MiniGameTrungThu::SetTimeChoi(float t) {
  timechoi = t;
  // Truncation makes w the whole second, so w == 70 holds on each frame from 70.99 down to 70.0
  // and no frame rate can step over the mark. The flag then stays set until NightWave or OnEnable
  // clears it, and daytime ticks send moon dragons meanwhile.
  const int w = static_cast<int>(t);
  if (t >= 60) {
    events::SetText(txtTime.Get() != nullptr ? txtTime->sceneObject() : nullptr,
              "01:" + std::to_string(static_cast<int>(t - 60)));
    if (w == 70) nguyetlong = true;
  } else {
    events::SetText(txtTime.Get() != nullptr ? txtTime->sceneObject() : nullptr, "00:" + std::to_string(w));
    if (w == 45 || w == 20) nguyetlong = true;
  }
  // Comes last, after the text, so the final value is shown before the round ends.
  if (t <= 0) EndGame();
}

SceneObject* MiniGameTrungThu::RandomLedge() const { return engine::ChildAt(tuong1.Get(), engine::Random::Range(0, 3)); }

// Builds one dragon a unit to the left of the ledge and sets it running. Returns null, with a
// warning, when template, ledge or parent is absent, so callers must check before using the
// result. A null target leaves the piece's own vitrinhay as it is.
SceneObject* MiniGameTrungThu::NewDragon(SceneObject* ledge, const std::string& kind, int nhaylen, int nhaysang,
                                         SceneObject* target) {
  if (ObjRong == nullptr || ledge == nullptr || allRong.Get() == nullptr) {
    debug::LogWarning("MiniGameTrungThu: no dragon template or ledge");
    return nullptr;
  }
  SceneObject* dragon = engine::Instantiate(*ObjRong, allRong.Get());
  // Inactive while it gets its place, animator controller and jump forces, so it does not appear
  // half set up.
  dragon->SetActive(false);
  const Vec3 at = ledge->position();
  dragon->SetPosition(Vec3(at.x - 1, at.y, dragon->position().z));
  auto* anim = dragon->GetComponent<engine::Animator>();
  if (anim != nullptr) anim->SetController(Inventory::LoadAnimator(kind));
  if (auto* piece = dragon->GetComponent<RongNhayTrungThu>()) {
    piece->SetNhayLen(static_cast<float>(nhaylen));
    piece->SetNhaySang(static_cast<float>(nhaysang));
    if (target != nullptr) piece->SetViTriNhay(target);
  }
  dragon->SetActive(true);
  if (anim != nullptr) anim->SetBool("dichuyen", true);
  return dragon;
}

// One spawn tick. By day it sends one dragon, with a chance of an extra one, a bomb and an item;
// at night it hands over to a wave.
void MiniGameTrungThu::TaoRongRandom() {
  if (NgayDem != "Ngay") {
    // Only spawning stops; playing stays true, so the clock runs on through the wave. NightWave
    // turns batdau on again at its end.
    batdau = false;
    StartRoutine(NightWave(engine::Random::Range(0, 100)));
    return;
  }
  SceneObject* ledge = RandomLedge();
  std::string kind;
  if (nguyetlong) {
    kind = kMoonKind;
  } else {
    // Draws from 0 to 99, so ">= 60" passes 40 times in 100. The extra dragon also needs more than
    // 150 points and is not sent beside a moon dragon.
    if (engine::Random::Range(0, 100) >= 60 && Diem > 150) StartRoutine(ExtraDragon());
    kind = allrongrandom[engine::Random::Range(0, static_cast<int>(allrongrandom.size()))];
  }
  // Bomb (40 in 100) and item (90 in 100) are drawn independently, so a tick can bring both, also
  // with a moon dragon.
  if (engine::Random::Range(0, 100) >= 60) StartRoutine(ThrowBomb());
  if (engine::Random::Range(0, 100) >= 10) StartRoutine(DropItem());
  const int nhaylen = engine::Random::Range(60, 100);
  const int nhaysang = engine::Random::Range(60, 100);
  SceneObject* dragon = NewDragon(ledge, kind, nhaylen, nhaysang, nullptr);
  if (dragon == nullptr) return;
  // Only this dragon is named after its kind; those of ExtraDragon and NightWave keep the name
  // they were created with.
  dragon->SetName(kind);
  if (kind == kMoonKind) {
    const Vec3 s = dragon->localScale();
    dragon->SetLocalScale(Vec3(s.x * 1.35f, s.y * 1.35f, s.z));
  }
}

// Sends 20 dragons from the middle ledge to the middle point, 0.22 s apart, about 4.4 s in all,
// then brings back the day. r below 50 makes the jumps weaken from 160 to 27 (160 - 7 * 19);
// otherwise they grow from 20 to 153.
engine::Routine MiniGameTrungThu::NightWave(int r) {
  for (int i = 0; i < 20; ++i) {
    const std::string& kind = allrongrandom[engine::Random::Range(0, static_cast<int>(allrongrandom.size()))];
    const int force = r < 50 ? 160 - 7 * i : 20 + 7 * i;
    NewDragon(engine::ChildAt(tuong1.Get(), 1), kind, force, force, engine::ChildAt(tuong2.Get(), 1));
    co_await engine::Wait(0.22f);
  }
  batdau = true;
  // Without this the first daytime tick would send another moon dragon.
  nguyetlong = false;
  SetBackground("BGNGAY");
  NgayDem = "Ngay";
}

// Draws its own ledge, forces and kind, so it may start from the same ledge as the tick's main
// dragon.
engine::Routine MiniGameTrungThu::ExtraDragon() {
  SceneObject* ledge = RandomLedge();
  const int nhaylen = engine::Random::Range(60, 100);
  const int nhaysang = engine::Random::Range(60, 100);
  const std::string& kind = allrongrandom[engine::Random::Range(0, static_cast<int>(allrongrandom.size()))];
  NewDragon(ledge, kind, nhaylen, nhaysang, nullptr);
  co_await engine::Wait(0.2f);
}

// Hands the object back inactive, so the caller can set name, picture and scale before it appears.
// Null means a missing template or parent.
SceneObject* MiniGameTrungThu::Drop(const std::string& templ, float x) {
  std::shared_ptr<engine::Template> t = LoadObjectResource(templ);
  if (t == nullptr || allRong.Get() == nullptr) {
    debug::LogWarning("MiniGameTrungThu: no template \"" + templ + "\"");
    return nullptr;
  }
  SceneObject* o = engine::Instantiate(*t, allRong.Get());
  o->SetActive(false);
  const float top = allHp.Get() != nullptr ? allHp->position().y : 0;
  o->SetPosition(Vec3(sceneObject()->position().x + x - 1, top, o->position().z));
  return o;
}

engine::Routine MiniGameTrungThu::ThrowBomb() {
  co_await engine::Wait(static_cast<float>(engine::Random::Range(1, 3)));
  // BomDen fills four of the five places, so BomDo comes once in five throws.
  static constexpr const char* kKinds[] = {"BomDen", "BomDo", "BomDen", "BomDen", "BomDen"};
  const std::string kind = kKinds[engine::Random::Range(0, 5)];
  // Bombs start in the outer bands, 3.5 to 8 on either side; the middle band is where DropItem
  // places its items.
  const bool left = engine::Random::Range(0, 100) < 50;
  const float x = left ? engine::Random::Range(-8.f, -3.5f) : engine::Random::Range(3.5f, 8.f);
  SceneObject* bomb = Drop(kind, x);
  if (bomb == nullptr) co_return;
  bomb->SetName(kind);
  bomb->SetActive(true);
  if (auto* body = bomb->GetComponent<engine::Rigidbody2D>()) {
    const Vec3 right = sceneObject()->right();
    // The push points back to the middle: negative from the right side, positive from the left. A
    // second force then lifts the bomb.
    float push = 0;
    if (x >= 3.5f) push = static_cast<float>(engine::Random::Range(-170, -120));
    else if (x <= -3.5f) push = static_cast<float>(engine::Random::Range(120, 170));
    body->AddForce(engine::Vec2(right.x * push, right.y * push));
    body->AddForce(engine::Vec2(0, static_cast<float>(engine::Random::Range(90, 130))));
  }
}

engine::Routine MiniGameTrungThu::DropItem() {
  co_await engine::Wait(static_cast<float>(engine::Random::Range(1, 3)));
  if (allitemRoi.empty()) co_return;
  engine::SpritePtr picture = allitemRoi[engine::Random::Range(0, static_cast<int>(allitemRoi.size()))];
  const float x = engine::Random::Range(-3.5f, 3.5f);
  SceneObject* item = Drop("itemRoi", x);
  if (item == nullptr) co_return;
  SetPicture(item, picture, false);
  // Items share one name, so their kind shows only in the picture; this one is drawn at two thirds
  // of its size.
  if (picture != nullptr && picture->name() == "LongDenKeoQuan") {
    const Vec3 s = item->localScale();
    Inventory::ScaleObject(item, s.x / 1.5f, s.y / 1.5f);
  }
  item->SetName("itemRoi");
  item->SetActive(true);
}

// ---- scoring services ------------------------------------------------------------

void MiniGameTrungThu::SetDiemThanhGo(int v) {
  // Only the top is capped: with five pictures, 7 becomes 4. An empty list gives -1, which
  // SetThanhGo ignores, as it does any level outside the list.
  diemThanhgo = std::min(v, static_cast<int>(allThanhGo.size()) - 1);
  SetThanhGo();
}

void MiniGameTrungThu::SetThanhGo() {
  SceneObject* plank = thanhgo.Get() != nullptr ? thanhgo->sceneObject() : engine::ChildAt(sceneObject(), {0, 0});
  if (plank == nullptr || diemThanhgo < 0 || diemThanhgo >= static_cast<int>(allThanhGo.size())) return;
  // The picture must come first: its native size sets the rectangle's width, which the collider
  // copies below, so a shorter plank also catches less.
  SetPicture(plank, allThanhGo[diemThanhgo], true);
  auto* image = plank->GetComponent<engine::Image>();
  auto* box = plank->GetComponent<engine::BoxCollider2D>();
  auto* rect = engine::RectTransform::Of(plank);
  if (image != nullptr && box != nullptr && rect != nullptr) box->size.x = rect->rect().w;
}

void MiniGameTrungThu::SetHp(int v) {
  hp = v;
  if (v <= 0) {
    for (int i = 0; i < 3; ++i) SetPicture(engine::ChildAt(allHp.Get(), i), spriteHpMat, false);
    // Stops pending bombs, items and waves before the end is reported, so none of them spawns
    // afterwards.
    StopAllRoutines();
    hunglientiep = 0;
    EndGame();
    return;
  }
  // Blanks hearts from the right: v = 1 blanks hearts 2 and 1 and leaves heart 0. Hearts are not
  // refilled here; OnEnable does that.
  for (int i = 2; i >= v; --i) SetPicture(engine::ChildAt(allHp.Get(), i), spriteHpMat, false);
  hunglientiep = 0;
}

void MiniGameTrungThu::SetDiem(int v) {
  Diem = v;
  events::SetText(txtDiem.Get() != nullptr ? txtDiem->sceneObject() : nullptr,
            "Điểm <color=lime>" + std::to_string(v) + "</color>");
}

void MiniGameTrungThu::OnBuiChamGo(Vec3 p) {
  if (engine::Animator* anim = thanhgo.Get()) anim->SetBool("nay", true);
  if (SceneObject* dust = BuiChamgo.Get()) {
    dust->SetPosition(p);
    dust->SetActive(true);
  }
  // The delayed steps hold a Ref instead of this, because the game may be freed before they run.
  // The bounce ends after 0.1 s, the dust after 0.15 s.
  engine::Ref<MiniGameTrungThu> self = this;
  Invoke(0.1f, [self] {
    MiniGameTrungThu* game = self.Get();
    if (game == nullptr) return;
    if (engine::Animator* anim = game->thanhgo.Get()) anim->SetBool("nay", false);
    game->Invoke(0.05f, [self] {
      if (MiniGameTrungThu* g = self.Get()) engine::SetActive(g->BuiChamgo.Get(), false);
    });
  });
}

void MiniGameTrungThu::TaoTxtEvent(const std::string& txt, const SceneObject* tf) {
  std::shared_ptr<engine::Template> t = LoadObjectResource("txtevent");
  if (t == nullptr || allRong.Get() == nullptr || tf == nullptr) return;
  // Placed under allRong, so Clear removes it along with the pieces; otherwise it goes after 2 s.
  SceneObject* o = engine::Instantiate(*t, allRong.Get());
  events::SetText(engine::ChildAt(o, 0), txt);
  o->SetPosition(tf->position());
  o->SetActive(true);
  engine::Destroy(o, 2);
}

void MiniGameTrungThu::AddItemRoi(const std::string& name, int soluong, const SceneObject* tf) {
  // A name not yet in the haul starts at 0, so the first pickup needs no special case.
  allitemNhan[name] += soluong;
  TaoTxtEvent("x" + std::to_string(soluong), tf);
}

void MiniGameTrungThu::SetLongDen() {
  events::SetText(sceneObject()->FindChild("txtLongDenKeoQuan"), "1");
  // DropItem then no longer draws from the old fourth entry, and the second counts twice: with
  // four entries, two draws in four. Shorter lists stay as they are.
  if (allitemRoi.size() >= 4) allitemRoi[3] = allitemRoi[1];
}

void MiniGameTrungThu::Clear() {
  SceneObject* box = allRong.Get();
  // Counting upwards relies on Destroy leaving the child in the list for the moment; with
  // immediate removal the loop would skip every other child.
  for (int i = 0; box != nullptr && i < box->ChildCount(); ++i) engine::Destroy(box->Child(i));
}

SceneObject* MiniGameTrungThu::GiaoDien1() const {
  EventTrungThu2023* screen = EventTrungThu2023::ins.Get();
  return screen != nullptr ? screen->GiaoDien1() : sceneObject()->parent();
}

void MiniGameTrungThu::SetBackground(const std::string& picture) { SetPicture(GiaoDien1(), LoadSpriteResource(picture), false); }

void MiniGameTrungThu::EndGame() {
  // The active state serves as the "already ended" mark, so lives and clock running out together
  // report one result.
  if (!sceneObject()->activeInHierarchy()) return;  // this game has already ended
  if (EventTrungThu2023* screen = EventTrungThu2023::ins.Get()) {
    screen->SendKQ();
    return;
  }
  debug::LogWarning("MiniGameTrungThu: no event screen; the game ends unsent");
  // Hiding the object here also runs OnDisable, which stops spawning and clock as the screen's
  // path does.
  sceneObject()->SetActive(false);
}

}  // namespace game
