/*
 * Runs a treasure voyage over a 5 x 9 grid of islands, drawing what the server decides about
 * moves, ambushes and prizes. ParseData restores the boat, treasure, cross and highlights; after
 * that a click passes through ChonDao, ThuyenDiChuyen and DiChuyen and ends in a hint spoken by
 * the boat. vitriThuyen, ViTriDao and the highlights describe one position and must change
 * together, while thuyendi blocks clicks during a move or a reset. Harbour and map are two faces
 * swapped by reparenting shared controls, so leaving or fighting must also clear objects that no
 * longer hang under the screen.
 */
#include "game/events/y2024/MenuRaKhoi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/TranXucTu.h"
#include "game/battle/VienChinh.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/y2024/Quan3ConSoc.h"
#include "game/island/ZoomCamera.h"
#include "game/events/common/EventManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/shell/Running.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;
using events::ChildAt;
using events::FindBelow;
using events::Pressed;

namespace {

constexpr float kNoticeSeconds = 2;
// The waits follow each other: the gift flies at 2 seconds and the chest hides 2.6 later, at 4.6.
constexpr float kChestGift = 2, kChestGone = 2.6f;
// The scene is changed kCurtainCovers after the curtain starts and the curtain is hidden
// kCurtainOut after that; a shorter first wait could let the change be seen.
constexpr float kCurtainIn = 0.4f, kCurtainCovers = 1.8f, kCurtainOut = 1.3f;
// Distance at which a leg counts as done; the boat is then set exactly on the point.
constexpr float kArrived = 0.01f;
constexpr float kRiseAbove = 0.3f, kFloatSeconds = 3;
constexpr float kIncubation = 86400;  // one day
// The dragon is gone at 0.8 seconds, before the incubator is hidden at 1.
constexpr float kDragonFlight = 0.8f, kIncubatorGone = 1;
constexpr float kBlink = 0.5f, kHousePress = 0.2f;
constexpr float kChatStart = 0.5f, kBubbleGrow = 0.35f;

// A pair [row, column] of an answer inside the grid, or none (logged).
std::optional<MenuRaKhoi::Cell> CellOf(const RequestJson& pair, const char* key) {
  long long hang = -1, cot = -1;
  // The count is tested before the two entries are read. The order is row, then column: [2, 4] is
  // row 2, column 4, while [5, 0] is refused because rows end at 4.
  const bool whole = pair.IsArray() && pair.Count() == 2 && events::WholeNumber(pair[0].AsString(), hang) &&
                     events::WholeNumber(pair[1].AsString(), cot);
  if (!whole || !MenuRaKhoi::InGrid(static_cast<int>(hang), static_cast<int>(cot))) {
    debug::LogWarning(std::string("MenuRaKhoi: \"") + key + "\" " + pair.ToString() +
                      " is not a cell of the 5 x 9 grid; skipped");
    return std::nullopt;
  }
  return MenuRaKhoi::Cell{static_cast<int>(hang), static_cast<int>(cot)};
}

// The island picture of a cell: its first child whose name begins with "Dao".
SceneObject* IslandOf(SceneObject* cell) {
  // Searched by name and not by index, because highlights and the cross are put into the same cell
  // and shift its children.
  if (cell == nullptr) return nullptr;
  for (int i = 0; i < cell->ChildCount(); ++i)
    if (cell->Child(i)->name().starts_with("Dao")) return cell->Child(i);
  return nullptr;
}

// The island kind 1..6 from the picture's last character, or 0 (logged).
int KindOf(const SceneObject* island) {
  const std::string& name = island->name();
  const char last = name.empty() ? '\0' : name.back();
  // Only the last character counts, so a name ending in "3" gives kind 3. The callers index
  // six-entry tables with the result, hence the upper bound.
  if (last >= '1' && last <= '6') return last - '0';
  debug::LogWarning("MenuRaKhoi: the island picture \"" + name + "\" names no island kind 1-6");
  return 0;
}

// The offset of kind k in table, or the cell's origin for no kind.
engine::Vec2 OffsetFor(const std::array<engine::Vec2, 6>& table, int k) {
  // Kinds start at 1 and the table at 0, so kind 1 takes entry 0.
  return k >= 1 ? table[static_cast<std::size_t>(k - 1)] : engine::Vec2{0, 0};
}

// The parent is set first because both positions are relative to it. An interface object is placed
// by its anchors, another by its local position.
void PlaceInCell(SceneObject* o, SceneObject* cell, engine::Vec2 at) {
  o->SetParent(cell, false);
  if (auto* rect = o->GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition(at);
  } else {
    o->SetLocalPosition({at.x, at.y, 0});
  }
}

void Notice(const std::string& text) {
  if (CrGame* shell = shell::Game()) shell->OnThongBaoNhanh(text, kNoticeSeconds, true);
}

ZoomCamera* PinchZoom(const engine::Camera* cam) {
  return cam != nullptr ? cam->sceneObject()->GetComponent<ZoomCamera>() : nullptr;
}

struct Hint {
  const char* text;
  const char* face;
};
// OnChatThuyen picks by number from 1: 1 nearer, 2 farther, 3 next to the treasure, 4 found, 5
// octopus. The order is therefore fixed; face is a state name of the bubble's animator.
constexpr std::array<Hint, 5> kHints = {{
    {"Gần kho báu hơn rồi!!", "Smile"},
    {"Xa kho báu hơn rồi!!", "Sad"},
    {"<size=40>Rất gần\r\nkho báu rồi!\r\nYeah!!!</size>", "Grin"},
    {"<size=35>Tìm được kho báu rồi, Quay \r\nvề cảng thôi!</size>", "Laugh"},
    {"<size=35> Ối! thuyền chúng ta đang bị Bạch Tuộc Ma tấn công</size>", "Sad"},
}};

}  // namespace

// ---- pure rules ------------------------------------------------------------

std::vector<MenuRaKhoi::Cell> MenuRaKhoi::Neighbours(int hang, int cot) {
  // Steps go along a row or a column, not diagonally. The corner (0, 0) gives (0, 1) and (1, 0);
  // the middle (2, 4) gives four cells.
  std::vector<Cell> out;
  if (cot <= kCols - 2) out.push_back({hang, cot + 1});
  if (cot >= 1) out.push_back({hang, cot - 1});
  if (hang <= kRows - 2) out.push_back({hang + 1, cot});
  if (hang >= 1) out.push_back({hang - 1, cot});
  return out;
}

// Builds the boat's route from cell position b to target position t, where daoX is the x of the
// target's island picture. Cells are [row, column], so lower means a move towards smaller columns.
std::vector<Vec3> MenuRaKhoi::Waypoints(Cell from, Vec3 b, Cell to, Vec3 t, float daoX, bool xuctu,
                                        bool bochay) {
  const bool lower = to[1] < from[1];
  std::vector<Vec3> path;
  if (to[0] == from[0]) {
    float x = daoX;
    // An ambush stops the boat short of the island, on the side it comes from: 2.5 to the right
    // when sailing to a smaller column, otherwise 1.5 to the left.
    if (xuctu) x = lower ? daoX + 2.5f : daoX - 1.5f;
    path.push_back({x, t.y, t.z});
  } else {
    // Changing rows goes sideways out of the cell, along to the new row and then in to the island.
    // From b = (10, 4) down the same column, a is 3: (13, 4), (13, t.y), (daoX, t.y). An ambush
    // leaves out the last leg.
    const float a = lower ? -2.0f : 3.0f;
    path.push_back({b.x + a, b.y, b.z});
    path.push_back({b.x + a, t.y, t.z});
    if (!xuctu) path.push_back({daoX, t.y, t.z});
  }
  // A fleeing boat is no longer at b, so the detour out of that cell is dropped and only the final
  // point is kept.
  if (bochay && path.size() >= 2) path.erase(path.begin(), path.end() - 1);
  return path;
}

