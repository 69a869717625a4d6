// The news board: how an article's text becomes text blocks, headings and
// pictures, and the board on the sign-in screen (rows by category, the page
// strip, navigation, the article view and its pictures).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "SignInFixture.h"
#include "game/signin/NewsArticle.h"
#include "game/signin/ThongBaoGame.h"

namespace game {
namespace {

using nlohmann::json;
using Kind = NewsItem::Kind;

// ---- the article's text --------------------------------------------------------

struct ArticleCase {
  const char* name;
  const char* noidung;
  std::vector<NewsItem> items;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ArticleCase. A failing case then prints its name instead of a dump of the struct's bytes.
void PrintTo(const ArticleCase& c, std::ostream* os) {
  *os << c.name;
}

// These builders fill NewsItem by position: kind, text, link, width, height, sized. Reordering
// fields of compatible types there would still compile and quietly change what the cases expect.
NewsItem Block(std::string t) {
  return {Kind::Text, std::move(t), "", 0, 0, false};
}
NewsItem Heading(std::string t) {
  return {Kind::Heading, std::move(t), "", 0, 0, false};
}
NewsItem Pic(std::string link, int w, int h) {
  return {Kind::Picture, "", std::move(link), w, h, true};
}
// The expected item when a picture line carries no usable size: 0 by 0 with sized false, which
// tells it apart from a picture whose line gave numbers.
NewsItem Unsized(std::string link) {
  return {Kind::Picture, "", std::move(link), 0, 0, false};
}

class ArticleText : public testing::TestWithParam<ArticleCase> {};

TEST_P(ArticleText, Parses) {
  const std::vector<NewsItem> got = ParseNewsArticle(GetParam().noidung);
  const std::vector<NewsItem>& want = GetParam().items;
  // Fatal on purpose: the loop below indexes want with positions of got, so unequal lengths must
  // end the test before it could read past the end.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].kind, want[i].kind) << "item " << i;
    EXPECT_EQ(got[i].text, want[i].text) << "item " << i;
    EXPECT_EQ(got[i].link, want[i].link) << "item " << i;
    EXPECT_EQ(got[i].sized, want[i].sized) << "item " << i;
    EXPECT_EQ(got[i].width, want[i].width) << "item " << i;
    EXPECT_EQ(got[i].height, want[i].height) << "item " << i;
  }
}

// A block gives up its last line break before a picture but keeps it before a heading: "Một" is
// expected in the first case and "Một\n" in the second. Breaks inside a block stay, blank lines
// included. In "tox" the x has no numbers around it, so the picture is unsized, just as when the
// size is absent, while a carriage return after 480 does no harm. Empty text still gives one item,
// an empty block.
INSTANTIATE_TEST_SUITE_P(
    Lines, ArticleText,
    testing::Values(ArticleCase{"BodyPictureBody",
                                "Một\nlink#https://a.vn/x.png#300x200\nHai",
                                {Block("Một"), Pic("https://a.vn/x.png", 300, 200), Block("Hai")}},
                    ArticleCase{"HeadingSplitsBlocksAfterABreak",
                                "Một\ndemuc#Mục\nHai\nBa",
                                {Block("Một\n"), Heading("Mục"), Block("Hai\nBa")}},
                    ArticleCase{"LinesJoinWithBreaks", "a\nb\n\nc", {Block("a\nb\n\nc")}},
                    ArticleCase{"PictureFirstAndLast",
                                "link#http://p/1#10x20\nchữ\nlink#http://p/2#1x2",
                                {Pic("http://p/1", 10, 20), Block("chữ"), Pic("http://p/2", 1, 2)}},
                    ArticleCase{"UnreadableSizeKeepsTheTemplateSize",
                                "link#http://p/1#tox\nlink#http://p/2",
                                {Unsized("http://p/1"), Unsized("http://p/2")}},
                    ArticleCase{"SizeWithACarriageReturn",
                                "link#http://p/1#640x480\r",
                                {Pic("http://p/1", 640, 480)}},
                    ArticleCase{"BareHeading", "demuc", {Heading("")}},
                    ArticleCase{"Empty", "", {Block("")}}),
    testsupport::CaseName<ArticleCase>);

TEST(NewsPictures, OnlyWebAddressesAreFetched) {
  EXPECT_TRUE(IsWebAddress("http://a.vn/x.png"));
  EXPECT_TRUE(IsWebAddress("HTTPS://a.vn/x.png"));
  for (const char* bad : {"file:///etc/passwd", "ftp://a.vn/x", "javascript:alert(1)", "//a.vn/x",
                          "/LoadImage/x", "", "httpx://a"}) {
    EXPECT_FALSE(IsWebAddress(bad)) << bad;
  }
}

// ---- the board on the sign-in screen ----------------------------------------------

class NewsBoardTest : public testsupport::SignInFixture {
 protected:
  // The board is looked for after the server list has been answered. If it is absent, the fatal
  // assertion in SetUp keeps the test body from running, and board() below relies on that because
  // it dereferences without a check.
  void SetUp() override {
    Open();
    Reply("/AllServeRGet", Servers(1));
    ASSERT_NE(Obj("CanvasTrenCung/menuthongbao"), nullptr);
  }
  // Looked up again at each call, so it must not be used once the board has been closed; the
  // closing test asks Obj() for null instead.
  ThongBaoGame& board() {
    return *Obj("CanvasTrenCung/menuthongbao")->GetComponent<ThongBaoGame>();
  }
  // Parts are found by child position under the board's first child, so reordering the scene
  // breaks the tests. As used here, 1 and 2 are tabs, 4 to 7 go away when an article opens, 8
  // holds the rows, 9 the article view and 10 the page strip.
  engine::SceneObject* Part(int i) { return board().sceneObject()->Child(0)->Child(i); }
  engine::SceneObject* Row(int i) { return Part(8)->Child(i); }
  engine::SceneObject* Strip() { return Part(10); }
  engine::SceneObject* Content() { return Part(9)->Child(0)->Child(0); }
  // The indexes the tests rely on: 0 to 2 are the category marks of a row, 3 and 4 a chosen and an
  // unchosen category button, 5 and 6 the same for a tab, 7 the current page. An index out of
  // range throws through at().
  const engine::SpritePtr& Sprite(int i) {
    return board().spriteMuc.at(static_cast<std::size_t>(i));
  }
  // Builds a list answer with ids from "100" up and categories repeating in threes, so article 4
  // is BaoTri again. The page total travels as a string. Keep n at 9 or less: the day is a literal
  // 0 before i + 1, and a tenth article would be dated "010/06/2024".
  static json Articles(int n, int pages) {
    json data = json::array();
    const char* kinds[] = {"SuKien", "BaoTri", "Khac"};
    for (int i = 0; i < n; ++i) {
      data.push_back({{"id", std::to_string(100 + i)},
                      {"time", "0" + std::to_string(i + 1) + "/06/2024"},
                      {"muc", kinds[i % 3]},
                      {"tieude", "Bài " + std::to_string(i)}});
    }
    return {{"status", "ok"}, {"data", data}, {"trang", std::to_string(pages)}};
  }
  void ReplyList(int n, int pages) { Reply("/GetDataThongBao", Articles(n, pages)); }
  // Page numbers of the strip's buttons and the one marked current.
  std::vector<std::string> Pages(int* marked = nullptr) {
    std::vector<std::string> out;
    h.Step();  // destroyed buttons go at the end of the frame
    // Stops one short because the strip's last child is the fixed quick-jump button, not a page.
    for (int i = 0; i + 1 < Strip()->ChildCount(); ++i) {
      engine::SceneObject* b = Strip()->Child(i);
      out.push_back(TextOf(b->Child(0)->Child(0)));
      // The mark is the button's position counted from 1, not its label. If no button has the
      // current-page sprite, the caller's value is left as it was.
      if (marked && b->Child(0)->GetComponent<engine::Image>()->sprite == Sprite(7))
        *marked = i + 1;
    }
    return out;
  }
  // Falls back to a readable text when no list request is open, so a comparison fails with a
  // message instead of dereferencing null.
  std::string List() {
    const auto* call = OpenCall("/GetDataThongBao");
    return call ? call->request.url : std::string("<no open list request>");
  }
};

TEST_F(NewsBoardTest, RowsShowTheFirstFourArticlesByCategory) {
  // The board asks for its first list by itself, with no call from the test. The account segment
  // is empty here, hence the double slash after taikhoan.
  EXPECT_EQ(List(), std::string("http://") + testsupport::kMainHost +
                        "/GetDataThongBao/taikhoan//trang/ThongBao/muc/TatCa/sotrang/1");
  EXPECT_TRUE(Waiting());
  // Six articles come back for four rows; the two left over are not expected anywhere.
  ReplyList(6, 1);
  EXPECT_FALSE(Waiting());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Row(i)->activeSelf()) << "row " << i;
  EXPECT_EQ(Row(0)->name(), "100");
  EXPECT_EQ(TextOf(Row(0)->Child(1)), "01/06/2024");
  EXPECT_EQ(TextOf(Row(0)->Child(4)), "Bài 0");
  // Paired in the order Articles() deals out categories: SuKien, BaoTri, Khac. The sprite order
  // differs, so row 0 takes sprite 2 and row 1 sprite 0.
  const std::pair<int, const char*> kinds[] = {{2, "Sự kiện"}, {0, "Bảo trì"}, {1, "Khác"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Row(i)->Child(2)->GetComponent<engine::Image>()->sprite, Sprite(kinds[i].first));
    EXPECT_EQ(TextOf(Row(i)->Child(3)), kinds[i].second);
  }
  EXPECT_EQ(Pages(), std::vector<std::string>{"1"}) << "one page: the first button alone";

