// The menu cache: new and cached menus for every opener (parent, position,
// active state, sibling index), closing and destroying by name, and the
// display copies of dragon models.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "ShellFixture.h"
#include "engine/data/Template.h"
#include "engine/render/SortingGroup.h"
#include "tests/CaseName.h"

namespace game::shelltest {
namespace {

using engine::SceneObject;
using engine::Vec3;

// The cache, the layer and the parent stand at three different places and begin with two, one and
// three children. A menu's position and sibling index therefore show where it was put: (5, 0, 0)
// in the cache, (-3, 2, 0) under the parent.
class AllMenuTest : public ShellTest {
 protected:
  AllMenuTest() {
    cache = SceneObject::Create("Canvasmenu");
    cache->SetPosition({5, 0, 0});
    SceneObject::Create("x0", cache);
    SceneObject::Create("x1", cache);
    menus = cache->AddComponent<AllMenu>();
    layer = SceneObject::Create("CanvasTrenCung");
    layer->SetTag("trencung");
    layer->SetPosition({0, 10, 0});
    SceneObject::Create("l0", layer);
    parent = SceneObject::Create("Khung");
    parent->SetPosition({-3, 2, 0});
    for (const char* n : {"p0", "p1", "p2"}) SceneObject::Create(n, parent);
    h.Step();  // AllMenu becomes reachable when it first runs
  }

