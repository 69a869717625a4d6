/*
 * Runs the 2024 mid-autumn screen: cakes fed to a panda knock lanterns off the player's tree or a
 * friend's, each feeding of the own tree adds a butterfly, and a second panel lights lanterns for
 * prizes. ParseData fills the screen once; after that each button sends a request and its answer,
 * or a pushed update, redraws the counters and trees from the server's numbers. The flag choan
 * ties these together: it is down while lanterns are placed or a feeding plays out, and ChoPanDaAn
 * does nothing until it is up again. Sub-menus sit in the menuevent cache, and the gift button
 * borrowed from the HUD must be moved off the panel before that cache is emptied.
 */
#include "game/events/autumn_birthday/MenuEventTrungThu2024.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/events/autumn_birthday/LanternPanel.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/island/ZoomCamera.h"
#include "game/net/GamIns.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"
#include "game/signin/LoginFacebook.h"
#include "game/social/Friend.h"
#include "game/social/GuideScene.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;
using events::BindClick;
using events::FindBelow;
using events::ChildAt;
using events::SetText;

namespace {

// One name serves the requests, the log lines and the menu that going home closes, so a change
// here reaches all three.
constexpr const char* kScreen = "MenuEventTrungThu2024";
// Key of the list in the shell's menu cache, not in this screen's own; OpenMenuFriend also names
// the object after it.
constexpr const char* kFriendList = "menuFriend";
constexpr const char* kTrack = "ScrollViewallMocQua";
// The lantern kinds, in the order their counters are set.
constexpr std::array<const char*, 5> kLongDen = {"LongDenKimCuong", "LongDenPhaQuan", "LongDenOval",
                                                 "LongDenCaChep", "LongDenTron"};
// "_Hue" of each butterfly colour, in _mauBuom order.
constexpr std::array<float, 5> kHue = {0, 115, 156, 213, 74};
// The number of colours is also the size of a full set: TaoBuomBuom starts over once its index
// passes 4, so a sixth hue needs that bound changed too.
constexpr int kMauBuom = static_cast<int>(kHue.size());
// Timeline of a feeding (seconds from its answer) and of a lantern drop.
constexpr float kPandaEats = 2.7f;
constexpr float kFedAgain = 0.7f;
constexpr float kFlight = 1;
// Shorter than the fall itself, so drops overlap: with starts at 0, 0.11 and 0.22 seconds and
// falls of 0.3, three lanterns are in the air just before the first lands.
constexpr float kDropEvery = 0.11f;
constexpr float kDrop = 0.3f;
constexpr float kShrink = 0.5f;
constexpr float kGiftAnimation = 2;

// Counts without the objects already marked for destruction, which can still stand in the child
// list; a plain ChildCount would take a cleared set for a full one. Null counts as 0.
int LiveChildren(const SceneObject* o) {
  int n = 0;
  for (int i = 0; o != nullptr && i < o->ChildCount(); ++i)
    if (!o->Child(i)->isDestroying()) ++n;
  return n;
}

engine::Image* ImageOf(SceneObject* o) { return o != nullptr ? o->GetComponent<engine::Image>() : nullptr; }

// A missing object and an object without a text both read as empty, so callers can compare the
// result without checking first.
std::string TextOf(SceneObject* o) {
  auto* text = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return text != nullptr ? text->text : std::string();
}

// A slot index of a pushed update: a whole number, or -1.
long long PushedIndex(const EventJson& v) {
  // Slot refuses -1, so an unreadable index ends in the same warning and skip as one beyond the
  // last slot.
  long long i = -1;
  if (!events::WholeNumber(v.Text(), i)) return -1;
  return i;
}

// An answer's slot index: a whole number, or -1.
long long AnswerIndex(const RequestJson& v) {
  long long i = -1;
  if (!events::WholeNumber(v.AsString(), i)) return -1;
  return i;
}

// Empty, not an error, while there is no login object.
std::string AccountId() { return LoginFacebook::ins ? LoginFacebook::ins->id : std::string(); }

// The friend keys of a visit or a friend feeding: "idFriend" the friend's
// listed name, "idfr" the friend's account key.
RequestJson FriendData() {
  // Without a friend object the friend keys are still sent, as empty strings, so the request keeps
  // the same shape.
  Friend* f = Friend::ins.Get();
  RequestJson data;
  data["idFriend"] = f != nullptr ? f->nameFriend : std::string();
  data["id"] = AccountId();
  data["idfr"] = f != nullptr ? f->idFriend : std::string();
  return data;
}

}  // namespace

// ---- Butterfly ----------------------------------------------------------------

void Butterfly::Reflect(engine::Reflector<Butterfly>& r) {
  r.Field("butterfly", &Butterfly::butterfly)
      .Field("speed", &Butterfly::speed)
      .Field("targetPosition", &Butterfly::targetPosition)
      .Field("sleep", &Butterfly::sleep)
      .Field("timesleep", &Butterfly::timesleep)
      .Field("maxtimesleep", &Butterfly::maxtimesleep);
}

// Finds the material once and keeps it, so later colour changes act on the same one. A sprite
// renderer is tried before a UI graphic. Nothing is kept when the wing is missing or has neither,
// so the next call looks again.
std::shared_ptr<engine::Material> Butterfly::OwnMaterial() {
  if (material_) return material_;
  SceneObject* wing = butterfly.Get();
  if (wing == nullptr) return nullptr;
  if (auto* sprite = wing->GetComponent<engine::SpriteRenderer>()) {
    material_ = sprite->material();
  } else if (auto* graphic = wing->GetComponent<engine::Graphic>()) {
    // A copy of its own, so that the butterflies of a tree differ in colour.
    graphic->material = graphic->material
                            ? std::make_shared<engine::Material>(*graphic->material)
                            : std::make_shared<engine::Material>(engine::Shader::Find("UI/Default"));
    material_ = graphic->material;
  }
  return material_;
}

