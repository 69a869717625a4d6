#include "game/events/y2023/EventDaiChienThuyQuai.h"

#include <array>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Running.h"

namespace game {

using engine::SceneObject;
using events::ChildAt;

namespace {

constexpr const char* kMenu = "EventDaiChienThuyQuai";
constexpr const char* kHead = "Đầu Bạch Tuộc Ma";
constexpr int kSquirrelsPerRelease = 3;
constexpr float kReleaseGap = 0.1f;
constexpr float kFlashSeconds = 0.2f;

}  // namespace

EventDaiChienThuyQuai::EventDaiChienThuyQuai()
    : track(*this,
            Gd1TrackConfig({&chuaduocnhan, &duocnhan, &danhan, &sprite1, &sprite2}, "SoSocTha",
                           [this] { return ScrollViewallMocQua.Get(); }),
            nullptr) {
  venha.config.menu = kMenu;
  venha.config.destroyAfterSound = [this] { return std::vector<SceneObject*>{objtrencung.Get()}; };
}

void EventDaiChienThuyQuai::Reflect(engine::Reflector<EventDaiChienThuyQuai>& r) {
  r.Base<EventManager>()
      .Field("SocConThuong", &EventDaiChienThuyQuai::SocConThuong)
      .Field("SocCon", &EventDaiChienThuyQuai::SocCon)
      .Field("point0", &EventDaiChienThuyQuai::point0)
      .Field("pontnhatren", &EventDaiChienThuyQuai::pontnhatren)
      .Field("MauBachTuoc", &EventDaiChienThuyQuai::MauBachTuoc)
      .Field("fillHp", &EventDaiChienThuyQuai::fillHp)
      .Field("BachTuoc", &EventDaiChienThuyQuai::BachTuoc)
      .Field("materialXucTu", &EventDaiChienThuyQuai::materialXucTu)
      .Field("btnTieuDietXucTu", &EventDaiChienThuyQuai::btnTieuDietXucTu)
      .Field("GAllItem", &EventDaiChienThuyQuai::GAllItem)
      .Field("ScrollViewallMocQua", &EventDaiChienThuyQuai::ScrollViewallMocQua)
      .Field("sprite1", &EventDaiChienThuyQuai::sprite1)
      .Field("sprite2", &EventDaiChienThuyQuai::sprite2)
      .Field("chuaduocnhan", &EventDaiChienThuyQuai::chuaduocnhan)
      .Field("duocnhan", &EventDaiChienThuyQuai::duocnhan)
      .Field("danhan", &EventDaiChienThuyQuai::danhan)
      .Field("GiaoDienCheDoDanh", &EventDaiChienThuyQuai::GiaoDienCheDoDanh)
      .Field("GiaoDienDoiHinhCHienDau", &EventDaiChienThuyQuai::GiaoDienDoiHinhCHienDau)
      .Field("objtrencung", &EventDaiChienThuyQuai::objtrencung)
      .Method("NhanQuaTichLuyGd1", &EventDaiChienThuyQuai::NhanQuaTichLuyGd1)
      .Method("XemBonus", &EventDaiChienThuyQuai::XemBonus)
      .Method("TrangBi", &EventDaiChienThuyQuai::TrangBi)
      .Method("ChangeSprite", &EventDaiChienThuyQuai::ChangeSprite)
      .Method("VeNha", &EventDaiChienThuyQuai::VeNha)
      .Method("ThaSoc", &EventDaiChienThuyQuai::ThaSoc);
}

void EventDaiChienThuyQuai::ABSAwake() {
  ins = this;
  if (engine::SpriteRenderer* renderer = materialXucTu.Get()) material = renderer->material();
}

// ---- opening -----------------------------------------------------------------------

void EventDaiChienThuyQuai::ParseData(const RequestJson& json) {
  AudioManager::SetSoundBg("nhacnen1", false);
  SetTextItem(json);
  CrGame* shell = shell::Game();
  if (shell != nullptr && shell->trencung && objtrencung) {
    objtrencung->SetParent(shell->trencung.Get(), true);
    objtrencung->SetSiblingIndex(1);
  }
  const RequestJson data = json["data"];
  SceneObject* label = ChildAt(MauBachTuoc.Get(), 1);
  events::SetText(label, "Xúc tu " + std::to_string(data["XucTuHienTai"].AsInt()));
  ArrHHp = json["HpXucTu"];
  XucTuHienTai = data["XucTuHienTai"].AsInt();
  HpBachTuoc = data["HpXucTu"].AsFloat();
  MaxHpBachTuoc = json["MaxHpXucTu"].AsFloat();
  HienHp();
  LoadMocQuaGD1(data["QuaTichLuyGD1"], json["allMocDiemGD1"], data["SoSocTha"].AsInt());
  SetGgCheDo(data["allchedo"]);
  engine::SetActive(btnTieuDietXucTu.Get(), HpBachTuoc <= 0);
  if (HeadStage()) {
    events::SetText(label, kHead);
    engine::SetActive(BachTuoc.Get(), false);
    engine::SetActive(sceneObject()->FindChild("BachTuocMa"), true);
    engine::SetActive(btnTieuDietXucTu.Get(), true);
  }
  SceneObject* gift = shell != nullptr ? events::FindBelow(shell->giaodien.Get(), "btnQuaOnline") : nullptr;
  if (gift != nullptr) {
    btnHopQua = gift;
    if (objtrencung) gift->SetParent(objtrencung.Get(), true);
  } else {
    debug::LogWarning("EventDaiChienThuyQuai: no gift button \"btnQuaOnline\" on the HUD to borrow");
  }
}

bool EventDaiChienThuyQuai::HeadStage() const { return XucTuHienTai >= ArrHHp.Count() - 1; }

void EventDaiChienThuyQuai::SetTextItem(const RequestJson& json) {
  static constexpr std::array<const char*, 4> kKeys = {"SocCon", "AoGiap", "MuGiap", "VuKhi"};
  const RequestJson data = json["data"];
  for (int i = 0; i < static_cast<int>(kKeys.size()); ++i) {
    const std::string text = data[kKeys[i]].AsString();
    long long n = 0;
    if (!events::WholeNumber(text, n)) {
      debug::LogWarning(std::string("EventDaiChienThuyQuai: count \"") + kKeys[i] + "\" reads \"" + text +
                        "\", no whole number; its row is left as it was");
      continue;
    }
    events::SetText(ChildAt(ChildAt(GAllItem.Get(), i), 1), n < 3 ? "<color=red>" + text + "</color>/3" : text + "/3");
  }
}

std::string EventDaiChienThuyQuai::PhanTram(float hp, float maxHp) {
  if (maxHp <= 0) return "0%";
  const float p = hp / maxHp * 100.0f;
  return engine::text::ToString(engine::text::RoundHalfEven(static_cast<double>(p), 1)) + "%";
}

void EventDaiChienThuyQuai::HienHp() {
  // A full HP of 0 or less leaves the bar empty instead of a fill that is no number.
  if (engine::Image* bar = fillHp.Get()) bar->fillAmount = MaxHpBachTuoc > 0 ? HpBachTuoc / MaxHpBachTuoc : 0;
  events::SetText(ChildAt(MauBachTuoc.Get(), 2), PhanTram(HpBachTuoc, MaxHpBachTuoc));
}

void EventDaiChienThuyQuai::SetGgCheDo(const RequestJson& allchedo) {
  SceneObject* buttons = ChildAt(GiaoDienCheDoDanh.Get(), 0);
  for (const char* mode : {"thuong", "kho", "acmong"}) {
    if (!allchedo[mode].AsBool()) continue;
    SceneObject* button = buttons != nullptr ? buttons->FindChild(mode) : nullptr;
    engine::SetActive(ChildAt(button, 0), false);
  }
}

void EventDaiChienThuyQuai::LoadMocQuaGD1(const RequestJson& allmocqua, const RequestJson& diemmocqua,
                                          int banhtrungthu) {
  track.LoadMocQuaGD1(allmocqua, diemmocqua, banhtrungthu);
}

// ---- buttons ------------------------------------------------------------------------------

void EventDaiChienThuyQuai::XemBonus(bool enable) {
  SceneObject* panel = ChildAt(events::Pressed(), 0);
  enablepanelbonus = enable;
  if (!enable) {
    engine::SetActive(panel, false);
    return;
  }
  net::Send("EventDaiChienThuyQuai", nameEvent, "XemBonus",
            [self = engine::Ref<EventDaiChienThuyQuai>(this), panelRef = engine::Ref<SceneObject>(panel)](
                const RequestJson& answer) {
              EventDaiChienThuyQuai* screen = self.Get();
              if (screen == nullptr || answer["status"].AsString() != "0" || !screen->enablepanelbonus) return;
              if (SceneObject* p = panelRef.Get()) {
                events::SetText(ChildAt(p, 0), answer["str"].AsString());
                p->SetActive(true);
              }
            });
}

void EventDaiChienThuyQuai::TrangBi() {
  AudioManager::SoundClick();
  CrGame* shell = shell::Game();
  SceneObject* top = SceneObject::FindWithTag("trencung");
  if (AllMenu::ins == nullptr || shell == nullptr || top == nullptr) {
    debug::LogWarning("EventDaiChienThuyQuai: no menu cache or top layer for \"MenuDoiHinh\"");
    return;
  }
  const int index = shell->panelLoadDao ? shell->panelLoadDao->GetSiblingIndex() : 1;
  AllMenu::ins->GetCreateMenu("MenuDoiHinh", top, true, index);
}

void EventDaiChienThuyQuai::ChangeSprite(const std::string& path) {
  engine::Image* image = events::ImageOf(events::Pressed());
  if (image == nullptr) return;
  image->sprite = engine::Resources::TryLoad<engine::Sprite>(path);
  image->SetNativeSize();
}

// ---- squirrels and hits ---------------------------------------------------------------------

void EventDaiChienThuyQuai::ThaSoc() {
  AudioManager::SoundClick();
  if (!duoctha) return;
  net::Send("EventDaiChienThuyQuai", this, nameEvent, "ThaSocCon", &EventDaiChienThuyQuai::Released);
}

void EventDaiChienThuyQuai::Released(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  duoctha = false;
  SetTextItem(answer);
  StartRoutine(ThaSocRoutine());
  LoadMocQuaGD1(answer["QuaTichLuyGD1"], answer["allMocDiemGD1"], answer["SoSocTha"].AsInt());
}

SceneObject* EventDaiChienThuyQuai::Spawn(SceneObject* squirrel, SceneObject* at) {
  if (squirrel == nullptr || at == nullptr) {
    debug::LogWarning("EventDaiChienThuyQuai: a squirrel template or its start point is missing");
    return nullptr;
  }
  SceneObject* copy = engine::Instantiate(squirrel, sceneObject());
  copy->SetPosition(at->position());
  copy->SetActive(true);
  return copy;
}

engine::Routine EventDaiChienThuyQuai::ThaSocRoutine() {
  for (int i = 0; i < kSquirrelsPerRelease; ++i) {
    Spawn(SocConThuong.Get(), point0.Get());
    co_await engine::Wait(kReleaseGap);
  }
  duoctha = true;
}

void EventDaiChienThuyQuai::ThaSocGiap() { Spawn(SocCon.Get(), pontnhatren.Get()); }

void EventDaiChienThuyQuai::DanhBachTuoc(float dame) {
  HpBachTuoc -= dame;
  HienHp();
  if (!isDamagedActive) StartRoutine(DamageRoutine());
  if (HpBachTuoc <= 0) engine::SetActive(btnTieuDietXucTu.Get(), true);
}

engine::Routine EventDaiChienThuyQuai::DamageRoutine() {
  if (material) material->SetFloat("_IsDamaged", 1);
  isDamagedActive = true;
  co_await engine::Wait(kFlashSeconds);
  if (material) material->SetFloat("_IsDamaged", 0);
  isDamagedActive = false;
}

}  // namespace game