  SceneObject* cache = nullptr;
  AllMenu* menus = nullptr;
  SceneObject* layer = nullptr;
  SceneObject* parent = nullptr;
};

enum class Where { Cache, Parent, Layer };

struct OpenCase {
  const char* name;
  std::function<SceneObject*(AllMenu&, SceneObject* parent)> open;
  Where where;
  bool worldAtParent;  // world position at the parent's (else: local = the cache's world position)
  bool active;
  int sibling;
};

void PrintTo(const OpenCase& c, std::ostream* os) {
  *os << c.name;
}

class NewMenus : public AllMenuTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(NewMenus, AreMadeWhereTheTableSays) {
  const OpenCase& c = GetParam();
  SceneObject* m = c.open(*menus, parent);
  ASSERT_NE(m, nullptr);
  SceneObject* expected = c.where == Where::Cache    ? cache
                          : c.where == Where::Parent ? parent
                                                     : layer;
  EXPECT_EQ(m->parent(), expected);
  // For the layer case the local position is the cache's (5, 0, 0), which puts the menu at (5, 10,
  // 0) in the world, five to the side of the layer at (0, 10, 0).
  if (c.worldAtParent) {
    EXPECT_EQ(m->position(), expected->position());
  } else {
    EXPECT_EQ(m->localPosition(), cache->position());  // not adjusted after parenting
  }
  EXPECT_EQ(m->activeSelf(), c.active);
  EXPECT_EQ(m->GetSiblingIndex(), c.sibling);
  EXPECT_EQ(m->localEulerAngles(), Vec3::zero());  // no rotation, whatever the template says
  EXPECT_EQ(m->localScale(), Vec3(2, 2, 1));       // the template's scale stays
  // The cache goes by name, not by place in the scene: a menu under the parent or the layer is
  // found as well.
  EXPECT_EQ(menus->Cached("MenuA"), m);
  EXPECT_EQ(m->FindChild("Panel")->localPosition(), Vec3(1, 1, 0));
}

// Openers without an index argument put a new menu at index 1: between x0 and x1 in the cache,
// between p0 and p1 under the parent, and last, after l0, in the layer. GetCreateMenu takes its
// index from the caller, here 2 under the parent and 0 in the cache.
INSTANTIATE_TEST_SUITE_P(
    Table, NewMenus,
    testing::Values(
        OpenCase{"GetCreateMenu under a parent",
                 [](AllMenu& a, SceneObject* p) { return a.GetCreateMenu("MenuA", p, true, 2); },
                 Where::Parent, true, true, 2},
        OpenCase{
            "GetCreateMenu without parent, hidden",
            [](AllMenu& a, SceneObject*) { return a.GetCreateMenu("MenuA", nullptr, false, 0); },
            Where::Cache, true, false, 0},
        OpenCase{"OpenMenu", [](AllMenu& a, SceneObject*) { return a.OpenMenu("MenuA"); },
                 Where::Cache, true, true, 1},
        OpenCase{"OpenMenuTrenCung",
                 [](AllMenu& a, SceneObject*) { return a.OpenMenuTrenCung("MenuA"); }, Where::Layer,
                 false, true, 1},
        OpenCase{"OpenCreateMenu under a parent, hidden",
                 [](AllMenu& a, SceneObject* p) { return a.OpenCreateMenu("MenuA", p, false); },
                 Where::Parent, true, false, 1},
        OpenCase{"OpenCreateMenu without parent",
                 [](AllMenu& a, SceneObject*) { return a.OpenCreateMenu("MenuA", nullptr, true); },
                 Where::Cache, true, true, 1}),
    ::testsupport::CaseName{});

struct CachedCase {
  const char* name;
  std::function<SceneObject*(AllMenu&, SceneObject* parent)> open;
  bool movedUnderParent;  // else parent, position and sibling index stay
  bool active;
  int sibling;  // -1: unchanged
};

void PrintTo(const CachedCase& c, std::ostream* os) {
  *os << c.name;
}

class CachedMenus : public AllMenuTest, public testing::WithParamInterface<CachedCase> {};

TEST_P(CachedMenus, ChangeOnlyWhatTheTableSays) {
  const CachedCase& c = GetParam();
  SceneObject* m = menus->OpenMenu("MenuA");
  ASSERT_NE(m, nullptr);
  // Sets up the opposite of what the row expects, so a call that does nothing to the active state
  // fails. The local position (7, 7, 0) under the cache at (5, 0, 0) gives (12, 7, 0) in before,
  // away from both the cache and the parent.
  m->SetActive(!c.active);
  m->SetSiblingIndex(0);
  m->SetLocalPosition({7, 7, 0});
  const Vec3 before = m->position();

  SceneObject* again = c.open(*menus, parent);
  EXPECT_EQ(again, m) << "the cached menu is used, not a copy";
  EXPECT_EQ(m->activeSelf(), c.active);
  if (c.movedUnderParent) {
    EXPECT_EQ(m->parent(), parent);
    EXPECT_EQ(m->position(), parent->position());
    EXPECT_EQ(m->localScale(), Vec3(2, 2, 1)) << "local values kept when re-parented";
  } else {
    EXPECT_EQ(m->parent(), cache);
    EXPECT_EQ(m->position(), before);
  }
  EXPECT_EQ(m->GetSiblingIndex(), c.sibling < 0 ? 0 : c.sibling);
}

// In these rows only GetCreateMenu moves a cached menu or changes its index, and without a parent
// it changes the index alone. OpenCreateMenu takes a parent too, but for a cached menu it just
// sets the active state.
INSTANTIATE_TEST_SUITE_P(
    Table, CachedMenus,
    testing::Values(
        CachedCase{"GetCreateMenu with a parent",
                   [](AllMenu& a, SceneObject* p) { return a.GetCreateMenu("MenuA", p, true, 3); },
                   true, true, 3},
        CachedCase{
            "GetCreateMenu hides a shown menu and sets its index",
            [](AllMenu& a, SceneObject*) { return a.GetCreateMenu("MenuA", nullptr, false, 2); },
            false, false, 2},
        CachedCase{"OpenMenu only shows",
                   [](AllMenu& a, SceneObject*) { return a.OpenMenu("MenuA"); }, false, true, -1},
        CachedCase{"OpenMenuTrenCung only shows",
                   [](AllMenu& a, SceneObject*) { return a.OpenMenuTrenCung("MenuA"); }, false,
                   true, -1},
        CachedCase{"OpenCreateMenu ignores the parent",
                   [](AllMenu& a, SceneObject* p) { return a.OpenCreateMenu("MenuA", p, false); },
                   false, false, -1},
        CachedCase{"CloseMenu hides",
                   [](AllMenu& a, SceneObject*) {
                     // CloseMenu is followed by a lookup, which also shows that a closed menu
                     // stays in the cache.
                     a.CloseMenu("MenuA");
                     return a.Cached("MenuA");
                   },
                   false, false, -1}),
    ::testsupport::CaseName{});

TEST_F(AllMenuTest, DestroyingByNameForgetsTheMenuAndFreesItsTemplate) {
  SceneObject* a = menus->OpenMenu("MenuA");
  SceneObject* b = menus->OpenMenu("MenuB");
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(b->activeSelf()) << "opened menus show whatever the template says";
  engine::Ref<SceneObject> ra = a, rb = b;
  EXPECT_TRUE(engine::Resources::store().IsCached<engine::Template>("GameData/Menu/MenuA"));

  menus->DestroyallMenu("MenuB");  // keeps the menu it stands on
  // The entry goes at once, the object at the end of the frame, and the template one frame later.
  // Two steps are therefore needed before the store is asked again.
  EXPECT_EQ(menus->Cached("MenuA"), nullptr);
  EXPECT_EQ(menus->Cached("MenuB"), b);
  h.Step();
  h.Step();  // the object went at the end of the first frame; the unload follows
  EXPECT_FALSE(ra);
  EXPECT_TRUE(rb);
  EXPECT_FALSE(engine::Resources::store().IsCached<engine::Template>("GameData/Menu/MenuA"));

  engine::Ref<SceneObject> fresh = menus->GetCreateMenu("MenuA", nullptr, true, 1);
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(ra) << "a new copy: the old one stays freed";

  // This call spares nothing: MenuB and the new MenuA both go. The map is empty before the step,
  // while rb turns empty after it.
  menus->DestroyallMenu("");
  EXPECT_TRUE(menus->menu.empty());
  h.Step();
  EXPECT_FALSE(rb);

  // Names that are not cached: nothing happens, nothing is reported.
  CaptureLog();
  menus->CloseMenu("MenuA");
  menus->DestroyMenu("MenuA");
  EXPECT_TRUE(logged.empty());
}

TEST_F(AllMenuTest, AMissingTemplateMakesNothingAndAMenuDestroyedElsewhereIsMadeAgain) {
  CaptureLog();
  EXPECT_EQ(menus->OpenMenu("KhongCo"), nullptr);
  // Joined to the menu folder this path would lead back to the real MenuA template, so nullptr
  // comes from the check on the name and not from an absent file.
  EXPECT_EQ(menus->OpenMenu("../Menu/MenuA"), nullptr)
      << "names go through the store's path checks";
  EXPECT_TRUE(menus->menu.empty());
  EXPECT_TRUE(Logged("KhongCo"));

  // A dialog that destroys itself on close: the next request makes a copy
  // at once, also within the same frame.
  SceneObject* dialog = menus->GetCreateMenu("MenuA", layer, true, 0);
  // Destroyed without telling the cache, so its entry still points at an object that exists until
  // the end of the frame. GetCreateMenu has to treat such an object as gone, or the caller would
  // get a dialog that vanishes with this frame.
  engine::Destroy(dialog);
  SceneObject* again = menus->GetCreateMenu("MenuA", layer, true, 0);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, dialog);
  h.Step();
  // The old dialog's end must not take the new entry with it.
  EXPECT_EQ(menus->Cached("MenuA"), again);
}

// ---- display copies of dragons ----------------------------------------------

TEST_F(AllMenuTest, ADisplayCopyWithoutATargetStaysAtTheCache) {
  SceneObject* keep = SceneObject::Create("keep", parent);
  SceneObject* m =
      menus->GetRongGiaoDien("RongTest1", nullptr, -1, true, "RongGiaoDien", Vec3::zero());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->parent(), nullptr);
  EXPECT_EQ(m->position(), cache->position());
  // The template's scale is (2, 3, 4): x becomes 2 * -1 = -2.
  EXPECT_EQ(m->localScale(), Vec3(-2, 3, 4)) << "zero scale: only x is multiplied";
  EXPECT_EQ(m->GetComponent<engine::SortingGroup>()->sortingLayerName, "RongGiaoDien");
  h.Step();
  EXPECT_EQ(keep->parent(), parent) << "nothing is destroyed without a target";
}

