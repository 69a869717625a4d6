#pragma once
// The render module's resources through Resources: pictures, materials and
// animator data from the assets folder and from added asset packages, in one cache.
//
//   engine::Resources::SetRoot(assets);
//   engine::InstallRenderResources();   // once per Runtime, after the renderer is set
//   auto s = engine::Sprites::Load("GameData/Sprite/Vang");      // now through Resources
//   auto d = engine::Resources::LoadFromPackage<engine::Sprite>(dragons, "RongLua1");
//   auto k = engine::Resources::LoadFromPackage<const engine::AnimatorController>(frame, "Khung");
//
// Registers with the current store, reading the store's sources:
//   Sprite                    "<path>.png", with "<path>.sprite.json" from the same
//                             source when present; a miss gets Sprites::Placeholder
//   Material                  "<path>.json"
//   const AnimatorController  "<path>.json"
// Sprites::Load, Material::Load and AnimatorController::Load (and so every
// field read from a template) load through the store either way; without
// this call they read the Graphics assets root.

namespace engine {

void InstallRenderResources();

}  // namespace engine