  // A shorter list after a full one: rows 2 and 3 were showing and must be hidden again, or they
  // would keep old articles.
  board().LoadThongBao();
  ReplyList(2, 1);
  EXPECT_TRUE(Row(1)->activeSelf());
  EXPECT_FALSE(Row(2)->activeSelf());
  EXPECT_FALSE(Row(3)->activeSelf());
}

TEST_F(NewsBoardTest, ThePageStripFollowsTheCountAndTheCurrentPage) {
  ReplyList(4, 5);
  int marked = 0;
  EXPECT_EQ(Pages(&marked), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(Strip()->Child(Strip()->ChildCount() - 1)->name(), "btnNhanh")
      << "the fixed last child";

  // Page 1's button does not bear the clone name, so the first object found under it is page 2.
  driver.Click("CanvasTrenCung/menuthongbao/Board/Trang/Trang1(Clone)");  // page 2
  EXPECT_NE(List().find("/sotrang/2"), std::string::npos);
  ReplyList(4, 5);
  board().Sangtrangnhanh(1);
  EXPECT_NE(List().find("/sotrang/3"), std::string::npos);
  ReplyList(4, 5);
  // The strip has been rebuilt twice since the first count. Five buttons, not ten or fifteen,
  // shows that old ones are replaced rather than added to.
  EXPECT_EQ(Pages(&marked).size(), 5u);
  EXPECT_EQ(marked, 3) << "rebuilt with page 3 marked";
}

struct Jump {
  const char* name;
  int page, pages, step;
  int after;  // 0: nothing sent
};

void PrintTo(const Jump& c, std::ostream* os) {
  *os << c.name;
}

class QuickJumps : public NewsBoardTest, public testing::WithParamInterface<Jump> {};

TEST_P(QuickJumps, StopAtTheLastPage) {
  const Jump& c = GetParam();
  // The page is set directly and then loaded, which leaves two list requests open: the one from
  // opening the board and this one. Both are answered with the same page total before the jump is
  // tried.
  board().sotrang = c.page;
  board().LoadThongBao();
  Reply("/GetDataThongBao", Articles(4, c.pages));  // the opening list
  ReplyList(4, c.pages);
  h.Step();
  const std::size_t before = SentTo("/GetDataThongBao");
  board().Sangtrangnhanh(c.step);
  // The value 0 in after doubles as a flag: it means no new request and an unchanged page.
  EXPECT_EQ(SentTo("/GetDataThongBao"), before + (c.after ? 1 : 0));
  EXPECT_EQ(board().sotrang, c.after ? c.after : c.page);
}

// A jump past the end is cut to the last page: 3 + 5 = 8 becomes 4 of 4. From page 4 the cut
// target is where the board already stands, so nothing is sent. 1 + 2 = 3 is in range and goes
// through as is.
INSTANTIATE_TEST_SUITE_P(Steps, QuickJumps,
                         testing::Values(Jump{"FiveFromThreeOfFourGoesToFour", 3, 4, 5, 4},
                                         Jump{"FiveFromFourOfFourDoesNothing", 4, 4, 5, 0},
                                         Jump{"TwoFromOneOfFour", 1, 4, 2, 3}),
                         testsupport::CaseName<Jump>);

TEST_F(NewsBoardTest, CategoriesAndTabsResetThePage) {
  ReplyList(4, 3);
  // Moved off page 1 by hand, so that sotrang/1 in the next request proves a reset and not just
  // the starting value.
  board().sotrang = 2;
  const std::size_t before = SentTo("/GetDataThongBao");
  driver.Click("CanvasTrenCung/menuthongbao/Board/btnTatCa");
  EXPECT_EQ(SentTo("/GetDataThongBao"), before) << "the selected category again sends nothing";

  driver.Click("CanvasTrenCung/menuthongbao/Board/btnBaoTri");
  EXPECT_NE(List().find("/trang/ThongBao/muc/BaoTri/sotrang/1"), std::string::npos);
  EXPECT_EQ(Part(6)->GetComponent<engine::Image>()->sprite, Sprite(3));
  EXPECT_EQ(Part(4)->GetComponent<engine::Image>()->sprite, Sprite(4));
  // Answers the category's request, so the list request looked at next is the one the tab sends.
  ReplyList(1, 1);

  driver.Click("CanvasTrenCung/menuthongbao/Board/btnSuKien");  // the first of that name: a tab
  // A tab change drops the chosen category as well: BaoTri was selected and the request says
  // TatCa. The sprites below confirm it, with part 4 chosen again and part 6 not.
  EXPECT_NE(List().find("/trang/SuKien/muc/TatCa/sotrang/1"), std::string::npos);
  EXPECT_EQ(Part(2)->GetComponent<engine::Image>()->sprite, Sprite(5));
  EXPECT_EQ(Part(1)->GetComponent<engine::Image>()->sprite, Sprite(6));
  EXPECT_EQ(Part(4)->GetComponent<engine::Image>()->sprite, Sprite(3));
  EXPECT_EQ(Part(6)->GetComponent<engine::Image>()->sprite, Sprite(4));
}

TEST_F(NewsBoardTest, AnArticleBecomesBlocksHeadingsAndPictures) {
  ReplyList(2, 1);
  // A row object is renamed to its article's id, which is why the path goes through 101 and the
  // request ends in that id.
  driver.Click("CanvasTrenCung/menuthongbao/Board/DanhSach/101/btnXem");
  EXPECT_EQ(OpenCall("/Xembai")->request.url,
            std::string("http://") + testsupport::kMainHost +
                "/Xembai/taikhoan//trang/ThongBao/muc/TatCa/id/101");
  Reply("/Xembai", json{{"status", "ok"},
                        {"data",
                         {{"noidung",
                           "Mở đầu\nlink#http://pics.test/a.png#320x180\ndemuc#Chi tiết\nCuối\n"
                           "link#file:///etc/passwd#10x10"}}}});
  EXPECT_TRUE(Part(9)->activeSelf());
  for (int i : {4, 5, 6, 7, 8, 10}) EXPECT_FALSE(Part(i)->activeSelf()) << "part " << i;
  ASSERT_EQ(Content()->ChildCount(), 5);
  EXPECT_EQ(TextOf(Content()->Child(0)), "Mở đầu");
  // The size comes from the article line, so the layout is already right before the image has
  // arrived.
  auto* rt = Content()->Child(1)->GetComponent<engine::RectTransform>();
  EXPECT_EQ(rt->sizeDelta(), engine::Vec2(320, 180));
  EXPECT_EQ(TextOf(Content()->Child(2)->Child(0)->Child(0)), "Chi tiết");
  EXPECT_EQ(TextOf(Content()->Child(3)), "Cuối") << "a picture line follows";
  EXPECT_EQ(SentTo("pics.test/a.png"), 1u);
  EXPECT_EQ(SentTo("file://"), 0u) << "only http and https pictures are fetched";
  // The picture's host is not the game's own server, so the request must carry no headers, a token
  // among them.
  EXPECT_TRUE(OpenCall("pics.test")->request.headers.empty());

  // Uses a real PNG from the source tree, found through the build's source path so the working
  // directory does not matter. A missing file would read as an empty string, which the assertion
  // below catches.
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/assets/GameData/Sprite/Default.png",
                   std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(png.empty());
  Reply("pics.test", png);
  auto* picture = Content()->Child(1)->GetComponent<engine::Image>();
  ASSERT_TRUE(picture->sprite);
  EXPECT_FALSE(picture->sprite->isPlaceholder());
  // The blocks read from the top down, none over another.
  h.Step();
  for (int i = 0; i + 1 < Content()->ChildCount(); ++i) {
    const engine::Rect a = Content()->Child(i)->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect b =
        Content()->Child(i + 1)->GetComponent<engine::RectTransform>()->ScreenRect();
    // Screen y grows upwards, so the upper block's bottom edge must reach at least the lower one's
    // top: a lower block at y 100 and 50 high needs its upper neighbour to start at 150 or more.
    EXPECT_GE(a.y, b.y + b.h) << "block " << i << " above block " << i + 1 << ", apart";
  }

  driver.Click("CanvasTrenCung/menuthongbao/Board/XemBai/btnQuayLai");
  // Destroyed objects leave at the end of the frame, so the count is right only after a step.
  // Leftover blocks would otherwise mix with the next article.
  h.Step();
  EXPECT_EQ(Content()->ChildCount(), 0);
  EXPECT_TRUE(Part(8)->activeSelf());
  EXPECT_FALSE(Part(9)->activeSelf());
}

TEST_F(NewsBoardTest, BadAnswersLeaveTheBoardAsItWas) {
  Reply("/GetDataThongBao", json{{"status", "1"}});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Lỗi"});
  EXPECT_FALSE(Waiting());

  board().LoadThongBao();
  ReplyList(1, 1);
  // Called directly, without a row's button press there is no article to ask for, so it must send
  // nothing.
  board().XemBai();  // nothing pressed: nothing sent
  EXPECT_EQ(SentTo("/Xembai"), 0u);
  driver.Click("CanvasTrenCung/menuthongbao/Board/DanhSach/100/btnXem");
  // Here the status holds the refusal text itself instead of "ok". The view must not switch to an
  // article that never came.
  Reply("/Xembai", json{{"status", "Bài viết không tồn tại"}});
  EXPECT_TRUE(Part(8)->activeSelf()) << "still the list";
  EXPECT_FALSE(Waiting());

  board().LoadThongBao();
  FailOpen("/GetDataThongBao");
  EXPECT_FALSE(Waiting());
  // A failed reload keeps the row from the earlier answer on show instead of emptying the list.
  EXPECT_TRUE(Row(0)->activeSelf());

  driver.Click("CanvasTrenCung/menuthongbao/Board/btnDong");
  h.Step();
  EXPECT_EQ(Obj("CanvasTrenCung/menuthongbao"), nullptr) << "closed on the sign-in screen";
}

}  // namespace
}  // namespace game
