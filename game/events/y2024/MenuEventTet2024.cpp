/*
 * Runs a festival event screen where the player picks envelopes off a tree, sets off a firecracker
 * and collects milestone rewards, with buttons that open further screens. ParseData has to run
 * first: it finds the scene objects the other methods draw on and fills them from one answer.
 * After that a button sends a request, and a successful answer is drawn through the same setters
 * ParseData uses. Two flags carry state between request and answer: menuxacnhan separates a first
 * pick from a confirmed one, and dotphao blocks a second firecracker while one is running.
 */
#include "game/events/y2024/MenuEventTet2024.h"

#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/GiaoDienThinhRong.h"
#include "game/events/y2024/GiaoDienMiniGameTet2024.h"
#include "game/events/y2024/GiaoDienTuoiCay.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/Running.h"
#include "game/shell/ThongBaoChon.h"

namespace game {

using engine::SceneObject;
using events::ChildAt;
using events::ImageOf;
using events::Pressed;
using events::SetText;

// Both helpers get callables or field addresses instead of values, because btnHopQua and the panel
// are not found until ParseData runs. A value copied here would stay empty.
MenuEventTet2024::MenuEventTet2024()
    : reveal(*this, {.panel = "PanelNhanQua",
                     .gradeSprites = [this] { return alltuchat; },
                     .eventSprites = [this] { return allitemEvent; },
                     .eventIcon = DrawRevealConfig::EventIconSize::AsItComes,
                     .flyTarget = [this] { return btnHopQua.Get(); }}),
      track(*this,
            Gd1TrackConfig({&chuaduocnhan, &duocnhan, &danhan, &sprite1, &sprite2}, "DongXu",
                           [this] { return Panel() != nullptr ? Panel()->FindChild("ScrollViewallMocQua") : nullptr; }),
            nullptr) {
  nhiemvu.config = TaskList::InPlace();
  nhiemvu.config.serverClass = "EventTrungThu2023";
  // A callable for the same reason: trencung is still unset while the constructor runs.
  nhiemvu.config.parent = [this] { return trencung.Get(); };
  venha.config = GoHome::InPlace(kMenu);
}

void MenuEventTet2024::Reflect(engine::Reflector<MenuEventTet2024>& r) {
  r.Base<EventManager>()
      .Field("alltuchat", &MenuEventTet2024::alltuchat)
      .Field("sprite1", &MenuEventTet2024::sprite1)
      .Field("sprite2", &MenuEventTet2024::sprite2)
      .Field("chuaduocnhan", &MenuEventTet2024::chuaduocnhan)
      .Field("duocnhan", &MenuEventTet2024::duocnhan)
      .Field("danhan", &MenuEventTet2024::danhan)
      .Method("TriggerBaoLiXi", &MenuEventTet2024::TriggerBaoLiXi)
      .Method("HaiLiXi", &MenuEventTet2024::HaiLiXi)
      .Method("OffMenuXacNhan", &MenuEventTet2024::OffMenuXacNhan)
      .Method("LamMoiCayMai", &MenuEventTet2024::LamMoiCayMai)
      .Method("DotPhaoGD1", &MenuEventTet2024::DotPhaoGD1)
      .Method("NhanQuaTichLuyGd1", &MenuEventTet2024::NhanQuaTichLuyGd1)
      .Method("XacNhanQua", &MenuEventTet2024::XacNhanQua)
      .Method("OpenGiaoDienMiniGameTet", &MenuEventTet2024::OpenGiaoDienMiniGameTet)
      .Method("OpenGiaoDienThinhRong", &MenuEventTet2024::OpenGiaoDienThinhRong)
      .Method("OpenGiaoDienTuoiCay", &MenuEventTet2024::OpenGiaoDienTuoiCay)
      .Method("OpenMenuNhiemvu", &MenuEventTet2024::OpenMenuNhiemvu)
      .Method("VeNha", &MenuEventTet2024::VeNha);
}

// ---- opening -----------------------------------------------------------------------

void MenuEventTet2024::ParseData(const RequestJson& answer) {
  // Without a clip the background music already playing is left as it is.
  if (auto clip = GetAudioEvent("nhacnentet")) AudioManager::SetSoundBg(std::move(clip));
  trencung = SceneObject::FindWithTag("trencung");
  CrGame* shell = shell::Game();
  SceneObject* gift = shell != nullptr ? events::FindBelow(shell->giaodien.Get(), "btnQuaOnline") : nullptr;
  btnHopQua = gift;
  GiaoDienCayMai = ChildAt(sceneObject(), 0);
  // CayMai has to be found before SetAllLiXiNhan below, which looks up the envelopes as its
  // children.
  CayMai = Panel() != nullptr ? Panel()->FindChild("CayMai") : nullptr;
  if (CayMai.Get() == nullptr) debug::LogWarning("MenuEventTet2024: the tree panel has no \"CayMai\"");

  const RequestJson data = answer["data"];
  SetAllLiXiNhan(data["AllLiXiNhan"]);
  SetLiXi(data["luothailixi"].AsString());
  // In this answer the states and the currency sit under "data" but the thresholds at the top
  // level; the pick and firecracker answers carry all three at the top level.
  LoadMocQuaGD1(data["QuaTichLuyGD1"], answer["allMocDiemGD1"], data["DongXu"].AsInt());
  if (data["nhankilan"].AsBool() && Panel() != nullptr) engine::SetActive(Panel()->FindChild("KyLan9Sao"), false);
  if (gift != nullptr && trencung.Get() != nullptr) gift->SetParent(trencung.Get(), true);
}

// ---- envelopes -----------------------------------------------------------------------

void MenuEventTet2024::SetAllLiXiNhan(const RequestJson& list) {
  // Entry i of the list belongs to child i of CayMai, so the order of the children in the scene
  // must match the list. A taken envelope is hidden and the others are shown again, which lets one
  // call serve both a pick and a refresh.
  const std::vector<RequestJson> entries = list.Children();
  int picked = 0;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const bool taken = entries[static_cast<std::size_t>(i)].AsBool();
    if (taken) ++picked;
    if (SceneObject* envelope = ChildAt(CayMai.Get(), i)) envelope->SetActive(!taken);
    else debug::LogWarning("MenuEventTet2024: the tree has no envelope " + std::to_string(i));
  }
  // The refresh button appears once no envelope is left: with true, false, true picked is 2 of 3
  // and it stays hidden, with three true it shows. An empty list gives 0 >= 0 and shows it too.
  if (Panel() != nullptr)
    engine::SetActive(Panel()->FindChild("btnLamMoi"), picked >= static_cast<int>(entries.size()));
}

