// The gem inlay and absorption screens on their real templates, with the
// request road of the game scene, the menu cache and the top layer; and
// the long press of a gem in the bag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/care/KhamNgoc.h"
#include "game/care/MenuHapThuNgoc.h"
#include "game/care/Register.h"
#include "game/island/infongoc.h"
#include "game/island/NuiLua.h"
#include "game/island/ThamBan.h"
#include "game/shell/Inventory.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/CaseName.h"
#include "tests/game/shell/ScreenRoadFixture.h"

namespace game {
namespace {

using engine::SceneObject;

// Shared base of the Inlay, GemLongPress and Absorption fixtures. The screens' methods take their
// input from the event system's selection, so a test calls Select first and the screen's method
// second, then answers the request that results.
class GemScreens : public testsupport::ScreenRoadFixture {
 protected:
  // A derived SetUp has to call this one first, because it needs the care registrations made here.
  // The dragon's object name matters too: "rong-7" is the idrong expected in the inlay, removal
  // and unlock requests.
  void SetUp() override {
    ScreenRoadFixture::SetUp();
    h.Register(care::Register);
    game().TfrongInfo = SceneObject::Create("rong-7");
  }

  std::size_t Sent() const { return net.http().OpenCount(); }

  // Presses `control`: it becomes the event system's selection.
  void Select(SceneObject* control) { events->SetSelectedGameObject(control); }

  static std::string TextOf(SceneObject* o) { return o->GetComponent<engine::Text>()->text; }
  // Reads the count as row, picture, text. A row that is already being destroyed counts as absent,
  // since FindChild can still return it until the next step; without that check a test could read
  // a leftover count.
  static std::string CountOf(SceneObject* list, const char* gem) {
    SceneObject* row = list->FindChild(gem);
    if (row == nullptr || row->isDestroying()) return "(none)";
    return TextOf(row->Child(0)->Child(0));
  }

  // A bag whose gem list holds `gem` with `count`, as the bag window lists it.
  Inventory& BagWithGem(const char* gem, int count) {
    // Builds the same nesting that CountOf walks (list, gem row, picture, count text), so one
    // helper reads both the bag and the screens' own lists.
    auto* bag = game().sceneObject()->AddComponent<Inventory>();
    SceneObject* list = SceneObject::Create("contentNgoc");
    SceneObject* row = SceneObject::Create(gem, list);
    SceneObject* picture = SceneObject::Create("img", row);
    SceneObject::Create("txtSoLuong", picture)->AddComponent<engine::Text>()->text = std::to_string(count);
    bag->contentNgoc = list;
    return *bag;
  }
};

// ---- inlay -----------------------------------------------------------------

constexpr const char* kOpening = R"({"allngoc":[{"namengoc":"ngocvang-5","soluong":"2"}],
    "ngocrong":{"ngoc1":{"name":""},"ngoc2":{"name":""},"ngoc3":{"name":"lock"}},
    "thanhchiso":{"hp":"100","maxhp":"200","dame":"30","maxdame":"60"},
    "chisongoc":{"hp":"0","sucdanh":"0","tilechimang":"0","netranh":"0","hutmau":"0"},"nameobject":"RongDat1"})";

// Opens the real inlay menu and fills it from kOpening: two "ngocvang-5" in the list, sockets
// ngoc1 and ngoc2 empty, ngoc3 locked, and all bonuses at zero. The tests state their expectations
// as changes from this start.
class Inlay : public GemScreens {
 protected:
  void SetUp() override {
    GemScreens::SetUp();
    SceneObject* menu = menus().OpenMenu("MenuKhamNgoc");
    // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
    // with a null screen.
    ASSERT_NE(menu, nullptr);
    screen = menu->GetComponent<KhamNgoc>();
    screen->HienThi(*EventJson::Parse(kOpening));
  }

