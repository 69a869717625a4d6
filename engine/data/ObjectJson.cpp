/*
 * Builds a tree of staged scene objects from JSON text, for a template or a scene, and reports the
 * first mistake with its place in the document. Build parses the text into an arena and hands the
 * tree to a Builder, which works in two passes. Node walks the document recursively, makes objects
 * and components, and sets plain field values at once; fields that refer to objects are queued.
 * ResolveReferences then fills the queue, which needs the whole tree and the base object to be in
 * place. Errors travel as a thrown Fault up to Build, which destroys the partial tree and returns
 * a failed Result.
 */
#include "engine/data/ObjectJson.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/json/Json.h"

namespace engine::detail {
namespace {

using Json = json::JsonValue;
using JsonKindOf = json::JsonValue::Kind;

// Greatest depth Node accepts, with a starting object at depth 0. It bounds the recursion, so a
// deeply nested file ends in an error message and not in a stack overflow.
constexpr int kMaxDepth = 64;
constexpr const char* kRectType = "RectTransform";

// Thrown to leave the recursion from any depth. It does not derive from std::exception, so Build
// needs a handler of its own for it, and it owns its strings because the Paths it was made from
// are gone once the stack unwinds.
struct Fault {
  std::string path;
  std::string message;
};

[[noreturn]] void Throw(std::string path, std::string message) {
  throw Fault{std::move(path), std::move(message)};
}

// Where a value sits in the document, as a JSON Pointer. A fault names it;
// reading a valid file never spells it out, so building a node costs no
// string work. A Path lives on the stack of the reader that descends into
// the value and refers to its parent's Path.
class Path {
 public:
  // The document root ("").
  Path() = default;
  // A pointer given in full ("/objects", or a path kept for later).
  explicit Path(std::string_view text) : kind_(Kind::Text), key_(text) {}
  // Keeps a pointer to the parent and a view of the key, copying neither. Both must outlive this
  // Path, so one may be passed down the call stack but not stored or returned.
  Path(const Path& parent, std::string_view key) : parent_(&parent), kind_(Kind::Key), key_(key) {}
  Path(const Path& parent, size_t index) : parent_(&parent), kind_(Kind::Index), index_(index) {}

  std::string str() const {
    std::string out;
    Append(out);
    return out;
  }
  bool empty() const { return kind_ == Kind::Root || (kind_ == Kind::Text && key_.empty()); }

 private:
  enum class Kind { Root, Text, Key, Index };
  // Recurses to the root first, so the parts come out from the outermost to the innermost.
  void Append(std::string& out) const {
    if (parent_) parent_->Append(out);
    switch (kind_) {
      case Kind::Root:
        break;
      case Kind::Text:
        out += key_;
        break;
      case Kind::Key:
        out += '/';
        // JSON Pointer reserves two characters inside a key: "~" becomes "~0" and "/" becomes
        // "~1". The key "a/b~c" is written as "/a~1b~0c", which keeps its slash apart from the
        // separators.
        for (char c : key_) {
          if (c == '~') {
            out += "~0";
          } else if (c == '/') {
            out += "~1";
          } else {
            out += c;
          }
        }
        break;
      case Kind::Index:
        out += '/';
        out += std::to_string(index_);
        break;
    }
  }

