// The mailbox "MenuHomThu" from its real template on the request-road game
// scene: loading both tabs, reading, deleting, claiming and writing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/social/MenuHomThu.h"
#include "tests/CaseName.h"
#include "tests/game/social/FriendTestSupport.h"
#include "tests/game/social/MethodRoad.h"

namespace game {
namespace {

using engine::ChildAt;
using engine::SceneObject;
using nlohmann::json;

// `dadoc` is "DaDoc" for a read letter and empty for an unread one. The gift list starts as an
// explicit array, so a letter without gifts sends [] and not null.
json Head(const std::string& title, const std::string& dadoc, int gifts) {
  json qua = json::array();
  for (int i = 0; i < gifts; ++i) qua.push_back({{"name", "Vang"}, {"soluong", "100"}});
  return {{"namethu", title}, {"timehethan", "Còn 3 ngày"}, {"dadoc", dadoc}, {"qua", qua}};
}

// The system letters cover the choice of picture: unread with a gift, read with gifts, and read
// without. The two player letters are unread and have none. Tests rely on the counts, three rows
// and two.
json Mailbox() {
  return {{"status", "0"},
          {"data",
           {{"hethong",
             {Head("Quà bảo trì", "", 1), Head("Chào mừng", "DaDoc", 2),
              Head("Lịch sự kiện", "DaDoc", 0)}},
            {"banbe", {Head("Xin chào", "", 0), Head("Hẹn đấu", "", 0)}}}}};
}

// Sender and gifts are what tests vary; title, time and body stay the same whichever row was
// opened. The sender "Admin" matters, because such a letter cannot be answered.
json Letter(const std::string& from, json qua = json::array()) {
  return {{"status", "0"},
          {"data",
           {{"nguoigui", from},
            {"timegui", "12/05 08:30"},
            {"namethu", "Quà bảo trì"},
            {"noidung", "Cảm ơn bạn đã chờ đợi"},
            {"qua", std::move(qua)}}}};
}

// Serves as the accepting answer for delete, delete all and claim alike. A claim shows its own
// notice and not this message.
const json kOk = {{"status", "0"}, {"message", "Đã xóa"}};
const json kRefused = {{"status", "1"}, {"message", "Thư không tồn tại"}};

// Each action is a press followed by AnswerOf, which answers the request and returns it, so a test
// can check what was sent and what the answer changed.
class Mail : public socialtest::MethodRoad {
 protected:
  void SetUp() override {
    MethodRoad::SetUp();
    button = SceneObject::Create("btnHomThu");
    button->SetTag("btnhomthu");
    // The order of these two children matters: the mark must be child 1, where the menu and the
    // tests look for it.
    SceneObject::Create("Text", button);
    SceneObject::Create("CoThu", button);  // the new-mail mark, shown
  }

  // The rows exist only after the answer, so the list helpers below are of use once this has
  // returned. A test may pass its own mailbox or a refusal.
  MenuHomThu& Open(const json& answer = Mailbox()) {
    menus().OpenMenu("MenuHomThu");
    sent = AnswerOf("XemHomThu", answer);
    return *menus().Cached("MenuHomThu")->GetComponent<MenuHomThu>();
  }
  SceneObject* Root() { return menus().Cached("MenuHomThu"); }
  // Tab 0 holds the system letters, "hethong", and tab 1 the player letters, "banbe". Both lists
  // are filled by the one load, even while one of them is hidden.
  SceneObject* List(int tab) { return ChildAt(Root(), {0, 0, 2, 0, tab}); }
  SceneObject* Row(int tab, int i) { return ChildAt(List(tab), i); }
  // Children of the letter view, by index: 0 the sender, time and reply button, 1 the title, 2 the
  // body, 3 the gift strip, 4 the claim button and 5 the delete button.
  SceneObject* View() { return ChildAt(Root(), {0, 0, 3}); }
  SceneObject* Strip() { return ChildAt(View(), 3); }
  static std::string TextOf(SceneObject* o) { return o->GetComponent<engine::Text>()->text; }
  static std::string PictureOf(SceneObject* o) {
    auto* image = o->GetComponent<engine::Image>();
    return image->sprite.get() ? image->sprite.get()->name() : "";
  }
  // Fields 0, 1 and 2 are the recipient, the subject and the body; child 3 of the same panel is
  // the send button.
  engine::InputField& Field(int i) {
    return *ChildAt(Root(), {1, 0, i})->GetComponent<engine::InputField>();
  }
  engine::Button& SendButton() {
    return *ChildAt(Root(), {1, 0, 3})->GetComponent<engine::Button>();
  }
  // Opens row i of the tab and answers with `letter`; returns what was sent.
  json ReadRow(int tab, int i, const json& letter = Letter("Admin")) {
    Press(Row(tab, i));
    return AnswerOf("XemThu", letter);
  }
  // Counts rows not yet marked for destruction. Destroyed ones may remain children until the next
  // step, so ChildCount is exact only after h.Step().
  int LiveRows(int tab) {
    int n = 0;
    for (int i = 0; i < List(tab)->ChildCount(); ++i)
      n += List(tab)->Child(i)->isDestroying() ? 0 : 1;
    return n;
  }

