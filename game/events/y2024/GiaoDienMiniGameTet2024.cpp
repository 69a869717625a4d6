/*
 * Plays a three-way hand duel against the server inside an event screen. A press asks for
 * confirmation, the confirmed choice is sent under the host screen's event name, and the answer
 * drives a timed animation before the result and counters are shown. `duocchonkeobuabao` is the
 * lock shared by these steps: it closes when a duel is sent and opens again when that duel ends or
 * fails. `ParseData` has to run first, since the named parts are looked up under the root it
 * stores.
 */
#include "game/events/y2024/GiaoDienMiniGameTet2024.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/Confirm.h"

namespace game {

using engine::SceneObject;
using events::ChildAt;
using events::ImageOf;
using events::SetText;

namespace {

void Tint(SceneObject* o, const engine::Color& c) {
  if (engine::Image* image = ImageOf(o)) image->color = c;
}

void Show(SceneObject* o, const engine::SpritePtr& picture) {
  if (engine::Image* image = ImageOf(o)) {
    image->sprite = picture;
    image->SetNativeSize();
  }
}

// The win count as a whole number; anything else counts as none.
long long Wins(const RequestJson& answer) {
  // `n` is used only when the parse succeeds, so a failed parse cannot leak a partial value into
  // the prize row.
  long long n = 0;
  return events::WholeNumber(answer["solanThangMiniGame"].AsString(), n) ? n : 0;
}

}  // namespace

GiaoDienMiniGameTet2024::GiaoDienMiniGameTet2024() {
  nhiemvu.config.serverClass = "EventTrungThu2023";
  // A callback rather than a stored pointer, so the scene object is looked up when the task list
  // needs it and not during construction.
  nhiemvu.config.parent = [this] { return sceneObject(); };
  nhiemvu.config.copyRows = false;
  nhiemvu.config.writePicture = false;
  nhiemvu.config.formatCash = false;
  nhiemvu.config.countPrefix = "x";
  nhiemvu.config.clickSound = false;
}

void GiaoDienMiniGameTet2024::Reflect(engine::Reflector<GiaoDienMiniGameTet2024>& r) {
  r.Field("btnToi", &GiaoDienMiniGameTet2024::btnToi)
      .Field("btnSang", &GiaoDienMiniGameTet2024::btnSang)
      .Method("ChonKeoBuaBao", &GiaoDienMiniGameTet2024::ChonKeoBuaBao)
      .Method("OpenMenuNhiemvu", &GiaoDienMiniGameTet2024::OpenMenuNhiemvu)
      .Method("CloseMenu", &GiaoDienMiniGameTet2024::CloseMenu);
}

SceneObject* GiaoDienMiniGameTet2024::Part(const char* name) const {
  return g.Get() != nullptr ? g->FindChild(name) : nullptr;
}

void GiaoDienMiniGameTet2024::ParseData(const RequestJson& answer) {
  // `g` must be set before `Counters`, because `Part` returns null for every name while it is
  // empty.
  g = ChildAt(sceneObject(), 0);
  Counters(answer);
}

// Shared by the opening answer and the duel answer, so both must carry the same four values:
// coins, wins (used for the text and the prize row) and round.
void GiaoDienMiniGameTet2024::Counters(const RequestJson& answer) {
  SetXuDoMayMan(answer["XuDoMayMan"].AsString());
  SetTxtTichLuy(answer["solanThangMiniGame"].AsString());
  LoadAllQua(Wins(answer));
  SetVong(answer["Vong"].AsString());
}

void GiaoDienMiniGameTet2024::SetXuDoMayMan(const std::string& s) { SetText(Part("txtXuDoCo"), s); }

void GiaoDienMiniGameTet2024::SetTxtTichLuy(const std::string& n) {
  SetText(Part("txtTichLuy"), "Tích lũy 8 lần thắng nhận quà lớn. Bạn đã tích lũy <color=lime>" + n + "/8</color>");
}

void GiaoDienMiniGameTet2024::SetVong(const std::string& v) {
  SetText(Part("txtVong"), "Vòng: <color=yellow>" + v + "</color>");
}

void GiaoDienMiniGameTet2024::LoadAllQua(long long n) {
  SceneObject* slots = Part("AllQua");
  for (int i = 0; slots != nullptr && i < slots->ChildCount(); ++i) {
    // The first `n` slots are white and the rest grey: with 3 wins, slots 0 to 2 light up. Zero
    // greys the whole row, and a count beyond the row lights all of it.
    const engine::Color c = i < n ? engine::Color{1, 1, 1, 1} : engine::Color{kGrey, kGrey, kGrey, 1};
    Tint(slots->Child(i), c);
    Tint(ChildAt(slots->Child(i), 0), c);
  }
}

void GiaoDienMiniGameTet2024::ChonKeoBuaBao() {
  // Presses are ignored while a duel is under way, which also keeps the running animation from
  // being hidden by the lines below.
  if (!duocchonkeobuabao) return;
  SceneObject* show = Part("ObjOanTuXi");
  engine::SetActive(show != nullptr ? show->FindChild("KeoBuaBao") : nullptr, false);
  engine::SetActive(Part("txtKetQua"), false);
  SceneObject* pressed = events::Pressed();
  if (pressed == nullptr || pressed->parent() == nullptr) return;
  // Kept as a member so that the confirmation can find the pressed control later, and do nothing
  // if it has been destroyed meanwhile.
  clicked_ = pressed;
  AudioManager::SoundClick();
  auto* coins = Part("txtXuDoCo") != nullptr ? Part("txtXuDoCo")->GetComponent<engine::Text>() : nullptr;
  const std::string name = pressed->name();
  // Coins are judged by the text on display, not by a number. Only "0" or a missing text component
  // gives the diamond question; "5" gives the coin one.
  const std::string question = coins != nullptr && coins->text != "0"
                                   ? "Chọn " + name + " sẽ tốn 1 Xu đỏ may mắn"
                                   : "Bạn không có Xu đỏ may mắn. Chọn " + name + " sẽ tốn 200 Kim cương!";
  engine::Ref<GiaoDienMiniGameTet2024> self(this);
  shell::Confirm(kMenu, question,
                 [self] {
                   GiaoDienMiniGameTet2024* s = self.Get();
                   SceneObject* control = s != nullptr ? s->clicked_.Get() : nullptr;
                   // The question names the pressed control, but the choice sent is its parent,
                   // whose name becomes `namechon` and whose picture `Duel` lights.
                   if (control != nullptr) s->XacNhanChonKeoBuaBao(control->parent());
                 },
                 {.index = sceneObject()->GetSiblingIndex() + 1});
}

void GiaoDienMiniGameTet2024::XacNhanChonKeoBuaBao(SceneObject* choice) {
  if (choice == nullptr) return;
  EventManager* host = EventManager::ins.Get();
  if (host == nullptr) {
    debug::LogWarning("GiaoDienMiniGameTet2024: no event screen; no duel sent");
    return;
  }
  AudioManager::SoundClick();
  RequestJson data;
  data["namechon"] = choice->name();
  // Closed before sending so that a second confirmation cannot start from a new press while the
  // answer is pending. A send that fails, a refused answer or a hidden screen opens it again here;
  // otherwise `Duel` does so at its end.
  duocchonkeobuabao = false;
  engine::Ref<SceneObject> chosen(choice);
  const bool sent = net::Send(kMenu, this, host->nameEvent, "ChonKeoBuaBao", data,
                              [chosen](GiaoDienMiniGameTet2024& s, const RequestJson& answer) {
                                if (!EventStatusOkText(answer) || !s.sceneObject()->activeInHierarchy()) {
                                  s.duocchonkeobuabao = true;
                                  return;
                                }
                                s.StartRoutine(s.Duel(chosen, answer));
                              });
  if (!sent) duocchonkeobuabao = true;
}

// Both parameters are taken by value: the routine goes on after the answer callback has returned,
// when a reference to its `answer` could dangle.
engine::Routine GiaoDienMiniGameTet2024::Duel(engine::Ref<SceneObject> choice, RequestJson answer) {
  if (SceneObject* c = choice.Get()) {
    // All three choices get the unlit picture first and the chosen one is lit afterwards; the
    // other order would wipe the highlight.
    for (const char* name : {"Keo", "Bua", "Bao"})
      Show(c->parent() != nullptr ? c->parent()->FindChild(name) : nullptr, btnToi);
    Show(c, btnSang);
  }
  SceneObject* show = Part("ObjOanTuXi") != nullptr ? Part("ObjOanTuXi")->FindChild("KeoBuaBao") : nullptr;
  engine::Ref<SceneObject> held(show);
  // Looked up afresh at each use through a reference, since the animated object may disappear
  // during the wait.
  auto animator = [&held]() -> engine::Animator* {
    SceneObject* o = ChildAt(held.Get(), 0);
    return o != nullptr ? o->GetComponent<engine::Animator>() : nullptr;
  };
  engine::SetActive(show, true);
  if (engine::Animator* a = animator()) a->Play("Random");
  co_await engine::Wait(kShowSeconds);
  const std::string ketqua = answer["ketqua"].AsString();
  const char* text = ketqua == "Hoa"    ? "<color=yellow>Draw!!</color>"
                     : ketqua == "Win"  ? "<color=lime>Win!!</color>"
                     : ketqua == "Thua" ? "<color=red>Lose!!</color>"
                                        : nullptr;
  if (text != nullptr) {
    // A draw plays the player's choice with "Hoa" added, so `minhchon` "Keo" gives the state
    // "KeoHoa". A win or a loss plays the state named by `maychon` as it stands.
    const std::string state = ketqua == "Hoa" ? answer["minhchon"].AsString() + "Hoa" : answer["maychon"].AsString();
    if (engine::Animator* a = animator()) a->Play(state);
    SetText(Part("txtKetQua"), text);
  }
  engine::SetActive(Part("txtKetQua"), true);
  duocchonkeobuabao = true;
  // The counters wait until the animation is over, so the new win count does not give away the
  // result early.
  Counters(answer);
}

void GiaoDienMiniGameTet2024::OpenMenuNhiemvu() {
  // The task list opens on behalf of the current event screen, so without one the button does
  // nothing.
  if (EventManager* host = EventManager::ins.Get()) nhiemvu.Open(*host);
}

void GiaoDienMiniGameTet2024::CloseMenu() {
  if (EventManager* host = EventManager::ins.Get()) host->DestroyMenu(kMenu);
}

}  // namespace game
