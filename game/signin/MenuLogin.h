#pragma once
// MenuLogin: the login queue's countdown, on the main camera of the sign-in
// scene. While `timecho` is above 0 it counts down by the frame time and
// shows "Đang nhập sau N giây" on the loading panel's text; at 1 s or less
// it sends the game-server login again (as its own routine) and stops.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class Text;
}

namespace game {

class LoginFacebook;

class MenuLogin : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuLogin>& r);

  // Seconds left before the next login attempt; 0 when no countdown runs.
  float timecho = 0;
  // The sign-in holder (a scene value; the current holder when unset).
  engine::Ref<LoginFacebook> loginfb;
  // The countdown text: the loading panel's child 1.
  engine::Ref<engine::Text> txttimecho;

 protected:
  void Start() override;
  void Update() override;

 private:
  LoginFacebook* Holder() const;
};

}  // namespace game
