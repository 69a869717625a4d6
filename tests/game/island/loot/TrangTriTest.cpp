// Decorations: dragging one out of the bag asks to place it, the pickaxe
// removes the decoration it entered last, and a press shows the tooltip
// while it is held.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/island/CuocTrangTri.h"
#include "game/island/IslandOps.h"
#include "game/island/ItemTrangTri.h"
#include "game/island/Xeminfotrangtri.h"
#include "tests/CaseName.h"
#include "tests/game/island/loot/LootFixture.h"

namespace game::islandtest {
namespace {

using Emitted = engine::testing::FakeSocket::Emitted;

// Tests decorations as bag entries that are dragged or offered as gifts, as placed objects the
// pickaxe can remove, and as placed objects with a tooltip. Place builds the placed ones from
// island rows and Placed fetches them by their order, which is also the index a removal sends. The
// bag tests instantiate their own entry in a slot instead. Drops and removals go out as socket
// messages, while the tooltip is an HTTP request answered through Served.
class TrangTri : public LootFixture {
 protected:
  // Decorations placed on island 0 the way the island data places them.
  void Place(const std::string& rows) {
    auto data = EventJson::Parse(R"({"datadao":{"trangtri":)" + rows + "}}");
    ASSERT_TRUE(data.ok());
    island::PlaceDecorations(dao0, *data);
    h.Step();
  }
  SceneObject* Placed(int i) { return dao0->FindChild("ObjectTrangTri")->Child(i); }
};

// ---- from the bag ----------------------------------------------------------------

class BagDecoration : public TrangTri {
 protected:
  void SetUp() override {
    TrangTri::SetUp();
    slot = SceneObject::Create("slot", bagWindow->Child(1));
    // Lies apart from the drop points in the table, so an entry that returned can be told from one
    // left where it was dropped.
    slot->SetPosition({-8, -8, 0});
  }
  // The bag fills the count before the entry first shows.
  void MakeEntry(const std::string& count) {
    auto t = engine::Resources::Load<engine::Template>("GameData/Item/CayThong");
    ASSERT_TRUE(t);
    // Under an inactive parent the copy does not start yet. The count is written first, and
    // switching the slot on then lets the entry start with its text filled.
    slot->SetActive(false);
    SceneObject* e = engine::Instantiate(*t, slot);
    e->Child(0)->GetComponent<engine::Text>()->text = count;
    slot->SetActive(true);
    h.Step();
    entry = e;
    item = e->GetComponent<ItemTrangTri>();
    ASSERT_NE(item, nullptr);
  }
  // The drop point is the entry's own position, so it is moved between the two Drag calls. During
  // a visit the first call is refused, and the second must then send nothing.
  void DropAt(engine::Vec3 p) {
    item->Drag(true);
    entry->SetPosition(p);
    item->Drag(false);
  }
  // Checks that the drag is fully undone: parent, position, cancel zone, item list and count text
  // are all back as they were before it.
  void ExpectBackInSlot() {
    EXPECT_EQ(entry->parent(), slot);
    EXPECT_EQ(entry->position().x, slot->position().x);
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_TRUE(bagWindow->Child(1)->activeSelf());
    EXPECT_TRUE(item->txtsoluong->enabled());
  }
  SceneObject* slot = nullptr;
  engine::Ref<SceneObject> entry;
  ItemTrangTri* item = nullptr;
};

TEST_F(BagDecoration, ADragLeavesTheBagAndShowsTheCancelZone) {
  MakeEntry("2");
  item->Drag(true);
  EXPECT_TRUE(item->drag);
  // The list holding the slot is hidden during a drag, so the entry has to hang under another
  // canvas to stay visible.
  EXPECT_EQ(entry->parent(), SceneObject::FindActive("Canvasmenu"));
  EXPECT_TRUE(zone->activeSelf());
  EXPECT_FALSE(bagWindow->Child(1)->activeSelf());
  EXPECT_FALSE(item->txtsoluong->enabled());
}

struct DropCase {
  const char* name;
  const char* count;
  engine::Vec3 at;
  std::vector<Emitted> emits;
};

class Drop : public BagDecoration, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drop, AsksOnlyAwayFromTheCancelZoneAndAlwaysReturnsTheEntry) {
  MakeEntry(GetParam().count);
  DropAt(GetParam().at);
  EXPECT_EQ(socket().EmitsOf("DropTrangTri"), GetParam().emits);
  ExpectBackInSlot();
  EXPECT_EQ(entry->GetComponent<engine::Text>(), nullptr);
  EXPECT_EQ(item->txtsoluong->text, GetParam().count)
      << "the count changes only with the server's answer";
}

// The message joins name, x and y with plus signs, so a negative number follows one directly:
// (1.25, -2.5) gives CayThong+1.25+-2.5, and whole numbers carry no decimals. CountZero is dropped
// at (1, 1), away from the cancel zone, so it is the count that holds its message back.
INSTANTIATE_TEST_SUITE_P(
    Table, Drop,
    ::testing::Values(
        DropCase{"OnTheCancelZone", "2", {5.4f, -3.4f, 0}, {}},
        DropCase{"CountZero", "0", {1, 1, 0}, {}},
        DropCase{
            "OnTheIsland", "3", {1.25f, -2.5f, 0}, {{"DropTrangTri", "\"CayThong+1.25+-2.5\""}}},
        DropCase{"WholeNumbers", "1", {-4, 7, 0}, {{"DropTrangTri", "\"CayThong+-4+7\""}}}),
    ::testsupport::CaseName{});

// Shown in the bag it asks nothing (the bag shows every entry at once, and
// each would fill the one gift dialog in turn); tapped, it asks.
TEST_F(BagDecoration, WhileVisitingItCannotBeDraggedAndATapOffersItAsAGift) {
  std::vector<std::string> asked;
  // Starts at -1 so that a hook that was not called cannot be taken for a count of 0.
  int most = -1;
  Visit(1);
  ThamBan::hooks().SetMaxSoluong = [&most](int n) { most = n; };
  ThamBan::hooks().XemTangQua = [&asked](std::string_view name, std::string_view id) {
    asked.push_back(std::string(name) + "|" + std::string(id));
  };
  MakeEntry("4");
  EXPECT_TRUE(asked.empty()) << "shown, not tapped";
  engine::PointerEventData tap;
  item->OnPointerClick(tap);
  // The gift name is the item name with "item*" in front, and the second argument is empty, so
  // nothing follows the bar.
  EXPECT_EQ(asked, std::vector<std::string>{"item*CayThong|"});
  EXPECT_EQ(most, 4);
  DropAt({1, 1, 0});
  EXPECT_FALSE(item->drag);
  EXPECT_EQ(entry->parent(), slot);
  EXPECT_FALSE(zone->activeSelf());
  EXPECT_TRUE(socket().EmitsOf("DropTrangTri").empty());
}

// A friend's island places its decorations from the same template while the
// visit is on: they are no bag entries and ask nothing, so no refused check
// of theirs can close the gift dialog a bag entry opened.
TEST_F(BagDecoration, WhileVisitingOnlyTheBagEntryAsksToGiveNotAPlacedDecoration) {
  std::vector<std::string> asked;
  Visit(1);
  ThamBan::hooks().XemTangQua = [&asked](std::string_view name, std::string_view) {
    asked.push_back(std::string(name));
  };
  Place(R"([{"name":"CayThong","x":"1","y":"0"},{"name":"CayThong","x":"2","y":"0"}])");
  // Proves that the decorations exist, so the empty list below does not come from a failed
  // placement.
  ASSERT_EQ(dao0->FindChild("ObjectTrangTri")->ChildCount(), 2);
  EXPECT_TRUE(asked.empty());
  MakeEntry("2");
  engine::PointerEventData tap;
  item->OnPointerClick(tap);
  EXPECT_EQ(asked, std::vector<std::string>{"item*CayThong"});
}

// ---- the pickaxe --------------------------------------------------------------

// Two decorations on island 0 (world x 4 and 4.6, their colliders 1 wide,
// overlapping between 4.1 and 4.5; a third far off at 13) and the cursor, a
// trigger on a kinematic body 0.5 wide once enlarged, resting on its parent.
class Pickaxe : public TrangTri {
 protected:
  void SetUp() override {
    TrangTri::SetUp();
    // The second x is written with a decimal comma and has to be read as 4.6; the overlap that the
    // paths below rely on comes from it.
    Place(R"([{"name":"CayThong","x":"4","y":"0"},{"name":"CayThong","x":"4,6","y":"0"},
              {"name":"CayThong","x":"13","y":"0"}])");
    rest = SceneObject::Create("CuocTrangTriRest");
    rest->SetPosition({20, 20, 0});
    SceneObject* o = SceneObject::Create("Cuoc", rest);
    o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    // At the enlarged scale of 2.5 the side is 0.2 * 2.5 = 0.5, so the cursor reaches 0.25 to each
    // side of its position.
    box->size = {0.2f, 0.2f};
    cursor = o->AddComponent<CuocTrangTri>();
    h.Step();
  }
  void MoveTo(float x) {
    cursor->sceneObject()->SetPosition({x, 0, 0});
    // Enter and exit are found by the physics, not by setting the position, so time has to pass
    // before the choice is read.
    h.StepSeconds(0.1);
  }
  engine::Color Tint(int i) {
    return Placed(i)->Child(1)->GetComponent<engine::SpriteRenderer>()->color;
  }

