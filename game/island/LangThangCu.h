#pragma once
// LangThangCu: the walking of the older island wanderers (DragonController
// and Dorodichuyen). A wanderer walks by four direction flags (two together
// make a diagonal) or stands, redrawing its direction every `maxtime`
// seconds; it turns at the island's named fence triggers, falls into the
// water at the shore triggers and swims back to a landing point, and lands
// on its shadow after a fall. These tables are their own, not those of the
// newer island dragons. Every draw comes from the engine's seeded Random.
//
// The object carries a Rigidbody2D and a trigger collider; the shadow is a
// child with a SpriteRenderer (which child is the kind's choice).

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace engine {
class Animator;
class Collider2D;
class Rigidbody2D;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class LangThangCu : public engine::Component, public engine::PhysicsCallbacks2D {
 public:
  static void Reflect(engine::Reflector<LangThangCu>& r);

  float speed = 0.3f;
  float time = 0, maxtime = 0;
  bool left = false, right = false, up = false, down = false;
  bool dichuyen = true;  // walking; false stands still
  bool boi = false;      // swimming back to the island
  bool roi = false;      // falling after a high drop
  float timeconlai = 0;  // digestion seconds left, down to 0
  engine::Ref<engine::Rigidbody2D> rigid;
  engine::Ref<engine::SceneObject> chayvedao;  // swim target
  engine::Ref<engine::SceneObject> hieuung;    // the swimming effect
  engine::Ref<engine::SceneObject> bongrong;   // the shadow
  engine::Ref<engine::SpriteRenderer> SpBong;
  engine::Vec3 vitribong;  // y: height above the shadow when standing
  float scaledra = 0;      // base x scale: facing left
  engine::Vec3 Scale;
  engine::Ref<engine::Animator> anim;  // optional

  // A new direction (nothing while swimming): r in 1..16, see the .cpp.
  void Randichuyen();
  // Facing: the local x scale becomes x (scaledra faces left, -scaledra right).
  virtual void scale(float x);

 protected:
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  // Timer, direction change and the step along the set flags.
  void DragonMove();
  // One frame of swimming, while boi.
  void BoiVeDao();
  void DemTieuHoa();
  // Shows the shadow, drops the swimming effect and walks up the shore.
  void KetThucBoi();
  // Height of the creature above its shadow, recorded at start.
  void GhiChieuCaoBong();
  // A copy of the effect template `name` at `pos`, under `parent`; null
  // (logged by the loader) when the template is missing.
  static engine::SceneObject* TaoHieuUng(std::string_view name, engine::Vec3 pos,
                                         engine::SceneObject* parent);

  // The object whose children 0, 1, 2 are the left, bottom and right
  // landing points for the water triggers.
  virtual engine::SceneObject* ChoCapBen() const = 0;
  // Whether a water trigger starts a swim now.
  virtual bool VaoNuocDuoc() const { return !boi; }
  // Contacts of the kind's own (after the shared ones).
  virtual void VaChamRieng(engine::Collider2D* other) {}
  void SetAnimBool(std::string_view name, bool value);

 private:
  void HuongHangRao(std::string_view fence);
};

}  // namespace game
