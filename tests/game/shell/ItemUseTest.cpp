// Using bag items (experience bottles, mystery boxes) and the long-press
// descriptions of item pictures, on the request-road game scene.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemExp.h"
#include "game/shell/QuaBay.h"
#include "game/shell/ThongBaoChon.h"
#include "game/shell/infoitem.h"
#include "tests/CaseName.h"
#include "tests/game/shell/ScreenRoadFixture.h"

namespace game {
namespace {

using engine::SceneObject;

// Expected text when the level lies inside the bottle's range, both ends included. Whole strings
// are compared, so the colour tags and spacing must match exactly.
constexpr const char* kFivePercent =
    "Cấp độ của bạn trong khoảng cấp độ của bình. Bạn nhận được <color=yellow>5%</color> "
    "<color=lime>Kinh nghiệm</color> của cấp độ hiện tại";
// Expected text for a level outside the range. The reward is named by the range's low end on
// either side: for 30-40, level 41 and level 29 both get 1% of level 30.
std::string OnePercent(const std::string& low) {
  return "Cấp độ của bạn chưa đủ để sử dụng bình này. Bạn chỉ nhận được <color=yellow>1%</color> "
         "<color=lime>Kinh nghiệm</color> của cấp độ " +
         low;
}

// One row of the table. An empty text means that no message can be made because the value holds no
// readable range. Rows are filled by position, so the order of the fields matters.
struct BottleCase {
  const char* name;
  const char* value;
  int level;
  std::optional<std::string> text;
};

class ExpBottleText : public ::testing::TestWithParam<BottleCase> {};

// The message depends on the value and the level alone, so no scene is built here.
TEST_P(ExpBottleText, FivePercentWithinTheRangeOnePercentOutside) {
  EXPECT_EQ(ItemExp::ThongBaoBinhExp(GetParam().value, GetParam().level), GetParam().text);
}

// Both ends are checked from each side: 30 and 40 give 5%, 29 and 41 give 1%. The last two rows
// have no numbers to read, one lacking the parts and one having words in their place, and must
// yield no text.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpBottleText,
    ::testing::Values(BottleCase{"TopOfRange", "BinhExpLevel-30-40", 40, kFivePercent},
                      BottleCase{"BottomOfRange", "BinhExpLevel-30-40", 30, kFivePercent},
                      BottleCase{"AboveRange", "BinhExpLevel-30-40", 41, OnePercent("30")},
                      BottleCase{"BelowRange", "BinhExpLevel-30-40", 29, OnePercent("30")},
                      BottleCase{"OtherRange", "BinhExpLevel-1-10", 12, OnePercent("1")},
                      BottleCase{"NoRange", "BinhExpLevel", 40, std::nullopt},
                      BottleCase{"WordsForLevels", "BinhExpLevel-ba-bon", 40, std::nullopt}),
    ::testsupport::CaseName{});

class ItemUse : public testsupport::ScreenRoadFixture {
 protected:
  void SetUp() override {
    ScreenRoadFixture::SetUp();
    // The player's level, kept as label text. At 40 the player is on the top edge of the 30-40
    // bottle, which is why the dialog tests expect the 5% text.
    game().txtLevel = MakeText("txtLevel", "40");
    // Puts the wait overlay on the same layer as the dialogs. Sibling indices can be compared only
    // between children of one parent.
    game().panelLoadDao->SetParent(layer, false);
  }
  static engine::Text* MakeText(const std::string& name, const std::string& text) {
    auto* t = SceneObject::Create(name)->AddComponent<engine::Text>();
    t->text = text;
    return t;
  }
};

// Using a bottle only opens the confirmation; the socket event leaves when the dialog's button is
// clicked.
TEST_F(ItemUse, BottleAsksBelowTheWaitOverlayAndOkEmitsItsEvent) {
  SceneObject::Create("before", layer);
  SceneObject::Create("before2", layer);
  // With the overlay last, a dialog that was merely appended to the layer would get a higher index
  // and fail the order check below.
  game().panelLoadDao->SetAsLastSibling();
  auto* bottle = SceneObject::Create("itemBinhExpLevel-30-40")->AddComponent<ItemExp>();
  // Event names the socket message and Value is its payload. Value also supplies the level range
  // for the question.
  bottle->Event = "UseBinhExp";
  bottle->Value = "BinhExpLevel-30-40";

  bottle->Use();
  SceneObject* dialog = menus().Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->parent()->name(), "CanvasTrenCung");
  EXPECT_LT(dialog->GetSiblingIndex(), game().panelLoadDao->GetSiblingIndex())
      << "the dialog is drawn under the wait overlay";
  auto* confirm = dialog->GetComponent<ThongBaoChon>();
  EXPECT_EQ(confirm->txtThongBao->text, kFivePercent);
  EXPECT_TRUE(net.socket().EmitsOf("UseBinhExp").empty()) << "nothing is sent before OK";

  // A second use replaces the first one's action.
  bottle->Use();
  // If each use added its action to the button instead of replacing it, this one click would emit
  // twice.
  confirm->btnChon->onClick.Invoke();

