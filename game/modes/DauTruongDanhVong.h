#pragma once
// The trial arena screen (menu "MenuDauTruongThuThach"): a run of fights
// with a line-up of rented dragons. The player rents dragons into nine
// prepared slots, picks one team skill and confirms; then the screen shows
// the run (line-up, win-streak track, losses) and starts each fight with an
// opponent search. The server class "DauTruongThuThach" keeps the run; its
// success status is "ok".
//
// The screen's five panels are its first five children, in this order:
//   0 preparation: [0] the prepared team ([1] nine slots, [3] total rent,
//     [4] new-run price), [1] the rentable dragons ([1] the list), [2] the
//     skill row (a button per skill, named by it, then one other element)
//   1 fight: [1] the line-up (nine slots, then the chosen skill's icon),
//     [2] the reward track (per step: cell, gift box, done mark),
//     [3] the win-streak count, [4] the loss marks
//   2 opponent search: [2] the opponent's name
//   3 opponent found
//   4 info: [1] attempt, [2] opponent number, [4] losses, [5] rate
// Every button handler acts on the event system's selected object.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class DauTruongDanhVong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<DauTruongDanhVong>& r);

  // Icons of the trial's team skills, each named by its skill.
  std::vector<engine::SpritePtr> spriteSkill;
  engine::SpritePtr odanhan;         // cell of a reached step of the track
  engine::SpritePtr hopquadanhan;    // gift box of a reached step
  engine::SpritePtr ochuanhan;       // cell of a step still ahead (the template's look)
  engine::SpritePtr hopquachuanhan;  // gift box of a step still ahead
  // The skill-help notice on show: the length of its text (0: none).
  std::int16_t id = 0;

  // A rentable dragon tapped: rent it into the prepared team.
  void ChonRongDanh();
  // A prepared-team slot tapped: give its dragon back.
  void TraRong();
  // A skill button tapped: choose that team skill.
  void ChonSkill();
  // A skill button held / released: its help as a quick notice.
  void XemSkill();
  void Offxemskill();
  // The confirm button: the server's price question, whose OK runs XacNhann.
  void XacNhan();
  void XacNhann();
  // The fight panel from a run state.
  void LoadGiaoDien2(const RequestJson& data);
  // The start button: the opponent search, then the fight.
  void BatDau();
  // Leaves the arena for the island.
  void VeNha();

  // The help text of a trial skill; empty for any other name.
  static std::string TextSkill(std::string_view nameskill);

 protected:
  void OnEnable() override;

 private:
  void Opened(const RequestJson& answer);
  void DaThue(const RequestJson& answer, engine::Ref<engine::SceneObject> entry);
  void DaTra(const RequestJson& answer, const std::string& name);
  void DaChonSkill(engine::Ref<engine::SceneObject> button);
  // Fills the prepared-team slots from "DoiHinhChuanBi"; a return also
  // hides the slots of empty entries.
  void FillPrepared(const RequestJson& team, bool hideEmpty);
  void FillRentable(const RequestJson& list);
  engine::Routine TimDoiThu(std::vector<std::string> names);

  engine::SceneObject* Panel(int i) const;
};

}  // namespace game
