/*
 * Forwards each text unchanged to the engine log, at the level the method's name gives.
 */
#include "game/net/debug.h"

#include "engine/core/Log.h"

namespace game {

void debug::Log(std::string_view text) {
  engine::log::Info(text);
}
void debug::LogWarning(std::string_view text) {
  engine::log::Warning(text);
}
void debug::LogError(std::string_view text) {
  engine::log::Error(text);
}

}  // namespace game
