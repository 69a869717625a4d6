#pragma once
// The island row of IslandFixture with the bag on the game camera (its real
// window under the menus, the swap panel hidden), a dragon on island 0 and
// the server's side of one request at a time.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/island/PalvenorManager.h"
#include "game/net/RequestJson.h"
#include "game/shell/Inventory.h"
#include "tests/game/island/dao/IslandFixture.h"
#include "tests/game/shell/BagWindow.h"

namespace game::islandtest {

class IslandBagFixture : public IslandFixture {
 protected:
  void SetUp() override {
    IslandFixture::SetUp();
    bag = game().sceneObject()->AddComponent<Inventory>();
    window = shelltest::MakeBagWindow(*bag, menus->sceneObject());
    bag->LoadSlotRong(12);
    h.Step();
    ASSERT_TRUE(Inventory::ins);
  }

  SceneObject* Dao0() const { return all->FindChild("BGDao0"); }
  SceneObject* RongDao() const { return Dao0()->FindChild("RongDao"); }
  SceneObject* Plot(int i) const { return Dao0()->FindChild("ObjectCongtrinh")->Child(i); }
  SceneObject* SwapPanel() const { return window->Child(2); }

  // A dragon record as the server sends it.
  static std::string Record(const std::string& id, const std::string& kind = "RongDat") {
    return R"({"nameobject":")" + kind + R"(","namerong":"Rong )" + id + R"(","id":")" + id +
           R"(","sao":"3","tienhoa":"1","chiso":{"hienthiten":"true"}})";
  }
  SceneObject* SpawnDragon(const std::string& id, engine::Vec3 at = {5, 2, 0}) {
    auto rec = RequestJson::Parse(Record(id));
    EXPECT_TRUE(rec.ok());
    SceneObject* d = PalvenorManager::ParsePalvenor(*rec, 0, at, nullptr);
    h.Step();
    return d;
  }

  // The open request as the server reads it (oldest first).
  std::string Sent() {
    open = OpenRequest();
    return open != 0 ? Read(open, 0) : std::string();
  }
  // Answers the request read last with `json`, delivered at the next frame.
  void Reply(std::string_view json) {
    Answer(open, 0, json);
    h.Step();
  }
  // A quick notice with exactly this text is in the notice stack.
  bool NoticeShown(const std::string& text) {
    SceneObject* stack = menus->Cached("infoitem");
    return stack != nullptr && HasText(stack, text);
  }
  static bool HasText(const SceneObject* o, const std::string& text) {
    if (auto* t = o->GetComponent<engine::Text>(); t != nullptr && t->text == text) return true;
    for (int i = 0; i < o->ChildCount(); ++i) {
      if (HasText(o->Child(i), text)) return true;
    }
    return false;
  }
  bool Waiting() { return http().FindOpen("RequestSend23").has_value(); }

  void Push(NetworkOps::Name<OpKind::Event> op, const std::string& json) {
    auto data = EventJson::Parse(json);
    ASSERT_TRUE(data.ok()) << json;
    NetworkManager::Ops().Run(op, PushEvent{std::string(op.text), *data});
  }

  Inventory* bag = nullptr;
  SceneObject* window = nullptr;
  engine::HttpRequestId open = 0;
};

}  // namespace game::islandtest
