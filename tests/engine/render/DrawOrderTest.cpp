// World drawing order: sorting layer, order in layer, hierarchy order,
// sorting groups, items from other modules, and the screen layers on top.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"

namespace enginetest {
namespace {

using engine::Destroy;
using engine::SceneObject;
using engine::SortingGroup;
using ::testing::ElementsAre;

// Layers rank by their place in the list, with Back lowest. The list is global, so the destructor
// empties it for the tests that follow.
class DrawOrder : public RenderTest {
 protected:
  DrawOrder() { engine::SortingLayers::Set({"Back", "Default", "Front"}); }
  ~DrawOrder() override { engine::SortingLayers::Set({}); }
};

TEST_F(DrawOrder, LayerBeatsOrderBeatsHierarchy) {
  Sprite(1, nullptr, "Front", -100);
  Sprite(2, nullptr, "Back", 50);
  Sprite(3, nullptr, "Default", 7);
  Sprite(4, nullptr, "Default", 2);
  Sprite(5, nullptr, "Default", 2);  // ties with 4: later root draws later
  // Back comes first despite its order of 50, then the Default sprites by order 2, 2 and 7, and
  // Front comes last despite -100.
  EXPECT_THAT(DrawnIds(), ElementsAre(2, 4, 5, 3, 1));
}

TEST_F(DrawOrder, HierarchyOrderFollowsParentsAndSiblingIndex) {
  auto* a = Sprite(1);
  Sprite(2, a->sceneObject());
  auto* c = Sprite(3, a->sceneObject());
  auto* b = Sprite(4);
  EXPECT_THAT(DrawnIds(), ElementsAre(1, 2, 3, 4));
  c->sceneObject()->SetAsFirstSibling();
  b->sceneObject()->SetAsFirstSibling();  // before camera and a
  // A parent draws before its children, so the tree is read from the top down: 4, then 1 with its
  // children now in the order 3, 2.
  EXPECT_THAT(DrawnIds(), ElementsAre(4, 1, 3, 2));
}

TEST_F(DrawOrder, ManySiblingsAndFewAmongManyKeepSiblingOrder) {
  SceneObject* crowd = SceneObject::Create("crowd");
  for (int i = 1; i <= 100; ++i) Sprite(i, crowd);
  // Child indices start at 0, so index 99 is the hundredth sprite.
  crowd->Child(99)->SetAsFirstSibling();  // sprite 100 first
  std::vector<int> want{100};
  for (int i = 1; i <= 99; ++i) want.push_back(i);
  EXPECT_EQ(DrawnIds(), want);

  // The crowd has to go first, because the next check expects only sprites 7, 8 and 9 in the
  // frame.
  Destroy(crowd);
  h.Step();
  SceneObject* list = SceneObject::Create("list");  // 3 sprites among 97 plain rows
  for (int i = 0; i < 97; ++i) SceneObject::Create("row", list);
  Sprite(7, list)->sceneObject()->SetSiblingIndex(50);
  // Sprite 7 sits at index 50 and is pushed to 51 when 8 is put in at index 10. Sprite 9 stays at
  // the end, which gives 8, 7, 9.
  Sprite(8, list)->sceneObject()->SetSiblingIndex(10);
  Sprite(9, list);
  EXPECT_THAT(DrawnIds(), ElementsAre(8, 7, 9));
}

TEST_F(DrawOrder, KeptRootsDrawAfterTheActiveSceneInRootOrder) {
  engine::DontDestroyOnLoad(Sprite(1)->sceneObject());
  Sprite(2);
  Sprite(3);
  engine::DontDestroyOnLoad(Sprite(4)->sceneObject());
  // Sprite 1 was created first but still draws after 2 and 3, as being kept moves it behind the
  // whole active scene.
  EXPECT_THAT(DrawnIds(), ElementsAre(2, 3, 1, 4));
  Sprite(5);  // the newest root in the active scene again
  EXPECT_THAT(DrawnIds(), ElementsAre(2, 3, 5, 1, 4));
}

TEST_F(DrawOrder, UnknownLayerSortsAsDefault) {
  Sprite(1, nullptr, "Front");
  // Order 1 separates the two possible outcomes: treated as Default it lands above sprite 3 at
  // order 0 and below Front.
  Sprite(2, nullptr, "NoSuchLayer", 1);
  Sprite(3, nullptr, "Default", 0);
  EXPECT_THAT(DrawnIds(), ElementsAre(3, 2, 1));
}

TEST_F(DrawOrder, HiddenDisabledAndEmptyRenderersAreSkipped) {
  auto* a = Sprite(1);
  auto* b = Sprite(2);
  auto* c = Sprite(3);
  Sprite(4);
  a->SetEnabled(false);
  b->sceneObject()->SetActive(false);
  // The renderer stays enabled and active here, but without a sprite it adds no quad.
  c->sprite = nullptr;
  EXPECT_THAT(DrawnIds(), ElementsAre(4));
  a->SetEnabled(true);
  EXPECT_THAT(DrawnIds(), ElementsAre(1, 4));
}

TEST_F(DrawOrder, SortingGroupSortsItsSubtreeAsOneUnit) {
  // Dragon 1: body order 10 and shadow order -5 under a group; a loose
  // sprite at order 5 goes below or above the whole dragon, never between.
  SceneObject* dragon = SceneObject::Create("dragon");
  auto* g = dragon->AddComponent<SortingGroup>();
  Sprite(11, dragon, "Default", 10);
  Sprite(12, dragon, "Default", -5);
  Sprite(20, nullptr, "Default", 5);
  // The group's own layer and order, Default and 0 until changed, stand for the whole dragon. It
  // therefore stays below the loose sprite at 5 although the body has order 10. Inside the group
  // -5 still goes before 10.
  EXPECT_THAT(DrawnIds(), ElementsAre(12, 11, 20));
  g->sortingOrder = 6;
  EXPECT_THAT(DrawnIds(), ElementsAre(20, 12, 11));
  g->sortingLayerName = "Back";
  g->sortingOrder = 100;
  EXPECT_THAT(DrawnIds(), ElementsAre(12, 11, 20));
  g->SetEnabled(false);  // back to sorting one by one
  // With the group off the sprites compare directly: -5, 5, 10.
  EXPECT_THAT(DrawnIds(), ElementsAre(12, 20, 11));
}

TEST_F(DrawOrder, NestedGroupsAndGroupsOnTheSameOrderUseHierarchy) {
  SceneObject* d1 = SceneObject::Create("d1");
  d1->AddComponent<SortingGroup>();
  Sprite(1, d1, "Front", 0);
  SceneObject* inner = SceneObject::Create("inner", d1);
  inner->AddComponent<SortingGroup>()->sortingOrder = -1;
  // Layers inside a group rank only its own members. Back puts 3 before 2 within the inner group,
  // while Back on sprite 4 does not pull d2 below d1.
  Sprite(2, inner, "Front", 99);
  Sprite(3, inner, "Back", 0);
  SceneObject* d2 = SceneObject::Create("d2");
  d2->AddComponent<SortingGroup>();
  Sprite(4, d2, "Back", 0);
  // d1 and d2 tie (Default, 0): hierarchy. Inside d1 the inner group (order -1) goes first.
  EXPECT_THAT(DrawnIds(), ElementsAre(3, 2, 1, 4));
  d2->SetAsFirstSibling();
  EXPECT_THAT(DrawnIds(), ElementsAre(4, 3, 2, 1));
}

TEST_F(DrawOrder, WorldItemsSortWithSpritesAndScreenLayersDrawLast) {
  Sprite(1, nullptr, "Default", 0);
  SceneObject* canvasObj = SceneObject::Create("worldCanvas");
  Sprite(3, nullptr, "Front", 0);
  // A source adds items that carry a layer, an order, an owning object and a callback that draws
  // them. The red byte of the tint serves as the id, so DrawnIds reads this item as 2, and order 1
  // in Default places it between sprites 1 and 3.
  engine::DrawPass::SetWorldSource("test.world", [&](std::vector<engine::WorldItem>& out) {
    out.push_back({"Default", 1, canvasObj, [](engine::DrawContext& ctx) {
                     engine::Vec2 c[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                     engine::Vec2 uv[4] = {};
                     ctx.list.Quad(nullptr, c, uv, engine::Color::FromBytes(2, 0, 0));
                   }});
  });
  engine::DrawPass::SetScreenLayer("test.screen", 0, [](engine::DrawList& l) {
    engine::Vec2 c[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    engine::Vec2 uv[4] = {};
    l.Quad(nullptr, c, uv, engine::Color::FromBytes(9, 0, 0));
  });
  EXPECT_THAT(DrawnIds(), ElementsAre(1, 2, 3, 9));
  // Passing nullptr under the same name takes the source or layer out again, so the next frame
  // holds only the two sprites.
  engine::DrawPass::SetWorldSource("test.world", nullptr);
  engine::DrawPass::SetScreenLayer("test.screen", 0, nullptr);
  EXPECT_THAT(DrawnIds(), ElementsAre(1, 3));
}

TEST_F(DrawOrder, DrawRankTellsWhatIsOnTopForPicking) {
  SceneObject* dragon = SceneObject::Create("dragon");  // a collider would sit here
  dragon->AddComponent<SortingGroup>()->sortingOrder = 5;
  Sprite(1, dragon);
  auto* low = Sprite(2, nullptr, "Default", 1);
  auto* high = Sprite(3, nullptr, "Front", 0);
  SceneObject* part = SceneObject::Create("part", high->sceneObject());
  h.Step();
  EXPECT_LT(pass->DrawRank(low->sceneObject()), pass->DrawRank(dragon));
  EXPECT_LT(pass->DrawRank(dragon), pass->DrawRank(high->sceneObject()));
  // The part has no renderer of its own and takes the rank of its parent. The camera object draws
  // nothing and has no drawn parent, which gives -1.
  EXPECT_EQ(pass->DrawRank(part), pass->DrawRank(high->sceneObject()));
  EXPECT_EQ(pass->DrawRank(camera), -1);
}

TEST_F(DrawOrder, WithoutMainCameraOnlyScreenLayersDraw) {
  Sprite(1);
  camera->SetTag("Untagged");
  EXPECT_TRUE(DrawnIds().empty());
  const auto& cmds = pass->lastFrame().commands();
  // The remaining command is the background. DrawnIds starts at index 1 and skips it, so its list
  // is empty although the frame is not.
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].vertices[0].color, engine::Color::black());
}

TEST_F(DrawOrder, SpriteQuadFollowsTransformPivotAndFlip) {
  // Camera size 5 on 1080 px: 108 px per unit; the world origin is the screen centre.
  auto* sr = Sprite(1);
  // At 100 px per unit the texture is 2 x 1 units. With the pivot in the bottom-left corner at (1,
  // 2) the quad covers x from 1 to 3 and y from 2 to 3. Screen y runs downwards, so the top edge
  // is at 540 - 3 * 108 = 216.
  sr->sprite = engine::Sprite::Create(renderer.CreateTexture(200, 100, nullptr), {}, {0, 0});
  sr->sceneObject()->SetPosition({1, 2, 0});
  h.Step();
  const auto& q = pass->lastFrame().commands()[1].vertices;
  ASSERT_EQ(q.size(), 4u);
  EXPECT_NEAR(q[0].position.x, 960 + 108, 1e-3);  // top-left
  EXPECT_NEAR(q[0].position.y, 540 - 3 * 108, 1e-3);
  EXPECT_NEAR(q[2].position.x, 960 + 3 * 108, 1e-3);  // bottom-right
  EXPECT_NEAR(q[2].position.y, 540 - 2 * 108, 1e-3);
  EXPECT_FLOAT_EQ(q[0].uv.x, 0);
  sr->flipX = true;  // mirrored about the pivot: now left of x = 1, picture reversed
  h.Step();
  // The vertices are fetched again because q refers to the frame before the flip. The quad now
  // covers x from 1 - 2 = -1 to 1, which is 852 to 1068 px.
  const auto& f = pass->lastFrame().commands()[1].vertices;
  EXPECT_NEAR(f[0].position.x, 960 - 108, 1e-3);
  EXPECT_NEAR(f[2].position.x, 960 + 108, 1e-3);
  EXPECT_FLOAT_EQ(f[0].uv.x, 1);
  // The bounds follow the flip as well: x runs from -1 to 1 and the height stays 1.
  engine::Bounds b = sr->bounds();
  EXPECT_NEAR(b.min().x, -1, 1e-5);
  EXPECT_NEAR(b.max().x, 1, 1e-5);
  EXPECT_NEAR(b.size().y, 1, 1e-5);
}

}  // namespace
}  // namespace enginetest
