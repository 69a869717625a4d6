/*
 * Runs a chest of face-down cards that the player deals, then turns over one at a time for prizes
 * decided by the server. ParseData restores the cards already opened, or starts a deal when all
 * are closed; StartRollBai plays the dealing animation, and RollBai::DoneRoll reports its end to
 * DonePhatBai, which allows flipping. A press then goes through MoLaBai (price question),
 * XacNhanMoLaBai (the flip request) and Flipped (the turn). duocLatBai is the shared lock: it is
 * off during a deal and while a flip request is waiting.
 */
#include "game/events/common/GiaoDienRuongThanBi.h"

#include <utility>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;
using events::ImageOf;
using events::SetText;

namespace {

constexpr const char* kSource = "GiaoDienRuongThanBi";
constexpr const char* kMenu = "GiaoDienRuongThanBi";

// The action is taken by value so that it lives in the coroutine's own frame through the wait; a
// reference could dangle once the caller returns.
engine::Routine After(std::function<void()> action, float sec) {
  co_await engine::Wait(sec);
  action();
}

}  // namespace

void GiaoDienRuongThanBi::Reflect(engine::Reflector<GiaoDienRuongThanBi>& r) {
  r.Field("imgbailat", &GiaoDienRuongThanBi::imgbailat)
      .Field("imgbaichualat", &GiaoDienRuongThanBi::imgbaichualat)
      .Method("MoLaBai", &GiaoDienRuongThanBi::MoLaBai)
      .Method("BtnBatDau", &GiaoDienRuongThanBi::BtnBatDau)
      .Method("DonePhatBai", &GiaoDienRuongThanBi::DonePhatBai)
      .Method("ExitMenu", &GiaoDienRuongThanBi::ExitMenu);
}

void RollBai::Reflect(engine::Reflector<RollBai>& r) { r.Method("DoneRoll", &RollBai::DoneRoll); }

// This component sits on the card row, and the chest component is looked up exactly two levels
// above it. Putting another object between them breaks the lookup: DonePhatBai would not run and
// the cards would stay locked after a deal.
void RollBai::DoneRoll() {
  SceneObject* row = sceneObject();
  SceneObject* above = row->parent() != nullptr ? row->parent()->parent() : nullptr;
  auto* chest = above != nullptr ? above->GetComponent<GiaoDienRuongThanBi>() : nullptr;
  if (chest == nullptr) {
    debug::LogWarning("RollBai: no card chest above " + row->name());
    return;
  }
  chest->DonePhatBai();
}

// Falls back to the first child while giaodien is unset, so parts can be found before ParseData
// has run.
SceneObject* GiaoDienRuongThanBi::Part(const char* name) const {
  SceneObject* panel = giaodien ? giaodien.Get() : engine::ChildAt(sceneObject(), 0);
  return panel != nullptr ? panel->FindChild(name) : nullptr;
}

SceneObject* GiaoDienRuongThanBi::Cards() const { return Part("ObjTheBai"); }

// Hiding the children is more than looks: MoLaBai takes an active first child as the sign that a
// card is already open.
void GiaoDienRuongThanBi::FaceDown(SceneObject* card) const {
  if (engine::Image* image = ImageOf(card)) image->sprite = imgbaichualat;
  for (int i = 0; i < card->ChildCount(); ++i) card->Child(i)->SetActive(false);
}

void GiaoDienRuongThanBi::FaceUp(SceneObject* card, const RequestJson& entry) const {
  if (engine::Image* image = ImageOf(card)) image->sprite = imgbailat;
  SceneObject* icon = engine::ChildAt(card, 0);
  SceneObject* text = engine::ChildAt(card, 1);
  // An "item" shows its picture and its count. An "itemrong" loads the sprite of its name with "1"
  // appended and shows its stars, so sao 3 reads "3 Sao". Another kind keeps the picture and text
  // the card had, yet both are still shown.
  const std::string kind = entry["itemgi"].AsString();
  const std::string name = entry["name"].AsString();
  engine::Image* picture = ImageOf(icon);
  if (kind == "item") {
    if (picture != nullptr) picture->sprite = Inventory::LoadSprite(name);
    SetText(text, entry["soluong"].AsString());
  } else if (kind == "itemrong") {
    if (picture != nullptr) picture->sprite = Inventory::LoadSpriteRong(name + "1");
    SetText(text, entry["sao"].AsString() + " Sao");
  }
  if (picture != nullptr) picture->SetNativeSize();
  engine::SetActive(icon, true);
  engine::SetActive(text, true);
}

