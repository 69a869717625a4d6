// The upgrade dialog "MenuNangCapItem" and the name entry "MenuDatTen" from
// their templates: each confirmation reaches its upgrade, the name goes out
// as "SetName".

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/render/Register.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/Register.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/MenuDatTen.h"
#include "game/shell/Ui.h"
#include "tests/game/net/RoadFixture.h"

namespace game {
namespace {

using engine::SceneObject;

// Stand-ins for the breeding screen and the food boat of later libraries,
// registered under their names.
class FakeLaiRong : public engine::Component {
 public:
  // The dialog cannot know this test class, so it can only reach NangCap through its reflected
  // name; without this entry the click would leave `paid` empty.
  static void Reflect(engine::Reflector<FakeLaiRong>& r) { r.Method("NangCap", &FakeLaiRong::NangCap); }
  void NangCap(const std::string& s) { paid.push_back(s); }
  // Arguments in order of arrival, so a call made twice shows up as well as one that is missing.
  std::vector<std::string> paid;
};
class FakeThuyen : public engine::Component {
 public:
  // As above, the reflected name is the only way from the dialog to the food boat.
  static void Reflect(engine::Reflector<FakeThuyen>& r) {
    r.Method("NangCapThucAn", &FakeThuyen::NangCapThucAn);
  }
  void NangCapThucAn(const std::string& s) { paid.push_back(s); }
  std::vector<std::string> paid;
};

// Sets up a running game with a menu canvas for the tests below. SetUp ends with one frame, so the
// components it made have been stepped before a test opens a menu.
class UpgradeDialogTest : public testsupport::RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    // Ops is reached statically and outlives a test, so it is emptied before and after each one; a
    // replacement left behind would hold references to another test's locals.
    CrGame::Ops().Clear();
    // A fixed screen size keeps the points that the driver clicks the same on every run.
    engine::Screen::SetSize(1920, 1080);
    // The templates come from the program's own assets, not from the test fixtures, so renaming a
    // button or section there breaks the paths used below.
    engine::Resources::SetRoot(std::string(VELMORA_SOURCE_DIR) + "/assets");
    h.Register(engine::RegisterRender);
    h.Register(engine::RegisterUi);
    // The stand-ins first: a name keeps the first type registered under it.
    h.Register([](engine::Registry& r) {
      r.Add<FakeLaiRong>("LaiRong");
      r.Add<FakeThuyen>("ThuyenThucAn");
    });
    h.Register(game::Register);
    EnterGame();
    ui.EnsureEventSystem();
    SceneObject* canvas = SceneObject::Create("Canvasmenu");
    canvas->AddComponent<engine::Canvas>();
    menus = canvas->AddComponent<AllMenu>();
    h.Step();
  }
  void TearDown() override {
    CrGame::Ops().Clear();
    RoadFixture::TearDown();
  }

  engine::testing::FakeSocket& socket() { return net.socket(); }

  engine::testing::UiDriver ui{h};
  AllMenu* menus = nullptr;
};

