// The friend list, gifts to the visited friend and the gift box on the real
// game scene and its templates: rows and names, delete mode, the pushed
// answers, the gift dialog and its quantity, the prize panel's claim chain
// and the friend-gift slots.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/social/FriendRecords.h"
#include "game/social/HopQua.h"
#include "game/social/ListFriend.h"
#include "game/battle/VienChinh.h"
#include "game/island/ThuyenThucAn.h"
#include "game/modes/DauTruongOnline.h"
#include "game/modes/GiaoDienPVP.h"
#include "game/modes/Register.h"
#include "game/net/Operations.h"
#include "game/shell/ThongBaoChon.h"
#include <vector>
#include "tests/CaseName.h"
#include "tests/game/shell/QuickNotices.h"
#include "tests/game/social/FriendTestSupport.h"

namespace game::socialtest {
namespace {

using engine::SceneObject;
using engine::testing::FakeSocket;

// A missing object or a missing Text gives a marker string instead of a null access, so a wrong
// child index fails as a readable mismatch and not as a crash.
std::string TextOf(const SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : "<no text>";
}

// ---- names --------------------------------------------------------------------

struct NameCase {
  // The label of the case. The test body reads only the full name and the expected row text.
  const char* name;
  const char* full;
  const char* shown;
};

// GoogleTest finds this overload through the argument's namespace and prints the name itself in
// failure messages instead of the struct's raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.full; }

class RowName : public ::testing::TestWithParam<NameCase> {};

TEST_P(RowName, CutAfterEightUtf16UnitsWithoutSplittingACharacter) {
  EXPECT_EQ(ListFriend::ShortName(GetParam().full), GetParam().shown);
}

// "Trần Thị" has exactly eight units and stays whole, while "Nguyễn Hà" has nine and keeps eight
// plus dots. U+1F409 takes two units: "Rồng" (4), the dragon (2) and "ABC" (3) make nine, so C
// goes. After "ABCDEFG" the dragon would fill units eight and nine, so the cut moves back to seven
// letters. After "ABCDEF" it ends at eight and nothing is cut.
INSTANTIATE_TEST_SUITE_P(
    Table, RowName,
    ::testing::Values(NameCase{"EightVietnameseLetters", "Trần Thị", "Trần Thị"},
                      NameCase{"NineVietnameseLetters", "Nguyễn Hà", "Nguyễn H..."},
                      NameCase{"Short", "An", "An"},
                      NameCase{"Empty", "", ""},
                      NameCase{"AstralCountsTwo", "Rồng\U0001F409ABC", "Rồng\U0001F409AB..."},
                      NameCase{"AstralStraddlingTheCut", "ABCDEFG\U0001F409", "ABCDEFG..."},
                      NameCase{"AstralEndingAtEight", "ABCDEF\U0001F409", "ABCDEF\U0001F409"}),
    ::testsupport::CaseName{});

TEST(TangQuaRecord, FieldsInDeclarationOrderWithANumberCount) {
  // The constructor takes friend, count, item and dragon id, but the JSON has the count last. The
  // whole string is compared, so a changed key order or a quoted count fails.
  EXPECT_EQ(TangQua("Ban Than", 3, "item*Trung", "").ToJson(),
            R"({"nameFriend":"Ban Than","nameitem":"item*Trung","idrong":"","soluong":3})");
}

// ---- the friend list ------------------------------------------------------------

json Entry(const std::string& name, const std::string& idfb, const std::string& objectId) {
  // Same keys as an entry of the server's "allfriend" array, and as the object pushed under "Add"
  // when a friend is found.
  return {{"name", name}, {"idfb", idfb}, {"objectId", objectId}};
}

class FriendList : public FriendScene {
 protected:
  // Opens "menuFriend" and answers its list request with `entries`.
  ListFriend* Open(const List& entries) {
    SceneObject* menu = AllMenu::ins->OpenMenu("menuFriend");
    EXPECT_NE(menu, nullptr);
    // GoogleTest's ASSERT macros work only in functions returning void, so this helper records the
    // failure, returns null and leaves it to the caller to assert on the result.
    if (menu == nullptr) return nullptr;
    // The frame runs before the answer so that the opened menu has had its chance to send the list
    // request that is answered next.
    h.Step();
    AnswerRequest("GetListFriend", {{"status", "0"}, {"data", {{"allfriend", json(entries)}}}});
    return menu->GetComponent<ListFriend>();
  }
  ListFriend* OpenThree() {
    // The first entry gets no row, so Row(0) is "Nguyễn Hà" with k1 and Row(1) is "Trần Thị" with
    // k2. The indices in the tests below rest on this shift.
    return Open({Entry("self", "k0", "o0"), Entry("Nguyễn Hà", "k1", "o1"), Entry("Trần Thị", "k2", "o2")});
  }
  SceneObject* Row(ListFriend* list, int i) { return list->ContentFriend->Child(i); }
  void PushFriend(const std::string& data) {
    // The push is only queued on the fake socket here; the frame after it lets the game handle it,
    // so callers can check the result at once.
    net.socket().Push("Friend", data);
    h.Step();
  }
  // Checks the shared loading panel: shown, with this text, and its button enabled exactly when
  // `ok` is true. Finished notices are expected with the button, running operations such as "Đang
  // tặng..." without it.
  bool Overlay(const std::string& text, bool ok) {
    CrGame& g = *CrGame::ins;
    auto* button = g.menuload->GetComponent<engine::Button>();
    return g.menuload->activeSelf() && g.txtLoad->text == text && button != nullptr && button->enabled() == ok;
  }
};

TEST_F(FriendList, RowsComeFromTheSecondEntryOn) {
  ListFriend* one = Open({Entry("self", "k0", "o0")});
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->ContentFriend->ChildCount(), 0);
  // The menu is destroyed and a frame run before it is opened again; otherwise the second list
  // could come from the menu still in the cache.
  AllMenu::ins->DestroyMenu("menuFriend");
  h.Step();

  ListFriend* list = OpenThree();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->ContentFriend->ChildCount(), 2);
  SceneObject* first = Row(list, 0);
  // A row carries its data in object names: the row is named with the full name and child 0 with
  // the idfb. Child 2 shows the shortened name and child 3 is the delete button. Visiting and
  // deleting work with these names, so the shortened text must never replace the row's name.
  EXPECT_EQ(first->name(), "Nguyễn Hà");
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->Child(0)->name(), "k1");
  EXPECT_EQ(TextOf(first->Child(2)), "Nguyễn H...");
  EXPECT_EQ(Row(list, 1)->name(), "Trần Thị");
  EXPECT_EQ(TextOf(Row(list, 1)->Child(2)), "Trần Thị");
  EXPECT_TRUE(OpenRequest("GetAvtFriend")) << "avatars are looked up";
  // Positions are read one frame later because the layout has to place the new rows first.
  h.Step();
  const float y0 = first->GetComponent<engine::RectTransform>()->anchoredPosition().y;
  const float y1 = Row(list, 1)->GetComponent<engine::RectTransform>()->anchoredPosition().y;
  // Lower on the screen means a smaller y, so the second row must lie more than 100 units below
  // the first. Rows left on top of each other would have equal values.
  EXPECT_LT(y1, y0 - 100) << "the rows are stacked by the list's layout";
}

