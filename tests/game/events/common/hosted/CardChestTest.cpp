// The mystery card chest on its real template of the test event folder:
// dealing, the price question and its confirm, a flip, and the counts.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "game/events/common/GiaoDienRuongThanBi.h"
#include "game/net/NetworkManager.h"
#include "tests/game/events/common/hosted/HostedFixture.h"

namespace game::eventstest {
namespace {

using engine::SceneObject;
using nlohmann::json;

// Feeds the chest its cards directly through ParseData. The remaining helpers dereference chest,
// so OpenChest has to run first in each test.
class CardChestTest : public HostedFixture {
 protected:
  // A chest whose first `open` cards are face up ("Vang" x100).
  GiaoDienRuongThanBi* OpenChest(int open, const std::string& name = "RuongThanBi") {
    SceneObject* o = host->GetCreateMenu("GiaoDienRuongThanBi", layer, true, 1);
    EXPECT_NE(o, nullptr);
    // Failures return null after the EXPECT above, because GoogleTest's fatal assertions cannot be
    // used in a function that returns a value.
    chest = o != nullptr ? o->GetComponent<GiaoDienRuongThanBi>() : nullptr;
    if (chest == nullptr) return nullptr;
    json cards = json::array();
    // A chest has nine cards, and "ChuaMo" stands for one that is still closed. With open at 0 the
    // chest deals at once; with 1 or 9 it is ready without a deal.
    for (int i = 0; i < 9; ++i) {
      cards.push_back(i < open ? json{{"name", "Vang"}, {"itemgi", "item"}, {"soluong", "100"}, {"sao", "0"}}
                               : json{{"name", "ChuaMo"}, {"itemgi", ""}, {"soluong", ""}, {"sao", "0"}});
    }
    // Two names are in play: nameRuong from the answer goes into the requests, while the name
    // passed beside it decides the picture on the btnCoTheNhanDuoc button.
    chest->ParseData(Json({{"status", "0"}, {"soRuongHoanThanh", "2"}, {"soRuongDangCo", "3"}, {"nameRuong", "Ruong1"},
                           {"dataRuong", cards}}),
                     name);
    h.Step();
    return chest;
  }
  SceneObject* Part(const std::string& path) const { return chest->sceneObject()->Child(0)->Find(path); }
  SceneObject* Card(int i) const { return Part("ObjTheBai")->Child(i); }
  // The animator on the card holder; it is enabled while a deal runs, which the tests use as the
  // sign of dealing.
  engine::Animator* Dealer() const { return Part("ObjTheBai")->GetComponent<engine::Animator>(); }
  // Steps whole frames until the game clock reaches the end time, so it may run over by part of a
  // frame. The flip checks leave room for that.
  void StepFor(double seconds) {
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) h.Step();
  }

  GiaoDienRuongThanBi* chest = nullptr;
};

// A press during the deal must send nothing, and the start button stays hidden until the cards can
// be flipped.
TEST_F(CardChestTest, NineClosedCardsAreDealtAtOnceAndTheDealEndsWithTheAnimation) {
  OpenChest(0);
  EXPECT_FALSE(Part("btnBatDau")->activeSelf());
  EXPECT_FALSE(chest->duocLatBai);
  EXPECT_TRUE(Dealer()->enabled());
  EXPECT_EQ(SpriteName(Card(4)), "baichualat");
  EXPECT_EQ(TextOf(Part("txt")),
            "Số rương đã hoàn thành: <color=yellow>2</color>\r\n\r\nSố rương hiện có: <color=lime>3</color>");
  EXPECT_EQ(SpriteName(Part("btnCoTheNhanDuoc")->Child(0)), "QuaRuongThanBi");
  Press(Card(0));
  EXPECT_TRUE(SentOf("GetGiaKc").empty()) << "no flip while dealing";

  // The animation's end event reaches the chest through RollBai; the cards
  // are ready one frame later.
  bool done = false;
  // The limit of 600 frames turns an end event that does not come into a failed assertion instead
  // of an endless loop.
  for (int i = 0; i < 600 && !done; ++i) {
    h.Step();
    done = !Dealer()->enabled();
  }
  ASSERT_TRUE(done);
  // The animator is already off in this frame but the cards are not free yet; the next step sets
  // duocLatBai.
  EXPECT_FALSE(chest->duocLatBai);
  h.Step();
  EXPECT_TRUE(chest->duocLatBai);
  EXPECT_TRUE(Part("btnBatDau")->activeSelf());
}

TEST_F(CardChestTest, AChestWithFlippedCardsIsReadyAndShowsThem) {
  OpenChest(1, "RuongKhac");
  EXPECT_TRUE(chest->duocLatBai);
  EXPECT_FALSE(Dealer()->enabled());
  EXPECT_EQ(SpriteName(Card(0)), "bailat");
  EXPECT_TRUE(Card(0)->Child(0)->activeSelf());
  EXPECT_EQ(TextOf(Card(0)->Child(1)), "100");
  EXPECT_NE(SpriteName(Part("btnCoTheNhanDuoc")->Child(0)), "QuaRuongThanBi");
  EXPECT_EQ(chest->nameRuong, "Ruong1");

  Press(Card(0));
  EXPECT_TRUE(SentOf("GetGiaKc").empty()) << "a face-up card asks nothing";
  // A failed price question is silent.
  Press(Card(3));
  // A refused price question shows neither a notice nor a dialog, unlike a refused flip, which
  // shows the server's message.
  AnswerOf("GetGiaKc", {{"status", "2"}, {"message", "Hết rương"}});
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Dialog(), nullptr);
}

