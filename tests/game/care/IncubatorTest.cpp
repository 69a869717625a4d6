// The incubator "MenuLongAp" on its real template: the opening answer's
// cages and list, choosing, feeding, the countdown on the manual clock and
// collecting on a bag with dragons; then the level panel's experience
// animation and the breakthrough texts.

#include "game/care/MenuApRong.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BreedingFixture.h"
#include "engine/core/Time.h"
#include "engine/data/package/Package.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/care/LaiRong.h"
#include "game/net/DownLoadAssetBundle.h"
#include "game/shell/ItemDragon.h"
#include "game/shell/QuaBay.h"
#include "tests/CaseName.h"
#include "tests/game/care/CareScreenFixture.h"

namespace game::caretest {
namespace {

using engine::SceneObject;

// A cage of the opening answer.
std::string Cage(bool lock, const std::string& id = "", float sec = 0, float timeap = 0) {
  // An empty id makes "rong" null, which is an unoccupied cage. The kind is fixed to RongLua, the
  // one LoadDragonPackage supplies.
  std::string rong = id.empty() ? "null" : R"({"id":")" + id + R"(","nameobject":"RongLua"})";
  return R"({"lock":)" + std::string(lock ? "true" : "false") + R"(,"rong":)" + rong +
         R"(,"sec":)" + engine::text::ToString(sec) + R"(,"timeap":)" +
         engine::text::ToString(timeap) + "}";
}

// The fields are spliced into the answer as raw JSON, so each must be valid JSON by itself. The
// eight texts have indexes 0 to 7, which leaves breakthrough level 8 without one.
struct Level {
  std::string exp = "50", maxExp = "100", levelDotPha = "0";
  std::string texts = R"(["t0","t1","t2","t3","t4","t5","t6","t7"])";
  // The needed level is a quoted string, unlike the two amounts. It equals the player level set in
  // SetUp, so the level requirement is met by default.
  std::string need = R"({"BuiTienYeuCau":10,"DaDotPhaYeuCau":2,"LevelYeuCau":"20"})";
};

// A cage's position in the vector becomes its key, LongAp0 onwards. An empty string leaves the key
// out altogether, which differs from a cage holding no dragon. The comma after each cage is valid
// because "levelLongAp" follows.
std::string Opening(const std::vector<std::string>& cages, const Level& l = {}) {
  std::string data;
  for (std::size_t i = 0; i < cages.size(); ++i) {
    if (!cages[i].empty()) data += R"("LongAp)" + std::to_string(i) + R"(":)" + cages[i] + ",";
  }
  return R"({"status":"0","message":"","data":{)" + data + R"("levelLongAp":3,"expLongAp":)" +
         l.exp + R"(,"maxExpLongAp":)" + l.maxExp +
         R"(,"GiamThoiGian":5,"GiamKeo":4,"GiamThoiGianDotPha":1,"GiamKeoDotPha":2,"levelDotPha":)" +
         l.levelDotPha + R"(},"allTxtDotPha":)" + l.texts + R"(,"YeuCauDotPha":)" + l.need + "}";
}

// Joins the real incubator screen to a bag with four dragon slots. Tests add dragons before
// opening, so that the opening's list can find them, then press through the helpers and answer the
// request that results.
class Incubator : public CareScreenFixture<MenuApRong> {
 protected:
  void SetUp() override {
    ScreenRoadFixture::SetUp();
    CaptureLog();
    LoadDragonPackage();
    // The bag window is a real template too. Its grid, dragon entry and slot are wired by hand
    // before LoadSlotRong(4) creates the slots.
    SceneObject* window = InstantiateAsset("GameData/Menu/menuTuiDo", Bag().sceneObject());
    bag->TuiRong = window->Find("tuirong/ContentRong");
    bag->ItemRong = window->Find("Mau/ItemRong");
    bag->OSlot = window->Find("Mau/OSlot");
    bag->LoadSlotRong(4);
    // The player's level is read from this text; the breakthrough tests compare it with the needed
    // level.
    level = SceneObject::Create("txtLevel")->AddComponent<engine::Text>();
    level->text = "20";
    game().txtLevel = level;
    // Later counts start from these amounts: 2 and 3 candies for prices and feeding, 4 potions for
    // upgrades.
    Own("itemThucAnKeoBonBon", 2);
    Own("itemThucAnKeoSuaBoKobe", 3);
    Own("itemThuocTienThuong", 4);
  }
  void TearDown() override {
    // The dragon bundle is static, so it is cleared here lest the next test inherit this package.
    DownLoadAssetBundle::SetBundleDragon({});
    CareScreenFixture::TearDown();
  }

  // Pictures and models of RongLua stages 1 and 2 in the dragon package.
  void LoadDragonPackage() {
    engine::PackageBuilder b;
    const std::string dir = "Assets/ChuaSuDung/Dragon/";
    // File names are the kind followed by the stage. Both stages are needed because a dragon
    // incubates as stage 1 and turns into stage 2 when done.
    for (const char* p : {"RongLua1", "RongLua2"}) {
      ASSERT_TRUE(b.AddBytes(dir + p + ".png", shelltest::PngHeader(64, 64)));
      const std::string model =
          R"({"name":")" + std::string(p) +
          R"(","components":[{"type":"SortingGroup"}],"children":[)"
          R"({"name":"Body","children":[{"name":"bong","children":[{"name":"s"}]}]},{"name":"Bay"}]})";
      ASSERT_TRUE(b.AddBytes(dir + p + ".json", shelltest::Bytes(model)));
    }
    auto pkg = engine::Package::OpenBytes(b.Build().value());
    ASSERT_TRUE(pkg) << pkg.error();
    const engine::PackageId id = engine::Resources::AddPackage(std::move(pkg).value(), "alldragon");
    DownLoadAssetBundle::SetBundleDragon({id, "alldragon"});
  }

  // A RongLua of that stage in the dragon bag, with its "lock" shown or not.
  void AddDragon(const std::string& id, int stage = 1, int sao = 3, bool lock = false) {
    // The second argument joins kind and rarity; the list row shows that rarity as "Hiếm". Stars
    // and stage are narrowed to one byte, so they must stay within 0 to 255.
    bag->AddItemRong(id, "RongLua-Hiem", static_cast<std::uint8_t>(sao), 0, 0, 0,
                     static_cast<std::uint8_t>(stage), 0, "", "RongLua", false, RequestJson(),
                     lock);
  }
  // A dragon is the first child of its slot and is named by its id. The loop stops before the
  // grid's last child, which is the add-slot button and not a slot. Returns null when no slot
  // holds the id.
  SceneObject* BagDragon(const std::string& id) {
    SceneObject* grid = bag->TuiRong.Get();
    for (int i = 0; i + 1 < grid->ChildCount(); ++i) {
      SceneObject* slot = grid->Child(i);
      if (slot->ChildCount() > 0 && slot->Child(0)->name() == id) return slot->Child(0);
    }
    return nullptr;
  }