// A colour outside the table is ignored and the wings stay as they are. For example colour 2 sets
// "_Hue" to 156.
void Butterfly::setMauBuom(_mauBuom mau) {
  const int i = static_cast<int>(mau);
  if (i < 0 || i >= kMauBuom) return;
  if (auto m = OwnMaterial()) m->SetFloat("_Hue", kHue[i]);
}

// Reads only the material already kept and never fetches one, so before the first setMauBuom took
// effect this gives 0, the same as colour 0.
float Butterfly::Hue() const { return material_ ? material_->GetFloat("_Hue") : 0; }

// Each butterfly comes in from one of two opposite corners, about evenly. The target has to be
// picked here, or the first Update would fly to whatever place the template holds.
void Butterfly::Start() {
  sceneObject()->SetPosition(engine::Random::Range(1, 100) > 50 ? Vec3{-7, -6, 0} : Vec3{7, 6, 0});
  PickTarget();
}

// The flight area is the rectangle between four marker objects: left and right give x, below and
// above give y. If the screen or one marker is missing the old target stays, but the speed still
// changes.
void Butterfly::PickTarget() {
  if (MenuEventTrungThu2024* screen = MenuEventTrungThu2024::inss.Get()) {
    SceneObject* left = screen->traicay.Get();
    SceneObject* right = screen->phaicay.Get();
    SceneObject* below = screen->duoicay.Get();
    SceneObject* above = screen->trencay.Get();
    if (left != nullptr && right != nullptr && below != nullptr && above != nullptr) {
      const float x = engine::Random::Range(left->position().x, right->position().x);
      const float y = engine::Random::Range(below->position().y, above->position().y);
      targetPosition = {x, y, 0};
    }
  }
  // The speed wanders from target to target inside 1.3 to 1.6: from 1.5 a step of +0.3 would give
  // 1.8 and is held at 1.6.
  speed = std::clamp(speed + engine::Random::Range(-0.5f, 0.5f), 1.3f, 1.6f);
}

void Butterfly::Update() {
  // The frame that ends a rest returns as well, so flight goes on from the next frame.
  if (sleep) {
    timesleep += engine::Time::deltaTime();
    if (timesleep >= maxtimesleep) sleep = false;
    return;
  }
  SceneObject* o = sceneObject();
  o->SetPosition(Vec3::MoveTowards(o->position(), targetPosition, speed * engine::Time::deltaTime()));
  // On the target (a UI place may not read back to the last bit).
  if (Vec3::Distance(o->position(), targetPosition) > 1e-4f) return;
  PickTarget();
  // Roughly one arrival in ten is followed by a rest. The next target is already picked at this
  // point, so after waking the butterfly simply flies on.
  if (engine::Random::Range(0, 100) > 90) {
    sleep = true;
    timesleep = 0;
    maxtimesleep = static_cast<float>(engine::Random::Range(1, 3));
  }
}

// ---- the screen ---------------------------------------------------------------

MenuEventTrungThu2024::MenuEventTrungThu2024()
    : cost(*this,
           {.buttonX1 = "btnquayX1",
            .buttonX10 = "btnquayX10",
            .buttonsOf = [this] { return GiaoDien2(); },
            .eventIcon = "LongDenGiay",
            .warningText = "<color=red>Lượt thắp Lồng Đèn này sẽ tốn</color> <color=magenta>Kim cương</color>\n"
                           "<color=yellow>(chỉ nhắc lần đầu)</color>"},
           nullptr,
           [this](const std::string& solanquay) {
             // The request leaves from this callback and not from ThapLongDen, which only hands
             // the count to cost; a change to what is sent belongs here.
             AudioManager::PlaySound("soundClick");
             RequestJson data;
             data["solanquay"] = solanquay;
             net::Send(kScreen, this, nameEvent, "ThapLongDen", data, &MenuEventTrungThu2024::LightAnswer);
           }),
      reveal(*this,
             {.panel = "PanelNhanQua",
              .panelParent = [this] { return GiaoDien2(); },
              .panelIndexOf = [this] { return AbovePanel(0); },
              .gradeSprites = [this] { return alltuchat; },
              .eventSpriteOf = [this](const std::string& name) { return GetSprite(name); },
              .eventIcon = DrawRevealConfig::EventIconSize::AsItComes,
              .flyTarget = [this] { return btnHopQua.Get(); }}),
      trackGD2(*this,
               Pictured({.findTrack = [this] { return FindBelow(GiaoDien2(), kTrack); },
                .claimMethod = "NhanQuaTichLuyGd2",
                .statesKey = "QuaTichLuyGD2",
                .thresholdsKey = "allMocDiemGD2",
                .pointsKey = "solanthaplongden",
                .afterClaim = [this](const RequestJson& answer) {
                  // A claim answer brings a new stone count. The shared lantern::ShowState does
                  // not write that counter, so it is set here.
                  SetText(ChildAt(FindBelow(GiaoDien2(), "itemDaMatTrang"), 1), answer["DaMatTrang"].AsString());
                },
                .pointsOf = [](SceneObject* track) { return engine::ChildAt(track, {0, 2}); }}),
               nullptr),
      trackBXH(*this, Pictured(lantern::GiftRankingTrack(*this)), nullptr),
      bxh(*this, RankingConfig()) {
  MaubuomArray = {"Blue", "Pink", "Red", "Yellow", "Purple"};
  muaitem.config.title = [](std::string_view item) { return txtTv(item); };
  muaitem.config.afterBuy = [this](const RequestJson& answer) {
    // "soitem" replaces the shown stock and is not added to it.
    SetTxtNguyenLieu(muaitem.nameitemmua, answer["soitem"].AsInt());
  };
  doimanh.config.secondPhaseLists = true;
  doimanh.config.keepOnRefusedDetail = true;
  // Parent and index are functions because the panel does not exist yet when this constructor
  // runs, and a later opening can bring a different object.
  banh.config.parent = [this] { return GiaoDien2(); };
  banh.config.index = [this] { return AbovePanel(1); };
  venha.config.menu = kScreen;
  venha.config.moveCamera = false;
  // Every sub-menu of the screen goes first: the phase-two panel lives under
  // the menu root, not under the screen. The friend list inside the screen
  // leaves the shell's cache too.
  venha.config.destroyFirst = [this] {
    // The borrowed gift button may lie on the lantern-lighting panel.
    if (SceneObject* gift = btnHopQua.Get()) gift->SetParent(sceneObject(), true);
    // Must follow the move of the gift button: destroying the panel takes its children along, and
    // the button belongs to the HUD.
    lantern::DestroyAllMenus(*this);
    bxh.Reset();
    AllMenu* menus = AllMenu::ins.Get();
    // The parent check leaves alone a friend list that now hangs somewhere other than under this
    // screen.
    SceneObject* list = menus != nullptr ? menus->Cached(kFriendList) : nullptr;
    if (list != nullptr && list->parent() == sceneObject()) menus->DestroyMenu(kFriendList);
    return std::vector<SceneObject*>{};
  };
}

