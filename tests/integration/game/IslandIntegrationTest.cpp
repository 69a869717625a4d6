// The island row of the real game scene against the local game server: a
// signed-in player goes to island 1, which comes back with its record, then
// to island 2, which is offered for sale, buys it through the request road
// with gold and is refused a second purchase of it; on island 0 the server
// places a decoration dragged out of the bag, answers its tooltip, takes it
// back for the pickaxe and gives an event item to its first taker only.
// On an empty plot it buys a building from the shop's purchase view and
// upgrades it.
// In the shop the server prices and confirms a purchase, and gives a gift
// once for a watched advertisement.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFiles.h"
#include "engine/net/NetServices.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ads/FakeAds.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/data/Template.h"
#include "engine/ui/EventSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/island/CuocTrangTri.h"
#include "engine/ui/Selectable.h"
#include "game/island/CongTrinh.h"
#include "game/island/Dao.h"
#include "game/island/IslandOps.h"
#include "game/island/ItemTrangTri.h"
#include "game/island/PalvenorManager.h"
#include "game/island/Xeminfotrangtri.h"
#include "game/net/Config.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/SettingsStore.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Ui.h"
#include "game/signin/LoginFacebook.h"
#include "game/shell/AllMenu.h"
#include "game/social/Friend.h"
#include "game/social/HopQua.h"
#include "game/social/ListFriend.h"
#include "engine/ui/InputField.h"
#include "game/social/Admobb.h"
#include "game/social/Shop.h"
#include "tests/game/GameTypes.h"
#include "tests/integration/game/LiveGame.h"
#include "tests/integration/net/LocalServer.h"
#include "tests/integration/net/NetTestSupport.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using engine::SceneObject;
using Json = nlohmann::json;
namespace fs = std::filesystem;

// Records the pushes of the events it is put on ("updateMoney", ...) as
// they arrive.
struct PushListener : engine::Component {
  std::vector<std::string> got;
  void Record(const PushEvent& e) { got.push_back(e.data.ToString()); }
};

// Some Text under `o` (itself included) reads `s`.
bool ShowsText(SceneObject* o, const std::string& s) {
  if (o == nullptr) return false;
  if (auto* t = o->GetComponent<engine::Text>(); t != nullptr && o->activeInHierarchy() && t->text == s) {
    return true;
  }
  for (int i = 0; i < o->ChildCount(); ++i) {
    if (ShowsText(o->Child(i), s)) return true;
  }
  return false;
}

class IslandIntegration : public testsupport::LiveGame {
 protected:
  IslandIntegration() : LiveGame({.account = kAccount}) {}

  // Signed in with the game server, the game scene loaded, its channel open
  // and "Login" answered.
  void SignInToTheGame() {
    LiveGame::SignInToTheGame();
    ASSERT_TRUE(CrGame::ins);
    ASSERT_TRUE(CrGame::ins->AllDao && CrGame::ins->MenuMoDao && CrGame::ins->panelLoadDao);
  }

  static SceneObject* Island(int n) {
    return CrGame::FindObject(CrGame::ins->AllDao.Get(), "BGDao" + std::to_string(n));
  }
  static bool Loaded(int n) {
    SceneObject* dao = Island(n);
    auto* d = dao != nullptr ? dao->GetComponent<Dao>() : nullptr;
    return d != nullptr && d->load;
  }

  static constexpr const char* kAccount = "island-player";
};