TEST_F(FriendList, ARefusedListShowsTheMessageAndCloses) {
  ASSERT_NE(AllMenu::ins->OpenMenu("menuFriend"), nullptr);
  h.Step();
  // Status "0" is success in these answers and anything else used here is a refusal that carries a
  // message.
  AnswerRequest("GetListFriend", {{"status", "1"}, {"message", "Lỗi danh sách"}});
  h.Step();
  EXPECT_EQ(AllMenu::ins->Cached("menuFriend"), nullptr);
  EXPECT_FALSE(SceneObject::FindActive("menuFriend"));
}

TEST_F(FriendList, DeleteModeShowsAndHidesEveryRowsDeleteButton) {
  ListFriend* list = OpenThree();
  ASSERT_NE(list, nullptr);
  // OnOffDelete is a toggle: the first call has to turn the mode on and the second has to turn it
  // off again, with each row's button following.
  for (bool on : {true, false}) {
    list->OnOffDelete();
    EXPECT_EQ(list->onDelete, on);
    EXPECT_EQ(list->btnOnOff->interactable, on);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Row(list, i)->Child(3)->activeSelf(), on) << i;
  }
}

TEST_F(FriendList, PushedAnswersAddAndRemoveRowsOnly) {
  ListFriend* list = OpenThree();
  ASSERT_NE(list, nullptr);
  // The same key answers a search both ways: an empty string means nobody was found, an object is
  // the new friend.
  PushFriend(R"({"Add":""})");
  EXPECT_TRUE(Overlay("Không tìm thấy bạn bè", true));
  PushFriend(R"({"Add":{"name":"Lê Văn Tám","idfb":"k3","objectId":"o3"}})");
  EXPECT_TRUE(Overlay("Kết bạn thành công.", true));
  ASSERT_EQ(list->ContentFriend->ChildCount(), 3);
  // "Lê Văn Tám" has ten units, so a pushed row is cut to "Lê Văn T..." by the same rule as the
  // rows of the first list.
  EXPECT_EQ(TextOf(Row(list, 2)->Child(2)), "Lê Văn T...");

  // A scene object of the same name elsewhere is no friend row.
  SceneObject* other = SceneObject::Create("Trần Thị");
  // The row is held by a Ref taken before the push, because after the removal the index no longer
  // leads to it and a plain pointer would dangle.
  engine::Ref<SceneObject> otherRef(other), row(Row(list, 1));
  PushFriend(R"({"Delete":"Trần Thị"})");
  // One more frame gives a row marked for destruction time to go before the Ref and the child
  // count are checked.
  h.Step();
  EXPECT_FALSE(row);
  EXPECT_TRUE(otherRef);
  EXPECT_EQ(list->ContentFriend->ChildCount(), 2);
}

TEST_F(FriendList, AFoundFriendJoinsAHiddenButCachedList) {
  ListFriend* list = OpenThree();
  ASSERT_NE(list, nullptr);
  // Hiding the list leaves it in the menu cache. The push must therefore find it there; a search
  // among active objects would miss it and the new friend would be lost from the list.
  list->sceneObject()->SetActive(false);
  PushFriend(R"({"Add":{"name":"Mai","idfb":"k4","objectId":"o4"}})");
  ASSERT_EQ(list->ContentFriend->ChildCount(), 3);
  EXPECT_EQ(Row(list, 2)->name(), "Mai");
  EXPECT_EQ(Row(list, 2)->Child(0)->name(), "k4");
}

TEST_F(FriendList, SearchAndDeleteEmitTheNames) {
  ListFriend* list = OpenThree();
  ASSERT_NE(list, nullptr);
  list->Search();
  // An empty input must not reach the server, so the first Search sends no AddFriend at all.
  EXPECT_TRUE(net.socket().EmitsOf("AddFriend").empty()) << "nothing typed";
  list->inputId->SetText("Bạn Mới");
  list->Search();
  EXPECT_TRUE(Overlay("Đang tìm kiếm...", false));
  // The payload is a JSON string, so its quotes are part of the expected text.
  EXPECT_EQ(net.socket().EmitsOf("AddFriend"), (std::vector<FakeSocket::Emitted>{{"AddFriend", "\"Bạn Mới\""}}));

  // DeleteFriend takes no argument and works from the selected object. Selecting the delete
  // button, child 3 of the row, must send the name of the row above it and not the button's own
  // name.
  engine::EventSystem::current()->SetSelectedGameObject(Row(list, 0)->Child(3));
  list->DeleteFriend();
  EXPECT_EQ(net.socket().EmitsOf("DeleteFriend"),
            (std::vector<FakeSocket::Emitted>{{"DeleteFriend", "\"Nguyễn Hà\""}}));
}

TEST_F(FriendList, ARowVisitsItsFriendOnceOrHandsOverToTheEventScreen) {
  ListFriend* list = OpenThree();
  ASSERT_NE(list, nullptr);
  // A tap is imitated in two steps, since QuaNhaFriend learns which row was pressed from the event
  // system's selection. Calling it without the selection would act on whatever was selected
  // before.
  auto press = [&](int i) {
    engine::EventSystem::current()->SetSelectedGameObject(Row(list, i));
    list->QuaNhaFriend();
  };
  // Counts the visit requests sent so far: calls to RequestSend23 whose body names the GetFriend
  // method. The number is a running total, so the expected values read 1, 1, 2, 2 over the test.
  auto visits = [&] {
    int n = 0;
    for (const auto& call : net.http().Calls()) {
      if (call.request.url.find("RequestSend23") != std::string::npos &&
          server().Read(call.id, 0).find("\"GetFriend\"") != std::string::npos) {
        ++n;
      }
    }
    return n;
  };
  press(0);
  EXPECT_EQ(fr().nameFriend, "Nguyễn Hà");
  EXPECT_EQ(fr().idFriend, "k1");
  EXPECT_EQ(visits(), 1);
  press(0);
  EXPECT_EQ(visits(), 1) << "the friend already visited";
  press(1);
  EXPECT_EQ(fr().idFriend, "k2");
  EXPECT_EQ(visits(), 2);

  int handedOver = 0;
  // The fake only counts its calls, so a handover can be told from a visit made by the list
  // itself.
  auto faked = CrGame::Ops().Replace("QuaNhaFriendTrungThu2024", Operations::Plain([&] { ++handedOver; }));
  SceneObject* screen = SceneObject::Create("MenuEventTrungThu2024");
  // Being placed under an object of this name is all that switches the list to the handover path;
  // the list and its rows are otherwise unchanged.
  list->sceneObject()->SetParent(screen, false);
  // By now the friend visited is k2, so pressing k1 is a real change of friend and is not dropped
  // as a repeat.
  press(0);
  EXPECT_EQ(handedOver, 1);
  EXPECT_EQ(fr().nameFriend, "Nguyễn Hà");
  EXPECT_EQ(fr().idFriend, "k1");
  EXPECT_EQ(visits(), 2) << "the event screen visits by itself";
}

