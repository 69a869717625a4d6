/*
 * Filters each line by level, then hands it to the installed sink or, when there is none, to
 * stderr. The level is atomic, so a filtered line costs no lock; the sink is guarded by a mutex
 * that also keeps lines from different threads from interleaving.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine::log {
namespace {

std::atomic<Level> g_level{Level::Info};
std::mutex g_mutex;
Sink g_sink;  // guarded by g_mutex

void WriteStderr(Level level, std::string_view text) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  // The _r form fills the caller's tm instead of a shared static one.
  localtime_r(&secs, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", &tm);
  const std::string_view name = LevelName(level);
  // A string_view need not end in a zero byte, so each length is passed as the precision.
  std::fprintf(stderr, "%s.%03d %.*s %.*s\n", stamp, static_cast<int>(ms),
               static_cast<int>(name.size()), name.data(), static_cast<int>(text.size()),
               text.data());
}

}  // namespace

void SetLevel(Level level) { g_level.store(level); }
Level GetLevel() { return g_level.load(); }
// Setting Off silences everything, since Error (3) is below Off (4).
bool Enabled(Level level) { return level != Level::Off && level >= g_level.load(); }

void Write(Level level, std::string_view text) {
  if (!Enabled(level)) return;
  // The lock is held while the sink runs, so a sink must not log or call SetSink.
  std::lock_guard lock(g_mutex);
  if (g_sink) {
    g_sink(level, text);
  } else {
    WriteStderr(level, text);
  }
}

Sink SetSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  Sink old = std::move(g_sink);
  g_sink = std::move(sink);
  return old;
}

std::optional<Level> ParseLevel(std::string_view name) {
  if (name == "debug") return Level::Debug;
  if (name == "info") return Level::Info;
  if (name == "warning" || name == "warn") return Level::Warning;
  if (name == "error") return Level::Error;
  if (name == "off") return Level::Off;
  return std::nullopt;
}

std::string_view LevelName(Level level) {
  switch (level) {
    case Level::Debug: return "DEBUG";
    case Level::Info: return "INFO";
    case Level::Warning: return "WARN";
    case Level::Error: return "ERROR";
    case Level::Off: return "OFF";
  }
  return "?";
}

}  // namespace engine::log