  // Passes the answer straight to ParseData, without a request, then steps a frame so that
  // destroyed objects are gone before the checks. A failed ASSERT here leaves only this helper;
  // the calling test carries on.
  void OpenWith(const std::vector<std::string>& cages, const Level& l = {}) {
    Open("MenuLongAp");
    auto ans = RequestJson::Parse(Opening(cages, l));
    ASSERT_TRUE(ans.ok());
    screen->ParseData(*ans);
    h.Step();
  }

  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    SceneObject* content = screen->ListContent();
    // Child 0 is the row template. Rows marked for destruction are skipped, since they remain
    // children until the frame ends.
    for (int i = 1; i < content->ChildCount(); ++i) {
      if (!content->Child(i)->isDestroying()) out.emplace_back(content->Child(i)->name());
    }
    return out;
  }
  // The picture, the row's first child, is what a press selects and what gets tinted. A missing
  // row fails the test but returns null, so callers must cope with it.
  SceneObject* RowPicture(const std::string& id) {
    SceneObject* row = screen->ListContent()->FindChild(id);
    EXPECT_NE(row, nullptr) << id;
    return row ? row->Child(0) : nullptr;
  }
  engine::Color RowColour(const std::string& id) {
    SceneObject* p = RowPicture(id);
    return p ? p->GetComponent<engine::Image>()->color : engine::Color{};
  }
  // The handler takes no argument and works from the selected object, so Select has to come first.
  // The candy and collect helpers follow the same pattern.
  void PressRow(const std::string& id) {
    Select(RowPicture(id));
    screen->ChonRong();
  }
  // Option 0 is ThucAnKeoBonBon and option 1 is ThucAnKeoSuaBoKobe.
  void PressCandy(int option) {
    Select(Feed()->Child(option)->Child(0));
    screen->BtnNuoi();
  }
  void PressCollect(int cage) {
    Select(screen->AllbtnNhanRong->Child(cage));
    screen->NhanRong();
  }

  // The feeding options and the add marker share one parent, btnNuoi, which is moved from cage to
  // cage; position checks therefore look at that parent.
  SceneObject* Feed() { return screen->btnNuoi->Child(1); }
  SceneObject* AddMarker() { return screen->btnNuoi->Child(0); }
  bool Raising(int i) { return screen->objDangNuoi->Child(i)->activeSelf(); }
  bool Collectable(int i) { return screen->AllbtnNhanRong->Child(i)->activeSelf(); }
  // The model in cage i: its template's name, "" for none.
  std::string ModelName(int i) {
    SceneObject* m = screen->Model(i);
    if (!m) return "";
    std::string n(m->name());
    // Instances carry the seven-character suffix "(Clone)"; cutting it leaves the template name,
    // such as RongLua2.
    if (n.ends_with("(Clone)")) n.resize(n.size() - 7);
    return n;
  }
  float ModelScale(int i) { return screen->Model(i) ? screen->Model(i)->localScale().x : 0; }
  int Effects(SceneObject* under) {
    int n = 0;
    for (int i = 0; i < under->ChildCount(); ++i) {
      // The bool adds 0 or 1. Effects already marked for destruction are not counted.
      n += under->Child(i)->name().starts_with("animApXong") && !under->Child(i)->isDestroying();
    }
    return n;
  }

  // Chooses the bag dragon id into the first free cage with these prices.
  void Choose(const std::string& id, int bonbon = 1, int sua = 1) {
    PressRow(id);
    AnswerNext(R"({"status":"0","giaKeoBonBon":)" + std::to_string(bonbon) +
               R"(,"giaKeoSuaBoKoBe":)" + std::to_string(sua) + "}");
  }

  engine::Text* level = nullptr;
};

// ---- the opening answer ------------------------------------------------------------

struct SecCase {
  const char* name;
  // Seconds left as the answer gives them; the cage is done at 1, not at 0.
  float sec;
  bool collectable;
};

class IncubatorOpening : public Incubator, public ::testing::WithParamInterface<SecCase> {};

TEST_P(IncubatorOpening, AtOrBelowOneSecondACageIsCollectable) {
  AddDragon("d1");
  OpenWith({Cage(false, "d1", GetParam().sec, 100), Cage(true), Cage(true)});
  // A finished cage shows the stage 2 model at scale 30, an unfinished one the stage 1 model at
  // scale 42.
  const bool done = GetParam().collectable;
  EXPECT_EQ(Collectable(0), done);
  EXPECT_EQ(Raising(0), !done);
  EXPECT_EQ(ModelName(0), done ? "RongLua2" : "RongLua1");
  EXPECT_FLOAT_EQ(ModelScale(0), done ? 30 : 42);
  // A finished cage still counts as occupied until its dragon is collected.
  EXPECT_TRUE(screen->dangap[0]);
  EXPECT_EQ(screen->idronglongap[0], "d1");
  EXPECT_EQ(RowColour("d1").r, 90.f / 255) << "an incubating dragon's row is grey";
}

INSTANTIATE_TEST_SUITE_P(Sec, IncubatorOpening,
                         ::testing::Values(SecCase{"sec 0", 0, true},
                                           SecCase{"sec 0.5", 0.5f, true},
                                           SecCase{"sec 1", 1, true}, SecCase{"sec 2", 2, false}),
                         ::testsupport::CaseName{});

TEST_F(Incubator, LockFalseDestroysTheCoverOfCagesOneAndTwoOnly) {
  Open("MenuLongAp");
  // The Ref turns false once its object is destroyed, so this extra child of cage 0 reveals
  // whether parsing removed anything there.
  engine::Ref<SceneObject> second = SceneObject::Create("Nen", screen->Cage(0));
  auto ans = RequestJson::Parse(Opening({Cage(false), Cage(false), Cage(true)}));
  ASSERT_TRUE(ans.ok());
  screen->ParseData(*ans);
  h.Step();
  EXPECT_TRUE(second) << "cage 0 is never unlocked";
  EXPECT_EQ(screen->Cage(1)->FindChild("khoa"), nullptr);
  EXPECT_NE(screen->Cage(2)->FindChild("khoa"), nullptr);
}

