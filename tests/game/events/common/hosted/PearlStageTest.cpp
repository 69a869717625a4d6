// The pearl stage: the first-time diamond question, opening pearls and
// their prizes, the golden pearl, passing to the next stage and the stage
// milestones, on the real template of the test event folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "game/events/common/MenuNgocTrai.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "tests/game/events/common/hosted/HostedFixture.h"

namespace game::eventstest {
namespace {

using engine::SceneObject;
using nlohmann::json;

// Plays the server's part for the pearl screen: a JSON answer opens the stage, button presses send
// requests, canned answers go back, and the widgets and flying icons are read afterwards.
// OpenStage builds the screen under the shared host and feeds it the open answer; OpenPearl
// presses one pearl and answers for it. Delayed effects are checked by stepping the clock to just
// before and just after the moment they are due. Loops reuse one host, so each round destroys its
// screen and runs a frame before the next begins.
constexpr const char* kQuestion =
    "Không đủ Ngọc Trai, xác nhận sẽ tốn 200 Kim Cương\n<size=45>(Chỉ nhắc lần đầu)</size>";

// A cell still to be opened: the name "chuamo" marks it, and the kind and count stay blank.
json Closed() { return {{"namequa", "chuamo"}, {"loaiitem", ""}, {"soluong", ""}}; }
json Prize(const std::string& name, const std::string& kind, const std::string& count) {
  return {{"namequa", name}, {"loaiitem", kind}, {"soluong", count}};
}

class PearlStageTest : public HostedFixture {
 protected:
  // An open answer of a nine-pearl stage with these cells (closed for the rest).
  static json OpenAnswer(std::vector<json> cells, const std::string& pearls = "3", int stage = 2) {
    while (cells.size() < 9) cells.push_back(Closed());
    // The pearl counts are strings while the stage and the milestone thresholds are numbers. By
    // default stage 2 meets thresholds 1 to 5, so the first two milestones are reached, in step
    // with the states listed for them.
    return {{"status", "0"},
            {"GiaoDienNgocTrai",
             {{"OQuaNgocTrai", cells},
              {"aihientai", stage},
              {"quatichluyNgocTrai", {"danhan", "duocnhan", "chuaduocnhan", "chuaduocnhan", "chuaduocnhan"}}}},
            {"NgocTraiVang", "1"},
            {"NgocTrai", pearls},
            {"allMocDiem", {1, 2, 3, 4, 5}}};
  }
  MenuNgocTrai* OpenStage(const json& answer) {
    MenuNgocTrai* s = Open<MenuNgocTrai>("GiaoDienNgocTrai");
    s->ParseData(Json(answer));
    h.Step();
    return s;
  }
  static SceneObject* Part(engine::Component* screen, const std::string& path) {
    return screen->sceneObject()->Find(path);
  }
  static SceneObject* Pearl(MenuNgocTrai* s, int i) { return s->AllNgocTrai->Child(i); }
  static bool Clickable(SceneObject* pearl) { return pearl->GetComponent<engine::Button>()->enabled(); }
  // Presses pearl i and answers its request with cell `qua`.
  void OpenPearl(MenuNgocTrai* s, int i, const json& qua, const std::string& pearls = "2") {
    Press(Pearl(s, i));
    // The answer names its own cell in "vitri", as a number, although the request sends the index
    // as a string. OpenPearl keeps both the same; the test of indexes beyond the board makes them
    // differ.
    AnswerOf("ChonNgocTrai",
             {{"status", "0"}, {"vitri", i}, {"QuaRandom", qua}, {"NgocTraiVang", "1"}, {"NgocTrai", pearls}});
  }
  // Flying icons aimed at the gift button.
  std::vector<SceneObject*> Flights() const {
    std::vector<SceneObject*> out;
    SceneObject* parent = host->sceneObject();
    for (int i = 0; i < parent->ChildCount(); ++i) {
      auto* fly = parent->Child(i)->GetComponent<QuaBay>();
      // Flying icons are children of the host, not of the pearl screen, so they outlive it.
      // Comparing the target keeps out icons that fly elsewhere.
      if (fly != nullptr && fly->vitribay.Get() == host->btnHopQua.Get()) out.push_back(parent->Child(i));
    }
    return out;
  }
};

TEST_F(PearlStageTest, LoadingShowsTheStageCountsOpenedCellsAndMilestones) {
  MenuNgocTrai* s = OpenStage(OpenAnswer({Closed(), Prize("Vang", "Item", "x5")}, "3", 2));
  EXPECT_EQ(TextOf(Part(s, "Panel/AiHienTai")->Child(0)), "Ải hiên tại\r\n<size=80>2</size>");
  EXPECT_EQ(TextOf(Part(s, "Panel/NgocTraiVang")->Child(1)), "1");
  EXPECT_EQ(TextOf(Part(s, "Panel/txtngoctrai")), "Bạn đang có 3 ngọc trai");
  EXPECT_EQ(s->songoctrai, "3");
  // A closed cell leaves its pearl; an opened one shows its prize without flight.
  EXPECT_EQ(Pearl(s, 0)->ChildCount(), 0);
  EXPECT_TRUE(Clickable(Pearl(s, 0)));
  // Fatal on failure, because the lines below read the prize through Child(0).
  ASSERT_EQ(Pearl(s, 1)->ChildCount(), 1);
  EXPECT_FALSE(Clickable(Pearl(s, 1)));
  EXPECT_EQ(SpriteName(Pearl(s, 1)), "oxanh");
  EXPECT_EQ(SpriteName(Pearl(s, 1)->Child(0)), Inventory::LoadSprite("Vang").get()->name());
  EXPECT_EQ(TextOf(Pearl(s, 1)->Child(0)->Child(0)), "x5");
  // A restored prize has its pearl's animator switched off, whereas a pearl opened now plays
  // "animngoctraimora".
  EXPECT_FALSE(Pearl(s, 1)->GetComponent<engine::Animator>()->enabled());
  // Half a second outlasts the 0.3 s that pass between a prize showing and its copy leaving, so a
  // wrongly started flight would be seen here.
  h.StepSeconds(0.5);
  EXPECT_TRUE(Flights().empty());
  EXPECT_EQ(host->menuevent.count("PanelNhanNgocTraiVang"), 0u);

  // Milestones by stage: badges by state, the claim kept below its threshold.
  SceneObject* rows = Part(s, "Panel/ScrollViewallMocQua")->Child(1)->Child(0);
  EXPECT_EQ(TextOf(Part(s, "Panel/ScrollViewallMocQua")->Child(0)->Child(1)), "2");
  const char* badges[] = {"MocDaDat", "MocDaDat", "MocChuaDat", "MocChuaDat", "MocChuaDat"};
  for (int j = 0; j < 5; ++j) {
    // Rows stand in reverse: milestone 0 is the last child, index 4, and milestone 4 is index 0.
    SceneObject* row = rows->Child(4 - j);
    EXPECT_EQ(SpriteName(row->Child(3)), badges[j]) << j;
    EXPECT_EQ(SpriteName(row->Child(2)), "QuaMoc") << j;  // no state picture
  }
  // Row index 3 is milestone 1, the one in state "duocnhan", and its child 4 is the claim button.
  SceneObject* claim = rows->Child(3)->Child(4);
  EXPECT_TRUE(claim->activeSelf());
  Press(claim);  // claiming a pearl milestone asks nothing
  EXPECT_TRUE(SentOf("NhanQuaTichLuyGdTuoiCay").empty());
  EXPECT_FALSE(OpenOf("NhanQuaTichLuy"));
}

TEST_F(PearlStageTest, WithNoPearlsTheFirstPearlAsksOnceForEachScreenObject) {
  // The consent belongs to the screen object: within a round the second pearl asks nothing, while
  // the new screen of round two asks again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    MenuNgocTrai* s = OpenStage(OpenAnswer({}, "0"));
    Press(Pearl(s, 4));
    h.Step();
    ThongBaoChon* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtThongBao->text, kQuestion);
    EXPECT_EQ(dialog->sceneObject()->parent()->name(), "CanvasTrenCung");
    // The press alone sends nothing; the request waits for the dialog's confirm button.
    EXPECT_EQ(OpenOf("ChonNgocTrai"), std::nullopt);
    Press(dialog->btnChon->sceneObject());
    // The server refuses, yet the consent given in the dialog still holds. The count also stays
    // "0", so the silence at pearl 5 comes from the consent and not from a changed count.
    const json sent = AnswerOf("ChonNgocTrai", {{"status", "1"}, {"message", "Không đủ Kim Cương"}});
    EXPECT_EQ(sent["class"], "EventTest");
    EXPECT_EQ(sent["data"]["vitri"], "4");
    EXPECT_EQ(Notices().back(), "Không đủ Kim Cương");
    EXPECT_TRUE(Clickable(Pearl(s, 4)));  // a refused pearl stays closed
    h.Step();
    Press(Pearl(s, 5));  // accepted: no further question
    h.Step();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(OpenOf("ChonNgocTrai"));
    // Answers the open request, so none is left pending when the screen closes and the next round
    // looks for its own.
    AnswerOf("ChonNgocTrai", {{"status", "1"}, {"message", "x"}});
    Press(Part(s, "Panel/btnExit"));  // the next screen object asks again
    h.Step();
  }
  // Any other count never asks.
  for (const char* count : {"1", "", "12"}) {
    SCOPED_TRACE(count);
    MenuNgocTrai* s = OpenStage(OpenAnswer({}, count));
    Press(Pearl(s, 0));
    h.Step();
    EXPECT_EQ(Dialog(), nullptr);
    ASSERT_TRUE(OpenOf("ChonNgocTrai"));
    AnswerOf("ChonNgocTrai", {{"status", "1"}, {"message", "x"}});
    host->DestroyMenu("GiaoDienNgocTrai");
    h.Step();
  }
}

