// The quest rows and the gift box as the login snapshot and the pushes use
// them, on small scene trees laid out as the menu templates are.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Graphics.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/social/HopQua.h"
#include "game/social/NhiemVu.h"
#include "game/Register.h"
#include "tests/CaseName.h"

namespace game {
namespace {

using engine::SceneObject;

// Returns the new component so that a caller can wire it to a field; most callers here just need
// it to exist.
engine::Text* TextOn(SceneObject* o) {
  return o->AddComponent<engine::Text>();
}
// There is no null check, so the object must already carry a Text.
std::string TextOf(SceneObject* o) {
  return o->GetComponent<engine::Text>()->text;
}

// A quest row: child 0 (unused), child 1 / child 0 the progress, child 2 the
// quest text, child 3 the done mark (hidden), child 4 the action control.
SceneObject* MakeRow(SceneObject* list, const std::string& name) {
  // The menu code and the tests reach these parts by child index, so the order of creation is the
  // layout. Adding or moving a child here shifts the ones after it.
  SceneObject* row = SceneObject::Create(name, list);
  SceneObject::Create("icon", row);
  TextOn(SceneObject::Create("progress", SceneObject::Create("bar", row)));
  TextOn(SceneObject::Create("text", row));
  SceneObject::Create("done", row)->SetActive(false);
  SceneObject::Create("go", row);
  return row;
}

// The locked row: child 1 the unlock control with its price text, child 2
// the message.
SceneObject* MakeLockedRow(SceneObject* list) {
  SceneObject* locked = SceneObject::Create("Khoa", list);
  // Starts hidden, so a test can tell that an update brought it up.
  locked->SetActive(false);
  SceneObject::Create("icon", locked);
  TextOn(SceneObject::Create("price", SceneObject::Create("btnMoKhoa", locked)));
  TextOn(SceneObject::Create("message", locked));
  return locked;
}

class QuestMenu : public ::testing::Test {
 protected:
  // Wires the menu by hand instead of loading the scene. ContentNvRong is left unset on purpose of
  // the test that updates a missing dragon list.
  QuestMenu() {
    h.Register(engine::RegisterUi);
    h.Register(game::Register);
    menu = SceneObject::Create("MenuNhiemVu")->AddComponent<NhiemVu>();
    daily = SceneObject::Create("ContentNVHangNgay");
    // The daily list ends up with rows 0 to 3, the title at 4 and the locked row at 5.
    for (int i = 0; i < 4; ++i) MakeRow(daily, "row" + std::to_string(i));
    TextOn(SceneObject::Create("title", daily));
    dailyLocked = MakeLockedRow(daily);
    experience = SceneObject::Create("ContentNvExp");
    // Experience rows start inactive, and their names matter: they are looked up by name, whereas
    // daily rows are filled by index and then renamed.
    MakeRow(experience, "nvexp_caprong")->SetActive(false);
    MakeRow(experience, "nvexp_thuhoach")->SetActive(false);
    MakeLockedRow(experience);
    dailyRewards = SceneObject::Create("QuaNhanHangNgay");
    menu->ContentNVHangNgay = daily;
    menu->ContentNvExp = experience;
    menu->QuaNhanHangNgay = dailyRewards;
  }

