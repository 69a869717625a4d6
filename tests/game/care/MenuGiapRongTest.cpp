// The armour screen on its real template, with the real bag window's
// dragon grid and gem list and a dragon package of pictures and models:
// tabs and the dragon list, the armour lists through wearing and removing
// (on the manual clock), the recipe texts, forging and upgrading.

#include "game/care/MenuGiapRong.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Template.h"
#include "engine/data/render/RenderResources.h"
#include "engine/data/package/Package.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"
#include "game/net/DownLoadAssetBundle.h"
#include "game/shell/ItemDragon.h"
#include "tests/CaseName.h"
#include "tests/LogCapture.h"
#include "tests/game/care/CareScreenFixture.h"
#include "tests/game/shell/ShellFixture.h"

namespace game::caretest {
namespace {

using engine::SceneObject;

// The folder under which the package below files its dragon pictures and models.
constexpr const char* kDragon = "Assets/ChuaSuDung/Dragon/";

// Puts the real armour screen beside a bag wired to the parts of the real bag window. AddDragon
// and Own fill the bag, Choose and Wear play a press together with its answer, and the readers
// (Rows, Count, Model, Showcase) tell what is shown. The readers skip objects that are already
// being destroyed, so they can be used before the next frame.
class ArmourScreen : public CareScreenFixture<MenuGiapRong> {
 protected:
  void SetUp() override {
    ScreenRoadFixture::SetUp();
    engine::InstallRenderResources();  // pictures from the assets root, whatever the working folder
    // The package has to be in place before a test adds dragons, because their pictures are looked
    // up in it.
    DragonPackage();
    auto window = engine::Resources::Load<engine::Template>("GameData/Menu/menuTuiDo");
    ASSERT_TRUE(window);
    SceneObject* w = engine::Instantiate(*window, Bag().sceneObject());
    // The bag's fields are pointed at the parts of the window just made, found by path; a renamed
    // part fails the assertion below instead of some later test.
    bag->TuiRong = w->Find("tuirong/ContentRong");
    bag->ItemRong = w->Find("Mau/ItemRong");
    bag->OSlot = w->Find("Mau/OSlot");
    bag->contentNgoc = w->Find("tuingoc/ContentNgoc");
    bag->SlotNgoc = w->Find("Mau/SlotNgoc");
    ASSERT_TRUE(bag->TuiRong && bag->ItemRong && bag->OSlot && bag->contentNgoc && bag->SlotNgoc);
    // Makes the slots for dragons. It needs the grid and the slot template set above, and
    // AddDragon needs the slots.
    bag->LoadSlotRong(4);
  }

  // Pictures (stage 1 and 2) and models (stage 2) of the kinds the tests use.
  void DragonPackage() {
    engine::PackageBuilder b;
    // No kind here contains "GiapThin", although tests add such dragons: their pictures must be
    // found under the kind with that word taken out.
    for (const char* kind : {"RongLuaMatXanh", "RongLuaMatXanh+GiapDo", "RongLuaMatXanh+GiapKimLoai",
                             "RongLuaMatXanh+GiapNgocXanh", "RongMaTroi", "RongMaTroi+GiapDo",
                             "RongMaTroi+GiapKimLoai", "RongMaTroi+GiapNgocXanh"}) {
      for (const char* stage : {"1", "2"}) {
        // Stage is the last character of the file name, so "RongMaTroi" gives "RongMaTroi1.png"
        // and "RongMaTroi2.png". Models follow for stage 2 only.
        ASSERT_TRUE(b.AddBytes(std::string(kDragon) + kind + stage + ".png", shelltest::PngHeader(64, 64)));
      }
      const std::string model = std::string(kind) + "2";
      // The model's root carries the same name as its file, which is what Model() reads back to
      // tell which one is drawn.
      ASSERT_TRUE(b.AddBytes(std::string(kDragon) + model + ".json",
                             shelltest::Bytes(R"({"name": ")" + model +
                                              R"(", "children": [{"name": "Body", "children": [{"name": "bong",
                                                 "children": [{"name": "s"}]}]}, {"name": "Anim"}]})")));
    }
    auto pkg = engine::Package::OpenBytes(b.Build().value());
    ASSERT_TRUE(pkg) << pkg.error();
    const engine::PackageId id = engine::Resources::AddPackage(std::move(pkg).value(), "alldragon");
    // Hands the new package to the dragon loader; without it the pictures and models above would
    // not be found by kind.
    DownLoadAssetBundle::SetBundleDragon({id, "alldragon"});
  }

  // Only id, kind and stage matter to the tests, with one exception: the 5 is the number that a
  // row of the dragon list must show.
  void AddDragon(const std::string& id, const std::string& kind, std::uint8_t tienhoa) {
    bag->AddItemRong(id, "Rong-Hiem", 5, 1, 0, 10, tienhoa, 0, "", kind, false, RequestJson(), false);
  }
  SceneObject* BagDragon(const std::string& id) {
    // The grid's last child is not a slot, so the loop stops one short of it: with five children
    // it looks at 0 to 3. A dragon is the first child of its slot and is named by its id.
    for (int i = 0; i + 1 < bag->TuiRong->ChildCount(); ++i) {
      SceneObject* slot = bag->TuiRong->Child(i);
      if (slot->ChildCount() > 0 && slot->Child(0)->name() == id) return slot->Child(0);
    }
    return nullptr;
  }
  // A missing object or one without an image gives an empty pointer, so tests check for a sprite
  // before comparing two of them.
  static engine::SpritePtr SpriteOf(SceneObject* o) {
    auto* img = o ? o->GetComponent<engine::Image>() : nullptr;
    return img ? static_cast<const engine::SpritePtr&>(img->sprite) : nullptr;
  }
  // The sprite's name tells kind and stage together, such as "RongMaTroi2", which makes a wrong
  // picture readable in a failure.
  static std::string PictureName(SceneObject* o) {
    auto* img = o ? o->GetComponent<engine::Image>() : nullptr;
    return img && img->sprite.get() ? img->sprite->name() : "(none)";
  }

