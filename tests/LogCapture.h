#pragma once
// Keeps the warnings and errors logged while it lives, in place of the
// engine's sink.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::log::SetSink([this](engine::log::Level l, std::string_view t) {
      if (l >= engine::log::Level::Warning) lines.emplace_back(t);
    });
  }
  ~LogCapture() { engine::log::SetSink(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines;

 private:
  engine::log::Sink previous_;
};

// For fixtures: every log line from CaptureLog() on, debug level included.
// The fixture resets the engine's sink when it ends.
class CapturedLog {
 public:
  void CaptureLog() {
    engine::log::SetLevel(engine::log::Level::Debug);
    engine::log::SetSink(
        [this](engine::log::Level, std::string_view line) { logLines.emplace_back(line); });
  }
  bool Logged(std::string_view part) const {
    for (const auto& l : logLines) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> logLines;
};

}  // namespace testsupport
