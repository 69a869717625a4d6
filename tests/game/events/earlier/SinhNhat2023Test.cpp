// The birthday 2023 screen from its real template: its load laid over the
// game scene and its failures, the check-in with today's row, greeting cards
// and the friend list, the wish track and wishing with the prize reveal, the
// rewards exchange and the limited-time events menu.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "game/events/earlier/MenuEventSinhNhat2023.h"
#include "game/island/ZoomCamera.h"
#include "game/social/Friend.h"
#include "tests/game/events/earlier/EarlierFixture.h"

namespace game::earliertest {
namespace {

using earlier::MenuEventSinhNhat2023;

json BirthdayAnswer(const json& event = json::object(), const std::string& status = "ok") {
  json e = {{"theluc", "100"},
            {"infomocnv", json::array({"chualam", "chuaduoclam"})},
            {"odanglam", "1"},
            {"mocnhiemvu", json::array()},
            {"batdaunhiemvu", "False"},
            {"sec", "0"},
            {"landiemdanh", "7"},
            {"diemdanh", "True"},
            {"nhandiemdanh", json::array({"duocnhan", "danhan", "chuaduocnhan", "chuaduocnhan"})},
            {"ThiepHong", "6"},
            {"ThiepVang", "2"},
            {"allNhiemvu", json::array({{{"dalam", "3"}, {"maxnhiemvu", "10"}}})}};
  for (auto& [k, v] : event.items()) e[k] = v;
  return {{"status", status}, {"time", "Thời gian hành trình: 3 giây"}, {"event", e}};
}

class SinhNhat2023 : public EarlierScreen {
 protected:
  void SetUp() override {
    EarlierScreen::SetUp();
    SceneObject* main = game().sceneObject();
    main->SetTag("MainCamera");
    cam = main->AddComponent<engine::Camera>();
    cam->SetAspect(16.0f / 9.0f);
    zoom = main->AddComponent<ZoomCamera>();
    stage = SceneObject::Create("VienChinh");
    stage->SetTag("vienchinh");
    island->SetPosition({12, 5, 0});
    if (!Friend::ins) SceneObject::Create("Friend")->AddComponent<Friend>();
    NetworkManager::ins->friend_ = Friend::ins.Get();
    h.Step();
  }

  MenuEventSinhNhat2023* Show(const std::optional<json>& answer = BirthdayAnswer()) {
    menus().OpenMenu(MenuEventSinhNhat2023::kMenu);
    h.Step();
    SceneObject* menu = menus().Cached(MenuEventSinhNhat2023::kMenu);
    EXPECT_NE(menu, nullptr);
    sn = menu != nullptr ? menu->GetComponent<MenuEventSinhNhat2023>() : nullptr;
    if (answer) AnswerGet("GetDataEvent", *answer);
    return sn;
  }
  // A plain GET sent with the account after "/id/".
  std::optional<engine::HttpRequestId> OpenIdGet(const std::string& action) {
    return http().FindOpen("/" + action + "/id/");
  }
  void AnswerIdGet(const std::string& action, const json& answer) {
    auto id = OpenIdGet(action);
    ASSERT_TRUE(id) << "no open " << action;
    ASSERT_TRUE(http().Answer(*id, answer.dump(), 200));
    h.Step();
  }
  int SentIdOf(const std::string& action) {
    int n = 0;
    for (const auto& c : http().Calls()) n += c.request.url.find("/" + action + "/id/") != std::string::npos;
    return n;
  }
  SceneObject* Bar(std::initializer_list<int> path) { return ChildAt(sn->giaodiennut1.Get(), path); }
  SceneObject* Wish(std::initializer_list<int> path) { return ChildAt(sn->WishPanel(), path); }
  std::string Pink() { return TextOf(sn->CardCount("ThiepHong")); }
  bool MenuGone() {
    h.Step();
    return menus().Cached(MenuEventSinhNhat2023::kMenu) == nullptr;
  }

  json Well(const json& extra = json::object()) {
    json a = {{"status", "ok"},
              {"NgoiSaoUocNguyen", "5"},
              {"QuaCauMongUoc", "12"},
              {"solanuoc", "0"},
              {"quatichluyuoc", json::array()},
              {"yeucauX1", {{"name", "QuaCauMongUoc"}, {"soluong", "1"}}},
              {"yeucauX10", {{"name", "KimCuong"}, {"soluong", "90"}}}};
    for (auto& [k, v] : extra.items()) a[k] = v;
    return a;
  }