// ---- the component ---------------------------------------------------------

MenuRaKhoi::MenuRaKhoi() {
  // Asked for at use and not copied now, since imgMap is not set before RaKhoi runs.
  map.config.picture = [this] { return imgMap.Get(); };
  // Update calls nothing but map.Step, so the incubation countdown depends on this hook.
  map.config.afterDrag = [this] { Countdown(); };
  muaitem.config.nameEvent = nameEvent;
  muaitem.config.title = &MenuRaKhoi::txtTv;
  muaitem.config.afterBuy = [this](const RequestJson& answer) {
    if (engine::Text* counter = muaitem.txtupdate.Get()) counter->text = answer["soitem"].AsString();
  };
  venha.config.menu = "MenuRaKhoi";
  // What the voyage moved out of the screen; a fight may have destroyed some.
  venha.config.destroyAfterSound = [this] { return MovedOut(); };
}

// The strings are the names used by bindings. Awake also starts AnimNhaSangToi by its string, so
// both places must agree.
void MenuRaKhoi::Reflect(engine::Reflector<MenuRaKhoi>& r) {
  r.Field("Thuyen", &MenuRaKhoi::Thuyen)
      .Field("animThuyenTo", &MenuRaKhoi::animThuyenTo)
      .Field("EffectDao", &MenuRaKhoi::EffectDao)
      .Field("DauX", &MenuRaKhoi::DauX)
      .Field("ImgHopQua", &MenuRaKhoi::ImgHopQua)
      .Field("txtAnim", &MenuRaKhoi::txtAnim)
      .Field("ChuyenCanh", &MenuRaKhoi::ChuyenCanh)
      .Field("XucTuXuatHien", &MenuRaKhoi::XucTuXuatHien)
      .Field("btnAptrung", &MenuRaKhoi::btnAptrung)
      .Field("txtTimeApTrung", &MenuRaKhoi::txtTimeApTrung)
      .Field("menumuakhobauRauDen", &MenuRaKhoi::menumuakhobauRauDen)
      .Field("nhaSocChu", &MenuRaKhoi::nhaSocChu)
      .Field("NhaBacSi", &MenuRaKhoi::NhaBacSi)
      .Field("nhaSocChuSang", &MenuRaKhoi::nhaSocChuSang)
      .Field("NhaSocChuToi", &MenuRaKhoi::NhaSocChuToi)
      .Field("NhaBacSiSang", &MenuRaKhoi::NhaBacSiSang)
      .Field("NhaBacSiToi", &MenuRaKhoi::NhaBacSiToi)
      .Field("txt", &MenuRaKhoi::txt)
      .Method("OpenRaKhoi", &MenuRaKhoi::OpenRaKhoi)
      .Method("VeNhaRaKhoi", &MenuRaKhoi::VeNhaRaKhoi)
      .Method("ChonDao", &MenuRaKhoi::ChonDao)
      .Method("Drag", &MenuRaKhoi::Drag)
      .Method("ChangeSprite", &MenuRaKhoi::ChangeSprite)
      .Method("ApTrung", &MenuRaKhoi::ApTrung)
      .Method("NhanRong", &MenuRaKhoi::NhanRong)
      .Method("DisplayTime", &MenuRaKhoi::DisplayTime)
      .Method("XemKhoBau", &MenuRaKhoi::XemKhoBau)
      .Method("MuaKhoBau", &MenuRaKhoi::MuaKhoBau)
      .Method("HuyMua", &MenuRaKhoi::HuyMua)
      .Method("AnimNhaSangToi", &MenuRaKhoi::AnimNhaSangToi)
      .Method("BtnNhaSocChu", &MenuRaKhoi::BtnNhaSocChu)
      .Method("BtnNhaBacSi", &MenuRaKhoi::BtnNhaBacSi)
      .Method("OpenQuan3ConSoc", &MenuRaKhoi::OpenQuan3ConSoc)
      .Method("OpenMenuNangSao", &MenuRaKhoi::OpenMenuNangSao)
      .Method("VeNha", &MenuRaKhoi::VeNha)
      .Method("BtnDanhXucTu", &MenuRaKhoi::BtnDanhXucTu);
  ReflectBuyPopup(r);
}

void MenuRaKhoi::Awake() {
  ins = this;
  // A lookup that fails here is tried again in ParseData.
  MapRaKhoi = sceneObject()->FindChild("MapRaKhoi");
  PanelAllDao = MapRaKhoi ? MapRaKhoi->FindChild("PanelAllDao") : nullptr;
  giaodiennut1 = MapRaKhoi ? MapRaKhoi->FindChild("giaodiennut1") : nullptr;
  // The houses blink from the screen's creation.
  InvokeRepeating("AnimNhaSangToi", kBlink, kBlink);
}

void MenuRaKhoi::Update() { map.Step(); }

// Rows are children of PanelAllDao and cells are children of rows, so sibling order is the
// coordinate: (2, 4) is the fifth child of the third row. ChonDao reads the same order backwards.
SceneObject* MenuRaKhoi::CellAt(int hang, int cot) const {
  if (!InGrid(hang, cot)) return nullptr;
  return ChildAt(ChildAt(PanelAllDao.Get(), hang), cot);
}

// Besides showing the octopus, this blocks ChonDao until the player fights or flees.
bool MenuRaKhoi::XucTuDangHien() const { return XucTuXuatHien && XucTuXuatHien->activeSelf(); }

SceneObject* MenuRaKhoi::Bubble() const { return ChildAt(Thuyen.Get(), 1); }

SceneObject* MenuRaKhoi::HarbourPanel() const { return sceneObject()->FindChild("Panel"); }

// Goes through the bar's own handle, because the bar moves between the map and the top layer while
// its counters stay inside it.
SceneObject* MenuRaKhoi::Counter(const char* name) const {
  SceneObject* item = giaodiennut1 ? giaodiennut1->FindChild("Item") : nullptr;
  return item != nullptr ? item->FindChild(name) : nullptr;
}

void MenuRaKhoi::PlaceBoat(SceneObject* cell) {
  if (cell != nullptr && Thuyen) Thuyen->SetPosition(cell->position());
}

// With first set, each control goes to index 0 in turn, so the countdown text ends up before the
// button. A missing parent leaves both where they are.
void MenuRaKhoi::MoveIncubatorControls(SceneObject* parent, bool first) {
  for (SceneObject* o : {btnAptrung.Get(), txtTimeApTrung ? txtTimeApTrung->sceneObject() : nullptr}) {
    if (o == nullptr || parent == nullptr) continue;
    o->SetParent(parent, true);
    if (first) o->SetSiblingIndex(0);
  }
}

