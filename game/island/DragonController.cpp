/*
 * Runs a draggable, feedable island dragon. Each frame Update advances digestion, seeks food while
 * doi is set, walks, follows the pointer while drag is set and handles swimming. Touching food
 * sends the eating request and clears doi. A press goes through ButtonDown, where a short tap
 * opens the ring menu and a hold opens the information panel through invoke. During a drag the
 * shadow is parked on the canvas, and either EndDrag or the landing gives it back.
 */
#include "game/island/DragonController.h"

#include <cmath>
#include <initializer_list>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/island/PalvenorManager.h"
#include "game/island/ThuyenThucAn.h"
#include "game/net/EventJson.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

using engine::ChildAt;

// Follows child indices from o, so {5, 0, 0} is child 0 of child 0 of child 5. If the object or
// its Text is missing, nothing changes.
void SetText(SceneObject* o, std::initializer_list<int> path, const std::string& text) {
  if (SceneObject* c = ChildAt(o, path)) {
    if (auto* t = c->GetComponent<engine::Text>()) t->text = text;
  }
}

}  // namespace

void DragonController::Reflect(engine::Reflector<DragonController>& r) {
  r.Base<LangThangCu>();
  r.Field("drag", &DragonController::drag)
      .Field("doi", &DragonController::doi)
      .Field("thongbaodoi", &DragonController::thongbaodoi)
      .Field("Levelrong", &DragonController::Levelrong)
      .Field("sao", &DragonController::sao)
      .Field("tienhoa", &DragonController::tienhoa)
      .Field("tenrong", &DragonController::tenrong)
      .Field("Exp", &DragonController::Exp)
      .Field("maxExp", &DragonController::maxExp)
      .Field("txtnamerong", &DragonController::txtnamerong)
      .Method("ButtonDown", &DragonController::ButtonDown)
      .Method("invoke", &DragonController::invoke)
      .Method("Drag", &DragonController::Drag)
      .Method("EndDrag", &DragonController::EndDrag);
}

void DragonController::OnEnable() {
  // On the first enabling anim is not yet looked up, which is why Start sets the same parameter
  // again.
  if (anim) anim->SetInteger("TienHoa", tienhoa);
}

void DragonController::Start() {
  SceneObject* self = sceneObject();
  anim = GetComponent<engine::Animator>();
  if (SceneObject* cam = SceneObject::FindWithTag("MainCamera")) {
    crgame = cam->GetComponent<CrGame>();
    net = cam->GetComponent<NetworkManager>();
    thuyen = cam->GetComponent<ThuyenThucAn>();
    Camera = cam->GetComponent<engine::Camera>();
  }
  maxtime = static_cast<float>(engine::Random::Range(3, 6));
  // The shadow is the second child here, so at least two children are needed. A dragon named 12
  // gets a shadow named bong12, which keeps them matched while the shadow is off the dragon.
  if (self->ChildCount() > 1) {
    bongrong = self->Child(1);
    bongrong->SetName("bong" + self->name());
    SpBong = bongrong->GetComponent<engine::SpriteRenderer>();
  }
  Scale = self->localScale();
  scaledra = Scale.x;
  if (txtnamerong) {
    Scalename = txtnamerong->sceneObject()->localScale();
    scaleName = Scalename.x;
  }
  dungthucan = SceneObject::FindActive("DungThucAn");
  if (anim) anim->SetInteger("TienHoa", tienhoa);
  Randichuyen();
  rigid = GetComponent<engine::Rigidbody2D>();
  GhiChieuCaoBong();
}

void DragonController::Update() {
  DemTieuHoa();
  TimThucAn();
  DragonMove();
  // Comes after the food and walking steps, so while the dragon is held the pointer's position
  // overrides theirs.
  if (drag) KeoTheo();
  BoiVeDao();
}

void DragonController::scale(float x) {
  LangThangCu::scale(x);
  if (!txtnamerong) return;
  SceneObject* label = txtnamerong->sceneObject();
  const Vec3 s = label->localScale();
  // The label takes the sign of x. Under a dragon scaled to -1, a label at -1 comes out at +1, so
  // its text is not mirrored.
  label->SetLocalScale({x > 0 ? scaleName : -scaleName, scaleName, s.z});
}