TEST_F(IslandIntegration, SwitchesToAnOwnedIslandThenBuysTheNextWithGold) {
  SignInToTheGame();
  CrGame& g = *CrGame::ins;
  auto* money = SceneObject::Create("money")->AddComponent<PushListener>();
  NetworkManager::ins->socket->On("updateMoney", money, &PushListener::Record);
  ASSERT_EQ(g.DangODao, 0);

  // Island 1 is owned: its record comes back and is applied to it.
  g.QuaDao(1);
  ASSERT_TRUE(Until([&] { return Loaded(1); })) << "the \"quadao\" answer for island 1";
  EXPECT_EQ(g.DangODao, 1);
  EXPECT_TRUE(Island(1)->activeSelf());
  EXPECT_FALSE(Island(0)->activeSelf());
  ASSERT_GE(g.leveldao.size(), 2u);
  EXPECT_EQ(g.leveldao[1], 1);
  EXPECT_FALSE(g.panelLoadDao->activeSelf());
  EXPECT_FALSE(g.MenuMoDao->activeSelf());
  const auto switches = LogOf("emit", "QuaDao");
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0]["args"], Json::array({"1+khongcodao"}));

  // Island 2 is for sale: the purchase panel, with its gold price.
  g.QuaDao(1);
  ASSERT_TRUE(Until([&] { return g.MenuMoDao->activeSelf(); })) << "the offer for island 2";
  EXPECT_EQ(g.DangODao, 2);
  EXPECT_FALSE(Loaded(2));
  EXPECT_TRUE(ShowsText(g.MenuMoDao.Get(), "5000"));

  // Bought with gold on the request road: the panel goes, the gold goes down
  // by the price, the island's record follows on the channel.
  g.MuaDao("vang");
  ASSERT_TRUE(Until([&] { return !money->got.empty() && Loaded(2); })) << "the purchase";
  EXPECT_EQ(money->got, std::vector<std::string>{R"({"updatevang":"5.000"})"});
  EXPECT_EQ(g.txtVang->text, "5.000") << "the top bar shows the gold left";
  EXPECT_FALSE(g.MenuMoDao->activeSelf());
  ASSERT_GE(g.leveldao.size(), 3u);
  EXPECT_EQ(g.leveldao[2], 1);
  const auto requests = LogOf("request");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].value("ok", false));
  EXPECT_EQ(requests[0]["name"], "Main/MuaDao");
  EXPECT_EQ(requests[0]["data"], (Json{{"dao", "2"}, {"tienmua", "vang"}}));

  // A second purchase of the same island is refused with the server's text
  // as a quick notice, and costs nothing.
  g.MuaDao("vang");
  ASSERT_TRUE(Until([&] { return LogOf("request").size() == 2; }));
  ASSERT_TRUE(Until([&] { return ShowsText(g.trencung.Get(), "Bạn đã có đảo này"); }))
      << "the refusal as a notice";
  EXPECT_EQ(money->got.size(), 1u);
  EXPECT_EQ(g.DangODao, 2);
}

TEST_F(IslandIntegration, PushedMoneyAndNoticesReachTheScreen) {
  SignInToTheGame();
  CrGame& g = *CrGame::ins;
  const auto push = [&](const std::string& event, const Json& data) {
    server->Post("/control/push", Json{{"event", event}, {"data", data}, {"to", kAccount}}.dump());
  };
  push("updateMoney", {{"updatekimcuong", "77"}, {"additem", {{"nameitem", "Trung"}, {"soluong", 2}}}});
  push("Thongbao", {{"thongbaochay", "Sự kiện mới"}, {"tbnhanh", {{"tb", "Chào bạn"}, {"time", 3}}}});
  ASSERT_TRUE(Until([&] { return g.txtKimCuong->text == "77"; }));
  EXPECT_EQ(Inventory::ins->GetItem("Trung"), 2) << "a currency and one other key apply together";
  NetworkManager& n = *NetworkManager::ins;
  ASSERT_TRUE(Until([&] { return n.TextThongbao->activeSelf(); })) << "the running banner";
  EXPECT_TRUE(ShowsText(n.TextThongbao.Get(), "Sự kiện mới"));
  ASSERT_TRUE(Until([&] { return ShowsText(g.trencung.Get(), "Chào bạn"); })) << "the quick notice";
}