  SceneObject* button = nullptr;
  json sent;
};

// ---- loading ---------------------------------------------------------------------

TEST_F(Mail, LoadingFillsBothTabsAndHidesTheNewMailMark) {
  MenuHomThu& m = Open();
  // The load carries no "data": it asks for both tabs at once.
  EXPECT_EQ(sent, json({{"class", "HomThu"}, {"method", "XemHomThu"}}));
  ASSERT_EQ(List(0)->ChildCount(), 3);
  ASSERT_EQ(List(1)->ChildCount(), 2);
  EXPECT_EQ(TextOf(Row(0, 0)->Child(0)), "Quà bảo trì");
  EXPECT_EQ(TextOf(Row(0, 0)->Child(1)), "Còn 3 ngày");
  EXPECT_EQ(TextOf(Row(1, 1)->Child(0)), "Hẹn đấu");
  EXPECT_TRUE(Row(1, 1)->activeSelf());
  // Gifts win over read; an unread letter keeps the template's picture.
  EXPECT_EQ(PictureOf(Row(0, 0)), m.spriteCoQua->name());
  EXPECT_EQ(PictureOf(Row(0, 1)), m.spriteCoQua->name());
  EXPECT_EQ(PictureOf(Row(0, 2)), m.spriteDaDoc->name());
  // Child 2 of the root is the row template, so an unread letter without gifts must look just like
  // it.
  EXPECT_EQ(PictureOf(Row(1, 0)), PictureOf(ChildAt(Root(), 2)));
  EXPECT_FALSE(button->Child(1)->activeSelf());
  EXPECT_EQ(m.CurrentTab(), "hethong");
}

TEST_F(Mail, RowsStackDownTheListAndATapOpensTheOneTapped) {
  // Set up before the menu opens; without a layout pass the rows would have no positions to
  // compare or to click.
  engine::testing::UiDriver ui(h);  // with the layout pass
  Open();
  h.Step();  // the layout pass
  auto rect = [](SceneObject* o) { return o->GetComponent<engine::RectTransform>(); };
  const float first = rect(Row(0, 0))->anchoredPosition().y;
  const float second = rect(Row(0, 1))->anchoredPosition().y;
  const float third = rect(Row(0, 2))->anchoredPosition().y;
  // Anchored y falls going down the list, so the first row has the greatest value.
  EXPECT_GT(first, second);
  EXPECT_NEAR(first - second, second - third, 0.01f) << "evenly spaced";
  EXPECT_GE(first - second, rect(Row(0, 0))->size().y) << "rows do not overlap";
  EXPECT_GE(rect(List(0))->size().y, 3 * rect(Row(0, 0))->size().y)
      << "the list grows with its rows";
  // Goes through a screen point and not through Press, so it also fails if another row or panel
  // covers this one. Positions count from zero, and the third row is sent as the string "2".
  ui.Click(engine::testing::UiDriver::PointOf(Row(0, 2)));  // a player's tap on the third row
  EXPECT_EQ(AnswerOf("XemThu", Letter("Admin"))["data"]["vitri"], "2");
}

// A failed load leaves both the list and the mark alone: the player has not seen the new letters
// yet.
TEST_F(Mail, ARefusedLoadShowsTheMessageAndKeepsTheMark) {
  Open(kRefused);
  EXPECT_EQ(List(0)->ChildCount(), 0);
  EXPECT_TRUE(button->Child(1)->activeSelf());
  EXPECT_EQ(Notices(), std::vector<std::string>{"Thư không tồn tại"});
}

TEST_F(Mail, ShowingTheMenuAgainReplacesTheRows) {
  Open();
  // Hiding the menu keeps it cached with its old rows, so showing it again sends a second load on
  // top of them.
  Root()->SetActive(false);
  Open();
  // The old rows are already marked for destruction here; after the step they are really gone, and
  // ChildCount gives 3 instead of 6.
  EXPECT_EQ(LiveRows(0), 3);
  EXPECT_EQ(LiveRows(1), 2);
  h.Step();
  EXPECT_EQ(List(0)->ChildCount(), 3);
}

TEST_F(Mail, TabsTintTheirButtonsAndSwitchTheScrollContent) {
  MenuHomThu& m = Open();
  const engine::Color white{1, 1, 1, 1};
  // This is 125 / 255, the tint of the tab that is not on show.
  const engine::Color grey{0.49019608f, 0.49019608f, 0.49019608f, 1};
  auto tint = [this](int i) {
    return ChildAt(Root(), {0, 0, i})->GetComponent<engine::Image>()->color;
  };
  Press(ChildAt(Root(), {0, 0, 1}));
  EXPECT_EQ(tint(0), grey);
  EXPECT_EQ(tint(1), white);
  EXPECT_FALSE(List(0)->activeSelf());
  EXPECT_TRUE(List(1)->activeSelf());
  // The scroll view must follow the tab, or dragging would move the hidden list.
  EXPECT_EQ(m.ScrollRectThu->content->sceneObject(), List(1));
  EXPECT_EQ(m.CurrentTab(), "banbe");
  Press(ChildAt(Root(), {0, 0, 0}));
  EXPECT_EQ(tint(0), white);
  EXPECT_EQ(tint(1), grey);
  EXPECT_EQ(m.ScrollRectThu->content->sceneObject(), List(0));
  EXPECT_EQ(m.CurrentTab(), "hethong");
}

// ---- reading ---------------------------------------------------------------------

TEST_F(Mail, TheThirdRowIsAddressedTwoAndShowsAsReadOnceOpened) {
  MenuHomThu& m = Open();
  Press(ChildAt(Root(), {0, 0, 1}));
  // The tab's name and the zero-based row together address a letter, so row 1 here and row 2 below
  // go out with different "thu" values.
  const json asked = ReadRow(1, 1, Letter("Bạn Thân"));
  EXPECT_EQ(asked["data"], json({{"thu", "banbe"}, {"vitri", "1"}}));
  // The letter has no gifts, so once opened it takes the read picture at once, without loading the
  // mailbox again.
  EXPECT_EQ(PictureOf(Row(1, 1)), m.spriteDaDoc->name());
  Press(ChildAt(Root(), {0, 0, 0}));
  EXPECT_EQ(ReadRow(0, 2)["data"], json({{"thu", "hethong"}, {"vitri", "2"}}));
  EXPECT_EQ(m.thuchon, 2);
}

TEST_F(Mail, ALetterFillsTheViewAndAdminLettersCannotBeAnswered) {
  Open();
  ReadRow(0, 2, Letter("Bạn Thân"));
  ASSERT_TRUE(View()->activeSelf());
  EXPECT_EQ(TextOf(ChildAt(View(), {0, 0})), "Bạn Thân");
  EXPECT_EQ(TextOf(ChildAt(View(), {0, 1})), "12/05 08:30");
  EXPECT_EQ(TextOf(ChildAt(View(), {1, 0})), "Quà bảo trì");
  EXPECT_EQ(TextOf(ChildAt(View(), {2, 0})), "Cảm ơn bạn đã chờ đợi");
  EXPECT_TRUE(ChildAt(View(), {0, 2})->activeSelf());
  EXPECT_FALSE(Strip()->activeSelf()) << "no gifts: no strip";
  EXPECT_FALSE(ChildAt(View(), 4)->activeSelf()) << "no gifts: no claim button";
  // A reply opens the writing panel with the sender already filled in as recipient; the subject is
  // left for the player.
  Press(ChildAt(View(), {0, 2}));  // reply
  EXPECT_TRUE(ChildAt(Root(), 1)->activeSelf());
  EXPECT_EQ(Field(0).text(), "Bạn Thân");
  EXPECT_EQ(Field(1).text(), "");
  // The reply button was shown by the letter before, so it has to be hidden again here, not merely
  // left alone.
  ReadRow(0, 1, Letter("Admin"));
  EXPECT_FALSE(ChildAt(View(), {0, 2})->activeSelf());
}

TEST_F(Mail, AnItemAndAFiveStarDragonGiveTwoEntriesAndTheClaimButton) {
  Open();
  // A dragon is told apart by its empty "name" with "namerong" set, and its text is built from
  // "sao": "5" gives "5sao". An item shows its amount.
  const json gifts = {{{"name", "Vang"}, {"soluong", "250"}},
                      {{"name", ""}, {"namerong", "RongLua"}, {"tienhoa", "2"}, {"sao", "5"}}};
  ReadRow(0, 0, Letter("Admin", gifts));
  ReadRow(0, 1, Letter("Admin", gifts));  // opening again replaces the entries
  // Lets the entries of the first reading go, so the count below is the template plus two and not
  // plus four.
  h.Step();
  ASSERT_EQ(Strip()->ChildCount(), 3) << "the template and two entries";
  EXPECT_FALSE(Strip()->Child(0)->activeSelf());
  EXPECT_EQ(TextOf(Strip()->Child(1)->Child(1)), "250");
  EXPECT_EQ(TextOf(Strip()->Child(2)->Child(1)), "5sao");
  EXPECT_TRUE(Strip()->activeSelf());
  EXPECT_TRUE(ChildAt(View(), 4)->activeSelf());
}

// The row may be marked as read only when the answer accepts; doing it on the press would show a
// letter as read that was never opened.
TEST_F(Mail, ARefusedReadShowsTheMessageAndLeavesTheRowUnread) {
  Open();
  const std::string before = PictureOf(Row(1, 0));
  Press(List(1)->Child(0));
  AnswerOf("XemThu", kRefused);
  EXPECT_FALSE(View()->activeSelf());
  EXPECT_EQ(PictureOf(Row(1, 0)), before);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Thư không tồn tại"});
}

// ---- deleting and claiming ---------------------------------------------------------

TEST_F(Mail, AfterRowTwoIsDeletedTheRowThatMovedUpIsAddressedTwo) {
  // A fourth letter is added so that one is left below the deleted row.
  json box = Mailbox();
  box["data"]["hethong"].push_back(Head("Thư thứ tư", "", 0));
  Open(box);
  ReadRow(0, 2);
  Press(ChildAt(View(), 5));
  AnswerOf("HuyThu", kOk);
  ASSERT_EQ(LiveRows(0), 3);
  EXPECT_EQ(TextOf(Row(0, 2)->Child(0)), "Thư thứ tư");
  // The position is taken from where the row stands now. Had it kept its number from the load, "3"
  // would be sent, which no longer exists among the three letters left.
  EXPECT_EQ(ReadRow(0, 2)["data"]["vitri"], "2");
}

// Delete and claim address the tab on show and the position last opened.
TEST_F(Mail, DeletingAfterASwitchOfTabsAddressesTheTabOnShow) {
  Open();
  // Opening system row 1 sets the position; the switch below changes the tab but not the position.
  // The delete therefore goes out as "banbe" with 1, and the row is taken from that list too,
  // leaving one of two.
  ReadRow(0, 1);
  Press(ChildAt(Root(), {0, 0, 1}));  // the player-letters tab, the letter view still shown
  Press(ChildAt(View(), 5));
  EXPECT_EQ(AnswerOf("HuyThu", kOk)["data"], json({{"thu", "banbe"}, {"vitri", "1"}}));
  EXPECT_EQ(LiveRows(0), 3) << "no system letter goes";
  EXPECT_EQ(LiveRows(1), 1);
}

TEST_F(Mail, ClaimingAfterASwitchOfTabsAddressesTheTabOnShow) {
  Open();
  Press(ChildAt(Root(), {0, 0, 1}));  // the player letters
  // The gift is there to bring up the claim button, which a letter without gifts hides.
  ReadRow(1, 0, Letter("Admin", {{{"name", "Vang"}, {"soluong", "250"}}}));
  Press(ChildAt(Root(), {0, 0, 0}));  // back to the system letters
  Press(ChildAt(View(), 4));
  // The letter was opened among the player letters, yet the claim names "hethong", the tab on
  // show, with the position 0 kept from the reading. The row removed has to come from the same
  // list as the one addressed.
  EXPECT_EQ(AnswerOf("NhanQuaThu", kOk)["data"], json({{"thu", "hethong"}, {"vitri", "0"}}));
  EXPECT_EQ(LiveRows(0), 2);
  EXPECT_EQ(LiveRows(1), 2);
}

TEST_F(Mail, ClaimingRemovesTheRowAndAddsNothingToTheBag) {
  Open();
  ReadRow(0, 0, Letter("Admin", {{{"name", "Vang"}, {"soluong", "250"}}}));
  Press(ChildAt(View(), 4));
  EXPECT_EQ(AnswerOf("NhanQuaThu", kOk)["data"], json({{"thu", "hethong"}, {"vitri", "0"}}));
  EXPECT_EQ(LiveRows(0), 2);
  EXPECT_FALSE(View()->activeSelf());
  // The notice is the claim's own text, although the answer carries another message.
  EXPECT_EQ(Notices(), std::vector<std::string>{"Đã nhận!"});
}

// Delete, claim and read share one block while an answer is awaited. This matters because a delete
// shifts the rows: a request sent meanwhile could name a position that is about to change.
TEST_F(Mail, ASecondPressBeforeTheAnswerSendsNothing) {
  Open();
  ReadRow(0, 2);
  Press(ChildAt(View(), 5));
  Press(ChildAt(View(), 5));
  Press(ChildAt(View(), 4));
  Press(Row(0, 0));
  EXPECT_EQ(SentOf("HuyThu").size(), 1u);
  EXPECT_TRUE(SentOf("NhanQuaThu").empty());
  // The one reading counted here is the one that opened the letter; the press on row 0 added none.
  EXPECT_EQ(SentOf("XemThu").size(), 1u);
  // A refusal has to lift the block as well, or the mailbox would stop responding. The last check
  // counts 2 because SentOf still includes the answered request.
  AnswerOf("HuyThu", kRefused);  // the answer frees the actions again
  EXPECT_EQ(LiveRows(0), 3) << "a refused delete keeps the row";
  Press(ChildAt(View(), 5));
  EXPECT_EQ(SentOf("HuyThu").size(), 2u);
}

TEST_F(Mail, DeletingAllWithRowsSendsAndEmptiesTheList) {
  Open();
  // Opening a letter first is needed: without it, delete all shows the notice and sends nothing,
  // even with rows in the list.
  ReadRow(0, 1);
  Press(ChildAt(Root(), {0, 0, 5}));
  // Names the tab without a position, since the whole list goes.
  EXPECT_EQ(AnswerOf("HuyTatCaThu", kOk)["data"], json({{"thu", "hethong"}}));
  // The rows are destroyed with the answer and leave the list in this step.
  h.Step();
  EXPECT_EQ(List(0)->ChildCount(), 0);
  EXPECT_EQ(List(1)->ChildCount(), 2) << "the other tab keeps its letters";
  EXPECT_FALSE(View()->activeSelf());
  EXPECT_EQ(Notices(), std::vector<std::string>{"Đã xóa"});
}

TEST_F(Mail, DeletingAllWithNoRowsShowsTheNoticeAndSendsNothing) {
  json box = Mailbox();
  // An empty array, not a missing key, so the load itself is still a normal one and the other tab
  // is filled.
  box["data"]["banbe"] = json::array();
  Open(box);
  Press(ChildAt(Root(), {0, 0, 1}));
  Press(ChildAt(Root(), {0, 0, 5}));
  EXPECT_TRUE(SentOf("HuyTatCaThu").empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không còn thư để xóa"});
}

TEST_F(Mail, DeletingAllBeforeALetterIsOpenedShowsTheNoticeAndSendsNothing) {
  Open();  // three system letters, none opened
  Press(ChildAt(Root(), {0, 0, 5}));
  EXPECT_TRUE(SentOf("HuyTatCaThu").empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không còn thư để xóa"});
  EXPECT_EQ(LiveRows(0), 3);
}

// ---- writing ---------------------------------------------------------------------

struct FieldCase {
  const char* name;
  const char* to;
  const char* subject;
  const char* body;
  bool sends;
};

class Writing : public Mail, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(Writing, EveryFieldNeedsFiveLettersAfterTrimming) {
  const FieldCase& c = GetParam();
  Open();
  Press(ChildAt(Root(), {0, 0, 4}));
  ASSERT_TRUE(ChildAt(Root(), 1)->activeSelf());
  Field(0).SetText(c.to);
  Field(1).SetText(c.subject);
  Field(2).SetText(c.body);
  Press(ChildAt(Root(), {1, 0, 3}));
  if (!c.sends) {
    EXPECT_TRUE(SentOf("GuiThu").empty());
    EXPECT_EQ(Notices(), std::vector<std::string>{"Cần điền đủ thông tin!"});
    // A failed check must not leave the button disabled, since no answer would come to enable it
    // again.
    EXPECT_TRUE(SendButton().interactable);
    return;
  }
  EXPECT_FALSE(SendButton().interactable) << "disabled until the answer";
  const json asked = AnswerOf("GuiThu", {{"status", "0"}});
  // The request carries the trimmed text, so the spaces are dropped from what is sent and not just
  // from the length check.
  EXPECT_EQ(asked["data"]["guitoi"], engine::text::Trim(c.to));
  EXPECT_EQ(asked["data"]["noidung"], engine::text::Trim(c.body));
  EXPECT_EQ(Notices(), std::vector<std::string>{"Đã gửi!"});
  EXPECT_FALSE(ChildAt(Root(), 1)->activeSelf());
  EXPECT_TRUE(SendButton().interactable);
}

// Each failing case has one short field. Letters are counted, not bytes: "Chào" has four letters
// but five bytes in UTF-8, so a byte count would let it pass. "  Long  " is eight characters long
// before trimming and four after. "Đường" has exactly five letters and marks the lower limit that
// is accepted.
INSTANTIATE_TEST_SUITE_P(
    Fields, Writing,
    ::testing::Values(
        FieldCase{"FourLettersInsideSpaces", "  Long  ", "Xin chào", "Hẹn đấu lúc tám giờ", false},
        FieldCase{"ShortSubject", "LongVuong", "Chào", "Hẹn đấu lúc tám giờ", false},
        FieldCase{"ShortBody", "LongVuong", "Xin chào", " Hẹn ", false},
        FieldCase{"FiveVietnameseLetters", " Đường ", "Ước mơ", "Hẹn đấu", true},
        FieldCase{"AllLongEnough", "LongVuong", "Xin chào", "  Hẹn đấu lúc tám giờ  ", true}),
    ::testsupport::CaseName{});

TEST_F(Mail, ARefusedSendShowsTheMessageKeepsThePanelAndReenablesTheButton) {
  Open();
  Press(ChildAt(Root(), {0, 0, 4}));
  // The three texts are long enough to pass the local check, so the refusal comes from the answer.
  // The panel stays open to let the player correct the name and send again.
  Field(0).SetText("Người lạ");
  Field(1).SetText("Xin chào");
  Field(2).SetText("Hẹn đấu lúc tám giờ");
  Press(ChildAt(Root(), {1, 0, 3}));
  AnswerOf("GuiThu", {{"status", "1"}, {"message", "Không tìm thấy người nhận"}});
  EXPECT_TRUE(ChildAt(Root(), 1)->activeSelf());
  EXPECT_TRUE(SendButton().interactable);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không tìm thấy người nhận"});
}

// ---- the game scene's mailbox button ----------------------------------------------

using MailScene = socialtest::FriendScene;

TEST_F(MailScene, TheNewMailPushMarksTheButtonThatOpensTheMailbox) {
  SceneObject* mailbox = SceneObject::FindWithTag("btnhomthu");
  ASSERT_NE(mailbox, nullptr);
  SceneObject* mark = mailbox->Child(1);
  // The mark starts hidden here, the reverse of the hand-built button in Mail, so the check after
  // the push shows that the push turned it on.
  ASSERT_FALSE(mark->activeSelf());
  net.socket().Push("updateMoney", R"({"cothu":""})");
  // The push is checked after a step, which gives the game the chance to handle it.
  h.Step();
  EXPECT_TRUE(mark->activeSelf());
  mailbox->GetComponent<engine::Button>()->onClick.Invoke();
  AnswerRequest("XemHomThu", Mailbox());
  ASSERT_TRUE(AllMenu::ins->Cached("MenuHomThu"));
  // Loading the mailbox clears the mark, so the push and the menu must both act on the same child
  // of the tagged button.
  EXPECT_FALSE(mark->activeSelf());
}

}  // namespace
}  // namespace game
