#pragma once
// The challenge arena's ranking pages (menu "MenuTopLoiDai"), 100 pages of
// the ladder asked from the server one at a time ("Main"/"GetTopLoiDai").
//
// A row (child k of AllTop shows entry k of the page): child 1 the avatar
// image, child 2 the frame image (also the control that opens the player's
// profile; it takes the player's account id as its name), child 3 the rank
// badge, child 4 the name text, child 5 the rank text.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class BXHLoiDai : public engine::Component {
 public:
  static void Reflect(engine::Reflector<BXHLoiDai>& r);

  static constexpr int kSoTrang = 100;

  // Rank badges of ranks 1, 2 and 3, and of every rank from 4.
  engine::SpritePtr Top1, Top2, Top3, Top;
  // The page shown, 1 to kSoTrang.
  std::int32_t trang = 1;
  engine::Ref<engine::SceneObject> AllTop;
  engine::Ref<engine::Text> txtTrang;

  // Asks for page `trang`.
  void GetTopp();
  // The paging buttons: i > 0 the next page, i < 0 the previous one; nothing
  // past either end.
  void SangTrang(int i);
  // A row's frame image (the pressed control): the profile of that player.
  void XemThongTin();
  // Closes the ranking (the menu is destroyed).
  void Exit();

 protected:
  void Start() override;

 private:
  void HienTrang(const RequestJson& ans);
};

}  // namespace game