TEST_F(FriendList, AnAnsweredVisitClosesTheListARefusedOneKeepsIt) {
  // The list covers the whole screen: left open, it would hide the friend's
  // island and take every tap meant for it.
  ListFriend* list = OpenThree();
  ASSERT_NE(list, nullptr);
  engine::EventSystem::current()->SetSelectedGameObject(Row(list, 0));
  list->QuaNhaFriend();
  AnswerRequest("GetFriend", {{"status", "1"}, {"message", "Bạn không tồn tại"}});
  EXPECT_TRUE(list->sceneObject()->activeSelf()) << "a refused visit leaves the player in the list";
  // The other row is used so that the rule against visiting the same friend twice cannot hold back
  // the second request.
  engine::EventSystem::current()->SetSelectedGameObject(Row(list, 1));
  list->QuaNhaFriend();
  AnswerRequest("GetFriend", {{"status", "0"}, {"data", VisitData({IslandRecord({}, {}, {})})}});
  EXPECT_TRUE(fr().GiaoDienFriend->activeInHierarchy());
  EXPECT_FALSE(list->sceneObject()->activeSelf());
  // The list must only be hidden. It stays the same cached object, so its rows are still there for
  // later pushes.
  EXPECT_EQ(AllMenu::ins->Cached("menuFriend"), list->sceneObject()) << "closed, still cached";
}

// ---- gifts to the visited friend ---------------------------------------------------

class GiftDialog : public FriendList {
 protected:
  void SetUp() override {
    FriendList::SetUp();
    // The receiver's name is taken from this label: it ends the name sent with the check
    // ("item*Trung*Ban Than") and fills nameFriend in the gift record.
    fr().txtNameFriend->text = "Ban Than";
  }
  // Opens the dialog as a bag slot does and answers the check with `data`.
  SceneObject* Ask(const std::string& name, const std::string& id, int max, const std::string& data,
                   const std::string& status = "0") {
    SceneObject* menu = AllMenu::ins->GetCreateMenu("MenuTangQua", nullptr, false, 1);
    EXPECT_NE(menu, nullptr);
    if (menu == nullptr) return nullptr;
    engine::ChildAt(menu, {0, 0, 0, 0})->GetComponent<engine::Image>()->sprite = Inventory::LoadSprite("Dao2");
    // The most that may be given has to be set before the check is answered, because the answered
    // dialog keeps its quantity within this bound.
    fr().MaxSoluong = max;
    fr().XemTangQua(name, id);
    json answer = {{"status", status}, {"data", data}};
    // Only a refusal carries a message. A check that is answered normally but says no has status
    // "0" and tells so in `data`.
    if (status != "0") answer["message"] = "Không được";
    AnswerRequest("xemGiaoDich", answer);
    return menu;
  }
  static engine::InputField* Field(SceneObject* menu) {
    // The controls are found by child index. Under {0, 0, 1} the children are the quantity field
    // (0), plus (1), minus (2) and give (3). Under {0, 0, 0} are the picture (0) and the name (1),
    // and {0, 1} is the close button. Reordering the template breaks these paths.
    return engine::ChildAt(menu, {0, 0, 1, 0})->GetComponent<engine::InputField>();
  }
  static engine::Button* ButtonOf(SceneObject* menu, std::initializer_list<int> path) {
    return engine::ChildAt(menu, path)->GetComponent<engine::Button>();
  }
};

TEST_F(GiftDialog, AnAcceptedCheckSetsUpTheDialogAfresh) {
  // The dialog is fetched before the check so that leftover listeners can be put on it. The
  // assertion on Ask's result confirms that the very same object is then set up.
  SceneObject* menu = AllMenu::ins->GetCreateMenu("MenuTangQua", nullptr, false, 1);
  int stale = 0;
  ButtonOf(menu, {0, 0, 1, 1})->onClick.AddListener([&] { ++stale; });
  Field(menu)->onValueChanged.AddListener([&](const std::string&) { ++stale; });
  // A quantity left from an earlier gift. It has to fall back to 1, or a new gift would start at
  // 5.
  fr().soluong = 5;

  ASSERT_EQ(Ask("item*Trung", "", 4, "true*Trứng rồng"), menu);
  // The sent name joins three parts with stars: the kind, the item and the friend.
  EXPECT_NE(server().Read(net.http().Calls().back().id, 0)
                .find(R"("name":"item*Trung*Ban Than")"),
            std::string::npos);
  EXPECT_TRUE(menu->activeSelf());
  // The answer is split at the star: "true" is the verdict and the rest is the name to show.
  EXPECT_EQ(TextOf(engine::ChildAt(menu, {0, 0, 0, 1})), "Trứng rồng");
  const auto size = engine::ChildAt(menu, {0, 0, 0, 0})->GetComponent<engine::Image>()->rectTransform()->sizeDelta();
  EXPECT_EQ(size.x, 40);
  EXPECT_EQ(size.y, 30);
  EXPECT_EQ(fr().soluong, 1);
  EXPECT_EQ(Field(menu)->text(), "1");
  // One click on plus must raise the quantity from 1 to 2 exactly once. `stale` also covers the
  // field, whose text changes during the set-up and the click, so an old value listener would be
  // noticed too.
  ButtonOf(menu, {0, 0, 1, 1})->onClick.Invoke();
  EXPECT_EQ(stale, 0) << "earlier listeners are gone";
  EXPECT_EQ(fr().soluong, 2);

  ButtonOf(menu, {0, 1})->onClick.Invoke();
  h.Step();
  EXPECT_EQ(AllMenu::ins->Cached("MenuTangQua"), nullptr) << "the close button destroys the dialog";
}

struct RefusalCase {
  const char* name;
  const char* data;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << '"' << c.data << '"'; }

// The base class is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class GiftRefusal : public GiftDialog, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(GiftRefusal, AnythingButTrueClosesTheDialogWithANotice) {
  Ask("item*Trung", "", 4, GetParam().data);
  h.Step();
  EXPECT_EQ(AllMenu::ins->Cached("MenuTangQua"), nullptr);
  EXPECT_TRUE(Overlay("Không tặng được vật phẩm này.", true));
}

// Only the exact word "true" before the star is accepted. "True*x" fails on its capital letter,
// "truex" has no star and so is a different word, and an empty answer has no verdict at all.
INSTANTIATE_TEST_SUITE_P(Table, GiftRefusal,
                         ::testing::Values(RefusalCase{"False", "false*Không"}, RefusalCase{"Empty", ""},
                                           RefusalCase{"Capitalised", "True*x"}, RefusalCase{"NoStar", "truex"}),
                         ::testsupport::CaseName{});

TEST_F(GiftDialog, ARefusedCheckOnlyShowsTheMessage) {
  SceneObject* menu = Ask("item*Trung", "", 4, "", "1");
  h.Step();
  // A refused request differs from a "false" verdict: the dialog stays cached and the overlay is
  // off, where the verdict destroys the dialog and puts up a notice.
  EXPECT_EQ(AllMenu::ins->Cached("MenuTangQua"), menu);
  EXPECT_FALSE(CrGame::ins->menuload->activeSelf());
}

TEST_F(GiftDialog, ACheckAnsweredAfterTheDialogClosedChangesNothing) {
  SceneObject* menu = AllMenu::ins->GetCreateMenu("MenuTangQua", nullptr, false, 1);
  ASSERT_NE(menu, nullptr);
  fr().XemTangQua("item*Trung", "");
  // The dialog goes away between the request and its answer, as when the player closes it while
  // waiting. The answer must then neither build a new dialog nor use the destroyed one.
  AllMenu::ins->DestroyMenu("MenuTangQua");
  h.Step();
  AnswerRequest("xemGiaoDich", {{"status", "0"}, {"data", "true*Trứng"}});
  EXPECT_EQ(AllMenu::ins->Cached("MenuTangQua"), nullptr);
  EXPECT_FALSE(CrGame::ins->menuload->activeSelf()) << "no refusal notice for a gift that may be given";
}