  SceneObject* rest = nullptr;
  CuocTrangTri* cursor = nullptr;
};

TEST_F(Pickaxe, SwitchedOnItRestsAtTheOriginEnlarged) {
  EXPECT_TRUE(cursor->Enable);
  EXPECT_EQ(cursor->indexobjectcanxoa, -1);
  EXPECT_FLOAT_EQ(cursor->sceneObject()->localScale().x, 2.5f);
  // The parent rests at x 20, so 0 shows that switching on moved the cursor away from it.
  EXPECT_FLOAT_EQ(cursor->sceneObject()->position().x, 0);
}

struct PickaxeCase {
  const char* name;
  std::vector<float> path;  // x of the cursor, one physics pause each
  int chosen;               // indexobjectcanxoa before release
  std::vector<Emitted> emits;
};

class PickaxeRun : public Pickaxe, public ::testing::WithParamInterface<PickaxeCase> {};

TEST_P(PickaxeRun, ReleaseRemovesTheLastDecorationEnteredIfStillChosen) {
  const PickaxeCase& c = GetParam();
  for (float x : c.path) MoveTo(x);
  // Read before the release, which sets the index back to -1.
  EXPECT_EQ(cursor->indexobjectcanxoa, c.chosen);
  if (c.chosen >= 0) {
    EXPECT_NE(Tint(c.chosen), engine::Color::white()) << "the choice is tinted";
  }
  // Disabling the component is the release: it sends the choice, if there is one, and puts the
  // cursor back on its parent at the smaller scale.
  cursor->SetEnabled(false);
  EXPECT_EQ(socket().EmitsOf("DeleteTrangtri"), c.emits);
  EXPECT_EQ(cursor->indexobjectcanxoa, -1);
  EXPECT_FALSE(cursor->Enable);
  EXPECT_FLOAT_EQ(cursor->sceneObject()->position().x, rest->position().x);
  EXPECT_FLOAT_EQ(cursor->sceneObject()->localScale().x, 1.5f);
  if (c.chosen >= 0) {
    // The decoration can still be read here, because the release only asks the server to remove
    // it.
    EXPECT_EQ(Tint(c.chosen), engine::Color::white()) << "the choice is white again";
  }
}

