/*
 * Runs the food boat: its flight, its look and the upgrade message for the chosen food. A flight
 * is the routine bay, which holds ThaThucAn false from takeoff until the return wait is over;
 * ThucAn reads that flag to refuse a new drop. The pieces are copies of thucAnobj, which ThucAn
 * sets beforehand. Choosing a boat tells the server and changes the picture at once, without
 * waiting for an answer.
 */
#include "game/island/ThuyenThucAn.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/render/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/island/ThamBan.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;

namespace {

// The island is found by number: DangODao 2 gives "BGDao2".
SceneObject* IslandOnShow() {
  CrGame* game = CrGame::ins.Get();
  SceneObject* all = game ? game->AllDao.Get() : nullptr;
  return all ? all->FindChild("BGDao" + std::to_string(game->DangODao)) : nullptr;
}

}  // namespace

// Clamps at both ends, so pieces beyond the table reuse its last wait and a negative index uses
// the first. kWaits must not be empty.
float ThuyenThucAn::WaitBefore(int piece) {
  if (piece < 0) piece = 0;
  if (piece >= static_cast<int>(kWaits.size())) piece = static_cast<int>(kWaits.size()) - 1;
  return kWaits[static_cast<std::size_t>(piece)];
}

void ThuyenThucAn::Reflect(engine::Reflector<ThuyenThucAn>& r) {
  r.Field("ThuyenObject", &ThuyenThucAn::ThuyenObject)
      .Field("ImageThucAn", &ThuyenThucAn::ImageThucAn)
      .Field("contentTau", &ThuyenThucAn::contentTau)
      .Method("NangCapThucAn", &ThuyenThucAn::NangCapThucAn)
      .Method("ChonThuyen", &ThuyenThucAn::ChonThuyen)
      .Method("scale", &ThuyenThucAn::scale);
}

void ThuyenThucAn::Start() {
  if (!imgThuyen) imgThuyen = SceneObject::FindActive("ThuyenThucAn");
  if (imgThuyen && !anim) anim = imgThuyen->GetComponent<engine::Animator>();
}

engine::Routine ThuyenThucAn::bay(engine::SpritePtr spriteThucAn, int soluong) {
  if (engine::Image* food = ImageThucAn.Get()) {
    food->sprite = spriteThucAn;
    food->SetEnabled(true);
    if (food->sceneObject()->ChildCount() > 0) food->sceneObject()->Child(0)->SetActive(false);
  }
  ThaThucAn = false;
  scale(-1);
  if (engine::Animator* a = anim.Get()) a->Play("ThuyenBay");
  // The flight stays over the island it began on.
  engine::Ref<SceneObject> dao = IslandOnShow();
  if (!dao) debug::LogError("ThuyenThucAn: no island on show; the flight drops nothing");
  // The count is cut before the loop, so it bounds both the copies made and the length of the
  // flight.
  if (soluong > kMaxPieces) {
    debug::LogWarning("ThuyenThucAn: a flight of " + std::to_string(soluong) + " pieces cut to " +
                      std::to_string(kMaxPieces));
    soluong = kMaxPieces;
  }
  for (int i = 0; i < soluong; ++i) {
    co_await engine::Wait(WaitBefore(i));
    // Both references are resolved again after each wait, since either object may be destroyed
    // meanwhile. A missing one skips the piece, but the remaining waits still run.
    SceneObject* island = dao.Get();
    SceneObject* piece = thucAnobj.Get();
    if (!island || !piece) continue;
    const engine::Vec3 p = island->position();
    const float rx = engine::Random::Range(kMinX, kMaxX);
    const float ry = engine::Random::Range(kMinY, kMaxY);
    SceneObject* food = island->FindChild("ThucAn");
    // Pieces go under the island's "ThucAn" child when there is one, otherwise under the island
    // itself.
    SceneObject* copy = engine::Instantiate(piece, engine::Vec3{p.x + rx, p.y + ry, 0}, food ? food : island);
    if (!copy) continue;
    copy->SetName("thucan");
    scale(1);
    copy->SetActive(true);
    AudioManager::PlaySound("thathucan");
  }
  co_await engine::Wait(kReturn);
  // Cleared only after the return wait, so the boat accepts no idle-only drop while it is still
  // coming back.
  ThaThucAn = true;
  // The island is looked up anew because the player may have moved during the flight; the boat
  // joins the one now on show.
  if (SceneObject* now = IslandOnShow(); now && ThuyenObject) ThuyenObject->SetParent(now);
}

