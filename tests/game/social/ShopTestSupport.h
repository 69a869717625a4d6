#pragma once
// The real game scene with the road configured (FriendScene), the event
// framework's confirm dialog and a scriptable advertising network, for the
// rewarded advertisements and the shop.

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/testing/ads/FakeAds.h"
#include "engine/ui/Text.h"
#include "game/Register.h"
#include "game/shell/AllMenu.h"
#include "game/social/Admobb.h"
#include "tests/game/social/FriendTestSupport.h"

namespace game::socialtest {

class AdScene : public FriendScene {
 protected:
  AdScene() : ads(engine::testing::InstallFakeAds(h.runtime())) { h.Register(game::Register); }

  void SetUp() override {
    FriendScene::SetUp();
    // The full loading screen goes once the login snapshot is applied.
    if (CrGame::ins && CrGame::ins->menulogin) CrGame::ins->menulogin->SetActive(false);
  }

  Admobb& admob() { return *CrGame::ins->sceneObject()->GetComponent<Admobb>(); }

  // Presses and releases over the object at `path` under `root`.
  void Click(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* o = root ? root->Find(path) : nullptr;
    ASSERT_NE(o, nullptr) << "no " << path;
    ui.Click(engine::testing::UiDriver::PointOf(o));
  }

  // The texts of the quick notices on screen.
  static std::vector<std::string> Notices() {
    std::vector<std::string> shown;
    engine::SceneObject* notices = AllMenu::ins ? AllMenu::ins->Cached("infoitem") : nullptr;
    for (int i = 0; notices && i < notices->ChildCount(); ++i) {
      auto* t = notices->Child(i)->GetComponentInChildren<engine::Text>(true);
      if (notices->Child(i)->activeSelf() && t) shown.push_back(t->text);
    }
    return shown;
  }
  // The payloads of the emitted event `name`, in order.
  std::vector<std::string> Sent(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& e : net.socket().EmitsOf(name)) out.push_back(e.data);
    return out;
  }
  // The confirm dialog when it is open.
  static engine::SceneObject* Dialog() {
    engine::SceneObject* d = AllMenu::ins ? AllMenu::ins->Cached("MenuXacNhan") : nullptr;
    return d && d->activeInHierarchy() ? d : nullptr;
  }
  static std::string DialogText() {
    engine::SceneObject* d = Dialog();
    auto* t = d ? d->Find("txtThongBao")->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no dialog>";
  }

  engine::testing::FakeAds ads;
};

}  // namespace game::socialtest
