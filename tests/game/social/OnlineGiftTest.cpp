// The online-gift menu's slots filled from the gift rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/render/RenderResources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/social/QuaOnline.h"
#include "game/Register.h"

namespace game {
namespace {

using engine::SceneObject;

// Feeds gift rows to QuaOnline::ParseData and checks the slot marks and the amount text. The
// constructor builds a small stand-alone slot tree instead of loading the menu's template, and
// ties it to the component through imgQua and txtsoluong. Rows match slots by position, and
// calling ParseData twice on the same tree shows which marks survive a later answer.
class OnlineGift : public ::testing::Test {
 protected:
  OnlineGift() {
    h.Register(engine::RegisterUi);
    h.Register(game::Register);
    engine::InstallRenderResources();
    gift = SceneObject::Create("MenuNhanQuaOnline")->AddComponent<QuaOnline>();
    slots = SceneObject::Create("imgQua");
    for (int i = 0; i < QuaOnline::kSlots; ++i) {
      SceneObject* slot = SceneObject::Create("Qua" + std::to_string(i), slots);
      // Child order matters: 0 is the picture, 1 the "duocnhan" mark and 2 the "danhan" mark, and
      // Ready and Taken read them by these indexes.
      SceneObject::Create("hinh", slot)->AddComponent<engine::Image>();
      SceneObject::Create("duocnhan", slot)->SetActive(false);
      SceneObject::Create("danhan", slot)->SetActive(false);
    }
    gift->imgQua = slots;
    gift->txtsoluong = SceneObject::Create("txtsoluong")->AddComponent<engine::Text>();
  }

  // Rows named Qua<i> with amount i + 1 and the given marks.
  static RequestJson Rows(const std::vector<std::string>& marks) {
    RequestJson rows = RequestJson::Array();
    for (std::size_t i = 0; i < marks.size(); ++i) {
      RequestJson row;
      // The rows share one name, so they differ just in amount and mark.
      row["name"] = "Vang";
      row["soluong"] = static_cast<int>(i + 1);
      row["trangthai"] = marks[i];
      rows.Add(row);
    }
    return rows;
  }
  bool Ready(int i) const { return slots->Child(i)->Child(1)->activeSelf(); }
  bool Taken(int i) const { return slots->Child(i)->Child(2)->activeSelf(); }

  engine::testing::Harness h;
  QuaOnline* gift = nullptr;
  SceneObject* slots = nullptr;
};

TEST_F(OnlineGift, MarksFollowTheStateAndAnUnknownStateKeepsTheOldMarks) {
  std::vector<std::string> marks(QuaOnline::kSlots, "chuaduocnhan");
  marks[0] = "duocnhan";
  marks[1] = "danhan";
  marks[2] = "duocnhan";
  gift->ParseData(Rows(marks));
  EXPECT_TRUE(Ready(0));
  EXPECT_FALSE(Taken(0));
  EXPECT_FALSE(Ready(1));
  EXPECT_TRUE(Taken(1));
  EXPECT_FALSE(Ready(3));
  // Each amount follows a line break, so the text starts with an empty line. Ending at 12 also
  // ties this check to kSlots being 12.
  EXPECT_EQ(gift->txtsoluong->text, "\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12");

  // Slot 0 and 1 in an unknown state keep their marks; slot 2 is claimed.
  marks[0] = "khac";
  marks[1] = "";
  // Slot 2 goes from "duocnhan" to "danhan", so one mark has to go off as the other comes on.
  marks[2] = "danhan";
  gift->ParseData(Rows(marks));
  EXPECT_TRUE(Ready(0));
  EXPECT_TRUE(Taken(1));
  EXPECT_FALSE(Ready(2));
  EXPECT_TRUE(Taken(2));
}

TEST_F(OnlineGift, AShortAnswerFillsTheSlotsItHas) {
  // Set by hand on a slot beyond the two rows, so a ParseData that cleared unreached slots would
  // be noticed.
  slots->Child(5)->Child(1)->SetActive(true);
  gift->ParseData(Rows({"danhan", "duocnhan"}));
  EXPECT_TRUE(Taken(0));
  EXPECT_TRUE(Ready(1));
  EXPECT_TRUE(Ready(5)) << "a slot the answer does not reach keeps its marks";
  EXPECT_EQ(gift->txtsoluong->text, "\n1\n2");
}

}  // namespace
}  // namespace game
