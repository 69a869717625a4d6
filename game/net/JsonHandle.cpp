#include "game/net/JsonHandle.h"

#include <nlohmann/json.hpp>

#include "game/net/debug.h"

namespace game::detail {

using Json = nlohmann::ordered_json;

struct JsonHandle::Tree {
  Json root;
};

JsonHandle::~JsonHandle() = default;

JsonHandle::JsonHandle(Json&& root) : tree_(std::make_shared<Tree>(Tree{std::move(root)})) {}

JsonHandle::JsonHandle(std::shared_ptr<Tree> tree, std::vector<Step> path)
    : tree_(std::move(tree)), path_(std::move(path)) {}

JsonHandle JsonHandle::Child(std::string_view key) const {
  std::vector<Step> path = path_;
  path.push_back(Step{true, std::string(key), 0});
  return JsonHandle(tree_, std::move(path));
}

JsonHandle JsonHandle::Child(int index) const {
  std::vector<Step> path = path_;
  // A negative position finds nothing and refuses writes.
  path.push_back(Step{false, std::string(), index});
  return JsonHandle(tree_, std::move(path));
}

namespace {

const Json* StepInto(const Json& node, bool byKey, const std::string& key, int index) {
  if (byKey) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
  }
  if (index < 0) return nullptr;
  const auto i = static_cast<std::size_t>(index);
  if (node.is_array()) return i < node.size() ? &node[i] : nullptr;
  if (node.is_object()) {
    const auto& members = node.get_ref<const Json::object_t&>();
    return i < members.size() ? &(members.begin() + static_cast<std::ptrdiff_t>(i))->second
                              : nullptr;
  }
  return nullptr;
}

}  // namespace

const Json* JsonHandle::Find() const {
  const Json* node = &tree_->root;
  for (const Step& step : path_) {
    node = StepInto(*node, step.byKey, step.key, step.index);
    if (node == nullptr) return nullptr;
  }
  return node;
}

Json* JsonHandle::FindOrCreate() {
  Json* node = &tree_->root;
  for (const Step& step : path_) {
    if (step.byKey) {
      if (node->is_null()) *node = Json::object();
      if (!node->is_object()) return nullptr;
      node = &(*node)[step.key];
      continue;
    }
    if (step.index < 0) return nullptr;
    const auto i = static_cast<std::size_t>(step.index);
    if (node->is_null()) *node = Json::array();
    if (node->is_array()) {
      // Writing past the end fills the gap with nulls.
      while (node->size() <= i) node->push_back(nullptr);
      node = &(*node)[i];
    } else if (node->is_object()) {
      auto& members = node->get_ref<Json::object_t&>();
      if (i >= members.size()) return nullptr;
      node = &(members.begin() + static_cast<std::ptrdiff_t>(i))->second;
    } else {
      return nullptr;
    }
  }
  return node;
}

bool JsonHandle::Write(Json&& value) {
  Json* node = FindOrCreate();
  if (node == nullptr) {
    debug::LogWarning("json: write refused at " + PathText() +
                      " (a value of another kind is in the way)");
    return false;
  }
  *node = std::move(value);
  return true;
}

std::string JsonHandle::PathText() const {
  std::string text;
  for (const Step& step : path_) {
    if (step.byKey) {
      if (!text.empty()) text += '.';
      text += step.key;
    } else {
      text += '[' + std::to_string(step.index) + ']';
    }
  }
  return text.empty() ? std::string("(root)") : text;
}

}  // namespace game::detail
