// The reward reveal after a draw and its confirm-and-fly step, on a small
// panel built here and the manual clock.

#include "game/events/common/DrawReveal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Layout.h"
#include "game/shell/QuaBay.h"
#include "game/shell/infoitem.h"
#include "tests/game/events/common/widgets/WidgetFixture.h"

namespace game::eventstest {
namespace {

using engine::SceneObject;

class DrawRevealTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    // Banner, reward part (OK, grid with the hidden template cell).
    panel = Ui("PanelNhanQua2", screen->sceneObject());
    Ui("Banner", panel)->AddComponent<engine::Animator>();
    SceneObject* part = Ui("Part", panel);
    part->SetActive(false);
    ok = Ui("btnOk", part)->AddComponent<engine::Button>();
    grid = Ui("Grid", part);
    grid->AddComponent<engine::GridLayoutGroup>();
    grid->SetPosition({2, 3, 5});
    SceneObject* cell = Ui("Cell", grid);
    SceneObject* content = Ui("Content", cell);
    SceneObject* holder = Ui("Holder", content);
    holder->GetComponent<engine::Image>()->sprite = Picture("KhungMacDinh");
    holder->AddComponent<infoitem>()->SetEnabled(false);
    SceneObject* icon = Ui("Icon", holder);
    icon->GetComponent<engine::Image>()->sprite = Picture("IconMacDinh");
    Label("Count", holder);
    content->SetActive(false);
    cell->SetActive(false);
    panel->SetActive(false);
    host->menuevent["PanelNhanQua2"] = panel;
    // Event-item pictures come from the event screen by default.
    host->allitemEvent = {Picture("PhaoHoa"), Picture("LiXi")};
  }

  static RequestJson Rewards(const std::string& json) { return *RequestJson::Parse(json); }
  // The clock since the reveal began, in steps of 1 ms.
  void At(double t) {
    const double now = engine::Time::time() - start;
    if (t > now) h.StepSeconds(t - now, 0.001f);
  }
  int Cells() const { return grid->ChildCount() - 1; }
  SceneObject* Holder(int cell) const { return engine::ChildAt(grid, {cell, 0, 0}); }

  DrawRevealConfig Config() {
    DrawRevealConfig c;
    c.gradeSprites = [] { return std::vector<engine::SpritePtr>{Picture("TuChatTim"), Picture("TuChatVang")}; };
    return c;
  }

  SceneObject* panel = nullptr;
  engine::Button* ok = nullptr;
  SceneObject* grid = nullptr;
  double start = 0;
};

TEST_F(DrawRevealTest, RewardsAppearOneByOneAndOkWaitsForTheLast) {
  DrawReveal reveal(*screen, Config());
  start = engine::Time::time();
  reveal.DelayHienQua(Rewards(R"([{"loaiitem":"Item","nameitem":"Vang","txtsoluong":"x5","tuchat":"TuChatVang"},
                                  {"loaiitem":"ItemEvent","nameitem":"LiXi","txtsoluong":"x2","tuchat":"Khac"}])"));
  EXPECT_TRUE(panel->activeSelf());
  // (when, reward part shown, cells, content of the last cell shown, OK interactive)
  struct Moment { double t; bool part; int cells; bool content; bool interactive; };
  const Moment moments[] = {
      {0.295, false, 0, false, true},  {0.310, true, 0, false, false}, {0.405, true, 1, false, false},
      {0.428, true, 1, true, false},   {0.527, true, 2, false, false}, {0.550, true, 2, true, false},
      {0.635, true, 2, true, false},   {0.660, true, 2, true, true},
  };
  for (const Moment& m : moments) {
    At(m.t);
    SCOPED_TRACE(m.t);
    EXPECT_EQ(engine::ChildAt(panel, 1)->activeSelf(), m.part);
    ASSERT_EQ(Cells(), m.cells);
    if (m.cells > 0) EXPECT_EQ(engine::ChildAt(grid, {m.cells, 0})->activeSelf(), m.content);
    EXPECT_EQ(static_cast<bool>(ok->interactable), m.interactive);
  }
  // Two rewards are laid out by the grid; the template cell stays hidden.
  EXPECT_TRUE(grid->GetComponent<engine::GridLayoutGroup>()->enabled());
  EXPECT_FALSE(grid->Child(0)->activeSelf());
  // A bag item: its picture, the grade frame; an event item: the named
  // picture at native size, halved; a grade with no match keeps the frame.
  EXPECT_EQ(Holder(1)->name(), "itemVang");
  EXPECT_EQ(SpriteName(Holder(1)), "TuChatVang");
  EXPECT_EQ(SpriteName(Holder(1)->Child(0)), "Vang");
  EXPECT_EQ(Holder(1)->Child(1)->GetComponent<engine::Text>()->text, "x5");
  EXPECT_EQ(Holder(2)->name(), "itemLiXi");
  EXPECT_EQ(SpriteName(Holder(2)), "KhungMacDinh");
  EXPECT_EQ(SpriteName(Holder(2)->Child(0)), "LiXi");
  EXPECT_EQ(Holder(2)->Child(0)->localScale().x, 0.5f);
  EXPECT_EQ(Holder(2)->Child(0)->GetComponent<engine::RectTransform>()->sizeDelta().x, 100);
  for (int i : {1, 2}) EXPECT_TRUE(Holder(i)->GetComponent<infoitem>()->enabled());
}

