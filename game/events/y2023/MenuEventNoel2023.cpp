/*
 * Runs a map screen on which the player works along a row of stations: tasks for a station, a
 * timed journey, gifts that fly from it, and a reward for a full lap. Button handlers send a
 * request, and a separate answer method or lambda then redraws the parts it concerns, so what is
 * shown follows the server's answers. ABSAwake collects camera, map and gift button first; Update
 * later calls Show once, then moves the map and runs the countdown. ParseData fills the screen
 * from the opening answer and the later answers reuse its helpers. Template parts are found by
 * child position or by name, so the order of children in the template is part of the contract.
 */
#include "game/events/y2023/MenuEventNoel2023.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/MenuNgocTrai.h"
#include "game/events/common/MenuPhongAn.h"
#include "game/events/y2023/MenuCayThong.h"
#include "game/island/ZoomCamera.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"
#include "game/shell/QuaBay.h"
#include "game/shell/Running.h"
#include "game/social/Friend.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;
using events::ChildAt;
using events::SetText;

namespace {

// Names this screen in its requests and in the go-home setup, and starts the text of its warnings.
constexpr const char* kMenu = "MenuEventNoel2023";
// A failed lap reward stays on screen a little longer than other notices.
constexpr float kLapNoticeSeconds = 3;
constexpr float kLapDoneSeconds = 2;

// The island's background object is found by number: DangODao 3 gives "BGDao3". Null comes back
// without a shell or without AllDao, and Show then has nothing to hide.
SceneObject* CurrentIsland(CrGame* shell) {
  if (shell == nullptr || !shell->AllDao) return nullptr;
  return shell->AllDao->FindChild("BGDao" + std::to_string(shell->DangODao));
}

// A station's look: its colour, its image on or off, its "done" marker.
void Tint(SceneObject* station, const engine::Color& colour) {
  if (engine::Image* image = events::ImageOf(station)) image->color = colour;
}

// Switches the image component, not the object: the station stays active, so its done marker and
// other children can still be seen while its own picture is off.
void ImageOn(SceneObject* station, bool on) {
  if (engine::Image* image = events::ImageOf(station)) image->SetEnabled(on);
}

// The done marker is child 0 of the station; a station without children is left alone.
void Marker(SceneObject* station, bool shown) {
  if (SceneObject* done = ChildAt(station, 0)) done->SetActive(shown);
}

// A null object is ignored, so callers can pass on the result of a lookup without testing it.
void Shown(SceneObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

// A task row's do button (child 0) and done mark (child 1).
void RowDone(SceneObject* row, bool done) {
  // The two are always opposite: a finished row loses its button and gains its mark, an unfinished
  // one the reverse.
  Shown(ChildAt(row, 0), !done);
  Shown(ChildAt(row, 1), done);
}

// The size is set after the sprite, because the pictures that pass through one image can differ in
// size and the new one must not be stretched to the old one's frame.
void Picture(SceneObject* o, const engine::SpritePtr& sprite) {
  if (engine::Image* image = events::ImageOf(o)) {
    image->sprite = sprite;
    image->SetNativeSize();
  }
}

// The children of o taken away at once (so that the same frame sees o empty).
void Clear(SceneObject* o) {
  // Detaching the child is what lowers ChildCount and so ends the loop; it must not be left to
  // Destroy. OpenDragonChoice fills the same lists right after clearing them, and ChonRong judges
  // places by their child count.
  while (o != nullptr && o->ChildCount() > 0) {
    SceneObject* child = o->Child(o->ChildCount() - 1);
    child->SetParent(nullptr, false);
    engine::Destroy(child);
  }
}

// The dragon bag's slots (all children of the bag but the last).
std::vector<SceneObject*> BagSlots() {
  // With 21 children the slots are 0 to 19. A missing bag, or one with no or one child, gives an
  // empty list, so callers need no null test. The slots may themselves be empty; a dragon, if
  // there is one, is child 0.
  std::vector<SceneObject*> slots;
  Inventory* bag = shell::Bag();
  SceneObject* tui = bag != nullptr ? bag->TuiRong.Get() : nullptr;
  for (int i = 0; tui != nullptr && i + 1 < tui->ChildCount(); ++i) slots.push_back(tui->Child(i));
  return slots;
}

// Every text written to txttime here starts with this label: the running time, the finished text
// and the idle text after a completed journey.
constexpr const char* kTimeLabel = "Yêu cầu: ";
// The dragon choice is the child of giaodiennut1 at this index. It is found by position because
// OpenDragonChoice overwrites its name with the task's key, so a lookup by name would fail after
// the first opening.
constexpr int kDragonMenu = 12;
// The rows whose buttons come back when a station is accepted.
constexpr int kResetRows = 3;
// Seconds before a gift takes off and seconds given to its flight. Gifts go one after another, so
// each takes 1.4 seconds and three take 4.2.
constexpr float kGiftDelay = 0.2f, kGiftFlight = 1.2f;

}  // namespace

namespace {

// The lambdas keep a reference to the screen, which is sound because the config goes into bxh, a
// member of that same screen. Nothing is read from the screen while the config is being built.
EventRankingConfig RankingConfig(MenuEventNoel2023& screen) {
  EventRankingConfig c;
  c.method = "XemBXH";
  c.scoreKey = "diemtangthiep";
  c.nextPageWhenEqual = true;
  // The icons are read when asked for. The config is made while the screen is still being
  // constructed, so copies taken here would miss whatever is assigned to those fields later.
  c.rankIcons = [&screen] { return std::array<engine::SpritePtr, 4>{screen.Top1, screen.Top2, screen.Top3, screen.Top}; };
  // Creates the window under the button layer; onExit destroys it by the same name, so the two
  // strings must stay equal.
  c.openWindow = [&screen] { return screen.GetCreateMenu("MenuTop", screen.giaodiennut1.Get(), false, 1); };
  c.rowsOf = [](SceneObject* window) { return engine::ChildAt(window, {0, 3, 0}); };
  c.nextPageOf = [](SceneObject* window) { return engine::ChildAt(window, {0, 3, 1}); };
  c.exitOf = [](SceneObject* window) { return ChildAt(window, 0) != nullptr ? ChildAt(window, 0)->FindChild("btnExit") : nullptr; };
  c.onExit = [&screen] { screen.DestroyMenu("MenuTop"); };
  c.pageClickSound = true;
  c.refusalShowsStatus = true;
  return c;
}

}  // namespace

// RankingConfig receives a screen whose own members are not all built yet, which works because it
// just stores the reference. The lambdas below hold this in the same way, so the screen must stay
// at one address for its whole life.
MenuEventNoel2023::MenuEventNoel2023() : bxh(*this, RankingConfig(*this)) {
  // Looked up at each call, since imgMap is not known until ABSAwake.
  map.config.picture = [this] { return imgMap ? imgMap->sceneObject() : nullptr; };
  nhiemvu.config = TaskList::InPlace();
  nhiemvu.config.serverClass = "EventTrungThu2023";
  nhiemvu.config.parent = [this] { return giaodiennut1.Get(); };
  nhiemvu.config.index = 1;
  nhiemvu.config.writeCount = false;
  nhiemvu.config.bindExit = false;
  venha.config.menu = kMenu;
  venha.config.clickSound = false;
  // The screen leaves the battle stage for the menu cache and its button
  // layer, which lives on the top layer, goes with it.
  venha.config.destroyFirst = [this] {
    // Without a menu cache the screen keeps its parent, but it is still hidden by the next step.
    if (AllMenu* menus = AllMenu::ins.Get()) sceneObject()->SetParent(menus->sceneObject(), false);
    sceneObject()->SetActive(false);
    return std::vector<SceneObject*>{giaodiennut1.Get()};
  };
}

// The strings are the names under which fields and methods are registered, apart from the C++
// identifiers. A member can be renamed in C++ as long as its string stays as it is.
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
      .Method("VeNha", &MenuEventNoel2023::VeNha)
      .Method("XemBXH", &MenuEventNoel2023::XemBXH)
      .Method("sangtrangtop", &MenuEventNoel2023::sangtrangtop)
      .Method("OpenGiaoDienNgocTrai", &MenuEventNoel2023::OpenGiaoDienNgocTrai)
      .Method("OpenGiaoDienCayThong", &MenuEventNoel2023::OpenGiaoDienCayThong)
      .Method("GetGiaoDienPhongAn", &MenuEventNoel2023::GetGiaoDienPhongAn)
      .Method("ThucHienNV", &MenuEventNoel2023::ThucHienNV)
      .Method("ChonRong", &MenuEventNoel2023::ChonRong)
      .Method("XemChiSoRong", &MenuEventNoel2023::XemChiSoRong)
      .Method("XacNhanRong", &MenuEventNoel2023::XacNhanRong)
      .Method("BatDauNhiemVu", &MenuEventNoel2023::BatDauNhiemVu)
      .Method("HoanThanh", &MenuEventNoel2023::HoanThanh)
      .Method("MoQua", &MenuEventNoel2023::MoQua)
      .Method("NhanNv", &MenuEventNoel2023::NhanNv)
      .Method("OpenMenuTangToc", &MenuEventNoel2023::OpenMenuTangToc)
      .Method("DoiBinhNangLuong", &MenuEventNoel2023::DoiBinhNangLuong)
      .Method("TangSoLuongBinhNangLuong", &MenuEventNoel2023::TangSoLuongBinhNangLuong)
      .Method("SuDungBinhNangLuong", &MenuEventNoel2023::SuDungBinhNangLuong);
}