void ThuyenThucAn::NangCapThucAn(const std::string& s) {
  // With NameThucAnChon "a" and s "1" the payload is "nangcap-a-1".
  net::Emit("ThuyenThucAn", "XemNangCapThucAn", "nangcap-" + NameThucAnChon + "-" + s);
  if (AllMenu::ins) AllMenu::ins->CloseMenu("MenuNangCapItem");
}

void ThuyenThucAn::ChonThuyen() {
  engine::EventSystem* events = engine::EventSystem::current();
  SceneObject* button = events ? events->currentSelectedGameObject() : nullptr;
  // The button's parent carries the boat's name, which serves as both the server payload and the
  // key of its picture and animator.
  SceneObject* frame = button ? button->parent() : nullptr;
  if (!frame) return;
  const std::string boat = frame->name();
  net::Emit("ThuyenThucAn", "ChonThuyenMacDinh", boat);
  if (SceneObject* list = contentTau.Get()) {
    // Old marks are cleared before the new one is set; in the other order this loop could switch
    // off the fresh mark.
    for (int i = 0; i < list->ChildCount(); ++i) {
      SceneObject* mark = island::ChildAt(list->Child(i), {0, 1});
      if (mark && mark->activeSelf()) mark->SetActive(false);
    }
  }
  ShowLook(boat);
  if (SceneObject* mark = island::ChildAt(frame, {1})) mark->SetActive(true);
}

void ThuyenThucAn::ShowLook(const std::string& boat) {
  // Repeats the lookup from Start, for when that found no active object or has not run yet.
  if (!imgThuyen) imgThuyen = SceneObject::FindActive("ThuyenThucAn");
  SceneObject* pic = island::ChildAt(imgThuyen.Get(), {0});
  if (!pic) {
    debug::LogWarning("ThuyenThucAn: no boat picture; look \"" + boat + "\" not shown");
    return;
  }
  if (auto* img = pic->GetComponent<engine::Image>()) {
    img->sprite = Inventory::LoadSprite(boat);
    // Has to follow the sprite change, because the size is taken from the sprite now set.
    img->SetNativeSize();
  }
  if (auto* a = pic->GetComponent<engine::Animator>()) a->SetController(Inventory::LoadAnimator(boat));
}

// Replaces the x scale instead of multiplying it, so repeated calls with 1 change nothing more; -1
// mirrors the boat.
void ThuyenThucAn::scale(float x) {
  SceneObject* boat = imgThuyen.Get();
  if (!boat) return;
  const engine::Vec3 s = boat->localScale();
  boat->SetLocalScale({x, s.y, s.z});
}

// The effect appears one unit above the given point, so y 2 becomes 3, and the delayed Destroy
// removes it without a routine.
void ThuyenThucAn::craeteHieuUng(float x, float y) {
  if (!Inventory::ins) return;
  auto effect = Inventory::ins->GetObj("HieuUng1");
  if (!effect) return;
  SceneObject* e = engine::Instantiate(*effect, engine::Vec3{x, y + 1, 0});
  if (!e) return;
  const engine::Vec3 s = e->localScale();
  e->SetLocalScale({1, 1.1f, s.z});
  e->SetActive(true);
  engine::Destroy(e, 1.5f);
}

}  // namespace game
