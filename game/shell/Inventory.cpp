/*
 * Turns names into pictures, templates and animator controllers by putting a resource folder in
 * front of them. Dragon pictures and models are looked for first in the package that
 * DownLoadAssetBundle::bundleDragon() returns: LoadSpriteRong walks the names from
 * DragonTextureNames, while GetObjRong tries one path there and then the store. ObjectRong goes
 * through BaseKindOf, so that variants of a kind share one template.
 */
#include "game/shell/Inventory.h"

#include <string>

#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "game/net/DownLoadAssetBundle.h"
#include "game/net/debug.h"

namespace game {
namespace {

constexpr std::string_view kDefaultSprite = "GameData/Sprite/Default";
constexpr std::string_view kDragonFolder = "Assets/ChuaSuDung/Dragon/";

std::string Join(std::string_view a, std::string_view b) {
  std::string s(a);
  s += b;
  return s;
}

// s with every occurrence of `word` removed.
std::string Without(std::string_view s, std::string_view word) {
  std::string out;
  size_t from = 0;
  // Each search resumes after the last match, so text joined by a removal is not searched again.
  for (size_t at = s.find(word); at != std::string_view::npos; at = s.find(word, from)) {
    out.append(s.substr(from, at - from));
    from = at + word.size();
  }
  out.append(s.substr(from));
  return out;
}

bool Contains(std::string_view s, std::string_view word) {
  return s.find(word) != std::string_view::npos;
}

}  // namespace

engine::SpritePtr Inventory::LoadSprite(std::string_view s) {
  if (auto sprite = engine::Resources::TryLoad<engine::Sprite>(Join("GameData/Sprite/", s))) {
    return sprite;
  }
  return engine::Resources::TryLoad<engine::Sprite>(kDefaultSprite);
}

// "RongLuaGiapThin2" gives "RongLuaGiapThin2", "RongLua2", "RongLuaGiapThin21": the exact name,
// the name without its costume word, then the full name with "1" added.
std::vector<std::string> Inventory::DragonTextureNames(std::string_view s, short sao) {
  std::string name(s);
  // The swap happens before the list is built, so "RongRua2" at 30 stars yields "RongRua3" and
  // "RongRua31" and the stage 2 picture is not tried.
  if (sao != -1 && name == "RongRua2" && sao >= 30) name = "RongRua3";
  std::vector<std::string> names{name};
  if (Contains(name, "GiapThin")) {
    names.push_back(Without(name, "GiapThin"));
  } else if (Contains(name, "Valentine")) {
    names.push_back(Without(name, "Valentine"));
  }
  names.push_back(name + "1");
  return names;
}

engine::SpritePtr Inventory::LoadSpriteRong(std::string_view s, short sao) {
  if (const AssetBundle* bundle = DownLoadAssetBundle::bundleDragon()) {
    for (const std::string& name : DragonTextureNames(s, sao)) {
      // A name that is nothing but the costume word becomes empty once the word is removed.
      if (name.empty()) continue;
      auto found = engine::Resources::LoadFromPackage<engine::Sprite>(bundle->id, name);
      // A sprite without a texture counts as a miss, because the picture returned below is built
      // from the texture alone.
      if (!found || !found->texture()) continue;
      // A picture of its own over the whole texture, whatever sprite data
      // the package carries for it.
      return engine::Sprite::Create(found->texture(), {}, {0.5f, 0.5f}, 100, found->name());
    }
  } else {
    debug::LogWarning("Inventory.LoadSpriteRong: the dragon package is not loaded yet");
  }
  auto fallback = engine::Resources::TryLoad<engine::Sprite>(kDefaultSprite);
  if (!fallback) {
    debug::LogError("Sprite mặc định không tồn tại ở đường dẫn GameData/Sprite/Default");
  }
  return fallback;
}

std::shared_ptr<engine::Template> Inventory::GetObjRong(std::string_view s) {
  if (const AssetBundle* bundle = DownLoadAssetBundle::bundleDragon()) {
    // A missing package and a package without this template end the same way, in the store lookup
    // below.
    if (auto t = engine::Resources::LoadFromPackage<engine::Template>(bundle->id,
                                                                      Join(kDragonFolder, s))) {
      return t;
    }
  }
  return engine::Resources::Load<engine::Template>(Join("GameData/DragonChuaBuild/", s));
}

std::shared_ptr<engine::Template> Inventory::LoadObjectResource(std::string_view s) {
  return engine::Resources::Load<engine::Template>(s);
}

engine::AnimatorControllerPtr Inventory::LoadAnimator(std::string_view name) {
  return engine::Resources::Load<const engine::AnimatorController>(
      Join("GameData/Animator/", name));
}

std::shared_ptr<engine::Template> Inventory::GetObj(std::string_view name) const {
  return engine::Resources::Load<engine::Template>(Join("GameData/Object/", name));
}

std::shared_ptr<engine::Template> Inventory::GetEffect(std::string_view name) const {
  return engine::Resources::Load<engine::Template>(Join("GameData/Effect/", name));
}

std::shared_ptr<engine::Template> Inventory::LoadRongCoBan(std::string_view name) const {
  return engine::Resources::Load<engine::Template>(Join("GameData/Rong/", name));
}

std::string Inventory::BaseKindOf(std::string_view s) {
  if (Contains(s, "RongDat")) return "RongDat";
  if (Contains(s, "RongCay")) return "RongCay";
  if (Contains(s, "RongSam")) return "RongSam";
  // "RongLuaMatXanh2" also contains "RongLua"; the second test keeps it out of that kind, so
  // ObjectRong loads it under its own full name.
  if (Contains(s, "RongLua") && !Contains(s, "RongLuaMatXanh")) return "RongLua";
  if (Contains(s, "RongBang")) return "RongBang";
  return {};
}

std::shared_ptr<engine::Template> Inventory::ObjectRong(std::string_view s) const {
  const std::string base = BaseKindOf(s);
  return base.empty() ? LoadRongCoBan(s) : LoadRongCoBan(base);
}

}  // namespace game
