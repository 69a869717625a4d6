/*
 * Runs an event screen where players give greeting cards to friends, make wishes that draw items,
 * and exchange collected items for rewards. Check-in, ranking, missions, exchange, summon and draw
 * reveal are member objects, which the constructor ties to this screen's panels through callbacks.
 * Awake finds the gift button and camera; a good load then fills the texts and lays the button
 * layer over the game, and VeNha must bring that layer back before the frame goes home. Button
 * handlers send an action through the frame and write the counts from its answer into the panels.
 * The last wish answer and a ready flag are shared between the draw and its reveal.
 */
#include "game/events/earlier/MenuEventSinhNhat2023.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/CakeGift.h"
#include "game/events/common/DrawCost.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/TaskList.h"
#include "game/net/NetworkManager.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"
#include "game/social/Friend.h"

namespace game::earlier {

using engine::ChildAt;
using engine::SceneObject;
using events::SetText;

namespace {

// Key of the exchange menu in the frame's menu map; creation, lookup and destruction must all use
// this same name.
constexpr const char* kExchangeMenu = "MenuDoiManh";
// Milestones shown on one page of the wish track. WishPage counts on it: 7 places of 50 wishes
// make the 350 it divides by.
constexpr int kTrackPlaces = 7;

// Text that is not a whole number counts as 0, so an empty input field or a missing amount needs
// no test at the call.
long long WholeOr0(const std::string& s) {
  long long n = 0;
  return events::WholeNumber(s, n) ? n : 0;
}

std::string TextOf(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : std::string();
}

Friend* Friends() {
  NetworkManager* road = shell::Net();
  return road != nullptr ? road->friend_.As<Friend>().Get() : nullptr;
}

// A null object, or one without an Image, gives an empty Ref, so avatar rows can pass their
// children on unchecked.
engine::Ref<engine::Image> ImageAt(SceneObject* o) {
  return engine::Ref<engine::Image>(o != nullptr ? o->GetComponent<engine::Image>() : nullptr);
}

// The map picture takes touches or not.
void Touches(SceneObject* picture, bool on) {
  if (auto* c = picture != nullptr ? picture->GetComponent<engine::Collider2D>() : nullptr) c->SetEnabled(on);
}

}  // namespace

// Holds only what needs no instance; the constructor adds the load failure callback, which needs
// this. The two stepper row names are also the answer keys read in SetCards and the item names
// tested in Flown, so a rename has to reach all of them.
FrameRecord MenuEventSinhNhat2023::Frame() {
  FrameRecord f;
  f.menu = kMenu;
  f.hideOnTransportFailure = false;
  f.loadBorrowsHud = false;
  f.loadBorrowsGift = false;
  f.loadEndsVisit = true;
  f.homeHudBack = false;
  f.homeShowCovered = false;
  f.homeCameraOnIsland = true;
  f.cacheFolder = "GameData/EventSinhNhat2023/";
  f.stepperRows = {"ThiepHong", "ThiepVang"};
  return f;
}

// The panel callbacks look their objects up at the time of the call, because giaodiennut1 and the
// sprites are reflected fields that are still unset while the constructor runs. The members that
// take frame keep working with this one frame, so its chosen count, menus and gift button are
// common to them.
MenuEventSinhNhat2023::MenuEventSinhNhat2023()
    : frame(*this,
            [this] {
              FrameRecord f = Frame();
              f.loadFailed = [this](bool transport) { LoadFailed(transport); };
              return f;
            }(),
            [this](const RequestJson& a) { return Loaded(a); }),
      mission(*this, MissionRules::For(MissionYear::y2023), std::make_unique<PlainMissionRoad>(*this)),
      diemdanh(frame,
               CheckInRecord{
                   .panel = [this] { return ChildAt(giaodiennut1.Get(), {15, 0}); },
                   .firstRowToday = true,
                   .claimed =
                       [this](const RequestJson& a) {
                         // An answer without a "theluc" value leaves the text already shown in
                         // place instead of blanking it.
                         const std::string theluc = a["theluc"].AsString();
                         if (!theluc.empty()) SetText(ChildAt(giaodiennut1.Get(), {4, 0, 0}), theluc);
                       },
               }),
      xephang(frame,
              RankingRecord{
                  .panel = [this] { return ChildAt(giaodiennut1.Get(), 12); },
                  .scoreKey = "diemtangthiep",
                  .giftKey = "duoctangthiep",
                  .milestonesKey = "quatichluythiep",
                  .medals = [this] { return std::vector<engine::SpritePtr>{Top1, Top2, Top3, Top}; },
                  .avatar =
                      [](SceneObject* row, const RequestJson& e) {
                        SceneObject* frameOf = ChildAt(row, 2);
                        if (Friend* f = Friends()) f->LoadAvtFriend(e["idfb"].AsString(), ImageAt(ChildAt(row, 1)), ImageAt(frameOf));
                        if (frameOf != nullptr) frameOf->SetName(e["idobject"].AsString());
                      },
              },
              TrackRecord{
                  .sprites = [this] { return TrackSprites(); },
                  .firstSegmentAt4 = false,
                  .writeThreshold = false,
                  .stopAtFirstAhead = true,
                  .claimAction = "NhanQuaTichLuyThiep",
              }),
      doimanh(frame,
              ExchangeRecord{
                  .panel = [this] { return ExchangeMenu(); },
                  .content = [this] { return ChildAt(ExchangeMenu(), {0, 2, 0, 0}); },
                  .entry = [this] { return ChildAt(ExchangeMenu(), {0, 2, 0, 0, 0}); },
                  .itemSprites = [this]() -> const std::vector<engine::SpritePtr>& { return allitemEvent; },
                  .listAction = "MenuDoiManhh",
                  .costAction = "XemManhDoii",
                  .doiAction = "DoiManhh",
                  .showCost = [this](const RequestJson& a) { ShowRequirements(a); },
                  .exchanged =
                      [this](const RequestJson& a) {
                        // After an exchange the pop-up goes back to its unchosen state:
                        // description emptied, button and requirement rows hidden. The button is
                        // made pressable again while hidden, so the next choice finds it ready.
                        // The star and card counts then come from the answer, since the exchange
                        // may have spent or given them.
                        SceneObject* menu = ExchangeMenu();
                        SetText(ChildAt(menu, {0, 3}), "");
                        SceneObject* button = ChildAt(menu, 2);
                        engine::SetActive(button, false);
                        SetInteractable(button, true);
                        SceneObject* rows = ChildAt(menu, 1);
                        for (int i = 0; rows != nullptr && i < rows->ChildCount(); ++i) rows->Child(i)->SetActive(false);
                        SetWishStars(a["NgoiSaoUocNguyen"]);
                        SetCards(a);
                      },
              }),
      trieuhoi(*this, frame, SummonRecord{.panel = [this] { return ChildAt(giaodiennut1.Get(), 14); }}),
      reveal(*this, DrawRevealConfig{
                        .panel = "PanelNhanQua",
                        .panelFromCache = false,
                        .replaceOkListeners = false,
                        .kindKey = "loai",
                        .kindItemToo = "ngoc",
                        .kindDragon = "ItemRong",
                        .nameKey = "name",
                        .countKey = "soluong",
                        .eventNamedPlain = true,
                        .gradeSprites = [this] { return alltuchat; },
                        .eventSprites = [this] { return allitemEvent; },
                        .eventIcon = DrawRevealConfig::EventIconSize::AsItComes,
                        .fillExtra = [this](SceneObject*, const RequestJson&) { SetCosts(wish_); },
                        .flyTarget = [this] { return frame.btnHopQua.Get(); },
                        .clickSound = false,
                        .beforeFly = [this](SceneObject* holder) { Flown(holder); },
                        .closed = [this] { duocquay = true; },
                    }) {
  // The mission part gets its objects through callbacks here in the body, before Awake uses the
  // map. The picture callback in particular must be set before TakeEdges runs there.
  mission.config.screen = [this] { return sceneObject(); };
  mission.config.layer = [this] { return giaodiennut1.Get(); };
  mission.config.txttime = [this] { return txttime.Get(); };
  mission.config.btnHopQua = [this] { return frame.btnHopQua.Get(); };
  mission.config.animquacam = [this] { return animquacam; };
  mission.config.eventPicture = [this](std::string_view name) { return events::SpriteNamed(allitemEvent, name); };
  mission.map.config.picture = [this] { return ChildAt(sceneObject(), {0, 0}); };
}

void MenuEventSinhNhat2023::Reflect(engine::Reflector<MenuEventSinhNhat2023>& r) {
  // The strings are the names by which members are found from outside the class. A member renamed
  // in C++ must keep its string, or lookups by the old name no longer reach it.
  r.Field("giaodiennut1", &MenuEventSinhNhat2023::giaodiennut1)
      .Field("txttime", &MenuEventSinhNhat2023::txttime)
      .Field("animquacam", &MenuEventSinhNhat2023::animquacam)
      .Field("allitemEvent", &MenuEventSinhNhat2023::allitemEvent)
      .Field("alltuchat", &MenuEventSinhNhat2023::alltuchat)
      .Field("chuaduocnhan", &MenuEventSinhNhat2023::chuaduocnhan)
      .Field("duocnhan", &MenuEventSinhNhat2023::duocnhan)
      .Field("danhan", &MenuEventSinhNhat2023::danhan)
      .Field("sprite2", &MenuEventSinhNhat2023::sprite2)
      .Field("Top1", &MenuEventSinhNhat2023::Top1)
      .Field("Top2", &MenuEventSinhNhat2023::Top2)
      .Field("Top3", &MenuEventSinhNhat2023::Top3)
      .Field("Top", &MenuEventSinhNhat2023::Top)
      .Method("VeNha", &MenuEventSinhNhat2023::VeNha)
      .Method("ThemSoLuongDotPhao", &MenuEventSinhNhat2023::ThemSoLuongDotPhao)
      .Method("DiemDanh", &MenuEventSinhNhat2023::DiemDanh)
      .Method("NhanQuaDiemDanh", &MenuEventSinhNhat2023::NhanQuaDiemDanh)
      .Method("OpenMenuChonThiep", &MenuEventSinhNhat2023::OpenMenuChonThiep)
      .Method("ChonThiep", &MenuEventSinhNhat2023::ChonThiep)
      .Method("TangThiep", &MenuEventSinhNhat2023::TangThiep)
      .Method("OpenMenuTop", &MenuEventSinhNhat2023::OpenMenuTop)
      .Method("sangtrangtop", &MenuEventSinhNhat2023::sangtrangtop)
      .Method("ExitMenuTop", &MenuEventSinhNhat2023::ExitMenuTop)
      .Method("NhanQuaThiep", &MenuEventSinhNhat2023::NhanQuaThiep)
      .Method("OpenMenuCauNguyen", &MenuEventSinhNhat2023::OpenMenuCauNguyen)
      .Method("CloseCauNguyen", &MenuEventSinhNhat2023::CloseCauNguyen)
      .Method("UocNguyen", &MenuEventSinhNhat2023::UocNguyen)
      .Method("XacNhanQua", &MenuEventSinhNhat2023::XacNhanQua)
      .Method("OpenMenuDoiQua", &MenuEventSinhNhat2023::OpenMenuDoiQua)
      .Method("OpenSkGioiHan", &MenuEventSinhNhat2023::OpenSkGioiHan);
  ReflectExchangeAndSummon(r);
  ReflectMissionButtons(r);
}

std::vector<engine::SpritePtr> MenuEventSinhNhat2023::TrackSprites() const {
  // Position decides the meaning: three claim states, an unused place, then sprite2. The nullptr
  // must stay, or sprite2 would slide from index 4 to index 3.
  return {chuaduocnhan, duocnhan, danhan, nullptr, sprite2};
}

SceneObject* MenuEventSinhNhat2023::CardCount(const std::string& row) const {
  // Only "ThiepVang" picks child 2; whatever else is passed lands on child 1, the "ThiepHong" row.
  // Callers with a name from elsewhere must therefore check it first, as Flown does.
  return ChildAt(giaodiennut1.Get(), {10, 0, row == "ThiepVang" ? 2 : 1, 2});
}

SceneObject* MenuEventSinhNhat2023::WishPanel() const { return ChildAt(sceneObject(), 1); }

SceneObject* MenuEventSinhNhat2023::ExchangeMenu() const {
  // Only looks up and never creates, so the result is null until OpenMenuDoiQua has made the menu.
  // Callers have to allow for that.
  auto it = frame.MenuEvent.find(kExchangeMenu);
  return it != frame.MenuEvent.end() ? it->second.Get() : nullptr;
}

// ---- creation and the load ------------------------------------------------------------

void MenuEventSinhNhat2023::Awake() {
  frame.Awake();
  CrGame* game = shell::Game();
  // Runs after frame.Awake so that the HUD's gift button replaces whatever the frame has set; when
  // it is not found, the frame's own value stays.
  if (SceneObject* gift = game != nullptr ? events::FindBelow(game->giaodien.Get(), "btnQuaOnline") : nullptr)
    frame.btnHopQua = gift;
  SceneObject* camera = SceneObject::FindWithTag("MainCamera");
  // With no object tagged MainCamera, the camera is looked for on the CrGame object itself. cam
  // may still end up null, which is why its users test it.
  if (camera == nullptr && game != nullptr) camera = game->sceneObject();
  cam = camera != nullptr ? camera->GetComponent<engine::Camera>() : nullptr;
  // The map shares this screen's camera and must have it before TakeEdges is called below.
  mission.map.cam = cam;
  SceneObject* picture = ChildAt(sceneObject(), {0, 0});
  imgMap = picture != nullptr ? picture->GetComponent<engine::SpriteRenderer>() : nullptr;
  mission.map.TakeEdges();
}

bool MenuEventSinhNhat2023::Loaded(const RequestJson& answer) {
  const RequestJson e = answer["event"];
  // The check-in part decides whether the load counts. If it refuses, nothing after it is applied
  // and the layer is not moved, so laidOver_ keeps its value.
  if (!diemdanh.LoadDiemDanh(e)) return false;
  mission.ApplyLoad(e, answer["time"]);
  SetCards(e);
  EventFrame::QuestLines(ChildAt(giaodiennut1.Get(), {13, 1, 0, 0}), e["allNhiemvu"]);
  mission.LayOver(cam.Get(), frame.btnHopQua.Get(), false);
  // Set only once LayOver has moved the layer; LoadFailed reads it to tell whether there is
  // something to put back.
  laidOver_ = true;
  return true;
}

void MenuEventSinhNhat2023::LoadFailed(bool transport) {
  // Before anything was moved the menu simply goes; after a load laid the
  // screen over the game scene, going home puts the layer, the HUD and the
  // island back first.
  if (transport && !laidOver_) {
    if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu(kMenu);
    return;
  }
  // An answer that came but was refused also ends here, even when nothing was laid over. That
  // works because VeNha moves the layer only if its parent is not this screen.
  VeNha();
}

void MenuEventSinhNhat2023::VeNha() {
  // The layer may hang outside this screen after LayOver. It is taken back before the frame goes
  // home, otherwise it would stay behind under its other parent.
  if (SceneObject* layer = giaodiennut1.Get(); layer != nullptr && layer->parent() != sceneObject())
    layer->SetParent(sceneObject(), true);
  // Cleared so that a later transport failure, before the next good load, is again treated as one
  // where nothing was moved.
  laidOver_ = false;
  frame.VeNha();
}

void MenuEventSinhNhat2023::SetCards(const RequestJson& answer) {
  // Used for the load's "event" node, the card gift and the exchange, so each of those answers has
  // to carry both counts at its own top level.
  SetText(CardCount("ThiepHong"), answer["ThiepHong"].AsString());
  SetText(CardCount("ThiepVang"), answer["ThiepVang"].AsString());
}

void MenuEventSinhNhat2023::SetWishStars(const RequestJson& value) {
  SetText(ChildAt(WishPanel(), {2, 1}), value.AsString());
}

// ---- greeting cards ------------------------------------------------------------------------

void MenuEventSinhNhat2023::OpenMenuChonThiep() {
  frame.OpenStepper(ChildAt(giaodiennut1.Get(), 10), ChildAt(giaodiennut1.Get(), {10, 0}));
}

void MenuEventSinhNhat2023::ChonThiep() {
  // The pressed button's parent is the card's row: its name becomes the card kind and the input
  // field at child 3 gives the number. Both are read now, before a request that may take a while.
  SceneObject* pressed = Pressed();
  SceneObject* row = pressed != nullptr ? pressed->parent() : nullptr;
  if (row == nullptr) return;
  auto* field = engine::ChildComponent<engine::InputField>(row, 3);
  const long long count = field != nullptr ? WholeOr0(field->text()) : 0;
  // Name and count are captured by value, so the choice still holds when it runs from the reply,
  // whatever has been pressed or typed since.
  auto choose = [this, name = row->name(), count] {
    ThiepChon = name;
    frame.soluongchon = static_cast<int>(count);
    engine::SetActive(ChildAt(giaodiennut1.Get(), 10), false);
    engine::SetActive(ChildAt(giaodiennut1.Get(), 11), true);
  };
  // Once the friend rows exist, the choice takes effect at once with no request; the list is
  // fetched a single time as long as loadfriend stays set.
  if (loadfriend) return choose();
  auto noFriends = [] {
    if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu("menuFriend");
  };
  frame.Click({.action = "GetListFriend", .idKey = "id", .overlay = true, .failure = kLoadFailed,
               .failed = noFriends},
              {}, EventFrame::Form::NoTest, [this, choose, noFriends](const EventFrame::Reply& r) {
                // This request uses the NoTest form, so the status is tested here. A refusal shows
                // its status text and closes the friend menu, leaving the card panel open and the
                // choice untaken.
                if (r.json["status"].AsString() != "ok") {
                  Notice(r.json["status"].AsString());
                  return noFriends();
                }
                choose();
                FillFriends(r.json["data"]["allfriend"]);
              });
}

void MenuEventSinhNhat2023::FillFriends(const RequestJson& list) {
  // The holder has the row template at child 0 and the filled rows under child 1.
  SceneObject* holder = ChildAt(giaodiennut1.Get(), {11, 0, 0, 2, 0});
  SceneObject* templ = ChildAt(holder, 0);
  SceneObject* rows = ChildAt(holder, 1);
  if (templ == nullptr || rows == nullptr) {
    debug::LogWarning("MenuEventSinhNhat2023: the friend list has no row template");
    return;
  }
  // Set only after the template and the row holder are found. If either is missing, the flag stays
  // false and the next card choice asks for the list again.
  loadfriend = true;
  Friend* friends = Friends();
  EventFrame::FriendRows(templ, rows, list, 3, [friends](SceneObject* row, const RequestJson& f) {
    // Without a Friend object the rows are still made, only without their pictures.
    if (friends != nullptr)
      friends->LoadAvtFriend(f["objectId"].AsString(), ImageAt(ChildAt(row, 1)), ImageAt(ChildAt(row, 2)));
  });
}

void MenuEventSinhNhat2023::TangThiep() {
  // Sends the kind that ChonThiep stored, so a card must have been chosen before this button can
  // be reached. The answer's new counts go straight into the card rows.
  frame.GiveToFriend({.action = "TangThiep"}, ThiepChon, [this] { return ChildAt(giaodiennut1.Get(), 11); },
                     [this](const RequestJson& a) { SetCards(a); });
}

// ---- the wish well ----------------------------------------------------------------------------

void MenuEventSinhNhat2023::SetCosts(const RequestJson& answer) {
  // A short-lived helper built for each call; it finds the two draw buttons by name under the wish
  // panel and writes the costs found in the answer.
  DrawCost costs(*this, DrawCostConfig{.buttonX1 = "btnquayX1", .buttonX10 = "btnquayX10",
                                       .buttonsOf = [this] { return WishPanel(); }},
                 nullptr, nullptr);
  costs.SetYeuCau(answer);
}

void MenuEventSinhNhat2023::OpenMenuCauNguyen() {
  frame.Click({.action = "MenuCauNguyen", .idKey = "id", .overlay = true}, {}, EventFrame::Form::StatusOk,
              [this](const EventFrame::Reply& r) {
                const RequestJson& a = r.json;
                SceneObject* panel = WishPanel();
                // The panel is filled from the answer before it is shown. Meanwhile the button
                // layer is hidden, the map stops taking touches and the camera goes to the origin;
                // CloseCauNguyen undoes these steps, so a change to one side needs its match on
                // the other.
                SetWishStars(a["NgoiSaoUocNguyen"]);
                SetText(ChildAt(panel, {3, 1}), a["QuaCauMongUoc"].AsString());
                engine::SetActive(giaodiennut1.Get(), false);
                Touches(ChildAt(sceneObject(), {0, 0}), false);
                if (engine::Camera* c = cam.Get()) c->sceneObject()->SetPosition({0, 0, -10});
                LoadTichLuyUocNguyen(a["quatichluyuoc"], static_cast<int>(WholeOr0(a["solanuoc"].AsString())));
                engine::SetActive(panel, true);
                SetCosts(a);
              });
}

void MenuEventSinhNhat2023::CloseCauNguyen() {
  engine::SetActive(giaodiennut1.Get(), true);
  SceneObject* map = ChildAt(sceneObject(), 0);
  engine::SetActive(map, true);
  Touches(ChildAt(map, 0), true);
  engine::SetActive(WishPanel(), false);
  // The earlier camera position was not stored, so the camera returns to the map object's own x
  // and y, not to where the player had scrolled.
  if (engine::Camera* c = cam.Get(); c != nullptr && map != nullptr)
    c->sceneObject()->SetPosition({map->position().x, map->position().y, -10});
  // The exchange menu lives under the wish panel and goes with it, so the next visit builds it
  // anew and requests a fresh list.
  frame.DestroyMenu(kExchangeMenu);
}

MenuEventSinhNhat2023::TrackPage MenuEventSinhNhat2023::WishPage(int s) {
  // Picks the page of seven milestones and its bar. Below 350 wishes the page starts at milestone
  // 1: 175 wishes give base 1 and a fill of 0.5. From 350 on, 50 is added because the next page
  // repeats milestone 350 at its first place: 400 wishes give v = 450, base 7 and 100 / 350, the
  // second of seven places. At 650 wishes v reaches 700, so base becomes 14 and the labels run
  // from 700 to 1000.
  const int m = std::min(s, 1000);
  int v = s;
  int base = 1;
  if (m >= 350) {
    v = m + 50;
    base = v < 700 ? 7 : 14;
  }
  const float fill = v >= 1000 ? static_cast<float>(v) / 350 : static_cast<float>(v % 350) / 350;
  return {base, fill};
}

void MenuEventSinhNhat2023::LoadTichLuyUocNguyen(const RequestJson& json, int soluotdaquay) {
  SceneObject* track = ChildAt(WishPanel(), 6);
  const TrackPage page = WishPage(soluotdaquay);
  SceneObject* pictures = ChildAt(track, 2);
  SceneObject* labels = ChildAt(track, 3);
  for (int p = 0; p < kTrackPlaces; ++p) {
    SceneObject* picture = ChildAt(pictures, p);
    if (picture == nullptr) {
      debug::LogWarning("MenuEventSinhNhat2023: the wish track has " + std::to_string(p) + " places; the rest skipped");
      break;
    }
    // Milestones are numbered from 1 but the answer's list from 0. On the page with base 7, place
    // 0 reads entry 6 and is labelled 50 * 7 = 350.
    const std::string state = json[page.base - 1 + p].AsString();
    auto* image = picture->GetComponent<engine::Image>();
    if (image != nullptr && state == "chuaduocnhan") image->sprite = chuaduocnhan;
    if (image != nullptr && state == "danhan") image->sprite = danhan;
    SetText(ChildAt(labels, p), std::to_string(50 * (page.base + p)));
  }
  // WishPage can return a fill above 1 near the end of the track, so it is capped here.
  if (auto* fill = engine::ChildComponent<engine::Image>(ChildAt(track, 1), 0)) fill->fillAmount = std::min(page.fill, 1.0f);
}

void MenuEventSinhNhat2023::UocNguyen(int solanquay) {
  // duocquay is false from a good wish answer until the reveal is closed, which keeps a second
  // wish from starting over a running reveal. A refused request does not touch it, so the player
  // can try again.
  if (!duocquay) return;
  // The number of wishes travels as text with an X in front: 10 becomes "X10".
  frame.Click({.action = "CauNguyen", .idKey = "id", .overlay = true}, {{"quayx", "X" + std::to_string(solanquay)}},
              EventFrame::Form::StatusOk, [this](const EventFrame::Reply& r) {
                const RequestJson& a = r.json;
                duocquay = false;
                SetText(ChildAt(WishPanel(), {3, 1}), a["QuaCauMongUoc"].AsString());
                LoadTichLuyUocNguyen(a["quatichluyuoc"], static_cast<int>(WholeOr0(a["solanuoc"].AsString())));
                engine::SetActive(ChildAt(sceneObject(), 2), true);
                // Must be stored before the reveal starts, because the reveal's fillExtra callback
                // reads the new costs from wish_ and not from its own arguments.
                wish_ = a;
                reveal.DelayHienQua(a["VatPhamQuayDuoc"]);
              });
}

void MenuEventSinhNhat2023::AddToCount(SceneObject* text, const std::string& amount) {
  // The shown text itself serves as the stored count: "12" with an amount of "3" becomes "15". A
  // text or amount that is no whole number counts as 0.
  SetText(text, std::to_string(WholeOr0(TextOf(text)) + WholeOr0(amount)));
}

void MenuEventSinhNhat2023::Flown(SceneObject* holder) {
  if (holder == nullptr) return;
  // Called just before a drawn item flies off. The holder's name is the item's name and its child
  // 1 holds the amount; cards and wish stars are added to their counts here, while other items
  // change no text.
  const std::string& name = holder->name();
  const std::string amount = TextOf(ChildAt(holder, 1));
  if (name == "ThiepHong" || name == "ThiepVang") AddToCount(CardCount(name), amount);
  if (name == "NgoiSaoUocNguyen") AddToCount(ChildAt(WishPanel(), {2, 1}), amount);
}

// ---- the rewards exchange --------------------------------------------------------------------

void MenuEventSinhNhat2023::OpenMenuDoiQua() {
  SceneObject* menu = frame.GetCreateMenu(kExchangeMenu, WishPanel(), false, -1);
  SceneObject* list = ChildAt(menu, {0, 2, 0, 0});
  if (menu == nullptr || list == nullptr) return;
  // Child 0 is the entry template, so more than one child means the list was already filled. It is
  // then shown without a new request, which also keeps the click listeners below from being added
  // twice.
  if (list->ChildCount() > 1) {
    menu->SetActive(true);
    return;
  }
  frame.Click({.action = "MenuDoiManhh", .overlay = true}, {}, EventFrame::Form::StatusOk,
              [this](const EventFrame::Reply& r) {
                doimanh.FillList(r.json["ManhDoi"]);
                // Looked up again instead of captured, since closing the wish well while the
                // request is under way destroys the menu.
                SceneObject* menu = ExchangeMenu();
                SceneObject* list = ChildAt(menu, {0, 2, 0, 0});
                if (list == nullptr) return;
                // The listeners hold a Ref and not a bare this, so a click that comes after the
                // screen is gone finds null and does nothing.
                const engine::Ref<MenuEventSinhNhat2023> self(this);
                // Starts at 1 to pass over the template.
                for (int i = 1; i < list->ChildCount(); ++i) {
                  if (auto* b = list->Child(i)->GetComponent<engine::Button>()) b->onClick.AddListener([self] {
                    if (MenuEventSinhNhat2023* s = self.Get()) s->XemManhDoi();
                  });
                }
                if (auto* b = engine::ChildComponent<engine::Button>(menu, 2)) b->onClick.AddListener([self] {
                  if (MenuEventSinhNhat2023* s = self.Get()) s->DoiManh();
                });
                menu->SetActive(true);
              });
}

void MenuEventSinhNhat2023::ShowRequirements(const RequestJson& answer) {
  SceneObject* menu = ExchangeMenu();
  SceneObject* rows = ChildAt(menu, 1);
  if (rows == nullptr) return;
  rows->SetActive(true);
  // The rows are ready-made, one per item and named after it. All are hidden first so that the
  // needs of the previously viewed reward do not remain.
  for (int i = 0; i < rows->ChildCount(); ++i) rows->Child(i)->SetActive(false);
  const RequestJson needs = answer["manhdoi"]["itemcan"];
  const RequestJson owned = answer["allitemevent"];
  Inventory* bag = nullptr;
  // The inventory held by the network manager comes first, the shell's bag second. With neither,
  // event items can still be counted, but gems and ordinary items show as not found.
  if (NetworkManager* road = shell::Net()) bag = road->inventory.As<Inventory>().Get();
  if (bag == nullptr) bag = shell::Bag();
  int met = 0;
  for (int k = 0; k < needs.Count(); ++k) {
    const RequestJson e = needs[k];
    const std::string item = e["nameitem"].AsString();
    const std::string need = std::to_string(WholeOr0(e["soluong"].AsString()));
    for (int i = 0; i < rows->ChildCount(); ++i) {
      SceneObject* row = rows->Child(i);
      if (row->name() != item) continue;
      row->SetActive(true);
      const std::string kind = e["loaiitem"].AsString();
      bool found = true;
      long long have = 0;
      if (kind == "ItemEvent") {
        // Event items are counted from the answer, not from the bag.
        have = WholeOr0(owned[item].AsString());
      } else if (kind == "ItemNgoc") {
        // A gem's count is read from the text on its object in the bag. With no such object the
        // row shows a red 0 and is not met.
        SceneObject* gem = bag != nullptr && bag->contentNgoc ? bag->contentNgoc->FindChild(item) : nullptr;
        found = gem != nullptr;
        have = WholeOr0(TextOf(ChildAt(gem, {0, 0})));
      } else {
        // The bag lists ordinary items under "item" plus the name, while GetItem takes the bare
        // name.
        found = bag != nullptr && bag->ListItemThuong.contains("item" + item);
        have = found ? bag->GetItem(item) : 0;
      }
      // An item that was not found never counts as met, even if the need is 0.
      const bool enough = found && have >= WholeOr0(need);
      SetText(ChildAt(row, 1), found ? TaskList::Progress(std::to_string(have), need, false)
                                     : "<color=#ff0000ff>0/" + need + "</color>");
      if (enough) ++met;
    }
  }
  SceneObject* button = ChildAt(menu, 2);
  // Counts matching rows against needs. A need with no row of its name adds nothing, so with three
  // needs and one such row missing, met stops at 2 and the button stays hidden. An empty list of
  // needs gives 0 >= 0 and shows the button.
  const bool all = met >= needs.Count();
  engine::SetActive(button, all);
  if (all) SetInteractable(button, true);
  SetText(ChildAt(menu, {0, 3}), answer["manhdoi"]["thongtin"].AsString());
}

// ---- limited-time events ----------------------------------------------------------------------

void MenuEventSinhNhat2023::OpenSkGioiHan() {
  AllMenu* menus = AllMenu::ins.Get();
  SceneObject* menu = menus != nullptr ? menus->OpenMenuTrenCung("MenuSuKienGioiHan") : nullptr;
  // A missing menu is only logged; this screen stays as it is.
  if (menu == nullptr) {
    debug::LogWarning("MenuEventSinhNhat2023: no menu MenuSuKienGioiHan");
    return;
  }
  const engine::Vec3 at = menu->position();
  // The shift is relative to where the menu opened: slightly right and 0.4 down, with its depth
  // kept.
  menu->SetPosition({at.x + 0.07f, at.y - 0.4f, at.z});
}

}  // namespace game::earlier
