/*
 * Handles scene objects and the scene-loading requests made through SceneManager. Registering a
 * scene or a source puts its names in the build list, whose positions are the build indices, and
 * gives the content to the runtime's sources. The load calls check a name against those sources
 * and then only record a request, in pendingLoad or asyncLoads, which the frame code carries out
 * later. SceneManager keeps no state of its own: it works on the current runtime, and Impl()
 * throws when none runs.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeImpl.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, bool active)
    : name_(std::move(name)), buildIndex_(buildIndex), active_(active) {}

// Defined here because Scene.h only forward-declares SceneObject, and destroying roots_ needs the
// full type.
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::GetRootObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

SceneObject* Scene::CreateObject(std::string name) {
  RuntimeImpl& r = Impl();
  Scene* prev = r.building;
  // New roots go to the scene in `building`; the previous value is put back so a call made inside
  // another scene's builder does not redirect the rest of that builder.
  r.building = this;
  SceneObject* o = SceneObject::Create(std::move(name));
  r.building = prev;
  return o;
}

// ---- SceneManager -----------------------------------------------------------

namespace {

void AddToBuildList(RuntimeImpl& r, const std::string& name) {
  if (r.IndexOf(name) < 0) r.buildList.push_back(name);
}

std::string NameOf(RuntimeImpl& r, int index) {
  if (index < 0 || index >= static_cast<int>(r.buildList.size())) return {};
  return r.buildList[static_cast<size_t>(index)];
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
  RuntimeImpl& r = Impl();
  // Must come before AddBuilder, which takes the name by move.
  AddToBuildList(r, name);
  r.AddBuilder(std::move(name), std::move(builder));
}

void SceneManager::AddSource(std::unique_ptr<SceneSource> source) {
  if (!source) return;
  RuntimeImpl& r = Impl();
  for (const std::string& n : source->SceneNames()) AddToBuildList(r, n);
  r.sources.push_back(std::move(source));
}

void SceneManager::LoadScene(std::string_view name) {
  RuntimeImpl& r = Impl();
  std::string n(name);
  bool known = false;
  for (auto& s : r.sources) known = known || s->Has(n);
  if (!known) {
    log::Error("LoadScene: scene \"" + n + "\" is not registered");
    return;
  }
  // There is one slot, so a second LoadScene before the load is processed replaces the first:
  // asking for "A" and then "B" loads only "B".
  r.pendingLoad = std::move(n);
}

void SceneManager::LoadScene(int buildIndex) {
  RuntimeImpl& r = Impl();
  std::string n = NameOf(r, buildIndex);
  if (n.empty()) {
    log::Error("LoadScene: no scene at build index " + std::to_string(buildIndex));
    return;
  }
  LoadScene(n);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  RuntimeImpl& r = Impl();
  std::string n(name);
  bool known = false;
  for (auto& s : r.sources) known = known || s->Has(n);
  if (!known) {
    log::Error("LoadSceneAsync: scene \"" + n + "\" is not registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  r.StartAsync(*op, std::move(n));
  // The list shares ownership with the caller, who may drop the returned pointer without
  // cancelling the load. Unlike pendingLoad, requests here add up.
  r.asyncLoads.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  RuntimeImpl& r = Impl();
  std::string n = NameOf(r, buildIndex);
  if (n.empty()) {
    log::Error("LoadSceneAsync: no scene at build index " + std::to_string(buildIndex));
    return nullptr;
  }
  return LoadSceneAsync(n);
}

Scene& SceneManager::GetActiveScene() { return *Impl().active; }

Scene& SceneManager::GetDontDestroyOnLoadScene() { return *Impl().persistent; }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Impl().buildList.size()); }

std::string SceneManager::SceneNameAt(int buildIndex) { return NameOf(Impl(), buildIndex); }

}  // namespace engine
