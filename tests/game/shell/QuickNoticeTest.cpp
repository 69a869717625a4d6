// Quick notices (reuse, copies, the cap, hiding by identifier, the sign-in
// style), the notice item's pop-out timing and the loading overlay.

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/core/Scene.h"
#include "engine/data/Template.h"
#include "engine/ui/Selectable.h"
#include "game/shell/QuickNotice.h"
#include "game/shell/menuinfoitem.h"

namespace game::shelltest {
namespace {

using engine::SceneObject;

// Builds a small game scene by hand and drives the quick notices and the loading overlay through
// simulated time. Notices go through the controller into a stack cached by AllMenu, or straight
// into a list handed to ShowQuickNotice. A hidden item is taken again before a new copy is made,
// so the tests follow item identity as well as text. Timed checks rely on a pop-out that shrinks
// for about 0.2 s after the requested wait.
class QuickNoticeTest : public ShellTest {
 protected:
  QuickNoticeTest() {
    layer = SceneObject::Create("CanvasTrenCung");
    layer->SetTag("trencung");
    SceneObject::Create("popup", layer);
    SceneObject* camera = SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    game = camera->AddComponent<CrGame>();
    camera->AddComponent<Inventory>();
    game->trencung = layer;
    menuload = SceneObject::Create("menuload", layer);
    menuload->SetActive(false);
    button = menuload->AddComponent<engine::Button>();
    game->menuload = menuload;
    // The old text makes it visible that showing or hiding the overlay really replaces it.
    game->txtLoad = MakeText("txtLoad", menuload, "cũ");
    game->menulogin = SceneObject::Create("menulogin", layer);
    menus = SceneObject::Create("Canvasmenu")->AddComponent<AllMenu>();
    h.Step();
  }

  // Null until the first notice with a text creates the stack, so the helpers that walk it need a
  // notice first.
  SceneObject* Stack() { return menus->Cached("infoitem"); }
  static std::string TextOf(const SceneObject* item) {
    return item->Child(0)->GetComponent<engine::Text>()->text;
  }
  // Counts active items only; hidden ones stay in the stack for reuse.
  int Shown() {
    int n = 0;
    for (int i = 0; i < Stack()->ChildCount(); ++i) n += Stack()->Child(i)->activeSelf();
    return n;
  }

  SceneObject* layer = nullptr;
  SceneObject* menuload = nullptr;
  engine::Button* button = nullptr;
  CrGame* game = nullptr;
  AllMenu* menus = nullptr;
};

TEST_F(QuickNoticeTest, AnEmptyTextMakesAndMovesNothing) {
  game->OnThongBaoNhanh("", 2, true);
  // The stack is created only when there is something to show.
  EXPECT_EQ(Stack(), nullptr);
  EXPECT_EQ(layer->Child(0)->name(), "popup");
}

TEST_F(QuickNoticeTest, AHiddenItemIsReusedAndHidesItself) {
  // The arguments are the text, the seconds on show and whether the item hides by itself.
  game->OnThongBaoNhanh("Hết lượt", 2, true);
  SceneObject* stack = Stack();
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->parent(), layer);
  EXPECT_EQ(stack->GetSiblingIndex(), layer->ChildCount() - 1) << "in front of the other pop-ups";
  // The stack arrives with one item of its own, which the first notice fills instead of adding a
  // copy.
  ASSERT_EQ(stack->ChildCount(), 1);
  SceneObject* item = stack->Child(0);
  EXPECT_TRUE(item->activeSelf());
  EXPECT_EQ(TextOf(item), "Hết lượt");
  EXPECT_EQ(item->name(), "8") << "named by the length in characters";

  h.StepSeconds(2.0);
  EXPECT_TRUE(item->activeSelf()) << "shrinking";
  // 2 s on show plus 0.2 s of shrinking.
  h.StepSeconds(0.2);
  EXPECT_FALSE(item->activeSelf());