  // Zero-based, while the messages count from one: Socket(0) is ngoc1 and Socket(2) the locked
  // ngoc3. Within a socket, child 0 is the remove button, child 1 the gem picture and child 2 the
  // lock cover.
  SceneObject* Socket(int k) { return screen->oNgoc->Child(k); }
  SceneObject* GemRow(const char* gem) { return screen->contentNgoc->FindChild(gem); }

  // Presses the gem's picture and confirms; the request text.
  std::string ConfirmInlay(const char* gem, std::string_view answer) {
    // The order is fixed: the selection tells ChonNgocKham which gem is meant, that call puts the
    // dialog in the menu cache, and only the dialog's confirm handler sends the request that
    // AnswerNext replies to.
    Select(GemRow(gem)->Child(0));
    screen->ChonNgocKham();
    ThongBaoChon* dialog = menus().Cached("MenuXacNhan")->GetComponent<ThongBaoChon>();
    dialog->btnChon->onClick.Invoke();
    return AnswerNext(answer);
  }

  KhamNgoc* screen = nullptr;
};

// Both parts of the text come from the gem's name: "ngocvang" gives the yellow "Vàng" and the "5"
// after the dash gives the level.
TEST_F(Inlay, ConfirmTextNamesColourAndLevel) {
  Select(GemRow("ngocvang-5")->Child(0));
  screen->ChonNgocKham();
  SceneObject* dialog = menus().Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->activeInHierarchy());
  EXPECT_EQ(dialog->GetComponent<ThongBaoChon>()->txtThongBao->text,
            std::string("Bạn muốn khảm ngọc ") + "<color=#ffff00ff>Vàng</color>" + " cấp <color=#ff0000ff>" +
                "5" + "</color> vào rồng ?");
  // A name without a dash and level yields an empty text.
  EXPECT_EQ(KhamNgoc::GetName("ngocxanh"), "");
}

// One accepted inlay has to reach four places: the sockets, the bonus texts and bars, the screen's
// gem list and the bag's list. The two lists are separate objects, so each is checked for going
// from 2 to 1.
TEST_F(Inlay, SuccessRedrawsSocketsAndBonusAndTakesOneGem) {
  Inventory& bag = BagWithGem("ngocvang-5", 2);
  const std::string sent = ConfirmInlay("ngocvang-5", R"({"tb":"thành công",
      "ngocrong":{"ngoc1":{"name":"ngocvang-5"},"ngoc2":{"name":""},"ngoc3":{"name":"lock"}},
      "chisongoc":{"hp":"120","sucdanh":"4","tilechimang":"5","netranh":"10","hutmau":"2.5"}})");
  EXPECT_EQ(sent, R"({"class":"Palvenor","method":"KhamNgoc","data":{"idrong":"rong-7","ngoc":"ngocvang-5"}})");

  EXPECT_TRUE(Socket(0)->Child(0)->activeSelf()) << "its remove button";
  EXPECT_TRUE(Socket(0)->Child(1)->activeSelf());
  EXPECT_EQ(Socket(0)->Child(1)->name(), "ngocvang-5");
  EXPECT_FALSE(Socket(0)->Child(2)->activeSelf()) << "socket ngoc1 is never locked";
  EXPECT_FALSE(Socket(1)->Child(1)->activeSelf()) << "an empty socket stays empty";
  EXPECT_FALSE(Socket(1)->Child(2)->activeSelf());
  EXPECT_TRUE(Socket(2)->Child(2)->activeSelf()) << "a locked socket keeps its cover";
  EXPECT_FALSE(Socket(2)->Child(1)->activeSelf());
  EXPECT_EQ(screen->txtHp->text, "+120");
  EXPECT_EQ(screen->txtSatThuong->text, "+4");
  EXPECT_EQ(screen->txthuthp->text, "+2.5%");
  // The dodge bonus "10" is a percentage, so the bar is filled to 10 / 100 = 0.1.
  EXPECT_FLOAT_EQ(screen->maskNeTranh->fillAmount, 0.1f);
  // The reply has no "thanhchiso", so this bar keeps the opening's 100 / 200 = 0.5; the gem bonus
  // of 120 hp must not move it.
  EXPECT_FLOAT_EQ(screen->maskHp->fillAmount, 0.5f) << "the dragon's bars are the opening's";
  EXPECT_EQ(CountOf(screen->contentNgoc.Get(), "ngocvang-5"), "1");
  EXPECT_EQ(CountOf(bag.contentNgoc.Get(), "ngocvang-5"), "1");
  // The confirm dialog may either have left the cache or still be there switched off; both count
  // as closed.
  EXPECT_FALSE(menus().Cached("MenuXacNhan") && menus().Cached("MenuXacNhan")->activeSelf());
}