// One run of the quantity controls: the typing first, then the plus clicks, then the minus clicks.
// The field's text and the stored number are expected separately because they may differ when the
// text is no number.
struct QuantityCase {
  const char* name;
  int max;
  const char* typed;  // null: no typing
  int plus;
  int minus;
  const char* field;
  int soluong;
};

void PrintTo(const QuantityCase& c, std::ostream* os) {
  *os << "max " << c.max << ", typed " << (c.typed ? c.typed : "-") << ", +" << c.plus << " -" << c.minus;
}

class GiftQuantity : public GiftDialog, public ::testing::WithParamInterface<QuantityCase> {};

TEST_P(GiftQuantity, TheFieldSettlesWithinItsBounds) {
  const QuantityCase& c = GetParam();
  SceneObject* menu = Ask("item*Trung", "", c.max, "true*Trứng");
  ASSERT_NE(menu, nullptr);
  // Typing 7 first gives the quantity a value other than its starting 1. With "abc" the result 7
  // then shows that the last good number was kept and not reset.
  if (c.typed != nullptr) Field(menu)->SetText("7");  // a value the typing starts from
  if (c.typed != nullptr) Field(menu)->SetText(c.typed);
  for (int i = 0; i < c.plus; ++i) ButtonOf(menu, {0, 0, 1, 1})->onClick.Invoke();
  for (int i = 0; i < c.minus; ++i) ButtonOf(menu, {0, 0, 1, 2})->onClick.Invoke();
  EXPECT_EQ(Field(menu)->text(), c.field);
  EXPECT_EQ(fr().soluong, c.soluong);
}

// The upper bound is the smaller of 999 and the most allowed: 5000 with 3000 in the bag gives 999,
// and 50 with 12 gives 12. Text that is no number stays in the field while the quantity remains 7.
// One plus and three minus go 1, 2, 1, 1, 1. Four plus with a most of 3 go 1, 2, 3, 3, 3.
INSTANTIATE_TEST_SUITE_P(
    Table, GiftQuantity,
    ::testing::Values(QuantityCase{"AboveBothCaps", 3000, "5000", 0, 0, "999", 999},
                      QuantityCase{"AboveTheMost", 12, "50", 0, 0, "12", 12},
                      QuantityCase{"WithinBounds", 12, "9", 0, 0, "9", 9},
                      QuantityCase{"NotANumber", 12, "abc", 0, 0, "abc", 7},
                      QuantityCase{"MinusStopsAtOne", 5, nullptr, 1, 3, "1", 1},
                      QuantityCase{"PlusStopsAtTheMost", 3, nullptr, 4, 0, "3", 3}),
    ::testsupport::CaseName{});

TEST_F(GiftDialog, GivingAnItemSendsTheRecordAndTheAnswerTakesItFromTheBag) {
  Inventory::ins->AddItem("Trung", 5);
  SceneObject* menu = Ask("item*Trung", "", 5, "true*Trứng");
  // Two clicks on plus bring the starting 1 to 3, the count expected in the record and in the
  // answer.
  ButtonOf(menu, {0, 0, 1, 1})->onClick.Invoke();
  ButtonOf(menu, {0, 0, 1, 1})->onClick.Invoke();
  ButtonOf(menu, {0, 0, 1, 3})->onClick.Invoke();
  EXPECT_EQ(net.socket().EmitsOf("tangqua"),
            (std::vector<FakeSocket::Emitted>{
                {"tangqua", R"({"nameFriend":"Ban Than","nameitem":"item*Trung","idrong":"","soluong":3})"}}));
  EXPECT_TRUE(Overlay("Đang tặng...", false));

  // The bag is settled from the server's answer, which repeats the item and the count: 5 eggs less
  // 3 leaves 2.
  PushFriend(R"({"Tangqua":{"nameitem":"item*Trung","soluong":3,"idrong":""}})");
  h.Step();
  EXPECT_EQ(Inventory::ins->GetItem("Trung"), 2);
  EXPECT_EQ(AllMenu::ins->Cached("MenuTangQua"), nullptr);
  // The handler closes the dialog but leaves the waiting overlay up. Taking it down here would
  // leave a gap until the notice arrives.
  EXPECT_TRUE(Overlay("Đang tặng...", false)) << "the server's notice replaces it";
}

class GiftOfNothing : public GiftDialog, public ::testing::WithParamInterface<const char*> {};

TEST_P(GiftOfNothing, ATypedQuantityBelowOneIsRefusedWithTheQuickNotice) {
  Inventory::ins->AddItem("Trung", 5);
  SceneObject* menu = Ask("item*Trung", "", 5, "true*Trứng");
  // Only the minus button stops at 1. A typed 0 or -3 gets through to the give button, so the
  // lower bound has to be checked again there, before anything is sent.
  Field(menu)->SetText(GetParam());
  ButtonOf(menu, {0, 0, 1, 3})->onClick.Invoke();
  EXPECT_TRUE(net.socket().EmitsOf("tangqua").empty());
  // Exactly one notice must appear; the waiting overlay must not, since no answer would ever come
  // to close it.
  EXPECT_EQ(::testsupport::QuickNoticesWith("Số lượng không hợp lệ!"), 1);
  EXPECT_FALSE(Overlay("Đang tặng...", false));
  EXPECT_EQ(AllMenu::ins->Cached("MenuTangQua"), menu) << "the player may type again";
  EXPECT_EQ(Inventory::ins->GetItem("Trung"), 5);
}

// With no name generator the two cases are named by their index, 0 for "0" and 1 for "-3".
INSTANTIATE_TEST_SUITE_P(Table, GiftOfNothing, ::testing::Values("0", "-3"));

TEST_F(GiftDialog, GivingADragonSendsOneAndItsIdAndTheAnswerRemovesIt) {
  ASSERT_TRUE(Inventory::ins->TuiRong);
  // The dragon bag needs slots before a dragon can be put in.
  Inventory::ins->LoadSlotRong(2);
  Inventory::ins->AddItemRong("r-9", "RongLua-Hiem", 3, 0, 0, 0, 1, 0, "Rồng Lửa", "RongLua", false,
                              RequestJson::Array(), false);
  SceneObject* dragon = nullptr;
  SceneObject* slots = Inventory::ins->TuiRong.Get();
  // The dragon may land in either slot, so each slot is searched for an object named with the
  // dragon's id until one is found.
  for (int i = 0; i < slots->ChildCount() && dragon == nullptr; ++i) dragon = CrGame::FindObject(slots->Child(i), "r-9");
  ASSERT_NE(dragon, nullptr);
  engine::Ref<SceneObject> dragonRef(dragon);
  // An object outside the bag with the same name. A removal that searched the whole scene could
  // destroy this one instead.
  engine::Ref<SceneObject> namesake(SceneObject::Create("r-9"));  // not the bag's

  SceneObject* menu = Ask("rong*RongLua", "r-9", 1, "true*Rồng Lửa");
  // The most is 1 for a dragon, so plus changes nothing and the record still says 1. The id goes
  // along because the name alone gives only the kind of dragon.
  ButtonOf(menu, {0, 0, 1, 1})->onClick.Invoke();
  ButtonOf(menu, {0, 0, 1, 3})->onClick.Invoke();
  EXPECT_EQ(net.socket().EmitsOf("tangqua"),
            (std::vector<FakeSocket::Emitted>{
                {"tangqua", R"({"nameFriend":"Ban Than","nameitem":"rong*RongLua","idrong":"r-9","soluong":1})"}}));
  PushFriend(R"({"Tangqua":{"nameitem":"rong*RongLua","soluong":1,"idrong":"r-9"}})");
  h.Step();
  // The Ref turns null when the bag's dragon is destroyed, while the namesake's Ref must stay
  // valid.
  EXPECT_FALSE(dragonRef);
  EXPECT_TRUE(namesake) << "only the bag's entry of that dragon leaves";
  EXPECT_EQ(AllMenu::ins->Cached("MenuTangQua"), nullptr);
}

