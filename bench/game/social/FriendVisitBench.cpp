// Applying a friend-visit answer whose first island has 30 dragons, 4 built
// plots and 100 decorations on the real game scene, headless. Each run gets
// a freshly loaded scene (outside the timing).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/package/Package.h"
#include "engine/data/render/RenderResources.h"
#include "engine/net/FakeNet.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "game/net/RequestJson.h"
#include "game/net/SettingsStore.h"
#include "game/signin/LoginFacebook.h"
#include "game/social/Friend.h"
#include "bench/game/GameSceneBench.h"
#include "bench/game/IslandSnapshot.h"
#include "tests/game/GameTypes.h"

namespace {

namespace fs = std::filesystem;

// Both sizes shape the answer text built by LargeVisit; changing either makes the timings
// incomparable with earlier ones.
constexpr int kDragons = 30;
constexpr int kDecorations = 100;

std::string Q(const std::string& s) { return "\"" + s + "\""; }

// Builds the answer as JSON text, so the benchmark feeds the game a document that went through the
// real parser. Most numbers are quoted strings; only the cap values are bare.
std::string LargeVisit() {
  const std::string dragons = benchsupport::IslandDragons(kDragons);
  std::string decorations;
  for (int i = 0; i < kDecorations; ++i) {
    if (i > 0) decorations += ",";
    // Lays the decorations out on a 10 by 10 grid without overlap, and makes each tenth one a
    // TocLenh: i = 37 is a CayThong at x 7, y 3, and i = 40 a TocLenh at x 0, y 4.
    decorations += R"({"name":)" + Q(i % 10 == 0 ? "TocLenh" : "CayThong") + R"(,"x":)" +
                   Q(std::to_string(i % 10)) + R"(,"y":)" + Q(std::to_string(i / 10)) + "}";
  }
  return R"({"status":"0","data":{"dao":[{"leveldao":"2","congtrinh":[{"name":"MoVang","cap":1},)"
         R"({"name":"MoVang","cap":2},{"name":"NhaGo","cap":1},{"name":"NhaGo","cap":3}],)"
         R"("rong":[)" + dragons + R"(],"trangtri":[)" + decorations + R"(]}],)"
         R"("coban":{"vang":"1.5K","toc":"Lua","level":"12","exp":"25","maxexp":"100"},)"
         R"("tenhienthi":"Ban Than","taikhoan":"acc-fr"}})";
}

// The decoration templates (the bag look and the animated island look) and
// the clan-token animator, which the assets do not hold.
bool AddDecorations() {
  // Assembles the package in memory and gives up with false at the first step that fails, before
  // anything is added to Resources.
  engine::PackageBuilder b;
  auto bytes = [](std::string_view s) { return engine::PackageBytes(s.begin(), s.end()); };
  for (const char* name : {"CayThong", "TocLenh"}) {
    // Both templates share one shape: a child Tui that is active and a child Dao that starts
    // inactive and carries the Animator.
    const std::string t = std::string(R"({"name": ")") + name +
                          R"(", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}],
               "children": [{"name": "Tui", "rect": {}},
                            {"name": "Dao", "active": false, "components": [{"type": "Animator"}]}]})";
    if (!b.AddBytes(std::string("GameData/Item/") + name + ".json", bytes(t))) return false;
  }
  if (!b.AddBytes("GameData/Animator/TocLenhLua.json",
                  bytes(R"({"defaultState": "Idle", "states": [{"name": "Idle", "length": 1}]})"))) {
    return false;
  }
  auto built = b.Build();
  if (!built) return false;
  auto pkg = engine::Package::OpenBytes(*built);
  if (!pkg) return false;
  engine::Resources::AddPackage(std::move(pkg).value(), "decorations");
  return true;
}

void BM_ApplyLargeVisit(benchmark::State& state) {
  benchsupport::GameSceneBench b("visit");
  if (!b.Ready(state, [](engine::Registry& r) { testsupport::RegisterGameTypes(r); })) return;
  if (!AddDecorations()) {
    state.SkipWithError("no decorations");
    return;
  }

  // Parsed once before the loop, so the timing covers applying the answer and not reading it.
  auto answer = game::RequestJson::Parse(LargeVisit());
  if (!answer) {
    state.SkipWithError("the visit answer does not parse");
    return;
  }
  int placed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Applying the answer fills the scene, so each iteration needs a new one. Friend::ins is read
    // again after the load rather than cached, since a kept pointer could belong to the scene
    // before.
    b.LoadGameScene();
    state.ResumeTiming();
    game::Friend::ins->QuaNhaFriendAnswer(*answer);
    state.PauseTiming();
    // Counted with the timer stopped. placed is overwritten each time, so the counter shows the
    // last iteration only.
    engine::SceneObject* first = game::Friend::ins->DaoFriend->Child(0);
    placed = first->FindChild("RongFriendDao")->ChildCount() - 3 + first->FindChild("TrangTriFriend")->ChildCount();
    // The timer must be running again when the iteration ends, because the next one begins by
    // pausing it.
    state.ResumeTiming();
  }
  state.counters["placed"] = placed;
  state.counters["warnings"] = b.warnings;
}
// The count is fixed because the library would otherwise choose it from the timed part alone and
// repeat the much longer untimed scene loads many times.
BENCHMARK(BM_ApplyLargeVisit)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
