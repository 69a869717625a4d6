// The confirm dialog from its template, and the picture sizing helpers.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Register.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"
#include "game/net/GamIns.h"
#include "game/net/Register.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/Register.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/CaseName.h"
#include "tests/LogCapture.h"

namespace game {
namespace {

using engine::SceneObject;

// Stage for the tests below: a 1920x1080 screen, the real assets, and the render, UI, net and
// shell types registered before anything is built. The canvas name matters, because click paths
// start with it and shell::Confirm places its dialog under this canvas when no layer is given.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    engine::Screen::SetSize(1920, 1080);
    engine::Resources::SetRoot(std::string(VELMORA_SOURCE_DIR) + "/assets");
    h.Register(engine::RegisterRender);
    h.Register(engine::RegisterUi);
    h.Register(net::Register);
    h.Register(shell::Register);
    canvas = SceneObject::Create("CanvasTrenCung");
    canvas->AddComponent<engine::Canvas>();
    driver.EnsureEventSystem();
    h.Step();
  }

  // Instantiates the template directly, without AllMenu, so these tests need no menu cache. The
  // fixed object name is what the click paths look for. Null comes back only after a recorded
  // failure, so callers assert on the result before using it.
  SceneObject* OpenDialog() {
    auto menu = engine::Resources::Load<engine::Template>("GameData/Menu/MenuXacNhan");
    EXPECT_TRUE(menu) << "template missing or malformed";
    if (!menu) return nullptr;
    SceneObject* dialog = engine::Instantiate(*menu, canvas);
    dialog->SetName("MenuXacNhan");
    dialog->SetActive(true);
    h.Step();
    return dialog;
  }

  engine::testing::Harness h;
  // Built from h, so it must stay declared after it: members are initialised in declaration order.
  engine::testing::UiDriver driver{h};
  SceneObject* canvas = nullptr;
};

TEST_F(UiFixture, BothButtonsCloseTheDialogAfterTheCallersAction) {
  // Gives the dialog a sibling. With Background at 0 the dialog must stand at index 1; an only
  // child would be last whatever happened.
  SceneObject::Create("Background", canvas);
  SceneObject* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  auto* confirm = dialog->GetComponent<ThongBaoChon>();
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(confirm->btnChon);
  ASSERT_TRUE(confirm->txtThongBao);
  ASSERT_NE(dialog->FindChild("btnHuy"), nullptr);
  EXPECT_EQ(dialog->GetSiblingIndex(), canvas->ChildCount() - 1);  // in front when shown

  confirm->txtThongBao->text = "Bạn muốn đăng xuất ?";
  int confirmed = 0;
  confirm->btnChon->onClick.AddListener([&confirmed] { ++confirmed; });
  // A Ref turns false once its object is destroyed, so it can be tested after the click, when the
  // raw pointer may no longer be used.
  engine::Ref<SceneObject> first = dialog;
  driver.Click("CanvasTrenCung/MenuXacNhan/btnChon");
  h.Step();
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(first);  // the template's own closing (deleteclick)

  // A fresh dialog carries none of the earlier run-time listeners.
  SceneObject* again = OpenDialog();
  ASSERT_NE(again, nullptr);
  engine::Ref<SceneObject> second = again;
  driver.Click("CanvasTrenCung/MenuXacNhan/btnHuy");
  h.Step();
  EXPECT_FALSE(second);
  // Still 1 from the first dialog: cancelling the second one ran no confirm action.
  EXPECT_EQ(confirmed, 1);
}

// Activation itself has to move the dialog to the end. It is hidden while two siblings are added
// behind it, which leaves it at index 0 of three, and showing it again must bring it to index 2.
TEST_F(UiFixture, EveryShowPutsTheDialogInFront) {
  SceneObject* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->SetActive(false);
  SceneObject::Create("NoticeAfter", canvas);
  SceneObject::Create("NoticeAfter2", canvas);
  ASSERT_NE(dialog->GetSiblingIndex(), canvas->ChildCount() - 1);
  dialog->SetActive(true);
  EXPECT_EQ(dialog->GetSiblingIndex(), canvas->ChildCount() - 1);
}

// The shared confirm call on the real template, with the menu cache.
class ConfirmCall : public UiFixture {
 protected:
  ConfirmCall() {
    // shell::Confirm takes its dialog from this cache and returns null without it; Press reads the
    // same cache through AllMenu::ins.
    SceneObject::Create("Canvasmenu")->AddComponent<AllMenu>();
    // These two fill indexes 0 and 1, so a dialog placed at the default index 1 lands between them
    // and can be told apart from one left frontmost at 2.
    SceneObject::Create("first", canvas);
    SceneObject::Create("second", canvas);
    h.Step();
  }
  // The caption is the Text on the button's first child, so this relies on the template keeping
  // that child first.
  engine::Text* Caption(ThongBaoChon* confirm, const char* button) {
    return confirm->sceneObject()->FindChild(button)->Child(0)->GetComponent<engine::Text>();
  }
  // Presses a button of the open dialog and lets the frame end.
  void Press(const char* button) {
    // Finds the open dialog by its menu name but clicks it by its current object name. The path
    // works only while the dialog is a direct child of the top canvas, not of a custom layer. A
    // failed ASSERT here leaves just this helper, and the calling test goes on.
    SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
    ASSERT_NE(dialog, nullptr);
    h.Step();
    driver.Click("CanvasTrenCung/" + dialog->name() + "/" + button);
    h.Step();
  }
  int ok = 0, cancelled = 0;
};