void MenuEventTet2024::SetLiXi(const std::string& s) {
  if (Panel() != nullptr)
    SetText(Panel()->FindChild("txtLuotHaiLiXi"), "Bạn có <color=lime>" + s + "</color> lượt hái lì xì");
}

void MenuEventTet2024::TriggerBaoLiXi(const std::string& picture) {
  if (engine::Image* image = ImageOf(Pressed())) {
    image->sprite = engine::Sprites::Load(picture);
    // The size is taken from the sprite, so this must follow the assignment.
    image->SetNativeSize();
  }
}

// Runs twice for a pick that needs confirming. The first run, with menuxacnhan true, reads the
// envelope from the pressed control; the second is called from the dialog, where the pressed
// control is no longer the envelope's, and reuses the stored vitrichon. Envelope 4 thus sends "4"
// with "True", then "4" with "False".
void MenuEventTet2024::HaiLiXi() {
  AudioManager::SoundClick();
  if (menuxacnhan) {
    // The envelope is the grandparent of the pressed control, under CayMai.
    SceneObject* pressed = Pressed();
    SceneObject* envelope = pressed != nullptr && pressed->parent() != nullptr ? pressed->parent()->parent() : nullptr;
    if (envelope == nullptr || envelope->parent() != CayMai.Get()) {
      debug::LogWarning("MenuEventTet2024: the pressed control is no envelope's; nothing sent");
      return;
    }
    // The sibling index is the same index SetAllLiXiNhan uses for its list; the field holds 0 to
    // 255.
    vitrichon = static_cast<std::uint8_t>(envelope->GetSiblingIndex());
  }
  RequestJson data;
  data["vitrichon"] = std::to_string(vitrichon);
  data["menuxacnhan"] = menuxacnhan ? "True" : "False";
  net::Send(kMenu, this, nameEvent, "HaiLiXi", data, &MenuEventTet2024::PickAnswer);
}

void MenuEventTet2024::PickAnswer(const RequestJson& answer) {
  if (answer["status"] == "menuxacnhan") {
    // Cleared before the dialog opens, so that confirming makes HaiLiXi skip the envelope lookup
    // and send "False".
    menuxacnhan = false;
    // The dialog can outlast this screen, so its callbacks hold a Ref and do nothing once the
    // screen is gone.
    engine::Ref<MenuEventTet2024> self(this);
    shell::Confirm(kMenu, answer["message"].AsString(),
                   [self] {
                     if (MenuEventTet2024* s = self.Get()) s->HaiLiXi();
                   },
                   {.cancel = [self] {
                     if (MenuEventTet2024* s = self.Get()) s->OffMenuXacNhan();
                   }});
    return;
  }
  // Any other answer ends the pending confirmation, so that the next pick
  // asks again instead of paying for the previous envelope unasked.
  menuxacnhan = true;
  if (!EventStatusOkText(answer)) return;
  SetLiXi(answer["luothailixi"].AsString());
  DelayHienQua(answer["allqua"]);
  SetAllLiXiNhan(answer["AllLiXiNhan"]);
  LoadMocQuaGD1(answer["QuaTichLuyGD1"], answer["allMocDiemGD1"], answer["DongXu"].AsInt());
}

