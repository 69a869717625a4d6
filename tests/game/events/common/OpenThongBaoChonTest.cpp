// The event screens' confirm dialog, through the shell's menu cache and the
// real "MenuXacNhan" template.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Register.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/events/common/EventManager.h"
#include "game/net/Register.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Register.h"
#include "game/shell/ThongBaoChon.h"

namespace game {
namespace {

using engine::SceneObject;

// Builds just enough of the shell for the dialog: a top layer, the CrGame that points to it, the
// AllMenu cache and an event system for pointer clicks. The dialog is looked up in the cache each
// time, since closing it destroys it and removes its entry.
class ConfirmFromEvents : public ::testing::Test {
 protected:
  ConfirmFromEvents() {
    engine::Screen::SetSize(1920, 1080);
    engine::Resources::SetRoot(std::string(VELMORA_SOURCE_DIR) + "/assets");
    h.Register(engine::RegisterRender);
    h.Register(engine::RegisterUi);
    h.Register(net::Register);
    h.Register(shell::Register);
    top = SceneObject::Create("CanvasTrenCung");
    top->AddComponent<engine::Canvas>();
    // The three children fix the overlay's sibling index at 1, between infoitem at 0 and notice at
    // 2; the first test expects the dialog there.
    SceneObject::Create("infoitem", top);
    waitOverlay = SceneObject::Create("panelLoadDao", top);
    SceneObject::Create("notice", top);
    SceneObject* camera = SceneObject::Create("Main Camera");
    auto* shellController = camera->AddComponent<CrGame>();
    shellController->trencung = top;
    shellController->panelLoadDao = waitOverlay;
    SceneObject::Create("AllMenu")->AddComponent<AllMenu>();
    driver.EnsureEventSystem();
    h.Step();
  }

  // Needs an open dialog, so the tests assert that there is one before clicking. The click goes to
  // the button's point on the screen rather than straight to its listener.
  void Click(const char* button) {
    driver.Click(engine::testing::UiDriver::PointOf(Dialog()->sceneObject()->FindChild(button)));
  }

  ThongBaoChon* Dialog() {
    SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
    return dialog != nullptr ? dialog->GetComponent<ThongBaoChon>() : nullptr;
  }

  engine::testing::Harness h;
  // Built from h, so it has to stay declared after it: members are initialised in declaration
  // order.
  engine::testing::UiDriver driver{h};
  SceneObject* top = nullptr;
  SceneObject* waitOverlay = nullptr;
};

TEST_F(ConfirmFromEvents, OpensOnTheTopLayerWithTheCallersActions) {
  ASSERT_TRUE(AllMenu::ins);
  int ok = 0, cancelled = 0;
  EventManager::OpenThongBaoChon(
      "Đổi 5 mảnh lấy rồng?", [&ok] { ++ok; }, "Đổi", [&cancelled] { ++cancelled; }, true, "Thôi");
  ThongBaoChon* confirm = Dialog();
  ASSERT_NE(confirm, nullptr);
  SceneObject* dialog = confirm->sceneObject();
  EXPECT_EQ(dialog->parent(), top);
  EXPECT_EQ(dialog->GetSiblingIndex(), 1);  // where the wait overlay was
  EXPECT_EQ(confirm->txtThongBao->text, "Đổi 5 mảnh lấy rồng?");
  EXPECT_EQ(dialog->Find("btnChon/Text")->GetComponent<engine::Text>()->text, "Đổi");
  EXPECT_EQ(dialog->Find("btnHuy/Text")->GetComponent<engine::Text>()->text, "Thôi");
  // The call asked for a pulse with its fifth argument: the text is at scale 0.7 right after
  // opening and at 0.5 after 0.3 s. Without a pulse the scale is 1, as the last test checks.
  EXPECT_NEAR(confirm->txtThongBao->sceneObject()->localScale().x, 0.7f, 1e-5);
  h.StepSeconds(0.3);
  EXPECT_NEAR(confirm->txtThongBao->sceneObject()->localScale().x, 0.5f, 1e-5);

  // Taken before the click, because afterwards only a Ref can tell that the dialog was destroyed.
  engine::Ref<SceneObject> shown = dialog;
  Click("btnHuy");
  h.Step();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(ok, 0);
  EXPECT_FALSE(shown);
  EXPECT_EQ(AllMenu::ins->Cached("MenuXacNhan"), nullptr);  // gone from the cache too

  // Opened again without a cancel action and with the template's captions:
  // the earlier actions are not carried over.
  EventManager::OpenThongBaoChon("Mua?", [&ok] { ++ok; });
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->sceneObject()->Find("btnChon/Text")->GetComponent<engine::Text>()->text,
            "Đồng ý");
  Click("btnChon");
  h.Step();
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(cancelled, 1);
}

// Both opens use the same cached dialog. The second passes no cancel action, and one click on
// btnChon must run only its own action: had the first listener stayed, first would be 1.
TEST_F(ConfirmFromEvents, AReusedDialogDropsTheEarlierRunTimeActions) {
  int first = 0, second = 0;
  EventManager::OpenThongBaoChon(
      "A?", [&first] { ++first; }, "", [&first] { ++first; });
  EventManager::OpenThongBaoChon("B?", [&second] { ++second; });  // still open: reused
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->txtThongBao->text, "B?");
  Click("btnChon");
  h.Step();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// The second call leaves both captions empty, which means no change rather than a blank label. On
// a dialog still open that keeps the first call's text, while a newly built one shows the
// template's.
TEST_F(ConfirmFromEvents, AnEmptyCaptionKeepsTheLabelLastSet) {
  EventManager::OpenThongBaoChon("A?", {}, "Đổi", {}, false, "Thôi");
  EventManager::OpenThongBaoChon("B?", {});  // still open: its labels stay
  ASSERT_NE(Dialog(), nullptr);
  SceneObject* dialog = Dialog()->sceneObject();
  EXPECT_EQ(dialog->Find("btnChon/Text")->GetComponent<engine::Text>()->text, "Đổi");
  EXPECT_EQ(dialog->Find("btnHuy/Text")->GetComponent<engine::Text>()->text, "Thôi");
  EXPECT_NEAR(Dialog()->txtThongBao->sceneObject()->localScale().x, 1, 1e-5) << "no pulse asked";
}

}  // namespace
}  // namespace game
