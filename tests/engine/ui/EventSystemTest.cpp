/*
 * Simulates clicks, drags and touches on a small UI and checks which objects receive the events,
 * in what order and with what selection. Handlers and probes append strings to one shared log, so
 * comparing the whole log proves both the order and that nothing extra ran. The driver turns a
 * path, a screen point or a world point into pointer input, and the event system finds the target
 * from what lies there. The log grows until a test clears it, so later expectations either include
 * earlier entries or follow a clear.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/EventTrigger.h"

namespace engine::uitest {
namespace {

class EventSystemTest : public UiTest {
 protected:
  // Persistent calls name their target's type by the string "Probe", so the type is registered
  // under that name before a test body runs.
  EventSystemTest() { h.registry().Add<Probe>("Probe"); }

  // Ties a new probe to the fixture's log. Its pointer events are logged as tag:event, such as
  // "A:down"; tests that use a probe just as the target of a persistent call leave the tag empty.
  Probe* AddProbe(SceneObject* o, const std::string& tag) {
    auto* p = o->AddComponent<Probe>();
    p->log = &log;
    p->tag = tag;
    return p;
  }
  // Dereferences the current event system without a check, so one must exist when this is called.
  EventSystem& es() { return *EventSystem::current(); }
};

TEST_F(EventSystemTest, OverlappingButtonsTheLaterSiblingWins) {
  Button* a = MakeButton("A", nullptr);
  Button* b = MakeButton("B", nullptr);
  a->onClick.AddListener([&] { log.push_back("A"); });
  b->onClick.AddListener([&] { log.push_back("B"); });
  // Both buttons have the same default place, so this one point lies on both and sibling order
  // alone decides.
  driver.Click(ScreenAt({0, 0}));
  EXPECT_EQ(log, std::vector<std::string>{"B"});

  // As first sibling B lies under A, so the same point now hits A. The log keeps the first click,
  // hence B then A.
  b->sceneObject()->SetAsFirstSibling();
  driver.Click(ScreenAt({0, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
}

TEST_F(EventSystemTest, OnlyRaycastTargetsTakePresses) {
  Button* button = MakeButton("Button", nullptr);
  Image* cover = MakeImage("Cover", nullptr);  // on top of the button
  button->onClick.AddListener([&] { log.push_back("click"); });

  cover->raycastTarget = false;
  driver.Click("Canvas/Button");
  EXPECT_EQ(log, std::vector<std::string>{"click"});

  cover->raycastTarget = true;
  driver.Click("Canvas/Button");
  EXPECT_EQ(log, std::vector<std::string>{"click"});  // the cover took it
  // The cover is not selectable, so pressing it also drops the selection the first click had left
  // on the button.
  EXPECT_EQ(es().currentSelectedGameObject(), nullptr);

  cover->SetEnabled(false);  // a disabled graphic is not hit either
  driver.Click("Canvas/Button");
  // Two entries: the click with the cover set to let presses through and this one with the cover
  // disabled.
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(EventSystemTest, SelectionIsSetBeforeTheHandlersOfThePressRun) {
  Button* button = MakeButton("btnServer", nullptr);
  SceneObject* icon = Ui("Icon", button->sceneObject(), {}, {50, 50});
  icon->AddComponent<Image>();
  std::vector<SceneObject*> seen;
  button->onClick.AddListener([&] { seen.push_back(es().currentSelectedGameObject()); });
  // A local struct cannot use the test's local variables, so the vector is handed in through a
  // pointer, set right after the component is added.
  struct DownRecorder : Component, IPointerDownHandler {
    std::vector<SceneObject*>* seen;
    void OnPointerDown(PointerEventData&) override {
      seen->push_back(EventSystem::current()->currentSelectedGameObject());
    }
  };
  button->sceneObject()->AddComponent<DownRecorder>()->seen = &seen;

  driver.Click("Canvas/btnServer/Icon");  // the press bubbles up from the child
  // One entry comes from the pointer-down and one from the click, so the selection is checked at
  // both ends of the press.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], button->sceneObject());
  EXPECT_EQ(seen[1], button->sceneObject());

  driver.Click(ScreenAt({400, 400}));  // empty space clears the selection
  EXPECT_EQ(es().currentSelectedGameObject(), nullptr);

  button->interactable = false;  // not selected, no click, still blocks
  driver.Click("Canvas/btnServer");
  EXPECT_EQ(es().currentSelectedGameObject(), nullptr);
  // Two entries from the first click plus one now. An onClick call would have made it four.
  EXPECT_EQ(seen.size(), 3u);  // only the pointer-down recorder ran
}

TEST_F(EventSystemTest, PersistentListenersRunBeforeRunTimeOnesAndStay) {
  Button* button = MakeButton("Button", nullptr);
  Probe* target = AddProbe(Ui("Target", nullptr, {500, 0}), "");
  // The call holds the target, its type name, the method name and the argument, which is the text
  // that ends up in the log.
  button->onClick.persistent.calls.push_back({target, "Probe", "Hit", Value("persistent"), false});
  ListenerToken t1 = button->onClick.AddListener([&] { log.push_back("runtime 1"); });
  button->onClick.AddListener([&] {
    log.push_back("runtime 2");
    // Added while the event runs: waits for the next click.
    button->onClick.AddListener([&] { log.push_back("late"); });
  });

  driver.Click("Canvas/Button");
  EXPECT_EQ(log, (std::vector<std::string>{"persistent", "runtime 1", "runtime 2"}));

  log.clear();
  // A token works once: the first removal finds the listener, the second finds nothing and returns
  // false.
  EXPECT_TRUE(button->onClick.RemoveListener(t1));
  EXPECT_FALSE(button->onClick.RemoveListener(t1));
  driver.Click("Canvas/Button");
  // This "late" was added during the first click. Runtime 2 adds another one during this click,
  // which again has to wait and so is not logged here.
  EXPECT_EQ(log, (std::vector<std::string>{"persistent", "runtime 2", "late"}));

  log.clear();
  // Drops runtime 2 and the two late listeners gathered so far; the persistent call is kept in a
  // list of its own and survives.
  button->onClick.RemoveAllListeners();
  driver.Click("Canvas/Button");
  EXPECT_EQ(log, std::vector<std::string>{"persistent"});
  EXPECT_EQ(button->onClick.persistentCount(), 1);
}

TEST_F(EventSystemTest, CopiesKeepPersistentListenersOnlyPointingIntoTheCopy) {
  SceneObject* panel = Ui("Panel", nullptr, {0, 0}, {300, 300});
  Button* button = MakeButton("Ok", panel);
  Probe* target = AddProbe(panel, "");
  // The target sits on the panel, inside the hierarchy that is copied, so the copied call has to
  // point at the copy's own probe.
  button->onClick.persistent.calls.push_back({target, "Probe", "Hit", Value("copy"), false});
  button->onClick.AddListener([&] { log.push_back("original runtime"); });
  h.registry().Add<Image>("Image");

  SceneObject* copy = Instantiate(panel, canvasObject);
  // The copy starts at the same place as the original, so the original is switched off to keep it
  // from competing for the press.
  panel->SetActive(false);
  // From here the log is reachable through the copy's probe and not the original's, so the entry
  // "copy" proves which of the two was called.
  copy->GetComponent<Probe>()->log = &log;
  target->log = nullptr;
  h.Step();
  driver.Click(driver.PointOf(copy->FindChild("Ok")));
  // The missing "original runtime" shows that listeners added at run time are not carried over to
  // a copy.
  EXPECT_EQ(log, std::vector<std::string>{"copy"});
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressedObject) {
  AddProbe(MakeImage("A", nullptr, {-200, 0})->sceneObject(), "A");
  AddProbe(MakeImage("B", nullptr, {200, 0})->sceneObject(), "B");
  driver.Press("Canvas/A");
  driver.Release("Canvas/B");
  // Up goes to the pressed object; no click on either.
  EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up"}));

  log.clear();
  driver.Click("Canvas/B");
  // On a full click the up event comes before the click.
  EXPECT_EQ(log, (std::vector<std::string>{"B:down", "B:up", "B:click"}));
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndEndsOnRelease) {
  AddProbe(MakeImage("Handle", nullptr, {0, 0}, {400, 400})->sceneObject(), "H");
  Vec2 p = ScreenAt({0, 0});
  driver.Press(p);
  driver.Move(p + Vec2(5, 0));  // under the 10 pixel threshold
  EXPECT_EQ(log, std::vector<std::string>{"H:down"});
  // At 20 pixels the threshold is passed, and this single move gives both the begin and the first
  // drag event. The move to 30 gives the second drag.
  driver.Move(p + Vec2(20, 0));
  driver.Move(p + Vec2(20, 0));  // no movement: no drag event
  driver.Move(p + Vec2(30, 0));
  driver.Release(p + Vec2(30, 0));
  // The pressed object is also the one being dragged, so it still gets its click, between the up
  // and the end of the drag.
  EXPECT_EQ(log, (std::vector<std::string>{"H:down", "H:begin", "H:drag", "H:drag", "H:up",
                                           "H:click", "H:end"}));
}

TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheChildsClick) {
  SceneObject* list = Ui("List", nullptr, {0, 0}, {400, 400});
  list->AddComponent<Image>();
  auto* trigger = list->AddComponent<EventTrigger>();
  // The button has no drag handler, so the drag goes up to the list. Because the list, not the
  // pressed object, takes it, the click is dropped.
  trigger->AddListener(EventTriggerType::BeginDrag,
                       [&](PointerEventData&) { log.push_back("list:begin"); });
  trigger->AddListener(EventTriggerType::EndDrag,
                       [&](PointerEventData&) { log.push_back("list:end"); });
  Button* item = MakeButton("Item", list);
  item->onClick.AddListener([&] { log.push_back("item:click"); });

  driver.Drag("Canvas/List/Item", {0, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"list:begin", "list:end"}));
  log.clear();
  // Without movement no drag begins, so the list stays out of it and the item gets its click.
  driver.Click("Canvas/List/Item");
  EXPECT_EQ(log, std::vector<std::string>{"item:click"});
}

TEST_F(EventSystemTest, MasksHideWhatLiesOutsideThemFromPresses) {
  SceneObject* viewport = Ui("Viewport", nullptr, {0, 0}, {100, 100});
  viewport->AddComponent<Mask>();
  Button* wide = MakeButton("Wide", viewport, {0, 0}, {400, 100});
  wide->onClick.AddListener([&] { log.push_back("wide"); });
  // The mask spans x -50 to 50 and the button -200 to 200: 150 is on the button but cut off, while
  // 40 lies within both.
  driver.Click(ScreenAt({150, 0}));  // on the button, outside the mask
  EXPECT_TRUE(log.empty());
  driver.Click(ScreenAt({40, 0}));
  EXPECT_EQ(log, std::vector<std::string>{"wide"});
}

TEST_F(EventSystemTest, WorldObjectsGetWhatTheUiDoesNotTake) {
  SceneObject* camObj = SceneObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->SetPosition({0, 0, -10});
  camObj->AddComponent<Camera>();
  SceneObject* dragon = SceneObject::Create("Dragon");
  dragon->SetPosition({2, 1, 0});
  AddProbe(dragon, "dragon");
  // Stands in for a collider: the dragon is hit within 0.5 units of (2, 1).
  driver.ui().SetWorldRaycaster([dragon](Vec2 screen) {
    Vec2 p = Camera::main()->ScreenToWorldPoint(screen).xy();
    return Vec2::Distance(p, {2, 1}) < 0.5f ? std::vector<SceneObject*>{dragon}
                                            : std::vector<SceneObject*>{};
  });
  // A name tag on a world-space canvas under the dragon.
  SceneObject* tagCanvas = SceneObject::Create("TagCanvas", dragon);
  tagCanvas->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  tagCanvas->GetComponent<RectTransform>()->SetSizeDelta({2, 0.5f});
  // One unit above the dragon puts the tag's centre at (2, 2), covering x 1 to 3 and y 1.75 to
  // 2.25.
  tagCanvas->SetLocalPosition({0, 1, 0});
  Button* nameTag = MakeButton("Name", tagCanvas, {0, 0}, {2, 0.5f});
  nameTag->onClick.AddListener([&] { log.push_back("tag"); });
  h.Step();

  // This point is 0.1 units from the dragon's centre and below the tag, so the dragon alone is
  // hit.
  driver.ClickWorld({2.1f, 1, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"dragon:down", "dragon:up", "dragon:click"}));
  log.clear();
  // About 1.1 units from the dragon's centre, so outside its circle but on the tag. The dragon is
  // the tag's ancestor, yet the button takes the press and the dragon logs nothing.
  driver.ClickWorld({2.5f, 2, 0});
  EXPECT_EQ(log, std::vector<std::string>{"tag"});
  log.clear();
  // The image has no handler, but as a raycast target it still stops the press from reaching the
  // world.
  Image* hud = MakeImage("Hud", nullptr, {0, 0}, {1920, 1080});  // screen UI covers all
  (void)hud;
  driver.ClickWorld({2.1f, 1, 0});
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(es().IsPointerOverGameObject());
}

// A world object placed under a screen graphic (a control lifted above a
// full-screen overlay) is that graphic's child and takes the taps over it,
// whether it is hit through the world raycaster or is a world-space
// canvas, which keeps its place in the world under the screen canvas. The
// overlay takes every other tap.
TEST_F(EventSystemTest, WorldObjectsUnderAScreenGraphicTakeItsTaps) {
  SceneObject* camObj = SceneObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->SetPosition({0, 0, -10});
  camObj->AddComponent<Camera>();
  SceneObject* house = SceneObject::Create("House");
  house->SetPosition({2, 1, 0});
  AddProbe(house, "house");
  driver.ui().SetWorldRaycaster([house](Vec2 screen) {
    Vec2 p = Camera::main()->ScreenToWorldPoint(screen).xy();
    // The position is read on each cast rather than fixed at (2, 1), so the test follows the house
    // when it gets a new parent.
    return Vec2::Distance(p, house->position().xy()) < 0.5f ? std::vector<SceneObject*>{house}
                                                            : std::vector<SceneObject*>{};
  });
  SceneObject* badge = SceneObject::Create("Badge");
  badge->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  badge->GetComponent<RectTransform>()->SetSizeDelta({1, 1});
  badge->SetPosition({-2, -1, 0});
  Button* upgrade = MakeButton("btnUp", badge, {0, 0}, {1, 1});
  upgrade->onClick.AddListener([&] { log.push_back("badge"); });
  // The HUD under the overlay: a screen canvas drawn below it.
  SceneObject* hudCanvas = SceneObject::Create("Hud");
  hudCanvas->AddComponent<Canvas>()->sortingOrder = -1;
  MakeImage("Info", hudCanvas, {0, 0}, {1920, 1080});
  Image* overlay = MakeImage("Overlay", nullptr, {0, 0}, {1920, 1080});
  h.Step();

  // Taken before the objects are moved under the overlay, to show that the parent is what makes
  // the later taps arrive.
  driver.ClickWorld({2, 1, 0});
  driver.ClickWorld({-2, -1, 0});
  EXPECT_TRUE(log.empty()) << "the overlay covers both";

  // The second argument keeps the world position, so the taps below can aim at the same points as
  // before.
  house->SetParent(overlay->sceneObject(), true);
  badge->SetParent(overlay->sceneObject(), true);
  h.Step();
  // The badge stays the root canvas of its button although it now has a screen canvas above it.
  EXPECT_EQ(Canvas::RootOf(upgrade->sceneObject()), badge->GetComponent<Canvas>());
  EXPECT_NEAR(badge->position().x, -2, 1e-4) << "the screen canvas does not lay it out";
  EXPECT_NEAR(badge->position().y, -1, 1e-4);
  driver.ClickWorld({2, 1, 0});
  driver.ClickWorld({-2, -1, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"house:down", "house:up", "house:click", "badge"}));
  log.clear();
  // More than two units from the house and outside the badge's 1 x 1 square, so neither is hit.
  driver.ClickWorld({0, 2, 0});
  EXPECT_TRUE(log.empty()) << "elsewhere the overlay takes the tap";
  EXPECT_TRUE(es().IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ThePhysicsRaycasterFindsColliders) {
  // No world raycaster is set in this test; the hit has to come from the collider through the
  // physics registered here.
  h.Register(RegisterPhysics);
  SceneObject* camObj = SceneObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->SetPosition({0, 0, -10});
  camObj->AddComponent<Camera>();
  SceneObject* item = SceneObject::Create("ItemRoi");
  item->SetPosition({-3, 2, 0});
  item->AddComponent<BoxCollider2D>()->size = {1, 1};
  AddProbe(item, "item");
  h.Step();
  // The box spans x -3.5 to -2.5 and y 1.5 to 2.5. The point is off centre but inside it.
  driver.ClickWorld({-3.2f, 2.3f, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"item:down", "item:up", "item:click"}));
  EXPECT_EQ(es().currentSelectedGameObject(), nullptr);  // world objects are not selected
}

TEST_F(EventSystemTest, TouchesDeliverTheSameEvents) {
  // A second driver on the same harness sends touches, and the clicks and selection are expected
  // to match those of the default one.
  testing::UiDriver touch(h, testing::UiDriver::Pointer::Touch);
  Button* b = MakeButton("B", nullptr);
  b->onClick.AddListener([&] { log.push_back("B"); });
  touch.Click("Canvas/B");
  EXPECT_EQ(log, std::vector<std::string>{"B"});
  EXPECT_EQ(es().currentSelectedGameObject(), b->sceneObject());
}

TEST_F(EventSystemTest, AListenerThatThrowsIsLoggedAndTheOthersRun) {
  Button* b = MakeButton("B", nullptr);
  // Registered first, so if the exception ended the event the listener after it would never be
  // reached.
  b->onClick.AddListener([] { throw std::runtime_error("boom"); });
  b->onClick.AddListener([&] { log.push_back("after"); });
  std::vector<std::string> errors;
  // Before a double colon only namespaces and types are looked up, so log:: here means the logging
  // namespace and not the fixture's vector.
  auto old = log::SetSink([&](log::Level l, std::string_view t) {
    if (l == log::Level::Error) errors.emplace_back(t);
  });
  driver.Click("Canvas/B");
  // The old sink goes back before the checks: a failed ASSERT returns at once and would leave a
  // sink that refers to the destroyed errors vector.
  log::SetSink(old);
  EXPECT_EQ(log, std::vector<std::string>{"after"});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(EventSystemTest, EventTriggerRunsPersistentEntriesFirst) {
  SceneObject* item = Ui("Item", nullptr);
  item->AddComponent<Image>();
  auto* trigger = item->AddComponent<EventTrigger>();
  Probe* target = AddProbe(Ui("Target", nullptr, {600, 0}), "");
  // Fills the field by name through the type info, as a list of calls. Each call is itself a list
  // in the order used for a button's persistent calls: target, type, method, argument, flag.
  ASSERT_TRUE(trigger->typeInfo()->SetField(
      *trigger, "pointerDown",
      Value(Value::List{
          Value(Value::List{Value(target), "Probe", "Hit", "persistent down", false})})));
  trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData& e) {
    // The event position is in screen pixels: the item's centre is at half of the 1920 pixel
    // width, which gives 960.
    log.push_back("runtime down at " + std::to_string(static_cast<int>(e.position.x)));
  });
  trigger->AddListener(EventTriggerType::PointerUp,
                       [&](PointerEventData&) { log.push_back("runtime up"); });
  driver.Click("Canvas/Item");
  EXPECT_EQ(log,
            (std::vector<std::string>{"persistent down", "runtime down at 960", "runtime up"}));
}

}  // namespace
}  // namespace engine::uitest
