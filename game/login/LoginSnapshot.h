#pragma once
// The login answer "LoginSuccess" and the login snapshot it carries.
//
// LoginSuccess tells three forms apart: a refusal ("trangthai": its text on
// the loading overlay, the channel closed for "Tài khoản đang đăng nhập ở
// nơi khác", the application quits 10 s later); a repeat on a running
// session (a running battle is lost, "QuaDao" and "Gettime" are emitted);
// and the first login, which downloads the dragon package "alldragon" with
// its progress on the full loading screen (50 % to 99 %), applies the
// snapshot and runs the closing steps. A failed download tells the player
// and offers the way back to sign-in (GameScreen::LoadFailed).
//
// ApplySnapshot runs the steps in order; each step is guarded on its own: a
// missing key or a value of the wrong shape ends that step (logged), keeps
// what it applied and lets the later steps run, so the loading screen is
// always hidden. Island 0 is marked loaded (Dao.load) once built, so a
// later island record for it is not applied twice. Armour rows enter one
// armour entry per piece and no full-count entry.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/net/EventJson.h"

namespace engine {
class Image;
}

namespace game::login {

// The picture road the closing steps put the avatar and its frame through:
// folder, picture name, target image. Unset, it is the friend controller's
// LoadImage; tests set a recorder and clear it again.
using PictureRoad =
    std::function<void(const std::string&, const std::string&, engine::Ref<engine::Image>)>;
PictureRoad& LoadImageRoad();

void LoginSuccess(const PushEvent& e);

// The snapshot steps (island 0, bag, quests, gift box and top bar) and then
// the closing steps. Returns the number of steps that were cut short.
int ApplySnapshot(const EventJson& s);

// The hatchery picture address of a level: one picture per five levels.
std::string HatcheryPicture(int levelNhaAp);

}  // namespace game::login
