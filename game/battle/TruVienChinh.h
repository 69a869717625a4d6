#pragma once
// TruVienChinh: a tower of the stage (child 0 of a team root, "truxanh" or
// "trudo"). Three HP bars are used from index 2 down to 0; a bar breaks
// when its HP is no longer above 0 (damage beyond it is lost), and the fall
// of the last one ends the battle: won when "trudo" fell, lost otherwise.
// Modes may set allmau, Hp, MaxHp, spriteMau and actionwin before a fight.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

class TruVienChinh : public engine::Component {
 public:
  static void Reflect(engine::Reflector<TruVienChinh>& r);

  std::vector<float> Hp{10000, 10000, 10000};
  std::vector<float> MaxHp{10000, 10000, 10000};
  engine::Ref<engine::Image> MauTru;         // the bar's fill; its parent is the bar
  std::vector<engine::SpritePtr> spriteMau;  // the bar picture of each index
  std::uint8_t allmau = 2;                   // the current bar
  engine::Ref<engine::Animator> anim;
  std::function<void()> actionwin;  // run once when the last bar breaks

  // Full again: bar 2 with its picture, 10000 x 3, the red tower's sprite on.
  void ReserHp();
  // The tower takes maumat; in the online arena only its echo is sent
  // unless setOnline.
  void MatMau(float maumat, bool setOnline);
  // The last bar broke (until the next ReserHp).
  bool DaSup() const { return allmau == 0 && !Hp.empty() && Hp[0] <= 0; }
  // The fill of the current bar.
  void LoadImgHp();

 protected:
  void Start() override;

 private:
  // allmau within the arrays; an index beyond one is clamped, with one warning.
  int Bar();
  void SetBarSprite(int index);
  engine::Routine KetThuc(bool thang);

  bool warned_ = false;
  // The wait from the fall to the battle's end; a reset (the battle left or
  // begun again) stops it, so a left battle is never ended afterwards.
  engine::RoutineHandle ketThuc_;  // the one warning of a bad bar index was logged
};

}  // namespace game
