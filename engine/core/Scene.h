#pragma once
// Scenes and their loading.
//
//   SceneManager::RegisterScene("Login", [](Scene& s) { ...build objects... });
//   SceneManager::LoadScene("Login");        // or by build index (registration order)
//   auto op = SceneManager::LoadSceneAsync("SampleScenetest");
//   op->allowSceneActivation = false;        // holds at progress 0.9
//   op->progress(); op->isDone();
//   SceneManager::GetActiveScene().name();
//
// A load takes effect at the end of the current frame: the active scene and
// everything in it is destroyed (OnDisable/OnDestroy), except objects given to
// DontDestroyOnLoad, then the new scene is built. While a builder runs, new
// root objects go into the scene being built and nothing in it is awoken;
// when the builder returns, the scene activates (Awake/OnEnable in hierarchy
// order), and Start runs before the first Update.
//
// Scene content comes from SceneSources: RegisterScene adds a builder
// callback; other modules (scene files) add a source with AddSource. Sources
// are asked in the order they were added; the first that has the name wins.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class SceneObject;
struct RuntimeImpl;

class Scene {
 public:
  const std::string& name() const { return name_; }
  // Position in the build list; -1 for the DontDestroyOnLoad scene.
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }

  int rootCount() const { return static_cast<int>(roots_.size()); }
  SceneObject* Root(int i) const { return roots_.at(static_cast<size_t>(i)).get(); }
  std::vector<SceneObject*> GetRootObjects() const;

  // A new root object in this scene.
  SceneObject* CreateObject(std::string name);

  Scene(std::string name, int buildIndex, bool active);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

 private:
  friend class SceneObject;
  friend struct RuntimeImpl;

  std::string name_;
  int buildIndex_ = -1;
  bool loaded_ = false;
  bool active_ = true;  // roots are active in the hierarchy (false while building)
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

// Where scene content comes from.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // Scene names this source adds to the build list, in order.
  virtual std::vector<std::string> SceneNames() const = 0;
  virtual bool Has(std::string_view name) const = 0;
  // Fills `scene`; an error is logged and leaves the scene as far as it got.
  virtual Result<bool> Build(std::string_view name, Scene& scene) = 0;
};

class AsyncOperation {
 public:
  // 0..1; holds at 0.9 while allowSceneActivation is false.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend struct RuntimeImpl;
  float progress_ = 0;
  bool done_ = false;
  int startFrame_ = 0;
  std::string scene_;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void RegisterScene(std::string name, Builder builder);
  static void AddSource(std::unique_ptr<SceneSource> source);

  // Loads at the end of this frame. Unknown names/indices are logged and ignored.
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  // Progress goes 0 -> 0.9 on the next frame -> 1 once the scene is active.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  static Scene& GetActiveScene();
  // The scene of the objects given to DontDestroyOnLoad.
  static Scene& GetDontDestroyOnLoadScene();
  static int sceneCountInBuildSettings();
  static std::string SceneNameAt(int buildIndex);  // "" when out of range
};

}  // namespace engine
