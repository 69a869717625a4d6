/*
 * Runs an event's mission map for two yearly variants: nodes, requirement rows, the dragon
 * chooser, the journey countdown, rewards and energy bottles. A button handler sends its action
 * through Ask to a MissionRoad, and the scene changes when the answer arrives. MissionRules holds
 * what differs between the years, and config supplies the scene objects, which are looked up again
 * at each use. ApplyLoad builds the map from the server's state; after that MoQua picks a node,
 * Nhannv takes its mission, BatDau starts the countdown, and HoanThanh plays the reward and
 * reloads the nodes.
 */
#include "game/events/autumn_birthday/MissionMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/island/ZoomCamera.h"
#include "game/net/PlainRequest.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"
#include "game/shell/QuaBay.h"
#include "game/shell/Running.h"
#include "game/social/Friend.h"

namespace game {

using engine::SceneObject;
using events::ChildAt;
using events::ImageOf;
using events::SetText;

namespace {

constexpr const char* kScreen = "MissionMap";
// Shown by Idle while no journey runs.
constexpr const char* kIdle = "Yêu cầu: 8 giờ";
// Ends in a space because SetTitle appends the node's object name.
constexpr const char* kTitle = "Yêu cầu mở đường mốc thứ ";

void WaitOverlay(bool on) {
  if (CrGame* g = shell::Game(); g != nullptr && g->panelLoadDao) g->panelLoadDao->SetActive(on);
}

// A missing object or text reads as empty, which WholeOf in turn reads as 0.
std::string TextOf(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : std::string();
}

// Shortest decimal form: whole numbers without a point.
std::string Number(double v) { return engine::text::ToString(v); }

// Text that is not a whole number gives 0, so callers cannot tell it from a real "0".
long long WholeOf(const std::string& s) {
  long long v = 0;
  return events::WholeNumber(s, v) ? v : 0;
}

// Holds a child that is not on its way out.
bool Holds(const SceneObject* o) {
  // A destroyed child can still be listed for a while, so a plain child count would take a vacated
  // slot for a full one.
  for (int i = 0; i < o->ChildCount(); ++i)
    if (!o->Child(i)->isDestroying()) return true;
  return false;
}

// The children are only marked here and may still be listed afterwards; ChonRong and XacNhanRong
// therefore skip those being destroyed.
void Empty(SceneObject* o) {
  if (o == nullptr) return;
  for (int i = 0; i < o->ChildCount(); ++i) engine::Destroy(o->Child(i));
}

}  // namespace

// ---- rules --------------------------------------------------------------------------

MissionRules MissionRules::For(MissionYear year) {
  // Collects the yearly differences in one value, so the machine asks for a rule and seldom for
  // the year. 2023 finds its parts by child index; the other branch finds them by name, except the
  // chooser. The running words differ in case, "True" and "true", and are compared exactly.
  MissionRules r;
  r.year = year;
  if (year == MissionYear::y2023) {
    r.runningWord = "True";
    r.lookOk = "ok";
    r.secFromText = true;
    r.overlayEveryAction = true;
    r.stamina = {.index = 4};
    r.requirements = {.index = 5};
    r.reward = {.index = 7};
    r.chooser = {.index = 8};
    r.bottles = {.index = 9};
  } else {
    r.runningWord = "true";
    r.lookOk = "0";
    r.lookRefusalMessage = true;
    r.cappedRaise = true;
    r.cancel = true;
    r.stamina = {.name = "TheLuc"};
    r.requirements = {.name = "YeuCau"};
    r.reward = {.name = "menuchonqua"};
    // Must stay an index: OpenChooser renames the chooser to the requirement's key, so a lookup by
    // name would fail afterwards.
    r.chooser = {.index = 11};
    r.bottles = {.name = "MenuTangToc"};
  }
  return r;
}

// Lays the event over the island view: layer and gift go under the "trencung" object, the screen
// under "vienchinh", and the shell's own interface and current island are hidden. Without a screen
// nothing is touched.
void MissionMap::LayOver(engine::Camera* c, SceneObject* gift, bool resetLayer) {
  CrGame* shell = shell::Game();
  SceneObject* top = SceneObject::FindWithTag("trencung");
  SceneObject* screen = config.screen ? config.screen() : nullptr;
  if (screen == nullptr) return;
  SceneObject* layer = config.layer ? config.layer() : nullptr;
  // A layer that already sits under top is skipped, so a repeated call changes neither its order
  // nor its placement.
  if (layer != nullptr && top != nullptr && layer->parent() != top) {
    layer->SetParent(top, true);
    // First among its siblings, so that the gift parented to the same object further down comes
    // after it.
    layer->SetAsFirstSibling();
    if (resetLayer) {
      layer->SetLocalPosition({0, 0, 0});
      layer->SetLocalScale({1, 1, 1});
      if (auto* rect = layer->GetComponent<engine::RectTransform>()) {
        // Zero offsets put the rectangle's edges on its anchors.
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
      }
    }
  }
  if (SceneObject* stage = SceneObject::FindWithTag("vienchinh"); stage != nullptr && screen->parent() != stage)
    screen->SetParent(stage, true);
  if (gift != nullptr && top != nullptr) gift->SetParent(top, true);
  if (shell != nullptr && shell->giaodien) shell->giaodien->SetActive(false);
  // Fixed view: size 5, centred on the map at depth -10, with ZoomCamera switched off.
  if (c != nullptr) {
    c->orthographicSize = 5;
    if (auto* zoom = c->sceneObject()->GetComponent<ZoomCamera>()) zoom->SetEnabled(false);
    SceneObject* map = engine::ChildAt(screen, 0);
    if (map != nullptr) c->sceneObject()->SetPosition({map->position().x, map->position().y, -10});
  }
  if (shell != nullptr && shell->AllDao) {
    SceneObject* island = shell->AllDao->FindChild("BGDao" + std::to_string(shell->DangODao));
    // Falls back to the child index when no island carries the expected name.
    if (island == nullptr) island = ChildAt(shell->AllDao.Get(), shell->DangODao);
    engine::SetActive(island, false);
  }
  if (SceneObject* map = engine::ChildAt(screen, 0)) map->SetActive(true);
  if (shell != nullptr && shell->menulogin) shell->menulogin->SetActive(false);
}

// ---- roads --------------------------------------------------------------------------

RequestMissionRoad::RequestMissionRoad(engine::Component& owner, std::function<std::string()> cls)
    : owner_(&owner), cls_(std::move(cls)) {}

// Sends the action with its fields as a JSON object, or without data when there are none. The
// class name is asked for at each send, so a changed value takes effect at once.
void RequestMissionRoad::Ask(std::string_view method, const Fields& fields, bool overlay, Done done) {
  if (overlay) WaitOverlay(true);
  net::Answer answer = [life = owner_, done = std::move(done)](const RequestJson& a) {
    // The answer may arrive after the owner is gone; done would then touch freed state, so it is
    // dropped.
    if (life && done) done(a);
  };
  const std::string cls = cls_ ? cls_() : std::string();
  if (fields.empty()) {
    net::Send(kScreen, cls, method, std::move(answer));
    return;
  }
  RequestJson data;
  for (const auto& [key, value] : fields) data[key] = value;
  net::Send(kScreen, cls, method, data, std::move(answer));
}

PlainMissionRoad::PlainMissionRoad(engine::Component& owner) : owner_(&owner) {}

// On this road the dragon hand-in goes by another action name; the other methods keep theirs.
std::string PlainMissionRoad::Action(std::string_view method) {
  return method == "XacNhanRong" ? "NVRONG" : std::string(method);
}

std::string PlainMissionRoad::Tail(const Fields& fields) {
  std::string out;
  for (const auto& [key, value] : fields) {
    out += "/" + key + "/";
    if (key != "allrong") {
      out += PlainRequest::Segment(value);
      continue;
    }
    // Each id on its own, its "*" literal.
    std::string_view rest = value;
    // Cuts at each star: "12*34*" yields 12, then 34, and then nothing is left. A last id without
    // a star ends the loop through the break.
    while (!rest.empty()) {
      const std::size_t star = rest.find('*');
      out += PlainRequest::Segment(rest.substr(0, star));
      if (star == std::string_view::npos) break;
      out += "*";
      rest.remove_prefix(star + 1);
    }
  }
  return out;
}

void PlainMissionRoad::Ask(std::string_view method, const Fields& fields, bool /*overlay*/, Done done) {
  // Every plain action waits behind the overlay.
  WaitOverlay(true);
  const std::string action = Action(method);
  PlainRequest::GameGetPath(action, Tail(fields),
                            [life = owner_, action, done = std::move(done)](const PlainAnswer& a) {
                              if (!life) return;
                              // A failed request parses an empty string, just so that both cases
                              // have the same type; the check below tests a.ok first.
                              auto parsed = a.ok ? RequestJson::Parse(a.text) : RequestJson::Parse("");
                              if (!a.ok || !parsed || !parsed.value().IsObject()) {
                                // On failure done is not called, so the caller's state stays as it
                                // was before the request; the player only gets the notice.
                                debug::LogWarning(std::string(kScreen) + ": " + action + " failed: " +
                                                  (a.ok ? "no JSON object" : a.error));
                                WaitOverlay(false);
                                EventNotice("Lỗi");
                                return;
                              }
                              // Runs before the overlay goes down, so the player cannot press
                              // anything while the scene is being updated.
                              if (done) done(parsed.value());
                              WaitOverlay(false);
                            });
}

// ---- the machine ----------------------------------------------------------------------

MissionMap::MissionMap(engine::Component& host, MissionRules rules, std::unique_ptr<MissionRoad> road)
    : host_(&host), rules_(std::move(rules)), road_(std::move(road)) {
  // The countdown is stepped from the map's afterDrag hook. The hook keeps this, so the object
  // must stay at the same address for as long as map may call it.
  map.config.afterDrag = [this] { Countdown(); };
}

// In 2024 only finishing and opening the bottle menu wait behind the overlay. PlainMissionRoad
// ignores this result and raises it for each action.
bool MissionMap::Overlay(std::string_view method) const {
  return rules_.overlayEveryAction || method == "HoanThanh" || method == "GetBinhNangLuong";
}

void MissionMap::Ask(std::string_view method, MissionRoad::Fields fields,
                     std::function<void(const RequestJson&)> done) {
  // Without a road the action is dropped and done never runs.
  if (!road_) return;
  road_->Ask(method, fields, Overlay(method), std::move(done));
}

// True when the caller may apply the answer. Outside 2024 the status doubles as the message:
// anything but "ok" is shown to the player as it stands.
bool MissionMap::Ok(const RequestJson& answer) const {
  if (rules_.year == MissionYear::y2024) return EventStatusOkText(answer);
  if (answer["status"] == "ok") return true;
  EventNotice(answer["status"].AsString());
  return false;
}

// Finds a part by name, or by child index when the rule gives no name. Null while there is no
// layer.
SceneObject* MissionMap::Part(const MissionPart& part) const {
  SceneObject* layer = config.layer ? config.layer() : nullptr;
  if (layer == nullptr) return nullptr;
  return part.name.empty() ? ChildAt(layer, part.index) : layer->FindChild(part.name);
}

SceneObject* MissionMap::Nodes() const {
  return engine::ChildAt(config.screen ? config.screen() : nullptr, {0, 0, 0});
}

// The last child of this list is the time line; the ones before it are the requirement rows.
// LoadNhiemVu and RowsNotMet therefore stop one short of ChildCount().
SceneObject* MissionMap::RequirementList() const { return ChildAt(Part(rules_.requirements), 2); }

// The chosen side of the chooser: one slot per dragon asked for, filled by ChonRong and read by
// XacNhanRong.
SceneObject* MissionMap::ChosenSlots() const {
  return engine::ChildAt(Part(rules_.chooser), {0, 0, 2, 0, 0, 1});
}

// The offering side: one holder per fitting dragon. A holder stays here when its entry moves to a
// slot, which leaves room for an entry to return.
SceneObject* MissionMap::DragonList() const {
  return engine::ChildAt(Part(rules_.chooser), {0, 0, 2, 1, 0, 0});
}

// Guards each index that comes from an answer: one outside the list is logged and gives null, so
// callers only need a null check. The text in what serves the log alone.
SceneObject* MissionMap::Node(long long i, const char* what) const {
  SceneObject* nodes = Nodes();
  if (nodes == nullptr || i < 0 || i >= nodes->ChildCount()) {
    debug::LogWarning(std::string(kScreen) + ": " + what + " names node " + std::to_string(i) +
                      " outside the node list; skipped");
    return nullptr;
  }
  return nodes->Child(static_cast<int>(i));
}

void MissionMap::SetStamina(const std::string& theluc) {
  SetText(engine::ChildAt(Part(rules_.stamina), {0, 0}), theluc);
}

void MissionMap::SetTitle(int node) {
  if (SceneObject* n = Node(node, "the title")) SetText(ChildAt(Part(rules_.requirements), 0), kTitle + n->name());
}

void MissionMap::MoveCancel(int node) {
  // The node is looked up only when a cancel button exists, so rules without one cause no needless
  // warning.
  SceneObject* cancel = rules_.cancel && config.btnHuy ? config.btnHuy() : nullptr;
  SceneObject* n = cancel != nullptr ? Node(node, "the cancel button") : nullptr;
  if (n == nullptr) return;
  cancel->SetParent(n, true);
  cancel->SetPosition(n->position());
  cancel->SetActive(true);
}

// ---- state from answers --------------------------------------------------------------

void MissionMap::ApplyLoad(const RequestJson& state, const RequestJson& time) {
  SetStamina(state["theluc"].AsString());
  LoadMocNv(state["infomocnv"]);
  // The server counts this from 1, the node list from 0: "3" means node 2. Unreadable text becomes
  // node -1, which Node logs and skips.
  const long long odanglam = WholeOf(state["odanglam"].AsString());
  SetTitle(static_cast<int>(odanglam - 1));
  const RequestJson requirements = state["mocnhiemvu"];
  // Requirements are present only while a mission is taken, so there is nothing to cancel
  // otherwise.
  if (requirements.Count() > 0) MoveCancel(static_cast<int>(odanglam - 1));
  LoadNhiemVu(requirements);
  // The time goes into the list's last child, which LoadNhiemVu leaves out of its rows.
  if (SceneObject* list = RequirementList(); list != nullptr && list->ChildCount() > 0)
    SetText(list->Child(list->ChildCount() - 1), time.AsString());
  // No journey is running: the countdown's children stay as they are and dem is not set.
  if (state["batdaunhiemvu"].AsString() != rules_.runningWord) return;
  SceneObject* countdown = config.txttime ? config.txttime() : nullptr;
  engine::SetActive(ChildAt(countdown, 0), false);
  engine::SetActive(ChildAt(countdown, 1), false);
  engine::SetActive(ChildAt(countdown, 2), true);
  const RequestJson sec = state["sec"];
  // 2023 sends the seconds as text, and unreadable text counts as 0; the other rules read a
  // number.
  timeSec = rules_.secFromText ? static_cast<float>(engine::text::ParseDouble(sec.AsString()).value_or(0))
                               : sec.AsFloat();
  // Child 2 shows during the journey but can be pressed only once Countdown reports the end.
  events::SetInteractable(ChildAt(countdown, 2), false);
  dem = true;
}

// Paints each node by its state word; entry i belongs to child i. "chuaduoclam" greys the icon,
// "chualam" and "danglam" restore its full colour, and "dalam" swaps picture and icon for child 1.
// Any other word leaves the node unchanged.
void MissionMap::LoadMocNv(const RequestJson& infomocnv) {
  SceneObject* nodes = Nodes();
  const int n = static_cast<int>(infomocnv.Count());
  for (int i = 0; i < n; ++i) {
    if (nodes == nullptr || i >= nodes->ChildCount()) {
      // One warning covers the whole surplus: 12 states for 10 nodes log "2 node states" and stop.
      debug::LogWarning(std::string(kScreen) + ": " + std::to_string(n - i) +
                        " node states beyond the node list; skipped");
      return;
    }
    SceneObject* node = nodes->Child(i);
    SceneObject* icon = engine::ChildAt(node, {0, 0});
    const std::string state = infomocnv[i].AsString();
    if (state == "chuaduoclam") {
      if (auto* img = ImageOf(icon)) img->color = engine::Color(109 / 255.f, 105 / 255.f, 105 / 255.f, 1);
    } else if (state == "chualam" || state == "danglam") {
      if (auto* img = ImageOf(icon)) img->color = engine::Color(1, 1, 1, 1);
      // The gift box gets its animator here, and Complete later plays "quamo" on it. The null
      // check keeps a reload from adding a second one.
      if (icon != nullptr && icon->name() == "hopqua" && icon->GetComponent<engine::Animator>() == nullptr) {
        auto* anim = icon->AddComponent<engine::Animator>();
        if (config.animquacam) anim->SetController(config.animquacam());
      }
    } else if (state == "dalam") {
      if (auto* img = ImageOf(node)) img->SetEnabled(false);
      engine::SetActive(icon, false);
      engine::SetActive(ChildAt(node, 1), true);
    }
  }
}

// Shows the requirements of the mission in hand; an empty list means no mission and hides the
// panel.
void MissionMap::LoadNhiemVu(const RequestJson& mocnhiemvu) {
  SceneObject* panel = Part(rules_.requirements);
  if (mocnhiemvu.Count() == 0) {
    engine::SetActive(panel, false);
    return;
  }
  engine::SetActive(panel, true);
  SceneObject* list = RequirementList();
  if (list == nullptr) return;
  // Leaves out the time line at the end of the list.
  const int rows = list->ChildCount() - 1;
  // Hides the rows first, so a shorter mission does not show leftovers of a longer one.
  for (int i = 0; i < rows; ++i) list->Child(i)->SetActive(false);
  const int n = static_cast<int>(mocnhiemvu.Count());
  for (int i = 0; i < n; ++i) {
    if (i >= rows) {
      debug::LogWarning(std::string(kScreen) + ": " + std::to_string(n - i) + " requirements beyond the rows; skipped");
      return;
    }
    SceneObject* row = list->Child(i);
    const RequestJson r = mocnhiemvu[i];
    // The row's name carries the requirement's key: ThucHienNV sends it back and HandedIn finds
    // the row by it.
    row->SetName(r["key"].AsString());
    SetText(row, r["tiendo"].AsString());
    row->SetActive(true);
    // Only the finished mark is set here; for a newly taken mission RowsNotMet restores the open
    // one.
    if (r["xong"] == "daxong") {
      engine::SetActive(ChildAt(row, 0), false);
      engine::SetActive(ChildAt(row, 1), true);
    }
  }
}

// Sets up to three rows back to the open mark: child 0 shown, child 1 hidden. With a list of three
// children it stops after two, because the third is the time line.
void MissionMap::RowsNotMet() {
  SceneObject* list = RequirementList();
  for (int i = 0; i < 3; ++i) {
    SceneObject* row = ChildAt(list, i);
    if (row == nullptr || i >= list->ChildCount() - 1) break;
    engine::SetActive(ChildAt(row, 0), true);
    engine::SetActive(ChildAt(row, 1), false);
  }
}

// ---- countdown ------------------------------------------------------------------------

std::string MissionMap::TimeText(float seconds) {
  // Whole seconds are carried over into minutes and then hours, without padding: 3725.8 becomes
  // 3725, then 62 minutes and 5 seconds, and reads "1:2:5".
  long long s = static_cast<long long>(std::floor(seconds));
  long long m = 0, h = 0;
  while (s >= 60) {
    s -= 60;
    m += 1;
  }
  while (m >= 60) {
    m -= 60;
    h += 1;
  }
  return "Yêu cầu: " + std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

void MissionMap::DisplayTime() { SetText(config.txttime ? config.txttime() : nullptr, TimeText(timeSec)); }

void MissionMap::Countdown() {
  // What follows runs only when CountdownEnds reports the end; until then it is handed DisplayTime
  // to refresh the text.
  if (!events::CountdownEnds(dem, timeSec, [this] { DisplayTime(); })) return;
  SceneObject* countdown = config.txttime ? config.txttime() : nullptr;
  SetText(countdown, "Yêu cầu: Hoàn thành");
  events::SetInteractable(ChildAt(countdown, 2), true);
}

// ---- looking at a node and taking its mission ---------------------------------------

void MissionMap::MoQua() {
  // Complete holds this flag down while the reward plays, so no other node can be looked at in
  // between.
  if (!hoanthanh) return;
  SceneObject* icon = events::Pressed();
  // The pressed icon lies two levels below its node. The parent check that follows makes sure the
  // sibling index really is a position in the node list before it is sent.
  SceneObject* node = icon != nullptr && icon->parent() != nullptr ? icon->parent()->parent() : nullptr;
  if (node == nullptr || node->parent() != Nodes()) return;
  const int index = node->GetSiblingIndex();
  Ask("XemQua", {{"vitri", std::to_string(index)}}, [this, index](const RequestJson& a) {
    // The accepted status is "ok" in 2023 and "0" in 2024; a refusal shows the message field or
    // the status itself, depending on the rules.
    if (a["status"] != rules_.lookOk) {
      EventNotice(a[rules_.lookRefusalMessage ? "message" : "status"].AsString());
      return;
    }
    ShowReward(a, index);
  });
}

// Fills the reward panel by the gift's kind and remembers the node, which Nhannv sends when the
// player takes the mission.
void MissionMap::ShowReward(const RequestJson& a, int node) {
  SceneObject* panel = Part(rules_.reward);
  SetText(ChildAt(panel, 1), a["thongtin"].AsString());
  engine::SetActive(panel, true);
  SceneObject* picture = engine::ChildAt(panel, {2, 0});
  auto* img = ImageOf(picture);
  SceneObject* amount = ChildAt(picture, 0);
  const RequestJson qua = a["qua"];
  const std::string kind = qua["loaiitem"].AsString();
  const std::string name = qua["nameitem"].AsString();
  auto put = [&](engine::SpritePtr s, const std::string& count) {
    // A missing picture leaves the old one in place, but the amount is still written.
    if (img != nullptr && s) {
      img->sprite = s;
      img->SetNativeSize();
    }
    SetText(amount, count);
  };
  if (kind == "Item") {
    put(Inventory::LoadSprite(name), qua["soluong"].AsString());
  } else if (kind == "ItemRong") {
    // Dragon pictures are stored under the name with "1" appended, and the amount shows stars
    // instead of a count.
    put(Inventory::LoadSpriteRong(name + "1"), qua["sao"].AsString() + " sao");
  } else if (kind == "ItemEvent") {
    put(config.eventPicture ? config.eventPicture(name) : nullptr, qua["soluong"].AsString());
  } else if (kind == "KhungAvatar") {
    if (Friend::ins && img != nullptr) Friend::ins->LoadImage("khungavt", name, engine::Ref<engine::Image>(img));
    SetText(amount, "1");
  }
  engine::SetActive(engine::ChildAt(panel, {2, 1}), a["duocnhan"] == "true");
  vitrichon = node;
}

// Takes the mission of the node last shown by ShowReward and fills the requirement panel from the
// answer.
void MissionMap::Nhannv() {
  Ask("NhanNV", {{"vitri", std::to_string(vitrichon)}}, [this](const RequestJson& a) {
    if (!Ok(a)) return;
    engine::SetActive(Part(rules_.reward), false);
    LoadNhiemVu(a["mocnhiemvu"]);
    if (SceneObject* list = RequirementList(); list != nullptr && list->ChildCount() > 0)
      SetText(list->Child(list->ChildCount() - 1), a["time"].AsString());
    SetTitle(vitrichon);
    MoveCancel(vitrichon);
    // Must follow LoadNhiemVu, which only ever sets the finished mark; rows still marked from the
    // previous mission are reopened here.
    RowsNotMet();
  });
}

// ---- requirements and the dragon chooser ----------------------------------------------

void MissionMap::ThucHienNV() {
  SceneObject* pressed = events::Pressed();
  SceneObject* row = pressed != nullptr ? pressed->parent() : nullptr;
  if (row == nullptr) return;
  const std::string key = row->name();
  // The row is held by a Ref because it may be gone when the answer arrives. Status "1" only shows
  // a message, "Item" settles the requirement at once, and "Rong" asks for dragons and opens the
  // chooser.
  Ask("ThucHienNV", {{"key", key}}, [this, row = engine::Ref<SceneObject>(row), key](const RequestJson& a) {
    const std::string status = a["status"].AsString();
    if (status == "1") {
      EventNotice(a["message"].AsString());
    } else if (status == "Item") {
      EventNotice(a["message"].AsString());
      if (SceneObject* r = row.Get()) {
        SetText(r, a["info"].AsString());
        engine::SetActive(ChildAt(r, 0), false);
        engine::SetActive(ChildAt(r, 1), true);
      }
    } else if (status == "Rong") {
      OpenChooser(key, static_cast<int>(WholeOf(a["soluongyeucau"].AsString())), a["RongYeuCau"].AsString());
    }
  });
}

// Builds both sides of the chooser from scratch: count empty slots, and one entry for each dragon
// in the bag of the wanted kind. If a needed part is missing it stops before changing anything.
void MissionMap::OpenChooser(const std::string& key, int count, const std::string& kind) {
  SceneObject* chooser = Part(rules_.chooser);
  SceneObject* content = engine::ChildAt(chooser, {0, 0});
  SceneObject* slots = ChosenSlots();
  SceneObject* list = DragonList();
  SceneObject* slotTemplate = ChildAt(content, 0);
  SceneObject* entryTemplate = ChildAt(content, 1);
  if (slots == nullptr || list == nullptr || slotTemplate == nullptr || entryTemplate == nullptr) {
    debug::LogWarning(std::string(kScreen) + ": the dragon chooser lacks its parts");
    return;
  }
  // The name stores the requirement's key until XacNhanRong reads it.
  chooser->SetName(key);
  Empty(slots);
  Empty(list);
  for (int i = 0; i < count; ++i) {
    SceneObject* slot = engine::Instantiate(slotTemplate, slots);
    slot->SetName(std::to_string(i));
    slot->SetActive(true);
  }
  Inventory* bag = shell::Bag();
  SceneObject* tui = bag != nullptr ? bag->TuiRong.Get() : nullptr;
  // The bag's last child is left out, here as in HandedIn.
  for (int i = 0; tui != nullptr && i + 1 < tui->ChildCount(); ++i) {
    SceneObject* dragon = ChildAt(tui->Child(i), 0);
    auto* item = dragon != nullptr && !dragon->isDestroying() ? dragon->GetComponent<ItemDragon>() : nullptr;
    if (item == nullptr || item->nameObjectDragon != kind) continue;
    SceneObject* holder = engine::Instantiate(entryTemplate, list);
    SceneObject* entry = ChildAt(holder, 0);
    if (auto* img = ImageOf(ChildAt(entry, 0)); img != nullptr) {
      if (auto* own = ImageOf(ChildAt(dragon, 0))) img->sprite = own->sprite.value();
    }
    SetText(ChildAt(entry, 1), item->txtSao ? item->txtSao->text : std::string());
    if (entry != nullptr) {
      // The entry takes over the dragon's object name, which serves as its id: it is sent by
      // XacNhanRong, matched by HandedIn and passed on by XemChiSoRong.
      entry->SetName(dragon->name());
      entry->SetActive(true);
    }
    holder->SetActive(true);
  }
  chooser->SetActive(true);
}

// Moves the pressed entry to the other side of the chooser: from the list into a slot, or from a
// slot back into the list. It takes the first empty place there, so with slot 0 filled the next
// dragon lands in slot 1, and a returning one need not get its old holder. With no place free it
// stays where it is.
void MissionMap::ChonRong() {
  SceneObject* pressed = events::Pressed();
  SceneObject* entry = pressed != nullptr ? pressed->parent() : nullptr;
  SceneObject* holder = entry != nullptr ? entry->parent() : nullptr;
  if (holder == nullptr) return;
  // The side is told by the name of the object that contains the slots.
  const bool chosen = holder->parent() != nullptr && holder->parent()->name() == "ContentRongDaChon";
  SceneObject* from = chosen ? DragonList() : ChosenSlots();
  SceneObject* target = nullptr;
  for (int i = 0; from != nullptr && i < from->ChildCount() && target == nullptr; ++i) {
    SceneObject* c = from->Child(i);
    if (!c->isDestroying() && !Holds(c)) target = c;
  }
  if (target == nullptr) return;
  entry->SetParent(target, true);
  entry->SetPosition(target->position());
}

void MissionMap::XemChiSoRong() {
  SceneObject* pressed = events::Pressed();
  SceneObject* entry = pressed != nullptr ? pressed->parent() : nullptr;
  if (entry == nullptr) return;
  if (CrGame* g = shell::Game()) g->ChiSoRong(entry->name());
}

// Joins the chosen ids, each closed by a star, so dragons 12 and 34 give "12*34*". Empty slots add
// nothing, so a partly filled selection is sent as it is.
void MissionMap::XacNhanRong() {
  std::string allrong;
  SceneObject* slots = ChosenSlots();
  for (int i = 0; slots != nullptr && i < slots->ChildCount(); ++i) {
    SceneObject* slot = slots->Child(i);
    if (slot->isDestroying()) continue;
    for (int j = 0; j < slot->ChildCount(); ++j) {
      if (slot->Child(j)->isDestroying()) continue;
      allrong += slot->Child(j)->name() + "*";
      // A slot counts for one dragon, the first that is not being destroyed.
      break;
    }
  }
  SceneObject* chooser = Part(rules_.chooser);
  const std::string key = chooser != nullptr ? chooser->name() : std::string();
  Ask("XacNhanRong", {{"allrong", allrong}, {"nhiemvu", key}},
      [this, allrong](const RequestJson& a) {
        if (!Ok(a)) return;
        HandedIn(allrong, a);
      });
}

// Removes the handed-in dragons from the bag, updates the row named in the answer and closes the
// chooser. An id no longer in the bag is passed over.
void MissionMap::HandedIn(const std::string& allrong, const RequestJson& a) {
  Inventory* bag = shell::Bag();
  SceneObject* tui = bag != nullptr ? bag->TuiRong.Get() : nullptr;
  std::string_view rest = allrong;
  while (!rest.empty()) {
    const std::size_t star = rest.find('*');
    const std::string id(rest.substr(0, star));
    // After the last id the rest becomes empty, with or without a closing star, and that ends the
    // loop.
    rest = star == std::string_view::npos ? std::string_view() : rest.substr(star + 1);
    if (id.empty() || tui == nullptr) continue;
    for (int i = 0; i + 1 < tui->ChildCount(); ++i) {
      SceneObject* dragon = ChildAt(tui->Child(i), 0);
      if (dragon != nullptr && !dragon->isDestroying() && dragon->name() == id) {
        engine::Destroy(dragon);
        break;
      }
    }
  }
  const std::string key = a["nhiemvu"].AsString();
  if (SceneObject* list = RequirementList()) {
    for (int i = 0; i < list->ChildCount(); ++i) {
      if (list->Child(i)->name() != key) continue;
      SetText(list->Child(i), a["info"].AsString());
      break;
    }
  }
  engine::SetActive(Part(rules_.chooser), false);
}

// ---- the journey ------------------------------------------------------------------------

void MissionMap::BatDau() {
  SceneObject* pressed = events::Pressed();
  // The pressed button may be gone when the answer arrives. Its parent is then unknown, and the
  // countdown comes from config instead.
  Ask("BatDau", {}, [this, pressed = engine::Ref<SceneObject>(pressed)](const RequestJson& a) {
    if (!Ok(a)) return;
    SceneObject* start = pressed.Get();
    SceneObject* countdown = start != nullptr ? start->parent() : nullptr;
    if (countdown == nullptr) countdown = config.txttime ? config.txttime() : nullptr;
    engine::SetActive(start, false);
    engine::SetActive(ChildAt(countdown, 0), false);
    engine::SetActive(ChildAt(countdown, 2), true);
    timeSec = a["timeSec"].AsFloat();
    SetStamina(a["theluc"].AsString());
    // Locks the finish control again for the new journey; Countdown unlocks it at the end.
    events::SetInteractable(ChildAt(countdown, 2), false);
    // Set after timeSec, so the countdown starts from the new value.
    dem = true;
  });
}

// Returns to the state without a mission; used both after finishing and after cancelling. Clearing
// dem keeps the countdown from writing over the idle text.
void MissionMap::Idle() {
  SceneObject* countdown = config.txttime ? config.txttime() : nullptr;
  engine::SetActive(ChildAt(countdown, 0), true);
  engine::SetActive(ChildAt(countdown, 1), true);
  engine::SetActive(ChildAt(countdown, 2), false);
  SetText(countdown, kIdle);
  dem = false;
  engine::SetActive(Part(rules_.requirements), false);
}

void MissionMap::HoanThanh() {
  Ask("HoanThanh", {}, [this](const RequestJson& a) {
    if (!Ok(a)) return;
    // The host runs the routine, so with the host gone the completion is not played.
    if (engine::Component* host = host_.Get()) host->StartRoutine(Complete(a));
  });
}

// Plays the reward in order: box opens, after 0.2 s the gift flies, 1.2 s later the nodes are
// repainted. The answer is taken by value because it must outlive the callback across the waits.
engine::Routine MissionMap::Complete(RequestJson a) {
  hoanthanh = false;
  Idle();
  const long long vitri = WholeOf(a["vitri"].AsString());
  // Held as a Ref, since the node may disappear during the waits below.
  engine::Ref<SceneObject> node = Node(vitri, "the completion");
  if (SceneObject* n = node.Get()) {
    if (auto* anim = engine::ChildAt(n, {0, 0}) != nullptr
                         ? engine::ChildAt(n, {0, 0})->GetComponent<engine::Animator>()
                         : nullptr)
      anim->Play("quamo");
  }
  const RequestJson gift = a["quatang"];
  const std::string kind = gift["loaiitem"].AsString();
  // Only these two kinds have a flying picture; for others the waits are skipped and the map is
  // repainted at once.
  if (kind == "Item" || kind == "ItemRong") {
    co_await engine::Wait(0.2f);
    // Asked for again after the wait, as the screen may have changed meanwhile.
    SceneObject* screen = config.screen ? config.screen() : nullptr;
    SceneObject* flight = engine::ChildAt(screen, {0, 0, 1});
    if (SceneObject* n = node.Get(); n != nullptr && flight != nullptr) {
      SceneObject* copy = engine::Instantiate(flight, n->position(), screen);
      const std::string name = gift["nameitem"].AsString();
      const engine::SpritePtr picture =
          kind == "Item" ? Inventory::LoadSprite(name) : Inventory::LoadSpriteRong(name + "1");
      // An image on a canvas, or a sprite in the world.
      if (auto* img = ImageOf(copy)) img->sprite = picture;
      else if (auto* sprite = copy->GetComponent<engine::SpriteRenderer>()) sprite->sprite = picture;
      auto* fly = copy->GetComponent<QuaBay>();
      if (fly == nullptr) fly = copy->AddComponent<QuaBay>();
      // The target is set before the copy is activated, so the flight does not start without one.
      fly->vitribay = config.btnHopQua ? config.btnHopQua() : nullptr;
      copy->SetPosition(n->position());
      copy->SetActive(true);
    }
    co_await engine::Wait(1.2f);
  }
  if (rules_.cancel) engine::SetActive(config.btnHuy ? config.btnHuy() : nullptr, false);
  // Comes after the animation: a finished node's icon is hidden by its new state, which would cut
  // the opening box short.
  LoadMocNv(a["infomocnv"]);
  // Lets MoQua respond again.
  hoanthanh = true;
}

// ---- energy bottles --------------------------------------------------------------------

void MissionMap::ShowBottles() {
  // Redraws count, bar and minutes from the fields. The bar is the share of the allowed reduction,
  // 30 of 120 giving 0.25, and stays empty when the maximum is 0.
  SceneObject* menu = Part(rules_.bottles);
  SetText(ChildAt(menu, 5), Number(BinhNangLuongchon));
  if (auto* fill = ImageOf(ChildAt(menu, 7))) fill->fillAmount = maxgiam != 0 ? giamthoigian / maxgiam : 0;
  SetText(ChildAt(menu, 8), "Giảm thời gian:<color=lime> " + Number(giamthoigian) + " phút</color>");
}

void MissionMap::OpenMenuBonPhan() {
  Ask("GetBinhNangLuong", {}, [this](const RequestJson& a) {
    if (!Ok(a)) return;
    SceneObject* menu = Part(rules_.bottles);
    maxgiam = a["max"].AsFloat();
    SetText(ChildAt(menu, 3), a["BinhNangLuong"].AsString());
    BinhNangLuongchon = 1;
    // One bottle is selected on opening and stands for one minute, so an answer of 10 starts the
    // display at 11.
    giamthoigian = a["giamthoigian"].AsFloat() + 1;
    ShowBottles();
    engine::SetActive(menu, true);
  });
}

// Changes the number of bottles by i, and the minutes saved by the same amount. Rules without a
// capped raise make no change once the maximum is reached.
void MissionMap::TangSoLuongBinhNangLuong(int i) {
  float s = static_cast<float>(i);
  if (!rules_.cappedRaise) {
    if (BinhNangLuongchon < 1 || giamthoigian >= maxgiam) return;
  } else if (i > 0) {
    // The step is cut to the bottles shown as owned and then to the minutes left: with 25 owned
    // and 115 of 120 minutes used, a step of 10 becomes 5.
    const float owned = static_cast<float>(WholeOf(TextOf(ChildAt(Part(rules_.bottles), 3))));
    s = std::min(s, owned);
    const float room = std::trunc(maxgiam) - std::trunc(giamthoigian);
    if (s > room) s = room;
  }
  BinhNangLuongchon += s;
  if (BinhNangLuongchon <= 0) {
    BinhNangLuongchon = 1;
    return;
  }
  giamthoigian += s;
  ShowBottles();
}

void MissionMap::SuDungBinhNangLuong() {
  // The number sent is read from the text ShowBottles wrote; whole values are written without a
  // point, so WholeOf can read them back.
  const long long n = WholeOf(TextOf(ChildAt(Part(rules_.bottles), 5)));
  Ask("SuDungBinhNangLuong", {{"sobinh", std::to_string(n)}}, [this, n](const RequestJson& a) {
    if (!Ok(a)) return;
    // Uses the count captured when sending, so later changes to the menu do not alter the message.
    EventNotice("Giảm thời gian <color=lime>+" + std::to_string(n) + " phút</color>");
    if (SceneObject* list = RequirementList(); list != nullptr && list->ChildCount() > 0)
      SetText(list->Child(list->ChildCount() - 1), a["time"].AsString());
    engine::SetActive(Part(rules_.bottles), false);
  });
}

// ---- cancelling (2024) ---------------------------------------------------------------------

void MissionMap::HuyNhiemVu() {
  // Rules without cancelling ignore the call before any sound or dialog.
  if (!rules_.cancel) return;
  AudioManager::SoundClick();
  EventManager::OpenThongBaoChon("Hủy nhiệm vụ sẽ không hoàn lại vật phẩm (nếu có)",
                                 [life = host_, this] {
                                   // The dialog may be answered after the host is gone, so the
                                   // host is checked before this is used.
                                   if (!life) return;
                                   Ask("HuyNhiemVu", {}, [this](const RequestJson& a) {
                                     if (!EventStatusOk(a)) return;
                                     // The map drops back to idle only after the server has
                                     // agreed; a refusal leaves mission and button as they are.
                                     Idle();
                                     engine::SetActive(config.btnHuy ? config.btnHuy() : nullptr, false);
                                   });
                                 });
}

}  // namespace game
