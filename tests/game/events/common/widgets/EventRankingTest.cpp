// The paged event ranking on a small ranking window built here.

#include "game/events/common/EventRanking.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/social/Friend.h"
#include "tests/game/events/common/widgets/WidgetFixture.h"

namespace game::eventstest {
namespace {

using engine::SceneObject;

// Plays the server for EventRanking and checks which pages it asks for and what it writes into the
// rows. OpenMenuTop sends the first GetTopEvent request, AnswerOf supplies the reply and hands
// back what was sent, and sangtrangtop(1) asks for the next page if sangtrang allows it. A page
// shows ten entries; an eleventh serves only as the cursor for the next request. The window built
// here has eleven rows with the last one hidden, so a cursor entry written into a row would show
// up.
class EventRankingTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    // Created only when there is none yet, so a Friend that already exists is kept. The paging
    // test needs it for the avatar requests it counts.
    if (!Friend::ins) engine::SceneObject::Create("Friend")->AddComponent<Friend>();
    window = Ui("MenuTop", screen->sceneObject());
    window->SetActive(false);
    // The inner object has the same name as the window, so the rows lie under MenuTop, Khung,
    // MenuTop, Content, and a search by name alone could stop too early.
    SceneObject* inner = Ui("MenuTop", Ui("Khung", window));
    rows = Ui("Content", inner);
    // One row more than a page: the cursor row must never reach it.
    for (int r = 0; r < 11; ++r) {
      SceneObject* row = Ui("Hang" + std::to_string(r), rows);
      row->SetActive(r < 10);
      Ui("Nen", row);
      Ui("Avatar", row);
      Ui("Khung", row);
      Ui("Icon", row);
      Label("txtTen", row);
      // "cu" marks a rank label that was never written; the tests look for it to prove a row was
      // left alone.
      Label("txtHang", row)->text = "cu";
      Label("txtDiem", row);
    }
  }
  EventRankingConfig Config() {
    EventRankingConfig c;
    // The first three icons go to ranks 1 to 3 and the fourth to every later rank.
    c.rankIcons = [] {
      return std::array<engine::SpritePtr, 4>{Picture("Top1"), Picture("Top2"), Picture("Top3"), Picture("Top")};
    };
    return c;
  }
  // n rows whose scores start at first and fall by step.
  static nlohmann::json Top(int n, long long first, long long step) {
    nlohmann::json answer = {{"status", "0"}, {"alltop", nlohmann::json::array()}};
    for (int k = 0; k < n; ++k) {
      // Scores are sent as text. Entry k gets first - k * step, so a step of 0 makes all scores
      // equal.
      answer["alltop"].push_back({{"idobject", "obj" + std::to_string(k)},
                                  {"idfb", "fb" + std::to_string(k)},
                                  {"Name", "Nguoi " + std::to_string(k)},
                                  {"diemphaohoa", std::to_string(first - k * step)}});
    }
    return answer;
  }
  std::string RowText(int r, int child) const { return rows->Child(r)->Child(child)->GetComponent<engine::Text>()->text; }
  // Counts the rows' own active flags, so the result doesn't depend on whether the window is
  // shown.
  int Shown() const {
    int n = 0;
    for (int r = 0; r < rows->ChildCount(); ++r) n += rows->Child(r)->activeSelf() ? 1 : 0;
    return n;
  }

  SceneObject* window = nullptr;
  SceneObject* rows = nullptr;
};

