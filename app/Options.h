#pragma once
// Command line of the velmora client.

#include <optional>
#include <string>
#include <vector>

#include "app/AutoPress.h"
#include "engine/core/Log.h"

namespace app {

struct Options {
  std::string assets;     // assets root
  std::string config;     // client configuration file
  std::string dataDir;    // settings store and caches
  bool headless = false;  // no window, no audio device
  long frames = -1;       // quit after this many frames; -1 runs until quit
  std::string screenshot; // PNG of the last frame
  std::string dumpScene;  // JSON of the live object tree at exit
  std::string frameTimes; // each frame's work time, written at exit
  std::string scene;      // scene loaded at start ("" : the first of the build list)
  std::vector<std::string> press;  // buttons pressed whenever they come into view
  std::vector<AutoStep> steps;     // presses, taps and waits in order
  std::string until;               // the run ends once the steps are done and this shows
  engine::log::Level logLevel = engine::log::Level::Info;
  bool help = false;
};

struct ParseResult {
  std::optional<Options> options;  // set on success
  std::string error;               // one line, set on failure
};

// Defaults that depend on the machine: where assets, config and data live.
struct Defaults {
  std::string assets;
  std::string config;
  std::string dataDir;
};

Defaults MachineDefaults(const char* argv0);

ParseResult ParseOptions(const std::vector<std::string>& args, const Defaults& defaults);

std::string UsageText();

}  // namespace app