void MenuRaKhoi::ParseData(const RequestJson& json) {
  CrGame* shell = shell::Game();
  if (SceneObject* camera = SceneObject::FindWithTag("MainCamera")) map.cam = camera->GetComponent<engine::Camera>();
  if (engine::Camera* cam = map.cam.Get()) cam->orthographicSize = 5;
  if (ZoomCamera* zoom = PinchZoom(map.cam.Get())) zoom->SetEnabled(false);
  btnHopQua = shell != nullptr ? FindBelow(shell->giaodien.Get(), "btnQuaOnline") : nullptr;
  const std::string food = json["TuiLuongThuc"].AsString();
  events::SetText(ChildAt(ChildAt(ChildAt(HarbourPanel(), 0), 0), 1), food);
  sceneObject()->SetActive(true);
  // A cached screen loaded again keeps one highlight (and one button) per island.
  ClearAllEff();
  // CellAt reads PanelAllDao, so these lookups have to come before the first cell is resolved.
  if (!MapRaKhoi) MapRaKhoi = sceneObject()->FindChild("MapRaKhoi");
  if (!PanelAllDao && MapRaKhoi) PanelAllDao = MapRaKhoi->FindChild("PanelAllDao");
  // A boat cell outside the grid leaves the boat, its highlights and its cross alone.
  const std::optional<Cell> boat = CellOf(json["vitriThuyen"], "vitriThuyen");
  if (boat) vitriThuyen = *boat;
  // An unusable treasure cell keeps the previous one, on which the hints go on relying.
  if (const std::optional<Cell> treasure = CellOf(json["vitriKhoBau"], "vitriKhoBau")) vitriKhoBau = *treasure;
  MoveIncubatorControls(shell != nullptr ? shell->trencung.Get() : nullptr, true);
  if (boat) {
    ViTriDao = CellAt(vitriThuyen[0], vitriThuyen[1]);
    PlaceBoat(ViTriDao.Get());
  }
  if (btnHopQua) btnHopQua->SetParent(sceneObject(), true);

  const RequestJson xuctu = json["XucTu"];
  // Three cases: no usable boat cell, an ambush still undecided, or a boat at rest.
  if (!boat) {
    // nothing more of the boat's steps
  } else if (xuctu["xuathien"].AsBool()) {
    // In an undecided ambush the server still counts the boat on its departure cell. The cross
    // goes there, the boat and octopus are drawn at the point where the route stops, and the
    // highlights surround the cell it was heading for.
    if (const std::optional<Cell> to = CellOf(xuctu["vitriDangDen"], "XucTu.vitriDangDen")) {
      LoadVitriThuyenTruocDo(vitriThuyen[0], vitriThuyen[1]);
      SceneObject* from = ViTriDao.Get();
      SceneObject* target = CellAt((*to)[0], (*to)[1]);
      SceneObject* island = IslandOf(target);
      if (from != nullptr && target != nullptr && island != nullptr) {
        const std::vector<Vec3> path = Waypoints(vitriThuyen, from->position(), *to, target->position(),
                                                 island->position().x, true, false);
        if (Thuyen) Thuyen->SetPosition(path.back());
        HienXucTu(path.back());
      }
      LoadODao((*to)[1], (*to)[0]);
    }
  } else {
    const RequestJson before = json["vitriThuyenTruocDo"];
    // A row of "-1" means there is no previous cell, so neither a cross nor a hint is shown.
    if (before[0].AsString() != "-1") {
      if (const std::optional<Cell> cell = CellOf(before, "vitriThuyenTruocDo")) {
        // The cross has to be placed first, since LoadChatThuyen reads the departure cell back
        // from it.
        LoadVitriThuyenTruocDo((*cell)[0], (*cell)[1]);
        LoadChatThuyen();
      }
    }
    LoadODao(vitriThuyen[1], vitriThuyen[0]);
  }

  if (!giaodiennut1 && MapRaKhoi) giaodiennut1 = MapRaKhoi->FindChild("giaodiennut1");
  events::SetText(Counter("txtTuiLuongThuc"), food);
  events::SetText(Counter("txtDongXu"), json["DongXuCo"].AsString());
  if (animThuyenTo) animThuyenTo->Play("Idle");
  // On the top layer the curtain does not depend on which of the two faces is active.
  if (ChuyenCanh && shell != nullptr && shell->trencung) ChuyenCanh->SetParent(shell->trencung.Get(), true);
  // Holds pointers to the line vectors, so a later NoMapLine is heard without rebuilding the list.
  // Entry i speaks through txt[i], which fixes the order.
  list = {&SocChat, &ThuongNhanChat, &BacSiChat};
  if (json["BanDoKhoBau"].AsInt() == 0) NoMapLine();
  // A cached screen loaded again runs one chat cycle per speaker.
  for (const engine::RoutineHandle& chat : chats_) StopRoutine(chat);
  // The handles include the per-speaker loops that StartChats adds later, so a reload leaves no
  // old loop running.
  chats_.clear();
  chats_.push_back(StartRoutine(StartChats()));
  AudioManager::SetSoundBg("nhacnen1", false);
}

// ---- the grid ----------------------------------------------------------------

void MenuRaKhoi::LoadODao(int O, int hang) {
  // Takes the column first and the row second, the reverse of Neighbours and CellAt; keep this in
  // mind at the calls.
  for (const Cell& c : Neighbours(hang, O)) AddBtnDao(c[0], c[1]);
}

// Makes one island clickable. It adds a new Button at every call, so ClearAllEff must run before a
// cell is opened again, or one press would send twice.
void MenuRaKhoi::AddBtnDao(int hang, int cot) {
  SceneObject* cell = CellAt(hang, cot);
  SceneObject* island = IslandOf(cell);
  if (island == nullptr || !EffectDao) {
    debug::LogWarning("MenuRaKhoi: cell (" + std::to_string(hang) + ", " + std::to_string(cot) +
                      ") has no island picture or there is no highlight");
    return;
  }
  auto* button = island->AddComponent<engine::Button>();
  // The listener passes no cell; ChonDao derives it from the pressed island's place in the grid.
  button->onClick.AddListener([self = engine::Ref<MenuRaKhoi>(this)] {
    if (MenuRaKhoi* m = self.Get()) m->ChonDao();
  });
  // ClearAllEff switches this off again, so islands the boat has left behind no longer catch
  // presses.
  if (auto* image = island->GetComponent<engine::Image>()) image->raycastTarget = true;
  SceneObject* effect = engine::Instantiate(EffectDao.Get(), nullptr, false);
  PlaceInCell(effect, cell, OffsetFor(allPosEffectDao, KindOf(island)));
  // First among the siblings, so it is drawn behind the island.
  effect->SetAsFirstSibling();
  // This list is the sole record from which ClearAllEff finds the islands to close.
  allEffDao.push_back(effect);
  effect->SetActive(true);
}

// Undoes AddBtnDao by going from each highlight to its cell and from there to the island. The
// highlight is destroyed last because its parent is the way to the button.
void MenuRaKhoi::ClearAllEff() {
  for (const engine::Ref<SceneObject>& ref : allEffDao) {
    SceneObject* effect = ref.Get();
    if (effect == nullptr) continue;
    if (SceneObject* island = IslandOf(effect->parent())) {
      for (engine::Button* button : island->GetComponents<engine::Button>()) island->RemoveComponent(button);
      if (auto* image = island->GetComponent<engine::Image>()) image->raycastTarget = false;
    }
    engine::Destroy(effect);
  }
  allEffDao.clear();
}