// A visit of the scenario's friend: the islands come back on the request
// road with the visitor's account, the avatar lookup and the pictures of the
// main server follow; an unknown friend is refused and the visit goes on.
TEST_F(IslandIntegration, VisitsAFriendAndLoadsTheFriendsAvatar) {
  SignInToTheGame();
  LoginFacebook::ins->ServerChinh = server->Host();
  Friend& fr = *Friend::ins;
  fr.nameFriend = "Bạn Thử";
  fr.idFriend = "fr-1";
  fr.QuaNhaFriend();
  ASSERT_TRUE(Until([&] { return fr.QuaNha; })) << "the visit answer";
  ASSERT_TRUE(fr.DataDao);
  EXPECT_EQ(fr.DataDao->Count(), 3);
  EXPECT_EQ(fr.txtNameFriend->text, "Bạn Thử");
  SceneObject* first = fr.DaoFriend->Child(0);
  EXPECT_EQ(CrGame::FindObject(first, "RongFriendDao")->ChildCount(), 3 + 2);
  EXPECT_NEAR(fr.timeNuiThanBi, 600, 1) << "from the second island";
  const auto visits = LogOf("request");
  ASSERT_FALSE(visits.empty());
  EXPECT_EQ(visits[0]["name"], "Main/GetFriend");
  EXPECT_EQ(visits[0]["data"], (Json{{"idFriend", "Bạn Thử"}, {"id", kAccount}, {"idfr", "fr-1"}}));

  engine::Image* avatar = fr.imgAvatarFriend.Get();
  ASSERT_TRUE(Until([&] { return avatar->sprite && avatar->sprite->size() == engine::Vec2(128, 128); }))
      << "the still avatar";
  ASSERT_TRUE(Until([&] { return LogOf("picture").size() == 2; }));
  std::vector<std::string> asked;
  for (const Json& p : LogOf("picture")) asked.push_back(p["folder"].get<std::string>() + "/" + p["file"].get<std::string>());
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"avt/avt1", "khungavt/khungdong"}));

  fr.nameFriend = "Không Có";
  fr.idFriend = "fr-none";
  fr.QuaNhaFriend();
  ASSERT_TRUE(Until([&] { return ShowsText(CrGame::ins->trencung.Get(), "Không tìm thấy bạn bè"); }));
  EXPECT_TRUE(fr.QuaNha);
  ASSERT_TRUE(fr.DataDao) << "the first visit keeps its islands";
  EXPECT_EQ(fr.DataDao->Count(), 3);

  fr.GoHome(false);
  ASSERT_TRUE(Until([&] { return LogOf("emit", "quanhafriend").size() == 2; }));
  EXPECT_EQ(LogOf("emit", "quanhafriend")[1]["args"], Json::array({"venha"}));
}