TEST_F(EventRankingTest, PagesGoForwardWhileACursorRowComes) {
  EventRanking ranking(*screen, Config());
  ranking.OpenMenuTop();
  nlohmann::json sent = AnswerOf("GetTopEvent", Top(11, 1987654321, 75308643));
  EXPECT_EQ(sent["class"], "EventTet2024");
  EXPECT_EQ(sent["data"], (nlohmann::json{{"top", "0"}, {"trang", "1"}}));
  EXPECT_TRUE(window->activeSelf());
  EXPECT_TRUE(ranking.sangtrang);
  ASSERT_EQ(Shown(), 10);  // the eleventh entry is the cursor only
  EXPECT_FALSE(rows->Child(10)->activeSelf());
  EXPECT_EQ(RowText(10, 5), "cu");
  for (int r = 0; r < 10; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(RowText(r, 5), std::to_string(r + 1));
    EXPECT_EQ(RowText(r, 4), "Nguoi " + std::to_string(r));
    EXPECT_EQ(rows->Child(r)->Child(2)->name(), "obj" + std::to_string(r));
    EXPECT_EQ(SpriteName(rows->Child(r)->Child(3)), r < 3 ? "Top" + std::to_string(r + 1) : "Top");
  }
  EXPECT_EQ(RowText(0, 6), "1987654321");
  ASSERT_TRUE(Friend::ins);
  // One avatar request for each row shown, and none for the cursor entry.
  EXPECT_EQ(SentOf("GetAvtFriend").size(), 10u);

  // The cursor score travels as float text; the page counter moves on by one
  // and the ranks by ten.
  ranking.sangtrangtop(0);
  // An argument of 0 asks for nothing, so the opening request is still the only one.
  EXPECT_EQ(SentOf("GetTopEvent").size(), 1u);
  ranking.sangtrangtop(1);
  sent = AnswerOf("GetTopEvent", Top(10, 1234567890, 1));
  // The eleventh score was 1987654321 - 10 * 75308643 = 1234567891, which becomes 1.234568E+09
  // with seven significant digits.
  EXPECT_EQ(sent["data"], (nlohmann::json{{"top", "1.234568E+09"}, {"trang", "2"}}));
  EXPECT_EQ(RowText(0, 5), "11");
  EXPECT_EQ(RowText(9, 5), "20");
  // The icon follows the rank and not the row: row 0 now holds rank 11 and gets the plain icon.
  EXPECT_EQ(SpriteName(rows->Child(0)->Child(3)), "Top");
  // Exactly ten rows: no next page.
  EXPECT_FALSE(ranking.sangtrang);
  ranking.sangtrangtop(1);
  EXPECT_EQ(SentOf("GetTopEvent").size(), 2u);
}

TEST_F(EventRankingTest, AnEqualCursorScorePagesOnlyWhenConfiguredSo) {
  for (bool whenEqual : {false, true}) {
    SCOPED_TRACE(whenEqual);
    EventRankingConfig config = Config();
    config.nextPageWhenEqual = whenEqual;
    EventRanking ranking(*screen, config);
    // Requests of both rounds add up in the same record, so each round counts from here.
    const size_t before = SentOf("GetTopEvent").size();
    ranking.OpenMenuTop();
    // With a step of 0 the tenth score and the cursor score are both 500, which is the tie under
    // test.
    AnswerOf("GetTopEvent", Top(11, 500, 0));  // every score 500
    ranking.sangtrangtop(1);
    // Opening adds one request; turning the page adds a second only when ties may page.
    EXPECT_EQ(SentOf("GetTopEvent").size(), before + (whenEqual ? 2 : 1));
    // Answers the second request, so none is left open when the round ends.
    if (whenEqual) AnswerOf("GetTopEvent", Top(1, 500, 0));
  }
}

TEST_F(EventRankingTest, AnEmptyListKeepsTheRowsAndStillShowsTheWindow) {
  EventRanking ranking(*screen, Config());
  int extra = 0;
  ranking.OpenMenuTop();
  AnswerOf("GetTopEvent", {{"status", "0"}, {"alltop", nlohmann::json::array()}});
  EXPECT_EQ(Notices().back(), "Chưa có xếp hạng");
  EXPECT_TRUE(window->activeSelf());
  EXPECT_EQ(Shown(), 10);
  EXPECT_EQ(RowText(0, 5), "cu");

  // A failed answer changes nothing but the notice; a screen that closes on
  // an empty list hides the window; its own blocks see every answer.
  EventRankingConfig closing = Config();
  closing.closeWhenEmpty = true;
  // First pages add 1 and later pages 100, so the total shows both how often the block ran and
  // with which flag.
  closing.extraBlocks = [&extra](const RequestJson&, bool firstPage) { extra += firstPage ? 1 : 100; };
  EventRanking other(*screen, closing);
  other.OpenMenuTop();
  AnswerOf("GetTopEvent", {{"status", "1"}, {"message", "Lỗi máy chủ"}});
  EXPECT_EQ(Notices().back(), "Lỗi máy chủ");
  // The window was left open by the first ranking. A failed answer doesn't close it, even with
  // closeWhenEmpty set.
  EXPECT_TRUE(window->activeSelf());
  // The failed answer did not reach the extra block.
  EXPECT_EQ(extra, 0);
  other.OpenMenuTop();
  AnswerOf("GetTopEvent", {{"status", "0"}, {"alltop", nlohmann::json::array()}});
  EXPECT_FALSE(window->activeSelf());
  // The block runs for an empty list too, once and as a first page, although the window closes.
  EXPECT_EQ(extra, 1);
}

}  // namespace
}  // namespace game::eventstest
