#pragma once
// The component types the game scene and its templates name, for tests that
// load the real scene or templates: the engine's presentation and physics
// types and the game libraries the scene names (battle for its stage).

#include "engine/audio/Audio.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Register.h"
#include "engine/ui/Ui.h"
#include "game/battle/Register.h"
#include "game/island/Register.h"
#include "game/modes/LoiDai.h"
#include "game/net/Register.h"
#include "game/shell/Register.h"
#include "game/signin/Register.h"
#include "game/social/Register.h"

namespace testsupport {

inline void RegisterGameTypes(engine::Registry& r) {
  engine::RegisterRender(r);
  engine::RegisterUi(r);
  engine::RegisterAudio(r);
  engine::RegisterPhysics(r);
  game::net::Register(r);
  game::shell::Register(r);
  game::signin::Register(r);
  game::island::Register(r);
  game::battle::Register(r);
  game::social::Register(r);
  r.Add<game::LoiDai>("LoiDai");  // the challenge lobby of the game scene
}

}  // namespace testsupport
