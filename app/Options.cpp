/*
 * Works out default paths for this machine and turns the command line into Options. The defaults
 * are copied in first, then each argument overwrites its field or adds to a list. The first fault
 * ends parsing with a message and no options, so a caller never gets a half-filled result. Steps
 * are parsed here as well, which reports a malformed walk before anything runs.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace app {
namespace fs = std::filesystem;

Defaults MachineDefaults(const char* argv0) {
  Defaults d;
  // Assets: the source tree's assets/ when built from it, else an installed
  // share/velmora/assets beside the binary's prefix.
  fs::path source = fs::path(VELMORA_SOURCE_DIR);
  std::error_code ec;
  // The error_code overload makes a missing or unreadable folder count as false instead of
  // throwing. Assets and config are chosen together, so both come from the source tree or both
  // from the installed prefix.
  if (fs::is_directory(source / "assets", ec)) {
    d.assets = (source / "assets").string();
    d.config = (source / "config" / "client.json").string();
  } else {
    fs::path exe = fs::weakly_canonical(fs::path(argv0 ? argv0 : "velmora"), ec);
    // Going up twice drops the binary's name and its folder: /usr/local/bin/velmora gives
    // /usr/local, and the assets are then /usr/local/share/velmora/assets.
    fs::path prefix = exe.parent_path().parent_path();
    d.assets = (prefix / "share" / "velmora" / "assets").string();
    d.config = (prefix / "share" / "velmora" / "config" / "client.json").string();
  }
  // A variable that is set but empty counts as unset, or the path would become relative to the
  // working folder. Only with neither variable usable is the relative .velmora taken.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    d.dataDir = (fs::path(xdg) / "velmora").string();
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    d.dataDir = (fs::path(home) / ".local" / "share" / "velmora").string();
  } else {
    d.dataDir = ".velmora";
  }
  return d;
}

namespace {

ParseResult Fail(std::string msg) { return ParseResult{std::nullopt, std::move(msg)}; }

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args, const Defaults& defaults) {
  Options o;
  o.assets = defaults.assets;
  o.config = defaults.config;
  o.dataDir = defaults.dataDir;

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string name = a;
    std::optional<std::string> inlineValue;
    // Only the first "=" splits, so --step=type:Name=An gives the name --step and the value
    // type:Name=An. Arguments without a leading "--" stay whole.
    if (a.rfind("--", 0) == 0) {
      if (auto eq = a.find('='); eq != std::string::npos) {
        name = a.substr(0, eq);
        inlineValue = a.substr(eq + 1);
      }
    }
    // Takes the inline value if there is one, else the next argument, and moves i on so that the
    // loop does not read it as an option. That argument is taken as it is, leading dashes
    // included. An empty value counts as missing, so --scene= fails just like --scene at the end
    // of the line.
    auto value = [&](std::string& out) -> bool {
      if (inlineValue) {
        out = *inlineValue;
      } else if (i + 1 < args.size()) {
        out = args[++i];
      } else {
        return false;
      }
      return !out.empty();
    };
    // Flags check this so that --headless=no is refused; otherwise the value would be dropped and
    // the flag still switched on.
    auto noValue = [&]() { return !inlineValue.has_value(); };

    if (name == "--help" || name == "-h") {
      if (!noValue()) return Fail("option " + name + " takes no value");
      // Parsing goes on after --help, so a later bad argument still makes the whole result a
      // failure.
      o.help = true;
    } else if (name == "--headless") {
      if (!noValue()) return Fail("option --headless takes no value");
      o.headless = true;
    } else if (name == "--assets") {
      if (!value(o.assets)) return Fail("option --assets needs a folder");
    } else if (name == "--config") {
      if (!value(o.config)) return Fail("option --config needs a file");
    } else if (name == "--data-dir") {
      if (!value(o.dataDir)) return Fail("option --data-dir needs a folder");
    } else if (name == "--screenshot") {
      if (!value(o.screenshot)) return Fail("option --screenshot needs a file");
    } else if (name == "--dump-scene") {
      if (!value(o.dumpScene)) return Fail("option --dump-scene needs a file");
    } else if (name == "--frame-times") {
      if (!value(o.frameTimes)) return Fail("option --frame-times needs a file");
    } else if (name == "--scene") {
      if (!value(o.scene)) return Fail("option --scene needs a scene name");
    } else if (name == "--press") {
      std::string v;
      if (!value(v)) return Fail("option --press needs a button name");
      // --press and --step add to their lists with each use, and the steps keep their order on the
      // command line. For the other options that take a value, the last use wins.
      o.press.push_back(std::move(v));
    } else if (name == "--step") {
      std::string v;
      if (!value(v)) return Fail("option --step needs press:NAME, tap:NAME, drag:NAME>TO, type:NAME=TEXT, wait:NAME or gone:NAME");
      auto step = ParseAutoStep(v);
      if (!step) return Fail("option --step needs press:NAME, tap:NAME, drag:NAME>TO, type:NAME=TEXT, wait:NAME or gone:NAME, not '" + v + "'");
      o.steps.push_back(std::move(*step));
    } else if (name == "--until") {
      if (!value(o.until)) return Fail("option --until needs an object name");
    } else if (name == "--frames") {
      std::string v;
      if (!value(v)) return Fail("option --frames needs a number");
      long n = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // from_chars stops at the first character that does not fit, so p must reach the end: "12x"
      // stops at the x and is refused. A number too large for long sets ec, and "-3" parses but
      // fails the check for at least 1.
      if (ec != std::errc() || p != v.data() + v.size() || n < 1) {
        return Fail("option --frames needs a whole number of at least 1, not '" + v + "'");
      }
      o.frames = n;
    } else if (name == "--log-level") {
      std::string v;
      if (!value(v)) return Fail("option --log-level needs one of debug, info, warning, error, off");
      auto level = engine::log::ParseLevel(v);
      if (!level) return Fail("unknown log level '" + v + "' (debug, info, warning, error, off)");
      o.logLevel = *level;
    } else {
      // Quotes the whole argument, with any "=value", not just the name split from it. Stray words
      // without dashes end up here too.
      return Fail("unknown option '" + a + "' (see --help)");
    }
  }
  return ParseResult{o, {}};
}

// The text is written by hand and has to follow the code: a new option needs a line here as well
// as a branch in ParseOptions, and the 30 frames under --until repeat AutoPress::kUntilFrames.
std::string UsageText() {
  return
      "usage: velmora [options]\n"
      "  --assets DIR       assets root (default: the source tree's assets/)\n"
      "  --config FILE      client configuration (default: config/client.json)\n"
      "  --data-dir DIR     settings store and caches (default: $XDG_DATA_HOME/velmora)\n"
      "  --headless         no window and no audio device\n"
      "  --frames N         quit after N frames\n"
      "  --scene NAME       load this scene at start instead of the sign-in scene (e.g. EngineDemo)\n"
      "  --screenshot FILE  write a PNG of the last frame (1280 x 720; headless too, drawn off screen)\n"
      "  --dump-scene FILE  write the live object tree as JSON at exit (names, active flags, texts,\n"
      "                     pictures, screen boxes, each text line's box); SIGUSR1 writes it (and\n"
      "                     --screenshot) mid-run\n"
      "  --frame-times FILE write each frame's time (wall clock ms, work ms) at exit, for measurements\n"
      "  --press NAME       press the button NAME (or path) each time it comes into view (repeatable)\n"
      "  --step ACTION:NAME one step of a walk, in order (repeatable): press:NAME presses a button,\n"
      "                     tap:NAME taps an object through the pointer (event triggers, colliders),\n"
      "                     drag:NAME>TO drags NAME through the pointer and lets go over TO,\n"
      "                     type:NAME=TEXT types TEXT into an input field, wait:NAME waits\n"
      "                     (wait:NAME=TEXT until its label reads TEXT), gone:NAME waits until\n"
      "                     NAME is no longer shown; each other step first waits for NAME\n"
      "                     (or path) to show\n"
      "  --until NAME       end the run once the steps are done and NAME (or path) has shown for 30 frames\n"
      "  --log-level LEVEL  debug, info, warning, error or off (default: info)\n"
      "  --help             this text\n"
      "A fault in the command line, the assets folder, the configuration or the data\n"
      "folder prints one line on stderr and exits with code 2.\n";
}

}  // namespace app
