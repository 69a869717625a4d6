/*
 * Turns template JSON into a prototype tree owned by a Template, and copies that tree on request.
 * Resources calls Parse through the loader in ResourceTypeInfo, and the Instantiate overloads pass
 * the prototype on to the SceneObject versions.
 */
#include "engine/data/Template.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ObjectJson.h"

namespace engine {

Template::Template(SceneObject* root, std::string file) : root_(root), file_(std::move(file)) {}

Template::~Template() {
  // The tree may have gone with its runtime before the last shared_ptr does, so both the Ref and
  // the current Runtime are checked first.
  if (SceneObject* r = root_.Get(); r && Runtime::Current()) DestroyImmediate(r);
}

Result<std::shared_ptr<Template>> Template::Parse(std::string_view json, std::string file) {
  using R = Result<std::shared_ptr<Template>>;
  // The bare file name names a root without "name".
  std::string bare = file;
  if (auto slash = bare.rfind('/'); slash != std::string::npos) bare.erase(0, slash + 1);
  // Cuts at the first dot: "GameData/Menu/X.json" became "X.json" above and is "X" now, and
  // "a.b.json" would give "a".
  if (auto dot = bare.find('.'); dot != std::string::npos) bare.erase(dot);
  Result<SceneObject*> built = detail::BuildTemplateTree(json, file, bare);
  if (!built) return R::Fail(built.error());
  return R::Ok(std::shared_ptr<Template>(new Template(built.value(), std::move(file))));
}

ResourceType<Template> Template::ResourceTypeInfo() {
  ResourceType<Template> t;
  t.name = "Template";
  t.extensions = {".json"};
  t.load = [](const ResourceLoadContext& c) { return Parse(c.text(), c.file); };
  return t;
}

SceneObject* Instantiate(const Template& t, SceneObject* parent) {
  SceneObject* root = t.root();
  return root ? Instantiate(root, parent) : nullptr;
}

SceneObject* Instantiate(const Template& t, Vec3 position, SceneObject* parent) {
  SceneObject* root = t.root();
  return root ? Instantiate(root, position, parent) : nullptr;
}

}  // namespace engine
