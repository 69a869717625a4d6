#pragma once
// The birthday mission map: milestone nodes on a map the player drags, the
// requirements of the node whose mission was taken, dragon hand-ins from the
// bag, a timed journey (energy bottles shorten it) and its completion, whose
// gift flies to the HUD gift button. Both birthday screens own one: the 2023
// screen on the plain road (PlainMissionRoad), the 2024 screen on the request
// road with its event class (RequestMissionRoad). MissionRules holds what the
// two years do differently.
//
//   MenuX() : mission(*this, MissionRules::For(MissionYear::y2024),
//                     std::make_unique<RequestMissionRoad>(*this, [this] { return nameEvent; })) {
//     mission.config.screen = [this] { return sceneObject(); };
//     mission.config.layer = [this] { return giaodiennut1.Get(); };  ...
//   }
//   void Update() override { mission.map.Step(); }
//
// Scene parts (child numbers from 0): node list = screen 0/0/0 (one node per
// milestone named with its number; node 0/0 the icon, node 1 the completed
// look); reward flight template = screen 0/0/1; on the button layer the
// stamina counter (part/0/0), the requirement panel (0 title, 2 the list:
// rows then the duration line), the reward panel (1 text, 2/0 picture with
// its amount text, 2/1 accept), the dragon chooser, the bottle menu (3 owned,
// 5 chosen, 7 fill, 8 minutes); the countdown text (0 label, 1 start,
// 2 complete).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "game/events/common/DraggableMap.h"
#include "game/net/RequestJson.h"

namespace engine {
class Camera;
class Component;
class SceneObject;
}  // namespace engine

namespace game {

enum class MissionYear { y2023, y2024 };

// A part of the button layer: the child named `name`, or child `index` when
// no name is given.
struct MissionPart {
  std::string name;
  int index = -1;
};

// What differs between the two years.
struct MissionRules {
  MissionYear year = MissionYear::y2024;
  // The load's "batdaunhiemvu" text that means the journey runs.
  std::string runningWord;
  // The success word of looking at a node, and whether its refusal shows
  // "message" (else "status").
  std::string lookOk;
  bool lookRefusalMessage = false;
  // The load's "sec" read from its text (else as a number).
  bool secFromText = false;
  // Every action shows the wait overlay (else only completing and the
  // bottle menu).
  bool overlayEveryAction = false;
  // A raise of the bottle stepper is capped by the owned bottles and the
  // room left, and lowering works at the cap (else the cap blocks both).
  bool cappedRaise = false;
  // The mission can be cancelled (the cancel button follows the node).
  bool cancel = false;
  // Where the button layer keeps its parts.
  MissionPart stamina, requirements, reward, chooser, bottles;

  static MissionRules For(MissionYear year);
};

// How the machine's requests travel. method is the request-road method;
// fields are sent in order as decimal texts; overlay shows the wait overlay
// before sending. done runs with the answer while the owner lives; a road
// that failed to deliver hands a refusal or nothing, as its year does.
class MissionRoad {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;
  using Done = std::function<void(const RequestJson&)>;
  virtual ~MissionRoad() = default;
  virtual void Ask(std::string_view method, const Fields& fields, bool overlay, Done done) = 0;
};

// 2024: {"class": cls(), "method", "data": fields} (no "data" without fields).
class RequestMissionRoad : public MissionRoad {
 public:
  RequestMissionRoad(engine::Component& owner, std::function<std::string()> cls);
  void Ask(std::string_view method, const Fields& fields, bool overlay, Done done) override;

 private:
  engine::Ref<engine::Component> owner_;
  std::function<std::string()> cls_;
};

// 2023: a plain GET of action + "/taikhoan/" + account id + "/" key "/" value
// for each field, each value percent-encoded on its own; the hand-in's
// "allrong" ids are encoded one by one with their "*" kept. Every request
// shows the wait overlay until its answer is handled; a failed transfer or
// an answer that is no JSON object shows "Lỗi" and hands nothing.
class PlainMissionRoad : public MissionRoad {
 public:
  explicit PlainMissionRoad(engine::Component& owner);
  void Ask(std::string_view method, const Fields& fields, bool overlay, Done done) override;
  // The plain action of a request-road method ("XacNhanRong" -> "NVRONG").
  static std::string Action(std::string_view method);
  // The path after the account id: "/key/value"... with the rules above.
  static std::string Tail(const Fields& fields);

 private:
  engine::Ref<engine::Component> owner_;
};

class MissionMap {
 public:
  struct Config {
    // The screen's object (its child 0 is the map) and its button layer.
    std::function<engine::SceneObject*()> screen;
    std::function<engine::SceneObject*()> layer;
    // The countdown text, the 2024 cancel button, the gift button the
    // rewards fly to and the moving look of open gift nodes.
    std::function<engine::SceneObject*()> txttime;
    std::function<engine::SceneObject*()> btnHuy;
    std::function<engine::SceneObject*()> btnHopQua;
    std::function<engine::AnimatorControllerPtr()> animquacam;
    // The picture of an event item by name (null: left as it was).
    std::function<engine::SpritePtr(std::string_view)> eventPicture;
  };

  MissionMap(engine::Component& host, MissionRules rules, std::unique_ptr<MissionRoad> road);
  MissionMap(const MissionMap&) = delete;
  MissionMap& operator=(const MissionMap&) = delete;