  // Names of the rows of a list (its template left out), rows that stay.
  static std::vector<std::string> Rows(SceneObject* content) {
    std::vector<std::string> out;
    // Child 0 is the hidden row template, so rows start at 1.
    for (int i = 1; content && i < content->ChildCount(); ++i) {
      // A removed row stays among the children until the frame ends, so it is left out here by its
      // state.
      if (!content->Child(i)->isDestroying()) out.push_back(content->Child(i)->name());
    }
    return out;
  }
  // Two pieces of the same armour are two rows with the same name, so owning more shows as a
  // higher count and not as a number in a row.
  static int Count(SceneObject* content, const std::string& name) {
    int n = 0;
    for (const std::string& r : Rows(content)) n += r == name ? 1 : 0;
    return n;
  }
  // Where several rows share the name, the first one that stays is taken.
  SceneObject* Row(SceneObject* content, const std::string& name) {
    for (int i = 1; i < content->ChildCount(); ++i) {
      if (!content->Child(i)->isDestroying() && content->Child(i)->name() == name) return content->Child(i);
    }
    // ASSERT macros need a function that returns nothing, so the failure is recorded by hand.
    ADD_FAILURE() << "no row " << name;
    return nullptr;
  }
  // The model drawn under a holder ("(none)" when empty).
  static std::string Model(SceneObject* holder) {
    for (int i = 0; holder && i < holder->ChildCount(); ++i) {
      // A replaced model may still hang under the holder for the rest of the frame; skipping it
      // gives the new one.
      if (holder->Child(i)->isDestroying()) continue;
      const std::string name = holder->Child(i)->name();
      // Cuts the suffix of an instantiated copy: "RongMaTroi2(Clone)" reads as "RongMaTroi2".
      const std::size_t copy = name.find("(Clone)");
      return copy == std::string::npos ? name : name.substr(0, copy);
    }
    return "(none)";
  }
  std::vector<std::string> Showcase() {
    std::vector<std::string> out;
    SceneObject* spots = screen->Part("giaodienRen/objRong");
    // Each of the three spots holds its model under child 1.
    for (int i = 0; i < 3; ++i) out.push_back(Model(spots->Child(i)->Child(1)));
    return out;
  }
  SceneObject* Worn() { return screen->Part("giaodien2/khunggiap")->Child(0); }
  SceneObject* RemoveControl() { return screen->Part("giaodien2/imgthaogiap"); }

