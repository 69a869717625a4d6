#pragma once
// Test components that write their callbacks to a shared journal.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace enginetest {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// Records "<object>.<Callback>" for every callback; hooks run custom code.
class Recorder : public engine::Component {
 public:
  std::function<void(Recorder&)> onAwake, onStart, onUpdate, onEnable, onDisable, onDestroy;

 protected:
  void Log(const char* what) { Journal().push_back(name() + "." + what); }
  void Awake() override { Log("Awake"); if (onAwake) onAwake(*this); }
  void OnEnable() override { Log("OnEnable"); if (onEnable) onEnable(*this); }
  void Start() override { Log("Start"); if (onStart) onStart(*this); }
  void Update() override { Log("Update"); if (onUpdate) onUpdate(*this); }
  void OnDisable() override { Log("OnDisable"); if (onDisable) onDisable(*this); }
  void OnDestroy() override { Log("OnDestroy"); if (onDestroy) onDestroy(*this); }
};

inline std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& e : v) s += (s.empty() ? "" : " ") + e;
  return s;
}

// Journal entries since the last call, joined with spaces.
inline std::string TakeJournal() {
  std::string s = Joined(Journal());
  Journal().clear();
  return s;
}

}  // namespace enginetest