  engine::testing::Harness h;
  // These pointers do not own anything; the objects belong to the scene trees built in the
  // constructor.
  NhiemVu* menu = nullptr;
  SceneObject* daily = nullptr;
  SceneObject* dailyLocked = nullptr;
  SceneObject* experience = nullptr;
  SceneObject* dailyRewards = nullptr;
};

struct DoneCase {
  const char* name;
  const char* progress;
  bool done;
};

// The quotes keep the empty progress visible in failure messages.
void PrintTo(const DoneCase& c, std::ostream* os) {
  *os << '"' << c.progress << '"';
}

// Needs no scene, because IsDone is static and works from the progress text alone.
class QuestDoneTable : public ::testing::TestWithParam<DoneCase> {};

TEST_P(QuestDoneTable, DoneWhenTheCountReachesTheTotal) {
  EXPECT_EQ(NhiemVu::IsDone(GetParam().progress), GetParam().done);
}

// TenOfNine and NineOfTen catch a comparison made on text: as strings "10" sorts before "9", but
// as numbers 10 reaches 9 and 9 does not reach 10. ZeroOfZero counts as done because 0 reaches 0,
// while text without two readable numbers is not done.
INSTANTIATE_TEST_SUITE_P(
    Table, QuestDoneTable,
    ::testing::Values(DoneCase{"Equal", "3/3", true}, DoneCase{"Below", "2/3", false},
                      DoneCase{"Above", "5/3", true}, DoneCase{"TenOfNine", "10/9", true},
                      DoneCase{"NineOfTen", "9/10", false}, DoneCase{"ZeroOfZero", "0/0", true},
                      DoneCase{"NoSlash", "3", false}, DoneCase{"NotANumber", "a/3", false},
                      DoneCase{"Empty", "", false}),
    ::testsupport::CaseName{});

TEST_F(QuestMenu, DailyRowsAreFilledRenamedAndMarkedDone) {
  menu->AddinfoNhiemVuHangNgay(0, "Thu hoạch 3 lần", "2/3", "nvthuhoach");
  menu->AddinfoNhiemVuHangNgay(1, "Cho rồng ăn", "5/5", "nvchoan");
  menu->AddinfoNhiemVuHangNgay(7, "none", "1/1", "nvnone");  // no such row: ignored
  // The pointer stays usable through the whole test since updates refill the row in place. From
  // here on the row answers to "nvthuhoach", the key that the later updates use.
  SceneObject* row0 = daily->Child(0);
  EXPECT_EQ(row0->name(), "nvthuhoach");
  EXPECT_EQ(TextOf(row0->Child(2)), "Thu hoạch 3 lần");
  EXPECT_EQ(TextOf(row0->Child(1)->Child(0)), "2/3");
  EXPECT_FALSE(row0->Child(3)->activeSelf());
  EXPECT_TRUE(daily->Child(1)->Child(3)->activeSelf());

  // A push completes the first row; a later push never hides the mark.
  menu->UpdateNhiemVu("nvthuhoach", "3/3", "nhiemvuhangngay");
  EXPECT_TRUE(row0->Child(3)->activeSelf());
  EXPECT_EQ(TextOf(row0->Child(1)->Child(0)), "3/3");
  // The text follows the update down to 1/3 while the mark stays, so the two can disagree after a
  // push with less progress.
  menu->UpdateNhiemVu("nvthuhoach", "1/3", "nhiemvuhangngay");
  EXPECT_TRUE(row0->Child(3)->activeSelf());
  EXPECT_EQ(TextOf(row0->Child(1)->Child(0)), "1/3");

  // Unknown keys and lists change nothing.
  menu->UpdateNhiemVu("nvkhac", "9/9", "nhiemvuhangngay");
  // The key exists but the list name does not, so the key alone must not be enough to find a row.
  // The single check after these calls covers them all, as a wrong match would have written 9/9.
  menu->UpdateNhiemVu("nvthuhoach", "9/9", "nhiemvuabc");
  menu->UpdateNhiemVu("nvthuhoach", "9/9", "nhiemvurong");  // no dragon list set
  EXPECT_EQ(TextOf(row0->Child(1)->Child(0)), "1/3");
}

// Filling an experience row also activates it, and its go control is the opposite of its done
// mark: 1/2 shows the control, 4/4 shows the mark.
TEST_F(QuestMenu, ExperienceRowsAreFoundByName) {
  menu->AddinfoNhiemVuExp("Nâng cấp rồng", "1/2", "nvexp_caprong");
  menu->AddinfoNhiemVuExp("Thu hoạch", "4/4", "nvexp_thuhoach");
  // No row has this name, so the call must pass without effect or failure.
  menu->AddinfoNhiemVuExp("none", "1/1", "nvexp_none");
  SceneObject* level = experience->Child(0);
  SceneObject* harvest = experience->Child(1);
  EXPECT_TRUE(level->activeSelf());
  EXPECT_FALSE(level->Child(3)->activeSelf());
  EXPECT_TRUE(level->Child(4)->activeSelf());
  EXPECT_TRUE(harvest->Child(3)->activeSelf());
  EXPECT_FALSE(harvest->Child(4)->activeSelf());  // the go control hides when done

  // An update has to switch both the mark and the go control, just as the first fill does.
  menu->UpdateNhiemVu("nvexp_caprong", "2/2", "nhiemvuexp");
  EXPECT_TRUE(level->Child(3)->activeSelf());
  EXPECT_FALSE(level->Child(4)->activeSelf());
}

// With the key "Khoa" the progress argument is no count. It is either the price to show on the
// unlock control, or the word "Khoa" itself, which means that nothing is left to unlock.
TEST_F(QuestMenu, KhoaShowsTheLockedRowWithPriceOrAllDone) {
  menu->UpdateNhiemVu("Khoa", "50 Kim Cương", "nhiemvuhangngay");
  EXPECT_FALSE(dailyRewards->activeSelf());
  EXPECT_TRUE(dailyLocked->activeSelf());
  EXPECT_EQ(TextOf(dailyLocked->Child(1)->Child(0)), "50 Kim Cương");
  EXPECT_EQ(TextOf(dailyLocked->Child(2)), "Nhiệm vụ đang khóa, bạn hãy mở khóa nhé");
  EXPECT_TRUE(dailyLocked->Child(1)->activeSelf());

  // The locked row is already up from the first update, so this checks the change from one state
  // to the other: the control goes and the message is replaced.
  menu->UpdateNhiemVu("Khoa", "Khoa", "nhiemvuhangngay");
  EXPECT_FALSE(dailyLocked->Child(1)->activeSelf());
  EXPECT_EQ(TextOf(dailyLocked->Child(2)), "Đã hoàn thành hết nhiệm vụ trong ngày");
}

class GiftBox : public ::testing::Test {
 protected:
  // Sets up what ThemQua needs; the friend badge, sprites and slots are added by the test that
  // uses them.
  GiftBox() {
    h.Register(engine::RegisterUi);
    h.Register(game::Register);
    SceneObject* button = SceneObject::Create("btnQuaOnline");
    box = button->AddComponent<HopQua>();
    badge = SceneObject::Create("Coqua", button);
    box->Coqua = badge;
    box->txtSoQua = TextOn(SceneObject::Create("txtSoQua", badge));
    panel = SceneObject::Create("menuNhanQua");
    box->menuNhanQua = panel;
    box->Slot = SceneObject::Create("Slot", panel);
    // A fixed first child of Slot, there to show that clearing the gifts spares it.
    SceneObject::Create("Header", box->Slot.Get());
    box->Thongbaoconnua = SceneObject::Create("Thongbaoconnua", panel);
  }