  MenuEventSinhNhat2023* sn = nullptr;
  engine::Camera* cam = nullptr;
  ZoomCamera* zoom = nullptr;
  SceneObject* stage = nullptr;
};

// ---- the load --------------------------------------------------------------------------------

TEST_F(SinhNhat2023, TheLoadLaysTheScreenOverTheGameSceneOnceAndGoingHomePutsItBack) {
  Friend::ins->QuaNha = true;
  ASSERT_NE(Show(), nullptr);
  EXPECT_FALSE(Friend::ins->QuaNha) << "a friend visit ends first";
  SceneObject* bar = sn->giaodiennut1.Get();
  SceneObject* map = ChildAt(sn->sceneObject(), 0);
  EXPECT_EQ(bar->parent(), layer);
  EXPECT_EQ(bar->GetSiblingIndex(), 0);
  EXPECT_EQ(sn->sceneObject()->parent(), stage);
  EXPECT_EQ(gift->parent(), layer);
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
  EXPECT_FALSE(zoom->enabled());
  EXPECT_EQ(game().sceneObject()->position(), engine::Vec3(map->position().x, map->position().y, -10));
  EXPECT_FALSE(island->activeSelf());
  EXPECT_TRUE(map->activeSelf());
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(TextOf(Bar({4, 0, 0})), "100");
  EXPECT_EQ(Pink(), "6");
  EXPECT_EQ(TextOf(sn->CardCount("ThiepVang")), "2");
  EXPECT_EQ(TextOf(Bar({13, 1, 0, 0, 0, 1})), "<color=#ff0000ff>3/10</color>");

  // A second showing asks again and lays nothing out twice.
  const int onTop = layer->ChildCount();
  sn->sceneObject()->SetActive(false);
  sn->sceneObject()->SetActive(true);
  h.Step();
  EXPECT_EQ(SentOf("GetDataEvent"), 2);
  AnswerGet("GetDataEvent", BirthdayAnswer({{"ThiepHong", "4"}}));
  EXPECT_EQ(Pink(), "4");
  EXPECT_EQ(layer->ChildCount(), onTop);
  EXPECT_EQ(bar->GetSiblingIndex(), 0);

  engine::Ref<SceneObject> layerRef(bar);
  sn->VeNha();
  EXPECT_TRUE(MenuGone());
  EXPECT_FALSE(layerRef) << "the button layer went with the menu";
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_TRUE(island->activeSelf());
  EXPECT_EQ(game().sceneObject()->position(), engine::Vec3(12, 5, -10));
  EXPECT_EQ(gift->parent(), shared);
  EXPECT_TRUE(zoom->enabled()) << "leaving turns pinch zoom back on";
}

TEST_F(SinhNhat2023, OnlyTheExactWordTrueStartsTheCountdown) {
  for (const auto& [word, runs] : std::vector<std::tuple<std::string, bool>>{{"true", false}, {"True", true}}) {
    ASSERT_NE(Show(BirthdayAnswer({{"batdaunhiemvu", word}, {"sec", "90"}})), nullptr);
    EXPECT_EQ(sn->mission.dem, runs) << word;
    sn->VeNha();
    ASSERT_TRUE(MenuGone());
  }
}

TEST_F(SinhNhat2023, AFailedLoadDestroysTheMenuAndGoesHomeOnceTheScreenWasLaidOver) {
  // First showing, transfer failed: nothing was moved; the menu goes.
  Show(std::nullopt);
  FailGet("GetDataEvent");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Lỗi khi tải dữ liệu."});
  EXPECT_TRUE(MenuGone());
  EXPECT_FALSE(loading->activeSelf());

  // After a successful load: the HUD, the island and the layer come back first.
  ASSERT_NE(Show(), nullptr);
  engine::Ref<SceneObject> bar(sn->giaodiennut1.Get());
  sn->sceneObject()->SetActive(false);
  sn->sceneObject()->SetActive(true);
  h.Step();
  FailGet("GetDataEvent");
  EXPECT_TRUE(MenuGone());
  EXPECT_FALSE(bar) << "the layer was taken back under the screen and went with it";
  EXPECT_EQ(layer->FindChild("giaodiennut1"), nullptr);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_TRUE(island->activeSelf());

  // A refused load goes home with its status.
  Show(BirthdayAnswer({}, "Sự kiện đã kết thúc"));
  EXPECT_TRUE(MenuGone());
  EXPECT_TRUE(hud->activeSelf());
}

// ---- check-in ---------------------------------------------------------------------------------

TEST_F(SinhNhat2023, CheckInShowsTodayOnTheFirstRowAndAClaimSetsTheStamina) {
  ASSERT_NE(Show(), nullptr);
  SceneObject* p = Bar({15, 0});
  EXPECT_TRUE(Interactable(ChildAt(p, 2)));
  EXPECT_EQ(TextOf(ChildAt(p, {3, 0, 1})), "Tiến độ: <color=red>0/1</color>");
  EXPECT_EQ(TextOf(ChildAt(p, {4, 0, 1})), "Tiến độ: <color=lime>7/7</color>");
  EXPECT_EQ(TextOf(ChildAt(p, {4, 2, 0})), "Đã nhận") << "the 7-day row takes its state";
  EXPECT_EQ(TextOf(ChildAt(p, {5, 0, 1})), "Tiến độ: <color=red>7/14</color>");

  // Today's check-in done: the first row reads 1/1 and takes its state.
  sn->diemdanh.LoadDiemDanh(RequestJson::Parse(BirthdayAnswer({{"diemdanh", "False"}})["event"].dump()).value());
  EXPECT_EQ(TextOf(ChildAt(p, {3, 0, 1})), "Tiến độ: <color=lime>1/1</color>");
  EXPECT_TRUE(Interactable(ChildAt(p, {3, 2})));

  for (const auto& [theluc, shown] : std::vector<std::tuple<std::string, std::string>>{{"", "100"}, {"88", "88"}}) {
    SceneObject* claim = ChildAt(p, {3, 2});
    earlier::SetInteractable(claim, true);
    Tap(claim);
    AnswerGet("NhanQuaDiemDanh", {{"status", "ok"}, {"theluc", theluc}});
    EXPECT_EQ(TextOf(Bar({4, 0, 0})), shown) << theluc;
    EXPECT_FALSE(Interactable(claim));
    EXPECT_EQ(TextOf(ChildAt(claim, 0)), "Đã nhận");
  }
  bool sentRow0 = false;
  for (const auto& c : http().Calls()) sentRow0 |= c.request.url == game().ServerName + "NhanQuaDiemDanh/taikhoan/acc-42/vitri/0";
  EXPECT_TRUE(sentRow0);
}

// ---- greeting cards ---------------------------------------------------------------------------

TEST_F(SinhNhat2023, CardsGoToAFriendFromAListAskedOnce) {
  ASSERT_NE(Show(), nullptr);
  SceneObject* rows = Bar({10, 0});
  SceneObject* pink = ChildAt(rows, 1);
  ChildAt(pink, 3)->GetComponent<engine::InputField>()->SetText("5");
  earlier::SetInteractable(ChildAt(pink, 5), true);
  sn->OpenMenuChonThiep();
  for (int row : {1, 2}) {
    EXPECT_EQ(ChildAt(rows, {row, 3})->GetComponent<engine::InputField>()->text(), "0");
    EXPECT_FALSE(Interactable(ChildAt(rows, {row, 5})));
  }
  Select(ChildAt(pink, {4, 1}));
  sn->ThemSoLuongDotPhao(1);
  Select(ChildAt(pink, {4, 1}));
  sn->ThemSoLuongDotPhao(1);

  Tap(ChildAt(pink, 5));
  auto list = OpenIdGet("GetListFriend");
  ASSERT_TRUE(list);
  EXPECT_EQ(UrlOf(*list), game().ServerName + "GetListFriend/id/acc-42");
  AnswerIdGet("GetListFriend", {{"status", "ok"},
                                {"data",
                                 {{"allfriend", json::array({{{"idfb", "acc-42"}, {"name", "Tôi"}, {"objectId", "o0"}},
                                                              {{"idfb", "f1"}, {"name", "Nguyễn Văn An"}, {"objectId", "o1"}},
                                                              {{"idfb", "f2"}, {"name", "Bình"}, {"objectId", "o2"}}})}}}});
  SceneObject* friends = Bar({11});
  SceneObject* listed = ChildAt(friends, {0, 0, 2, 0, 1});
  EXPECT_TRUE(friends->activeSelf());
  EXPECT_FALSE(Bar({10})->activeSelf());
  ASSERT_EQ(listed->ChildCount(), 2) << "the player's own entry is not listed";
  EXPECT_EQ(listed->Child(0)->name(), "f1");
  EXPECT_EQ(TextOf(ChildAt(listed->Child(0), 3)), "Nguyễn V...");
  EXPECT_EQ(TextOf(ChildAt(listed->Child(1), 3)), "Bình");
  EXPECT_EQ(sn->ThiepChon, "ThiepHong");

  // A failed send keeps the list open.
  Tap(ChildAt(listed->Child(0), 4));
  auto send = OpenGet("TangThiep");
  ASSERT_TRUE(send);
  EXPECT_EQ(UrlOf(*send), game().ServerName + "TangThiep/taikhoan/acc-42/namephao/ThiepHong/soluong/2/taikhoanban/f1");
  FailGet("TangThiep");
  EXPECT_TRUE(friends->activeSelf());
  EXPECT_FALSE(Overlay());

  Tap(ChildAt(listed->Child(1), 4));
  AnswerGet("TangThiep", {{"status", "ok"}, {"ThiepHong", "4"}, {"ThiepVang", "1"}});
  EXPECT_FALSE(friends->activeSelf());
  EXPECT_EQ(Pink(), "4");
  EXPECT_EQ(TextOf(sn->CardCount("ThiepVang")), "1");

  // Choosing again does not ask for the friends.
  sn->OpenMenuChonThiep();
  Tap(ChildAt(rows, {2, 5}));
  EXPECT_EQ(SentIdOf("GetListFriend"), 1);
  EXPECT_EQ(sn->ThiepChon, "ThiepVang");
  EXPECT_TRUE(friends->activeSelf());
}

// ---- the wish well ------------------------------------------------------------------------------

TEST_F(SinhNhat2023, WishTrackPagesLabelsStatesAndFill) {
  ASSERT_NE(Show(), nullptr);
  // Claimed at states 0, 6 and 13, ahead everywhere else.
  json states = json::array();
  for (int i = 0; i < 20; ++i) states.push_back(i == 0 || i == 6 || i == 13 ? "danhan" : "chuaduocnhan");
  const RequestJson track = RequestJson::Parse(states.dump()).value();
  struct Case {
    int wishes;
    std::string first, last;  // labels of places 0 and 6
    std::string lastState;    // the state shown at place 6
    float fill;
  };
  const std::vector<Case> cases = {
      {0, "50", "350", "danhan", 0},           {349, "50", "350", "danhan", 349.f / 350},
      {350, "350", "650", "chuaduocnhan", 50.f / 350}, {650, "700", "1000", "chuaduocnhan", 0},
      {949, "700", "1000", "chuaduocnhan", 299.f / 350}, {950, "700", "1000", "chuaduocnhan", 1},
      {1200, "700", "1000", "chuaduocnhan", 1},
  };
  for (const Case& c : cases) {
    sn->LoadTichLuyUocNguyen(track, c.wishes);
    EXPECT_EQ(TextOf(Wish({6, 3, 0})), c.first) << c.wishes;
    EXPECT_EQ(TextOf(Wish({6, 3, 6})), c.last) << c.wishes;
    EXPECT_EQ(SpriteOf(Wish({6, 2, 0})), "danhan") << c.wishes << ": the page starts at a claimed state";
    EXPECT_EQ(SpriteOf(Wish({6, 2, 6})), c.lastState) << c.wishes;
    EXPECT_NEAR(Wish({6, 1, 0})->GetComponent<engine::Image>()->fillAmount, c.fill, 1e-5) << c.wishes;
  }
}

TEST_F(SinhNhat2023, AWishRevealsItsPrizesAndTheirCardsCountOnlyWhenConfirmed) {
  ASSERT_NE(Show(), nullptr);
  sn->OpenMenuCauNguyen();
  auto open = OpenIdGet("MenuCauNguyen");
  ASSERT_TRUE(open);
  EXPECT_EQ(UrlOf(*open), game().ServerName + "MenuCauNguyen/id/acc-42");
  AnswerIdGet("MenuCauNguyen", Well());
  EXPECT_TRUE(Wish({})->activeSelf());
  EXPECT_FALSE(sn->giaodiennut1->activeSelf());
  EXPECT_EQ(TextOf(Wish({2, 1})), "5");
  EXPECT_EQ(TextOf(Wish({3, 1})), "12");
  EXPECT_TRUE(Wish({7, 2})->activeSelf());
  EXPECT_FALSE(Wish({7, 3})->activeSelf());
  EXPECT_FALSE(Wish({8, 2})->activeSelf()) << "diamonds for ten";
  EXPECT_TRUE(Wish({8, 3})->activeSelf());
  EXPECT_EQ(TextOf(Wish({8, 1})), "Yêu cầu: 90");

  // Refused: wishing stays allowed.
  sn->UocNguyen(10);
  auto ten = OpenIdGet("CauNguyen");
  ASSERT_TRUE(ten);
  EXPECT_EQ(UrlOf(*ten), game().ServerName + "CauNguyen/id/acc-42/quayx/X10");
  AnswerIdGet("CauNguyen", {{"status", "Không đủ kim cương"}});
  EXPECT_TRUE(sn->duocquay);

  sn->UocNguyen(1);
  EXPECT_EQ(UrlOf(*OpenIdGet("CauNguyen")), game().ServerName + "CauNguyen/id/acc-42/quayx/X1");
  AnswerIdGet("CauNguyen", Well({{"QuaCauMongUoc", "11"},
                                 {"solanuoc", "1"},
                                 {"VatPhamQuayDuoc", json::array({{{"loai", "ItemEvent"}, {"name", "ThiepHong"}, {"soluong", "3"}}})}}));
  EXPECT_FALSE(sn->duocquay);
  EXPECT_EQ(TextOf(Wish({3, 1})), "11");
  sn->UocNguyen(1);
  EXPECT_EQ(SentIdOf("CauNguyen"), 2) << "no wish while the prizes wait";

  h.StepSeconds(1);
  SceneObject* grid = ChildAt(sn->sceneObject(), {2, 1, 1});
  ASSERT_EQ(grid->ChildCount(), 2);
  const engine::Vec3 at = grid->Child(1)->position();
  EXPECT_NEAR(at.x, grid->position().x - 0.5f, 1e-4);
  EXPECT_NEAR(at.y, grid->position().y + 0.6f, 1e-4);
  EXPECT_EQ(ChildAt(grid->Child(1), {0, 0})->name(), "ThiepHong");
  EXPECT_EQ(Pink(), "6") << "unchanged before confirming";

  sn->XacNhanQua();
  h.StepSeconds(2);
  EXPECT_EQ(Pink(), "9");
  EXPECT_TRUE(sn->duocquay);
  EXPECT_FALSE(ChildAt(sn->sceneObject(), 2)->activeSelf());
}

// ---- the rewards exchange ---------------------------------------------------------------------

TEST_F(SinhNhat2023, ExchangeRequirementsComeFromTheEventTheGemsAndTheBag) {
  ASSERT_NE(Show(), nullptr);
  SceneObject* gems = SceneObject::Create("ContentNgoc");
  SceneObject* ruby = SceneObject::Create("ngocdo", gems);
  SceneObject* count = SceneObject::Create("Khung", ruby);
  SceneObject::Create("txt", count)->AddComponent<engine::Text>()->text = "1";
  Inventory::ins->contentNgoc = gems;
  Inventory::ins->AddItem("BinhNangLuong", 5);

  sn->OpenMenuCauNguyen();
  AnswerIdGet("MenuCauNguyen", Well());
  sn->OpenMenuDoiQua();
  AnswerGet("MenuDoiManhh", {{"status", "ok"},
                             {"ManhDoi", json::array({{{"itemgi", "item"}, {"nameitem", "Vang"}, {"namekey", "Vang10K"}}})}});
  SceneObject* menu = sn->ExchangeMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->parent(), Wish({}));
  EXPECT_TRUE(menu->activeSelf());
  sn->OpenMenuDoiQua();
  EXPECT_EQ(SentOf("MenuDoiManhh"), 1) << "the list is kept for this visit";

