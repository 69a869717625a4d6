// The blessing screen: the lock's question, blessing answers, a win and the
// bar, on the real template of the test event folder.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Material.h"
#include "game/events/common/GiaoDienChucPhuc.h"
#include "game/net/NetworkManager.h"
#include "game/shell/Inventory.h"
#include "tests/game/events/common/hosted/HostedFixture.h"

namespace game::eventstest {
namespace {

using engine::SceneObject;
using nlohmann::json;

// Opens the screen from a hand-written answer through ParseData, then drives it with button
// presses and answered requests. State is read back from the scene by object path, so renaming an
// object in the template breaks these tests.
class BlessingTest : public HostedFixture {
 protected:
  // An empty itemkhoa means that no prize is locked yet; otherwise it is the namekey of the locked
  // one. done and need are the blessings made and required, and need is looked up under the same
  // key, "vang-100".
  GiaoDienChucPhuc* OpenBlessing(const std::string& itemkhoa, int done = 0, int need = 50) {
    GiaoDienChucPhuc* s = Open<GiaoDienChucPhuc>("GiaoDienChucPhuc");
    json entry = {{"nameitem", "Vang"}, {"namekey", "vang-100"}, {"nametv", "Vàng"}, {"itemgi", "item"},
                  {"soluong", "x100"}, {"soluongdadoi", 0}, {"maxsoluongdoi", 1}};
    s->ParseData(Json({{"status", "0"},
                       {"GiaoDienChucPhuc", {{"DanhSachKhoBau", {entry}}, {"itemkhoa", itemkhoa}, {"dachucphuc", done}}},
                       {"yeucauChucPhuc", {{"vang-100", need}}},
                       {"traitimphale", 9}}));
    h.Step();
    return s;
  }
  static SceneObject* Part(engine::Component* screen, const std::string& path) {
    return screen->sceneObject()->Find(path);
  }
  // Reads the progress that the screen wrote into the material. Without a material it returns -1,
  // which lies outside the bar's 0 to 100 and so cannot pass for an empty bar.
  static float Bar(engine::Component* screen) {
    auto* image = Part(screen, "Panel/TienDoChucPhuc")->Child(1)->GetComponent<engine::Image>();
    return image->material ? image->material->GetFloat("_TienDo") : -1;
  }
  // Presses the five-times button and answers the request at once, returning what was sent. The
  // progress shown comes from the answer, not from the number of blessings asked for.
  json Bless(GiaoDienChucPhuc* s, const json& answer) {
    Press(Part(s, "Panel/btnquayX5"));
    return AnswerOf("ChucPhuc", answer);
  }
};

// Follows the path from an unlocked screen: pick a prize, confirm the lock, then bless. The bless
// buttons stay off until the server has accepted the lock.
TEST_F(BlessingTest, TheLockAsksFirstThenBlessingStarts) {
  GiaoDienChucPhuc* s = OpenBlessing("");
  EXPECT_FALSE(Interactable(Part(s, "Panel/btnquayX1")));
  EXPECT_EQ(TextOf(Part(s, "itemTraitimphale")->Child(1)), "9");
  Press(Part(s, "Panel/oItem/btnDauCong"));
  Press(Part(s, "DanhSachItem/Scroll/Content/vang-100/50"));
  Press(Part(s, "DanhSachItem/btnKhoa"));
  h.Step();
  // Pressing the lock button just raises the question; the request leaves after the dialog's
  // confirm button.
  EXPECT_TRUE(SentOf("KhoaItemPhongAn").empty());
  ThongBaoChon* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->txtThongBao->text,
            "Sau khi Khóa sẽ <color=red>không thể chọn vật phẩm khác</color> cho đến khi Chúc Phúc xong");
  Press(dialog->btnChon->sceneObject());
  const json sent = AnswerOf("KhoaItemPhongAn", {{"status", "0"}, {"itemkhoa", "vang-100"}});
  EXPECT_EQ(sent["class"], "EventTest");
  // The lock goes by the entry's namekey, although the field is called nameitem.
  EXPECT_EQ(sent["data"]["nameitem"], "vang-100");
  EXPECT_EQ(Notices().back(), "Đã khóa!");
  EXPECT_TRUE(Part(s, "Panel/TienDoChucPhuc")->activeSelf());
  EXPECT_TRUE(Interactable(Part(s, "Panel/btnquayX1")));
  EXPECT_TRUE(Interactable(Part(s, "Panel/btnquayX5")));
  EXPECT_EQ(TextOf(Part(s, "Panel/txtYeuCau")), "0/50");
  EXPECT_EQ(Bar(s), 0);
  // While a locked prize is on show the slot's own image is switched off; a win turns it on again.
  EXPECT_FALSE(Part(s, "Panel/oItem")->GetComponent<engine::Image>()->enabled());
  EXPECT_EQ(TextOf(Part(s, "Panel/oItem/imgKhoBau")->Child(0)), "x100");