TEST_F(Inlay, TheLastGemOfAKindLeavesTheList) {
  // Brings the opening count from 2 to 1, so the gem taken by the accepted inlay is the last one.
  screen->AddTuiNgoc("ngocvang-5", -1);
  ConfirmInlay("ngocvang-5", R"({"tb":"thành công","ngocrong":{"ngoc1":{"name":"ngocvang-5"}}})");
  // Destruction is completed by a step; before it FindChild could still return the dying row.
  h.Step();
  EXPECT_EQ(GemRow("ngocvang-5"), nullptr);
}

// One refused reply: the suffix of the test name, the raw answer text and the one notice expected
// from it.
struct RefusalCase {
  const char* name;
  const char* answer;
  const char* notice;
};

class InlayRefused : public Inlay, public ::testing::WithParamInterface<RefusalCase> {};

// Everything a success would alter is compared with its opening value: the socket, both gem counts
// and the hp bonus.
TEST_P(InlayRefused, ShowsWhyAndChangesNothing) {
  Inventory& bag = BagWithGem("ngocvang-5", 2);
  ConfirmInlay("ngocvang-5", GetParam().answer);
  EXPECT_EQ(Notices(), std::vector<std::string>{GetParam().notice});
  EXPECT_FALSE(Socket(0)->Child(1)->activeSelf());
  EXPECT_EQ(CountOf(screen->contentNgoc.Get(), "ngocvang-5"), "2");
  EXPECT_EQ(CountOf(bag.contentNgoc.Get(), "ngocvang-5"), "2");
  EXPECT_EQ(screen->txtHp->text, "+0");
}

// In the first case the reply carries a filled socket and an hp of 9, yet neither may be applied,
// because "tb" is not "thành công". The second has no "tb" at all, so the notice has to come from
// "message".
INSTANTIATE_TEST_SUITE_P(
    Table, InlayRefused,
    ::testing::Values(
        RefusalCase{"OtherTb", R"({"tb":"Rồng đã đủ ngọc","ngocrong":{"ngoc1":{"name":"ngocvang-5"}},
                     "chisongoc":{"hp":"9"}})", "Rồng đã đủ ngọc"},
        RefusalCase{"NoTbShowsTheRoadMessage", R"({"status":"1","message":"Không thể kết nối tới máy chủ"})",
                    "Không thể kết nối tới máy chủ"}),
    ::testsupport::CaseName{});

// ---- removal and unlock ----------------------------------------------------