TEST_F(PearlStageTest, AnOpenedPearlShowsItsPrizeAndAnItemFliesToTheGiftButton) {
  struct Case {
    json qua;
    bool flies;
    std::string picture;
  };
  // An "Item" takes its picture from the inventory and sends a copy to the gift button; an
  // "ItemEvent" takes it from the event's own sprites and stays on the pearl.
  const Case cases[] = {{Prize("Vang", "Item", "x5"), true, Inventory::LoadSprite("Vang").get()->name()},
                        {Prize("ManhNgocTrai", "ItemEvent", "x2"), false, host->GetSprite("ManhNgocTrai").get()->name()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qua.dump());
    MenuNgocTrai* s = OpenStage(OpenAnswer({}));
    OpenPearl(s, 3, c.qua, "2");
    SceneObject* pearl = Pearl(s, 3);
    EXPECT_FALSE(Clickable(pearl));
    EXPECT_TRUE(pearl->GetComponent<engine::Animator>()->GetCurrentStateInfo().IsName("animngoctraimora"));
    // Times from the answer: nothing at 0.35 s, the prize at 0.45 s (due at 0.4), the flying copy
    // at 0.75 s (due at 0.7).
    h.StepSeconds(0.35);
    EXPECT_EQ(pearl->ChildCount(), 0);  // the prize comes 0.4 s after the answer
    h.StepSeconds(0.1);
    ASSERT_EQ(pearl->ChildCount(), 1);
    SceneObject* prize = pearl->Child(0);
    EXPECT_TRUE(prize->activeSelf());
    EXPECT_EQ(SpriteName(prize), c.picture);
    EXPECT_EQ(TextOf(prize->Child(0)), c.qua["soluong"].get<std::string>());
    EXPECT_EQ(TextOf(Part(s, "Panel/txtngoctrai")), "Bạn đang có 2 ngọc trai");
    EXPECT_TRUE(Flights().empty());  // the copy leaves 0.3 s later
    h.StepSeconds(0.3);
    const auto flights = Flights();
    ASSERT_EQ(flights.size(), c.flies ? 1u : 0u);
    if (c.flies) {
      // Three times the prize's size (its flight then shrinks it by 1.5 in 0.7 s).
      EXPECT_GT(flights[0]->localScale().x, 2.5f);
      EXPECT_GT(flights[0]->localScale().y, 2.5f);
    }
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(prize->localScale().x, 1);  // grown back from nothing
    host->DestroyMenu("GiaoDienNgocTrai");
    // Destroying the screen leaves the icons under the host. One left over from the "Item" case
    // would be counted in the "ItemEvent" case, which expects none.
    for (SceneObject* flight : Flights()) engine::Destroy(flight);
    h.Step();
  }
}