// ---- the template's parts ------------------------------------------------------

SceneObject* MenuEventNoel2023::MapRoot() const { return ChildAt(sceneObject(), 0); }

// The order of these children matters beyond drawing: a station's sibling index is the "vitri"
// that MoQua sends and Completion receives, and the index by which LoadMocNv applies the server's
// states. Reordering them in the template would shift all three.
SceneObject* MenuEventNoel2023::Stations() const { return ChildAt(imgMap ? imgMap->sceneObject() : nullptr, 0); }

// Searches the button layer by name and gives null when the layer or the child is absent, which
// callers have to expect.
SceneObject* MenuEventNoel2023::Layer(const char* name) const {
  return giaodiennut1 ? giaodiennut1->FindChild(name) : nullptr;
}

// ---- creation and showing -----------------------------------------------------------

void MenuEventNoel2023::ABSAwake() {
  // Without a main camera map.cam is not set here, and Show skips its camera steps if it is empty.
  if (SceneObject* camera = SceneObject::FindWithTag("MainCamera")) map.cam = camera->GetComponent<engine::Camera>();
  CrGame* shell = shell::Game();
  // The HUD keeps its gift button inside one of its panels.
  if (SceneObject* gift = shell != nullptr ? events::FindBelow(shell->giaodien.Get(), "btnQuaOnline") : nullptr)
    btnHopQua = gift;
  // Child 1 of the map root is the map picture; child 2, used in Completion, is the template of a
  // flying gift.
  SceneObject* picture = ChildAt(MapRoot(), 1);
  imgMap = picture != nullptr ? picture->GetComponent<engine::SpriteRenderer>() : nullptr;
  // Has to follow the assignment of imgMap, which the map's picture callback reads, and to come
  // before the night picture is put in.
  map.TakeEdges();
  // The place and scale at which the edges were measured. MoveEdges needs them to carry the edges
  // over when the screen gets a new parent.
  edgesAt_ = sceneObject()->position();
  edgesScale_ = sceneObject()->lossyScale();
  // At night the map shows the night picture; the edges stay the day picture's.
  if (imgMap && shell != nullptr && shell->NgayDem != "Ngay") imgMap->sprite = GetSprite("BGDem");
}