TEST_F(Inlay, RemovalSendsTheSocketNumberAndWaitsForItsAnswer) {
  // A second HienThi on the open screen replaces the first contents. It fills the second socket
  // with "ngocdo-2" and empties the gem list, so the removal below has to create a row instead of
  // raising a count.
  screen->HienThi(*EventJson::Parse(
      R"({"allngoc":[],"ngocrong":{"ngoc1":{"name":""},"ngoc2":{"name":"ngocdo-2"},"ngoc3":{"name":"lock"}},
          "thanhchiso":{"hp":"1","maxhp":"1","dame":"1","maxdame":"1"},
          "chisongoc":{"hp":"0","sucdanh":"0","tilechimang":"0","netranh":"0","hutmau":"0"},"nameobject":""})"));
  SceneObject* remove = Socket(1)->Child(0);
  ASSERT_TRUE(remove->activeSelf());
  auto* button = remove->GetComponent<engine::Button>();
  // The pressed button tells ThaoNgoc which socket is meant: index 1 becomes "vitri" 2, sent as
  // text.
  Select(remove);
  screen->ThaoNgoc();
  // The button is locked while the request is open, so a second press can't ask for the same
  // removal again. Both outcomes have to unlock it.
  EXPECT_FALSE(button->interactable) << "until the answer";
  const std::string sent = AnswerNext(R"({"tb":"thành công",
      "ngocrong":{"ngoc1":{"name":""},"ngoc2":{"name":""},"ngoc3":{"name":"lock"}},
      "chisongoc":{"hp":"0","sucdanh":"0","tilechimang":"0","netranh":"0","hutmau":"0"}})");
  EXPECT_EQ(sent, R"({"class":"Palvenor","method":"ThaoNgoc","data":{"vitri":"2","idrong":"rong-7"}})");
  EXPECT_TRUE(button->interactable);
  EXPECT_FALSE(Socket(1)->Child(0)->activeSelf());
  EXPECT_FALSE(Socket(1)->Child(1)->activeSelf());
  EXPECT_EQ(CountOf(screen->contentNgoc.Get(), "ngocdo-2"), "1") << "a gem without a row gets one";

  // The button is hidden by now, but the test calls the method directly, so the refused path can
  // run on the same socket. The list must stay at 1 and not gain a second gem.
  Select(remove);
  screen->ThaoNgoc();
  AnswerNext(R"({"tb":"Không thể tháo"})");
  EXPECT_TRUE(button->interactable) << "a refusal gives the button back too";
  EXPECT_EQ(CountOf(screen->contentNgoc.Get(), "ngocdo-2"), "1");
}

// Acceptance is decided by "status": "1" leaves the cover on and shows the message, "0" removes
// it. The price appears only in the dialog text; the request carries just the dragon's id.
TEST_F(Inlay, UnlockUncoversTheThirdSocketOnlyWhenAccepted) {
  SceneObject* cover = Socket(2)->Child(2);
  Select(cover);
  screen->MoKhoa();
  ThongBaoChon* dialog = menus().Cached("MenuXacNhan")->GetComponent<ThongBaoChon>();
  EXPECT_EQ(dialog->txtThongBao->text, "Bạn muốn mở ô ngọc này với 500 hoa tuyết ?");
  dialog->btnChon->onClick.Invoke();
  EXPECT_EQ(AnswerNext(R"({"status":"1","message":"Không đủ hoa tuyết"})"),
            R"({"class":"Main","method":"unlockNgoc","data":{"idrong":"rong-7"}})");
  EXPECT_TRUE(cover->activeSelf());
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không đủ hoa tuyết"});

  // Called directly, which skips the dialog and sends the second request at once.
  screen->Unlock();
  AnswerNext(R"({"status":"0"})");
  EXPECT_FALSE(cover->activeSelf());
}

// ---- the long press of a bag gem -------------------------------------------

class GemLongPress : public GemScreens {
 protected:
  // Builds a bag row by hand with infongoc on the picture, not on the row. The picture is called
  // "img", so the gem's name in the requests has to come from its parent row and the count from
  // the text below it.
  void SetUp() override {
    GemScreens::SetUp();
    // hooks() hands out a shared object by reference, so a copy is taken before a test replaces
    // any of its functions.
    saved = ThamBan::hooks();
    SceneObject* row = SceneObject::Create("ngocdo-3");
    SceneObject* picture = SceneObject::Create("img", row);
    picture->AddComponent<engine::Image>()->sprite = Inventory::LoadSprite("ngocdo-3");
    SceneObject::Create("txtSoLuong", picture)->AddComponent<engine::Text>()->text = "4";
    gem = picture->AddComponent<infongoc>();
  }
  void TearDown() override {
    // Restored before the base is torn down. The visiting test installs lambdas that capture its
    // local variables by reference, and these must not stay in the shared hooks after the test
    // ends.
    ThamBan::hooks() = saved;
    GemScreens::TearDown();
  }
  void Down() {
    engine::PointerEventData e;
    gem->OnPointerDown(e);
  }
  void Up() {
    engine::PointerEventData e;
    gem->OnPointerUp(e);
  }
  ThamBan saved;
  infongoc* gem = nullptr;
};

