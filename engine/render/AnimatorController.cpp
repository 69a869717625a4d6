/*
 * Turns JSON animator descriptions into shared, read-only controllers. Load() drops the extension
 * from the path and asks the resource store, or reads the asset itself when there is no store;
 * Parse() turns the text into a controller. The parser fills it in a fixed order: parameters,
 * state names, the states with their transitions, the any-state transitions and the default state.
 * Names of parameters and target states become indices on the way, so the animator can follow them
 * without a search. The first fault ends the parse and becomes the error, so a half-read
 * controller is not handed out.
 */
#include "engine/render/AnimatorController.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/Read.h"
#include "engine/render/Graphics.h"
#include "engine/render/detail/Caches.h"

namespace engine {

using Json = json::JsonValue;

using Controller = const AnimatorController;

namespace {

// Animator data read from the Graphics assets root.
std::shared_ptr<Controller> ReadFromAssets(std::string_view key) {
  // An asset that cannot be read gives null without a message here, while a parse fault is logged;
  // the caller sees null in both cases.
  auto bytes = Graphics::ReadAsset(std::string(key) + ".json");
  if (!bytes) return nullptr;
  auto r = AnimatorController::Parse(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
      std::string(key));
  if (!r) {
    log::Warning(r.error());
    return nullptr;
  }
  return *r;
}

// The plain type can only parse; `find` adds where to read from, the Graphics assets.
ResourceType<Controller> DefaultControllerType() {
  ResourceType<Controller> type = AnimatorController::ResourceTypeInfo();
  type.find = [](std::string_view path) { return ReadFromAssets(path); };
  return type;
}

}  // namespace

namespace detail {
void ForgetControllers() {
  // The store is reached only while a runtime is current, so without one this does nothing.
  if (Runtime::Current()) Resources::store().Forget<Controller>();
}
}  // namespace detail

ResourceType<Controller> AnimatorController::ResourceTypeInfo() {
  ResourceType<Controller> type;
  type.name = "AnimatorController";
  type.extensions = {".json"};
  type.load = [](const ResourceLoadContext& c) { return Parse(c.text(), c.path); };
  return type;
}

// Reads the JSON into a controller; the first fault stops it with its path.
struct ControllerParser {
  AnimatorController& c;
  std::string fault;

  // Returns false so that checks can end with `return Fail(...)`. The first message stays and
  // carries the path to the faulty value, as in "Hero: /states/0/length: must be above 0".
  bool Fail(const std::string& where, const std::string& what) {
    if (fault.empty()) fault = c.name_ + ": " + where + ": " + what;
    return false;
  }

  // An absent optional key returns true and leaves `out` alone, so the value it already had serves
  // as the default. Bool() and String() work the same way.
  bool Number(const Json& o, const char* key, const std::string& at, float& out, bool required) {
    const Json* it = o.Find(key);
    if (!it) return required ? Fail(at, std::string("missing \"") + key + "\"") : true;
    if (!it->IsNumber()) return Fail(at + "/" + key, "expected a number");
    const std::optional<float> v = json::FloatNumber(*it);
    if (!v) return Fail(at + "/" + key, "not a finite number");
    out = *v;
    return true;
  }
  bool Bool(const Json& o, const char* key, const std::string& at, bool& out) {
    const Json* it = o.Find(key);
    if (!it) return true;
    if (it->kind() != Json::Kind::Bool) return Fail(at + "/" + key, "expected true or false");
    out = it->Bool();
    return true;
  }
  bool String(const Json& o, const char* key, const std::string& at, std::string& out,
              bool required) {
    const Json* it = o.Find(key);
    if (!it) return required ? Fail(at, std::string("missing \"") + key + "\"") : true;
    if (!it->IsString()) return Fail(at + "/" + key, "expected a string");
    out = std::string(it->Str());
    return true;
  }
  // Null means either absent or not a list. The second also records a fault, so callers tell the
  // two apart with fault.empty().
  const Json* Array(const Json& o, const char* key, const std::string& at) {
    const Json* it = o.Find(key);
    if (!it) return nullptr;
    if (!it->IsArray()) {
      Fail(at + "/" + key, "expected a list");
      return nullptr;
    }
    return it;
  }