// Carries the four map edges from the remembered place and scale to the present ones, one axis at
// a time. An edge at 10 with the screen moved from 2 to 5 and its scale doubled from 1 to 2
// becomes 5 + (10 - 2) * 2 / 1 = 21. An old scale of 0 leaves the edge unchanged instead of
// dividing by it.
void MenuEventNoel2023::MoveEdges() {
  const Vec3 at = sceneObject()->position(), scale = sceneObject()->lossyScale();
  auto moved = [](float v, float from, float to, float a, float b) { return a != 0 ? to + (v - from) * b / a : v; };
  map.MapMinX = moved(map.MapMinX, edgesAt_.x, at.x, edgesScale_.x, scale.x);
  map.MapMaxX = moved(map.MapMaxX, edgesAt_.x, at.x, edgesScale_.x, scale.x);
  map.mapMiny = moved(map.mapMiny, edgesAt_.y, at.y, edgesScale_.y, scale.y);
  map.MapMaxY = moved(map.MapMaxY, edgesAt_.y, at.y, edgesScale_.y, scale.y);
  // The present placement becomes the new starting point, so a second call without a move in
  // between changes nothing.
  edgesAt_ = at;
  edgesScale_ = scale;
}

// Takes the display over from the island view: the button layer goes to the top layer, the map to
// the battle stage, and the HUD, the current island and the login menu are hidden. Tagged objects
// that are not found are skipped, so a partial scene still gets the remaining steps.
void MenuEventNoel2023::Show() {
  if (Friend* visit = Friend::ins.Get(); visit != nullptr && visit->QuaNha) visit->GoHome(false);
  SceneObject* top = SceneObject::FindWithTag("trencung");
  if (giaodiennut1 && top != nullptr) {
    giaodiennut1->SetParent(top, false);
    giaodiennut1->SetAsFirstSibling();
  }
  // The local placement is kept, so the world position and scale can change with the new parent.
  // MoveEdges has to follow at once, or the map would be limited by edges that belong to the old
  // place.
  if (SceneObject* stage = SceneObject::FindWithTag("vienchinh")) sceneObject()->SetParent(stage, false);
  MoveEdges();
  // The gift button is the target of the flying gifts and must stay visible, so it leaves the HUD,
  // which is hidden next. Passing true keeps it at the same spot on the screen.
  if (btnHopQua && top != nullptr) btnHopQua->SetParent(top, true);
  CrGame* shell = shell::Game();
  if (shell != nullptr && shell->giaodien) shell->giaodien->SetActive(false);
  // A fixed view centred on the map root. The zoom component is switched off so that it cannot
  // change the size set here.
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
  // The flag is cleared before the call, so one request leads to one Show.
  if (showing_) {
    showing_ = false;
    Show();
  }
  // Repeated every frame, so the button goes along wherever its layer moves.
  if (BtnKeo && giaodiennut1) BtnKeo->SetPosition(giaodiennut1->position());
  map.Step();
  // dem means a countdown is running. The frame that brings timeSec to zero or below still draws
  // the time; the next one takes the other branch, writes the finished text and stops the count,
  // so that branch runs once per journey.
  if (dem) {
    if (timeSec > 0) {
      timeSec -= engine::Time::deltaTime();
      DisplayTime();
    } else {
      dem = false;
      timeSec = 0;
      if (txttime) txttime->text = std::string(kTimeLabel) + "Hoàn thành";
      // Child 2 of the time label was shown but locked when the journey began; the end of the
      // countdown is what unlocks it.
      events::SetInteractable(ChildAt(txttime ? txttime->sceneObject() : nullptr, 2), true);
    }
  }
}

// ---- the opening answer ----------------------------------------------------------------

std::string MenuEventNoel2023::InfoText(int luotquavong, const std::string& tongsolancheckin) {
  return "                <color=yellow>Thông tin</color>\n-Dere Var Ovav: <color=lime> Vòng " +
         std::to_string(luotquavong) + "</color>\n-Tổng số lần check-in:<color=lime> " + tongsolancheckin +
         "</color>";
}

// Takes the lap count and the check-in total from whatever object it is given: ParseData passes
// the "data" part, Completion and LapAnswer the answer itself, so in those two the keys must be at
// the top level.
void MenuEventNoel2023::SetInfo(const RequestJson& from) {
  SetText(ChildAt(Layer("Info"), 0), InfoText(from["luotquavong"].AsInt(), from["tongsolancheckin"].AsString()));
}

// k counts from 0, but the number shown is the station object's name, not k + 1, so the names in
// the template decide the text. For an index without a station the old title stays and a warning
// is logged.
void MenuEventNoel2023::SetTitle(int k) {
  SceneObject* station = ChildAt(Stations(), k);
  if (station == nullptr) {
    debug::LogWarning(std::string(kMenu) + ": no station " + std::to_string(k) + " for the task panel's title");
    return;
  }
  SetText(ChildAt(Layer("YeuCau"), 0), "Điểm đến thứ " + station->name() + " Dere Var Ovav");
}

// The time text is the last child of the same list that holds the task rows, which is why the row
// loops stop one child short.
void MenuEventNoel2023::SetJourneyTime(const std::string& time) {
  SceneObject* list = ChildAt(Layer("YeuCau"), 2);
  if (list == nullptr || list->ChildCount() == 0) return;
  SetText(list->Child(list->ChildCount() - 1), time);
}

// Fills the screen from the opening answer. The state is under "data", while the journey time is
// read from the answer itself.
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
  // With 12 stations an "odanglam" of 3 gives index 2, 15 gives 11 and 0 gives 0. The inner max
  // keeps the upper limit at 0 when there are no stations, since clamp needs a lower limit not
  // above the upper one.
  SetTitle(static_cast<int>(std::clamp<long long>(odanglam - 1, 0, std::max<long long>(count - 1, 0))));
  SetJourneyTime(json["time"].AsString());
  // A journey is already under way: both start-side children are hidden and the complete button is
  // shown locked. If "sec" is zero or less, the next Update ends the countdown and unlocks the
  // button.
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
  // Child 1 of the info panel gives access to the lap reward. It is switched on here and not off;
  // LapAnswer hides it once the reward has been granted.
  if (d["duocquavong"].AsBool()) {
    if (SceneObject* lap = ChildAt(Layer("Info"), 1)) lap->SetActive(true);
  }
  SetText(Layer("txtDay"), "Ngày " + d["ngaydangnhap"].AsString());
  AudioManager::SetSoundBg("nhacnoel", false);
}