  game->OnThongBaoNhanh("Xong", 1, true);
  EXPECT_EQ(stack->ChildCount(), 1);
  // The same object serves again, and its name follows the new text: "Xong" has 4 characters.
  EXPECT_EQ(stack->Child(0), item);
  EXPECT_EQ(item->name(), "4");
}

TEST_F(QuickNoticeTest, BusyItemsAreCopiedAndCopiesGoAfterTheirTime) {
  // No time passes between the calls, so the first notice takes the existing item and the other
  // two find it busy and add copies.
  for (const char* s : {"a", "bb", "ccc"}) game->OnThongBaoNhanh(s, 2, true);
  ASSERT_EQ(Stack()->ChildCount(), 3);
  game->OnThongBaoNhanh("dddd", 2, true);  // a fourth: removed by the bag's routine
  ASSERT_EQ(Stack()->ChildCount(), 4);
  // A Ref turns false when its object is destroyed, where a plain pointer would dangle.
  engine::Ref<SceneObject> fourth = Stack()->Child(3);
  EXPECT_EQ(TextOf(fourth.Get()), "dddd");

  // Past the 2.2 s that showing and shrinking take together.
  h.StepSeconds(2.3);
  EXPECT_FALSE(fourth) << "destroyed: more than two items at that moment";
  ASSERT_EQ(Stack()->ChildCount(), 3);
  EXPECT_EQ(Shown(), 0) << "the first three hid themselves and stay for reuse";
}

TEST_F(QuickNoticeTest, TooltipsStayUntilHiddenUnlessTheyAreCopies) {
  game->OnThongBaoNhanh("Vàng", 1, false);
  SceneObject* tip = Stack()->Child(0);
  h.StepSeconds(3);
  EXPECT_TRUE(tip->activeSelf()) << "a reused item without automatic hide stays";

  // The stay-until-hidden request holds only for the reused item; this copy still goes after its 1
  // s.
  game->OnThongBaoNhanh("Ngọc", 1, false);  // every item busy: a copy
  engine::Ref<SceneObject> copy = Stack()->Child(1);
  h.StepSeconds(1.1);
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->activeSelf()) << "hidden after its time anyway (two items: kept)";

  // Two texts of the same length are hidden together, others stay.
  game->OnThongBaoNhanh("Ruby", 1, false);
  game->OnThongBaoNhanh("Exp 100", 1, false);
  // "Vàng" never left, "Ruby" took over the hidden copy and "Exp 100" needed a new one.
  EXPECT_EQ(Shown(), 3);
  // The identifier is the text's length: "Vàng" and "Ruby" both have 4 characters and go, while
  // "Exp 100" has 7 and stays.
  game->OffThongBaoNhanh(4);
  EXPECT_FALSE(tip->activeSelf());
  EXPECT_EQ(Shown(), 1);
}

TEST_F(QuickNoticeTest, TheStackKeepsAtMostFiveItems) {
  // The 30 s keep every item busy, so each call has to add one until the cap is reached.
  for (int i = 1; i <= 5; ++i) game->OnThongBaoNhanh("tip " + std::to_string(i), 30, false);
  SceneObject* first = Stack()->Child(0);
  engine::Ref<SceneObject> second = Stack()->Child(1);
  game->OnThongBaoNhanh("sixth", 30, false);
  // Destruction completes on the next step, so counting earlier would still include the removed
  // item.
  h.Step();
  ASSERT_EQ(Stack()->ChildCount(), 5);
  EXPECT_FALSE(second) << "the item at position 1 goes";
  EXPECT_EQ(Stack()->Child(0), first);
  EXPECT_EQ(TextOf(Stack()->Child(4)), "sixth");

  // A burst within one frame: the items being destroyed do not count.
  for (int i = 0; i < 4; ++i) game->OnThongBaoNhanh("burst " + std::to_string(i), 30, false);
  h.Step();
  // Four notices came in and four items went out. Counting items already marked for destruction
  // would remove too many.
  EXPECT_EQ(Stack()->ChildCount(), 5);
  EXPECT_EQ(TextOf(Stack()->Child(4)), "burst 3");
}

TEST_F(QuickNoticeTest, AClearedCacheGivesAFreshStack) {
  game->OnThongBaoNhanh("một", 2, true);
  engine::Ref<SceneObject> old = Stack();
  menus->DestroyallMenu("");
  game->OnThongBaoNhanh("hai", 2, true);
  ASSERT_NE(Stack(), nullptr);
  // Compared before the step, while the old stack still exists. The new notice must not land in a
  // stack that is about to be destroyed.
  EXPECT_NE(Stack(), old.Get());
  h.Step();
  EXPECT_FALSE(old);
  EXPECT_EQ(TextOf(Stack()->Child(0)), "hai");
}

TEST_F(QuickNoticeTest, TheSignInStyleSkipsRepeatsNamesByTextAndAlwaysHides) {
  // The sign-in screen's list: a scene object, not a cached menu.
  auto t = Inventory::LoadObjectResource("GameData/Menu/infoitem");
  SceneObject* list = engine::Instantiate(*t, layer);
  // Automatic hiding is always passed as false here, so the hiding seen later comes from the
  // sign-in style itself. The result is null when a repeat is skipped.
  auto show = [&](const char* s) {
    return ShowQuickNotice(list, s, 2, false, NoticeStyle::SignIn, game);
  };

  SceneObject* item = show("Sai mật khẩu");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->name(), "Sai mật khẩu");
  EXPECT_EQ(show("Sai mật khẩu"), nullptr) << "the same text is not shown twice at once";
  EXPECT_EQ(list->ChildCount(), 1);
  SceneObject* copy = show("Mất kết nối");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(list->ChildCount(), 2);

  h.StepSeconds(2.3);
  EXPECT_FALSE(item->activeSelf()) << "hides by itself although no automatic hide was asked";
  EXPECT_FALSE(copy->activeSelf());
  // Only items on show count as repeats; a hidden one with the same text does not block it.
  EXPECT_NE(show("Sai mật khẩu"), nullptr) << "shown again once hidden";

  // The game style, by contrast, shows repeats and names by length.
  SceneObject* a = ShowQuickNotice(list, "Lỗi", 2, true, NoticeStyle::Game, game);
  SceneObject* b = ShowQuickNotice(list, "Lỗi", 2, true, NoticeStyle::Game, game);
  ASSERT_TRUE(a && b);
  // The second call finds the first "Lỗi" busy and must use another item, not return null.
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name(), "3");
}