// ---- the gift box -------------------------------------------------------------------

class FriendGiftBox : public FriendList {
 protected:
  void SetUp() override {
    FriendList::SetUp();
    // NetworkManager keeps the gift box under a more general type, so the cast both checks that it
    // is the real box and gives access to its members.
    box = dynamic_cast<HopQua*>(NetworkManager::ins->hopqua.Get());
    ASSERT_NE(box, nullptr);
    // The tests index slots 0 to 6 directly, so a box with fewer slots has to stop the set-up
    // here.
    ASSERT_EQ(box->imgQua.size(), 7u);
    net.socket().ClearEmits();
  }
  // The prize panel's pushes come on "Thongbao", apart from the "Friend" channel that brings the
  // friend gifts.
  void Notice(const std::string& data) {
    net.socket().Push("Thongbao", data);
    h.Step();
  }
  // Two claimed friend gifts, three waiting.
  void TwoClaimedThreeWaiting() {
    // Claimed gifts take the first slots and waiting ones follow: 0 and 1 are claimed, 2 to 4
    // wait, 5 and 6 are empty. LoadQuaFriend must come after the counts are set, as it draws the
    // slots from them.
    box->SoquaDanhan = 2;
    box->SoquaFriend = 3;
    box->LoadQuaFriend();
  }
  engine::Button* SlotButton(int k) { return box->imgQua[static_cast<std::size_t>(k)]->GetComponent<engine::Button>(); }
  std::string Badge() { return TextOf(box->coquafriend->Child(0)); }

  HopQua* box = nullptr;
};

TEST_F(FriendGiftBox, TappingAFriendGiftAsksForItsRankAmongTheClaimable) {
  TwoClaimedThreeWaiting();
  EXPECT_TRUE(box->coquafriend->activeSelf());
  EXPECT_EQ(Badge(), "3");
  for (int k = 0; k < 7; ++k) EXPECT_EQ(SlotButton(k)->interactable, k >= 2 && k < 5) << k;
  SlotButton(4)->onClick.Invoke();
  // The server counts only waiting gifts, so the number sent is the slot less the claimed ones:
  // slot 4 with 2 claimed gives 2. quaxem keeps the slot for the screen and quanhan the rank for
  // the server.
  EXPECT_EQ(net.socket().EmitsOf("xemquafriend"), (std::vector<FakeSocket::Emitted>{{"xemquafriend", "\"2\""}}));
  EXPECT_EQ(fr().quaxem, 4);
  EXPECT_EQ(fr().quanhan, 2);

  // One past the end and one before the start. Both would read outside the slot arrays, and
  // neither may send a request.
  box->XemQuaFriend(7);
  box->XemQuaFriend(-1);
  EXPECT_EQ(net.socket().EmitsOf("xemquafriend").size(), 1u) << "slots outside 0 to 6 are ignored";
}

TEST_F(FriendGiftBox, CountsBeyondSevenSlotsDrawSeven) {
  box->SoquaDanhan = 4;
  box->SoquaFriend = 9;
  box->LoadQuaFriend();
  for (int k = 0; k < 7; ++k) {
    // Four claimed and nine waiting make thirteen for seven slots. Slots 0 to 3 are claimed and 4
    // to 6 wait; the drawing stops there, while the badge still shows the true count of 9.
    EXPECT_EQ(box->boolqua[static_cast<std::size_t>(k)], k < 4 ? "danhan" : "coqua") << k;
    EXPECT_EQ(SlotButton(k)->interactable, k >= 4) << k;
  }
  EXPECT_EQ(Badge(), "9");
}

TEST_F(FriendGiftBox, AViewedFriendGiftIsClaimedIntoTheBag) {
  TwoClaimedThreeWaiting();
  box->XemQuaFriend(3);
  PushFriend(R"({"XemQua":{"nameitemthuong":"Trung","soluong":4,"nguoitang":"Ban Than","tenqua":"Trứng"}})");
  EXPECT_TRUE(box->menuQua->activeSelf());
  EXPECT_EQ(box->TxtSoLuongQua->text, "x4");
  EXPECT_EQ(box->txtNguoiTang->text, "Người tặng: Ban Than");
  EXPECT_EQ(box->txtTenQua->text, "Trứng");

  fr().NhanQua();
  // Claiming sends the rank fixed when the gift was viewed: slot 3 less 2 claimed gives "1".
  EXPECT_EQ(net.socket().EmitsOf("nhanquafriend"), (std::vector<FakeSocket::Emitted>{{"nhanquafriend", "\"1\""}}));
  EXPECT_TRUE(Overlay("Đang nhận...", false));
  // The count is taken just before the answer, so the check holds whatever the bag held at the
  // start.
  const int eggs = Inventory::ins->GetItem("Trung");
  PushFriend(R"({"nhanqua":{"nameitemthuong":"Trung","soluong":4}})");
  EXPECT_FALSE(CrGame::ins->menuload->activeSelf());
  EXPECT_EQ(Inventory::ins->GetItem("Trung"), eggs + 4);
  EXPECT_EQ(box->boolqua[3], "danhan");
  EXPECT_FALSE(SlotButton(3)->interactable);
  EXPECT_TRUE(box->imgQua[3]->sceneObject()->Child(0)->activeSelf()) << "the received stamp";
  // A claim moves one gift from waiting to claimed, 2 and 3 becoming 3 and 2, so their sum and the
  // slots after this one stay the same.
  EXPECT_EQ(box->SoquaDanhan, 3);
  EXPECT_EQ(box->SoquaFriend, 2);
  EXPECT_EQ(Badge(), "2");
  EXPECT_FALSE(box->menuQua->activeSelf());
}

TEST_F(FriendGiftBox, AViewedDragonShowsItsStars) {
  TwoClaimedThreeWaiting();
  // A dragon gift carries a "rong" object in place of an item name and count, so the quantity text
  // is built from its stars instead.
  PushFriend(R"({"XemQua":{"rong":{"nameobject":"RongLua","tienhoa":"2","sao":"5"},"nguoitang":"An","tenqua":"Rồng"}})");
  EXPECT_TRUE(box->menuQua->activeSelf());
  EXPECT_EQ(box->TxtSoLuongQua->text, "5 sao");
  EXPECT_EQ(box->txtNguoiTang->text, "Người tặng: An");
}

