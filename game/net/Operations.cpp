#include "game/net/Operations.h"

#include "engine/core/Log.h"

namespace game {

bool Operations::Run(std::string_view name) {
  if (const Plain* f = Find<Plain>(name)) {
    (*f)();
    return true;
  }
  Missing(name, "not available");
  return false;
}

bool Operations::Run(std::string_view name, int value) {
  if (const WithInt* f = Find<WithInt>(name)) {
    (*f)(value);
    return true;
  }
  Missing(name, "not available");
  return false;
}

bool Operations::Run(std::string_view name, std::string_view text) {
  if (const WithText* f = Find<WithText>(name)) {
    (*f)(text);
    return true;
  }
  Missing(name, "not available");
  return false;
}

bool Operations::Run(std::string_view name, const PushEvent& e) {
  if (const WithEvent* f = Find<WithEvent>(name)) {
    (*f)(e);
    return true;
  }
  Missing(name, "\"" + e.name + "\" received; no handler registered");
  return false;
}

bool Operations::Run(std::string_view name, engine::SceneObject& screen,
                     const RequestJson& answer) {
  if (const WithAnswer* f = Find<WithAnswer>(name)) {
    (*f)(screen, answer);
    return true;
  }
  Missing(name, "not available");
  return false;
}

void Operations::Clear() {
  ops_.clear();
  logged_.clear();
}

void Operations::Missing(std::string_view name, std::string_view detail) {
  if (logged_.contains(name)) return;
  logged_.emplace(name);
  std::string line = owner_ + "." + std::string(name) + ": " + std::string(detail);
  if (Has(name)) line += " (registered with another signature)";
  engine::log::Info(line);
}

}  // namespace game
