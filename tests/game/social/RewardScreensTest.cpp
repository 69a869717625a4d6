// The online-gift claim, the first-top-up menu and the card top-up on the
// request road, with the real menu templates.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/NetworkManager.h"
#include "game/shell/QuaBay.h"
#include "game/social/MenuNapThe.h"
#include "game/social/QuaOnline.h"
#include "tests/CaseName.h"
#include "tests/game/shell/ScreenRoadFixture.h"

namespace game {
namespace {

using engine::SceneObject;

// Shared ground for the gift, first-top-up and card tests. Derived fixtures call this SetUp first
// and then open their own menu, so the overlay helpers and the UI driver already work when a test
// body starts.
class RewardScreens : public testsupport::ScreenRoadFixture {
 protected:
  void SetUp() override {
    // The base scene must exist before the button is added, because menuload comes from it.
    // OverlayHasOk dereferences that Button without a null check, so every test here relies on
    // this step.
    ScreenRoadFixture::SetUp();
    // The notice overlay closes itself with its button.
    game().menuload->AddComponent<engine::Button>();
  }
  void TearDown() override {
    // The gate is a static flag that outlives a test. One test below closes it, and without this
    // reset the requests of the tests that follow would be dropped.
    NetworkManager::isSend = true;
    ScreenRoadFixture::TearDown();
  }
  std::string OverlayText() { return game().txtLoad->text; }
  bool OverlayHasOk() { return game().menuload->GetComponent<engine::Button>()->enabled(); }
  // Flying copies on the top layer.
  int Flying() {
    int n = 0;
    // The comparison yields 0 or 1, so the sum counts the direct children of the layer that carry
    // a QuaBay. Copies nested deeper would not be counted.
    for (int i = 0; i < layer->ChildCount(); ++i) n += layer->Child(i)->GetComponent<QuaBay>() != nullptr;
    return n;
  }

  engine::testing::UiDriver ui{h};
};

// ---- the online gift ---------------------------------------------------------------

class OnlineGiftClaim : public RewardScreens {
 protected:
  void SetUp() override {
    RewardScreens::SetUp();
    // The call only sends the question. The menu is looked up after AnswerNext has delivered the
    // slot list.
    game().XemQuaOnline();
    std::string rows;
    // Slots 3 and 4 are given as "duocnhan" and the rest as "chuaduocnhan". Two claimable slots
    // let a test claim one and check that the other stays as it was. The comma goes before each
    // row except the first, which keeps the array valid JSON.
    for (int i = 0; i < QuaOnline::kSlots; ++i) {
      rows += std::string(i ? "," : "") + R"({"name":"Vang","soluong":"1","trangthai":")" +
              (i == 3 || i == 4 ? "duocnhan" : "chuaduocnhan") + R"("})";
    }
    AnswerNext(R"({"status":"0","data":[)" + rows + "]}");
    menu = menus().Cached("MenuNhanQuaOnline");
    ASSERT_NE(menu, nullptr);
    slots = menu->GetComponent<QuaOnline>()->imgQua.Get();
  }
  // In each slot, child 1 is the claim control, active while the gift can be taken, and child 2 is
  // the mark of a gift already taken. A change of child order in the template breaks both helpers.
  bool Ready(int i) { return slots->Child(i)->Child(1)->activeSelf(); }
  bool Taken(int i) { return slots->Child(i)->Child(2)->activeSelf(); }
  // Presses slot i's claim control and returns the request it sent.
  std::string Claim(int i) {
    // Goes through a real click, so the control has to be visible and wired. The request stays
    // open afterwards, and the test chooses the answer with AnswerNext.
    ui.Click(ui.PointOf(slots->Child(i)->Child(1)));
    const auto id = OpenRequest();
    return Read(id, 0);
  }

  SceneObject* menu = nullptr;
  SceneObject* slots = nullptr;
};

TEST_F(OnlineGiftClaim, AClaimMarksItsSlotAndFliesACopy) {
  // The slot number counts from zero and travels as a string, so the fifth slot sends "4".
  EXPECT_EQ(Claim(4), R"({"class":"Main","method":"NhanQuaOnline","data":{"qua":"4"}})");
  // The copy may not fly on the press alone; it waits for the answer with status 0.
  EXPECT_EQ(Flying(), 0);
  AnswerNext(R"({"status":"0"})");
  EXPECT_TRUE(Taken(4));
  EXPECT_FALSE(Ready(4));
  EXPECT_TRUE(Ready(3)) << "the other claimable slot is untouched";
  EXPECT_EQ(Flying(), 1);
}

