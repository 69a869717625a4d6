// The black dragon's skill button on the real battle screen: the slots a
// line-up leaves hidden are the ones it can take.

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/HacLongAttack.h"
#include "game/net/EventJson.h"
#include "tests/game/battle/HudFixture.h"

namespace game::hudtest {
namespace {

// Feeds line-ups to the HUD as JSON arrays and starts a black dragon by hand to see which skill
// slot its button takes. LoadSkill has to run first: it fills the slots of OSkill's second row
// from the left and leaves the rest hidden, and AbsStart then claims a hidden one. A further
// LoadSkill must take that slot back.
EventJson Json(std::string_view text) {
  auto parsed = EventJson::Parse(text);
  EXPECT_TRUE(parsed.ok());
  return std::move(parsed).value();
}

TEST_F(HudFixture, ABlueBlackDragonTakesTheSkillSlotTheLineUpLeftFree) {
  hud->LoadSkill(Json(R"([{"nameskill":"SamNo","level":"2"},{"nameskill":"DatBom","level":"5"}])"));
  engine::SceneObject* row = hud->OSkill->Child(1);
  ASSERT_FALSE(row->Child(2)->activeSelf()) << "a slot beyond the line-up stays hidden";

  engine::SceneObject* unit = engine::SceneObject::Create("hac1", stage().TeamXanh.Get());
  auto* r = engine::SceneObject::Create("SkillDra", unit)->AddComponent<HacLongAttack>();
  // No record is parsed here, so the side is set by hand, and before AbsStart, which adds the
  // button during that call.
  r->team = Team::TeamXanh;
  r->AbsStart();
  engine::SceneObject* slot = row->Child(2);
  EXPECT_TRUE(slot->activeSelf());
  EXPECT_EQ(slot->name(), "DienKienTuThan");
  EXPECT_EQ(slot->Child(0)->GetComponent<engine::Text>()->text.value(), "");
  // The slot and its child 1, the cover, share one sprite. With the cover hidden and the button
  // interactable, the skill shows as ready.
  EXPECT_EQ(slot->GetComponent<engine::Image>()->sprite, slot->Child(1)->GetComponent<engine::Image>()->sprite);
  EXPECT_FALSE(slot->Child(1)->activeSelf());
  EXPECT_TRUE(slot->GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(row->Child(0)->name(), "SamNo");
  EXPECT_EQ(row->Child(1)->name(), "DatBom");
}

TEST_F(HudFixture, TheBlackDragonsButtonOfOneBattleIsGoneInTheNext) {
  const EventJson twoSkills = Json(R"([{"nameskill":"SamNo","level":"2"},{"nameskill":"DatBom","level":"5"}])");
  hud->LoadSkill(twoSkills);
  engine::SceneObject* row = hud->OSkill->Child(1);
  engine::SceneObject* unit = engine::SceneObject::Create("hac1", stage().TeamXanh.Get());
  auto* r = engine::SceneObject::Create("SkillDra", unit)->AddComponent<HacLongAttack>();
  r->team = Team::TeamXanh;
  r->AbsStart();
  ASSERT_TRUE(row->Child(2)->activeSelf());

  // Slot 1 held a skill and slot 2 the dragon's button. A line-up of one entry must hide both, so
  // loading also clears the slots past its end.
  hud->LoadSkill(Json(R"([{"nameskill":"SamNo","level":"2"}])"));  // the next battle's line-up
  EXPECT_TRUE(row->Child(0)->activeSelf());
  for (int k = 1; k < row->ChildCount(); ++k) EXPECT_FALSE(row->Child(k)->activeSelf()) << "slot " << k;
  // With no entries even slot 0 is hidden.
  hud->LoadSkill(Json("[]"));
  for (int k = 0; k < row->ChildCount(); ++k) EXPECT_FALSE(row->Child(k)->activeSelf()) << "slot " << k;
}

}  // namespace
}  // namespace game::hudtest