  // Chooses the dragon of row id on page 2; its "ChonRong" answered with giap.
  void Choose(const std::string& id, const std::string& giap) {
    // ChonRong takes no argument, so the row's picture, child 1, must be selected before the call.
    // An empty giap in the answer means that the dragon wears nothing.
    Select(Row(screen->ListRong(), id)->Child(1));
    screen->ChonRong();
    EXPECT_EQ(AnswerNext(R"({"status":"0","giaprong":")" + giap + R"("})"),
              R"({"class":"GiapRong","method":"ChonRong","data":{"idrong":")" + id + R"("}})");
  }
  // Wears the piece of that wear-page row; the request text sent.
  std::string Wear(const std::string& giap, const std::string& answer) {
    // Here the piece's picture is child 0 of the row. A success starts the effect, so after this
    // returns the bag is already changed while the screen's lists still wait for the clock.
    Select(Row(screen->ListGiap(), giap)->Child(0));
    screen->ChonGiap();
    return AnswerNext(answer);
  }
};

// ---- opening ------------------------------------------------------------------

TEST_F(ArmourScreen, TheOpenerAsksTheServerAndOpensTheScreenOnSuccess) {
  NetworkManager::Ops().Clear();
  h.Register(care::Register);
  menus().OpenMenuGiapRong();
  const std::string sent = AnswerNext(R"({"status":"1","message":"Chưa mở tính năng"})");
  // The request goes on with account data, so only its beginning is compared.
  EXPECT_NE(sent.find(R"("class":"GiapRong","method":"GetAll","data":{"taikhoan":)"), std::string::npos) << sent;
  EXPECT_EQ(Notices(), std::vector<std::string>{"Chưa mở tính năng"});
  // A refusal must leave no screen behind; the second try below then shows that the opener works
  // again after it.
  EXPECT_EQ(menus().Cached("MenuGiapRong"), nullptr);
  menus().OpenMenuGiapRong();
  AnswerNext(R"({"status":"0"})");
  SceneObject* menu = menus().Cached("MenuGiapRong");
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(menu->GetComponent<MenuGiapRong>(), nullptr);
}

TEST_F(ArmourScreen, CreationMovesThePopupsOnTopAndShowsTheForgePage) {
  // The material is owned before the screen opens, because nothing between opening and the checks
  // would refresh the counts.
  Own("itemManhThep", 4);
  Own("itemUru", 1);
  Open("MenuGiapRong");
  // Each moved object became the layer's first child, in turn (the
  // fixture then puts the menu itself at the front).
  std::vector<SceneObject*> firsts;
  for (int i = 0; i < layer->ChildCount(); ++i) {
    if (layer->Child(i) != root) firsts.push_back(layer->Child(i));
  }
  // Each moved object pushes the earlier ones down, so the list reads backwards: GdRenGiap was
  // moved first and GdNangCapGiap last.
  EXPECT_EQ(firsts, (std::vector<SceneObject*>{screen->GdNangCapGiap.Get(), screen->hieuungren.Get(),
                                                screen->GdThongtinren.Get(), screen->GdRenGiap.Get()}));
  for (SceneObject* o : firsts) EXPECT_FALSE(o->activeSelf()) << o->name();
  std::vector<std::string> counts;
  for (int i = 0; i < 4; ++i) counts.push_back(TextOf(screen->Part("vatpham")->Child(i)));
  // ManhThep and Uru are the second and fourth materials shown; the two not owned read "0" instead
  // of staying blank.
  EXPECT_EQ(counts, (std::vector<std::string>{"0", "4", "0", "1"}));
  EXPECT_TRUE(screen->Part("giaodienRen")->activeSelf());
  EXPECT_FALSE(screen->Part("giaodien2")->activeSelf());
  EXPECT_FALSE(screen->OnPage2());
  const auto alpha = [&](const char* b) { return screen->Part(b)->GetComponent<engine::Image>()->color.a; };
  EXPECT_FLOAT_EQ(alpha("btngd1"), 1);
  // The button of the page or tab not shown is faded to 140 of 255, about 0.55.
  EXPECT_FLOAT_EQ(alpha("btngd2"), 140.f / 255.f);
  screen->LoadGd2();
  EXPECT_TRUE(screen->OnPage2());
  EXPECT_TRUE(screen->Part("giaodien2")->activeSelf());
  EXPECT_FALSE(screen->Part("giaodienRen")->activeSelf());
  EXPECT_FLOAT_EQ(alpha("btngd1"), 140.f / 255.f);
  // The word "Sapphire" belongs to the button "btnMatXanhSapphire", so a button's name is not
  // always "btn" plus the tab's word.
  screen->OpenTab("Sapphire");
  EXPECT_FLOAT_EQ(alpha("btnMatXanhSapphire"), 1);
  EXPECT_FLOAT_EQ(alpha("btnMatXanh"), 140.f / 255.f);
}

TEST_F(ArmourScreen, ItemInformationIsAForcedAskShownUntilRelease) {
  Own("itemGiapDo-", 1);
  Open("MenuGiapRong");
  // With this flag off an ordinary press sends nothing, as the next test shows. The request below
  // goes out all the same, which is what makes it a forced ask.
  NetworkManager::isSend = false;
  Select(Row(screen->ListRen(), "GiapDo-")->Child(0));
  screen->XemInfoGiap(true);
  NetworkManager::isSend = true;
  // The text comes in "thongtin" and is shown although the status is "1".
  EXPECT_EQ(AnswerNext(R"({"status":"1","thongtin":"Giáp Đỏ: +10% máu"})"),
            R"({"class":"Main","method":"XemShop","data":{"nameitem":"GiapDo-"}})");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Giáp Đỏ: +10% máu"});
  // Counts characters and not bytes: "Giáp Đỏ: +10% máu" has 17 characters, but its accented
  // letters take more than one byte each in UTF-8.
  EXPECT_EQ(screen->length, 17);
  screen->XemInfoGiap(false);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(ArmourScreen, ChoosingWhileTheRoadIsClosedDoesNothing) {
  AddDragon("d1", "RongLuaMatXanh", 2);
  Open("MenuGiapRong");
  screen->LoadGd2();
  NetworkManager::isSend = false;
  Select(Row(screen->ListRong(), "d1")->Child(1));
  screen->ChonRong();
  // The flag is static and outlives the test, so it is set back before the checks.
  NetworkManager::isSend = true;
  EXPECT_FALSE(screen->RongChon);
  EXPECT_EQ(http().OpenCount(), 0u);
}

// How many logged lines hold `part`.
int Mentions(const ::testsupport::LogCapture& log, std::string_view part) {
  // Counts lines and not occurrences, so a line holding the text twice adds one.
  int n = 0;
  for (const std::string& line : log.lines) n += line.find(part) != std::string::npos ? 1 : 0;
  return n;
}

// ---- tabs and the dragon list ---------------------------------------------------

struct ListedCase {
  // One dragon and one tab; "listed" says whether that dragon may appear on page 2 of that tab.
  const char* name;
  const char* kind;
  std::uint8_t tienhoa;
  const char* tab;
  bool listed;
};

class Eligibility : public ArmourScreen, public ::testing::WithParamInterface<ListedCase> {};

TEST_P(Eligibility, ListsStageTwoDragonsOfTheTabsKinds) {
  const ListedCase& c = GetParam();
  // Dragon, screen, tab and page come in this order so that the list is built once everything it
  // depends on is set.
  AddDragon("d1", c.kind, c.tienhoa);
  Open("MenuGiapRong");
  screen->OpenTab(c.tab);
  screen->LoadGd2();
  EXPECT_EQ(Rows(screen->ListRong()), c.listed ? std::vector<std::string>{"d1"} : std::vector<std::string>{});
  if (c.listed) {
    SceneObject* picture = Row(screen->ListRong(), "d1")->Child(1);
    // The picture object is named after the dragon's kind, while the row is named after its id.
    // Later tests read the chosen dragon's kind from that name.
    EXPECT_EQ(picture->name(), c.kind);
    EXPECT_EQ(PictureName(picture), PictureName(BagDragon("d1")->Child(0)));
    EXPECT_EQ(TextOf(Row(screen->ListRong(), "d1")->Child(3)), "5");
  }
}

// Both conditions must hold: the first two cases differ only in stage, and the last has the right
// stage but a kind of another tab. Worn armour, the part after "+", does not keep a dragon out.
INSTANTIATE_TEST_SUITE_P(
    Table, Eligibility,
    ::testing::Values(ListedCase{"GiapThinArmouredAtStageTwo", "RongLuaMatXanhGiapThin+GiapDo", 2, "MatXanh", true},
                      ListedCase{"GiapThinArmouredAtStageOne", "RongLuaMatXanhGiapThin+GiapDo", 1, "MatXanh", false},
                      ListedCase{"PlainKindAtStageTwo", "RongMaTroi", 2, "MaTroi", true},
                      ListedCase{"AnotherTabsKind", "RongMaTroi+GiapDo", 2, "MatXanh", false}),
    ::testsupport::CaseName{});

TEST_F(ArmourScreen, TheBagPictureOfAGiapThinDragonIsTheKindWithoutGiapThin) {
  AddDragon("d1", "RongLuaMatXanhGiapThin+GiapDo", 2);
  // "GiapThin" is dropped and the stage added at the end: "RongLuaMatXanhGiapThin+GiapDo" at stage
  // 2 becomes "RongLuaMatXanh+GiapDo2".
  EXPECT_EQ(PictureName(BagDragon("d1")->Child(0)), "RongLuaMatXanh+GiapDo2");
}

TEST_F(ArmourScreen, ABagWithOnlyItsFinalChildListsNothing) {
  // The final child is no slot, even when it holds something that looks
  // like a listed dragon.
  AddDragon("d1", "RongLuaMatXanh", 2);
  SceneObject* grid = engine::CreateUiObject("ContentRong", bag->sceneObject());
  // The dragon is looked up through the bag's old grid, so it has to be moved before the field is
  // pointed at the new one.
  BagDragon("d1")->SetParent(engine::CreateUiObject("btnThemSlot", grid), false);
  bag->TuiRong = grid;
  Open("MenuGiapRong");
  screen->LoadGd2();
  EXPECT_TRUE(Rows(screen->ListRong()).empty());
}

TEST_F(ArmourScreen, PressingTheCurrentTabAgainChangesNothing) {
  AddDragon("d1", "RongLuaMatXanh", 2);
  Open("MenuGiapRong");
  screen->LoadGd2();
  Choose("d1", "GiapDo-");
  SceneObject* rowBefore = Row(screen->ListRong(), "d1");
  // Becomes false if the row is destroyed, so a rebuild is noticed even when it makes a new row
  // with the same name.
  const engine::Ref<SceneObject> row(rowBefore);
  screen->OpenTab("MatXanh");
  // Gives a destroyed row the time to go; without the step the reference could still hold after a
  // rebuild.
  h.Step();
  EXPECT_TRUE(screen->RongChon);
  EXPECT_TRUE(row) << "the dragon list was not rebuilt";
  EXPECT_EQ(Model(screen->Part("giaodien2/khungrong")->Child(0)), "RongLuaMatXanh2");
  EXPECT_TRUE(Worn()->activeSelf());
}

TEST_F(ArmourScreen, ATabSwitchRedrawsTheShowcaseOnPageOne) {
  Open("MenuGiapRong");
  // The showcase is not drawn at once on opening: it is empty here and filled after a quarter of a
  // second. A tab switch needs no such wait, one step is enough.
  EXPECT_EQ(Showcase(), (std::vector<std::string>{"(none)", "(none)", "(none)"}));
  h.StepSeconds(0.25);
  EXPECT_EQ(Showcase(), (std::vector<std::string>{"RongLuaMatXanh+GiapKimLoai2", "RongLuaMatXanh+GiapDo2",
                                                  "RongLuaMatXanh+GiapNgocXanh2"}));
  screen->OpenTab("MaTroi");
  h.Step();
  EXPECT_EQ(Showcase(),
            (std::vector<std::string>{"RongMaTroi+GiapKimLoai2", "RongMaTroi+GiapDo2", "RongMaTroi+GiapNgocXanh2"}));
  EXPECT_EQ(TextOf(screen->Part("vatpham")->Child(0)), "0") << "the template's text without material";
}

TEST_F(ArmourScreen, ATabSwitchOnPageTwoRebuildsTheListAndClearsTheChoice) {
  AddDragon("d1", "RongLuaMatXanh", 2);
  AddDragon("d2", "RongMaTroi+GiapDo", 2);
  Open("MenuGiapRong");
  // Lets the first showcase be drawn, so that there are three real models to compare after the
  // switch.
  h.StepSeconds(0.25);
  screen->LoadGd2();
  Choose("d1", "GiapDo-");
  const std::vector<std::string> showcase = Showcase();
  screen->OpenTab("MaTroi");
  h.Step();
  EXPECT_EQ(Rows(screen->ListRong()), std::vector<std::string>{"d2"});
  // The chosen dragon belongs to the old tab, so the choice, its model and its worn piece all have
  // to go with the list.
  EXPECT_FALSE(screen->RongChon);
  EXPECT_EQ(Model(screen->Part("giaodien2/khungrong")->Child(0)), "(none)");
  EXPECT_FALSE(Worn()->activeSelf());
  EXPECT_EQ(Showcase(), showcase) << "page 2 leaves the showcase alone";
}

// ---- armour lists, wearing and removing ----------------------------------------

class Wearing : public ArmourScreen {
 protected:
  // Every test here starts on page 2 with two plain pieces and one reinforced piece in the bag,
  // and with dragon "d1" chosen and wearing nothing.
  void SetUp() override {
    ArmourScreen::SetUp();
    Own("itemGiapDo-", 2);
    Own("itemGiapKimLoai-CuongHoa", 1);
    AddDragon("d1", "RongLuaMatXanh", 2);
    Open("MenuGiapRong");
    screen->LoadGd2();
    Choose("d1", "");
  }
  // The usual success: the dragon's id, its new kind with the armour added after "+", and the
  // piece that was put on.
  static constexpr const char* kWorn =
      R"({"status":"0","id":"d1","nameobject":"RongLuaMatXanh+GiapDo","giaprong":"GiapDo-"})";
};

TEST_F(Wearing, EveryOwnedPieceIsARowInEachList) {
  // Two owned "GiapDo-" make two rows. Both lists, the one for forging and the one for wearing,
  // show the same pieces in the same order.
  const std::vector<std::string> rows{"GiapDo-", "GiapDo-", "GiapKimLoai-CuongHoa"};
  EXPECT_EQ(Rows(screen->ListRen()), rows);
  EXPECT_EQ(Rows(screen->ListGiap()), rows);
  EXPECT_EQ(SpriteOf(Row(screen->ListGiap(), "GiapDo-")->Child(0)), Inventory::LoadSprite("GiapDo-"));
  EXPECT_TRUE(SpriteOf(Row(screen->ListRen(), "GiapDo-")->Child(0)));
  // The grid lays the rows out side by side; the hidden row template takes no cell.
  engine::UiSystem::Install(h.runtime());
  h.Step();
  SceneObject* list = screen->ListGiap();  // on the page shown
  const auto x = [&](int i) { return list->Child(i)->GetComponent<engine::RectTransform>()->anchoredPosition().x; };
  EXPECT_LT(x(1), x(2));
  EXPECT_LT(x(2), x(3));
  // Equal gaps show that the rows fill neighbouring cells.
  EXPECT_FLOAT_EQ(x(2) - x(1), x(3) - x(2));
}

TEST_F(Wearing, WearingTakesOneRowFromEachListAfterTheEffect) {
  EXPECT_EQ(Wear("GiapDo-", kWorn),
            R"({"class":"GiapRong","method":"MacGiap","data":{"idrong":"d1","giap":"GiapDo-"}})");
  EXPECT_TRUE(screen->hieuungren->activeSelf());
  // Stops just short of the end of the effect. At 1.6 seconds the lists are unchanged and at 1.8
  // they are updated, so the wait ends between the two; other tests step 1.75 seconds or more to
  // get past it.
  h.StepSeconds(1.6);
  EXPECT_EQ(Count(screen->ListRen(), "GiapDo-"), 2) << "the screen waits for the effect";
  EXPECT_EQ(Count(screen->ListGiap(), "GiapDo-"), 2);
  h.StepSeconds(0.2);
  EXPECT_FALSE(screen->hieuungren->activeSelf());
  EXPECT_EQ(Count(screen->ListRen(), "GiapDo-"), 1);
  EXPECT_EQ(Count(screen->ListGiap(), "GiapDo-"), 1);
  EXPECT_TRUE(Worn()->activeSelf());
  EXPECT_TRUE(RemoveControl()->activeSelf());
  // Wearing changes the kind of the chosen dragon, so its name, its picture and its model must all
  // move to the armoured one.
  EXPECT_EQ(screen->RongChon->name(), "RongLuaMatXanh+GiapDo");
  EXPECT_EQ(PictureName(screen->RongChon.Get()), "RongLuaMatXanh+GiapDo2");
  EXPECT_EQ(Model(screen->Part("giaodien2/khungrong")->Child(0)), "RongLuaMatXanh+GiapDo2");

  screen->ThaoGiap();
  // The answer still names the piece that came off: that name tells which row to add back to each
  // list.
  EXPECT_EQ(AnswerNext(R"({"status":"0","id":"d1","nameobject":"RongLuaMatXanh","giaprong":"GiapDo-"})"),
            R"({"class":"GiapRong","method":"ThaoGiap","data":{"idrong":"d1"}})");
  h.StepSeconds(1.75);
  EXPECT_EQ(Count(screen->ListRen(), "GiapDo-"), 2);
  EXPECT_EQ(Count(screen->ListGiap(), "GiapDo-"), 2);
  EXPECT_FALSE(Worn()->activeSelf());
  EXPECT_FALSE(RemoveControl()->activeSelf());
  EXPECT_EQ(screen->RongChon->name(), "RongLuaMatXanh");
  // The bag went from 2 to 1 on wearing and is back at 2.
  EXPECT_EQ(bag->GetItem("GiapDo-"), 2);
}

TEST_F(Wearing, TheBagDragonTakesTheAnswersKindAndItsStageTwoPicture) {
  // No time is stepped after the answer, so these checks run while the effect is still playing.
  Wear("GiapDo-", kWorn);
  // The bag follows the answer at once; only the screen waits.
  auto* dragon = BagDragon("d1")->GetComponent<ItemDragon>();
  EXPECT_EQ(dragon->nameObjectDragon, "RongLuaMatXanh+GiapDo");
  EXPECT_EQ(PictureName(BagDragon("d1")->Child(0)), "RongLuaMatXanh+GiapDo2");
  EXPECT_EQ(bag->GetItem("GiapDo-"), 1);
}

TEST_F(Wearing, ClosingInsideTheEffectStillUpdatesTheBag) {
  Wear("GiapDo-", kWorn);
  // Taken before closing, because afterwards the screen and its fields can no longer be asked.
  const engine::Ref<SceneObject> fx(screen->hieuungren.Get());
  const engine::Ref<SceneObject> menu(root);
  screen->Close();
  // Runs past the moment when the effect would have ended, so any work still waiting for it comes
  // due with the screen already gone.
  h.StepSeconds(2);
  EXPECT_FALSE(menu);
  EXPECT_FALSE(fx) << "the effect goes with the screen";
  EXPECT_EQ(menus().Cached("MenuGiapRong"), nullptr);
  EXPECT_EQ(bag->GetItem("GiapDo-"), 1);
  EXPECT_EQ(BagDragon("d1")->GetComponent<ItemDragon>()->nameObjectDragon, "RongLuaMatXanh+GiapDo");
}

TEST_F(Wearing, AFailedWearShowsTheMessageAndChangesNothing) {
  Wear("GiapDo-", R"({"status":"1","message":"Rồng đã mặc giáp"})");
  // The wait shows that a refusal schedules nothing for later either: the rows are still both
  // there after the usual effect time.
  h.StepSeconds(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Rồng đã mặc giáp"});
  EXPECT_EQ(Count(screen->ListGiap(), "GiapDo-"), 2);
  EXPECT_EQ(bag->GetItem("GiapDo-"), 2);
  EXPECT_FALSE(screen->hieuungren->activeSelf());
}

TEST_F(Wearing, AnAnswerNamingAnotherDragonLeavesTheBagDragonsAlone) {
  // No dragon in the bag has the id "zz", so none changes its kind. The piece was still used, and
  // one of its two rows goes.
  Wear("GiapDo-", R"({"status":"0","id":"zz","nameobject":"RongLuaMatXanh+GiapDo","giaprong":"GiapDo-"})");
  EXPECT_EQ(BagDragon("d1")->GetComponent<ItemDragon>()->nameObjectDragon, "RongLuaMatXanh");
  h.StepSeconds(1.75);
  EXPECT_EQ(Count(screen->ListGiap(), "GiapDo-"), 1);
}

TEST_F(Wearing, ASuccessWithoutTheNewKindIsRefusedAndChangesNothing) {
  ::testsupport::LogCapture log;
  // The answer says success but has no "nameobject". Taking the piece without knowing the new kind
  // would leave bag and dragon at odds, so neither is touched, and one log line reports it.
  Wear("GiapDo-", R"({"status":"0","id":"d1","giaprong":"GiapDo-"})");
  h.StepSeconds(2);
  EXPECT_EQ(BagDragon("d1")->GetComponent<ItemDragon>()->nameObjectDragon, "RongLuaMatXanh");
  EXPECT_EQ(bag->GetItem("GiapDo-"), 2);
  EXPECT_EQ(Count(screen->ListGiap(), "GiapDo-"), 2);
  EXPECT_EQ(Mentions(log, "\"MacGiap\" answered without"), 1);
}

// ---- choosing ------------------------------------------------------------------

TEST_F(Wearing, ChoosingADragonWithoutArmourHidesTheWornIconAndTheRemoveControl) {
  // The same dragon is chosen twice with different answers, so the worn icon follows the latest
  // answer and not what the bag knows.
  Choose("d1", "GiapKimLoai-CuongHoa");
  EXPECT_TRUE(Worn()->activeSelf());
  EXPECT_TRUE(RemoveControl()->activeSelf());
  // Checked first because two empty sprites would also compare equal on the next line.
  EXPECT_TRUE(SpriteOf(Worn()));
  EXPECT_EQ(SpriteOf(Worn()), Inventory::LoadSprite("GiapKimLoai-CuongHoa"));
  Choose("d1", "");
  EXPECT_FALSE(Worn()->activeSelf());
  EXPECT_FALSE(RemoveControl()->activeSelf());
}

TEST_F(ArmourScreen, WearingWithoutAChosenDragonSendsNothing) {
  Own("itemGiapDo-", 1);
  Open("MenuGiapRong");
  screen->LoadGd2();
  Select(Row(screen->ListGiap(), "GiapDo-")->Child(0));
  // Both calls are made without a chosen dragon: neither sends a request, and one notice is left
  // on screen.
  screen->ChonGiap();
  screen->ThaoGiap();
  EXPECT_EQ(http().OpenCount(), 0u);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Bạn chưa chọn rồng!"});
}

// ---- have/need of a recipe -------------------------------------------------------

struct NeedCase {
  const char* name;
  // The value -1 skips the call that would add the entry, which keeps "not in the bag at all"
  // apart from a count of 0.
  int daThuoc;       // -1: none in the bag
  int gemRow;        // the gem list's "ngocdo-5" count; -1: no row
  int gemItem;       // the bag's "itemngocdo-5" count; -1: none
  const char* recipe;
  // Lists visible children only; a child of "allitem" that the recipe does not name is expected to
  // be hidden.
  std::vector<std::pair<std::string, std::string>> shown;  // allitem child, its text
  bool pressable;
};

class Recipe : public ArmourScreen, public ::testing::WithParamInterface<NeedCase> {};

TEST_P(Recipe, TextsAndTheConfirmButtonFollowTheBag) {
  const NeedCase& c = GetParam();
  if (c.daThuoc >= 0) Own("itemDaThuoc", c.daThuoc);
  if (c.gemItem >= 0) Own("itemngocdo-5", c.gemItem);
  if (c.gemRow >= 0) bag->AddNgoc("ngocdo-5", c.gemRow);
  Open("MenuGiapRong");
  // The spot and the object inside it have the same name; the inner one is selected, and its name
  // is what the request carries.
  Select(screen->Part("giaodienRen/objRong/GiapDo-/GiapDo-"));
  screen->RenGiap();
  EXPECT_EQ(AnswerNext(R"({"status":"0","data":{"allitem":)" + std::string(c.recipe) +
                       R"(,"kimcuong":"200","namegiap":"Giáp Đỏ"}})"),
            R"({"class":"GiapRong","method":"GetInfoRenGiap","data":{"namegiap":"GiapDo-"}})");
  SceneObject* pop = screen->GdRenGiap.Get();
  EXPECT_TRUE(pop->activeSelf());
  SceneObject* all = pop->FindChild("allitem");
  std::vector<std::pair<std::string, std::string>> shown;
  for (int i = 0; i < all->ChildCount(); ++i) {
    // Child 1 of each material holds its have/need text.
    if (all->Child(i)->activeSelf()) shown.emplace_back(all->Child(i)->name(), TextOf(all->Child(i)->Child(1)));
  }
  EXPECT_EQ(shown, c.shown);
  SceneObject* ok = pop->FindChild("btnxacnhan");
  // The button can be pressed only when every shown material is enough; a single red one blocks
  // it.
  EXPECT_EQ(static_cast<bool>(ok->GetComponent<engine::Selectable>()->interactable), c.pressable);
  EXPECT_EQ(TextOf(ok->Child(1)), "200");
  EXPECT_EQ(TextOf(pop->FindChild("txtbancomuon")), "Bạn có muốn rèn <color=yellow>Giáp Đỏ</color> hay không?");
}

// Amounts come as a number or as a string and must read the same. In the gem case the item count
// of 9 would cover the 3 needed, but the gem list holds 2, so "2/3" stays red. "VayRong" has no
// child to show it, so even 99 of it blocks nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Recipe,
    ::testing::Values(
        NeedCase{"ThreeOfFiveIsShort", 3, -1, -1, R"([{"name":"DaThuoc","soluong":5}])",
                 {{"DaThuoc", "<color=red>3/5</color>"}}, false},
        NeedCase{"FiveOfFiveIsEnough", 5, -1, -1, R"([{"name":"DaThuoc","soluong":"5"}])",
                 {{"DaThuoc", "<color=lime>5/5</color>"}}, true},
        NeedCase{"MissingMaterial", -1, -1, -1, R"([{"name":"DaThuoc","soluong":"5"}])",
                 {{"DaThuoc", "<color=red>0/5</color>"}}, false},
        NeedCase{"GemCountedFromTheGemListNotTheItemCounts", 5, 2, 9,
                 R"([{"name":"DaThuoc","soluong":"5"},{"name":"ngocdo-5","soluong":"3"}])",
                 {{"DaThuoc", "<color=lime>5/5</color>"}, {"ngocdo-5", "<color=red>2/3</color>"}}, false},
        NeedCase{"GemWithAnEmptyGemList", 5, -1, 9, R"([{"name":"ngocdo-5","soluong":"1"}])",
                 {{"ngocdo-5", "<color=red>0/1</color>"}}, false},
        NeedCase{"EntryWithoutAChildIsNeitherShownNorBlocking", 5, -1, -1,
                 R"([{"name":"VayRong","soluong":"99"},{"name":"DaThuoc","soluong":"5"}])",
                 {{"DaThuoc", "<color=lime>5/5</color>"}}, true}),
    ::testsupport::CaseName{});

TEST_F(ArmourScreen, ForgeInformationFollowsItsSpotAndHidesOnFalse) {
  Own("itemDaThuoc", 1);
  Open("MenuGiapRong");
  // The argument is "xem+" and the piece's name to show the panel, or the word "false" to hide it.
  screen->InfoRenGiap("xem+GiapNgocXanh-");
  AnswerNext(R"({"status":"0","data":{"allitem":[{"name":"DaThuoc","soluong":"2"}]}})");
  SceneObject* panel = screen->GdThongtinren.Get();
  EXPECT_TRUE(panel->activeSelf());
  // The panel is placed 2 units to the left of the spot of the piece asked about.
  EXPECT_FLOAT_EQ(panel->position().x, screen->Part("giaodienRen/objRong/GiapNgocXanh-")->position().x - 2);
  EXPECT_EQ(TextOf(panel->FindChild("allitem")->FindChild("DaThuoc")->Child(1)), "<color=red>1/2</color>");
  screen->InfoRenGiap("false");
  EXPECT_FALSE(panel->activeSelf());
}

// ---- forging and upgrading ------------------------------------------------------

class Forge : public ArmourScreen {
 protected:
  void SetUp() override {
    ArmourScreen::SetUp();
    // With 3 pieces and 7 stones each forge below can take its share and leave a remainder, so a
    // wrong amount is seen.
    Own("itemGiapDo-", 3);
    Own("itemDaThuoc", 7);
    Open("MenuGiapRong");
  }
  // Confirms a forge (of "GiapKimLoai-") answered with json.
  void XnRenWith(const std::string& json) {
    // Calls the confirm directly with the piece's name, leaving out the popup that the first test
    // goes through.
    screen->XnRen("GiapKimLoai-");
    AnswerNext(json);
  }
  // Choosing a piece on the forge page shows it in "imggiap", whose first child is the upgrade
  // button. Its press asks for the price, so the caller has to answer next.
  void PressUpgradeOf(const std::string& giap) {
    Select(Row(screen->ListRen(), giap)->Child(0));
    screen->ChonGiapgd1();
    screen->Part("giaodienRen/imggiap")->Child(0)->GetComponent<engine::Button>()->onClick.Invoke();
  }
};

TEST_F(Forge, ForgingWithTwoPiecesRemovesTwoRowsFromEachListAndAddsTheNewPiece) {
  Select(screen->Part("giaodienRen/objRong/GiapKimLoai-/GiapKimLoai-"));
  screen->RenGiap();
  // This answer gives the confirm button its piece. The shown name "x" plays no part in it: the
  // request below carries "GiapKimLoai-", the piece that was selected.
  AnswerNext(R"({"status":"0","data":{"allitem":[],"kimcuong":"1","namegiap":"x"}})");
  screen->GdRenGiap->FindChild("btnxacnhan")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(AnswerNext(R"({"status":"0","namegiap":"GiapKimLoai-",
                           "allitem":[{"name":"GiapDo-","soluong":"2"},{"name":"DaThuoc","soluong":5}]})"),
            R"({"class":"GiapRong","method":"RenGiap","data":{"namegiap":"GiapKimLoai-"}})");
  EXPECT_FALSE(screen->GdRenGiap->activeSelf());
  // The bag follows the answer at once: 3 - 2 = 1 piece and 7 - 5 = 2 stones left, plus the one
  // new piece.
  EXPECT_EQ(bag->GetItem("GiapDo-"), 1);
  EXPECT_EQ(bag->GetItem("DaThuoc"), 2);
  EXPECT_EQ(bag->GetItem("GiapKimLoai-"), 1);
  h.StepSeconds(1.75);
  for (SceneObject* list : {screen->ListRen(), screen->ListGiap()}) {
    // Two of the three "GiapDo-" rows are gone and the new piece comes last. The stones are no
    // armour and never had a row.
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"GiapDo-", "GiapKimLoai-"}));
  }
}

