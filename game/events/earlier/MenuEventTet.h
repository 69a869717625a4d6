#pragma once
// The earlier Lunar New Year screen (menu "MenuEventTet"), a member of the
// earlier screens' frame that is only hidden when left: every showing loads
// it with "GetDataEventTet" (while LoadLixi is set) under the wait overlay.
// A tree carries the red envelopes the server grants; a tap harvests one
// and it flies to the gift button. Beside the tree: the quest lines, the
// prizes exchanged for red, gold and green envelopes from the bag, the gold
// and silver dragon summon and the dragon-information button.
//
// Panels (children of the screen): 0 the main panel (the tree, the quests,
// the prize list and the buttons); the cost pop-up YeuCauLiXi (children 0-2
// the cost rows for red, gold and green envelopes, 3 the exchange button)
// and the summon panel are set on the template.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/events/earlier/EventFrame.h"
#include "game/events/earlier/Widgets.h"

namespace game {
class CrGame;
class Inventory;
}  // namespace game

namespace game::earlier {

// An envelope on the tree: after a random wait in [0.1, 1.0] s it starts its
// sprite animation, so the envelopes do not swing in step.
class Baolixi : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Baolixi>&) {}
  static constexpr float kWaitMin = 0.1f;
  static constexpr float kWaitMax = 1.0f;

 protected:
  void Start() override;
};

class MenuEventTet : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuEventTet>& r);
  static constexpr const char* kMenu = "MenuEventTet";
  // How far from the tree an envelope hangs: x within ±kSpreadX (a float),
  // y one of the whole numbers within ±kSpreadY.
  static constexpr float kSpreadX = 2.5f;
  static constexpr int kSpreadY = 2;

  static FrameRecord Frame();

  MenuEventTet();

  // Set on the template.
  engine::Ref<engine::SceneObject> CayLiXi, baolixi, Allnhiemvu, ContentManh, ObjectManh, YeuCauLiXi;
  engine::Ref<engine::SceneObject> AllmanhRong, menudoimanhrong, hieuungtrieuhoi, btnTrieuHoi, imgRong;
  // The screen loads when shown only while this is set.
  bool LoadLixi = true;
  // Taken at creation from the main camera's object (else the running game's).
  engine::Ref<CrGame> crgame;
  engine::Ref<Inventory> inventory;

  EventFrame frame;
  Exchange doimanh;
  Summon trieuhoi;

  // ---- button handlers ----
  void NhanLixi();
  VELMORA_EARLIER_EXCHANGE_METHODS(doimanh, trieuhoi)
  void XemThongTinRong();
  void VeNha() { frame.VeNha(); }

  // Hangs one more envelope on the tree.
  void MocLiXi();
  // The envelopes on the tree (its children but the fixed one).
  int Envelopes() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { frame.OnDisable(); }

 private:
  bool Loaded(const RequestJson& answer);
};

}  // namespace game::earlier
