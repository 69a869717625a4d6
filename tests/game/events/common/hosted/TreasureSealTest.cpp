// The treasure list shared by the seal and blessing screens, and the seal:
// restoring, contributing, unsealing and the rate tiers, on the real
// templates of the test event folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "game/events/common/GiaoDienChucPhuc.h"
#include "game/events/common/MenuPhongAn.h"
#include "game/shell/Inventory.h"
#include "tests/game/events/common/EventScreenFixture.h"
#include "tests/game/events/common/hosted/HostedFixture.h"

namespace game::eventstest {
namespace {

using engine::SceneObject;
using nlohmann::json;

// Feeds made-up server answers to the seal and blessing screens and checks what their shared
// treasure list and the seal show. The seal's path runs from choosing a row and locking it as the
// target, through contributing pearls into three slots, to unsealing, whose outcome empties the
// slots and keeps or clears the target. Entry makes one treasure of the list with its counter of
// taken against limit, and SealAnswer wraps two of them in a full seal state. Screens are opened
// through the shared host, so loops destroy one and run a frame before opening the next.
json Entry(const std::string& name, const std::string& kind, int taken, int limit) {
  return {{"nameitem", name}, {"namekey", name + "-key"}, {"nametv", "Tên " + name}, {"itemgi", kind},
          {"soluong", "x2"}, {"sao", 3}, {"soluongdadoi", taken}, {"maxsoluongdoi", limit}};
}

class TreasureSealTest : public HostedFixture {
 protected:
  // A seal answer: treasures "Vang" (item) and "RongLua" (dragon), locked as
  // `itemkhoa`, with those slots filled.
  static json SealAnswer(const std::string& itemkhoa, std::vector<bool> slots, int attempt = 1) {
    // The requirements sit outside the list, in a map keyed by treasure name: locking "Vang" asks
    // for 5 and "RongLua" for 12. The other numbers differ from each other, so a value shown in
    // the wrong widget is noticed.
    return {{"status", "0"},
            {"GiaoDienPhongAn",
             {{"DanhSachKhoBau", {Entry("Vang", "item", 1, 5), Entry("RongLua", "rong", 0, 1)}},
              {"itemkhoa", itemkhoa},
              {"allitemCongHien", slots},
              {"lanGiaiPhongAn", attempt}}},
            {"yeucaungoctraiKhoBau", {{"Vang", 5}, {"RongLua", 12}}},
            {"tylePhongAn", 35},
            {"NgocTraiVang", 40},
            {"ManhNgocTrai", 7}};
  }
  // Opens the seal as its host does, loads the answer and runs one frame before anything is read.
  MenuPhongAn* OpenSeal(const json& answer) {
    MenuPhongAn* seal = Open<MenuPhongAn>("GiaoDienPhongAn");
    seal->ParseData(Json(answer));
    h.Step();
    return seal;
  }
  static SceneObject* Part(engine::Component* screen, const std::string& path) {
    return screen->sceneObject()->Find(path);
  }
  static SceneObject* Slot(engine::Component* screen, int i) {
    return Part(screen, "Panel/allitemCongHien")->Child(i);
  }
  // The tier names in sibling order, "imgden" included.
  static std::vector<std::string> TierOrder(engine::Component* screen) {
    // Sibling order is the drawing order, so this list tells which tiers lie under the overlay and
    // which one shows above it.
    std::vector<std::string> names;
    SceneObject* tiers = Part(screen, "Panel/imgTangTiLe");
    for (int i = 0; i < tiers->ChildCount(); ++i) names.push_back(tiers->Child(i)->name());
    return names;
  }
  // The name right after the overlay.
  static std::string AboveOverlay(engine::Component* screen) {
    SceneObject* overlay = Part(screen, "Panel/imgTangTiLe/imgden");
    // Needs a sibling after the overlay. There is one as long as the current tier and the frame
    // "khung" follow it.
    return overlay->parent()->Child(overlay->GetSiblingIndex() + 1)->name();
  }
};

TEST_F(TreasureSealTest, RowsShowCountersKindsNamesAndTheChoice) {
  LoadDragons();
  host->nameEvent = "EventTest";
  struct Case {
    const char* what;
    json entry;
    bool blessing;
    std::string counter, picture, count;
    float scale;
  };
  const std::string vang = Inventory::LoadSprite("Vang").get()->name();
  // The treasure is named "RongLua", but its picture is the dragon sprite "RongLua1".
  const std::string rong = Inventory::LoadSpriteRong("RongLua1", -1).get()->name();
  const std::string tim = host->GetSprite("traitimphale").get()->name();
  // The counter is lime below the limit and red from the limit upwards. Kept in 8 bits, 256/255
  // would become 0/255 and turn lime, and 300/300 would read 44/44. A dragon shows its stars in
  // place of "x2" and is drawn at half size.
  const Case cases[] = {
      {"taken below limit", Entry("Vang", "item", 2, 5), false, "<color=lime>2/5</color>", vang, "x2", 1},
      {"taken equal", Entry("Vang", "item", 5, 5), false, "<color=red>5/5</color>", vang, "x2", 1},
      {"no 8-bit wrap", Entry("Vang", "item", 300, 300), false, "<color=red>300/300</color>", vang, "x2", 1},
      {"above limit", Entry("Vang", "item", 256, 255), false, "<color=red>256/255</color>", vang, "x2", 1},
      {"dragon", Entry("RongLua", "rong", 0, 1), false, "<color=lime>0/1</color>", rong, "3 sao", 0.5f},
      {"event item on the blessing", Entry("traitimphale", "itemevent", 0, 2), true, "<color=lime>0/2</color>", tim, "x2", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The blessing looks its requirements up by "namekey", the seal by "nameitem"; the row takes
    // its name from the same key.
    const std::string key = c.blessing ? c.entry["namekey"].get<std::string>() : c.entry["nameitem"].get<std::string>();
    const char* root = c.blessing ? "GiaoDienChucPhuc" : "GiaoDienPhongAn";
    json answer = {{"status", "0"}, {root, {{"DanhSachKhoBau", {c.entry}}, {"itemkhoa", ""}}},
                   {c.blessing ? "yeucauChucPhuc" : "yeucaungoctraiKhoBau", {{key, 9}}}};
    // The two screens are separate types that share the list's layout, so the checks below go
    // through the common component base.
    engine::Component* screen;
    if (c.blessing) {
      auto* s = Open<GiaoDienChucPhuc>(root);
      s->ParseData(Json(answer));
      screen = s;
    } else {
      auto* s = Open<MenuPhongAn>(root);
      s->ParseData(Json(answer));
      screen = s;
    }
    SceneObject* content = Part(screen, "DanhSachItem/Scroll/Content");
    ASSERT_EQ(content->ChildCount(), 1);
    SceneObject* row = content->Child(0);
    EXPECT_TRUE(row->activeSelf());
    EXPECT_EQ(row->name(), key);  // named by the treasure
    EXPECT_EQ(TextOf(row->FindChild("ttxyeucau")), c.counter);
    EXPECT_EQ(TextOf(row->FindChild("txtnameitem")), "Tên " + c.entry["nameitem"].get<std::string>());
    EXPECT_EQ(TextOf(row->FindChild("txtsoitem")), c.count);
    SceneObject* picture = row->Child(1);
    // With the row named by key and the picture by requirement, a path such as
    // "Content/RongLua/12" leads straight to the picture to press.
    EXPECT_EQ(picture->name(), "9");  // named by its requirement
    EXPECT_EQ(SpriteName(picture), c.picture);
    EXPECT_FLOAT_EQ(picture->localScale().x, c.scale);
    EXPECT_FLOAT_EQ(picture->localScale().y, c.scale);

    // Choosing the row fills the preview and allows the lock.
    Press(Part(screen, "Panel/oItem/btnDauCong"));
    EXPECT_TRUE(Part(screen, "DanhSachItem")->activeSelf());
    // Nothing is chosen yet, so there is nothing to lock; pressing a picture is what turns the
    // button on.
    EXPECT_FALSE(Interactable(Part(screen, "DanhSachItem/btnKhoa")));
    Press(picture);
    SceneObject* preview = Part(screen, "DanhSachItem/Oitem")->Child(0);
    EXPECT_TRUE(preview->activeSelf());
    EXPECT_EQ(SpriteName(preview), c.picture);
    // The number is the same requirement in both, but the blessing words it as points gained and
    // the seal as the price of each contribution.
    EXPECT_EQ(TextOf(preview->Child(0)),
              c.blessing ? "Điểm chúc phúc: <color=orange>9</color>" : "Mỗi phong ấn yêu cầu: 9");
    EXPECT_EQ(preview->name(), key);
    EXPECT_TRUE(Interactable(Part(screen, "DanhSachItem/btnKhoa")));
    // Leaving the list drops the choice: the preview hides and the lock goes off, so reopening
    // cannot lock an earlier pick.
    Press(Part(screen, "DanhSachItem/btnThoat"));
    EXPECT_FALSE(Part(screen, "DanhSachItem")->activeSelf());
    EXPECT_FALSE(preview->activeSelf());
    EXPECT_FALSE(Interactable(Part(screen, "DanhSachItem/btnKhoa")));
    host->DestroyMenu(root);
    h.Step();
  }
}

TEST_F(TreasureSealTest, AScreenLoadedAgainListsEachTreasureOnce) {
  MenuPhongAn* seal = OpenSeal(SealAnswer("", {false, false, false}));
  seal->ParseData(Json(SealAnswer("", {false, false, false})));
  h.Step();
  // Two treasures, not four: a second load must replace the rows of the first instead of adding to
  // them.
  EXPECT_EQ(Part(seal, "DanhSachItem/Scroll/Content")->ChildCount(), 2);
}

TEST_F(TreasureSealTest, ARestoredStateShowsTheTargetSlotsAndButtons) {
  struct Case {
    std::vector<bool> slots;
    bool contribute, unseal;
  };
  // Contributing needs a free slot and unsealing needs a filled one. Three filled slots allow just
  // the unseal, none just the contribution, and one filled slot allows both.
  for (const Case& c : {Case{{true, true, true}, false, true}, Case{{true, false, false}, true, true},
                        Case{{false, false, false}, true, false}}) {
    SCOPED_TRACE(::testing::PrintToString(c.slots));
    MenuPhongAn* seal = OpenSeal(SealAnswer("Vang", c.slots));
    EXPECT_EQ(Interactable(Part(seal, "Panel/btnCongHien")), c.contribute);
    EXPECT_EQ(Interactable(Part(seal, "Panel/btnGiaiPhongAn")), c.unseal);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Slot(seal, i)->activeSelf(), c.slots[i]) << i;
      // A filled slot shows the requirement of the locked treasure, 5 for "Vang"; hidden slots
      // have no text worth checking.
      if (c.slots[i]) EXPECT_EQ(TextOf(Slot(seal, i)->Child(1)), "5") << i;
    }
    // With a target locked, the plus button gives way to the treasure's picture, so no second
    // treasure can be picked from here.
    EXPECT_FALSE(Part(seal, "Panel/oItem/btnDauCong")->activeSelf());
    SceneObject* locked = Part(seal, "Panel/oItem/imgKhoBau");
    EXPECT_TRUE(locked->activeSelf());
    EXPECT_EQ(SpriteName(locked), Inventory::LoadSprite("Vang").get()->name());
    EXPECT_EQ(TextOf(locked->Child(0)), "x2");
    EXPECT_EQ(TextOf(Part(seal, "Panel/txtYeuCau")), "Yêu cầu: 5");
    EXPECT_EQ(TextOf(Part(seal, "Panel/imgphantram")->Child(0)), "35%");
    EXPECT_EQ(TextOf(Part(seal, "Panel/itemNgocTraiVang")->Child(1)), "40");
    EXPECT_EQ(TextOf(Part(seal, "Panel/itemManhNgocTrai")->Child(1)), "7");
    host->DestroyMenu("GiaoDienPhongAn");
    h.Step();
  }
}

TEST_F(TreasureSealTest, LockingAndContributingFillTheFirstHiddenSlot) {
  MenuPhongAn* seal = OpenSeal(SealAnswer("", {false, false, false}));
  Press(Part(seal, "Panel/oItem/btnDauCong"));
  // Picks the dragon by row name and requirement, so the texts that follow must say 12 and not the
  // 5 of "Vang".
  Press(Part(seal, "DanhSachItem/Scroll/Content/RongLua/12"));
  Press(Part(seal, "DanhSachItem/btnKhoa"));
  // The answer brings back just the name and the new rate; the picture, star count and requirement
  // shown afterwards come from data the screen already holds.
  const json lock = AnswerOf("KhoaItemPhongAn", {{"status", "0"}, {"itemkhoa", "RongLua"}, {"tylePhongAn", 10}});
  EXPECT_EQ(lock["class"], "EventTest");
  EXPECT_EQ(lock["data"]["nameitem"], "RongLua");
  EXPECT_EQ(Notices().back(), "Đã khóa!");
  EXPECT_FALSE(Part(seal, "DanhSachItem")->activeSelf());
  EXPECT_EQ(TextOf(Part(seal, "Panel/oItem/imgKhoBau")->Child(0)), "3 sao");
  EXPECT_EQ(TextOf(Part(seal, "Panel/txtYeuCau")), "Yêu cầu: 12");
  EXPECT_EQ(TextOf(Part(seal, "Panel/imgphantram")->Child(0)), "10%");
  ASSERT_TRUE(Interactable(Part(seal, "Panel/btnCongHien")));

  // One round more than there are slots, to see what a contribution does when all three are
  // filled.
  for (int slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    Press(Part(seal, "Panel/btnCongHien"));
    h.Step();
    ThongBaoChon* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // The question quotes the requirement in each round, even after answers whose price was
    // higher.
    EXPECT_EQ(dialog->txtThongBao->text, "Cống hiến 12 Ngọc Trai Vàng");
    // Each earlier round sent one request, so the total still equals the round number while the
    // dialog is waiting.
    EXPECT_TRUE(SentOf("CongHienPhongAn").size() == static_cast<size_t>(slot));  // asks first
    Press(dialog->btnChon->sceneObject());
    // The price grows by one each round, so a slot reading 13 or 14 proves it shows the answer's
    // price and not the requirement of 12.
    const json sent = AnswerOf("CongHienPhongAn", {{"status", "0"}, {"giaCongHien", 12 + slot},
                                                   {"NgocTraiVang", 30 - slot}, {"tylePhongAn", 20 + slot}});
    EXPECT_FALSE(sent.contains("data"));
    EXPECT_EQ(Notices().back(), "Đã cống hiến");
    if (slot < 3) {
      EXPECT_TRUE(Slot(seal, slot)->activeSelf());
      EXPECT_EQ(TextOf(Slot(seal, slot)->Child(1)), std::to_string(12 + slot));
      EXPECT_EQ(TextOf(Part(seal, "Panel/itemNgocTraiVang")->Child(1)), std::to_string(30 - slot));
      EXPECT_EQ(TextOf(Part(seal, "Panel/imgphantram")->Child(0)), std::to_string(20 + slot) + "%");
      EXPECT_TRUE(Interactable(Part(seal, "Panel/btnGiaiPhongAn")));
      EXPECT_TRUE(Interactable(Part(seal, "Panel/btnCongHien")));
    } else {
      // All three shown already: the contribute button goes off, nothing else changes.
      EXPECT_FALSE(Interactable(Part(seal, "Panel/btnCongHien")));
      // The third round left 30 - 2 = 28. The fourth answer says 27, and that number must not
      // reach the screen.
      EXPECT_EQ(TextOf(Part(seal, "Panel/itemNgocTraiVang")->Child(1)), "28");
    }
  }
  // The button went off in the last round; the press still gets as far as the dialog, which lets
  // the refusal be checked.
  Press(Part(seal, "Panel/btnCongHien"));
  h.Step();
  Press(Dialog()->btnChon->sceneObject());
  AnswerOf("CongHienPhongAn", {{"status", "1"}, {"message", "Không đủ Ngọc Trai Vàng"}});
  EXPECT_EQ(Notices().back(), "Không đủ Ngọc Trai Vàng");
}

TEST_F(TreasureSealTest, UnsealingLocksTheButtonsThenShowsTheOutcome) {
  struct Case {
    const char* status;
    float wait;  // after the 0.3 s to the circle
    const char* circle;
    const char* notice;
    bool targetKept, contribute;
    std::string above;
  };
  // Success takes 8 s after the circle starts and failure 7 s. Success gives the treasure away and
  // frees the target; failure keeps it, so the player can contribute again at once.
  for (const Case& c : {Case{"0", 8, "Success", "Giải phong ấn thành công!", false, false, "0"},
                        Case{"2", 7, "Failure", "Giải phong ấn thất bại", true, true, "2"}}) {
    SCOPED_TRACE(c.status);
    MenuPhongAn* seal = OpenSeal(SealAnswer("Vang", {true, true, false}));
    Press(Part(seal, "Panel/btnGiaiPhongAn"));
    AnswerOf("GiaiPhongAn", {{"status", c.status}, {"lanGiaiPhongAn", 3}, {"NgocTraiVang", 11}, {"ManhNgocTrai", 2}});
    // Exit is locked along with the other two, so the screen cannot be closed by its button while
    // the outcome is playing.
    for (const char* b : {"Panel/btnGiaiPhongAn", "Panel/btnCongHien", "Panel/btnExit"}) {
      EXPECT_FALSE(Interactable(Part(seal, b))) << b;
    }
    SceneObject* rays = Part(seal, "Panel/allTiaSet");
    // One ray lights for each filled slot: slots 0 and 1 were contributed, so ray 2 stays dark.
    EXPECT_TRUE(rays->Child(0)->activeSelf());
    EXPECT_TRUE(rays->Child(1)->activeSelf());
    EXPECT_FALSE(rays->Child(2)->activeSelf());
    auto* circle = Part(seal, "Panel/MargicCircle")->GetComponent<engine::Animator>();
    // The circle is due at 0.3 s and is looked at on both sides, at 0.25 s and 0.35 s.
    h.StepSeconds(0.25);
    EXPECT_FALSE(circle->GetCurrentStateInfo().IsName(c.circle));
    h.StepSeconds(0.1);
    EXPECT_TRUE(circle->GetCurrentStateInfo().IsName(c.circle));
    // Stops 0.15 s before the end: for success at 8.15 s of 8.3 s, for failure at 7.15 s of 7.3 s.
    // The later step of 0.3 s goes past it.
    h.StepSeconds(c.wait - 0.2);
    EXPECT_FALSE(Interactable(Part(seal, "Panel/btnExit")));  // still playing
    // There may be no notice yet, hence the empty fallback. One left by the earlier case does no
    // harm, as the two outcomes use different texts.
    EXPECT_NE(Notices().empty() ? "" : Notices().back(), c.notice);
    h.StepSeconds(0.3);
    EXPECT_EQ(Notices().back(), c.notice);
    EXPECT_TRUE(Interactable(Part(seal, "Panel/btnExit")));
    // The slots are empty again after either outcome, so unsealing stays off until the next
    // contribution.
    EXPECT_FALSE(Interactable(Part(seal, "Panel/btnGiaiPhongAn")));
    EXPECT_EQ(Interactable(Part(seal, "Panel/btnCongHien")), c.contribute);
    // Contributions are spent whether the unsealing succeeds or fails, and the rate falls back to
    // 0%.
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(Slot(seal, i)->activeSelf());
      EXPECT_FALSE(rays->Child(i)->activeSelf());
    }
    EXPECT_EQ(TextOf(Part(seal, "Panel/imgphantram")->Child(0)), "0%");
    EXPECT_EQ(Part(seal, "Panel/oItem/imgKhoBau")->activeSelf(), c.targetKept);
    EXPECT_EQ(Part(seal, "Panel/oItem/btnDauCong")->activeSelf(), !c.targetKept);
    EXPECT_EQ(Part(seal, "PanelNhanQua")->activeSelf(), !c.targetKept);
    if (c.targetKept) {
      EXPECT_EQ(TextOf(Part(seal, "Panel/itemNgocTraiVang")->Child(1)), "11");
      EXPECT_EQ(TextOf(Part(seal, "Panel/itemManhNgocTrai")->Child(1)), "2");
      EXPECT_EQ(TextOf(Part(seal, "Panel/txtYeuCau")), "Yêu cầu: 5");
    } else {
      // The prize panel must still know the treasure's picture and count although the target
      // itself has been cleared.
      EXPECT_EQ(SpriteName(Part(seal, "PanelNhanQua")->Child(1)), Inventory::LoadSprite("Vang").get()->name());
      EXPECT_EQ(TextOf(Part(seal, "PanelNhanQua")->Child(2)), "x2");
      EXPECT_EQ(TextOf(Part(seal, "Panel/txtYeuCau")), "");
    }
    // A failure moves to the tier of the attempt in the answer, 3, which is tier "2". Success
    // returns to the first tier even though its answer also says 3.
    EXPECT_EQ(AboveOverlay(seal), c.above);
    host->DestroyMenu("GiaoDienPhongAn");
    h.Step();
  }
  // Any other status: its message and nothing else.
  MenuPhongAn* seal = OpenSeal(SealAnswer("Vang", {true, false, false}));
  // A refusal must arrive before any locking or animation: exit stays usable and no ray lights.
  Press(Part(seal, "Panel/btnGiaiPhongAn"));
  AnswerOf("GiaiPhongAn", {{"status", "1"}, {"message", "Chưa đủ"}});
  EXPECT_EQ(Notices().back(), "Chưa đủ");
  EXPECT_TRUE(Interactable(Part(seal, "Panel/btnExit")));
  EXPECT_FALSE(Part(seal, "Panel/allTiaSet")->Child(0)->activeSelf());
}