TEST_F(Forge, AForgeAnswerEntryWithANegativeCountIsSkipped) {
  ::testsupport::LogCapture log;
  XnRenWith(R"({"status":"0","namegiap":"GiapKimLoai-",
                "allitem":[{"name":"GiapDo-","soluong":"-2"},{"name":"DaThuoc","soluong":"1"}]})");
  // Taking away -2 would raise the count from 3 to 5. Only that entry is passed over: the stone is
  // still taken, 7 - 1 = 6, and the new piece is still given.
  EXPECT_EQ(bag->GetItem("GiapDo-"), 3) << "a negative count gives nothing back";
  EXPECT_EQ(bag->GetItem("DaThuoc"), 6);
  EXPECT_EQ(bag->GetItem("GiapKimLoai-"), 1);
  EXPECT_EQ(Mentions(log, "skipped"), 1);
}

TEST_F(Forge, UpgradingAPlainPieceSwapsOneRowInEachList) {
  PressUpgradeOf("GiapDo-");
  EXPECT_EQ(AnswerNext(R"({"status":"0","namegiap":"GiapDo-","giakc":"50","data":{"name":"Giáp Đỏ"}})"),
            R"({"class":"GiapRong","method":"XemGiaGiap","data":{"namegiap":"GiapDo-"}})");
  SceneObject* pop = screen->GdNangCapGiap.Get();
  EXPECT_TRUE(pop->activeSelf());
  EXPECT_EQ(TextOf(pop->Child(0)), "Bạn có muốn nâng cấp <color=yellow>Giáp Đỏ</color> hay không?");
  EXPECT_EQ(TextOf(pop->Child(1)->Child(1)), "50");
  pop->Child(1)->GetComponent<engine::Button>()->onClick.Invoke();
  // The answer names the plain piece; the reinforced one is that name with "CuongHoa" added, so
  // "GiapDo-" becomes "GiapDo-CuongHoa".
  AnswerNext(R"({"status":"0","namegiap":"GiapDo-"})");
  EXPECT_FALSE(pop->activeSelf());
  EXPECT_EQ(bag->GetItem("GiapDo-"), 2);
  EXPECT_EQ(bag->GetItem("GiapDo-CuongHoa"), 1);
  h.StepSeconds(1.75);
  for (SceneObject* list : {screen->ListRen(), screen->ListGiap()}) {
    // One of the three plain rows has become a reinforced row, the same in both lists.
    EXPECT_EQ(Count(list, "GiapDo-"), 2);
    EXPECT_EQ(Count(list, "GiapDo-CuongHoa"), 1);
  }
  EXPECT_FALSE(screen->Part("giaodienRen/imggiap")->activeSelf());
}