void MenuEventTrungThu2024::Reflect(engine::Reflector<MenuEventTrungThu2024>& r) {
  r.Base<EventManager>()
      .Field("allvitri", &MenuEventTrungThu2024::allvitri)
      .Field("allvitriFriend", &MenuEventTrungThu2024::allvitriFriend)
      .Field("Khung", &MenuEventTrungThu2024::Khung)
      .Field("txtLongDenThuThap", &MenuEventTrungThu2024::txtLongDenThuThap)
      .Field("BuomXanh", &MenuEventTrungThu2024::BuomXanh)
      .Field("allVitriBuom", &MenuEventTrungThu2024::allVitriBuom)
      .Field("ObjFriend", &MenuEventTrungThu2024::ObjFriend)
      .Field("allObjThis", &MenuEventTrungThu2024::allObjThis)
      .Field("animLamBanh", &MenuEventTrungThu2024::animLamBanh)
      .Field("trencay", &MenuEventTrungThu2024::trencay)
      .Field("duoicay", &MenuEventTrungThu2024::duoicay)
      .Field("traicay", &MenuEventTrungThu2024::traicay)
      .Field("phaicay", &MenuEventTrungThu2024::phaicay)
      .Method("LamBanh", &MenuEventTrungThu2024::LamBanh)
      .Method("ChoPanDaAn", &MenuEventTrungThu2024::ChoPanDaAn)
      .Method("VeNha", &MenuEventTrungThu2024::VeNha)
      .Method("OpenMenuFriend", &MenuEventTrungThu2024::OpenMenuFriend)
      .Method("NhanLongDenFriend", &MenuEventTrungThu2024::NhanLongDenFriend)
      .Field("sprite1", &MenuEventTrungThu2024::sprite1)
      .Field("sprite2", &MenuEventTrungThu2024::sprite2)
      .Field("chuaduocnhan", &MenuEventTrungThu2024::chuaduocnhan)
      .Field("duocnhan", &MenuEventTrungThu2024::duocnhan)
      .Field("danhan", &MenuEventTrungThu2024::danhan)
      .Field("alltuchat", &MenuEventTrungThu2024::alltuchat)
      .Method("OpenMenuNhiemvu", &MenuEventTrungThu2024::OpenMenuNhiemvu)
      .Method("OpenMenuDoiManh2", &MenuEventTrungThu2024::OpenMenuDoiManh2)
      .Method("XemManhDoi2", &MenuEventTrungThu2024::XemManhDoi2)
      .Method("DoiManh2", &MenuEventTrungThu2024::DoiManh2)
      .Method("ExitDoiManh2", &MenuEventTrungThu2024::ExitDoiManh2)
      .Method("OpenGD2", &MenuEventTrungThu2024::OpenGD2)
      .Method("CloseGD2", &MenuEventTrungThu2024::CloseGD2)
      .Method("XemBXH", &MenuEventTrungThu2024::XemBXH)
      .Method("NhanQuaTichLuyGd2", &MenuEventTrungThu2024::NhanQuaTichLuyGd2)
      .Method("XacNhanQua", &MenuEventTrungThu2024::XacNhanQua)
      .Method("OpenMenuChonBanh", &MenuEventTrungThu2024::OpenMenuChonBanh);
  ReflectBuyPopup(r);
}

// Butterflies reach the four area markers through this pointer, so it has to be set before they
// pick a target.
void MenuEventTrungThu2024::ABSAwake() { inss = this; }

// The order matters in two places: the requirements are stored before the ingredient counters are
// written, and the butterflies are counted down before they are made.
void MenuEventTrungThu2024::ParseData(const RequestJson& json) {
  CrGame* shell = shell::Game();
  if (shell != nullptr) {
    if (auto* zoom = shell->sceneObject()->GetComponent<ZoomCamera>()) zoom->SetEnabled(false);
    if (auto* camera = shell->sceneObject()->GetComponent<engine::Camera>()) camera->orthographicSize = 5;
  }
  // The HUD's gift button, which the HUD may keep inside one of its panels.
  if (SceneObject* gift = shell != nullptr ? guide::FindDeep(shell->giaodien.Get(), "btnQuaOnline") : nullptr) {
    // The button itself is borrowed, not a copy. PanelAnswer moves it on to the lantern-lighting
    // panel, while CloseGD2 and the go-home step bring it back under this screen.
    gift->SetParent(sceneObject(), true);
    btnHopQua = gift;
  }
  const RequestJson data = json["data"];
  const RequestJson allItem = data["allItem"];
  KhoiTaoLongDen(data["alllongden"], true, false);
  // SetTxtNguyenLieu reads the needed amount from here, so storing this after the loop below would
  // colour and print the counters against the wrong amounts.
  NguyenLieuYeuCau = json["NguyenLieuYeuCau"];
  for (const std::string& key : NguyenLieuYeuCau.Keys()) SetTxtNguyenLieu(key, allItem[key].AsInt());
  for (const char* kind : kLongDen) SetTxtLongDen(kind, allItem[kind].AsString());
  SetLongDenThuThap(data["TongSoLongDenThuThap"].AsString(), data["TongSoLongDenBanGiup"].AsString());
  SetGiupBanBe(data["TongSoLanGiupBanBe"].AsInt());
  // The area holds at most five, starting a new set on the sixth: a count
  // beyond ten ends the same way as the count five fewer.
  int butterflies = std::max(0, allItem["BuomXanh"].AsInt());
  // Brings the count into 6 to 10 without changing the outcome, which spares making butterflies
  // that would be destroyed at once. For example 13 loses 5 * ((13 - 6) / 5) = 5 and becomes 8;
  // eight calls fill a set of five, clear it on the sixth and end with three, just as thirteen
  // would.
  if (butterflies > 10) butterflies -= kMauBuom * ((butterflies - 6) / kMauBuom);
  for (int i = 0; i < butterflies; ++i) TaoBuomBuom();
  SetText(sceneObject()->FindChild("txtTime"), json["timeketthuc"].AsString());
}

