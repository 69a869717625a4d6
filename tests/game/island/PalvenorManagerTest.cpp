// Island dragon records: placement, naming, labels, champion marks, the
// low-quality switch and event items.

#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "engine/render/SpriteSkin.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "game/island/DraInstantiate.h"
#include "tests/CaseName.h"
#include "tests/game/island/IslandFixture.h"

namespace game::islandtest {
namespace {

using engine::SceneObject;

class ParsePalvenorTest : public IslandTest {};

TEST_F(ParsePalvenorTest, RandomSpotsAreWholeStepsNearTheIslandAndDragonsCarryTheirIds) {
  // A fixed seed gives the same 60 spots on every run, so the check that all offsets occur cannot
  // fail by chance from one run to the next.
  engine::Random::InitState(7);
  std::set<int> offsets;
  for (int i = 0; i < 60; ++i) {
    SceneObject* d = Spawn(Record("r" + std::to_string(i)));
    ASSERT_NE(d, nullptr);
    const engine::Vec3 p = d->position();
    const float dx = p.x - 10;
    // Whole steps are required in x only; y is merely held within 2.5 of the island.
    EXPECT_EQ(dx, std::round(dx));
    EXPECT_GE(dx, -2);
    EXPECT_LE(dx, 3);
    EXPECT_LE(std::fabs(p.y - 5), 2.5f);
    EXPECT_EQ(p.z, 0);
    EXPECT_EQ(d->name(), "r" + std::to_string(i));
    EXPECT_EQ(d->parent(), rongDao);
    offsets.insert(static_cast<int>(dx));
  }
  // Both ends of the uneven range -2..3 must occur. With six equally likely values, 60 draws miss
  // one with a chance of about 6 * (5/6)^60, or 0.0001.
  EXPECT_EQ(offsets, (std::set<int>{-2, -1, 0, 1, 2, 3}));

  // A given position is used exactly, without rounding to whole steps or moving it relative to the
  // island.
  SceneObject* placed = Spawn(Record("r99"), {4.5f, 7.25f, 0});
  EXPECT_EQ(placed->position(), (engine::Vec3{4.5f, 7.25f, 0}));
}

TEST_F(ParsePalvenorTest, DefaultIslandIsFoundUnderCrGame) {
  auto* game = SceneObject::Create("Main")->AddComponent<CrGame>();
  // ParsePalvenor gets no island below, so it has to find index 0 through CrGame::ins and its
  // AllDao; both must be set before the call.
  game->AllDao = all;
  CrGame::ins = game;
  SceneObject* d = PalvenorManager::ParsePalvenor(Record("r1"), 0, {}, nullptr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->parent(), rongDao);
  // The pointer is static and would otherwise carry over into later tests.
  CrGame::ins = nullptr;
}

TEST_F(ParsePalvenorTest, TemplateWithItsOwnControllerIsStillNamedByIdButGetsNoLabel) {
  SceneObject* d = Spawn(Record("r5", "RongCu"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->name(), "r5");
  EXPECT_EQ(d->FindChild("CanvasDraIsland"), nullptr);
  // Exactly one controller: the template's own is kept and no second one is added beside it.
  EXPECT_EQ(d->GetComponents<PalvenorController>().size(), 1u);
}

TEST_F(ParsePalvenorTest, BadRecordsSpawnNothingAndAreLogged) {
  // Starts before the first bad record so that both messages are caught.
  CaptureLog();
  RequestJson stars = Record("r1");
  // A well-formed number that is still refused, so the value's range is checked and not only its
  // digits.
  stars["sao"] = "300";
  EXPECT_EQ(Spawn(stars), nullptr);
  EXPECT_TRUE(Logged("stars \"300\""));
  EXPECT_EQ(Spawn(Record("r2", "KhongCo")), nullptr);
  // The message names the template that was looked for, which is the record's name with a 1 after
  // it.
  EXPECT_TRUE(Logged("KhongCo1"));
  // Three is the number of children the island has before any dragon arrives, so neither record
  // left a half-built object behind.
  EXPECT_EQ(rongDao->ChildCount(), 3);
}

// The two forms differ in more than the prefix: the plain one has a space before the star count
// and the golden one has none. No fixture is needed, as the result depends only on the arguments.
TEST(ParseNameTest, PlainAndGoldenForms) {
  EXPECT_EQ(PalvenorManager::ParseName("Lua", false, "7"), "Lua <color=yellow>(7 sao)</color>");
  EXPECT_EQ(PalvenorManager::ParseName("Lua", true, "7"),
            "<color=orange>[Hoàng Kim]</color> Lua<color=yellow>(7 sao)</color>");
}

struct LabelCase {
  const char* name;
  // A missing key and an empty text are separate inputs, which is why nullptr is used for the
  // first.
  const char* hoangkim;  // nullptr: no key
  const char* hienthiten;
  const char* label;     // "" : the label stays hidden
};

class LabelTest : public IslandTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelTest, LabelFollowsGoldAndShowFlag) {
  const LabelCase& c = GetParam();
  RequestJson r = Record("r1");
  // Assigned only when given, so that the nullptr rows really leave the key out of the record.
  if (c.hoangkim) r["hoangkim"] = c.hoangkim;
  r["chiso"]["hienthiten"] = c.hienthiten;
  SceneObject* d = Spawn(r);
  ASSERT_NE(d, nullptr);
  engine::Text* t = d->GetComponent<PalvenorController>()->txtNameRong();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text, c.label);
  // Wrapped in a string to compare the characters; two char pointers would be compared by address.
  EXPECT_EQ(t->sceneObject()->activeSelf(), std::string(c.label) != "");
}

// Gold depends on the text being non-empty and not on its meaning: hoangkim "false" gives the
// golden label, shown even though hienthiten is "false", while "" counts as not golden. An
// unreadable show flag such as "yes" hides the label.
INSTANTIATE_TEST_SUITE_P(
    Records, LabelTest,
    ::testing::Values(LabelCase{"plain hidden", nullptr, "false", ""},
                      LabelCase{"plain shown", nullptr, "true", "Rong r1 <color=yellow>(12 sao)</color>"},
                      LabelCase{"show flag unparsable", "", "yes", ""},
                      LabelCase{"golden false text", "false", "false",
                                "<color=orange>[Hoàng Kim]</color> Rong r1<color=yellow>(12 sao)</color>"},
                      LabelCase{"golden empty text", "", "False", ""}),
    ::testsupport::CaseName{});

TEST_F(ParsePalvenorTest, OneGoldChampionMarkMovesToTheLaterDragon) {
  RequestJson a = Record("r1"), b = Record("r2");
  a["chiso"]["chientuong"] = "true";
  // Written with a capital on purpose: both spellings have to count as true.
  b["chiso"]["chientuong"] = "True";
  SceneObject* first = Spawn(a);
  SceneObject* second = Spawn(b);
  // Lets the change of owner settle before the first dragon is searched for a leftover mark.
  h.Step();
  ASSERT_TRUE(PalvenorManager::ChienTuong);
  EXPECT_EQ(PalvenorManager::ChienTuong->name(), "iconchientuong");
  EXPECT_EQ(first->Find("CanvasDraIsland/iconchientuong"), nullptr);
  // Compared with the static itself, so the mark on the second dragon must be the tracked one and
  // not merely another of the same name.
  EXPECT_EQ(second->Find("CanvasDraIsland/iconchientuong"), PalvenorManager::ChienTuong.Get());
  EXPECT_NEAR(PalvenorManager::ChienTuong->localScale().x, 0.0035f, 1e-7f);
}

TEST_F(ParsePalvenorTest, FriendIslandGivesEachChampionItsOwnRedMark) {
  // This hook alone turns the same records into a friend's island, where marks are separate and
  // may exist side by side.
  ThamBan::hooks().QuaNha = [] { return true; };
  RequestJson a = Record("r1"), b = Record("r2"), c = Record("r3");
  a["chiso"]["chientuong"] = "true";
  b["chiso"]["chientuong"] = "true";
  // "1" is not accepted as true, so the third dragon must stay without a mark.
  c["chiso"]["chientuong"] = "1";
  SceneObject* d1 = Spawn(a);
  SceneObject* d2 = Spawn(b);
  SceneObject* d3 = Spawn(c);
  EXPECT_NE(d1->Find("CanvasDraIsland/iconchientuongdo"), nullptr);
  EXPECT_NE(d2->Find("CanvasDraIsland/iconchientuongdo"), nullptr);
  EXPECT_EQ(d3->Find("CanvasDraIsland/iconchientuongdo"), nullptr);
  // The static keeps track of the gold mark only, so the red ones must leave it empty.
  EXPECT_FALSE(PalvenorManager::ChienTuong);
}

struct QualityCase {
  const char* name;
  CauHinh level;
  bool switchedOff;
};

class SpriteSkinQualityTest : public IslandTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(SpriteSkinQualityTest, LowQualityTurnsOffTheBodysDirectSkinsOnly) {
  // Set before the spawn, because the skins are expected to be switched while the dragon is being
  // made.
  Setting::cauhinh = GetParam().level;
  SceneObject* d = Spawn(Record("r1"));
  ASSERT_NE(d, nullptr);
  // Both flags are checked for each part, since low quality has to clear enabled and alwaysUpdate
  // together.
  for (const char* part : {"Body/Than", "Body/Canh"}) {
    auto* skin = d->Find(part)->GetComponent<engine::SpriteSkin>();
    EXPECT_EQ(skin->enabled(), !GetParam().switchedOff) << part;
    EXPECT_EQ(skin->alwaysUpdate, !GetParam().switchedOff) << part;
  }
  // Vay lies one level deeper, under Canh, and must keep both flags at each quality level: the
  // switch covers direct children of Body and does not go further down.
  auto* deep = d->Find("Body/Canh/Vay")->GetComponent<engine::SpriteSkin>();
  EXPECT_TRUE(deep->enabled());
  EXPECT_TRUE(deep->alwaysUpdate);
}

INSTANTIATE_TEST_SUITE_P(Levels, SpriteSkinQualityTest,
                         ::testing::Values(QualityCase{"Thap", CauHinh::CauHinhThap, true},
                                           QualityCase{"TrungBinh", CauHinh::CauHinhTrungBinh, false},
                                           QualityCase{"Cao", CauHinh::CauHinhCao, false}),
                         ::testsupport::CaseName{});

TEST_F(ParsePalvenorTest, EventItemOnAFriendsIslandIsLoweredByTheIslandsDepth) {
  SceneObject* friends = SceneObject::Create("DaoFriend");
  // The 2 at the end of the name matches the index passed to InsAllItemDao; the island is looked
  // up below the object that the DaoFriend hook returns.
  SceneObject* root = SceneObject::Create("DaoFriend2", friends);
  root->SetPosition({0, -20, 0});
  ThamBan::hooks().QuaNha = [] { return true; };
  ThamBan::hooks().DaoFriend = [friends] { return friends; };
  std::vector<std::string> pressed;
  auto faked = CrGame::Ops().Replace("PointerDownNhatItemRoi", [&](std::string_view n) { pressed.emplace_back(n); });
  RequestJson items = RequestJson::Array();
  RequestJson item;
  item["nameitem"] = "LongDen";
  // Coordinates arrive as text in the record and have to be converted before the item is placed.
  item["x"] = "1.5";
  item["y"] = "3";
  item["namekey"] = "k7";
  items.Add(item);
  PalvenorManager::InsAllItemDao(items, 2);
  // The object is named after namekey and not after nameitem, and the press below must report that
  // same key.
  SceneObject* placed = root->Find("ObjItemEvent/k7");
  ASSERT_NE(placed, nullptr);
  // The island's y of -20 is added to the item's own: 3 - 20 = -17. Its x of 1.5 stays as given,
  // and z is 1.
  EXPECT_EQ(placed->position(), (engine::Vec3{1.5f, -17, 1}));
  engine::PointerEventData e;
  placed->GetComponent<engine::EventTrigger>()->OnPointerDown(e);
  EXPECT_EQ(pressed, std::vector<std::string>{"k7"});
}

}  // namespace
}  // namespace game::islandtest