  const auto emits = net.socket().EmitsOf("UseBinhExp");
  ASSERT_EQ(emits.size(), 1u);
  // The payload is a JSON string, so the quotes belong to the data.
  EXPECT_EQ(emits[0].data, "\"BinhExpLevel-30-40\"");
}

// Checks the wiring stored in the template: the click reaches ItemExp and the picture carries its
// description component without the test connecting either.
TEST_F(ItemUse, TheBottleTemplatesUseButtonAsksAndItsPictureDescribesOnHold) {
  auto t = engine::Resources::Load<engine::Template>("GameData/Item/BinhExpLevel");
  ASSERT_TRUE(t);
  SceneObject* bottle = engine::Instantiate(*t, nullptr);
  // The description request takes the object's name without its leading "item", so this name asks
  // for BinhExpLevel-30-40.
  bottle->SetName("itemBinhExpLevel-30-40");
  bottle->GetComponent<ItemExp>()->Value = "BinhExpLevel-30-40";
  bottle->FindChild("btnSuDung")->GetComponent<engine::Button>()->onClick.Invoke();
  SceneObject* dialog = menus().Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetComponent<ThongBaoChon>()->txtThongBao->text, kFivePercent);

  auto* info = bottle->GetComponent<infoitem>();
  ASSERT_NE(info, nullptr);
  engine::PointerEventData press;
  info->OnPointerDown(press);
  // A hold of 0.2 s is just long enough to send the request that is answered next.
  h.Step(0.2f);
  EXPECT_EQ(AnswerNext(R"({"thongtin":"Bình kinh nghiệm"})"),
            R"({"class":"Main","method":"XemShop","data":{"nameitem":"BinhExpLevel-30-40"}})");
}

TEST_F(ItemUse, ABottleWithoutARangeOpensNoDialog) {
  // Capturing must start before the use, or the refusal would be missed.
  CaptureLog();
  auto* bottle = SceneObject::Create("item")->AddComponent<ItemExp>();
  bottle->Value = "BinhExpLevel";
  bottle->Use();
  EXPECT_EQ(menus().Cached("MenuXacNhan"), nullptr);
  EXPECT_TRUE(Logged("is not a level range"));
}

TEST_F(ItemUse, MysteryBoxButtonWaitsForItsAnswer) {
  SceneObject* box = SceneObject::Create("itemHopQuaBiAn");
  auto* item = box->AddComponent<ItemExp>();
  item->Value = "HopQuaBiAn";
  auto* use = SceneObject::Create("btnSuDung", box)->AddComponent<engine::Button>();
  // The handler is called directly, so the selection that a real tap would leave on the button is
  // set by hand.
  events->SetSelectedGameObject(use->sceneObject());

  item->UseHopQuaBiAn();
  // The button stays locked while the request is open, so a second tap cannot send another one.
  EXPECT_FALSE(use->interactable);
  EXPECT_EQ(AnswerNext(R"({"status":"1","message":"Không đủ vật phẩm"})"),
            R"({"class":"Main","method":"UseItem","data":{"nameitem":"HopQuaBiAn"}})");
  // Status "1" is the refusal: the button is released and the server's message becomes the one
  // notice.
  EXPECT_TRUE(use->interactable);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không đủ vật phẩm"});
}

TEST_F(ItemUse, AnOpenedMysteryBoxFliesToTheGiftButtonAndLeavesTheBag) {
  auto* bag = game().sceneObject()->AddComponent<Inventory>();
  // Bag entries are keyed by the object's name with "item", while the request uses the bare Value.
  // Starting from 2 leaves 1 after the use, so the entry remains to be read.
  bag->ListItemThuong["itemHopQuaBiAn"].soluong = 2;
  SceneObject::Create("btnQuaOnline");
  SceneObject* box = SceneObject::Create("itemHopQuaBiAn");
  box->SetPosition({3, 1, 0});
  // The order matters: the checks below reach these parts by index, and index 0 is the picture.
  for (const char* part : {"hinh", "soluong", "btnSuDung"}) SceneObject::Create(part, box);
  // The flight is off on the box itself; the copy must have it switched on, so only the copy
  // flies.
  box->AddComponent<QuaBay>()->SetEnabled(false);
  auto* item = box->AddComponent<ItemExp>();
  item->Value = "HopQuaBiAn";
  // The copy is appended to the menu canvas, so the old child count is also its index.
  const int before = menus().sceneObject()->ChildCount();

  item->UseHopQuaBiAn();
  AnswerNext(R"({"status":"0"})");

  ASSERT_EQ(menus().sceneObject()->ChildCount(), before + 1);
  SceneObject* copy = menus().sceneObject()->Child(before);
  auto* flight = copy->GetComponent<QuaBay>();
  ASSERT_NE(flight, nullptr);
  EXPECT_TRUE(flight->enabled());
  ASSERT_TRUE(flight->vitribay);
  EXPECT_EQ(flight->vitribay->name(), "btnQuaOnline");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(copy->Child(i)->activeSelf());
  EXPECT_TRUE(box->Child(0)->activeSelf()) << "the box itself keeps its picture";
  EXPECT_EQ(bag->ListItemThuong["itemHopQuaBiAn"].soluong, 1);
}