TEST_F(PearlStageTest, TheGoldenPearlUnlocksTheNextStageButtonAfterEightTenths) {
  struct Case {
    const char* what;
    bool fromOpenAnswer;
    bool destroyScreen;
  };
  // The unlock is tried from a restored golden pearl, from one opened now, and with the screen
  // destroyed while the delay is still running.
  for (const Case& c : {Case{"in the open answer", true, false}, Case{"opened now", false, false},
                        Case{"screen gone meanwhile", true, true}}) {
    SCOPED_TRACE(c.what);
    const json golden = Prize("NgocTraiVang", "ItemEvent", "x1");
    MenuNgocTrai* s = OpenStage(OpenAnswer(c.fromOpenAnswer ? std::vector<json>{Closed(), golden} : std::vector<json>{}));
    engine::Button* next = s->btnQuaAi.Get();
    // A button outside the screen: it must outlive it for the unlock to show.
    if (c.destroyScreen) {
      next = engine::SceneObject::Create("btnQuaAiNgoai", layer)->AddComponent<engine::Button>();
      // Starts switched off, so that only the delayed unlock can turn it on.
      next->interactable = false;
      s->btnQuaAi = next;
      // Parses the golden cell again with the outside button in place, then destroys the screen
      // before the 0.8 s are over.
      s->ParseData(Json(OpenAnswer({Closed(), golden})));
      host->DestroyMenu("GiaoDienNgocTrai");
    }
    if (!c.fromOpenAnswer) {
      OpenPearl(s, 1, golden);
      // Runs past the 0.4 s at which the prize appears, since the panel and the unlock delay start
      // from there and not from the answer.
      h.StepSeconds(0.45);
    }
    // The panel celebrates a golden pearl opened now; one restored by the open answer unlocks the
    // button without it.
    EXPECT_EQ(host->menuevent.count("PanelNhanNgocTraiVang"), c.fromOpenAnswer ? 0u : 1u);
    if (!c.fromOpenAnswer) {
      SceneObject* panel = host->menuevent["PanelNhanNgocTraiVang"].Get();
      EXPECT_EQ(panel->parent(), host->sceneObject());  // the button layer's parent
      EXPECT_TRUE(panel->activeSelf());
    }
    EXPECT_FALSE(next->interactable);
    // A restored pearl is checked at 0.7 s and 0.85 s around its 0.8 s delay. One opened now is
    // checked at 1.15 s and 1.3 s after the answer, around 0.4 + 0.8 = 1.2 s.
    h.StepSeconds(0.7);
    EXPECT_FALSE(next->interactable);
    h.StepSeconds(0.15);
    EXPECT_TRUE(next->interactable);
    if (!c.destroyScreen) host->DestroyMenu("GiaoDienNgocTrai");
    host->DestroyMenu("PanelNhanNgocTraiVang");
    h.Step();
  }
}

