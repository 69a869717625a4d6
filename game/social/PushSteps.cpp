/*
 * Turns the JSON values of a push and the scene objects it targets into checked results, or
 * throws. Since Refuse does not return, each reader can use its value straight after the check.
 * Skip is the milder way out: it logs and returns, leaving the caller free to go on with its next
 * step.
 */
#include "game/social/PushSteps.h"

#include <cstdint>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/net/debug.h"
#include "game/shell/Inventory.h"

namespace game::social::steps {

void Refuse(const std::string& why) { throw PushDataError(why); }

float TextFloat(const EventJson& v) {
  std::optional<float> f = engine::text::ParseFloat(v.Text());
  if (!f) Refuse(v.Where() + ": not a number");
  return *f;
}

int TextInt(const EventJson& v) {
  std::optional<int> i = engine::text::ParseInt(v.Text());
  if (!i) Refuse(v.Where() + ": not a whole number");
  return *i;
}

bool Bool(const EventJson& v) {
  // ToString keeps the quotes that Text strips, so a quoted "true" is refused while the bare
  // boolean passes.
  const std::string s = v.ToString();
  if (s == "true") return true;
  if (s == "false") return false;
  Refuse(v.Where() + ": not a boolean");
}

int Byte(const EventJson& v) {
  const int i = TextInt(v);
  // AddBagDragon narrows the result to std::uint8_t, where 256 would silently become 0.
  if (i < 0 || i > 255) Refuse(v.Where() + ": out of 0..255");
  return i;
}

engine::SceneObject* ChildAt(engine::SceneObject* o, int i, std::string_view what) {
  if (o == nullptr || i < 0 || i >= o->ChildCount() || o->Child(i) == nullptr)
    Refuse("no " + std::string(what));
  return o->Child(i);
}

engine::Text& TextOf(engine::SceneObject* o, std::string_view what) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  if (t == nullptr) Refuse("no text on " + std::string(what));
  return *t;
}

engine::Image& ImageOf(engine::SceneObject* o, std::string_view what) {
  auto* img = o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
  if (img == nullptr) Refuse("no image on " + std::string(what));
  return *img;
}

void Skip(std::string_view key, std::string_view why) {
  debug::LogWarning("\"" + std::string(key) + "\" skipped: " + std::string(why));
}

void AddBagDragon(const EventJson& g) {
  if (!Inventory::ins) Refuse("no bag");
  // The arguments are evaluated before the call is made, so a refused number leaves the bag
  // unchanged. For "hoangkim" the presence of the key counts, not its value.
  Inventory::ins->AddItemRong(g["id"].Text(), g["nameitem"].Text(), static_cast<std::uint8_t>(Byte(g["sao"])),
                              TextInt(g["level"]), TextInt(g["exp"]), TextInt(g["maxexp"]),
                              static_cast<std::uint8_t>(Byte(g["tienhoa"])), 0, g["namerong"].Text(),
                              g["nameobject"].Text(), g.Has("hoangkim"), g["ngoc"], false);
}

}  // namespace game::social::steps
