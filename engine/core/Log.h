#pragma once
// The engine's one log sink. Lines go to stderr as "time level text" unless a
// test installs its own sink. Never pass secrets (tokens, keys, passwords).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

using Sink = std::function<void(Level, std::string_view)>;

void SetLevel(Level level);
Level GetLevel();
bool Enabled(Level level);

// Writes one line when `level` is at or above the current level. Thread-safe.
void Write(Level level, std::string_view text);

// Replaces the stderr sink (nullptr restores it). Returns the previous sink.
Sink SetSink(Sink sink);

std::optional<Level> ParseLevel(std::string_view name);
std::string_view LevelName(Level level);

inline void Debug(std::string_view t) { Write(Level::Debug, t); }
inline void Info(std::string_view t) { Write(Level::Info, t); }
inline void Warning(std::string_view t) { Write(Level::Warning, t); }
inline void Error(std::string_view t) { Write(Level::Error, t); }

}  // namespace engine::log