TEST_F(FriendGiftBox, ADeletedGiftEmptiesItsSlotAndANewGiftRefillsIt) {
  TwoClaimedThreeWaiting();
  box->menuQua->SetActive(true);
  box->XemQuaFriend(2);
  box->XoaQua();
  // A refusal closes the gift view and shows the notice but must leave the slot and the count
  // alone, since the server still has the gift.
  AnswerRequest("XoaQuaFriend", {{"status", "1"}});
  EXPECT_TRUE(Overlay("Lỗi", true));
  EXPECT_EQ(box->boolqua[2], "coqua") << "a refusal keeps the slot";
  EXPECT_EQ(box->SoquaFriend, 3);
  EXPECT_FALSE(box->menuQua->activeSelf());

  // The second try needs no new view: the slot chosen before is still remembered. Slot 2 less the
  // 2 claimed gifts gives index 0.
  box->XoaQua();
  EXPECT_NE(server().Read(net.http().Calls().back().id, 0).find(R"("indexqua":"0")"), std::string::npos);
  AnswerRequest("XoaQuaFriend", {{"status", "0"}});
  EXPECT_FALSE(CrGame::ins->menuload->activeSelf());
  EXPECT_EQ(box->boolqua[2], "");
  EXPECT_EQ(box->imgQua[2]->sprite, box->ImgquaKhongDuocNhan);
  EXPECT_FALSE(SlotButton(2)->interactable);
  // A deletion lowers only the waiting count. The claimed count is untouched, as nothing was
  // received.
  EXPECT_EQ(box->SoquaFriend, 2);
  EXPECT_EQ(Badge(), "2");

  PushFriend(R"({"friendtangqua":"Ban Than"})");
  // Slots 2, 5 and 6 are empty at this point, and the new gift goes into the lowest of them.
  EXPECT_EQ(box->boolqua[2], "coqua");
  EXPECT_TRUE(SlotButton(2)->interactable);
  EXPECT_EQ(box->SoquaFriend, 3);
  EXPECT_EQ(Badge(), "3");
}

TEST_F(FriendGiftBox, DeletingTheLastWaitingGiftHidesTheBadge) {
  box->SoquaDanhan = 0;
  box->SoquaFriend = 1;
  box->LoadQuaFriend();
  box->XemQuaFriend(0);
  box->XoaQua();
  AnswerRequest("XoaQuaFriend", {{"status", "0"}});
  EXPECT_EQ(box->SoquaFriend, 0);
  // At zero the badge is switched off as a whole; it does not stay up with a 0.
  EXPECT_FALSE(box->coquafriend->activeSelf());
}

TEST_F(FriendGiftBox, AClaimedGoldPrizeFliesToTheGoldCounter) {
  SceneObject* gold = SceneObject::FindActive("TienVang");  // the scene's gold counter
  ASSERT_NE(gold, nullptr);
  box->ThemQua(2);
  box->XemQua();
  EXPECT_EQ(net.socket().EmitsOf("xemqua").size(), 1u);
  Notice(R"({"qualevel":"Quà cấp 5","qua":[{"name":"Vang","soluong":"100","nametv":"Vàng"}]})");
  EXPECT_TRUE(box->menuNhanQua->activeSelf());
  // The panel names a prize's slot "Qua" plus the item's name. The pointer is kept because the
  // slot is moved to another parent after the claim.
  SceneObject* slot = CrGame::FindObject(box->Slot.Get(), "QuaVang");
  ASSERT_NE(slot, nullptr);
  box->btnNhanQua->onClick.Invoke();
  // The button is locked as soon as it is clicked, so a second click before the answer cannot
  // claim again.
  EXPECT_FALSE(box->btnNhanQua->interactable);
  EXPECT_EQ(net.socket().EmitsOf("nhanqua").size(), 1u);

  Notice(R"({"nhanqua":{"qua":[{"name":"Vang","soluong":100}]},"quaconlai":1})");
  auto* flight = slot->GetComponent<QuaBay>();
  // The slot has to leave the panel before it flies, or it would be hidden or cleared together
  // with the panel.
  EXPECT_EQ(slot->parent(), CrGame::ins->trencung.Get());
  EXPECT_TRUE(flight->enabled());
  EXPECT_EQ(flight->vitribay.Get(), gold);
}

struct ChainCase {
  const char* name;
  // The flag that makes the panel go on to the next gift after a claim.
  bool hienlientiep;
  int left;
  bool asks;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.hienlientiep << ", " << c.left << " left"; }

class ClaimChain : public FriendGiftBox, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ClaimChain, AsksForTheNextGiftOnlyWhenChainedAndGiftsWait) {
  box->hienlientiep = GetParam().hienlientiep;
  // The gift being claimed still counts, so the box starts with one more than the answer's
  // quaconlai.
  box->ThemQua(GetParam().left + 1);
  Notice(R"({"qualevel":"Quà","qua":[{"name":"Trung","soluong":"1","nametv":"Trứng"}]})");
  // Requests sent so far are dropped, so an "xemqua" found at the end can only come from the
  // claim's answer.
  net.socket().ClearEmits();
  Notice(R"({"nhanqua":{"qua":[{"name":"Trung","soluong":1}]},"quaconlai":)" + std::to_string(GetParam().left) + "}");
  EXPECT_EQ(net.socket().EmitsOf("xemqua").size(), GetParam().asks ? 1u : 0u);
}

// Both conditions are needed: chained with 2 left asks once, while chained with none left or
// unchained with 2 left asks for nothing.
INSTANTIATE_TEST_SUITE_P(Table, ClaimChain,
                         ::testing::Values(ChainCase{"ChainedWithGiftsLeft", true, 2, true},
                                           ChainCase{"ChainedWithNoneLeft", true, 0, false},
                                           ChainCase{"UnchainedWithGiftsLeft", false, 2, false}),
                         ::testsupport::CaseName{});

}  // namespace
}  // namespace game::socialtest

