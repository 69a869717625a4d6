#pragma once
// The battle line-up and team-skill screen (menu "MenuDoiHinh"). Two pages:
// the line-up (menuDH) and the team skills (menuskill). The server owns both:
// the screen shows its answers and sends the player's edits.
//
// Line-up: "getDoiHinh" / "xepdoihinh" on the push channel, answered by the
// "itemlairong" keys "rongchinhchien" (the whole line-up) and "editdoihinh"
// (one edit), which reach the cached screen through care::hooksDoiHinh().
// A dragon picture is named "doihinh-" + dragon id; a formation slot's
// number is its position in ContentDoiHinh; a slot or list cell is empty
// when it has no child.
//
// Edits are matched to their answers in order: each "them" / remove press
// remembers its picture, and each confirmed "them" / "xoa" moves the oldest
// remembered picture that still exists (RongChon). A whole line-up
// ("rongchinhchien") or a cleared one ("xoahet") forgets them all.
//
// Team skills: server class "Skill" on the request road. A skill cell of
// ObjectSkill is named by the skill's server name: child 0 its icon,
// child 1 the not-owned cover, child 2 its level text. An equipped slot of
// ObjectSkillChon: its own image is the lock cover (enabled = locked), its
// child 0 the holder (child 0 icon, child 1 level text).

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/net/EventJson.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class MenuDoiHinh : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuDoiHinh>& r);

  engine::Ref<engine::SceneObject> SlotDoiHinh;     // a dragon frame (child 0 picture, 1 stars)
  engine::Ref<engine::SceneObject> SlotItem;        // a list cell; its child 0 is a frame
  engine::Ref<engine::SceneObject> ContentDoiHinh;  // the formation slots
  engine::Ref<engine::SceneObject> ContentItem;     // the list cells
  engine::Ref<engine::Image> RongChon;              // the picture the last confirmed move acts on
  engine::Ref<engine::SceneObject> odotrong;        // an empty formation slot
  engine::Ref<engine::SceneObject> oxanhtrong;      // an empty list cell
  engine::Ref<engine::SceneObject> menuDH, menuskill;
  engine::Ref<engine::SceneObject> ObjectSkill;
  engine::Ref<engine::SceneObject> ObjectSkillChon;
  engine::SpritePtr spriteGdDoiHinh, spriteGdSkill;

  void OnEnable() override;

  // ---- line-up page
  void OpenDoiHinh();
  // s: "them" from list pictures, the template's remove word from
  // formation pictures. Sends s + "-" + id + "-" + slot; nothing when an
  // add finds every slot full.
  void Chon(const std::string& s);
  void SaveDoiHinh();
  void MacDinh();
  void XoaAll();
  // The stats of the pressed frame's dragon (CrGame operation "ChiSoRong").
  void XemChiSoRong();
  void LoadDoihinh(const std::string& id, engine::SpritePtr sprite, const std::string& sao, int i);
  void LoadRong(const std::string& id, engine::SpritePtr sprite, const std::string& sao);
  // The most places a line-up has; a larger count from the server is refused.
  static constexpr int kMaxPlaces = 50;
  void TaoSlotTrong(int slot);
  void AddDoiHinh();
  void Xoa1Rong();
  void Xoahet();
  void CloseMenu();

  // The "itemlairong" keys, on the cached screen. A value that breaks its
  // layout throws PushDataError before anything changes.
  static void OnRongChinhChien(const PushEvent& e);
  static void OnEditDoiHinh(const PushEvent& e);
  void RongChinhChien(const EventJson& data);
  void EditDoiHinh(const EventJson& data);

  // The dragon id of a picture name ("doihinh-" + id); "" for another name.
  static std::string IdCuaHinh(std::string_view name);

  // ---- skill page
  void OpenSkill();
  void ChonSkill();
  void XoaSkill();
  void XoaHetskill();
  void XacNhanskill();
  // The default team skills: not settled, does nothing.
  void MacDinhskill() {}
  void MoKhoaOKyNang();
  void LoadMoKhoa();
  void LoadSkillChon(const std::string& name1, const std::string& name2, const std::string& name3);
  void ResultXemSkill(const RequestJson& answer);

 private:
  struct Rong {
    std::string id, nameobject, tienhoa, sao;
  };
  static std::vector<Rong> DocRong(const EventJson& list, bool boQuaTrong);
  static MenuDoiHinh* Cached();

  void ThemMoi(engine::SceneObject* into, const engine::SceneObject* frameTemplate);
  // The oldest remembered picture still alive becomes RongChon.
  void LayRongChon();
  void ShowPage(bool skill);
  engine::SceneObject* SkillCell(std::string_view name) const;
  // Fills equipped slot i's holder from the skill cell named name; false
  // when no cell carries it.
  bool FillHolder(int i, std::string_view name);

  std::deque<engine::Ref<engine::Image>> choXacNhan_;
};

}  // namespace game