TEST_F(AllMenuTest, ADisplayCopyReplacesTheTargetsChildren) {
  // With the parent scaled by two, the check shows that the size is set as the local scale and is
  // not divided by the parent's.
  parent->SetLocalScale({2, 2, 1});
  // First p0, then the copy of the pass before, so the second pass checks that a copy replaces a
  // copy.
  engine::Ref<SceneObject> old = parent->Child(0);
  for (bool wps : {true, false}) {
    SceneObject* m = menus->GetRongGiaoDien("RongTest1", parent, 1, wps, "Rong", {30, 40, 0});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->parent(), parent);
    EXPECT_EQ(m->position(), parent->position());
    // The given size replaces x and y (x times scaleX), z stays the template's.
    EXPECT_EQ(m->localScale(), Vec3(30, 40, 4)) << "wps " << wps;
    EXPECT_EQ(m->GetComponent<engine::SortingGroup>()->sortingLayerName, "Rong");
    h.Step();
    EXPECT_FALSE(old) << "the target's children were destroyed";
    EXPECT_EQ(parent->ChildCount(), 1);
    old = m;
  }
  SceneObject* mirrored =
      menus->GetRongGiaoDien("RongTest1", parent, -1, true, "Rong", {30, 30, 0});
  EXPECT_EQ(mirrored->localScale(), Vec3(-30, 30, 4));
  EXPECT_EQ(menus->GetRongGiaoDien("KhongCo", parent, 1, true, "Rong", Vec3::zero()), nullptr);
}

