// The event screen base on the real templates of the event folders: the
// sub-menu cache, reward pictures by kind, the reward pop-up, the two
// delays and the answer functions every screen uses.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventManager.h"
#include "tests/CaseName.h"
#include "tests/game/events/common/EventScreenFixture.h"

namespace game::eventstest {
namespace {

using engine::SceneObject;

// ---- the sub-menu cache -------------------------------------------------------

struct MenuCase {
  const char* name;
  bool cachedFirst;   // the menu is made once before the call under test
  bool withParent;    // parnet is the top layer
  bool active;
  // Both the sibling position asked for and the one expected. Index 3 needs at least three other
  // children, which is why the test adds a, b and c under both parents.
  int index;
  // what the call gives
  bool underScreen;   // else under the top layer
  bool shown;
};

class SubMenus : public EventScreenTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(SubMenus, CreateOrReuse) {
  const MenuCase& c = GetParam();
  // The screen and the top layer stand at different points, so the position check below tells
  // whether the menu was placed at its parent's origin: (3, 4) under the screen, (-2, 1) under the
  // layer.
  screen->sceneObject()->SetPosition({3, 4, 0});
  layer->SetPosition({-2, 1, 0});
  // siblings to move among
  for (const char* n : {"a", "b", "c"}) SceneObject::Create(n, screen->sceneObject());
  for (const char* n : {"a", "b", "c"}) SceneObject::Create(n, layer);
  SceneObject* first = nullptr;
  // This first menu is made with no parent, so it hangs under the screen. In
  // CachedHiddenKeepsItsParent the call under test then passes the layer with index 2: the same
  // object comes back hidden, at index 2, still under the screen.
  if (c.cachedFirst) first = screen->GetCreateMenu("MenuDiemDanh", nullptr, true, 0);

