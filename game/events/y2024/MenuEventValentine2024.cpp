/*
 * Turns presses on the egg board into server requests and replays the answers as animations,
 * counters and popups. ParseData draws the board from one answer; after that a hit runs from
 * ClickTrung to HitAnswer, which branches to a broken egg, a new black-egg cycle or the peacock
 * routine. The hammer object doubles as a lock: while it is active, clicks and holds on the board
 * return at once. A hold and its release share nametrungchon and duocdaptrung, so that a late
 * answer or the click of the release is dropped. Delayed steps keep engine::Ref handles and test
 * them, because their objects may be gone by then.
 */
#include "game/events/y2024/MenuEventValentine2024.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/text/Strings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/GiaoDienRuongThanBi.h"
#include "game/events/y2024/GiaoDienSucXac.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Running.h"

namespace game {

using engine::SceneObject;
using events::ChildAt;
using events::Pressed;
using events::SetText;

namespace {

// Must stay equal to the literal in ExitMenuQuaNangSao, which destroys the menu under this name.
constexpr const char* kGifts = "MenuNhanQuaThangSao";
constexpr const char* kClaimed = "<color=red>Đã nhận</color>";

// Null when there is no shell or its layer is gone, so the result is looked up at each use and not
// kept.
SceneObject* TopLayer() {
  CrGame* shell = shell::Game();
  return shell != nullptr ? shell->trencung.Get() : nullptr;
}

// The pressed control sits inside the object that carries the server's key, so the parent's name
// is what the requests send, for example "trung3". A null object or one without a parent gives "".
std::string ParentName(const SceneObject* o) {
  return o != nullptr && o->parent() != nullptr ? o->parent()->name() : "";
}

void Play(SceneObject* o, const char* state) {
  if (auto* animator = o != nullptr ? o->GetComponent<engine::Animator>() : nullptr) animator->Play(state);
}

// A count of the answer as a whole number, or nullopt (logged).
std::optional<long long> Count(const RequestJson& v, const std::string& what) {
  // Nullopt is kept apart from 0: the callers then leave the egg as it is, and the warning is the
  // only trace of the bad value.
  long long n = 0;
  if (events::WholeNumber(v.AsString(), n)) return n;
  debug::LogWarning("MenuEventValentine2024: " + what + " is no whole number: \"" + v.AsString() + "\"");
  return std::nullopt;
}

// Waits until a moment counted from the routine's start, so late frames do not add up. With start
// 10, at 5.6 and the clock at 10.25 it waits 5.35 seconds; a moment already passed gives 0.
engine::Wait Until(double start, double at) {
  return engine::Wait(static_cast<float>(std::max(0.0, start + at - engine::Time::time())));
}

// The row's claim button: "chuaduocnhan" locked, "duocnhan" open with the
// claim, "danhan" locked and marked claimed. The run-time click is replaced,
// so that a menu kept between openings claims once per click.
void GiftState(SceneObject* button, const std::string& state, std::function<void()> claim) {
  // A state other than "duocnhan", an unknown one included, ends locked with an empty click, so a
  // claim bound by an earlier opening cannot run again.
  events::SetInteractable(button, state == "duocnhan");
  events::BindClick(button, state == "duocnhan" ? std::move(claim) : std::function<void()>());
  if (state == "danhan") SetText(ChildAt(button, 0), kClaimed);
}

}  // namespace

// The shop, task list and way home are shared helpers that get this screen's names and switches
// here, before the first Open or Run.
MenuEventValentine2024::MenuEventValentine2024() {
  muaquethu.config.item = "quetinhyeu";
  muaquethu.config.menu = "MenuMuaQueThuTinhYeu";
  muaquethu.config.cached = true;
  muaquethu.config.writeNote = false;
  muaquethu.config.picture = false;
  muaquethu.config.priceMethod = "XemGiaMuaQueThu";
  muaquethu.config.buyMethod = "MuaQueThu";
  muaquethu.config.sendItem = false;
  muaquethu.config.clickSounds = false;
  muaquethu.config.successNotice = false;
  // The answer carries the new hammer total, not the amount bought, so it goes straight to the
  // label. The callback holds a bare this and must not run once the screen is destroyed.
  muaquethu.config.afterBuy = [this](const RequestJson& answer) { SetQueTinhYeu(answer["quetinhyeu"].AsString()); };
  nhiemvu.config = TaskList::InPlace();
  venha.config = GoHome::InPlace(kMenu);
}

// The strings are the names by which bindings find the members, so renaming a C++ method must
// leave its string alone. Nhanquathangsaokhongtuoc is absent because OpenMenuQuaThangSaoKhongTuoc
// binds it at run time.
void MenuEventValentine2024::Reflect(engine::Reflector<MenuEventValentine2024>& r) {
  r.Base<EventManager>()
      .Field("queTinhYeu", &MenuEventValentine2024::queTinhYeu)
      .Method("ClickTrung", &MenuEventValentine2024::ClickTrung)
      .Method("PointerDownXemTrung", &MenuEventValentine2024::PointerDownXemTrung)
      .Method("PointerUpXemTrung", &MenuEventValentine2024::PointerUpXemTrung)
      .Method("OpenMenuMuaQueThu", &MenuEventValentine2024::OpenMenuMuaQueThu)
      .Method("OpenMenuQuaThangSaoKhongTuoc", &MenuEventValentine2024::OpenMenuQuaThangSaoKhongTuoc)
      .Method("ExitMenuQuaNangSao", &MenuEventValentine2024::ExitMenuQuaNangSao)
      .Method("OpenGiaoDienRuong", &MenuEventValentine2024::OpenGiaoDienRuong)
      .Method("OpenGiaoDienSucXac", &MenuEventValentine2024::OpenGiaoDienSucXac)
      .Method("OpenMenuNhiemvu", &MenuEventValentine2024::OpenMenuNhiemvu)
      .Method("VeNha", &MenuEventValentine2024::VeNha);
  ReflectBuyPopup(r);
}

// Null until ParseData has stored the panel, or when it has no child of that name; test the result
// before dereferencing it.
SceneObject* MenuEventValentine2024::Board(const char* name) const {
  return giaodien1.Get() != nullptr ? giaodien1->FindChild(name) : nullptr;
}

// ---- loading ---------------------------------------------------------------------

void MenuEventValentine2024::ParseData(const RequestJson& answer) {
  const RequestJson data = answer["data"];
  // Has to come before the first Board or SetQueTinhYeu call, since both look through this panel.
  giaodien1 = ChildAt(sceneObject(), 0);
  if (giaodien1.Get() == nullptr) debug::LogWarning("MenuEventValentine2024: the screen has no board panel");
  SetQueTinhYeu(data["quetinhyeu"].AsString());

  CrGame* shell = shell::Game();
  SceneObject* gift = shell != nullptr ? events::FindBelow(shell->giaodien.Get(), "btnQuaOnline") : nullptr;
  btnHopQua = gift;
  // The gift button is borrowed from the shell's own interface and lifted to the top layer;
  // btnHopQua keeps the handle to it.
  if (gift != nullptr && TopLayer() != nullptr) gift->SetParent(TopLayer(), true);

  const bool nhankhongtuoc = data["nhankhongtuoc"].AsBool();
  SceneObject* eggs = Board("allTrung");
  // Names count from 1 and slots from 0, so "trung3" is child 2. With 20 hits or more the egg is
  // drawn broken; with 19, or an unreadable count, it keeps its template look.
  for (int i = 1; i <= 8; ++i) {
    const std::string key = "trung" + std::to_string(i);
    const std::optional<long long> hits = Count(data["AllTrung"][key], "\"" + key + "\"");
    if (!hits || *hits < kHitsToBreak) continue;
    SceneObject* slot = ChildAt(eggs, i - 1);
    Play(ChildAt(slot, 0), "trungdavo");
    // Once the peacock prize is received the markers stay hidden, which matches the KhongTuoc
    // routine clearing them.
    if (!nhankhongtuoc) engine::SetActive(ChildAt(slot, 1), true);
  }
  // Puts the board straight into the state the KhongTuoc routine ends in, without its animation.
  if (nhankhongtuoc) {
    engine::SetActive(Board("KhongTuoc"), false);
    engine::SetActive(Board("TrungDen"), true);
  }
  SetText(ChildAt(Board("TrungDen"), 2), data["soVongTrungDen"].AsString());
  // The end time lies beside "data" in the answer, not inside it.
  SetText(Board("txtTimeEvent"), answer["TimeKetThucEvent"].AsString());
}

void MenuEventValentine2024::DiemDanhOk(const RequestJson& dataupdate) {
  SetQueTinhYeu(dataupdate["quetinhyeu"].AsString());
}

// The count is inserted as text and not parsed. The 10 is fixed label text; nothing here compares
// the count with it.
void MenuEventValentine2024::SetQueTinhYeu(const std::string& s) {
  SetText(ChildAt(Board("InfoQueTinhYeu"), 1),
          "Mỗi lần đập cần <color=yellow>10</color>\r\nBạn đang có: <color=lime>" + s + "</color>");
}

// ---- hitting ---------------------------------------------------------------------

void MenuEventValentine2024::ClickTrung() {
  // HitAnswer shows the hammer and hides it 0.7 seconds later, so this refusal spans the hit
  // animation, counted from the answer.
  if (queTinhYeu.Get() != nullptr && queTinhYeu->activeSelf()) return;
  if (!duocdaptrung) return;
  SceneObject* button = Pressed();
  // Read before sending, because by the time the answer arrives another control may be the pressed
  // one.
  const std::string egg = ParentName(button);
  RequestJson data;
  data["nametrung"] = egg;
  net::Send(kMenu, this, nameEvent, "DapTrung", data,
            [held = engine::Ref<SceneObject>(button), egg](MenuEventValentine2024& s, const RequestJson& answer) {
              s.HitAnswer(held, egg, answer);
            });
}

void MenuEventValentine2024::HitAnswer(engine::Ref<SceneObject> button, const std::string& egg,
                                       const RequestJson& answer) {
  // Three outcomes: "2" is the peacock win and has its own routine, "0" is an ordinary hit, and
  // the rest only shows the server's message and leaves the board alone.
  const std::string status = answer["status"].AsString();
  if (status == "2") {
    StartRoutine(KhongTuoc(button, answer["message"].AsString()));
    return;
  }
  if (status != "0") {
    EventNotice(answer["message"].AsString());
    return;
  }
  SetQueTinhYeu(answer["quetinhyeu"].AsString());
  SceneObject* hammer = queTinhYeu.Get();
  SceneObject* effect = Board("animChucPhuc");
  // If the button has gone meanwhile, the hammer stays hidden, but the count and the steps below
  // still go on.
  if (SceneObject* b = button.Get()) {
    const engine::Vec3 at{b->position().x, b->position().y, 0};
    if (hammer != nullptr) {
      hammer->SetPosition(at);
      hammer->SetActive(true);
    }
    if (effect != nullptr) effect->SetPosition(at);
  }
  // Counted from the answer: effect on at 0.65 seconds, hammer off at 0.7, which also reopens the
  // board to clicks, and effect off at 1.
  engine::Ref<SceneObject> fx(effect), ham(hammer);
  StartDelay([fx] { engine::SetActive(fx.Get(), true); }, kEffectOn);
  StartDelay([ham] { engine::SetActive(ham.Get(), false); }, kHammerOff);
  StartDelay([fx] { engine::SetActive(fx.Get(), false); }, kEffectOff);

  // The peacock and the black egg are not measured by "sotrungdadap", so it is not read for them
  // and no false warning is logged. For "trung4" a count of 20 breaks the egg, while 19 changes
  // nothing more.
  const bool special = egg == "KhongTuoc" || egg == "TrungDen";
  const std::optional<long long> hits = special ? std::nullopt : Count(answer["sotrungdadap"], "\"sotrungdadap\"");
  if (hits && *hits >= kHitsToBreak) {
    BreakEgg(button);
  } else if (egg == "TrungDen") {
    NextCycle(answer["soVongTrungDen"].AsString());
  }
}

// The button and its marker are siblings in the slot, so the marker is child 1 of the button's
// parent.
void MenuEventValentine2024::BreakEgg(engine::Ref<SceneObject> button) {
  Play(button.Get(), "trungvo");
  engine::Ref<SceneObject> marker(ChildAt(button.Get() != nullptr ? button->parent() : nullptr, 1));
  StartDelay(
      [marker] {
        SceneObject* m = marker.Get();
        if (m == nullptr) return;
        // Zeroed before it is activated, or the marker would flash at its old size before growing.
        m->SetLocalScale({0, 0, 0});
        m->SetActive(true);
        engine::Tween::Scale(m, {kMarkerScale, kMarkerScale, 1}, kGrow);
      },
      kMarkerAt);
}

void MenuEventValentine2024::NextCycle(const std::string& cycle) {
  SceneObject* text = ChildAt(Board("TrungDen"), 2);
  auto* label = text != nullptr ? text->GetComponent<engine::Text>() : nullptr;
  // The label itself is the memory of the last cycle. An unchanged number means the hit finished
  // no cycle, so there is no pulse and no chocolate popup; "3" on show and "4" in the answer gives
  // both.
  if (label == nullptr || label->text == cycle) return;
  label->text = cycle;
  // Saved before the first tween starts, so the second one, at 0.5 seconds, returns to the true
  // size and not to a half-grown one.
  const engine::Vec3 saved = text->localScale();
  engine::Tween::Scale(text, {saved.x * 1.5f, saved.y * 1.5f, 0}, kGrow);
  engine::Ref<SceneObject> held(text);
  StartDelay(
      [held, saved] {
        if (SceneObject* t = held.Get()) engine::Tween::Scale(t, saved, kGrow);
      },
      0.5f);
  OpenMenuNhanDuoc("Chocolate", "X20 Chocolate", LoaiItem::item);
}

// Plays the win on one timeline counted from start. The parameters are taken by value because the
// routine outlives the call that started it.
engine::Routine MenuEventValentine2024::KhongTuoc(engine::Ref<SceneObject> button, std::string message) {
  if (SceneObject* b = button.Get()) {
    if (auto* control = b->GetComponent<engine::Button>()) control->SetEnabled(false);
  }
  GetCreateMenu("LongBay", sceneObject(), true, 1);
  const double start = engine::Time::time();
  co_await Until(start, 0.2);
  if (SceneObject* eggs = Board("allTrung")) {
    for (int i = 0; i < eggs->ChildCount(); ++i) engine::SetActive(ChildAt(eggs->Child(i), 1), false);
  }
  co_await Until(start, 5.6);
  // Through the cache, so that a later win makes a new one.
  DestroyMenu("LongBay");
  // Shrinking takes kGrow, 0.3 seconds, so the black egg due at 5.9 appears just as the peacock
  // from 5.6 has vanished.
  if (SceneObject* peacock = Board("KhongTuoc")) engine::Tween::Scale(peacock, {0, 0, 0}, kGrow);
  OpenMenuNhanDuoc("HuyHieuKhongTuoc", "<color=cyan>Huy Hiệu Khổng Tước</color>", LoaiItem::itemevent);
  EventNotice(message);
  co_await Until(start, 5.9);
  if (SceneObject* black = Board("TrungDen")) {
    black->SetLocalScale({0, 0, 0});
    black->SetActive(true);
    engine::Tween::Scale(black, {1, 1, 1}, kGrow);
  }
}

// ---- egg information by press and hold ------------------------------------------------

void MenuEventValentine2024::PointerDownXemTrung() {
  // nametrungchon works as a ticket: the delayed step sends only if the same egg is still held
  // after kHold, and a release clears the ticket.
  if (queTinhYeu.Get() != nullptr && queTinhYeu->activeSelf()) return;
  const std::string egg = ParentName(Pressed());
  nametrungchon = egg;
  engine::Ref<MenuEventValentine2024> self(this);
  StartDelay(
      [self, egg] {
        MenuEventValentine2024* s = self.Get();
        if (s == nullptr || s->nametrungchon != egg) return;
        RequestJson data;
        data["nametrung"] = egg;
        net::Send(kMenu, s, s->nameEvent, "GetThongTinTrung", data,
                  [egg](MenuEventValentine2024& m, const RequestJson& answer) {
                    // Tested again because the release may have come while the request was under
                    // way; its notice would then appear with no release left to close it.
                    if (m.nametrungchon != egg) return;
                    const std::string info = answer["info"].AsString();
                    if (CrGame* shell = shell::Game()) shell->OnThongBaoNhanh(info, 2, false);
                    // PointerUpXemTrung hands this number to OffThongBaoNhanh to close the notice,
                    // so it has to be taken from the very text shown.
                    m.idtrung = static_cast<std::int16_t>(engine::text::Utf8Length(info));
                    m.duocdaptrung = false;
                  },
                  net::Gate::Force);
      },
      kHold);
}

void MenuEventValentine2024::PointerUpXemTrung() {
  if (queTinhYeu.Get() != nullptr && queTinhYeu->activeSelf()) return;
  if (CrGame* shell = shell::Game()) shell->OffThongBaoNhanh(idtrung);
  // Cancels a hold whose delay or answer is still pending.
  nametrungchon = "";
  engine::Ref<MenuEventValentine2024> self(this);
  // The click of this same release must still find duocdaptrung false, so hitting is allowed again
  // only 0.1 seconds later.
  StartDelay(
      [self] {
        if (MenuEventValentine2024* s = self.Get()) s->duocdaptrung = true;
      },
      0.1f);
}

// ---- star-up gifts ---------------------------------------------------------------------

void MenuEventValentine2024::OpenMenuQuaThangSaoKhongTuoc() {
  AudioManager::SoundClick();
  net::Send(kMenu, this, nameEvent, "GetGiaoDienThangSaoKhongTuoc", [](MenuEventValentine2024& s,
                                                                       const RequestJson& answer) {
    if (!EventStatusOk(answer)) return;
    // Created hidden and activated only after the rows are filled, so that old button states are
    // not seen.
    SceneObject* menu = s.GetCreateMenu(kGifts, TopLayer(), false, 1);
    if (menu == nullptr) return;
    engine::Ref<MenuEventValentine2024> self(&s);
    events::BindClick(events::FindBelow(menu, "btnExit"), [self] {
      if (MenuEventValentine2024* m = self.Get()) m->ExitMenuQuaNangSao();
    });
    SceneObject* rows = engine::ChildAt(menu, {0, 1, 0, 0});
    const std::vector<RequestJson> states = answer["quathangsaokhongtuoc"].Children();
    // State i belongs to row i. A missing row is logged and skipped, and the rows after it are
    // still filled.
    for (int i = 0; i < static_cast<int>(states.size()); ++i) {
      SceneObject* row = ChildAt(rows, i);
      if (row == nullptr) {
        debug::LogWarning("MenuEventValentine2024: no star-up gift row " + std::to_string(i));
        continue;
      }
      // The claim carries no index; Nhanquathangsaokhongtuoc works it out from the pressed
      // button's row.
      GiftState(row->FindChild("btnNhanQua"), states[static_cast<std::size_t>(i)].AsString(), [self] {
        if (MenuEventValentine2024* m = self.Get()) m->Nhanquathangsaokhongtuoc();
      });
    }
    menu->SetActive(true);
  });
}

void MenuEventValentine2024::Nhanquathangsaokhongtuoc() {
  AudioManager::SoundClick();
  SceneObject* button = Pressed();
  SceneObject* row = button != nullptr ? button->parent() : nullptr;
  if (row == nullptr) return;
  RequestJson data;
  // The row's place among its siblings is the gift's number, counted from 0: the third row sends
  // "2". Reordering the rows would claim other gifts.
  data["vitri"] = std::to_string(row->GetSiblingIndex());
  net::Send(kMenu, this, nameEvent, "NhanQuaNhanKhongTuoc", data,
            [held = engine::Ref<SceneObject>(button)](MenuEventValentine2024&, const RequestJson& answer) {
              if (!EventStatusOk(answer)) return;
              events::SetInteractable(held.Get(), false);
              SetText(ChildAt(held.Get(), 0), kClaimed);
              EventNotice("Đã nhận!");
            });
}

// ---- sub-screens -------------------------------------------------------------------------

void MenuEventValentine2024::OpenSub(const RequestJson& answer, const char* menu,
                                     const std::function<void(SceneObject&)>& hand) {
  if (!EventStatusOk(answer)) return;
  SceneObject* o = GetCreateMenu(menu, TopLayer(), true, 1);
  if (o == nullptr) return;
  // Runs before OpenSub returns, which is why the callers' lambdas may capture the answer and the
  // name by reference.
  hand(*o);
}

void MenuEventValentine2024::OpenGiaoDienRuong() {
  // The same name asks the server for the chest and later tells the panel which chest it shows, so
  // the answer's lambda keeps its own copy.
  const std::string name = ParentName(Pressed());
  RequestJson data;
  data["nameruong"] = name;
  net::Send(kMenu, this, nameEvent, "GetDataRuong", data,
            [name](MenuEventValentine2024& s, const RequestJson& answer) {
              s.OpenSub(answer, "GiaoDienRuongThanBi", [&](SceneObject& o) {
                if (auto* chest = o.GetComponent<GiaoDienRuongThanBi>()) chest->ParseData(answer, name);
                else debug::LogWarning("MenuEventValentine2024: no card chest on \"GiaoDienRuongThanBi\"");
              });
            },
            net::Gate::Force);
}

void MenuEventValentine2024::OpenGiaoDienSucXac() {
  net::Send(kMenu, this, nameEvent, "GetGiaoDienSucXac",
            [](MenuEventValentine2024& s, const RequestJson& answer) {
              // The menu name and the class name spell the dice differently; both spellings are in
              // use and must be kept.
              s.OpenSub(answer, "GiaoDienXucSac", [&](SceneObject& o) {
                if (auto* board = o.GetComponent<GiaoDienSucXac>()) board->ParseData(answer);
                else debug::LogWarning("MenuEventValentine2024: no dice board on \"GiaoDienXucSac\"");
              });
            },
            net::Gate::Force);
}

}  // namespace game
