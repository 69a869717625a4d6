#pragma once
// The breeding screen and its pushes on a small game scene: the main camera
// with CrGame (level 7, island 1 with its decorations and upgrade button),
// NetworkManager on the fake push channel and the bag (the real bag window's
// dragon grid, 4 slots); the menu cache holding the real "MenuLaiRong"
// template, hidden; a red team with its tower for the monsters. Monster,
// decoration, effect and dragon-model templates come from fixtures/.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/data/Template.h"
#include "engine/net/FakeNet.h"
#include "engine/ui/Image.h"
#include "game/battle/VienChinh.h"
#include "game/care/LaiRong.h"
#include "game/care/PushLaiRong.h"
#include "game/care/Register.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"
#include "game/signin/LoginFacebook.h"
#include "tests/game/battle/BattleFixture.h"
#include "tests/game/shell/GameObjects.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::caretest {

using engine::SceneObject;

// A template of the source tree's assets, read from its file.
inline SceneObject* InstantiateAsset(const std::string& path, SceneObject* parent) {
  std::ifstream in(shelltest::AssetsRoot() / (path + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  auto t = engine::Template::Parse(text.str(), path);
  EXPECT_TRUE(t.ok()) << t.error();
  return t.ok() ? engine::Instantiate(**t, parent) : nullptr;
}

class BreedingTest : public shelltest::ShellTest {
 protected:
  BreedingTest() {
    NetworkManager::Ops().Clear();
    care::hooksDoiHinh() = {};
    h.Register(care::Register);
    h.Register([](engine::Registry& r) { r.Add<battletest::FighterTest>("FighterTest"); });
    engine::Random::InitState(47);
    const shelltest::GameObjects scene = shelltest::MakeGameObjects();
    channel = scene.channel;
    camera = scene.camera;
    game = scene.game;
    bag = scene.bag;
    menus = scene.menus;
    h.Step();
    net.socket().SetOpen(true);

    game->txtLevel = MakeText("txtLevel", camera, "7");
    game->AllDao = SceneObject::Create("AllDao");
    dao = SceneObject::Create("BGDao1", game->AllDao.Get());
    decorations = SceneObject::Create("ObjectTrangTri", dao);
    upgrade = SceneObject::Create("btnCapDao", dao)->AddComponent<engine::Image>();
    game->DangODao = 1;
    game->leveldao = {0, 3};

    SceneObject* window = InstantiateAsset("GameData/Menu/menuTuiDo", camera);
    bag->TuiRong = window->Find("tuirong/ContentRong");
    bag->ItemRong = window->Find("Mau/ItemRong");
    bag->OSlot = window->Find("Mau/OSlot");
    bag->LoadSlotRong(4);

    SceneObject* menu = InstantiateAsset("GameData/Menu/MenuLaiRong", menus);
    menu->SetActive(false);
    AllMenu::ins->menu["MenuLaiRong"] = menu;
    screen = menu->GetComponent<LaiRong>();

    team = SceneObject::Create("TeamDo");
    tower = SceneObject::Create("trudo", team);
    tower->SetLocalPosition({3, -1, 0});
    SceneObject* stageObj = SceneObject::Create("VienChinh");
    stageObj->SetActive(false);
    stage = stageObj->AddComponent<VienChinh>();
    stage->TeamDo = team;
    stage->TruDo = tower;
    VienChinh::vienchinh = stage.Get();
    net.socket().ClearEmits();
  }
  ~BreedingTest() override {
    NetworkManager::Ops().Clear();
    care::hooksDoiHinh() = {};
  }

  // Delivers the pushed event at the next frame.
  void Push(const std::string& ev, const std::string& json) {
    net.socket().Push(ev, json);
    h.Step();
  }
  // Shows the screen; it asks for its candidates.
  void ShowScreen() {
    screen->sceneObject()->SetActive(true);
    h.Step();
  }
  // Candidates pushed as "itemlai" (element 0 first).
  void PushCandidates(const std::string& candidates) {
    Push("itemlairong", R"({"itemlai":{"ItemrongLai":["chiso")" + candidates + "]}}");
  }
  // The bag entry of a dragon id, or null.
  SceneObject* BagDragon(std::string_view id) const {
    SceneObject* grid = bag->TuiRong.Get();
    for (int i = 0; i + 1 < grid->ChildCount(); ++i) {
      SceneObject* slot = grid->Child(i);
      if (slot->ChildCount() > 0 && slot->Child(0)->name() == id) return slot->Child(0);
    }
    return nullptr;
  }
  std::string BagStars(std::string_view id) const {
    SceneObject* entry = BagDragon(id);
    auto* d = entry != nullptr ? entry->GetComponent<ItemDragon>() : nullptr;
    return d != nullptr && d->txtSao ? d->txtSao->text : "(none)";
  }
  SceneObject* Star(int i) const { return screen->SaoRong->Child(i); }
  int StarsShown() const {
    int n = 0;
    for (int i = 0; i < screen->SaoRong->ChildCount(); ++i) n += Star(i)->activeSelf() ? 1 : 0;
    return n;
  }

  engine::testing::FakeNet net = engine::testing::InstallFakeNet(h.runtime());
  SceneObject* channel = nullptr;
  SceneObject* camera = nullptr;
  CrGame* game = nullptr;
  Inventory* bag = nullptr;
  SceneObject* menus = nullptr;
  SceneObject* dao = nullptr;
  SceneObject* decorations = nullptr;
  engine::Image* upgrade = nullptr;
  engine::Ref<LaiRong> screen;
  SceneObject* team = nullptr;
  SceneObject* tower = nullptr;
  engine::Ref<VienChinh> stage;
};

// A newborn push ("additem") with the fields a test changes.
struct Newborn {
  std::string id = "\"nb1\"";
  std::string sao = "3";
  std::string ngoc = "{}";
  std::string extra;  // more members of the newborn, e.g. ,"hoangkim":1
  int gia = 2;
  int giachucphuc = 5;
};

inline std::string AddItemJson(const Newborn& n) {
  return R"({"additem":{"id":)" + n.id +
         R"(,"nameitem":"RongLua-Hiem","nameobject":"RongLua","namerong":"Rồng Lửa","sao":)" +
         n.sao +
         R"(,"level":1,"exp":0,"maxexp":100,"tienhoa":1,"timedoi":0,"ngoc":)" + n.ngoc + n.extra +
         R"(},"yeucaulai":{"nameitemcan":"TinhThach","gia":)" + std::to_string(n.gia) +
         R"(},"giachucphuc":)" + std::to_string(n.giachucphuc) +
         R"(,"chiso":[{"phantramvang":{"cong":5}},{"giamthoigian":{"cong":"3"}},{"nothing":{}}]})";
}

}  // namespace game::caretest