// The first decoration spans 3.5 to 4.5, the second 4.1 to 5.1. At 3.6 the cursor covers 3.35 to
// 3.85 and touches only the first. At 4.3 it covers 4.05 to 4.55 and touches both, so the second,
// entered last, is chosen. At 4.9 it covers 4.65 to 5.15: it leaves the first, and that clears the
// choice although it is still on the second. Jumping from 3.6 to 13 leaves one and enters another,
// and must end with the new one chosen.
INSTANTIATE_TEST_SUITE_P(
    Table, PickaxeRun,
    ::testing::Values(
        PickaxeCase{"NothingUnderTheCursor", {8}, -1, {}},
        PickaxeCase{"OneDecoration", {3.6f}, 0, {{"DeleteTrangtri", "\"0\""}}},
        PickaxeCase{"FromOneOntoASeparateOne", {3.6f, 13}, 2, {{"DeleteTrangtri", "\"2\""}}},
        PickaxeCase{"IntoASecondWhileOnTheFirst", {3.6f, 4.3f}, 1, {{"DeleteTrangtri", "\"1\""}}},
        PickaxeCase{"LeavingOneWhileOnAnother", {3.6f, 4.3f, 4.9f}, -1, {}},
        PickaxeCase{"OffEveryDecoration", {3.6f, 8}, -1, {}}),
    ::testsupport::CaseName{});