TEST_F(Forge, TwoOffersThenConfirmSendOneUpgradeForTheSecond) {
  Own("itemGiapNgocXanh-", 1);
  // The new piece is added to the bag after the screen has opened, so the lists must be loaded
  // again before its row can be selected.
  screen->LoadItemGiap();
  PressUpgradeOf("GiapDo-");
  AnswerNext(R"({"status":"0","namegiap":"GiapDo-","giakc":"50","data":{"name":"a"}})");
  PressUpgradeOf("GiapNgocXanh-");
  AnswerNext(R"({"status":"0","namegiap":"GiapNgocXanh-","giakc":"60","data":{"name":"b"}})");
  screen->GdNangCapGiap->Child(1)->GetComponent<engine::Button>()->onClick.Invoke();
  // Each offer has to replace the action of the one before. If they piled up on the button, this
  // single press would open two requests.
  EXPECT_EQ(http().OpenCount(), 1u);
  EXPECT_EQ(AnswerNext(R"({"status":"1","message":"Không đủ kim cương"})"),
            R"({"class":"GiapRong","method":"NangCapGiap","data":{"namegiap":"GiapNgocXanh-"}})");
  EXPECT_TRUE(screen->GdNangCapGiap->activeSelf()) << "a refusal leaves the offer open";
}

