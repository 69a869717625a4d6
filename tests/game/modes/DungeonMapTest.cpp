// The dungeon map on the real game scene: opening it from the island, the
// camera over the map picture, a level's information from the server and
// the ways out (into the level's battle, or home).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/VienChinh.h"
#include "game/care/Register.h"
#include "game/island/Dao.h"
#include "game/island/ZoomCamera.h"
#include "game/modes/InfoLevelPhoBan.h"
#include "game/modes/Register.h"
#include "game/modes/XemLevelPhoBan.h"
#include "game/modes/XemPhoBan.h"
#include "game/net/Config.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/signin/LoginFacebook.h"
#include "tests/CaseName.h"
#include "tests/game/net/RoadServer.h"
#include "tests/game/modes/ModesScene.h"
#include "tests/game/shell/GameSceneFixture.h"
#include "tests/game/shell/QuickNotices.h"

namespace game::modestest {
namespace {

using engine::SceneObject;
using engine::Vec3;
using nlohmann::json;


// Fixture for the map tests. Open has to succeed before Info, Node or Show is used, since they
// reach into the cached "menuPhoban" menu or the component on it without a null check. Show is
// built from a tap, a frame and Answer, so a test can load a level in one line.
class DungeonMap : public ModesScene {
 protected:
  // The island is kept so tests can check that the map hides it and that going home shows it
  // again. With its position apart from the anchor, the camera check in the home test can tell the
  // two places apart.
  DungeonMap() {
    dao = IslandOnShow();  // away from the map's anchor
  }
  // isSend is static and outlives the scene, so it is put back to true here; otherwise a value
  // left by one test would carry over into the next.
  ~DungeonMap() override { NetworkManager::isSend = true; }

  // Opens the map the way the island's button does and runs a frame.
  XemPhoBan* Open() {
    // The frame after opening lets the new menu settle before its component is fetched. A refused
    // opening leaves nothing in the cache and gives nullptr, which the two-finger test relies on.
    CrGame::ins->OpenMapPhoBan();
    h.Step();
    SceneObject* menu = AllMenu::ins->Cached("menuPhoban");
    return menu ? menu->GetComponent<XemPhoBan>() : nullptr;
  }
  InfoLevelPhoBan& Info(XemPhoBan& map) { return *map.infolevel; }
  // The level nodes hang under "Levels" in the menu, so "PhoBan2" is looked up as
  // "Levels/PhoBan2". The map must be open, as the cached menu is used unchecked.
  SceneObject* Node(std::string_view level) {
    return AllMenu::ins->Cached("menuPhoban")->Find("Levels/" + std::string(level));
  }
  SceneObject* dao = nullptr;
  engine::Camera& Cam() { return *CrGame::ins->GetComponent<engine::Camera>(); }