// ---- the tooltip ------------------------------------------------------------------

class Tooltip : public TrangTri {
 protected:
  void SetUp() override {
    TrangTri::SetUp();
    Place(R"([{"name":"CayThong","x":"1","y":"1"}])");
    // The tooltip component sits on child 1 of the decoration, the same child that carries the
    // sprite.
    tip = Placed(0)->Child(1)->GetComponent<Xeminfotrangtri>();
    ASSERT_NE(tip, nullptr);
  }
  Xeminfotrangtri* tip = nullptr;
};

TEST_F(Tooltip, AHeldPressShowsTheTextUntilRelease) {
  tip->XemInfoTrangTri(true);
  // The request sends the object's name as it stands, including the suffix of an instantiated
  // copy, and the island number as a string.
  EXPECT_EQ(
      Served(R"({"status":"0","message":"Cây thông +5 exp"})"),
      R"j({"class":"Main","method":"XemItemTrangTri","data":{"nametrangtri":"CayThong(Clone)","dao":"0"}})j");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Cây thông +5 exp"});
  // The length counts characters, not bytes: the text has 16 characters but takes 18 bytes in
  // UTF-8, as two of its letters need two bytes each.
  EXPECT_EQ(tip->length, 16);
  h.StepSeconds(3);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Cây thông +5 exp"})
      << "no automatic hide while held";
  tip->XemInfoTrangTri(false);
  h.Step();
  EXPECT_TRUE(Notices().empty());
}

struct LateCase {
  const char* name;
  const char* answer;
  std::vector<std::string> notices;
};

class LateAnswer : public Tooltip, public ::testing::WithParamInterface<LateCase> {};

// The release comes before the answer, but the request stays open and can still be served. Status
// 0 brings a tooltip nobody holds any more, so it is dropped; status 1 brings a refusal, which is
// shown all the same.
TEST_P(LateAnswer, AfterReleaseOnlyARefusalShows) {
  tip->XemInfoTrangTri(true);
  tip->XemInfoTrangTri(false);
  Served(GetParam().answer);
  EXPECT_EQ(Notices(), GetParam().notices);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LateAnswer,
    ::testing::Values(LateCase{"Text", R"({"status":"0","message":"Cây thông"})", {}},
                      LateCase{"Refusal", R"({"status":"1","message":"Lỗi"})", {"Lỗi"}}),
    ::testsupport::CaseName{});

TEST_F(Tooltip, WhileVisitingAPressSendsNothing) {
  // The friend's island is number 0, the same as the decoration's own, so it is the visit and not
  // a different island number that stops the request.
  Visit(0);
  tip->XemInfoTrangTri(true);
  h.Step();
  EXPECT_FALSE(Asked());
}

}  // namespace
}  // namespace game::islandtest
