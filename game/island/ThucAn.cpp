/*
 * Handles a choice in the food bag. Each drop path hands the boat the piece template and then
 * sends the request through DropThucAn; Use and DropBinhTieuHoa first check that the boat is idle,
 * and Drop does not.
 */
#include "game/island/ThucAn.h"

#include "engine/core/SceneObject.h"
#include "game/island/ThamBan.h"
#include "game/island/ThuyenThucAn.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"

namespace game {

using engine::SceneObject;

void ThucAn::Reflect(engine::Reflector<ThucAn>& r) {
  r.Field("NameFood", &ThucAn::NameFood)
      .Field("ObjThucAn", &ThucAn::ObjThucAn)
      .Field("sPrite", &ThucAn::sPrite)
      .Method("Use", &ThucAn::Use)
      .Method("DropBinhTieuHoa", &ThucAn::DropBinhTieuHoa)
      .Method("Drop", &ThucAn::Drop)
      .Method("XemNangCapThucAn", &ThucAn::XemNangCapThucAn);
}

void ThucAn::Start() {
  if (!DauV) DauV = island::ChildAt(sceneObject(), {2});
  Boat();
}

// Looks the boat up on demand and caches it, so calls made before NetworkManager exists simply
// retry later.
ThuyenThucAn* ThucAn::Boat() {
  if (!thuyen && NetworkManager::ins) thuyen = NetworkManager::ins->GetComponent<ThuyenThucAn>();
  return thuyen.Get();
}

void ThucAn::Use() {
  ThuyenThucAn* boat = Boat();
  if (!boat || !boat->ThaThucAn) return;
  boat->ThucAnTha = sceneObject();
  Drop();
}

void ThucAn::DropBinhTieuHoa() {
  ThuyenThucAn* boat = Boat();
  if (!boat || !boat->ThaThucAn) return;
  boat->ThucAnTha = sceneObject();
  boat->thucAnobj = ObjThucAn;
  if (DauV) DauV->SetActive(true);
  Request();
}

void ThucAn::Drop() {
  // Set before the request, because the flight copies its pieces from thucAnobj.
  if (ThuyenThucAn* boat = Boat()) boat->thucAnobj = ObjThucAn;
  Request();
  if (DauV) DauV->SetActive(true);
}

void ThucAn::Request() {
  if (DropThucAn) {
    DropThucAn(NameFood);
  } else {
    debug::LogError("ThucAn: no drop request for \"" + NameFood + "\"");
  }
}

void ThucAn::XemNangCapThucAn() {
  // Remembered on the boat, whose NangCapThucAn later builds its message from this name.
  if (ThuyenThucAn* boat = Boat()) boat->NameThucAnChon = NameFood;
  net::Emit("ThucAn", "XemNangCapThucAn", "xem-" + NameFood);
}

}  // namespace game