TEST_F(Incubator, AMissingCageStaysAsTheTemplateHasIt) {
  // The empty string leaves LongAp2 out of the answer; the log has to name that key.
  OpenWith({Cage(false), Cage(false), ""});
  EXPECT_NE(screen->Cage(2)->FindChild("khoa"), nullptr);
  EXPECT_TRUE(Logged("LongAp2"));
}

TEST_F(Incubator, TheAddMarkerGoesToTheFirstFreeUnlockedCage) {
  AddDragon("d1");
  // Cage 0 is occupied and cage 1 locked, which leaves cage 2 as the first candidate.
  OpenWith({Cage(false, "d1", 50, 100), Cage(true), Cage(false)});
  EXPECT_TRUE(AddMarker()->activeSelf());
  EXPECT_EQ(screen->btnNuoi->position(), screen->Cage(2)->position());
}

// Stage 1 is listed and stage 2 is not. A row's children are, in order, the picture named after
// the kind, the rarity and the star count.
TEST_F(Incubator, OnlyYoungDragonsAreListed) {
  AddDragon("young", 1, 5);
  AddDragon("grown", 2);
  OpenWith({Cage(false), Cage(true), Cage(true)});
  EXPECT_EQ(Rows(), std::vector<std::string>{"young"});
  SceneObject* row = screen->ListContent()->FindChild("young");
  EXPECT_EQ(row->Child(0)->name(), "RongLua");
  EXPECT_EQ(TextOf(row->Child(1)), "Hiếm");
  EXPECT_EQ(TextOf(row->Child(2)), "5");
  EXPECT_EQ(RowColour("young").r, 1);
}

TEST_F(Incubator, TheListLaysItsRowsOutSideBySide) {
  // Created before the screen opens, because the positions compared below come from the layout
  // pass.
  engine::testing::UiDriver ui(h);  // with the layout pass
  AddDragon("a");
  AddDragon("b");
  OpenWith({Cage(false), Cage(true), Cage(true)});
  h.Step();
  SceneObject* content = screen->ListContent();
  auto x = [&](const char* id) {
    return content->FindChild(id)->GetComponent<engine::RectTransform>()->anchoredPosition().x;
  };
  EXPECT_FLOAT_EQ(x("b") - x("a"), 160) << "row width 150 and spacing 10";
}

TEST_F(Incubator, NoYoungDragonOrABagWithoutSlotsGivesAnEmptyList) {
  AddDragon("grown", 2);
  OpenWith({Cage(false), Cage(true), Cage(true)});
  EXPECT_TRUE(Rows().empty());

  // A grid whose only child is the add-slot button has no slots to walk. LoadDra must then clear
  // the list without touching the row template.
  SceneObject* bare = SceneObject::Create("ContentRong");
  SceneObject::Create("btnThemSlot", bare);
  bag->TuiRong = bare;
  screen->LoadDra();
  h.Step();
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(screen->ListContent()->ChildCount(), 1) << "the row template stays";
}

TEST_F(Incubator, TheCandyCountersShowTheBag) {
  OpenWith({Cage(false), Cage(true), Cage(true)});
  SceneObject* body = root->Child(0);
  EXPECT_EQ(TextOf(body->FindChild("ThucAnKeoBonBon")->Child(1)), "2");
  EXPECT_EQ(TextOf(body->FindChild("ThucAnKeoSuaBoKobe")->Child(1)), "3");
}

// ---- the countdown ---------------------------------------------------------------

struct TimeCase {
  const char* name;
  float left;
  const char* text;
};

class IncubatorCountdown : public Incubator, public ::testing::WithParamInterface<TimeCase> {};

// The extra 0.1 s in the answer is used up by the single 0.1 s step, leaving exactly the case's
// time. OpenWith is avoided because its own step would take off a further amount.
TEST_P(IncubatorCountdown, ShowsTheTimeLeft) {
  AddDragon("d1");
  Open("MenuLongAp");
  auto ans = RequestJson::Parse(
      Opening({Cage(false, "d1", GetParam().left + 0.1f, 7200), Cage(true), Cage(true)}));
  ASSERT_TRUE(ans.ok());
  screen->ParseData(*ans);
  h.Step(0.1f);
  EXPECT_EQ(screen->txttime[0]->text.value(), GetParam().text);
}

// 3725.4 s is 3600 + 2 x 60 + 5 with the fraction dropped, hence 01:02:05. Below an hour the hours
// are left out, and 59.9 is cut to 59, not rounded to a minute.
INSTANTIATE_TEST_SUITE_P(Times, IncubatorCountdown,
                         ::testing::Values(TimeCase{"hours", 3725.4f, "Đang nuôi...01:02:05"},
                                           TimeCase{"under a minute", 59.9f, "Đang nuôi...00:59"}),
                         ::testsupport::CaseName{});

// ---- choosing ----------------------------------------------------------------------

TEST_F(Incubator, ChoosingGreysTheRowAndPricesTheCandies) {
  AddDragon("d1", 1, 4);
  AddDragon("d2");
  OpenWith({Cage(false), Cage(true), Cage(true)});
  PressRow("d1");
  // The prices are set around the owned amounts: 5 exceeds the 2 owned and turns red, while 3
  // equals the 3 owned and stays plain.
  const std::string sent = AnswerNext(R"({"status":"0","giaKeoBonBon":5,"giaKeoSuaBoKoBe":3})");
  EXPECT_EQ(sent,
            R"({"class":"LongAp","method":"ChonRong","data":{"nameobject":"RongLua","sao":"4"}})");
  EXPECT_EQ(RowColour("d1").r, 90.f / 255);
  EXPECT_EQ(ModelName(0), "RongLua1");
  EXPECT_FLOAT_EQ(ModelScale(0), 42);
  // The holder takes the dragon's id as its name; taking the dragon out empties it again.
  EXPECT_EQ(screen->Holder(0)->name(), "d1");
  EXPECT_TRUE(Feed()->activeSelf());
  EXPECT_FALSE(AddMarker()->activeSelf());
  EXPECT_EQ(TextOf(Feed()->Child(0)->Child(0)->Child(0)), "<color=red>5</color>") << "2 owned";
  EXPECT_EQ(TextOf(Feed()->Child(1)->Child(0)->Child(0)), "3") << "3 owned";

  // A dragon that is chosen but not yet fed does not hold its cage, so the second choice replaces
  // the first in cage 0.
  Choose("d2");
  EXPECT_EQ(RowColour("d1").r, 1) << "the earlier choice turns white";
  EXPECT_EQ(RowColour("d2").r, 90.f / 255);
  EXPECT_EQ(screen->idronglongap[0], "d2");
  EXPECT_EQ(screen->Holder(0)->ChildCount(), 1);
}