// ---- long-press descriptions -------------------------------------------------

class LongPress : public testsupport::ScreenRoadFixture {
 protected:
  void SetUp() override {
    ScreenRoadFixture::SetUp();
    // The prefix is dropped for the request: itemHoaHong asks for HoaHong.
    item = SceneObject::Create("itemHoaHong")->AddComponent<infoitem>();
  }
  void Down() {
    engine::PointerEventData e;
    item->OnPointerDown(e);
  }
  void Up() {
    engine::PointerEventData e;
    item->OnPointerUp(e);
  }
  // Counts the requests opened since the test began, so a value of 1 after a second press also
  // proves that the first sent nothing.
  std::size_t Sent() const { return net.http().OpenCount(); }

  infoitem* item = nullptr;
};

TEST_F(LongPress, A019SecondPressSendsNothingA02SecondHoldSendsOnce) {
  Down();
  // Just under the 0.2 s threshold. The extra step after the release would let a timer that was
  // not cancelled fire.
  h.Step(0.19f);
  Up();
  h.Step();
  EXPECT_EQ(Sent(), 0u);

  Down();
  h.Step(0.2f);
  EXPECT_EQ(Sent(), 1u);
  h.StepSeconds(1.0);
  EXPECT_EQ(Sent(), 1u) << "holding on does not ask again";
  EXPECT_EQ(AnswerNext(R"({"status":"0","thongtin":"Hoa hồng đỏ"})"),
            R"({"class":"Main","method":"XemShop","data":{"nameitem":"HoaHong"}})");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Hoa hồng đỏ"});
  // The eleven characters take more bytes in UTF-8, because the accented letters need two or three
  // each. The notice stack hides by this length, so counting bytes would leave the text on show.
  EXPECT_EQ(item->id, 11) << "the length in characters, not bytes";

  Up();
  EXPECT_TRUE(Notices().empty()) << "lifting the finger hides the description";
}

TEST_F(LongPress, APressTurningIntoADragSendsNothing) {
  Down();
  h.Step(0.1f);
  engine::PointerEventData drag;
  // The drag starts 0.1 s into the press and must cancel the pending request, not just delay it.
  item->OnBeginDrag(drag);
  h.StepSeconds(0.5);
  EXPECT_EQ(Sent(), 0u);
  // A new press while the drag goes on is ignored too.
  Down();
  // No end of the drag was reported, so even a hold well past 0.2 s stays silent.
  h.StepSeconds(0.5);
  EXPECT_EQ(Sent(), 0u);
}

TEST_F(LongPress, TheDescriptionIsAskedPastTheSendGate) {
  // Closed before the press, so the request below shows that descriptions do not wait for this
  // flag.
  NetworkManager::isSend = false;
  Down();
  h.Step(0.25f);
  EXPECT_EQ(Sent(), 1u);
}

TEST_F(LongPress, TheSecondVariantAsksForItsWholeNameAndNeedsAPressInside) {
  engine::Screen::SetSize(1920, 1080);
  engine::testing::UiDriver ui(h);
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  SceneObject* picture = SceneObject::Create("HoaHong", canvas);
  picture->AddComponent<engine::RectTransform>();
  auto* second = picture->AddComponent<infoitem2>();
  // Lets the canvas lay out the picture before its screen area is tested.
  h.Step();
  engine::PointerEventData outside;
  outside.position = {5, 5};
  second->OnPointerDown(outside);
  // Longer than the hold time, so only the position of the press can explain the silence.
  h.Step(0.3f);
  EXPECT_EQ(Sent(), 0u);

  engine::PointerEventData inside;
  inside.position = engine::testing::UiDriver::PointOf(picture);
  second->OnPointerDown(inside);
  h.Step(0.3f);
  // The object has no "item" prefix here, and this variant sends the name unchanged.
  EXPECT_EQ(AnswerNext(R"({"thongtin":"x"})"),
            R"({"class":"Main","method":"XemShop","data":{"nameitem":"HoaHong"}})");
}

TEST_F(LongPress, TheThirdVariantShowsItsOwnTextWithoutARequest) {
  auto* third = SceneObject::Create("HuyHieu")->AddComponent<infoitem3>();
  third->thongtin = "Huy hiệu rồng";
  engine::PointerEventData e;
  third->OnPointerDown(e);
  h.Step(0.19f);
  EXPECT_TRUE(Notices().empty());
  // Brings the hold to 0.21 s, just past the threshold that 0.19 s had not reached.
  h.Step(0.02f);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Huy hiệu rồng"});
  EXPECT_EQ(third->id, 13);
  EXPECT_EQ(net.http().Calls().size(), 0u) << "no request for a fixed text";
  third->OnPointerUp(e);
  EXPECT_TRUE(Notices().empty());
}

}  // namespace
}  // namespace game
