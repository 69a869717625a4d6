// The battle-mode types that the connection, shell and island code reach:
// made by the names the data uses, fields settable from data.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "game/modes/LoiDai.h"
#include "game/battle/Register.h"
#include "game/modes/Register.h"
#include "game/battle/VienChinh.h"

namespace game {
namespace {

using engine::SceneObject;

TEST(ModesStandIns, MadeByNameWithTheStageFieldsFromData) {
  engine::testing::Harness h;
  h.Register(battle::Register);
  h.Register(modes::Register);
  // Each type is created from its name as text, as data does it, so a renamed or unregistered type
  // fails here with its name in the message.
  for (const char* name : {"GiaoDienPVP", "DauTruongOnline", "LoiDai", "GiaoDienLanSu"}) {
    EXPECT_TRUE(SceneObject::Create(name)->AddComponent(name).ok()) << name;
  }

  SceneObject* stage = SceneObject::Create("VienChinh");
  auto added = stage->AddComponent("VienChinh");
  ASSERT_TRUE(added.ok()) << added.error();
  // Adding the component is enough to set the static reference; no frame is run in between.
  ASSERT_EQ(VienChinh::vienchinh.Get(), *added) << "the connection code reaches the stage here";

  const engine::TypeInfo* type = h.registry().Find("VienChinh");
  ASSERT_NE(type, nullptr);
  // An enum field accepts a plain number from data: 6 must arrive as CheDoDau::Online. Renumbering
  // that enum would change the meaning of stored data.
  EXPECT_TRUE(type->SetField(**added, "chedodau", engine::Value(6)).ok());
  EXPECT_EQ(VienChinh::vienchinh->chedodau, CheDoDau::Online);
  EXPECT_TRUE(type->SetField(**added, "dangdau", engine::Value(true)).ok());
  EXPECT_TRUE(VienChinh::vienchinh->dangdau);
  // Pictures set from scene data by path; a missing picture gives a placeholder.
  EXPECT_TRUE(
      type->SetField(**added, "ChienTuongVang", engine::Value("GameData/Sprite/ChienTuongVang"))
          .ok());
  ASSERT_TRUE(VienChinh::vienchinh->ChienTuongVang);
  EXPECT_EQ(VienChinh::vienchinh->ChienTuongVang->name(), "ChienTuongVang");
}

TEST(ModesStandIns, TheLobbyTakesTheCanvasTaggedAtCreation) {
  engine::testing::Harness h;
  SceneObject* canvas = SceneObject::Create("CanvasS");
  // The tag has to be set before the lobby component is added. The lookup happens during
  // AddComponent, as no frame runs before the check.
  canvas->SetTag("CanvasS");
  auto* lobby = SceneObject::Create("menuLoiDai")->AddComponent<LoiDai>();
  EXPECT_EQ(lobby->CanvasS.Get(), canvas);
}

TEST(ModesStandIns, WithoutCanvasTheLobbyKeepsNull) {
  engine::testing::Harness h;
  // Without a tagged canvas the lookup finds nothing. The component must still be created, with an
  // empty reference that its users have to test.
  auto* lobby = SceneObject::Create("menuLoiDai")->AddComponent<LoiDai>();
  EXPECT_FALSE(lobby->CanvasS);
}

}  // namespace
}  // namespace game
