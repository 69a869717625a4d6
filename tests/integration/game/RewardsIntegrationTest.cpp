// The reward screens of the real game scene against the local game server:
// the online gift claimed once, the daily-gift boxes opened by their pushes,
// a quest batch unlocked, and the prepaid card sent by POST (bound to the
// signed-in account) and on the request road.

#include <gtest/gtest.h>
#include <unistd.h>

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
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/net/Config.h"
#include "game/net/NetworkManager.h"
#include "game/net/SettingsStore.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/signin/LoginFacebook.h"
#include "game/social/MenuNapThe.h"
#include "game/social/NhiemVu.h"
#include "game/social/QuaOnline.h"
#include "game/social/QuaTangHangNgay.h"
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

// Enters the real game scene signed in as one account, then works the reward menus through their
// own methods and waits for the visible result. The card tests read answers from the shared
// overlay text, while the gift and quest tests watch child objects and counters. Where the screen
// cannot tell why something was refused, the server's log is read as well. SetUp waits for the
// push channel to be open, since the daily boxes are answered by pushes.
class RewardsIntegration : public testsupport::LiveGame {
 protected:
  RewardsIntegration() : LiveGame({.account = kAccount}) {}

  void SetUp() override {
    LiveGame::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    fb = EnterTheGameScene();
    ASSERT_TRUE(Until([&] { return NetworkManager::ins && NetworkManager::ins->emit; }));
    ASSERT_TRUE(CrGame::ins && AllMenu::ins);
  }

  // Also streamed into the failed waits below, so a timeout reports the text that was showing
  // instead.
  std::string Overlay() { return CrGame::ins->txtLoad->text; }

  // The card menu with a card the server's carrier accepts, or not.
  MenuNapThe& Card(bool good) {
    SceneObject* m = AllMenu::ins->OpenMenu("MenuNapThe");
    EXPECT_NE(m, nullptr);
    auto* card = m->GetComponent<MenuNapThe>();
    card->NhaMang = "VIETTEL";
    card->MenhGia = "50000";
    // Only the card code decides the outcome: the 11-digit one is accepted and "12" is refused,
    // with the same serial, carrier and amount for both.
    card->inputMaThe->SetText(good ? "31234567890" : "12");
    card->inputSeri->SetText("98765432100");
    return *card;
  }

  static constexpr const char* kAccount = "reward-player";
  // Kept from the scene entry so that a test can change the id after sign-in while the token stays
  // the same.
  LoginFacebook* fb = nullptr;
};

TEST_F(RewardsIntegration, TheCardPostIsJudgedForTheSignedInAccountOnly) {
  MenuNapThe& card = Card(true);
  card.Nap();
  ASSERT_TRUE(Until([&] { return Overlay() == "Nạp thẻ thành công"; })) << Overlay();
  auto posts = LogOf("napthe");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0]["account"], kAccount);
  EXPECT_EQ(posts[0]["status"], 200);

  // A record naming another account than the token's is refused.
  fb->id = "someone-else";
  card.Nap();
  // The player sees just a connection error here; the 403 that tells a refusal from a network
  // failure is found only in the log, as the second entry after the accepted post.
  ASSERT_TRUE(Until([&] { return Overlay() == "Lỗi kết nối"; })) << Overlay();
  posts = LogOf("napthe");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[1]["status"], 403);
}

TEST_F(RewardsIntegration, TheCardOnTheRoadShowsTheServersMessage) {
  Card(false).GuiThe();
  // The two expected messages differ, so the second wait cannot be met by text left over from the
  // first card.
  ASSERT_TRUE(Until([&] { return Overlay() == "Thẻ không hợp lệ"; })) << Overlay();
  Card(true).GuiThe();
  ASSERT_TRUE(Until([&] { return Overlay() == "Thẻ đang được xử lý"; })) << Overlay();
  EXPECT_FALSE(CrGame::ins->panelLoadDao->activeSelf());
}

