// Instantiate: deep copies with reflected fields; Refs inside the copied tree
// are remapped to the copy, Refs outside stay.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/testing/Harness.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::SceneObject;

// Its one reflected field lets a test see whether values, and not just the component, reach the
// copy.
struct Label : engine::Component {
  std::string text;
  static void Reflect(engine::Reflector<Label>& r) { r.Field("text", &Label::text); }
};

// Has a Ref for each kind of target: an object and a component inside the template, an object
// outside it, the component itself, and a list that mixes them. Instantiate has to decide for each
// one whether to remap it.
struct Dialog : engine::Component {
  Ref<SceneObject> panel;     // inside the template
  Ref<Label> label;           // a component inside the template
  Ref<SceneObject> outside;   // a scene object outside it
  Ref<Dialog> self;
  std::vector<Ref<SceneObject>> rows;
  int count = 0;
  // Left out of Reflect on purpose, so a copy keeps the default 0 and not the template's 99.
  int notReflected = 0;
  std::string seenInAwake;

  static void Reflect(engine::Reflector<Dialog>& r) {
    r.Field("panel", &Dialog::panel)
        .Field("label", &Dialog::label)
        .Field("outside", &Dialog::outside)
        .Field("self", &Dialog::self)
        .Field("rows", &Dialog::rows)
        .Field("count", &Dialog::count);
  }

 protected:
  // Records what Awake could see at that moment. The copy's label text can only appear here if the
  // Ref and the text were both filled in earlier. The check keeps a missing label from throwing on
  // a null Ref.
  void Awake() override { seenInAwake = label ? label->text : "(none)"; }
};

class InstantiateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    outside = SceneObject::Create("Outside");
    // Staged, so adding Dialog below does not run its Awake and the fields can be filled in
    // afterwards.
    tpl = SceneObject::CreateStaged("MenuXacNhan");
    SceneObject* panel = SceneObject::Create("Panel", tpl);
    SceneObject* text = SceneObject::Create("txt", panel);
    // Gives the template an inactive child, to check that its flag and its component are copied
    // too.
    text->SetActive(false);
    auto* label = text->AddComponent<Label>();
    label->text = "Xác nhận";
    dialog = tpl->AddComponent<Dialog>();
    dialog->panel = panel;
    dialog->label = label;
    dialog->outside = outside;
    dialog->self = dialog;
    dialog->rows = {panel, outside, nullptr};
    dialog->count = 7;
    dialog->notReflected = 99;
    tpl->SetLocalPosition({1, 2, 0});
  }
  engine::testing::Harness h;
  SceneObject* outside = nullptr;
  SceneObject* tpl = nullptr;
  Dialog* dialog = nullptr;
};

TEST_F(InstantiateTest, TemplateNeverWakes) {
  EXPECT_FALSE(tpl->activeInHierarchy());
  EXPECT_EQ(dialog->seenInAwake, "");
}

TEST_F(InstantiateTest, RefsInsideTheCopyPointIntoTheCopy) {
  SceneObject* parent = SceneObject::Create("Canvas");
  SceneObject* copy = engine::Instantiate(tpl, parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "MenuXacNhan(Clone)");
  EXPECT_EQ(copy->parent(), parent);
  // The copy joins the scene through its parent and becomes active, although its template is not.
  EXPECT_TRUE(copy->activeInHierarchy());
  auto* d = copy->GetComponent<Dialog>();
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d, dialog);
  EXPECT_EQ(d->panel.Get(), copy->Find("Panel"));
  // The Ref to a component is remapped just like one to an object, even though the label sits on
  // an inactive child.
  EXPECT_EQ(d->label.Get(), copy->Find("Panel/txt")->GetComponent<Label>());
  EXPECT_EQ(d->label->text, "Xác nhận");
  EXPECT_EQ(d->outside.Get(), outside);
  EXPECT_EQ(d->self.Get(), d);
  ASSERT_EQ(d->rows.size(), 3u);
  // List entries are handled one by one: the inside target is swapped for its copy, the outside
  // one stays, and null stays null.
  EXPECT_EQ(d->rows[0].Get(), copy->Find("Panel"));
  EXPECT_EQ(d->rows[1].Get(), outside);
  EXPECT_EQ(d->rows[2].Get(), nullptr);
  EXPECT_EQ(d->count, 7);
  EXPECT_EQ(d->notReflected, 0) << "only reflected fields are copied";
  EXPECT_EQ(d->seenInAwake, "Xác nhận") << "Awake runs after every field is set";
  EXPECT_FALSE(copy->Find("Panel/txt")->activeSelf()) << "inactive children stay inactive";
  EXPECT_EQ(copy->localPosition(), (engine::Vec3{1, 2, 0}));
  // The template is untouched.
  EXPECT_EQ(dialog->panel.Get(), tpl->Find("Panel"));
}

TEST_F(InstantiateTest, PositionOverloadPlacesInWorldSpace) {
  SceneObject* parent = SceneObject::Create("P");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalScale({2, 2, 1});
  SceneObject* copy = engine::Instantiate(tpl, engine::Vec3{4, 4, 0}, parent);
  EXPECT_NEAR(copy->position().x, 4, 1e-5);
  EXPECT_NEAR(copy->position().y, 4, 1e-5);
  // The given position is a world one, so the local x has to solve 10 + 2x = 4, which gives -3.
  EXPECT_NEAR(copy->localPosition().x, -3, 1e-5);
}

TEST_F(InstantiateTest, CopyOfALiveObjectAndOfAComponent) {
  SceneObject* live = engine::Instantiate(tpl);
  // Given a component, Instantiate copies the whole object it sits on and returns the matching
  // component of the copy.
  Dialog* d2 = engine::Instantiate(live->GetComponent<Dialog>());
  ASSERT_NE(d2, nullptr);
  EXPECT_EQ(d2->sceneObject()->name(), "MenuXacNhan(Clone)(Clone)");
  EXPECT_EQ(d2->panel.Get(), d2->sceneObject()->Find("Panel"));
  engine::Destroy(live);
  h.Step();
  // Had the Ref kept the first copy's panel, it would have turned null in the step above.
  EXPECT_TRUE(d2->panel) << "the second copy does not point into the destroyed first";
}

}  // namespace
}  // namespace enginetest
