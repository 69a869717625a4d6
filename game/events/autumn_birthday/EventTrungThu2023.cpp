/*
 * Runs an event screen of two phases: a catch game with a quick-play shortcut, and a lantern panel
 * with draws, a ranking, an exchange and gifts. ParseData fills the first phase; a played game and
 * a quick play both end in ShowKetQua, which shows the result board and refreshes the reward
 * track. OpenGD2 creates the second panel and asks for its data, and PanelAnswer binds its
 * buttons. The menus the screen opens itself live in menuevent, where they are found again by
 * name. The gift button is one shared object that moves to whichever phase is open.
 */
#include "game/events/autumn_birthday/EventTrungThu2023.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/events/autumn_birthday/LanternPanel.h"
#include "game/events/autumn_birthday/MiniGameTrungThu.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Running.h"
#include "game/social/GuideScene.h"

namespace game {

using engine::SceneObject;
using events::BindClick;
using events::ChildAt;
using events::FindBelow;
using events::SetText;

namespace {

constexpr const char* kGiaoDien1 = "GiaoDien1";
constexpr const char* kWaiting = "objchuachoi";
// This name, kQuick and kGiaoDien2 are keys into the screen's own menu cache. Opening and later
// finding or destroying a menu must use the same string.
constexpr const char* kResult = "BangKetQua";
constexpr const char* kQuick = "KhungVeChoiNhanh";
constexpr const char* kGiaoDien2 = "GiaoDien2";

// Shown while a game result or a quick play is on its way to the server. Each showing needs its
// answer handler to hide it again, whatever the status says.
void ShowOverlay(bool on) {
  if (CrGame* shell = shell::Game()) engine::SetActive(shell->panelLoadDao.Get(), on);
}

}  // namespace

// Every lookup of a panel here is a lambda run at use time. The second phase has no panel until
// OpenGD2 creates it, and after CloseGD2 it is gone again, so an object kept from here would be
// stale.
EventTrungThu2023::EventTrungThu2023()
    : trackGD1(*this,
               Pictured({.findTrack = [this] {
                  SceneObject* phase1 = GiaoDien1();
                  return FindBelow(phase1 != nullptr ? phase1->FindChild(kWaiting) : nullptr, "ScrollViewallMocQua");
                },
                .hideClaimBelow = false,
                .claimMethod = "NhanQuaTichLuyGd1",
                .statesKey = "QuaTichLuyGD1",
                .thresholdsKey = "allMocDiemGD1",
                .pointsKey = "BanhTrungThu"}),
               nullptr),
      trackGD2(*this,
               Pictured({.findTrack = [this] { return FindBelow(GiaoDien2(), "ScrollViewallMocQua"); },
                .claimMethod = "NhanQuaTichLuyGd2",
                .statesKey = "QuaTichLuyGD2",
                .thresholdsKey = "allMocDiemGD2",
                .pointsKey = "solanthaplongden",
                .pointsOf = [](SceneObject* track) { return engine::ChildAt(track, {0, 2}); }}),
               nullptr),
      trackBXH(*this, Pictured(lantern::GiftRankingTrack(*this)), nullptr),
      cost(*this,
           {.buttonX1 = "btnquayX1",
            .buttonX10 = "btnquayX10",
            .buttonsOf = [this] { return GiaoDien2(); },
            .eventIcon = "LongDenGiay",
            .warn = false},
           nullptr,
           [this](const std::string& solanquay) {
             // Reached through `cost`: ThapLongDen hands it the number of draws as text, and this
             // callback sends the draw.
             AudioManager::SoundClick();
             RequestJson data;
             data["solanquay"] = solanquay;
             net::Send(kMenu, this, nameEvent, "ThapLongDen", data, &EventTrungThu2023::LightAnswer);
           }),
      reveal(*this,
             {.panel = "PanelNhanQua",
              .panelParent = [this] { return sceneObject(); },
              .panelIndexOf = [this] { return sceneObject()->ChildCount(); },
              .gradeSprites = [this] { return alltuchat; },
              .eventSprites = [this] { return allitemEvent; },
              .eventIcon = DrawRevealConfig::EventIconSize::AsItComes,
              .flyTarget = [this] { return btnHopQua.Get(); }}),
      // The ranking window is made hidden in the screen's own cache and shown
      // once filled; no reward picture.
      bxh(*this, lantern::GiftRanking(*this, [this] {
            return CachedMenu(menuevent, std::string("GameData/") + kClass + "/", "MenuTop", sceneObject(), false);
          })) {
  // The same name serves as the server class of the requests below and as the folder of the
  // screen's own menus.
  nameEvent = kClass;
  // The quest list under the screen: its own rows, only the progress
  // written, the numbers as the server wrote them.
  nhiemvu.config = TaskList::InPlace();
  nhiemvu.config.parent = [this] { return sceneObject(); };
  nhiemvu.config.index = 1;
  nhiemvu.config.writeCount = false;
  // The exchange under the screen, on top, made hidden and shown once
  // filled: event goods from the screen's pictures unscaled, the template's
  // requirement rows with counts from the answer and the bag, always the
  // first-phase names; a success shows "Đã đổi!" and the moon stones.
  doimanh.ForSubScreen(*this);
  doimanh.config.owner = [this] { return this; };
  // The child count as index means behind the last sibling, so on top: with five children the
  // exchange goes to place 5.
  doimanh.config.index = [this](engine::Component&) { return sceneObject()->ChildCount(); };
  doimanh.config.goodsNativeSize = true;
  doimanh.config.countsFromBag = true;
  doimanh.config.doneNotice = "Đã đổi!";
  // The answer carries the new number of moon stones, which is written straight onto the
  // second-phase panel without loading its data again.
  doimanh.config.afterExchange = [this](const RequestJson& answer) {
    SetText(ChildAt(FindBelow(GiaoDien2(), "itemDaMatTrang"), 1), answer["DaMatTrang"].AsString());
  };
  // The cakes are given from the screen's own cache, on top; the friend list
  // comes on the plain road and a gift succeeds on "ok".
  banh.config.index = [this] { return sceneObject()->ChildCount(); };
  banh.config.plainFriendList = true;
  banh.config.giftOkText = true;
  // The check-in lives in the screen's own cache, under the screen.
  diemdanhConfig.layer = [this] { return sceneObject(); };
  diemdanhConfig.aboveScreen = false;
  diemdanhConfig.claimedLabel = "Đã nhận";
  diemdanhConfig.claimUpdates = false;
  venha.config.menu = kMenu;
  venha.config.moveCamera = false;
  venha.config.showHud = false;
  // The first island object was hidden by the load: it comes back.
  venha.config.destroyFirst = [this] {
    CrGame* shell = shell::Game();
    // Only an island this screen hid itself is shown again; one that was already hidden before the
    // load stays hidden. The flag is then cleared, so a second run changes nothing. The hook
    // returns an empty list because it is used here only for this step.
    if (hidFirstIsland_ && shell != nullptr) engine::SetActive(ChildAt(shell->AllDao.Get(), 0), true);
    hidFirstIsland_ = false;
    return std::vector<SceneObject*>{};
  };
}

void EventTrungThu2023::Reflect(engine::Reflector<EventTrungThu2023>& r) {
  r.Base<EventManager>()
      .Field("sprite1", &EventTrungThu2023::sprite1)
      .Field("sprite2", &EventTrungThu2023::sprite2)
      .Field("chuaduocnhan", &EventTrungThu2023::chuaduocnhan)
      .Field("danhan", &EventTrungThu2023::danhan)
      .Field("duocnhan", &EventTrungThu2023::duocnhan)
      .Field("alltuchat", &EventTrungThu2023::alltuchat)
      .Method("BatDauSolo", &EventTrungThu2023::BatDauSolo)
      .Method("ChoiNhanh", &EventTrungThu2023::ChoiNhanh)
      .Method("XnChoiNhanh", &EventTrungThu2023::XnChoiNhanh)
      .Method("QuayLai", &EventTrungThu2023::QuayLai)
      .Method("NhanQuaTichLuyGd1", &EventTrungThu2023::NhanQuaTichLuyGd1)
      .Method("OpenSkGioiHan", &EventTrungThu2023::OpenSkGioiHan)
      .Method("OpenMenuDoiManhRong", &EventTrungThu2023::OpenMenuDoiManhRong)
      .Method("VeNha", &EventTrungThu2023::VeNha)
      .Method("OpenGD2", &EventTrungThu2023::OpenGD2)
      .Method("CloseGD2", &EventTrungThu2023::CloseGD2)
      .Method("NhanQuaTichLuyGd2", &EventTrungThu2023::NhanQuaTichLuyGd2)
      .Method("XacNhanQua", &EventTrungThu2023::XacNhanQua)
      .Method("OpenMenuNhiemvu", &EventTrungThu2023::OpenMenuNhiemvu)
      .Method("XemBXH", &EventTrungThu2023::XemBXH)
      .Method("OpenMenuChonBanh", &EventTrungThu2023::OpenMenuChonBanh);
}

// Adds the pictures the three tracks share. The sprites are read inside the lambdas, since the
// fields are still empty when the constructor calls this.
MilestoneTrackConfig EventTrungThu2023::Pictured(MilestoneTrackConfig config) {
  config.statePictureOf = [this](const std::string& state) {
    // Any state other than "duocnhan" and "danhan", an empty one included, gets the chuaduocnhan
    // picture.
    return state == "duocnhan" ? duocnhan : state == "danhan" ? danhan : chuaduocnhan;
  };
  config.badgeOf = [this](bool reached) { return reached ? sprite2 : sprite1; };
  return config;
}

// Child 0 is tried first, but only if its name fits. The search by name covers the case that
// another child has been placed in front of it.
SceneObject* EventTrungThu2023::GiaoDien1() const {
  SceneObject* first = ChildAt(sceneObject(), 0);
  return first != nullptr && first->name() == kGiaoDien1 ? first : sceneObject()->FindChild(kGiaoDien1);
}

// Takes over parts of the running game as well as filling the screen: it hides islands and moves
// the shell's gift button under the first phase.
void EventTrungThu2023::ParseData(const RequestJson& json) {
  CrGame* shell = shell::Game();
  // The tag is tried first, then a deep search by name below the shell's interface.
  SceneObject* gift = SceneObject::FindWithTag("hopqua");
  if (gift == nullptr && shell != nullptr) gift = guide::FindDeep(shell->giaodien.Get(), "btnQuaOnline");
  btnHopQua = gift;
  SceneObject* islands = shell != nullptr ? shell->AllDao.Get() : nullptr;
  // Must come before the current island is hidden further down. With DangODao 0 both are the same
  // object, and in the other order it would already look inactive, the flag would stay false and
  // going home would not bring it back.
  if (SceneObject* first = ChildAt(islands, 0); first != nullptr && first->activeSelf()) {
    first->SetActive(false);
    hidFirstIsland_ = true;
  }
  SceneObject* phase1 = GiaoDien1();
  if (gift != nullptr && phase1 != nullptr) gift->SetParent(phase1, true);
  const RequestJson data = json["data"];
  SceneObject* game = phase1 != nullptr ? phase1->FindChild("ObjChoi") : nullptr;
  SetText(FindBelow(game, "txtKyLuc"), "Kỷ lục: <color=yellow>" + data["KyLuc"].AsString() + "</color>");
  if (shell != nullptr) engine::SetActive(ChildAt(islands, shell->DangODao), false);
  // States and points are inside "data" while the thresholds lie beside it. ShowKetQua reads all
  // three from the top of its answer.
  LoadMocQuaGD1(data["QuaTichLuyGD1"], json["allMocDiemGD1"], data["BanhTrungThu"].AsInt());
  // With "nhannguyetlong" set, the dragon on the waiting view is taken away.
  if (data["nhannguyetlong"].AsBool()) {
    SceneObject* waiting = phase1 != nullptr ? phase1->FindChild(kWaiting) : nullptr;
    engine::SetActive(waiting != nullptr ? waiting->FindChild("NguyetLong9S") : nullptr, false);
  }
  AudioManager::SetSoundBg("nhacnen1", false);
}

// The last argument asks for a menu that is shown at once, unlike the ranking window, which passes
// false and stays hidden until it is filled.
SceneObject* EventTrungThu2023::OwnMenu(const std::string& namemenu) {
  return CachedMenu(menuevent, std::string("GameData/") + kClass + "/", namemenu, sceneObject(), true);
}

// ---- the catch game ------------------------------------------------------------------

void EventTrungThu2023::BatDauSolo() {
  AudioManager::SoundClick();
  SceneObject* phase1 = GiaoDien1();
  SceneObject* game = phase1 != nullptr ? phase1->FindChild("ObjChoi") : nullptr;
  // Checked before anything is switched, so a template without the game leaves the waiting view as
  // it was. A game that was found also proves phase1 is not null for the lines below.
  if (game == nullptr || game->GetComponent<MiniGameTrungThu>() == nullptr) {
    debug::LogWarning(std::string(kMenu) + ": no catch game \"ObjChoi\"");
    return;
  }
  engine::SetActive(phase1->FindChild("TextBatDau"), true);
  engine::SetActive(phase1->FindChild(kWaiting), false);
  // The game is visible during the countdown, but it begins only when Countdown calls
  // SetBatDau(true).
  game->SetActive(true);
  StartRoutine(Countdown());
}

engine::Routine EventTrungThu2023::Countdown() {
  SceneObject* phase1 = GiaoDien1();
  // Held as a Ref because the routine sleeps between steps and the text may be freed meanwhile.
  // The game is looked up after the last wait for the same reason.
  engine::Ref<SceneObject> text = phase1 != nullptr ? phase1->FindChild("TextBatDau") : nullptr;
  // The four steps last 0.7 + 0.9 + 0.8 + 0.8 = 3.2 seconds in all.
  static constexpr std::pair<const char*, float> kSteps[] = {{"3", 0.7f}, {"2", 0.9f}, {"1", 0.8f}, {"Bắt đầu", 0.8f}};
  for (const auto& [label, seconds] : kSteps) {
    SetText(text.Get(), label);
    co_await engine::Wait(seconds);
  }
  engine::SetActive(text.Get(), false);
  if (MiniGameTrungThu* game = MiniGameTrungThu::ins.Get()) game->SetBatDau(true);
}

// Ends a game once: it goes back to the waiting view, reports score and haul, and resets the game
// for the next round. Hiding the game object is what makes a second call return at the check
// below.
void EventTrungThu2023::SendKQ() {
  MiniGameTrungThu* game = MiniGameTrungThu::ins.Get();
  if (game == nullptr || !game->sceneObject()->activeInHierarchy()) return;  // ended already
  ShowOverlay(true);
  SceneObject* phase1 = GiaoDien1();
  engine::SetActive(phase1 != nullptr ? phase1->FindChild(kWaiting) : nullptr, true);
  game->sceneObject()->SetActive(false);
  // Runs before the score and haul are read, so Clear must leave both of them alone.
  game->Clear();
  RequestJson data;
  data["Diem"] = std::to_string(game->GetSetDiem());
  // An empty haul is left out of the request altogether. Amounts travel as text, so 3 of an item
  // is sent as "3".
  if (!game->allitemNhan.empty()) {
    RequestJson haul;
    for (const auto& [name, amount] : game->allitemNhan) haul[name] = std::to_string(amount);
    data["allitemnhan"] = haul;
  }
  // The resets come after the request data has been built, or the server would be sent a zero
  // score and no items.
  game->allitemNhan.clear();
  game->SetDiem(0);
  game->SetNgayDem("Ngay");
  game->SetBackground("BGNGAY");
  // Forced: a closed send gate would lose the game's score and haul.
  net::Send(kMenu, this, nameEvent, "SendKQ", data, &EventTrungThu2023::ResultAnswer, net::Gate::Force);
}

void EventTrungThu2023::ResultAnswer(const RequestJson& answer) {
  // Lifted before the status is checked, so a refused result does not leave the screen covered.
  ShowOverlay(false);
  if (EventStatusOk(answer)) ShowKetQua(answer);
}

// ---- quick play ------------------------------------------------------------------

void EventTrungThu2023::QuayLai() {
  AudioManager::SoundClick();
  DestroyMenu(kResult);
}

void EventTrungThu2023::ChoiNhanh() {
  AudioManager::SoundClick();
  // Quick play can be started from the result board, so that board is closed before the panel
  // opens.
  QuayLai();
  SceneObject* menu = OwnMenu(kQuick);
  SceneObject* panel = engine::ChildAt(menu, {0, 0});
  if (panel == nullptr) {
    debug::LogWarning(std::string(kMenu) + ": the quick-play panel lacks its buttons");
    return;
  }
  // The click handlers hold a Ref instead of `this`, and a click after the screen is freed does
  // nothing.
  engine::Ref<EventTrungThu2023> self = this;
  auto run = [self](auto action) {
    return [self, action] {
      if (EventTrungThu2023* s = self.Get()) action(*s);
    };
  };
  // Child 0 pays with "Ve", child 1 with "Kc" and child 3 closes the panel; child 2 gets no
  // handler. These places must match the template.
  BindClick(ChildAt(panel, 0), run([](EventTrungThu2023& s) { s.XnChoiNhanh("Ve"); }));
  BindClick(ChildAt(panel, 1), run([](EventTrungThu2023& s) { s.XnChoiNhanh("Kc"); }));
  BindClick(ChildAt(panel, 3), run([](EventTrungThu2023& s) { s.DestroyMenu(kQuick); }));
}

void EventTrungThu2023::XnChoiNhanh(const std::string& itemdung) {
  AudioManager::SoundClick();
  ShowOverlay(true);
  RequestJson data;
  data["itemdung"] = itemdung;
  // The panel stays open under the overlay until QuickAnswer destroys it.
  net::Send(kMenu, this, nameEvent, "XnChoiNhanh", data, &EventTrungThu2023::QuickAnswer);
}

void EventTrungThu2023::QuickAnswer(const RequestJson& answer) {
  ShowOverlay(false);
  if (EventStatusOk(answer)) ShowKetQua(answer);
  // Closed after a refusal too, so another try starts from a new panel.
  DestroyMenu(kQuick);
}

// Shared by the played game and quick play, so both answers need the same keys: "info" and the
// three for the first-phase track.
void EventTrungThu2023::ShowKetQua(const RequestJson& answer) {
  SceneObject* board = OwnMenu(kResult);
  SceneObject* frame = ChildAt(board, 0);
  SetText(ChildAt(frame, 1), answer["info"].AsString());
  engine::Ref<EventTrungThu2023> self = this;
  BindClick(FindBelow(frame, "btnQuayLai"), [self] {
    if (EventTrungThu2023* s = self.Get()) s->QuayLai();
  });
  BindClick(FindBelow(frame, "btnChoiNhanh"), [self] {
    if (EventTrungThu2023* s = self.Get()) s->ChoiNhanh();
  });
  LoadMocQuaGD1(answer["QuaTichLuyGD1"], answer["allMocDiemGD1"], answer["BanhTrungThu"].AsInt());
}

// ---- other buttons ------------------------------------------------------------------

void EventTrungThu2023::OpenSkGioiHan() {
  AudioManager::SoundClick();
  if (AllMenu* menus = AllMenu::ins.Get()) menus->OpenMenuTrenCung("MenuSuKienGioiHan");
}

void EventTrungThu2023::OpenMenuDoiManhRong(const std::string& namerong) {
  OpenMenuTrieuHoi(namerong, sceneObject(), 1);
}

void EventTrungThu2023::VeNha() { venha.Run(*this); }

// ---- phase two ------------------------------------------------------------------

SceneObject* EventTrungThu2023::GiaoDien2() const {
  // Uses find because this is a const lookup that must not add an empty entry. Null means the
  // panel was not opened or has been freed, and callers must expect that.
  auto it = menuevent.find(kGiaoDien2);
  return it != menuevent.end() ? it->second.Get() : nullptr;
}

void EventTrungThu2023::OpenGD2() {
  AudioManager::SoundClick();
  // The panel is created before its data is requested, so GiaoDien2 already finds it when the
  // answer arrives.
  if (OwnMenu(kGiaoDien2) == nullptr) return;
  net::Send(kMenu, this, nameEvent, "GetDataGD2", &EventTrungThu2023::PanelAnswer);
}

void EventTrungThu2023::PanelAnswer(const RequestJson& answer) {
  SceneObject* panel = lantern::ApplyPanel(*this, answer);
  // Without a panel to work on, no buttons are bound and the gift button stays where it is.
  if (panel == nullptr) return;
  lantern::Bind(*this, FindBelow(panel, "btnDoiQua"), [](EventTrungThu2023& s) { s.OpenMenuDoiManh(); });
  lantern::Bind(*this, FindBelow(panel, "btnBXH"), [](EventTrungThu2023& s) { s.XemBXH(); });
  lantern::Bind(*this, FindBelow(panel, "btnRongAnBanh"), [](EventTrungThu2023& s) { s.OpenMenuChonBanh(); });
  // The gift button follows the player to this panel, and CloseGD2 takes it back.
  if (SceneObject* gift = btnHopQua.Get()) gift->SetParent(panel, true);
}

// Sends nothing itself: `cost` gets the number as text, 10 as "10", and its callback from the
// constructor makes the request.
void EventTrungThu2023::ThapLongDen(std::uint8_t solanquay) { cost.QuayMayMan(std::to_string(solanquay)); }

// The answer to a draw; the shared lantern code applies it to the screen.
void EventTrungThu2023::LightAnswer(const RequestJson& answer) { lantern::ApplyLight(*this, answer); }

void EventTrungThu2023::XemBXH() {
  AudioManager::SoundClick();
  bxh.OpenMenuTop();
}

void EventTrungThu2023::CloseGD2() {
  // Must happen before the menus are destroyed: the button is a child of the panel by now and
  // would be destroyed with it, although it belongs to the shell.
  if (SceneObject* gift = btnHopQua.Get(); gift != nullptr && GiaoDien1() != nullptr) gift->SetParent(GiaoDien1(), true);
  lantern::DestroyAllMenus(*this);
  // The ranking goes with the panel; it opens again on its first page, with
  // its diary and track.
  bxh.Reset();
}

}  // namespace game