// Decorations and event items of island 0: a decoration dragged out of the
// bag is placed by the server's push, its tooltip comes from the server, and
// an event item goes to the first who holds it.
TEST_F(IslandIntegration, DecorationsAndEventItemsAreAnsweredFromTheIslandState) {
  SignInToTheGame();
  auto* results = SceneObject::Create("results")->AddComponent<PushListener>();
  NetworkManager::ins->socket->On("laithanhcong", results, &PushListener::Record);

  auto t = engine::Resources::Load<engine::Template>("GameData/Item/CayThong");
  ASSERT_TRUE(t);
  SceneObject* slot = SceneObject::Create("slot");
  slot->SetActive(false);
  SceneObject* entry = engine::Instantiate(*t, slot);
  entry->Child(0)->GetComponent<engine::Text>()->text = "2";
  slot->SetActive(true);
  h.Step();
  auto* item = entry->GetComponent<ItemTrangTri>();
  item->Drag(true);
  entry->SetPosition({1.5f, -2, 0});
  item->Drag(false);
  ASSERT_TRUE(Until([&] { return !results->got.empty(); })) << "the placement push";
  EXPECT_EQ(results->got[0], R"({"dotrangtri":["CayThong","1.5","-2"]})");

  // The push places the decoration on the island, once.
  SceneObject* placed = Island(0)->FindChild("ObjectTrangTri");
  ASSERT_TRUE(Until([&] { return placed->ChildCount() > 0; })) << "the decoration of the push";
  h.Step();
  ASSERT_EQ(placed->ChildCount(), 1);
  SceneObject* decoration = placed->Child(0);
  EXPECT_EQ(decoration->position().x, 1.5f);
  EXPECT_EQ(decoration->position().y, -2.0f);
  decoration->Child(1)->GetComponent<Xeminfotrangtri>()->XemInfoTrangTri(true);
  ASSERT_TRUE(Until([&] { return ShowsText(CrGame::ins->trencung.Get(), "CayThong: trang trí"); }))
      << "the tooltip while held";

  // The pickaxe over it, switched off: the server takes it back to the bag.
  SceneObject* pick = SceneObject::Create("Cuoc", SceneObject::Create("CuocRest"));
  pick->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  pick->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
  auto* cursor = pick->AddComponent<CuocTrangTri>();
  h.Step();
  pick->SetPosition(decoration->position());
  ASSERT_TRUE(Until([&] { return cursor->indexobjectcanxoa == 0; })) << "the cursor over the decoration";
  cursor->SetEnabled(false);
  ASSERT_TRUE(Until([&] { return results->got.size() == 2; })) << "the removal push";
  EXPECT_EQ(results->got[1], R"({"cattrangtri":"cattrangtri+0+CayThong"})");
  ASSERT_TRUE(Until([&] { return placed->ChildCount() == 0; })) << "the decoration taken off the island";

  RequestJson lantern;
  lantern["nameitem"] = "LongDenSuKien";
  lantern["namekey"] = "den1";
  lantern["x"] = "0";
  lantern["y"] = "0";
  SceneObject* lying = PalvenorManager::InsItemDao(lantern, 0);
  ASSERT_NE(lying, nullptr);
  h.Step();
  auto asks = [&] {
    std::vector<Json> out;
    for (const Json& r : LogOf("request")) {
      if (r.value("name", "") == "Palvenor/NhatItemRoi") out.push_back(r);
    }
    return out;
  };
  engine::Ref<SceneObject> gone = lying;
  for (std::size_t taker = 1; taker <= 2; ++taker) {
    engine::EventSystem::current()->SetSelectedGameObject(lying);
    CrGame::Ops().Run("PointerDownNhatItemRoi", lying->name());
    ASSERT_TRUE(Until([&] { return asks().size() == taker; }));
  }
  ASSERT_EQ(asks().size(), 2u);
  EXPECT_EQ(asks()[0]["data"]["trangthai"], "nhat");
  EXPECT_EQ(asks()[0]["data"]["nameitem"], "den1");
  ASSERT_TRUE(Until([&] { return !gone; })) << "the second taker is told the item is gone";
  EXPECT_TRUE(ShowsText(CrGame::ins->trencung.Get(), "Vật phẩm đã được nhặt"));
}

TEST_F(IslandIntegration, BuysABuildingOnAnEmptyPlotThenUpgradesIt) {
  SignInToTheGame();
  CrGame& g = *CrGame::ins;
  ASSERT_TRUE(g.txtLevel);
  g.txtLevel->text = "10";
  SceneObject* plot = CrGame::FindObject(CrGame::FindObject(Island(0), "ObjectCongtrinh"), "CongTrinh0");
  ASSERT_NE(plot, nullptr);
  auto* ct = plot->GetComponent<CongTrinh>();
  ASSERT_NE(ct, nullptr);
  ASSERT_EQ(ct->levelCongtrinh, 0);
  g.VungCongTrinh = plot;

  // The shop's choice asks for the offer; the purchase view shows its price.
  CrGame::Ops().Run("ChonCongTrinhNang", "NhaRong");
  SceneObject* view = nullptr;
  ASSERT_TRUE(Until([&] {
    view = AllMenu::ins ? AllMenu::ins->Cached("menuMuaCongtrinh") : nullptr;
    return view != nullptr && ShowsText(view, "1000");
  })) << "the purchase offer";
  view->Find("Panel/btnMua")->GetComponent<engine::Button>()->onClick.Invoke();
  ASSERT_TRUE(Until([&] { return ct->levelCongtrinh == 1; })) << "the purchase push";
  EXPECT_EQ(ct->nameCongtrinh, "NhaRong");
  const auto bought = LogOf("emit", "nangcapcongtrinh");
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0]["args"], Json::array({Json{{"name", "NhaRong"}, {"cap", 0}, {"idcongtrinh", 0}, {"tienmua", "vang"}}}))
      << "the record as an object";

  // The upgrade view of the built plot, paid in gold from the dialog.
  CrGame::Ops().Run("OpenmenuUpcongtrinh");
  Ui* ui = nullptr;
  ASSERT_TRUE(Until([&] {
    SceneObject* d = AllMenu::ins->Cached("MenuNangCapItem");
    ui = d != nullptr ? d->GetComponent<Ui>() : nullptr;
    return ui != nullptr && ui->txtGia.size() == 2 && ui->txtGia[0] && ui->txtGia[0]->text == "2000";
  })) << "the upgrade offer";
  EXPECT_TRUE(ui->btnNangCap[0]->interactable);
  ui->XnNangCap("vang");
  ASSERT_TRUE(Until([&] { return ct->levelCongtrinh == 2; })) << "the upgrade push";
}