  const Path* parent_ = nullptr;
  Kind kind_ = Kind::Root;
  std::string_view key_;
  size_t index_ = 0;
};

// Spells the path out at the moment of the throw, while the chain of parent Paths is still alive.
[[noreturn]] void Throw(const Path& path, std::string message) {
  Throw(path.str(), std::move(message));
}

const char* JsonKind(const Json& v) {
  switch (v.kind()) {
    case JsonKindOf::Null:
      return "null";
    case JsonKindOf::Bool:
      return "a bool";
    case JsonKindOf::Int:
    case JsonKindOf::Unsigned:
      return "an integer";
    case JsonKindOf::Double:
      return "a number";
    case JsonKindOf::String:
      return "a string";
    case JsonKindOf::Array:
      return "an array";
    case JsonKindOf::Object:
      return "an object";
  }
  return "an unsupported value";
}

// Whether `key` is `word`: a compare of known size, done in a few loads
// instead of a call.
template <size_t N>
bool Is(std::string_view key, const char (&word)[N]) {
  // N counts the literal's closing zero, so "tag" has N = 4 and three bytes are compared. The size
  // test comes first and keeps memcmp from reading past the end of a shorter key.
  return key.size() == N - 1 && std::memcmp(key.data(), word, N - 1) == 0;
}

bool IsBool(const Json& v) {
  return v.kind() == JsonKindOf::Bool;
}
bool IsInteger(const Json& v) {
  return v.kind() == JsonKindOf::Int || v.kind() == JsonKindOf::Unsigned;
}
// Element i of an array (i < Size()).
const Json& At(const Json& v, size_t i) {
  return v.Elements()[i];
}
// A member known to be there.
const Json& Member(const Json& v, std::string_view key) {
  // The result of Find is dereferenced unchecked, so callers must have established that the key
  // exists: Listeners tests its three required keys first, and Instance is entered after
  // "template" was seen.
  return *v.Find(key);
}

[[noreturn]] void Expected(const Path& path, const char* what, const Json& got) {
  Throw(path, std::string("expected ") + what + ", got " + JsonKind(got));
}

// Stops at the first member, in document order, whose key is not in the list, and points the fault
// at that member. Absent keys are not reported; callers test for required ones themselves.
void CheckKeys(const Json& obj, const Path& path,
               std::initializer_list<std::string_view> allowed, const char* what) {
  for (const Json::Member& m : obj.Members()) {
    bool ok = false;
    for (std::string_view a : allowed) {
      if (m.key == a) {
        ok = true;
        break;
      }
    }
    if (!ok) Throw(Path(path, m.key.view()), std::string("unknown key in ") + what);
  }
}

// The text of a string value, held by the document.
std::string_view StringView(const Json& v, const Path& path) {
  // The returned view points into the parsed document and lasts no longer than its arena. Use
  // String for text that has to be kept.
  if (!v.IsString()) Expected(path, "a string", v);
  return v.Str();
}

std::string String(const Json& v, const Path& path) {
  return std::string(StringView(v, path));
}

bool Bool(const Json& v, const Path& path) {
  if (!IsBool(v)) Expected(path, "a bool", v);
  return v.Bool();
}

float Number(const Json& v, const Path& path) {
  if (!v.IsNumber()) Expected(path, "a number", v);
  float f = static_cast<float>(v.NumberAsDouble());
  // The test is made after narrowing, because a number such as 1e39 is finite as a double but does
  // not fit a float.
  if (!std::isfinite(f)) Throw(path, "number out of range");
  return f;
}

int Int(const Json& v, const Path& path) {
  if (!IsInteger(v)) Expected(path, "an integer", v);
  // Large unsigned values are refused before the conversion to int64_t, where those above its
  // maximum would turn negative. The range test below then handles the signed ones.
  if (v.kind() == JsonKindOf::Unsigned && v.Unsigned() > static_cast<uint64_t>(INT32_MAX)) {
    Throw(path, "integer out of range");
  }
  int64_t n = v.kind() == JsonKindOf::Unsigned ? static_cast<int64_t>(v.Unsigned()) : v.Int();
  if (n < INT32_MIN || n > INT32_MAX) Throw(path, "integer out of range");
  return static_cast<int>(n);
}

// [x, y] or [x, y, z]; `z` fills a missing third value.
Vec3 Vector(const Json& v, const Path& path, float z) {
  if (!v.IsArray() || v.Size() < 2 || v.Size() > 3) {
    Throw(path, std::string("expected [x, y] or [x, y, z], got ") + JsonKind(v));
  }
  // The third value starts as the caller's z and is replaced if the array has one. Placement
  // passes 0 for positions and 1 for scales, so a scale of [2, 3] becomes (2, 3, 1) and leaves
  // depth unscaled.
  Vec3 out{Number(At(v, 0), Path(path, 0)), Number(At(v, 1), Path(path, 1)), z};
  if (v.Size() == 3) out.z = Number(At(v, 2), Path(path, 2));
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Color ColorOf(const Json& v, const Path& path) {
  if (v.IsString()) {
    const std::string s(v.Str());
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts at 255, so the six-digit form gives an opaque colour.
      int ch[4] = {0, 0, 0, 255};
      bool ok = true;
      // Each step reads the two digits after position i. In "#ff8000" i takes the values 0, 2 and
      // 4, giving 255, 128 and 0; the nine-character form adds i = 6 for alpha.
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        // Once a bad digit is met ok stays false, so the -1 from HexDigit never enters a channel
        // and the string is refused after the loop.
        ok = ok && hi >= 0 && lo >= 0;
        if (ok) ch[i / 2] = hi * 16 + lo;
      }
      if (ok) return Color::FromBytes(ch[0], ch[1], ch[2], ch[3]);
    }
    Throw(path, "a colour string is \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
  }
  if (!v.IsArray() || v.Size() < 3 || v.Size() > 4) {
    Throw(path,
          std::string("expected [r, g, b], [r, g, b, a] or \"#rrggbbaa\", got ") + JsonKind(v));
  }
  // Components given as an array are taken as floats without scaling or clamping, unlike the 0 to
  // 255 bytes of the string form. A missing alpha is 1.
  Color c{Number(At(v, 0), Path(path, 0)), Number(At(v, 1), Path(path, 1)),
          Number(At(v, 2), Path(path, 2)), 1};
  if (v.Size() == 4) c.a = Number(At(v, 3), Path(path, 3));
  return c;
}

// "a bool", "an integer".
std::string A(std::string_view noun) {
  bool vowel = !noun.empty() && std::string_view("aeiou").find(noun[0]) != std::string_view::npos;
  return std::string(vowel ? "an " : "a ") + std::string(noun);
}

// Tells which fields must wait for the second pass. Their values name objects that may stand later
// in the document, so they cannot be looked up while the tree is still growing.
bool NeedsObjects(const FieldInfo& f) {
  return f.kind == FieldKind::Ref || f.kind == FieldKind::Listeners ||
         (f.kind == FieldKind::List && f.element == FieldKind::Ref);
}

// A plain (object-free) value of `kind` from JSON.
Value Plain(FieldKind kind, const Json& v, const Path& path) {
  switch (kind) {
    case FieldKind::Bool:
      return Bool(v, path);
    case FieldKind::Int:
      if (v.kind() == JsonKindOf::Unsigned) {
        // The value is stored as a signed 64-bit integer, so an unsigned one above that maximum is
        // refused here instead of wrapping to a negative number.
        if (v.Unsigned() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
          Throw(path, "integer out of range");
        }
        return static_cast<long long>(v.Unsigned());
      }
      if (v.kind() == JsonKindOf::Int) return static_cast<long long>(v.Int());
      if (v.kind() == JsonKindOf::Double) return v.Double();  // the field rejects fractions
      // Expected does not return, so control cannot run on into the Float case.
      Expected(path, "an integer", v);
    case FieldKind::Float: {
      if (!v.IsNumber()) Expected(path, "a number", v);
      auto d = v.NumberAsDouble();
      // Checked as a float but returned as a double: the value must fit the narrower type, yet no
      // digits are lost before the field's setter gets it.
      if (!std::isfinite(static_cast<float>(d))) Throw(path, "number out of range");
      return d;
    }
    case FieldKind::String:
      return String(v, path);
    case FieldKind::Vec2: {
      Vec3 p = Vector(v, path, 0);
      // Three numbers stay a Vec3 so that the third is not dropped silently here; the field's
      // setter receives it and decides.
      if (v.Size() == 3) return p;
      return Vec2{p.x, p.y};
    }
    case FieldKind::Vec3:
      return Vector(v, path, 0);
    case FieldKind::Color:
      return ColorOf(v, path);
    case FieldKind::Resource:
      // JSON null yields an empty Value, which differs from the empty string that "" would give.
      if (v.IsNull()) return {};
      return String(v, path);
    default:
      Throw(path,
            std::string("a field of kind ") + FieldKindName(kind) + " cannot be read from data");
  }
}

// Holds the state of one build. The document, its arena and the registry must outlive it, since
// queued references and cached types are plain pointers into them.
class Builder {
 public:
  Builder(Registry& reg, bool sceneFile) : reg_(reg), scene_(sceneFile) {}

