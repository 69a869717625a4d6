// Transform, re-parenting, sibling order, child paths and scene-wide finds.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"

namespace enginetest {
namespace {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

// Compares each axis on its own with an absolute tolerance of 1e-4, because values that pass
// through rotations and scales are not exact in float. The label tells which of several checks in
// a test failed.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

// Reads the world angle, parents included, not the local one.
float AngleZ(const SceneObject* o) { return o->eulerAngles().z; }

TEST(Transform, WorldValuesComposeThroughTheChain) {
  engine::testing::Harness h;
  SceneObject* p = SceneObject::Create("P");
  p->SetLocalPosition({2, 3, 0});
  p->SetLocalEulerAngles({0, 0, 90});
  p->SetLocalScale({2, 2, 1});
  SceneObject* c = SceneObject::Create("C", p);
  c->SetLocalPosition({1, 0, 0});
  c->SetLocalEulerAngles({0, 0, 30});
  // Scale first, then rotation, then translation: (1,0,0) doubles to (2,0,0), a quarter turn makes
  // it (0,2,0), and adding the parent's (2,3,0) gives (2,5,0).
  ExpectNear(c->position(), {2, 5, 0}, "position");
  // The parent's 90 degrees plus the child's own 30.
  EXPECT_NEAR(AngleZ(c), 120, 1e-3);
  ExpectNear(c->lossyScale(), {2, 2, 1}, "scale");
  c->SetPosition({0, 0, 0});
  // The same steps backwards: the world origin minus (2,3,0) is (-2,-3,0), turned by -90 degrees
  // it is (-3,2,0), and halved it is (-1.5,1,0).
  ExpectNear(c->localPosition(), {-1.5f, 1, 0}, "local from world");
  ExpectNear(p->InverseTransformPoint(p->TransformPoint({3, -4, 1})), {3, -4, 1}, "round trip");
}

// World values are kept between reads: after every kind of change up the
// chain (read first, so a stale value would show) they follow at once.
// Chain: G (root) -> P at (1,0,0) -> C at (0,1,0); Q is another root at
// (100,0,0) with scale 3.
struct ChainChange {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing; they get
  // the whole chain as arguments and leave unnamed what they do not use.
  void (*change)(SceneObject* g, SceneObject* p, SceneObject* c, SceneObject* q);
  // World values expected after the change. cRight is the world direction of C's local x axis,
  // which shows a rotation that the position alone could miss.
  Vec3 pPos, cPos, cRight, cScale;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const ChainChange& c, std::ostream* os) { *os << c.name; }

class WorldCache : public ::testing::TestWithParam<ChainChange> {};

TEST_P(WorldCache, WorldValuesFollowChangesUpTheChainAfterBeingRead) {
  const ChainChange& k = GetParam();
  engine::testing::Harness h;
  SceneObject* g = SceneObject::Create("G");
  SceneObject* p = SceneObject::Create("P", g);
  p->SetLocalPosition({1, 0, 0});
  SceneObject* c = SceneObject::Create("C", p);
  c->SetLocalPosition({0, 1, 0});
  SceneObject* q = SceneObject::Create("Q");
  q->SetLocalPosition({100, 0, 0});
  q->SetLocalScale({3, 3, 3});
  // One case destroys G and P along with it, so P is reached through a Ref after the change. C can
  // stay a raw pointer because that case moves it out first.
  engine::Ref<SceneObject> pRef(p);
  for (int read = 0; read < 2; ++read) {  // twice: the second read is the kept one
    ExpectNear(p->position(), {1, 0, 0}, "p before");
    ExpectNear(c->position(), {1, 1, 0}, "c before");
    ExpectNear(c->right(), {1, 0, 0}, "c right before");
    ExpectNear(c->lossyScale(), {1, 1, 1}, "c scale before");
  }
  k.change(g, p, c, q);
  for (int read = 0; read < 2; ++read) {
    // Skipped when the case destroyed P; the pPos given there is then a filler that is not
    // compared.
    if (pRef) ExpectNear(pRef->position(), k.pPos, "p after");
    ExpectNear(c->position(), k.cPos, "c after");
    ExpectNear(c->right(), k.cRight, "c right after");
    ExpectNear(c->lossyScale(), k.cScale, "c scale after");
  }
}

// The name of a case becomes part of the test name, so it has to be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Transform, WorldCache,
    ::testing::Values(
        ChainChange{"GrandparentMoves",
                    [](SceneObject* g, SceneObject*, SceneObject*, SceneObject*) {
                      // Only G is touched, two levels above C, so the change has to reach past P:
                      // P goes from x = 1 to 6 and C follows.
                      g->SetLocalPosition({5, 0, 0});
                    },
                    {6, 0, 0}, {6, 1, 0}, {1, 0, 0}, {1, 1, 1}},
        ChainChange{"GrandparentWorldPositionSet",
                    [](SceneObject* g, SceneObject*, SceneObject*, SceneObject*) {
                      g->SetPosition({0, -1, 0});
                    },
                    {1, -1, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 1}},
        ChainChange{"GrandparentRotates",
                    [](SceneObject* g, SceneObject*, SceneObject*, SceneObject*) {
                      // A quarter turn about the origin takes P from (1,0,0) to (0,1,0) and C from
                      // (1,1,0) to (-1,1,0). C's right axis now points along y.
                      g->SetLocalEulerAngles({0, 0, 90});
                    },
                    {0, 1, 0}, {-1, 1, 0}, {0, 1, 0}, {1, 1, 1}},
        ChainChange{"ParentScales",
                    [](SceneObject*, SceneObject* p, SceneObject*, SceneObject*) {
                      // A parent's scale stretches the offset of its child but not its own
                      // position: C's offset (0,1,0) becomes (0,2,0), while P stays at (1,0,0).
                      p->SetLocalScale({2, 2, 1});
                    },
                    {1, 0, 0}, {1, 2, 0}, {1, 0, 0}, {2, 2, 1}},
        ChainChange{"ParentTranslatesAndRotatesInPlace",
                    [](SceneObject*, SceneObject* p, SceneObject*, SceneObject*) {
                      // P moves to (2,0,0) and then turns half way round where it stands, so C's
                      // offset flips to (0,-1,0) and C ends at (2,-1,0).
                      p->Translate({1, 0, 0}, engine::Space::World);
                      p->Rotate({0, 0, 180});
                    },
                    {2, 0, 0}, {2, -1, 0}, {-1, 0, 0}, {1, 1, 1}},
        ChainChange{"MovedUnderAnotherRootKeepingWorld",
                    [](SceneObject*, SceneObject*, SceneObject* c, SceneObject* q) {
                      // World values must not change here, so the local ones have to: under Q, x
                      // becomes (1 - 100) / 3 = -33 and the local scale a third.
                      c->SetParent(q, true);
                    },
                    {1, 0, 0}, {1, 1, 0}, {1, 0, 0}, {1, 1, 1}},
        ChainChange{"MovedUnderAnotherRootKeepingLocal",
                    [](SceneObject*, SceneObject*, SceneObject* c, SceneObject* q) {
                      // The local (0,1,0) is kept and read in Q's space: times 3, plus (100,0,0),
                      // gives (100,3,0).
                      c->SetParent(q, false);
                    },
                    {1, 0, 0}, {100, 3, 0}, {1, 0, 0}, {3, 3, 3}},
        ChainChange{"MadeARoot",
                    [](SceneObject*, SceneObject*, SceneObject* c, SceneObject*) {
                      // With the local values kept and no parent left, C's world position is
                      // simply its local (0,1,0).
                      c->SetParent(nullptr, false);
                    },
                    {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 1}},
        ChainChange{"ParentMovedUnderAnotherRootThatThenMoves",
                    [](SceneObject*, SceneObject* p, SceneObject*, SceneObject* q) {
                      // C's own parent does not change here; the link above it does. C must pick
                      // up Q's scale through P and then also follow Q's later move.
                      p->SetParent(q, false);
                      q->SetLocalPosition({0, 0, 0});
                    },
                    {3, 0, 0}, {3, 3, 0}, {1, 0, 0}, {3, 3, 3}},
        ChainChange{"OldChainDestroyedAfterTheMove",
                    [](SceneObject* g, SceneObject*, SceneObject* c, SceneObject* q) {
                      // C has to leave before G is destroyed, or it would go down with the tree.
                      // It keeps (1,1,0) across the move, and Q's shift from 100 to 103 then
                      // carries it to (4,1,0).
                      c->SetParent(q, true);
                      engine::DestroyImmediate(g);
                      q->SetLocalPosition({103, 0, 0});
                    },
                    {0, 0, 0}, {4, 1, 0}, {1, 0, 0}, {1, 1, 1}}),
    [](const ::testing::TestParamInfo<ChainChange>& i) { return std::string(i.param.name); });

struct ReparentCase {
  const char* name;
  Vec3 parentPos, parentEuler, parentScale;
  Vec3 grandScale;  // scale of the new parent's own parent
};

class Reparent : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(Reparent, WorldPositionStaysKeepsWorldValues) {
  const ReparentCase& k = GetParam();
  engine::testing::Harness h;
  SceneObject* grand = SceneObject::Create("G");
  grand->SetLocalScale(k.grandScale);
  // Even the case that only translates has a turned grandparent, so keeping world values takes a
  // correction of the local rotation in each row of the table.
  grand->SetLocalEulerAngles({0, 0, 15});
  SceneObject* np = SceneObject::Create("NP", grand);
  np->SetLocalPosition(k.parentPos);
  np->SetLocalEulerAngles(k.parentEuler);
  np->SetLocalScale(k.parentScale);

