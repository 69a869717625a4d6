/*
 * Runs the pearl board: the player opens pearls for prizes, and finding the golden one unlocks the
 * next stage. ParseData must come first, since it sets ev, the host that the requests and event
 * pictures go through. A click passes through ChonNgocTrai, with a confirmation when no pearls are
 * left, to MoNgocTrai, whose answer LoadQuaNgocTrai shows after the opening animation. QuaAi then
 * resets the same pearl objects for the next stage, undoing what LoadQuaNgocTrai changed on them.
 * A pearl's position among the board's children is its index in requests and answers, so their
 * order must not change.
 */
#include "game/events/common/MenuNgocTrai.h"

#include <utility>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/Confirm.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"

namespace game {

using engine::SceneObject;
using events::SetInteractable;
using events::SetText;

namespace {

constexpr const char* kMenu = "GiaoDienNgocTrai";

// Both parameters are taken by value so that they live in the coroutine's frame; a reference could
// dangle once the caller returns during the wait.
engine::Routine After(float seconds, std::function<void()> action) {
  co_await engine::Wait(seconds);
  action();
}

}  // namespace

// The track's callbacks capture this, so the component must stay at one address. They read sprite1
// and sprite2 when called, which lets the reflected fields be filled after construction.
MenuNgocTrai::MenuNgocTrai()
    : track_(*this, [this] {
        MilestoneTrackConfig c;
        c.badgeOf = [this](bool reached) { return reached ? sprite2 : sprite1; };
        c.hideClaimBelow = false;
        c.onClaim = [this] { NhanQuaTichLuy(); };
        return c;
      }(), nullptr) {}

void MenuNgocTrai::Reflect(engine::Reflector<MenuNgocTrai>& r) {
  r.Field("quabay", &MenuNgocTrai::quabay)
      .Field("AllNgocTrai", &MenuNgocTrai::AllNgocTrai)
      .Field("oxanh", &MenuNgocTrai::oxanh)
      .Field("btnQuaAi", &MenuNgocTrai::btnQuaAi)
      .Field("sprite1", &MenuNgocTrai::sprite1)
      .Field("sprite2", &MenuNgocTrai::sprite2)
      .Method("ChonNgocTrai", &MenuNgocTrai::ChonNgocTrai)
      .Method("BoQuaXacNhan", &MenuNgocTrai::BoQuaXacNhan)
      .Method("QuaAi", &MenuNgocTrai::QuaAi)
      .Method("NhanQuaTichLuy", &MenuNgocTrai::NhanQuaTichLuy)
      .Method("ExitNgocTrai", &MenuNgocTrai::ExitNgocTrai);
}

SceneObject* MenuNgocTrai::Part(const char* name) const { return events::PartOf(sceneObject(), name); }

// Pearl index of the board, or null (logged) when the board has no such pearl.
SceneObject* MenuNgocTrai::Pearl(int index, const char* what) const {
  SceneObject* pearl = engine::ChildAt(AllNgocTrai.Get(), index);
  if (pearl == nullptr) {
    debug::LogWarning(std::string("MenuNgocTrai: ") + what + " names pearl " + std::to_string(index) +
                      ", which the board does not have; skipped");
  }
  return pearl;
}

void MenuNgocTrai::SetStage(const RequestJson& stage) {
  SetText(engine::ChildAt(Part("AiHienTai"), 0), "Ải hiên tại\r\n<size=80>" + stage.AsString() + "</size>");
}

void MenuNgocTrai::ParseData(const RequestJson& json) {
  ev = EventManager::ins;
  const RequestJson state = json[kMenu];
  const std::vector<RequestJson> cells = state["OQuaNgocTrai"].Children();
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    // The false marks a prize already won: it is drawn in place, with no golden pearl panel and no
    // flight to the gift button.
    if (Pearl(i, "the open answer") != nullptr) LoadQuaNgocTrai(static_cast<std::uint8_t>(i), cells[i], false);
  }
  SetStage(state["aihientai"]);
  SetNgocTrai(json["NgocTraiVang"].AsString(), json["NgocTrai"].AsString());
  LoadMocQua(state["quatichluyNgocTrai"], json["allMocDiem"], state["aihientai"].AsInt());
}

void MenuNgocTrai::SetNgocTrai(const std::string& ngoctraivang, const std::string& ngoctrai) {
  SetText(engine::ChildAt(Part("NgocTraiVang"), 1), ngoctraivang);
  SetText(Part("txtngoctrai"), "Bạn đang có " + ngoctrai + " ngọc trai");
  // Kept as text because ChonNgocTrai compares it with "0" to decide whether to ask for
  // confirmation.
  songoctrai = ngoctrai;
}

void MenuNgocTrai::LoadMocQua(const RequestJson& states, const RequestJson& thresholds, int stage) {
  track_.LoadMocQuaGD1(states, thresholds, stage);
}

