#pragma once
// The birthday 2024 event screen (menu "MenuEventSinhNhat2024"): the
// birthday mission map on the request road with the event's class, laid
// over the game scene, with the quest list, the shard exchange and two
// reward sub-screens (the pearl stage and the seal) under its button layer.
// It does not load itself: its opener hands the event's "GetData" answer to
// ParseData.
//
// Template: child 0 the map (its child 0 the map picture with the node list
// and the reward flight template, see MissionMap.h); `giaodiennut1` the
// button layer with "TheLuc", "YeuCau", "menuchonqua", child 11 the dragon
// chooser, "MenuTangToc" and "btnVeNha"; `txttime` the countdown; `btnHuy`
// the mission cancel.

#include <string>

#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/AnimatorController.h"
#include "game/events/autumn_birthday/MissionMap.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/GoHome.h"
#include "game/events/common/TaskList.h"
#include "game/net/RequestJson.h"

namespace engine {
class Camera;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class EventSinhNhat2024 : public EventManager {
 public:
  EventSinhNhat2024();
  static void Reflect(engine::Reflector<EventSinhNhat2024>& r);

  // The open screen; reads null once it is freed.
  static inline engine::Ref<EventSinhNhat2024> ins;

  engine::Ref<engine::SceneObject> giaodiennut1, txttime, btnHuy;
  engine::AnimatorControllerPtr animquacam;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::SpriteRenderer> imgMap;

  MissionMap mission;
  TaskList nhiemvu;
  GoHome venha;

  engine::SceneObject* GetGiaoDienNut1() const override { return giaodiennut1.Get(); }
  void ABSAwake() override;
  void DiemDanhOk(const RequestJson&) override {}

  // Fills the screen from the event's data answer and lays it over the game scene.
  void ParseData(const RequestJson& answer);
  void VeNha() { venha.Run(*this); }
  // "GetGiaoDienNgocTrai" / "GetGiaoDienPhongAn": the sub-screen under the
  // button layer just after "btnVeNha", handed the whole answer.
  void OpenGiaoDienNgocTrai();
  void GetGiaoDienPhongAn();
  void OpenMenuNhiemvu();

  // The mission map's buttons.
  VELMORA_MISSION_BUTTONS(mission)
  void HuyNhiemVu() { mission.HuyNhiemVu(); }

 protected:
  void Update() override { mission.map.Step(); }

 private:
  template <class Screen>
  void OpenSub(const char* method, const char* menu);
  void LayOver();
};

}  // namespace game
