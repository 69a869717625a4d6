#pragma once
// The game scene's objects that screens reach, made in code for tests:
// "facebookManager" with LoginFacebook (account "acc-1"), the channel
// "SocketIO" with PushChannel, "Main Camera" (tagged) with CrGame,
// NetworkManager on that channel and Inventory, and the menu cache
// "Canvasmenu" with AllMenu.
//
//   shelltest::GameObjects o = shelltest::MakeGameObjects();
//   o.camera->AddComponent<ZoomCamera>();   // what a fixture adds of its own

#include "engine/core/SceneObject.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/signin/LoginFacebook.h"

namespace game::shelltest {

struct GameObjects {
  engine::SceneObject* channel = nullptr;
  engine::SceneObject* camera = nullptr;
  CrGame* game = nullptr;
  Inventory* bag = nullptr;
  engine::SceneObject* menus = nullptr;
};

inline GameObjects MakeGameObjects() {
  using engine::SceneObject;
  GameObjects o;
  SceneObject::Create("facebookManager")->AddComponent<LoginFacebook>()->id = "acc-1";
  o.channel = SceneObject::Create("SocketIO");
  o.channel->AddComponent<PushChannel>();
  o.camera = SceneObject::Create("Main Camera");
  o.camera->SetTag("MainCamera");
  o.game = o.camera->AddComponent<CrGame>();
  o.camera->AddComponent<NetworkManager>()->go = o.channel;
  o.bag = o.camera->AddComponent<Inventory>();
  o.menus = SceneObject::Create("Canvasmenu");
  o.menus->AddComponent<AllMenu>();
  return o;
}

}  // namespace game::shelltest
