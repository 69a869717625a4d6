/*
 * Keeps a registry of shader descriptions and turns JSON into materials that refer to them.
 * Loading a material goes through the Resources store when there is one, otherwise straight to the
 * assets root, and parsing it looks up its shader, which may read a further file. A material
 * stores plain named floats and colours; hue, tint and flash pick the ones that its shader's
 * effects name.
 */
#include "engine/render/Material.h"

#include <optional>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/Read.h"
#include "engine/render/Graphics.h"
#include "engine/render/detail/Caches.h"

namespace engine {

struct MaterialAccess {
  static void SetPath(Material& m, std::string p) { m.path_ = std::move(p); }
};

namespace {

struct ShaderState {
  std::unordered_map<std::string, std::shared_ptr<const Shader>> shaders;
  // Registered on the first use of State, so the fallback to "Sprites/Default" in the Material
  // constructor needs no file.
  ShaderState() {
    shaders["Sprites/Default"] = std::make_shared<Shader>("Sprites/Default", Shader::Effects{});
    shaders["UI/Default"] = std::make_shared<Shader>("UI/Default", Shader::Effects{});
  }
};

ShaderState& State() {
  static ShaderState s;
  return s;
}

std::string WithoutJson(std::string_view p) {
  // "Materials/Glow" and "Materials/Glow.json" end up as the same key, to which ReadFromAssets
  // adds the extension again. A bare ".json" is left alone, since the size must exceed 5.
  if (p.size() > 5 && p.substr(p.size() - 5) == ".json") p.remove_suffix(5);
  return std::string(p);
}

// Material data read from the Graphics assets root.
std::shared_ptr<Material> ReadFromAssets(std::string_view key) {
  auto bytes = Graphics::ReadAsset(std::string(key) + ".json");
  if (!bytes) return nullptr;
  return Material::Parse(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
      std::string(key));
}

// A colour from [r, g, b] or [r, g, b, a] (alpha 1); with `extraAllowed`,
// numbers after the fourth are ignored. nullopt when that is not what v is.
std::optional<Color> ColorOfNumbers(const json::JsonValue& v, bool extraAllowed) {
  if (!v.IsArray() || v.Size() < 3 || (!extraAllowed && v.Size() > 4)) return std::nullopt;
  float c[4] = {0, 0, 0, 1};
  // Runs over the extra elements too: even with extraAllowed, a fifth element that is not a number
  // rejects the colour.
  for (size_t i = 0; i < v.Size(); ++i) {
    const std::optional<float> x = json::FloatNumber(v.Elements()[i]);
    if (!x) return std::nullopt;
    if (i < 4) c[i] = *x;
  }
  return Color{c[0], c[1], c[2], c[3]};
}

ResourceType<Material> DefaultMaterialType() {
  ResourceType<Material> type = Material::ResourceTypeInfo();
  type.find = [](std::string_view path) { return ReadFromAssets(path); };
  return type;
}

}  // namespace

namespace detail {
void ForgetMaterials() {
  // The store belongs to a running Runtime, so without one there is nothing to forget.
  if (Runtime::Current()) Resources::store().Forget<Material>();
}
}  // namespace detail

ResourceType<Material> Material::ResourceTypeInfo() {
  ResourceType<Material> type;
  type.name = "Material";
  type.extensions = {".json"};
  type.load = [](const ResourceLoadContext& c) -> Result<std::shared_ptr<Material>> {
    if (auto m = Parse(c.text(), c.path)) return Result<std::shared_ptr<Material>>::Ok(m);
    return Result<std::shared_ptr<Material>>::Fail(c.file + ": not material data");
  };
  return type;
}

// The shader gets a copy of name before the map key takes the original by move. Materials that
// hold a replaced shader keep the old one, as they share ownership of it.
std::shared_ptr<const Shader> Shader::Define(std::string name, Effects effects) {
  auto s = std::make_shared<Shader>(name, std::move(effects));
  State().shaders[std::move(name)] = s;
  return s;
}

// Looks in the registry first, then reads the file and registers the result through Define, so
// later calls skip the disk. Failures are not remembered: an unknown name is looked for on disk at
// each call.
std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
  ShaderState& st = State();
  if (auto it = st.shaders.find(std::string(name)); it != st.shaders.end()) return it->second;
  if (name.empty()) return nullptr;
  auto bytes = Graphics::ReadAsset("Shaders/" + std::string(name) + ".json");
  if (!bytes) return nullptr;
  const Result<json::JsonValue> parsed =
      json::Parse({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
  if (!parsed) {
    log::Warning("shader \"" + std::string(name) + "\": " + parsed.error());
    return nullptr;
  }
  const json::JsonValue& j = *parsed;
  if (!j.IsObject()) {
    log::Warning("shader \"" + std::string(name) + "\": its data is not a JSON object");
    return nullptr;
  }
  Effects e;
  // A missing key or a value that is not a string leaves the default of Effects in place.
  auto str = [&](const char* key, std::string& out) {
    if (const json::JsonValue* it = j.Find(key); it && it->IsString()) out = std::string(it->Str());
  };
  str("hue", e.hue);
  str("tint", e.tint);
  str("flash", e.flash);
  if (const json::JsonValue* it = j.Find("flashColor")) {
    if (std::optional<Color> c = ColorOfNumbers(*it, true)) e.flashColor = *c;
  }
  return Define(std::string(name), std::move(e));
}

void Material::SetLoader(Loader loader) {
  detail::SetFinder<Material>(std::move(loader), &DefaultMaterialType);
}

// A null shader becomes "Sprites/Default" here and SetShader ignores null, so shader_ is never
// null and hue, tint and flash use it unchecked.
Material::Material(std::shared_ptr<const Shader> shader, std::string name)
    : name_(std::move(name)),
      shader_(shader ? std::move(shader) : Shader::Find("Sprites/Default")) {}

// One instance for all callers, so a property set on it shows for everyone who uses it.
std::shared_ptr<Material> Material::Default() {
  static std::shared_ptr<Material> m = std::make_shared<Material>(nullptr, "Sprites-Default");
  return m;
}

void Material::SetShader(std::shared_ptr<const Shader> shader) {
  if (shader) shader_ = std::move(shader);
}

// Overwrites an existing entry, so a name occurs at most once among the floats. The colours are a
// separate list and may hold the same name.
void Material::SetFloat(std::string_view property, float value) {
  for (auto& [k, v] : floats_) {
    if (k == property) {
      v = value;
      return;
    }
  }
  floats_.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
  for (const auto& [k, v] : floats_) {
    if (k == property) return v;
  }
  return 0;
}

void Material::SetColor(std::string_view property, Color value) {
  for (auto& [k, v] : colors_) {
    if (k == property) {
      v = value;
      return;
    }
  }
  colors_.emplace_back(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
  for (const auto& [k, v] : colors_) {
    if (k == property) return v;
  }
  return Color::white();
}

bool Material::HasProperty(std::string_view property) const {
  for (const auto& [k, v] : floats_) {
    if (k == property) return true;
  }
  for (const auto& [k, v] : colors_) {
    if (k == property) return true;
  }
  return false;
}

// With effects().hue at "_Hue", SetFloat("_Hue", 115) makes this 115. The early return only saves
// the search, since a missing float is 0 as well.
float Material::hue() const {
  if (floats_.empty()) return 0;
  return GetFloat(shader_->effects().hue);
}

Color Material::tint() const {
  if (colors_.empty()) return Color::white();
  return GetColor(shader_->effects().tint);
}

float Material::flash() const {
  // A shader without a flash property names none, so no float is looked up for it.
  const std::string& f = shader_->effects().flash;
  if (f.empty() || floats_.empty()) return 0;
  return GetFloat(f);
}

// Returns null only when the text is not a JSON object. A bad shader, float or colour costs a
// warning and just that part, and the rest of the material is kept.
std::shared_ptr<Material> Material::Parse(std::string_view text, std::string path) {
  const Result<json::JsonValue> parsed = json::Parse(text);
  if (!parsed) {
    log::Warning("material \"" + path + "\": " + parsed.error());
    return nullptr;
  }
  const json::JsonValue& j = *parsed;
  if (!j.IsObject()) {
    log::Warning("material \"" + path + "\": not a JSON object");
    return nullptr;
  }
  std::shared_ptr<const Shader> shader;
  if (const json::JsonValue* it = j.Find("shader")) {
    // The assignment inside the condition leaves shader null for a non-string or unknown name, and
    // the constructor then picks the default. Data without a "shader" key gets the default with no
    // warning.
    if (!it->IsString() || !(shader = Shader::Find(it->Str()))) {
      log::Warning("material \"" + path + "\": unknown shader; \"Sprites/Default\" used");
    }
  }
  size_t slash = path.find_last_of('/');
  // The name is the last path segment: "Materials/Glow" gives "Glow".
  auto m = std::make_shared<Material>(shader,
                                      slash == std::string::npos ? path : path.substr(slash + 1));
  if (const json::JsonValue* it = j.Find("floats"); it && it->IsObject()) {
    for (const json::JsonValue::Member& p : it->Members()) {
      if (std::optional<float> v = json::FloatNumber(p.value))
        m->SetFloat(p.key.view(), *v);
      else
        log::Warning("material \"" + path + "\": float \"" + p.key.str() + "\" is not a number");
    }
  }
  if (const json::JsonValue* it = j.Find("colors"); it && it->IsObject()) {
    for (const json::JsonValue::Member& p : it->Members()) {
      // Stricter than flashColor in Shader::Find: a fifth number makes the colour invalid here.
      std::optional<Color> c = ColorOfNumbers(p.value, false);
      if (!c) {
        log::Warning("material \"" + path + "\": colour \"" + p.key.str() +
                     "\" must be 3 or 4 numbers");
        continue;
      }
      m->SetColor(p.key.view(), *c);
    }
  }
  // Comes last because it moves path away, which the name and the warnings above still read.
  MaterialAccess::SetPath(*m, std::move(path));
  return m;
}

// The store path shares its cached material between callers. Without a store the file is read and
// parsed on each call, so every caller gets a separate instance.
std::shared_ptr<Material> Material::Load(std::string_view path) {
  std::string key = WithoutJson(path);
  if (ResourceStore* store = detail::StoreWith(&DefaultMaterialType)) {
    return store->Load<Material>(key);  // logs a miss
  }
  auto m = ReadFromAssets(key);
  if (!m) log::Warning("material \"" + key + "\" not found");
  return m;
}

}  // namespace engine
