#pragma once
// Operations: a class's table of operations that a later library fills in
// at start-up, keyed by the operation's name. The class keeps the named
// method as a thin forward; the library that brings the feature registers
// the implementation from its Register.
//
//   CrGame::Ops().Set("DangXuatFb", [] { ... });          // no argument
//   NetworkManager::Ops().Set("Info", [](const PushEvent& e) { ... });
//   CrGame::Ops().Run("DangXuatFb");
//
// Families by signature: none, an int, a text, a pushed event, a screen
// with the request answer it is handed. An operation
// nobody registered (or one registered with another signature) logs its
// name the first time it is run and does nothing. Setting a name again
// replaces the earlier implementation; an empty function removes it.
// Game thread only.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "game/net/EventJson.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class Operations {
 public:
  using Plain = std::function<void()>;
  using WithInt = std::function<void(int)>;
  using WithText = std::function<void(std::string_view)>;
  using WithEvent = std::function<void(const PushEvent&)>;
  using WithAnswer = std::function<void(engine::SceneObject&, const RequestJson&)>;

  // `owner` names the class in the log lines ("CrGame").
  explicit Operations(std::string owner) : owner_(std::move(owner)) {}

  void Set(std::string name, Plain fn) { Put(std::move(name), std::move(fn)); }
  void Set(std::string name, WithInt fn) { Put(std::move(name), std::move(fn)); }
  void Set(std::string name, WithText fn) { Put(std::move(name), std::move(fn)); }
  void Set(std::string name, WithEvent fn) { Put(std::move(name), std::move(fn)); }
  void Set(std::string name, WithAnswer fn) { Put(std::move(name), std::move(fn)); }

  bool Has(std::string_view name) const { return ops_.find(name) != ops_.end(); }

  // Each returns false when the operation was not run.
  bool Run(std::string_view name);
  bool Run(std::string_view name, int value);
  bool Run(std::string_view name, std::string_view text);
  bool Run(std::string_view name, const PushEvent& e);
  bool Run(std::string_view name, engine::SceneObject& screen, const RequestJson& answer);

  // Forgets every registration and which names were logged.
  void Clear();

 private:
  using Fn = std::variant<Plain, WithInt, WithText, WithEvent, WithAnswer>;

  template <class F>
  void Put(std::string name, F fn) {
    if (fn) {
      ops_.insert_or_assign(std::move(name), Fn(std::move(fn)));
    } else {
      ops_.erase(name);
    }
  }
  template <class F>
  const F* Find(std::string_view name) const {
    auto it = ops_.find(name);
    return it == ops_.end() ? nullptr : std::get_if<F>(&it->second);
  }
  // Logs `name` (with `detail`) the first time it is missing.
  void Missing(std::string_view name, std::string_view detail);

  std::string owner_;
  std::map<std::string, Fn, std::less<>> ops_;
  std::set<std::string, std::less<>> logged_;
};

}  // namespace game
