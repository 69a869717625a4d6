// The Lunar New Year 2023 screen's own parts: the apricot tree drawn from the
// watering count, watering with and without holy water, and the fireworks
// given to friends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "tests/game/events/earlier/EarlierFixture.h"

namespace game::earliertest {
namespace {

// Prints the literal and reads it back as the RequestJson that LoadMocQua takes, so a test can
// redraw the tree directly without a request and its answer.
RequestJson Parse(const json& j) { return RequestJson::Parse(j.dump()).value(); }

class Tree : public EarlierScreen {
 protected:
  SceneObject* Area() { return At({0, 0}); }
  // At follows child indices, so this is child 1 of Area. Moving a child in the scene breaks these
  // paths without a compile error.
  SceneObject* TreePicture() { return At({0, 0, 1}); }
  SceneObject* Can() { return At({0, 5}); }
  SceneObject* Confirmation() { return At({4}); }
  engine::Toggle* Skip() { return At({4, 5})->GetComponent<engine::Toggle>(); }
  std::string Water() { return TextOf(At({0, 2, 1})); }
  // The area is taken to hold two fixed children, the tree picture among them, and whatever comes
  // after those counts as decoration. A third fixed child would make a small tree report one
  // decoration.
  int Decorations() { return Area()->ChildCount() - 2; }
  static bool EndsWith(const std::string& s, const std::string& end) {
    // The size test has to come first: with a shorter s the unsigned subtraction would wrap to a
    // huge position and compare would throw.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
  }
  // A watering answer with this count and holy water.
  static json Watered(int count, const std::string& water = "0") {
    // The count goes in as a number and the holy water as a string, and the rest comes from the
    // fixture's usual answer. With the default "0" the player is still without holy water after
    // the watering.
    return LoadAnswer({{"soluottuoicay", count}, {"SieuThanhThuy", water}});
  }
};

TEST_F(Tree, TheCountPicksThePictureFillsTheBarAndExactlyOneDecorationStandsOnALargeTree) {
  Open(LoadAnswer({{"soluottuoicay", 99}}));
  struct Case {
    int count;
    const char* picture;
    int decorations;
  };
  // The counts sit on both sides of the limits: 99 is small, 100 and 299 medium, 300 large. The
  // order matters too. 301 redraws a tree that is already large and must not add a second
  // decoration, and 120 goes back to medium and must remove the one standing.
  const std::vector<Case> cases = {
      {99, "CayMaiNho", 0}, {100, "CayMaiVua", 0}, {299, "CayMaiVua", 0},
      {300, "CayMaiLon", 1}, {301, "CayMaiLon", 1}, {120, "CayMaiVua", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Open has already drawn 99, so the first case checks the drawing made on loading and the
    // others check a redraw.
    if (c.count != 99) screen->LoadMocQua(Parse(Watered(c.count)));
    h.Step();
    EXPECT_TRUE(EndsWith(SpriteOf(TreePicture()), c.picture)) << SpriteOf(TreePicture());
    EXPECT_EQ(Decorations(), c.decorations);
    EXPECT_EQ(TextOf(At({0, 1, 0, 0})), std::to_string(c.count));
    // The bar is full at 1000 waterings, so 299 fills it to 0.299.
    EXPECT_FLOAT_EQ(ChildAt(screen->contentQua.Get(), {0, 3, 0})->GetComponent<engine::Image>()->fillAmount,
                    c.count / 1000.0f);
  }
  // Two drawings within one frame still leave one decoration.
  screen->LoadMocQua(Parse(Watered(300)));
  screen->LoadMocQua(Parse(Watered(301)));
  h.Step();
  EXPECT_EQ(Decorations(), 1);
  // Child 2 is the first place after the two fixed children. The decoration left there has to be
  // the visible one, not merely the right number of children.
  EXPECT_TRUE(Area()->Child(2)->activeSelf());
}

TEST_F(Tree, HolyWaterWatersAtOnceAndTheCanBlocksTheTreeFor2Point3Seconds) {
  Open(LoadAnswer({{"SieuThanhThuy", "3"}, {"soluottuoicay", 10}}));
  Tap(TreePicture());
  // With three holy waters the tap skips the price and sends TuoiCay straight away. The overlay
  // stays up until that answer arrives.
  EXPECT_EQ(SentOf("XemGiaMuaBinh"), 0);
  EXPECT_TRUE(Overlay());
  AnswerGet("TuoiCay", Watered(11, "2"));
  EXPECT_FALSE(Overlay());
  EXPECT_EQ(Water(), "2");
  EXPECT_EQ(TextOf(At({0, 1, 0, 0})), "11");
  EXPECT_TRUE(Can()->activeSelf());
  EXPECT_FALSE(Interactable(TreePicture()));
  // The two steps close in on the 2.3 seconds: at 2.2 the tree is still blocked, and at 2.4 the
  // can is gone and the tree can be pressed again.
  h.StepSeconds(2.2);
  EXPECT_FALSE(Interactable(TreePicture()));
  h.StepSeconds(0.2);
  EXPECT_FALSE(Can()->activeSelf());
  EXPECT_TRUE(Interactable(TreePicture()));
}

TEST_F(Tree, WithoutHolyWaterEveryPressAsksThePriceUntilAPaidWateringWithTheToggleTicked) {
  Open(LoadAnswer({{"SieuThanhThuy", "0"}}));
  // The text ends in broken JSON on purpose. It can only appear whole if the price body is shown
  // as plain text and not parsed.
  const std::string price = "Tưới cây mất 20 kim cương? {not json";
  for (int k = 1; k <= 2; ++k) {
    Tap(TreePicture());
    EXPECT_EQ(SentOf("TuoiCay"), 0);
    AnswerBody("XemGiaMuaBinh", price);
    // SentOf counts over the whole test, so the k-th press must bring the total to k. The first
    // price must not be remembered for the second press.
    EXPECT_EQ(SentOf("XemGiaMuaBinh"), k);
    EXPECT_TRUE(Confirmation()->activeSelf());
    EXPECT_EQ(TextOf(At({4, 2})), price) << "the body is shown whole";
    EXPECT_FALSE(Skip()->isOn());
    EXPECT_FALSE(Overlay());
  }
  // Paid without the toggle: the next press asks again.
  Tap(At({4, 3}));
  AnswerGet("TuoiCay", Watered(121));
  EXPECT_FALSE(Confirmation()->activeSelf());
  EXPECT_FALSE(screen->hienthilai);
  // Waits out the 2.3 seconds in which the can blocks the tree; an earlier tap would not test the
  // price question.
  h.StepSeconds(2.5);
  Tap(TreePicture());
  AnswerBody("XemGiaMuaBinh", price);
  EXPECT_EQ(SentOf("XemGiaMuaBinh"), 3);

  // The toggle is ticked before the confirmation is pressed, and hienthilai is checked once the
  // paid watering has been answered.
  Skip()->SetIsOn(true);
  Tap(At({4, 3}));
  AnswerGet("TuoiCay", Watered(122));
  EXPECT_TRUE(screen->hienthilai);
  h.StepSeconds(2.5);
  Tap(TreePicture());
  EXPECT_EQ(SentOf("XemGiaMuaBinh"), 3) << "the toggle skips the price";
  // Three waterings in all: two sent from the confirmation and the last one sent by the tap on the
  // tree itself.
  EXPECT_EQ(SentOf("TuoiCay"), 3);
}

TEST_F(Tree, FailuresAndRefusalsOfThePriceAndTheWatering) {
  Open(LoadAnswer({{"SieuThanhThuy", "0"}, {"soluottuoicay", 50}}));
  Tap(TreePicture());
  FailGet("XemGiaMuaBinh");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Lỗi"});
  EXPECT_FALSE(Confirmation()->activeSelf());
  EXPECT_FALSE(Overlay());

  Tap(TreePicture());
  AnswerBody("XemGiaMuaBinh", "20 kim cương");
  Tap(At({4, 3}));
  FailGet("TuoiCay");
  EXPECT_TRUE(Confirmation()->activeSelf()) << "a failed transfer keeps the confirmation";
  EXPECT_FALSE(Overlay());

  // The confirmation is still open after the failed transfer, so the same button can send the
  // watering again without a new price request.
  Tap(At({4, 3}));
  // The transfer itself succeeds here, but the status is not "ok", so its text becomes the notice.
  // The answer carries no count, and the tree must keep its 50.
  AnswerGet("TuoiCay", {{"status", "Không đủ kim cương"}});
  EXPECT_EQ(Notices().back(), "Không đủ kim cương");
  EXPECT_FALSE(Confirmation()->activeSelf()) << "a refusal closes the confirmation";
  EXPECT_EQ(TextOf(At({0, 1, 0, 0})), "50");
  // A refused watering starts no can, so the tree can be pressed at once and not after 2.3
  // seconds.
  EXPECT_FALSE(Can()->activeSelf());
  EXPECT_TRUE(Interactable(TreePicture()));
}

// ---- fireworks ---------------------------------------------------------------------------------

class Fireworks : public EarlierScreen {
 protected:
  // Row 1 holds the small fireworks (phaohoanho) and row 2 the large ones (phaohoalon). Within a
  // row, child 2 shows the number owned, and the helpers below pick out the field and buttons.
  SceneObject* Row(int r) { return At({1, 0, r}); }
  engine::InputField* Field(int r) { return Row(r)->Child(3)->GetComponent<engine::InputField>(); }
  SceneObject* Plus(int r) { return ChildAt(Row(r), {4, 1}); }
  SceneObject* All(int r) { return Row(r)->Child(6); }
  SceneObject* Choose(int r) { return Row(r)->Child(5); }
  SceneObject* Friends() { return At({2, 0, 0}); }
  // Each entry tests one rule of the friend rows: "me" must not be listed, "Bạn Thử" fits as it
  // is, and "Nguyễn Văn Long" is cut to its first eight characters and three dots.
  static json FriendList() {
    return {{"status", "ok"},
            {"data",
             {{"allfriend",
               json::array({{{"name", "Tôi"}, {"idfb", "me"}, {"objectId", "me"}},
                            {{"name", "Bạn Thử"}, {"idfb", "ban"}, {"objectId", "o1"}},
                            {{"name", "Nguyễn Văn Long"}, {"idfb", "long9"}, {"objectId", "o2"}}})}}}};
  }
};

TEST_F(Fireworks, TheCountStopsAtWhatIsOwnedAndTheGiftSendsTheRowTheCountAndTheFriend) {
  Open(LoadAnswer({{"phaohoanho", "4"}, {"phaohoalon", "1"}}));
  EXPECT_EQ(TextOf(Row(1)->Child(2)), "4");
  EXPECT_EQ(TextOf(Row(2)->Child(2)), "1");
  Tap(At({0, 8, 4}));
  ASSERT_TRUE(At({1})->activeSelf());
  // Five presses against four owned: the fifth must leave the field at 4.
  for (int k = 0; k < 5; ++k) Tap(Plus(1));
  EXPECT_EQ(Field(1)->text(), "4");
  Field(1)->SetText("1");
  Tap(All(1));
  EXPECT_EQ(Field(1)->text(), "4");
  ASSERT_TRUE(Interactable(Choose(1)));

  Tap(Choose(1));
  auto list = http().FindOpen("/GetListFriend/id/");
  ASSERT_TRUE(list);
  ASSERT_TRUE(http().Answer(*list, FriendList().dump(), 200));
  h.Step();
  EXPECT_FALSE(At({1})->activeSelf());
  ASSERT_TRUE(At({2})->activeSelf());
  std::vector<std::string> rows;
  for (int i = 0; i < Friends()->ChildCount(); ++i) {
    SceneObject* r = Friends()->Child(i);
    // Inactive children are skipped, so only visible rows are compared. A row is named after the
    // friend's idfb, which is how the tap below finds it and what the gift's URL ends with.
    if (r->activeSelf()) rows.push_back(r->name() + ":" + TextOf(r->Child(0)));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"ban:Bạn Thử", "long9:Nguyễn V..."}));

