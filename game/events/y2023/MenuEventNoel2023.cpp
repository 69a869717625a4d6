#include "game/events/y2023/MenuEventNoel2023.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/island/ZoomCamera.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Running.h"
#include "game/social/Friend.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;
using events::ChildAt;
using events::SetText;

namespace {

constexpr const char* kMenu = "MenuEventNoel2023";
// A failed lap reward stays on screen a little longer than other notices.
constexpr float kLapNoticeSeconds = 3;
constexpr float kLapDoneSeconds = 2;

SceneObject* CurrentIsland(CrGame* shell) {
  if (shell == nullptr || !shell->AllDao) return nullptr;
  return shell->AllDao->FindChild("BGDao" + std::to_string(shell->DangODao));
}

// A station's look: its colour, its image on or off, its "done" marker.
void Tint(SceneObject* station, const engine::Color& colour) {
  if (engine::Image* image = events::ImageOf(station)) image->color = colour;
}

void ImageOn(SceneObject* station, bool on) {
  if (engine::Image* image = events::ImageOf(station)) image->SetEnabled(on);
}

void Marker(SceneObject* station, bool shown) {
  if (SceneObject* done = ChildAt(station, 0)) done->SetActive(shown);
}

}  // namespace

MenuEventNoel2023::MenuEventNoel2023() {
  map.config.picture = [this] { return imgMap ? imgMap->sceneObject() : nullptr; };
  nhiemvu.config.serverClass = "EventTrungThu2023";
  nhiemvu.config.parent = [this] { return giaodiennut1.Get(); };
  nhiemvu.config.index = 1;
  nhiemvu.config.copyRows = false;
  nhiemvu.config.writeText = false;
  nhiemvu.config.writeCount = false;
  nhiemvu.config.writePicture = false;
  nhiemvu.config.formatCash = false;
  nhiemvu.config.clickSound = false;
  nhiemvu.config.bindExit = false;
  venha.config.menu = kMenu;
  venha.config.clickSound = false;
  // The screen leaves the battle stage for the menu cache and its button
  // layer, which lives on the top layer, goes with it.
  venha.config.destroyFirst = [this] {
    if (AllMenu* menus = AllMenu::ins.Get()) sceneObject()->SetParent(menus->sceneObject(), false);
    sceneObject()->SetActive(false);
    return std::vector<SceneObject*>{giaodiennut1.Get()};
  };
}

void MenuEventNoel2023::Reflect(engine::Reflector<MenuEventNoel2023>& r) {
  r.Base<EventManager>()
      .Field("giaodiennut1", &MenuEventNoel2023::giaodiennut1)
      .Field("txttime", &MenuEventNoel2023::txttime)
      .Field("BtnKeo", &MenuEventNoel2023::BtnKeo)
      .Field("BinhNangLuongCap1", &MenuEventNoel2023::BinhNangLuongCap1)
      .Field("BinhNangLuongCap2", &MenuEventNoel2023::BinhNangLuongCap2)
      .Method("Drag", &MenuEventNoel2023::Drag)
      .Method("QuaVong", &MenuEventNoel2023::QuaVong)
      .Method("OpenMenuNhiemvu", &MenuEventNoel2023::OpenMenuNhiemvu)
      .Method("OpenSkGioiHan", &MenuEventNoel2023::OpenSkGioiHan)
      .Method("OpenMenuDoiManhRong", &MenuEventNoel2023::OpenMenuDoiManhRong)
      .Method("VeNha", &MenuEventNoel2023::VeNha);
}

// ---- the template's parts ------------------------------------------------------

SceneObject* MenuEventNoel2023::MapRoot() const { return ChildAt(sceneObject(), 0); }

SceneObject* MenuEventNoel2023::Stations() const { return ChildAt(imgMap ? imgMap->sceneObject() : nullptr, 0); }

SceneObject* MenuEventNoel2023::Layer(const char* name) const {
  return giaodiennut1 ? giaodiennut1->FindChild(name) : nullptr;
}

// ---- creation and showing -----------------------------------------------------------

