#pragma once
// The pearl stage (sub-menu "GiaoDienNgocTrai" of its host event screen): a
// board of closed pearls opened one at a time with pearls, or with 200
// diamonds when the player has none; each opened pearl shows the prize the
// server drew. The golden pearl unlocks btnQuaAi, which passes to the next
// stage and closes every pearl again. The stage number is the points of a
// milestone track.
//
// The screen's first child holds "AiHienTai" (stage text on its child 0),
// "NgocTraiVang" (golden-pearl count on its child 1), "txtngoctrai" and the
// milestone track "ScrollViewallMocQua". Pearl i is child i of AllNgocTrai,
// with a picture, a button and an animator ("animngoctrai" closed,
// "animngoctraimora" opening).

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "game/events/common/MilestoneTrack.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class EventManager;

class MenuNgocTrai : public engine::Component {
 public:
  MenuNgocTrai();
  static void Reflect(engine::Reflector<MenuNgocTrai>& r);

  // Seconds from an open answer to its prize, from the golden pearl to a
  // usable btnQuaAi, from a prize to its flying copy, and of the prize's
  // growth.
  static constexpr float kOpenTime = 0.4f;
  static constexpr float kUnlockTime = 0.8f;
  static constexpr float kFlyDelay = 0.3f;
  static constexpr float kGrowTime = 0.3f;

  // The host event screen, taken at ParseData.
  engine::Ref<EventManager> ev;
  // A prize icon: a picture with its count text on child 0.
  engine::Ref<engine::SceneObject> quabay;
  engine::Ref<engine::SceneObject> AllNgocTrai;
  engine::SpritePtr oxanh;
  engine::Ref<engine::Button> btnQuaAi;
  // Milestone badges: not yet reached / reached.
  engine::SpritePtr sprite1, sprite2;
  // The pearl count as last shown.
  std::string songoctrai;
  // Paying diamonds was accepted on this screen object.
  bool boquaxacnhan = false;

  // The whole "GetGiaoDienNgocTrai" answer.
  void ParseData(const RequestJson& json);
  // The pressed pearl: opened, or first the diamond question.
  void ChonNgocTrai();
  void MoNgocTrai(int index);
  void BoQuaXacNhan(int index);
  void QuaAi();
  // Claiming a pearl milestone does nothing: the server has no request for it.
  void NhanQuaTichLuy() {}
  void ExitNgocTrai();
  void SetNgocTrai(const std::string& ngoctraivang, const std::string& ngoctrai);
  // Pearl vitri shows the prize of cell qua; quabayy: freshly opened (the
  // golden-pearl panel, an item's flight to the gift button).
  void LoadQuaNgocTrai(std::uint8_t vitri, const RequestJson& qua, bool quabayy);
  void LoadMocQua(const RequestJson& states, const RequestJson& thresholds, int stage);

 private:
  engine::SceneObject* Part(const char* name) const;
  engine::SceneObject* Pearl(int index, const char* what) const;
  void SetStage(const RequestJson& stage);

  MilestoneTrack track_;
};

}  // namespace game
