// The island templates and the game scene from the assets, not fixtures:
// every island has its four plots wired to CongTrinh, a tap on a plot of the
// scene reaches it through the event system, and the food boat's fields
// point at its objects.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/Template.h"
#include "engine/net/FakeNet.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "game/island/CongTrinh.h"
#include "game/island/MenuCongTrinh.h"
#include "game/net/Config.h"
#include "game/net/RequestJson.h"
#include "game/island/PalvenorManager.h"
#include "game/island/PalvenorController.h"
#include "game/island/VongInfoRong.h"
#include "game/shell/InfoRong.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/island/ThuyenThucAn.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/signin/LoginFacebook.h"
#include "tests/game/shell/GameSceneFixture.h"

namespace game {
namespace {

using engine::SceneObject;

class RealAssetsTest : public shelltest::GameSceneFixture {
 protected:
  // The scene with its loading screen down, as the login leaves it.
  void LoadGameSceneAndLogin() {
    LoadGameScene();
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(CrGame::ins);
    CrGame::ins->menulogin->SetActive(false);
    h.Step();
  }
};

TEST_F(RealAssetsTest, EveryIslandHasFourNumberedPlotsBoundToCongTrinh) {
  // Covers the templates BGDao0 to BGDao6, each taken through the same checks.
  for (int n = 0; n < 7; ++n) {
    const std::string path = "GameData/Dao/BGDao" + std::to_string(n);
    auto t = engine::Resources::Load<engine::Template>(path);
    ASSERT_TRUE(t) << path;
    SceneObject* dao = engine::Instantiate(*t);
    ASSERT_NE(dao, nullptr) << path;
    SceneObject* plots = dao->FindChild("ObjectCongtrinh");
    ASSERT_NE(plots, nullptr) << path;
    // Asserted before the loop, because the loop fetches the plots by index.
    ASSERT_EQ(plots->ChildCount(), 4) << path;
    for (int i = 0; i < 4; ++i) {
      SceneObject* p = plots->Child(i);
      // Adds the island and plot to any failure below, which would otherwise look the same for all
      // 28 plots.
      SCOPED_TRACE(path + " plot " + std::to_string(i));
      auto* ct = p->GetComponent<CongTrinh>();
      ASSERT_NE(ct, nullptr);
      // The id has to equal the child index, so that a plot can be reached by either number.
      EXPECT_EQ(ct->idCongtrinh, i);
      EXPECT_EQ(ct->nameCongtrinh, "DatTrong");
      EXPECT_EQ(ct->levelCongtrinh, 0);
      ASSERT_NE(p->GetComponent<engine::SpriteRenderer>(), nullptr);
      EXPECT_FALSE(p->GetComponent<engine::SpriteRenderer>()->enabled()) << "an empty plot draws no building";
      EXPECT_NE(p->GetComponent<engine::Animator>(), nullptr);
      EXPECT_NE(p->GetComponent<engine::Collider2D>(), nullptr) << "taps reach world objects through colliders";
      EXPECT_NE(p->GetComponent<engine::EventTrigger>(), nullptr);
      ASSERT_EQ(p->ChildCount(), 1) << "child 0 only: the empty-plot picture";
      EXPECT_NE(p->Child(0)->GetComponent<engine::Image>(), nullptr);
    }
    // Each island is removed, and one step run, before the next is made, so they do not pile up in
    // the scene.
    engine::Destroy(dao);
    h.Step();
  }
  // Problems that are only logged, and upset none of the checks above, count as failures as well.
  for (const std::string& line : logged) ADD_FAILURE() << line;
}

TEST_F(RealAssetsTest, FoodPieceIsNamedForTheDragonsAndCarriesATrigger) {
  auto t = engine::Resources::Load<engine::Template>("GameData/Object/ThucAnCo");
  ASSERT_TRUE(t);
  SceneObject* piece = engine::Instantiate(*t);
  ASSERT_NE(piece, nullptr);
  ASSERT_EQ(piece->ChildCount(), 1);
  // The collider and the food's name both sit on the child and not on the root, so a dragon
  // touching the piece meets this object.
  SceneObject* body = piece->Child(0);
  EXPECT_EQ(body->name(), "ThucAnCo") << "the eating request names the food by this object";
  ASSERT_NE(body->GetComponent<engine::Collider2D>(), nullptr);
  // A trigger reports contact without pushing the dragon away.
  EXPECT_TRUE(body->GetComponent<engine::Collider2D>()->isTrigger);
}

TEST_F(RealAssetsTest, SceneBoatFieldsPointAtItsObjects) {
  LoadGameSceneAndLogin();
  // The boat's script sits on the tagged camera and not on the boat, so it is fetched from there.
  SceneObject* camera = SceneObject::FindWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  auto* boat = camera->GetComponent<ThuyenThucAn>();
  ASSERT_NE(boat, nullptr);
  EXPECT_TRUE(boat->ThaThucAn);
  ASSERT_TRUE(boat->ThuyenObject);
  ASSERT_TRUE(boat->imgThuyen) << "found by name at first run";
  EXPECT_EQ(boat->imgThuyen->name(), "ThuyenThucAn");
  // Two fields refer to the same object, one wired in the scene and one found by name; if they
  // parted, the flight would move something other than the boat.
  EXPECT_EQ(boat->imgThuyen.Get(), boat->ThuyenObject.Get()) << "the boat as a whole flies";
  ASSERT_NE(boat->ThuyenObject->parent(), nullptr);
  EXPECT_EQ(boat->ThuyenObject->parent()->name(), "BGDao0") << "kept under the first island";
  ASSERT_TRUE(boat->anim);
  EXPECT_TRUE(boat->anim->HasState("ThuyenBay"));
  ASSERT_NE(boat->imgThuyen->Child(0), nullptr);
  EXPECT_NE(boat->imgThuyen->Child(0)->GetComponent<engine::Image>(), nullptr) << "the boat's look";
  ASSERT_TRUE(boat->ImageThucAn);
  EXPECT_FALSE(boat->ImageThucAn->enabled()) << "no food on board before a flight";
  EXPECT_EQ(boat->ImageThucAn->sceneObject()->ChildCount(), 1);
  ASSERT_TRUE(boat->contentTau);
  ASSERT_GT(boat->contentTau->ChildCount(), 0);
  for (int i = 0; i < boat->contentTau->ChildCount(); ++i) {
    SceneObject* entry = boat->contentTau->Child(i);
    SceneObject* frame = entry->Child(0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->name(), entry->name()) << "the pressed button's parent names the boat";
    // Child 0 is the button and child 1 the mark. Both are addressed by position, so their order
    // matters.
    ASSERT_EQ(frame->ChildCount(), 2);
    EXPECT_FALSE(frame->Child(1)->activeSelf()) << "the in-use mark";
  }

  // Choosing the boat through its button shows its mark.
  boat->contentTau->parent()->SetActive(true);
  h.Step();
  SceneObject* entry = boat->contentTau->Child(0);
  // Entry and frame share one name, as checked in the loop, so the path repeats it: list, entry,
  // frame, button.
  ui.Click("Canvasmenu/" + boat->contentTau->parent()->name() + "/contentTau/" + entry->name() + "/" +
           entry->name() + "/" + entry->Child(0)->Child(0)->name());
  // This mark was inactive in the loop above, so the click must have turned it on.
  EXPECT_TRUE(entry->Child(0)->Child(1)->activeSelf());
  for (const std::string& line : logged) ADD_FAILURE() << line;
}

TEST_F(RealAssetsTest, TapOnAnEmptyPlotOfTheSceneOpensTheBuildingShop) {
  LoadGameSceneAndLogin();
  CrGame& g = *CrGame::ins;
  SceneObject* dao = g.AllDao->FindChild("BGDao0");
  ASSERT_NE(dao, nullptr);
  SceneObject* plot = dao->FindChild("ObjectCongtrinh")->Child(2);
  // The tap goes to a point in the world and not straight to the component, so the camera, the
  // collider and the event trigger all have to work together for it to arrive.
  ui.ClickWorld(plot->position());
  // The tapped plot is remembered in CrGame, which tells the shop where a purchase belongs.
  EXPECT_EQ(g.VungCongTrinh.Get(), plot);
  SceneObject* shop = AllMenu::ins->Cached("menuShopCongTrinh");
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->activeInHierarchy());
  auto* menu = shop->GetComponent<MenuCongTrinh>();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->contentShopct);
  // An open but empty shop would pass the checks so far, so at least one entry is required.
  EXPECT_GT(menu->contentShopct->ChildCount(), 0);