// Rows first, the journey-time text last. Each filled row bears its task's key as its name, so a
// row can be found again with FindChild.
SceneObject* MenuEventNoel2023::TaskRows() const { return ChildAt(Layer("YeuCau"), 2); }

// Replaces the shown tasks with the given list. An empty or absent list hides the whole panel,
// which is how the screen looks when no station has been accepted.
void MenuEventNoel2023::LoadNhiemVu(const RequestJson& mocnhiemvu) {
  SceneObject* panel = Layer("YeuCau");
  if (panel == nullptr) return;
  if (mocnhiemvu.Count() == 0) {
    panel->SetActive(false);
    return;
  }
  panel->SetActive(true);
  SceneObject* list = TaskRows();
  // The last child is the journey-time text, never a row.
  const int rows = list != nullptr ? list->ChildCount() - 1 : 0;
  // All rows go dark first, so a shorter list leaves no row of the previous one behind.
  for (int i = 0; i < rows; ++i) list->Child(i)->SetActive(false);
  if (mocnhiemvu.Count() > rows)
    debug::LogWarning(std::string(kMenu) + ": " + std::to_string(mocnhiemvu.Count() - std::max(rows, 0)) +
                      " tasks beyond the panel's rows ignored");
  // An empty or missing list makes rows -1 or 0, and the loop then does not run.
  for (int i = 0; i < std::min(mocnhiemvu.Count(), rows); ++i) {
    const RequestJson task = mocnhiemvu[i];
    SceneObject* row = list->Child(i);
    // The name is the link to the server: ThucHienNV sends it as the task's key and HandedOver
    // finds the row by it.
    row->SetName(task["key"].AsString());
    SetText(row, task["tiendo"].AsString());
    row->SetActive(true);
    // Sets the finished look and does not take it back. Accepted clears it for the first
    // kResetRows rows when a new station begins.
    if (task["xong"].AsString() == "daxong") RowDone(row, true);
  }
}

// Applies one state per station, by index. A closed station gets the closed tint, an open or
// current one white, and a finished one loses its picture and gift box and shows its marker; an
// unknown state changes nothing. With 12 states for 10 stations, 10 are applied and the warning
// counts 2. The picture a finished station lost stays off until LapAnswer turns it on again.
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

// ---- tasks and dragons ------------------------------------------------------------------

void MenuEventNoel2023::ThucHienNV() {
  AudioManager::SoundClick();
  // The button has to be a direct child of its row, because the key is taken from the parent's
  // name.
  SceneObject* pressed = events::Pressed();
  SceneObject* row = pressed != nullptr ? pressed->parent() : nullptr;
  if (row == nullptr) return;
  RequestJson data;
  data["key"] = row->name();
  // The row goes along as a Ref and is tested again when the answer comes, since it may be gone by
  // then.
  net::Send(kMenu, this, kLop, "ThucHienNv", data,
            [row = engine::Ref<SceneObject>(row)](MenuEventNoel2023& screen, const RequestJson& answer) {
              screen.TaskAnswer(row, answer);
            });
}

// The status decides what follows: "1" shows a message, "Item" also writes the new progress and
// marks the row done, and "Rong" opens the dragon choice for that row's task. Any other status has
// no effect.
void MenuEventNoel2023::TaskAnswer(engine::Ref<SceneObject> row, const RequestJson& answer) {
  const std::string status = answer["status"].AsString();
  if (status == "1") {
    EventNotice(answer["message"].AsString());
  } else if (status == "Item") {
    EventNotice(answer["message"].AsString());
    if (SceneObject* r = row.Get()) {
      SetText(r, answer["info"].AsString());
      RowDone(r, true);
    }
  } else if (status == "Rong") {
    if (SceneObject* r = row.Get()) OpenDragonChoice(r->name(), answer);
  }
}

SceneObject* MenuEventNoel2023::DragonMenu() const { return ChildAt(giaodiennut1.Get(), kDragonMenu); }

namespace {
SceneObject* DragonContent(SceneObject* menu) { return ChildAt(ChildAt(menu, 0), 0); }
}  // namespace

// Child 2 of the content has two halves: child 0 leads to the slots of chosen dragons, child 1 to
// the list of dragons from the bag. ChonRong moves entries between the two.
SceneObject* MenuEventNoel2023::DragonSlots() const {
  return ChildAt(ChildAt(ChildAt(ChildAt(DragonContent(DragonMenu()), 2), 0), 0), 1);
}

SceneObject* MenuEventNoel2023::DragonBagList() const {
  return ChildAt(ChildAt(ChildAt(ChildAt(DragonContent(DragonMenu()), 2), 1), 0), 0);
}