TEST_F(PearlStageTest, TheNextStageClosesOnlyOpenedPearls) {
  MenuNgocTrai* s = OpenStage(OpenAnswer({Prize("Vang", "Item", "x5"), Closed(), Prize("NgocTraiVang", "ItemEvent", "x1")}));
  // Waits out the 0.8 s unlock delay of the golden pearl in cell 2.
  h.StepSeconds(1);
  ASSERT_TRUE(s->btnQuaAi->interactable);
  Press(s->btnQuaAi->sceneObject());
  const json sent = AnswerOf("QuaAi", {{"status", "0"}, {"aihientai", 3}, {"NgocTraiVang", "0"}, {"NgocTrai", "7"},
                                       {"quatichluyNgocTrai", {"danhan", "danhan", "duocnhan", "chuaduocnhan", "chuaduocnhan"}},
                                       {"allMocDiem", {1, 2, 3, 4, 5}}});
  EXPECT_FALSE(sent.contains("data"));
  h.Step();
  EXPECT_EQ(Pearl(s, 0)->ChildCount(), 0);
  EXPECT_EQ(Pearl(s, 2)->ChildCount(), 0);
  // Pearl 1 was closed from the start, so it has no prize to remove and must come through the
  // reset unchanged.
  EXPECT_EQ(Pearl(s, 1)->ChildCount(), 0);
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(Clickable(Pearl(s, i))) << i;
    // The restored prizes had switched their animators off; they must be on again for the pearls
    // to play their opening on the new stage.
    EXPECT_TRUE(Pearl(s, i)->GetComponent<engine::Animator>()->enabled()) << i;
  }
  EXPECT_FALSE(s->btnQuaAi->interactable);
  EXPECT_EQ(TextOf(Part(s, "Panel/AiHienTai")->Child(0)), "Ải hiên tại\r\n<size=80>3</size>");
  EXPECT_EQ(TextOf(Part(s, "Panel/txtngoctrai")), "Bạn đang có 7 ngọc trai");
  EXPECT_EQ(TextOf(Part(s, "Panel/ScrollViewallMocQua")->Child(0)->Child(1)), "3");

  // The button is off at this point, so the press goes round that flag to reach the server's
  // refusal and its message.
  Press(s->btnQuaAi->sceneObject());
  AnswerOf("QuaAi", {{"status", "1"}, {"message", "Chưa tìm thấy Ngọc Trai Vàng"}});
  EXPECT_EQ(Notices().back(), "Chưa tìm thấy Ngọc Trai Vàng");
}

TEST_F(PearlStageTest, PearlIndexesBeyondTheBoardAreSkipped) {
  // Three cells more than the board has pearls: indexes 9 to 11 must be dropped without disturbing
  // the nine that fit.
  std::vector<json> cells(12, Prize("Vang", "Item", "x1"));
  MenuNgocTrai* s = OpenStage(OpenAnswer(cells));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Pearl(s, i)->ChildCount(), 1) << i;
  Press(Pearl(s, 0));
  // Index 40 has no pearl, so no prize or flight may follow, but the rest of the answer still
  // counts: the text moves to 5 pearls.
  AnswerOf("ChonNgocTrai", {{"status", "0"}, {"vitri", 40}, {"QuaRandom", Prize("Vang", "Item", "x1")},
                            {"NgocTraiVang", "1"}, {"NgocTrai", "5"}});
  // One second covers the 0.7 s after which a prize's copy would have left.
  h.StepSeconds(1);
  EXPECT_EQ(TextOf(Part(s, "Panel/txtngoctrai")), "Bạn đang có 5 ngọc trai");
  EXPECT_TRUE(Flights().empty());
}

}  // namespace
}  // namespace game::eventstest
