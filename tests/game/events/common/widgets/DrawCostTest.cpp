// The X1 and X10 cost labels and the warning asked once before diamonds
// are spent, with the real confirm dialog "MenuXacNhan".

#include "game/events/common/DrawCost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/shell/AllMenu.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/game/events/common/widgets/WidgetFixture.h"

namespace game::eventstest {
namespace {

using engine::SceneObject;

// Checks what DrawCost shows on the X1 and X10 buttons and when it holds a draw back behind the
// confirm dialog. Draw selects a button and calls QuayMayMan; a draw that is let through reaches
// the callback given in Make, which appends its count to sent. So sent records the draws that
// really ran, while Dialog tells whether the question is on screen. SetYeuCau comes before the
// draws, because the named cost decides whether diamonds pay, and h.Step runs before the dialog's
// state is read after a question or an answer.
constexpr const char* kWarning =
    "Không đủ Bình Thánh Thủy, tưới cây sẽ tốn Kim Cương\n<size=45>(Chỉ nhắc lần đầu)</size>";

class DrawCostTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    x1 = Button("btnquayX1");
    x10 = Button("btnquayX11");
  }
  // The order of the children matters, since the tests reach them by index: 1 is the cost text, 2
  // the event item icon and 3 the diamond icon.
  SceneObject* Button(const std::string& name) {
    SceneObject* b = Ui(name, root);
    b->AddComponent<engine::Button>();
    Ui("Nen", b);
    Label("txtYeuCau", b);
    Ui("BinhThanhThuy", b);
    Ui("KimCuong", b);
    return b;
  }
  std::unique_ptr<DrawCost> Make() {
    // The first callback reads duocquay at the time of the call, so a test can flip the flag after
    // the widget is built.
    return std::make_unique<DrawCost>(*screen, DrawCostConfig{}, [this] { return duocquay; },
                                      [this](const std::string& n) { sent.push_back(n); });
  }
  // A press of a draw button: it becomes the selection, then the draw runs.
  void Draw(DrawCost& cost, SceneObject* button, const std::string& count) {
    // QuayMayMan is given only the count, so the selection has to be set first to tell which
    // button was pressed.
    events->SetSelectedGameObject(button);
    cost.QuayMayMan(count);
  }
  static SceneObject* Dialog() {
    // A cached dialog that is hidden counts as no dialog, so a closed one reads as nullptr here.
    SceneObject* d = AllMenu::ins->Cached("MenuXacNhan");
    return d != nullptr && d->activeInHierarchy() ? d : nullptr;
  }
  // The amounts are fixed at 1 and 100. The X10 cost of 100 differs from the draw count "10", so
  // the two cannot be mixed up unnoticed.
  static RequestJson Costs(const std::string& x1Name, const std::string& x10Name) {
    return *RequestJson::Parse(R"({"yeucauX1":{"name":")" + x1Name + R"(","soluong":1},
                                   "yeucauX10":{"name":")" + x10Name + R"(","soluong":100}})");
  }

  SceneObject* x1 = nullptr;
  SceneObject* x10 = nullptr;
  bool duocquay = true;
  std::vector<std::string> sent;
};

TEST_F(DrawCostTest, LabelsShowTheCostAndWhichIconPays) {
  auto cost = Make();
  struct Row { std::string x1, x10; bool x1Event, x10Event; };
  // The second row swaps the payers on the same widget, so each icon has to be switched off as
  // well as on.
  for (const Row& r : {Row{"BinhThanhThuy", "KimCuong", true, false}, Row{"KimCuong", "BinhThanhThuy", false, true}}) {
    cost->SetYeuCau(Costs(r.x1, r.x10));
    EXPECT_EQ(x1->Child(2)->activeSelf(), r.x1Event);
    EXPECT_EQ(x1->Child(3)->activeSelf(), !r.x1Event);
    EXPECT_EQ(x10->Child(2)->activeSelf(), r.x10Event);
    EXPECT_EQ(x10->Child(3)->activeSelf(), !r.x10Event);
  }
  EXPECT_EQ(x1->Child(1)->GetComponent<engine::Text>()->text, "Yêu cầu: 1");
  EXPECT_EQ(x10->Child(1)->GetComponent<engine::Text>()->text, "Yêu cầu: 100");
}

TEST_F(DrawCostTest, TheDiamondWarningIsAskedOnceForEachScreenObject) {
  auto cost = Make();
  cost->SetYeuCau(Costs("BinhThanhThuy", "KimCuong"));
  // The event item pays: no question.
  Draw(*cost, x1, "1");
  EXPECT_EQ(sent, std::vector<std::string>{"1"});
  EXPECT_EQ(Dialog(), nullptr);

  Draw(*cost, x10, "10");
  h.Step();
  SceneObject* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->parent()->name(), "CanvasTrenCung");
  auto* confirm = dialog->GetComponent<ThongBaoChon>();
  EXPECT_EQ(confirm->txtThongBao->text, kWarning);
  // Only the X1 draw is in the list: the diamond draw waits for the answer.
  EXPECT_EQ(sent.size(), 1u);
  Draw(*cost, x10, "10");  // asked again before answering: still the one dialog
  h.Step();
  EXPECT_EQ(sent.size(), 1u);

  // Accepting runs the waiting draw. It was asked for twice, yet a single "10" is added.
  Press(confirm->btnChon->sceneObject());
  h.Step();
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(sent, (std::vector<std::string>{"1", "10"}));
  EXPECT_TRUE(cost->boquaxacnhan);
  Draw(*cost, x10, "10");  // accepted: later diamond draws go at once
  EXPECT_EQ(sent, (std::vector<std::string>{"1", "10", "10"}));
  EXPECT_EQ(Dialog(), nullptr);

  // A draw while one plays does nothing.
  duocquay = false;
  // The warning is already accepted at this point, so only the flag can stop this draw.
  Draw(*cost, x10, "10");
  EXPECT_EQ(sent.size(), 3u);
  duocquay = true;

  // A new screen object asks again.
  cost = Make();
  cost->SetYeuCau(Costs("BinhThanhThuy", "KimCuong"));
  Draw(*cost, x10, "10");
  h.Step();
  // The acceptance belongs to one DrawCost object (boquaxacnhan), so its replacement starts
  // without it.
  EXPECT_NE(Dialog(), nullptr);
  EXPECT_EQ(sent.size(), 3u);
}

TEST_F(DrawCostTest, AScreenWithoutTheWarningDrawsDiamondsAtOnce) {
  DrawCostConfig config;
  config.warn = false;
  // No "may draw" callback is given here, and the draw must still go through.
  DrawCost cost(*screen, config, nullptr, [this](const std::string& n) { sent.push_back(n); });
  cost.SetYeuCau(Costs("KimCuong", "KimCuong"));
  Draw(cost, x10, "10");
  EXPECT_EQ(sent, std::vector<std::string>{"10"});
  EXPECT_EQ(Dialog(), nullptr);
}

}  // namespace
}  // namespace game::eventstest
