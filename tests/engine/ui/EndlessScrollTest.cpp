// The endless list: entries that leave the view at one end come back at the
// other, in order, and the content's layout stays off while it is attached.

#include "engine/ui/EndlessScroll.h"

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

namespace engine::uitest {
namespace {

class EndlessScrollTest : public UiTest {
 protected:
  // A 100 x 200 view over four 100 x 100 entries E0..E3 stacked downward
  // from the view's top.
  EndlessScrollTest() {
    view = Ui("View", nullptr, {}, {100, 200});
    scroll = view->AddComponent<ScrollRect>();
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    content = Ui("Content", view, {}, {100, 0});
    auto* rt = content->GetComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    scroll->content = rt;
    grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = Vec2{100, 100};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    fitter = content->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) Ui("E" + std::to_string(i), content);
    h.Step();
  }

  std::vector<std::string> Order() const {
    std::vector<std::string> out;
    for (int i = 0; i < content->ChildCount(); ++i) out.push_back(content->Child(i)->name());
    return out;
  }

  // Moves the content up by dy (canvas units) and runs a frame.
  void Up(float dy) {
    Vec3 p = content->localPosition();
    p.y += dy;
    content->SetLocalPosition(p);
    h.Step();
  }

  SceneObject* view = nullptr;
  SceneObject* content = nullptr;
  ScrollRect* scroll = nullptr;
  GridLayoutGroup* grid = nullptr;
  ContentSizeFitter* fitter = nullptr;
};

TEST_F(EndlessScrollTest, EntriesLeavingTheTopComeBackAtTheBottomInOrderOverSeveralLaps) {
  auto* loop = view->AddComponent<EndlessScroll>();
  h.Step();
  EXPECT_FALSE(grid->enabled());
  EXPECT_FALSE(fitter->enabled());
  EXPECT_EQ(Order(), (std::vector<std::string>{"E0", "E1", "E2", "E3"}));

  const std::vector<std::vector<std::string>> expected = {
      {"E1", "E2", "E3", "E0"}, {"E2", "E3", "E0", "E1"}, {"E3", "E0", "E1", "E2"},
      {"E0", "E1", "E2", "E3"}};
  for (int step = 0; step < 12; ++step) {
    Up(100.5f);  // one entry wholly out of the top each time
    EXPECT_EQ(Order(), expected[static_cast<std::size_t>(step % 4)]) << "step " << step;
    // The entries stay one pitch apart, top to bottom.
    for (int i = 1; i < content->ChildCount(); ++i) {
      EXPECT_NEAR(content->Child(i - 1)->localPosition().y - content->Child(i)->localPosition().y,
                  100.0f, 0.01f);
    }
  }
  EXPECT_EQ(loop->wraps(), 12);
}

TEST_F(EndlessScrollTest, AFastMoveCarriesSeveralEntriesAndDownwardMovesWrapTheOtherWay) {
  view->AddComponent<EndlessScroll>();
  h.Step();
  Up(250.0f);  // E0 and E1 wholly above, E2 half out
  EXPECT_EQ(Order(), (std::vector<std::string>{"E2", "E3", "E0", "E1"}));
  Up(-250.0f);  // back down: entries below the view return to the top
  EXPECT_EQ(Order(), (std::vector<std::string>{"E0", "E1", "E2", "E3"}));
  EXPECT_NEAR(content->Child(0)->position().y, content->Find("E1")->position().y + 100.0f, 0.01f);
}

TEST_F(EndlessScrollTest, RemovingItLeavesTheLayoutForTheOwnerToEnable) {
  auto* loop = view->AddComponent<EndlessScroll>();
  h.Step();
  Destroy(loop);
  h.Step();
  EXPECT_EQ(view->GetComponent<EndlessScroll>(), nullptr);
  EXPECT_FALSE(grid->enabled());
  SetContentLayout(content->GetComponent<RectTransform>(), true);
  EXPECT_TRUE(grid->enabled());
  EXPECT_TRUE(fitter->enabled());
}

}  // namespace
}  // namespace engine::uitest