  // A built plot shows its building's band and gets its butterflies once.
  auto* ct = plot->GetComponent<CongTrinh>();
  // The building is set up by writing the fields directly, without a purchase; LoadImg then
  // derives the picture from name and level.
  ct->nameCongtrinh = "MoVang";
  ct->levelCongtrinh = 5;
  ct->LoadImg();
  // Called a second time on purpose, to show that a repeated load adds no further butterflies.
  ct->LoadImg();
  h.Step();
  EXPECT_TRUE(plot->GetComponent<engine::SpriteRenderer>()->enabled());
  // Level 5 must lead to a state called level2: pictures belong to bands of levels and not to
  // single levels.
  EXPECT_TRUE(plot->GetComponent<engine::Animator>()->HasState("level2"));
  // The empty-plot picture and one butterfly object. A second set from the repeated call would
  // make it three.
  EXPECT_EQ(plot->ChildCount(), 2);

  // The mystic mountain comes from its own template.
  SceneObject* other = dao->FindChild("ObjectCongtrinh")->Child(3);
  auto* mountain = other->GetComponent<CongTrinh>();
  mountain->nameCongtrinh = CongTrinh::kNuiThanBi;
  mountain->levelCongtrinh = 1;
  mountain->LoadImg();
  h.Step();
  ASSERT_EQ(other->ChildCount(), 2);
  // Searching backwards from position 0 tests for a prefix, so a suffix on the instance's name is
  // allowed.
  EXPECT_EQ(other->Child(1)->name().rfind("NuiThanBi", 0), 0u) << other->Child(1)->name();
  for (const std::string& line : logged) ADD_FAILURE() << line;
}

