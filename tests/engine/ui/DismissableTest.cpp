// Windows put away by Escape: the topmost one first, through its own close
// control when it has one.

#include "engine/ui/Dismissable.h"

#include "engine/input/Input.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::uitest {
namespace {

class DismissableTest : public UiTest {
 protected:
  SceneObject* Window(const std::string& name, SceneObject* parent) {
    SceneObject* w = MakeImage(name, parent, {}, {800, 600})->sceneObject();
    w->AddComponent<Dismissable>();
    return w;
  }
};

// Two windows on the base canvas (the later sibling on top) and one on a
// canvas sorted above it: each Escape closes one, from the top down.
TEST_F(DismissableTest, EscapeClosesTheTopmostWindowOnePerPress) {
  SceneObject* shop = Window("Shop", nullptr);
  SceneObject* mail = Window("Mail", nullptr);
  SceneObject* upper = SceneObject::Create("Upper");
  upper->AddComponent<Canvas>()->sortingOrder = 1;
  SceneObject* bag = Window("Bag", upper);
  SceneObject::Create("Later")->AddComponent<Canvas>();  // later, but sorted below
  h.Step();

  auto shown = [&] {
    return std::vector<bool>{shop->activeSelf(), mail->activeSelf(), bag->activeSelf()};
  };
  driver.Key(KeyCode::Escape);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
  driver.Key(KeyCode::Escape);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  driver.Key(KeyCode::Escape);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Dismissable::Top(), nullptr);
  driver.Key(KeyCode::Escape);  // nothing left: nothing happens
  driver.Key(KeyCode::Return);
  bag->SetActive(true);
  h.Step();
  EXPECT_EQ(Dismissable::Top(), bag->GetComponent<Dismissable>()) << "shown again: on top again";
}

// With a close control the window's own way out runs (here it counts and
// hides); a close control switched off keeps the window up.
TEST_F(DismissableTest, EscapePressesTheCloseControlAndRespectsItsState) {
  SceneObject* mail = Window("Mail", nullptr);
  Button* x = MakeButton("btnDong", mail, {350, 250}, {60, 60});
  mail->GetComponent<Dismissable>()->closeButton = x;
  int exits = 0;
  x->onClick.AddListener([&] {
    ++exits;
    mail->SetActive(false);
  });
  h.Step();

  x->interactable = false;
  driver.Key(KeyCode::Escape);
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(mail->activeSelf());
  x->interactable = true;
  driver.Key(KeyCode::Escape);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(mail->activeSelf());
}

}  // namespace
}  // namespace engine::uitest
