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
#include "game/Register.h"
#include "game/shell/CrGame.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/CaseName.h"

namespace game {
namespace {

using engine::SceneObject;

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    engine::Screen::SetSize(1920, 1080);
    engine::Resources::SetRoot(std::string(VELMORA_SOURCE_DIR) + "/assets");
    h.Register(engine::RegisterRender);
    h.Register(engine::RegisterUi);
    h.Register(game::Register);
    canvas = SceneObject::Create("CanvasTrenCung");
    canvas->AddComponent<engine::Canvas>();
    driver.EnsureEventSystem();
    h.Step();
  }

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
  engine::testing::UiDriver driver{h};
  SceneObject* canvas = nullptr;
};

TEST_F(UiFixture, BothButtonsCloseTheDialogAfterTheCallersAction) {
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
  EXPECT_EQ(confirmed, 1);
}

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

struct ResizeCase {
  const char* name;
  float w, h, size;
  float outW, outH;
};

void PrintTo(const ResizeCase& c, std::ostream* os) {
  *os << c.w << "x" << c.h << "_" << c.size;
}

class ResizeItemTable : public UiFixture, public ::testing::WithParamInterface<ResizeCase> {};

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

TEST_F(UiFixture, NativeSizeOnceTheAnimatorHasAController) {
  SceneObject* shell = SceneObject::Create("Main Camera");
  shell->AddComponent<CrGame>();
  SceneObject* frame = engine::CreateUiObject("khungavt", canvas);
  frame->GetComponent<engine::RectTransform>()->SetSizeDelta({10, 10});
  auto* image = frame->AddComponent<engine::Image>();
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
  engine::Destroy(other);
  h.StepFrames(3);
}

}  // namespace
}  // namespace game