TEST_F(Forge, AReinforcedPieceShowsNoUpgradeButton) {
  Own("itemGiapKimLoai-CuongHoa", 1);
  screen->LoadItemGiap();
  Select(Row(screen->ListRen(), "GiapDo-")->Child(0));
  screen->ChonGiapgd1();
  SceneObject* chosen = screen->Part("giaodienRen/imggiap");
  // The plain piece shows the button first, so that hiding it for the reinforced one is a real
  // change and not just how the screen started.
  EXPECT_TRUE(chosen->Child(0)->activeSelf());
  Select(Row(screen->ListRen(), "GiapKimLoai-CuongHoa")->Child(0));
  screen->ChonGiapgd1();
  EXPECT_TRUE(chosen->activeSelf());
  EXPECT_FALSE(chosen->Child(0)->activeSelf());
}

TEST_F(Forge, TheTemplateBindsNoActionToTheReplacedConfirms) {
  // Only run-time actions can be replaced; a template-bound one would stay.
  for (SceneObject* confirm : {screen->GdRenGiap->FindChild("btnxacnhan"), screen->GdNangCapGiap->Child(1),
                               screen->Part("giaodienRen/imggiap")->Child(0)}) {
    // Pressed before any offer has given the buttons an action, so a request here could only come
    // from one bound in the template.
    confirm->GetComponent<engine::Button>()->onClick.Invoke();
  }
  h.Step();
  EXPECT_EQ(http().OpenCount(), 0u);
}

}  // namespace
}  // namespace game::caretest