  // The request texts sent on the road, in order.
  std::vector<std::string> Sent() {
    return testsupport::RoadServer{net.http(), kToken}.Texts();
  }
  // Answers the oldest open request and delivers it.
  void Answer(const json& answer) {
    // Answers go to a request that is already open, so the tap and a frame have to come first. The
    // step afterwards is what hands the answer to the game code.
    testsupport::RoadServer server{net.http(), kToken};
    server.Answer(server.OpenRequest(), 0, answer.dump());
    h.Step();
  }
  // A level node tapped and its information answered with `data`.
  void Show(std::string_view level, const json& data) {
    // Calls the node's handler directly, so the pointer path is left to the test that clicks in
    // the world. The step between the tap and the answer lets the request go out; status "0" marks
    // the answer as a success even when `data` is the locked marker.
    Node(level)->GetComponent<XemLevelPhoBan>()->Chon();
    h.Step();
    Answer({{"status", "0"}, {"message", ""}, {"data", data}});
  }
  // Quick notices on show with that text.
  static int Notices(std::string_view text) { return ::testsupport::QuickNoticesWith(text); }
  // Advances in steps of 0.1 s. The 0.001 margin keeps rounding in the running sum from adding a
  // step: Run(0.8f) starts at t = 0 and stops when t is about 0.8, above 0.799, after eight steps.
  void Run(float seconds) {
    for (float t = 0; t < seconds - 0.001f; t += 0.1f) h.Step(0.1f);
  }
  // The drop slots on show (the template slot and those going this frame left out).
  std::vector<std::string> Drops(InfoLevelPhoBan& info) {
    // Destroyed slots stay among the children until the frame ends, so they are filtered by
    // isDestroying. Child 1 of a slot carries the text, which is filled from the drop's "hiem"
    // value.
    std::vector<std::string> out;
    SceneObject* slots = info.SlotVatPham.Get();
    for (int i = 1; i < slots->ChildCount(); ++i) {
      SceneObject* s = slots->Child(i);
      if (s->isDestroying() || !s->activeSelf()) continue;
      out.push_back(s->Child(1)->GetComponent<engine::Text>()->text.value());
    }
    return out;
  }
  // The smallest answer that fills the panel: a name, a cost as text, one drop and a background.
  // It has no "tang", so a test about floors must add that key itself.
  static json Level(std::string cost) {
    return {{"namelevel", "Rừng Đá"},
            {"somanhvothunguyen", cost},
            {"vatphamcothethuduoc", json::array({{{"name", "HuyenTinh"}, {"hiem", "Hiếm"}}})},
            {"BackGround", "BGRungDa"}};
  }
};

// ---- map camera ------------------------------------------------------------

TEST_F(DungeonMap, OpeningHidesTheIslandAndLaysTheMapOutAtTheFriendIslandAnchor) {
  // Opening touches the island, the shell's interface, the menu's place and the camera together,
  // so they are checked in one test.
  XemPhoBan* map = Open();
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(dao->activeSelf());
  EXPECT_FALSE(CrGame::ins->giaodien->activeSelf());
  EXPECT_EQ(map->sceneObject()->parent()->name(), "CanvasGame");
  // The map and the camera have to share this anchor: the map is laid out around y = -30 and the
  // camera is moved to the same height.
  const Vec3 anchor{0, -30, 0};  // the scene's friend-island anchor
  EXPECT_FLOAT_EQ(map->sceneObject()->position().x, anchor.x);
  EXPECT_FLOAT_EQ(map->sceneObject()->position().y, anchor.y);
  EXPECT_FLOAT_EQ(map->sceneObject()->localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(map->sceneObject()->localScale().y, 0.8f);
  EXPECT_FLOAT_EQ(CrGame::ins->sceneObject()->position().y, -30);
  // The picture (40 x 30 at 0.8) gives the edges; the camera size is 5.
  EXPECT_FLOAT_EQ(map->MapMinX, -16);
  // Half the scaled width is 40 * 0.8 / 2 = 16, on both sides of x = 0. Half the scaled height is
  // 30 * 0.8 / 2 = 12 around y = -30, which gives -42 and -18.
  EXPECT_FLOAT_EQ(map->MapMaxX, 16);
  EXPECT_FLOAT_EQ(map->mapMiny, -42);
  EXPECT_FLOAT_EQ(map->MapMaxY, -18);
  EXPECT_FLOAT_EQ(Cam().orthographicSize, 5);
  // The information menu is created together with the map, before a level is chosen, so these
  // references must be set as soon as the map opens.
  ASSERT_TRUE(map->GdMapVienChinh && map->Hieuungden);
  EXPECT_TRUE(map->GdMapVienChinh->activeInHierarchy());
  EXPECT_TRUE(map->Hieuungden->activeSelf());
}

// Goes through the island's own component instead of calling CrGame, and must end in the same
// state as Open: the menu cached and shown, the island hidden.
TEST_F(DungeonMap, TheIslandsButtonOpensTheMap) {
  dao->AddComponent<Dao>()->MapVienChinh();
  h.Step();
  ASSERT_NE(AllMenu::ins->Cached("menuPhoban"), nullptr);
  EXPECT_TRUE(AllMenu::ins->Cached("menuPhoban")->activeInHierarchy());
  EXPECT_FALSE(dao->activeSelf());
}

// `in` is the wanted camera position and `out` the position expected back from Clampcamera.
struct ClampCase {
  const char* name;
  Vec3 in, out;
};

class Clamp : public DungeonMap, public ::testing::WithParamInterface<ClampCase> {};

// Clampcamera limits the centre of the view, so the margin is half the view: 5 high and 5 * 2 = 10
// wide. With these edges x stays within -20 + 10 and 20 - 10, and y within -15 + 5 and 15 - 5, so
// both run from -10 to 10.
TEST_P(Clamp, KeepsTheViewInsideTheMap) {
  XemPhoBan* map = Open();
  ASSERT_NE(map, nullptr);
  // A map 40 wide and 30 high centred at the origin, a camera of size 5 and aspect 2.
  map->MapMinX = -20;
  map->MapMaxX = 20;
  map->mapMiny = -15;
  map->MapMaxY = 15;
  Cam().orthographicSize = 5;
  // The aspect is fixed because the view's half width is the size times the aspect; with the
  // window's own aspect the expected x values would not hold.
  Cam().SetAspect(2);
  const Vec3 got = map->Clampcamera(GetParam().in);
  EXPECT_FLOAT_EQ(got.x, GetParam().out.x);
  EXPECT_FLOAT_EQ(got.y, GetParam().out.y);
  EXPECT_FLOAT_EQ(got.z, GetParam().out.z) << "depth unchanged";
  // Drops the fixed aspect so the camera follows its own again.
  Cam().ResetAspect();
}

// "Corners" lies exactly on the limits and must come back unchanged. The two "Past" cases cross
// one limit on each axis, for example x = -30 becomes -10 and y = 40 becomes 10. The last case
// uses depth -7 so that a hard-coded -10 would show.
INSTANTIATE_TEST_SUITE_P(
    Table, Clamp,
    ::testing::Values(ClampCase{"Inside", {3, -4, -10}, {3, -4, -10}},
                      ClampCase{"Corners", {10, -10, -10}, {10, -10, -10}},
                      ClampCase{"PastLeftAndTop", {-30, 40, -10}, {-10, 10, -10}},
                      ClampCase{"PastRightAndBottom", {10.5f, -10.5f, -7}, {10, -10, -7}}),
    ::testsupport::CaseName{});

TEST_F(DungeonMap, ZoomStopsAtItsBoundsAndReclampsThePosition) {
  XemPhoBan* map = Open();
  ASSERT_NE(map, nullptr);
  SceneObject* camera = CrGame::ins->sceneObject();
  // Starting in a corner matters: a growing view would stick out over the top and right edges
  // unless zooming out also clamps the position again.
  camera->SetPosition(map->Clampcamera({100, 100, -10}));  // the top right corner at size 5
  // Ten calls are meant to run past the limit, so the test also shows that further calls at the
  // limit change nothing.
  for (int i = 0; i < 10; ++i) map->ZoomOut();
  EXPECT_FLOAT_EQ(Cam().orthographicSize, map->Maxcamsize);
  // This local `h` is half the view's height and hides the fixture's harness of the same name for
  // the rest of the test. The expected centre is the edge less half the view.
  const float h = map->Maxcamsize, w = h * Cam().aspect();
  EXPECT_FLOAT_EQ(camera->position().x, map->MapMaxX - w);
  EXPECT_FLOAT_EQ(camera->position().y, map->MapMaxY - h);
  for (int i = 0; i < 10; ++i) Info(*map).ZoomIn();  // the screen's button
  EXPECT_FLOAT_EQ(Cam().orthographicSize, map->MinCamsize);
}

// The camera moves opposite to the pointer, so the map seems to stick to the finger. Only the
// direction is checked for the short drag, while the long one has an exact end at the clamp.
TEST_F(DungeonMap, DraggingMovesTheCameraAgainstThePointerWithinTheMap) {
  XemPhoBan* map = Open();
  ASSERT_NE(map, nullptr);
  SceneObject* camera = CrGame::ins->sceneObject();
  const Vec3 before = camera->position();
  // The pointer keeps its height, so any change in the camera's y would come from the drag mixing
  // up its axes.
  ui.DragTo({960, 540}, {860, 540}, 4);  // 100 px left: the view moves right
  EXPECT_GT(camera->position().x, before.x);
  EXPECT_FLOAT_EQ(camera->position().y, before.y);
  ui.DragTo({100, 540}, {1900, 540}, 4);  // far right: the view stops at the left edge
  // The opening size is 5, so half the view's width is 5 times the aspect; that distance from the
  // left edge is as far as the centre may go.
  EXPECT_FLOAT_EQ(camera->position().x, map->MapMinX + 5 * Cam().aspect());
}

// Both touches must be down and seen by a frame before the map is asked for. A refused opening
// must leave no half-done state: island, interface and camera stay as they were.
TEST_F(DungeonMap, OpeningDuringATwoFingerTouchDoesNothing) {
  ui.input().TouchBegin(0, {500, 500});
  ui.input().TouchBegin(1, {700, 500});
  h.Step();
  const Vec3 camera = CrGame::ins->sceneObject()->position();
  EXPECT_EQ(Open(), nullptr);
  EXPECT_TRUE(dao->activeSelf());
  EXPECT_TRUE(CrGame::ins->giaodien->activeSelf());
  EXPECT_EQ(CrGame::ins->sceneObject()->position(), camera);
}

TEST_F(DungeonMap, ShowingTheMapSwitchesPinchZoomOffAndHidingItOn) {
  auto* zoom = CrGame::ins->GetComponent<ZoomCamera>();
  ASSERT_NE(zoom, nullptr);
  // Pinch zoom is switched on by hand so that the change to off can be seen whatever state the
  // scene starts in.
  zoom->SetEnabled(true);
  XemPhoBan* map = Open();
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(zoom->enabled());
  // Hiding the menu is enough to give pinch zoom back, with no need to destroy it. This matters
  // because entering a battle hides the map and keeps it cached.
  map->sceneObject()->SetActive(false);
  EXPECT_TRUE(zoom->enabled());
  EXPECT_FALSE(map->GdMapVienChinh->activeSelf()) << "the information goes with the map";
}

// ---- level information -----------------------------------------------------

TEST_F(DungeonMap, ANodeNamesTheStagesMapAndAsksForItsLevel) {
  XemPhoBan* map = Open();
  ASSERT_NE(map, nullptr);
  // This test clicks at the node's world position, so it also covers the node being reachable by
  // the pointer, which Show skips.
  const engine::Vec3 at = Node("PhoBan2")->position();
  ui.ClickWorld(at);
  // The chosen name is stored on the stage at the tap, before an answer arrives. The entry request
  // later carries the same level name.
  EXPECT_EQ(VienChinh::vienchinh->nameMapvao, "PhoBan2");
  // The whole text is compared, so key order counts, and "cap" and "idcongtrinh" must go out as
  // the string "0", not as numbers.
  EXPECT_EQ(
      Sent(),
      (std::vector<std::string>{
          R"({"class":"Main","method":"xemLevelPhoBan","data":{"name":"PhoBan2","cap":"0","idcongtrinh":"0"}})"}));
}

TEST_F(DungeonMap, ALockedLevelShowsANoticeForOneSecondAndChangesNothing) {
  XemPhoBan* map = Open();
  ASSERT_NE(map, nullptr);
  InfoLevelPhoBan& info = Info(*map);
  // An open level is loaded first, so there is a name and a drop that a locked answer could
  // wrongly overwrite.
  Show("PhoBan1", Level("5"));
  const std::string name = info.txtNameLevel->text;
  // Hidden by hand so that the locked answer would be caught if it opened the panel.
  info.menuInfo->SetActive(false);
  // A locked level is answered with the plain string "khoa" where an object is expected, under a
  // success status. The code has to test for it before reading any fields.
  Show("PhoBan4", "khoa");
  EXPECT_EQ(Notices("Đang khóa"), 1);
  EXPECT_FALSE(info.menuInfo->activeSelf());
  EXPECT_EQ(info.txtNameLevel->text.value(), name);
  EXPECT_EQ(Drops(info), (std::vector<std::string>{"Hiếm"}));
  Run(0.8f);
  EXPECT_EQ(Notices("Đang khóa"), 1);
  // The two runs reach 0.8 s and 1.2 s, one on each side of the one-second limit.
  Run(0.4f);
  EXPECT_EQ(Notices("Đang khóa"), 0);
}

// The status is "1" and there is no "data", so the message must be shown without reading level
// fields. The checks at 2.3 s and 2.7 s lie around the limit of 2.5 s.
TEST_F(DungeonMap, AFailedAnswerShowsItsMessageForTwoAndAHalfSeconds) {
  XemPhoBan* map = Open();
  ASSERT_NE(map, nullptr);
  Node("PhoBan1")->GetComponent<XemLevelPhoBan>()->Chon();
  h.Step();
  Answer({{"status", "1"}, {"message", "Không tìm thấy màn này"}});
  EXPECT_EQ(Notices("Không tìm thấy màn này"), 1);
  EXPECT_FALSE(Info(*map).menuInfo->activeSelf());
  Run(2.3f);
  EXPECT_EQ(Notices("Không tìm thấy màn này"), 1);
  Run(0.4f);
  EXPECT_EQ(Notices("Không tìm thấy màn này"), 0);
}

// Covers the plain case in which each part of the answer lands in its own place: texts on the
// panel, drops in the slots, and the background on the battle stage instead of the map.
TEST_F(DungeonMap, ALevelFillsThePanel) {
  XemPhoBan* map = Open();
  ASSERT_NE(map, nullptr);
  InfoLevelPhoBan& info = Info(*map);
  Show("PhoBan1", Level("5"));
  EXPECT_TRUE(info.menuInfo->activeSelf());
  EXPECT_EQ(info.txtNameLevel->text.value(), "Rừng Đá");
  EXPECT_EQ(
      info.txtManhVoThuNguyen->text.value(),
      "Chiến đấu bằng <color=#00ffffff>Mảnh Vỡ Thứ Nguyên:</color><color=#00ff00ff>5</color>");
  EXPECT_EQ(info.TxtGiaManhVoThuNguyen->text.value(), "5");
  EXPECT_FALSE(info.objectTang->activeSelf()) << "no floors, no boss panel";
  EXPECT_EQ(Drops(info), (std::vector<std::string>{"Hiếm"}));
  // The renderer is fetched once and read again after the second answer, so both checks look at
  // the same object.
  auto* bg = VienChinh::vienchinh->MapVienChinh->Child(0)->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(bg->sprite);
  EXPECT_EQ(bg->sprite->name(), "BGRungDa") << "the level's own background";
  json missing = Level("5");
  missing["BackGround"] = "BGChuaCoTrongKho";
  Show("PhoBan1", missing);
  ASSERT_TRUE(bg->sprite);
  EXPECT_EQ(bg->sprite->name(), "Default") << "a background the store lacks gets the default";
}

// `shards` is the amount in the bag before the map opens, and `cost` is the text the server sends.
struct EntryCase {
  const char* name;
  int shards;  // -1: no bag entry
  const char* cost;
  bool enabled;
};

class Entry : public DungeonMap, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(Entry, TheEntryButtonNeedsEnoughShards) {
  const EntryCase& c = GetParam();
  // The bag is filled before Open because the amount on the panel is already checked before a
  // level is shown. With no bag entry the text must read "0".
  if (c.shards >= 0) Inventory::ins->AddItem(InfoLevelPhoBan::kManhVo, c.shards);
  XemPhoBan* map = Open();
  ASSERT_NE(map, nullptr);
  InfoLevelPhoBan& info = Info(*map);
  EXPECT_EQ(info.txtsomanhvo->text.value(), c.shards >= 0 ? std::to_string(c.shards) : "0");
  Show("PhoBan1", Level(c.cost));
  // The button has no field of its own here and is reached as the parent of its price text, so
  // moving that text in the layout breaks this lookup.
  auto* button =
      info.TxtGiaManhVoThuNguyen->sceneObject()->parent()->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(static_cast<bool>(button->interactable), c.enabled);
}

// 12 is below 15 and keeps the button off, while 15 against 15 is enough. With a cost of "1.5" the
// 15 shards would cover the number, but a cost that is not a whole number also keeps it off.
INSTANTIATE_TEST_SUITE_P(Table, Entry,
                         ::testing::Values(EntryCase{"TwelveAgainstFifteen", 12, "15", false},
                                           EntryCase{"NoShardSlot", -1, "15", false},
                                           EntryCase{"FifteenAgainstFifteen", 15, "15", true},
                                           EntryCase{"CostNotAWholeNumber", 15, "1.5", false}),
                         ::testsupport::CaseName{});

struct FloorCase {
  const char* name;
  const char* tang;
  bool first, second;  // markers lit
};

class Floors : public DungeonMap, public ::testing::WithParamInterface<FloorCase> {};

// Each floor's child of the panel holds the boss picture as child 0 and the lit marker as child 1.
TEST_P(Floors, LightTheirMarkerAndTakeTheBossPicturesByName) {
  const FloorCase& c = GetParam();
  XemPhoBan* map = Open();
  ASSERT_NE(map, nullptr);
  InfoLevelPhoBan& info = Info(*map);
  // The other floor was on show before: its marker goes out.
  json before = Level("5");
  // Shows the opposite floor first: a case for floor "1" begins with "2" lit. An update that
  // lights the new marker without putting out the old one would fail.
  before["tang"] = c.first ? "2" : "1";
  Show("PhoBan2", before);
  json data = Level("5");
  data["tang"] = c.tang;
  data["nameboss1"] = "BossRongLua";
  data["nameboss2"] = "BossRongDa";
  Show("PhoBan2", data);
  SceneObject* panel = info.objectTang.Get();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(panel->Child(0)->Child(1)->activeSelf(), c.first);
  EXPECT_EQ(panel->Child(1)->Child(1)->activeSelf(), c.second);
  // The expected pictures come from the boss objects under the stage, found by the names in the
  // answer. Comparing sprites also catches a default picture in their place.
  SceneObject* bosses = VienChinh::vienchinh->sceneObject()->Child(1);
  auto picture = [&](std::string_view name) {
    return bosses->FindChild(name)->GetComponent<engine::SpriteRenderer>()->sprite;
  };
  EXPECT_EQ(panel->Child(0)->Child(0)->GetComponent<engine::Image>()->sprite.value(),
            picture("BossRongLua"));
  EXPECT_EQ(panel->Child(1)->Child(0)->GetComponent<engine::Image>()->sprite.value(),
            picture("BossRongDa"));
}

INSTANTIATE_TEST_SUITE_P(Table, Floors,
                         ::testing::Values(FloorCase{"FirstFloor", "1", true, false},
                                           FloorCase{"SecondFloor", "2", false, true}),
                         ::testsupport::CaseName{});

TEST_F(DungeonMap, ASecondNodeShowsOnlyItsOwnDrops) {
  XemPhoBan* map = Open();
  ASSERT_NE(map, nullptr);
  InfoLevelPhoBan& info = Info(*map);
  json first = Level("5");
  first["vatphamcothethuduoc"] =
      json::array({{{"name", "A"}, {"hiem", "a1"}}, {{"name", "B"}, {"hiem", "b1"}}});
  Show("PhoBan1", first);
  json second = Level("5");
  second["vatphamcothethuduoc"] = json::array({{{"name", "C"}, {"hiem", "c1"}}});
  Show("PhoBan2", second);
  // Right after the second answer the slots for a1 and b1 may still be children waiting to be
  // destroyed. Drops leaves them out, so this check does not depend on when they go.
  EXPECT_EQ(Drops(info), (std::vector<std::string>{"c1"}));
  // After another frame the old slots are gone for good, so the raw child count can be checked as
  // well.
  h.Step();
  EXPECT_EQ(info.SlotVatPham->ChildCount(), 2) << "the template slot and one drop";
}

TEST_F(DungeonMap, ADropPictureNameOutsideTheSpritesKeepsTheDefaultPicture) {
  XemPhoBan* map = Open();
  ASSERT_NE(map, nullptr);
  InfoLevelPhoBan& info = Info(*map);
  json data = Level("5");
  // The name holds a path that leads out of the sprite folder. The drop must still get its slot
  // and text, with the default picture.
  data["vatphamcothethuduoc"] = json::array({{{"name", "../../Scenes/Login"}, {"hiem", "x"}}});
  Show("PhoBan1", data);
  ASSERT_EQ(Drops(info).size(), 1u);
  // New slots are added after the template, so the last child is the drop just built.
  SceneObject* slot = info.SlotVatPham->Child(info.SlotVatPham->ChildCount() - 1);
  const auto& sprite = slot->Child(0)->GetComponent<engine::Image>()->sprite.value();
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name(), "Default");
}

// The tagged layer is looked up before the button is pressed and must be the parent of the new
// menu.
TEST_F(DungeonMap, TheLineUpButtonOpensTheLineUpUnderThePopUpLayer) {
  XemPhoBan* map = Open();
  ASSERT_NE(map, nullptr);
  SceneObject* top = SceneObject::FindWithTag("trencung");
  Info(*map).TrangBi();
  SceneObject* lineUp = AllMenu::ins->Cached("MenuDoiHinh");
  ASSERT_NE(lineUp, nullptr);
  EXPECT_EQ(lineUp->parent(), top);
  EXPECT_TRUE(lineUp->activeSelf());
}

// ---- entering and leaving --------------------------------------------------

TEST_F(DungeonMap, EnteringAsksForTheLineUpAndTheResultBringsTheMapBack) {
  // A second island gives entering something to clear; the test holds it through a Ref, which
  // turns empty once the object is destroyed.
  SceneObject* other = SceneObject::Create("BGDao6", CrGame::ins->AllDao.Get());
  XemPhoBan* map = Open();
  ASSERT_NE(map, nullptr);
  InfoLevelPhoBan& info = Info(*map);
  Show("PhoBan2", Level("5"));
  // Opening the scene may already have sent events, so the list is emptied to let the count of one
  // refer to VaoMap alone.
  net.socket().ClearEmits();
  info.VaoMap();
  EXPECT_FALSE(info.menuInfo->activeSelf());
  EXPECT_TRUE(Drops(info).empty());
  EXPECT_FALSE(map->sceneObject()->activeSelf());
  EXPECT_FALSE(info.sceneObject()->activeSelf());
  // The event's data is a JSON string, quotes included, built from the level name and the mode:
  // "PhoBan2/VienChinh".
  ASSERT_EQ(net.socket().Emits().size(), 1u);
  EXPECT_EQ(net.socket().Emits()[0].event, "DoiHinhDanh");
  EXPECT_EQ(net.socket().Emits()[0].data, "\"PhoBan2/VienChinh\"");
  EXPECT_EQ(VienChinh::vienchinh->chedodau, CheDoDau::VienChinh);
  engine::Ref<SceneObject> gone = other;
  h.Step();
  EXPECT_FALSE(gone) << "the other islands are cleared";
  // The expedition's way back shows the cached map again.
  VienChinh::vienchinh->QuayVe();
  // `map` and `info` are still usable here because entering hides their menus and does not destroy
  // them.
  EXPECT_TRUE(map->sceneObject()->activeSelf());
  EXPECT_TRUE(info.sceneObject()->activeSelf());
}

TEST_F(DungeonMap, HomeShowsTheIslandAndDestroysBothMenus) {
  XemPhoBan* map = Open();
  ASSERT_NE(map, nullptr);
  // Refs are taken before leaving because the raw pointers would dangle once the menus are
  // destroyed at the end of the frame.
  engine::Ref<SceneObject> mapMenu = map->sceneObject();
  engine::Ref<SceneObject> infoMenu = map->GdMapVienChinh;
  Info(*map).VeNha();
  EXPECT_TRUE(dao->activeSelf());
  // Going home must move the camera from the map's anchor to the island while keeping the depth of
  // -10 in front of the scene.
  const Vec3 cam = CrGame::ins->sceneObject()->position();
  EXPECT_FLOAT_EQ(cam.x, dao->position().x);
  EXPECT_FLOAT_EQ(cam.y, dao->position().y);
  EXPECT_FLOAT_EQ(cam.z, -10);
  EXPECT_TRUE(CrGame::ins->giaodien->activeSelf());
  // The destruction takes effect with this frame. Both cache entries must be empty too, so the
  // next opening builds new menus.
  h.Step();
  EXPECT_FALSE(mapMenu);
  EXPECT_FALSE(infoMenu);
  EXPECT_EQ(AllMenu::ins->Cached("menuPhoban"), nullptr);
  EXPECT_EQ(AllMenu::ins->Cached("GiaoDienMapVienChinh"), nullptr);
}

}  // namespace
}  // namespace game::modestest