  SceneObject* menu =
      screen->GetCreateMenu("MenuDiemDanh", c.withParent ? layer : nullptr, c.active, c.index);
  ASSERT_NE(menu, nullptr);
  if (c.cachedFirst) EXPECT_EQ(menu, first) << "the cached menu is reused";
  EXPECT_EQ(menu->parent(), c.underScreen ? screen->sceneObject() : layer);
  EXPECT_EQ(menu->activeSelf(), c.shown);
  EXPECT_EQ(menu->GetSiblingIndex(), c.index);
  const engine::Vec3 at = c.underScreen ? engine::Vec3{3, 4, 0} : engine::Vec3{-2, 1, 0};
  EXPECT_NEAR(menu->position().x, at.x, 1e-4);
  EXPECT_NEAR(menu->position().y, at.y, 1e-4);
  EXPECT_EQ(screen->menuevent.at("MenuDiemDanh").Get(), menu);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SubMenus,
    ::testing::Values(
        // cached, asked hidden under another parent: hidden, moved to index, parent kept
        MenuCase{"CachedHiddenKeepsItsParent", true, true, false, 2, true, false},
        MenuCase{"NewWithoutParentUnderTheScreen", false, false, true, 1, true, true},
        MenuCase{"NewWithParent", false, true, true, 3, false, true},
        MenuCase{"NewHidden", false, true, false, 0, false, false}),
    ::testsupport::CaseName{});

// Checks both halves of DestroyMenu by watching an unrelated picture in the resource cache: a name
// with no entry in menuevent leaves picture and menu alone, while a cached name drops its entry
// and also frees the unheld picture.
TEST_F(EventScreenTest, DestroyMenuOfAnUncachedNameUnloadsNothing) {
  SceneObject* menu = screen->GetCreateMenu("MenuDiemDanh", layer, true, 0);
  ASSERT_NE(menu, nullptr);
  // A picture nothing holds any more: freed by an unload, kept otherwise.
  ASSERT_TRUE(engine::Resources::TryLoad<engine::Sprite>("GameData/Sprite/Vang"));
  // Asks the store without loading, since another TryLoad would bring the picture back and hide an
  // unload.
  auto cached = [] { return engine::Resources::store().IsCached<engine::Sprite>("GameData/Sprite/Vang"); };
  ASSERT_TRUE(cached());
  screen->DestroyMenu("MenuDoiManh");
  h.Step();
  EXPECT_TRUE(cached());
  EXPECT_TRUE(engine::Ref<SceneObject>(menu));
  screen->DestroyMenu("MenuDiemDanh");
  // No step runs between the call and this check, so the unload has to happen inside DestroyMenu
  // itself.
  EXPECT_FALSE(cached());
  EXPECT_EQ(screen->menuevent.count("MenuDiemDanh"), 0u);
}

// ---- reward pictures and the pop-up --------------------------------------------

struct PictureCase {
  const char* name;
  const char* kind;   // the "loaiitem" text
  const char* namequa;
  const char* all;    // the picture GetSpriteAll gives ("" none)
  const char* popup;  // the picture the pop-up shows ("" the template's stays)
};

class RewardPictures : public EventScreenTest, public ::testing::WithParamInterface<PictureCase> {
 protected:
  void SetUp() override {
    EventScreenTest::SetUp();
    LoadDragons();
  }
};

TEST_P(RewardPictures, ByKind) {
  const PictureCase& c = GetParam();
  // An unknown kind such as "ngoc" parses to nullopt, and that empty value goes on to both calls:
  // GetSpriteAll then gives no picture, but the pop-up must still open and show its text.
  const std::optional<LoaiItem> kind = ParseLoaiItem(c.kind);
  engine::SpritePtr all = screen->GetSpriteAll(c.namequa, kind);
  EXPECT_EQ(all ? all->name() : "", c.all);

  SceneObject* popup = screen->OpenMenuNhanDuoc(c.namequa, "Nhận được x5", kind);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->parent(), layer);
  EXPECT_EQ(screen->menuevent.count("PanelHienQua"), 0u) << "not a sub-menu of the screen";
  auto* picture = popup->FindChild("imgqua")->GetComponent<engine::Image>();
  const engine::SpritePtr shown = picture->sprite.value();
  EXPECT_EQ(shown ? shown->name() : "", c.popup);
  EXPECT_EQ(popup->FindChild("txt")->GetComponent<engine::Text>()->text.value(), "Nhận được x5");
  // The comparison is exact, so only the DragonGetsOne row checks the width; the rows spelled
  // "Rong" and "RONG" skip it.
  if (std::string(c.kind) == "rong") {  // native size of the 120 x 80 dragon picture
    EXPECT_NEAR(picture->rectTransform()->sizeDelta().x, 120, 1e-3);
  }
}

// For these dragons GetSpriteAll adds a "1" unless the name already ends in 1 or 2, so "RongLua"
// gives "RongLua1" and "RongLua2" stays as it is. The pop-up uses the name unchanged. The kind's
// letter case makes no difference, as the three spellings show.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardPictures,
    ::testing::Values(
        PictureCase{"DragonGetsOne", "rong", "RongLua", "RongLua1", "RongLua"},
        PictureCase{"DragonEndingInOne", "Rong", "RongLua1", "RongLua1", "RongLua1"},
        PictureCase{"DragonEndingInTwo", "RONG", "RongLua2", "RongLua2", "RongLua2"},
        PictureCase{"BagItem", "Item", "Vang", "Vang", "Vang"},
        PictureCase{"EventItemMissingFromTheFolder", "ItemEvent", "KeoMa", "Default", "Default"},
        PictureCase{"UnknownKind", "ngoc", "Vang", "", ""}),
    ::testsupport::CaseName{});

TEST_F(EventScreenTest, ThePopUpIgnoresClicksForHalfASecond) {
  SceneObject* popup = screen->OpenMenuNhanDuoc("Vang", "x1", LoaiItem::item);
  ASSERT_NE(popup, nullptr);
  // The Ref turns false once the object is destroyed, which the raw popup pointer cannot show.
  engine::Ref<SceneObject> shown = popup;
  h.StepSeconds(0.4);
  popup->GetComponent<engine::Button>()->onClick.Invoke();
  h.Step();
  EXPECT_TRUE(shown) << "a click at 0.4 s does nothing";
  h.StepSeconds(0.2);
  popup->GetComponent<engine::Button>()->onClick.Invoke();
  h.Step();
  EXPECT_FALSE(shown) << "a click at 0.6 s closes it";
}

