#pragma once
// Opening animations of menus and reward icons; each plays every time its
// object becomes active.
//
//   AnimMenu     grows from local scale (0.3, 0.3, 0) to (1, 1, 0) in 0.2 s.
//   AnimMenu1    drops in from 580 units above: the anchored position moves
//                up by 580, then the local position tweens to (its anchored
//                x, 0, 0) in 0.6 s.
//   HieuUngItem  from local scale (0.1, 0.1, 0) and a random whole angle in
//                [-180, 179] degrees, scales to (1, 1, 0), turns to 0 and
//                moves to its parent's position, each in 0.3 s.

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace game {

class AnimMenu : public engine::Component {
 public:
  static void Reflect(engine::Reflector<AnimMenu>& r) {}

 protected:
  void OnEnable() override;
};

class AnimMenu1 : public engine::Component {
 public:
  static void Reflect(engine::Reflector<AnimMenu1>& r) {}
  static constexpr float kDrop = 580.0f;

 protected:
  void OnEnable() override;
};

class HieuUngItem : public engine::Component {
 public:
  static void Reflect(engine::Reflector<HieuUngItem>& r) {}

 protected:
  void OnEnable() override;
};

}  // namespace game