  // Each bless button sends its own count, forced past a closed gate.
  NetworkManager::isSend = false;
  Press(Part(s, "Panel/btnquayX1"));
  Press(Part(s, "Panel/btnquayX5"));
  NetworkManager::isSend = true;
  const auto blessings = SentOf("ChucPhuc");
  ASSERT_EQ(blessings.size(), 2u);
  EXPECT_EQ(blessings[0]["data"]["solanquay"], "1");
  EXPECT_EQ(blessings[1]["data"]["solanquay"], "5");
}

// Counted from the first answer, the second comes at 0.6 s, the effect is still on at about 1.1 s
// and off at 1.3 s. A second answer that restarted the wait would keep it on until 1.8 s.
TEST_F(BlessingTest, TwoQuickBlessingsShowTheEffectOnceAndHideIt1Point2SecondsAfterTheFirst) {
  GiaoDienChucPhuc* s = OpenBlessing("vang-100", 10, 50);
  SceneObject* effect = Part(s, "animChucPhuc");
  Bless(s, {{"status", "0"}, {"dachucphuc", 15}, {"maxchucphuc", 50}, {"traitimphale", 4}});
  EXPECT_TRUE(effect->activeSelf());
  h.StepSeconds(0.6);
  Bless(s, {{"status", "0"}, {"dachucphuc", 20}, {"maxchucphuc", 50}, {"traitimphale", 3}});
  EXPECT_EQ(TextOf(Part(s, "Panel/txtYeuCau")), "20/50");
  // 20 of 50 gives 40: the bar holds a percentage, not a fraction.
  EXPECT_FLOAT_EQ(Bar(s), 40);
  EXPECT_EQ(TextOf(Part(s, "itemTraitimphale")->Child(1)), "3");
  h.StepSeconds(0.5);  // 1.1 s or so after the first answer
  EXPECT_TRUE(effect->activeSelf());
  h.StepSeconds(0.2);
  EXPECT_FALSE(effect->activeSelf());
  h.StepSeconds(1.2);  // the second answer scheduled no hiding of its own
  EXPECT_FALSE(effect->activeSelf());
  // A refusal must neither play the effect nor move the progress from 20/50.
  Bless(s, {{"status", "1"}, {"message", "Không đủ Trái Tim Pha Lê"}});
  EXPECT_EQ(Notices().back(), "Không đủ Trái Tim Pha Lê");
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(TextOf(Part(s, "Panel/txtYeuCau")), "20/50");
}

TEST_F(BlessingTest, AWinShowsThePrizeHeldForASecondAndAddsAPendingGift) {
  GiaoDienChucPhuc* s = OpenBlessing("vang-100", 45, 50);
  // The gift count is compared with its value before the win, so the test does not depend on where
  // the fixture starts it.
  const int before = box->coqua;
  Bless(s, {{"status", "0"}, {"dachucphuc", 50}, {"maxchucphuc", 50}, {"traitimphale", 1}, {"thanhcong", true}});
  SceneObject* panel = Part(s, "PanelNhanQua");
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_EQ(SpriteName(panel->Child(1)), Inventory::LoadSprite("Vang").get()->name());
  EXPECT_EQ(TextOf(panel->Child(2)), "x100");
  EXPECT_EQ(box->coqua, before + 1);
  // From here on the screen is back in its unlocked state: bless buttons off, progress hidden, and
  // the plus button in place of the prize, so another prize can be chosen.
  EXPECT_FALSE(Interactable(Part(s, "Panel/btnquayX1")));
  EXPECT_FALSE(Interactable(Part(s, "Panel/btnquayX5")));
  EXPECT_FALSE(Part(s, "Panel/txtYeuCau")->activeSelf());
  EXPECT_FALSE(Part(s, "Panel/TienDoChucPhuc")->activeSelf());
  EXPECT_TRUE(Part(s, "Panel/oItem/btnDauCong")->activeSelf());
  EXPECT_FALSE(Part(s, "Panel/oItem/imgKhoBau")->activeSelf());
  EXPECT_TRUE(Part(s, "Panel/oItem")->GetComponent<engine::Image>()->enabled());

  // The first press comes at 0.5 s and the second at 1.05 s, on either side of the one-second
  // hold.
  h.StepSeconds(0.5);
  Press(panel);
  EXPECT_TRUE(panel->activeSelf());  // refused during the first second
  h.StepSeconds(0.55);
  Press(panel);
  EXPECT_FALSE(panel->activeSelf());
}

// The cases cover the edges of the share: 80 of 50 would be 160 and stops at 100, -5 of 50 stops
// at 0, and a maximum of zero or less gives 0 instead of a division.
TEST_F(BlessingTest, TheBarIsAShareWithinZeroToAHundred) {
  struct Case {
    float done, max, bar;
  };
  GiaoDienChucPhuc* s = OpenBlessing("vang-100", 50, 50);
  EXPECT_FLOAT_EQ(Bar(s), 100);  // restored at the maximum
  for (const Case& c : {Case{25, 50, 50}, Case{50, 50, 100}, Case{80, 50, 100}, Case{10, 0, 0}, Case{10, -5, 0},
                        Case{-5, 50, 0}}) {
    SCOPED_TRACE(std::to_string(c.done) + " of " + std::to_string(c.max));
    s->SetThanhProcessChucPhuc(c.done, c.max);
    EXPECT_FLOAT_EQ(Bar(s), c.bar);
  }
  // The bar writes its own material, never the template's shared one.
  EXPECT_EQ(engine::Material::Load("GameData/EventTest/Material/TienDo")->GetFloat("_TienDo"), 0);
}

TEST_F(BlessingTest, ClosingDestroysTheSubMenu) {
  GiaoDienChucPhuc* s = OpenBlessing("");
  // The reference turns false with the screen's destruction, which the raw pointer could not show.
  engine::Ref<GiaoDienChucPhuc> ref = s;
  Press(Part(s, "Panel/btnExit"));
  h.Step();
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace game::eventstest
