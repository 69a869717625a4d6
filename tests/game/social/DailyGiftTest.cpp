// The daily gift's box picks and their answers, and the online-gift
// countdown started by its push, on the real game scene.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/package/Package.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/social/QuaTangHangNgay.h"
#include "game/social/StatePushes.h"
#include "game/social/TimeQuaonl.h"
#include "tests/game/social/PushFixture.h"

namespace game::socialtest {
namespace {

using engine::SceneObject;

// Item templates of two gifts: gold and a flower, their amount on child 0.
void AddGiftItems() {
  // The package is built in memory, so no asset file is needed. The JSON of a template sits under
  // GameData/Item/ with the item's own name, which is the name the server's answer carries.
  engine::PackageBuilder b;
  for (const char* name : {"Vang", "HoaHong"}) {
    const std::string t = std::string(R"({"name": ")") + name +
                          R"(", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}],
               "children": [{"name": "txtSoLuong", "rect": {}, "components": [{"type": "Text"}]}]})";
    // A template needs its Image and Button at the root, since a shown gift is checked for a
    // disabled Button, and txtSoLuong must stay the first child because the amount is read from
    // Child(0).
    ASSERT_TRUE(b.AddBytes(std::string("GameData/Item/") + name + ".json", shelltest::Bytes(t)));
  }
  auto pkg = engine::Package::OpenBytes(b.Build().value());
  ASSERT_TRUE(pkg) << pkg.error();
  engine::Resources::AddPackage(std::move(pkg).value(), "daily gifts");
}

class DailyGift : public PushTest {
 protected:
  void SetUp() override {
    AddGiftItems();
    PushTest::SetUp();
    SceneObject* m = AllMenu::ins->OpenCreateMenu("menuQuaHangNgay", nullptr, true);
    ASSERT_NE(m, nullptr);
    menu = m;
    gift = m->GetComponent<QuaTangHangNgay>();
    ASSERT_NE(gift, nullptr);
    // Two picks are the fewest that let one test cover a middle pick and the last one.
    gift->soqua = 2;
    h.Step();
    // Whatever opening the menu sent is dropped, so Picks() counts just what the test itself
    // picks.
    net.socket().ClearEmits();
  }
  SceneObject* Box(int i) { return menu->Find("Panel/Hop/Hop" + std::to_string(i)); }
  void Pick(int i) { ui.Click(ui.PointOf(Box(i))); }
  int Picks() { return static_cast<int>(net.socket().EmitsOf("nhanquatanghangngay").size()); }
  // Name and amount both travel as JSON strings, so the amount "3" has to be turned into a number
  // before it can be added to the bag.
  void Opened(const std::string& name, const std::string& amount) {
    Push("Info", R"({"nhanquatanghangngay":{"namequa":")" + name + R"(","soluong":")" + amount + R"("}})");
  }
  // The bag is keyed by "item" plus the gift's name. A missing key counts as 0, so a test can
  // compare before and after without adding the item first.
  int InBag(const std::string& name) {
    auto it = Inventory::ins->ListItemThuong.find("item" + name);
    return it == Inventory::ins->ListItemThuong.end() ? 0 : it->second.soluong;
  }

  // A Ref reads as null once its object is destroyed, which is how a closed menu is recognised
  // after the finish click.
  engine::Ref<SceneObject> menu;
  QuaTangHangNgay* gift = nullptr;
};

TEST_F(DailyGift, APickWhileOneWaitsIsIgnored) {
  Pick(0);
  EXPECT_EQ(Picks(), 1);
  EXPECT_TRUE(gift->load);
  Pick(1);
  EXPECT_EQ(Picks(), 1) << "one pick at a time";
  // The ignored click must not move the selection either, or the answer would open the wrong box.
  EXPECT_EQ(gift->quachon.Get(), Box(0));
  Opened("HoaHong", "3");
  EXPECT_FALSE(gift->load);
  Pick(1);
  EXPECT_EQ(Picks(), 2);
}

