#pragma once
// Shared machinery of RequestJson and EventJson: a handle to one place in a
// JSON tree. A handle holds the tree (shared by every handle made from it)
// and the path from the root, so it stays valid whatever is added to the
// tree later; each access walks the path again. A place that does not exist
// yet reads as missing and is created by the first write through it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::json {
class JsonString;
class JsonValue;
}  // namespace engine::json

namespace game::detail {

using engine::json::JsonString;
using engine::json::JsonValue;

class JsonHandle {
 public:
  JsonHandle(const JsonHandle&) = default;
  JsonHandle(JsonHandle&&) noexcept = default;
  JsonHandle& operator=(const JsonHandle&) = default;
  JsonHandle& operator=(JsonHandle&&) noexcept = default;
  ~JsonHandle();

 protected:
  struct Tree;
  // One step of a path: a member name, or a position in an array or among
  // an object's members.
  struct Step {
    bool byKey = true;
    std::string key;
    int index = 0;
  };

  // A new tree holding `root`.
  explicit JsonHandle(JsonValue&& root);
  JsonHandle(std::shared_ptr<Tree> tree, std::vector<Step> path);

  JsonHandle Child(std::string_view key) const;
  JsonHandle Child(int index) const;

  // The node at the path, or nullptr when the path leads nowhere.
  const JsonValue* Find() const;
  // The node at the path, created (with objects and arrays on the way) when
  // missing. nullptr when the path runs through a value of another kind
  // (a member of a text, a position past the members of an object, a
  // negative position); the write is then refused and logged.
  JsonValue* FindOrCreate();
  // Replaces the node at the path; false when refused as above.
  bool Write(JsonValue&& value);

  // "a.b[2]" for log lines.
  std::string PathText() const;

 private:
  std::shared_ptr<Tree> tree_;
  std::vector<Step> path_;
};

}  // namespace game::detail
