#pragma once
// The skill book (menu "MenuSachKiNang"): the player's skills and levels, a
// skill's details, what a locked skill needs and its unlocking, and the
// top-level warning. Server class "Skill"; the top-level check is the plain
// GET "XemSkill/taikhoan/" + account id.
//
// Layout: child 0 the main panel (shown once the list has loaded); child 1
// the unlock panel (child 2 its text, child 4 the six requirement texts,
// child 6 the unlock button). A skill entry of ObjSkill is named by the
// server's skill name; its child 0 is the skill control (named the same):
// child 0 level text (hidden until owned), child 2 icon, child 3 lock mark.
// The detail panel (child 0 of SkillChon): an image and texts 0 level,
// 1 name, 4 damage, 5 rage, 6 description, 7 upgrade text, the last child
// free text.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class SachKiNang : public engine::Component {
 public:
  static void Reflect(engine::Reflector<SachKiNang>& r);

  engine::Ref<engine::SceneObject> TextItem;   // counts of materials 0 to 4
  engine::Ref<engine::SceneObject> ObjSkill;   // the skill list
  engine::Ref<engine::SceneObject> SkillChon;  // holder of the detail panel
  engine::Ref<engine::SceneObject> nameSkill;  // the selected skill control

  // Levels run up to this one; XemNangCap warns from it on.
  static constexpr int kCapToiDa = 30;

  void OnEnable() override;

  void XeminfoSkill(bool nangcap);
  void NangCapSkill();
  void XemNangCap();
  void Exit();

  void LoadItem();
  void ResultXemSkill(const RequestJson& answer);
  void ResultInfoSkill(const RequestJson& answer);
  void ResultNangCap(const RequestJson& answer);

 private:
  void ShowDetail(bool info, const std::string& text);
};

}  // namespace game
