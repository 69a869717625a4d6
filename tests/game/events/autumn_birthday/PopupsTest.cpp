// The mid-autumn 2024 screen's buy pop-up and shard exchange, on the real
// screen and pop-up templates against the request road.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "tests/game/events/autumn_birthday/TrungThu2024Fixture.h"

namespace game::trungthutest {
namespace {

// Checks how the screen buys an ingredient and trades collected pieces for goods. In the buy
// pop-up a changed quantity asks for a new price, and the confirm button sends the purchase;
// answers that arrive after it was closed must change nothing. In the exchange, the list of goods
// leads to a look-up of one good, whose answer fills the requirement rows and decides whether the
// exchange button shows. The key from the list travels through both later requests.
class TrungThuPopups : public TrungThu2024 {
 protected:
  // Null while no pop-up is open, which the tests use to see that it was closed.
  SceneObject* Popup() const { return screen->muaitem.menumuaitem.Get(); }
  std::string Field() const {
    return Popup()->Child(0)->FindChild("InputField")->GetComponent<engine::InputField>()->text();
  }
  // One entry for each price request sent, oldest first, so a change in length shows whether a
  // step asked again.
  std::vector<std::string> PricesAsked() {
    std::vector<std::string> out;
    for (const json& j : SentOf("XemGiaMua")) out.push_back(j["data"].value("soluong", ""));
    return out;
  }
  // Uses at(), which throws if the exchange is not open, instead of adding an empty entry to the
  // map.
  SceneObject* Exchange() const { return screen->menuevent.at("MenuDoiManh").Get(); }
  // Live requirement rows after the template, by name.
  std::vector<std::string> Requirements() const {
    // Destroyed rows can stay in the list until the frame ends, so those being destroyed are left
    // out; index 0 is the template.
    std::vector<std::string> out;
    SceneObject* list = Exchange()->Child(1);
    for (int i = 1; i < list->ChildCount(); ++i)
      if (!list->Child(i)->isDestroying()) out.push_back(list->Child(i)->name() + "=" + TextOf(list->Child(i)->Child(1)));
    return out;
  }
  // Opens the exchange and looks at its first good.
  void LookAtFirstGood(const char* list, const char* detail) {
    Press(Part("btnDoiQua"));
    AnswerOf(list, {{"status", "0"},
                    {"ManhDoi", {{{"itemgi", "itemevent"}, {"nameitem", "LongDenGiay"}, {"namekey", "DoiGiay"}}}}});
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    SceneObject* goods = Exchange()->Child(0)->Child(2)->Child(0)->Child(0);
    ASSERT_EQ(goods->ChildCount(), 2);
    Press(goods->Child(1));
    const json sent = AnswerOf(detail, Detail({"LongDenCaChep"}, true));
    // The request carries the good's key, not the name of the item it gives.
    EXPECT_EQ(sent["data"].value("namemanh", ""), "DoiGiay");
  }
  static json Detail(const std::vector<std::string>& names, bool duocdoi) {
    json itemcan = json::array(), owned = json::object();
    for (const std::string& n : names) {
      itemcan.push_back({{"nameitem", n}, {"loaiitem", "ItemEvent"}});
      // The length of the name serves as the needed amount, which gives rows distinct texts:
      // "LongDenCaChep" has 13 letters and reads 1/13.
      owned[n] = "1/" + std::to_string(n.size());
    }
    return {{"status", "0"},
            {"manhdoi", {{"itemcan", itemcan}, {"thongtin", "Đổi Lồng Đèn Giấy"}}},
            {"hienthisoitemco", owned},
            {"duocdoi", duocdoi}};
  }
};

TEST_F(TrungThuPopups, TypedAndSteppedQuantitiesStayWithinTheirBounds) {
  OpenPlaced();
  Press(Part("Khung/BotMi/btnMua"));
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(screen->muaitem.nameitemmua, "BotMi");
  EXPECT_EQ(PricesAsked(), std::vector<std::string>{"1"}) << "the price of one is asked at once";
  EXPECT_EQ(SentOf("XemGiaMua")[0]["data"].value("nameitem", ""), "BotMi");

  struct Case {
    const char* typed;
    int quantity;
  };
  // An empty, zero or negative entry becomes 1, and 500 is the top: 499 stays, 700 and 12345 are
  // lowered. The field is rewritten too, so the player sees the amount that is really priced.
  for (const Case& c : std::vector<Case>{{"", 1}, {"0", 1}, {"-5", 1}, {"499", 499}, {"700", 500}, {"12345", 500}}) {
    screen->onEndEdit(c.typed);
    EXPECT_EQ(screen->muaitem.soluongMuaQueThu, c.quantity) << "\"" << c.typed << "\"";
    EXPECT_EQ(Field(), std::to_string(c.quantity)) << "\"" << c.typed << "\"";
    EXPECT_EQ(PricesAsked().back(), std::to_string(c.quantity)) << "\"" << c.typed << "\"";
  }
  const size_t asked = PricesAsked().size();
  screen->onEndEdit("ba");
  // Text that is no number keeps the 500 from the last case and asks for no price.
  EXPECT_EQ(screen->muaitem.soluongMuaQueThu, 500) << "not a number";
  EXPECT_EQ(PricesAsked().size(), asked);

  screen->onEndEdit("1");
  Press(Popup()->Child(0)->FindChild("btn")->Child(0));  // minus at 1
  EXPECT_EQ(screen->muaitem.soluongMuaQueThu, 1);
  // The one new request comes from typing 1; the minus press at the lower bound adds none.
  EXPECT_EQ(PricesAsked().size(), asked + 1);
  // Typing stops at 500, so the value is set directly to reach the upper end. A step that changes
  // nothing must not ask for a price either.
  screen->muaitem.soluongMuaQueThu = 32767;
  Press(Popup()->Child(0)->FindChild("btn")->Child(1));
  EXPECT_EQ(screen->muaitem.soluongMuaQueThu, 32767) << "the top of the quantity field does not wrap";
  EXPECT_EQ(PricesAsked().size(), asked + 1);
  screen->muaitem.soluongMuaQueThu = 7;
  Press(Popup()->Child(0)->FindChild("btn")->Child(1));
  EXPECT_EQ(PricesAsked().back(), "8");
}

TEST_F(TrungThuPopups, APurchaseUpdatesTheCounterOnlyWhileThePopupIsOpen) {
  OpenPlaced();
  Press(Part("Khung/BotMi/btnMua"));
  AnswerOf("XemGiaMua", {{"status", "0"}, {"gia", "10 Kim Cương"}});
  EXPECT_EQ(TextOf(Popup()->Child(0)->FindChild("txtGia")), "10 Kim Cương");
  Press(Popup()->Child(0)->FindChild("btnXacNhan"));
  AnswerOf("MuaXeng", {{"status", "0"}, {"soitem", 7}});
  EXPECT_EQ(Popup(), nullptr);
  // The 7 in the answer is the new total and not the amount bought: it replaces the old count, and
  // the need of 2 stays.
  EXPECT_EQ(Counter("BotMi"), "<color=lime>7/2</color>");
  EXPECT_EQ(Notices().back(), "Mua thành công!");

  // Closed before its answers came: they change nothing.
  Press(Part("Khung/TrungGa/btnMua"));
  SceneObject* popup = Popup();
  // Two requests are now open, the price asked on opening and the purchase. Their answers are held
  // back until the pop-up is gone.
  Press(popup->Child(0)->FindChild("btnXacNhan"));
  Press(popup->Child(0)->FindChild("btnExit"));
  h.Step();
  EXPECT_EQ(Popup(), nullptr);
  // Closing resets the quantity, which is kept on the screen, so the next pop-up starts at 1.
  EXPECT_EQ(screen->muaitem.soluongMuaQueThu, 1);
  const size_t notices = Notices().size();
  AnswerOf("XemGiaMua", {{"status", "0"}, {"gia", "15"}});
  AnswerOf("MuaXeng", {{"status", "0"}, {"soitem", 9}});
  EXPECT_EQ(Counter("TrungGa"), "<color=lime>1/1</color>");
  EXPECT_EQ(Notices().size(), notices);
}

TEST_F(TrungThuPopups, TheExchangeAsksItsSecondPhaseNamesWhileThePanelIsCached) {
  OpenPlaced();
  // Plain names, then with "GiaoDien2" cached, then again once it is closed.
  for (bool panel : {false, true, false}) {
    // The panel's own request stays unanswered: having the panel cached is enough to switch the
    // names.
    if (panel) Press(Part("btnThapDen"));
    if (!panel && screen->GiaoDien2() != nullptr) screen->CloseGD2();
    h.Step();
    // The suffix applies to the three requests alike: the list, the look-up and the exchange.
    const std::string two = panel ? "2" : "";
    LookAtFirstGood(("MenuDoiManh" + two).c_str(), ("XemManhDoi" + two).c_str());
    Press(Exchange()->Child(2));
    EXPECT_EQ(SentOf("DoiQua" + two).back()["data"].value("namemanh", ""), "DoiGiay");
    AnswerOf("DoiQua" + two, {{"status", "3"}, {"message", "Không đủ"}});
    EXPECT_EQ(Notices().back(), "Không đủ");
    // The refusal left the exchange open, so it is closed by its exit button; the next round then
    // opens it anew and asks under the other names.
    Press(Exchange()->Child(0)->Child(1));
    h.Step();
    EXPECT_EQ(screen->menuevent.count("MenuDoiManh"), 0u);
  }
  for (const char* method : {"MenuDoiManh", "XemManhDoi", "DoiQua"}) {
    // Two rounds ran without the panel and one with it, so a request sent under the wrong name
    // would upset both counts.
    EXPECT_EQ(SentOf(method).size(), 2u) << method;
    EXPECT_EQ(SentOf(std::string(method) + "2").size(), 1u) << method;
  }
}

TEST_F(TrungThuPopups, LookUpsRebuildTheRequirementsAndARefusalKeepsThem) {
  OpenPlaced();
  LookAtFirstGood("MenuDoiManh", "XemManhDoi");
  EXPECT_EQ(Requirements(), (std::vector<std::string>{"LongDenCaChep=1/13"}));
  SceneObject* exchange = Exchange()->Child(2);
  EXPECT_TRUE(exchange->activeSelf());

  SceneObject* goods = Exchange()->Child(0)->Child(2)->Child(0)->Child(0);
  Press(goods->Child(1));
  AnswerOf("XemManhDoi", Detail({"LongDenOval", "DaMatTrang"}, false));
  // The step lets the old rows be removed. The new ones replace them and are not added behind
  // them.
  h.Step();
  EXPECT_EQ(Requirements(), (std::vector<std::string>{"LongDenOval=1/11", "DaMatTrang=1/10"}));
  // The button follows the server's permission flag, not the amounts shown in the rows.
  EXPECT_FALSE(exchange->activeSelf());
  EXPECT_EQ(TextOf(Exchange()->Child(0)->Child(3)), "Đổi Lồng Đèn Giấy");

  Press(goods->Child(1));
  AnswerOf("XemManhDoi", {{"status", "1"}, {"message", "Lỗi kết nối"}});
  h.Step();
  // A failed look-up must leave the last good answer on display.
  EXPECT_EQ(Requirements(), (std::vector<std::string>{"LongDenOval=1/11", "DaMatTrang=1/10"}));
  EXPECT_EQ(Notices().back(), "Lỗi kết nối");

  // A successful exchange hides the button until a look-up allows it again.
  Press(goods->Child(1));
  AnswerOf("XemManhDoi", Detail({"LongDenCaChep"}, true));
  Press(exchange);
  AnswerOf("DoiQua", {{"status", "0"}, {"message", "Đổi thành công"}});
  // The pieces were just spent, so the old permission no longer holds; the text of the good is
  // cleared as well.
  EXPECT_FALSE(exchange->activeSelf());
  EXPECT_EQ(TextOf(Exchange()->Child(0)->Child(3)), "");
  EXPECT_EQ(Notices().back(), "Đổi thành công");
  Press(goods->Child(1));
  AnswerOf("XemManhDoi", Detail({"LongDenCaChep"}, false));
  // A look-up alone does not bring the button back: it has to allow the exchange, as the next one
  // does.
  EXPECT_FALSE(exchange->activeSelf());
  Press(goods->Child(1));
  AnswerOf("XemManhDoi", Detail({"LongDenCaChep"}, true));
  EXPECT_TRUE(exchange->activeSelf());
}

}  // namespace
}  // namespace game::trungthutest
