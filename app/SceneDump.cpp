#include "app/SceneDump.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

Json Node(const engine::SceneObject& o) {
  Json children = Json::array();
  for (int i = 0; i < o.ChildCount(); ++i) children.push_back(Node(*o.Child(i)));
  Json node{{"name", o.name()}, {"active", o.activeSelf()}};
  // What a label in view shows on screen, as a screenshot would (a password
  // field's label holds only its mask); a hidden label's text is left out.
  const auto* label = o.GetComponent<engine::Text>();
  if (label && o.activeInHierarchy()) node["text"] = label->text;
  node["children"] = std::move(children);
  return node;
}

Json SceneNode(const engine::Scene& scene) {
  Json objects = Json::array();
  for (int i = 0; i < scene.rootCount(); ++i) objects.push_back(Node(*scene.Root(i)));
  return Json{{"name", scene.name()}, {"objects", std::move(objects)}};
}

}  // namespace

std::string DumpScenes() {
  Json scenes = Json::array();
  scenes.push_back(SceneNode(engine::SceneManager::GetActiveScene()));
  scenes.push_back(SceneNode(engine::SceneManager::GetDontDestroyOnLoadScene()));
  // Object names are data and may hold any bytes: replace what is not UTF-8.
  return Json{{"scenes", std::move(scenes)}}.dump(1, ' ', false, Json::error_handler_t::replace) +
         "\n";
}

bool WriteSceneDump(const std::string& path, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << DumpScenes();
  if (out) out.flush();
  if (!out) {
    if (error) *error = path + ": cannot be written: " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace app