  // Must run before the states are read, since conditions and speed parameters look names up in
  // the list filled here.
  bool Parameters(const Json& root) {
    const Json* list = Array(root, "parameters", "");
    if (!list) return fault.empty();
    for (size_t i = 0; i < list->Size(); ++i) {
      std::string at = "/parameters/" + std::to_string(i);
      const Json& p = list->Elements()[i];
      if (!p.IsObject()) return Fail(at, "expected an object");
      AnimatorParameter ap;
      std::string type;
      if (!String(p, "name", at, ap.name, true) || !String(p, "type", at, type, true)) return false;
      // Earlier entries are already in the list, so this search finds duplicates.
      if (c.FindParameter(ap.name) >= 0)
        return Fail(at + "/name", "parameter \"" + ap.name + "\" defined twice");
      const Json* d = p.Find("default");
      if (type == "float") {
        ap.type = AnimatorParameterType::Float;
        if (!Number(p, "default", at, ap.defaultFloat, false)) return false;
      } else if (type == "int") {
        ap.type = AnimatorParameterType::Int;
        if (d) {
          const std::optional<std::int64_t> n = json::WholeNumber(*d);
          if (!n) return Fail(at + "/default", "expected a whole number");
          // Compared as 64 bits, before the cast could change the value: 3000000000 is refused
          // here.
          if (*n < INT_MIN || *n > INT_MAX) return Fail(at + "/default", "out of range");
          ap.defaultInt = static_cast<int>(*n);
        }
      } else if (type == "bool") {
        ap.type = AnimatorParameterType::Bool;
        if (!Bool(p, "default", at, ap.defaultBool)) return false;
      } else if (type == "trigger") {
        // No default is read for a trigger; Animator::Bind() starts it unset.
        ap.type = AnimatorParameterType::Trigger;
      } else {
        return Fail(at + "/type",
                    "unknown parameter type \"" + type + "\" (float, int, bool, trigger)");
      }
      c.parameters_.push_back(std::move(ap));
    }
    return true;
  }

  bool Condition(const Json& j, const std::string& at, AnimatorCondition& out) {
    if (!j.IsObject()) return Fail(at, "expected an object");
    std::string param, mode;
    if (!String(j, "parameter", at, param, true) || !String(j, "mode", at, mode, true))
      return false;
    // Conditions keep the parameter's index, not its name. The animator builds its values in the
    // same order, so the index fits both lists.
    out.parameter = c.FindParameter(param);
    if (out.parameter < 0) return Fail(at + "/parameter", "no parameter \"" + param + "\"");
    AnimatorParameterType t = c.parameters_[static_cast<size_t>(out.parameter)].type;
    using M = AnimatorCondition::Mode;
    static const std::pair<const char*, M> kModes[] = {
        {"if", M::If},     {"ifNot", M::IfNot},   {"greater", M::Greater},
        {"less", M::Less}, {"equals", M::Equals}, {"notEqual", M::NotEqual}};
    bool known = false;
    for (auto& [n, m] : kModes) {
      if (mode == n) out.mode = m, known = true;
    }
    if (!known) return Fail(at + "/mode", "unknown mode \"" + mode + "\"");
    bool boolish = t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
    // The modes if and ifNot fit a bool, greater and less fit a float or an int, equals and
    // notEqual fit an int alone. A trigger takes if but not ifNot. Animator::Holds() relies on
    // this: for equals it reads the int value without looking at the type.
    bool fits = (out.mode == M::If || out.mode == M::IfNot) ? boolish
                : (out.mode == M::Greater || out.mode == M::Less)
                    ? (t == AnimatorParameterType::Float || t == AnimatorParameterType::Int)
                    : t == AnimatorParameterType::Int;
    if (t == AnimatorParameterType::Trigger && out.mode == M::IfNot) fits = false;
    if (!fits)
      return Fail(at + "/mode", "mode \"" + mode + "\" does not fit parameter \"" + param + "\"");
    // The threshold is required for numbers; for a bool or trigger it may be left out, as if and
    // ifNot do not use it.
    return Number(j, "threshold", at, out.threshold, !boolish);
  }