void DragonController::TimThucAn() {
  SceneObject* food = dungthucan.Get();
  // Food is sought only when the container has at least three children.
  if (!doi || !food || food->ChildCount() <= 2) return;
  SceneObject* self = sceneObject();
  const float step = 1.2f * engine::Time::deltaTime();
  for (int i = 0; i < food->ChildCount(); ++i) {
    const Vec3 f = food->Child(i)->position();
    const Vec3 p = self->position();
    // The range is a square, not a circle: food 4 away on both axes still counts.
    if (std::abs(f.x - p.x) > 4.5f || std::abs(f.y - p.y) > 4.5f) continue;
    // A positive scaledra faces left, so food on the right needs the negative scale. There is no
    // break: with two pieces in range the dragon takes a step towards each in one frame, and the
    // last one decides the facing.
    scale(f.x > p.x ? -scaledra : scaledra);
    self->SetPosition(Vec3::MoveTowards(p, {f.x, f.y, p.z}, step));
  }
}

void DragonController::KeoTheo() {
  SceneObject* self = sceneObject();
  SceneObject* shadow = bongrong.Get();
  if (shadow) {
    Vec3 b = shadow->position();
    // Taken before the dragon moves, so the shadow trails by one frame; EndDrag sets x once more.
    b.x = self->position().x;
    shadow->SetPosition(b);
  }
  if (engine::Camera* cam = Camera.Get()) {
    const Vec3 w = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    self->SetPosition({w.x, w.y - 1, self->position().z});
  }
  if (!shadow) return;
  const Vec3 p = self->position();
  Vec3 b = shadow->position();
  // The shadow climbs after a dragon lifted high: with the dragon at y 5 and the shadow at 0, the
  // gap of 5 moves the shadow to 2. If the dragon is pulled below its shadow, the next line puts
  // the shadow vitribong.y beneath it.
  if (p.y - b.y >= 4.5f) b.y += 2;
  if (b.y > p.y) b.y = p.y - vitribong.y;
  shadow->SetPosition(b);
}

void DragonController::Drag() {
  if (boi) return;
  drag = true;
  // Off the dragon, the shadow keeps its own height while the dragon is carried.
  if (SceneObject* b = bongrong.Get()) b->SetParent(SceneObject::FindActive("CanvasGame"));
}

void DragonController::EndDrag() {
  if (boi) return;
  drag = false;
  SceneObject* self = sceneObject();
  SceneObject* shadow = bongrong.Get();
  if (!shadow) return;
  const Vec3 p = self->position();
  Vec3 b = shadow->position();
  b.x = p.x;
  if (b.y > p.y) b.y = p.y - vitribong.y;
  shadow->SetPosition(b);
  // Falls only when held clearly above the resting gap. With vitribong.y at 0.5, a gap of 3
  // exceeds 0.6 and the body becomes Dynamic; a shadow just corrected to a gap of 0.5 does not
  // trigger a fall.
  if (p.y - b.y > vitribong.y + 0.1f) {
    roi = true;
    if (rigid) rigid->SetBodyType(engine::RigidbodyType2D::Dynamic);
    return;
  }
  // No fall: nothing lands to take the shadow back, so it goes back under
  // the dragon here, else it stays behind on the canvas while the dragon walks.
  shadow->SetPosition({p.x, p.y - vitribong.y, b.z});
  shadow->SetParent(self);
}

bool DragonController::DangQuaNha() const { return PalvenorManager::QuaNha(); }

void DragonController::ButtonDown(bool a) {
  xem = a;
  if (a) {
    // The delay separates tap from hold. Released after 0.1 seconds, xem is false when the timer
    // fires and no panel opens, while openinfo is still true and the release opens the ring. Held
    // past 0.3 seconds, invoke clears openinfo and the release only removes the panel.
    Invoke(0.3f, [this] { invoke(); });
  } else {
    if (!drag && openinfo && !DangQuaNha() && AllMenu::ins) {
      if (crgame) crgame->TfrongInfo = sceneObject();
      SceneObject* ring = AllMenu::ins->GetCreateMenu("MenuVongtronXemRong", nullptr, true, 1);
      if (SceneObject* c = ChildAt(ring, {0})) c->SetPosition(sceneObject()->position());
    }
    if (AllMenu::ins) AllMenu::ins->DestroyMenu("PanelInfoRong");
  }
  // Set last, because the release branch above needs the value left by the press.
  openinfo = a;
}

std::string DragonController::FormatTieuHoa(float seconds) {
  return PalvenorManager::TimeTieuHoa(seconds);
}

