#pragma once
// The first-play tutorial. It comes with the social subsystem; the type
// exists so that scenes and the name entry can refer to it.

#include "engine/core/Component.h"

namespace game {

class Guide : public engine::Component {};

}  // namespace game