  // Serves both a state's "transitions" and the root's "anyState" list. Targets are looked up in
  // `stateNames` because states later in the file have no name in `c.states_` yet; so state 0 may
  // lead to state 2.
  bool Transitions(const Json& owner, const char* key, const std::string& at,
                   std::vector<AnimatorTransition>& out,
                   const std::vector<std::string>& stateNames) {
    const Json* list = Array(owner, key, at);
    if (!list) return fault.empty();
    for (size_t i = 0; i < list->Size(); ++i) {
      std::string tat = at + "/" + key + "/" + std::to_string(i);
      const Json& t = list->Elements()[i];
      if (!t.IsObject()) return Fail(tat, "expected an object");
      AnimatorTransition tr;
      std::string to;
      if (!String(t, "to", tat, to, true)) return false;
      auto dest = std::find(stateNames.begin(), stateNames.end(), to);
      if (dest == stateNames.end()) return Fail(tat + "/to", "no state \"" + to + "\"");
      tr.destination = static_cast<int>(dest - stateNames.begin());
      // A null exit time counts as none.
      if (const Json* e = t.Find("exitTime"); e && !e->IsNull()) {
        if (!Number(t, "exitTime", tat, tr.exitTime, true)) return false;
        if (tr.exitTime < 0) return Fail(tat + "/exitTime", "must not be negative");
        tr.hasExitTime = true;
      }
      if (!Bool(t, "canTransitionToSelf", tat, tr.canTransitionToSelf)) return false;
      if (const Json* conds = Array(t, "conditions", tat)) {
        for (size_t k = 0; k < conds->Size(); ++k) {
          AnimatorCondition cond;
          const std::string cat = tat + "/conditions/" + std::to_string(k);
          if (!Condition(conds->Elements()[k], cat, cond)) return false;
          tr.conditions.push_back(cond);
        }
      } else if (!fault.empty()) {
        return false;
      }
      // With neither, Animator::Holds() would be true at every step and the state would be left at
      // once.
      if (tr.conditions.empty() && !tr.hasExitTime) {
        return Fail(tat, "a transition needs conditions or an exit time");
      }
      out.push_back(std::move(tr));
    }
    return true;
  }

  bool Argument(const Json& e, const std::string& at, Value& out) {
    const Json* it = e.Find("argument");
    if (!it || it->IsNull()) return true;
    // Whole numbers are tried before other numbers, so 3 is passed as an integer and 2.5 as a
    // double. An absent or null argument leaves `out` as it was.
    if (it->kind() == Json::Kind::Bool)
      out = it->Bool();
    else if (std::optional<std::int64_t> n = json::WholeNumber(*it))
      out = static_cast<long long>(*n);
    else if (it->IsNumber())
      out = it->NumberAsDouble();
    else if (it->IsString())
      out = std::string(it->Str());
    else
      return Fail(at + "/argument", "expected a bool, number or string");
    return true;
  }

  bool State(const Json& s, const std::string& at, AnimatorState& st) {
    if (!Number(s, "length", at, st.length, true)) return false;
    // The animator divides by the length and takes the time modulo it, so 0 must not get through.
    if (st.length <= 0) return Fail(at + "/length", "must be above 0");
    if (!Bool(s, "loop", at, st.loop) || !Number(s, "speed", at, st.speed, false)) return false;
    // The animator's time runs forward only. A speed of 0 is accepted and holds the state still.
    if (st.speed < 0) return Fail(at + "/speed", "must not be negative");
    std::string sp;
    if (!String(s, "speedParameter", at, sp, false)) return false;
    if (!sp.empty()) {
      st.speedParameter = c.FindParameter(sp);
      if (st.speedParameter < 0 || c.parameters_[static_cast<size_t>(st.speedParameter)].type !=
                                       AnimatorParameterType::Float) {
        return Fail(at + "/speedParameter", "no float parameter \"" + sp + "\"");
      }
    }
    if (const Json* frames = Array(s, "frames", at)) {
      for (size_t i = 0; i < frames->Size(); ++i) {
        std::string fat = at + "/frames/" + std::to_string(i);
        const Json& f = frames->Elements()[i];
        if (!f.IsObject()) return Fail(fat, "expected an object");
        AnimationFrame fr;
        std::string path;
        if (!Number(f, "time", fat, fr.time, true) || !String(f, "sprite", fat, path, true))
          return false;
        if (fr.time < 0 || fr.time > st.length)
          return Fail(fat + "/time", "outside the state's length");
        if (!Graphics::IsSafeAssetPath(path))
          return Fail(fat + "/sprite", "not a valid asset path");
        fr.sprite = Sprites::Load(path);
        st.frames.push_back(std::move(fr));
      }
    } else if (!fault.empty()) {
      return false;
    }
    if (const Json* events = Array(s, "events", at)) {
      for (size_t i = 0; i < events->Size(); ++i) {
        std::string eat = at + "/events/" + std::to_string(i);
        const Json& e = events->Elements()[i];
        if (!e.IsObject()) return Fail(eat, "expected an object");
        AnimationEventData ev;
        if (!Number(e, "time", eat, ev.time, true) ||
            !String(e, "function", eat, ev.function, true) || !Argument(e, eat, ev.argument)) {
          return false;
        }
        if (ev.function.empty()) return Fail(eat + "/function", "empty");
        // An event at exactly the length is accepted; in a looping state it fires as the loop
        // ends.
        if (ev.time < 0 || ev.time > st.length)
          return Fail(eat + "/time", "outside the state's length");
        st.events.push_back(std::move(ev));
      }
    } else if (!fault.empty()) {
      return false;
    }
    // Animator::ApplyFrame() does a binary search on the frames, and events must fire in time
    // order, so both lists are sorted. The stable sort keeps file order among equal times: of two
    // frames at 0.2, the later one in the file is shown.
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    std::stable_sort(st.frames.begin(), st.frames.end(), byTime);
    std::stable_sort(st.events.begin(), st.events.end(), byTime);
    return true;
  }

