#pragma once
// The island row on the game scene of the request-road tests: AllDao with
// the anchor island from the real templates, the purchase panel, the HUD
// with its arrows, the menu cache, an open push channel, and the program's
// own registration (game::Register). The parts the pushes hand on to the
// dragons, the building effect and the screens of other libraries are
// recorded instead of run (each replaced by name, restored afterwards).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/render/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/Register.h"
#include "game/island/Dao.h"
#include "game/island/IslandOps.h"
#include "game/island/Register.h"
#include "game/island/ThuyenThucAn.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Register.h"
#include "tests/game/net/RoadFixture.h"

namespace game::islandtest {

using engine::SceneObject;

class IslandFixture : public testsupport::RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    CrGame::Ops().Clear();
    engine::Resources::SetRoot(std::string(VELMORA_SOURCE_DIR) + "/assets");
    h.Register(engine::RegisterRender);
    h.Register(engine::RegisterUi);
    h.Register(engine::RegisterPhysics);
    h.Register(game::Register);
    EnterGame();
    SceneObject* canvas = SceneObject::Create("Canvasmenu");
    canvas->AddComponent<engine::Canvas>();
    menus = canvas->AddComponent<AllMenu>();
    all = SceneObject::Create("AllDao");
    all->SetPosition({2, 3, 0});
    auto anchor = engine::Resources::Load<engine::Template>("GameData/Dao/BGDao0");
    ASSERT_TRUE(anchor);
    engine::Instantiate(*anchor, all)->SetName("BGDao0");
    game().AllDao = all;
    game().DangODao = 0;
    game().leveldao.assign(7, 0);
    game().giaodien = SceneObject::Create("Giaodien");
    SceneObject::Create("BtnSangDao", game().giaodien.Get());
    boat = game().sceneObject()->AddComponent<ThuyenThucAn>();
    game().thuyen = boat;
    MakePurchasePanel();
    Record("ParsePalvenor");
    Record("InsAllItemDao");
    Record("CreateHieuUngCongtrinh");
    Record("nhanquatanghangngay");
    Record("muavatphamthanhcong");
    Record("rongquayra");
    faked.push_back(NetworkManager::Ops().Replace(
        "DungThucAn", [this](int n) { handed["DungThucAn"].push_back(std::to_string(n)); }));
    h.Step();
    socket().Notify("open");
    h.Step();
    socket().ClearEmits();
  }
  void TearDown() override {
    faked.clear();
    CrGame::Ops().Clear();
    island::AskedDaos().clear();
    RoadFixture::TearDown();
  }

  // The pushed data handed to `op` is recorded under its name instead.
  void Record(NetworkOps::Name<OpKind::Event> op) {
    faked.push_back(NetworkManager::Ops().Replace(
        op, [this, name = std::string(op.text)](const PushEvent& e) { handed[name].push_back(e.data.ToString()); }));
  }

  // MenuMoDao: child path 0/0/0 and 0/0/1 the island's name and level,
  // 0/0/5 the price group with its texts at 0/0, 1/1 and 2/1.
  void MakePurchasePanel() {
    SceneObject* panel = SceneObject::Create("MenuMoDao");
    panel->SetActive(false);
    SceneObject* body = SceneObject::Create("NoiDung", SceneObject::Create("Panel", panel));
    for (const char* n : {"txtNameDao", "txtLevel", "a", "b", "c"}) MakeText(n, body);
    SceneObject* prices = SceneObject::Create("GiaMoDao", body);
    MakeText("HuanChuong", SceneObject::Create("HuanChuong", prices));
    for (const char* n : {"Vang", "KimCuong"}) {
      SceneObject* row = SceneObject::Create(n, prices);
      SceneObject::Create("icon", row);
      MakeText("txtGia", row);
    }
    game().MenuMoDao = panel;
  }
  static engine::Text* MakeText(const std::string& name, SceneObject* parent) {
    return SceneObject::Create(name, parent)->AddComponent<engine::Text>();
  }
  static std::string TextAt(SceneObject* o, const std::string& path) {
    SceneObject* t = o->Find(path);
    return t != nullptr && t->GetComponent<engine::Text>() ? t->GetComponent<engine::Text>()->text : "<none>";
  }

  void Info(const std::string& json) {
    auto data = EventJson::Parse(json);
    ASSERT_TRUE(data.ok()) << json;
    NetworkManager::Ops().Run("Info", PushEvent{"Info", *data});
  }
  void Event(const std::string& json) {
    auto data = EventJson::Parse(json);
    ASSERT_TRUE(data.ok()) << json;
    NetworkManager::Ops().Run("Event", PushEvent{"Event", *data});
  }
  std::vector<std::string> QuaDaoEmits() {
    std::vector<std::string> out;
    for (const auto& e : socket().EmitsOf("QuaDao")) out.push_back(e.data);
    return out;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (int i = 0; i < all->ChildCount(); ++i) out.push_back(all->Child(i)->name());
    return out;
  }

  engine::testing::FakeSocket& socket() { return net.socket(); }

  AllMenu* menus = nullptr;
  SceneObject* all = nullptr;
  ThuyenThucAn* boat = nullptr;
  std::map<std::string, std::vector<std::string>> handed;
  std::vector<Operations::Replacement> faked;
};

}  // namespace game::islandtest