// The menus and effects of the island dragons and the building views: each
// loads, and the fields their answers fill point at their parts.
TEST_F(RealAssetsTest, DragonAndBuildingMenusLoadWithTheirPartsWired) {
  CaptureLog();
  for (const char* path : {"GameData/Menu/MenuVongtronXemRong", "GameData/Menu/PanelInfoRong",
                           "GameData/Menu/MenuInfoRong", "GameData/Menu/MenuInfoCongtrinh",
                           "GameData/Menu/menuMuaCongtrinh", "GameData/Menu/PanelDoiTenRong",
                           "GameData/Effect/DuocThuHoach", "GameData/Object/HieuUng1",
                           "GameData/Object/ThuongChoRongAnFrefab"}) {
    // Names the template in any failure of this round, as the checks are the same for all of them.
    SCOPED_TRACE(path);
    auto t = engine::Resources::Load<engine::Template>(path);
    ASSERT_TRUE(t);
    SceneObject* o = engine::Instantiate(*t);
    ASSERT_NE(o, nullptr);
    // These instances only prove that the template can be loaded and built; the menus whose parts
    // are checked are made afresh below.
    engine::Destroy(o);
  }
  auto info = engine::Resources::Load<engine::Template>("GameData/Menu/MenuInfoRong");
  SceneObject* menu = engine::Instantiate(*info);
  auto* rong = menu->GetComponent<InfoRong>();
  ASSERT_NE(rong, nullptr);
  // Joined into one check, so a failure says that at least one field is unset but not which.
  EXPECT_TRUE(rong->txtNameRong && rong->txtHiem && rong->txtDaTruongThanh && rong->imgRong);
  ASSERT_TRUE(rong->panelinfo);
  // The count is fixed at eight, so adding or removing a part of the panel means changing this
  // number as well.
  EXPECT_EQ(rong->panelinfo->ChildCount(), 8);
  EXPECT_NE(menu->Child(1)->GetComponent<engine::Image>(), nullptr) << "the golden marker is child 1";
  auto ring = engine::Resources::Load<engine::Template>("GameData/Menu/MenuVongtronXemRong");
  EXPECT_NE(engine::Instantiate(*ring)->Find("Vong")->GetComponent<VongInfoRong>(), nullptr);
  auto rename = engine::Resources::Load<engine::Template>("GameData/Menu/PanelDoiTenRong");
  SceneObject* panel = engine::Instantiate(*rename);
  // The rename panel's parts are found by position under Khung: the text within child 1, the input
  // field at 3 and the button at 4. Reordering them in the template breaks these lookups.
  EXPECT_NE(panel->Find("Panel/Khung")->Child(1)->Child(0)->GetComponent<engine::Text>(), nullptr);
  EXPECT_NE(panel->Find("Panel/Khung")->Child(3)->GetComponent<engine::InputField>(), nullptr);
  EXPECT_NE(panel->Find("Panel/Khung")->Child(4)->GetComponent<engine::Button>(), nullptr);
  h.Step();
  for (const std::string& line : logged) ADD_FAILURE() << line;
}

