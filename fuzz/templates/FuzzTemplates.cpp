// Template and scene files read from any text, with every component type
// of the engine and the game registered as in the client. The first byte
// picks the reader: even, a template (then copied once, hidden, so the
// reference remapping of Instantiate runs too); odd, a scene file. Scene
// nodes that name a template load it from the assets folder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Engine.h"
#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ObjectJson.h"
#include "engine/data/Template.h"
#include "engine/testing/Harness.h"

namespace {

engine::testing::Harness* harness = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Refusals are the expected outcome of most inputs; their log lines would
  // drown the fuzzer's own output.
  engine::log::SetSink([](engine::log::Level, std::string_view) {});
  harness = new engine::testing::Harness();  // lives for the whole run
  app::RegisterEngine(harness->runtime(), std::string(VELMORA_SOURCE_DIR) + "/assets");
  app::RegisterGame(harness->registry());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view json(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((data[0] & 1) == 0) {
    auto t = engine::Template::Parse(json, "GameData/Fuzz/Fuzz.json");
    if (!t) return 0;
    engine::SceneObject* holder = engine::SceneObject::Create("holder");
    holder->SetActive(false);
    engine::Instantiate(**t, holder);
    engine::DestroyImmediate(holder);
  } else {
    auto holder = engine::detail::BuildSceneTree(json, "Scenes/Fuzz.json");
    if (holder) engine::DestroyImmediate(*holder);
  }
  return 0;
}