// The hold fires at 0.2 s: nothing is sent at 0.19 s, one request after a further 0.01 s, and none
// in the following half second although the finger is still down.
TEST_F(GemLongPress, ATwoTenthsHoldAsksOnceForTheGemPastTheGate) {
  // The send gate is closed on purpose; the request is expected all the same.
  NetworkManager::isSend = false;
  Down();
  h.Step(0.19f);
  EXPECT_EQ(Sent(), 0u);
  h.Step(0.01f);
  ASSERT_EQ(Sent(), 1u);
  h.StepSeconds(0.5);
  EXPECT_EQ(Sent(), 1u);
  EXPECT_EQ(AnswerNext(R"({"status":"0","thongtin":"Ngọc đỏ cấp 3"})"),
            R"({"class":"Main","method":"XemShop","data":{"nameitem":"ngocdo-3"}})");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Ngọc đỏ cấp 3"});
  Up();
  EXPECT_TRUE(Notices().empty()) << "release hides the description";
}

// Half a second is well past the 0.2 s hold, so the missing request can only be due to the drag.
TEST_F(GemLongPress, ADragCancelsTheHold) {
  Down();
  engine::PointerEventData e;
  gem->OnDrag(e);
  h.StepSeconds(0.5);
  EXPECT_EQ(Sent(), 0u);
}

// A release acts without a preceding press. While visiting it passes on the count read from the
// row's text as the maximum, names the gem with an "item*" prefix and puts its picture into the
// gift menu.
TEST_F(GemLongPress, ReleaseWhileVisitingOffersTheGemWithItsCount) {
  int max = -1;
  std::vector<std::string> asked;
  ThamBan::hooks().QuaNha = [] { return true; };
  ThamBan::hooks().SetMaxSoluong = [&](int n) { max = n; };
  // Name and id are joined with a bar, so the expected "item*ngocdo-3|" also proves that the id is
  // empty.
  ThamBan::hooks().XemTangQua = [&](std::string_view name, std::string_view id) {
    asked.push_back(std::string(name) + "|" + std::string(id));
  };
  SceneObject* gift = SceneObject::Create("MenuTangQua");
  // The calls nest from the inside out: "a" is created under the gift menu, then "b", "c" and "d".
  // The picture thus sits four levels down, where the gift icon is expected.
  SceneObject* icon = SceneObject::Create("d", SceneObject::Create("c", SceneObject::Create("b", SceneObject::Create("a", gift))));
  auto* giftPicture = icon->AddComponent<engine::Image>();
  menus().menu["MenuTangQua"] = gift;

  Up();
  EXPECT_EQ(max, 4);
  EXPECT_EQ(asked, std::vector<std::string>{"item*ngocdo-3|"});
  EXPECT_EQ(giftPicture->sprite, Inventory::LoadSprite("ngocdo-3"));

  ThamBan::hooks().QuaNha = [] { return false; };
  Up();
  EXPECT_EQ(asked.size(), 1u) << "at home a release only hides the description";
}

// ---- absorption ------------------------------------------------------------