// Real clicks at screen points must reach the row picture and the candy button, which the Select
// helpers bypass. The step after opening gives the layout a frame before the points are taken.
TEST_F(Incubator, APlayersTapsChooseAndFeed) {
  engine::testing::UiDriver ui(h);
  AddDragon("d1");
  OpenWith({Cage(false), Cage(true), Cage(true)});
  h.Step();
  ui.Click(engine::testing::UiDriver::PointOf(RowPicture("d1")));
  EXPECT_EQ(AnswerNext(R"({"status":"0","giaKeoBonBon":1,"giaKeoSuaBoKoBe":1})"),
            R"({"class":"LongAp","method":"ChonRong","data":{"nameobject":"RongLua","sao":"3"}})");
  ui.Click(engine::testing::UiDriver::PointOf(Feed()->Child(1)->Child(0)));
  EXPECT_EQ(
      AnswerNext(R"({"status":"0","timeap":60,"truitem":1})"),
      R"({"class":"LongAp","method":"NuoiRong","data":{"idrong":"d1","LongAp":"0","ItemChon":"ThucAnKeoSuaBoKobe"}})");
  EXPECT_TRUE(Raising(0));
}

// The second press acts as a toggle on the device: the cage is emptied and no request goes out.
TEST_F(Incubator, PressingTheChosenRowAgainTakesItOut) {
  AddDragon("d1");
  OpenWith({Cage(false), Cage(true), Cage(true)});
  Choose("d1");
  PressRow("d1");
  h.Step();
  EXPECT_EQ(http().OpenCount(), 0u);
  EXPECT_EQ(screen->Model(0), nullptr);
  EXPECT_EQ(screen->idronglongap[0], "");
  EXPECT_EQ(RowColour("d1").r, 1);
  EXPECT_TRUE(AddMarker()->activeSelf());
  EXPECT_FALSE(Feed()->activeSelf());
}

// The same removal as pressing the row again, reached from the cage; the holder's name must be
// cleared along with the id.
TEST_F(Incubator, PressingTheCageTakesTheChosenDragonOut) {
  AddDragon("d1");
  OpenWith({Cage(false), Cage(true), Cage(true)});
  Choose("d1");
  Select(screen->Cage(0));
  screen->CatRong();
  h.Step();
  EXPECT_EQ(screen->Model(0), nullptr);
  EXPECT_EQ(screen->idronglongap[0], "");
  EXPECT_EQ(screen->Holder(0)->name(), "");
  EXPECT_EQ(RowColour("d1").r, 1);
}

TEST_F(Incubator, WithEveryUnlockedCageIncubatingARowPressSendsNothing) {
  AddDragon("d1");
  AddDragon("d2");
  // Cage 0 is raising d1 and the others are locked, so d2 has nowhere to go.
  OpenWith({Cage(false, "d1", 50, 100), Cage(true), Cage(true)});
  PressRow("d2");
  EXPECT_EQ(http().OpenCount(), 0u);
}

TEST_F(Incubator, ARaisingOrCollectableRowDoesNothing) {
  AddDragon("d1");
  AddDragon("d2");
  // One cage is raising with 50 s left and one is collectable at 0 s; neither press may remove the
  // dragon or start a request.
  OpenWith({Cage(false, "d1", 50, 100), Cage(false, "d2", 0, 100), Cage(true)});
  for (const char* id : {"d1", "d2"}) {
    PressRow(id);
    h.Step();
  }
  EXPECT_EQ(http().OpenCount(), 0u);
  EXPECT_EQ(screen->idronglongap[0], "d1");
  EXPECT_EQ(screen->idronglongap[1], "d2");
  EXPECT_EQ(ModelName(0), "RongLua1");
  EXPECT_EQ(ModelName(1), "RongLua2");
}

// The cage is filled only after the server accepts, so a refusal leaves nothing to undo.
TEST_F(Incubator, ARefusedChoiceShowsTheMessageAndChangesNothing) {
  AddDragon("d1");
  OpenWith({Cage(false), Cage(true), Cage(true)});
  PressRow("d1");
  AnswerNext(R"({"status":"1","message":"Không chọn được"})");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không chọn được"});
  EXPECT_EQ(screen->idronglongap[0], "");
  EXPECT_EQ(screen->Model(0), nullptr);
}

// ---- feeding and the countdown ---------------------------------------------------

TEST_F(Incubator, FeedingStartsTheCountdownFromZeroAndLocksTheBagDragon) {
  AddDragon("d1");
  OpenWith({Cage(false), Cage(false), Cage(true)});
  Choose("d1");
  // The second press comes while the first request is still open and must be dropped; the text
  // sent below names the first candy.
  PressCandy(0);
  PressCandy(1);
  EXPECT_EQ(http().OpenCount(), 1u) << "one press, one request";
  // "timeap" is the full raising time, and "truitem" is taken from the bag: 2 owned less 2 leaves
  // 0, in the bag and on the counter.
  const std::string sent = AnswerNext(R"({"status":"0","timeap":360,"truitem":2})");
  EXPECT_EQ(
      sent,
      R"({"class":"LongAp","method":"NuoiRong","data":{"idrong":"d1","LongAp":"0","ItemChon":"ThucAnKeoBonBon"}})");
  EXPECT_TRUE(Raising(0));
  EXPECT_FALSE(Feed()->activeSelf());
  EXPECT_TRUE(screen->dangap[0]);
  EXPECT_EQ(screen->btnNuoi->position(), screen->Cage(1)->position()) << "the add marker moves on";
  EXPECT_EQ(screen->txtphantram[0]->text.value(), "0%");
  EXPECT_LT(screen->fillphantram[0]->fillAmount, 0.001f);
  EXPECT_TRUE(BagDragon("d1")->FindChild("lock")->activeSelf());
  EXPECT_EQ(bag->GetItem("ThucAnKeoBonBon"), 0);
  EXPECT_EQ(TextOf(root->Child(0)->FindChild("ThucAnKeoBonBon")->Child(1)), "0");

  // 180 of 360 s gives 50%. A step of 0.25 is exact in binary floating point, so 720 steps add no
  // rounding drift.
  h.StepSeconds(180, 0.25f);
  EXPECT_EQ(screen->txtphantram[0]->text.value(), "50%");
  EXPECT_NEAR(screen->fillphantram[0]->fillAmount, 0.5f, 0.001f);
}