namespace game::socialtest {
namespace {

TEST_F(FriendGiftBox, AGiftOfAnItemAndADragonGivesBothAndMarksTheSlotOnce) {
  TwoClaimedThreeWaiting();
  box->XemQuaFriend(3);
  // Dragon slots must exist before the answer arrives, because the same push brings a dragon as
  // well as the eggs.
  Inventory::ins->LoadSlotRong(2);
  const int before = Inventory::ins->GetItem("Trung");
  PushFriend(R"({"nhanqua":{"nameitemthuong":"Trung","soluong":2,"rong":{"id":"g-1","nameitem":"RongDat-Hiem",)"
             R"("sao":"4","maxexp":"100","tienhoa":"1","timedoi":"2.5","namerong":"Rồng Đất","nameobject":"RongDat",)"
             R"("ngoc":[]}}})");
  EXPECT_EQ(Inventory::ins->GetItem("Trung"), before + 2);
  SceneObject* slots = Inventory::ins->TuiRong.Get();
  SceneObject* dragon = nullptr;
  for (int i = 0; i < slots->ChildCount() && dragon == nullptr; ++i) dragon = CrGame::FindObject(slots->Child(i), "g-1");
  EXPECT_NE(dragon, nullptr) << "the dragon entered the bag";
  // The two parts are one gift: the claimed count goes from 2 to 3, not to 4, and only slot 3 is
  // marked.
  EXPECT_EQ(box->SoquaDanhan, 3);
  EXPECT_EQ(box->SoquaFriend, 2);
  EXPECT_EQ(box->boolqua[3], "danhan");
}

TEST_F(FriendGiftBox, ANewGiftWithEverySlotTakenOnlyRaisesTheCount) {
  // Three claimed and four waiting fill all seven slots. The next gift finds no empty one, so only
  // the count and the badge rise to 5 and no slot may be blanked or skipped over.
  box->SoquaDanhan = 3;
  box->SoquaFriend = 4;
  box->LoadQuaFriend();
  PushFriend(R"({"friendtangqua":"An"})");
  EXPECT_EQ(box->SoquaFriend, 5);
  EXPECT_EQ(Badge(), "5");
  for (int k = 0; k < 7; ++k) EXPECT_NE(box->boolqua[static_cast<std::size_t>(k)], "") << k;
}

// ---- the friend duel and the online-arena room ----------------------------------------

class FriendBattle : public FriendList {
 protected:
  void SetUp() override {
    // The two screens are registered before the base set-up so that their components are known by
    // the time it runs.
    h.Register(modes::Register);  // the battle screen and the room screen
    FriendList::SetUp();
    stage = VienChinh::vienchinh.Get();
    ASSERT_NE(stage, nullptr);
    stage->SetEnabled(true);  // as the friend visit does before asking
    // The HUD is read only after a frame with the stage enabled, so that its component has had the
    // chance to set `ins`.
    h.Step();
    hud = GiaoDienPVP::ins.Get();
    ASSERT_NE(hud, nullptr);
  }
  // The units of a side, its tower left out.
  int Units(const char* team) {
    SceneObject* root = team == std::string("TeamXanh") ? stage->TeamXanh.Get() : stage->TeamDo.Get();
    int n = 0;
    // Counting starts at child 1 because child 0 is the tower. Units marked for destruction are
    // left out, since they stay among the children until they are really removed.
    for (int i = 1; root && i < root->ChildCount(); ++i) n += root->Child(i)->isDestroying() ? 0 : 1;
    return n;
  }
  // A champion's spawn record standing still.
  static std::string Champion(const std::string& id) {
    return R"({"id":")" + id + R"(","nameobject":"RongDat","sao":3,"tienhoa":1,)"
           R"("chiso":{"hp":500,"sucdanh":10,"hutmau":0,"netranh":0,"tilechimang":0,"giapso":0,)"
           R"("giapphantram":0,"xuyengiap":0},"chisoget":{"tocchay":0,"tamdanhxa":1}})";
  }
  static std::string DuelSetUp() {
    // The icon flags are the strings "true" and "false", not JSON booleans, so a non-empty string
    // alone must not count as set.
    return R"({"solochientuong":{"rongminh":)" + Champion("m-1") + R"(,"rongfriend":)" + Champion("f-1") +
           R"(},"skill":[],"icontoclenh":"true","iconcovip":"false","iconNuiThanBifriend":"true"})";
  }

  VienChinh* stage = nullptr;
  GiaoDienPVP* hud = nullptr;
};

TEST_F(FriendBattle, TheDuelIsSetUpAndBothChampionsLandFourSecondsLater) {
  // The loading panel is switched on first, so finding it off afterwards proves that the duel's
  // set-up closed it.
  CrGame::ins->panelLoadDao->SetActive(true);
  PushFriend(DuelSetUp());
  EXPECT_TRUE(hud->btnSetting->sceneObject()->activeSelf());
  EXPECT_FALSE(CrGame::ins->panelLoadDao->activeSelf());
  EXPECT_EQ(stage->chedodau, CheDoDau::solo);
  ASSERT_EQ(hud->ContentItemRong->ChildCount(), 1);
  // Only the player's own champion gets a card, named "rongdanh" plus its id.
  EXPECT_EQ(hud->ContentItemRong->Child(0)->name(), "rongdanhm-1");
  EXPECT_EQ(hud->txtBatDau->text, "3") << "the countdown runs";
  SceneObject* xanh = CrGame::FindObject(hud->sceneObject(), "Xanh");
  SceneObject* doo = CrGame::FindObject(hud->sceneObject(), "Do");
  ASSERT_TRUE(xanh && doo);
  // Each icon's name ends with its side. Flags without a suffix belong to the player's side, Xanh,
  // and those ending in "friend" go to Do.
  EXPECT_NE(xanh->FindChild("iconTocLenhXanh"), nullptr);
  EXPECT_EQ(xanh->FindChild("iconCoVipXanh"), nullptr) << "only icons that are \"true\"";
  EXPECT_NE(doo->FindChild("iconNuiThanBiDo"), nullptr);

  // The two waits bracket the landing: nothing at 3.9 seconds, both champions at 4.1. Frames of
  // 0.05 seconds keep the error well inside that margin.
  h.StepSeconds(3.9, 0.05f);
  EXPECT_EQ(Units("TeamXanh") + Units("TeamDo"), 0);
  h.StepSeconds(0.2, 0.05f);
  EXPECT_EQ(Units("TeamXanh"), 1);
  EXPECT_EQ(Units("TeamDo"), 1);
  EXPECT_NE(CrGame::FindObject(stage->TeamXanh.Get(), "m-1"), nullptr);
  EXPECT_NE(CrGame::FindObject(stage->TeamDo.Get(), "f-1"), nullptr);
  // The champion has entered by itself, so its card must no longer be usable to send it a second
  // time.
  EXPECT_FALSE(hud->ContentItemRong->Child(0)->GetComponent<engine::Button>()->interactable);
}

TEST_F(FriendBattle, ADuelLeftBeforeItsChampionsLandGetsNone) {
  PushFriend(DuelSetUp());
  h.StepSeconds(2, 0.05f);
  // The duel is left at 2 seconds and the wait goes on to 5, past the landing at 4. A delayed
  // spawn that was not stopped would show up as a unit.
  stage->QuayVe();
  h.StepSeconds(3, 0.05f);
  EXPECT_EQ(Units("TeamXanh") + Units("TeamDo"), 0);
}

struct KeyOrderCase {
  const char* name;
  const char* data;
  // The effects expected from the push, in the order the test checks them. Each one is compared
  // both ways, so an effect that should be missing is checked too.
  bool duel, added, deleted, gift, invited, places, left;
};

void PrintTo(const KeyOrderCase& c, std::ostream* os) { *os << c.data; }

class RoomPush : public FriendBattle {
 protected:
  // The cached room menu with its two places: invite buttons and avatars
  // (frame on child 0, name on child 1).
  DauTruongOnline* Room() {
    // The object and the cache key have to be spelled alike, since the room is looked up in the
    // menu cache by this string.
    SceneObject* menu = SceneObject::Create("MenuDauTruongOnIine", AllMenu::ins->sceneObject());
    auto* room = menu->AddComponent<DauTruongOnline>();
    for (int i = 0; i < 2; ++i) {
      room->btnMoi.emplace_back(SceneObject::Create("btnMoi" + std::to_string(i), menu));
      SceneObject* avatar = SceneObject::Create("imgAvatar" + std::to_string(i), menu);
      avatar->AddComponent<engine::Image>();
      SceneObject::Create("khung", avatar)->AddComponent<engine::Image>();
      SceneObject::Create("ten", avatar)->AddComponent<engine::Text>();
      // Both places start free: the avatar is hidden and the invite button is still active.
      avatar->SetActive(false);
      room->imgAvatar.emplace_back(avatar);
    }
    AllMenu::ins->menu["MenuDauTruongOnIine"] = menu;
    return room;
  }
  ThuyenThucAn* Boat() {
    auto* boat = dynamic_cast<ThuyenThucAn*>(NetworkManager::ins->thuyen.Get());
    EXPECT_TRUE(boat && boat->ThuyenObject);
    // Null is returned after a recorded failure, so callers must assert on it before they use the
    // boat.
    return boat && boat->ThuyenObject ? boat : nullptr;
  }
  // The boat (kept under the island on show) in view or out of it, as the
  // player's own island is shown or left.
  static void ShowBoat(ThuyenThucAn& boat, bool shown) {
    if (shown) {
      // An object is in view only if all its ancestors are active too, so showing the boat has to
      // switch on the whole chain above it.
      for (SceneObject* p = boat.ThuyenObject->parent(); p != nullptr; p = p->parent()) p->SetActive(true);
    }
    boat.ThuyenObject->SetActive(shown);
  }
};

TEST_F(RoomPush, AnInvitationAsksOnlyOnTheOwnIslandAndJoinsTheRoom) {
  std::vector<std::string> joined;
  // Joining is replaced by a recorder, so the test sees which room id was passed on and no real
  // join is started.
  auto faked = NetworkManager::Ops().Replace("VaoRoomDauTruong",
                                             Operations::WithText([&](std::string_view id) { joined.emplace_back(id); }));
  ThuyenThucAn* boat = Boat();
  ASSERT_NE(boat, nullptr);
  ShowBoat(*boat, false);
  PushFriend(R"({"moidanhdautruong":{"thongbao":"An mời bạn vào phòng","id":"42"}})");
  // The invitation is dropped for good: no dialog is made that could pop up later, and the same
  // push has to come again once the island is in view.
  EXPECT_EQ(AllMenu::ins->Cached("MenuXacNhan"), nullptr) << "away from the island: dropped";

  ShowBoat(*boat, true);
  PushFriend(R"({"moidanhdautruong":{"thongbao":"An mời bạn vào phòng","id":"42"}})");
  SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  auto* confirm = dialog->GetComponent<ThongBaoChon>();
  ASSERT_TRUE(dialog->activeInHierarchy() && confirm);
  EXPECT_EQ(confirm->txtThongBao->text, std::string("An mời bạn vào phòng"));
  confirm->btnChon->onClick.Invoke();
  EXPECT_EQ(joined, std::vector<std::string>{"42"});
}

TEST_F(RoomPush, PlacesFillAndEmptyOnlyOnAnOpenRoom) {
  // This push comes while no room menu exists. It must be ignored without an error; the same data
  // is then sent again with the room open.
  PushFriend(std::string("{") + R"("RoomDauTruong":[{"idfb":"k0","tenhienthi":"Tôi"},{"idfb":"k9","tenhienthi":"Bạn"}])" + "}");
  DauTruongOnline* room = Room();
  PushFriend(std::string("{") + R"("RoomDauTruong":[{"idfb":"k0","tenhienthi":"Tôi"},{"idfb":"k9","tenhienthi":"Bạn"}])" + "}");
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(room->btnMoi[i]->activeSelf()) << i;
    EXPECT_TRUE(room->imgAvatar[i]->activeSelf()) << i;
  }
  EXPECT_EQ(TextOf(room->imgAvatar[0]->Child(1)), "Tôi");
  EXPECT_EQ(TextOf(room->imgAvatar[1]->Child(1)), "Bạn");