void MenuRaKhoi::LoadVitriThuyenTruocDo(int hang, int cot) {
  SceneObject* cell = CellAt(hang, cot);
  SceneObject* island = IslandOf(cell);
  // With no island there the cross stays where it was. One cross object is moved around and not
  // copied, so CellDauX can read the last departure cell from its parent.
  if (island == nullptr || !DauX) return;
  PlaceInCell(DauX.Get(), cell, OffsetFor(allPosDauX, KindOf(island)));
  DauX->SetActive(true);
}

// ---- moving --------------------------------------------------------------------

void MenuRaKhoi::ChonDao() {
  // A second move during a running one would start from an outdated cell, and an octopus has to be
  // answered first.
  if (thuyendi || XucTuDangHien()) return;
  SceneObject* island = Pressed();
  SceneObject* cell = island != nullptr ? island->parent() : nullptr;
  if (cell == nullptr || cell->parent() == nullptr) return;
  const int hang = cell->parent()->GetSiblingIndex();
  const int cot = cell->GetSiblingIndex();
  AudioManager::PlaySound("soundClick");
  RequestJson data;
  data["hang"] = std::to_string(hang);
  data["cot"] = std::to_string(cot);
  net::Send("MenuRaKhoi", this, nameEvent, "ChonDao", data,
            [hang, cot](MenuRaKhoi& m, const RequestJson& answer) {
              // A refusal shows the message and moves nothing, as neither the position nor the
              // highlights were touched before the answer.
              if (answer["status"].AsString() != "0") return Notice(answer["message"].AsString());
              // The move takes column before row.
              m.ThuyenDiChuyen(cot, hang, answer["xuctu"].AsBool(), false, answer["vitriKhoBau"]);
              m.LoadLuongThuc(answer["TuiLuongThuc"].AsInt());
              m.LoadDongXu(answer["DongXuCo"].AsInt());
            });
}

void MenuRaKhoi::ThuyenDiChuyen(int cot, int hang, bool xuctu, bool bochay, const RequestJson& vitrikhobau) {
  SceneObject* target = CellAt(hang, cot);
  SceneObject* island = IslandOf(target);
  SceneObject* from = ViTriDao.Get();
  // Leaves before thuyendi is set, so a failed lookup does not lock the islands.
  if (target == nullptr || island == nullptr || from == nullptr || !Thuyen) {
    debug::LogWarning("MenuRaKhoi: no move to cell (" + std::to_string(hang) + ", " + std::to_string(cot) + ")");
    return;
  }
  if (SceneObject* bubble = Bubble()) {
    bubble->SetActive(false);
    // Scaled to zero so that the next OnChatThuyen grows it from nothing.
    bubble->SetLocalScale({0, 0, 0});
  }
  thuyendi = true;
  // Only kept for now: the hint at arrival must still compare with the old treasure, and
  // CheckGanNhat takes the new one over after a find.
  khoBauMoi = vitrikhobau;
  const Cell to{hang, cot};
  // The route is worked out here, while vitriThuyen and ViTriDao still name the departure.
  StartRoutine(DiChuyen(Waypoints(vitriThuyen, from->position(), to, target->position(), island->position().x,
                                  xuctu, bochay),
                        to, xuctu, bochay));
}

// Sails the boat along path, one step per frame, then makes the destination the current cell. The
// boat is fetched again after each frame because a fight or leaving may have destroyed it.
engine::Routine MenuRaKhoi::DiChuyen(std::vector<Vec3> path, Cell to, bool xuctu, bool bochay) {
  SceneObject* boat = Thuyen.Get();
  // The camera follows only when the boat's parent is visible in the scene at departure.
  const bool follow = boat != nullptr && boat->parent() != nullptr && boat->parent()->activeInHierarchy();
  for (const Vec3& p : path) {
    if ((boat = Thuyen.Get()) == nullptr) co_return;
    // The picture faces left at positive scale, so it is mirrored for a point to the right. A
    // purely vertical leg counts as left.
    ScaleThuyen(p.x > boat->position().x ? -1 : 1);
    while ((p - boat->position()).magnitude() > kArrived) {
      // The boat and the camera share this step, so the camera moves no faster than the boat.
      const float step = kSpeed * engine::Time::deltaTime();
      boat->SetPosition(Vec3::MoveTowards(boat->position(), p, step));
      if (follow) map.Follow(boat->position(), kFollowX, kFollowY, step);
      co_await engine::NextFrame();
      if ((boat = Thuyen.Get()) == nullptr) co_return;
    }
    // Removes the remainder of up to kArrived, so the next leg starts exactly on its point.
    boat->SetPosition(p);
  }
  if (xuctu && !path.empty()) HienXucTu(path.back());
  // Kept because the hint and the cross need the departure cell after vitriThuyen is overwritten.
  const Cell old = vitriThuyen;
  ViTriDao = CellAt(to[0], to[1]);
  vitriThuyen = to;
  // Must precede ChatSauKhiDi: a found treasure starts ResetDaoRoutine, which sets the flag again
  // for its own duration.
  thuyendi = false;
  // A flight keeps the highlights and the cross, which the ambushed move or ParseData has already
  // placed.
  if (!bochay) {
    ClearAllEff();
    LoadODao(to[1], to[0]);
  }
  ChatSauKhiDi(old, xuctu);
  if (!bochay) LoadVitriThuyenTruocDo(old[0], old[1]);
  SceneObject* picture = ChildAt(boat, 0);
  // Each finished move, ambushes and flights included, sends a gift picture from the boat to the
  // gift button.
  if (ImgHopQua && picture != nullptr) {
    SceneObject* gift = engine::Instantiate(ImgHopQua.Get(), picture->position(), boat->parent());
    if (auto* fly = gift->GetComponent<QuaBay>()) fly->vitribay = btnHopQua;
    gift->SetActive(true);
  }
}

void MenuRaKhoi::HienXucTu(Vec3 v) {
  if (!XucTuXuatHien) return;
  XucTuXuatHien->SetPosition({v.x, v.y - 0.5f, v.z});
  XucTuXuatHien->SetActive(true);
}

// Sets the sign from the absolute value, so repeated calls do not flip it back. Only the picture,
// child 0, is mirrored; the bubble beside it stays readable.
void MenuRaKhoi::ScaleThuyen(int x) {
  SceneObject* picture = ChildAt(Thuyen.Get(), 0);
  if (picture == nullptr) return;
  Vec3 s = picture->localScale();
  s.x = x == 1 ? std::abs(s.x) : -std::abs(s.x);
  picture->SetLocalScale(s);
}

void MenuRaKhoi::OnChatThuyen(int i) {
  SceneObject* bubble = Bubble();
  if (bubble == nullptr) return;
  bubble->SetActive(true);
  // A number outside 1 to 5 still opens the bubble, but with its previous text and face.
  if (i >= 1 && i <= static_cast<int>(kHints.size())) {
    const Hint& hint = kHints[static_cast<std::size_t>(i - 1)];
    events::SetText(ChildAt(bubble, 0), hint.text);
    SceneObject* face = ChildAt(bubble, 1);
    if (auto* anim = face != nullptr ? face->GetComponent<engine::Animator>() : nullptr) anim->Play(hint.face);
  }
  engine::Tween::Scale(bubble, {0.9f, 0.9f, 0}, 0.35f);
}