void GiaoDienRuongThanBi::ParseData(const RequestJson& json, const std::string& nameRuongg) {
  sceneObject()->SetActive(true);
  giaodien = engine::ChildAt(sceneObject(), 0);
  if (nameRuongg == "RuongThanBi") {
    EventManager* host = EventManager::ins.Get();
    engine::Image* picture = ImageOf(engine::ChildAt(Part("btnCoTheNhanDuoc"), 0));
    if (host != nullptr && picture != nullptr) picture->sprite = host->GetSprite("QuaRuongThanBi");
  }
  SetSoRuongHoanThanh(json["soRuongHoanThanh"].AsString(), json["soRuongDangCo"].AsString());
  const RequestJson cards = json["dataRuong"];
  SceneObject* row = Cards();
  int closed = 0;
  // Entry i belongs to child i of the row, and entries beyond kCards are ignored. "ChuaMo" marks a
  // closed card, which is counted and otherwise left alone.
  for (int i = 0; i < cards.Count() && i < kCards; ++i) {
    const RequestJson entry = cards[i];
    if (entry["name"].AsString() == "ChuaMo") {
      ++closed;
      continue;
    }
    if (SceneObject* card = engine::ChildAt(row, i)) FaceUp(card, entry);
  }
  // Stored for the later requests, which send it back as "nameruong" to say which chest is meant.
  nameRuong = json["nameRuong"].AsString();
  // A single opened card, or an answer with fewer than kCards entries, keeps closed below kCards,
  // so a chest in progress is not dealt again.
  if (closed == kCards) StartRollBai();
}

void GiaoDienRuongThanBi::SetSoRuongHoanThanh(const std::string& soRuongHoanThanh, const std::string& soRuongDangCo) {
  SetText(Part("txt"), "Số rương đã hoàn thành: <color=yellow>" + soRuongHoanThanh + "</color>\r\n\r\n" +
                           "Số rương hiện có: <color=lime>" + soRuongDangCo + "</color>");
}

// The lock goes on before the animation starts, and DonePhatBai takes it off. The animator is
// enabled just for the deal.
void GiaoDienRuongThanBi::StartRollBai() {
  engine::SetActive(Part("btnBatDau"), false);
  duocLatBai = false;
  SceneObject* row = Cards();
  if (row == nullptr) return;
  if (auto* animator = row->GetComponent<engine::Animator>()) animator->SetEnabled(true);
  for (int i = 0; i < row->ChildCount(); ++i) FaceDown(row->Child(i));
}

void GiaoDienRuongThanBi::DonePhatBai() {
  SceneObject* row = Cards();
  if (auto* animator = row != nullptr ? row->GetComponent<engine::Animator>() : nullptr) animator->SetEnabled(false);
  // The Ref is passed as a parameter, not captured: parameters are copied into the coroutine
  // frame, while captures would die with this temporary lambda before the routine resumes. It also
  // lets the routine notice that the chest was destroyed during the wait.
  StartRoutine([](engine::Ref<GiaoDienRuongThanBi> self) -> engine::Routine {
    co_await engine::NextFrame();
    GiaoDienRuongThanBi* chest = self.Get();
    if (chest == nullptr) co_return;
    if (SceneObject* cards = chest->Cards()) {
      // The cards are turned down again one frame after the animator was switched off, and only
      // then are flipping and the start button released.
      for (int i = 0; i < cards->ChildCount(); ++i) chest->FaceDown(cards->Child(i));
    }
    chest->duocLatBai = true;
    engine::SetActive(chest->Part("btnBatDau"), true);
  }(this));
}

