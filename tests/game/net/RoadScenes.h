#pragma once
// The sign-in scene and the game scene as the request road and the push
// channel see them: "facebookManager" with LoginFacebook (kept across
// loads); the main camera with CrGame and NetworkManager; the channel object
// "SocketIO" with PushChannel; the wait screens under "Canvas", hidden.

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/shell/CrGame.h"
#include "game/signin/LoginFacebook.h"

namespace game::testsupport {

inline void RegisterRoadScenes(const std::string& account, const std::string& server) {
  engine::SceneManager::RegisterScene("Login", [account, server](engine::Scene&) {
    if (LoginFacebook::ins) return;  // the holder survives reloads
    engine::SceneObject* o = engine::SceneObject::Create("facebookManager");
    auto* fb = o->AddComponent<LoginFacebook>();
    fb->id = account;
    fb->NameServer = server;
    engine::DontDestroyOnLoad(o);
  });
  engine::SceneManager::RegisterScene("SampleScenetest", [](engine::Scene&) {
    using engine::SceneObject;
    SceneObject* canvas = SceneObject::Create("Canvas");
    SceneObject* panel = SceneObject::Create("panelLoadDao", canvas);
    panel->SetActive(false);
    SceneObject* full = SceneObject::Create("menulogin", canvas);
    full->SetActive(false);
    SceneObject* load = SceneObject::Create("menuload", canvas);
    load->SetActive(false);
    auto* loadText = SceneObject::Create("txtLoad", load)->AddComponent<engine::Text>();
    SceneObject* channel = SceneObject::Create("SocketIO");
    channel->AddComponent<PushChannel>();
    SceneObject* camera = SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* g = camera->AddComponent<CrGame>();
    g->panelLoadDao = panel;
    g->menulogin = full;
    g->menuload = load;
    g->txtLoad = loadText;
    camera->AddComponent<NetworkManager>()->go = channel;
  });
}

}  // namespace game::testsupport