TEST_F(AllMenuTest, ShadowAlignmentPutsTheBodyOnTheTarget) {
  // Body at (0, 0.5), its shadow at bong (0, -1) + (0.2, 0); child 1 at (0, 2).
  parent->SetPosition({1, 1, 0});
  menus->LoadRongGiaoDien("RongTest1", parent, 1, true, "RongGiaoDien", {1, 1, 0});
  // No step has run, so children waiting to be destroyed are still listed; the new copy is the
  // last one.
  SceneObject* m = parent->Child(parent->ChildCount() - 1);
  SceneObject* body = m->Child(0);
  SceneObject* shadow = body->Find("bong/Shadow");
  EXPECT_EQ(m->position(), Vec3(1, 1, 0));
  // The copy starts with its body at (1, 1.5), its shadow at (1.2, 0.5) and child 1 at (1, 3). The
  // body comes down 0.5 to the target, the shadow is held where it was, and child 1 lands at (1,
  // 0.5), where bong stood before the move.
  EXPECT_EQ(body->position(), Vec3(1, 1, 0));
  EXPECT_EQ(m->Child(1)->position(), Vec3(1, 0.5f, 0));
  EXPECT_EQ(shadow->position(), Vec3(1.2f, 0.5f, 0)) << "the shadow goes back where it was";
  EXPECT_TRUE(shadow->activeSelf());

  menus->LoadRongGiaoDien("RongNguSac1", parent, 1, true, "RongGiaoDien", {1, 1, 0});
  SceneObject* ngusac = parent->Child(parent->ChildCount() - 1);
  // The same call hides the shadow for this model, where RongTest1 keeps it shown.
  EXPECT_FALSE(ngusac->Find("Body/bong/Shadow")->activeSelf());
}

}  // namespace
}  // namespace game::shelltest