// The values are written as new totals, so the check-in answer has to carry the stock after the
// reward and not the reward alone.
void MenuEventTrungThu2024::DiemDanhOk(const RequestJson& data) {
  for (const auto& [key, value] : data["data"].Members()) SetTxtNguyenLieu(key, value.AsInt());
}

// ---- counters -----------------------------------------------------------------

void MenuEventTrungThu2024::SetTxtNguyenLieu(const std::string& name, int soluong) {
  // The colour tells whether the stock covers one requirement: with 5 needed, 3 shows a red "3/5"
  // and 5 already shows a lime "5/5".
  const int need = NguyenLieuYeuCau[name].AsInt();
  SceneObject* counter = Khung ? Khung->FindChild(name) : nullptr;
  SetText(ChildAt(counter, 0), std::string(soluong < need ? "<color=red>" : "<color=lime>") +
                                   std::to_string(soluong) + "/" + std::to_string(need) + "</color>");
}

void MenuEventTrungThu2024::SetTxtLongDen(const std::string& name, const std::string& soluong) {
  SetText(ChildAt(Khung ? Khung->FindChild(name) : nullptr, 0), soluong);
}

void MenuEventTrungThu2024::SetLongDenThuThap(const std::string& longden, const std::string& longdenfriend) {
  if (txtLongDenThuThap)
    txtLongDenThuThap->text = "-Tổng số Lồng đèn đã thu thập từ đầu Event đến giờ: <color=lime>" + longden +
                              "</color> <color=yellow>(+" + longdenfriend + ")</color>";
}

// Shows the helps still missing out of five: after 3 helps it says 2, and from the fifth on it
// stays at 0 instead of going negative.
void MenuEventTrungThu2024::SetGiupBanBe(int solangiup) {
  SceneObject* khung = sceneObject()->FindChild("Khung");
  SetText(khung != nullptr ? khung->FindChild("txtgiupbanbe") : nullptr,
          "-Bạn sẽ nhận được <color=lime>1 bánh trung thu miẽn phí</color> khi giúp bạn bè lấy thêm lồng đèn "
          "<color=yellow>" +
              std::to_string(std::max(0, 5 - solangiup)) + " lần nữa</color>");
}

// ---- lanterns -----------------------------------------------------------------

void MenuEventTrungThu2024::KhoiTaoLongDen(const RequestJson& alllongden, bool delay, bool frien) {
  // Feeding is shut until PlaceLanterns has gone through the records, because a knock in between
  // could hit a slot that is still being filled.
  choan = false;
  // A single lantern already down means the set is in use, so the whole tree appears at once; only
  // an untouched set falls in one by one.
  for (const RequestJson& record : alllongden.Children())
    if (record["dahai"].AsBool()) delay = false;
  // The two trees keep separate routines, 0 for the own tree and 1 for the friend's, so redrawing
  // one does not stop the other.
  const int tree = frien ? 1 : 0;
  // An older run for the same tree has to stop first, or both would empty and fill the same slots.
  if (placingRuns_[tree]) StopRoutine(placing_[tree]);
  placingRuns_[tree] = false;
  if (!sceneObject()->activeInHierarchy()) return;
  // Set before the start because PlaceLanterns clears it at its end. A run without waits may
  // finish right away, and setting the flag afterwards would leave it up for a routine that is
  // over.
  placingRuns_[tree] = true;
  placing_[tree] = StartRoutine(PlaceLanterns(alllongden, delay, frien));
}

// Record i fills slot i. The records are taken by value because the routine can outlive the answer
// they came from; a reference would dangle after the first wait.
engine::Routine MenuEventTrungThu2024::PlaceLanterns(RequestJson alllongden, bool delay, bool frien) {
  SceneObject* slots = frien ? allvitriFriend.Get() : allvitri.Get();
  const int count = alllongden.Count();
  for (int i = 0; i < count; ++i) {
    SceneObject* slot = ChildAt(slots, i);
    if (slot == nullptr) {
      debug::LogWarning(std::string(kScreen) + ": lantern records from " + std::to_string(i) +
                        " on have no slot; skipped");
      break;
    }
    const RequestJson record = alllongden[i];
    // FlyToCounter hides the whole slot when its lantern is taken, so a new set has to show it
    // again.
    slot->SetActive(true);
    if (SceneObject* old = ChildAt(slot, 0)) engine::Destroy(old);
    // The template is the record's name plus "G", so "LongDenTron" loads "LongDenTronG". A missing
    // template skips this record alone, and its slot has already lost the old lantern.
    auto prototype = LoadObjectResource(record["name"].AsString() + "G");
    if (!prototype) {
      debug::LogWarning(std::string(kScreen) + ": no lantern template GameData/" + nameEvent + "/" +
                        record["name"].AsString() + "G");
      continue;
    }
    // The lantern hangs half a unit under its slot. For a slot at height 3 it rests at 2.5, and
    // with the drop it starts two units higher, at 4.5.
    const Vec3 place = slot->position() - Vec3{0, 0.5f, 0};
    SceneObject* lantern = engine::Instantiate(*prototype, place, slot);
    if (lantern == nullptr) continue;
    // The other methods take the slot's child 0 as its lantern. The old one may still be in the
    // list while it is being destroyed, so the new one has to go in front of it.
    lantern->SetAsFirstSibling();
    // A lantern already down is still made, but hidden, and it takes no waiting time in the
    // sequence.
    if (record["dahai"].AsBool()) {
      lantern->SetActive(false);
      continue;
    }
    lantern->SetActive(true);
    if (delay) {
      lantern->SetPosition({place.x, place.y + 2, 0});
      engine::Tween::Move(lantern, place, kDrop);
    }
    // A friend's id on the record puts that friend's badge on the lantern. It becomes a claim
    // button on the own tree only, since NhanLongDenFriend accepts no slot outside allvitri.
    const RequestJson buddy = record["friend"];
    if (!buddy["id"].AsString().empty()) {
      FillBadge(ChildAt(lantern, 0), buddy["id"].AsString(), buddy["name"].AsString());
      if (!frien) MakeClaimable(lantern);
    }
    if (delay) co_await engine::Wait(kDropEvery);
  }
  placingRuns_[frien ? 1 : 0] = false;
  // Reached also when the loop broke off for lack of slots, so surplus records do not leave
  // feeding shut.
  choan = true;
}