TEST_F(Incubator, PassingOneSecondMakesTheCageCollectableWithTheDoneEffect) {
  AddDragon("d1");
  OpenWith({Cage(false), Cage(true), Cage(true)});
  Choose("d1");
  PressCandy(1);
  AnswerNext(R"({"status":"0","timeap":3,"truitem":1})");
  // Of the 3 s, 1.1 are left here, just above the one-second limit. The next 0.2 s brings it to
  // 0.9 and finishes the cage.
  h.StepSeconds(1.9);
  EXPECT_TRUE(Raising(0));
  EXPECT_FALSE(Collectable(0));
  h.StepSeconds(0.2);
  EXPECT_TRUE(Collectable(0));
  EXPECT_FALSE(Raising(0));
  EXPECT_EQ(ModelName(0), "RongLua2");
  EXPECT_FLOAT_EQ(ModelScale(0), 30);
  EXPECT_EQ(screen->txttime[0]->text.value(), "");
  ASSERT_EQ(Effects(screen->Cage(0)), 1);
  // Kept to show that a finished cage's timer stops at this value and does not run on to zero.
  const float left = screen->timeap[0];
  // The effect is temporary: still there after 2.7 s, gone after 0.4 s more.
  h.StepSeconds(2.7);
  EXPECT_EQ(Effects(screen->Cage(0)), 1);
  EXPECT_EQ(screen->timeap[0], left) << "no longer counted";
  h.StepSeconds(0.4);
  EXPECT_EQ(Effects(screen->Cage(0)), 0);
}

TEST_F(Incubator, AZeroRaisingTimeShowsAFullBar) {
  AddDragon("d1");
  Open("MenuLongAp");
  // 100 s left keeps the cage raising, so its bar is shown, while the total of 0 leaves no ratio
  // to compute; the bar must read full.
  auto ans = RequestJson::Parse(Opening({Cage(false, "d1", 100, 0), Cage(true), Cage(true)}));
  ASSERT_TRUE(ans.ok());
  screen->ParseData(*ans);
  h.Step();
  EXPECT_EQ(screen->txtphantram[0]->text.value(), "100%");
  EXPECT_EQ(screen->fillphantram[0]->fillAmount, 1);
}

// ---- collecting --------------------------------------------------------------------

TEST_F(Incubator, CollectingGrowsTheBagDragonAndRemovesItsRow) {
  // The bag dragon starts with its lock shown, so that collecting has a lock to remove.
  AddDragon("d1", 1, 3, true);
  AddDragon("d2");
  OpenWith({Cage(false, "d1", 0, 100), Cage(true), Cage(true)});
  // Held by Ref because the model leaves the cage on collection, yet must still be alive
  // afterwards to fly.
  engine::Ref<SceneObject> model = screen->Model(0);
  PressCollect(0);
  PressCollect(0);
  EXPECT_EQ(http().OpenCount(), 1u) << "one press, one request";
  const std::string sent = AnswerNext(R"({"status":"0","rong":{"id":"d1"}})");
  EXPECT_EQ(sent, R"({"class":"LongAp","method":"NhanRong","data":{"vitrichon":"0"}})");
  SceneObject* d1 = BagDragon("d1");
  // Growing changes the picture to stage 2 and raises the stars from 3 to 4.
  EXPECT_EQ(d1->Child(0)->GetComponent<engine::Image>()->sprite->name(), "RongLua2");
  EXPECT_EQ(d1->GetComponent<ItemDragon>()->txtSao->text.value(), "4");
  EXPECT_FALSE(d1->FindChild("lock")->activeSelf());
  EXPECT_EQ(Rows(), std::vector<std::string>{"d2"});
  EXPECT_FALSE(Collectable(0));
  EXPECT_FALSE(screen->dangap[0]);
  EXPECT_EQ(screen->idronglongap[0], "");
  EXPECT_TRUE(AddMarker()->activeSelf());
  ASSERT_TRUE(model);
  EXPECT_NE(model->GetComponent<QuaBay>(), nullptr) << "the grown dragon flies to the top bar";
}

TEST_F(Incubator, ADragonGoneFromTheBagStillFreesItsCage) {
  AddDragon("d1");
  OpenWith({Cage(false, "d1", 0, 100), Cage(true), Cage(true)});
  // Destroyed after opening, so the cage and the row know d1 while the bag no longer does. Freeing
  // the cage must not depend on finding the dragon there.
  engine::Destroy(BagDragon("d1"));
  h.Step();
  PressCollect(0);
  AnswerNext(R"({"status":"0","rong":{"id":"d1"}})");
  EXPECT_TRUE(Rows().empty());
  EXPECT_FALSE(Collectable(0));
  EXPECT_FALSE(screen->dangap[0]);
  EXPECT_EQ(screen->idronglongap[0], "");
}

// ---- unlock conditions -------------------------------------------------------------

TEST_F(Incubator, ALockCoverShowsTheUnlockConditionsOnTheTopLayer) {
  OpenWith({Cage(false), Cage(true), Cage(true)});
  // The pressed cover tells the request which cage is meant, here index 2, sent as a string.
  Select(screen->Cage(2)->FindChild("khoa"));
  screen->XemYeuCauMoKhoaLongAp();
  const std::string sent = AnswerNext(
      R"({"status":"0","TienDo":[{"tiendo":3,"maxnhiemvu":4,"namenhiemvu":"Lai rồng"},)"
      R"({"tiendo":0,"maxnhiemvu":1,"namenhiemvu":"b"},{"tiendo":1,"maxnhiemvu":1,"namenhiemvu":"c"}]})");
  EXPECT_EQ(sent, R"({"class":"LongAp","method":"XemYeuCauMoKhoaLongAp","data":{"LongAp":"2"}})");
  SceneObject* panel = screen->PanelDieuKienMoKhoa.Get();
  // The panel is moved to the top layer while open, and closing must return it to the screen's
  // root.
  EXPECT_EQ(panel->parent(), layer);
  EXPECT_TRUE(panel->activeSelf());
  SceneObject* row = panel->Child(0)->Child(0);
  // 3 of 4 done fills the bar to 0.75. The row's children 1 to 3 are the bar, the count and the
  // task name.
  EXPECT_FLOAT_EQ(row->Child(1)->GetComponent<engine::Image>()->fillAmount, 0.75f);
  EXPECT_EQ(TextOf(row->Child(2)), "3/4");
  EXPECT_EQ(TextOf(row->Child(3)), "Lai rồng");

  screen->ClosePanelDieuKienMoKhoa();
  EXPECT_EQ(panel->parent(), root);
  EXPECT_FALSE(panel->activeSelf());
}