// A flip takes two requests: the price for the chest, then, after the dialog's confirm, the card
// itself. duocLatBai is false between the confirm and its answer and keeps a second flip from
// being sent.
TEST_F(CardChestTest, AConfirmedFlipTurnsTheCardAndIgnoresASecondOne) {
  OpenChest(1, "RuongKhac");
  NetworkManager::isSend = false;  // forced past a closed gate
  Press(Card(5));
  // Set back right after the press, since the flag is static and would carry over into the steps
  // and tests that follow.
  NetworkManager::isSend = true;
  const json asked = AnswerOf("GetGiaKc", {{"status", "0"}, {"message", "Mở với giá 20 kim cương?"}});
  EXPECT_EQ(asked["class"], "EventTest");
  EXPECT_EQ(asked["data"], json({{"nameruong", "Ruong1"}}));
  ThongBaoChon* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->txtThongBao->text, "Mở với giá 20 kim cương?");
  Press(dialog->btnChon->sceneObject());
  EXPECT_FALSE(chest->duocLatBai);
  // Called directly, past the price question, so that duocLatBai alone has to stop it.
  chest->XacNhanMoLaBai(Card(6));  // a second confirm while the first is pending
  ASSERT_EQ(SentOf("MoLaBai").size(), 1u);
  const json sent = AnswerOf("MoLaBai", {{"status", "0"},
                                         {"qua", {{"name", "RongLua"}, {"itemgi", "itemrong"}, {"soluong", "1"}, {"sao", "5"}}},
                                         {"soRuongHoanThanh", "2"},
                                         {"soRuongDangCo", "2"}});
  // The card is sent as its zero-based position, written as a string.
  EXPECT_EQ(sent["data"], json({{"nameruong", "Ruong1"}, {"index", "5"}}));
  EXPECT_TRUE(chest->duocLatBai);
  EXPECT_EQ(TextOf(Part("txt")),
            "Số rương đã hoàn thành: <color=yellow>2</color>\r\n\r\nSố rương hiện có: <color=lime>2</color>");
  // The turn narrows the card along x with y kept at 1. At 0.28 s it is almost edge-on and still
  // shows its back, by 0.33 s the face is in place, and by 0.68 s it is back at full width.
  StepFor(0.28);
  EXPECT_NEAR(Card(5)->localScale().x, 0, 0.1);
  EXPECT_FLOAT_EQ(Card(5)->localScale().y, 1);
  EXPECT_EQ(SpriteName(Card(5)), "baichualat");
  StepFor(0.05);
  EXPECT_EQ(SpriteName(Card(5)), "bailat");
  // This prize, of kind "itemrong", is labelled with its sao value; the plain item in the earlier
  // test shows its soluong.
  EXPECT_EQ(TextOf(Card(5)->Child(1)), "5 Sao");
  EXPECT_TRUE(Card(5)->Child(0)->activeSelf());
  StepFor(0.35);
  EXPECT_FLOAT_EQ(Card(5)->localScale().x, 1);

  // A failed flip shows its message and frees the cards.
  Press(Card(7));
  AnswerOf("GetGiaKc", {{"status", "0"}, {"message", "?"}});
  Press(Dialog()->btnChon->sceneObject());
  AnswerOf("MoLaBai", {{"status", "2"}, {"message", "Không đủ kim cương"}});
  EXPECT_EQ(Notices().back(), "Không đủ kim cương");
  // The refusal has to set duocLatBai again, or no card could be flipped after it.
  EXPECT_TRUE(chest->duocLatBai);
  EXPECT_FALSE(Card(7)->Child(0)->activeSelf());
}

// Starts with nine face-up cards. A refused "BatDau" must leave them as they are; just the
// accepted one turns them over, hides their contents and starts the deal.
TEST_F(CardChestTest, ANewChestIsDealtOnlyWhenTheServerAgrees) {
  OpenChest(9, "RuongKhac");
  Press(Part("btnBatDau"));
  AnswerOf("BatDau", {{"status", "2"}, {"message", "Bạn không còn rương"}});
  EXPECT_EQ(Notices().back(), "Bạn không còn rương");
  EXPECT_EQ(SpriteName(Card(2)), "bailat");
  Press(Part("btnBatDau"));
  const json sent = AnswerOf("BatDau", {{"status", "0"}});
  EXPECT_EQ(sent["data"], json({{"nameruong", "Ruong1"}}));
  EXPECT_FALSE(chest->duocLatBai);
  EXPECT_TRUE(Dealer()->enabled());
  EXPECT_EQ(SpriteName(Card(2)), "baichualat");
  EXPECT_FALSE(Card(2)->Child(0)->activeSelf());
}

}  // namespace
}  // namespace game::eventstest