// A tap on a dragon of the scene opens the ring menu from its template, and
// its information button sends the dragon's request.
TEST_F(RealAssetsTest, RingMenuOfATappedDragonAsksForItsInformation) {
  // A session the request road can encrypt for (the configuration's bases
  // come back at the end).
  struct Road {
    // Members are initialised before the constructor's body runs, so this holds the configuration
    // from before the test's own is set.
    Config before = CurrentConfig();
    Road() {
      Configure({"TestKeyBase-0123456789", "TstIV6"});
      LoginFacebook::token = "Tok3nABCDEFGHIJ.xyz";
    }
    // Runs on every way out, including an assertion that ends the test early, so later tests get
    // the previous configuration back.
    ~Road() { Configure(before); }
  } road;
  LoadGameSceneAndLogin();
  CrGame& g = *CrGame::ins;
  RequestJson rec;
  rec["nameobject"] = "RongDat";
  rec["namerong"] = "Bé";
  rec["id"] = "r9";
  rec["sao"] = "2";
  rec["tienhoa"] = "1";
  SceneObject* dragon = PalvenorManager::ParsePalvenor(rec, g.DangODao, {1, 0, 0}, nullptr);
  ASSERT_NE(dragon, nullptr);
  h.Step();
  auto* c = dragon->GetComponent<PalvenorController>();
  ASSERT_NE(c, nullptr);
  // Press and release with no time between them make this a tap, far too short for a hold.
  c->Click(true);
  c->Click(false);
  h.Step();
  SceneObject* ring = AllMenu::ins->Cached("MenuVongtronXemRong");
  ASSERT_NE(ring, nullptr);
  // The ring menu is shared by all dragons, so this field is what tells its buttons which one they
  // act on.
  EXPECT_EQ(g.TfrongInfo.Get(), dragon);
  // Opening the ring alone must send nothing; this makes sure that the request found at the end
  // was caused by the button.
  EXPECT_FALSE(net.http().FindOpen("RequestSend23"));
  SceneObject* info = ring->Find("Vong/btnInfo");
  ASSERT_NE(info, nullptr);
  // Clicks the button's point on the screen instead of calling its handler, so anything lying over
  // the button would make the test fail.
  ui.Click(engine::testing::UiDriver::PointOf(info));
  EXPECT_TRUE(net.http().FindOpen("RequestSend23")) << "the information request";
}

}  // namespace
}  // namespace game
