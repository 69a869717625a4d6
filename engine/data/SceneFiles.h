#pragma once
// Scene files: "Scenes/<name>.json" read through Resources, in the build
// order listed by "Scenes/index.json":
//
//   {"scenes": ["Login", "SampleScenetest"]}
//
// A scene file holds its root objects in order:
//
//   {"objects": [
//     {"name": "Main Camera", "tag": "MainCamera", "components": [...]},
//     {"name": "Canvas", "rect": {...}, "children": [
//       {"template": "GameData/Menu/MenuXacNhan", "name": "MenuXacNhan", "active": false,
//        "position": [0, 0]}
//     ]}
//   ]}
//
// Objects are written as in Template.h; references are paths from the scene
// ("@Canvas/MenuXacNhan/Panel": a root object, then a child path). A node
// with "template" places a copy of that template, optionally renamed, shown or
// hidden and placed (name, active, position, rotation, scale); the copy keeps
// the template's root name unless renamed. A faulty file builds nothing: the
// load is logged with the file and JSON path of the fault.
//
//   engine::Resources::SetRoot(assetsDir);
//   engine::InstallSceneFiles();              // the SceneManager's source of scenes
//   engine::SceneManager::LoadScene("Login");

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/Scene.h"

namespace engine {

class SceneFileSource final : public SceneSource {
 public:
  // Reads the index through the current Resources store.
  static Result<std::unique_ptr<SceneFileSource>> Open(std::string indexFile = "Scenes/index.json");

  std::vector<std::string> SceneNames() const override { return names_; }
  bool Has(std::string_view name) const override;
  Result<bool> Build(std::string_view name, Scene& scene) override;

 private:
  std::vector<std::string> names_;
};

// Opens the index and adds the scene files to the SceneManager. False (and
// logged) when the index cannot be read.
bool InstallSceneFiles(std::string indexFile = "Scenes/index.json");

}  // namespace engine