// Rebuilds the choice for one task: as many empty slots as dragons wanted, and a row for each
// dragon of the wanted kind in the bag. The dragons themselves stay in the bag; the rows are
// pictures that carry their names.
void MenuEventNoel2023::OpenDragonChoice(const std::string& key, const RequestJson& answer) {
  SceneObject* menu = DragonMenu();
  SceneObject* content = DragonContent(menu);
  SceneObject* slots = DragonSlots();
  SceneObject* list = DragonBagList();
  SceneObject* empty = ChildAt(content, 0);
  SceneObject* rowTemplate = ChildAt(content, 1);
  // Tested before anything is changed, so an incomplete template leaves the menu as it was.
  if (slots == nullptr || list == nullptr || empty == nullptr || rowTemplate == nullptr) {
    debug::LogWarning(std::string(kMenu) + ": the dragon choice is missing from the template");
    return;
  }
  // The menu's name keeps the task's key until XacNhanRong sends it as "nhiemvu".
  menu->SetName(key);
  Clear(slots);
  Clear(list);
  long long wanted = 0;
  events::WholeNumber(answer["soluongyeucau"].AsString(), wanted);
  // A wish for 3 makes slots named 0, 1 and 2. They must have no child of their own, since
  // ChonRong takes a childless place for a free one.
  for (long long i = 0; i < wanted; ++i) {
    SceneObject* slot = engine::Instantiate(empty, slots->position(), slots);
    slot->SetName(std::to_string(i));
    slot->SetActive(true);
  }
  const std::string kind = answer["RongYeuCau"].AsString();
  for (SceneObject* bagSlot : BagSlots()) {
    SceneObject* dragon = ChildAt(bagSlot, 0);
    auto* item = dragon != nullptr ? dragon->GetComponent<ItemDragon>() : nullptr;
    // Bag slots that are empty or hold a dragon of another kind are passed over.
    if (item == nullptr || item->nameObjectDragon != kind) continue;
    SceneObject* row = engine::Instantiate(rowTemplate, list);
    // The holder is the part that moves to a slot and back; the row stays in the list as the place
    // it can return to.
    SceneObject* holder = ChildAt(row, 0);
    if (holder != nullptr) {
      if (engine::Image* from = events::ImageOf(ChildAt(dragon, 0))) Picture(ChildAt(holder, 0), from->sprite);
      SetText(ChildAt(holder, 1), item->txtSao ? item->txtSao->text : "");
      // The holder takes the dragon's object name, which serves as the dragon's id: it is used to
      // show its stats, sent when the choice is confirmed and compared when the dragon is removed
      // from the bag.
      holder->SetName(dragon->name());
    }
    row->SetActive(true);
  }
  menu->SetActive(true);
}

// Moves the pressed dragon to the other list, into the first place without a child. With three
// slots and two filled it lands in the third; with all three filled the press does nothing.
void MenuEventNoel2023::ChonRong() {
  SceneObject* pressed = events::Pressed();
  SceneObject* holder = pressed != nullptr ? pressed->parent() : nullptr;
  if (holder == nullptr) return;
  // From the holder, one step up is its slot or row and two steps up the list. A list named
  // "ContentRongDaChon" means the dragon is already chosen and goes back to the bag side; under
  // any other name it is chosen now.
  SceneObject* up = holder->parent() != nullptr ? holder->parent()->parent() : nullptr;
  SceneObject* target = up != nullptr && up->name() == "ContentRongDaChon" ? DragonBagList() : DragonSlots();
  for (int i = 0; target != nullptr && i < target->ChildCount(); ++i) {
    SceneObject* place = target->Child(i);
    if (place->ChildCount() != 0) continue;
    holder->SetParent(place, false);
    holder->SetPosition(place->position());
    return;
  }
}

void MenuEventNoel2023::XemChiSoRong() {
  SceneObject* pressed = events::Pressed();
  if (SceneObject* holder = pressed != nullptr ? pressed->parent() : nullptr)
    CrGame::Ops().Run("ChiSoRong", holder->name());
}

// Joins the ids of the filled slots with a star after each, so dragons 12 and 40 give "12*40*".
// Empty slots add nothing, and with no dragon chosen an empty text is still sent.
void MenuEventNoel2023::XacNhanRong() {
  std::string allrong;
  SceneObject* slots = DragonSlots();
  for (int i = 0; slots != nullptr && i < slots->ChildCount(); ++i) {
    if (SceneObject* holder = ChildAt(slots->Child(i), 0)) allrong += holder->name() + "*";
  }
  SceneObject* menu = DragonMenu();
  RequestJson data;
  data["allrong"] = allrong;
  data["nhiemvu"] = menu != nullptr ? menu->name() : std::string();
  // The list is copied into the callback, so HandedOver removes the dragons that were sent even if
  // the slots have changed in the meantime.
  net::Send(kMenu, this, kLop, "XacNhanRong", data, [allrong](MenuEventNoel2023& screen, const RequestJson& answer) {
    screen.HandedOver(allrong, answer);
  });
}

// Takes the handed-over dragons out of the bag, updates the task's progress and closes the choice.
// For "12*40*" the first pass reads "12" and moves from to 3, the second reads "40" and moves it
// to 6, the length, which ends the loop.
void MenuEventNoel2023::HandedOver(const std::string& allrong, const RequestJson& answer) {
  if (!EventStatusOkText(answer)) return;
  std::vector<SceneObject*> slots = BagSlots();
  std::string::size_type from = 0;
  while (from < allrong.size()) {
    std::string::size_type end = allrong.find('*', from);
    // A last id without a closing star is still read, up to the end of the text.
    if (end == std::string::npos) end = allrong.size();
    const std::string id = allrong.substr(from, end - from);
    from = end + 1;
    if (id.empty()) continue;
    for (SceneObject* slot : slots) {
      SceneObject* dragon = ChildAt(slot, 0);
      if (dragon == nullptr || dragon->name() != id) continue;
      // Detached before it is destroyed, so the slot counts as empty at once, also for the ids
      // still to come in this loop.
      dragon->SetParent(nullptr, false);
      engine::Destroy(dragon);
      break;
    }
  }
  const std::string key = answer["nhiemvu"].AsString();
  if (SceneObject* list = TaskRows()) {
    if (SceneObject* row = list->FindChild(key)) SetText(row, answer["info"].AsString());
  }
  Shown(DragonMenu(), false);
}

// ---- the journey ------------------------------------------------------------------------

void MenuEventNoel2023::BatDauNhiemVu() {
  SceneObject* pressed = events::Pressed();
  // The pressed button is remembered for the answer; without a press, child 0 of the time label
  // stands in for it.
  batdau_ = pressed != nullptr ? pressed : ChildAt(txttime ? txttime->sceneObject() : nullptr, 0);
  net::Send(kMenu, this, kLop, "BatDauNhiemVu", &MenuEventNoel2023::Started);
}

