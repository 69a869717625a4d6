/*
 * Runs a sub-screen where the player locks one treasure and then spends hearts to fill its
 * progress bar until the server declares it won. TreasureList handles the choosing and locking;
 * its afterLock callback, or ParseData for a treasure locked earlier, switches the screen into
 * blessing mode. Quay then sends each blessing and redraws the bar and the heart count from the
 * answer, and a win shows the prize, clears the target and switches blessing mode off again. The
 * progress figures come from the server and are not added up here.
 */
#include "game/events/common/GiaoDienChucPhuc.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/social/HopQua.h"

namespace game {

using engine::SceneObject;
using events::SetInteractable;
using events::SetText;

namespace {

// One name serves as the list's root, as the key of this screen's state in the answer and as the
// menu that ExitMenu destroys, so changing it affects all three.
constexpr const char* kMenu = "GiaoDienChucPhuc";

void SetImageEnabled(SceneObject* o, bool on) {
  if (auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr) image->SetEnabled(on);
}

}  // namespace

// list_ is given the addresses of this component's Ref fields, so it works on whatever they hold
// at the time of use, including values set after construction. The configuration comes from a
// lambda that is called on the spot.
GiaoDienChucPhuc::GiaoDienChucPhuc()
    : list_(*this, {&ObjKhoBau, &ContentDanhSachKhoBau, &oItem}, [] { return EventManager::ins.Get(); }, [this] {
        TreasureListConfig c;
        c.root = kMenu;
        c.rowKey = "namekey";
        c.requirementKey = "yeucauChucPhuc";
        c.eventItems = true;
        c.clickSound = true;
        c.previewText = [](const std::string& n) { return "Điểm chúc phúc: <color=orange>" + n + "</color>"; };
        c.lockQuestion =
            "Sau khi Khóa sẽ <color=red>không thể chọn vật phẩm khác</color> cho đến khi Chúc Phúc xong";
        // Capturing this is sound because list_ is a member and holds the callback. A fresh lock
        // starts at "0/" plus the requirement; the bar call with max 0 gives an empty bar.
        c.afterLock = [this](const RequestJson&, const std::string& requirement) {
          SetImageEnabled(oItem.Get(), false);
          SetBlessing(true);
          SetText(Part("txtYeuCau"), "0/" + requirement);
          SetThanhProcessChucPhuc(0, 0);
        };
        return c;
      }()) {}

void GiaoDienChucPhuc::Reflect(engine::Reflector<GiaoDienChucPhuc>& r) {
  r.Field("ObjKhoBau", &GiaoDienChucPhuc::ObjKhoBau)
      .Field("ContentDanhSachKhoBau", &GiaoDienChucPhuc::ContentDanhSachKhoBau)
      .Field("oItem", &GiaoDienChucPhuc::oItem)
      .Field("duoctat", &GiaoDienChucPhuc::duoctat)
      .Method("ClickDauCong", &GiaoDienChucPhuc::ClickDauCong)
      .Method("ChonKhoBau", &GiaoDienChucPhuc::ChonKhoBau)
      .Method("ExitDanhSachItem", &GiaoDienChucPhuc::ExitDanhSachItem)
      .Method("KhoaKhoBau", &GiaoDienChucPhuc::KhoaKhoBau)
      .Method("Quay", &GiaoDienChucPhuc::Quay)
      .Method("ClosePanelNhanQua", &GiaoDienChucPhuc::ClosePanelNhanQua)
      .Method("ExitMenu", &GiaoDienChucPhuc::ExitMenu);
}

SceneObject* GiaoDienChucPhuc::Part(const char* name) const { return events::PartOf(sceneObject(), name); }

// The progress block shown (or hidden) with both bless buttons usable (or not).
void GiaoDienChucPhuc::SetBlessing(bool on) {
  engine::SetActive(Part("TienDoChucPhuc"), on);
  engine::SetActive(Part("txtYeuCau"), on);
  SetInteractable(Part("btnquayX1"), on);
  SetInteractable(Part("btnquayX5"), on);
}

// The list is built first because RestoreTarget and Requirement look up the locked item in it. A
// locked item with 30 of 120 points shows "30/120" and a bar of 25. With no locked item, or one
// that cannot be restored, just the list and the heart count are updated.
void GiaoDienChucPhuc::ParseData(const RequestJson& json) {
  sceneObject()->SetActive(true);
  list_.Build(json);
  const RequestJson state = json[kMenu];
  const std::string itemkhoa = state["itemkhoa"].AsString();
  if (!itemkhoa.empty() && list_.RestoreTarget(itemkhoa)) {
    const std::string need = list_.Requirement(itemkhoa);
    SetBlessing(true);
    SetText(Part("txtYeuCau"), state["dachucphuc"].AsString() + "/" + need);
    // A requirement that is not a number counts as 0, which gives an empty bar instead of a
    // division by zero.
    SetThanhProcessChucPhuc(state["dachucphuc"].AsFloat(), static_cast<float>(engine::text::ParseDouble(need).value_or(0)));
    SetImageEnabled(oItem.Get(), false);
  }
  SetTraiTimPhale(json["traitimphale"].AsString());
}

void GiaoDienChucPhuc::SetThanhProcessChucPhuc(float dalam, float max) {
  SceneObject* bar = engine::ChildAt(Part("TienDoChucPhuc"), 1);
  auto* image = bar != nullptr ? bar->GetComponent<engine::Image>() : nullptr;
  if (image == nullptr || image->material == nullptr) {
    debug::LogWarning("GiaoDienChucPhuc: the blessing bar has no image material");
    return;
  }
  // The template's material is shared by every copy of it; the bar writes its own.
  if (!image->material.unique()) image->material = std::make_shared<engine::Material>(*image->material);
  // 30 of 120 gives 25, and 150 of 120 is held at 100.
  const float done = max > 0 ? std::clamp(dalam / max * 100, 0.0f, 100.0f) : 0.0f;
  image->material->SetFloat("_TienDo", done);
}

void GiaoDienChucPhuc::SetTraiTimPhale(const std::string& s) {
  SetText(engine::ChildAt(sceneObject()->FindChild("itemTraitimphale"), 1), s);
}

void GiaoDienChucPhuc::Quay(const std::string& x) {
  AudioManager::SoundClick();
  EventManager* host = EventManager::ins.Get();
  if (host == nullptr) {
    debug::LogWarning("GiaoDienChucPhuc: no event screen; no blessing sent");
    return;
  }
  RequestJson data;
  data["solanquay"] = x;
  net::Send(
      "GiaoDienChucPhuc", this, host->nameEvent, "ChucPhuc", data,
      [](GiaoDienChucPhuc& screen, const RequestJson& answer) {
        if (!EventStatusOk(answer)) return;
        // The host is looked up again because the event screen may have changed while the request
        // was under way.
        EventManager* host = EventManager::ins.Get();
        SceneObject* effect = screen.sceneObject()->FindChild("animChucPhuc");
        // An effect that is still showing is neither restarted nor given a second timer, so a
        // quick second blessing does not prolong it.
        if (effect != nullptr && !effect->activeSelf()) {
          if (host != nullptr) {
            host->StartDelay([shown = engine::Ref<SceneObject>(effect)] { engine::SetActive(shown.Get(), false); },
                             kEffectTime);
          }
          effect->SetActive(true);
        }
        SetText(screen.Part("txtYeuCau"), answer["dachucphuc"].AsString() + "/" + answer["maxchucphuc"].AsString());
        screen.SetThanhProcessChucPhuc(answer["dachucphuc"].AsFloat(), answer["maxchucphuc"].AsFloat());
        screen.SetTraiTimPhale(answer["traitimphale"].AsString());
        // The win is the server's thanhcong flag, not a comparison of the two numbers above.
        if (!answer["thanhcong"].AsBool()) return;
        // duoctat blocks ClosePanelNhanQua for kPanelHold seconds, so a click meant for the bless
        // button does not dismiss the prize at once.
        screen.duoctat = false;
        // ShowPrize receives the panel but not the item, so it is called while list_ still has its
        // target; keep it ahead of ClearTarget.
        screen.list_.ShowPrize(screen.sceneObject()->FindChild("PanelNhanQua"));
        screen.list_.ClearTarget();
        if (host != nullptr) {
          host->StartDelay(
              [self = engine::Ref<GiaoDienChucPhuc>(&screen)] {
                if (GiaoDienChucPhuc* s = self.Get()) s->duoctat = true;
              },
              kPanelHold);
          SceneObject* gift = host->btnHopQua.Get();
          if (auto* box = gift != nullptr ? gift->GetComponent<HopQua>() : nullptr) box->Them1Qua();
        }
        // Undoes what afterLock did: the progress block goes, the bless buttons are disabled and
        // the oItem image returns, ready for another choice.
        screen.SetBlessing(false);
        SetImageEnabled(screen.oItem.Get(), true);
      },
      net::Gate::Force);
}

void GiaoDienChucPhuc::ClosePanelNhanQua() {
  if (duoctat) engine::SetActive(sceneObject()->FindChild("PanelNhanQua"), false);
}

void GiaoDienChucPhuc::ExitMenu() {
  if (EventManager* host = EventManager::ins.Get()) host->DestroyMenu(kMenu);
}

}  // namespace game