// Tells whether the step from f to b heads for the border zone holding treasure k: right for the
// last two columns, left for the first two, down for the last row, up for row 0. It measures no
// distance: (2, 4) to (2, 5) is true for a treasure at (0, 8) and false for one at (2, 6).
bool MenuRaKhoi::HuongVeKhoBau(Cell f, Cell b, Cell k) {
  return (f[1] < b[1] && k[1] >= kCols - 2) || (f[1] > b[1] && k[1] <= 1) || (f[0] < b[0] && k[0] == kRows - 1) ||
         (f[0] > b[0] && k[0] == 0);
}

// True for cells sharing an edge. The same cell and diagonal ones give false, so CheckGanNhat can
// test for a find separately.
bool MenuRaKhoi::KeBen(Cell b, Cell k) {
  return (b[0] == k[0] && std::abs(b[1] - k[1]) == 1) || (b[1] == k[1] && std::abs(b[0] - k[0]) == 1);
}

std::optional<MenuRaKhoi::Cell> MenuRaKhoi::CellDauX() const {
  SceneObject* cell = DauX ? DauX->parent() : nullptr;
  SceneObject* row = cell != nullptr ? cell->parent() : nullptr;
  // The panel itself is tested too, as a missing parent would otherwise equal a missing panel.
  if (row == nullptr || row->parent() != PanelAllDao.Get() || !PanelAllDao) return std::nullopt;
  const Cell c{row->GetSiblingIndex(), cell->GetSiblingIndex()};
  if (!InGrid(c[0], c[1])) return std::nullopt;
  return c;
}

void MenuRaKhoi::LoadChatThuyen() {
  // Without a cross the boat's own cell stands in; no direction then matches, and the hint is
  // "farther" unless the treasure is adjacent.
  const Cell f = CellDauX().value_or(vitriThuyen);
  if (KeBen(vitriThuyen, vitriKhoBau)) {
    OnChatThuyen(3);
  } else {
    OnChatThuyen(HuongVeKhoBau(f, vitriThuyen, vitriKhoBau) ? 1 : 2);
  }
}

// Shows the hints that outrank nearer and farther, and returns whether it showed one. An ambush
// comes first, so the octopus line hides even a neighbouring treasure.
bool MenuRaKhoi::CheckGanNhat(bool xuctu) {
  if (xuctu) {
    OnChatThuyen(5);
  } else if (KeBen(vitriThuyen, vitriKhoBau)) {
    OnChatThuyen(3);
  } else if (vitriThuyen == vitriKhoBau) {
    OnChatThuyen(4);
    // The reset runs on as a routine while vitriKhoBau changes at once, so the next voyage is
    // judged against the new treasure.
    ResetDao();
    // A found treasure without a next one keeps the old cell for the hints.
    if (khoBauMoi.IsArray()) {
      if (const std::optional<Cell> next = CellOf(khoBauMoi, "vitriKhoBau")) vitriKhoBau = *next;
    }
  } else {
    return false;
  }
  return true;
}

void MenuRaKhoi::ChatGanHon(bool xuctu) {
  if (xuctu) return OnChatThuyen(5);
  // "Nearer" is the fallback, used when the treasure is neither next to the boat nor under it.
  if (!CheckGanNhat(false)) OnChatThuyen(1);
}

void MenuRaKhoi::ChatSauKhiDi(Cell p, bool xuctu) {
  const Cell b = vitriThuyen;
  // A flight after an ambush met on this visit ends on the cell the boat
  // was already counted on: the move is read from the cross's cell.
  const Cell f = p != b ? p : CellDauX().value_or(p);
  // For a flight with p and b both (2, 5) and the cross at (2, 4), f becomes (2, 4) and the step
  // counts as one to the right. After a reload p is still the departure cell and is used directly.
  if (HuongVeKhoBau(f, b, vitriKhoBau)) {
    ChatGanHon(xuctu);
  } else if (!CheckGanNhat(xuctu)) {
    OnChatThuyen(2);
  }
}

// ---- the octopus ----------------------------------------------------------------

std::vector<SceneObject*> MenuRaKhoi::MovedOut() const {
  // These objects may hang outside the screen, so destroying the menu alone would leave them
  // behind. Entries can be null.
  return {giaodiennut1.Get(), MapRaKhoi.Get(), ChuyenCanh.Get(), btnAptrung.Get(),
          txtTimeApTrung ? txtTimeApTrung->sceneObject() : nullptr};
}

// Fighting goes straight to the request, while fleeing asks once more. The dialogs outlive this
// call, so they hold a Ref and do nothing if the screen has closed.
void MenuRaKhoi::BtnDanhXucTu() {
  EventManager::OpenThongBaoChon(
      kHoiDanh,
      [self = engine::Ref<MenuRaKhoi>(this)] {
        if (MenuRaKhoi* m = self.Get()) m->DanhXucTu();
      },
      "Chiến đấu",
      [self = engine::Ref<MenuRaKhoi>(this)] {
        if (MenuRaKhoi* m = self.Get()) m->HoiBoChay();
      },
      false, "<size=45>Bỏ Chạy</size>");
}

void MenuRaKhoi::HoiBoChay() {
  // Refusing leaves the octopus on the map, blocking it until the player chooses again.
  EventManager::OpenThongBaoChon(
      kHoiBoChay,
      [self = engine::Ref<MenuRaKhoi>(this)] {
        if (MenuRaKhoi* m = self.Get()) m->BoChay();
      },
      "Đồng ý", {}, false, "<size=45>Từ chối</size>");
}

void MenuRaKhoi::BoChay() {
  net::Send(
      "MenuRaKhoi", this, nameEvent, "BoChay",
      [](MenuRaKhoi& m, const RequestJson& answer) {
        if (answer["status"].AsString() != "0") return Notice(answer["message"].AsString());
        // Checked before the octopus is hidden, so an unusable cell leaves the player with the
        // choice still open.
        const std::optional<Cell> to = CellOf(answer["vitriThuyen"], "vitriThuyen");
        if (!to) return;
        // Hiding it lifts the block on ChonDao, but the move begun on the next line sets thuyendi
        // in the same step.
        if (m.XucTuXuatHien) m.XucTuXuatHien->SetActive(false);
        m.ThuyenDiChuyen((*to)[1], (*to)[0], false, true, answer["vitriKhoBau"]);
        m.LoadLuongThuc(answer["TuiLuongThuc"].AsInt());
      },
      net::Gate::Force);
}

void MenuRaKhoi::DanhXucTu() {
  net::Send("MenuRaKhoi", this, nameEvent, "DanhXucTu", [](MenuRaKhoi& m, const RequestJson& answer) {
    if (answer["status"].AsString() != "0") return Notice(answer["message"].AsString());
    m.VaoTranXucTu(answer);
  });
}

void MenuRaKhoi::VaoTranXucTu(const RequestJson& answer) {
  // Without a stage nothing has been torn down yet, and the screen stays usable.
  VienChinh* stage = TranXucTu::SanSang("MenuRaKhoi", answer);
  if (stage == nullptr) return;
  const float dame = answer["dame"].AsFloat(), hp = answer["hp"].AsFloat();
  if (CrGame* shell = shell::Game(); shell != nullptr && shell->giaodien) shell->giaodien->SetActive(false);
  // RaKhoi hangs the gift button under the bar, so it has to go back first or it would be
  // destroyed along with the bar.
  GoHome::GiftBack(btnHopQua.Get());
  for (SceneObject* o : MovedOut()) {
    if (o != nullptr && !o->isDestroying()) engine::Destroy(o);
  }
  // KetQua is static and the retry captures nothing, because the fight ends after this screen has
  // been destroyed.
  const TranXucTu tran{kLanSu, Inventory::LoadSprite(kHinhNen), &MenuRaKhoi::KetQua, [] {
                         if (CrGame* shell = shell::Game()) shell->OpenMenuRaKhoi();
                       }};
  tran.BatDau(*stage, answer["NameBoss"].AsString(), dame, hp);
  // Comes last: the screen running this method goes with the menu, so no member may be touched
  // afterwards.
  if (AllMenu::ins) AllMenu::ins->DestroyMenu("MenuRaKhoi");
}