// Children 0 and 1 take the avatar pictures and child 2 the name. Without a friend object the name
// is still written.
void MenuEventTrungThu2024::FillBadge(SceneObject* badge, const std::string& id, const std::string& name) {
  if (badge == nullptr) return;
  badge->SetActive(true);
  if (Friend* f = Friend::ins.Get()) f->LoadAvtFriend(id, ImageOf(ChildAt(badge, 0)), ImageOf(ChildAt(badge, 1)));
  SetText(ChildAt(badge, 2), name);
}

void MenuEventTrungThu2024::MakeClaimable(SceneObject* lantern) {
  auto* button = lantern->GetComponent<engine::Button>();
  if (button == nullptr) button = lantern->AddComponent<engine::Button>();
  // A lantern can come here twice, once when placed and again from a pushed update; without
  // clearing, one click would send the claim twice.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([self = engine::Ref<MenuEventTrungThu2024>(this)] {
    if (MenuEventTrungThu2024* screen = self.Get()) screen->NhanLongDenFriend();
  });
}

SceneObject* MenuEventTrungThu2024::Slot(bool frien, long long i, const char* what) const {
  SceneObject* slots = frien ? allvitriFriend.Get() : allvitri.Get();
  // The range is checked before the cast to int, so a huge number cannot wrap round to a valid
  // index. A missing tree counts as having no slots.
  SceneObject* slot = i >= 0 && i < (slots != nullptr ? slots->ChildCount() : 0) ? slots->Child(static_cast<int>(i))
                                                                                  : nullptr;
  if (slot == nullptr)
    debug::LogWarning(std::string(kScreen) + ": " + what + " names no slot (" + std::to_string(i) + "); skipped");
  return slot;
}

// A half-size copy of the slot travels to the counter while the slot itself is hidden. done is
// called when the copy arrives after one second, or at once when there is no copy or no counter,
// so the caller's numbers are written in both cases.
void MenuEventTrungThu2024::FlyToCounter(SceneObject* slot, const std::string& nameLongDen,
                                         std::function<void()> done) {
  SceneObject* counter = Khung ? Khung->FindChild(nameLongDen) : nullptr;
  SceneObject* copy = engine::Instantiate(slot, slot->position(), Khung.Get());
  if (copy != nullptr) copy->SetLocalScale({0.5f, 0.5f, 0});
  if (auto* anim = ChildAt(slot, 0) != nullptr ? slot->Child(0)->GetComponent<engine::Animator>() : nullptr)
    anim->Play("1");
  // Comes after the copy is made, since a copy of a hidden slot would be hidden too.
  slot->SetActive(false);
  if (copy == nullptr || counter == nullptr) {
    if (copy != nullptr) engine::Destroy(copy);
    done();
    return;
  }
  engine::Ref<SceneObject> flying = copy;
  engine::Tween::Move(copy, counter->position(), kFlight).OnComplete([flying, done = std::move(done)] {
    engine::Destroy(flying);
    done();
  });
}

// ---- cakes and the panda --------------------------------------------------------

void MenuEventTrungThu2024::LamBanh() {
  net::Send(
      kScreen, this, nameEvent, "LamBanh",
      [](MenuEventTrungThu2024& screen, const RequestJson& answer) {
        if (!EventStatusOk(answer)) return;
        // A cake made while the animation is still showing leaves it running, so there is one hide
        // timer per showing, 0.6 seconds long.
        if (SceneObject* anim = screen.animLamBanh.Get(); anim != nullptr && !anim->activeSelf()) {
          anim->SetActive(true);
          engine::Ref<SceneObject> shown = anim;
          screen.StartDelay([shown] {
            if (SceneObject* a = shown.Get()) a->SetActive(false);
          }, 0.6f);
        }
        for (const auto& [key, value] : answer["item"].Members()) screen.SetTxtNguyenLieu(key, value.AsInt());
      },
      net::Gate::Force);
}

void MenuEventTrungThu2024::ChoPanDaAn() {
  if (!choan) return;
  // The tree is fixed when the request goes out. The answer is then handled for the tree that was
  // fed, even if the player has changed view meanwhile.
  const bool friendTree = ObjFriend && ObjFriend->activeSelf();
  auto done = [friendTree](MenuEventTrungThu2024& screen, const RequestJson& answer) {
    screen.FeedAnswer(answer, friendTree);
  };
  if (friendTree)
    net::Send(kScreen, this, nameEvent, "ChoPanDaFriendAn", FriendData(), done, net::Gate::Force);
  else
    net::Send(kScreen, this, nameEvent, "ChoPanDaAn", done, net::Gate::Force);
}