TEST_F(OnlineGiftClaim, ARefusalShowsTheMessageAndKeepsTheMarks) {
  Claim(3);
  AnswerNext(R"({"status":"1","message":"Chưa đủ thời gian online"})");
  // A status other than 0 leaves the slot claimable, so the player can press it again later.
  EXPECT_TRUE(Ready(3));
  EXPECT_FALSE(Taken(3));
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Chưa đủ thời gian online"});
}

TEST_F(OnlineGiftClaim, AnAnswerAfterTheMenuClosedChangesNothing) {
  Claim(3);
  // The reference turns null when the object is destroyed, whereas the plain pointer in menu would
  // dangle after the step below.
  engine::Ref<SceneObject> closed = menu;
  ui.Click(ui.PointOf(menu->Find("Panel/btnDong")));
  h.Step();
  EXPECT_EQ(closed.Get(), nullptr);
  // The claim was still open when its menu went away. The late success must find no slot to mark
  // and start no flight on the top layer, which outlives the menu.
  AnswerNext(R"({"status":"0"})");
  EXPECT_EQ(Flying(), 0);
}

// ---- the first-top-up menu -----------------------------------------------------------

TEST_F(RewardScreens, FirstTopUpOpensTheCardMenuJustAboveItself) {
  // Two menus below it, so that "just above" differs from the default place.
  menus().OpenMenu("MenuXacNhan")->SetActive(false);
  menus().OpenMenu("MenuChiSoRong")->SetActive(false);
  SceneObject* first = menus().OpenMenu("MenuQuaNapDau");
  ASSERT_NE(first, nullptr);
  // As the last of at least three siblings, the menu has index 2 or more. If it were at the
  // bottom, a card menu put at a fixed low place could pass the index check by accident.
  first->SetAsLastSibling();
  ASSERT_GE(first->GetSiblingIndex(), 2);
  ui.Click(ui.PointOf(first->Find("Panel/btnNapThe")));
  SceneObject* card = menus().Cached("MenuNapThe");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->activeSelf());
  EXPECT_EQ(card->parent(), first->parent());
  // With the first menu at index 2, for example, the card menu must land at 3.
  EXPECT_EQ(card->GetSiblingIndex(), first->GetSiblingIndex() + 1);

  engine::Ref<SceneObject> gone = first;
  // The card menu lies above this one and could take the click meant for the close button, so it
  // is hidden first.
  card->SetActive(false);
  ui.Click(ui.PointOf(first->Find("Panel/btnDong")));
  h.Step();
  EXPECT_EQ(gone.Get(), nullptr);
}

TEST_F(RewardScreens, BankTransferAsksFirstThenFetchesTheFanPage) {
  SceneObject* first = menus().OpenMenu("MenuQuaNapDau");
  ASSERT_NE(first, nullptr);
  ui.Click(ui.PointOf(first->Find("Panel/btnBank")));
  SceneObject* dialog = menus().Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->parent(), layer);
  EXPECT_EQ(dialog->Find("txtThongBao")->GetComponent<engine::Text>()->text,
            "Chuyển hướng đến Fanpage, bạn vui lòng inbox để biết cách thức donate qua Bank/Momo.");
  EXPECT_FALSE(http().FindOpen("GetLinkFanpage").has_value()) << "nothing is fetched before OK";
  ui.Click(ui.PointOf(dialog->Find("btnChon")));
  EXPECT_TRUE(http().FindOpen("GetLinkFanpage").has_value());
}

// ---- the card top-up ------------------------------------------------------------------