// Switches the label from start to complete and begins the countdown. The label is the remembered
// button's parent; if that button has gone, the look is left alone but the time still runs.
void MenuEventNoel2023::Started(const RequestJson& answer) {
  if (!EventStatusOkText(answer)) return;
  SceneObject* start = batdau_.Get();
  SceneObject* label = start != nullptr ? start->parent() : nullptr;
  Shown(start, false);
  // Child 0 is hidden as well because the pressed button may be another child of the same label.
  Shown(ChildAt(label, 0), false);
  SceneObject* complete = ChildAt(label, 2);
  Shown(complete, true);
  timeSec = answer["timeSec"].AsFloat();
  SetText(ChildAt(Layer("itemXuThamHiem"), 1), answer["XuThamHiem"].AsString());
  events::SetInteractable(complete, false);
  dem = true;
}

// For 3725.9 seconds the total is 3725, so h is 1, m is 62 % 60 = 2 and s is 5, shown as 1:2:5.
void MenuEventNoel2023::DisplayTime() {
  // Whole seconds, rounded down; hours, minutes and seconds unpadded.
  const long long total = static_cast<long long>(std::floor(timeSec));
  const long long h = total >= 0 ? total / 3600 : 0;
  const long long m = total >= 0 ? total / 60 % 60 : 0;
  const long long s = total >= 0 ? total % 60 : total;
  if (txttime)
    txttime->text = std::string(kTimeLabel) + std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

void MenuEventNoel2023::HoanThanh() {
  net::Send(kMenu, this, kLop, "HoanThanhNhiemVu", [](MenuEventNoel2023& screen, const RequestJson& answer) {
    if (!EventStatusOkText(answer)) return;
    screen.StartRoutine(screen.Completion(answer));
  });
}

// Returns the label to its idle state, flies the gifts one by one and then redraws map and info.
// The answer is taken by value because the routine goes on after the callback that started it has
// returned.
engine::Routine MenuEventNoel2023::Completion(RequestJson answer) {
  // While this is false MoQua ignores presses, so no gift box opens until the gifts have landed
  // and the stations show their new states.
  hoanthanh = false;
  SceneObject* label = txttime ? txttime->sceneObject() : nullptr;
  Shown(ChildAt(label, 0), true);
  Shown(ChildAt(label, 1), true);
  Shown(ChildAt(label, 2), false);
  if (txttime) txttime->text = std::string(kTimeLabel) + "8 giờ";
  dem = false;
  Shown(Layer("YeuCau"), false);
  if (CrGame* shell = shell::Game(); shell != nullptr && shell->panelLoadDao) shell->panelLoadDao->SetActive(false);
  // Here the position counts from 0, unlike "odanglam" in ParseData. One outside the map sends the
  // gifts off from the map root instead.
  long long vitri = -1;
  events::WholeNumber(answer["vitri"].AsString(), vitri);
  SceneObject* stations = Stations();
  // Kept as a Ref because the routine pauses between gifts; it is tested again each time a copy is
  // placed.
  engine::Ref<SceneObject> from =
      stations != nullptr && vitri >= 0 && vitri < stations->ChildCount() ? stations->Child(static_cast<int>(vitri))
                                                                           : nullptr;
  if (!from) {
    debug::LogWarning(std::string(kMenu) + ": no station \"" + answer["vitri"].AsString() +
                      "\" for the gifts; they fly from the map");
    from = MapRoot();
  }
  const RequestJson gifts = answer["quatang"];
  for (int i = 0; i < gifts.Count(); ++i) {
    const std::string kind = gifts[i]["loaiitem"].AsString();
    const std::string name = gifts[i]["nameitem"].AsString();
    engine::SpritePtr picture;
    if (kind == "Item") {
      picture = Inventory::LoadSprite(name);
    } else if (kind == "ItemRong") {
      picture = Inventory::LoadSpriteRong(name + "1");
    } else {
      // A gift of another kind is passed over without using up any waiting time.
      continue;
    }
    co_await engine::Wait(kGiftDelay);
    // Looked up again after the wait instead of being held as a plain pointer across it.
    SceneObject* flying = ChildAt(MapRoot(), 2);
    if (flying != nullptr) {
      SceneObject* copy = engine::Instantiate(flying);
      if (auto* sprite = copy->GetComponent<engine::SpriteRenderer>()) sprite->sprite = picture;
      // The flight ends at the gift button that Show moved to the top layer.
      copy->AddComponent<QuaBay>()->vitribay = btnHopQua;
      copy->SetParent(sceneObject(), false);
      if (SceneObject* at = from.Get()) copy->SetPosition(at->position());
      // Shown last, once picture, target, parent and starting place are set, so it does not appear
      // somewhere else first.
      copy->SetActive(true);
    } else {
      debug::LogWarning(std::string(kMenu) + ": no flying-gift template");
    }
    co_await engine::Wait(kGiftFlight);
  }
  // The results wait until the last gift has landed, so the stations do not change under the
  // flying pictures.
  if (answer["duocquavong"].AsBool()) Shown(ChildAt(Layer("Info"), 1), true);
  SetInfo(answer);
  LoadMocNv(answer["infomocnv"]);
  hoanthanh = true;
}

// ---- a station's gift box -------------------------------------------------------------

void MenuEventNoel2023::MoQua() {
  // Pressing a station asks for the content of its gift box. The station is remembered in quachon_
  // because the index is needed again when the answer arrives.
  if (!hoanthanh) return;
  SceneObject* station = events::Pressed();
  if (station == nullptr) return;
  quachon_ = station;
  RequestJson data;
  data["vitri"] = std::to_string(station->GetSiblingIndex());
  net::Send(kMenu, this, kLop, "XemQua", data, &MenuEventNoel2023::GiftBox);
}

// Fills and opens the gift box. Rows are hidden first and then shown for as many gifts as there
// are rows; the rest are named in a warning by their count.
void MenuEventNoel2023::GiftBox(const RequestJson& answer) {
  if (!EventStatusOkText(answer)) return;
  SceneObject* box = Layer("menuchonqua");
  if (box == nullptr) return;
  SetText(ChildAt(box, 1), answer["thongtin"].AsString());
  box->SetActive(true);
  SceneObject* list = ChildAt(box, 2);
  const int rows = list != nullptr ? list->ChildCount() : 0;
  for (int i = 0; i < rows; ++i) list->Child(i)->SetActive(false);
  const RequestJson gifts = answer["qua"];
  if (gifts.Count() > rows)
    debug::LogWarning(std::string(kMenu) + ": " + std::to_string(gifts.Count() - rows) +
                      " gifts beyond the gift box's rows ignored");
  for (int i = 0; i < std::min(gifts.Count(), rows); ++i) {
    const RequestJson gift = gifts[i];
    SceneObject* row = list->Child(i);
    SceneObject* picture = ChildAt(row, 0);
    const std::string kind = gift["loaiitem"].AsString();
    const std::string name = gift["nameitem"].AsString();
    if (kind == "Item" || kind == "KhungAvatar") {
      Picture(picture, Inventory::LoadSprite(name));
      SetText(ChildAt(row, 1), gift["soluong"].AsString());
    } else if (kind == "ItemRong") {
      // Dragons show their stars where the other gifts show an amount.
      Picture(picture, Inventory::LoadSpriteRong(name + "1", -1));
      SetText(ChildAt(row, 1), gift["sao"].AsString() + " sao");
    } else if (kind == "ItemEvent") {
      // Event items are matched by sprite name among the screen's own pictures. Without a match
      // the row keeps the picture it has, but the amount is still written.
      const auto found = std::find_if(allitemEvent.begin(), allitemEvent.end(),
                                      [&](const engine::SpritePtr& p) { return p && p->name() == name; });
      engine::Image* image = events::ImageOf(picture);
      Picture(picture, found != allitemEvent.end() ? *found : (image != nullptr ? image->sprite : nullptr));
      SetText(ChildAt(row, 1), gift["soluong"].AsString());
    }
    row->SetActive(true);
  }
  // The accept button appears just when the answer holds the text "true".
  Shown(box->FindChild("btnqua2"), answer["duocnhan"].AsString() == "true");
  // From here on vitrichon is the station in question: NhanNv sends it, and Accepted uses it for
  // the title. It is one byte, enough for indices up to 255.
  if (SceneObject* station = quachon_.Get()) vitrichon = static_cast<std::uint8_t>(station->GetSiblingIndex());
}

void MenuEventNoel2023::NhanNv() {
  RequestJson data;
  data["vitri"] = std::to_string(vitrichon);
  net::Send(kMenu, this, kLop, "NhanNV", data, &MenuEventNoel2023::Accepted);
}

// Closes the gift box and turns the task panel to the accepted station: new rows, time and title.
void MenuEventNoel2023::Accepted(const RequestJson& answer) {
  if (!EventStatusOkText(answer)) return;
  Shown(Layer("menuchonqua"), false);
  LoadNhiemVu(answer["mocnhiemvu"]);
  SetJourneyTime(answer["time"].AsString());
  SetTitle(vitrichon);
  SceneObject* list = TaskRows();
  // The last child is the time text and must not be reached: a list of 3 children has 2 rows, so 2
  // are reset, while longer ones stop at kResetRows.
  for (int i = 0; list != nullptr && i < std::min(kResetRows, list->ChildCount() - 1); ++i)
    RowDone(list->Child(i), false);
}

// ---- energy bottles -----------------------------------------------------------------------

namespace {
// The name of the sprite shown here is what tells which bottle level is selected; no separate
// variable keeps it.
SceneObject* BottlePicture(SceneObject* menu) { return ChildAt(ChildAt(menu, 2), 0); }
}  // namespace

void MenuEventNoel2023::OpenMenuTangToc() {
  net::Send(kMenu, this, kLop, "GetBinhNangLuong", &MenuEventNoel2023::BottleMenu);
}

// Opens the bottle menu with nothing chosen yet and the server's current counts, so choices left
// from an earlier opening are dropped.
void MenuEventNoel2023::BottleMenu(const RequestJson& answer) {
  if (!EventStatusOkText(answer)) return;
  SceneObject* menu = Bottles();
  maxgiam = answer["max"].AsFloat();
  SetText(ChildAt(menu, 5), "0");
  BinhNangLuongCap1Chon = 0;
  BinhNangLuongCap2Chon = 0;
  soBinhNangLuongCap1 = answer["BinhNangLuongCap1"].AsInt();
  soBinhNangLuongCap2 = answer["BinhNangLuongCap2"].AsInt();
  SetText(ChildAt(menu, 3), std::to_string(soBinhNangLuongCap1));
  // The whole signed 16-bit count: a reduction of 300 fills the bar, not 44.
  SoBinhSuDung = static_cast<std::int16_t>(answer["GiamThoiGian"].AsInt());
  // Both figures start from the same value but part later: SoBinhSuDung grows by the number of
  // bottles and drives the bar, giamthoigian grows by bottles times level and is the number of
  // minutes shown.
  giamthoigian = answer["GiamThoiGian"].AsFloat();
  DrawReduction();
  Shown(menu, true);
}

// With SoBinhSuDung at 120 and maxgiam at 480 the bar is a quarter full. Values beyond the maximum
// stop at full, and a maximum of 0 gives an empty bar instead of a division by zero.
void MenuEventNoel2023::DrawReduction() {
  SceneObject* menu = Bottles();
  if (engine::Image* bar = events::ImageOf(ChildAt(menu, 7)))
    bar->fillAmount = maxgiam > 0 ? std::clamp(SoBinhSuDung / maxgiam, 0.0f, 1.0f) : 0.0f;
  SetText(ChildAt(menu, 8),
          "Giảm thời gian:<color=lime> " + engine::text::ToString(giamthoigian) + " phút</color>");
}

// Swaps the bottle level on display and writes that level's owned and chosen counts. The choice
// made for the other level is kept. A picture that is not level 1, or none at all, leads to level
// 1.
void MenuEventNoel2023::DoiBinhNangLuong() {
  SceneObject* menu = Bottles();
  engine::Image* image = events::ImageOf(BottlePicture(menu));
  if (image == nullptr) return;
  const bool first = image->sprite && image->sprite->name() == "BinhNangLuongCap1";
  image->sprite = first ? BinhNangLuongCap2 : BinhNangLuongCap1;
  image->SetNativeSize();
  SetText(ChildAt(menu, 3), std::to_string(first ? soBinhNangLuongCap2 : soBinhNangLuongCap1));
  SetText(ChildAt(menu, 5), std::to_string(first ? BinhNangLuongCap2Chon : BinhNangLuongCap1Chon));
}

// Changes the chosen count of the displayed level by i, which may be negative. With an unknown
// picture or a step of 0 nothing happens.
void MenuEventNoel2023::TangSoLuongBinhNangLuong(int i) {
  SceneObject* menu = Bottles();
  engine::Image* image = events::ImageOf(BottlePicture(menu));
  const std::string shown = image != nullptr && image->sprite ? image->sprite->name() : "";
  int level = 0;
  if (shown == "BinhNangLuongCap1") level = 1;
  if (shown == "BinhNangLuongCap2") level = 2;
  if (level == 0 || i == 0) return;
  // A reference to the member itself, so the assignment below stores the new count for the level.
  std::int16_t& chosen = level == 1 ? BinhNangLuongCap1Chon : BinhNangLuongCap2Chon;
  const int owned = level == 1 ? soBinhNangLuongCap1 : soBinhNangLuongCap2;
  // Down while any is chosen, the cap reached included; up while below the
  // cap and a bottle of the level is owned.
  if (i < 0 && chosen <= 0) return;
  // The cap is compared with the bottles chosen of both levels together, not with their minutes.
  if (i > 0 && (owned < 1 || BinhNangLuongCap1Chon + BinhNangLuongCap2Chon >= maxgiam)) return;
  // The count stops at 0, and the totals follow the real change, not i. With 2 level-2 bottles
  // chosen and a step of -5, next is 0 and d is -2, so the minutes fall by 4 and SoBinhSuDung by
  // 2.
  const int next = std::max(0, chosen + i);
  const int d = next - chosen;
  chosen = static_cast<std::int16_t>(next);
  SetText(ChildAt(menu, 5), std::to_string(chosen));
  if (d == 0) return;
  giamthoigian += static_cast<float>(d * level);
  SoBinhSuDung = static_cast<std::int16_t>(SoBinhSuDung + d);
  DrawReduction();
}

void MenuEventNoel2023::SuDungBinhNangLuong() {
  // With nothing chosen the player gets a notice and no request is sent.
  if (BinhNangLuongCap1Chon + BinhNangLuongCap2Chon <= 0) {
    EventNotice("Chọn số lượng phù hợp!");
    return;
  }
  RequestJson data;
  data["BinhNangLuongCap1"] = std::to_string(BinhNangLuongCap1Chon);
  data["BinhNangLuongCap2"] = std::to_string(BinhNangLuongCap2Chon);
  net::Send(kMenu, this, kLop, "SuDungBinhNangLuong", data, &MenuEventNoel2023::BottlesUsed);
}

// Shows the minutes gained and the new journey time, then closes the menu. The chosen counts stay
// as they are; BottleMenu clears them at the next opening.
void MenuEventNoel2023::BottlesUsed(const RequestJson& answer) {
  if (!EventStatusOkText(answer)) return;
  EventNotice("Giảm thời gian <color=lime>+" + answer["timeCong"].AsString() + " phút</color>");
  SetJourneyTime(answer["time"].AsString());
  Shown(Bottles(), false);
}

// ---- the lap reward --------------------------------------------------------------------

void MenuEventNoel2023::QuaVong() { net::Send(kMenu, this, kLop, "QuaVong", &MenuEventNoel2023::LapAnswer); }

// Starts the next lap once the server has granted the reward. The task list, time and lap number
// come from the answer, while the look of the stations is rebuilt here.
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
    // Takes back what LoadMocNv did to a finished station: the picture returns and the marker
    // goes.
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
  // The index of the layer's last child, or 0 when there is no layer.
  OpenMenuTrieuHoi(namerong, layer, layer != nullptr ? layer->ChildCount() - 1 : 0);
}