// Turns pearl vitri into its opened state with the prize as a child. quabayy is true for a pearl
// opened just now and adds the panel or the flying copy; a restored pearl gets neither. An entry
// named "chuamo" leaves the pearl closed and clickable.
void MenuNgocTrai::LoadQuaNgocTrai(std::uint8_t vitri, const RequestJson& qua, bool quabayy) {
  const std::string namequa = qua["namequa"].AsString();
  if (namequa == "chuamo") return;
  SceneObject* pearl = Pearl(vitri, "a prize");
  SceneObject* prototype = quabay.Get();
  if (pearl == nullptr || prototype == nullptr) return;
  // The animator and, further down, the button are switched off on the pearl itself; QuaAi
  // switches both back on.
  if (auto* animator = pearl->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  SceneObject* prize = engine::Instantiate(prototype, sceneObject()->position());
  prize->SetParent(pearl, false);
  // Parenting with false keeps the local placement, so the prize is put on the pearl's world
  // position explicitly.
  prize->SetPosition(pearl->position());
  if (auto* image = pearl->GetComponent<engine::Image>(); image != nullptr && oxanh) {
    image->sprite = oxanh;
    image->SetNativeSize();
  }
  EventManager* host = ev.Get();
  const std::string kind = qua["loaiitem"].AsString();
  // Stays null for an unknown kind, or for an event item without a host; the prize then keeps the
  // prototype's picture.
  engine::SpritePtr picture;
  if (kind == "Item") {
    picture = Inventory::LoadSprite(namequa);
  } else if (kind == "ItemEvent" && host != nullptr) {
    picture = host->GetSprite(namequa);
    if (namequa == "NgocTraiVang") {
      SceneObject* layer = host->GetGiaoDienNut1();
      // Shown for a fresh find only, while the unlock below also runs on a restored board, so a
      // reopened screen gets its next-stage button back.
      if (quabayy) host->GetCreateMenu("PanelNhanNgocTraiVang", layer != nullptr ? layer->parent() : nullptr, true, 1);
      // On the game shell: the button unlocks even when this screen is gone by then.
      EventManager::StartDelay2(
          [button = btnQuaAi] {
            if (engine::Button* b = button.Get()) b->interactable = true;
          },
          kUnlockTime);
    }
  }
  auto* image = prize->GetComponent<engine::Image>();
  if (image != nullptr && picture) image->sprite = picture;
  if (auto* button = pearl->GetComponent<engine::Button>()) button->SetEnabled(false);
  SetText(engine::ChildAt(prize, 0), qua["soluong"].AsString());
  // Sized after the picture is assigned, since the native size comes from the current sprite.
  if (image != nullptr) image->SetNativeSize();
  if (quabayy && kind == "Item" && host != nullptr) {
    // Kept under this screen until it flies, so it goes with the screen.
    SceneObject* copy = engine::Instantiate(prize, sceneObject()->position(), sceneObject());
    copy->SetActive(false);
    // The screen, prize or host may be gone when the delay ends, so each is held as a Ref and
    // checked again. If just the prize is gone, the copy still flies, from where it already is.
    StartRoutine(After(kFlyDelay, [copy = engine::Ref<SceneObject>(copy), from = engine::Ref<SceneObject>(prize),
                                   host = engine::Ref<EventManager>(host)] {
      SceneObject* icon = copy.Get();
      EventManager* screen = host.Get();
      if (icon == nullptr || screen == nullptr) return;
      SceneObject* layer = screen->GetGiaoDienNut1();
      icon->SetParent(layer != nullptr ? layer->parent() : nullptr, false);
      icon->AddComponent<QuaBay>()->vitribay = screen->btnHopQua;
      const engine::Vec3 s = icon->localScale();
      // A scale of (1, 1, 1) becomes (3, 3, 1): the icon grows in the plane and its depth is
      // untouched.
      icon->SetLocalScale({s.x * 3, s.y * 3, s.z});
      if (SceneObject* shown = from.Get()) icon->SetPosition(shown->position());
      icon->SetActive(true);
    }));
  }
  // The target scale has to be read before it is zeroed, or the tween would grow from zero to
  // zero.
  const engine::Vec3 scale = prize->localScale();
  prize->SetLocalScale({0, 0, 0});
  prize->SetActive(true);
  engine::Tween::Scale(prize, scale, kGrowTime);
}

void MenuNgocTrai::ChonNgocTrai() {
  engine::EventSystem* events = engine::EventSystem::current();
  SceneObject* pressed = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  AudioManager::PlaySound("soundClick");
  if (pressed == nullptr) return;
  const int index = pressed->GetSiblingIndex();
  // With pearls in hand, or after one accepted confirmation, the request goes out at once.
  // Declining leaves the flag unset, so the next click at "0" asks again.
  if (boquaxacnhan || songoctrai != "0") {
    MoNgocTrai(index);
    return;
  }
  EventManager* host = ev.Get();
  SceneObject* layer = host != nullptr ? host->GetGiaoDienNut1() : nullptr;
  shell::ConfirmOptions where;
  where.layer = SceneObject::FindActive("CanvasTrenCung");
  where.index = layer != nullptr ? layer->GetSiblingIndex() + 1 : 1;
  shell::Confirm("MenuNgocTrai",
                 "Không đủ Ngọc Trai, xác nhận sẽ tốn 200 Kim Cương\n<size=45>(Chỉ nhắc lần đầu)</size>",
                 [self = engine::Ref<MenuNgocTrai>(this), index] {
                   if (MenuNgocTrai* screen = self.Get()) screen->BoQuaXacNhan(index);
                 },
                 where);
}

void MenuNgocTrai::BoQuaXacNhan(int index) {
  // Set before sending and not reset by QuaAi, so one acceptance covers later stages too while
  // this component lives.
  boquaxacnhan = true;
  MoNgocTrai(index);
}

void MenuNgocTrai::MoNgocTrai(int index) {
  EventManager* host = ev.Get();
  if (host == nullptr) {
    debug::LogWarning("MenuNgocTrai: no host event screen; no pearl opened");
    return;
  }
  RequestJson data;
  data["vitri"] = std::to_string(index);
  net::Send("MenuNgocTrai", this, host->nameEvent, "ChonNgocTrai", data,
            [index](MenuNgocTrai& screen, const RequestJson& answer) {
              if (!EventStatusOk(answer)) return;
              // The pearl that was clicked is locked and animated at once; the prize later goes to
              // the position the answer names.
              if (SceneObject* pearl = screen.Pearl(index, "the pearl asked for")) {
                if (auto* button = pearl->GetComponent<engine::Button>()) button->SetEnabled(false);
                if (auto* animator = pearl->GetComponent<engine::Animator>()) animator->Play("animngoctraimora");
              }
              // Waits for the opening animation, because LoadQuaNgocTrai turns the animator off
              // and would cut it short. The answer is copied into the action, and the pearl counts
              // change together with the prize.
              screen.StartRoutine(After(kOpenTime, [self = engine::Ref<MenuNgocTrai>(&screen), answer] {
                MenuNgocTrai* s = self.Get();
                if (s == nullptr) return;
                const int vitri = answer["vitri"].AsInt();
                // Checked as an int before the cast: 256 would otherwise narrow to 0 and put the
                // prize on the first pearl.
                if (s->Pearl(vitri, "the open answer's \"vitri\"") != nullptr) {
                  s->LoadQuaNgocTrai(static_cast<std::uint8_t>(vitri), answer["QuaRandom"], true);
                }
                s->SetNgocTrai(answer["NgocTraiVang"].AsString(), answer["NgocTrai"].AsString());
              }));
            });
}

void MenuNgocTrai::QuaAi() {
  AudioManager::PlaySound("soundClick");
  EventManager* host = ev.Get();
  if (host == nullptr) {
    debug::LogWarning("MenuNgocTrai: no host event screen; no next stage asked");
    return;
  }
  net::Send("MenuNgocTrai", this, host->nameEvent, "QuaAi", [](MenuNgocTrai& screen, const RequestJson& answer) {
    if (!EventStatusOk(answer)) return;
    SceneObject* board = screen.AllNgocTrai.Get();
    for (int i = 0; board != nullptr && i < board->ChildCount(); ++i) {
      SceneObject* pearl = board->Child(i);
      if (auto* animator = pearl->GetComponent<engine::Animator>()) {
        // Enabled before Play, since LoadQuaNgocTrai left the animator of each opened pearl off.
        animator->SetEnabled(true);
        animator->Play("animngoctrai");
      }
      if (auto* button = pearl->GetComponent<engine::Button>()) button->SetEnabled(true);
      // Child 0 is taken to be the prize LoadQuaNgocTrai attached, so a pearl must have no other
      // child ahead of it. Unopened pearls without children are skipped.
      if (pearl->ChildCount() > 0) engine::Destroy(pearl->Child(0));
    }
    screen.SetStage(answer["aihientai"]);
    screen.SetNgocTrai(answer["NgocTraiVang"].AsString(), answer["NgocTrai"].AsString());
    screen.LoadMocQua(answer["quatichluyNgocTrai"], answer["allMocDiem"], answer["aihientai"].AsInt());
    // Locked again for the new stage; the next golden pearl unlocks it through LoadQuaNgocTrai.
    if (engine::Button* button = screen.btnQuaAi.Get()) button->interactable = false;
  });
}

void MenuNgocTrai::ExitNgocTrai() {
  // Closing goes through the host kept in ev, so it does nothing before ParseData or once the host
  // is gone.
  if (EventManager* host = ev.Get()) host->DestroyMenu(kMenu);
}

}  // namespace game