  SceneObject* entry = ChildAt(menu, {0, 2, 0, 0, 1});
  ASSERT_NE(entry, nullptr);
  Tap(entry);
  EXPECT_NE(UrlOf(*OpenGet("XemManhDoii")).find("XemManhDoii/taikhoan/acc-42/namemanh/Vang10K"), std::string::npos);
  auto need = [](const std::string& item, const std::string& n, const std::string& kind) {
    return json{{"nameitem", item}, {"soluong", n}, {"loaiitem", kind}};
  };
  const json view = {{"manhdoi",
                      {{"itemcan", json::array({need("ThiepHong", "4", "ItemEvent"), need("ngoclam", "1", "ItemNgoc"),
                                                need("BinhNangLuong", "5", "Item")})},
                       {"thongtin", "10.000 vàng"}}},
                     {"allitemevent", {{"ThiepHong", "3"}}}};
  AnswerGet("XemManhDoii", view);
  SceneObject* rows = ChildAt(menu, 1);
  EXPECT_EQ(TextOf(ChildAt(rows->FindChild("ThiepHong"), 1)), "<color=#ff0000ff>3/4</color>");
  EXPECT_EQ(TextOf(ChildAt(rows->FindChild("ngoclam"), 1)), "<color=#ff0000ff>0/1</color>") << "no such gem";
  EXPECT_EQ(TextOf(ChildAt(rows->FindChild("BinhNangLuong"), 1)), "<color=#00ff00ff>5/5</color>") << "exactly enough";
  EXPECT_FALSE(rows->FindChild("ThiepVang")->activeSelf());
  EXPECT_FALSE(ChildAt(menu, 2)->activeSelf());
  EXPECT_EQ(TextOf(ChildAt(menu, {0, 3})), "10.000 vàng");

