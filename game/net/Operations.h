#pragma once
// Operations: a class's table of operations that a later library fills in
// at start-up, keyed by the operation's name. The class keeps the named
// method as a thin forward; the library that brings the feature registers
// the implementation from its Register.
//
// Every table has one list that declares its operations, each with its
// name and signature (an OpKind), in the owner's header:
//
//   struct CrGameOpList {
//     static constexpr OpDecl kOps[] = {{"DangXuatFb", OpKind::Plain}, ...};
//   };
//   using CrGameOps = OperationTable<CrGameOpList>;
//
//   CrGame::Ops().Set("DangXuatFb", [] { ... });          // no argument
//   NetworkManager::Ops().Set("Info", [](const PushEvent& e) { ... });
//   CrGame::Ops().Run("DangXuatFb");
//
// A name that is not in the list, or is there with another signature, does
// not compile in Set, Run or Replace. Whether the program registers every
// declared operation is checked by Unregistered() (at start-up in debug
// builds and by a test), so a later library adds an operation with one
// line in the list and its Set in its Register.
//
// Families by signature: none, an int, a text, a pushed event, a screen
// with the request answer it is handed. An operation nobody registered logs
// its name the first time it is run and does nothing. Setting a name again
// replaces the earlier implementation; an empty function removes it.
// Game thread only.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/net/EventJson.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

// The signature of an operation, in the order of Operations::Fn.
enum class OpKind { Plain, Int, Text, Event, Answer };

struct OpDecl {
  std::string_view name;
  OpKind kind;
};

constexpr bool Declares(std::span<const OpDecl> list, std::string_view name, OpKind kind) {
  for (const OpDecl& d : list) {
    if (d.name == name && d.kind == kind) return true;
  }
  return false;
}

// Never defined: reached only when a name is missing from its table's list,
// which makes the constant evaluation (and so the compilation) fail.
void operation_is_not_declared_with_this_signature_in_its_owners_list();

class Operations {
 public:
  using Plain = std::function<void()>;
  using WithInt = std::function<void(int)>;
  using WithText = std::function<void(std::string_view)>;
  using WithEvent = std::function<void(const PushEvent&)>;
  using WithAnswer = std::function<void(engine::SceneObject&, const RequestJson&)>;

  Operations(const Operations&) = delete;
  Operations& operator=(const Operations&) = delete;

  bool Has(std::string_view name) const { return ops_.find(name) != ops_.end(); }
  // The signature `name` is registered with; none when it is not registered.
  std::optional<OpKind> KindOf(std::string_view name) const;
  const std::string& owner() const { return owner_; }
  std::span<const OpDecl> declared() const { return declared_; }

  // One line for each declared operation that is not registered or is
  // registered with another signature ("CrGame.AddThuyen: not registered").
  std::vector<std::string> Unregistered() const;

  // Forgets every registration and which names were logged.
  void Clear();

  // Puts back, when it goes, what its operation had before it was replaced
  // (nothing, or the earlier implementation). For tests that fake one
  // operation of the program's registration on purpose.
  class Replacement {
   public:
    Replacement(Replacement&& other) noexcept;
    Replacement& operator=(Replacement&&) = delete;
    ~Replacement();

   private:
    friend class Operations;
    Replacement(Operations& ops, std::string name);
    Operations* ops_;
    std::string name_;
    std::optional<std::variant<Plain, WithInt, WithText, WithEvent, WithAnswer>> previous_;
  };

 protected:
  using Fn = std::variant<Plain, WithInt, WithText, WithEvent, WithAnswer>;

  Operations(std::string owner, std::span<const OpDecl> declared)
      : owner_(std::move(owner)), declared_(declared) {}
  ~Operations() = default;

  template <class F>
  void Put(std::string_view name, F fn) {
    if (fn) {
      ops_.insert_or_assign(std::string(name), Fn(std::move(fn)));
    } else if (auto it = ops_.find(name); it != ops_.end()) {
      ops_.erase(it);
    }
  }
  template <class F>
  Replacement Swap(std::string_view name, F fn) {
    Replacement r(*this, std::string(name));
    Put(name, std::move(fn));
    return r;
  }
  template <class F>
  const F* Find(std::string_view name) const {
    auto it = ops_.find(name);
    return it == ops_.end() ? nullptr : std::get_if<F>(&it->second);
  }
  // Logs `name` (with `detail`) the first time it is missing.
  void Missing(std::string_view name, std::string_view detail);

  template <class F, class... A>
  bool Call(std::string_view name, A&&... args) {
    if (const F* f = Find<F>(name)) {
      (*f)(std::forward<A>(args)...);
      return true;
    }
    Missing(name, "not available");
    return false;
  }

 private:
  std::string owner_;
  std::span<const OpDecl> declared_;
  std::map<std::string, Fn, std::less<>> ops_;
  std::set<std::string, std::less<>> logged_;
};

// The table of one owner; `List` declares its operations (`List::kOps`).
template <class List>
class OperationTable : public Operations {
 public:
  // An operation's name, checked against the list when it is compiled.
  template <OpKind K>
  struct Name {
    template <std::size_t N>
    consteval Name(const char (&s)[N]) : text(s, N - 1) {  // NOLINT(google-explicit-constructor)
      if (!Declares(List::kOps, text, K)) operation_is_not_declared_with_this_signature_in_its_owners_list();
    }
    std::string_view text;
  };

  // `owner` names the class in the log lines ("CrGame").
  explicit OperationTable(std::string owner) : Operations(std::move(owner), List::kOps) {}

  void Set(Name<OpKind::Plain> n, Plain fn) { Put(n.text, std::move(fn)); }
  void Set(Name<OpKind::Int> n, WithInt fn) { Put(n.text, std::move(fn)); }
  void Set(Name<OpKind::Text> n, WithText fn) { Put(n.text, std::move(fn)); }
  void Set(Name<OpKind::Event> n, WithEvent fn) { Put(n.text, std::move(fn)); }
  void Set(Name<OpKind::Answer> n, WithAnswer fn) { Put(n.text, std::move(fn)); }

  [[nodiscard]] Replacement Replace(Name<OpKind::Plain> n, Plain fn) { return Swap(n.text, std::move(fn)); }
  [[nodiscard]] Replacement Replace(Name<OpKind::Int> n, WithInt fn) { return Swap(n.text, std::move(fn)); }
  [[nodiscard]] Replacement Replace(Name<OpKind::Text> n, WithText fn) { return Swap(n.text, std::move(fn)); }
  [[nodiscard]] Replacement Replace(Name<OpKind::Event> n, WithEvent fn) { return Swap(n.text, std::move(fn)); }
  [[nodiscard]] Replacement Replace(Name<OpKind::Answer> n, WithAnswer fn) {
    return Swap(n.text, std::move(fn));
  }

  // Each returns false when the operation was not run.
  bool Run(Name<OpKind::Plain> n) { return Call<Plain>(n.text); }
  bool Run(Name<OpKind::Int> n, int value) { return Call<WithInt>(n.text, value); }
  bool Run(Name<OpKind::Text> n, std::string_view text) { return Call<WithText>(n.text, text); }
  bool Run(Name<OpKind::Event> n, const PushEvent& e) {
    if (const WithEvent* f = Find<WithEvent>(n.text)) {
      (*f)(e);
      return true;
    }
    Missing(n.text, "\"" + e.name + "\" received; no handler registered");
    return false;
  }
  bool Run(Name<OpKind::Answer> n, engine::SceneObject& screen, const RequestJson& answer) {
    return Call<WithAnswer>(n.text, screen, answer);
  }
};

}  // namespace game