  // The first staged object made; everything else is below it.
  Ref<SceneObject> top;
  SceneObject* base = nullptr;  // references resolve from here

  // Makes one object with its components and, by recursion, its children. A null parent makes a
  // staged root; otherwise the object is attached to the parent at once, so a later failure can
  // still reach it through top.
  SceneObject* Node(const Json& j, const Path& path, SceneObject* parent, int depth,
                    const std::string& defaultName) {
    if (depth > kMaxDepth)
      Throw(path, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (!j.IsObject()) Expected(path, "an object", j);
    // One walk over the members instead of a look-up per key; a "template"
    // anywhere makes this a placed template, whose keys Instance checks.
    const Json *name = nullptr, *tag = nullptr, *layer = nullptr, *active = nullptr,
               *rect = nullptr, *components = nullptr, *children = nullptr;
    Placed placed;
    std::string_view unknown;
    bool hasUnknown = false;
    for (const Json::Member& m : j.Members()) {
      const std::string_view key = m.key.view();
      const Json** slot = Is(key, "name")         ? &name
                          : Is(key, "tag")        ? &tag
                          : Is(key, "layer")      ? &layer
                          : Is(key, "active")     ? &active
                          : Is(key, "rect")       ? &rect
                          : Is(key, "components") ? &components
                          : Is(key, "children")   ? &children
                          : Is(key, "position")   ? &placed.position
                          : Is(key, "rotation")   ? &placed.rotation
                          : Is(key, "scale")      ? &placed.scale
                                                  : nullptr;
      if (slot) {
        *slot = &m.value;
      } else if (Is(key, "template")) {
        // A template file cannot contain placed templates, so this refusal applies whenever the
        // builder was started for one.
        if (!scene_) Throw(Path(path, "template"), "templates can be placed in scene files only");
        return Instance(j, path, parent);
      } else if (!hasUnknown) {
        // The first unknown key is only remembered, not refused at once: if a "template" follows,
        // Instance checks the keys against its own list and words the fault for a template node.
        hasUnknown = true;
        unknown = key;
      }
    }
    if (hasUnknown) {
      for (const Json::Member& m : j.Members()) {  // a later "template" still wins
        if (m.key == "template") {
          if (!scene_) Throw(Path(path, "template"), "templates can be placed in scene files only");
          return Instance(j, path, parent);
        }
      }
      Throw(Path(path, unknown), "unknown key in an object");
    }
    std::string objectName = name ? String(*name, Path(path, "name")) : defaultName;
    SceneObject* o = parent ? SceneObject::Create(std::move(objectName), parent)
                            : SceneObject::CreateStaged(std::move(objectName));
    // Set once, by the first object made. In a scene file the holder is already here, so the
    // objects of the file leave it alone.
    if (!top) top = o;
    if (tag) o->SetTag(String(*tag, Path(path, "tag")));
    if (layer) o->SetLayer(Int(*layer, Path(path, "layer")));
    if (active) o->SetActive(Bool(*active, Path(path, "active")));
    Placement(placed, path, o);
    // "rect" is handled before "components", so that ComponentNode finds the RectTransform already
    // present and can refuse a second one.
    if (rect) Rect(*rect, Path(path, "rect"), o);
    if (components) {
      const Path cp(path, "components");
      if (!components->IsArray()) Expected(cp, "an array of components", *components);
      for (size_t i = 0; i < components->Size(); ++i) ComponentNode(At(*components, i), Path(cp, i), o);
    }
    if (children) {
      const Path cp(path, "children");
      if (!children->IsArray()) Expected(cp, "an array of objects", *children);
      for (size_t i = 0; i < children->Size(); ++i)
        Node(At(*children, i), Path(cp, i), o, depth + 1, "SceneObject");
    }
    return o;
  }

  // Second pass: object references, now that every object exists. A
  // reference's place in the document is spelled out only when it is
  // refused: the reference is read again with its path, and refused again.
  void ResolveReferences(const Json& doc) {
    // Runs after the caller has set base, and in document order. The first reference refused ends
    // the build.
    for (const Deferred& d : deferred_) {
      try {
        Resolve(d, Path());
      } catch (const Fault&) {
        // The place is found by searching the whole document for the queued value. That is slow,
        // but happens once, on the way to a failure. The string must stay in scope while the Path
        // below views it.
        const std::string where = PathOf(doc, Path(), d.json).value_or(std::string());
        // Normally throws again, this time with the path filled in, and that fault replaces the
        // one being handled. The bare throw after it covers the case where the second attempt does
        // not fail.
        Resolve(d, Path(where));
        throw;
      }
    }
  }

 private:
  // A field value put off to the second pass. All four pointers are borrowed: the component from
  // its object, the type and field from the registry's description, the value from the parsed
  // document.
  struct Deferred {
    Component* component;
    const TypeInfo* type;
    const FieldInfo* field;
    const Json* json;
  };

  void Resolve(const Deferred& d, const Path& dp) {
    Value v;
    if (d.field->kind == FieldKind::Ref) {
      v = Value(ResolveRef(*d.json, dp, d.field->acceptsObject, d.field->refType));
    } else if (d.field->kind == FieldKind::List) {
      if (!d.json->IsArray()) Expected(dp, "an array", *d.json);
      Value::List list;
      list.reserve(d.json->Size());
      for (size_t i = 0; i < d.json->Size(); ++i) {
        // The path passed here is relative to the field when dp is empty, which is how the first
        // attempt runs; the full one is built in the repeat after a fault.
        list.emplace_back(ResolveRef(At(*d.json, i), Path(dp, i), d.field->acceptsObject,
                                     d.field->refType));
      }
      v = std::move(list);
    } else {
      v = Listeners(*d.json, dp);
    }
    Set(*d.component, *d.type, *d.field, v, dp);
  }

  // Where `target` sits below `node` (at `here`), as a JSON Pointer.
  static std::optional<std::string> PathOf(const Json& node, const Path& here, const Json* target) {
    // Compares addresses, not contents, so two references with the same text are told apart and
    // the right one is named.
    if (&node == target) return here.str();
    if (node.IsObject()) {
      for (const Json::Member& m : node.Members()) {
        if (auto found = PathOf(m.value, Path(here, m.key.view()), target)) return found;
      }
    } else if (node.IsArray()) {
      for (size_t i = 0; i < node.Size(); ++i) {
        if (auto found = PathOf(At(node, i), Path(here, i), target)) return found;
      }
    }
    return std::nullopt;
  }

  // The placement members of an object, those it has.
  struct Placed {
    const Json* position = nullptr;
    const Json* rotation = nullptr;
    const Json* scale = nullptr;
  };
  // Looks the three members up by key, because Node leaves its walk as soon as it meets "template"
  // and may not have seen them all.
  static Placed PlacementOf(const Json& j) {
    return {j.Find("position"), j.Find("rotation"), j.Find("scale")};
  }

  void Placement(const Placed& placed, const Path& path, SceneObject* o) {
    if (const Json* it = placed.position)
      o->SetLocalPosition(Vector(*it, Path(path, "position"), 0));
    if (const Json* it = placed.rotation) {
      const Path rp(path, "rotation");
      if (it->IsNumber()) {
        // A single number turns the object about z: 90 gives the angles (0, 0, 90).
        o->SetLocalEulerAngles({0, 0, Number(*it, rp)});
      } else {
        // Vector would accept two numbers, which would leave the z angle at 0 unnoticed, so a
        // rotation array is required to have three.
        if (!it->IsArray() || it->Size() != 3) {
          Throw(rp, std::string("expected degrees about z or [x, y, z], got ") + JsonKind(*it));
        }
        o->SetLocalEulerAngles(Vector(*it, rp, 0));
      }
    }
    if (const Json* it = placed.scale) o->SetLocalScale(Vector(*it, Path(path, "scale"), 1));
  }

  Component* MakeComponent(std::string_view typeView, const Path& path, SceneObject* o) {
    const TypeInfo* t = FindType(typeView);
    const auto typeName = [&] { return std::string(typeView); };  // for a refusal
    if (!t) {
      if (typeView == kRectType) {
        Throw(path,
              "component type \"RectTransform\" is not registered (the UI module registers it)");
      }
      Throw(path, "unknown component type \"" + typeName() + "\"");
    }
    // The unique_ptr owns the new object until the cast has succeeded, so both refusals below
    // destroy it on the way out.
    std::unique_ptr<Object> made = t->Create();
    if (!made) Throw(path, "component type \"" + typeName() + "\" cannot be created");
    Component* c = AsComponent(*made, *t);
    if (!c) Throw(path, "\"" + typeName() + "\" is not a component type");
    (void)made.release();  // owned by the object from here
    return o->AddComponent(std::unique_ptr<Component>(c));
  }

  // A short form for a RectTransform component: the members of "rect" are its fields directly,
  // with no "type", "fields" or "enabled" around them.
  void Rect(const Json& j, const Path& path, SceneObject* o) {
    if (!j.IsObject()) Expected(path, "an object of RectTransform fields", j);
    Component* c = MakeComponent(kRectType, path, o);
    Fields(j, path, *c);
  }

  void ComponentNode(const Json& j, const Path& path, SceneObject* o) {
    if (!j.IsObject()) Expected(path, "a component object", j);
    const Json *t = nullptr, *enabled = nullptr, *fields = nullptr;
    for (const Json::Member& m : j.Members()) {
      const std::string_view key = m.key.view();
      if (Is(key, "type")) {
        t = &m.value;
      } else if (Is(key, "fields")) {
        fields = &m.value;
      } else if (Is(key, "enabled")) {
        enabled = &m.value;
      } else {
        Throw(Path(path, key), "unknown key in a component");
      }
    }
    if (!t) Throw(path, "a component needs a \"type\"");
    const std::string_view typeName = StringView(*t, Path(path, "type"));
    // Catches "rect" together with a RectTransform component, and also two such components in the
    // list, since each is attached to the object before the next is read.
    if (typeName == kRectType && o->GetComponent(kRectType)) {
      Throw(Path(path, "type"), "RectTransform is given twice (\"rect\" and a component)");
    }
    Component* c = MakeComponent(typeName, Path(path, "type"), o);
    if (enabled) c->SetEnabled(Bool(*enabled, Path(path, "enabled")));
    if (fields) {
      if (!fields->IsObject()) Expected(Path(path, "fields"), "an object of field values", *fields);
      Fields(*fields, Path(path, "fields"), *c);
    }
  }

  // Sets plain values in document order and queues those that need objects. A key that is not a
  // field of the type is refused.
  void Fields(const Json& fields, const Path& path, Component& c) {
    const TypeInfo& type = *c.typeInfo();
    size_t next = 0;  // where the next field is looked for first
    for (const Json::Member& m : fields.Members()) {
      const Json* it = &m.value;
      const std::string_view key = m.key.view();
      const Path fp(path, key);
      const FieldInfo* f = FieldNamed(type, key, next);
      if (!f) Throw(fp, type.name() + " has no field \"" + std::string(key) + "\"");
      if (NeedsObjects(*f)) {
        deferred_.push_back({&c, &type, f, it});
        continue;
      }
      const Value v =
          f->kind == FieldKind::List ? PlainList(f->element, *it, fp) : Plain(f->kind, *it, fp);
      Set(c, type, *f, v, fp);
    }
  }

  // type.FindField(key), looked for from `next` on (and round to it), `next`
  // then moved past the one found: files mostly give fields in the order of
  // their type, and a type's field names are all different.
  static const FieldInfo* FieldNamed(const TypeInfo& type, std::string_view key, size_t& next) {
    const std::vector<FieldInfo>& all = type.fields();
    const size_t count = all.size();
    // Visits each field at most once, starting at next and wrapping to 0. With fields a, b, c,
    // finding b sets next to 2, so c is then found at the first try; next becomes 3, and the
    // following search starts from 0.
    for (size_t k = 0, i = next < count ? next : 0; k < count; ++k, i = i + 1 < count ? i + 1 : 0) {
      const std::string& name = all[i].name;
      // Length and first character are compared before the whole name to reject most candidates
      // cheaply. The empty test keeps key[0] from being read when there is no first character.
      if (name.size() == key.size() && (key.empty() || name[0] == key[0]) && name == key) {
        next = i + 1;
        return &all[i];
      }
    }
    return nullptr;
  }

  static Value PlainList(FieldKind element, const Json& v, const Path& path) {
    if (!v.IsArray()) Expected(path, "an array", v);
    Value::List list;
    list.reserve(v.Size());
    for (size_t i = 0; i < v.Size(); ++i) list.push_back(Plain(element, At(v, i), Path(path, i)));
    return list;
  }

  // The setter reports refusal through a non-empty string, which is turned into a fault naming the
  // type and the field.
  void Set(Component& c, const TypeInfo& type, const FieldInfo& f, const Value& v,
           const Path& path) {
    // The field is known already: set it without looking it up by name again.
    std::string err = f.set(c, v);
    if (!err.empty()) Throw(path, type.name() + "." + f.name + ": " + err);
  }

  // "@a/b" from the base ("@" the template root).
  SceneObject* Lookup(std::string_view ref, const Path& path) {
    // In a template the empty path means its root. In a scene base is the holder made by
    // BuildSceneTree, which is no object of the file, so it cannot be referred to.
    if (ref.empty()) {
      if (scene_)
        Throw(path, "\"@\" names no object in a scene file; give the path of a root object");
      return base;
    }
    SceneObject* o = Find(ref);
    if (!o) Throw(path, "no child \"" + std::string(ref) + "\"");
    return o;
  }

  // base->Find(path), the same walk (empty parts skipped, the first child
  // of a name taken), with the children of a large object found through an
  // index of their names: references into a menu of many panels each cost
  // their own path, not a scan of the panels before them. Nothing renames,
  // adds or removes objects while references are resolved.
  SceneObject* Find(std::string_view path) {
    SceneObject* o = base;
    size_t start = 0;
    // The bound includes path.size() so that a trailing slash yields one last empty part, which is
    // skipped. "a//b/" therefore walks to a and then to b; a missing child makes o null and ends
    // the walk.
    while (o && start <= path.size()) {
      const size_t slash = path.find('/', start);
      const std::string_view part = path.substr(
          start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
      if (!part.empty()) o = Child(*o, part);
      if (slash == std::string_view::npos) break;
      start = slash + 1;
    }
    return o;
  }

  SceneObject* Child(const SceneObject& parent, std::string_view name) {
    constexpr int kIndexedFrom = 32;  // children; fewer are compared in turn
    const int count = parent.ChildCount();
    if (count < kIndexedFrom) return parent.FindChild(name);
    // try_emplace reports whether the entry is new, so the children are collected and sorted on
    // the first look-up below this parent and reused afterwards. The index is not updated later,
    // which is why it may be used only while the tree stands still.
    auto [it, made] = childIndex_.try_emplace(&parent);
    std::vector<SceneObject*>& sorted = it->second;
    const auto byName = [](const SceneObject* a, const SceneObject* b) {
      return a->name() < b->name();
    };
    if (made) {
      sorted.reserve(static_cast<size_t>(count));
      for (int i = 0; i < count; ++i) sorted.push_back(parent.Child(i));
      std::stable_sort(sorted.begin(), sorted.end(), byName);  // the first of a name first
    }
    // Needs the same order as the sort above. It lands on the first name not less than the one
    // sought, so among equal names the earliest child is returned, and the equality test rejects a
    // mere neighbour.
    const auto found =
        std::lower_bound(sorted.begin(), sorted.end(), name,
                         [](const SceneObject* c, std::string_view n) { return c->name() < n; });
    return found != sorted.end() && (*found)->name() == name ? *found : nullptr;
  }

  // Splits "@path[:Type]"; the path part without "@". Both are views of the
  // document's text.
  std::pair<std::string_view, std::string_view> SplitRef(const Json& v, const Path& path) {
    if (!v.IsString()) Expected(path, "an object reference \"@path\"", v);
    const std::string_view s = v.Str();
    if (s.empty() || s[0] != '@')
      Throw(path, "an object reference starts with \"@\", got \"" + std::string(s) + "\"");
    std::string_view rest = s.substr(1), type;
    // Splits at the last colon, so "@a:b:Image" gives the path "a:b" and the type "Image". An
    // empty type, as in "@a:", is treated by ResolveRef as no type at all.
    if (auto colon = rest.rfind(':'); colon != std::string_view::npos) {
      type = rest.substr(colon + 1);
      rest = rest.substr(0, colon);
    }
    return {rest, type};
  }

  // Turns one reference into an object or a component, with JSON null giving a null pointer. A
  // type suffix demands that very component; without one, the object itself or its first fitting
  // component is taken.
  Object* ResolveRef(const Json& v, const Path& path, bool (*accepts)(const Object*),
                     const std::type_info* refType) {
    if (v.IsNull()) return nullptr;
    const auto [refView, typeView] = SplitRef(v, path);
    SceneObject* o = Lookup(refView, path);
    // Spelled out for a refusal only.
    const auto ref = [&] { return std::string(refView); };
    const auto typeName = [&] { return std::string(typeView); };
    // With no accepts function everything fits, so a plain path then yields the object itself, as
    // for the "object" argument of a persistent call.
    auto fits = [&](const Object* x) { return !accepts || accepts(x); };
    // Named only in a refusal: demangling costs more than the look-up.
    auto want = [&] { return refType ? DemangledShortName(*refType) : std::string("object"); };
    if (!typeView.empty()) {
      Component* c = o->GetComponent(typeView);
      if (!c) {
        // Separates a type name the registry does not know from a known type that this object
        // lacks, since the two mistakes are corrected in different places.
        if (!reg_.Find(typeView)) Throw(path, "unknown component type \"" + typeName() + "\"");
        Throw(path, "no component \"" + typeName() + "\" on \"@" + ref() + "\"");
      }
      if (!fits(c))
        Throw(path, "component \"" + typeName() + "\" does not fit a field of " + want());
      return c;
    }
    if (fits(o)) return o;
    // Components are tried in the order they are attached, so when several fit, the first wins; a
    // suffix such as ":Type" selects another type.
    for (int i = 0; i < o->ComponentCount(); ++i) {
      if (fits(o->ComponentAt(i))) return o->ComponentAt(i);
    }
    Throw(path, "\"@" + ref() + "\" has no component of type " + want());
  }

  // Does some method `name` of `t` take `arg` (or the event's value)?
  static std::string MethodFits(const TypeInfo& t, const std::string& name, const Value& arg,
                                bool dynamic) {
    // Collects what the methods of this name accept, for the message. An empty return means that
    // one fits, so callers must have checked that the name exists; Listeners does so with
    // HasMethod.
    std::string takes;
    for (const MethodInfo& m : t.methods()) {
      if (m.name != name) continue;
      // The argument of a dynamic call comes with the event, so its type cannot be compared here
      // and the name alone is enough.
      if (dynamic) return {};
      bool ok = false;
      switch (arg.kind()) {
        case Value::Kind::None:
          ok = m.arg == FieldKind::None;
          break;
        case Value::Kind::Bool:
          ok = m.arg == FieldKind::Bool;
          break;
        case Value::Kind::Int:
          ok = m.arg == FieldKind::Int || m.arg == FieldKind::Float;
          break;
        case Value::Kind::Float:
          // A whole number written with a fraction part may go to an integer parameter: 2.0 fits,
          // 2.5 does not. An integer always fits a float parameter.
          ok = m.arg == FieldKind::Float ||
               (m.arg == FieldKind::Int && *arg.AsFloat() == std::floor(*arg.AsFloat()));
          break;
        case Value::Kind::String:
          ok = m.arg == FieldKind::String;
          break;
        case Value::Kind::Object:
          ok = m.arg == FieldKind::Ref;
          break;
        default:
          break;
      }
      if (ok) return {};
      if (!takes.empty()) takes += " or ";
      takes += m.arg == FieldKind::None ? std::string("no argument") : A(FieldKindName(m.arg));
    }
    return t.name() + "." + name + " takes " + takes + ", given " +
           (arg.IsNone() ? std::string("no argument") : A(arg.KindName()));
  }

  // Reads an array of persistent calls and checks type, method and argument at build time, so a
  // misspelt name fails the load and not the later event.
  Value Listeners(const Json& j, const Path& path) {
    if (!j.IsArray()) Expected(path, "an array of persistent calls", j);
    Value::List calls;
    for (size_t i = 0; i < j.Size(); ++i) {
      const Json& e = At(j, i);
      const Path ep(path, i);
      if (!e.IsObject()) Expected(ep, "a persistent call {\"target\", \"type\", \"method\"}", e);
      CheckKeys(e, ep, {"target", "type", "method", "arg", "object", "dynamic"},
                "a persistent call");
      for (const char* k : {"target", "type", "method"}) {
        if (!e.Find(k)) Throw(ep, std::string("a persistent call needs \"") + k + "\"");
      }
      const Path tp(ep, "target");
      const Json& targetJson = Member(e, "target");
      // "/root/child": an object of the running scene, found at call time.
      const bool inScene = targetJson.IsString() && !targetJson.Str().empty() &&
                           targetJson.Str().front() == '/';
      if (inScene && targetJson.Str().size() < 2) Throw(tp, "a scene target names an object after \"/\"");
      const std::string typeName = String(Member(e, "type"), Path(ep, "type"));
      const TypeInfo* t = FindType(typeName);
      if (!t) Throw(Path(ep, "type"), "unknown component type \"" + typeName + "\"");
      const std::string method = String(Member(e, "method"), Path(ep, "method"));
      if (!t->HasMethod(method))
        Throw(Path(ep, "method"), typeName + " has no method \"" + method + "\"");
      Value targetValue;
      if (inScene) {
        // The path is kept as text with its leading slash. The type and method have been checked
        // by now, but whether the object exists is not known at this point.
        targetValue = Value(std::string(targetJson.Str()));
      } else {
        auto [ref, suffix] = SplitRef(targetJson, tp);
        if (!suffix.empty())
          Throw(tp, "the target is an object path; the component goes in \"type\"");
        SceneObject* target = Lookup(ref, tp);
        Component* comp = target->GetComponent(typeName);
        if (!comp)
          Throw(Path(ep, "type"),
                "no component \"" + typeName + "\" on \"@" + std::string(ref) + "\"");
        targetValue = Value(static_cast<Object*>(comp));
      }

      Value arg;
      const Path argKey(ep, "arg"), objectKey(ep, "object");
      // Where an argument mismatch is reported: the call as a whole if it gives no argument,
      // otherwise the "arg" or "object" member.
      const Path* argPath = &ep;
      bool dynamic = false;
      if (e.Find("arg") && e.Find("object")) Throw(ep, "give \"arg\" or \"object\", not both");
      if (const Json* it = e.Find("arg")) {
        argPath = &argKey;
        switch (it->kind()) {
          case JsonKindOf::Bool:
            arg = it->Bool();
            break;
          case JsonKindOf::Int:
          case JsonKindOf::Unsigned:
            // Goes through Plain for its range check on unsigned values.
            arg = Plain(FieldKind::Int, *it, *argPath);
            break;
          case JsonKindOf::Double:
            arg = it->Double();
            break;
          case JsonKindOf::String:
            arg = std::string(it->Str());
            break;
          default:
            Expected(*argPath, "a bool, number or string (objects go in \"object\")", *it);
        }
      }
      if (const Json* it = e.Find("object")) {
        argPath = &objectKey;
        arg = Value(ResolveRef(*it, *argPath, nullptr, nullptr));
      }
      if (const Json* it = e.Find("dynamic")) {
        dynamic = Bool(*it, Path(ep, "dynamic"));
        if (dynamic && !arg.IsNone()) Throw(ep, "a dynamic call takes its argument from the event");
      }
      std::string why = MethodFits(*t, method, arg, dynamic);
      if (!why.empty()) Throw(*argPath, why);
      // The five entries have a fixed order, which whoever reads the list relies on: target, type,
      // method, argument, dynamic flag.
      calls.push_back(Value::List{targetValue, typeName, method, arg, dynamic});
    }
    return calls;
  }

  // Places a copy of a loaded template below parent and applies the few overrides allowed. The
  // copy hangs under the scene's holder from the start, so a fault in a later override still gets
  // it destroyed with the rest.
  SceneObject* Instance(const Json& j, const Path& path, SceneObject* parent) {
    CheckKeys(j, path, {"template", "name", "active", "position", "rotation", "scale"},
              "a template node");
    const Path tp(path, "template");
    const std::string tplPath = String(Member(j, "template"), tp);
    auto loaded = Resources::LoadChecked<Template>(tplPath);
    if (!loaded) Throw(tp, loaded.error());
    const Template& tpl = *loaded.value();
    if (!tpl.root()) Throw(tp, "template \"" + tplPath + "\" has no prototype");
    SceneObject* o = Instantiate(tpl, parent);
    if (!o) Throw(tp, "template \"" + tplPath + "\" could not be copied");
    // The copy first takes the prototype's own name, which stands unless "name" is given.
    o->SetName(tpl.root()->name());
    if (const Json* it = j.Find("name")) o->SetName(String(*it, Path(path, "name")));
    if (const Json* it = j.Find("active")) o->SetActive(Bool(*it, Path(path, "active")));
    Placement(PlacementOf(j), path, o);
    return o;
  }

  // A registered type by name, the types met so far kept: a template names
  // a few types many times.
  const TypeInfo* FindType(std::string_view name) {
    // A linear search is enough for the few types of one file. Failed look-ups are not kept.
    for (const TypeInfo* t : types_) {
      if (t->name() == name) return t;
    }
    const TypeInfo* t = reg_.Find(name);
    if (t) types_.push_back(t);
    return t;
  }

  // `made` as a component, or null. An object of the registered type itself
  // (not one its factory chose) is cast once per type and then known to be one.
  Component* AsComponent(Object& made, const TypeInfo& t) {
    // A factory may return some other class than the registered one. What is learnt from such an
    // object says nothing about the registered type, so only exact matches are cached.
    const bool ofType = std::type_index(typeid(made)) == t.type();
    if (ofType &&
        std::find(componentTypes_.begin(), componentTypes_.end(), &t) != componentTypes_.end()) {
      return static_cast<Component*>(&made);
    }
    auto* c = dynamic_cast<Component*>(&made);
    if (c && ofType) componentTypes_.push_back(&t);
    return c;
  }

  Registry& reg_;
  bool scene_;
  std::vector<const TypeInfo*> componentTypes_;  // see AsComponent
  std::vector<Deferred> deferred_;
  std::vector<const TypeInfo*> types_;
  // The children of large objects sorted by name, for Child.
  std::unordered_map<const SceneObject*, std::vector<SceneObject*>> childIndex_;
};

template <class F>
Result<SceneObject*> Build(std::string_view text, const std::string& file, bool sceneFile,
                           F&& body) {
  using R = Result<SceneObject*>;
  // The registry of component types belongs to the running Runtime, so nothing can be built
  // without one.
  Runtime* rt = Runtime::Current();
  if (!rt) return R::Fail(file + ": no engine Runtime is running");
  // The tree is read once and dropped with the build: one arena holds it.
  json::Arena arena;
  // The parsed values live in the arena. The Builder is declared after it and so is destroyed
  // first, before the values it points to.
  const Result<const Json*> parsed = json::Parse(text, arena);
  if (!parsed) return R::Fail(file + ": " + parsed.error());
  const Json& doc = **parsed;
  Builder b(rt->registry(), sceneFile);
  // Destroying top removes everything built, because all later objects hang below it. It is null
  // when the fault came before the first object was made.
  auto discard = [&] {
    if (SceneObject* t = b.top.Get()) DestroyImmediate(t);
  };
  try {
    SceneObject* root = body(b, doc);
    // Must follow body, which creates the objects and sets the base that references start from.
    b.ResolveReferences(doc);
    return R::Ok(root);
  } catch (const Fault& f) {
    discard();
    // An error reads as file, place and message, for example "menu.json: /rect: expected an object
    // of RectTransform fields, got null". An empty path, meaning the document itself, is shown as
    // "/".
    return R::Fail(file + ": " + (f.path.empty() ? std::string("/") : f.path) + ": " + f.message);
  } catch (const std::exception& e) {
    discard();
    return R::Fail(file + ": " + e.what());
  }
}

}  // namespace

// The document itself is the root object, called defaultName if it has no "name". References start
// at this root, so "@" names it and "@a" its child.
Result<SceneObject*> BuildTemplateTree(std::string_view json, const std::string& file,
                                       const std::string& defaultName) {
  return Build(json, file, false, [&](Builder& b, const Json& doc) {
    SceneObject* root = b.Node(doc, Path(), nullptr, 0, defaultName);
    b.base = root;
    return root;
  });
}

// The objects of the file go below a staged holder, which is returned. References start at the
// holder, so "@Menu/Play" finds the root object Menu and then its child Play. A file without
// "objects" gives an empty holder.
Result<SceneObject*> BuildSceneTree(std::string_view json, const std::string& file) {
  return Build(json, file, true, [&](Builder& b, const Json& doc) {
    if (!doc.IsObject()) Expected(Path(), "an object {\"objects\": [...]}", doc);
    CheckKeys(doc, Path(), {"objects"}, "a scene file");
    SceneObject* holder = SceneObject::CreateStaged("(scene)");
    // Set before the first Node call, so that a fault in any root object discards the ones built
    // before it as well.
    b.top = holder;
    b.base = holder;
    if (const Json* it = doc.Find("objects")) {
      const Path objects("/objects");
      if (!it->IsArray()) Expected(objects, "an array of objects", *it);
      for (size_t i = 0; i < it->Size(); ++i)
        b.Node(At(*it, i), Path(objects, i), holder, 0, "SceneObject");
    }
    return holder;
  });
}

}  // namespace engine::detail