  Config config;
  const MissionRules& rules() const { return rules_; }

  // The map drag and camera clamp; its afterDrag runs the countdown.
  DraggableMap map;
  float timeSec = 0;
  bool dem = false;
  int vitrichon = 0;
  bool hoanthanh = true;
  float BinhNangLuongchon = 0;
  float giamthoigian = 0;
  float maxgiam = 0;

  // Lays the screen over the game scene: the button layer first under the
  // top layer (tagged "trencung"; resetLayer: at (0, 0, 0), scale 1, no
  // offsets), the screen under the battle stage ("vienchinh"), the gift
  // button on the top layer, the HUD and the current island hidden, the
  // camera at size 5 without pinch zoom over the map (z -10), the map and
  // no loading screen. Run again, it moves nothing twice.
  void LayOver(engine::Camera* cam, engine::SceneObject* gift, bool resetLayer);

  // ---- state from answers ----------------------------------------------------
  // A load's mission state: state holds "theluc", "infomocnv", "odanglam",
  // "mocnhiemvu", "batdaunhiemvu", "sec"; time the duration line.
  void ApplyLoad(const RequestJson& state, const RequestJson& time);
  void LoadMocNv(const RequestJson& infomocnv);
  void LoadNhiemVu(const RequestJson& mocnhiemvu);
  // The countdown of one frame (run by the map step).
  void Countdown();
  void DisplayTime();
  // "Yêu cầu: " + H + ":" + M + ":" + S of whole seconds.
  static std::string TimeText(float seconds);

  // ---- buttons (the pressed control is the current selection) ------------------
  void MoQua();
  void Nhannv();
  void ThucHienNV();
  void ChonRong();
  void XemChiSoRong();
  void XacNhanRong();
  void BatDau();
  void HoanThanh();
  void OpenMenuBonPhan();
  void TangSoLuongBinhNangLuong(int i);
  void SuDungBinhNangLuong();
  void HuyNhiemVu();

  // ---- parts ---------------------------------------------------------------------
  engine::SceneObject* Nodes() const;
  engine::SceneObject* Part(const MissionPart& part) const;
  engine::SceneObject* RequirementList() const;
  engine::SceneObject* ChosenSlots() const;
  engine::SceneObject* DragonList() const;

 private:
  bool Overlay(std::string_view method) const;
  void Ask(std::string_view method, MissionRoad::Fields fields, std::function<void(const RequestJson&)> done);
  // The "ok"-style test: the status text shown on a refusal (2024: the
  // road's own failure shows its message).
  bool Ok(const RequestJson& answer) const;
  void SetStamina(const std::string& theluc);
  void SetTitle(int node);
  void MoveCancel(int node);
  void RowsNotMet();
  void Idle();
  void OpenChooser(const std::string& key, int count, const std::string& kind);
  void HandedIn(const std::string& allrong, const RequestJson& answer);
  void ShowReward(const RequestJson& answer, int node);
  void ShowBottles();
  engine::Routine Complete(RequestJson answer);
  // Node i, or null (logged with what) when the list has none.
  engine::SceneObject* Node(long long i, const char* what) const;

  engine::Ref<engine::Component> host_;
  MissionRules rules_;
  std::unique_ptr<MissionRoad> road_;
};

// The mission map's button handlers of a screen owning a MissionMap
// `member`: declared in the screen by VELMORA_MISSION_BUTTONS(member) and
// registered with ReflectMissionButtons.
#define VELMORA_MISSION_BUTTONS(member)                                             \
  void MoQua() { member.MoQua(); }                                                  \
  void Nhannv() { member.Nhannv(); }                                                \
  void ThucHienNV() { member.ThucHienNV(); }                                        \
  void ChonRong() { member.ChonRong(); }                                            \
  void XemChiSoRong() { member.XemChiSoRong(); }                                    \
  void XacNhanRong() { member.XacNhanRong(); }                                      \
  void BatDau() { member.BatDau(); }                                                \
  void HoanThanh() { member.HoanThanh(); }                                          \
  void OpenMenuBonPhan() { member.OpenMenuBonPhan(); }                              \
  void TangSoLuongBinhNangLuong(int i) { member.TangSoLuongBinhNangLuong(i); }      \
  void SuDungBinhNangLuong() { member.SuDungBinhNangLuong(); }                      \
  void Drag(bool b) { member.map.drag = b; }

template <class T>
void ReflectMissionButtons(engine::Reflector<T>& r) {
  r.Method("MoQua", &T::MoQua)
      .Method("Nhannv", &T::Nhannv)
      .Method("ThucHienNV", &T::ThucHienNV)
      .Method("ChonRong", &T::ChonRong)
      .Method("XemChiSoRong", &T::XemChiSoRong)
      .Method("XacNhanRong", &T::XacNhanRong)
      .Method("BatDau", &T::BatDau)
      .Method("HoanThanh", &T::HoanThanh)
      .Method("OpenMenuBonPhan", &T::OpenMenuBonPhan)
      .Method("TangSoLuongBinhNangLuong", &T::TangSoLuongBinhNangLuong)
      .Method("SuDungBinhNangLuong", &T::SuDungBinhNangLuong)
      .Method("Drag", &T::Drag);
}

}  // namespace game