// ---- the experience animation ----------------------------------------------------

class IncubatorLevel : public Incubator {
 protected:
  engine::SceneObject* Up() { return screen->Page("objNangCap"); }
  std::string ExpText() { return TextOf(screen->Under(Up(), "txtExp")); }
  std::string LevelText() { return TextOf(screen->Under(Up(), "txtlevel")); }
  float Fill() { return screen->Under(Up(), "fill")->GetComponent<engine::Image>()->fillAmount; }
  // Selects the potion by its object name; the same name is sent to the server as "ItemChon".
  void ChoosePotion(const char* name) {
    Select(screen->Under(Up(), name));
    screen->ChonONangCap();
  }
  // Upgrades with the answer's level arrays and new experience.
  void Upgrade(const std::string& levels, const std::string& maxes, const std::string& e,
               const std::string& m) {
    // The arrays run in parallel, one entry per level passed through, and e and m are the
    // experience and maximum to end on. The two reduction arrays are fixed at three entries, so
    // shorter level arrays decide how far the walk goes. One potion is used.
    ChoosePotion("ThuocTienThuong");
    screen->BtnNangCap();
    sent = AnswerNext(R"({"status":"0","trusoluong":1,"expLongAp":)" + e + R"(,"maxExpLongAp":)" +
                      m + R"(,"leveltungcap":)" + levels + R"(,"maxexptungcap":)" + maxes +
                      R"(,"giamthoigiantungcap":[6,7,8],"giamkeotungcap":[5,6,7],)"
                      R"("GiamThoiGianDotPha":1,"GiamKeoDotPha":2})");
  }
  // Steps frames of dt until the animation ends; each new "txtExp" value.
  std::vector<std::string> Play(float dt) {
    std::vector<std::string> seen;
    // The cap keeps a stuck animation from hanging the test. The text is sampled once per frame,
    // so dt must be shorter than the animation's waits or values would be missed.
    for (int i = 0; i < 100000 && screen->dangnangcap; ++i) {
      if (seen.empty() || seen.back() != ExpText()) seen.push_back(ExpText());
      h.Step(dt);
    }
    // The last value may be written in the same step that ends the loop, so it is sampled once
    // more.
    if (seen.empty() || seen.back() != ExpText()) seen.push_back(ExpText());
    return seen;
  }
  std::string sent;
};

