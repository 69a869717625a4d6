// The enchanted forest's egg-opening panel and its five-colour egg shop, from
// their real templates, opened from the forest screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/LapTrack.h"
#include "game/events/garden_forest/GiaoDienMoTrungRungTien.h"
#include "game/events/garden_forest/ShopTrungNguSac.h"
#include "game/shell/QuaBay.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/game/events/garden_forest/ForestFixture.h"
#include "tests/game/shell/QuickNotices.h"

namespace game::foresttest {
namespace {

using Panel = GiaoDienMoTrungRungTien;

// The name decides how an opening is paid, and the tests lean on it: with KimCuong the button's
// child 3 is shown and the first press asks a question, while with TrungVoSac neither happens.
// Amounts are text.
json Cost(const char* x1, const char* x10) {
  return {{"yeucauX1", {{"name", x1}, {"soluong", "1"}}}, {"yeucauX10", {{"name", x10}, {"soluong", "10"}}}};
}

// Eggs are numbers in the order of Panel::kEggs, while the other three items are text. The default
// leaves some eggs at zero, so one load shows both colours of the slot counter. The allmoc list
// holds the milestone thresholds and solanquay the openings made so far.
json PanelAnswer(json eggs = {1, 0, 2, 0, 3}, int openings = 0, json cost = Cost("TrungVoSac", "KimCuong")) {
  json items = {{"TrungVoSac", "5"}, {"TrungNguSac", "2"}, {"DaNguSac", "3"}};
  // Needs five entries: indexing a shorter array past its end makes the JSON library pad it with
  // null, and the answer would then carry null counts.
  for (int i = 0; i < 5; ++i) items[Panel::kEggs[static_cast<std::size_t>(i)]] = eggs[static_cast<std::size_t>(i)];
  return {{"status", "0"},          {"message", ""},     {"allItem", items}, {"YeuCau", std::move(cost)},
          {"giaChuyenDoiTrung", 1000}, {"allmoc", {10, 30, 60, 100, 150}}, {"solanquay", openings}};
}

// The last argument is the count owned once the prize is in, which the panel copies to its
// counters when told to update them. It is independent of the shown amount, fixed at x1, so a
// prize can arrive with a count of 0 or 7.
json Prize(const std::string& name, const char* kind = "itemevent", int now = 1) {
  return {{"tuchat", "TuChat1"}, {"loaiitem", kind}, {"nameitem", name}, {"txtsoluong", "x1"},
          {"soluonghientai", now}};
}

// A missing object or image gives -1, which lies outside the 0 to 1 range of a fill, so a
// comparison fails instead of the test crashing.
float Fill(SceneObject* o) {
  auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
  return image != nullptr ? image->fillAmount : -1;
}

// Reaches the egg panel through the forest screen, which keeps the menus it opened in menuevent;
// the panel, the exchange menu and the shop are all looked up there.
class EggPanel : public Forest {
 protected:
  void SetUp() override {
    Forest::SetUp();
    // A fixed seed makes runs repeatable. The conversion test seeds again on its own to foretell a
    // draw.
    engine::Random::InitState(105);
    // The first gift is marked taken because a tree with nothing but "0" marks drops gift by gift,
    // while OpenBuilt expects the build to be over after one frame.
    forest = OpenBuilt(LoadAnswer(OneRow(), OneRowMarks("1")));
    ASSERT_NE(forest, nullptr);
  }

  // The request has to be answered before menuevent is searched, since the panel is made from the
  // answer. A missing entry, object or component ends in a failed expectation and a null return,
  // which callers stop on with an ASSERT.
  Panel* OpenPanel(const json& answer = PanelAnswer()) {
    forest->OpenGiaoDienSucXac();
    AnswerOf("GetDataGiaoDienMoTrung", answer);
    auto it = forest->menuevent.find(Panel::kMenu);
    SceneObject* o = it != forest->menuevent.end() ? it->second.Get() : nullptr;
    Panel* p = o != nullptr ? o->GetComponent<Panel>() : nullptr;
    EXPECT_NE(p, nullptr);
    return p;
  }

