// The shipped templates and pictures of the team skills load and carry the
// parts the stage reaches by position: the bomb's three explosion
// pictures, the card panel's three animated cards and the icon template's
// picture.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/battle/DatBom.h"
#include "tests/game/battle/BattleStage.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// Loads the team skills' templates and pictures from the game's own asset folder and checks the
// structure that the battle code relies on. Root turns a path into the template's root object, or
// null after reporting the load error, and the cases read children and components from it without
// spawning anything. Children are reached by index, so their order and number in the assets are
// part of what is checked.
class SkillTemplates : public ::testing::Test {
 protected:
  // The asset folder is found from the source directory given at build time, so the cases do not
  // depend on the working directory. It has to be set before the first load.
  SkillTemplates() { engine::Resources::SetRoot(std::string(VELMORA_SOURCE_DIR) + "/assets"); }
  static const SceneObject* Root(const std::string& path) {
    auto t = engine::Resources::LoadChecked<engine::Template>(path);
    EXPECT_TRUE(t) << path << ": " << t.error();
    // A load can fail, or succeed with an empty handle. Both end as null here, so callers check
    // the pointer before they use it.
    return t && *t ? (*t)->root() : nullptr;
  }
  BattleWorld world;
};

TEST_F(SkillTemplates, EverySkillEffectLoads) {
  for (const char* name : {"SkillSamNo", "SkillCuongLoan", "SkillDatBom", "SkillBienCuu",
                           "SkillDienKienTuThan", "SkillBangGia", "LoiKeo", "HapHuyetHacLong"}) {
    // A soft check keeps the loop going, so one run names every template that does not load.
    EXPECT_NE(Root(std::string("GameData/Skill/") + name), nullptr) << name;
  }
}

TEST_F(SkillTemplates, TheBombHasItsComponentAnimationAndThreeHiddenPictures) {
  const SceneObject* bom = Root("GameData/Skill/SkillDatBom");
  ASSERT_NE(bom, nullptr);
  EXPECT_NE(bom->GetComponent<DatBom>(), nullptr);
  const auto* anim = bom->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->hasController());
  ASSERT_EQ(bom->ChildCount(), 3);
  // The pictures must start hidden, or all three would be visible as soon as the bomb appears.
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(bom->Child(k)->activeSelf()) << k;
}

TEST_F(SkillTemplates, TheCardPanelHasThreeHiddenAnimatedCards) {
  const SceneObject* panel = Root("GameData/Skill/DienKienTuThan");
  ASSERT_NE(panel, nullptr);
  // Has to hold before the loop, which reads the children 0 to 2.
  ASSERT_EQ(panel->ChildCount(), 3);
  for (int k = 0; k < 3; ++k) {
    const SceneObject* card = panel->Child(k);
    EXPECT_FALSE(card->activeSelf()) << k;
    EXPECT_NE(card->GetComponent<engine::Image>(), nullptr) << k;
    const auto* anim = card->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr) << k;
    EXPECT_TRUE(anim->hasController()) << k;
  }
}

TEST_F(SkillTemplates, TheIconTemplateHasItsPictureAndThePicturesExist) {
  const SceneObject* hud = Root("GameData/Menu/GiaoDienPVP");
  ASSERT_NE(hud, nullptr);
  ASSERT_GE(hud->ChildCount(), 3);
  const SceneObject* icon = hud->Child(0);
  ASSERT_GE(icon->ChildCount(), 1);
  EXPECT_NE(icon->Child(0)->GetComponent<engine::Image>(), nullptr);
  for (const char* picture : {"iconCuongLoanXanh", "iconSamNoXanh", "iconHapHuyetXanh", "iconHapHuyetDo",
                              "iconLoiKeoXanh", "iconHungPhanDo", "doatmenhhaclong", "xhaclong"}) {
    // Loads the sprite itself, so a missing file fails here by its name.
    EXPECT_TRUE(engine::Resources::TryLoad<engine::Sprite>(std::string("GameData/Sprite/") + picture))
        << picture;
  }
}

}  // namespace
}  // namespace game::battletest