TEST_F(IncubatorLevel, ThePanelOpensFirstOnTheTopLayerAndClosesBackUnderTheScreen) {
  OpenWith({Cage(false), Cage(true), Cage(true)});
  SceneObject* panel = screen->panelNangCap.Get();
  screen->OpenMenuNangCap();
  EXPECT_EQ(panel->parent(), layer);
  EXPECT_EQ(panel->GetSiblingIndex(), 0);
  EXPECT_TRUE(panel->activeSelf());
  // The two pages exclude each other, and the descriptions appear and disappear with the
  // breakthrough page.
  screen->BtnGdDotPha();
  EXPECT_FALSE(Up()->activeSelf());
  EXPECT_TRUE(screen->Page("objDotPha")->activeSelf());
  EXPECT_TRUE(screen->Page("imgChiSoDotPha")->activeSelf());
  screen->BtnGdNangCap();
  EXPECT_TRUE(Up()->activeSelf());
  EXPECT_FALSE(screen->Page("objDotPha")->activeSelf());
  EXPECT_FALSE(screen->Page("imgChiSoDotPha")->activeSelf());
  screen->CloseMenuNangCap();
  EXPECT_EQ(panel->parent(), root);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(IncubatorLevel, OneEntryFillsFromTheBarToTheNewExperienceWithoutTheEffect) {
  OpenWith({Cage(false), Cage(true), Cage(true)});
  ASSERT_FLOAT_EQ(Fill(), 0.5f);
  // With a single entry the bar never fills, so no level is passed and no effect is due.
  Upgrade("[3]", "[100]", "80", "100");
  EXPECT_EQ(sent, R"({"class":"LongAp","method":"NangCap","data":{"ItemChon":"ThuocTienThuong"}})");
  EXPECT_EQ(bag->GetItem("ThuocTienThuong"), 3);
  EXPECT_EQ(TextOf(screen->Under(Up(), "itemall")->Child(0)->Child(1)), "3");
  EXPECT_TRUE(screen->dangnangcap);
  const auto seen = Play(0.001f);
  // The first value is already written before Play takes its first sample, hence 51 and not 50; 51
  // to 80 makes 30 values.
  EXPECT_EQ(seen.front(), "51/100");
  EXPECT_EQ(seen.back(), "80/100");
  EXPECT_EQ(seen.size(), 30u);
  EXPECT_FLOAT_EQ(Fill(), 0.8f);
  EXPECT_EQ(Effects(screen->panelNangCap.Get()), 0);
  EXPECT_EQ(LevelText(), "Cấp 3");
  EXPECT_EQ(screen->itemChonNangCap, "ThuocTienThuong") << "the potion stays chosen";
}

TEST_F(IncubatorLevel, ThreeEntriesPlayTheEffectTwiceStopInsideTheThirdAndSpeedUp) {
  OpenWith({Cage(false), Cage(true), Cage(true)});
  // The walk goes from 50% to 100% of level 3, through all of level 4, and then to 30/300, which
  // is 10% of level 5.
  Upgrade("[3,4,5]", "[100,200,300]", "30", "300");
  const double start = engine::Time::time();
  // The shortest wait is about 0.0007 s, several of these frames, so each text is sampled.
  const float dt = 0.0001f;
  const auto seen = Play(dt);
  const double took = engine::Time::time() - start;

  std::vector<std::string> expected;
  // The bar moves by whole percents, so one step is 1, 2 or 3 experience for maxima of 100, 200
  // and 300. That makes 50 + 100 + 10 = 160 texts with 159 waits between them.
  for (int p = 51; p <= 100; ++p) expected.push_back(std::to_string(p) + "/100");
  for (int p = 1; p <= 100; ++p) expected.push_back(std::to_string(2 * p) + "/200");
  for (int p = 1; p <= 10; ++p) expected.push_back(std::to_string(3 * p) + "/300");
  EXPECT_EQ(seen, expected);
  EXPECT_FLOAT_EQ(Fill(), 0.1f);
  // Two bars are filled to the end, one effect each. The whole run takes about 0.27 s, so the
  // first effect has not expired yet.
  EXPECT_EQ(Effects(screen->panelNangCap.Get()), 2);
  EXPECT_EQ(LevelText(), "Cấp 5");
  // 8% is the third entry of the answer's time reductions, matching the third level.
  EXPECT_EQ(TextOf(screen->Under(Up(), "txtGiamTime")),
            "Giảm thời gian yêu cầu: <color=yellow>8%</color> <color=lime>+(1%)</color>");

  // 159 waits of 0.02 / (6 x 1.01^k) s each; each ends on a frame.
  double waits = 0;
  for (int k = 0; k < 159; ++k) waits += 0.02 / (6 * std::pow(1.01, k));
  // The small margin absorbs rounding. The upper bound allows each wait to overrun by one frame,
  // and still lies far below the 0.53 s of a run at constant speed.
  EXPECT_GE(took, waits - 1e-6);
  EXPECT_LE(took, waits + 160 * dt) << "without the speed-up it would take " << 159 * 0.02 / 6;
}

TEST_F(IncubatorLevel, ShortLevelArraysAreWalkedAsFarAsTheShortest) {
  OpenWith({Cage(false), Cage(true), Cage(true)});
  // Two levels but one maximum: only the first pair is walked, so the level stays at 3 and the
  // mismatch is logged.
  Upgrade("[3,4]", "[100]", "80", "100");
  Play(0.001f);
  EXPECT_EQ(ExpText(), "80/100");
  EXPECT_EQ(LevelText(), "Cấp 3");
  EXPECT_FALSE(screen->dangnangcap);
  EXPECT_TRUE(Logged("level steps"));
}

TEST_F(IncubatorLevel, WhileTheBarRunsPotionChoiceAndUpgradeAreIgnored) {
  OpenWith({Cage(false), Cage(true), Cage(true)});
  Upgrade("[3]", "[100]", "80", "100");
  ASSERT_TRUE(screen->dangnangcap);
  // A different potion is tried, so an accepted press would show up as a changed choice.
  ChoosePotion("ThuocTienHiem");
  screen->BtnNangCap();
  EXPECT_EQ(screen->itemChonNangCap, "ThuocTienThuong");
  EXPECT_EQ(http().OpenCount(), 0u);
}

// The check happens before any request, so the notice is the device's own text and not a server
// message.
TEST_F(IncubatorLevel, UpgradingWithNoPotionChosenIsRefusedOnTheDevice) {
  OpenWith({Cage(false), Cage(true), Cage(true)});
  screen->BtnNangCap();
  h.Step();
  EXPECT_EQ(http().OpenCount(), 0u);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Vui lòng chọn vật phẩm để nâng cấp!"});
}

// ---- breakthrough ------------------------------------------------------------------

class IncubatorDotPha : public IncubatorLevel {
 protected:
  SceneObject* Down() { return screen->Page("objDotPha"); }
  SceneObject* Descriptions() { return screen->Page("imgChiSoDotPha"); }
  std::vector<bool> StarsLit() {
    std::vector<bool> out;
    SceneObject* stars = screen->Under(Down(), "objSao");
    for (int i = 0; i < stars->ChildCount(); ++i) {
      // A star is lit when it carries the screen's bright star sprite; the list follows child
      // order.
      out.push_back(stars->Child(i)->GetComponent<engine::Image>()->sprite.value() ==
                    screen->spriteNgoiSaoSang);
    }
    return out;
  }
  // Row 0 is BuiTien and row 1 is DaDotPha; child 1 holds the owned/needed text.
  std::string Requirement(int row) {
    return TextOf(screen->Under(Down(), "itemall")->Child(row)->Child(1));
  }
};

TEST_F(IncubatorDotPha, LightingThreeLevelsLightsTheLastThreeStarsAndTheirTexts) {
  OpenWith({Cage(false), Cage(true), Cage(true)});
  screen->LoadHienChiSoDotPha(3);
  // Stars light from the end of the row: with 3 levels out of 8, indexes 5, 6 and 7 are lit.
  EXPECT_EQ(StarsLit(), (std::vector<bool>{false, false, false, false, false, true, true, true}));
  const int cover = Descriptions()->FindChild("imgden")->GetSiblingIndex();
  for (int i = 0; i < 8; ++i) {
    // Descriptions 0 to 2 must come after the dark cover in sibling order and the others before
    // it; order, not visibility, marks which levels are reached.
    EXPECT_EQ(Descriptions()->FindChild(std::to_string(i))->GetSiblingIndex() > cover, i < 3) << i;
  }
  EXPECT_EQ(TextOf(Descriptions()->FindChild("5")), "t5");
}

TEST_F(IncubatorDotPha, BreakingThroughToLevelEightShowsTheMaximum) {
  Own("itemBuiTien", 30);
  Own("itemDaDotPha", 5);
  OpenWith({Cage(false), Cage(true), Cage(true)});
  screen->BtnDotPha();
  // The answer holds two requirements. The old one is what was spent, 30 - 20 = 10 and 5 - 3 = 2;
  // the new one is what the rows show next, hence 10/0.
  const std::string sent = AnswerNext(
      R"({"status":"0","levelDotPha":8,"YeuCauDotPha":{"BuiTienYeuCau":20,"DaDotPhaYeuCau":3},)"
      R"("YeuCauDotPhanew":{"BuiTienYeuCau":0,"DaDotPhaYeuCau":0,"LevelYeuCau":"0"},)"
      R"("GiamThoiGian":9,"GiamThoiGianDotPha":4,"GiamKeo":8,"GiamKeoDotPha":3})");
  EXPECT_EQ(sent, R"({"class":"LongAp","method":"DotPha"})");
  EXPECT_EQ(TextOf(screen->Under(Down(), "txtleveldotpha")), "Cấp đột phá VIII");
  // There is no description 8, so the maximum notice takes its place.
  EXPECT_EQ(TextOf(screen->Under(Down(), "txtdotpha")), "<color=red>Đã đạt tối đa!</color>");
  EXPECT_EQ(StarsLit(), std::vector<bool>(8, true));
  EXPECT_EQ(bag->GetItem("BuiTien"), 10);
  EXPECT_EQ(bag->GetItem("DaDotPha"), 2);
  EXPECT_EQ(Requirement(0), "<color=lime>10/0</color>");
  EXPECT_EQ(TextOf(screen->Under(Up(), "txtGiamKeo")),
            "Giảm Kẹo yêu cầu:        <color=yellow>8%</color> <color=lime>+(3%)</color>");
}

TEST_F(IncubatorDotPha, ABreakthroughBelowTheMaximumShowsTheNextDescription) {
  OpenWith({Cage(false), Cage(true), Cage(true)});
  screen->BtnDotPha();
  // With an empty old requirement and no amounts in the new one, the answer must still be handled.
  // The next text is index 3, and level 30 is above the player's 20.
  AnswerNext(
      R"({"status":"0","levelDotPha":3,"YeuCauDotPha":{},"YeuCauDotPhanew":{"LevelYeuCau":"30"}})");
  EXPECT_EQ(TextOf(screen->Under(Down(), "txtleveldotpha")), "Cấp đột phá III");
  EXPECT_EQ(TextOf(screen->Under(Down(), "txtdotpha")), "t3");
  EXPECT_EQ(TextOf(screen->Under(Down(), "txtyeucaulevel")), "Đạt cấp độ 30");
}

// Ties the defaults in Opening to the texts: the first percentage is the level's reduction, the
// second the breakthrough's.
TEST_F(IncubatorDotPha, TheOpeningWritesTheReductionsAndTheLevel) {
  OpenWith({Cage(false), Cage(true), Cage(true)});
  EXPECT_EQ(LevelText(), "Cấp 3");
  EXPECT_EQ(ExpText(), "50/100");
  EXPECT_EQ(TextOf(screen->Under(Up(), "txtGiamTime")),
            "Giảm thời gian yêu cầu: <color=yellow>5%</color> <color=lime>+(1%)</color>");
  EXPECT_EQ(TextOf(screen->Under(Up(), "txtGiamKeo")),
            "Giảm Kẹo yêu cầu:        <color=yellow>4%</color> <color=lime>+(2%)</color>");
  EXPECT_EQ(TextOf(screen->Under(Down(), "txtleveldotpha")), "Cấp đột phá 0");
  EXPECT_EQ(TextOf(screen->Under(Down(), "txtdotpha")), "t0");
}

TEST_F(IncubatorDotPha, AMissingDescriptionReadsAsEmpty) {
  Level l;
  // An opening at level 8 asks for text 8 of 0 to 7. The result is an empty line and a log entry,
  // and the texts that do exist are still written.
  l.levelDotPha = "8";
  OpenWith({Cage(false), Cage(true), Cage(true)}, l);
  EXPECT_EQ(TextOf(screen->Under(Down(), "txtdotpha")), "");
  EXPECT_EQ(TextOf(Descriptions()->FindChild("7")), "t7");
  EXPECT_TRUE(Logged("breakthrough text 8"));
}

TEST_F(IncubatorDotPha, APlayerAtTheRequiredLevelSeesNoLevelText) {
  OpenWith({Cage(false), Cage(true), Cage(true)});
  EXPECT_EQ(TextOf(screen->Under(Down(), "txtyeucaulevel")), "") << "level 20 of 20";
  // One level below the requirement brings the text back, so the comparison accepts an equal
  // level.
  level->text = "19";
  screen->LoadItemYeuCauDotPha(1, 1, "20");
  EXPECT_EQ(TextOf(screen->Under(Down(), "txtyeucaulevel")), "Đạt cấp độ 20");
}

struct NeedCase {
  const char* name;
  int owned;  // -1: not in the bag
  int needed;
  const char* text;
};

class IncubatorRequirement : public IncubatorDotPha,
                             public ::testing::WithParamInterface<NeedCase> {};

TEST_P(IncubatorRequirement, IsRedWhenShortAndLimeOtherwise) {
  // At -1 neither item is added, which differs from owning a count of 0. Otherwise both get the
  // same amount, so one expected text serves both rows.
  if (GetParam().owned >= 0) {
    Own("itemBuiTien", GetParam().owned);
    Own("itemDaDotPha", GetParam().owned);
  }
  OpenWith({Cage(false), Cage(true), Cage(true)});
  screen->LoadItemYeuCauDotPha(GetParam().needed, GetParam().needed, "1");
  EXPECT_EQ(Requirement(0), GetParam().text);
  EXPECT_EQ(Requirement(1), GetParam().text);
}

// Owning exactly the needed amount is enough. An item absent from the bag counts as 0 and reads
// red even when 0 are needed.
INSTANTIATE_TEST_SUITE_P(Needs, IncubatorRequirement,
                         ::testing::Values(NeedCase{"short", 5, 10, "<color=red>5/10</color>"},
                                           NeedCase{"enough", 10, 10, "<color=lime>10/10</color>"},
                                           NeedCase{"none", -1, 7, "<color=red>0/7</color>"},
                                           NeedCase{"none of none", -1, 0,
                                                    "<color=red>0/0</color>"}),
                         ::testsupport::CaseName{});

// ---- the way in: the breeding screen's incubator button ---------------------------

class IncubatorButton : public CareScreenFixture<LaiRong> {
 protected:
  void SetUp() override {
    ScreenRoadFixture::SetUp();
    Open("MenuLaiRong");
  }
};

TEST_F(IncubatorButton, AsksForTheIncubatorAndClosesTheBreedingScreen) {
  engine::testing::UiDriver ui(h);
  h.Step();
  ui.Click(engine::testing::UiDriver::PointOf(root->FindChild("btnLongAp")));
  // The breeding screen closes on the click itself, before the server has answered.
  EXPECT_FALSE(root->activeSelf());
  const std::string sent = AnswerNext(Opening({Cage(false), Cage(false), Cage(true)}));
  EXPECT_EQ(sent, R"({"class":"LongAp","method":"GetData"})");
  SceneObject* incubator = menus().Cached("MenuLongAp");
  ASSERT_NE(incubator, nullptr);
  EXPECT_TRUE(incubator->activeSelf());
  // Cage 1 has lost its cover, which shows that the answer was parsed into the new screen and not
  // just that the menu opened.
  EXPECT_EQ(incubator->GetComponent<MenuApRong>()->Cage(1)->FindChild("khoa"), nullptr);
}

TEST_F(IncubatorButton, DoesNothingWhileTheBreedingEffectShows) {
  // The handler is called directly, so it is the handler that must refuse while the effect is
  // active.
  screen->hieuunglai->SetActive(true);
  screen->OpenMenuLongAp();
  EXPECT_EQ(http().OpenCount(), 0u);
  EXPECT_TRUE(root->activeSelf());
}

}  // namespace
}  // namespace game::caretest