// Asks for the price and sends no flip yet. A press counts when the pressed object is a direct
// child of the card row and still face down; the flip waits for the player's consent in the
// dialog.
void GiaoDienRuongThanBi::MoLaBai() {
  if (!duocLatBai) return;
  SceneObject* card = events::Pressed();
  if (card == nullptr || card->parent() != Cards()) return;
  SceneObject* icon = engine::ChildAt(card, 0);
  if (icon != nullptr && icon->activeSelf()) return;  // already face up
  EventManager* host = EventManager::ins.Get();
  if (host == nullptr) return;
  RequestJson data;
  data["nameruong"] = nameRuong;
  net::Send(
      kSource, this, host->nameEvent, "GetGiaKc", data,
      [card = engine::Ref<SceneObject>(card)](GiaoDienRuongThanBi& chest, const RequestJson& answer) {
        // A failed price question is silent.
        if (answer["status"].AsString() != "0") return;
        EventManager::OpenThongBaoChon(answer["message"].AsString(),
                                       [self = engine::Ref<GiaoDienRuongThanBi>(&chest), card] {
                                         GiaoDienRuongThanBi* c = self.Get();
                                         // The dialog can outlive both the chest and the card, so
                                         // each is checked again before the flip.
                                         if (c != nullptr && card) c->XacNhanMoLaBai(card.Get());
                                       });
      },
      net::Gate::Force);
}

void GiaoDienRuongThanBi::XacNhanMoLaBai(SceneObject* btn) {
  // The lock is tested a second time because a deal or another flip may have begun while the
  // dialog was open.
  if (!duocLatBai || btn == nullptr) return;
  EventManager* host = EventManager::ins.Get();
  if (host == nullptr) return;
  // Locked after the host check, since returning without a request would leave nothing to unlock
  // it; Flipped does that on refusal as well as on success.
  duocLatBai = false;
  RequestJson data;
  data["nameruong"] = nameRuong;
  // The card's place among its siblings tells the server which one was chosen, so the order of the
  // row's children must not change.
  data["index"] = std::to_string(btn->GetSiblingIndex());
  net::Send(
      kSource, this, host->nameEvent, "MoLaBai", data,
      [card = engine::Ref<SceneObject>(btn)](GiaoDienRuongThanBi& chest, const RequestJson& answer) {
        chest.Flipped(card, answer);
      },
      net::Gate::Force);
}

void GiaoDienRuongThanBi::Flipped(engine::Ref<SceneObject> card, const RequestJson& answer) {
  if (!EventStatusOk(answer)) {
    duocLatBai = true;
    return;
  }
  // The card narrows to zero width in kFlipTime, its face is swapped while it cannot be seen, and
  // it widens again, so the whole turn takes twice kFlipTime.
  if (SceneObject* c = card.Get()) engine::Tween::Scale(c, {0, 1, 1}, kFlipTime);
  const RequestJson prize = answer["qua"];
  // The prize is captured by value because the answer is a reference belonging to the request
  // callback, while this runs later. The counts and the lock below do not wait for the turn to
  // finish.
  StartDelay(
      [self = engine::Ref<GiaoDienRuongThanBi>(this), card, prize] {
        GiaoDienRuongThanBi* chest = self.Get();
        SceneObject* c = card.Get();
        if (chest == nullptr || c == nullptr) return;
        chest->FaceUp(c, prize);
        engine::Tween::Scale(c, {1, 1, 1}, kFlipTime);
      },
      kFlipTime);
  SetSoRuongHoanThanh(answer["soRuongHoanThanh"].AsString(), answer["soRuongDangCo"].AsString());
  duocLatBai = true;
}

void GiaoDienRuongThanBi::BtnBatDau() {
  EventManager* host = EventManager::ins.Get();
  if (host == nullptr) return;
  RequestJson data;
  data["nameruong"] = nameRuong;
  net::Send(
      kSource, this, host->nameEvent, "BatDau", data,
      [](GiaoDienRuongThanBi& chest, const RequestJson& answer) {
        // The cards are dealt once the server accepts; a refusal leaves the table as it was.
        if (EventStatusOk(answer)) chest.StartRollBai();
      },
      net::Gate::Force);
}

void GiaoDienRuongThanBi::ExitMenu() {
  // Without an event screen to remove the menu by name, the chest destroys its own object so that
  // it can still be closed.
  if (EventManager* host = EventManager::ins.Get()) host->DestroyMenu(kMenu);
  else engine::Destroy(sceneObject());
}

void GiaoDienRuongThanBi::StartDelay(std::function<void()> actionDelay, float sec) {
  StartRoutine(After(std::move(actionDelay), sec));
}

}  // namespace game
