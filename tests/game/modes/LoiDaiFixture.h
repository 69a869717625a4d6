#pragma once
// The challenge-arena lobby on the real game scene: the lobby object that
// NetworkManager::menuLoiDai names, the fake push channel and request road,
// and helpers that build the server's lists and set-ups.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/battle/ReplayData.h"
#include "game/battle/VienChinh.h"
#include "game/care/Register.h"
#include "game/modes/LoiDai.h"
#include "game/modes/Register.h"
#include "game/net/Config.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/signin/LoginFacebook.h"
#include "tests/game/net/RoadServer.h"
#include "tests/game/modes/ModesScene.h"
#include "tests/game/shell/GameSceneFixture.h"
#include "tests/game/shell/QuickNotices.h"

namespace game::modestest {

using engine::SceneObject;
using nlohmann::json;

// The server's list: entries named "P0", "P1", ... with ranks from 1.
inline nlohmann::json Names(int n);

class LoiDaiTest : public ModesScene {
 protected:
  LoiDaiTest() {
    dao = IslandOnShow();
    ReplayData::Record = false;
  }
  ~LoiDaiTest() override {
    NetworkManager::isSend = true;
    ReplayData::Record = false;
    ReplayData::ResetReplayData();
  }

  LoiDai* Lobby() { return NetworkManager::ins->loidai.As<LoiDai>().Get(); }
  SceneObject* LobbyObject() { return NetworkManager::ins->menuLoiDai.Get(); }
  VienChinh& Stage() { return *VienChinh::vienchinh; }

  // Presses the main screen's arena control, one frame.
  void Open() {
    Click(SceneObject::FindActive("btnLoiDai"));
    h.Step(0.1f);
  }
  // A tap on a button: selected first, then its click listeners.
  static void Click(SceneObject* control) {
    ASSERT_NE(control, nullptr);
    Press(control, [control] { control->GetComponent<engine::Button>()->onClick.Invoke(); });
  }
  void Run(double seconds) { h.StepSeconds(seconds, 0.1f); }

  void Push(const json& data) {
    net.socket().Push("LoiDai", data.dump());
    h.Step(0.1f);
  }

 public:
  // A list entry; sao 3 and the kind "RongSam" unless told.
  static json Entry(const std::string& name, int top, const std::string& kind = "RongSam") {
    return {{"tenhienthi", name}, {"idfb", "fb-" + name}, {"top", top}, {"chientuong", kind}, {"sao", 3}};
  }
  static json UserTop(const json& list, const std::string& free = "5") {
    return {{"usertop", {{"usertop", list}, {"soluotdauloidai", free}}}};
  }

 protected:

  // The platform that holds the entry named `name`, or -1.
  int PlatformOf(const std::string& name) {
    SceneObject* holder = Lobby()->ChuaRongTop.Get();
    for (int i = 0; i < holder->ChildCount(); ++i) {
      if (SceneObject* e = holder->Child(i)->FindChild(name); e && !e->isDestroying()) return i;
    }
    return -1;
  }
  // Children of platform i that are not going this frame.
  int Children(int i) {
    SceneObject* p = Lobby()->Platform(i);
    int n = 0;
    for (int k = 0; k < p->ChildCount(); ++k) n += p->Child(k)->isDestroying() ? 0 : 1;
    return n;
  }

  // The request texts sent on the road, in order, and the method names.
  std::vector<json> Sent() {
    return testsupport::RoadServer{net.http(), kToken}.Requests();
  }
  int SentOf(const std::string& method) {
    int n = 0;
    for (const json& j : Sent()) n += j.value("method", "") == method ? 1 : 0;
    return n;
  }
  // Answers the newest open request of the screens (the pictures' look-ups
  // of "GetAvtFriend" left open) and delivers it.
  void Answer(const json& answer) {
    testsupport::RoadServer server{net.http(), kToken};
    const auto& calls = net.http().Calls();
    for (auto c = calls.rbegin(); c != calls.rend(); ++c) {
      if (c->state != engine::testing::FakeHttp::State::Open ||
          c->request.url.find("RequestSend23") == std::string::npos ||
          json::parse(server.Read(c->id, 0)).value("method", "") == "GetAvtFriend") {
        continue;
      }
      server.Answer(c->id, 0, answer.dump());
      h.Step(0.1f);
      return;
    }
    ADD_FAILURE() << "no open request to answer";
  }
  // The background music is `name`: its clip, or the logged load of a clip
  // the assets do not hold.
  bool Music(const std::string& name) const {
    engine::AudioSource* music = AudioManager::SoundBg.Get();
    if (music && music->clip()) return music->clip()->name() == name;
    return Logged("GameData/Sound/" + name);
  }
  int Emits(std::string_view ev) { return static_cast<int>(net.socket().EmitsOf(ev).size()); }
  static int Notices(std::string_view text) { return ::testsupport::QuickNoticesWith(text); }

  // Presses `control` the way a tap does: selected first, then the handler.
  template <class F>
  static void Press(SceneObject* control, F handler) {
    engine::EventSystem::current()->SetSelectedGameObject(control);
    handler();
  }

  SceneObject* dao = nullptr;
};

inline nlohmann::json Names(int n) {
  json list = json::array();
  for (int k = 0; k < n; ++k) list.push_back(LoiDaiTest::Entry("P" + std::to_string(k), k + 1));
  return list;
}

}  // namespace game::modestest
