// The egg wheel "MenuQuayRong" from its template: the list answer fills the
// reels, the spin result starts them, closing empties them, and an egg in
// the bag opens the wheel at home and the gift dialog while visiting.

#include <gtest/gtest.h>

#include <string>

#include "BreedingFixture.h"
#include "engine/data/package/Package.h"
#include "engine/ui/EndlessScroll.h"
#include "engine/ui/Layout.h"
#include "game/care/ItemTrungRong.h"
#include "game/care/QuayRong.h"
#include "game/care/VongQuayRong.h"
#include "game/island/ThamBan.h"
#include "game/net/DownLoadAssetBundle.h"

namespace game::caretest {
namespace {

// Runs the egg wheel on parsed literals: list answers go straight to the wheel, and the spin
// result runs as the "rongquayra" operation. A reel is shown when the list has its OQuay key; a
// press then sends the egg's name, and the result spends the egg, stores the dragon and starts the
// reel. The menu stays cached but inactive until Open or an egg item activates it. EggInBag adds
// an egg item and a gift dialog to the same setup, to check which of the two menus an egg leads
// to.
constexpr const char* kList =
    R"({"status":"0","message":"","data":{)"
    R"("OQuay1":[{"name":"RongLua","tienhoa":0,"sao":"3"},{"name":"RongBang","tienhoa":1,"sao":"5"}]}})";

class EggWheel : public BreedingTest {
 protected:
  EggWheel() {
    LoadDragonPictures();
    menu = InstantiateAsset("GameData/Menu/MenuQuayRong", menus);
    menu->SetActive(false);
    // The egg item gets to the wheel through this cache entry, so the name must match.
    AllMenu::ins->menu["MenuQuayRong"] = menu;
    wheel = menu->GetComponent<VongQuayRong>();
    bag->AddItem("TrungRong", 2);
  }
  // The visiting hooks are global, and a test fills them with lambdas that capture its locals by
  // reference, so they must be cleared before anything can call them after that test.
  ~EggWheel() override { ThamBan::hooks() = {}; }

  // Dragon pictures "RongLua1" and "RongBang2" in the dragon package.
  void LoadDragonPictures() {
    engine::PackageBuilder b;
    for (const char* p : {"RongLua0", "RongLua1", "RongBang2"}) {
      ASSERT_TRUE(b.AddBytes(std::string("Assets/ChuaSuDung/Dragon/") + p + ".png",
                             shelltest::PngHeader(64, 64)));
    }
    auto pkg = engine::Package::OpenBytes(b.Build().value());
    ASSERT_TRUE(pkg) << pkg.error();
    const engine::PackageId id = engine::Resources::AddPackage(std::move(pkg).value(), "alldragon");
    DownLoadAssetBundle::SetBundleDragon({id, "alldragon"});
  }

  static RequestJson Answer(const std::string& json) {
    auto ans = RequestJson::Parse(json);
    EXPECT_TRUE(ans.ok());
    return *ans;
  }
  void Open(const std::string& list = kList) {
    menu->SetActive(true);
    wheel->XemTrungRong("TrungRong");
    wheel->KetQuaXemTrungRong(Answer(list));
    h.Step();
  }
  SceneObject* Reel(int r) const { return wheel->ORong[static_cast<std::size_t>(r)].Get(); }
  SceneObject* Content(int r) const { return wheel->Content(r); }

  SceneObject* menu = nullptr;
  engine::Ref<VongQuayRong> wheel;
};

// The list holds just OQuay1, so reels 0 and 2 stay hidden, and reel 0 is checked to have no
// EndlessScroll. An entry's name is Oitem, the reel number and the dragon's name. A tienhoa of 0
// selects picture RongLua1.
TEST_F(EggWheel, AListWithOnlyReelOneShowsItAloneAndItsEntries) {
  Open();
  EXPECT_FALSE(Reel(0)->activeSelf());
  EXPECT_TRUE(Reel(1)->activeSelf());
  EXPECT_FALSE(Reel(2)->activeSelf());
  EXPECT_TRUE(wheel->btnQuay->interactable);
  ASSERT_EQ(Content(1)->ChildCount(), 2);
  SceneObject* lua = Content(1)->FindChild("Oitem1RongLua");
  ASSERT_NE(lua, nullptr);
  EXPECT_TRUE(lua->activeSelf());
  EXPECT_EQ(lua->Child(0)->GetComponent<engine::Image>()->sprite->name(), "RongLua1")
      << "stage tienhoa + 1";
  EXPECT_EQ(lua->Child(1)->GetComponent<engine::Text>()->text, "3");
  EXPECT_NE(Content(1)->FindChild("Oitem1RongBang"), nullptr);
  EXPECT_NE(wheel->Reel(1)->sceneObject()->GetComponent<engine::EndlessScroll>(), nullptr);
  EXPECT_EQ(wheel->Reel(0)->sceneObject()->GetComponent<engine::EndlessScroll>(), nullptr);
}

TEST_F(EggWheel, AFailedListLeavesSpinDisabled) {
  // Set by hand so that the false below has to come from the failed answer and not from the
  // template.
  wheel->btnQuay->interactable = true;
  Open(R"({"status":"1","message":"Không có trứng"})");
  EXPECT_FALSE(wheel->btnQuay->interactable);
  EXPECT_EQ(Content(1)->ChildCount(), 0);
}

// The result has one element per reel, with the text "null" for the reels not in play, so element
// 1 drives reel 1. Once it has arrived, the exit is locked, the eggs are down from 2 to 1 and d9
// is already in the bag, all without a clock step.
TEST_F(EggWheel, SpinningSpendsOneEggAndTheResultStartsOnlyTheShownReel) {
  Open();
  wheel->BatDauQuay();
  EXPECT_FALSE(wheel->btnQuay->interactable) << "one press, one egg";
  EXPECT_TRUE(wheel->btnExit->interactable) << "a way out until the result";
  const auto sent = net.socket().EmitsOf("QuayRong");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].data, "\"TrungRong\"");