// A refusal opens feeding again at once. An accepted feeding keeps it shut through the eating
// time, and the timer in Knocked opens it.
void MenuEventTrungThu2024::FeedAnswer(const RequestJson& answer, bool friendTree) {
  choan = false;
  if (!EventStatusOk(answer)) {
    choan = true;
    return;
  }
  SceneObject* panda = sceneObject()->FindChild("Panda");
  auto* animator = panda != nullptr ? panda->GetComponent<engine::Animator>() : nullptr;
  if (animator != nullptr) animator->SetBool("pandasleep", false);
  // The cake leaves the counter right away, while the lantern waits until the panda has eaten.
  SetTxtNguyenLieu("BanhTrungThu", answer["BanhTrungThu"].AsInt());
  // The answer is copied into the timer because the reference passed in does not last until it
  // fires.
  StartDelay([self = engine::Ref<MenuEventTrungThu2024>(this), answer, friendTree] {
    if (MenuEventTrungThu2024* screen = self.Get()) screen->Knocked(answer, friendTree);
  }, kPandaEats);
}

void MenuEventTrungThu2024::Knocked(const RequestJson& answer, bool friendTree) {
  SceneObject* panda = sceneObject()->FindChild("Panda");
  if (auto* animator = panda != nullptr ? panda->GetComponent<engine::Animator>() : nullptr)
    animator->SetBool("pandasleep", true);
  StartDelay([self = engine::Ref<MenuEventTrungThu2024>(this)] {
    if (MenuEventTrungThu2024* screen = self.Get()) screen->choan = true;
  }, kFedAgain);
  const long long phantuhai = AnswerIndex(answer["phantuhai"]);
  if (!friendTree) {
    engine::Ref<MenuEventTrungThu2024> self = this;
    // Kept as a function so that the numbers rise when the lantern reaches the counter, not when
    // it leaves the tree.
    auto counters = [self, answer] {
      MenuEventTrungThu2024* screen = self.Get();
      if (screen == nullptr) return;
      screen->SetTxtLongDen(answer["nameLongDen"].AsString(), answer["soluong"].AsString());
      screen->SetTxtNguyenLieu("BuomXanh", answer["BuomXanh"].AsInt());
    };
    if (SceneObject* slot = Slot(false, phantuhai, "a feeding's \"phantuhai\""))
      FlyToCounter(slot, answer["nameLongDen"].AsString(), counters);
    else
      counters();
    // Has to come after FlyToCounter, which copies the knocked lantern from the slot that a new
    // set would refill. With no first record in the answer the tree stays as it is.
    if (answer["alllongden"][0].Exists()) KhoiTaoLongDen(answer["alllongden"], true, false);
    SetLongDenThuThap(answer["TongSoLongDenThuThap"].AsString(), answer["TongSoLongDenBanGiup"].AsString());
    TaoBuomBuom();
  } else if (Friend::ins && !Friend::ins->nameFriend.empty()) {
    // Runs only while nameFriend is set. VeNha empties it, so a feeding that ends after the player
    // went home draws nothing on the friend's tree. The lantern shrinks for half a second and is
    // then hidden; nothing flies to a counter.
    if (SceneObject* slot = Slot(true, phantuhai, "a friend feeding's \"phantuhai\"")) {
      if (SceneObject* lantern = ChildAt(slot, 0)) {
        engine::Ref<SceneObject> gone = lantern;
        engine::Tween::Scale(lantern, {0, 0, 0}, kShrink).OnComplete([gone] {
          if (SceneObject* l = gone.Get()) l->SetActive(false);
        });
      }
    }
    SetGiupBanBe(answer["TongSoLanGiupBanBe"].AsInt());
  }
  SetTxtNguyenLieu("BanhTrungThu", answer["BanhTrungThu"].AsInt());
}

// ---- butterflies ----------------------------------------------------------------

void MenuEventTrungThu2024::MakeButterfly(SceneObject* area, int index) {
  // The template or the area may be missing, and then no butterfly is made. The copy is switched
  // on explicitly because the template may be kept hidden.
  SceneObject* prototype = BuomXanh.Get();
  if (prototype == nullptr || area == nullptr) return;
  SceneObject* made = engine::Instantiate(prototype, area);
  if (made == nullptr) return;
  made->SetActive(true);
  if (auto* wings = made->GetComponent<Butterfly>()) wings->setMauBuom(static_cast<_mauBuom>(index));
}

void MenuEventTrungThu2024::TaoBuomBuom() {
  SceneObject* area = allVitriBuom.Get();
  if (area == nullptr) return;
  // The number of live butterflies is the next colour: with three present the new one gets index
  // 3, hue 213. Skipping those being destroyed lets a cleared set start again within the same
  // frame, as the loop in ParseData can need.
  int index = LiveChildren(area);
  if (index > 4) {
    for (int i = 0; i < area->ChildCount(); ++i) engine::Destroy(area->Child(i));
    index = 0;
  }
  MakeButterfly(area, index);
}

// Rebuilds the friend's whole set instead of adding to it: 7 gives five butterflies in colours 0
// to 4, and zero or less leaves the area empty.
void MenuEventTrungThu2024::TaoBuomBuomFriend(int sobuom) {
  SceneObject* area = ObjFriend ? ObjFriend->FindChild("allBuom") : nullptr;
  if (area == nullptr) return;
  for (int i = 0; i < area->ChildCount(); ++i) engine::Destroy(area->Child(i));
  // A friend's tree shows at most one butterfly of each colour.
  for (int k = 0; k < std::min(sobuom, kMauBuom); ++k) MakeButterfly(area, k);
}

// ---- friends --------------------------------------------------------------------

void MenuEventTrungThu2024::OpenMenuFriend() {
  AllMenu* menus = AllMenu::ins.Get();
  if (menus == nullptr) return;
  // The list is kept in the shell's cache but hangs under this screen, after its last child; the
  // go-home step recognises it by that parent.
  if (SceneObject* list = menus->GetCreateMenu(kFriendList, sceneObject(), true, sceneObject()->ChildCount()))
    list->SetName(kFriendList);
}