  Tap(entry);
  json met = view;
  met["allitemevent"]["ThiepHong"] = "4";
  met["manhdoi"]["itemcan"][1] = need("ngocdo", "1", "ItemNgoc");
  AnswerGet("XemManhDoii", met);
  ASSERT_TRUE(ChildAt(menu, 2)->activeSelf());
  Tap(ChildAt(menu, 2));
  AnswerGet("DoiManhh", {{"status", "ok"}, {"NgoiSaoUocNguyen", "9"}, {"ThiepHong", "0"}, {"ThiepVang", "3"}});
  EXPECT_EQ(TextOf(Wish({2, 1})), "9");
  EXPECT_EQ(Pink(), "0");
  EXPECT_EQ(TextOf(sn->CardCount("ThiepVang")), "3");
  EXPECT_FALSE(ChildAt(menu, 2)->activeSelf());

  // Reopening the wish well builds the list again.
  sn->CloseCauNguyen();
  h.Step();
  sn->OpenMenuCauNguyen();
  AnswerIdGet("MenuCauNguyen", Well());
  sn->OpenMenuDoiQua();
  EXPECT_EQ(SentOf("MenuDoiManhh"), 2);
}

TEST_F(SinhNhat2023, TheLimitedTimeEventsMenuOpensShifted) {
  ASSERT_NE(Show(), nullptr);
  SceneObject* first = menus().OpenMenuTrenCung("MenuSuKienGioiHan");
  ASSERT_NE(first, nullptr);
  const engine::Vec3 at = first->position();
  menus().DestroyMenu("MenuSuKienGioiHan");
  h.Step();
  sn->OpenSkGioiHan();
  SceneObject* menu = menus().Cached("MenuSuKienGioiHan");
  ASSERT_NE(menu, nullptr);
  EXPECT_NEAR(menu->position().x, at.x + 0.07f, 1e-4);
  EXPECT_NEAR(menu->position().y, at.y - 0.4f, 1e-4);
  EXPECT_FLOAT_EQ(menu->position().z, at.z);
}

}  // namespace
}  // namespace game::earliertest