// One button to press and how often each action must have run afterwards.
struct PressCase {
  const char* name;
  const char* button;
  int ok, cancelled;
};

void PrintTo(const PressCase& c, std::ostream* os) {
  *os << c.button;
}

// Takes the parameter through WithParamInterface because ConfirmCall already derives from Test;
// TestWithParam would bring in a second Test base.
class ConfirmPresses : public ConfirmCall, public ::testing::WithParamInterface<PressCase> {};

// Both actions are set for either button, so each row also proves that the other action stayed
// silent: btnHuy must give ok 0 and cancelled 1.
TEST_P(ConfirmPresses, ClosesTheDialogAndRunsThatButtonsActionOnce) {
  ThongBaoChon* confirm = shell::Confirm(
      "Screen", "Bạn có chắc?", [this] { ++ok; }, {.cancel = [this] { ++cancelled; }});
  ASSERT_NE(confirm, nullptr);
  engine::Ref<SceneObject> dialog = confirm->sceneObject();
  Press(GetParam().button);
  EXPECT_FALSE(dialog) << "the template's own closing stays";
  EXPECT_EQ(ok, GetParam().ok);
  EXPECT_EQ(cancelled, GetParam().cancelled);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ConfirmPresses,
                         ::testing::Values(PressCase{"Ok", "btnChon", 1, 0},
                                           PressCase{"Cancel", "btnHuy", 0, 1}),
                         ::testsupport::CaseName{});

TEST_F(ConfirmCall, PutsTheQuestionAndCaptionsWhereTheCallerAsks) {
  ThongBaoChon* plain = shell::Confirm("Screen", "Câu hỏi", [] {});
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->sceneObject()->parent(), canvas) << "the top canvas by default";
  EXPECT_EQ(plain->sceneObject()->GetSiblingIndex(), 1);
  EXPECT_EQ(plain->txtThongBao->text, "Câu hỏi");
  // Copied now because the next call reuses this same dialog and overwrites its captions; the
  // copies show later that the new captions really differ from the template's.
  const std::string okTemplate = Caption(plain, "btnChon")->text;
  const std::string cancelTemplate = Caption(plain, "btnHuy")->text;

  // The layer already holds l0 at index 0, so the requested index 0 must push the dialog in before
  // it instead of adding it at the end.
  SceneObject* layer = SceneObject::Create("Layer", canvas);
  SceneObject::Create("l0", layer);
  ThongBaoChon* asked = shell::Confirm(
      "Screen", "Đổi đội hình?", [] {},
      {.okText = "Mua", .cancelText = "Thôi", .layer = layer, .index = 0, .pulse = true});
  ASSERT_EQ(asked, plain) << "the cached dialog is taken again";
  EXPECT_EQ(asked->sceneObject()->parent(), layer);
  EXPECT_EQ(asked->sceneObject()->GetSiblingIndex(), 0);
  EXPECT_EQ(asked->txtThongBao->text, "Đổi đội hình?");
  EXPECT_EQ(Caption(asked, "btnChon")->text, "Mua");
  EXPECT_EQ(Caption(asked, "btnHuy")->text, "Thôi");
  EXPECT_NE(okTemplate, "Mua");
  EXPECT_NE(cancelTemplate, "Thôi");
  SceneObject* question = asked->txtThongBao->sceneObject();
  // With pulse set, the question text stands at scale 0.7 right after the call and at 0.5 half a
  // second later.
  EXPECT_FLOAT_EQ(question->localScale().x, 0.7f);
  h.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(question->localScale().x, 0.5f);
}

// The second question has no cancel action. The first round presses btnHuy, where a leftover
// cancel would add 10; the second presses btnChon, where a leftover OK would make the total 11
// instead of 1. Each press closes the dialog, so the second round starts with a new one.
TEST_F(ConfirmCall, AskingAgainWhileOpenReplacesTheEarlierActions) {
  for (const char* button : {"btnHuy", "btnChon"}) {
    ASSERT_NE(shell::Confirm("First", "A?", [this] { ok += 10; }, {.cancel = [this] { cancelled += 10; }}),
              nullptr);
    ASSERT_NE(shell::Confirm("Second", "B?", [this] { ++ok; }), nullptr);
    Press(button);
  }
  EXPECT_EQ(ok, 1) << "only the second question's OK";
  EXPECT_EQ(cancelled, 0) << "the first question's cancel is gone";
}