  SceneObject* o = SceneObject::Create("O");
  o->SetLocalPosition({3, -1, 0});
  o->SetLocalEulerAngles({0, 0, 40});
  o->SetLocalScale({1.5f, 0.5f, 1});
  // Taken while the object is a root, where world and local position are equal. That is why wp can
  // serve below as the expected world value and as the expected local one.
  Vec3 wp = o->position(), ws = o->lossyScale();
  float wz = AngleZ(o);

  o->SetParent(np, true);
  EXPECT_EQ(o->parent(), np);
  ExpectNear(o->position(), wp, "world position kept");
  // Compares round the circle, because the same direction may come back as an angle near 0 or near
  // 360.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(AngleZ(o), wz), 0, 1e-3);
  ExpectNear(o->lossyScale(), ws, "world scale kept");

  o->SetParent(nullptr, true);
  // A root's local position is its world position, so an error picked up on the way into the
  // parent and out again would show here.
  ExpectNear(o->localPosition(), wp, "back at the root");

  // Now the local numbers stay and the object jumps: (3,-1,0) is read in the new parent's space,
  // which is what TransformPoint computes.
  o->SetParent(np, false);
  ExpectNear(o->localPosition(), wp, "local kept");
  ExpectNear(o->position(), np->TransformPoint(wp), "moved with the parent");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Reparent,
    ::testing::Values(ReparentCase{"Translated", {5, 5, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}},
                      ReparentCase{"Rotated", {1, 2, 0}, {0, 0, 90}, {1, 1, 1}, {1, 1, 1}},
                      ReparentCase{"Scaled", {0, 0, 0}, {0, 0, 0}, {2, 3, 1}, {1, 1, 1}},
                      ReparentCase{"RotatedAndScaled", {-4, 1, 0}, {0, 0, -35}, {0.5f, 2, 1}, {2, 2, 1}},
                      ReparentCase{"MirroredY", {1, 0, 0}, {0, 180, 0}, {1, 1, 1}, {1, 1, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Hierarchy, SiblingIndexOperations) {
  engine::testing::Harness h;
  SceneObject* p = SceneObject::Create("P");
  for (const char* n : {"a", "b", "c", "d"}) SceneObject::Create(n, p);
  // Builds the names afresh from the child list on each call, so one string shows the whole
  // sibling order.
  auto order = [p] {
    std::string s;
    for (int i = 0; i < p->ChildCount(); ++i) s += p->Child(i)->name();
    return s;
  };
  p->FindChild("d")->SetAsFirstSibling();
  EXPECT_EQ(order(), "dabc");
  p->FindChild("d")->SetAsLastSibling();
  EXPECT_EQ(order(), "abcd");
  // The index counts after the child has been taken out: without a the list is b c d, and position
  // 2 lies between c and d.
  p->FindChild("a")->SetSiblingIndex(2);
  EXPECT_EQ(order(), "bcad");
  EXPECT_EQ(p->FindChild("a")->GetSiblingIndex(), 2);
  // An index past the end is cut down to the last place instead of throwing, unlike Child below.
  p->FindChild("b")->SetSiblingIndex(99);
  EXPECT_EQ(order(), "cadb");
  // With four children the valid indexes are 0 to 3; one past the end and a negative one both
  // throw.
  EXPECT_THROW(p->Child(4), std::out_of_range);
  EXPECT_THROW(p->Child(-1), std::out_of_range);

  SceneObject* q = SceneObject::Create("Q");
  p->FindChild("a")->SetParent(q);
  EXPECT_EQ(order(), "cdb");
  EXPECT_EQ(q->Child(0)->name(), "a");
  // A parent cannot move under its own child.
  q->SetParent(q->Child(0));
  // The call above is dropped without an exception and q stays a root; accepting it would have
  // closed the tree into a loop.
  EXPECT_EQ(q->parent(), nullptr);
}

TEST(Hierarchy, ChildPathsSeeInactiveChildren) {
  engine::testing::Harness h;
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* panel = SceneObject::Create("Panel", root);
  SceneObject* btn = SceneObject::Create("btnChon", panel);
  // Hides the button through its parent only, which is enough to take it out of the scene-wide
  // finds.
  panel->SetActive(false);
  // The path is relative to the object it is called on and does not start with that object's own
  // name, whereas the scene-wide path further down begins at the root's name.
  EXPECT_EQ(root->Find("Panel/btnChon"), btn);
  EXPECT_EQ(root->Find("Panel"), panel);
  EXPECT_EQ(root->Find("Panel/missing"), nullptr);
  EXPECT_EQ(root->FindChild("btnChon"), nullptr) << "direct children only";
  EXPECT_EQ(SceneObject::FindActive("btnChon"), nullptr) << "scene-wide: active only";
  EXPECT_EQ(SceneObject::FindActive("Root/Panel/btnChon"), nullptr);
  panel->SetActive(true);
  EXPECT_EQ(SceneObject::FindActive("btnChon"), btn);
  EXPECT_EQ(SceneObject::FindActive("Root/Panel/btnChon"), btn);
}

TEST(Hierarchy, SceneWideFindsSeeRenamesAndRetagsAtOnce) {
  engine::testing::Harness h;
  SceneObject* a = SceneObject::Create("Dragon");
  SceneObject* b = SceneObject::Create("Other");
  b->SetTag("trencung");
  EXPECT_EQ(SceneObject::FindActive("Dragon"), a);
  // The earlier find has already answered for the old name, so a lookup that kept its result would
  // fail on the next two lines.
  a->SetName("12345");
  EXPECT_EQ(SceneObject::FindActive("Dragon"), nullptr);
  EXPECT_EQ(SceneObject::FindActive("12345"), a);
  EXPECT_EQ(SceneObject::FindWithTag("trencung"), b);
  b->SetActive(false);
  EXPECT_EQ(SceneObject::FindWithTag("trencung"), nullptr);
  a->SetTag("trencung");
  // Other still carries the tag but was hidden above, so only the renamed object is listed.
  EXPECT_EQ(SceneObject::FindAllWithTag("trencung"), std::vector<SceneObject*>{a});
  // A staged object does not count as active in the hierarchy even though nobody hid it, so the
  // scene-wide find passes over it.
  SceneObject* staged = SceneObject::CreateStaged("Template");
  EXPECT_FALSE(staged->activeInHierarchy());
  EXPECT_EQ(SceneObject::FindActive("Template"), nullptr);
}

// Empty types are enough here, since the lookups go by component type alone.
struct Marker : engine::Component {};
struct Other : engine::Component {};

TEST(Hierarchy, ComponentLookupsInChildrenAndParents) {
  engine::testing::Harness h;
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* mid = SceneObject::Create("Mid", root);
  SceneObject* leaf = SceneObject::Create("Leaf", mid);
  auto* m = leaf->AddComponent<Marker>();
  auto* o = root->AddComponent<Other>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
  EXPECT_EQ(leaf->GetComponentInParent<Other>(), o);
  // The upward search can start from a component as well as from its object.
  EXPECT_EQ(m->GetComponentInParent<Other>(), o);
  // GetComponent looks at the object itself and does not go down to the leaf.
  EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
  mid->SetActive(false);
  // Hiding mid makes the leaf inactive too, and a search in children skips inactive objects unless
  // true is passed.
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
  // One object may hold two components of the same type; the removal below then takes just one of
  // them.
  leaf->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
  leaf->RemoveComponent<Marker>();
  EXPECT_EQ(leaf->GetComponents<Marker>().size(), 2u) << "removal waits for the frame end";
  h.Step();
  EXPECT_EQ(leaf->GetComponents<Marker>().size(), 1u);
}

}  // namespace
}  // namespace enginetest