constexpr const char* kGetData = R"({"status":"0","dataa":{
    "allngoc":[{"namengoc":"ngocdo-2","soluong":"7"},{"namengoc":"ngoclam-1","soluong":"3"},
               {"namengoc":"ngocdo+1","soluong":"2"},{"namengoc":"ngocvang","soluong":"1"},
               {"namengoc":"ngoctim-9","soluong":"1"}],
    "chisohapthu":{"ngocdo-2":150,"ngoclam-1":2.5,"ngocvang-1":300},
    "thoigianhapthu":[60,300,600]},
  "HapThuNgoc":{"ngoc":""},"time":0,"timehientai":0})";

// Supplies the mountain whose colour the absorption changes. Open goes through the named
// operation, so each test also runs the "GetData" request before it sees the screen.
class Absorption : public GemScreens {
 protected:
  void SetUp() override {
    GemScreens::SetUp();
    mountain = SceneObject::Create("NuiThanBi")->AddComponent<NuiLua>();
    NuiLua::Instance = mountain;
  }
  void TearDown() override {
    // Instance is static and would otherwise still point at this test's mountain when the next
    // test starts.
    NuiLua::Instance = nullptr;
    GemScreens::TearDown();
  }
  // Taps the mountain and answers its "GetData" with `answer`.
  MenuHapThuNgoc& Open(std::string_view answer = kGetData) {
    CrGame::Ops().Run("OpenGiaoDienHapThuNgoc");
    sentGetData = AnswerNext(answer);
    SceneObject* menu = menus().Cached("MenuHapThuNgoc");
    EXPECT_NE(menu, nullptr);
    return *menu->GetComponent<MenuHapThuNgoc>();
  }
  // The picture inside the row is selected, not the row itself, just as in the inlay screen.
  void Choose(MenuHapThuNgoc& s, const char* gem) {
    Select(s.contentNgoc->FindChild(gem)->Child(0));
    s.ChonNgocKham();
  }
  static SceneObject* Panel(MenuHapThuNgoc& s) { return s.sceneObject()->Child(0)->FindChild("objhapthu"); }

  NuiLua* mountain = nullptr;
  std::string sentGetData;
};

// "ngocdo+1" is in the reply with a count of 2 but must get no row. With no running absorption in
// the reply, the current-effect text stays empty.
TEST_F(Absorption, OpeningListsTheGemsWithoutPlusNames) {
  MenuHapThuNgoc& s = Open();
  EXPECT_EQ(sentGetData, R"({"class":"HapThuNgoc","method":"GetData"})");
  EXPECT_TRUE(s.sceneObject()->activeInHierarchy());
  EXPECT_EQ(CountOf(s.contentNgoc.Get(), "ngocdo-2"), "7");
  EXPECT_EQ(s.contentNgoc->FindChild("ngocdo+1"), nullptr);
  EXPECT_FALSE(Panel(s)->activeSelf()) << "no gem chosen yet";
  EXPECT_EQ(s.txthientai->text, "");
}

// A gem without a row gets one with the given amount. Going below zero writes the text first, 2 -
// 5 = "-3", and only then removes the row, which a step completes.
TEST_F(Absorption, RowsCountUpAndLeaveAtZeroAfterTheTextIsWritten) {
  MenuHapThuNgoc& s = Open();
  s.AddTuiNgoc("ngocluc-4", 2);
  EXPECT_EQ(CountOf(s.contentNgoc.Get(), "ngocluc-4"), "2");
  s.AddTuiNgoc("ngocluc-4", -5);
  SceneObject* row = s.contentNgoc->FindChild("ngocluc-4");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(TextOf(row->Child(0)->Child(0)), "-3");
  h.Step();
  EXPECT_EQ(s.contentNgoc->FindChild("ngocluc-4"), nullptr);
}

// One run of quantity changes: whether a gem is chosen first, the starting quantity, the changes
// applied in order, and the quantity expected at the end.
struct QuantityCase {
  const char* name;
  bool choose;
  int start;
  std::vector<int> steps;
  int expected;
};

