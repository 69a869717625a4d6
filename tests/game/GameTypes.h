#pragma once
// The component types the game scene and its templates name, for tests that
// load the real scene or templates: the engine's presentation and physics
// types and the program's own registration (game::Register, every game
// library with the operations it brings). A test that fakes an operation
// replaces it by name (Ops().Replace) and so restores the program's version.
// Link game_all.

#include "engine/audio/Audio.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Register.h"
#include "engine/ui/Ui.h"
#include "game/Register.h"

namespace testsupport {

inline void RegisterGameTypes(engine::Registry& r) {
  engine::RegisterRender(r);
  engine::RegisterUi(r);
  engine::RegisterAudio(r);
  engine::RegisterPhysics(r);
  game::Register(r);
}

}  // namespace testsupport