// Three upgrades go through CrGame's Ops and two through components found by name. The fakes
// record both kinds, so a button wired to the wrong upgrade or currency shows up in one of the
// lists.
TEST_F(UpgradeDialogTest, EveryButtonReachesItsUpgradeWithItsCurrency) {
  // Shared by the three replacements, whose prefixes tell them apart. They hold it by reference,
  // so it is declared first and destroyed last.
  std::vector<std::string> calls;
  auto fakedCongTrinh =
      CrGame::Ops().Replace("XnMuaCongTrinh", [&](std::string_view s) { calls.push_back("congtrinh " + std::string(s)); });
  auto fakedDao = CrGame::Ops().Replace("NangCapDao", [&](std::string_view s) { calls.push_back("dao " + std::string(s)); });
  auto fakedThanLong = CrGame::Ops().Replace("NangCapThanLong", [&] { calls.push_back("thanlong"); });
  // The boat has to be in place before the dialog opens, since the dialog's `thuyen` is expected
  // to refer to it one frame later.
  auto* boat = game().sceneObject()->AddComponent<FakeThuyen>();
  SceneObject* breeding = menus->GetCreateMenu("MenuLaiRong", nullptr, false, 0);
  EXPECT_EQ(breeding, nullptr) << "no template for it here";

  SceneObject* dialog = menus->OpenMenu("MenuNangCapItem");
  ASSERT_NE(dialog, nullptr);
  auto* upgrade = dialog->GetComponent<Ui>();
  ASSERT_NE(upgrade, nullptr);
  h.Step();
  EXPECT_EQ(upgrade->thuyen.Get(), boat);
  for (const auto* list : {&upgrade->txtGia, &upgrade->txtGiaNangDao, &upgrade->txtGiaNhaAptrung,
                           &upgrade->txtGiaNangThucAn, &upgrade->txtChiSo, &upgrade->txtlevel,
                           &upgrade->txtTileThanhCong}) {
    // ASSERT, not EXPECT: a list of another size ends the test before the next line indexes
    // entries 0 and 1.
    ASSERT_EQ(list->size(), 2u);
    EXPECT_TRUE((*list)[0] && (*list)[1]);
  }
  ASSERT_EQ(upgrade->SpriteItem.size(), 2u);
  ASSERT_EQ(upgrade->btnNangCap.size(), 2u);
  EXPECT_TRUE(upgrade->nangcapDao && upgrade->tilethanhcong);

  // Clicks the button at `path`. Its direct parent is taken as the section to show, because a
  // hidden button cannot be hit, and the section's former state is put back afterwards. The path
  // must exist, as the result of Find is used at once.
  auto click = [&](const std::string& path) {
    SceneObject* section = dialog->Find(path)->parent();
    const bool shown = section->activeSelf();
    section->SetActive(true);  // the opening view shows the section of its kind
    ui.Click(engine::testing::UiDriver::PointOf(dialog->Find(path)));
    section->SetActive(shown);
  };
  click("NangCapCongTrinh/btnNangCap0");
  click("NangCapCongTrinh/btnNangCap0");  // a second press is not blocked
  click("NangCapCongTrinh/btnNangCap1");
  click("nangcapDao/BtnnangcapbangKimCuongDao");
  click("NangCapThanLong/btnNangCapThanLong");
  click("NangCapThucAn/btnNangCapThucAn0");
  // The whole list is compared, so order and repeats count: the double press gives "congtrinh
  // vang" twice. The food upgrade is missing here because it goes to the boat.
  EXPECT_EQ(calls, (std::vector<std::string>{"congtrinh vang", "congtrinh vang", "congtrinh kimcuong",
                                             "dao kimcuong", "thanlong"}));
  EXPECT_EQ(boat->paid, std::vector<std::string>{"vang"});

  CaptureLog();
  click("NangCapNhaApTrung/btnNangCapNhaApTrung0");  // breeding screen not cached
  EXPECT_TRUE(Logged("MenuLaiRong"));
  SceneObject* screen = SceneObject::Create("MenuLaiRong");
  auto* lai = screen->AddComponent<FakeLaiRong>();
  // Puts the screen in the menu cache by hand, under the name the dialog looks up, as there is no
  // template to open it from.
  menus->menu["MenuLaiRong"] = screen;
  click("NangCapNhaApTrung/btnNangCapNhaApTrung1");
  // Only the second press arrives: the one made while the screen was missing is dropped, not kept
  // for later.
  EXPECT_EQ(lai->paid, std::vector<std::string>{"kimcuong"});
  EXPECT_EQ(upgrade->lai.Get(), lai);

  // Taken before the click, because the raw `dialog` pointer must not be used once the menu is
  // destroyed, while the reference then tests false.
  engine::Ref<SceneObject> ref(dialog);
  ui.Click(engine::testing::UiDriver::PointOf(dialog->Find("Panel/btnDong")));
  h.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(menus->Cached("MenuNangCapItem"), nullptr);
}

struct NameCase {
  const char* name;
  const char* typed;
  const char* sent;  // the payload's JSON text; null: nothing sent
};
// Makes GoogleTest print the case's name in a failure instead of the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class NameEntry : public UpgradeDialogTest, public testing::WithParamInterface<NameCase> {};

TEST_P(NameEntry, TheTypedNameGoesOutAsSetName) {
  const NameCase& c = GetParam();
  socket().Notify("open");
  h.Step();
  SceneObject* entry = menus->OpenMenu("MenuDatTen");
  ASSERT_NE(entry, nullptr);
  h.Step();
  EXPECT_EQ(entry->GetComponent<MenuDatTen>()->net.Get(), &nm());
  entry->Find("inputTen")->GetComponent<engine::InputField>()->SetText(c.typed);
  ui.Click(engine::testing::UiDriver::PointOf(entry->Find("btnDatTen")));
  const auto sent = socket().EmitsOf("SetName");
  // Null means that no message may go out, which an empty string could not express: an empty name
  // sent as JSON would be a pair of quotes.
  if (c.sent == nullptr) {
    EXPECT_TRUE(sent.empty());
  } else {
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].data, c.sent);
  }
  EXPECT_TRUE(entry->activeSelf()) << "the server's push closes it";
}

INSTANTIATE_TEST_SUITE_P(Table, NameEntry,
                         testing::Values(NameCase{"empty", "", nullptr},
                                         NameCase{"spaces", "   ", "\"   \""},
                                         NameCase{"vietnamese", "Rồng Lửa", "\"Rồng Lửa\""},
                                         NameCase{"quote", "a\"b", "\"a\\\"b\""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