TEST_F(TreasureSealTest, TheCurrentAttemptsTierIsTheOneAboveTheOverlay) {
  struct Case {
    int attempt;
    std::vector<std::string> order;
  };
  // Four tiers "0".."3", the overlay and the frame.
  const Case cases[] = {
      {1, {"3", "2", "1", "imgden", "0", "khung"}},
      {3, {"3", "1", "0", "imgden", "2", "khung"}},
      {4, {"2", "1", "0", "imgden", "3", "khung"}},
      {0, {"3", "2", "1", "imgden", "0", "khung"}},   // clamped to 1
      {99, {"2", "1", "0", "imgden", "3", "khung"}},  // clamped to the last tier
  };
  MenuPhongAn* seal = OpenSeal(SealAnswer("", {false, false, false}, 2));
  EXPECT_EQ(AboveOverlay(seal), "1");
  // The cases run on one screen, so each call has to give the full order from whatever arrangement
  // the call before left behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attempt);
    seal->LoadHienTiLePhongAn(c.attempt);
    EXPECT_EQ(TierOrder(seal), c.order);
  }
}

TEST_F(TreasureSealTest, ClosingDestroysTheSubMenu) {
  MenuPhongAn* seal = OpenSeal(SealAnswer("", {false, false, false}));
  // The reference turns false once the screen is destroyed, which shows that closing removes the
  // object and does not merely hide it. The host's menu entry must go as well.
  engine::Ref<MenuPhongAn> ref = seal;
  Press(Part(seal, "Panel/btnExit"));
  h.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(host->menuevent.count("GiaoDienPhongAn"), 0u);
}

}  // namespace
}  // namespace game::eventstest