  // Makes a white, opaque square of w by w pixels at four bytes each, so w = 4 takes 64 bytes.
  // Each call creates a new sprite, which lets the tests tell the looks apart by comparing
  // sprites.
  engine::SpritePtr Sprite(int w) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * w * 4), 255);
    return engine::Sprite::Create(engine::Graphics::renderer().CreateTexture(w, w, px.data()));
  }

  engine::testing::Harness h;
  HopQua* box = nullptr;
  SceneObject* badge = nullptr;
  SceneObject* panel = nullptr;
};

TEST_F(GiftBox, ThemQuaShowsTheCountOrClosesEverything) {
  box->ThemQua(3);
  EXPECT_EQ(box->coqua, 3);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(box->txtSoQua->text, "3");

  // Slot now holds the header and one gift, so the count of 1 further down means that the gift
  // went and the header stayed.
  SceneObject::Create("QuaVang", box->Slot.Get());
  box->ThemQua(0);
  EXPECT_EQ(box->coqua, 0);
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(box->Thongbaoconnua->activeSelf());
  // The frame runs before the children are counted, so that a removal put off until then is
  // included.
  h.Step();
  EXPECT_EQ(box->Slot->ChildCount(), 1);
  EXPECT_EQ(box->txtSoQua->text, "3");  // the hidden badge keeps its old number

  // A negative count is stored unchanged, not clamped to zero, but hides the badge just as zero
  // does.
  box->ThemQua(-2);
  EXPECT_EQ(box->coqua, -2);
  EXPECT_FALSE(badge->activeSelf());
}

