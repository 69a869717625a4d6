/*
 * Builds a new island scene for each test and turns short records into live dragons on it. Record
 * fills in a minimal record, Spawn parses it into an object under rongDao, and Dragon does both,
 * runs a frame and hands back a component. Trigger adds collider boxes for dragons to meet. The
 * manager's hooks, the visiting hooks and the pending operations are static, so they are cleared
 * before the scene is made and again when the test ends.
 */
#pragma once
// An island for dragon tests: "BGDao0/RongDao" under an AllDao root, with
// the three landing points, a bag (the object loaders) and a menu cache,
// on the small templates next to these tests. Spawn() builds a dragon from
// a record through PalvenorManager::ParsePalvenor.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/island/PalvenorController.h"
#include "game/island/PalvenorManager.h"
#include "game/net/RequestJson.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::islandtest {

class IslandTest : public shelltest::ShellTest {
 protected:
  // All set-up is done in the constructor, so the scene is complete before a derived fixture's own
  // constructor body or SetUp runs.
  explicit IslandTest(shelltest::fs::path root = shelltest::FixtureRoot()) : ShellTest(std::move(root)) {
    h.Register(engine::RegisterPhysics);
    PalvenorManager::hooks = {};
    ThamBan::hooks() = {};
    PalvenorManager::ChienTuong = nullptr;
    CrGame::Ops().Clear();
    engine::SceneObject::Create("Bag")->AddComponent<Inventory>();
    engine::SceneObject::Create("Menus")->AddComponent<AllMenu>();
    all = engine::SceneObject::Create("AllDao");
    island = engine::SceneObject::Create("BGDao0", all);
    island->SetPosition({10, 5, 0});
    rongDao = engine::SceneObject::Create("RongDao", island);
    // The creation order fixes the child indices 0, 1 and 2 used just below; dragons spawned later
    // come after these points.
    for (const char* n : {"Trai", "Duoi", "Phai"}) engine::SceneObject::Create(n, rongDao);
    rongDao->Child(0)->SetPosition({3, 6, 0});
    rongDao->Child(1)->SetPosition({10, 2, 0});
    rongDao->Child(2)->SetPosition({17, 6, 0});
    h.Step();
  }
  // Hooks set by a test may refer to its locals, so they must not outlive it.
  ~IslandTest() override {
    PalvenorManager::hooks = {};
    ThamBan::hooks() = {};
    CrGame::Ops().Clear();
  }

  // The record is returned by value, so a test can change or add fields before passing it to
  // Spawn. Numbers are stored as strings; id "7" gives the name "Rong 7".
  static RequestJson Record(const std::string& id, const std::string& kind = "RongDat") {
    RequestJson r;
    r["nameobject"] = kind;
    r["namerong"] = "Rong " + id;
    r["id"] = id;
    r["sao"] = "12";
    r["tienhoa"] = "1";
    return r;
  }
  engine::SceneObject* Spawn(const RequestJson& r, engine::Vec3 at = {}) {
    return PalvenorManager::ParsePalvenor(r, 0, at, rongDao);
  }
  template <class C = DragonMoveIsland>
  C* Dragon(const std::string& id, engine::Vec3 at, const std::string& kind = "RongDat") {
    // The frame runs before the component is looked up. The result is null both when no dragon was
    // made and when it lacks a C, so check it before use.
    engine::SceneObject* d = Spawn(Record(id, kind), at);
    h.Step();
    return d ? d->GetComponent<C>() : nullptr;
  }
  // A static trigger at `at`, named and tagged.
  engine::BoxCollider2D* Trigger(const std::string& name, engine::Vec3 at, const std::string& tag = "",
                                 engine::SceneObject* parent = nullptr) {
    auto* o = engine::SceneObject::Create(name, parent);
    o->SetPosition(at);
    o->SetTag(tag);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    // The box reaches 1.5 to each side of its centre.
    box->size = {3, 3};
    return box;
  }

  engine::SceneObject* all = nullptr;
  engine::SceneObject* island = nullptr;
  engine::SceneObject* rongDao = nullptr;
};

}  // namespace game::islandtest
