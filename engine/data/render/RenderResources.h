#pragma once
// The render module's resources through Resources: pictures and animator
// data from the assets folder and from added asset packages, in one cache.
//
//   engine::Resources::SetRoot(assets);
//   engine::InstallRenderResources();   // once per Runtime, after the renderer is set
//   auto s = engine::Sprites::Load("GameData/Sprite/Vang");      // now through Resources
//   auto d = engine::Resources::LoadFromPackage<engine::Sprite>(dragons, "RongLua1");
//   auto k = engine::Resources::LoadFromPackage<const engine::AnimatorController>(frame, "Khung");
//
// Registers with the current store:
//   Sprite                    "<path>.png", with "<path>.sprite.json" from the same
//                             source when present; a miss gets Sprites::Placeholder
//   const AnimatorController  "<path>.json"
// and points Sprites::Load / TryLoad (and so every sprite field read from a
// template) at the store. Animator data named by path still loads through
// AnimatorController::Load from the assets folder; give Graphics the same
// root as Resources.

namespace engine {

void InstallRenderResources();

}  // namespace engine