TEST_F(RewardsIntegration, AnOnlineGiftIsClaimedOnce) {
  CrGame::ins->XemQuaOnline();
  ASSERT_TRUE(Until([&] { return AllMenu::ins->Cached("MenuNhanQuaOnline") != nullptr; }));
  auto* gifts = AllMenu::ins->Cached("MenuNhanQuaOnline")->GetComponent<QuaOnline>();
  // Within a gift slot, child 1 is the object to claim with and child 2 the claimed mark; a claim
  // swaps which of them is active.
  SceneObject* slot = gifts->imgQua->Child(1);
  ASSERT_TRUE(slot->Child(1)->activeSelf()) << "the scenario's claimable gift";
  // NhanQua takes no argument, so the gift is selected in the event system first, as a click on it
  // would do.
  engine::EventSystem::current()->SetSelectedGameObject(slot->Child(1));
  gifts->NhanQua();
  ASSERT_TRUE(Until([&] { return slot->Child(2)->activeSelf(); })) << "the claimed mark";
  EXPECT_FALSE(slot->Child(1)->activeSelf());

  // Asked again, the menu shows the gift as claimed.
  gifts->Close();
  h.Step();
  CrGame::ins->XemQuaOnline();
  ASSERT_TRUE(Until([&] { return AllMenu::ins->Cached("MenuNhanQuaOnline") != nullptr; }));
  // The slot is looked up anew from the reopened menu; the earlier pointer belongs to the menu
  // that was closed.
  SceneObject* again = AllMenu::ins->Cached("MenuNhanQuaOnline")->GetComponent<QuaOnline>()->imgQua->Child(1);
  EXPECT_TRUE(again->Child(2)->activeSelf());
  EXPECT_FALSE(again->Child(1)->activeSelf());
}

TEST_F(RewardsIntegration, DailyBoxesOpenByTheirPushesAndAQuestBatchUnlocks) {
  SceneObject* m = AllMenu::ins->OpenCreateMenu("menuQuaHangNgay", nullptr, true);
  ASSERT_NE(m, nullptr);
  auto* gift = m->GetComponent<QuaTangHangNgay>();
  gift->soqua = 2;
  h.Step();
  // Taken before any box is opened, so the check below measures the gain of 3 and does not depend
  // on the bag's starting content.
  const int flowers = Inventory::ins->GetItem("HoaHong");
  SceneObject* boxes = m->Find("Panel/Hop");
  gift->MoQua(boxes->Child(0));
  // The first answer must be in before the second box is tried. The second wait uses the counter
  // instead: soqua starts at 2 and reaches 0 only when both boxes have counted.
  ASSERT_TRUE(Until([&] { return !gift->load; })) << "the first box's answer";
  gift->MoQua(boxes->Child(1));
  ASSERT_TRUE(Until([&] { return gift->soqua == 0; })) << "the second box's answer";
  EXPECT_EQ(Inventory::ins->GetItem("HoaHong"), flowers + 3);
  EXPECT_TRUE(gift->btnNhanQua->activeSelf());

  // The manager holds this under a more general type; the cast gives null if another component is
  // there, which the next check reports.
  auto* quests = dynamic_cast<NhiemVu*>(NetworkManager::ins->Nhiemvu.Get());
  ASSERT_NE(quests, nullptr);
  quests->UpdateNhiemVu("Khoa", "50", "nhiemvurong");
  quests->MoKhoaNhiemVu("nhiemvurong");
  SceneObject* list = quests->ContentNvRong.Get();
  // The names carry the batch and the position, so a batch of four runs from nhiemvurong_1_0 to
  // nhiemvurong_1_3.
  ASSERT_TRUE(Until([&] { return list->Child(0)->name() == "nhiemvurong_1_0"; })) << "the new batch";
  EXPECT_EQ(list->Child(3)->name(), "nhiemvurong_1_3");
  EXPECT_FALSE(list->Child(list->ChildCount() - 1)->activeSelf()) << "the locked row goes";
}

}  // namespace
}  // namespace game