class AbsorbQuantity : public Absorption, public ::testing::WithParamInterface<QuantityCase> {};

TEST_P(AbsorbQuantity, StaysWithinOneAndTheOwnedCount) {
  MenuHapThuNgoc& s = Open();
  if (GetParam().choose) Choose(s, "ngocdo-2");  // 7 owned
  // The field and its text are set together after choosing, so every case begins from a matching
  // pair, even the one without a gem.
  s.soluong = GetParam().start;
  s.txtSoLuong->text = std::to_string(GetParam().start);
  for (int d : GetParam().steps) s.TangSoLuong(d);
  EXPECT_EQ(s.soluong, GetParam().expected);
  EXPECT_EQ(s.txtSoLuong->text, std::to_string(GetParam().expected));
  if (!GetParam().choose) EXPECT_EQ(s.txtchiso->text, "") << "no gem, no preview";
}

// With 7 owned, 5 goes to 6, 7 and stays at 7. Taking 10 from 3 would give -7 and is held at 1.
// Without a chosen gem there is no upper limit to apply, so 3 stays 3.
INSTANTIATE_TEST_SUITE_P(Table, AbsorbQuantity,
                         ::testing::Values(QuantityCase{"PlusStopsAtTheOwnedCount", true, 5, {1, 1, 1}, 7},
                                           QuantityCase{"MinusTenStopsAtOne", true, 3, {-10}, 1},
                                           QuantityCase{"NoGemChosenChangesNothing", false, 3, {1, -10}, 3}),
                         ::testsupport::CaseName{});

// The level is a zero-based index into the times [60, 300, 600]: "ngocdo-2" gives 600 s. Choosing
// starts at 1, adding 2 makes 3, and 600 * 3 = 1800 s is shown as 30:00. The bonus of 150 is not
// multiplied.
TEST_F(Absorption, PreviewIsTheLevelTimeTimesTheQuantity) {
  MenuHapThuNgoc& s = Open();
  Choose(s, "ngocdo-2");
  EXPECT_TRUE(Panel(s)->activeSelf());
  s.TangSoLuong(2);
  EXPECT_EQ(s.txtchiso->text,
            "<color=red>Hấp Thụ:</color> Tăng thêm <color=yellow>150</color><color=lime> "
            "<color=#ff0000ff>Sức Đánh</color></color> trong <color=red>30:00</color>");
}

struct NoPreviewCase {
  const char* name;
  const char* gem;
};

class AbsorbNoPreview : public Absorption, public ::testing::WithParamInterface<NoPreviewCase> {};

TEST_P(AbsorbNoPreview, IsEmptyAndLogged) {
  MenuHapThuNgoc& s = Open();
  // Capture has to begin before the choice, since choosing is what writes the log line.
  CaptureLog();
  Choose(s, GetParam().gem);
  EXPECT_EQ(s.txtchiso->text, "");
  EXPECT_TRUE(Logged("no absorption time"));
}

// "ngocvang" has no level after a dash. "ngoctim-9" has one, but index 9 lies beyond the three
// times, so it must be caught before the lookup.
INSTANTIATE_TEST_SUITE_P(Table, AbsorbNoPreview,
                         ::testing::Values(NoPreviewCase{"NoLevel", "ngocvang"},
                                           NoPreviewCase{"LevelPastTheTimes", "ngoctim-9"}),
                         ::testsupport::CaseName{});