  // All state names are collected before any state is read in full, which lets a transition point
  // forward and catches duplicates early.
  bool Parse(const Json& root) {
    if (!root.IsObject()) return Fail("/", "expected an object");
    if (!Parameters(root)) return false;
    const Json* states = Array(root, "states", "");
    // An absent list has recorded no fault yet; a value of the wrong kind has, and that message is
    // kept.
    if (!states) return fault.empty() ? Fail("/", "missing \"states\"") : false;
    if (states->Size() == 0) return Fail("/states", "no states");
    std::vector<std::string> names;
    for (size_t i = 0; i < states->Size(); ++i) {
      std::string at = "/states/" + std::to_string(i);
      const Json& s = states->Elements()[i];
      if (!s.IsObject()) return Fail(at, "expected an object");
      std::string n;
      if (!String(s, "name", at, n, true)) return false;
      if (n.empty()) return Fail(at + "/name", "empty");
      if (std::find(names.begin(), names.end(), n) != names.end()) {
        return Fail(at + "/name", "state \"" + n + "\" defined twice");
      }
      names.push_back(n);
    }
    // Sized to match `names`, so a position in `names` is also the state's index.
    c.states_.resize(states->Size());
    for (size_t i = 0; i < states->Size(); ++i) {
      std::string at = "/states/" + std::to_string(i);
      c.states_[i].name = names[i];
      if (!State(states->Elements()[i], at, c.states_[i])) return false;
      if (!Transitions(states->Elements()[i], "transitions", at, c.states_[i].transitions, names))
        return false;
    }
    if (!Transitions(root, "anyState", "", c.anyState_, names)) return false;
    std::string def;
    if (!String(root, "defaultState", "", def, false)) return false;
    if (!def.empty()) {
      c.defaultState_ = c.FindState(def);
      if (c.defaultState_ < 0) return Fail("/defaultState", "no state \"" + def + "\"");
    }
    return true;
  }
};

Result<std::shared_ptr<const AnimatorController>> AnimatorController::Parse(std::string_view text,
                                                                            std::string name) {
  // Filled through a non-const pointer here and handed out as const, so holders can share the
  // finished controller without changing it. On a fault the partly filled object is dropped.
  auto c = std::make_shared<AnimatorController>();
  c->name_ = std::move(name);
  const Result<Json> root = json::Parse(text);
  if (!root)
    return Result<std::shared_ptr<const AnimatorController>>::Fail(c->name_ + ": " + root.error());
  ControllerParser p{*c, {}};
  if (!p.Parse(*root)) return Result<std::shared_ptr<const AnimatorController>>::Fail(p.fault);
  return Result<std::shared_ptr<const AnimatorController>>::Ok(std::move(c));
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
  std::string key(path);
  // "Hero.json" and "Hero" become one key, so both ask the store for the same entry;
  // ReadFromAssets() adds the extension back. A path that is just ".json" is left alone.
  if (key.size() > 5 && key.substr(key.size() - 5) == ".json") key.resize(key.size() - 5);
  if (ResourceStore* store = detail::StoreWith(&DefaultControllerType)) {
    return store->Load<Controller>(key);  // logs a miss
  }
  // Without a store nothing is kept here: each call reads and parses the asset again.
  auto c = ReadFromAssets(key);
  if (!c) log::Warning("animator controller \"" + key + "\" not found");
  return c;
}

void AnimatorController::SetLoader(Loader loader) {
  detail::SetFinder<Controller>(std::move(loader), &DefaultControllerType);
}

// Gives the index that transitions and the animator use, or -1. The parser refuses duplicate
// names, so the first match is the only one.
int AnimatorController::FindState(std::string_view n) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == n) return static_cast<int>(i);
  }
  return -1;
}

// Also used while parsing, when the list holds just the parameters read so far.
int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == n) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
