// Master and disciple, "MenuTruyenNhan", from its real template on the
// request-road game scene.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/net/NetworkManager.h"
#include "game/social/Friend.h"
#include "game/social/TruyenNhanDaoChu.h"
#include "tests/CaseName.h"
#include "tests/game/social/MethodRoad.h"

namespace game {
namespace {

using engine::SceneObject;
using nlohmann::json;

// Runs the master-and-disciple menu against scripted server answers. State builds the answer to
// XemTruyenNhan, Open shows the menu and delivers that answer, and the tests then press buttons,
// answer the request each press sent and check panels, texts and notices. Open has to come before
// any press, because the menu's panels and claim buttons take their state from that first answer.
// Amounts travel as strings, and an empty master name also empties the master's id, which stands
// for a player without a master.
json State(const std::string& master, const std::string& exp, const std::string& kimcuong) {
  return {{"status", "0"},
          {"data",
           {{"namesuphu", master},
            {"idsuphu", master.empty() ? "" : "acc-master"},
            {"sotruyennhan", "3"},
            {"exp", exp},
            {"kimcuong", kimcuong}}}};
}
// The Refused case expects this message back as its single notice, so the wording here and in that
// check must stay equal.
const json kRefused = {{"status", "1"}, {"message", "Không thể nhận lúc này"}};

class Master : public socialtest::MethodRoad {
 protected:
  // The base SetUp goes first, since the scene behind game() has to exist before a component can
  // be added to it.
  void SetUp() override {
    MethodRoad::SetUp();
    game().sceneObject()->AddComponent<Friend>();
  }
  // AnswerOf delivers the state and steps a frame, so the returned menu already shows it. The
  // request body is kept in sent for tests that check what opening asks for.
  TruyenNhanDaoChu& Open(const json& state) {
    menus().OpenMenu("MenuTruyenNhan");
    sent = AnswerOf("XemTruyenNhan", state);
    return *menus().Cached("MenuTruyenNhan")->GetComponent<TruyenNhanDaoChu>();
  }
  // Reads the name from the first child of XoaSuPhu, so it depends on the child order in the
  // menu's template.
  static std::string NameShown(TruyenNhanDaoChu& m) {
    return m.XoaSuPhu->Child(0)->GetComponent<engine::Text>()->text;
  }
  json sent;
};

TEST_F(Master, ThePanelsFollowTheMastersName) {
  TruyenNhanDaoChu& none = Open(State("", "0", "0"));
  // Whole-object equality also proves that the request carries no data member.
  EXPECT_EQ(sent, json({{"class", "TruyenNhan"}, {"method", "XemTruyenNhan"}}));
  EXPECT_TRUE(none.ThietLap->activeSelf());
  EXPECT_FALSE(none.XoaSuPhu->activeSelf());
  EXPECT_FALSE(OpenOf("GetAvtFriend")) << "no master, no avatar lookup";
  // The first visit is closed and given a frame to finish, because the second Open needs a new
  // XemTruyenNhan request to answer.
  none.Exit();
  h.Step();

  TruyenNhanDaoChu& chosen = Open(State("Sư Phụ Rồng", "0", "0"));
  EXPECT_FALSE(chosen.ThietLap->activeSelf());
  EXPECT_TRUE(chosen.XoaSuPhu->activeSelf());
  EXPECT_EQ(NameShown(chosen), "Sư Phụ Rồng");
  // Status "1" ends the lookup without a picture to load. The check is on the id sent, which must
  // be the idsuphu of the state and not the shown name.
  EXPECT_EQ(AnswerOf("GetAvtFriend", {{"status", "1"}})["data"], json({{"id", "acc-master"}}));
  // The space after the 3 is part of the expected text, inside the colour tag.
  EXPECT_EQ(chosen.txtSoTruyenNhan->text.value(),
            "Số truyền nhân đã thu nạp : <color=#00ff00ff>3 </color>");
}

TEST_F(Master, ZeroExperienceAndSomeDiamondsEnableOnlyTheDiamondClaim) {
  TruyenNhanDaoChu& m = Open(State("", "0", "150"));
  // The amount decides each button separately: "0" disables the experience claim while "150"
  // leaves the diamond claim enabled.
  EXPECT_FALSE(m.btnNhanExp->interactable);
  EXPECT_TRUE(m.btnNhanKc->interactable);
  EXPECT_EQ(m.txtSoExp->text.value(),
            "Số kinh nghiệm nhận được từ truyền nhân : <color=#00ff00ff>0</color>");
  EXPECT_EQ(m.txtSoKimCuong->text.value(),
            "Số <color=#ff00ffff>kim cương</color> nhận được từ truyền nhân : "
            "<color=#ff00ffff>150</color>");
}

struct ClaimCase {
  const char* name;
  bool granted;
};

class Claiming : public Master, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(Claiming, TheDiamondButtonStaysOffOnlyWhenTheClaimIsGranted) {
  // Both amounts are above zero, so both buttons start enabled and a change on one can be told
  // from a change on the other.
  TruyenNhanDaoChu& m = Open(State("", "40", "150"));
  Press(m.btnNhanKc->sceneObject());
  EXPECT_FALSE(m.btnNhanKc->interactable) << "off while the claim is on its way";
  EXPECT_TRUE(m.btnNhanExp->interactable);
  const json asked =
      AnswerOf("NhanQuaTruyenNhan", GetParam().granted ? json{{"status", "0"}} : kRefused);
  EXPECT_EQ(asked["data"], json({{"qua", "kimcuong"}}));
  if (GetParam().granted) {
    // A granted claim leaves nothing to collect: the button stays off and the shown amount drops
    // from 150 to 0.
    EXPECT_FALSE(m.btnNhanKc->interactable);
    EXPECT_EQ(m.txtSoKimCuong->text.value(),
              "Số <color=#ff00ffff>kim cương</color> nhận được từ truyền nhân : "
              "<color=#ff00ffff>0</color>");
    EXPECT_TRUE(Notices().empty());
  } else {
    // A refusal gives the button back and keeps the 150, so the player can try again.
    EXPECT_TRUE(m.btnNhanKc->interactable);
    EXPECT_EQ(m.txtSoKimCuong->text.value(),
              "Số <color=#ff00ffff>kim cương</color> nhận được từ truyền nhân : "
              "<color=#ff00ffff>150</color>");
    EXPECT_EQ(Notices(), std::vector<std::string>{"Không thể nhận lúc này"});
  }
  // Checked for both answers: a diamond claim never touches the 40 experience.
  EXPECT_EQ(m.txtSoExp->text.value(),
            "Số kinh nghiệm nhận được từ truyền nhân : <color=#00ff00ff>40</color>");
}

INSTANTIATE_TEST_SUITE_P(Answers, Claiming,
                         ::testing::Values(ClaimCase{"Granted", true}, ClaimCase{"Refused", false}),
                         ::testsupport::CaseName{});

TEST_F(Master, TheExperienceClaimRewritesTheExperienceText) {
  TruyenNhanDaoChu& m = Open(State("", "40", "0"));
  Press(m.btnNhanExp->sceneObject());
  // The granted answer carries no new amount, so the 0 in the text below comes from the menu
  // itself.
  EXPECT_EQ(AnswerOf("NhanQuaTruyenNhan", {{"status", "0"}})["data"], json({{"qua", "exp"}}));
  EXPECT_EQ(m.txtSoExp->text.value(),
            "Số kinh nghiệm nhận được từ truyền nhân : <color=#00ff00ff>0</color>");
  EXPECT_FALSE(m.btnNhanExp->interactable);
}

TEST_F(Master, ChoosingAndDroppingMoveBetweenThePanels) {
  TruyenNhanDaoChu& m = Open(State("", "0", "0"));
  m.inputName->SetText("");
  // The third child of ThietLap is the button that sends the typed account.
  Press(m.ThietLap->Child(2));
  EXPECT_TRUE(SentOf("ChonTruyenNhan").empty()) << "an empty account field sends nothing";

  m.inputName->SetText("longvuong");
  Press(m.ThietLap->Child(2));
  // The request carries the typed account, while the panel shows the display name from the answer:
  // "longvuong" goes out and "Long Vương" appears.
  const json asked =
      AnswerOf("ChonTruyenNhan",
               {{"status", "0"}, {"data", {{"namesuphu", "Long Vương"}, {"idsuphu", "acc-lv"}}}});
  EXPECT_EQ(asked["data"], json({{"taikhoanchon", "longvuong"}}));
  EXPECT_TRUE(m.XoaSuPhu->activeSelf());
  EXPECT_FALSE(m.ThietLap->activeSelf());
  EXPECT_EQ(NameShown(m), "Long Vương");
  EXPECT_EQ(m.inputName->text(), "");
  // A newly chosen master sets off the same avatar lookup as one already present on opening.
  EXPECT_TRUE(OpenOf("GetAvtFriend"));

  // The fourth child of XoaSuPhu drops the master. Its request needs no data, as the exact
  // comparison below shows.
  Press(m.XoaSuPhu->Child(3));
  EXPECT_EQ(AnswerOf("XoaTruyenNhan", {{"status", "0"}}),
            json({{"class", "TruyenNhan"}, {"method", "XoaTruyenNhan"}}));
  EXPECT_TRUE(m.ThietLap->activeSelf());
  EXPECT_FALSE(m.XoaSuPhu->activeSelf());
}

TEST_F(Master, ARefusedChoiceKeepsTheChoosingPanelAndTheTypedAccount) {
  TruyenNhanDaoChu& m = Open(State("", "0", "0"));
  m.inputName->SetText("chinhminh");
  Press(m.ThietLap->Child(2));
  AnswerOf("ChonTruyenNhan", {{"status", "1"}, {"message", "Không thể bái chính mình"}});
  EXPECT_TRUE(m.ThietLap->activeSelf());
  EXPECT_FALSE(m.XoaSuPhu->activeSelf());
  // The typed account survives a refusal so it can be corrected, whereas a granted choice clears
  // the field.
  EXPECT_EQ(m.inputName->text(), "chinhminh");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Không thể bái chính mình"});
}

TEST_F(Master, AllFourRequestsGoOutWhileTheGateIsClosed) {
  // Closed before Open, so the XemTruyenNhan request that Open answers is the fourth one. The loop
  // below covers the other three.
  NetworkManager::isSend = false;
  TruyenNhanDaoChu& m = Open(State("", "40", "150"));
  m.inputName->SetText("longvuong");
  Press(m.ThietLap->Child(2));
  // With no master this panel is hidden, but Press runs the button's listeners directly, so the
  // drop request can still be tried.
  Press(m.XoaSuPhu->Child(3));
  Press(m.btnNhanExp->sceneObject());
  for (const char* method : {"ChonTruyenNhan", "XoaTruyenNhan", "NhanQuaTruyenNhan"}) {
    EXPECT_TRUE(OpenOf(method)) << method;
  }
}

}  // namespace
}  // namespace game
