#pragma once
// AnimatorController: the data an Animator plays, read from JSON.
//
//   {
//     "parameters": [ {"name": "Doi", "type": "bool", "default": false},
//                     {"name": "speedRun", "type": "float", "default": 1},
//                     {"name": "tancong", "type": "int"},
//                     {"name": "hit", "type": "trigger"} ],
//     "defaultState": "Idlle",                        // default: the first state
//     "states": [
//       { "name": "Idlle", "length": 1.0, "loop": true,
//         "speed": 1, "speedParameter": "speedRun",   // optional multiplier
//         "frames": [ {"time": 0, "sprite": "GameData/Sprite/rong_0"},
//                     {"time": 0.5, "sprite": "GameData/Sprite/rong_1"} ],
//         "events": [ {"time": 0.5, "function": "UpdateAnimIdle"},
//                     {"time": 0.9, "function": "CallOfName", "argument": "Done"} ],
//         "transitions": [
//           {"to": "Attack", "conditions": [{"parameter": "hit", "mode": "if"}]},
//           {"to": "Walk", "exitTime": 1.0} ] } ],
//     "anyState": [ {"to": "Win", "conditions": [{"parameter": "won", "mode": "if"}],
//                    "canTransitionToSelf": false} ]
//   }
//
// Condition modes: "if" / "ifNot" (bool, trigger), "greater" / "less"
// (float, int), "equals" / "notEqual" (int); "threshold" is the number
// compared with. A transition fires when all its conditions hold and, when
// it has an "exitTime" (normalized state time), once the state reaches it
// (each loop for a looping state with an exit time below 1). It consumes the
// triggers it tested. Any-state transitions are tried first.
// An event's "argument" is a bool, number or string passed to the method.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/data/reflection/Value.h"
#include "engine/render/Sprite.h"

namespace engine {

template <class T>
struct ResourceType;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  int parameter = -1;  // index into the controller's parameters
  Mode mode = Mode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int destination = -1;  // state index
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimationFrame {
  float time = 0;
  SpritePtr sprite;
};

struct AnimationEventData {
  float time = 0;
  std::string function;
  Value argument;
};

struct AnimatorState {
  std::string name;
  float length = 1;
  bool loop = false;
  float speed = 1;
  int speedParameter = -1;                 // float parameter multiplying the speed, or -1
  std::vector<AnimationFrame> frames;      // by time
  std::vector<AnimationEventData> events;  // by time
  std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
 public:
  // `name` names the data in error messages ("GameData/Animator/X").
  static Result<std::shared_ptr<const AnimatorController>> Parse(std::string_view json,
                                                                 std::string name);
  // "<path>.json" through the Resources store of the running Runtime
  // (cached, shared, freed by Resources::UnloadUnused); null (and a warning
  // naming the fault) when missing or malformed.
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);
  // The resource type of animator data ("<path>.json"). Without a
  // registered type the Graphics assets root is read.
  static ResourceType<const AnimatorController> ResourceTypeInfo();
  // Makes `loader` the store's way of finding animator data by path (null:
  // back to the Graphics assets root); it returns null for missing data.
  // Needs a running Runtime.
  using Loader = std::function<std::shared_ptr<const AnimatorController>(std::string_view path)>;
  static void SetLoader(Loader loader);

  const std::string& name() const { return name_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
  int defaultState() const { return defaultState_; }

  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

 private:
  friend struct ControllerParser;
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> anyState_;
  int defaultState_ = 0;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

template <>
struct FieldTraits<AnimatorControllerPtr> {
  static constexpr FieldKind kind = FieldKind::Resource;
  static void Describe(FieldInfo& f) { f.resourceType = "AnimatorController"; }
  static Value Get(const AnimatorControllerPtr& v) { return v ? v->name() : std::string(); }
  static std::string Set(AnimatorControllerPtr& f, const Value& v) {
    if (v.IsNone()) {
      f = nullptr;
      return {};
    }
    auto* s = v.AsString();
    if (!s) return std::string("expected an animator controller path, got ") + v.KindName();
    f = s->empty() ? nullptr : AnimatorController::Load(*s);
    return {};
  }
  static void Remap(AnimatorControllerPtr&, const RefRemap&) {}
};

}  // namespace engine