// Builds the step that reports a finished fight. It captures plain values and sends without an
// owner, since no screen exists then.
std::function<void()> MenuRaKhoi::KetQua(KetQuaTranDau kq, bool quayve) {
  return [kq, quayve] {
    const bool thang = kq == KetQuaTranDau::Thang;
    RequestJson data;
    // An outcome other than Thang is reported as a loss.
    data["kq"] = thang ? "Thang" : "Thua";
    net::Send("MenuRaKhoi", MenuRaKhoi::nameEvent, "KetQuaKetLieu", data, [thang, quayve](const RequestJson& answer) {
      if (answer["status"].AsString() != "0") return Notice(answer["message"].AsString());
      // Going back reopens the voyage, where ParseData shows the new state, so no result panel is
      // needed. Otherwise the panel appears, with the prize text only after a win.
      if (quayve) {
        if (CrGame* shell = shell::Game()) shell->OpenMenuRaKhoi();
        return;
      }
      TranXucTu::HienKetQua(thang);
      if (thang) Notice(answer["infoqua"].AsString());
    });
  };
}

// ---- the treasure ----------------------------------------------------------------

void MenuRaKhoi::ResetDao() { StartRoutine(ResetDaoRoutine()); }

// Celebrates a find and starts the next voyage. Counted from its start: chest at 0 seconds, gift
// at 2, chest gone and curtain at 4.6, board changed at 6.4, curtain hidden at 7.7.
engine::Routine MenuRaKhoi::ResetDaoRoutine() {
  thuyendi = true;
  SceneObject* chest = giaodiennut1 ? giaodiennut1->FindChild("RuongKhoBau") : nullptr;
  // The chest is held by Ref, as it may be destroyed during the waits.
  engine::Ref<SceneObject> ruong = chest;
  if (chest != nullptr) chest->SetActive(true);
  co_await engine::Wait(kChestGift);
  if (SceneObject* at = ruong.Get(); at != nullptr && ImgHopQua) {
    SceneObject* gift = engine::Instantiate(ImgHopQua.Get(), at->position(), at->parent());
    if (auto* fly = gift->GetComponent<QuaBay>()) fly->vitribay = btnHopQua;
    gift->SetActive(true);
  }
  co_await engine::Wait(kChestGone);
  if (SceneObject* at = ruong.Get()) at->SetActive(false);
  Curtain(true);
  co_await engine::Wait(kCurtainCovers);
  if (DauX) DauX->SetActive(false);
  // The old buttons must go before LoadODao opens the new neighbours, or an island in both sets
  // would carry two.
  ClearAllEff();
  // The middle of the grid: rows run from 0 to 4 and columns from 0 to 8.
  vitriThuyen = {2, 4};
  ViTriDao = CellAt(vitriThuyen[0], vitriThuyen[1]);
  PlaceBoat(ViTriDao.Get());
  LoadODao(vitriThuyen[1], vitriThuyen[0]);
  if (SceneObject* bubble = Bubble()) {
    bubble->SetActive(false);
    bubble->SetLocalScale({0, 0, 0});
  }
  if (ChuyenCanh) {
    // Signals the curtain's animator that the change behind it is done; Curtain(false) clears the
    // flag for the next use.
    if (auto* anim = ChuyenCanh->GetComponent<engine::Animator>()) anim->SetBool("ok", true);
  }
  if (Thuyen) map.CenterOn(Thuyen->position());
  // Clicks are accepted from here on, although the curtain is hidden only 1.3 seconds later.
  thuyendi = false;
  co_await engine::Wait(kCurtainOut);
  Curtain(false);
}

// ---- counters ------------------------------------------------------------------

void MenuRaKhoi::LoadLuongThuc(int i) {
  // The harbour label is simply overwritten, while the map's counter also shows the difference.
  events::SetText(ChildAt(ChildAt(ChildAt(HarbourPanel(), 0), 0), 1), std::to_string(i));
  HieuUngTxt(Counter("txtTuiLuongThuc"), std::to_string(i));
}

void MenuRaKhoi::LoadDongXu(int i) { HieuUngTxt(Counter("txtDongXu"), std::to_string(i)); }

void MenuRaKhoi::HieuUngTxt(SceneObject* tf, const std::string& str) {
  auto* text = tf != nullptr ? tf->GetComponent<engine::Text>() : nullptr;
  if (text == nullptr) return;
  long long was = 0, now = 0;
  // The old number exists only as the label's text, so it must be read before the next line
  // replaces it.
  const bool numbers = events::WholeNumber(text->text, was) && events::WholeNumber(str, now);
  text->text = str;
  // A first value replacing non-numeric text, or an unchanged one, is written without a floating
  // difference.
  if (!numbers || was == now || !txtAnim || !giaodiennut1) return;
  const Vec3 at = tf->position();
  SceneObject* copy = engine::Instantiate(txtAnim.Get(), Vec3{at.x, at.y + kRiseAbove, at.z}, giaodiennut1.Get());
  // From "120" to "95" this shows "-25", and from "95" to "120" it shows "+25".
  events::SetText(ChildAt(copy, 0), (now > was ? "+" : "-") + std::to_string(std::llabs(now - was)));
  copy->SetActive(true);
  engine::Destroy(copy, kFloatSeconds);
}

// ---- the two faces ---------------------------------------------------------------

void MenuRaKhoi::Curtain(bool show) {
  SceneObject* curtain = ChuyenCanh.Get();
  if (curtain == nullptr) return;
  auto* anim = curtain->GetComponent<engine::Animator>();
  if (show) {
    if (engine::Camera* cam = map.cam.Get()) {
      const Vec3 at = cam->sceneObject()->position();
      // Centred on the camera, which may have followed the boat; the depth is then zeroed so that
      // the curtain does not take over the camera's z.
      curtain->SetPosition(at);
      Vec3 local = curtain->localPosition();
      local.z = 0;
      curtain->SetLocalPosition(local);
    }
    curtain->SetActive(true);
    if (anim != nullptr) anim->Play("chuyencanh");
  } else {
    curtain->SetActive(false);
    if (anim != nullptr) anim->SetBool("ok", false);
  }
}

// The button stays disabled until RaKhoi restores it, so a second press cannot start a parallel
// departure.
void MenuRaKhoi::OpenRaKhoi() {
  SceneObject* pressed = Pressed();
  if (auto* button = pressed != nullptr ? pressed->GetComponent<engine::Button>() : nullptr)
    button->interactable = false;
  StartRoutine(RaKhoi(pressed));
}

