#pragma once
// CuocTrangTri: the pickaxe cursor that removes decorations. While switched
// on it follows the pointer; the decoration whose collider it entered last
// is the choice (tinted grey), and leaving any decoration clears the choice.
// Switching it off asks the server to remove the choice ("DeleteTrangtri"
// with the decoration's index on the island) and puts the cursor back on
// its parent, its resting place. Which control switches it is the scene's.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace engine {
class Collider2D;
}

namespace game {

class CrGame;
class NetworkManager;

class CuocTrangTri : public engine::Component, public engine::PhysicsCallbacks2D {
 public:
  static void Reflect(engine::Reflector<CuocTrangTri>& r);

  static constexpr float kActiveScale = 2.5f;
  static constexpr float kRestScale = 1.5f;

  // Sibling index under "ObjectTrangTri" of the decoration under the cursor;
  // -1 for none.
  int indexobjectcanxoa = -1;
  bool Enable = true;
  engine::Ref<engine::Collider2D> col;  // the decoration collider entered last
  engine::Vec3 Scale;
  engine::Vec3 mousePosition;
  engine::Ref<CrGame> crGame;
  engine::Ref<NetworkManager> net;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace game