// All 3 owned gems are used, so the row has to disappear along with the start of the timer. The
// mountain's colour follows the gem's name, and the 900 s of the reply appear as 15:00.
TEST_F(Absorption, AbsorbingTheWholeStockStartsTheTimerAndTheGlow) {
  MenuHapThuNgoc& s = Open();
  Choose(s, "ngoclam-1");
  s.TangSoLuong(2);
  s.HapThu();
  EXPECT_EQ(AnswerNext(R"({"status":"0","time":900})"),
            R"({"class":"HapThuNgoc","method":"HapThu","data":{"namengoc":"ngoclam-1","soluong":"3"}})");
  h.Step();
  EXPECT_EQ(s.contentNgoc->FindChild("ngoclam-1"), nullptr);
  // The reply sets 900; the step above may already have taken a little off, so only a lower bound
  // is checked.
  EXPECT_GT(game().timeNuiThanBi, 899.f);
  EXPECT_EQ(mountain->MauNgoc, _mauNgoc::ngoclam);
  EXPECT_EQ(s.txthientai->text,
            "<color=lime>Hiện tại:</color> Tăng thêm <color=yellow>2.5%</color><color=lime> "
            "<color=#00ff00ff>Hút Máu</color></color> trong <color=red>15:00</color>");
  EXPECT_FALSE(Panel(s)->activeSelf());
  EXPECT_EQ(s.txtchiso->text, "");
  EXPECT_TRUE(s.animChonNgoc->sceneObject()->activeSelf());
  EXPECT_TRUE(s.settime);

  // While settime is on, a choice is ignored and namengoc keeps the gem being absorbed.
  Choose(s, "ngocdo-2");
  EXPECT_EQ(s.namengoc, "ngoclam-1") << "no choosing while an absorption runs";
}

// Without a chosen gem the screen stops before sending and only shows a hint. A refused request
// must leave the count, the mountain's colour and the timer as they were.
TEST_F(Absorption, RefusedOrUnchosenAbsorptionChangesNothing) {
  MenuHapThuNgoc& s = Open();
  s.HapThu();
  EXPECT_EQ(Sent(), 0u);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Hãy chọn ngọc để Hấp Thụ!"});

  Choose(s, "ngocdo-2");
  s.HapThu();
  AnswerNext(R"({"status":"1","message":"Núi đang hấp thụ"})");
  EXPECT_EQ(CountOf(s.contentNgoc.Get(), "ngocdo-2"), "7");
  EXPECT_EQ(mountain->MauNgoc, _mauNgoc::Base);
  EXPECT_EQ(game().timeNuiThanBi, 0.f);
  EXPECT_FALSE(s.settime);
}

// The reply carries two times: "time" drives the countdown, while "timehientai" is only shown in
// the effect text, where 3600 s gets an hours part.
TEST_F(Absorption, OpeningDuringAnAbsorptionShowsItUntilOneSecondIsLeft) {
  MenuHapThuNgoc& s = Open(R"({"status":"0","dataa":{"allngoc":[],"chisohapthu":{"ngocvang-1":300},
      "thoigianhapthu":[60,300]},"HapThuNgoc":{"ngoc":"ngocvang-1"},"time":1.5,"timehientai":3600})");
  EXPECT_TRUE(s.imgNgoc->sceneObject()->activeSelf());
  EXPECT_FALSE(Panel(s)->activeSelf());
  EXPECT_EQ(s.txthientai->text,
            "<color=lime>Hiện tại:</color> Tăng thêm <color=yellow>300</color><color=lime> "
            "<color=#ffff00ff>Máu</color></color> trong <color=red>01:00:00</color>");
  // 1.5 - 0.1 = 1.4 s is left, shown in whole seconds as 00:01.
  h.Step(0.1f);
  EXPECT_EQ(s.txtTime->text, "00:01");
  EXPECT_FALSE(Panel(s)->activeSelf());

  // Another half second leaves about 0.9 s. Below one second the screen already ends the
  // absorption: the choosing panel returns, and the gem picture and effect text go.
  h.StepSeconds(0.5, 0.1f);
  EXPECT_EQ(s.txtTime->text, "00:00");
  EXPECT_TRUE(Panel(s)->activeSelf());
  EXPECT_FALSE(s.imgNgoc->sceneObject()->activeSelf());
  EXPECT_EQ(s.txthientai->text, "");
  EXPECT_FALSE(s.settime);
}

}  // namespace
}  // namespace game