// Redrawing the list also hides the refresh button again as soon as one envelope is untaken.
void MenuEventTet2024::LamMoiCayMai() {
  net::Send(kMenu, this, nameEvent, "LamMoiCayMai", [](MenuEventTet2024& s, const RequestJson& answer) {
    if (EventStatusOkText(answer)) s.SetAllLiXiNhan(answer["AllLiXiNhan"]);
  });
}

// ---- firecracker and milestones -------------------------------------------------------------

void MenuEventTet2024::DotPhaoGD1() {
  if (!dotphao) return;
  // Dropped before sending, so further presses are ignored while the request is under way. Every
  // path that does not reach Phao must raise it again, or the firecracker stays blocked.
  dotphao = false;
  const bool sent = net::Send(kMenu, this, nameEvent, "DotPhaoGD1", [](MenuEventTet2024& s, const RequestJson& answer) {
    if (!EventStatusOkText(answer)) {
      s.dotphao = true;
      return;
    }
    // Phao normally raises the flag; on an inactive screen it is not started, so the flag is
    // raised here instead.
    if (s.sceneObject()->activeInHierarchy()) s.StartRoutine(s.Phao(answer));
    else s.dotphao = true;
  });
  // Nothing was sent, so no answer will come to raise the flag.
  if (!sent) dotphao = true;
}

// Takes the answer by value because the routine goes on after the handler's reference has ended.
// The firecracker is held by a Ref and checked again after each wait, since it may be destroyed
// meanwhile; the rewards are still shown then.
engine::Routine MenuEventTet2024::Phao(RequestJson answer) {
  SceneObject* phao = Panel() != nullptr ? Panel()->FindChild("PhaoTet2024") : nullptr;
  engine::Ref<SceneObject> held(phao);
  auto play = [&held](const char* state) {
    if (auto* animator = held.Get() != nullptr ? held->GetComponent<engine::Animator>() : nullptr)
      animator->Play(state);
  };
  play("Explose");
  co_await engine::Wait(kPhaoSound);
  if (auto* sound = held.Get() != nullptr ? held->GetComponent<engine::AudioSource>() : nullptr) sound->Play();
  co_await engine::Wait(kPhaoReveal);
  DelayHienQua(answer["allqua"]);
  LoadMocQuaGD1(answer["QuaTichLuyGD1"], answer["allMocDiemGD1"], answer["DongXu"].AsInt());
  // The next firecracker is allowed once the rewards and the track are drawn, without waiting for
  // the return to the idle animation.
  dotphao = true;
  co_await engine::Wait(kPhaoIdle);
  play("Idlle");
}

void MenuEventTet2024::LoadMocQuaGD1(const RequestJson& states, const RequestJson& thresholds, int dongxu) {
  track.LoadMocQuaGD1(states, thresholds, dongxu);
}

// ---- sub-screens ---------------------------------------------------------------------

template <class Screen>
void MenuEventTet2024::OpenSub(MenuEventTet2024& s, const RequestJson& answer, const std::string& namemenu,
                               bool zeroOk) {
  // zeroOk selects which of the two status checks the answer must pass; on failure no menu is
  // created. Screen must have a ParseData that takes the whole answer, and it is called after the
  // menu is activated.
  if (zeroOk ? !EventStatusOk(answer) : !EventStatusOkText(answer)) return;
  SceneObject* menu = s.GetCreateMenu(namemenu, s.trencung.Get(), true, 1);
  if (menu == nullptr) return;
  menu->SetActive(true);
  if (auto* screen = menu->GetComponent<Screen>()) screen->ParseData(answer);
  else debug::LogWarning("MenuEventTet2024: the sub-menu \"" + namemenu + "\" has no screen");
}

void MenuEventTet2024::OpenGiaoDienMiniGameTet() {
  net::Send(kMenu, this, nameEvent, "GetGiaoDienMiniGameTet", [](MenuEventTet2024& s, const RequestJson& answer) {
    OpenSub<GiaoDienMiniGameTet2024>(s, answer, GiaoDienMiniGameTet2024::kMenu, false);
  });
}

void MenuEventTet2024::OpenGiaoDienThinhRong() {
  net::Send(kMenu, this, nameEvent, "GetGiaoDienThinhRong", [](MenuEventTet2024& s, const RequestJson& answer) {
    OpenSub<GiaoDienThinhRong>(s, answer, GiaoDienThinhRong::kMenu, false);
  });
}

void MenuEventTet2024::OpenGiaoDienTuoiCay() {
  net::Send(kMenu, this, nameEvent, "GetGiaoDienTuoiCay", [](MenuEventTet2024& s, const RequestJson& answer) {
    // The one sub-screen opened with zeroOk true, so its answer goes through EventStatusOk instead
    // of EventStatusOkText.
    OpenSub<GiaoDienTuoiCay>(s, answer, GiaoDienTuoiCay::kMenu, true);
  });
}

}  // namespace game
