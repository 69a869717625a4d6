#pragma once
// Island 0 from the real templates on the request-road game scene, with
// what the pick-ups and decorations reach for: the bag (object loaders,
// item counts, the bag window and its cancel zone), the gold counter, the
// pop-up layer for quick notices and an event system whose selection
// stands for the pressed object.

#include <string>
#include <vector>

#include "tests/game/island/BagDragWindow.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/island/ThamBan.h"
#include "game/shell/Inventory.h"
#include "tests/game/island/dao/IslandFixture.h"

namespace game::islandtest {

class LootFixture : public IslandFixture {
 protected:
  void SetUp() override {
    IslandFixture::SetUp();
    ThamBan::hooks() = {};
    bag = game().sceneObject()->AddComponent<Inventory>();
    const testsupport::BagDragWindow w = testsupport::MakeBagDragWindow(*bag);
    bagWindow = w.window;
    zone = w.zone;
    SceneObject* counter = SceneObject::Create("TienVang");
    game().txtVang = MakeText("txtVang", counter);
    SceneObject* top = SceneObject::Create("CanvasTrenCung");
    top->AddComponent<engine::Canvas>();
    game().trencung = top;
    events = SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    dao0 = island::FindDao(0);
    h.Step();
  }
  void TearDown() override {
    ThamBan::hooks() = {};
    IslandFixture::TearDown();
  }

  // The visit as the social library reports it.
  void Visit(int friendIsland) {
    ThamBan::hooks().QuaNha = [] { return true; };
    ThamBan::hooks().DangODaoFriend = [friendIsland] { return friendIsland; };
  }
  void Select(SceneObject* o) { events->SetSelectedGameObject(o); }

  // Texts of the quick notices on show, oldest first.
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    SceneObject* list = menus->Cached("infoitem");
    for (int i = 0; list != nullptr && i < list->ChildCount(); ++i) {
      SceneObject* item = list->Child(i);
      if (item->activeSelf() && !item->isDestroying() && item->ChildCount() > 0) {
        out.push_back(TextAt(item, item->Child(0)->name()));
      }
    }
    return out;
  }
  // The one open request as the server reads it, answered with `answer`
  // unless that is empty.
  std::string Served(const std::string& answer = "") {
    auto id = http().FindOpen("RequestSend23");
    if (!id) return "<none>";
    const std::string text = Read(*id, 0);
    if (!answer.empty()) {
      Answer(*id, 0, answer);
      h.Step();
    }
    return text;
  }
  bool Asked() { return http().FindOpen("RequestSend23").has_value(); }

  Inventory* bag = nullptr;
  SceneObject* bagWindow = nullptr;
  SceneObject* zone = nullptr;
  SceneObject* dao0 = nullptr;
  engine::EventSystem* events = nullptr;
};

}  // namespace game::islandtest
