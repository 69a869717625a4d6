#pragma once
// ThuyenThucAn: the food boat of the game scene, on the main camera object
// beside CrGame (both refer to it as `thuyen`). A flight (bay) flies over
// the island on show and lets the food pieces fall one by one with a fixed
// rhythm; while it is out the boat is busy (ThaThucAn false) and takes no
// other food. It also sends the food upgrade and the boat choice.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class Image;
class SceneObject;
}  // namespace engine

namespace game {

class ThuyenThucAn : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ThuyenThucAn>& r);

  // Seconds before each piece, by piece number; pieces past the table wait
  // as long as its last entry.
  static constexpr std::array<float, 22> kWaits = {2.16f, 0.84f, 0.47f, 1.02f, 0.93f};
  static float WaitBefore(int piece);
  // Seconds between the last piece and the boat's return.
  static constexpr float kReturn = 2;
  // Where pieces land, around the island root.
  static constexpr float kMinX = -1.6f, kMaxX = 1.3f, kMinY = -0.5f, kMaxY = 1.5f;

  bool ThaThucAn = true;  // idle: a drop can start
  engine::Ref<engine::SceneObject> imgThuyen;  // the scene object "ThuyenThucAn"
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::SceneObject> ThuyenObject;
  engine::Ref<engine::Image> ImageThucAn;
  engine::Ref<engine::SceneObject> thucAnobj;  // template of one piece
  engine::Ref<engine::SceneObject> ThucAnTha;  // the food entry dropped last
  std::string NameThucAnChon;                  // the food whose upgrade view is open
  engine::Ref<engine::SceneObject> contentTau;  // the boats to choose from
  // The feeding-reward pop-up copied above a dragon that ate (child 0 the
  // player's experience, child 1 the dragon's), kept hidden.
  engine::Ref<engine::SceneObject> ObjThuongAn;

  // One flight of soluong pieces. Run with StartRoutine(bay(sprite, n)).
  engine::Routine bay(engine::SpritePtr spriteThucAn, int soluong);
  void NangCapThucAn(const std::string& s);
  // The boat whose button was pressed.
  void ChonThuyen();
  // The boat's look: the picture and look controller of the boat picture
  // (child 0 of "ThuyenThucAn"); the flight animator is left alone.
  void ShowLook(const std::string& boat);
  // The most pieces one flight drops; a larger count from an answer is cut
  // to it (logged).
  static constexpr int kMaxPieces = 100;
  void scale(float x);
  void craeteHieuUng(float x, float y);

 protected:
  void Start() override;
};

}  // namespace game