// Both delays are set for 1 s and the screen is hidden at 0.5 s. By 1.5 s only the static
// StartDelay2 has run; showing the screen again and waiting to 2.5 s does not bring the other
// back, so work that must outlive a hidden screen needs StartDelay2.
TEST_F(EventScreenTest, StartDelayDiesWithTheHiddenScreenStartDelay2DoesNot) {
  std::vector<std::string> ran;
  screen->StartDelay([&ran] { ran.push_back("screen"); }, 1);
  EventManager::StartDelay2([&ran] { ran.push_back("shell"); }, 1);
  h.StepSeconds(0.5);
  screen->sceneObject()->SetActive(false);
  h.StepSeconds(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"shell"}));
  screen->sceneObject()->SetActive(true);
  h.StepSeconds(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"shell"})) << "dropped, not paused";
}

// ---- answer functions -------------------------------------------------------------

TEST(LoaiItemNames, ParseByNameIgnoringCase) {
  EXPECT_EQ(ParseLoaiItem("rong"), LoaiItem::rong);
  EXPECT_EQ(ParseLoaiItem("Item"), LoaiItem::item);
  EXPECT_EQ(ParseLoaiItem("ItemEvent"), LoaiItem::itemevent);
  EXPECT_EQ(ParseLoaiItem("ITEMEVENT"), LoaiItem::itemevent);
  // Only letter case is forgiven: the trailing space is not trimmed, and the digit below is not
  // read as an enum value.
  EXPECT_EQ(ParseLoaiItem("item "), std::nullopt);
  EXPECT_EQ(ParseLoaiItem(""), std::nullopt);
  EXPECT_EQ(ParseLoaiItem("1"), std::nullopt);
}

struct StatusCase {
  const char* name;
  const char* answer;
  // Picks the function under test: true for EventStatusOkText, which wants "ok", false for
  // EventStatusOk, which wants "0".
  bool okStyle;
  bool ok;
  const char* notice;  // "" none
};

class StatusTests : public EventScreenTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusTests, SuccessOrATwoSecondNotice) {
  const StatusCase& c = GetParam();
  RequestJson answer = RequestJson::Parse(c.answer).value();
  EXPECT_EQ(c.okStyle ? EventStatusOkText(answer) : EventStatusOk(answer), c.ok);
  if (*c.notice == '\0') {
    EXPECT_TRUE(Notices().empty());
    return;
  }
  EXPECT_EQ(Notices(), (std::vector<std::string>{c.notice}));
  h.StepSeconds(1.9);
  EXPECT_EQ(Notices().size(), 1u);
  h.StepSeconds(0.5);  // 2 s and the notice's short shrink
  EXPECT_TRUE(Notices().empty());
}

// In the text style a failing status is itself the notice, so "0" is shown as "0" even with an
// empty message. Status "1" is the exception in the table: there the message is shown instead.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusTests,
    ::testing::Values(
        StatusCase{"ZeroStyleSuccess", R"({"status": "0", "message": "x"})", false, true, ""},
        StatusCase{"ZeroStyleFailureShowsMessage", R"({"status": "2", "message": "Hết lượt"})",
                   false, false, "Hết lượt"},
        StatusCase{"OkStyleSuccess", R"({"status": "ok"})", true, true, ""},
        StatusCase{"OkStyleFailureShowsStatus", R"({"status": "Không đủ mảnh", "message": "m"})",
                   true, false, "Không đủ mảnh"},
        StatusCase{"OkStyleTransportFailureShowsMessage",
                   R"({"status": "1", "message": "Không thể kết nối tới máy chủ"})", true, false,
                   "Không thể kết nối tới máy chủ"},
        StatusCase{"ZeroIsNotOk", R"({"status": "0", "message": ""})", true, false, "0"}),
    ::testsupport::CaseName{});

}  // namespace
}  // namespace game::eventstest