  SceneObject* Dialog() { return menus().Cached("MenuXacNhan"); }
  bool DialogShown() { return Dialog() != nullptr && Dialog()->activeInHierarchy(); }
  // Has no null check, so the dialog must have been created by an earlier question.
  void ConfirmOk() { Press(Dialog()->GetComponent<ThongBaoChon>()->btnChon->sceneObject()); }
  // Steps whole frames until the engine clock has moved on by t, so it may overrun by part of a
  // frame. Waits meant to pass a delay are therefore a little longer than the delay, such as 0.6
  // for 0.5.
  void Seconds(double t) {
    const double end = engine::Time::time() + t;
    while (engine::Time::time() < end) h.Step();
  }
  static std::string SlotText(Panel& p, const char* egg) { return TextOf(events::ChildAt(p.Slot(egg), 1)); }
  static SceneObject* Rows(Panel& p) {
    return events::ChildAt(events::ChildAt(p.Part("ScrollViewallMocQua"), 0), 0);
  }
  static SceneObject* Grid(Panel& p) { return events::ChildAt(events::ChildAt(p.Part("PanelNhanQua"), 1), 0); }

  Screen* forest = nullptr;
};

TEST_F(EggPanel, LoadShowsCountsCostsAndMovesTheGiftButton) {
  Panel* p = OpenPanel();
  ASSERT_NE(p, nullptr);
  // A slot shows owned over needed, with one egg needed here: 1 of 1 is lime and 0 of 1 is red.
  EXPECT_EQ(SlotText(*p, "TrungRongLua"), "<color=lime>1/1</color>");
  EXPECT_EQ(SlotText(*p, "TrungRongBang"), "<color=red>0/1</color>");
  EXPECT_EQ(TextOf(events::ChildAt(p->Part("DaNguSac"), 1)), "3");
  EXPECT_EQ(TextOf(events::ChildAt(p->Part("btnquayX10"), 1)), "Yêu cầu: 10");
  EXPECT_TRUE(events::ChildAt(p->Part("btnquayX10"), 3)->activeSelf());
  EXPECT_FALSE(events::ChildAt(p->Part("btnquayX1"), 3)->activeSelf());
  // The gift button belongs to the forest screen until the panel opens. The panel borrows it by
  // reparenting and must hand it back on closing, or it would go away together with the panel.
  EXPECT_EQ(gift->parent(), p->sceneObject());
  p->VeNha();
  h.Step();
  EXPECT_EQ(gift->parent(), forest->sceneObject());
  EXPECT_EQ(forest->menuevent.count(Panel::kMenu), 0u);
}

// A bar fills by the share of its own stretch: 5 of 10 gives 0.5 on bar 0, and 20 gives (20 - 10)
// / (30 - 10) = 0.5 on bar 1. A count equal to a threshold has reached it, and a count past the
// last one fills all five.
TEST_F(EggPanel, TheOpeningsTrackFillsUpToTheFirstUnreachedMilestone) {
  struct Case {
    int vong;
    std::vector<float> fills;   // bars 0..4; -1: untouched (left at 0.5)
    std::vector<bool> reached;  // markers of milestones 0..4 show the reached picture
  };
  // thresholds 10, 30, 60, 100, 150
  const std::vector<Case> cases = {
      {5, {0.5f, -1, -1, -1, -1}, {false, false, false, false, false}},
      {10, {1, -1, -1, -1, -1}, {true, false, false, false, false}},
      {20, {1, 0.5f, -1, -1, -1}, {true, false, false, false, false}},
      {30, {1, 1, -1, -1, -1}, {true, true, false, false, false}},
      {400, {1, 1, 1, 1, 1}, {true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    Panel* p = OpenPanel();
    ASSERT_NE(p, nullptr);
    SceneObject* rows = Rows(*p);
    ASSERT_EQ(rows->ChildCount(), 5);
    // The preset tells a bar that was left alone from one written as empty: at 10 openings bar 1
    // has to stay at 0.5, not drop to 0.
    for (int k = 0; k < 5; ++k) rows->Child(k)->FindChild("load")->GetComponent<engine::Image>()->fillAmount = 0.5f;
    p->LoadMocQua(c.vong);
    for (int k = 0; k < 5; ++k) {
      const auto at = static_cast<std::size_t>(k);
      EXPECT_FLOAT_EQ(Fill(rows->Child(k)->FindChild("load")), c.fills[at] < 0 ? 0.5f : c.fills[at])
          << "vong " << c.vong << " bar " << k;
      SceneObject* marker = events::LapMarker(rows, k, 5);
      ASSERT_NE(marker, nullptr);
      // Reached is read from the picture itself: the marker must hold the panel's danhansprite
      // object, not just a similar one.
      EXPECT_EQ(marker->GetComponent<engine::Image>()->sprite == p->danhansprite, c.reached[at])
          << "vong " << c.vong << " marker " << k;
    }
    // SetAllMoc wrote every threshold on load.
    std::vector<std::string> numbers;
    for (int k = 0; k < 5; ++k) numbers.push_back(TextOf(events::ChildAt(events::LapMarker(rows, k, 5), 0)));
    EXPECT_EQ(numbers, (std::vector<std::string>{"10", "30", "60", "100", "150"}));
    // Closing the panel lets the next case open a fresh one, so bars and markers do not carry over
    // from the case before.
    p->VeNha();
    h.Step();
  }
}

// Two flags gate the panel: duocquay for openings and duocdunghop for fusions. The test follows
// both through a refused opening, a successful one and the question that comes before paying with
// diamonds.
TEST_F(EggPanel, OpeningAndFusionGates) {
  Panel* p = OpenPanel();
  ASSERT_NE(p, nullptr);
  // The X1 opening pays with an egg: no question.
  Press(p->Part("btnquayX1"));
  EXPECT_FALSE(DialogShown());
  ASSERT_EQ(SentOf("MoTrung").size(), 1u);
  // This class string has no t after "Even", while the exchange and the panel's data request use
  // "EventLacVaoRungTien". The tests expect both spellings, so neither can be swapped for the
  // other.
  EXPECT_EQ(SentOf("MoTrung")[0]["class"], "EvenLacVaoRungTien");
  EXPECT_EQ(SentOf("MoTrung")[0]["data"]["solanquay"], "1");
  // A fusion pressed while the opening is out sends nothing.
  p->DungHopTrung();
  // A fusion request goes out on the OK, not on the call above, so without this press the check
  // below would pass for the wrong reason.
  ConfirmOk();
  EXPECT_TRUE(SentOf("DungHopTrung").empty());
  // Refused: both gates open again.
  AnswerOf("MoTrung", {{"status", "2"}, {"message", "Không đủ trứng"}});
  EXPECT_TRUE(p->duocquay);
  EXPECT_TRUE(p->duocdunghop);
  // A success: no fusion until 0.5 s later.
  Press(p->Part("btnquayX1"));
  AnswerOf("MoTrung", {{"status", "0"}, {"YeuCau", Cost("TrungVoSac", "KimCuong")}, {"TrungVoSac", "4"},
                       {"allqua", json::array()}});
  // The answer alone does not reopen the gates after a success, unlike after the refusal above.
  // Both stay shut until the delay has run.
  EXPECT_FALSE(p->duocquay);
  EXPECT_FALSE(p->duocdunghop);
  Seconds(0.6);
  EXPECT_TRUE(p->duocquay);
  EXPECT_TRUE(p->duocdunghop);
  EXPECT_EQ(TextOf(events::ChildAt(p->Part("TrungVoSac"), 1)), "4");
  // The diamond opening asks the first time only.
  Press(p->Part("btnquayX10"));
  EXPECT_TRUE(DialogShown());
  // Still the two egg openings from before: the diamond one waits for the OK, which then raises
  // the count to three.
  EXPECT_EQ(SentOf("MoTrung").size(), 2u);
  ConfirmOk();
  EXPECT_EQ(SentOf("MoTrung").size(), 3u);
  EXPECT_FALSE(p->HienXacnhanmotrung());
  // The third opening must be answered before another can be sent. A refusal is used because it
  // reopens the gate at once, so no wait is needed before the next press.
  AnswerOf("MoTrung", {{"status", "2"}, {"message", "x"}});
  Press(p->Part("btnquayX10"));
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(SentOf("MoTrung").size(), 4u);
}

// Twenty prizes go in, more than the panel shows. The first three carry counts of 2, 0 and 7 that
// can be told apart in the counters, and the gold after them fills the list past the limit.
TEST_F(EggPanel, TheRevealShowsFifteenRefreshesCountersAndFliesToTheSlots) {
  Panel* p = OpenPanel();
  ASSERT_NE(p, nullptr);
  json prizes = json::array();
  prizes.push_back(Prize("TrungRongBang", "itemevent", 2));
  prizes.push_back(Prize("TrungRongLua", "itemevent", 0));
  prizes.push_back(Prize("TrungNguSac", "itemevent", 7));
  for (int i = 3; i < 20; ++i) prizes.push_back(Prize("Vang", "item"));
  p->DelayHienQua(RequestJson::Parse(prizes.dump()).value(), true);
  Seconds(3);
  SceneObject* grid = Grid(*p);
  ASSERT_NE(grid, nullptr);
  // Child 0 is there before any prize and stays, so the copies start at index 1 and the prizes
  // beyond kMaxPrizes add nothing.
  EXPECT_EQ(grid->ChildCount(), 1 + Panel::kMaxPrizes);
  EXPECT_EQ(grid->Child(1)->name(), "TrungRongBang");
  EXPECT_EQ(SlotText(*p, "TrungRongBang"), "<color=lime>2/1</color>");
  // The counter takes the count from the prize even when it is 0, instead of adding one to what
  // was shown, so a slot that read 1/1 turns red.
  EXPECT_EQ(SlotText(*p, "TrungRongLua"), "<color=red>0/1</color>");
  EXPECT_EQ(TextOf(events::ChildAt(p->Part("TrungNguSac"), 1)), "7");
  // Without updatetrung the counters stay.
  p->XacNhanQua();
  Seconds(3);
  std::vector<engine::SceneObject*> targets;
  // Runs at most once, because its step sets layer to null. The loop serves as a null check on the
  // parent, whose children are then searched for flying icons in prize order.
  for (SceneObject* layer = game().panelLoadDao->parent(); layer != nullptr; layer = nullptr)
    for (int i = 0; i < layer->ChildCount(); ++i)
      if (auto* fly = layer->Child(i)->GetComponent<QuaBay>()) targets.push_back(fly->vitribay.Get());
  ASSERT_GE(targets.size(), 3u);
  EXPECT_EQ(targets[0], p->Slot("TrungRongBang"));
  EXPECT_EQ(targets[1], p->Slot("TrungRongLua"));
  EXPECT_EQ(targets[2], p->Part("TrungNguSac"));
  EXPECT_EQ(targets[3], p->Part("TrungNguSac"));  // gold has no slot
  p->DelayHienQua(RequestJson::Parse(json::array({Prize("TrungRongBang", "itemevent", 9)}).dump()).value(), false);
  Seconds(2);
  // The prize said 9, but the flag was false, so the 2 from the first reveal stays.
  EXPECT_EQ(SlotText(*p, "TrungRongBang"), "<color=lime>2/1</color>");
  // An empty list opens nothing.
  p->XacNhanQua();
  Seconds(2);
  p->DelayHienQua(RequestJson::Array(), true);
  Seconds(1);
  EXPECT_FALSE(p->Part("PanelNhanQua")->activeSelf());
}

TEST_F(EggPanel, FusionPulsesTheEggFliesACopyAndSlowsTheEggEvenWhenClosed) {
  Panel* p = OpenPanel();
  ASSERT_NE(p, nullptr);
  p->DungHopTrung();
  EXPECT_EQ(TextOf(Dialog()->GetComponent<ThongBaoChon>()->txtThongBao->sceneObject()),
            "Bạn có muốn dung hợp tất cả trứng để lấy trứng Ngũ Sắc không?");
  ConfirmOk();
  json answer = {{"status", "0"}, {"TrungNguSac", "3"}, {"solanquay", 10}, {"allqua", json::array()}};
  for (const char* egg : Panel::kEggs) answer[egg] = 0;
  // Has to come after the loop, which would otherwise set this egg back to 0. One egg ends at 4
  // and the rest at 0, so the refresh is seen in both colours.
  answer["TrungRongCay"] = 4;
  AnswerOf("DungHopTrung", answer);
  SceneObject* egg = p->Part("imgTrungNguSac");
  auto* spin = egg->GetComponent<engine::Animator>();
  EXPECT_FLOAT_EQ(spin->GetFloat("speed"), 2);
  EXPECT_FALSE(p->duocdunghop);
  Seconds(0.31);
  // The pulse is sampled on the way: about 0.9 of full size 0.31 s after the answer, and about
  // 0.75 at 0.86 s, when the panel is already inactive.
  EXPECT_NEAR(egg->localScale().x, 0.9f, 0.02f);
  Seconds(0.25);
  EXPECT_TRUE(p->duocdunghop);
  EXPECT_EQ(TextOf(events::ChildAt(p->Part("TrungNguSac"), 1)), "3");
  EXPECT_EQ(SlotText(*p, "TrungRongCay"), "<color=lime>4/1</color>");
  EXPECT_EQ(SlotText(*p, "TrungRongLua"), "<color=red>0/1</color>");
  EXPECT_EQ(Fill(Rows(*p)->Child(0)->FindChild("load")), 1);  // 10 openings: the first milestone
  bool flying = false;
  // The flying copy is looked for in the layer above the menus and recognised by its target, the
  // TrungNguSac counter.
  SceneObject* top = game().trencung.Get();
  for (int i = 0; i < top->ChildCount(); ++i) {
    auto* fly = top->Child(i)->GetComponent<QuaBay>();
    if (fly != nullptr && fly->vitribay.Get() == p->Part("TrungNguSac")) flying = true;
  }
  EXPECT_TRUE(flying);
  p->sceneObject()->SetActive(false);  // closed before the delayed call
  Seconds(0.3);
  EXPECT_NEAR(egg->localScale().x, 0.75f, 0.02f);
  Seconds(0.8);
  // By now 1.66 s have passed since the answer and the panel was off for the last 1.1 s, so the
  // slowdown from 2 to 1 must not depend on the panel being active.
  EXPECT_FLOAT_EQ(spin->GetFloat("speed"), 1);
}

TEST_F(EggPanel, ConversionCountsPriceBarAndCounters) {
  Panel* p = OpenPanel(PanelAnswer({1, 0, 5, 0, 3}));
  ASSERT_NE(p, nullptr);
  SceneObject* conv = p->Part("PanelChuyenDoiTrungRong");
  Press(p->Slot("TrungRongSam")->FindChild("btnChuyenDoi"));
  EXPECT_TRUE(conv->activeSelf());
  EXPECT_EQ(p->trungChuyenDoi, "TrungRongSam");
  EXPECT_EQ(p->maxsoluong, 5);
  EXPECT_EQ(TextOf(conv->FindChild("txtnametrung")), "Trứng Rồng Sấm");
  EXPECT_EQ(TextOf(events::ChildAt(conv->FindChild("Vang"), 2)), "1K");
  // Six steps up from one would reach 7, so ending at 5 shows the cap set by the eggs owned. The
  // price follows the count: 5 times 1000 is shown as 5K.
  for (int i : {-1, 1, 1, 1, 1, 1, 1}) p->TangSoLuong(i);
  EXPECT_EQ(p->soluong, 5);
  EXPECT_EQ(TextOf(conv->FindChild("txtsoluong")), "5");
  EXPECT_EQ(TextOf(events::ChildAt(conv->FindChild("Vang"), 2)), "5K");
  p->ChuyenDoiTrung();
  const json sent = SentOf("ChuyenDoiTrung").at(0);
  EXPECT_EQ(sent["data"], (json{{"nametrung", "TrungRongSam"}, {"soluong", "5"}}));
  json counts;
  for (const char* egg : Panel::kEggs) counts[egg] = 1;
  counts["TrungRongSam"] = 0;
  // Foretells the panel's draw: the same seed is set twice, once to read n here and once right
  // before the answer. Any other draw between the second seeding and the panel's own would shift
  // the sequence and break the expected fill.
  engine::Random::InitState(7);
  const int n = engine::Random::Range(30, 100);
  engine::Random::InitState(7);
  AnswerOf("ChuyenDoiTrung", {{"status", "0"}, {"allItem", counts},
                              {"allqua", json::array({Prize("Vang", "item")})}});
  SceneObject* progress = conv->FindChild("menudangchuyendoi");
  EXPECT_TRUE(progress->activeSelf());
  while (conv->activeSelf() && engine::Time::time() < 30) h.Step();
  // The wait above also gives up at 30 s of engine time, so a conversion that does not finish
  // fails here instead of hanging.
  EXPECT_FALSE(conv->activeSelf());
  // The last value written to the bar is one step short of the draw: a draw of 50 would leave it
  // at 0.49.
  EXPECT_FLOAT_EQ(Fill(progress->FindChild("fill")), static_cast<float>(n - 1) / 100);
  EXPECT_GE(n, 30);
  EXPECT_EQ(SlotText(*p, "TrungRongSam"), "<color=red>0/1</color>");
  EXPECT_EQ(SlotText(*p, "TrungRongBang"), "<color=lime>1/1</color>");
}

TEST_F(EggPanel, AnUnreadableSlotCountKeepsTheStepperAtOne) {
  Panel* p = OpenPanel();
  ASSERT_NE(p, nullptr);
  // The stepper's limit is read back from the text shown in the slot, not from the loaded data.
  // Text that is no number gives a limit of 0, and stepping up then leaves the quantity at its
  // starting 1.
  events::SetText(events::ChildAt(p->Slot("TrungRongLua"), 1), "<color=lime>abc/1</color>");
  Press(p->Slot("TrungRongLua")->FindChild("btnChuyenDoi"));
  EXPECT_EQ(p->maxsoluong, 0);
  p->TangSoLuong(1);
  EXPECT_EQ(p->soluong, 1);
}

TEST_F(EggPanel, TheExchangeUsesTheForestsClassFixedRowsAndRefreshesThePanel) {
  Panel* p = OpenPanel();
  ASSERT_NE(p, nullptr);
  p->OpenMenuDoiManh();
  const json list = AnswerOf("MenuDoiManh", {{"status", "0"},
                                             {"ManhDoi", json::array({{{"itemgi", "itemevent"},
                                                                       {"nameitem", "TrungRongLua"},
                                                                       {"namekey", "DoiLua"}}})}});
  EXPECT_EQ(list["class"], "EventLacVaoRungTien");
  SceneObject* menu = forest->menuevent["MenuDoiManh"].Get();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->parent(), game().trencung.Get());
  // Rows of the list are named by their namekey, and the same key is what the exchange later sends
  // as namemanh.
  Press(events::FindBelow(menu, "DoiLua"));
  AnswerOf("XemManhDoi", {{"status", "0"},
                          {"manhdoi", {{"itemcan", json::array({{{"nameitem", "TrungVoSac"}, {"loaiitem", "ItemEvent"}}})},
                                       {"thongtin", "Đổi 1 trứng"}}},
                          {"hienthisoitemco", {{"TrungVoSac", "5/3"}}},
                          {"duocdoi", true}});
  // The rows for needed items are fixed in the template. The answer switches them on or off by
  // name, so an item that is not asked for stays hidden instead of being absent.
  SceneObject* needs = events::ChildAt(menu, 1);
  EXPECT_TRUE(needs->FindChild("TrungVoSac")->activeSelf());
  EXPECT_FALSE(needs->FindChild("DaNguSac")->activeSelf());
  EXPECT_EQ(TextOf(events::ChildAt(needs->FindChild("TrungVoSac"), 1)), "5/3");
  p->DoiManh();
  // One answer refreshes three places: the egg counter, the payment of the open buttons, where X1
  // changes from eggs to KimCuong and so shows its child 3, and the beetle counter on the forest
  // screen.
  const json sent = AnswerOf("DoiQua", {{"status", "0"}, {"message", "Đổi thành công"},
                                        {"YeuCau", Cost("KimCuong", "KimCuong")}, {"TrungVoSac", "2"},
                                        {"CanhCam", 9}, {"CanhCamYeuCau", 1}});
  EXPECT_EQ(sent["data"]["namemanh"], "DoiLua");
  EXPECT_EQ(TextOf(events::ChildAt(p->Part("TrungVoSac"), 1)), "2");
  EXPECT_TRUE(events::ChildAt(p->Part("btnquayX1"), 3)->activeSelf());
  EXPECT_EQ(Counter(*forest), "<color=lime>9/1</color>");
  p->ExitDoiManh();
  h.Step();
  EXPECT_EQ(forest->menuevent.count("MenuDoiManh"), 0u);
}

// ---- the shop --------------------------------------------------------------------

json ShopAnswer(json offers, const char* done = "0") {
  return {{"status", "ok"}, {"AllQuaThinhRong", std::move(offers)}, {"RongDaDoi", done}, {"LenhBai", "4"}};
}

// The kind goes into both the item type, which selects the row's layout, and the title, so a row
// can be traced back to its offer. btn decides whether its button can be pressed.
json Offer(const char* kind, bool btn = true) {
  return {{"nametv", std::string("Quà ") + kind}, {"nameitem", "Vang"}, {"loaiitem", kind}, {"soluong", "100"},
          {"sao", "2"}, {"txtdadoi", "0/5"}, {"btn", btn}, {"giaLenhBai", "3"}};
}

class EggShop : public EggPanel {
 protected:
  // The shop is opened from the panel, so the panel comes first and is kept for the tests. Null is
  // returned if either is missing.
  ShopTrungNguSac* OpenShop(const json& answer) {
    panel = OpenPanel();
    if (panel == nullptr) return nullptr;
    panel->OpenShopTrung();
    AnswerOf("GetGiaoDienThinhRong", answer);
    auto it = forest->menuevent.find(ShopTrungNguSac::kMenu);
    SceneObject* o = it != forest->menuevent.end() ? it->second.Get() : nullptr;
    return o != nullptr ? o->GetComponent<ShopTrungNguSac>() : nullptr;
  }
  static std::string Header(ShopTrungNguSac& s, const char* name) { return TextOf(s.g->FindChild(name)); }
  static bool Clickable(SceneObject* row) { return row->FindChild("btnDoi")->GetComponent<engine::Button>()->interactable; }
  Panel* panel = nullptr;
};

TEST_F(EggShop, OffersInAnswerOrderWithTheirLayouts) {
  // The answer's member order, not sorted: built as text.
  const std::string text = R"({"status":"ok","RongDaDoi":"1","LenhBai":"4","AllQuaThinhRong":{"zRong":)" +
                           Offer("ItemRong").dump() + R"(,"aItem":)" + Offer("Item").dump() + R"(,"mEvent":)" +
                           Offer("ItemEvent", false).dump() + R"(,"qOther":)" + Offer("Khac").dump() + "}}";
  panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  panel->OpenShopTrung();
  // The request is answered by its id with raw text, because passing the answer through a json
  // value would sort its members and lose the order under test.
  auto id = OpenOf("GetGiaoDienThinhRong");
  ASSERT_TRUE(id);
  Answer(*id, 0, text);
  h.Step();
  auto* shop = forest->menuevent[ShopTrungNguSac::kMenu]->GetComponent<ShopTrungNguSac>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->sceneObject()->parent(), panel->sceneObject());
  SceneObject* list = shop->List();
  ASSERT_EQ(list->ChildCount(), 5);
  std::vector<std::string> names;
  for (int i = 1; i < 5; ++i) names.push_back(list->Child(i)->name());
  EXPECT_EQ(names, (std::vector<std::string>{"zRong", "aItem", "mEvent", "qOther"}));
  SceneObject* dragon = list->Child(1);
  SceneObject* item = list->Child(2);
  SceneObject* event = list->Child(3);
  // An unknown kind still gets a row with its title, price and button, but its amount and limit
  // texts are left empty.
  SceneObject* other = list->Child(4);
  EXPECT_EQ(TextOf(dragon->Child(2)), "2 sao");
  EXPECT_TRUE(dragon->Child(1)->activeSelf());
  EXPECT_EQ(TextOf(item->Child(2)), "x100");
  EXPECT_FALSE(item->Child(1)->activeSelf());
  EXPECT_FALSE(event->Child(1)->activeSelf());
  EXPECT_EQ(TextOf(event->Child(4)), "0/5");
  EXPECT_FALSE(Clickable(event));
  EXPECT_TRUE(Clickable(item));
  EXPECT_EQ(other->Child(0)->name(), "Quà Khac");
  EXPECT_EQ(TextOf(other->Child(2)), "");
  EXPECT_EQ(TextOf(other->Child(4)), "");
  EXPECT_EQ(TextOf(other->FindChild("btnDoi")->Child(1)), "3");
  // The colours run opposite to the egg slots: here 1 of 1 means the limit is used up and shows
  // red, while 0 of 1 shows lime.
  EXPECT_EQ(Header(*shop, "txtDaDoiRong"), "Giới hạn quà Rồng đã đổi <color=red>1/1</color>");
  EXPECT_EQ(Header(*shop, "txtSoLenhBaiCo"), "Đang có: 4");
}

TEST_F(EggShop, AnExchangeAsksFirstAndUpdatesOnlyItsRow) {
  // The two offers are alike, so a change that reached the wrong row, or both, would show on b.
  ShopTrungNguSac* shop = OpenShop(ShopAnswer({{"a", Offer("Item")}, {"b", Offer("Item")}}));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Header(*shop, "txtDaDoiRong"), "Giới hạn quà Rồng đã đổi <color=lime>0/1</color>");
  SceneObject* a = shop->List()->FindChild("a");
  SceneObject* b = shop->List()->FindChild("b");
  Press(a->FindChild("btnDoi"));
  EXPECT_EQ(Dialog()->GetComponent<ThongBaoChon>()->txtThongBao->text,
            "Tiêu hao <color=yellow>3</color> Trứng Ngũ Sắc để đổi <color=yellow>Quà Item</color>?");
  Press(events::FindBelow(Dialog(), "btnHuy"));
  EXPECT_TRUE(SentOf("DoiQuaGiaoDienThinhRong").empty());
  Press(a->FindChild("btnDoi"));
  ConfirmOk();
  // Refused: the status shows, nothing changes.
  const json sent = AnswerOf("DoiQuaGiaoDienThinhRong", {{"status", "Không đủ Trứng Ngũ Sắc"}});
  // The key sent is the offer's member name in the answer, which is also the name of its row.
  EXPECT_EQ(sent["data"]["keyqua"], "a");
  EXPECT_EQ(::testsupport::QuickNotices().back(), "Không đủ Trứng Ngũ Sắc");
  EXPECT_TRUE(Clickable(a));
  Press(a->FindChild("btnDoi"));
  ConfirmOk();
  AnswerOf("DoiQuaGiaoDienThinhRong",
           {{"status", "ok"}, {"txtdadoi", "5/5"}, {"btn", false}, {"RongDaDoi", "0"}, {"LenhBai", "1"}});
  EXPECT_EQ(TextOf(a->Child(4)), "5/5");
  EXPECT_FALSE(Clickable(a));
  EXPECT_EQ(TextOf(b->Child(4)), "0/5");
  EXPECT_TRUE(Clickable(b));
  EXPECT_EQ(Header(*shop, "txtSoLenhBaiCo"), "Đang có: 1");
  EXPECT_EQ(::testsupport::QuickNotices().back(), "Đã đổi!");
}

TEST_F(EggShop, AnEmptyShopShowsItsHeaders) {
  ShopTrungNguSac* shop = OpenShop(ShopAnswer(json::object()));
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->sceneObject()->activeSelf());
  // Child 0 stays in the list even with no offers, so an empty shop counts one child, not zero.
  EXPECT_EQ(shop->List()->ChildCount(), 1);
  EXPECT_EQ(Header(*shop, "txtSoLenhBaiCo"), "Đang có: 4");
  EXPECT_EQ(Header(*shop, "txtDaDoiRong"), "Giới hạn quà Rồng đã đổi <color=lime>0/1</color>");
}

}  // namespace
}  // namespace game::foresttest