// The order of the tests matters: level 2 at stage 2 is caught by the third test and stays "-Chiến
// Binh-", while level 2 at stage 1 reaches "-Siêu Chiến Binh-". Level 3 at stage 1 gives an empty
// string, and invoke then leaves the panel's title as it is.
std::string DragonController::DanhHieu(int level, int tienhoa) {
  if (level == 0) return "-Baby-";
  if (level == 1) return "-Chiến Binh-";
  if (level > 1 && tienhoa == 2) return "-Chiến Binh-";
  if (level == 2) return "-Siêu Chiến Binh-";
  return {};
}

void DragonController::invoke() {
  if (drag || !xem || !AllMenu::ins) return;
  SceneObject* panel = AllMenu::ins->GetCreateMenu("PanelInfoRong", nullptr, true, 1);
  // Cleared before the panel is tested, so a hold does not end in the ring menu even if the panel
  // could not be created.
  openinfo = false;
  if (!panel) return;
  SetText(panel, {4}, "Cấp: " + std::to_string(Levelrong));
  SetText(panel, {5, 0, 0}, std::to_string(Exp) + "/" + std::to_string(maxExp));
  SetText(panel, {2}, FormatTieuHoa(timeconlai));
  if (crgame) crgame->LoadExpRong(Exp, maxExp);
  const Vec3 p = sceneObject()->position();
  panel->SetPosition({p.x, p.y + 1.5f, 0});
  SetText(panel, {0},
          "<color=#ff00ffff>" + tenrong + "</color><color=#ffff00ff>(" + std::to_string(sao) +
              " Sao) </color>");
  const std::string title = DanhHieu(Levelrong, tienhoa);
  if (!title.empty()) SetText(panel, {3}, title);
}

// Shows a copy of the reward object at the dragon, with exp in child 0 and exprong in child 1, and
// removes it after 3 seconds. Without the prototype nothing is shown.
void DragonController::ThuongAn(int exp, int exprong) {
  SceneObject* proto = thuyen ? thuyen->ObjThuongAn.Get() : nullptr;
  if (!proto) return;
  const Vec3 p = sceneObject()->position();
  SceneObject* qua = engine::Instantiate(proto, {p.x, p.y, 0});
  SetText(qua, {0}, std::to_string(exp));
  SetText(qua, {1}, std::to_string(exprong));
  qua->SetActive(true);
  engine::Destroy(qua, 3);
}

void DragonController::LoadExpRong(int exp, int max, int level, std::uint8_t tienhoaThem) {
  // Compared before Levelrong is overwritten. tienhoaThem is an increment that counts only on a
  // level rise: going from level 1 to 2 at stage 1 with 1 added gives stage 2, while the same call
  // at an unchanged level only refreshes the numbers.
  if (level > Levelrong) {
    auto t = Inventory::ins ? Inventory::ins->GetObj("HieuUng1") : nullptr;
    if (t) {
      const Vec3 p = sceneObject()->position();
      SceneObject* fx = engine::Instantiate(*t, {p.x, p.y + 0.5f, 0});
      fx->SetParent(SceneObject::FindActive("CanvasGame"), true);
      fx->SetActive(true);
      engine::Destroy(fx, 1.6f);
    }
    tienhoa = static_cast<std::uint8_t>(tienhoa + tienhoaThem);
    if (anim) anim->SetInteger("TienHoa", tienhoa);
  }
  Levelrong = static_cast<std::uint8_t>(level);
  Exp = exp;
  maxExp = max;
}

SceneObject* DragonController::ChoCapBen() const {
  // Lands on the island the dragon is parented to, whichever island is on show.
  return sceneObject()->parent();
}

void DragonController::VaChamRieng(engine::Collider2D* other) {
  SceneObject* food = other->sceneObject()->parent();
  // The collider sits on a child of the food object: the child's name goes to the server as the
  // kind, and the parent is what gets removed.
  if (!doi || !food || food->name() != "thucan") return;
  AudioManager::PlaySound("rongan");
  // The eating request; its answer comes back as the "RongAn" answer.
  EventJson d;
  d["idrong"] = sceneObject()->name();
  d["namethucan"] = other->name();
  CrGame::Ops().Run("RongAn", PushEvent{"RongAn", d});
  engine::Destroy(food);
  dichuyen = true;
  Randichuyen();
  if (thongbaodoi) thongbaodoi->SetActive(false);
  // Ends the hunger, so further food contacts are ignored and TimThucAn stops seeking until doi is
  // set again.
  doi = false;
}

}  // namespace game