  Tap(Friends()->FindChild("long9")->Child(1));
  const std::string url = UrlOf(*OpenGet("DotPhaoHoa"));
  for (const char* part : {"/namephao/Phao1Diem", "/soluong/4", "/taikhoanban/long9"})
    EXPECT_NE(url.find(part), std::string::npos) << url;
  AnswerGet("DotPhaoHoa", {{"status", "ok"}, {"phaohoanho", "0"}, {"phaohoalon", "1"}});
  EXPECT_FALSE(At({2})->activeSelf());
  EXPECT_EQ(TextOf(Row(1)->Child(2)), "0");

  // Reopening resets both rows; the friend list is asked only once.
  Tap(Plus(2));
  Tap(At({0, 8, 4}));
  for (int r : {1, 2}) {
    EXPECT_EQ(Field(r)->text(), "0");
    EXPECT_FALSE(Interactable(Choose(r)));
  }
  // The chosen count is kept on the screen's frame as well as in the fields. Were it not reset,
  // the one large firework picked before reopening would carry over into the next gift.
  EXPECT_EQ(screen->frame.soluongchon, 0);
  Tap(Plus(2));
  Tap(Choose(2));
  // No request is waiting, yet the friends are shown, so the list from the first answer is used
  // again.
  EXPECT_FALSE(http().FindOpen("/GetListFriend/id/"));
  EXPECT_TRUE(At({2})->activeSelf());
  EXPECT_EQ(screen->PhaoChon, "Phao10Diem");
  EXPECT_EQ(screen->frame.soluongchon, 1);
}

TEST_F(Fireworks, ARefusedListKeepsTheChoiceAndARefusedGiftClosesTheFriendsWithItsStatus) {
  Open(LoadAnswer({{"phaohoanho", "2"}}));
  Tap(At({0, 8, 4}));
  Tap(Plus(1));
  Tap(Choose(1));
  auto list = http().FindOpen("/GetListFriend/id/");
  ASSERT_TRUE(list);
  ASSERT_TRUE(http().Answer(*list, json{{"status", "Chưa có bạn bè"}}.dump(), 200));
  h.Step();
  EXPECT_EQ(Notices(), std::vector<std::string>{"Chưa có bạn bè"});
  EXPECT_TRUE(At({1})->activeSelf());
  EXPECT_FALSE(At({2})->activeSelf());

  // A refused list is not kept: the second press has to send a new request, unlike a press after a
  // good answer.
  Tap(Choose(1));
  list = http().FindOpen("/GetListFriend/id/");
  ASSERT_TRUE(list);
  ASSERT_TRUE(http().Answer(*list, FriendList().dump(), 200));
  h.Step();
  Tap(Friends()->FindChild("ban")->Child(1));
  FailGet("DotPhaoHoa");
  EXPECT_EQ(Notices().back(), "Lỗi");
  EXPECT_TRUE(At({2})->activeSelf()) << "a failed gift keeps the friends";
  Tap(Friends()->FindChild("ban")->Child(1));
  AnswerGet("DotPhaoHoa", {{"status", "Không đủ pháo hoa"}});
  EXPECT_EQ(Notices().back(), "Không đủ pháo hoa");
  EXPECT_FALSE(At({2})->activeSelf());
  // The refusal brings no new counts, so the two owned fireworks stay as they were.
  EXPECT_EQ(TextOf(Row(1)->Child(2)), "2");
}

}  // namespace
}  // namespace game::earliertest