engine::Routine MenuRaKhoi::RaKhoi(engine::Ref<SceneObject> button) {
  // Must be set before map.TakeEdges, which works on the map's picture.
  imgMap = ChildAt(MapRaKhoi.Get(), 0);
  if (animThuyenTo) animThuyenTo->Play("Sailing");
  co_await engine::Wait(kCurtainIn);
  Curtain(true);
  co_await engine::Wait(kCurtainCovers);
  CrGame* shell = shell::Game();
  SceneObject* mapRoot = MapRaKhoi.Get();
  // Anchors from corner to corner with zero offsets make the bar fill the top layer, whatever the
  // size of its former parent.
  if (SceneObject* bar = giaodiennut1.Get(); bar != nullptr && shell != nullptr && shell->trencung) {
    bar->SetParent(shell->trencung.Get(), false);
    bar->SetAsFirstSibling();
    bar->SetLocalScale({1, 1, 1});
    if (auto* rect = bar->GetComponent<engine::RectTransform>()) {
      rect->SetAnchors({0, 0}, {1, 1});
      rect->SetOffsetMin({0, 0});
      rect->SetOffsetMax({0, 0});
    }
    Vec3 local = bar->localPosition();
    bar->SetLocalPosition({local.x, local.y, 0});
  }
  // The map keeps its own layout (not the scale of the menu canvas it came
  // from); its edges are where it is drawn from now on.
  if (mapRoot != nullptr) {
    if (SceneObject* stage = SceneObject::FindWithTag("vienchinh")) mapRoot->SetParent(stage, false);
  }
  map.TakeEdges();
  engine::Camera* cam = map.cam.Get();
  if (cam != nullptr) {
    cam->orthographicSize = 5;
    if (ZoomCamera* zoom = PinchZoom(cam)) zoom->SetEnabled(false);
    if (mapRoot != nullptr) {
      const Vec3 at = mapRoot->position();
      cam->sceneObject()->SetPosition({at.x, at.y, -10});
    }
  }
  // The home island shares the scene with the map, so it is hidden to keep it from showing there.
  if (shell != nullptr && shell->AllDao) {
    if (SceneObject* island = shell->AllDao->FindChild("BGDao" + std::to_string(shell->DangODao)))
      island->SetActive(false);
  }
  if (mapRoot != nullptr) mapRoot->SetActive(true);
  if (shell != nullptr && shell->giaodien) shell->giaodien->SetActive(false);
  if (SceneObject* harbour = HarbourPanel()) harbour->SetActive(false);
  // From here the gift button belongs to the bar, and VeNhaRaKhoi and VaoTranXucTu both have to
  // take it out again.
  if (btnHopQua && giaodiennut1) btnHopQua->SetParent(giaodiennut1.Get(), true);
  if (Thuyen) map.CenterOn(Thuyen->position());
  if (SceneObject* b = button.Get()) {
    if (auto* control = b->GetComponent<engine::Button>()) control->interactable = true;
  }
  if (XucTuDangHien()) OnChatThuyen(5);
  // Back under the harbour panel, which is hidden by now, so the incubator's button and countdown
  // leave the top layer with it.
  MoveIncubatorControls(HarbourPanel(), false);
  if (ChuyenCanh) {
    if (auto* anim = ChuyenCanh->GetComponent<engine::Animator>()) anim->SetBool("ok", true);
  }
  co_await engine::Wait(kCurtainOut);
  Curtain(false);
}

// Returns to the harbour by undoing RaKhoi's moves, at once and without the curtain.
void MenuRaKhoi::VeNhaRaKhoi() {
  AudioManager::PlaySound("soundClick");
  // Goes back under the map so that hiding the map below hides the bar too.
  if (giaodiennut1 && MapRaKhoi) giaodiennut1->SetParent(MapRaKhoi.Get(), true);
  CrGame* shell = shell::Game();
  SceneObject* island = shell != nullptr ? ChildAt(shell->AllDao.Get(), shell->DangODao) : nullptr;
  if (engine::Camera* cam = map.cam.Get(); cam != nullptr && island != nullptr) {
    const Vec3 at = island->position();
    cam->sceneObject()->SetPosition({at.x, at.y, -10});
  }
  // Taken out of the bar before the map is hidden, or the button would disappear with it.
  if (btnHopQua) btnHopQua->SetParent(sceneObject(), true);
  if (MapRaKhoi) MapRaKhoi->SetActive(false);
  if (SceneObject* harbour = HarbourPanel()) harbour->SetActive(true);
  if (animThuyenTo) animThuyenTo->Play("Idle");
  MoveIncubatorControls(shell != nullptr ? shell->trencung.Get() : nullptr, true);
}

// ---- the incubator -------------------------------------------------------------

SceneObject* MenuRaKhoi::Incubator() const { return FindBelow(HarbourPanel(), "LongApRongRua"); }

namespace {

void PlayOn(SceneObject* o, std::string_view state) {
  if (auto* anim = o != nullptr ? o->GetComponent<engine::Animator>() : nullptr) anim->Play(state);
}

}  // namespace

void MenuRaKhoi::ApTrung() {
  AudioManager::PlaySound("soundClick");
  net::Send("MenuRaKhoi", this, nameEvent, "ApTrung", [](MenuRaKhoi& m, const RequestJson& answer) {
    if (!EventStatusOk(answer)) return;
    // The countdown starts from the fixed day, shown as 24:00:00, and not from a time in the
    // answer.
    m.timeSec = kIncubation;
    if (engine::Text* countdown = m.txtTimeApTrung.Get()) countdown->sceneObject()->SetActive(true);
    if (SceneObject* start = m.btnAptrung.Get()) start->SetActive(false);
    PlayOn(m.Incubator(), "ApTrung");
    // Starts the counting: Countdown passes this flag on, and timeSec is already set when it turns
    // true.
    m.dem = true;
  });
}

void MenuRaKhoi::Countdown() {
  // Goes on only when the countdown ends; the text is then cleared and the incubator leaves its
  // hatching animation.
  if (!events::CountdownEnds(dem, timeSec, [this] { DisplayTime(); })) return;
  if (engine::Text* countdown = txtTimeApTrung.Get()) countdown->text.clear();
  PlayOn(Incubator(), "LongApRongRua");
}

void MenuRaKhoi::DisplayTime() {
  // The last frame's decrease may pass zero; the text never goes below 00:00:00.
  const long long s = std::max(0LL, static_cast<long long>(std::floor(timeSec)));
  // Pads to two digits. 3725.9 seconds is floored to 3725 and gives "01:02:05".
  auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  if (engine::Text* countdown = txtTimeApTrung.Get())
    countdown->text = two(s / 3600) + ":" + two(s % 3600 / 60) + ":" + two(s % 60);
}

void MenuRaKhoi::NhanRong() {
  // The local clock saves a pointless request; the server still has the final word on the answer
  // below.
  if (timeSec > 0) return Notice("Trứng đang ấp, vui lòng chờ...");
  AudioManager::PlaySound("soundClick");
  net::Send("MenuRaKhoi", this, nameEvent, "NhanRongRua", [](MenuRaKhoi& m, const RequestJson& answer) {
    if (EventStatusOk(answer)) m.StartRoutine(m.Received());
  });
}

engine::Routine MenuRaKhoi::Received() {
  SceneObject* incubator = Incubator();
  if (SceneObject* button = incubator != nullptr ? incubator->FindChild("btn") : nullptr) button->SetActive(false);
  if (SceneObject* dragon = FindBelow(HarbourPanel(), "imgRongRua")) {
    CrGame* shell = shell::Game();
    // Moved out of the harbour panel so that it can fly above it to the gift button, whose
    // position is read once at the start.
    if (shell != nullptr && shell->trencung) dragon->SetParent(shell->trencung.Get(), true);
    dragon->SetActive(true);
    if (SceneObject* target = btnHopQua.Get()) engine::Tween::Move(dragon, target->position(), kDragonFlight);
    engine::Destroy(dragon, kDragonFlight);
  }
  // A handle is kept across the wait, since the screen may close before the incubator is hidden.
  engine::Ref<SceneObject> gone = incubator;
  co_await engine::Wait(kIncubatorGone);
  if (SceneObject* o = gone.Get()) o->SetActive(false);
}

