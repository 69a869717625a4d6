/*
 * Serves scenes to the SceneManager from JSON files read through Resources. InstallSceneFiles
 * opens the index once and hands the source over; from then on Has answers from the stored name
 * list, while Build reads the scene's own file on every call. The index must therefore be readable
 * from a root or package before installing, and later edits to it go unnoticed by a source already
 * opened.
 */
#include "engine/data/SceneFiles.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ObjectJson.h"
#include "engine/data/Resources.h"
#include "engine/json/Json.h"

namespace engine {

namespace {
std::string FileOf(std::string_view scene) {
  return "Scenes/" + std::string(scene) + ".json";
}
}  // namespace

Result<std::unique_ptr<SceneFileSource>> SceneFileSource::Open(std::string indexFile) {
  using R = Result<std::unique_ptr<SceneFileSource>>;
  auto bytes = Resources::ReadFile(indexFile);
  if (!bytes) return R::Fail(indexFile + ": " + bytes.error());
  auto parsed = json::Parse({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
  if (!parsed) return R::Fail(indexFile + ": not valid JSON");
  const json::JsonValue* scenes = parsed->Find("scenes");
  // An empty array passes and gives a source that lists no scenes.
  if (!scenes || !scenes->IsArray()) return R::Fail(indexFile + ": expected {\"scenes\": [names]}");
  auto source = std::unique_ptr<SceneFileSource>(new SceneFileSource());
  for (size_t i = 0; i < scenes->Size(); ++i) {
    const json::JsonValue& n = scenes->Elements()[i];
    // The prefix points at the element by index: the third name gives "Scenes/index.json:
    // /scenes/2: ".
    const std::string at = indexFile + ": /scenes/" + std::to_string(i) + ": ";
    if (!n.IsString()) return R::Fail(at + "expected a scene name");
    const std::string name(n.Str());
    // A name is one path segment: it is a file name under Scenes/.
    if (!Resources::IsSafePath(name) || name.find('/') != std::string::npos) {
      return R::Fail(at + "\"" + name + "\" is not a usable scene name");
    }
    if (std::find(source->names_.begin(), source->names_.end(), name) != source->names_.end()) {
      return R::Fail(at + "\"" + name + "\" is listed twice");
    }
    source->names_.push_back(name);
  }
  return R::Ok(std::move(source));
}

bool SceneFileSource::Has(std::string_view name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

Result<bool> SceneFileSource::Build(std::string_view name, Scene& scene) {
  using R = Result<bool>;
  const std::string file = FileOf(name);
  auto bytes = Resources::ReadFile(file);
  if (!bytes) return R::Fail(file + ": " + bytes.error());
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  // The tree is built under a holder object first, so a faulty file returns here before any root
  // has been detached.
  Result<SceneObject*> holder = detail::BuildSceneTree(text, file);
  if (!holder) return R::Fail(holder.error());
  // Checked whole: now the roots move into the scene being built, in order.
  SceneObject* h = holder.value();
  while (h->ChildCount() > 0) h->Child(0)->SetParent(nullptr, false);
  // The loop detached Child(0) until none was left, so the holder is empty and destroying it takes
  // no scene root along.
  DestroyImmediate(h);
  return R::Ok(true);
}

bool InstallSceneFiles(std::string indexFile) {
  auto source = SceneFileSource::Open(std::move(indexFile));
  if (!source) {
    log::Error("scene files: " + source.error());
    return false;
  }
  SceneManager::AddSource(std::move(source).value());
  return true;
}

}  // namespace engine