class CardTopUp : public RewardScreens {
 protected:
  // Leaves the menu ready to send: carrier and face value chosen by clicks on the real buttons,
  // both number fields filled. Tests can therefore call Nap or GuiThe straight away.
  void SetUp() override {
    RewardScreens::SetUp();
    SceneObject* m = menus().OpenMenu("MenuNapThe");
    ASSERT_NE(m, nullptr);
    card = m->GetComponent<MenuNapThe>();
    ASSERT_NE(card, nullptr);
    ui.Click(ui.PointOf(m->Find("Panel/NhaMang/MOBIFONE")));
    ui.Click(ui.PointOf(m->Find("Panel/MenhGia/50000")));
    card->inputMaThe->SetText("31234567890");
    card->inputSeri->SetText("98765432100");
    // Capture starts last and the list is emptied, so ExpectNoSecretLogged judges what the test
    // itself causes and not the setup.
    CaptureLog();
    logLines.clear();
  }
  // Returns pointers into the fake's own record, not copies, so read them before sending anything
  // more. The match is case-sensitive: it finds the "/Napthe" post by its address.
  std::vector<const engine::testing::FakeHttp::Call*> Posts() {
    std::vector<const engine::testing::FakeHttp::Call*> out;
    for (const auto& c : http().Calls()) {
      if (c.request.url.find("Napthe") != std::string::npos) out.push_back(&c);
    }
    return out;
  }
  // Looks for the card code, the serial and the session token in each captured line. The values
  // must stay equal to those typed in SetUp, or the check passes without testing anything.
  void ExpectNoSecretLogged() {
    for (const auto& line : logLines) {
      EXPECT_EQ(line.find("31234567890"), std::string::npos) << line;
      EXPECT_EQ(line.find("98765432100"), std::string::npos) << line;
      EXPECT_EQ(line.find(testsupport::kToken), std::string::npos) << line;
    }
  }

  MenuNapThe* card = nullptr;
};

// SetUp has already chosen MOBIFONE, so the mark moves twice more here and must end beside the
// last button pressed.
TEST_F(CardTopUp, ChoosingTwiceMovesTheSingleMarkToTheSecondButton) {
  SceneObject* m = card->sceneObject();
  ui.Click(ui.PointOf(m->Find("Panel/NhaMang/VIETTEL")));
  ui.Click(ui.PointOf(m->Find("Panel/NhaMang/VINAPHONE")));
  EXPECT_EQ(card->NhaMang, "VINAPHONE");
  const engine::Vec3 at = m->Find("Panel/NhaMang/VINAPHONE")->position();
  const engine::Vec3 mark = card->DauVNhaMang->position();
  // The mark sits 0.1 to the right of its button at the same height.
  EXPECT_FLOAT_EQ(mark.x, at.x + 0.1f);
  EXPECT_FLOAT_EQ(mark.y, at.y);
  EXPECT_TRUE(card->DauVNhaMang->activeSelf());
  EXPECT_EQ(card->MenhGia, "50000") << "the face value is a choice of its own";
}

TEST_F(CardTopUp, ThePostCarriesTheRecordAndTwoHeadersExactly) {
  card->Nap();
  // No step has run yet: the wait text and the post both come from within Nap itself. The button
  // stays off until an outcome is known.
  EXPECT_EQ(OverlayText(), "Đang gửi thẻ lên hệ thống");
  EXPECT_FALSE(OverlayHasOk());
  const auto posts = Posts();
  ASSERT_EQ(posts.size(), 1u);
  const engine::HttpRequest& r = posts[0]->request;
  EXPECT_EQ(r.method, engine::HttpMethod::Post);
  EXPECT_EQ(r.url, std::string("http://") + testsupport::kServer + "/Napthe");
  // Compared as text, so the order of the fields matters, and so does sending the face value as
  // the string "50000" and not as a number.
  EXPECT_EQ(r.body, std::string(R"({"TaiKhoan":")") + testsupport::kAccount +
                        R"(","Mathe":"31234567890","Seri":"98765432100","NhaMang":"MOBIFONE","MenhGia":"50000"})");
  EXPECT_EQ(r.headers, (std::vector<std::pair<std::string, std::string>>{
                           {"Content-Type", "application/json"},
                           {"Authorization", std::string("Bearer ") + testsupport::kToken}}));
  ExpectNoSecretLogged();
}

