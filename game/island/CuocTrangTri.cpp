/*
 * Keeps one chosen decoration as a sibling index and turns the switching off of the cursor into a
 * removal request. Trigger contacts write indexobjectcanxoa and the tint, Update only moves the
 * cursor, and OnDisable reads the index, sends it and then resets everything for the next use.
 * Enable mirrors the switched-on state so that contacts ending after the switch-off change
 * nothing.
 */
#include "game/island/CuocTrangTri.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/island/BagDrag.h"
#include "game/island/ThamBan.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/shell/CrGame.h"

namespace game {

using engine::SceneObject;

namespace {

const engine::Color kChosen{0.4811321f, 0.4788626f, 0.4788626f, 1};

// A collider on a direct child of a placed decoration.
bool IsDecoration(const engine::Collider2D* c) {
  // The expected nesting is ObjectTrangTri, then the decoration, then the object with the
  // collider. A collider nested higher or deeper fails the name test, and a missing parent simply
  // gives false.
  const SceneObject* look = c != nullptr ? c->sceneObject()->parent() : nullptr;
  const SceneObject* list = look != nullptr ? look->parent() : nullptr;
  return list != nullptr && list->name() == "ObjectTrangTri";
}

// Accepts null because OnDisable passes col even when no decoration was ever entered. A
// SpriteRenderer wins over an Image when both are present.
void Tint(engine::Collider2D* c, engine::Color colour) {
  if (c == nullptr) return;
  if (auto* sr = c->sceneObject()->GetComponent<engine::SpriteRenderer>()) {
    sr->color = colour;
  } else if (auto* img = c->sceneObject()->GetComponent<engine::Image>()) {
    img->color = colour;
  }
}

}  // namespace

void CuocTrangTri::Reflect(engine::Reflector<CuocTrangTri>& r) {
  r.Field("indexobjectcanxoa", &CuocTrangTri::indexobjectcanxoa)
      .Field("Enable", &CuocTrangTri::Enable);
}

void CuocTrangTri::Awake() {
  if (SceneObject* cam = SceneObject::FindActive("Main Camera")) {
    crGame = cam->GetComponent<CrGame>();
    net = cam->GetComponent<NetworkManager>();
  }
}

void CuocTrangTri::OnEnable() {
  Enable = true;
  Scale.x = Scale.y = kActiveScale;
  sceneObject()->SetLocalScale(Scale);
}

void CuocTrangTri::Start() {
  sceneObject()->SetPosition({0, 0, 0});
  Scale = sceneObject()->localScale();
}

void CuocTrangTri::Update() {
  if (auto to = island::FollowPointer(*sceneObject()))
    mousePosition = {to->x + island::kPointerOffsetX, to->y, 0};
}

void CuocTrangTri::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!IsDecoration(other)) return;
  col = other;
  Tint(other, kChosen);
  // The index is that of the collider's parent, since the decoration itself, not its picture, is
  // the direct child of ObjectTrangTri.
  indexobjectcanxoa = other->sceneObject()->parent()->GetSiblingIndex();
}

void CuocTrangTri::OnTriggerExit2D(engine::Collider2D* other) {
  if (!Enable || !IsDecoration(other)) return;
  Tint(other, engine::Color::white());
  indexobjectcanxoa = -1;
}

void CuocTrangTri::OnDisable() {
  Enable = false;
  // Only switching the cursor off removes; its object going away does not.
  if (indexobjectcanxoa != -1 && !sceneObject()->isDestroying() && !isDestroying()) {
    net::Emit("CuocTrangTri", "DeleteTrangtri", std::to_string(indexobjectcanxoa));
  }
  // Cleared after the request, so that switching on and off again without a new contact sends
  // nothing.
  indexobjectcanxoa = -1;
  if (SceneObject* rest = sceneObject()->parent()) sceneObject()->SetPosition(rest->position());
  Scale.x = Scale.y = kRestScale;
  sceneObject()->SetLocalScale(Scale);
  Tint(col.Get(), engine::Color::white());
}

}  // namespace game
