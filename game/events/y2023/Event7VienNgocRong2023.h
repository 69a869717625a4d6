#pragma once
// The dragon-ball event screen of 2023 (menu "MenuEvent7VienNgocRong2023",
// server class "EventRongThan2023"). Board 1 ("GiaoDien1", the first child)
// holds the claw machine with its wheel pointer (KimQuay), the X1/X10 draw
// buttons and milestone track 1 ("allmocqua"); board 2 ("GiaoDien2") the
// capsule list and the chosen capsule. The screen fills itself from the
// whole "GetData" answer and keeps its event-item counters in step with the
// answers.
//
// Besides the base's sub-menu cache the screen has its own, on the fixed
// folder "GameData/EventRongThan2023/" (the summon menus live there; the
// task list and the shard exchange in the base's). Both pairs are named
// GetCreateMenu / DestroyMenu: write EventManager::DestroyMenu for the base's.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "game/events/common/DrawCost.h"
#include "game/events/common/DrawReveal.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/GoHome.h"
#include "game/events/common/MilestoneTrack.h"

namespace game {

class Event7VienNgocRong2023 : public EventManager {
 public:
  Event7VienNgocRong2023();

  // The live screen; set when it starts.
  static inline engine::Ref<Event7VienNgocRong2023> inss;

  // The server class of the screen's own mechanics.
  static constexpr const char* kLop = "EventRongThan2023";
  // The folder of the own sub-menu cache.
  static constexpr const char* kFolder = "GameData/EventRongThan2023/";

  // ---- set on the template --------------------------------------------------

  // Event-item counters; a counter's holder is named "item" + item name. The
  // seven dragon balls come first.
  std::vector<engine::Ref<engine::Text>> txtallItem;
  // Frames by name: the capsule frames ("xanhduong", "xanhla", "tim",
  // "vang") and the reward grades.
  std::vector<engine::SpritePtr> alltuchat;
  // Event-item pictures by item name (the reward reveal).
  std::vector<engine::SpritePtr> allItemEvent;
  // Capsule pictures by colour ("Lam", "Luc", "Tim", "Vang").
  std::vector<engine::SpritePtr> allCapsuleSprite;
  // Milestone bar segment (not reached / reached) and icons.
  engine::SpritePtr sprite1, sprite2;
  engine::SpritePtr chuaduocnhan, danhan, duocnhan;
  // Animated capsule borders of purple and gold capsules.
  engine::AnimatorControllerPtr VienDo, VienVang;

  // ---- state -----------------------------------------------------------------

  std::string nameitemmua;
  engine::Ref<engine::SceneObject> menumuaitem;
  std::int16_t soluongMuaQueThu = 1;
  // The own sub-menu cache (beside the base's of the same name).
  MenuCache menuevent;
  // The shard chosen in this screen's shard exchange (beside the base's).
  std::string namemanhchon;
  // The last draw answer, kept for its reveal.
  RequestJson allquanhan;
  bool uoc = false;

  // The shared widgets: draw cost labels, reward reveal, track 1, going home.
  DrawCost cost;
  DrawReveal reveal;
  MilestoneTrack track1;
  GoHome venha;

  // ---- opening, counters, capsules ------------------------------------------

  void ParseData(const RequestJson& json);
  // The text of the first counter whose holder is "item" + name; "0" when
  // there is none.
  std::string GetItemEvent(const std::string& name) const;
  // Sets that counter's text; nothing when there is none.
  void SetItemEvent(const std::string& name, const std::string& soluong);
  // Adds soluong to that counter's whole number; nothing when there is none.
  void AddItemEvent(const std::string& name, int soluong);
  // A capsule's frame and animated border by its colour.
  void TaoVien(const std::string& mauu, engine::SceneObject* tf);
  // One capsule cell in the capsule list from a capsule record
  // {"mau", "nameitem", "namecapsule"}, framed by TaoVien when `frame`.
  engine::SceneObject* TaoCapsule(const RequestJson& capsule, bool frame);
  // The capsule's prize picture: a dragon's (nameitem + "1") for names
  // holding "Rong" but "BuiRong", else the bag item's.
  static engine::SpritePtr CapsuleItemSprite(const std::string& nameitem);

  // ---- the own sub-menu cache ---------------------------------------------------

  // A cached menu shown or hidden; otherwise a new copy of the folder's
  // template namemenu under parnet (this screen when null) at its position.
  // Null, logged, when the template is missing.
  engine::SceneObject* GetCreateMenu(const std::string& namemenu, engine::SceneObject* parnet, bool active);
  // Destroys and forgets a cached menu; nothing when it is not cached.
  void DestroyMenu(const std::string& namemenu);

  // ---- the claw machine and track 1 ------------------------------------------------

  // The X1 / X10 buttons: a draw of lanquay, ignored while the pointer turns.
  void QuayMayMan(const std::string& lanquay);
  // The reveal of allquanhan's prizes (started by the pointer when it stops).
  void DelayHienQua();
  // The reveal panel's OK: the prizes fly to the gift button.
  void XacNhanQua() { reveal.XacNhanQua(); }
  void SetYeuCau(const RequestJson& yeucau) { cost.SetYeuCau(yeucau); }
  // Redraws track 1 from the states and the draw total.
  void LoadMocQuaTichLuy(const RequestJson& quatichluy, const std::string& diem);
  // The pressed claim control's row is claimed.
  void NhanQuaTichLuy();

  // Draw totals of track 1: milestone i needs 50 × (i + 1), the bar is full at 2000.
  static constexpr int kMocStep = 50;
  static constexpr float kMocFull = 2000;

  // ---- going home ------------------------------------------------------------------

  void VeNha() { venha.Run(*this); }

  static void Reflect(engine::Reflector<Event7VienNgocRong2023>& r);

  void ABSAwake() override {}
  void DiemDanhOk(const RequestJson& dataupdate) override;

 protected:
  void Start() override { inss = this; }

 private:
  void DrawAnswer(const RequestJson& answer);
  void ClaimAnswer(const RequestJson& answer);
  engine::SceneObject* Board1() const;
  engine::SceneObject* CapsuleList() const;
  // The first counter whose holder is "item" + name, or null.
  engine::Text* Counter(const std::string& name) const;
};

}  // namespace game
