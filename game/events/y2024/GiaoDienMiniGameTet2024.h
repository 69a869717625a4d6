#pragma once
// The rock-paper-scissors mini-game of the Lunar New Year 2024 screen, its
// sub-menu "GiaoDienMiniGame". Each duel costs a lucky red coin (or 200
// diamonds without one); the server picks for the machine, decides the
// result and counts the wins; the screen shows the coin count, the wins on
// the gift slots and out of 8, and the series number.
//
// Child 0 (g) holds "txtXuDoCo", "txtTichLuy", "txtVong", "AllQua" (the gift
// slots), "ObjOanTuXi" with the duel show "KeoBuaBao" (its child 0 the
// animator), "txtKetQua", and the choices "Keo", "Bua", "Bao", each with the
// button the player presses as a child.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/events/common/TaskList.h"
#include "game/net/RequestJson.h"

namespace game {

class GiaoDienMiniGameTet2024 : public engine::Component {
 public:
  GiaoDienMiniGameTet2024();
  static void Reflect(engine::Reflector<GiaoDienMiniGameTet2024>& r);

  static constexpr const char* kMenu = "GiaoDienMiniGame";
  // The duel show runs this long before the result.
  static constexpr float kShowSeconds = 2;
  // The grey of a gift slot not yet won.
  static constexpr float kGrey = 100.0f / 255.0f;

  engine::Ref<engine::SceneObject> g;
  engine::SpritePtr btnToi, btnSang;
  // A duel may be started.
  bool duocchonkeobuabao = true;
  TaskList nhiemvu;

  void ParseData(const RequestJson& answer);
  // A choice button: the confirm dialog for the choice.
  void ChonKeoBuaBao();
  // The confirmed duel of the choice object.
  void XacNhanChonKeoBuaBao(engine::SceneObject* choice);
  void OpenMenuNhiemvu();
  void CloseMenu();

  void SetXuDoMayMan(const std::string& s);
  void SetTxtTichLuy(const std::string& n);
  void SetVong(const std::string& v);
  // Slots 0 .. n - 1 white, the rest grey.
  void LoadAllQua(long long n);

 private:
  engine::SceneObject* Part(const char* name) const;
  void Counters(const RequestJson& answer);
  engine::Routine Duel(engine::Ref<engine::SceneObject> choice, RequestJson answer);

  engine::Ref<engine::SceneObject> clicked_;
};

}  // namespace game