TEST_F(QuickNoticeTest, ANoticeItemPopsOutAfterTheLastRestart) {
  SceneObject* o = SceneObject::Create("item", layer);
  SceneObject::Create("other", layer);
  // Inactive while the component is added, so that the activation below is what starts the pop-in.
  o->SetActive(false);
  auto* item = o->AddComponent<menuinfoitem>();
  o->SetActive(true);
  EXPECT_EQ(o->GetSiblingIndex(), layer->ChildCount() - 1) << "moves in front when shown";
  // The pop-in grows from 0.3 to 1.2 within 0.2 s.
  EXPECT_EQ(o->localScale(), engine::Vec3(0.3f, 0.3f, 0));
  h.StepSeconds(0.2);
  EXPECT_EQ(o->localScale(), engine::Vec3(1.2f, 1.2f, 0));

  item->Disnable(1);
  h.StepSeconds(0.5);
  item->Disnable(1);
  // This is 1.45 s after the first call but 0.95 s after the second. Had the first wait survived,
  // the item would already be gone, since it needs only 1.2 s.
  h.StepSeconds(0.95);
  EXPECT_EQ(o->localScale(), engine::Vec3(1.2f, 1.2f, 0)) << "the wait restarted";
  h.StepSeconds(0.1);
  EXPECT_LT(o->localScale().x, 1.2f) << "shrinking 1 s after the second call";
  EXPECT_TRUE(o->activeSelf());
  // 1.25 s after the second call, past the wait and the shrinking.
  h.StepSeconds(0.2);
  EXPECT_FALSE(o->activeSelf());

  // Shown again while a pop-out waits, and hidden at once: nothing pending.
  o->SetActive(true);
  item->Disnable(0.5f);
  o->SetActive(false);
  o->SetActive(true);
  // Longer than the 0.5 s wait plus the shrinking, so a leftover pop-out would have hidden the
  // item by now.
  h.StepSeconds(1);
  EXPECT_TRUE(o->activeSelf()) << "hiding ended the pending pop-out";
}

TEST_F(QuickNoticeTest, TheOverlayShowsTextAndButtonAsAsked) {
  game->OnThongBao(true, "Đang kết nối...", false);
  EXPECT_TRUE(menuload->activeSelf());
  EXPECT_EQ(game->txtLoad->text, "Đang kết nối...");
  // The third argument switches the button component, not the overlay object, so the overlay can
  // show without accepting a click.
  EXPECT_FALSE(button->enabled());
  game->OnThongBao(true, "Kết bạn thành công.", true);
  EXPECT_TRUE(button->enabled());
  game->OnThongBao(false, "", false);
  EXPECT_FALSE(menuload->activeSelf());
  EXPECT_EQ(game->txtLoad->text, "");
  EXPECT_FALSE(button->enabled());
}

TEST_F(QuickNoticeTest, AFailedDownloadLeadsBackToSignIn) {
  bool signIn = false;
  // Stands in for the sign-in scene: loading it only sets the flag.
  engine::SceneManager::RegisterScene("Login", [&](engine::Scene&) { signIn = true; });
  game->menulogin->SetActive(true);
  game->OnTaiDuLieuLoi();
  EXPECT_FALSE(game->menulogin->activeSelf()) << "the loading screen does not stay up";
  EXPECT_TRUE(menuload->activeSelf());
  // Looks for the part that tells the player about returning to sign-in, so the rest of the
  // message may vary.
  EXPECT_NE(game->txtLoad->text.find("quay lại đăng nhập"), std::string::npos);
  EXPECT_TRUE(button->enabled());
  // Gives an automatic scene change the chance to happen; it must wait for the click.
  h.Step();
  EXPECT_FALSE(signIn) << "the player reads it first";
  button->onClick.Invoke();
  // The scene change asked for by the click is given a step to run before the flag is read.
  h.Step();
  EXPECT_TRUE(signIn);
}

}  // namespace
}  // namespace game::shelltest