void MenuEventNoel2023::ABSAwake() {
  if (SceneObject* camera = SceneObject::FindWithTag("MainCamera")) map.cam = camera->GetComponent<engine::Camera>();
  CrGame* shell = shell::Game();
  // The HUD keeps its gift button inside one of its panels.
  if (SceneObject* gift = shell != nullptr ? events::FindBelow(shell->giaodien.Get(), "btnQuaOnline") : nullptr)
    btnHopQua = gift;
  SceneObject* picture = ChildAt(MapRoot(), 1);
  imgMap = picture != nullptr ? picture->GetComponent<engine::SpriteRenderer>() : nullptr;
  map.TakeEdges();
  edgesAt_ = sceneObject()->position();
  edgesScale_ = sceneObject()->lossyScale();
  // At night the map shows the night picture; the edges stay the day picture's.
  if (imgMap && shell != nullptr && shell->NgayDem != "Ngay") imgMap->sprite = GetSprite("BGDem");
}

void MenuEventNoel2023::MoveEdges() {
  const Vec3 at = sceneObject()->position(), scale = sceneObject()->lossyScale();
  auto moved = [](float v, float from, float to, float a, float b) { return a != 0 ? to + (v - from) * b / a : v; };
  map.MapMinX = moved(map.MapMinX, edgesAt_.x, at.x, edgesScale_.x, scale.x);
  map.MapMaxX = moved(map.MapMaxX, edgesAt_.x, at.x, edgesScale_.x, scale.x);
  map.mapMiny = moved(map.mapMiny, edgesAt_.y, at.y, edgesScale_.y, scale.y);
  map.MapMaxY = moved(map.MapMaxY, edgesAt_.y, at.y, edgesScale_.y, scale.y);
  edgesAt_ = at;
  edgesScale_ = scale;
}

void MenuEventNoel2023::Show() {
  if (Friend* visit = Friend::ins.Get(); visit != nullptr && visit->QuaNha) visit->GoHome(false);
  SceneObject* top = SceneObject::FindWithTag("trencung");
  if (giaodiennut1 && top != nullptr) {
    giaodiennut1->SetParent(top, false);
    giaodiennut1->SetAsFirstSibling();
  }
  if (SceneObject* stage = SceneObject::FindWithTag("vienchinh")) sceneObject()->SetParent(stage, false);
  MoveEdges();
  if (btnHopQua && top != nullptr) btnHopQua->SetParent(top, true);
  CrGame* shell = shell::Game();
  if (shell != nullptr && shell->giaodien) shell->giaodien->SetActive(false);
  if (engine::Camera* cam = map.cam.Get()) {
    cam->orthographicSize = 5;
    if (auto* zoom = cam->sceneObject()->GetComponent<ZoomCamera>()) zoom->SetEnabled(false);
    if (SceneObject* root = MapRoot()) {
      const Vec3 at = root->position();
      cam->sceneObject()->SetPosition({at.x, at.y, -10});
    }
  }
  if (SceneObject* island = CurrentIsland(shell)) island->SetActive(false);
  if (SceneObject* root = MapRoot()) root->SetActive(true);
  if (shell != nullptr && shell->menulogin) shell->menulogin->SetActive(false);
}

void MenuEventNoel2023::Update() {
  if (showing_) {
    showing_ = false;
    Show();
  }
  if (BtnKeo && giaodiennut1) BtnKeo->SetPosition(giaodiennut1->position());
  map.Step();
}

// ---- the opening answer ----------------------------------------------------------------

std::string MenuEventNoel2023::InfoText(int luotquavong, const std::string& tongsolancheckin) {
  return "                <color=yellow>Thông tin</color>\n-Dere Var Ovav: <color=lime> Vòng " +
         std::to_string(luotquavong) + "</color>\n-Tổng số lần check-in:<color=lime> " + tongsolancheckin +
         "</color>";
}

void MenuEventNoel2023::SetInfo(const RequestJson& from) {
  SetText(ChildAt(Layer("Info"), 0), InfoText(from["luotquavong"].AsInt(), from["tongsolancheckin"].AsString()));
}

void MenuEventNoel2023::SetTitle(int k) {
  SceneObject* station = ChildAt(Stations(), k);
  if (station == nullptr) {
    debug::LogWarning(std::string(kMenu) + ": no station " + std::to_string(k) + " for the task panel's title");
    return;
  }
  SetText(ChildAt(Layer("YeuCau"), 0), "Điểm đến thứ " + station->name() + " Dere Var Ovav");
}

void MenuEventNoel2023::SetJourneyTime(const std::string& time) {
  SceneObject* list = ChildAt(Layer("YeuCau"), 2);
  if (list == nullptr || list->ChildCount() == 0) return;
  SetText(list->Child(list->ChildCount() - 1), time);
}