TEST_F(DailyGift, GoldIsShownInItsBoxButNotAddedToTheBag) {
  // Both counts are taken first because the bag may already hold these items. The flower in the
  // second half shows that the bag does grow for an ordinary gift.
  const int gold = InBag("Vang");
  const int flowers = InBag("HoaHong");
  Pick(0);
  Opened("Vang", "500");
  ASSERT_EQ(Box(0)->ChildCount(), 1);
  SceneObject* shown = Box(0)->Child(0);
  EXPECT_EQ(shown->Child(0)->GetComponent<engine::Text>()->text, "500");
  EXPECT_FLOAT_EQ(shown->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(shown->localScale().y, 0.5f);
  EXPECT_FALSE(shown->GetComponent<engine::Button>()->enabled());
  EXPECT_FALSE(Box(0)->GetComponent<engine::Image>()->enabled()) << "the closed box picture goes";
  EXPECT_EQ(InBag("Vang"), gold);
  EXPECT_EQ(gift->soqua, 1);

  Pick(1);
  Opened("HoaHong", "3");
  EXPECT_EQ(InBag("HoaHong"), flowers + 3);
}

TEST_F(DailyGift, TheLastPickShowsTheFinishControlWhichOpensTheQuests) {
  SceneObject* finish = gift->btnNhanQua.Get();
  // soqua goes 2, 1, 0. The finish control has to be hidden before each of the two picks and show
  // only after the second answer.
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(finish->activeSelf()) << "picks left: " << 2 - i;
    Pick(i);
    Opened("HoaHong", "1");
  }
  EXPECT_EQ(gift->soqua, 0);
  ASSERT_TRUE(finish->activeSelf());
  Pick(2);
  EXPECT_EQ(Picks(), 2) << "no pick is left";

  SceneObject* quests = NetworkManager::ins->Nhiemvu->sceneObject();
  // The quest screen is hidden first, so finding it active afterwards proves that the click opened
  // it.
  quests->SetActive(false);
  ui.Click(ui.PointOf(finish));
  h.Step();
  EXPECT_TRUE(quests->activeSelf());
  EXPECT_EQ(menu.Get(), nullptr);
  EXPECT_EQ(AllMenu::ins->Cached("menuQuaHangNgay"), nullptr);
}

TEST_F(DailyGift, AGiftWithoutATemplateStillCountsThePick) {
  Pick(0);
  Opened("KhongCo", "2");
  EXPECT_FALSE(gift->load);
  EXPECT_EQ(gift->soqua, 1);
  // The bag does not depend on the template: the amount "2" is added although nothing can be drawn
  // in the box.
  EXPECT_EQ(InBag("KhongCo"), 2);
  EXPECT_TRUE(Logged("no item template"));
}

// ---- the online-gift countdown --------------------------------------------------

class OnlineGiftCountdown : public PushTest {};

TEST_F(OnlineGiftCountdown, ATimeOfZeroShowsTheReadyMarkOnTheNextFrame) {
  // The online-gift control: next gift's picture, the countdown, the ready mark.
  SceneObject* control = SceneObject::Create("QuaOnl");
  SceneObject::Create("hinh", control)->AddComponent<engine::Image>();
  SceneObject* countdown = SceneObject::Create("txtTimeQuaonl", control);
  CrGame::ins->txtTimeQuaonl = countdown->AddComponent<engine::Text>();
  countdown->AddComponent<TimeQuaonl>();
  SceneObject* ready = SceneObject::Create("sansang", control);
  // The countdown starts hidden so that the push has to show it, and its component gets no update
  // before then.
  countdown->SetActive(false);
  h.Step();

  // Handled as the channel hands it over, before the frame's updates.
  social::UpdateMoney(PushEvent{"updateMoney", *EventJson::Parse(R"({"TimeQuaOnline":0,"NameQuaOnl":"Vang"})")});
  EXPECT_TRUE(countdown->activeSelf());
  // The test itself leaves sansang active, so game code must have hidden it by now. The next frame
  // then swaps the two: the mark shows and the countdown hides.
  EXPECT_FALSE(ready->activeSelf());
  h.Step();
  EXPECT_TRUE(ready->activeSelf());
  EXPECT_FALSE(countdown->activeSelf());
}

}  // namespace
}  // namespace game::socialtest