// The slots are filled in order: with 2 received and 3 claimable, slots 0 and 1 are received, 2 to
// 4 claimable, and 5 and 6 keep their template state.
TEST_F(GiftBox, FriendSlotsReceivedThenClaimableThenUntouched) {
  SceneObject* friendBadge = SceneObject::Create("coquafriend");
  TextOn(SceneObject::Create("number", friendBadge));
  box->coquafriend = friendBadge;
  box->imgquaDuocNhan = Sprite(4);
  box->ImgquaKhongDuocNhan = Sprite(5);
  box->thedanhan = Sprite(6);
  // Differs from the three sprites given to the box, so an untouched slot can be told from one
  // that was set.
  const engine::SpritePtr templateLook = Sprite(7);
  for (int k = 0; k < 7; ++k) {
    SceneObject* slot = SceneObject::Create("imgQua" + std::to_string(k));
    auto* image = slot->AddComponent<engine::Image>();
    image->sprite = templateLook;
    slot->AddComponent<engine::Button>();
    SceneObject* stamp = SceneObject::Create("stamp", slot);
    stamp->AddComponent<engine::Image>();
    // Hidden at first, so only the received slots can end up with a visible stamp.
    stamp->SetActive(false);
    // The position in imgQua, not the object name, decides which slot a gift lands in.
    box->imgQua.push_back(image);
  }
  // Both counts must be set before LoadQuaFriend, which takes no arguments and works from these
  // fields.
  box->SoquaDanhan = 2;
  box->SoquaFriend = 3;
  box->LoadQuaFriend();

  EXPECT_TRUE(friendBadge->activeSelf());
  EXPECT_EQ(TextOf(friendBadge->Child(0)), "3");
  for (int k = 0; k < 7; ++k) {
    engine::Image* slot = box->imgQua[static_cast<std::size_t>(k)].Get();
    auto* button = slot->GetComponent<engine::Button>();
    SceneObject* stamp = slot->sceneObject()->Child(0);
    // The limits follow from the counts: below 2 is received, and below 2 + 3 = 5 is claimable.
    if (k < 2) {
      EXPECT_EQ(slot->sprite, box->ImgquaKhongDuocNhan) << k;
      EXPECT_FALSE(button->interactable) << k;
      EXPECT_TRUE(stamp->activeSelf()) << k;
      EXPECT_EQ(stamp->GetComponent<engine::Image>()->sprite, box->thedanhan) << k;
      EXPECT_EQ(box->boolqua[static_cast<std::size_t>(k)], "danhan") << k;
    } else if (k < 5) {
      EXPECT_EQ(slot->sprite, box->imgquaDuocNhan) << k;
      EXPECT_TRUE(button->interactable) << k;
      EXPECT_FALSE(stamp->activeSelf()) << k;
      EXPECT_EQ(box->boolqua[static_cast<std::size_t>(k)], "coqua") << k;
    } else {
      EXPECT_EQ(slot->sprite, templateLook) << k;
      // An empty entry means neither received nor claimable, which is distinct from both strings.
      EXPECT_FALSE(box->boolqua[static_cast<std::size_t>(k)].has_value()) << k;
    }
  }

  // With no claimable gifts left the badge hides, even though SoquaDanhan is still 2.
  box->SoquaFriend = 0;
  box->LoadQuaFriend();
  EXPECT_FALSE(friendBadge->activeSelf());
}

}  // namespace
}  // namespace game
