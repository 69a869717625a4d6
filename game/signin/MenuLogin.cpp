/*
 * Turns a queue wait into one repeated login. LoginFacebook writes the wait into timecho, Update
 * drains it frame by frame, and at the end Update starts the holder's Loginfb, whose answer may
 * set a new wait. The countdown text is borrowed from the holder's loading panel in Start.
 */
#include "game/signin/MenuLogin.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/net/debug.h"
#include "game/signin/LoginFacebook.h"

namespace game {

void MenuLogin::Reflect(engine::Reflector<MenuLogin>& r) {
  r.Field("timecho", &MenuLogin::timecho)
      .Field("loginfb", &MenuLogin::loginfb)
      .Field("txttimecho", &MenuLogin::txttimecho);
}

LoginFacebook* MenuLogin::Holder() const {
  if (LoginFacebook* fb = loginfb.Get()) return fb;
  return LoginFacebook::ins.Get();
}

void MenuLogin::Start() {
  LoginFacebook* fb = Holder();
  engine::SceneObject* panel = fb ? fb->panelloaddao.Get() : nullptr;
  if (panel && panel->ChildCount() > 1) {
    txttimecho = panel->Child(1)->GetComponent<engine::Text>();
  }
  if (!txttimecho) debug::LogWarning("MenuLogin: no countdown text on the loading panel");
}

void MenuLogin::Update() {
  if (timecho <= 0) return;
  timecho -= engine::Time::deltaTime();
  if (txttimecho) {
    txttimecho->text =
        "Đang nhập sau " + std::to_string(static_cast<long long>(std::floor(timecho))) + " giây";
  }
  if (timecho <= 1) {
    if (LoginFacebook* fb = Holder()) {
      StartRoutine(fb->Loginfb());
    } else {
      debug::LogError("MenuLogin: no sign-in holder; the queued login is not sent");
    }
    if (txttimecho) txttimecho->text = "Đang đăng nhập...";
    // Without this reset the next frame would send the login again. It cannot wipe out a new wait,
    // since Loginfb yields a frame before it posts.
    timecho = 0;
  }
}

}  // namespace game
