#pragma once
// Object templates: JSON files under the assets root ("GameData/Menu/X.json")
// read into an inactive prototype tree kept outside every scene, copied with
// Instantiate.
//
//   auto t = engine::Resources::Load<engine::Template>("GameData/Menu/MenuXacNhan");
//   if (t) engine::SceneObject* menu = engine::Instantiate(*t, canvas);
//
// File format (every key optional; unknown keys are errors):
//
//   {
//     "name": "MenuXacNhan",            default: the file's bare name (children: "SceneObject")
//     "tag": "trencung", "layer": 5, "active": true,
//     "position": [x, y] or [x, y, z],  local; z defaults to 0
//     "rotation": 90 or [x, y, z],      local Euler degrees (a number is about z)
//     "scale": [x, y] or [x, y, z],     local; z defaults to 1
//     "rect": {"anchoredPosition": [0, 0], "sizeDelta": [300, 80], ...},
//                                       fields of the "RectTransform" component (the
//                                       UI module registers it), added first
//     "components": [
//       {"type": "ThongBaoChon", "enabled": true,
//        "fields": {"btnChon": "@Panel/btnChon", "count": 3, "color": "#ff8800ff"}}
//     ],
//     "children": [ { ...same shape... } ]
//   }
//
// Field values by field kind: bool; integer; number; string; Vec2/Vec3 as
// [x, y(, z)]; Color as [r, g, b(, a)] in 0..1 or "#rrggbb(aa)"; resources as
// a path string; lists as arrays; object references as "@child/path" from
// the root ("@" is the root itself), "@path:Type" for a component of that
// registered type, null for none; persistent listeners as described in
// PersistentListeners.h. A reference into the template points into each copy.
//
// A file that cannot be read as a template fails as a whole with one message
// naming the file and the JSON path of the fault:
//   GameData/Menu/X.json: /children/2/components/0/fields/btnChon: no child "Panel/btnChon"

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/data/Resources.h"

namespace engine {

class SceneObject;

class Template {
 public:
  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  // The prototype (staged: never active, never found by scene look-ups).
  // Null once the runtime that held it has shut down.
  SceneObject* root() const { return root_.Get(); }
  const std::string& file() const { return file_; }

  // Reads `json`; `file` names it in messages ("GameData/Menu/X.json").
  static Result<std::shared_ptr<Template>> Parse(std::string_view json, std::string file);

  // The resource type Resources registers for templates: "<path>.json".
  static ResourceType<Template> ResourceTypeInfo();

 private:
  Template(SceneObject* root, std::string file);
  Ref<SceneObject> root_;
  std::string file_;
};

// Copies of a template's prototype (see Instantiate in SceneObject.h); null
// when the template has no prototype.
SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr);
SceneObject* Instantiate(const Template& t, Vec3 position, SceneObject* parent = nullptr);

}  // namespace engine