void MenuEventTrungThu2024::QuaNhaFriend() {
  Friend* f = Friend::ins.Get();
  if (f == nullptr) return;
  // Child 2 of the friend view holds the name of the friend being visited, so choosing the same
  // one again sends nothing. VeNha empties this text, which makes a second visit possible.
  if (TextOf(ChildAt(ObjFriend.Get(), 2)) == f->nameFriend) return;
  AudioManager::SoundClick();
  net::Send(
      kScreen, this, nameEvent, "QuaNhaFriend", FriendData(),
      [](MenuEventTrungThu2024& screen, const RequestJson& answer) {
        if (!EventStatusOk(answer)) return;
        Friend* buddy = Friend::ins.Get();
        SceneObject* view = screen.ObjFriend.Get();
        if (buddy == nullptr || view == nullptr) return;
        buddy->LoadAvtFriend(buddy->idFriend, ImageOf(ChildAt(view, 0)), ImageOf(ChildAt(view, 1)));
        SetText(ChildAt(view, 2), buddy->nameFriend);
        // The view's active state also decides which tree ChoPanDaAn feeds and what VeNha leaves.
        view->SetActive(true);
        if (screen.allObjThis) screen.allObjThis->SetActive(false);
        screen.KhoiTaoLongDen(answer["data"]["alllongden"], false, true);
        screen.TaoBuomBuomFriend(answer["data"]["BuomXanh"].AsInt());
      },
      net::Gate::Force);
}

void MenuEventTrungThu2024::NhanLongDenFriend() {
  engine::EventSystem* events = engine::EventSystem::current();
  // The clicked lantern is found through the event system's selection, because the button's action
  // carries no argument.
  SceneObject* lantern = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  SceneObject* slot = lantern != nullptr ? lantern->parent() : nullptr;
  // Lanterns on a friend's tree, or a selection that has moved elsewhere, stop here, so the index
  // sent below belongs to the player's own tree.
  if (slot == nullptr || !allvitri || slot->parent() != allvitri.Get()) {
    debug::LogWarning(std::string(kScreen) + ": a lantern claim from outside the tree; nothing sent");
    return;
  }
  RequestJson data;
  // The sibling index equals the record's position, counted from 0: a claim on the third slot
  // sends "2".
  data["vitri"] = std::to_string(slot->GetSiblingIndex());
  engine::Ref<SceneObject> claimed = slot;
  net::Send(
      kScreen, this, nameEvent, "NhanLongDenFriend", data,
      [claimed](MenuEventTrungThu2024& screen, const RequestJson& answer) {
        if (!EventStatusOk(answer)) return;
        engine::Ref<MenuEventTrungThu2024> self = &screen;
        auto counter = [self, answer] {
          if (MenuEventTrungThu2024* s = self.Get())
            s->SetTxtLongDen(answer["nameLongDen"].AsString(), answer["soluong"].AsString());
        };
        // Same order as in Knocked: the flight starts before a new set refills the slots. If the
        // slot is gone by now, the counter is still updated.
        if (SceneObject* slot = claimed.Get())
          screen.FlyToCounter(slot, answer["nameLongDen"].AsString(), counter);
        else
          counter();
        if (answer["alllongden"][0].Exists()) screen.KhoiTaoLongDen(answer["alllongden"], true, false);
        screen.SetLongDenThuThap(answer["TongSoLongDenThuThap"].AsString(),
                                 answer["TongSoLongDenBanGiup"].AsString());
      },
      net::Gate::Force);
}

void MenuEventTrungThu2024::VeNha() {
  if (Friend* f = Friend::ins.Get()) f->nameFriend.clear();
  // While a friend's tree is open, going home only returns to the own tree; the event itself is
  // left by the next call.
  if (SceneObject* view = ObjFriend.Get(); view != nullptr && view->activeSelf()) {
    SetText(ChildAt(view, 2), "");
    view->SetActive(false);
    if (allObjThis) allObjThis->SetActive(true);
    return;
  }
  venha.Run(*this);
}

// ---- pushed updates ---------------------------------------------------------------

void MenuEventTrungThu2024::EmitEvent(const EventJson& data) {
  const EventJson e = data["emitevent"];
  if (!e.IsObject()) return;
  // A lantern of the player's own tree was taken down by someone else: it gets that account's
  // badge and can be claimed. The friend-tree key is looked at only when this one is absent,
  // whereas the gift key further down is checked in either case.
  if (e.Has("phantuhai")) {
    SceneObject* slot = Slot(false, PushedIndex(e["phantuhai"]), "a pushed \"phantuhai\"");
    SceneObject* lantern = ChildAt(slot, 0);
    if (lantern != nullptr) {
      FillBadge(ChildAt(lantern, 0), e.Has("taikhoan") ? e["taikhoan"].Text() : std::string(),
                e.Has("tenhienthi") ? e["tenhienthi"].Text() : std::string());
      MakeClaimable(lantern);
    }
  } else if (e.Has("phantuhaifriend")) {
    // For the visited friend's tree the lantern just shrinks away; there is nothing to claim here.
    SceneObject* slot = Slot(true, PushedIndex(e["phantuhaifriend"]), "a pushed \"phantuhaifriend\"");
    if (SceneObject* lantern = ChildAt(slot, 0)) engine::Tween::Scale(lantern, {0, 0, 0}, kShrink);
  }
  if (e.Has("TangThiep")) {
    const std::string name = GamIns::CatDauNgoacKep(e["TangThiep"].ToString());
    auto prototype = Inventory::LoadObjectResource("GameData/EventTrungThu2024/Anim" + name);
    if (!prototype) {
      debug::LogWarning(std::string(kScreen) + ": no gift animation \"Anim" + name + "\"");
      return;
    }
    Vec3 at = sceneObject()->position();
    at.z = 10;
    SceneObject* anim = engine::Instantiate(*prototype, at);
    if (anim == nullptr) return;
    // Without an object carrying this tag the animation still plays, at the place where it was
    // made.
    if (SceneObject* top = SceneObject::FindWithTag("trencung")) {
      anim->SetParent(top, true);
      anim->SetAsFirstSibling();
    }
    anim->SetActive(true);
    // The animation removes itself after two seconds and does not depend on this screen to clean
    // it up.
    engine::Destroy(anim, kGiftAnimation);
  }
}

