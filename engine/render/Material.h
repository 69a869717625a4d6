#pragma once
// Shader and Material: a material names a shader and carries named float and
// colour properties ("_Hue", "_Color", "_IsDamaged" ...). Backends cannot run
// shader programs; each shader says which of its properties stand for the
// effects they can approximate: a hue shift in degrees, a tint colour and a
// flash (0..1) that blends the tint towards the shader's flash colour (a
// damage look; red unless the shader data says "flashColor").
//
//   auto sh = Shader::Find("Shader Graphs/Glow");    // null when unknown
//   auto m = Material::Load("Materials/Glow");       // assets/Materials/Glow.json
//   m->SetFloat("_Hue", 115);  m->GetFloat("_Hue");
//   renderer->material()->SetFloat(...)   // the renderer's own instance
//   renderer->sharedMaterial()            // shared with every user
//
// Shader data: "Shaders/<name>.json" = {"hue": "_HueFLoat", "tint": "_Color",
// "flash": "_IsDamaged", "flashColor": [1, 0.35, 0.35, 1]} (every key
// optional; defaults "_Hue" and "_Color").
// Material data: {"shader": "Sprites/Default", "floats": {"_Hue": 0},
// "colors": {"_Color": [1, 1, 1, 1]}}.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {

template <class T>
struct ResourceType;

struct ShaderEffects {
  std::string hue = "_Hue";     // float, degrees
  std::string tint = "_Color";  // colour multiplied into the vertex colour
  std::string flash;            // float 0..1 towards flashColor; "" for none
  Color flashColor{1.0f, 0.35f, 0.35f, 1.0f};
};

class Shader {
 public:
  using Effects = ShaderEffects;

  // A registered shader, else one read from "Shaders/<name>.json"; null when
  // neither exists. "Sprites/Default" and "UI/Default" are built in.
  static std::shared_ptr<const Shader> Find(std::string_view name);
  // Adds or replaces a shader description.
  static std::shared_ptr<const Shader> Define(std::string name, Effects effects = {});

  Shader(std::string name, Effects effects)
      : name_(std::move(name)), effects_(std::move(effects)) {}
  const std::string& name() const { return name_; }
  const Effects& effects() const { return effects_; }

 private:
  std::string name_;
  Effects effects_;
};

class Material {
 public:
  explicit Material(std::shared_ptr<const Shader> shader, std::string name = {});
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  // The shared default sprite material ("Sprites/Default", no properties).
  static std::shared_ptr<Material> Default();
  // Material data at `path` (".json" is added) through the Resources store
  // of the running Runtime (cached, shared, freed by
  // Resources::UnloadUnused); null (and a warning) when missing or malformed.
  static std::shared_ptr<Material> Load(std::string_view path);
  static std::shared_ptr<Material> Parse(std::string_view json, std::string path);
  // The resource type of material data ("<path>.json"). Without a
  // registered type the Graphics assets root is read.
  static ResourceType<Material> ResourceTypeInfo();
  // Makes `loader` the store's way of finding materials by path (null: back
  // to the Graphics assets root); it returns null for a missing material.
  // Needs a running Runtime.
  using Loader = std::function<std::shared_ptr<Material>(std::string_view path)>;
  static void SetLoader(Loader loader);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& path() const { return path_; }
  const std::shared_ptr<const Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<const Shader> shader);

  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;  // 0 when absent
  void SetColor(std::string_view property, Color value);
  Color GetColor(std::string_view property) const;  // white when absent
  bool HasProperty(std::string_view property) const;

  // "_Color"
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }

  // What the backends approximate, through the shader's effect properties.
  float hue() const;
  Color tint() const;
  float flash() const;

 private:
  friend struct MaterialAccess;
  std::string name_, path_;
  std::shared_ptr<const Shader> shader_;
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, Color>> colors_;
};

using MaterialPtr = std::shared_ptr<Material>;

template <>
struct FieldTraits<MaterialPtr> {
  static constexpr FieldKind kind = FieldKind::Resource;
  static void Describe(FieldInfo& f) { f.resourceType = "Material"; }
  static Value Get(const MaterialPtr& v) { return v ? v->path() : std::string(); }
  static std::string Set(MaterialPtr& f, const Value& v) {
    if (v.IsNone()) {
      f = nullptr;
      return {};
    }
    auto* s = v.AsString();
    if (!s) return std::string("expected a material path, got ") + v.KindName();
    f = s->empty() ? nullptr : Material::Load(*s);
    return {};
  }
  static void Remap(MaterialPtr&, const RefRemap&) {}
};

}  // namespace engine
