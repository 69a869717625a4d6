// The trial arena screen of the real game scene against the local game
// server: a dragon rented, a team skill chosen and the line-up confirmed over
// the real request road; the start's opponent search ends in the emit
// "DanhDauTruongThuThach", which the server answers with the fight's set-up
// on "LoiDai".

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/modes/DauTruongDanhVong.h"
#include "game/modes/LoiDai.h"
#include "game/modes/Register.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/shell/AllMenu.h"
#include "tests/integration/game/LiveGame.h"

namespace game {
namespace {

using engine::SceneObject;
using Json = nlohmann::json;

struct PushListener : engine::Component {
  std::vector<std::string> got;
  void Record(const PushEvent& e) { got.push_back(e.data.ToString()); }
};

class TrialArenaIntegration : public testsupport::LiveGame {
 protected:
  TrialArenaIntegration()
      : LiveGame({.account = "trial-player", .registerTypes = [](engine::testing::Harness& h) {
                    h.Register(modes::Register);
                  }}) {}

  // The handler's button pressed: the selection, then the handler.
  void Tap(SceneObject* o, void (DauTruongDanhVong::*handler)()) {
    engine::EventSystem::current()->SetSelectedGameObject(o);
    (screen->*handler)();
  }
  // Waits until the server has answered `count` requests of the trial class
  // and, when given, until the client shows the last answer (`shown`): on a
  // loaded machine the answer may take more than a few frames to arrive.
  bool Answered(std::size_t count, const std::function<bool()>& shown = {}) {
    const bool got = Until([&] {
      std::size_t n = 0;
      for (const Json& r : LogOf("request")) n += r.value("class", "") == "DauTruongThuThach";
      return n >= count;
    });
    if (shown) return got && Until(shown);
    for (int i = 0; i < 5; ++i) h.Step();  // the answer delivered
    return got;
  }

  DauTruongDanhVong* screen = nullptr;
};

TEST_F(TrialArenaIntegration, ARentedLineUpConfirmedAndTheFightAskedFor) {
  SignInToTheGame();
  auto* lobby = SceneObject::Create("menuLoiDai")->AddComponent<LoiDai>();
  NetworkManager::ins->loidai = lobby;
  auto* pushes = SceneObject::Create("pushes")->AddComponent<PushListener>();
  NetworkManager::ins->socket->On("LoiDai", pushes, &PushListener::Record);

  SceneObject* menu = AllMenu::ins->OpenMenu("MenuDauTruongThuThach");
  ASSERT_NE(menu, nullptr);
  screen = menu->GetComponent<DauTruongDanhVong>();
  SceneObject* preparation = menu->Child(0);
  ASSERT_TRUE(Answered(1, [&] { return preparation->activeSelf() && lobby->load; }));
  ASSERT_TRUE(preparation->activeSelf()) << "no line-up confirmed yet";
  EXPECT_TRUE(lobby->load);

  SceneObject* rentable = preparation->Child(1)->Child(1)->Child(2);
  EXPECT_EQ(rentable->name(), "tt-dat");
  Tap(rentable, &DauTruongDanhVong::ChonRongDanh);
  SceneObject* slot = preparation->Child(0)->Child(1)->Child(0);
  ASSERT_TRUE(Answered(2, [&] { return slot->activeSelf() && slot->name() == "tt-dat"; }));
  EXPECT_TRUE(slot->activeSelf());
  EXPECT_EQ(slot->name(), "tt-dat");
  EXPECT_EQ(preparation->Child(0)->Child(3)->GetComponent<engine::Text>()->text.value(),
            "Tổng giá thuê rồng: 200");

  Tap(preparation->Child(2)->Child(4), &DauTruongDanhVong::ChonSkill);  // "HungPhan"
  ASSERT_TRUE(Answered(3));
  Tap(nullptr, &DauTruongDanhVong::XacNhann);
  ASSERT_TRUE(Answered(4, [&] { return !preparation->activeSelf(); }));
  SceneObject* lineup = menu->Child(1)->Child(1);
  ASSERT_TRUE(menu->Child(1)->activeSelf());
  EXPECT_EQ(lineup->Child(0)->name(), "tt-dat");
  EXPECT_FALSE(lineup->Child(1)->activeSelf());

  engine::Random::InitState(36);
  engine::Ref<SceneObject> alive(menu);
  Tap(menu->Child(1)->Child(5), &DauTruongDanhVong::BatDau);
  ASSERT_TRUE(Until([&] { return !LogOf("emit", "DanhDauTruongThuThach").empty(); }))
      << "the search ends in the fight's emit";
  const auto asked = LogOf("emit", "DanhDauTruongThuThach");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["args"], Json::array({""}));
  // Other "LoiDai" pushes (the lobby's list) may come too: the set-up is the one with "danhthuthach".
  const auto setUpText = [&]() -> std::string {
    for (const std::string& got : pushes->got) {
      if (Json::parse(got).contains("danhthuthach")) return got;
    }
    return "";
  };
  ASSERT_TRUE(Until([&] { return !setUpText().empty(); })) << "the fight's set-up";
  const Json setUp = Json::parse(setUpText());
  EXPECT_EQ(setUp["skillchon"], "HungPhan");
  EXPECT_EQ(setUp["skilldich"], "SamLuc");
  EXPECT_EQ(setUp["danhthuthach"]["doihinh"],
            Json::parse(R"([{"id":"tt-dat","nameobject":"RongDat","sao":5,"tienhoa":1}])"));
  EXPECT_EQ(setUp["danhthuthach"]["doihinhfriend"].size(), 3u);
  ASSERT_TRUE(Until([&] { return !alive; })) << "the screen is gone for the fight";
}

}  // namespace
}  // namespace game
