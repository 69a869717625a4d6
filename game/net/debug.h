#pragma once
// The game's thin diagnostics wrapper over the engine log.

#include <string_view>

namespace game {

class debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
};

}  // namespace game