// ---- the ranking and the sub-screens ---------------------------------------------------

void MenuEventNoel2023::XemBXH() {
  AudioManager::PlaySound("soundClick");
  bxh.OpenMenuTop();
}

void MenuEventNoel2023::sangtrangtop(int i) {
  AudioManager::PlaySound("soundClick");
  bxh.sangtrangtop(i);
}

// Shared by the three sub-screens: asks for the data, creates the menu under the button layer and
// hands the answer to its Screen component, which must have a ParseData. The request goes out
// under nameEvent, not under kLop as the station requests do.
template <class Screen>
void MenuEventNoel2023::OpenSubScreen(const char* method, const char* menu) {
  AudioManager::PlaySound("soundClick");
  // Copied into a string that the callback owns, since the answer comes after this call has
  // returned.
  const std::string name = menu;
  net::Send(kMenu, this, nameEvent, method, [name](MenuEventNoel2023& screen, const RequestJson& answer) {
    if (!EventStatusOk(answer)) return;
    SceneObject* o = screen.GetCreateMenu(name, screen.giaodiennut1.Get(), true, 1);
    if (o == nullptr) return;
    // The data goes in before the menu is switched on, so it does not appear with its template
    // texts. A menu without the component is still shown, after a warning.
    if (auto* sub = o->GetComponent<Screen>()) sub->ParseData(answer);
    else debug::LogWarning(std::string(kMenu) + ": the sub-menu " + name + " has no screen");
    o->SetActive(true);
  });
}

// Type and menu name belong together: the named menu's root must carry the given component, or the
// answer is not parsed.
void MenuEventNoel2023::OpenGiaoDienNgocTrai() { OpenSubScreen<MenuNgocTrai>("GetGiaoDienNgocTrai", "GiaoDienNgocTrai"); }

void MenuEventNoel2023::OpenGiaoDienCayThong() { OpenSubScreen<MenuCayThong>("GetDataGiaoDienCayThong", MenuCayThong::kMenu); }

void MenuEventNoel2023::GetGiaoDienPhongAn() { OpenSubScreen<MenuPhongAn>("GetGiaoDienPhongAn", "GiaoDienPhongAn"); }

}  // namespace game