// ---- the food bags, the merchant and the houses ------------------------------------

std::string MenuRaKhoi::txtTv(std::string_view s) { return s == "TuiLuongThuc" ? "Túi lương thực" : ""; }

void MenuRaKhoi::NoMapLine() {
  // Makes sure entry 0 exists before it is overwritten; the merchant's other lines remain and are
  // still chosen at random.
  if (ThuongNhanChat.empty()) ThuongNhanChat.emplace_back();
  ThuongNhanChat[0] = kKhongCoBanDo;
}

void MenuRaKhoi::XemKhoBau() {
  net::Send("MenuRaKhoi", this, nameEvent, "XemMuaKhoBau", [](MenuRaKhoi& m, const RequestJson& answer) {
    const std::string status = answer["status"].AsString();
    // "2" means the player has no map, so the merchant's line is changed too and not only the
    // notice shown.
    if (status == "2") {
      m.NoMapLine();
      return Notice("Bạn không có Bản đồ Kho báu!");
    }
    if (status != "0") return Notice(answer["message"].AsString());
    CrGame* shell = shell::Game();
    SceneObject* menu = m.menumuakhobauRauDen.Get();
    if (menu == nullptr || shell == nullptr || !shell->trencung) return;
    // The popup is lent to the top layer while open; HuyMua brings it back under the screen.
    menu->SetParent(shell->trencung.Get(), true);
    menu->SetActive(true);
  });
}

void MenuRaKhoi::MuaKhoBau(const std::string& nameitem) {
  RequestJson data;
  data["nameitem"] = nameitem;
  net::Send("MenuRaKhoi", this, nameEvent, "MuaKhoBau", data, [](MenuRaKhoi& m, const RequestJson& answer) {
    if (!EventStatusOk(answer)) return;
    // Using up the last map also changes the merchant's line. A refused purchase returns above and
    // leaves the popup open.
    if (answer["BanDoKhoBau"].AsInt() <= 0) m.NoMapLine();
    m.HuyMua();
  });
}

void MenuRaKhoi::HuyMua() {
  SceneObject* menu = menumuakhobauRauDen.Get();
  if (menu == nullptr) return;
  menu->SetParent(sceneObject(), true);
  menu->SetActive(false);
}

namespace {

// One blinking step of a house: lit shows dark, anything else lit.
void Blink(engine::Image* house, const engine::SpritePtr& lit, const engine::SpritePtr& dark) {
  if (house != nullptr) house->sprite = house->sprite == lit ? dark : lit;
}

// The flag is the blinking state, not the press: false stops the blinking and grows the lit house
// to 0.8, true shrinks it to 0.73 and lets it blink again.
void PressHouse(engine::Image* house, const engine::SpritePtr& lit, bool b) {
  if (house == nullptr) return;
  house->sprite = lit;
  const float s = b ? 0.73f : 0.8f;
  engine::Tween::Scale(house->sceneObject(), {s, s, 1}, kHousePress);
}

}  // namespace

void MenuRaKhoi::AnimNhaSangToi() {
  if (chonNhaSoc) Blink(nhaSocChu.Get(), nhaSocChuSang, NhaSocChuToi);
  if (chonNhaBacSi) Blink(NhaBacSi.Get(), NhaBacSiSang, NhaBacSiToi);
}

void MenuRaKhoi::BtnNhaSocChu(bool b) {
  chonNhaSoc = b;
  PressHouse(nhaSocChu.Get(), nhaSocChuSang, b);
}

void MenuRaKhoi::BtnNhaBacSi(bool b) {
  chonNhaBacSi = b;
  PressHouse(NhaBacSi.Get(), NhaBacSiSang, b);
}

void MenuRaKhoi::OpenQuan3ConSoc() { Quan3ConSoc::OpenMenuQuan3ConSoc(0); }

void MenuRaKhoi::OpenMenuNangSao() {
  AllMenu* menus = AllMenu::ins.Get();
  CrGame* shell = shell::Game();
  if (menus == nullptr || shell == nullptr) return;
  if (menus->GetCreateMenu("menuNangSaoRong", shell->trencung.Get(), true, 1) == nullptr)
    debug::LogWarning("MenuRaKhoi: no menu \"menuNangSaoRong\"");
}

// ---- the speakers ------------------------------------------------------------------

SceneObject* MenuRaKhoi::BubbleOf(int i) const {
  if (i < 0 || i >= static_cast<int>(txt.size())) return nullptr;
  engine::Text* text = txt[static_cast<std::size_t>(i)].Get();
  // The bubble is the parent of the text, so hiding or scaling it takes the text along.
  return text != nullptr ? text->sceneObject()->parent() : nullptr;
}

void MenuRaKhoi::Say(int i) {
  // One index serves both list and txt, so each is checked: list here and txt inside BubbleOf,
  // whose result also vouches for the txt access below.
  if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(i)] == nullptr) return;
  const std::vector<std::string>& lines = *list[static_cast<std::size_t>(i)];
  if (lines.empty()) return;
  // The upper bound is exclusive, so three lines give an index from 0 to 2.
  const std::string& line = lines[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(lines.size())))];
  SceneObject* bubble = BubbleOf(i);
  if (line.empty() || bubble == nullptr) return;
  bubble->SetActive(true);
  engine::Tween::Scale(bubble, {0.7f, 0.7f, 1}, kBubbleGrow);
  txt[static_cast<std::size_t>(i)]->text = line;
}

engine::Routine MenuRaKhoi::StartChats() {
  co_await engine::Wait(kChatStart);
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    Say(i);
    // The handles are stored so that ParseData can stop the loops when the screen is loaded again.
    chats_.push_back(StartRoutine(delaychat(i)));
  }
}

// Repeats until stopped from outside. The whole-number ranges exclude their upper end, so a bubble
// shows for 5 or 6 seconds and pauses for 3 or 4.
engine::Routine MenuRaKhoi::delaychat(int i) {
  while (true) {
    co_await engine::Wait(static_cast<float>(engine::Random::Range(5, 7)));
    if (SceneObject* bubble = BubbleOf(i)) {
      bubble->SetActive(false);
      // Zeroed while hidden, so that the next Say grows the bubble again.
      bubble->SetLocalScale({0, 0, 0});
    }
    co_await engine::Wait(static_cast<float>(engine::Random::Range(3, 5)));
    Say(i);
  }
}

// ---- leaving -----------------------------------------------------------------------

void MenuRaKhoi::VeNha() { venha.Run(btnHopQua.Get()); }

void MenuRaKhoi::ChangeSprite(const std::string& path) {
  SceneObject* pressed = Pressed();
  auto* image = pressed != nullptr ? pressed->GetComponent<engine::Image>() : nullptr;
  if (image == nullptr) return;
  image->sprite = engine::Resources::TryLoad<engine::Sprite>(path);
  // Follows the assignment because the native size is taken from the new picture.
  image->SetNativeSize();
}

}  // namespace game