TEST_F(DrawRevealTest, OneRewardIsPlacedOffTheGridAndAnUnknownOneKeepsTheTemplate) {
  DrawReveal reveal(*screen, Config());
  reveal.DelayHienQua(Rewards(R"([{"loaiitem":"ItemEvent","nameitem":"KhongCo","txtsoluong":"x1"}])"));
  h.StepSeconds(1);
  ASSERT_EQ(Cells(), 1);
  EXPECT_FALSE(grid->GetComponent<engine::GridLayoutGroup>()->enabled());
  const engine::Vec3 at = grid->Child(1)->position();
  EXPECT_NEAR(at.x, 1.5f, 1e-5);
  EXPECT_NEAR(at.y, 3.6f, 1e-5);
  EXPECT_EQ(at.z, 0);
  // No picture of that name: the holder is left as in the template.
  EXPECT_EQ(Holder(1)->name(), "Holder");
  EXPECT_EQ(SpriteName(Holder(1)->Child(0)), "IconMacDinh");
  EXPECT_FALSE(Holder(1)->GetComponent<infoitem>()->enabled());
}

TEST_F(DrawRevealTest, ACapShowsOnlyTheFirstPrizes) {
  DrawRevealConfig capped = Config();
  capped.maxPrizes = 15;
  DrawReveal reveal(*screen, capped);
  RequestJson many = RequestJson::Array();
  for (int i = 0; i < 20; ++i) {
    RequestJson r;
    r["loaiitem"] = "Item";
    r["nameitem"] = "Vang";
    many.Add(r);
  }
  reveal.DelayHienQua(many);
  h.StepSeconds(4);
  EXPECT_EQ(Cells(), 15);
  EXPECT_TRUE(ok->interactable);
}

TEST_F(DrawRevealTest, OkFliesEveryRewardToTheGiftButtonOfTheClickAndClosesThePanel) {
  DrawReveal reveal(*screen, Config());
  reveal.DelayHienQua(Rewards(R"([{"loaiitem":"Item","nameitem":"Vang"},{"loaiitem":"Item","nameitem":"KimCuong"},
                                  {"loaiitem":"Item","nameitem":"Da"}])"));
  h.StepSeconds(1);
  ASSERT_EQ(Cells(), 3);
  std::vector<engine::Ref<SceneObject>> icons;
  for (int i = 1; i <= 3; ++i) icons.emplace_back(Holder(i)->Child(0));
  std::vector<engine::Ref<SceneObject>> cells = {grid->Child(1), grid->Child(2), grid->Child(3)};

  ok->onClick.Invoke();  // bound by the reveal
  host->btnHopQua = Ui("btnKhac", layer);  // later changes do not move the flights
  SceneObject* top = game().panelLoadDao->parent();
  start = engine::Time::time();
  EXPECT_FALSE(ok->interactable);
  // Each icon leaves its cell 0.02 s after its turn, 0.1 s apart.
  const double turns[] = {0.02, 0.12, 0.22};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    At(turns[i] - 0.008);
    EXPECT_EQ(icons[i]->GetComponent<QuaBay>(), nullptr);
    At(turns[i] + 0.008);
    ASSERT_TRUE(icons[i]);
    auto* flight = icons[i]->GetComponent<QuaBay>();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->vitribay.Get(), gift);
    EXPECT_EQ(icons[i]->parent(), top);
    EXPECT_FALSE(cells[i]->activeSelf());
  }
  // The banner shrinks from the third turn's end (0.3 s) for 0.5 s.
  SceneObject* banner = panel->Child(0);
  EXPECT_TRUE(banner->GetComponent<engine::Animator>()->enabled());
  At(0.31);
  EXPECT_FALSE(banner->GetComponent<engine::Animator>()->enabled());
  At(0.81);
  EXPECT_NEAR(banner->localScale().x, 0, 1e-5);
  EXPECT_NEAR(banner->localScale().y, 0.75f, 1e-5);
  EXPECT_TRUE(panel->activeSelf());
  At(1.015);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(panel->Child(1)->activeSelf());
  EXPECT_TRUE(ok->interactable);
  EXPECT_TRUE(banner->GetComponent<engine::Animator>()->enabled());
  h.Step();
  for (const auto& cell : cells) EXPECT_FALSE(cell);
  ASSERT_EQ(grid->ChildCount(), 1);
  EXPECT_EQ(grid->Child(0)->name(), "Cell");
  EXPECT_EQ(host->menuevent["PanelNhanQua2"].Get(), panel);  // kept for the next reveal
}

}  // namespace
}  // namespace game::eventstest
