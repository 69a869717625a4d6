/*
 * Implements handles as a shared tree plus a path of steps that is walked from the root on each
 * access. Child only extends the path and leaves the tree alone; Find walks it for reading, while
 * Write goes through FindOrCreate, which builds what is missing. Handles made from one another
 * share one tree, so a write through one is seen by the others.
 */
#include "game/net/JsonHandle.h"

#include "engine/json/Json.h"
#include "game/net/debug.h"

namespace game::detail {

struct JsonHandle::Tree {
  JsonValue root;
};

JsonHandle::~JsonHandle() = default;

JsonHandle::JsonHandle(JsonValue&& root) : tree_(std::make_shared<Tree>(Tree{std::move(root)})) {}

JsonHandle::JsonHandle(std::shared_ptr<Tree> tree, std::vector<Step> path)
    : tree_(std::move(tree)), path_(std::move(path)) {}

JsonHandle JsonHandle::Child(std::string_view key) const {
  std::vector<Step> path;
  // The room for one more step is reserved before the copy, so appending the new step does not
  // reallocate the vector.
  path.reserve(path_.size() + 1);
  path = path_;
  path.push_back(Step{true, std::string(key), 0});
  return JsonHandle(tree_, std::move(path));
}

JsonHandle JsonHandle::Child(int index) const {
  std::vector<Step> path;
  path.reserve(path_.size() + 1);
  path = path_;
  // A negative position finds nothing and refuses writes.
  path.push_back(Step{false, std::string(), index});
  return JsonHandle(tree_, std::move(path));
}

namespace {

const JsonValue* StepInto(const JsonValue& node, const std::string& key, bool byKey, int index) {
  if (byKey) return node.Find(key);
  // Tested before the cast, which would turn a negative position into a huge unsigned one.
  if (index < 0) return nullptr;
  const auto i = static_cast<std::size_t>(index);
  if (node.IsArray()) return i < node.Elements().size() ? &node.Elements()[i] : nullptr;
  // A position in an object counts members in stored order: in {"a":1,"b":2} position 1 is the
  // value 2.
  if (node.IsObject()) return i < node.Members().size() ? &node.Members()[i].value : nullptr;
  return nullptr;
}

}  // namespace

const JsonValue* JsonHandle::Find() const {
  const JsonValue* node = &tree_->root;
  for (const Step& step : path_) {
    node = StepInto(*node, step.key, step.byKey, step.index);
    if (node == nullptr) return nullptr;
  }
  return node;
}

JsonValue* JsonHandle::FindOrCreate() {
  JsonValue* node = &tree_->root;
  for (const Step& step : path_) {
    if (step.byKey) {
      // Only a null turns into a container, and the kind of step decides which. Writing 7 at a[2]
      // into a null root makes the root an object, adds a as null, turns that into an array and
      // yields {"a":[null,null,7]}.
      if (node->IsNull()) *node = JsonValue(JsonValue::Object());
      if (!node->IsObject()) return nullptr;
      JsonValue* member = node->Find(step.key);
      if (member == nullptr) {
        // A new member goes last.
        auto& members = node->Members();
        members.push_back(JsonValue::Member{JsonString(step.key), JsonValue()});
        // push_back may move the members in memory, so the pointer is taken afterwards. This is
        // also why handles store paths and not node pointers.
        member = &members.back().value;
      }
      node = member;
      continue;
    }
    if (step.index < 0) return nullptr;
    const auto i = static_cast<std::size_t>(step.index);
    if (node->IsNull()) *node = JsonValue(JsonValue::Array());
    if (node->IsArray()) {
      // Writing past the end fills the gap with nulls.
      auto& elements = node->Elements();
      if (elements.size() <= i) elements.resize(i + 1);
      node = &elements[i];
    } else if (node->IsObject()) {
      auto& members = node->Members();
      // Unlike an array, an object cannot grow by position, since a new member would have no name.
      if (i >= members.size()) return nullptr;
      node = &members[i].value;
    } else {
      return nullptr;
    }
  }
  return node;
}

bool JsonHandle::Write(JsonValue&& value) {
  JsonValue* node = FindOrCreate();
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