// The friend list comes back for the session's account; a friend is added
// by name and removed; a gift to the visited friend is checked and sent; a
// friend gift is viewed and claimed, and a server gift shown and claimed.
TEST_F(IslandIntegration, FriendListGiftsAndTheGiftBox) {
  Json gifts = {{"merge",
                 {{"friendGifts", Json::array({{{"nameitemthuong", "Trung"}, {"soluong", 2},
                                                {"nguoitang", "Bạn Thử"}, {"tenqua", "Trứng"}}})},
                  {"giftBox", Json::array({{{"title", "Quà cấp 2"},
                                            {"qua", Json::array({{{"name", "Vang"}, {"soluong", "100"},
                                                                  {"nametv", "Vàng"}}})}}})}}}};
  ASSERT_EQ(server->Post("/control/scenario", gifts.dump()).status, 200);
  SignInToTheGame();
  LoginFacebook::ins->ServerChinh = server->Host();

  SceneObject* menu = AllMenu::ins->OpenMenu("menuFriend");
  ASSERT_NE(menu, nullptr);
  auto* list = menu->GetComponent<ListFriend>();
  ASSERT_TRUE(Until([&] { return list->ContentFriend->ChildCount() == 1; })) << "the list answer";
  SceneObject* row = list->ContentFriend->Child(0);
  EXPECT_EQ(row->name(), "Bạn Thử");
  EXPECT_EQ(row->Child(0)->name(), "fr-1");
  const auto asked = LogOf("request");
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0]["name"], "Main/GetListFriend");
  EXPECT_EQ(asked[0]["data"], (Json{{"id", kAccount}}));

  list->inputId->SetText("Không Có");
  list->Search();
  ASSERT_TRUE(Until([&] { return CrGame::ins->txtLoad->text == "Không tìm thấy bạn bè"; }));

  // A gift to the visited friend.
  Friend& fr = *Friend::ins;
  fr.txtNameFriend->text = "Bạn Thử";
  SceneObject* dialog = AllMenu::ins->GetCreateMenu("MenuTangQua", nullptr, false, 1);
  ASSERT_NE(dialog, nullptr);
  fr.MaxSoluong = 3;
  fr.XemTangQua("item*Trung", "");
  ASSERT_TRUE(Until([&] { return dialog->activeSelf(); })) << "the gift check";
  fr.TangSoLuong(1);
  fr.TangQua();
  ASSERT_TRUE(Until([&] { return AllMenu::ins->Cached("MenuTangQua") == nullptr; })) << "the gift's answer";
  ASSERT_TRUE(Until([&] { return CrGame::ins->txtLoad->text == "Tặng quà thành công"; }));
  const auto sent = LogOf("emit", "tangqua");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["args"][0],
            (Json{{"nameFriend", "Bạn Thử"}, {"nameitem", "item*Trung"}, {"idrong", ""}, {"soluong", 2}}));

  // The friend gift waiting in slot 0: viewed, then claimed.
  auto* box = dynamic_cast<HopQua*>(NetworkManager::ins->hopqua.Get());
  ASSERT_NE(box, nullptr);
  box->SoquaFriend = 1;
  box->LoadQuaFriend();
  box->XemQuaFriend(0);
  ASSERT_TRUE(Until([&] { return box->menuQua->activeSelf(); })) << "the gift's view";
  EXPECT_EQ(box->txtNguoiTang->text, "Người tặng: Bạn Thử");
  EXPECT_EQ(box->TxtSoLuongQua->text, "x2");
  fr.NhanQua();
  ASSERT_TRUE(Until([&] { return box->SoquaFriend == 0; })) << "the claim";
  EXPECT_EQ(box->boolqua[0], "danhan");
  EXPECT_FALSE(box->menuQua->activeSelf());

  // The server gift: shown in the prize panel, then claimed; none is left.
  box->ThemQua(1);
  box->XemQua();
  ASSERT_TRUE(Until([&] { return box->menuNhanQua->activeSelf(); })) << "the prize panel";
  EXPECT_EQ(box->txtQua->text, "Quà cấp 2");
  box->NhanQua();
  ASSERT_TRUE(Until([&] { return box->coqua == 0 && !box->menuNhanQua->activeSelf(); })) << "the claim";

  // Removing the friend takes the row away.
  engine::EventSystem::current()->SetSelectedGameObject(row->Child(3));
  list->DeleteFriend();
  ASSERT_TRUE(Until([&] { return list->ContentFriend->ChildCount() == 0; })) << "the delete answer";
}

