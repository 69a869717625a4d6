/*
 * Ties the shared mission map, quest list, shard exchange and way home to this screen and fills
 * them from the event's answer. The constructor only configures these parts, mostly with lambdas
 * that look objects up when they are needed. ParseData then finds the camera, gift button and map
 * picture, ends a visit to a friend, applies the data and lays the map over the scene. Both reward
 * sub-screens open through OpenSub, which creates the menu only after the server agrees.
 */
#include "game/events/autumn_birthday/EventSinhNhat2024.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/MenuNgocTrai.h"
#include "game/events/common/MenuPhongAn.h"
#include "game/island/ZoomCamera.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Running.h"
#include "game/social/Friend.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr const char* kMenu = "MenuEventSinhNhat2024";

}  // namespace

// The template references are still empty while this runs, so the parts get lambdas instead of
// objects. The event name is handed over the same way and is read when the road asks for it.
EventSinhNhat2024::EventSinhNhat2024()
    : mission(*this, MissionRules::For(MissionYear::y2024),
              std::make_unique<RequestMissionRoad>(*this, [this] { return nameEvent; })) {
  mission.config.screen = [this] { return sceneObject(); };
  mission.config.layer = [this] { return giaodiennut1.Get(); };
  mission.config.txttime = [this] { return txttime.Get(); };
  mission.config.btnHuy = [this] { return btnHuy.Get(); };
  mission.config.btnHopQua = [this] { return btnHopQua.Get(); };
  mission.config.animquacam = [this] { return animquacam; };
  mission.config.eventPicture = [this](std::string_view name) { return GetSprite(name); };
  mission.map.config.picture = [this] { return engine::ChildAt(sceneObject(), {0, 0}); };
  nhiemvu.config.formatCash = false;
  doimanh.config.doiQua2 = false;
  doimanh.config.goodsNativeSize = false;
  doimanh.config.eventGoodsNativeSize = true;
  doimanh.config.goodsSide = 0;
  doimanh.config.rebuildRequirements = false;
  doimanh.config.closeSound = ShardExchange::CloseSound::AfterClosing;
  venha.config.menu = kMenu;
  venha.config.clickSound = false;
  // The button layer no longer lies under the screen: it goes first.
  venha.config.destroyFirst = [this] { return std::vector<SceneObject*>{giaodiennut1.Get()}; };
}

void EventSinhNhat2024::Reflect(engine::Reflector<EventSinhNhat2024>& r) {
  r.Base<EventManager>()
      .Field("giaodiennut1", &EventSinhNhat2024::giaodiennut1)
      .Field("txttime", &EventSinhNhat2024::txttime)
      .Field("btnHuy", &EventSinhNhat2024::btnHuy)
      .Field("animquacam", &EventSinhNhat2024::animquacam)
      .Method("VeNha", &EventSinhNhat2024::VeNha)
      .Method("OpenGiaoDienNgocTrai", &EventSinhNhat2024::OpenGiaoDienNgocTrai)
      .Method("GetGiaoDienPhongAn", &EventSinhNhat2024::GetGiaoDienPhongAn)
      .Method("OpenMenuNhiemvu", &EventSinhNhat2024::OpenMenuNhiemvu)
      .Method("OpenMenuDoiManh", &EventSinhNhat2024::OpenMenuDoiManh)
      .Method("XemManhDoi", &EventSinhNhat2024::XemManhDoi)
      .Method("DoiManh", &EventSinhNhat2024::DoiManh)
      .Method("ExitDoiManh", &EventSinhNhat2024::ExitDoiManh)
      .Method("HuyNhiemVu", &EventSinhNhat2024::HuyNhiemVu);
  ReflectMissionButtons(r);
}

void EventSinhNhat2024::ABSAwake() { ins = this; }

void EventSinhNhat2024::ParseData(const RequestJson& answer) {
  CrGame* shell = shell::Game();
  // The tagged camera comes first and the shell's own object is the fallback. If neither is found,
  // or the object has no Camera, cam is null.
  SceneObject* camera = SceneObject::FindWithTag("MainCamera");
  if (camera == nullptr && shell != nullptr) camera = shell->sceneObject();
  cam = camera != nullptr ? camera->GetComponent<engine::Camera>() : nullptr;
  // The map gets its camera before TakeEdges and the data load run on it.
  mission.map.cam = cam;
  // An existing btnHopQua is kept when the shell has no such button.
  if (SceneObject* gift = shell != nullptr ? events::FindBelow(shell->giaodien.Get(), "btnQuaOnline") : nullptr)
    btnHopQua = gift;
  SceneObject* picture = engine::ChildAt(sceneObject(), {0, 0});
  imgMap = picture != nullptr ? picture->GetComponent<engine::SpriteRenderer>() : nullptr;
  mission.map.TakeEdges();
  // A visit to a friend's island ends before the event's data is applied.
  if (Friend::ins && Friend::ins->QuaNha) Friend::ins->GoHome(false);
  // The time lies beside "data" at the top of the answer, not inside it.
  mission.ApplyLoad(answer["data"], answer["time"]);
  LayOver();
}

void EventSinhNhat2024::LayOver() {
  mission.LayOver(cam.Get(), btnHopQua.Get(), true);
  AudioManager::SetSoundBg("nhacnen1", false);
}

// The answer comes after this call has returned, and the lambda keeps only the pointer `menu`. It
// must therefore point to text that lives on, such as the literals both callers pass.
template <class Screen>
void EventSinhNhat2024::OpenSub(const char* method, const char* menu) {
  AudioManager::SoundClick();
  net::Send("EventSinhNhat2024", this, nameEvent, method, [menu](EventSinhNhat2024& s, const RequestJson& a) {
    if (!EventStatusOk(a)) return;
    SceneObject* layer = s.giaodiennut1.Get();
    SceneObject* home = layer != nullptr ? layer->FindChild("btnVeNha") : nullptr;
    // With "btnVeNha" at place 3 the sub-screen goes to place 4; without that button it goes to
    // place 1.
    SceneObject* o = s.GetCreateMenu(menu, layer, true, home != nullptr ? home->GetSiblingIndex() + 1 : 1);
    if (o == nullptr) return;
    // Filled before it is shown, so the player does not see the bare template. A menu without the
    // Screen component is logged and still shown, unfilled.
    if (auto* screen = o->GetComponent<Screen>()) screen->ParseData(a);
    else debug::LogWarning(std::string("EventSinhNhat2024: no sub-screen ") + menu);
    o->SetActive(true);
  });
}

void EventSinhNhat2024::OpenGiaoDienNgocTrai() { OpenSub<MenuNgocTrai>("GetGiaoDienNgocTrai", "GiaoDienNgocTrai"); }

void EventSinhNhat2024::GetGiaoDienPhongAn() { OpenSub<MenuPhongAn>("GetGiaoDienPhongAn", "GiaoDienPhongAn"); }

// The place is worked out at every opening because siblings may have moved since the last one: a
// screen at place 2 puts the list at 3.
void EventSinhNhat2024::OpenMenuNhiemvu() {
  // The list goes just after the screen's own place.
  nhiemvu.config.index = sceneObject()->GetSiblingIndex() + 1;
  nhiemvu.Open(*this);
}

}  // namespace game