// ---- pop-ups and the lantern-lighting panel "GiaoDien2" ----------------------



namespace {

constexpr const char* kPanel = "GiaoDien2";
// The shared ranking code looks up and destroys the window under the literal "MenuTop", so this
// key has to stay equal to it.
constexpr const char* kRanking = "MenuTop";

}  // namespace

// Other item names give an empty title.
std::string MenuEventTrungThu2024::txtTv(std::string_view s) {
  if (s == "TrungMuoi") return "Trứng Muối";
  if (s == "BotBanh") return "Bột Bánh";
  if (s == "NhanThuongHang") return "Nhân Thượng Hạng";
  return "";
}

// Null both when the cache has no entry and when the entry's object has been destroyed.
SceneObject* MenuEventTrungThu2024::GiaoDien2() const {
  auto it = menuevent.find(kPanel);
  return it != menuevent.end() ? it->second.Get() : nullptr;
}

// The panel's child count is the index just after its last child: with 12 children and more = 1
// this gives 13. Without a panel only more is left.
int MenuEventTrungThu2024::AbovePanel(int more) const {
  SceneObject* panel = GiaoDien2();
  return (panel != nullptr ? panel->ChildCount() : 0) + more;
}

// The pictures are read when a track asks for them, since the template's sprites are not set yet
// while the constructor builds these configurations. A state other than "duocnhan" or "danhan"
// gets the picture chuaduocnhan.
MilestoneTrackConfig MenuEventTrungThu2024::Pictured(MilestoneTrackConfig config) {
  config.statePictureOf = [this](const std::string& state) {
    return state == "duocnhan" ? duocnhan : state == "danhan" ? danhan : chuaduocnhan;
  };
  config.badgeOf = [this](bool reached) { return reached ? sprite2 : sprite1; };
  return config;
}

// ---- the panel ----------------------------------------------------------------

void MenuEventTrungThu2024::OpenGD2() {
  AudioManager::PlaySound("soundClick");
  AllMenu* menus = AllMenu::ins.Get();
  SceneObject* root = menus != nullptr ? menus->sceneObject() : nullptr;
  // The panel goes under the menu root, one place after this screen, so it is a sibling and not a
  // child; no data is requested if it could not be made.
  if (GetCreateMenu(kPanel, root, true, sceneObject()->GetSiblingIndex() + 1) == nullptr) return;
  net::Send(kScreen, this, nameEvent, "GetDataGD2", &MenuEventTrungThu2024::PanelAnswer);
}

void MenuEventTrungThu2024::PanelAnswer(const RequestJson& answer) {
  SceneObject* panel = lantern::ApplyPanel(*this, answer);
  // After a refusal or an early close the gift button and the butterflies are left where they are,
  // as the steps below belong to an open panel.
  if (panel == nullptr) return;
  lantern::Bind(*this, FindBelow(panel, "btnRongAnBanh"), [](MenuEventTrungThu2024& s) { s.OpenMenuChonBanh(); });
  lantern::Bind(*this, FindBelow(panel, "btnBXH"), [](MenuEventTrungThu2024& s) { s.XemBXH(); });
  lantern::Bind(*this, FindBelow(panel, "btnDoiQua"), [](MenuEventTrungThu2024& s) { s.OpenMenuDoiManh2(); });
  panel->SetActive(true);
  if (SceneObject* gift = btnHopQua.Get()) gift->SetParent(panel, true);
  ShowButterflies(false);
}

// Switches both areas, the friend's and the own one, so it does not matter which tree was open
// under the panel.
void MenuEventTrungThu2024::ShowButterflies(bool on) {
  engine::SetActive(ObjFriend ? ObjFriend->FindChild("allBuom") : nullptr, on);
  engine::SetActive(allVitriBuom.Get(), on);
}

// to_string promotes the small integer to int, so 10 becomes the text "10" and not a character.
void MenuEventTrungThu2024::ThapLongDen(std::uint8_t solanquay) { cost.QuayMayMan(std::to_string(solanquay)); }

void MenuEventTrungThu2024::LightAnswer(const RequestJson& answer) { lantern::ApplyLight(*this, answer); }

void MenuEventTrungThu2024::CloseGD2() {
  // First of all, as the next step destroys the panel the button may hang on. This path also runs
  // when the server refuses to open the panel.
  if (SceneObject* gift = btnHopQua.Get()) gift->SetParent(sceneObject(), true);
  lantern::DestroyAllMenus(*this);
  // The ranking goes with the panel; it opens again on its first page, with
  // its diary and track.
  bxh.Reset();
  ShowButterflies(true);
}

// ---- the ranking ----------------------------------------------------------------

EventRankingConfig MenuEventTrungThu2024::RankingConfig() {
  // The window is made inside the panel, just above its other children, so it cannot outlast it.
  EventRankingConfig c =
      lantern::GiftRanking(*this, [this] { return GetCreateMenu(kRanking, GiaoDien2(), true, AbovePanel(1)); });
  c.rewardServers = {"Sa Mạc", "Rừng Rậm"};
  c.rewardPicture = "bxhtop20";
  c.rewardPictureOf = [](SceneObject* window) { return FindBelow(lantern::RankingFrame(window), "MenuPhanThuong"); };
  return c;
}

void MenuEventTrungThu2024::XemBXH() {
  AudioManager::PlaySound("soundClick");
  bxh.OpenMenuTop();
}

}  // namespace game