  // The island's "Info" push hands its "rongquayra" value on.
  auto result = EventJson::Parse(
      R"(["null",{"id":"d9","nameitem":"RongLua-Hiem","sao":"3","maxexp":"100","tienhoa":"0",)"
      R"("timedoi":"0","namerong":"Rồng Lửa","nameobject":"RongLua","ngoc":[]},"null"])");
  ASSERT_TRUE(result.ok());
  NetworkManager::Ops().Run("rongquayra", PushEvent{"Info", *result});
  EXPECT_EQ(wheel->soquay, 1);
  EXPECT_FALSE(wheel->btnExit->interactable);
  EXPECT_EQ(bag->GetItem("TrungRong"), 1);
  EXPECT_NE(BagDragon("d9"), nullptr);
  QuayRong* reel = wheel->Reel(1);
  EXPECT_TRUE(reel->enabled());
  // The target is an entry already in the reel, matched by nameobject, RongLua, and not by
  // nameitem, RongLua-Hiem.
  EXPECT_EQ(reel->RongQuayDuoc.Get(), Content(1)->FindChild("Oitem1RongLua"));
  EXPECT_FALSE(wheel->Reel(0)->enabled());
  EXPECT_FALSE(wheel->Reel(2)->enabled());
}

TEST_F(EggWheel, ClosingEmptiesTheReelsAndReopeningBuildsFreshOnes) {
  Open();
  // A Ref turns null once its object is destroyed, which a plain pointer could not show.
  engine::Ref<SceneObject> old = Content(1)->FindChild("Oitem1RongLua");
  wheel->ExitMenu();
  h.Step();
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_FALSE(old) << "entries destroyed";
  // The reset covers all three reels, used or not, because the next list may fill a different one:
  // the reopening below fills reel 0 and must find reel 1 hidden and empty.
  for (int r = 0; r < 3; ++r) {
    EXPECT_FALSE(Reel(r)->activeSelf());
    EXPECT_FALSE(wheel->Reel(r)->enabled());
    EXPECT_EQ(wheel->Reel(r)->sceneObject()->GetComponent<engine::EndlessScroll>(), nullptr);
    EXPECT_TRUE(Content(r)->GetComponent<engine::GridLayoutGroup>()->enabled());
    EXPECT_TRUE(Content(r)->GetComponent<engine::ContentSizeFitter>()->enabled());
    EXPECT_EQ(Content(r)->localPosition().y, 2.0f);
    EXPECT_EQ(Content(r)->localPosition().z, 0.0f);
  }
  Open(R"({"status":"0","data":{"OQuay0":[{"name":"RongBang","tienhoa":1,"sao":"1"}]}})");
  EXPECT_TRUE(Reel(0)->activeSelf());
  EXPECT_FALSE(Reel(1)->activeSelf());
  ASSERT_EQ(Content(0)->ChildCount(), 1);
  EXPECT_EQ(Content(0)->Child(0)->name(), "Oitem0RongBang");
  EXPECT_EQ(Content(1)->ChildCount(), 0);
}

class EggInBag : public EggWheel {
 protected:
  EggInBag() {
    gift = SceneObject::Create("MenuTangQua", menus);
    SceneObject* icon = SceneObject::Create("a", SceneObject::Create("b", SceneObject::Create("c",
                                                       SceneObject::Create("d", gift))));
    icon->AddComponent<engine::Image>();
    gift->SetActive(false);
    AllMenu::ins->menu["MenuTangQua"] = gift;
    egg = SceneObject::Create("TrungRong");
    egg->AddComponent<engine::Image>();
    // The label says 4 while the bag holds 2 eggs, so a gift limit of 4 must have been read from
    // the label.
    MakeText("txtSoLuong", egg, "4");
    item = egg->AddComponent<ItemTrungRong>();
    item->nametrung = "TrungRong";
  }

  SceneObject* gift = nullptr;
  SceneObject* egg = nullptr;
  ItemTrungRong* item = nullptr;
};

TEST_F(EggInBag, AtHomeTheEggOpensTheWheel) {
  item->XemTrungRong();
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_EQ(item->VongquayRong.Get(), wheel.Get());
  EXPECT_EQ(wheel->nameTrung, "TrungRong");
  EXPECT_FALSE(wheel->btnQuay->interactable) << "until the list comes";
}

// QuaNha returning true is what turns the egg from the wheel to the gift hooks. The name is handed
// over with the prefix "item*", and VongquayRong stays unset.
TEST_F(EggInBag, WhileVisitingTheEggIsOfferedAsAGiftUpToItsCount) {
  int max = -1;
  std::string offered;
  ThamBan& visit = ThamBan::hooks();
  visit.QuaNha = [] { return true; };
  visit.SetMaxSoluong = [&](int n) { max = n; };
  visit.XemTangQua = [&](std::string_view name, std::string_view) { offered = name; };
  item->XemTrungRong();
  EXPECT_EQ(max, 4);
  EXPECT_EQ(offered, "item*TrungRong");
  EXPECT_FALSE(menu->activeSelf()) << "never the wheel";
  EXPECT_FALSE(item->VongquayRong);
}

}  // namespace
}  // namespace game::caretest