void MenuEventNoel2023::ParseData(const RequestJson& json) {
  const RequestJson d = json["data"];
  SetInfo(d);
  SetText(ChildAt(Layer("itemXuThamHiem"), 1), d["XuThamHiem"].AsString());
  LoadNhiemVu(d["mocnhiemvu"]);
  LoadMocNv(d["infomocnv"]);
  // "odanglam" counts from 1; beyond the last station it names the last.
  long long odanglam = 0;
  events::WholeNumber(d["odanglam"].AsString(), odanglam);
  const SceneObject* stations = Stations();
  const long long count = stations != nullptr ? stations->ChildCount() : 0;
  SetTitle(static_cast<int>(std::clamp<long long>(odanglam - 1, 0, std::max<long long>(count - 1, 0))));
  SetJourneyTime(json["time"].AsString());
  if (d["batdaunhiemvu"].AsBool()) {
    SceneObject* label = txttime ? txttime->sceneObject() : nullptr;
    if (SceneObject* start = ChildAt(label, 0)) start->SetActive(false);
    if (SceneObject* second = ChildAt(label, 1)) second->SetActive(false);
    if (SceneObject* complete = ChildAt(label, 2)) {
      complete->SetActive(true);
      events::SetInteractable(complete, false);
    }
    timeSec = d["sec"].AsFloat();
    dem = true;
  }
  if (d["duocquavong"].AsBool()) {
    if (SceneObject* lap = ChildAt(Layer("Info"), 1)) lap->SetActive(true);
  }
  SetText(Layer("txtDay"), "Ngày " + d["ngaydangnhap"].AsString());
  AudioManager::SetSoundBg("nhacnoel", false);
}

void MenuEventNoel2023::LoadNhiemVu(const RequestJson&) {
  // The task rows of the current station are filled with the task hand-in.
}

void MenuEventNoel2023::LoadMocNv(const RequestJson& list) {
  SceneObject* stations = Stations();
  const int count = stations != nullptr ? stations->ChildCount() : 0;
  const int n = std::min(list.Count(), count);
  if (list.Count() > count)
    debug::LogWarning(std::string(kMenu) + ": " + std::to_string(list.Count() - count) +
                      " station states beyond the map ignored");
  for (int i = 0; i < n; ++i) {
    SceneObject* station = stations->Child(i);
    const std::string state = list[i].AsString();
    if (state == "chuaduoclam") {
      Tint(station, kChuaDuocLam);
    } else if (state == "chualam" || state == "danglam") {
      Tint(station, engine::Color::white());
    } else if (state == "dalam") {
      ImageOn(station, false);
      Marker(station, true);
      if (SceneObject* gift = station->FindChild("hopqua")) gift->SetActive(false);
    }
  }
}

// ---- the lap reward --------------------------------------------------------------------

void MenuEventNoel2023::QuaVong() { net::Send(kMenu, this, kLop, "QuaVong", &MenuEventNoel2023::LapAnswer); }

void MenuEventNoel2023::LapAnswer(const RequestJson& answer) {
  if (!EventStatusOkText(answer, kLapNoticeSeconds)) return;
  LoadNhiemVu(answer["mocnhiemvu"]);
  if (SceneObject* lap = ChildAt(Layer("Info"), 1)) lap->SetActive(false);
  SetTitle(0);
  SetJourneyTime(answer["time"].AsString());
  // The new lap: every station back to not open, the first one open.
  SceneObject* stations = Stations();
  for (int i = 0; stations != nullptr && i < stations->ChildCount(); ++i) {
    SceneObject* station = stations->Child(i);
    Tint(station, i == 0 ? engine::Color::white() : kChuaDuocLam);
    ImageOn(station, true);
    Marker(station, false);
  }
  SetInfo(answer);
  EventNotice("<size=60><color=lime>Vòng " + answer["luotquavong"].AsString() + " Dere Var Ovav</color></size>",
              kLapDoneSeconds);
}

// ---- the openers ----------------------------------------------------------------------------

void MenuEventNoel2023::OpenSkGioiHan() {
  AudioManager::SoundClick();
  if (AllMenu* menus = AllMenu::ins.Get()) menus->OpenMenuTrenCung("MenuSuKienGioiHan");
}

void MenuEventNoel2023::OpenMenuDoiManhRong(const std::string& namerong) {
  SceneObject* layer = giaodiennut1.Get();
  OpenMenuTrieuHoi(namerong, layer, layer != nullptr ? layer->ChildCount() - 1 : 0);
}

}  // namespace game