  CaptureLog();
  // There are places 0 and 1 only, so "3" must be logged and leave both as they are and not index
  // past the arrays. "1" is counted from zero and frees the second place.
  PushFriend(R"({"ThoatRoom":"3"})");
  EXPECT_TRUE(Logged("ThoatRoom"));
  EXPECT_TRUE(room->imgAvatar[1]->activeSelf()) << "no such place: ignored";
  PushFriend(R"({"ThoatRoom":"1"})");
  EXPECT_TRUE(room->btnMoi[1]->activeSelf());
  EXPECT_FALSE(room->imgAvatar[1]->activeSelf());
  EXPECT_TRUE(room->imgAvatar[0]->activeSelf());
}

class KeyOrder : public RoomPush, public ::testing::WithParamInterface<KeyOrderCase> {};

TEST_P(KeyOrder, KeysAreHandledInOrderAndSomeEndTheEvent) {
  const KeyOrderCase& c = GetParam();
  ListFriend* list = OpenThree();
  ASSERT_NE(list, nullptr);
  auto* box = dynamic_cast<HopQua*>(NetworkManager::ins->hopqua.Get());
  ASSERT_NE(box, nullptr);
  DauTruongOnline* room = Room();
  // The second avatar is switched on so that a handled ThoatRoom has something to hide. The first
  // stays hidden and shows whether RoomDauTruong was handled.
  room->imgAvatar[1]->SetActive(true);
  ThuyenThucAn* boat = Boat();
  ASSERT_NE(boat, nullptr);
  ShowBoat(*boat, true);
  // The number of waiting gifts at the start is not fixed by the test, so a new gift is recognised
  // by an increase of one.
  const int gifts = box->SoquaFriend;

  PushFriend(c.data);
  EXPECT_EQ(stage->chedodau == CheDoDau::solo, c.duel);
  EXPECT_EQ(CrGame::FindObject(list->ContentFriend.Get(), "Mai") != nullptr, c.added);
  EXPECT_EQ(CrGame::FindObject(list->ContentFriend.Get(), "Trần Thị") == nullptr, c.deleted);
  EXPECT_EQ(box->SoquaFriend == gifts + 1, c.gift);
  SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
  EXPECT_EQ(dialog != nullptr && dialog->activeSelf(), c.invited);
  EXPECT_EQ(room->imgAvatar[0]->activeSelf(), c.places);
  // A place counts as left only if its avatar is hidden and its invite button is back. If the
  // places were filled and ThoatRoom was then skipped, the avatar stays and the button is hidden,
  // which gives false.
  EXPECT_EQ(!room->imgAvatar[1]->activeSelf() && room->btnMoi[1]->activeSelf(), c.left);
}

// Each case sends two or more keys in one event. The duel does not end it, so the search answer
// after it is still handled, and a gift and an invitation also go through together. "Add" and
// "RoomDauTruong" do end it: "Trần Thị" stays in the list although "Delete" names it, and the
// second place stays taken although "ThoatRoom" is there.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyOrder,
    ::testing::Values(
        KeyOrderCase{"DuelThenSearch",
                     R"({"solochientuong":{"rongminh":{"id":"m","nameobject":"RongDat","sao":1,"tienhoa":1},)"
                     R"("rongfriend":{"id":"f","nameobject":"RongDat","sao":1,"tienhoa":1}},"skill":[],)"
                     R"("Add":{"name":"Mai","idfb":"k4","objectId":"o4"}})",
                     true, true, false, false, false, false, false},
        KeyOrderCase{"SearchEndsBeforeDelete",
                     R"({"Add":{"name":"Mai","idfb":"k4","objectId":"o4"},"Delete":"Trần Thị"})", false, true,
                     false, false, false, false, false},
        KeyOrderCase{"GiftAndInvitation", R"({"friendtangqua":"An","moidanhdautruong":{"thongbao":"Vào?","id":"7"}})",
                     false, false, false, true, true, false, false},
        KeyOrderCase{"PlacesEndBeforeALeftPlace",
                     R"({"RoomDauTruong":[{"idfb":"k0","tenhienthi":"Tôi"},{"idfb":"k9","tenhienthi":"Bạn"}],)"
                     R"("ThoatRoom":"1"})",
                     false, false, false, false, false, true, false}),
    ::testsupport::CaseName{});

}  // namespace
}  // namespace game::socialtest
