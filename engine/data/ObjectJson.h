#pragma once
// Internal to engine/data: builds object trees from template and scene JSON.
// Everything is built in the staging area (outside every scene) and checked
// whole; on any fault the partial tree is freed and the error names the file
// and the JSON path of the fault.

#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {
class SceneObject;
}

namespace engine::detail {

// A template's prototype: a new staged root. `defaultName` names a root
// without "name".
Result<SceneObject*> BuildTemplateTree(std::string_view json, const std::string& file,
                                       const std::string& defaultName);

// A scene file {"objects": [...]}: a new staged holder whose children are
// the scene's root objects, in order.
Result<SceneObject*> BuildSceneTree(std::string_view json, const std::string& file);

}  // namespace engine::detail
