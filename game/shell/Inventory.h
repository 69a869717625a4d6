#pragma once
// Inventory: the bag component on the main camera object of the game scene,
// reached through Inventory::ins. This holds the game-wide resource loaders
// and the singleton; the bag window and its contents come with the bag.
//
// Loaders take names from server data (item names, dragon kinds, building
// names); every path they build goes through the resource store's path
// checks, so a name with "..", a leading "/" or a backslash loads nothing
// (pictures then get the default one). They cache nothing themselves: each
// call asks the store or the dragon package again.
//
//   engine::SpritePtr icon = Inventory::LoadSprite("Vang");     // "GameData/Sprite/Vang"
//   engine::SpritePtr d = Inventory::LoadSpriteRong("RongLua2", sao);
//   auto t = Inventory::GetObjRong("RongLua2");                  // dragon model template
//   if (t) engine::Instantiate(*t, parent);

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"

namespace engine {
class Template;
}

namespace game {

class Inventory : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Inventory>& r) {}

  // The bag of the current game scene, set when it is created. Long delays
  // that must outlive a screen (a quick notice's removal) run on it.
  static inline engine::Ref<Inventory> ins;

  // "GameData/Sprite/" + s; else the default picture "GameData/Sprite/Default";
  // null when that is missing too.
  static engine::SpritePtr LoadSprite(std::string_view s);
  // A dragon picture from the dragon package: s (a kind followed by its
  // evolution stage) with the fallbacks of FindDragonTexture; a new sprite
  // over the whole texture, pivot at the centre, 100 pixels per unit, named
  // like the texture. Not found, or no package yet: the default picture
  // (null, with an error logged, when that is missing too).
  static engine::SpritePtr LoadSpriteRong(std::string_view s, short sao = -1);
  // The texture names LoadSpriteRong tries for (s, sao), in order.
  static std::vector<std::string> DragonTextureNames(std::string_view s, short sao = -1);
  // The dragon model template: "Assets/ChuaSuDung/Dragon/" + s from the
  // dragon package when it holds a template there; else the store's
  // "GameData/DragonChuaBuild/" + s; else null.
  static std::shared_ptr<engine::Template> GetObjRong(std::string_view s);
  // The template at the full path s; null when missing or not a template.
  static std::shared_ptr<engine::Template> LoadObjectResource(std::string_view s);
  // "GameData/Animator/" + name.
  static engine::AnimatorControllerPtr LoadAnimator(std::string_view name);

  // "GameData/Object/" + name.
  std::shared_ptr<engine::Template> GetObj(std::string_view name) const;
  // "GameData/Effect/" + name.
  std::shared_ptr<engine::Template> GetEffect(std::string_view name) const;
  // "GameData/Rong/" + name.
  std::shared_ptr<engine::Template> LoadRongCoBan(std::string_view name) const;
  // The base-kind template of a dragon kind (BaseKindOf), or
  // "GameData/Rong/" + s when it has none.
  std::shared_ptr<engine::Template> ObjectRong(std::string_view s) const;
  // "RongDat", "RongCay", "RongSam", "RongLua" (not for "RongLuaMatXanh")
  // or "RongBang" when s contains it, in that order of precedence; "" when
  // none applies.
  static std::string BaseKindOf(std::string_view s);

 protected:
  void Awake() override { ins = this; }
};

}  // namespace game