struct PostCase {
  const char* name;
  long status;  // 0: the transfer fails
  const char* body;
  const char* shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of raw
// bytes.
void PrintTo(const PostCase& c, std::ostream* os) { *os << c.name; }

class CardPost : public CardTopUp, public ::testing::WithParamInterface<PostCase> {};

TEST_P(CardPost, TheAnswerOrTheFailureIsShownWithTheOkButton) {
  card->Nap();
  const auto id = http().FindOpen("Napthe");
  ASSERT_TRUE(id.has_value());
  // Status 0 takes the failure path, where no answer arrives at all; other values are delivered as
  // the HTTP status with the body.
  if (GetParam().status == 0) {
    http().Fail(*id);
  } else {
    http().Answer(*id, GetParam().body, GetParam().status);
  }
  h.Step();
  EXPECT_EQ(OverlayText(), GetParam().shown);
  EXPECT_TRUE(OverlayHasOk());
  EXPECT_EQ(card->inputMaThe->text(), "31234567890") << "the fields keep their contents";
  ExpectNoSecretLogged();
}

// A body that comes with 200 is shown word for word, even when it refuses the card. With 500 the
// body "oops" is withheld and the general connection text appears, the same as for a lost
// connection.
INSTANTIATE_TEST_SUITE_P(
    Table, CardPost,
    ::testing::Values(PostCase{"Accepted", 200, "Nạp thẻ thành công", "Nạp thẻ thành công"},
                      PostCase{"Refused", 200, "Thẻ đã được sử dụng", "Thẻ đã được sử dụng"},
                      PostCase{"ServerError", 500, "oops", "Lỗi kết nối"},
                      PostCase{"NoConnection", 0, "", "Lỗi kết nối"}),
    ::testsupport::CaseName{});

struct SchemeCase {
  const char* name;
  const char* base;
  bool sent;
};

void PrintTo(const SchemeCase& c, std::ostream* os) { *os << '"' << c.base << '"'; }

class CardScheme : public CardTopUp, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(CardScheme, TheCardLeavesOnlyOverHttpsOrToALoopbackHost) {
  // Replaces the base address after the setup, so the check has to apply to the address in force
  // when Nap is called.
  game().SetGameServerBase(GetParam().base);
  card->Nap();
  EXPECT_EQ(Posts().size(), GetParam().sent ? 1u : 0u);
  // A card held back looks to the player like a failed connection, and the overlay can still be
  // closed.
  if (!GetParam().sent) {
    EXPECT_EQ(OverlayText(), "Lỗi kết nối");
    EXPECT_TRUE(OverlayHasOk());
  }
  ExpectNoSecretLogged();
}

INSTANTIATE_TEST_SUITE_P(
    Table, CardScheme,
    ::testing::Values(SchemeCase{"Https", "https://game.example/", true},
                      SchemeCase{"HttpsUpperCase", "HTTPS://game.example/", true},
                      SchemeCase{"HttpLoopback", "http://127.0.0.1:9000/", true},
                      SchemeCase{"HttpLocalhost", "http://localhost/", true},
                      SchemeCase{"HttpOtherHost", "http://game.example/", false},
                      SchemeCase{"HttpLoopbackAsUser", "http://127.0.0.1@game.example/", false},
                      SchemeCase{"HttpLookalikeHost", "http://127.0.0.1.game.example/", false},
                      SchemeCase{"OtherScheme", "ftp://game.example/", false}),
    ::testsupport::CaseName{});

class CardRequest : public CardTopUp, public ::testing::WithParamInterface<const char*> {};

TEST_P(CardRequest, GuiTheShowsTheMessageWhateverTheStatus) {
  card->GuiThe();
  // The wait panel is up from the call until the answer arrives, which must take it down again.
  EXPECT_TRUE(panel().activeSelf());
  const std::string sent = AnswerNext(std::string(R"({"status":")") + GetParam() +
                                      R"(","message":"Kết quả thẻ"})");
  // This road names the same four values differently from the post made by Nap: telco, code,
  // serial and amount.
  EXPECT_EQ(sent, R"({"class":"NapThe","method":"GuiThe","data":{"telco":"MOBIFONE","code":"31234567890",)"
                  R"("serial":"98765432100","amount":"50000"}})");
  EXPECT_EQ(OverlayText(), "Kết quả thẻ");
  EXPECT_TRUE(OverlayHasOk());
  EXPECT_FALSE(panel().activeSelf());
  ExpectNoSecretLogged();
}

INSTANTIATE_TEST_SUITE_P(Statuses, CardRequest, ::testing::Values("0", "1", "2"));

TEST_F(CardTopUp, GuiTheWithTheGateClosedShowsNoWaitOverlay) {
  NetworkManager::isSend = false;
  card->GuiThe();
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_EQ(http().OpenCount(), 0u) << "the closed gate drops the request";
}

}  // namespace
}  // namespace game