// Uses UiFixture and not ConfirmCall because no AllMenu may exist here. The call must return null,
// create nothing under the canvas, leave the action unrun and log the caller's screen name.
TEST_F(UiFixture, WithoutAMenuCacheTheConfirmCallAsksNothingAndNamesTheScreen) {
  ::testsupport::CapturedLog log;
  log.CaptureLog();
  int ok = 0;
  EXPECT_EQ(shell::Confirm("MenuHomThu", "Xoá?", [&ok] { ++ok; }), nullptr);
  EXPECT_EQ(canvas->FindChild("MenuXacNhan"), nullptr);
  EXPECT_TRUE(log.Logged("MenuHomThu: no confirm dialog \"MenuXacNhan\""));
  // The sink is global while the capture is a local, so it is cleared before the harness is torn
  // down.
  engine::log::SetSink(nullptr);
  EXPECT_EQ(ok, 0);
}

// Starting width and height, the size asked for, and the width and height expected afterwards.
struct ResizeCase {
  const char* name;
  float w, h, size;
  float outW, outH;
};

void PrintTo(const ResizeCase& c, std::ostream* os) {
  *os << c.w << "x" << c.h << "_" << c.size;
}

class ResizeItemTable : public UiFixture, public ::testing::WithParamInterface<ResizeCase> {};

// Both sides are scaled by size divided by the longer side: 200x100 at size 50 uses 0.25 and gives
// 50x25, and 60x60 at 120 doubles. A rectangle with a zero side keeps its size, so 0x80 stays 0x80
// and is not cut to 50.
TEST_P(ResizeItemTable, LongerSideBecomesTheSize) {
  const ResizeCase& c = GetParam();
  SceneObject* icon = engine::CreateUiObject("icon", canvas);
  icon->GetComponent<engine::RectTransform>()->SetSizeDelta({c.w, c.h});
  auto* image = icon->AddComponent<engine::Image>();
  GamIns::ResizeItem(image, c.size);
  const engine::Vec2 size = icon->GetComponent<engine::RectTransform>()->size();
  EXPECT_NEAR(size.x, c.outW, 1e-3);
  EXPECT_NEAR(size.y, c.outH, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Table, ResizeItemTable,
                         ::testing::Values(ResizeCase{"WideShrinks", 200, 100, 50, 50, 25},
                                           ResizeCase{"TallShrinks", 100, 200, 50, 25, 50},
                                           ResizeCase{"SmallGrows", 60, 60, 120, 120,
                                                      120},  // grows too
                                           ResizeCase{"EmptyKept", 0, 80, 50, 0, 80}),
                         ::testsupport::CaseName{});  // empty: kept

TEST_F(UiFixture, ResizeItemWithoutImageDoesNothing) {
  EXPECT_NO_THROW(GamIns::ResizeItem(nullptr, 10));
}

// The resize is a wait that runs over frames. Without a controller the frame keeps its width of
// 10; after SetController two more frames are enough for it to take the sprite's 64x32.
TEST_F(UiFixture, NativeSizeOnceTheAnimatorHasAController) {
  SceneObject* shell = SceneObject::Create("Main Camera");
  shell->AddComponent<CrGame>();
  SceneObject* frame = engine::CreateUiObject("khungavt", canvas);
  frame->GetComponent<engine::RectTransform>()->SetSizeDelta({10, 10});
  auto* image = frame->AddComponent<engine::Image>();
  // Four bytes for each pixel, 8192 in all. The texture's sides differ from each other and from
  // the 10x10 start, so a swapped or skipped resize shows.
  std::vector<std::uint8_t> pixels(64 * 32 * 4, 255);
  image->sprite =
      engine::Sprite::Create(engine::Graphics::renderer().CreateTexture(64, 32, pixels.data()));
  auto* anim = frame->AddComponent<engine::Animator>();

  GamIns::SetNativeSizeAnimator(anim);
  h.StepFrames(3);
  EXPECT_EQ(frame->GetComponent<engine::RectTransform>()->size().x, 10);  // still waiting

  auto controller = engine::AnimatorController::Parse(
      R"({"states": [{"name": "Idle", "length": 1, "loop": true}]})", "test");
  ASSERT_TRUE(controller.ok()) << controller.error();
  anim->SetController(*controller);
  h.StepFrames(2);
  EXPECT_EQ(frame->GetComponent<engine::RectTransform>()->size().x, 64);
  EXPECT_EQ(frame->GetComponent<engine::RectTransform>()->size().y, 32);

  // An animator that goes away first ends the wait quietly.
  SceneObject* other = engine::CreateUiObject("other", canvas);
  other->AddComponent<engine::Image>();
  GamIns::SetNativeSizeAnimator(other->AddComponent<engine::Animator>());
  // Destroyed before it gets a controller, so the wait is still pending when the next frames run.
  // Nothing is asserted; getting through those frames is the check.
  engine::Destroy(other);
  h.StepFrames(3);
}

}  // namespace
}  // namespace game