// The shop: a price from the server's catalogue, a purchase of two that the
// "Info" push puts into the bag; an advertisement good that the server allows
// once, whose watched advertisement it rewards with a gift, and refuses after.
TEST_F(IslandIntegration, BuysInTheShopAndIsGivenAGiftForAWatchedAdvertisement) {
  engine::testing::FakeAds ads = engine::testing::InstallFakeAds(h.runtime());
  SignInToTheGame();
  SceneObject* menu = AllMenu::ins->GetCreateMenu("MenuShop", nullptr, true, 1);
  ASSERT_NE(menu, nullptr);
  Shop& shop = *menu->GetComponent<Shop>();
  shop.LoadInfoitem("HuyenTinh");
  ASSERT_TRUE(Until([&] { return shop.MenuMua->activeSelf(); })) << "the price answer";
  EXPECT_EQ(shop.txtGia->text, "150");
  shop.TangSoLuong(1);
  shop.ClickMua();
  ASSERT_TRUE(Until([&] { return Inventory::ins->GetItem("HuyenTinh") == 2; })) << "the confirmation";
  EXPECT_FALSE(shop.MenuMua->activeSelf());
  const auto bought = LogOf("emit", "MuaVatPham");
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0]["args"], Json::array({"HuyenTinh+2+"}));

  SceneObject* adButton = menu->Find("Trang/TrangQuangCao/GoiQuaQuangCao1/btnXemQc");
  ASSERT_NE(adButton, nullptr);
  engine::EventSystem::current()->SetSelectedGameObject(adButton);
  shop.XemQuangCaoShop();
  ASSERT_TRUE(Until([&] { return ads.count() == 1; })) << "the accepted advertisement check";
  ads.FinishLoading();
  h.Step();
  Admobb& admob = *CrGame::ins->sceneObject()->GetComponent<Admobb>();
  admob.ShowRewardedVideo();
  EXPECT_EQ(ads.ad().shows, 1);
  const int gifts = HopQua::ins->coqua;
  ads.EarnReward();
  ads.Close();
  ASSERT_TRUE(Until([&] { return HopQua::ins->coqua == gifts + 1; })) << "the gift for the watched advertisement";
  const auto reports = LogOf("shop", "XemQuangCaoXong");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].value("ok", false));

  engine::EventSystem::current()->SetSelectedGameObject(adButton);
  shop.XemQuangCaoShop();
  ASSERT_TRUE(Until([&] { return ShowsText(CrGame::ins->trencung.Get(), "Bạn đã nhận gói quà này rồi"); }))
      << "the second check is refused";
  EXPECT_EQ(ads.count(), 2u) << "only the close loaded one more";
}

}  // namespace
}  // namespace game
